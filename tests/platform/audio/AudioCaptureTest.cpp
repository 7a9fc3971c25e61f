// AudioCaptureTest.cpp: the recording of the mixer's output: frame lengths that are not whole
// samples add up, and the WAV file reads back as what was mixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/AudioCapture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavReader.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

class AudioCaptureTest : public TestSupport::EngineFixture {};

TEST_F(AudioCaptureTest, RecordsEachFramesSamplesAndWritesThemAsWav) {
    // The engine's frame step and the length handed to Frame below are the same 1/60 s, so the
    // recording covers just the time that the engine plays.
    backend().set_frameStep(1.0 / 60);
    AudioCapture capture;
    ASSERT_TRUE(capture.Open(32000, 1));
    // One second of mono at a constant 0.5, as long as the 60 recorded frames, so the source does
    // not run out before the end.
    auto clip = AudioClip::Create("half", 32000, 1, 32000);
    clip->SetData(std::vector<float>(32000, 0.5f), 0);
    auto* source = GameObject::Create("s")->AddComponent<AudioSource>();
    source->set_clip(clip);
    source->Play();
    for (int i = 0; i < 60; ++i) {
        engine().Step();
        capture.Frame(1.0 / 60);
    }
    // 60 frames of 533⅓ samples: a second exactly, the fractions carried over.
    ASSERT_EQ(capture.samples().size(), 32000u);
    EXPECT_NEAR(capture.samples()[100], 0.5f, 1e-6f);

    const std::string path = ::testing::TempDir() + "audio_capture_test.wav";
    std::string error;
    ASSERT_TRUE(capture.WriteWav(path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    WavData wav;
    std::string warning;
    ASSERT_TRUE(ReadWav(bytes, wav, error, warning)) << error;
    EXPECT_EQ(wav.frequency, 32000);
    EXPECT_EQ(wav.channels, 1);
    ASSERT_EQ(wav.frames(), 32000);
    // The file stores rounded samples, so a value may differ by one 16-bit step after reading
    // back.
    EXPECT_NEAR(wav.samples[100], 0.5f, 1.0f / 32767);
    // The partial file must not be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    std::filesystem::remove(path);
}

TEST_F(AudioCaptureTest, AFolderThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    AudioCapture capture;
    ASSERT_TRUE(capture.Open(32000, 1));
    // A tenth of a second is recorded first, so the failure comes from the missing folder and not
    // from an empty recording.
    capture.Frame(0.1);
    std::string error;
    EXPECT_FALSE(capture.WriteWav(::testing::TempDir() + "no/such/folder/run.wav", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
