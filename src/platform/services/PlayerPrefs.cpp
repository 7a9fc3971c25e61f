// PlayerPrefs.cpp: lazy loading, typed values and atomic saving of the preference file.
#include "platform/services/PlayerPrefs.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <sstream>
#include <variant>

#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/Files.h"

namespace Platform {
namespace {

using Value = std::variant<int, float, std::string>;
constexpr const char* kHeader = "wordwheel-prefs 1";

struct Store {
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    std::map<std::string, Value> values;
};

Store& S() {
    static Store s;
    return s;
}

std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

bool Unescape(const std::string& s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) return false;
        switch (s[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: return false;
        }
    }
    return true;
}

bool Parse(const std::string& text, std::map<std::string, Value>& values) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return false;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        size_t t1 = line.find('\t');
        size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t1 != 1 || t2 == std::string::npos) return false;
        std::string key, value;
        if (!Unescape(line.substr(2, t2 - 2), key) || !Unescape(line.substr(t2 + 1), value)) return false;
        char* end = nullptr;
        switch (line[0]) {
            case 'i': {
                long v = std::strtol(value.c_str(), &end, 10);
                if (value.empty() || *end) return false;
                values[key] = static_cast<int>(v);
                break;
            }
            case 'f': {
                float v = std::strtof(value.c_str(), &end);
                if (value.empty() || *end) return false;
                values[key] = v;
                break;
            }
            case 's': values[key] = value; break;
            default: return false;
        }
    }
    return true;
}

void EnsureLoaded(Store& s) {
    if (s.loaded) return;
    s.loaded = true;
    s.values.clear();
    std::string path = PlayerPrefs::FilePath();
    auto text = Files::ReadAllText(path);
    if (!text) return;
    std::map<std::string, Value> values;
    if (Parse(*text, values)) {
        s.values = std::move(values);
        return;
    }
    // Keep the player's file for inspection instead of overwriting it with an empty store.
    std::string aside = path + ".unreadable";
    Files::Move(path, aside);
    Debug::LogError("The preference file " + path + " could not be read; it was kept as " + aside +
                    " and the preferences start empty.");
}

std::string Serialize(const std::map<std::string, Value>& values) {
    std::ostringstream out;
    out << kHeader << '\n';
    for (const auto& [key, v] : values) {
        if (auto* i = std::get_if<int>(&v)) out << "i\t" << Escape(key) << '\t' << *i << '\n';
        else if (auto* f = std::get_if<float>(&v)) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(*f));
            out << "f\t" << Escape(key) << '\t' << buf << '\n';
        } else out << "s\t" << Escape(key) << '\t' << Escape(std::get<std::string>(v)) << '\n';
    }
    return out.str();
}

template <class T>
void SetValue(const std::string& key, T value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    s.values[key] = std::move(value);
    s.dirty = true;
}

}  // namespace

std::string PlayerPrefs::FilePath() { return Application::persistentDataPath() + "/prefs.txt"; }

void PlayerPrefs::SetInt(const std::string& key, int value) { SetValue(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { SetValue(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { SetValue(key, value); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    return s.values.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    if (s.values.erase(key)) s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    if (!s.values.empty()) s.dirty = true;
    s.values.clear();
}

void PlayerPrefs::Save() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.loaded || !s.dirty) return;
    if (Files::WriteAllTextAtomic(FilePath(), Serialize(s.values))) s.dirty = false;
}

void PlayerPrefs::Reload() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
    s.dirty = false;
    s.values.clear();
}

}  // namespace Platform
