// StaticStartup.cpp: the start-up table and its single run.
#include "framework/core/StaticStartup.h"

#include <algorithm>

#include "framework/core/KeldaDebugExtensions.h"
#include "framework/core/KeldaSettings.h"

namespace Kelda {
namespace {

struct Entry {
    std::string name;
    StaticStartup::Method method;
};

struct State {
    bool enabled = true;
    bool ran = false;
    std::vector<Entry> table;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

bool StaticStartup::enabled() {
    return S().enabled;
}

void StaticStartup::set_enabled(bool on) {
    S().enabled = on;
}

void StaticStartup::Done(std::string_view typeName) {
    (void)typeName;  // the skip is quiet; the name is for the reader of the start-up method
    if (!S().enabled) throw StaticStartupSkip();
}

void StaticStartup::Register(std::string name, Method method) {
    State& s = S();
    if (!method) return;
    auto same = [&](const Entry& e) { return e.name == name; };
    if (std::any_of(s.table.begin(), s.table.end(), same)) return;
    s.table.push_back({std::move(name), std::move(method)});
}

void StaticStartup::RunAll() {
    State& s = S();
    if (s.ran) return;
    s.ran = true;
    KeldaSettings::Get();  // sets `enabled` from static_startup_initialization
    // A method may register another; walk by index so it runs too.
    for (size_t i = 0; i < s.table.size(); ++i) {
        Method method = s.table[i].method;
        try {
            method();
        } catch (const StaticStartupSkip&) {
            // Switched off by the settings: the method simply ends here.
        } catch (...) {
            KeldaDebugExtensions::LogException(std::current_exception(), s.table[i].name);
        }
    }
}

bool StaticStartup::HasRun() {
    return S().ran;
}

std::vector<std::string> StaticStartup::RegisteredNames() {
    std::vector<std::string> names;
    for (const Entry& e : S().table) names.push_back(e.name);
    return names;
}

void StaticStartup::ResetForTests() {
    S() = State{};
}

}  // namespace Kelda
