// StaticStartup.h: the start-up hooks of the framework's static services: a registration table,
// run once before the first scene loads, with one global switch.
//
// There is no reflection: each service's start-up function is listed by name in the table
// (the framework's own in KeldaStartup.cpp, the game's from its composition) and RunAll calls
// them in registration order. A start-up function calls StaticStartup::Done(its type name)
// first; while `enabled` is false (the settings' static_startup_initialization) that throws the
// quiet skip error "by Kelda Settings.", which ends the function and is not logged. Any other
// error is logged with the service's name and the next function still runs. Main thread only.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Kelda {

// Thrown by Done while start-up is switched off; carries no stack trace, source or help link.
class StaticStartupSkip : public std::exception {
public:
    const char* what() const noexcept override { return "by Kelda Settings."; }
};

class StaticStartup {
public:
    using Method = std::function<void()>;

    // True at type initialisation; set from the settings when they load.
    static bool enabled();
    static void set_enabled(bool on);

    // Called first thing by a start-up method; throws StaticStartupSkip while disabled.
    static void Done(std::string_view typeName);

    // Adds a start-up method to the table (before RunAll; later additions run at the next RunAll
    // only if it has not run yet). The same name twice keeps the first.
    static void Register(std::string name, Method method);
    // Loads the settings, then runs every registered method once. Later calls do nothing.
    static void RunAll();
    static bool HasRun();
    // The names in the table, in order.
    static std::vector<std::string> RegisteredNames();

    // Forgets the table and the run (tests).
    static void ResetForTests();
};

}  // namespace Kelda
