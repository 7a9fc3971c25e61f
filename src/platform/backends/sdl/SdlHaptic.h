// SdlHaptic.h: the SDL haptic (rumble) device as the engine's vibrator: the first haptic device
// that can rumble, or else the first game controller that can. Without either, no driver is
// installed and vibration stays a no-op (the framework logs that once).
#pragma once

namespace Platform {

class SdlHaptic {
public:
    SdlHaptic();   // opens the device and installs it as the Vibrator driver
    ~SdlHaptic();  // removes the driver and closes the device
    SdlHaptic(const SdlHaptic&) = delete;
    SdlHaptic& operator=(const SdlHaptic&) = delete;
    bool isOpen() const { return haptic_ || controller_; }

private:
    bool Rumble(int milliseconds);
    void Stop();

    void* haptic_ = nullptr;      // SDL_Haptic*
    void* controller_ = nullptr;  // SDL_GameController*
    bool ownsSubsystem_ = false;
};

}  // namespace Platform
