// SdlAudioDevice.h: the SDL audio device that plays the engine's mixer output.
//
// The device asks for float samples and calls AudioMixer::Mix from SDL's audio thread; the
// audio sources publish their voices to the mixer on the main thread. Without a usable device
// the game runs silently and the log says so once per process.
#pragma once

#include <cstdint>
#include <string>

namespace Platform {

class SdlAudioDevice {
public:
    // Opens the default output device (48 kHz stereo asked; SDL may give another rate or
    // channel count, which the mixer then uses). Check isOpen(): a failure is logged, not thrown.
    SdlAudioDevice();
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOpen() const { return device_ != 0; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    const std::string& driverName() const { return driver_; }

    // The device callback: fills `bytes` bytes of interleaved float32 samples from the mixer.
    static void Fill(void* userdata, uint8_t* stream, int bytes);

private:
    uint32_t device_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    std::string driver_;
    bool ownsSubsystem_ = false;
};

}  // namespace Platform
