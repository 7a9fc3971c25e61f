// AudioCapture.cpp: mixing frame by frame into memory and writing the WAV file.
#include "platform/audio/AudioCapture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioMixer.h"
#include "platform/services/Debug.h"

namespace Platform {
namespace {

// Collects the mixer's output in memory and encodes it as a WAV file. Frame does nothing until
// Open has succeeded; after that it appends to samples_, and WriteWav closes the mixer, encodes
// the whole buffer and moves the finished file into place. Multi-byte numbers are written low byte
// first, as WAV requires.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}
// Copies four characters and no terminator, so the tag must have at least four.
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<uint8_t> EncodeWav16(const std::vector<float>& samples, int frequency, int channels) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the first 8 bytes of the 44 byte header, hence 36.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(frequency));
    // Bytes per second: 32000 Hz mono gives 64000. The next field is the bytes per sample frame.
    Put32(out, static_cast<uint32_t>(frequency * channels * 2));
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        const float c = std::clamp(s, -1.0f, 1.0f);
        // Both signs scale alike: -1 gives -32767 and 0.5 gives 16384. Going through int16_t keeps
        // the two's complement bits.
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    return out;
}

AudioCapture::~AudioCapture() {
    Close();
}

bool AudioCapture::Open(int frequency, int channels) {
    if (AudioMixer::IsOpen()) {
        Debug::LogError("Audio capture: the mixer already plays to a sound device");
        return false;
    }
    AudioMixer::Open(frequency, channels);
    // Read back from the mixer, so the buffer size and the WAV header follow the format it
    // reports, not the one asked for.
    frequency_ = AudioMixer::frequency();
    channels_ = AudioMixer::channels();
    open_ = true;
    return true;
}

void AudioCapture::Frame(double seconds) {
    if (!open_ || seconds <= 0) return;
    // At 44100 Hz a step of 0.125 s is worth 5512.5 sample frames: the first call mixes 5512 and
    // the second 5513, so rounding does not build up.
    carry_ += seconds * frequency_;
    const int frames = static_cast<int>(std::floor(carry_));
    if (frames <= 0) return;
    carry_ -= frames;
    const size_t at = samples_.size();
    samples_.resize(at + static_cast<size_t>(frames) * channels_);
    // The address is taken after the resize, which may move the buffer.
    AudioMixer::Mix(samples_.data() + at, frames);
}

void AudioCapture::Close() {
    // Leaves a mixer alone that this capture did not open, and makes the destructor's call after
    // WriteWav harmless.
    if (!open_) return;
    AudioMixer::Close();
    open_ = false;
}

bool AudioCapture::WriteWav(const std::string& path, std::string& error) {
    Close();
    const std::vector<uint8_t> bytes = EncodeWav16(samples_, frequency_, channels_);
    const std::string temp = path + ".part";
    {
        // The enclosing block ends the stream's life, which closes the file before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + temp;
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            error = "cannot write " + temp;
            std::remove(temp.c_str());
            return false;
        }
    }
    std::error_code ec;
    // The error_code form does not throw on failure, so the temporary file can be removed below.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot move the recording to " + path + ": " + ec.message();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace Platform
