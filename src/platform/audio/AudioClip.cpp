// AudioClip.cpp: creating clips from WAV files and sample data, and reading and writing samples.
#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/OggVorbisStream.h"
#include "platform/audio/WavReader.h"
#include "platform/services/Debug.h"
#include "platform/services/Resources.h"

namespace Platform {
namespace {

// Audio clips are the audio layer's kind of content: it plugs its loader in at start-up.
const bool g_loaderRegistered = (AudioClip::RegisterResourceLoader(), true);

}  // namespace

// The namespace-scope initializer above calls this, so it normally runs before main.
void AudioClip::RegisterResourceLoader() {
    Resources::RegisterLoader<AudioClip>(
        [](const std::string& contentPath) -> std::shared_ptr<AudioClip> {
            auto file = Resources::Resolve(contentPath, {".wav", ".ogg"});
            // A missing file gives null without a log line from here.
            if (!file) return nullptr;
            // The extension of the resolved file picks between streaming and decoding whole. The
            // comparison is case-sensitive, and whatever is not ".ogg" goes to the WAV reader.
            if (std::filesystem::path(*file).extension() == ".ogg") return LoadOggVorbis(*file);
            return LoadWav(*file);
        });
}

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency) {
    // Counts whole frames only: 7 stereo values make 3 frames, and the resize below drops the
    // seventh. GetData and SetData rely on this when they wrap at the buffer's end. Zero or
    // negative channels give an empty clip instead of a division by zero.
    frames_ = channels_ > 0 ? static_cast<int>(samples.size()) / channels_ : 0;
    samples.resize(static_cast<size_t>(frames_) * channels_);
    data_ = std::make_shared<const std::vector<float>>(std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    // Tested before the sizes are used, since a negative length would turn into a huge size_t in
    // the allocation below.
    if (lengthSamples <= 0 || channels <= 0 || frequency <= 0) {
        Debug::LogError("AudioClip " + name +
                        ": length, channels and frequency must be positive (" +
                        std::to_string(lengthSamples) + ", " + std::to_string(channels) + ", " +
                        std::to_string(frequency) + ")");
        return nullptr;
    }
    std::vector<float> samples(static_cast<size_t>(lengthSamples) * channels, 0.0f);
    return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(samples));
}

// The decoding step behind LoadWav, also usable for bytes already in memory. An error from the
// reader ends in null, while a warning is logged and the clip is still made.
std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const uint8_t> bytes) {
    WavData wav;
    std::string error, warning;
    if (!ReadWav(bytes, wav, error, warning)) {
        Debug::LogError("AudioClip " + name + ": " + error);
        return nullptr;
    }
    if (!warning.empty()) Debug::LogWarning("AudioClip " + name + ": " + warning);
    return std::make_shared<AudioClip>(std::move(name), wav.channels, wav.frequency,
                                       std::move(wav.samples));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("AudioClip: cannot open " + path);
        return nullptr;
    }
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    // The stem of "sounds/click.wav" is "click".
    return FromWav(std::filesystem::path(path).stem().string(), bytes);
}

// The decoder opened here serves only to check the file and read its format and length; it is
// released on return. Playbacks open their own through OpenStream, so the file has to stay
// readable at this path.
std::shared_ptr<AudioClip> AudioClip::LoadOggVorbis(const std::string& path) {
    std::string error;
    auto stream = OggVorbisStream::Open(path, error);
    if (!stream) {
        Debug::LogError("AudioClip: " + error);
        return nullptr;
    }
    // frames_ is an int, so a larger count would not survive the cast below.
    if (stream->frames() > INT32_MAX) {
        Debug::LogError("AudioClip: " + path + " is too long");
        return nullptr;
    }
    // The constructor sees no samples and sets the frame count to 0, so the real count is filled
    // in afterwards. Setting streamPath_ is what makes streaming() true.
    auto clip =
        std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), stream->channels(),
                                    stream->frequency(), std::vector<float>{});
    clip->frames_ = static_cast<int>(stream->frames());
    clip->streamPath_ = path;
    return clip;
}

// Each call opens a separate decoder, so several playbacks of one clip keep their own positions.
std::unique_ptr<AudioStream> AudioClip::OpenStream() const {
    if (!streaming()) return nullptr;
    std::string error;
    auto stream = OggVorbisStream::Open(streamPath_, error);
    if (!stream) {
        Debug::LogError("AudioClip " + name_ + ": " + error);
        return nullptr;
    }
    return stream;
}

float AudioClip::length() const {
    // Divided as double because a float cannot hold every frame count above 16777216 exactly.
    return frequency_ > 0 ? static_cast<float>(static_cast<double>(frames_) / frequency_) : 0.0f;
}

// Wraps as often as needed to fill the span. In a stereo clip of 4 frames, offset 3 with room for
// 4 values yields frame 3 and then frame 0. Both branches refuse a bad offset before writing to
// data.
bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    if (streaming()) {
        if (offsetSamples < 0 || offsetSamples >= frames_) {
            Debug::LogError("AudioClip " + name_ + ": GetData offset " +
                            std::to_string(offsetSamples) + " is outside the clip's " +
                            std::to_string(frames_) + " samples");
            return false;
        }
        // A fresh decoder per call leaves running playbacks undisturbed, but makes frequent small
        // reads of a streamed clip costly.
        auto stream = OpenStream();
        if (!stream) return false;
        int64_t frame = offsetSamples;
        for (size_t i = 0; i < data.size(); i += channels_) {
            const float* f = stream->FrameAt(frame);
            // A decoding failure can come midway, so on false the span may be partly filled.
            if (!f) {
                Debug::LogError("AudioClip " + name_ + ": " + stream->error());
                return false;
            }
            // The second bound matters when the span's size is not a multiple of the channel
            // count: the last frame is then copied in part.
            for (int c = 0; c < channels_ && i + c < data.size(); ++c) data[i + c] = f[c];
            if (++frame == frames_) frame = 0;
        }
        return true;
    }
    const auto& src = *data_;
    if (src.empty() || offsetSamples < 0 || offsetSamples >= frames_) {
        Debug::LogError("AudioClip " + name_ + ": GetData offset " + std::to_string(offsetSamples) +
                        " is outside the clip's " + std::to_string(frames_) + " samples");
        return false;
    }
    // The offset counts frames while the buffer counts values: frame 3 of a stereo clip starts at
    // index 6.
    size_t at = static_cast<size_t>(offsetSamples) * channels_;
    for (float& v : data) {
        v = src[at];
        if (++at == src.size()) at = 0;
    }
    return true;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (streaming()) {
        Debug::LogError("AudioClip " + name_ + ": a streamed clip cannot be written");
        return false;
    }
    if (data_->empty() || offsetSamples < 0 || offsetSamples >= frames_) {
        Debug::LogError("AudioClip " + name_ + ": SetData offset " + std::to_string(offsetSamples) +
                        " is outside the clip's " + std::to_string(frames_) + " samples");
        return false;
    }
    // Copy on write: a reader holding the old buffer keeps it unchanged. The whole clip is copied
    // even for a short write, so one large write is cheaper than many small ones.
    auto copy = std::make_shared<std::vector<float>>(*data_);
    size_t at = static_cast<size_t>(offsetSamples) * channels_;
    for (float v : data) {
        (*copy)[at] = v;
        // Data longer than the clip wraps round, and later values overwrite those written earlier
        // in the same call.
        if (++at == copy->size()) at = 0;
    }
    // Swapped in only once filled, so sampleBuffer() hands out complete buffers; the old one is
    // freed when its last holder lets go.
    data_ = std::move(copy);
    return true;
}

}  // namespace Platform
