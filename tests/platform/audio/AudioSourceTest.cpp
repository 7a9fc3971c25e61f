// AudioSourceTest.cpp: play positions over frames (pitch, loop, end), pause, the listener's
// pause, delayed starts, play/stop/seek rules and how sources follow their component's state.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// Frames of 1/8 s and a one-second clip of 1000 frames keep every figure exact.
class AudioSourceTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override { backend().set_frameStep(0.125); }

    AudioSource* MakeSource(const char* name = "source", int frames = 1000) {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->set_clip(AudioClip::Create("clip", frames, 1, 1000));
        return source;
    }
};

TEST_F(AudioSourceTest, PositionFollowsUnscaledTimeTimesPitch) {
    struct Case {
        float pitch;
        int frames;
        int expectedSamples;
    } cases[] = {{1, 3, 375}, {2, 3, 750}, {0.5f, 4, 250}, {0, 5, 0}, {-1, 2, 750}};
    for (const Case& c : cases) {
        AudioSource* source = MakeSource();
        source->set_pitch(c.pitch);
        source->Play();
        engine().RunFrames(c.frames);
        EXPECT_EQ(source->timeSamples(), c.expectedSamples) << "pitch " << c.pitch;
        EXPECT_NEAR(source->time(), c.expectedSamples / 1000.0f, 1e-6f);
        EXPECT_TRUE(source->isPlaying());
        Object::Destroy(source->gameObject());
    }
}

TEST_F(AudioSourceTest, GameTimeScaleDoesNotTouchSound) {
    AudioSource* source = MakeSource();
    Time::set_timeScale(0);
    source->Play();
    engine().RunFrames(2);
    EXPECT_EQ(source->timeSamples(), 250);
}

TEST_F(AudioSourceTest, ClipEndStopsAndRewindsUnlessLooping) {
    AudioSource* once = MakeSource("once");
    AudioSource* looping = MakeSource("looping");
    looping->set_loop(true);
    once->Play();
    looping->Play();
    engine().RunFrames(7);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_EQ(once->timeSamples(), 875);
    engine().Step();  // exactly at the end
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->timeSamples(), 0);
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_EQ(looping->timeSamples(), 0);
    engine().RunFrames(3);
    EXPECT_EQ(looping->timeSamples(), 375);

    // Backwards play loops from the start round to the end.
    looping->set_pitch(-2);
    engine().Step();
    EXPECT_EQ(looping->timeSamples(), 125);
    engine().Step();
    EXPECT_EQ(looping->timeSamples(), 875);
}

TEST_F(AudioSourceTest, SourceStoppedByItsEndIsSeenInTheSameFramesUpdate) {
    // A manager that removes finished one-shots in Update sees the end in the frame it happens.
    struct Watcher : Behaviour {
        AudioSource* source = nullptr;
        int endFrame = -1;
        void Update() override {
            if (endFrame < 0 && !source->isPlaying()) endFrame = Time::frameCount();
        }
    };
    AudioSource* source = MakeSource("s", 250);
    auto* watcher = GameObject::Create("w")->AddComponent<Watcher>();
    watcher->source = source;
    source->Play();
    engine().RunFrames(3);
    EXPECT_EQ(watcher->endFrame, 2);
}

TEST_F(AudioSourceTest, PauseKeepsThePositionUntilUnPause) {
    AudioSource* source = MakeSource();
    source->Play();
    engine().RunFrames(2);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    engine().RunFrames(4);
    EXPECT_EQ(source->timeSamples(), 250) << "a paused source keeps its sample position";
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    engine().Step();
    EXPECT_EQ(source->timeSamples(), 375);

    // Play on a paused source resumes it, as UnPause does.
    source->Pause();
    source->Play();
    engine().Step();
    EXPECT_EQ(source->timeSamples(), 500);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSourcesThatDoNotIgnoreIt) {
    AudioSource* held = MakeSource("held");
    AudioSource* free = MakeSource("free");
    free->set_ignoreListenerPause(true);
    held->Play();
    free->Play();
    engine().Step();
    AudioListener::set_pause(true);
    engine().RunFrames(2);
    EXPECT_EQ(held->timeSamples(), 125);
    EXPECT_TRUE(held->isPlaying()) << "the listener holds it; it was never paused itself";
    EXPECT_EQ(free->timeSamples(), 375);
    AudioListener::set_pause(false);
    engine().Step();
    EXPECT_EQ(held->timeSamples(), 250);
    EXPECT_EQ(free->timeSamples(), 500);
}

TEST_F(AudioSourceTest, PlayDelayedWaitsBeforeMoving) {
    AudioSource* source = MakeSource();
    source->PlayDelayed(0.3125f);
    EXPECT_TRUE(source->isPlaying());
    engine().RunFrames(2);
    EXPECT_EQ(source->timeSamples(), 0);
    engine().Step();  // 0.375 s after the call: 0.0625 s of sound
    EXPECT_EQ(source->timeSamples(), 62);

    // The delay itself stands still under the listener's pause.
    AudioSource* later = MakeSource("later");
    later->PlayDelayed(0.125f);
    AudioListener::set_pause(true);
    engine().RunFrames(3);
    AudioListener::set_pause(false);
    EXPECT_EQ(later->timeSamples(), 0);
    engine().Step();
    EXPECT_EQ(later->timeSamples(), 0);
    engine().Step();
    EXPECT_EQ(later->timeSamples(), 125);
}

TEST_F(AudioSourceTest, PlayStopAndSeekRules) {
    AudioSource* source = MakeSource();
    source->set_time(0.5f);  // seeking a stopped source sets where Play starts
    EXPECT_EQ(source->timeSamples(), 500);
    source->Play();
    engine().Step();
    EXPECT_EQ(source->timeSamples(), 625);
    source->Play();  // a playing source restarts
    EXPECT_EQ(source->timeSamples(), 0);
    engine().Step();
    source->set_timeSamples(900);
    engine().Step();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
    source->set_time(5);  // past the end: clamped to the clip
    EXPECT_EQ(source->timeSamples(), 1000);

    source->Play();
    source->set_clip(AudioClip::Create("other", 100, 1, 1000));
    EXPECT_FALSE(source->isPlaying()) << "a new clip stops the source";
    EXPECT_EQ(source->timeSamples(), 0);
}

TEST_F(AudioSourceTest, SettingsAreClamped) {
    AudioSource* source = MakeSource();
    source->set_volume(1.5f);
    EXPECT_EQ(source->volume(), 1);
    source->set_volume(-1);
    EXPECT_EQ(source->volume(), 0);
    source->set_pitch(7);
    EXPECT_EQ(source->pitch(), 3);
    AudioListener::set_volume(2);
    EXPECT_EQ(AudioListener::volume(), 1);
    AudioListener::set_volume(0.005f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.005f);
}

TEST_F(AudioSourceTest, ComponentStateStartsAndStopsPlayback) {
    GameObject* go = GameObject::Create("sfx");
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->set_clip(AudioClip::Create("clip", 1000, 1, 1000));
    source->Play();
    EXPECT_TRUE(log().Contains(LogType::Warning, "Can not play a disabled audio source"));
    EXPECT_FALSE(source->isPlaying());

    go->SetActive(true);  // play on awake
    EXPECT_TRUE(source->isPlaying());
    engine().Step();
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);

    source->set_playOnAwake(false);
    go->SetActive(true);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->set_enabled(false);
    EXPECT_FALSE(source->isPlaying());

    // Playing without a clip does nothing.
    auto* empty = GameObject::Create("empty")->AddComponent<AudioSource>();
    empty->Play();
    EXPECT_FALSE(empty->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceLeavesTheAudioSystem) {
    AudioSource* a = MakeSource("a");
    AudioSource* b = MakeSource("b");
    a->Play();
    b->Play();
    Object::Destroy(a->gameObject());
    engine().RunFrames(2);  // a is gone after the first frame; the second must not touch it
    EXPECT_EQ(b->timeSamples(), 250);
}

TEST_F(AudioSourceTest, ListenerStateBelongsToTheEngine) {
    AudioListener::set_volume(0.25f);
    AudioListener::set_pause(true);
    engine_.reset();
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_FALSE(AudioListener::pause());

    // The next engine hooks the audio system again.
    auto backend = std::make_unique<HeadlessBackend>(0.125);
    engine_ = std::make_unique<Engine>(std::move(backend));
    AudioSource* source = MakeSource();
    source->Play();
    engine_->Step();
    EXPECT_EQ(source->timeSamples(), 125);
}

}  // namespace

namespace {

TEST_F(AudioSourceTest, FirstSourceMadeInsideAnInputHandlerHooksTheAudioSystem) {
    // A button's click sound is often the first source of a run; clicks arrive from an
    // input-phase system, so the audio system is added while the engine walks its systems.
    AudioSource* made = nullptr;
    engine().AddSystem(FramePhase::Input, [&] {
        if (made || Time::frameCount() != 2) return;
        made = GameObject::Create("click")->AddComponent<AudioSource>();
        made->set_clip(AudioClip::Create("click", 1000, 1, 1000));
        made->Play();
    });
    engine().RunFrames(4);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->timeSamples(), 250);
}

}  // namespace
