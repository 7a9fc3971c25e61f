// AudioMixer.h: the bridge between the audio sources (main thread) and a sound device (audio
// thread): voice snapshots published once per frame, and the resampling mixer that turns them
// into device samples.
//
// Timing belongs to the sources: every backend advances play positions on the main thread, from
// the frame's unscaled time, so isPlaying, time and the end of a clip happen on the same frame
// with or without a sound card. A device backend only renders:
//
//   AudioMixer::Open(48000, 2);                 // the device's format; publishing starts
//   // in the device callback (audio thread):
//   AudioMixer::Mix(floatBuffer, frameCount);   // interleaved float32, overwrites the buffer
//   AudioMixer::Close();                        // when the device closes
//
// A streamed clip (music) reaches the mixer as the source's decoder instead of a sample buffer;
// the mixer decodes it a block at a time on the audio thread as its cursor moves, so music costs
// one block of memory per playback. Voice lists that the mixer lets go of are freed on the main
// thread (at the next Publish), never on the audio thread.
//
// A voice whose source stops, pauses or goes away is faded out over the next buffer rather than
// cut off, so stopping a sound mid-wave never clicks.
//
// The mixer keeps its own cursor per voice and moves it by the voice's rate between frames; it
// jumps to the published position when a voice appears (play, resume, unmute, end of a delay)
// or when its `generation` changes (restart, seek, clip change), so the sound never drifts
// from the source by more than the time between two frames plus the device buffer. The one
// exception is a voice that reaches the mixer within 50 ms of its jump: it starts at the jump
// position, so a sound published a frame late still begins with its attack.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioStream.h"

namespace Platform {

// One audible source as the main thread saw it at the end of a frame. Sources that are stopped,
// paused, held by the listener's pause, still waiting for a delayed start, muted or at zero
// volume are not published.
struct AudioVoice {
    int sourceId = 0;                                   // the source's instance id
    std::shared_ptr<const std::vector<float>> samples;  // the clip's interleaved samples
    // Instead of `samples`, for a streamed clip: the source's own decoder, read only by the mixer.
    std::shared_ptr<AudioStream> stream;
    int clipChannels = 1;
    int clipFrequency = 44100;
    int clipFrames = 0;
    double position = 0;      // sample frames from the clip start (fractional)
    double jumpPosition = 0;  // the position at the last jump (play, seek, resume)
    double pitch = 1;         // negative plays backwards
    float gain = 1;           // source volume × listener volume × output group volume
    bool loop = false;
    unsigned generation = 0;  // changes whenever the source jumps
};

class AudioMixer {
public:
    // --- Device side ---
    // Fixes the device format (frequency in Hz, channel count) and starts publishing.
    static void Open(int frequency, int channels);
    static void Close();
    static bool IsOpen();
    static int frequency();
    static int channels();
    // Audio thread: writes `frames` interleaved frames of the open format. Silence when closed.
    static void Mix(float* out, int frames);

    // --- Main thread ---
    // Replaces the voice list the mixer renders (the audio system calls it after each frame).
    static void Publish(std::vector<AudioVoice> voices);
    // The last list published (diagnostics and tests).
    static std::vector<AudioVoice> PublishedVoices();
};

}  // namespace Platform
