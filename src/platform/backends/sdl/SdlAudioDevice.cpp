// SdlAudioDevice.cpp: opening the SDL audio device and feeding it from the mixer.
#include "platform/backends/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <atomic>
#include <cstring>

#include "platform/audio/AudioMixer.h"
#include "platform/services/Debug.h"

namespace Platform {
namespace {

std::atomic<bool> g_silenceReported{false};

void ReportSilence(const std::string& why) {
    // Once per process: a machine without sound gets the same answer every time it opens one.
    if (g_silenceReported.exchange(true)) return;
    Debug::LogWarning("No audio device (" + why + "); the game runs without sound.");
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            ReportSilence(SDL_GetError());
            return;
        }
        ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 21 ms: short enough for taps to feel immediate
    want.callback = &SdlAudioDevice::Fill;
    want.userdata = nullptr;
    SDL_AudioSpec have{};
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        ReportSilence(SDL_GetError());
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return;
    }
    frequency_ = have.freq;
    channels_ = have.channels;
    if (const char* name = SDL_GetCurrentAudioDriver()) driver_ = name;
    AudioMixer::Open(frequency_, channels_);
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ != 0) {
        // Closing waits for a running callback, so the mixer is never closed under it.
        SDL_CloseAudioDevice(device_);
        AudioMixer::Close();
    }
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Fill(void* /*userdata*/, uint8_t* stream, int bytes) {
    const int channels = AudioMixer::channels();
    const int frameBytes = static_cast<int>(sizeof(float)) * channels;
    const int frames = frameBytes > 0 ? bytes / frameBytes : 0;
    AudioMixer::Mix(reinterpret_cast<float*>(stream), frames);
    // A buffer that is not a whole number of frames gets silence in its tail.
    int used = frames * frameBytes;
    if (used < bytes) std::memset(stream + used, 0, static_cast<size_t>(bytes - used));
}

}  // namespace Platform
