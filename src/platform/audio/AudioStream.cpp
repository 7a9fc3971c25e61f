// AudioStream.cpp: the block window that turns a forward-decoding stream into frame lookups.
#include "platform/audio/AudioStream.h"

#include <algorithm>

namespace Platform {

const float* AudioStream::FrameAt(int64_t index) {
    if (index < 0 || index >= frames()) return nullptr;
    if (index < blockStart_ || index >= blockStart_ + blockFrames_) {
        // Backwards play wants the frames before `index`, forward play those after it.
        int64_t start = index;
        if (index < blockStart_ && blockStart_ - index < kBlockFrames) {
            start = std::max<int64_t>(0, index - kBlockFrames + 1);
        } else if (decoderAt_ >= 0 && index >= decoderAt_ && index - decoderAt_ < kBlockFrames) {
            start = decoderAt_;  // a little ahead (faster play): decode on rather than seek
        }
        if (!Fill(start)) return nullptr;
        if (index < blockStart_ || index >= blockStart_ + blockFrames_) return nullptr;
    }
    return &block_[static_cast<size_t>(index - blockStart_) * channels()];
}

bool AudioStream::Fill(int64_t start) {
    const int ch = channels();
    block_.resize(static_cast<size_t>(kBlockFrames) * ch);
    // Reading on from where the decoder stands is far cheaper than a seek, which reparses pages.
    if (decoderAt_ != start) {
        if (!Seek(start)) {
            decoderAt_ = -1;
            blockFrames_ = 0;
            return false;
        }
        decoderAt_ = start;
    }
    int got = 0;
    while (got < kBlockFrames) {
        int n = Read(block_.data() + static_cast<size_t>(got) * ch, kBlockFrames - got);
        if (n <= 0) break;
        got += n;
    }
    blockStart_ = start;
    blockFrames_ = got;
    decoderAt_ = start + got;
    return got > 0;
}

}  // namespace Platform
