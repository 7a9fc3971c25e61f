// OggVorbisStream.h: decodes an Ogg Vorbis file (libvorbisfile) as it plays: the file stays on
// disk and only the current block of samples is in memory.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioStream.h"

namespace Platform {

class OggVorbisStream : public AudioStream {
public:
    // Opens the file and reads its headers. Null, with the reason in `error`, when the file
    // cannot be opened or is not an Ogg Vorbis stream of 1 to 8 channels with a known length.
    static std::unique_ptr<OggVorbisStream> Open(const std::string& path, std::string& error);
    ~OggVorbisStream() override;
    OggVorbisStream(const OggVorbisStream&) = delete;
    OggVorbisStream& operator=(const OggVorbisStream&) = delete;

    int channels() const override { return channels_; }
    int frequency() const override { return frequency_; }
    int64_t frames() const override { return frames_; }
    bool Seek(int64_t frame) override;
    int Read(float* out, int frames) override;

private:
    OggVorbisStream();

    struct File;
    std::unique_ptr<File> file_;
    int channels_ = 0;
    int frequency_ = 0;
    int64_t frames_ = 0;
};

}  // namespace Platform
