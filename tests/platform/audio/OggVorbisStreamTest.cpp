// OggVorbisStreamTest.cpp: the streamed music decoder: its headers, block-wise frame lookups
// against a straight decode, seeking both ways, broken files, streamed clips and what the mixer
// hears from them, wrapping round at a loop's end.
#include "platform/audio/OggVorbisStream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

namespace fs = std::filesystem;

// The left operand has to be a std::string, since two literals cannot be joined with +.
const std::string kMusic =
    std::string(WW_SOURCE_DIR) + "/content/sounds/NonLanguage/music-loop.ogg";

// Uses EXPECT because ASSERT macros need a function returning void. A failed open therefore comes
// back as null with its reason recorded, and the tests that call this check the pointer
// themselves.
std::unique_ptr<OggVorbisStream> OpenMusic() {
    std::string error;
    auto s = OggVorbisStream::Open(kMusic, error);
    EXPECT_TRUE(s) << error;
    return s;
}

// The first `frames` frames decoded straight through with Read.
std::vector<float> Decode(int64_t frames) {
    auto s = OpenMusic();
    std::vector<float> out(static_cast<size_t>(frames) * s->channels());
    int64_t got = 0;
    while (got < frames) {
        // Read may hand back fewer frames than asked for, so each pass continues where the last
        // one ended. Offsets count floats, not frames: after 100 stereo frames the next write
        // starts at out[200].
        int n = s->Read(out.data() + got * s->channels(), static_cast<int>(frames - got));
        // Without this exit a stream that ends early would loop forever; with it, the count check
        // below reports the shortfall.
        if (n <= 0) break;
        got += n;
    }
    EXPECT_EQ(got, frames);
    return out;
}

TEST(OggVorbisStreamTest, ReadsTheHeadersOfTheShippedLoop) {
    auto s = OpenMusic();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->channels(), 2);
    EXPECT_EQ(s->frequency(), 48000);
    // 8 bars of 4 beats are 32 beats, and 32 / 80 of a minute is 24 s, or 1152000 frames.
    EXPECT_EQ(s->frames(), 24 * 48000);  // 8 bars at 80 beats a minute, to the frame
}

TEST(OggVorbisStreamTest, FrameLookupsMatchAStraightDecodeAcrossBlocksAndSeeks) {
    // Longer than three blocks, so the lookups cannot all be served from one decoded block.
    const int64_t n = 3 * AudioStream::kBlockFrames + 100;
    const std::vector<float> straight = Decode(n);
    auto s = OpenMusic();
    ASSERT_TRUE(s);
    // Forward across block edges, then back into an earlier block, then a jump ahead.
    std::vector<int64_t> order;
    for (int64_t i = 0; i < n; i += 37) order.push_back(i);
    for (int64_t i = n - 1; i >= 0; i -= 501) order.push_back(i);
    // The descending pass has just ended near the start, so these two make a short hop and then a
    // leap over nearly the whole range.
    order.push_back(5);
    order.push_back(n - 1);
    for (int64_t i : order) {
        const float* f = s->FrameAt(i);
        ASSERT_NE(f, nullptr) << i;
        for (int c = 0; c < 2; ++c)
            EXPECT_NEAR(f[c], straight[static_cast<size_t>(i) * 2 + c], 1e-6f) << i;
    }
    // Valid indices run from 0 to frames() - 1. Anything outside gives null, neither clamped nor
    // wrapped, so a looping caller has to wrap the index itself.
    EXPECT_EQ(s->FrameAt(-1), nullptr);
    EXPECT_EQ(s->FrameAt(s->frames()), nullptr);
    EXPECT_NE(s->FrameAt(s->frames() - 1), nullptr);  // the very last frame is there
}

TEST(OggVorbisStreamTest, BrokenFilesAreRefusedWithAReason) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("ww-ogg-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    { std::ofstream(dir / "noise.ogg", std::ios::binary) << "OggS this is not a stream at all"; }
    {
        // Only the first page of the real file: headers cut short.
        std::ifstream in(kMusic, std::ios::binary);
        std::vector<char> head(200);
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before Open reads them.
        std::ofstream(dir / "cut.ogg", std::ios::binary).write(head.data(), 200);
    }
    // missing.ogg is never written, which covers a path that cannot be opened at all.
    for (const char* name : {"noise.ogg", "cut.ogg", "missing.ogg"}) {
        std::string error;
        EXPECT_FALSE(OggVorbisStream::Open((dir / name).string(), error)) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
    }
    // Created after the loop, so the single line expected below belongs to the clip load alone.
    TestSupport::LogCapture log;
    EXPECT_EQ(AudioClip::LoadOggVorbis((dir / "noise.ogg").string()), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    fs::remove_all(dir);
}

TEST(OggVorbisStreamTest, AStreamedClipHasNoSampleBufferButReadsLikeOne) {
    TestSupport::LogCapture log;
    auto clip = AudioClip::LoadOggVorbis(kMusic);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->streaming());
    EXPECT_EQ(clip->name(), "music-loop");
    EXPECT_EQ(clip->samples(), 24 * 48000);
    EXPECT_FLOAT_EQ(clip->length(), 24.0f);
    EXPECT_TRUE(clip->sampleBuffer()->empty());
    // GetData wraps round at the end like an in-memory clip.
    const std::vector<float> head = Decode(4);
    std::vector<float> data(8);
    // Eight floats are four stereo frames: the clip's last two fill data[0..3], then its frames 0
    // and 1 fill data[4..7], which is what gets compared with head.
    ASSERT_TRUE(clip->GetData(data, clip->samples() - 2));
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(data[4 + i], head[i], 1e-6f);
    EXPECT_FALSE(clip->SetData(data, 0));
    EXPECT_TRUE(
        log.Contains(LogType::Error, "AudioClip music-loop: a streamed clip cannot be written"));
}

// The device has the clip's own rate and channel count, so at pitch 1 each output frame is exactly
// one clip frame and can be compared without resampling or channel mapping.
class StreamedMixTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override { AudioMixer::Open(48000, 2); }
    void TearDown() override { AudioMixer::Close(); }
    std::vector<float> Mix(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        AudioMixer::Mix(out.data(), frames);
        return out;
    }
};

TEST_F(StreamedMixTest, TheMixerDecodesAStreamedClipAsItPlaysAndLoopsItWithoutAGap) {
    auto clip = AudioClip::LoadOggVorbis(kMusic);
    ASSERT_TRUE(clip);
    auto* source = GameObject::Create("music")->AddComponent<AudioSource>();
    source->set_clip(clip);
    source->set_loop(true);
    // The expected values carry this 0.5 from the very first frame, so a new voice must start at
    // its full gain and not ramp up to it.
    source->set_volume(0.5f);
    source->Play();
    source->set_timeSamples(clip->samples() - 1000);  // just before the loop's end
    engine().Step();
    auto voices = AudioMixer::PublishedVoices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(voices[0].stream);
    EXPECT_FALSE(voices[0].samples);
    // Set just before the frame: the mixer starts where the play was put, 1000 frames from the end.
    const int64_t start = static_cast<int64_t>(voices[0].jumpPosition);
    EXPECT_EQ(start, clip->samples() - 1000);

    const int kFrames = 3000;  // 1000 frames to the end, then on from the start
    const std::vector<float> mixed = Mix(kFrames);
    // A decoder of its own, so that checking does not move the one the voice plays from.
    auto reference = OpenMusic();
    for (int f = 0; f < kFrames; ++f) {
        // With start at 1151000, f = 999 gives the last frame, 1151999, and f = 1000 gives frame
        // 0.
        const int64_t at = (start + f) % clip->samples();
        const float* frame = reference->FrameAt(at);
        ASSERT_NE(frame, nullptr);
        for (int c = 0; c < 2; ++c)
            ASSERT_NEAR(mixed[static_cast<size_t>(f) * 2 + c], 0.5f * frame[c], 1e-6f)
                << "frame " << f << " (clip frame " << at << ")";
    }
}

TEST_F(StreamedMixTest, AFasterPlaySkipsFramesAcrossBlocks) {
    auto clip = AudioClip::LoadOggVorbis(kMusic);
    ASSERT_TRUE(clip);
    auto* source = GameObject::Create("music")->AddComponent<AudioSource>();
    source->set_clip(clip);
    source->set_pitch(2);
    source->Play();
    engine().Step();
    const int64_t start = static_cast<int64_t>(AudioMixer::PublishedVoices().at(0).jumpPosition);
    const int kFrames = 3 * AudioStream::kBlockFrames;  // six blocks of the clip
    const std::vector<float> mixed = Mix(kFrames);
    auto reference = OpenMusic();
    for (int f = 0; f < kFrames; ++f) {
        // Pitch 2 at equal rates lands on whole clip frames, so no interpolation enters the
        // expected value.
        const float* frame = reference->FrameAt(start + 2 * f);
        ASSERT_NE(frame, nullptr);
        ASSERT_NEAR(mixed[static_cast<size_t>(f) * 2], frame[0], 1e-6f) << f;
    }
}

TEST_F(StreamedMixTest, TwoSourcesOfOneStreamedClipDecodeIndependently) {
    auto clip = AudioClip::LoadOggVorbis(kMusic);
    ASSERT_TRUE(clip);
    auto* a = GameObject::Create("a")->AddComponent<AudioSource>();
    auto* b = GameObject::Create("b")->AddComponent<AudioSource>();
    for (auto* s : {a, b}) {
        s->set_clip(clip);
        s->Play();
    }
    // Puts the two plays a second apart, so a decoder shared between them would have to serve two
    // distant places in every buffer.
    b->set_timeSamples(48000);
    engine().Step();
    auto voices = AudioMixer::PublishedVoices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_NE(voices[0].stream, voices[1].stream);
    const std::vector<float> mixed = Mix(256);
    auto refA = OpenMusic();
    auto refB = OpenMusic();
    // Each start is read from its voice, and the sum below is the same either way round, so the
    // order in which voices are published does not matter.
    const auto pa = static_cast<int64_t>(voices[0].jumpPosition);
    const auto pb = static_cast<int64_t>(voices[1].jumpPosition);
    for (int f = 0; f < 256; ++f) {
        const float* fa = refA->FrameAt(pa + f);
        // fa is still in use here, so the second lookup goes to a separate stream that cannot
        // disturb the block fa points into.
        const float* fb = refB->FrameAt(pb + f);
        for (int c = 0; c < 2; ++c)
            ASSERT_NEAR(mixed[static_cast<size_t>(f) * 2 + c], fa[c] + fb[c], 1e-5f) << f;
    }
}

}  // namespace
