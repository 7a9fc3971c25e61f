// JsonReaderFuzz.cpp: feeds arbitrary bytes to the JSON reader and checks that whatever it accepts
// can be walked and written, that every text it keeps and writes is valid UTF-8, and that the
// written text reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Culture.h"
#include "shell/Json.h"

namespace {

// Touches every accessor on every node, without recursion (the tree may be 1000 levels deep).
void Walk(const Orlune::JsonValue& root) {
    std::vector<const Orlune::JsonValue*> pending{&root};
    while (!pending.empty()) {
        const Orlune::JsonValue* v = pending.back();
        pending.pop_back();
        // Whatever bytes came in, the reader keeps only valid UTF-8.
        if (!Platform::Culture::IsValidUtf8(v->AsString())) __builtin_trap();
        (void)v->AsInt();
        (void)v->AsDouble();
        (void)v->AsBool();
        (void)(*v)[0];
        (void)(*v)["id"];
        (void)v->HasKey("words");
        for (const auto& e : v->Elements()) pending.push_back(&e);
        for (const auto& m : v->Members()) {
            if (!Platform::Culture::IsValidUtf8(m.first)) __builtin_trap();
            pending.push_back(&m.second);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Orlune::JsonParseResult read = Orlune::Json::Parse(text);
    if (!read.ok) {
        if (read.error.empty()) __builtin_trap();  // a rejection always says why
        if (!Platform::Culture::IsValidUtf8(read.error)) __builtin_trap();  // and is loggable
        return 0;
    }
    Walk(read.value);

    // The writer's output is plain JSON: it must read back and write out unchanged.
    const std::string written = Orlune::Json::Write(Orlune::Json::ToSaveValue(read.value));
    if (!Platform::Culture::IsValidUtf8(written)) __builtin_trap();
    const Orlune::JsonParseResult again = Orlune::Json::Parse(written);
    if (!again.ok) __builtin_trap();
    if (Orlune::Json::Write(Orlune::Json::ToSaveValue(again.value)) != written) __builtin_trap();
    return 0;
}
