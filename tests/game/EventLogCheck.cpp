// EventLogCheck.cpp: checks the analytics event log a scripted run left in its data folder:
// every line is one whole JSON object in valid UTF-8 with "time" (UTC, ISO 8601), "name" and
// "fields", the file ends with a whole line, and the expected events appear in the given order
// (others may come between them).
//
// event_log_check LOG EXPECTED...
// An expected event is a NAME, screen_view:SCREEN for a screen view, or either followed by
// {field=value,...} to ask for field values too (numbers as written, texts without quotes),
// for example LevelStarted{level_number=2}.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

struct Expected {
    std::string text;  // as given, for messages
    std::string key;   // NAME or screen_view:SCREEN
    std::map<std::string, std::string> fields;
};

struct Seen {
    std::string key;
    json fields;
};

bool ParseExpected(const std::string& text, Expected& out) {
    out.text = text;
    const size_t brace = text.find('{');
    out.key = text.substr(0, brace);
    if (out.key.empty()) return false;
    if (brace == std::string::npos) return true;
    if (text.back() != '}') return false;
    std::stringstream list(text.substr(brace + 1, text.size() - brace - 2));
    std::string pair;
    while (std::getline(list, pair, ',')) {
        const size_t eq = pair.find('=');
        if (eq == std::string::npos || eq == 0) return false;
        out.fields[pair.substr(0, eq)] = pair.substr(eq + 1);
    }
    return true;
}

std::string AsText(const json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

bool Matches(const Expected& want, const Seen& got) {
    if (want.key != got.key) return false;
    for (const auto& [name, value] : want.fields) {
        auto it = got.fields.find(name);
        if (it == got.fields.end() || AsText(*it) != value) return false;
    }
    return true;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "event_log_check: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Fail("usage: event_log_check LOG EXPECTED...");
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) return Fail(std::string("no event log at ") + argv[1]);
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    if (text.empty()) return Fail("the event log is empty");
    if (text.back() != '\n') return Fail("the event log ends in the middle of a line");

    static const std::regex kTime(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d+)?Z)");
    std::vector<Seen> seen;
    size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::string where = "line " + std::to_string(number) + ": ";
        json event;
        try {
            // The parser refuses malformed UTF-8 as well as malformed JSON.
            event = json::parse(line);
        } catch (const json::exception& e) {
            return Fail(where + "not a JSON line in UTF-8 (" + e.what() + "): " + line);
        }
        if (!event.is_object() || !event.contains("time") || !event["time"].is_string() ||
            !event.contains("name") || !event["name"].is_string() || !event.contains("fields") ||
            !event["fields"].is_object())
            return Fail(where + "an event needs \"time\", \"name\" and \"fields\": " + line);
        if (!std::regex_match(event["time"].get<std::string>(), kTime))
            return Fail(where + "the time is not a UTC time: " + line);
        const std::string name = event["name"].get<std::string>();
        if (name.empty()) return Fail(where + "an event without a name: " + line);
        Seen s{name, event["fields"]};
        if (name == "screen_view") {
            auto screen = s.fields.find("screen_name");
            if (screen == s.fields.end()) return Fail(where + "a screen view without a screen");
            s.key = "screen_view:" + AsText(*screen);
        }
        seen.push_back(std::move(s));
    }

    size_t at = 0;
    for (int i = 2; i < argc; ++i) {
        Expected want;
        if (!ParseExpected(argv[i], want))
            return Fail(std::string("cannot read the expected event '") + argv[i] + "'");
        while (at < seen.size() && !Matches(want, seen[at])) ++at;
        if (at == seen.size()) {
            std::string all;
            for (const Seen& s : seen) all += (all.empty() ? "" : ";") + s.key;
            return Fail("the event log lacks " + want.text + " (in order); it holds: " + all);
        }
        ++at;
    }
    std::printf("event log: %zu events, the expected ones in order\n", seen.size());
    return 0;
}
