// KeldaStartup.h: the framework's table of static start-up methods and the call the game makes
// before its first scene.
//
// Connection: main() calls KeldaStartup::Run() after creating the engine and before loading the
// first scene. It registers the framework's own start-up methods with StaticStartup (the game may
// register its own before calling it), loads KeldaSettings, and runs the table once.
#pragma once

namespace Kelda {

class KeldaStartup {
public:
    // Registers the framework's start-up methods (once) and runs StaticStartup::RunAll.
    static void Run();
    // Only the registration (tests run the table themselves).
    static void RegisterFrameworkMethods();
};

}  // namespace Kelda
