// AudioMixer.cpp: the published voice list and the mixing loop (linear resampling, channel
// mapping, gain ramps, streamed clips decoded as they play) that the device backend runs on its
// audio thread.
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Platform {
namespace {

struct Cursor {
    int sourceId = 0;
    unsigned generation = 0;
    double position = 0;
    float gain = 0;  // the gain reached at the end of the last buffer
    bool done = false;
};

struct MixerState {
    std::mutex mutex;  // guards everything above `voices`
    bool open = false;
    int frequency = 48000;
    int channels = 2;
    std::vector<AudioVoice> pending;
    bool hasPending = false;
    bool forget = false;  // closed since the last Mix: drop the old voices without a fade
    std::vector<AudioVoice> published;
    std::vector<AudioVoice> retired;  // faded out; freed by the main thread at its next Publish
    // Audio thread only.
    std::vector<AudioVoice> voices;
    std::vector<Cursor> cursors;
    std::vector<Cursor> previous;
    std::vector<AudioVoice> fading;  // voices whose source went away, fading out this buffer
    std::vector<Cursor> fadingCursors;
};

MixerState& State() {
    static MixerState s;
    return s;
}

// One clip channel's value for a device channel: a straight copy when the layouts agree, mono
// spread to every channel, anything folded to mono by averaging, otherwise channel by channel.
float ChannelValue(const float* frame, int clipChannels, int deviceChannels, int c) {
    if (clipChannels == deviceChannels) return frame[c];
    if (clipChannels == 1) return frame[0];
    if (deviceChannels == 1) {
        float sum = 0;
        for (int i = 0; i < clipChannels; ++i) sum += frame[i];
        return sum / clipChannels;
    }
    return frame[c % clipChannels];
}

// Mixes one voice; `frameAt(i, dst)` copies clip frame i (0 <= i < clipFrames) into dst and is
// false when the frame cannot be had (the voice then ends).
template <class FrameAt>
void MixFrames(const AudioVoice& v, Cursor& cur, float* out, int frames, int channels,
               int frequency, FrameAt&& frameAt) {
    const int n = v.clipFrames;
    const double step = v.pitch * v.clipFrequency / frequency;
    const float startGain = cur.gain;
    // The ramp's step per frame, taken once: a division per sample is a good part of the cost.
    const float gainStep = (v.gain - startGain) / static_cast<float>(frames);
    double pos = cur.position;
    float a[8], b[8];
    for (int f = 0; f < frames && !cur.done; ++f) {
        float gain = f + 1 == frames ? v.gain : startGain + gainStep * static_cast<float>(f + 1);
        // Truncation is the floor of a position at or past the start (the usual case), and
        // costs no library call on a build without SSE4.1.
        double base = pos >= 0 ? static_cast<double>(static_cast<long long>(pos)) : std::floor(pos);
        int i0 = std::clamp(static_cast<int>(base), 0, n - 1);
        int i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
        if (!frameAt(i0, a) || !frameAt(i1, b)) {
            cur.done = true;
            break;
        }
        float frac = static_cast<float>(pos - base);
        for (int c = 0; c < channels; ++c) {
            float va = ChannelValue(a, v.clipChannels, channels, c);
            float vb = ChannelValue(b, v.clipChannels, channels, c);
            out[f * channels + c] += (va + (vb - va) * frac) * gain;
        }
        pos += step;
        if (pos >= n || pos < 0) {
            if (!v.loop) {
                cur.done = true;
                break;
            }
            pos = std::fmod(pos, static_cast<double>(n));
            if (pos < 0) pos += n;
        }
    }
    cur.position = pos;
    cur.gain = v.gain;
}

void MixVoice(const AudioVoice& v, Cursor& cur, float* out, int frames, int channels,
              int frequency) {
    const int n = v.clipFrames;
    const int ch = std::clamp(v.clipChannels, 1, 8);
    if (n <= 0 || v.clipChannels != ch) {
        cur.done = true;
        return;
    }
    if (v.samples) {
        const std::vector<float>& s = *v.samples;
        if (s.size() < static_cast<size_t>(n) * ch) {
            cur.done = true;
            return;
        }
        MixFrames(v, cur, out, frames, channels, frequency, [&](int i, float* dst) {
            std::copy_n(&s[static_cast<size_t>(i) * ch], ch, dst);
            return true;
        });
        return;
    }
    if (!v.stream || v.stream->channels() != ch) {
        cur.done = true;
        return;
    }
    AudioStream& stream = *v.stream;
    MixFrames(v, cur, out, frames, channels, frequency, [&](int i, float* dst) {
        const float* frame = stream.FrameAt(i);
        if (!frame) return false;
        std::copy_n(frame, ch, dst);
        return true;
    });
}

// Where the mixer starts a voice it has not heard before. The main thread may publish more than
// once between two device buffers, so a sound can reach the mixer a frame or two after it began;
// starting it where it began (a few milliseconds behind its source) keeps its attack, where
// joining mid-sound would click. Later than that, the voice joins where its source is.
double StartPosition(const AudioVoice& v) {
    constexpr double kCatchUpSeconds = 0.05;
    const double since = (v.position - v.jumpPosition) * (v.pitch < 0 ? -1 : 1);
    if (since >= 0 && since <= kCatchUpSeconds * v.clipFrequency * std::abs(v.pitch))
        return v.jumpPosition;
    return v.position;
}

}  // namespace

void AudioMixer::Open(int frequency, int channels) {
    MixerState& s = State();
    std::lock_guard lock(s.mutex);
    s.open = true;
    s.frequency = std::max(1, frequency);
    s.channels = std::clamp(channels, 1, 8);
}

void AudioMixer::Close() {
    MixerState& s = State();
    std::lock_guard lock(s.mutex);
    s.open = false;
    s.pending.clear();
    s.published.clear();
    s.retired.clear();
    s.hasPending = true;  // the next Mix forgets its voices
    s.forget = true;
}

bool AudioMixer::IsOpen() {
    MixerState& s = State();
    std::lock_guard lock(s.mutex);
    return s.open;
}

int AudioMixer::frequency() {
    MixerState& s = State();
    std::lock_guard lock(s.mutex);
    return s.frequency;
}

int AudioMixer::channels() {
    MixerState& s = State();
    std::lock_guard lock(s.mutex);
    return s.channels;
}

void AudioMixer::Publish(std::vector<AudioVoice> voices) {
    MixerState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.open) return;
    s.published = voices;
    s.pending = std::move(voices);
    s.hasPending = true;
    s.retired.clear();
}

std::vector<AudioVoice> AudioMixer::PublishedVoices() {
    MixerState& s = State();
    std::lock_guard lock(s.mutex);
    return s.published;
}

void AudioMixer::Mix(float* out, int frames) {
    MixerState& s = State();
    int frequency, channels;
    {
        std::lock_guard lock(s.mutex);
        frequency = s.frequency;
        channels = s.channels;
        if (frames > 0) std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0f);
        if (!s.open || frames <= 0) {
            s.forget = false;
            s.voices.clear();
            s.cursors.clear();
            s.fading.clear();
            s.fadingCursors.clear();
            s.hasPending = false;
            return;
        }
        if (s.forget) {
            s.voices.clear();
            s.cursors.clear();
            s.forget = false;
        }
        if (s.hasPending) {
            s.voices.swap(s.pending);
            s.hasPending = false;
            s.previous.swap(s.cursors);
            s.cursors.clear();
            for (const AudioVoice& v : s.voices) {
                auto old = std::find_if(s.previous.begin(), s.previous.end(), [&](const Cursor& c) {
                    return c.sourceId == v.sourceId && c.generation == v.generation;
                });
                if (old != s.previous.end()) {
                    s.cursors.push_back(*old);
                } else {
                    // A voice that just appeared starts where its source is, at full gain; one
                    // that began only moments ago starts where it began.
                    s.cursors.push_back(
                        {v.sourceId, v.generation, StartPosition(v), v.gain, false});
                }
            }
            // A source that stopped, paused or went away mid-sound fades out over this buffer:
            // cutting a wave off at a non-zero value clicks. (A source that only jumped keeps
            // a voice and is not faded.)
            for (size_t i = 0; i < s.pending.size() && i < s.previous.size(); ++i) {
                const Cursor& c = s.previous[i];
                if (c.done) continue;
                const bool kept =
                    std::any_of(s.voices.begin(), s.voices.end(),
                                [&](const AudioVoice& v) { return v.sourceId == c.sourceId; });
                if (kept) continue;
                AudioVoice fade = s.pending[i];
                fade.gain = 0;
                s.fading.push_back(std::move(fade));
                s.fadingCursors.push_back(c);
            }
        }
    }
    for (size_t i = 0; i < s.voices.size(); ++i)
        if (s.voices[i].samples || s.voices[i].stream)
            MixVoice(s.voices[i], s.cursors[i], out, frames, channels, frequency);
    if (!s.fading.empty()) {
        for (size_t i = 0; i < s.fading.size(); ++i)
            MixVoice(s.fading[i], s.fadingCursors[i], out, frames, channels, frequency);
        std::lock_guard lock(s.mutex);
        for (AudioVoice& v : s.fading) s.retired.push_back(std::move(v));
        s.fading.clear();
        s.fadingCursors.clear();
    }
    for (size_t i = 0, n = static_cast<size_t>(frames) * channels; i < n; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace Platform
