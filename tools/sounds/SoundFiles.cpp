// SoundFiles.cpp: WAV writing, Vorbis encoding and the level measurements of the sound tool.
#include "SoundFiles.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/audio/OggVorbisStream.h"
#include "platform/audio/WavReader.h"

namespace Sounds {
namespace {

constexpr float kVorbisQuality = 0.1f;  // about 80 kbit/s for stereo: plenty for soft music

// Low byte first, as WAV requires, and bits above 16 are dropped: 0x1234 is written as 34 12.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Copies exactly four characters without a terminator, so the tag must have at least four.
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

std::vector<uint8_t> Wav(const MadeSound& s) {
    const uint32_t dataBytes = static_cast<uint32_t>(s.samples.size() * 2);
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36.
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, static_cast<uint32_t>(s.channels));
    Put32(b, static_cast<uint32_t>(s.frequency));
    // Bytes per second: 32000 Hz mono at two bytes a sample gives 64000.
    Put32(b, static_cast<uint32_t>(s.frequency * s.channels * 2));
    Put16(b, static_cast<uint32_t>(s.channels * 2));
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    for (float v : s.samples) {
        // Clamping comes first so that an overshoot cannot wrap to the opposite sign. Scaling by
        // 32767 is symmetric: -1 becomes -32767, and 0.5 becomes 16384 after rounding.
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        Put16(b, static_cast<uint32_t>(static_cast<int16_t>(q)) & 0xFFFF);
    }
    return b;
}

// Header and body are separate buffers belonging to the ogg stream, so they are copied out before
// the next page is requested.
void PutPage(std::vector<uint8_t>& b, const ogg_page& page) {
    b.insert(b.end(), page.header, page.header + page.header_len);
    b.insert(b.end(), page.body, page.body + page.body_len);
}

// Samples pass through analysis blocks, packets and pages before they become bytes in `out`. The
// result is empty when the encoder refuses the channel count, rate or quality.
std::vector<uint8_t> Vorbis(const MadeSound& s, uint64_t seed) {
    std::vector<uint8_t> out;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, s.channels, s.frequency, kVorbisQuality) != 0) {
        vorbis_info_clear(&vi);
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", s.file.c_str());
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The mask keeps 31 bits, so the serial number is a non-negative int.
    ogg_stream_init(&os, static_cast<int>(seed & 0x7FFFFFFF));

    ogg_packet header, comments, codebooks;
    // A decoder needs these three packets, in this order, before any audio.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // Flushing writes out even part-filled pages, so the first audio packet starts on a fresh
    // page, as Vorbis in Ogg requires.
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) PutPage(out, page);

    // Runs after every vorbis_analysis_wrote to take out the blocks that are ready. pageout yields
    // only pages it considers full, so a remainder can stay in the stream until the final flush.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) PutPage(out, page);
            }
        }
    };
    const int64_t frames = static_cast<int64_t>(s.samples.size()) / s.channels;
    constexpr int kChunk = 4096;
    // The last chunk may be short: 24 s at 48000 Hz is 1152000 frames, which makes 281 full chunks
    // and one of 1024.
    for (int64_t at = 0; at < frames; at += kChunk) {
        const int n = static_cast<int>(std::min<int64_t>(kChunk, frames - at));
        float** buffer = vorbis_analysis_buffer(&vd, n);
        // The encoder wants one array per channel, while the samples are interleaved.
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < s.channels; ++c)
                buffer[c][i] = s.samples[static_cast<size_t>(at + i) * s.channels + c];
        vorbis_analysis_wrote(&vd, n);
        drain();
    }
    // A count of zero marks the end, which lets the encoder release its last blocks to the drain
    // below.
    vorbis_analysis_wrote(&vd, 0);  // end of stream
    drain();
    while (ogg_stream_flush(&os, &page)) PutPage(out, page);

    // The block and the analysis state are cleared before vi, because the analysis state was set
    // up on it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// Needs at least one frame, since the first and last are read directly. The edge and step fields
// only grow from their present values, so `l` must arrive freshly reset.
void Measure(const float* data, int64_t frames, int channels, Levels& l) {
    l.frames = frames;
    l.channels = channels;
    double peak = 0;
    for (int64_t i = 0; i < frames * channels; ++i)
        peak = std::max(peak, std::abs(double(data[i])));
    // Silence gets the fixed floor of -200, as the logarithm of zero is not finite. A peak of 0.5
    // gives about -6 dB.
    l.peakDb = peak > 0 ? 20 * std::log10(peak) : -200;
    for (int c = 0; c < channels; ++c) {
        l.edgeStart = std::max(l.edgeStart, std::abs(double(data[c])));
        l.edgeEnd = std::max(l.edgeEnd, std::abs(double(data[(frames - 1) * channels + c])));
        // Each channel is compared with itself, so a difference between left and right does not
        // count as a jump.
        l.seamJump =
            std::max(l.seamJump, std::abs(double(data[c]) - data[(frames - 1) * channels + c]));
        for (int64_t i = 1; i < frames; ++i)
            l.largestStep = std::max(l.largestStep, std::abs(double(data[i * channels + c]) -
                                                             data[(i - 1) * channels + c]));
    }
}

}  // namespace

// The seed matters only for music; the WAV bytes depend on the sound alone.
std::vector<uint8_t> EncodeSound(const MadeSound& sound, uint64_t seed) {
    return sound.music ? Vorbis(sound, seed) : Wav(sound);
}

bool MeasureFile(const std::string& path, Levels& levels, std::string& error) {
    levels = Levels{};
    // The extension match is case-sensitive, and any other name is read as WAV.
    if (path.size() > 4 && path.substr(path.size() - 4) == ".ogg") {
        auto stream = Platform::OggVorbisStream::Open(path, error);
        if (!stream) return false;
        std::vector<float> all(static_cast<size_t>(stream->frames()) * stream->channels());
        int64_t got = 0;
        // One read may return fewer frames than requested, so `got` advances by the actual count.
        // The buffer offset is in samples, hence the factor of channels.
        while (got < stream->frames()) {
            int n = stream->Read(all.data() + got * stream->channels(),
                                 static_cast<int>(std::min<int64_t>(4096, stream->frames() - got)));
            if (n <= 0) break;
            got += n;
        }
        // A stream that stops early is an error, so levels are not measured over the zeros left in
        // the buffer.
        if (got != stream->frames()) {
            error = path + ": decoded " + std::to_string(got) + " of " +
                    std::to_string(stream->frames()) + " frames " + stream->error();
            return false;
        }
        levels.frequency = stream->frequency();
        Measure(all.data(), got, stream->channels(), levels);
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    // The extra parentheses stop this from being parsed as a function declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    Platform::WavData wav;
    std::string warning;
    if (!Platform::ReadWav(bytes, wav, error, warning)) return false;
    // Measure reads the last frame, so an empty file must stop here.
    if (wav.frames() == 0) {
        error = path + " holds no samples";
        return false;
    }
    levels.frequency = wav.frequency;
    Measure(wav.samples.data(), wav.frames(), wav.channels, levels);
    return true;
}

}  // namespace Sounds
