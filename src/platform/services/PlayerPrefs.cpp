// PlayerPrefs.cpp: lazy loading, typed values and atomic saving of the preference file.
#include "platform/services/PlayerPrefs.h"

#include <charconv>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>
#include <variant>

#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/Files.h"

namespace Platform {
namespace {

using Value = std::variant<int, float, std::string>;
// Parse compares the first line with this text exactly, so changing it makes existing files count
// as unreadable.
constexpr std::string_view kHeader = "wordwheel-prefs 1";
constexpr const char* kFileName = "prefs.txt";

// The one in-memory copy of the preferences. Setters and deletes change only `values` and `dirty`;
// Save is what writes them to disk. The public calls that touch the store take `mutex` first, and
// EnsureLoaded relies on its caller holding it.
struct Store {
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    bool saveBlocked = false;  // the file on disk could not be read or moved aside
    std::string path;          // the file the values came from and go back to
    std::map<std::string, Value> values;
};

Store& S() {
    static Store s;
    return s;
}

// Keeps a key or value inside its own field and line, since tab and newline are the separators of
// the file. The backslash is escaped too; otherwise a literal backslash followed by "t" would read
// back as a tab.
void AppendEscaped(std::string& out, std::string_view s) {
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
}

// Reverses AppendEscaped. False for an unknown escape or a backslash at the end, in which case
// `out` holds only the part decoded so far.
bool Unescape(std::string_view s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) return false;
        switch (s[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            default:
                return false;
        }
    }
    return true;
}

// The whole text must be one number in range: "12x" stops at "x" and is refused, as is an int that
// overflows. from_chars ignores the locale, so the decimal separator is a point in every culture.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Reads lines of type letter, tab, escaped key, tab, value. For "i<tab>level<tab>3" the second tab
// is at index 7, so the key is the 5 characters from index 2 and the value starts at index 8. One
// bad line refuses the whole file, with earlier entries already in `values`.
bool Parse(std::string_view text, std::map<std::string, Value>& values) {
    size_t pos = 0;
    auto nextLine = [&](std::string_view& line) {
        if (pos >= text.size()) return false;
        const size_t end = text.find('\n', pos);
        line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // A last line without a newline is still read; the next call then finds nothing left.
        pos = end == std::string_view::npos ? text.size() : end + 1;
        return true;
    };
    std::string_view line;
    if (!nextLine(line) || line != kHeader) return false;
    std::string key, value;
    while (nextLine(line)) {
        if (line.empty()) continue;
        if (line.size() < 2 || line[1] != '\t') return false;
        const size_t tab = line.find('\t', 2);
        if (tab == std::string_view::npos) return false;
        if (!Unescape(line.substr(2, tab - 2), key)) return false;
        const std::string_view raw = line.substr(tab + 1);
        switch (line[0]) {
            case 'i': {
                int v = 0;
                if (!ParseNumber(raw, v)) return false;
                // If a key appears twice, the later line wins, even with another type.
                values[key] = v;
                break;
            }
            case 'f': {
                float v = 0;
                if (!ParseNumber(raw, v)) return false;
                values[key] = v;
                break;
            }
            case 's':
                if (!Unescape(raw, value)) return false;
                values[key] = value;
                break;
            default:
                return false;
        }
    }
    return true;
}

// Writes what Parse reads, so the type letters and field order must change in both. The map is
// sorted, so equal contents give identical bytes.
std::string Serialize(const std::map<std::string, Value>& values) {
    std::string out(kHeader);
    out += '\n';
    char number[64];
    for (const auto& [key, v] : values) {
        if (const int* i = std::get_if<int>(&v)) {
            out += "i\t";
            AppendEscaped(out, key);
            out += '\t';
            out.append(number, std::to_chars(number, number + sizeof number, *i).ptr);
        } else if (const float* f = std::get_if<float>(&v)) {
            out += "f\t";
            AppendEscaped(out, key);
            out += '\t';
            // to_chars without a precision gives the shortest text that reads back to the same
            // float: 0.1f is written as "0.1".
            out.append(number, std::to_chars(number, number + sizeof number, *f).ptr);
        } else {
            out += "s\t";
            AppendEscaped(out, key);
            out += '\t';
            AppendEscaped(out, std::get<std::string>(v));
        }
        out += '\n';
    }
    return out;
}

void EnsureLoaded(Store& s) {
    if (s.loaded) return;
    // Set before the attempt, so a failed load is not repeated on every access; only Reload allows
    // another.
    s.loaded = true;
    s.dirty = false;
    s.saveBlocked = false;
    s.values.clear();
    s.path = PlayerPrefs::FilePath();
    // Before the store's first write: temporaries left by a replace that was killed.
    for (const std::string& stale : Files::RemoveStaleTemporaries(s.path))
        Debug::Log("[PlayerPrefs] Removed " + stale + ", left behind by an interrupted save.");
    if (!Files::Exists(s.path)) return;  // a first run

    const auto text = Files::ReadAllText(s.path);
    std::map<std::string, Value> values;
    // Parsed into a separate map so that a file that fails halfway leaves the store empty, not
    // half filled.
    if (text && Parse(*text, values)) {
        s.values = std::move(values);
        return;
    }
    // Keep the player's file for inspection instead of letting the next save replace it.
    const std::string aside = s.path + ".unreadable";
    // Once the move succeeds the path is free, so `saveBlocked` stays false and the next Save
    // creates a new file. A file whose bytes could not be read is not moved; it blocks saving
    // instead.
    if (text && Files::Move(s.path, aside)) {
        Debug::LogError("[PlayerPrefs] The preference file " + s.path +
                        " could not be read; it was kept as " + aside +
                        " and the preferences start empty.");
        return;
    }
    s.saveBlocked = true;
    Debug::LogError("[PlayerPrefs] The preference file " + s.path +
                    " could not be read or moved aside; the preferences start empty and will "
                    "not be saved over it.");
}

template <class T>
void SetValue(const std::string& key, T value) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    // Replaces the old value and its type: SetFloat on a key that held an int leaves a float.
    s.values[key] = std::move(value);
    s.dirty = true;
}

template <class T>
T GetValue(const std::string& key, const T& defaultValue) {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    const auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    // Types are not converted: a key set with SetInt to 3 gives GetFloat its default, not 3.0.
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : defaultValue;
}

}  // namespace

std::string PlayerPrefs::FilePath() {
    return Files::Join(Application::persistentDataPath(), kFileName);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    SetValue(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    SetValue(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    SetValue(key, value);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return GetValue(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return GetValue(key, defaultValue);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return GetValue(key, defaultValue);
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
    // erase returns 0 for a missing key, so deleting nothing does not cause a write.
    if (s.values.erase(key)) s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    // Checked before the clear, which would hide whether anything was removed.
    if (!s.values.empty()) s.dirty = true;
    s.values.clear();
}

// True also when there is nothing to write, including before the first access has loaded the file.
bool PlayerPrefs::Save() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.loaded || !s.dirty) return true;
    if (s.saveBlocked) {
        Debug::LogError("[PlayerPrefs] Not saving: the unreadable preference file " + s.path +
                        " is still in the way.");
        return false;
    }
    // The lock is held through the disk write, so no change can slip in after Serialize and lose
    // its dirty mark below. On failure `dirty` stays set and a later Save tries again.
    if (!Files::WriteAllTextAtomic(s.path, Serialize(s.values))) return false;
    s.dirty = false;
    return true;
}

// Discards unsaved changes. Nothing is read here: the next get, set, delete or HasKey asks for the
// path again and loads the file.
void PlayerPrefs::Reload() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
    s.dirty = false;
    s.saveBlocked = false;
    s.path.clear();
    s.values.clear();
}

}  // namespace Platform
