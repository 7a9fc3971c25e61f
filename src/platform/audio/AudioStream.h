// AudioStream.h: a sound that is decoded a block at a time while it plays, instead of being held
// whole in memory (music), and the block window the mixer reads its frames through.
//
// One stream is one playback's decoder: it has its own read position, so two sources playing the
// same streamed clip each open their own. After a source hands its stream to the mixer only the
// audio thread reads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

class AudioStream {
public:
    // Frames decoded at a time: about 85 ms at 48 kHz, many device buffers per decode.
    static constexpr int kBlockFrames = 4096;

    virtual ~AudioStream() = default;
    virtual int channels() const = 0;
    virtual int frequency() const = 0;
    virtual int64_t frames() const = 0;  // sample frames in the whole sound

    // Moves the decoder to frame `frame`; false (with error()) when the decoder cannot.
    virtual bool Seek(int64_t frame) = 0;
    // Decodes up to `frames` interleaved frames from the decoder's position into `out`; fewer at
    // the end of the sound, 0 at the end or on a decoding error (then error() says why).
    virtual int Read(float* out, int frames) = 0;
    const std::string& error() const { return error_; }

    // The interleaved values of frame `index` (0 <= index < frames()), or null when the sound
    // cannot be decoded there. Frames are decoded forward a block at a time; going back or far
    // ahead seeks. The pointer stays valid until the next call.
    const float* FrameAt(int64_t index);

protected:
    std::string error_;

private:
    bool Fill(int64_t start);

    std::vector<float> block_;
    int64_t blockStart_ = 0;
    int blockFrames_ = 0;
    int64_t decoderAt_ = -1;  // the decoder's position, -1 until known
};

}  // namespace Platform
