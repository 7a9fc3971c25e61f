// SdlAudioTest.cpp: the SDL audio device: the samples its callback hands SDL for a known clip
// (pitch 2, volume 0.5, sample by sample), the format it gives the mixer, and the single log
// line when there is no device.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/backends/sdl/SdlAudioDevice.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

class SdlAudioTest : public TestSupport::EngineFixture {
protected:
    void TearDown() override { AudioMixer::Close(); }

    // A mono clip whose values never repeat, so every output sample tells where it came from.
    static std::shared_ptr<AudioClip> KnownClip(int frames, int frequency) {
        auto clip = AudioClip::Create("known", frames, 1, frequency);
        std::vector<float> values(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i)
            values[static_cast<size_t>(i)] = 0.9f * std::sin(i * 0.01f) + 0.05f * (i % 7);
        clip->SetData(values, 0);
        return clip;
    }

    // What the device callback writes into `frames` stereo float frames.
    static std::vector<float> Fill(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2, 123.0f);  // junk it must overwrite
        SdlAudioDevice::Fill(nullptr, reinterpret_cast<uint8_t*>(out.data()),
                             static_cast<int>(out.size() * sizeof(float)));
        return out;
    }
};

TEST_F(SdlAudioTest, CallbackPlaysPitchTwoAtHalfVolumeSampleBySample) {
    AudioMixer::Open(48000, 2);  // the device's format, as an opened device would set it
    auto clip = KnownClip(48000, 48000);
    auto* source = GameObject::Create("voice")->AddComponent<AudioSource>();
    source->set_playOnAwake(false);
    source->set_clip(clip);
    source->set_pitch(2);
    source->set_volume(0.5f);
    source->Play();
    engine().Step();  // the frame's end publishes the voice
    auto voices = AudioMixer::PublishedVoices();
    ASSERT_EQ(voices.size(), 1u);
    // A sound that began moments ago is heard from where it began.
    const double start = voices[0].jumpPosition;
    EXPECT_EQ(start, 0);

    std::vector<float> clipData(48000);
    ASSERT_TRUE(clip->GetData(clipData, 0));
    auto expected = [&](int frame) {
        // Two clip frames per device frame, linear between neighbours, half volume.
        double pos = start + 2.0 * frame;
        int i = static_cast<int>(pos);
        double frac = pos - i;
        return 0.5f * static_cast<float>(clipData[i] + (clipData[i + 1] - clipData[i]) * frac);
    };
    // Two device buffers in a row: the second carries on exactly where the first stopped.
    int frame = 0;
    for (int buffer = 0; buffer < 2; ++buffer) {
        auto out = Fill(512);
        for (int f = 0; f < 512; ++f, ++frame) {
            ASSERT_NEAR(out[2 * f], expected(frame), 1e-5f) << "left, frame " << frame;
            ASSERT_NEAR(out[2 * f + 1], expected(frame), 1e-5f) << "right, frame " << frame;
        }
    }
}

TEST_F(SdlAudioTest, CallbackGivesSilenceWithoutVoicesAndForAPartialFrame) {
    AudioMixer::Open(48000, 2);
    auto out = Fill(64);
    for (float v : out) ASSERT_EQ(v, 0.0f);
    // A byte count that is not whole frames: the odd bytes at the end are zeroed too.
    std::vector<uint8_t> bytes(8 * 4 + 3, 0xAB);
    SdlAudioDevice::Fill(nullptr, bytes.data(), static_cast<int>(bytes.size()));
    for (uint8_t b : bytes) ASSERT_EQ(b, 0);
}

TEST_F(SdlAudioTest, DeviceOpensOnTheDummyDriverAndSetsTheMixerFormat) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    {
        SdlAudioDevice device;
        ASSERT_TRUE(device.isOpen());
        EXPECT_EQ(device.driverName(), "dummy");
        EXPECT_TRUE(AudioMixer::IsOpen());
        EXPECT_EQ(AudioMixer::frequency(), device.frequency());
        EXPECT_EQ(AudioMixer::channels(), device.channels());
        EXPECT_GT(device.frequency(), 0);
    }
    EXPECT_FALSE(AudioMixer::IsOpen());  // closing the device closes the mixer
}

TEST_F(SdlAudioTest, NoDeviceRunsSilentlyAndSaysSoOnce) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    {
        SdlAudioDevice first;
        SdlAudioDevice second;
        EXPECT_FALSE(first.isOpen());
        EXPECT_FALSE(second.isOpen());
    }
    EXPECT_FALSE(AudioMixer::IsOpen());
    size_t lines = 0;
    for (auto& line : log().Lines())
        if (line.text.find("No audio device") == 0) {
            ++lines;
            EXPECT_EQ(line.type, LogType::Warning);
            EXPECT_NE(line.text.find("the game runs without sound."), std::string::npos)
                << line.text;
        }
    EXPECT_EQ(lines, 1u);
}

}  // namespace
