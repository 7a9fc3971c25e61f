// AudioClipTest.cpp: WAV decoding of generated files in every supported sample format, damaged
// files, and clips made from sample data.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavReader.h"
#include "platform/services/Resources.h"
#include "support/LogCapture.h"

using namespace Platform;

namespace {

// Writes the low byte first, as WAV files need, whatever the byte order of the machine. Bits above
// the lowest 16 are dropped.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}
// The low half goes first, so 22050 (0x5622) becomes 22 56 00 00 in hex.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}
// Copies four characters without a terminator, so a shorter tag must be padded, as "fmt " is with
// its space.
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// A WAV image of `values` (interleaved, in [-1, 1]) in the given encoding.
std::vector<uint8_t> MakeWav(const std::vector<float>& values, int channels, int rate, int format,
                             int bits, bool extensible = false, bool extraChunk = false) {
    // The samples are encoded first because the data chunk states its size before its contents. A
    // combination that no branch covers adds no bytes.
    std::vector<uint8_t> data;
    for (float v : values) {
        // Floats are stored by their bit pattern, unscaled, so they read back exactly. This branch
        // writes four bytes whatever `bits` says, so callers pass 32.
        if (format == 3) {
            uint32_t u;
            std::memcpy(&u, &v, 4);
            Put32(data, u);
        } else if (bits == 8) {
            // 8-bit samples are unsigned with silence at 128: -1 becomes 1, 0.5 becomes 191 and 1
            // becomes 255.
            data.push_back(static_cast<uint8_t>(128 + static_cast<int>(v * 127)));
        } else if (bits == 16) {
            // The value passes through a signed type to keep its sign as two's complement: -0.5
            // gives -16383, stored as 0xC001.
            Put16(data, static_cast<uint16_t>(static_cast<int16_t>(v * 32767)));
        } else if (bits == 24) {
            int32_t s = static_cast<int32_t>(v * 8388607);
            data.push_back(s & 0xff);
            data.push_back((s >> 8) & 0xff);
            data.push_back((s >> 16) & 0xff);
        }
    }
    std::vector<uint8_t> fmt;
    // The extensible form puts a marker here and moves the real format code into the extension
    // below.
    Put16(fmt, extensible ? 0xFFFE : format);
    Put16(fmt, channels);
    Put32(fmt, rate);
    // Bytes per second, then bytes per frame: 16-bit stereo at 22050 Hz gives 88200 and 4. A
    // reader can compare these with the other fields, so they must agree.
    Put32(fmt, rate * channels * bits / 8);
    Put16(fmt, channels * bits / 8);
    Put16(fmt, bits);
    if (extensible) {
        // The bytes that follow in the extension: 2 for the valid bits, 4 for the channel mask, 2
        // for the format code and 14 for the tail make 22.
        Put16(fmt, 22);
        Put16(fmt, bits);
        Put32(fmt, channels == 2 ? 3 : 4);
        Put16(fmt, format);  // sub-format identifier: format code, then the fixed tail
        const uint8_t tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), tail, tail + 14);
    }
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, 0);  // patched below
    PutTag(out, "WAVE");
    if (extraChunk) {  // an odd-sized chunk before the format, padded to even
        PutTag(out, "LIST");
        // The stated size leaves out the padding byte, although four bytes are written. A reader
        // that skips only three would look for the next tag one byte too early.
        Put32(out, 3);
        out.insert(out.end(), {'a', 'b', 'c', 0});
    }
    PutTag(out, "fmt ");
    Put32(out, static_cast<uint32_t>(fmt.size()));
    out.insert(out.end(), fmt.begin(), fmt.end());
    PutTag(out, "data");
    Put32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    // The RIFF size leaves out its own tag and size field, 8 bytes. Four mono 16-bit samples make
    // a file of 52 bytes, so 44 is written.
    uint32_t riff = static_cast<uint32_t>(out.size() - 8);
    std::memcpy(&out[4], &riff, 4);
    return out;
}

// The folder is shared and its files stay there, so a reused name overwrites the earlier file. The
// stream is a temporary that closes at the end of its statement, so the file is complete when the
// path is returned.
std::filesystem::path WriteTemp(const std::string& name, const std::vector<uint8_t>& bytes) {
    auto dir = std::filesystem::temp_directory_path() / "ww_audio_tests";
    std::filesystem::create_directories(dir);
    auto path = dir / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

struct FormatCase {
    const char* label;
    int channels, format, bits;
    bool extensible;
    // The largest allowed difference per sample; 0 for float files, which must come back bit for
    // bit.
    float tolerance;
};

class WavFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WavFormatTest, GeneratedFileLoadsWithItsSamples) {
    const FormatCase& c = GetParam();
    std::vector<float> values;
    const int frames = 441;
    // The values stay between -100/101 and 99/101, inside the range of every encoding. Neighbours
    // differ widely, so swapped channels or a shift by one sample would show.
    for (int i = 0; i < frames * c.channels; ++i) values.push_back(((i * 37) % 200 - 100) / 101.0f);
    auto path = WriteTemp(std::string("tone_") + c.label + ".wav",
                          MakeWav(values, c.channels, 22050, c.format, c.bits, c.extensible, true));
    TestSupport::LogCapture log;
    auto clip = AudioClip::LoadWav(path.string());
    ASSERT_TRUE(clip) << c.label;
    EXPECT_EQ(clip->name(), std::string("tone_") + c.label);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), frames);
    EXPECT_NEAR(clip->length(), frames / 22050.0, 1e-7);
    // The size of the vector tells GetData how much to read, here the whole clip.
    std::vector<float> read(values.size());
    ASSERT_TRUE(clip->GetData(read, 0));
    for (size_t i = 0; i < values.size(); ++i) ASSERT_NEAR(read[i], values[i], c.tolerance) << i;
    // The extra chunk is in every generated file, and skipping it must not cause even a warning.
    EXPECT_EQ(log.Lines().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Formats, WavFormatTest,
                         ::testing::Values(FormatCase{"pcm8_mono", 1, 1, 8, false, 0.02f},
                                           FormatCase{"pcm16_mono", 1, 1, 16, false, 1e-4f},
                                           FormatCase{"pcm16_stereo", 2, 1, 16, false, 1e-4f},
                                           FormatCase{"pcm24_stereo", 2, 1, 24, false, 1e-6f},
                                           FormatCase{"float32_mono", 1, 3, 32, false, 0},
                                           FormatCase{"float32_stereo", 2, 3, 32, false, 0},
                                           FormatCase{"ext_pcm16_stereo", 2, 1, 16, true, 1e-4f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(WavReaderTest, DamagedFilesAreRefusedWithAReason) {
    auto good = MakeWav({0.5f, -0.5f, 0.25f, -0.25f}, 1, 8000, 1, 16);
    // Each damaged file is a copy of the good one with a few bytes overwritten in place, so just
    // one field is wrong and the reason can be matched exactly.
    auto patched = [&](size_t at, std::vector<uint8_t> with) {
        auto b = good;
        std::copy(with.begin(), with.end(), b.begin() + at);
        return b;
    };
    // fmt body starts at 20: format 20, channels 22, rate 24, block 32, bits 34.
    struct Case {
        // The block size case states 3 where one channel of 16 bits needs 2. The cuts fall on
        // chunk borders: 36 bytes are the 12-byte RIFF header, an 8-byte chunk header and the
        // 16-byte format body, while 12 bytes are the RIFF header alone.
        const char* label;
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"not riff", patched(0, {'R', 'I', 'F', 'X'}), "not a RIFF/WAVE file"},
        {"adpcm", patched(20, {2, 0}), "unsupported sample format 2 with 16 bits"},
        {"no channels", patched(22, {0, 0}), "unsupported channel count 0"},
        {"zero rate", patched(24, {0, 0, 0, 0}), "unsupported sample rate 0"},
        {"bad block", patched(32, {3, 0}), "block size 3 does not match 1 channels of 16 bits"},
        {"no data", std::vector<uint8_t>(good.begin(), good.begin() + 36), "no data chunk"},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12), "no format chunk"},
    };
    for (auto& c : cases) {
        WavData out;
        std::string error, warning;
        EXPECT_FALSE(ReadWav(c.bytes, out, error, warning)) << c.label;
        EXPECT_EQ(error, c.error) << c.label;
    }
}

TEST(WavReaderTest, DataCutShortKeepsTheWholeFramesThatArePresent) {
    auto bytes = MakeWav({0.5f, -0.5f, 0.25f, -0.25f}, 1, 8000, 1, 16);
    // The header still promises 8 bytes of samples but 5 remain: two whole frames of 2 bytes, and
    // one odd byte that is dropped.
    bytes.resize(bytes.size() - 3);  // a frame and a half missing
    WavData out;
    std::string error, warning;
    // A short file is still usable, so reading succeeds and the loss is told through the warning,
    // not the error.
    ASSERT_TRUE(ReadWav(bytes, out, error, warning));
    EXPECT_EQ(warning, "data chunk is cut short");
    EXPECT_EQ(out.frames(), 2);
}

TEST(WavReaderTest, EveryTruncationOfAFileIsHandled) {
    // Each prefix must either decode or fail cleanly; the sanitizers watch the reads.
    auto bytes = MakeWav({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}, 2, 8000, 3, 32, true, true);
    // The loop runs up to and including the full length, so cuts inside the extra chunk, the
    // extension and the samples are all tried, as is the whole file.
    for (size_t n = 0; n <= bytes.size(); ++n) {
        std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + n);
        WavData out;
        std::string error, warning;
        if (ReadWav(prefix, out, error, warning)) {
            // Six floats went in as three stereo frames; a cut may give fewer, but never half a
            // frame.
            EXPECT_LE(out.samples.size(), 6u);
            EXPECT_EQ(out.samples.size() % 2, 0u);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(AudioClipTest, LoadFailuresAreLoggedAndGiveNoClip) {
    TestSupport::LogCapture log;
    EXPECT_FALSE(AudioClip::LoadWav("/nonexistent/sound.wav"));
    EXPECT_TRUE(log.Contains(LogType::Error, "AudioClip: cannot open /nonexistent/sound.wav"));
    // The file can be opened but is no WAV, so the message comes from the reader and names the
    // clip by its file name without the extension.
    auto path = WriteTemp("junk.wav", {'h', 'e', 'l', 'l', 'o'});
    EXPECT_FALSE(AudioClip::LoadWav(path.string()));
    EXPECT_TRUE(log.Contains(LogType::Error, "AudioClip junk: not a RIFF/WAVE file"));
}

TEST(AudioClipTest, ClipsLoadFromTheContentFolder) {
    auto root = std::filesystem::temp_directory_path() / "ww_audio_content";
    std::filesystem::create_directories(root / "sounds");
    auto bytes = MakeWav({0.5f, -0.5f}, 1, 8000, 1, 16);
    std::ofstream(root / "sounds" / "click.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // The content root is shared by the whole process, so the old one is kept and put back at the
    // end.
    std::string old = Resources::contentRoot();
    Resources::SetContentRoot(root.string());
    TestSupport::LogCapture log;
    // Assets are asked for by their path under the root, without the extension.
    auto clip = Resources::Load<AudioClip>("sounds/click");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "click");
    EXPECT_EQ(clip->samples(), 2);
    EXPECT_FALSE(Resources::Load<AudioClip>("sounds/missing"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "[Resources] No asset at sounds/missing"));
    Resources::SetContentRoot(old);
}

TEST(AudioClipTest, SampleDataInCodeWrapsRoundTheClip) {
    TestSupport::LogCapture log;
    // Four frames of two channels at 8000 Hz, so eight samples and 4 / 8000 = 0.0005 s.
    auto clip = AudioClip::Create("beep", 4, 2, 8000);
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 0.0005f);
    std::vector<float> values = {1, 2, 3, 4, 5, 6, 7, 8};
    // Offsets count frames, not samples: frame 3 starts at sample 6, so 1 and 2 land at the end
    // and 3 to 8 go on from sample 0.
    ASSERT_TRUE(clip->SetData(values, 3));  // frame 3, then round to frames 0..
    std::vector<float> all(8);
    ASSERT_TRUE(clip->GetData(all, 0));
    EXPECT_EQ(all, (std::vector<float>{3, 4, 5, 6, 7, 8, 1, 2}));
    std::vector<float> tail(4);
    // Reading wraps as writing does: four samples are two frames, the last one and then the first.
    ASSERT_TRUE(clip->GetData(tail, 3));
    EXPECT_EQ(tail, (std::vector<float>{1, 2, 3, 4}));

    // Held across the next write: SetData must put its zeros into a new buffer, because a mixer
    // may still be reading this one.
    auto before = clip->sampleBuffer();
    clip->SetData(std::vector<float>{0, 0}, 0);
    EXPECT_EQ((*before)[0], 3) << "a buffer handed to the mixer is never changed under it";

    // The last valid offset is 3. Wrapping applies to data running past the end, not to a start
    // outside the clip.
    EXPECT_FALSE(clip->GetData(tail, 4));
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "AudioClip beep: GetData offset 4 is outside the clip's 4 samples"));
    EXPECT_FALSE(AudioClip::Create("bad", 0, 1, 8000));
    EXPECT_TRUE(log.Contains(
        LogType::Error,
        "AudioClip bad: length, channels and frequency must be positive (0, 1, 8000)"));
}

}  // namespace
