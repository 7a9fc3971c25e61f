// AudioMixerTest.cpp: what the sound device hears: voices published after each frame, their
// resampling by pitch, channel mapping, gains, and the cursor jumps on seeks and resumes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// A 1000 Hz device and clips whose sample i holds i / 1000, so every mixed value tells which
// clip frame it came from.
class AudioMixerTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        backend().set_frameStep(0.125);
        AudioMixer::Open(1000, 1);
    }
    void TearDown() override { AudioMixer::Close(); }

    AudioSource* MakeSource(int channels = 1, int frames = 1000) {
        auto clip = AudioClip::Create("ramp", frames, channels, 1000);
        std::vector<float> values;
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c) values.push_back(i / 1000.0f + c * 0.5f);
        clip->SetData(values, 0);
        auto* source = GameObject::Create("s")->AddComponent<AudioSource>();
        source->set_clip(clip);
        return source;
    }

    std::vector<float> Mix(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * AudioMixer::channels());
        AudioMixer::Mix(out.data(), frames);
        return out;
    }
};

void ExpectNear(const std::vector<float>& got, const std::vector<float>& want,
                const char* what = "") {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-5f) << what << " at " << i;
}

TEST_F(AudioMixerTest, VoiceStartsWhereItsSourceIsAndMovesByPitch) {
    AudioSource* source = MakeSource();
    source->set_pitch(2);
    source->Play();
    engine().Step();
    auto voices = AudioMixer::PublishedVoices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].position, 250);
    ExpectNear(Mix(3), {0.250f, 0.252f, 0.254f});
    ExpectNear(Mix(2), {0.256f, 0.258f});
    source->set_pitch(0.5f);
    engine().Step();  // same play, so the mixer keeps its own cursor and only the rate changes
    ExpectNear(Mix(3), {0.260f, 0.2605f, 0.261f});
}

TEST_F(AudioMixerTest, SilentAndHeldSourcesAreNotHeard) {
    AudioSource* muted = MakeSource();
    AudioSource* paused = MakeSource();
    AudioSource* delayed = MakeSource();
    AudioSource* zero = MakeSource();
    AudioSource* heard = MakeSource();
    for (auto* s : {muted, paused, delayed, zero, heard}) s->Play();
    muted->set_mute(true);
    paused->Pause();
    delayed->PlayDelayed(1);
    zero->set_volume(0);
    engine().Step();
    auto voices = AudioMixer::PublishedVoices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].sourceId, heard->GetInstanceID());

    AudioListener::set_pause(true);
    heard->set_ignoreListenerPause(true);
    paused->UnPause();
    engine().Step();
    voices = AudioMixer::PublishedVoices();
    ASSERT_EQ(voices.size(), 1u) << "the listener's pause holds the resumed source";
    EXPECT_EQ(voices[0].sourceId, heard->GetInstanceID());
}

TEST_F(AudioMixerTest, GainIsSourceTimesListenerTimesGroup) {
    AudioSource* source = MakeSource();
    auto group = std::make_shared<AudioMixerGroup>("Music");
    group->set_volume(0.5f);
    source->set_outputAudioMixerGroup(group);
    source->set_volume(0.5f);
    AudioListener::set_volume(0.5f);
    source->set_timeSamples(500);
    source->Play();
    engine().Step();  // at 625
    ExpectNear(Mix(1), {0.625f * 0.125f});
    // A change of gain ramps over the next buffer instead of jumping.
    source->set_volume(1);
    engine().Step();
    auto ramp = Mix(4);
    ExpectNear(ramp, {0.626f * 0.15625f, 0.627f * 0.1875f, 0.628f * 0.21875f, 0.629f * 0.25f});
}

TEST_F(AudioMixerTest, ChannelsAreSpreadOrFolded) {
    AudioSource* stereo = MakeSource(2);
    stereo->Play();
    engine().Step();
    ExpectNear(Mix(2), {0.375f, 0.376f}, "stereo folds to the mono device by averaging");

    AudioMixer::Open(1000, 2);
    ExpectNear(Mix(1), {0.127f, 0.627f});
    stereo->Stop();
    engine().Step();
    Mix(2);  // the stopped voice fades out over this buffer
    AudioSource* mono = MakeSource(1);
    mono->Play();
    engine().Step();
    ExpectNear(Mix(2), {0.125f, 0.125f, 0.126f, 0.126f}, "mono spreads to both channels");
}

TEST_F(AudioMixerTest, EndOfClipIsSilenceOrWrapsWhenLooping) {
    AudioSource* once = MakeSource(1, 130);
    once->Play();
    engine().Step();  // at 125 of 130
    ExpectNear(Mix(7), {0.125f, 0.126f, 0.127f, 0.128f, 0.129f, 0, 0});

    once->set_loop(true);
    once->Play();
    engine().Step();
    ExpectNear(Mix(7), {0.125f, 0.126f, 0.127f, 0.128f, 0.129f, 0.0f, 0.001f});
}

TEST_F(AudioMixerTest, SeekRestartAndResumeMoveTheMixerCursor) {
    AudioSource* source = MakeSource();
    source->Play();
    engine().Step();
    ExpectNear(Mix(1), {0.125f});
    source->set_timeSamples(600);
    engine().Step();
    ExpectNear(Mix(1), {0.725f}, "a seek is a jump");
    source->Pause();
    engine().Step();
    ExpectNear(Mix(1), {0});
    source->UnPause();
    engine().Step();
    ExpectNear(Mix(1), {0.850f}, "a resumed voice starts where the source is");
    source->Play();
    engine().Step();
    ExpectNear(Mix(1), {0.125f}, "a restart is a jump");
}

TEST_F(AudioMixerTest, AVoiceThatGoesAwayFadesOutOverOneBufferInsteadOfBeingCut) {
    AudioSource* stopped = MakeSource();
    AudioSource* destroyed = MakeSource();
    AudioSource* ended = MakeSource(1, 126);
    for (auto* s : {stopped, destroyed, ended}) s->Play();
    engine().Step();  // all at 125
    ExpectNear(Mix(1), {3 * 0.125f});
    stopped->Stop();
    Object::Destroy(destroyed->gameObject());
    engine().Step();  // `ended` reached its end in the mixer already: nothing of it to fade
    // Gain 1 -> 0 over the buffer: frames 126..129 at 3/4, 1/2, 1/4, 0, for two voices.
    ExpectNear(Mix(4), {2 * 0.126f * 0.75f, 2 * 0.127f * 0.5f, 2 * 0.128f * 0.25f, 0});
    ExpectNear(Mix(2), {0, 0});
}

TEST_F(AudioMixerTest, ASoundStartedByAnInputEventBeginsAtItsFirstSample) {
    // An input-phase handler that runs before the audio system's step, as the event system's
    // does when it was set up first: the play starts after the frame's time had passed.
    AudioSource* pending = nullptr;
    engine().AddSystem(FramePhase::Input, [&pending] {
        if (pending) pending->Play();
        pending = nullptr;
    });
    AudioSource* source = MakeSource();
    engine().Step();
    pending = source;
    engine().Step();
    EXPECT_EQ(source->timeSamples(), 0);
    ExpectNear(Mix(2), {0, 0.001f});
    engine().Step();
    EXPECT_EQ(source->timeSamples(), 125);
}

TEST_F(AudioMixerTest, ClosedMixerWritesSilenceAndTakesNoVoices) {
    AudioSource* source = MakeSource();
    source->Play();
    engine().Step();
    AudioMixer::Close();
    engine().Step();
    EXPECT_TRUE(AudioMixer::PublishedVoices().empty());
    std::vector<float> out(4, 9.0f);
    AudioMixer::Mix(out.data(), 4);
    EXPECT_EQ(out, std::vector<float>(4, 0.0f));
}

}  // namespace
