// SdlHaptic.cpp: opening SDL's rumble device and driving it from the engine's vibrator.
#include "platform/backends/sdl/SdlHaptic.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/services/Debug.h"
#include "platform/services/Vibrator.h"

namespace Platform {

// Finds one device that can rumble and registers it as the engine's vibrator through callbacks
// that lead to Rumble and Stop. Haptic devices are tried first and game controllers only if none
// works, so at most one handle is open. The callbacks capture this object, so it must stay in
// place while the driver is installed. The destructor undoes the steps in reverse: driver, device,
// then SDL subsystems.
SdlHaptic::SdlHaptic() {
    constexpr Uint32 kFlags = SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER;
    if (SDL_InitSubSystem(kFlags) != 0) {
        Debug::Log(std::string("No haptic device: ") + SDL_GetError());
        return;
    }
    ownsSubsystem_ = true;
    std::string name;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            haptic_ = h;
            const char* n = SDL_HapticName(i);
            name = n ? n : "haptic device";
        } else {
            SDL_HapticClose(h);
        }
    }
    for (int i = 0; i < SDL_NumJoysticks() && !haptic_ && !controller_; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (!c) continue;
        if (SDL_GameControllerHasRumble(c) == SDL_TRUE) {
            controller_ = c;
            const char* n = SDL_GameControllerName(c);
            name = n ? n : "game controller";
        } else {
            SDL_GameControllerClose(c);
        }
    }
    if (!isOpen()) return;
    Debug::Log("Vibration through " + name);
    Vibrator::Driver driver;
    driver.name = name;
    driver.vibrate = [this](int64_t ms) {
        return Rumble(static_cast<int>(std::clamp<int64_t>(ms, 0, 10000)));
    };
    // Pattern: pause, buzz, pause, buzz...; the device plays the total buzz as one rumble, the
    // nearest a single motor call can come without a timer thread.
    driver.pattern = [this](const std::vector<int64_t>& pattern) {
        // Odd entries are the buzzes, and negative ones count as 0. The pattern {0, 100, 50, 200}
        // plays as one rumble of 300 ms, while {500} has no buzz and returns false without
        // touching the motor.
        int64_t on = 0;
        for (size_t i = 1; i < pattern.size(); i += 2) on += std::max<int64_t>(0, pattern[i]);
        return on > 0 && Rumble(static_cast<int>(std::min<int64_t>(on, 10000)));
    };
    driver.stop = [this] { Stop(); };
    Vibrator::SetDriver(std::move(driver));
}

SdlHaptic::~SdlHaptic() {
    // The driver goes before the handles are closed, as its callbacks would otherwise reach a
    // closed device. The test matches the one made before installing, so a driver set elsewhere is
    // not cleared when this object had none.
    if (isOpen()) Vibrator::ClearDriver();
    if (haptic_) SDL_HapticClose(static_cast<SDL_Haptic*>(haptic_));
    if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
    // Balances the constructor's successful SDL_InitSubSystem; SDL counts these calls per
    // subsystem.
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

bool SdlHaptic::Rumble(int milliseconds) {
    if (haptic_)
        return SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(haptic_), 0.75f,
                                    static_cast<Uint32>(milliseconds)) == 0;
    // 0xC000 out of 0xFFFF is about 0.75, the same strength as the haptic branch, applied to both
    // motors.
    if (controller_)
        return SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller_), 0xC000,
                                        0xC000, static_cast<Uint32>(milliseconds)) == 0;
    return false;
}

void SdlHaptic::Stop() {
    if (haptic_) SDL_HapticRumbleStop(static_cast<SDL_Haptic*>(haptic_));
    // A controller has no separate stop call here; a new rumble of zero strength replaces the
    // running one.
    if (controller_)
        SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller_), 0, 0, 0);
}

}  // namespace Platform
