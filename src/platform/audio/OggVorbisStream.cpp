// OggVorbisStream.cpp: libvorbisfile over a file on disk, with its errors turned into messages.
#include "platform/audio/OggVorbisStream.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>

namespace Platform {
namespace {

constexpr int kMaxChannels = 8;

std::string VorbisError(long code) {
    switch (code) {
        case OV_EREAD:
            return "read error";
        case OV_ENOTVORBIS:
            return "not Vorbis data";
        case OV_EVERSION:
            return "unsupported Vorbis version";
        case OV_EBADHEADER:
            return "broken Vorbis header";
        case OV_EFAULT:
            return "decoder fault";
        case OV_EINVAL:
            return "invalid stream";
        case OV_ENOSEEK:
            return "stream cannot seek";
        case OV_EBADLINK:
            return "broken link in the stream";
        default:
            return "decoding error " + std::to_string(code);
    }
}

}  // namespace

// `open` turns true only after libvorbisfile has accepted the stream. Until then the destructor
// must not call ov_clear, because Open still owns the FILE* and closes it itself.
struct OggVorbisStream::File {
    OggVorbis_File vf{};
    bool open = false;
    ~File() {
        if (open) ov_clear(&vf);  // closes the FILE* too
    }
};

OggVorbisStream::OggVorbisStream() : file_(std::make_unique<File>()) {}

// Defined here because unique_ptr needs the complete File type to delete it, and the header only
// declares that type.
OggVorbisStream::~OggVorbisStream() = default;

std::unique_ptr<OggVorbisStream> OggVorbisStream::Open(const std::string& path,
                                                       std::string& error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot open " + path;
        return nullptr;
    }
    std::unique_ptr<OggVorbisStream> s(new OggVorbisStream());
    int rc = ov_open_callbacks(f, &s->file_->vf, nullptr, 0, OV_CALLBACKS_DEFAULT);
    if (rc != 0) {
        std::fclose(f);  // ov_open_callbacks leaves the file to us when it fails
        error = path + ": " + VorbisError(rc);
        return nullptr;
    }
    // From here ov_clear closes the file, so the early returns below need no cleanup of their own:
    // destroying `s` does it.
    s->file_->open = true;
    vorbis_info* info = ov_info(&s->file_->vf, -1);
    ogg_int64_t total = ov_pcm_total(&s->file_->vf, -1);
    if (!info || info->channels < 1 || info->channels > kMaxChannels || info->rate < 1 ||
        info->rate > 768000) {
        error = path + ": unsupported channel count or sample rate";
        return nullptr;
    }
    // ov_pcm_total gives a negative code when the stream cannot seek, so this test refuses such
    // streams as well as empty ones.
    if (total <= 0) {
        error = path + ": the stream's length is unknown or zero";
        return nullptr;
    }
    s->channels_ = info->channels;
    s->frequency_ = static_cast<int>(info->rate);
    s->frames_ = total;
    return s;
}

bool OggVorbisStream::Seek(int64_t frame) {
    int rc = ov_pcm_seek(&file_->vf, frame);
    if (rc != 0) {
        error_ = "seek to " + std::to_string(frame) + ": " + VorbisError(rc);
        return false;
    }
    return true;
}

// Loops because ov_read_float may hand back fewer frames than asked. Returns the frames written: a
// short count means the end of the stream or an error, and the error case also sets error_.
int OggVorbisStream::Read(float* out, int frames) {
    int got = 0;
    int holes = 0;
    while (got < frames) {
        float** pcm = nullptr;
        int section = 0;
        long n = ov_read_float(&file_->vf, &pcm, frames - got, &section);
        // The count covers this whole call and is not reset by good blocks. The first 15 holes are
        // skipped; the 16th falls through and ends the read as an error.
        if (n == OV_HOLE && ++holes < 16) continue;  // a lost page: the decoder resyncs
        if (n < 0) {
            error_ = VorbisError(n);
            break;
        }
        if (n == 0) break;
        vorbis_info* info = ov_info(&file_->vf, section);
        if (!info || info->channels != channels_) {
            error_ = "a chained section changes the channel count";
            break;
        }
        // libvorbisfile gives one array per channel, while the output is interleaved. In stereo
        // with got = 100, frame i = 2 of channel 1 lands at 102 * 2 + 1 = 205.
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < channels_; ++c)
                out[static_cast<size_t>(got + i) * channels_ + c] = pcm[c][i];
        got += static_cast<int>(n);
    }
    return got;
}

}  // namespace Platform
