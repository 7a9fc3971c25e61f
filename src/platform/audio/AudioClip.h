// AudioClip.h: a piece of sound: in memory (interleaved float samples) loaded from a WAV file or
// made from sample data in code, or streamed from an Ogg Vorbis file (music), which is decoded a
// block at a time by each playback and never held whole.
//
// Clips are shared assets, not scene objects: sources, resources and the mixer hold them through
// std::shared_ptr. The sample buffer is replaced, never changed in place, when SetData writes, so
// the mixer can keep reading the buffer it was given on the audio thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioStream.h"

namespace Platform {

class AudioClip {
public:
    // A silent clip of `lengthSamples` frames. Null (logged) for non-positive sizes or rates.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);
    // Decodes a WAV file; the clip is named after the file without folder and extension. Null
    // (logged) when the file cannot be read or is not a WAV file this reader understands.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const uint8_t> bytes);
    // A streamed clip over an Ogg Vorbis file: only its headers are read here. Null (logged) when
    // the file is not one the decoder can play.
    static std::shared_ptr<AudioClip> LoadOggVorbis(const std::string& path);
    // Lets Resources::Load<AudioClip>("sounds/click") find "sounds/click.wav" (or, streamed,
    // "sounds/click.ogg") in the content folder. Runs by itself when this file is linked in;
    // calling it again is harmless.
    static void RegisterResourceLoader();

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    float length() const;                    // seconds
    int samples() const { return frames_; }  // sample frames (one value per channel each)
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }

    // True for a clip decoded while it plays; it has no sample buffer.
    bool streaming() const { return !streamPath_.empty(); }
    // A new decoder at the clip's start, for one playback; null (logged) for a clip in memory or
    // a file that can no longer be read.
    std::unique_ptr<AudioStream> OpenStream() const;

    // Copies interleaved samples starting at frame `offsetSamples`, wrapping round to the start
    // of the clip when `data` is longer than what is left. False (logged) for an empty clip or an
    // offset outside it.
    bool GetData(std::span<float> data, int offsetSamples) const;
    // Writes interleaved samples from frame `offsetSamples`, wrapping the same way. A streamed
    // clip cannot be written (logged, false).
    bool SetData(std::span<const float> data, int offsetSamples);

    // The current sample buffer (interleaved); for the mixer.
    std::shared_ptr<const std::vector<float>> sampleBuffer() const { return data_; }

    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

private:
    std::string name_;
    int channels_ = 1;
    int frequency_ = 44100;
    int frames_ = 0;
    std::shared_ptr<const std::vector<float>> data_;
    std::string streamPath_;  // the Ogg Vorbis file of a streamed clip
};

}  // namespace Platform
