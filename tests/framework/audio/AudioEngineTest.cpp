// AudioEngineTest.cpp: the framework audio engine heard through the engine's mixer: group
// volumes and mute, solo, fades, sequences with pauses and repeats, pitch, the listener's pause,
// handles, stored settings across a restart and the scene-transition rule.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <filesystem>
#include <locale>
#include <string>
#include <utility>
#include <vector>

#include "framework/ads/AdsInterop.h"
#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/AudioToggle.h"
#include "framework/audio/ButtonClickSound.h"
#include "framework/audio/Vibration.h"
#include "framework/core/KeldaSettings.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/SceneTransitionEvents.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/services/Vibrator.h"
#include "support/FrameworkFixture.h"

using namespace Kelda;
using namespace Kelda::Audio;
using Platform::AudioClip;

namespace {

// One sample per millisecond, so clip lengths turn into whole sample counts: 0.3 s is 300 samples.
constexpr int kRate = 1000;         // device and clip frequency
// Must equal kRate times the frame step set in SetUp (1000 x 0.1); otherwise the mixer's time and
// the engine's time would drift apart and the frame counts in the tests would be wrong.
constexpr int kFrameSamples = 100;  // one 0.1 s frame of device samples

// Localization's clip tables without any content folder: the test adds its clips in code.
class ClipsInCode : public Localization::LocalizationStorage {
public:
    // Notes the language and loads nothing, so Initialize succeeds with empty tables.
    void InitLanguage(Localization::Language lang) override { loaded_lang = lang; }
};

// A fresh engine, an empty preference store in a temporary folder and a 1000 Hz mono mixer fed
// 0.1 s per frame. Clips hold one constant level each, so every mixed value tells which clip is
// heard and at what gain.
class AudioEngineTest : public TestSupport::FrameworkFixture {
protected:
    // The order matters: the data path is set before Reload so that the store is read from the
    // emptied folder, the old engine state is dropped before the new engine starts, and
    // localization is ready before a test registers its clips.
    void SetUp() override {
        // Per test: ctest runs the cases side by side.
        dir_ = ::testing::TempDir() + "audio_engine_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir_);
        Platform::Application::SetPersistentDataPath(dir_);
        Platform::PlayerPrefs::Reload();
        ResetAudio();
        Localization::LocalizationManager::ResetForTests();
        Localization::LocalizationManager::Initialize(std::make_shared<ClipsInCode>(),
                                                      Localization::Language::English);
        AudioControllerBase::EnsureStarted();
        backend().set_frameStep(0.1);
        Platform::AudioMixer::Open(kRate, 1);
    }
    // The mixer closes before the engine state goes. Clearing the vibrator driver is needed
    // because a test may install one whose callback refers to that test's local variables.
    void TearDown() override {
        Platform::AudioMixer::Close();
        ResetAudio();
        Localization::LocalizationManager::ResetForTests();
        Platform::Vibrator::ClearDriver();
        std::filesystem::remove_all(dir_);
    }
    // Used both before and after a test, since scene-transition, ad and vibration state are static
    // too: a loading flag left set would make the next test's sounds be refused.
    static void ResetAudio() {
        AudioControllerBase::ResetForTests();
        SceneTransitionEvents::ResetForTests();
        ADS::AdsInterop::ResetForTests();
        Vibration::ResetForTests();
    }

    // A clip of `seconds` at a constant level, known to the engine by its name.
    static Clip Dc(const std::string& name, float level, float seconds) {
        // Rounded rather than cut off, so a float product a hair below a whole number does not
        // lose a sample.
        const int frames = static_cast<int>(std::lround(seconds * kRate));
        auto clip = AudioClip::Create(name, frames, 1, kRate);
        clip->SetData(std::vector<float>(static_cast<size_t>(frames), level), 0);
        // Registers the clip by name; without this, Play(name) would report the sound as not
        // found.
        Localization::LocalizationManager::AddSound(clip, false);
        return clip;
    }

    // Runs one frame and answers the device's buffer for it.
    std::vector<float> FrameSamples() {
        // The step runs before the mix, so a change made just before this call, and any fade step
        // due in this frame, is already in the buffer returned.
        engine().Step();
        std::vector<float> out(kFrameSamples);
        Platform::AudioMixer::Mix(out.data(), kFrameSamples);
        return out;
    }
    // The level at the end of the frame's buffer (gain changes ramp within a buffer).
    float Frame() { return FrameSamples().back(); }
    std::vector<float> Frames(int n) {
        std::vector<float> levels;
        for (int i = 0; i < n; ++i) levels.push_back(Frame());
        return levels;
    }

    std::string dir_;
};

// Runs of equal levels: (level, frames).
std::vector<std::pair<float, int>> Runs(const std::vector<float>& levels) {
    std::vector<std::pair<float, int>> runs;
    for (float l : levels) {
        // Rounded to thousandths so that float noise does not split a run: 0.2, 0.2, 0, 0, 0
        // becomes (0.2, 2), (0, 3). Two equal clips with no silence between them would merge into
        // one run.
        const float r = std::round(l * 1000) / 1000;
        if (!runs.empty() && runs.back().first == r)
            ++runs.back().second;
        else
            runs.push_back({r, 1});
    }
    return runs;
}

// --- Groups ---

TEST_F(AudioEngineTest, GroupVolumeMultiplierStreamVolumeAndListenerVolumeScaleTheOutput) {
    Dc("a", 0.5f, 10);
    PlayingSound fx = AudioControllerBase::Play("a").Volume(0.5f).Start();
    // The gains multiply: 0.5 x 0.8 x 0.5 = 0.2. Halving the group gives 0.1 and halving the
    // listener 0.05; resetting the stream to 1 then brings it back to 0.1.
    EXPECT_NEAR(Frame(), 0.5f * 0.8f * 0.5f, 1e-5f);  // FX multiplier 0.8
    AudioControllerBase::GetGroup(AudioGroupSettings::FX)->SetVolume(0.5f, false);
    EXPECT_NEAR(Frame(), 0.5f * 0.8f * 0.5f * 0.5f, 1e-5f);
    AudioControllerBase::SetVolume(0.5f, false);
    EXPECT_NEAR(Frame(), 0.5f * 0.8f * 0.5f * 0.5f * 0.5f, 1e-5f);
    fx.Volume(-2);  // a negative volume means 1
    EXPECT_NEAR(Frame(), 0.5f * 0.8f * 0.5f * 0.5f, 1e-5f);
}

TEST_F(AudioEngineTest, MutingAGroupSilencesOnlyThatGroup) {
    Dc("fx", 0.25f, 10);
    Dc("song", 1.0f, 10);
    AudioControllerBase::Play("fx").Start();
    AudioControllerBase::PlayMusic("song", 1, true);
    // Each group has its own multiplier, 0.8 for effects and 0.3 for music, so the sum is 0.2 +
    // 0.3 = 0.5 and the part that remains after a mute tells which group was silenced.
    EXPECT_NEAR(Frame(), 0.25f * 0.8f + 1.0f * 0.3f, 1e-5f);
    AudioControllerBase::GetGroup(AudioGroupSettings::MUSIC)->Mute(true, false);
    EXPECT_NEAR(Frame(), 0.25f * 0.8f, 1e-5f);
    AudioControllerBase::GetGroup(AudioGroupSettings::MUSIC)->Mute(false, false);
    AudioControllerBase::GetGroup(AudioGroupSettings::FX)->Mute(true, false);
    EXPECT_NEAR(Frame(), 0.3f, 1e-5f);
}

TEST_F(AudioEngineTest, SoloGroupStopsItsOtherSoundsButSparesThoseWithCompletionListeners) {
    Dc("one", 0.25f, 10);
    Dc("two", 0.5f, 10);
    Dc("three", 1.0f, 10);
    PlayingSound one = AudioControllerBase::PlayMusic("one", 1, false);
    EXPECT_NEAR(Frame(), 0.25f * 0.3f, 1e-5f);
    // LikeMusic puts the sound under the music group's rules: it stops "one" and is heard at the
    // music gain, 0.5 x 0.3 = 0.15. Its completion listener is what protects it from the next
    // song.
    PlayingSound two = AudioControllerBase::Play("two").LikeMusic().OnComplete([] {}).Start();
    EXPECT_FALSE(one.IsPlaying());
    EXPECT_NEAR(Frame(), 0.5f * 0.3f, 1e-5f);
    AudioControllerBase::PlayMusic("three", 1, false);
    EXPECT_TRUE(two.IsPlaying());
    EXPECT_TRUE(log().Contains(Platform::LogType::Error,
                               "[MUSIC] Sound two cannot be stopped due to SOLO playback, as it "
                               "has listeners for OnComplete."));
    // Both are heard, as the protected sound plays on under the new song: 1.5 x 0.3 = 0.45.
    EXPECT_NEAR(Frame(), (0.5f + 1.0f) * 0.3f, 1e-5f);
}

TEST_F(AudioEngineTest, MusicAlreadyPlayingIsJoinedNotRestarted) {
    Dc("song", 1.0f, 10);
    PlayingSound first = AudioControllerBase::PlayMusic("song", 1, true);
    Frames(3);
    const float time = first.Time();
    // Asking for a clip that is already playing gives back the same play with its position kept,
    // but the new volume and loop setting take effect on it.
    PlayingSound second = AudioControllerBase::PlayMusic("song", 0.5f, false);
    EXPECT_TRUE(second == first);
    EXPECT_FLOAT_EQ(first.Time(), time);
    EXPECT_FALSE(first.Loop());
    EXPECT_NEAR(Frame(), 0.5f * 0.3f, 1e-5f);
}

// --- Fades ---

TEST_F(AudioEngineTest, StreamFadeLowersTheOutputStepByStepAndLandsOnItsTarget) {
    Dc("a", 1.0f, 10);
    PlayingSound s = AudioControllerBase::Play("a").Start();
    Frame();
    bool done = false;
    // 1 → 0.3 in steps of 0.1: float steps never hit 0.3 exactly, the last one must land on it.
    s.FadeVolume(0.3f, 0.7f, [&] { done = true; });
    // A fade of 0.7 s takes seven frames of 0.1 s; nine leave room for the completion callback.
    std::vector<float> levels = Frames(9);
    // The levels may stay equal once the target is reached but must not rise; the small allowance
    // covers float noise.
    for (size_t i = 1; i < levels.size(); ++i) EXPECT_LE(levels[i], levels[i - 1] + 1e-6f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(s.Volume(), 0.3f);
    EXPECT_NEAR(levels.back(), 0.3f * 0.8f, 1e-5f);
}

TEST_F(AudioEngineTest, StopWithFadeOnANonLoopingClipFadesNoLongerThanWhatIsLeft) {
    Dc("a", 1.0f, 1.0f);
    PlayingSound s = AudioControllerBase::Play("a").Start();
    Frames(5);  // about half a second left
    s.Stop(5);
    // Eight frames are 0.8 s, past the end of the clip but far short of the five seconds asked
    // for, so the fade has to be cut to the time left.
    std::vector<float> levels = Frames(8);
    EXPECT_LT(levels[1], levels[0]);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(levels.back(), 0.0f);
}

TEST_F(AudioEngineTest, GroupFadeStepsEveryFifthOfASecondAndEndsOnTarget) {
    Dc("a", 1.0f, 10);
    AudioControllerBase::Play("a").Start();
    AudioStreamContainer* fx = AudioControllerBase::GetGroup(AudioGroupSettings::FX);
    std::vector<float> heard;
    // The listener receives the volume with the group multiplier applied, unlike Volume(), which
    // answers the bare setting.
    fx->AddGroupVolumeChanged([&](float v) { heard.push_back(v); });
    fx->SetVolume(0.0f, 1.0f, false);
    ASSERT_EQ(heard.size(), 1u);  // the first step happens at once
    Frames(12);
    // One second in steps of 0.2 s makes five steps: 0.8, 0.6, 0.4, 0.2 and 0, each times the
    // multiplier 0.8, so the first is 0.64.
    const std::vector<float> want = {0.64f, 0.48f, 0.32f, 0.16f, 0.0f};
    ASSERT_EQ(heard.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(heard[i], want[i], 1e-5f);
    EXPECT_EQ(fx->Volume(), 0.0f);
    EXPECT_EQ(Frame(), 0.0f);
}

// --- Sequences ---

TEST_F(AudioEngineTest, SequenceWithPauseTokensPlaysClipsWithTheirPausesAndCompletesAfterTheLast) {
    Dc("a", 0.25f, 0.3f);
    Dc("b", 0.5f, 0.3f);
    AudioHandler request = AudioControllerBase::Play({"a", "||0.5", "b", "||1"});
    ASSERT_EQ(request.audio_clips.size(), 2u);
    // A token's pause goes in the slot of the clip that follows it, and a pause after the last
    // clip gets a slot of its own: nothing before a, 0.5 before b, 1 after b.
    EXPECT_EQ(request.intervals, (std::vector<float>{0, 0.5f, 1}));
    // Declared outside the loop because the completion callback reads the frame being run at the
    // moment it is called.
    int completedAt = -1, frame = 0;
    PlayingSound s = request.OnComplete([&] { completedAt = frame; }).Start();
    EXPECT_TRUE(s.IsSequence());
    std::vector<float> levels;
    for (frame = 0; frame < 30; ++frame) levels.push_back(Frame());
    const auto runs = Runs(levels);
    ASSERT_GE(runs.size(), 4u);
    EXPECT_NEAR(runs[0].first, 0.25f * 0.8f, 1e-3f);  // a at once
    EXPECT_EQ(runs[1].first, 0.0f);                   // the pause
    EXPECT_NEAR(runs[2].first, 0.5f * 0.8f, 1e-3f);   // b
    EXPECT_EQ(runs[3].first, 0.0f);
    // Frames are 0.1 s, so a pause of 0.5 s is five of them, give or take the one frame a wait may
    // add.
    EXPECT_NEAR(runs[1].second, 5, 1);  // 0.5 s between a and b
    // The stream completes a second after b ends.
    const int bEnds = runs[0].second + runs[1].second + runs[2].second;
    EXPECT_NEAR(completedAt - bEnds, 10, 1);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioEngineTest, SequencePassesFollowItsRepeatCount) {
    Dc("a", 0.5f, 0.2f);
    struct Case {
        int repeats;
        int passes;  // in 3.1 s; a pass takes 0.8 s (the clip, its pause and a frame per wait)
    };
    // Zero and one both mean a single pass. A negative count repeats without end: passes start at
    // 0, 0.8, 1.6 and 2.4 s, and a fifth would start at 3.2 s, after the 3.1 s observed.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}, Case{-1, 4}}) {
        PlayingSound s = AudioControllerBase::Play({"a", "||0.3"}).Loops(c.repeats).Start();
        int passes = 0;
        // Each stretch of sound is one pass; this works because the 0.3 s pause separates the
        // passes.
        for (const auto& run : Runs(Frames(31)))
            if (run.first > 0) ++passes;
        EXPECT_EQ(passes, c.passes) << "repeats " << c.repeats;
        EXPECT_EQ(s.IsPlaying(), c.repeats < 0) << "repeats " << c.repeats;
        if (c.repeats < 0) EXPECT_TRUE(s.Loop());
        // The endless case is still playing here and would sound into whatever follows; the others
        // have already ended, so stopping them again must do no harm.
        s.Stop();
        Frame();
    }
}

TEST_F(AudioEngineTest, PauseTokensMergeAcrossMissingNamesAndBadValuesAreIgnored) {
    Dc("a", 0.5f, 0.2f);
    AudioHandler r = AudioControllerBase::Play({"||2", "missing", "||0.5", "||x", "a"});
    // Pauses add up until a clip that exists takes them: 2 + 0.5 across the missing name, with the
    // unreadable "||x" adding nothing. No pause follows the last clip, so there is no extra slot.
    EXPECT_EQ(r.intervals, (std::vector<float>{2.5f}));
    EXPECT_TRUE(log().Contains(Platform::LogType::Error,
                               "Kelda Localization ► Sound [missing] not found!"));
    // With no clip found the request is still returned, just with an empty clip list.
    AudioHandler none = AudioControllerBase::Play({"nothing", "||1"});
    EXPECT_TRUE(none.audio_clips.empty());
}

// A program-wide C++ locale with a decimal comma, as a German or French device gives.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST_F(AudioEngineTest, PauseLengthsReadTheSameUnderADecimalCommaStreamLocale) {
    Dc("a", 0.5f, 0.2f);
    // The locale takes ownership of the facet, which is created with a reference count of zero,
    // and deletes it with the last locale that uses it.
    const std::locale before =
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    AudioHandler r = AudioControllerBase::Play({"||0.5", "a", "||0,25"});
    // Restored as soon as the tokens are parsed, because streams created later take up the global
    // locale.
    std::locale::global(before);
    // "0,25" is not a number in the file's notation: ignored, not read as 0 or 25.
    EXPECT_EQ(r.intervals, (std::vector<float>{0.5f}));
}

TEST_F(AudioEngineTest, PauseLengthsReadTheSameUnderADecimalCommaLocale) {
    // The C library's locale is separate from the C++ global one and affects functions such as
    // strtof, so it needs its own test. setlocale returns null when a locale is not installed; the
    // French one is tried if the German one fails.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no decimal-comma locale installed";
    Dc("a", 0.5f, 0.2f);
    AudioHandler r = AudioControllerBase::Play({"||0.5", "a"});
    // Put back at once, since this setting holds for the whole process.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(r.intervals, (std::vector<float>{0.5f}));
}

// --- Pitch and the listener's pause ---

TEST_F(AudioEngineTest, PitchSpeedsThroughTheClip) {
    auto ramp = AudioClip::Create("ramp", kRate, 1, kRate);
    std::vector<float> values;
    // The level rises by 0.001 per sample, so the difference between neighbouring output samples
    // shows the reading speed: at pitch 2 it is 0.002, times the group's 0.8.
    for (int i = 0; i < kRate; ++i) values.push_back(i / 1000.0f);
    ramp->SetData(values, 0);
    PlayingSound s = AudioControllerBase::Play(std::vector<Clip>{ramp}).Pitch(2).Start();
    std::vector<float> out = FrameSamples();
    EXPECT_NEAR(out[51] - out[50], 0.002f * 0.8f, 1e-5f);
    // The length is given in playing time: one second of samples at double speed lasts 0.5 s.
    EXPECT_NEAR(s.Length(), 0.5f, 1e-5f);
    Frames(5);
    EXPECT_FALSE(s.IsPlaying());  // a one-second clip at double speed is over in half a second
}

TEST_F(AudioEngineTest, PitchZeroLeavesTheTimeLeftFinite) {
    Dc("a", 0.5f, 1.0f);
    // At pitch 0 the clip does not advance, and dividing the remaining time by the pitch would
    // give infinity. The time left is then the full second, as at normal speed.
    PlayingSound s = AudioControllerBase::Play("a").Pitch(0).Start();
    EXPECT_TRUE(std::isfinite(s.TimeLeft()));
    EXPECT_NEAR(s.TimeLeft(), 1.0f, 1e-5f);
    // A fade on a non-looping clip is limited by the time left, so this stop depends on that time
    // being finite. Seven frames cover the 0.5 s with room to spare.
    s.Stop(0.5f);
    Frames(7);
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(AudioEngineTest, ListenerPauseHoldsSoundsExceptThoseThatIgnoreIt) {
    Dc("held", 0.25f, 10);
    Dc("through", 0.5f, 10);
    PlayingSound held = AudioControllerBase::Play("held").Start();
    AudioControllerBase::Play("through").IgnorePause(true).Start();
    Frame();
    const float time = held.Time();
    AudioControllerBase::Pause(true);
    // During the pause just the exempt sound is heard, 0.5 x 0.8 = 0.4. The held one keeps its
    // position and still reports that it is playing, so code polling IsPlaying does not take a
    // pause for the end.
    EXPECT_NEAR(Frames(3).back(), 0.5f * 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(held.Time(), time);
    EXPECT_TRUE(held.IsPlaying());
    AudioControllerBase::Pause(false);
    EXPECT_NEAR(Frame(), (0.25f + 0.5f) * 0.8f, 1e-5f);
}

// --- Handles ---

TEST_F(AudioEngineTest, HandlesUnbindWhenThePlayEndsAndStopListenersRunBeforeCompletion) {
    Dc("a", 0.5f, 0.3f);
    std::vector<std::string> order;
    // The completion listener is added first on purpose: it must still run second, which shows
    // that the order does not follow from registration.
    PlayingSound s = AudioControllerBase::Play("a")
                         .OnComplete([&] { order.push_back("complete"); })
                         .OnStop([&] { order.push_back("stop"); })
                         .Start();
    // A copy refers to the same play, so both handles must unbind when it ends.
    PlayingSound copy = s;
    EXPECT_TRUE(s.IsBound());
    Frames(5);
    EXPECT_EQ(order, (std::vector<std::string>{"stop", "complete"}));
    EXPECT_FALSE(s.IsBound());
    EXPECT_FALSE(copy.IsBound());
    EXPECT_FALSE(s.IsPlaying());
    // An unbound handle answers a small positive time rather than zero, and it compares equal to
    // the empty handle.
    EXPECT_EQ(s.TimeLeft(), 0.1f);
    EXPECT_TRUE(s == PlayingSound::Empty());
    bool late = false;
    s.OnComplete([&] { late = true; });
    Frame();
    EXPECT_TRUE(late);  // a listener added after the end runs on the next frame
}

TEST_F(AudioEngineTest, SettersAfterStartActOnTheSoundOrAreRefused) {
    Dc("a", 0.5f, 10);
    AudioHandler r = AudioControllerBase::Play("a");
    r.Start();
    // The refused Group call still returns the request, so the Volume after it in the chain takes
    // effect: 0.5 x 0.8 x 0.5 = 0.2, still at the gain of the effects group.
    r.Group(1).Volume(0.5f);
    EXPECT_TRUE(log().Contains(Platform::LogType::Error,
                               "Kelda Audio ► Can't be changed Group after start"));
    EXPECT_EQ(r.stream_group_id, 0);
    EXPECT_NEAR(Frame(), 0.5f * 0.8f * 0.5f, 1e-5f);
    // A single play cannot be turned into a repeating one by count once it runs; the call leaves
    // an error in the log.
    r.Loops(3);
    EXPECT_TRUE(log().Contains(Platform::LogType::Error,
                               "Audio: [FX] AudioSources [a] Set repetitions not supported for "
                               "started single play. Try set number of repetitions before Start "
                               "playback."));
}

TEST_F(AudioEngineTest, AskingARequestForItsLengthDoesNotStartIt) {
    Dc("a", 0.5f, 1.0f);
    AudioHandler r = AudioControllerBase::Play("a");
    // The conversion to float asks for the length, which comes out slightly above the clip's one
    // second. It must have no side effect: the next frame stays silent until Start is called.
    const float length = static_cast<float>(r);
    EXPECT_GT(length, 1.0f);
    EXPECT_FALSE(r.isSoundStarted());
    EXPECT_EQ(Frame(), 0.0f);
    r.Start();
    EXPECT_NEAR(Frame(), 0.4f, 1e-5f);
}

TEST_F(AudioEngineTest, StopSoundsReachesEveryStreamOnCallersSources) {
    Dc("a", 0.125f, 10);
    std::vector<PlayingSound> sounds;
    for (int i = 0; i < 4; ++i) {
        // Each sound plays on a source the test made itself; the group must still list these
        // streams in elements(), or StopSounds could not reach them.
        auto* src = Platform::GameObject::Create("own")->AddComponent<Platform::AudioSource>();
        sounds.push_back(AudioControllerBase::Play("a").Start(src));
    }
    AudioStreamContainer* fx = AudioControllerBase::GetGroup(AudioGroupSettings::FX);
    EXPECT_EQ(fx->elements().size(), 4u);
    int reported = -1;
    // The listener is told how many sounds were stopped, so four is expected, one for each source.
    fx->AddStopSound([&](const std::string&, int& n) { reported = n; });
    fx->StopSounds(0);
    for (const PlayingSound& s : sounds) EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(fx->elements().empty());
    EXPECT_EQ(reported, 4);
    EXPECT_EQ(Frame(), 0.0f);
}

TEST_F(AudioEngineTest, ARoutineWaitingOnAHandleResumesWhenTheSoundStops) {
    Dc("a", 0.5f, 0.3f);
    bool resumed = false;
    PlayingSound s = AudioControllerBase::Play("a").Start();
    // The handle is a parameter taken by value, so the coroutine keeps its own copy. The lambda
    // captures nothing, since captures would live in the lambda object and not in the coroutine.
    // The flag is a reference and has to outlive the routine.
    auto routine = [](PlayingSound sound, bool& flag) -> Platform::Routine {
        co_yield sound.Wait();
        flag = true;
    };
    RoutineRunner::Start(routine(s, resumed), false);
    // Two frames are 0.2 s of the 0.3 s clip, so the routine must still be waiting; three more
    // take it past the end.
    Frames(2);
    EXPECT_FALSE(resumed);
    Frames(3);
    EXPECT_TRUE(resumed);
}

TEST_F(AudioEngineTest, TheEditorWarnsAboutTooManyStreamsAndCompletionListenersOnLoops) {
    // These warnings are checked with the platform set to the editor, so this comes before any
    // sound is started.
    Platform::Application::SetPlatform(Platform::RuntimePlatform::Editor);
    Dc("a", 0.01f, 10);
    // The 17th start is the one that goes beyond 16 streams; the message lists the 16 that were
    // already active, numbered 0 to 15.
    for (int i = 0; i < 17; ++i) AudioControllerBase::Play("a").Start();
    EXPECT_TRUE(log().Contains(
        Platform::LogType::Error, std::string("Too many [16] sound streams are created for FX "
                                              "group.\nIt is recommended to take measures to "
                                              "reduce their number.\nList active streams now:\n") +
                                      [&] {
                                          std::string list;
                                          for (int i = 0; i < 16; ++i)
                                              list += std::to_string(i) + ". a\n";
                                          return list;
                                      }()));
    // A looping sound does not reach an end by itself, so a completion listener on it is answered
    // with a warning.
    AudioControllerBase::Play("a").Loop(true).Start().OnComplete([] {});
    EXPECT_TRUE(log().Contains(Platform::LogType::Error, kLoopingCompleteWarning));
}

// --- Stored settings ---

TEST_F(AudioEngineTest, StoredVolumesAndMutesSurviveARestart) {
    Dc("song", 1.0f, 10);
    // The last argument asks for the value to be stored; the tests that pass false change the
    // running engine alone.
    AudioControllerBase::GetGroup(AudioGroupSettings::FX)->SetVolume(0.4f, true);
    AudioControllerBase::GetGroup(AudioGroupSettings::VOICE)->Mute(true, true);
    AudioControllerBase::GetGroup(AudioGroupSettings::MUSIC)->SetVolume(0.5f, true);
    AudioControllerBase::SetVolume(0.5f, true);
    Frame();  // the store is saved on the next frame
    // The store is read back and the engine reset, so the values checked below come from what was
    // saved and not from the old group objects.
    Platform::PlayerPrefs::Reload();
    AudioControllerBase::ResetForTests();
    Dc("song", 1.0f, 10);
    EXPECT_FLOAT_EQ(AudioControllerBase::GetGroup(AudioGroupSettings::FX)->Volume(), 0.4f);
    EXPECT_TRUE(AudioControllerBase::GetGroup(AudioGroupSettings::VOICE)->IsMuted());
    EXPECT_FLOAT_EQ(AudioControllerBase::GetVolume(), 0.5f);
    AudioControllerBase::PlayMusic("song", 1, true);
    // All three factors have to come back: the music multiplier 0.3, the stored group volume 0.5
    // and the stored master volume 0.5 give 0.075.
    EXPECT_NEAR(Frame(), 1.0f * 0.3f * 0.5f * 0.5f, 1e-5f);
}

TEST_F(AudioEngineTest, GroupSwitchesAreSavedSoTheChoiceSurvivesARestart) {
    struct Case {
        AudioToggle::Toggles type;
        int group;
    };
    for (Case c : {Case{AudioToggle::Toggles::FX, AudioGroupSettings::FX},
                   Case{AudioToggle::Toggles::Music, AudioGroupSettings::MUSIC},
                   Case{AudioToggle::Toggles::Voice, AudioGroupSettings::VOICE}}) {
        auto* toggle = Platform::GameObject::Create("switch")->AddComponent<AudioToggle>();
        toggle->ToggleType = c.type;
        bool shown = false;
        toggle->showState = [&](bool on) { shown = on; };
        toggle->SetValues();
        // For these switches "on" means muted, so an audible group shows as off and
        // UserChanged(true) silences it.
        EXPECT_FALSE(shown);
        toggle->UserChanged(true);
        EXPECT_TRUE(AudioControllerBase::GetGroup(c.group)->IsMuted());
        // The frame lets the store be saved; reloading before it would lose the choice.
        Frame();
        Platform::PlayerPrefs::Reload();
        AudioControllerBase::ResetForTests();
        EXPECT_TRUE(AudioControllerBase::GetGroup(c.group)->IsMuted()) << c.group;
        // The switch outlives the engine reset, so its display has to be read again from the
        // restored group.
        toggle->SetValues();
        EXPECT_TRUE(shown);
    }
}

TEST_F(AudioEngineTest, SoundsSwitchSetsTheMasterVolumeAndMutesTheAdsBelowOnePercent) {
    auto* toggle = Platform::GameObject::Create("switch")->AddComponent<AudioToggle>();
    toggle->ToggleType = AudioToggle::Toggles::Sounds;
    toggle->SetValues();
    toggle->UserChanged(true);
    EXPECT_EQ(AudioControllerBase::GetVolume(), 0.0f);
    EXPECT_TRUE(AudioControllerBase::AdsMuteSounds());
    EXPECT_TRUE(ADS::AdsInterop::muteSounds());
    // 0.005 is above zero but below one percent: the ads are muted although the engine itself does
    // not count as muted, which is checked further down.
    AudioControllerBase::SetVolume(0.005f, true);
    EXPECT_TRUE(AudioControllerBase::AdsMuteSounds());
    // Going above the limit and below it again shows that the ads follow each change of volume,
    // not just the first.
    AudioControllerBase::SetVolume(0.5f, true);
    EXPECT_FALSE(ADS::AdsInterop::muteSounds());
    AudioControllerBase::SetVolume(0.005f, true);
    EXPECT_TRUE(ADS::AdsInterop::muteSounds());
    EXPECT_FALSE(AudioControllerBase::IsMuted());
    // The default of 1 differs from the expected value, so a key that was not written would fail
    // the check.
    EXPECT_FLOAT_EQ(Platform::PlayerPrefs::GetFloat(AudioControllerBase::kMainVolumeKey, 1),
                    0.005f);
}

// --- Scene transitions ---

TEST_F(AudioEngineTest, WhileTheScreenIsDarkEffectsStopMusicPlaysAndNewSoundsAreRefused) {
    Dc("fx", 0.25f, 10);
    Dc("song", 1.0f, 10);
    PlayingSound fx = AudioControllerBase::Play("fx").Start();
    AudioControllerBase::PlayMusic("song", 1, true);
    Frame();
    // The loading flag is set before the screen event because the rule applies while a scene
    // switch is running; the event then stops the effect and spares the music.
    SceneTransitionEvents::SetLoadingLevel(true);
    SceneTransitionEvents::OnScreenObscured().Invoke();
    EXPECT_FALSE(fx.IsPlaying());
    // A refused start returns an unbound handle, which can be queried like any other, so callers
    // need no special case.
    PlayingSound refused = AudioControllerBase::Play("fx").Start();
    EXPECT_FALSE(refused.IsBound());
    EXPECT_NEAR(Frames(2).back(), 0.3f, 1e-5f);  // the music only
    // Loading progress lifts the refusal partway through: 0.4 is still too early and 0.6 is
    // enough.
    SceneTransitionEvents::OnLoadProgressChange().Invoke(0.4f);
    EXPECT_FALSE(AudioControllerBase::IsValidPlay());
    SceneTransitionEvents::OnLoadProgressChange().Invoke(0.6f);
    EXPECT_TRUE(AudioControllerBase::Play("fx").Start().IsPlaying());
    // Darkens the screen again and then ends the switch without any progress report: clearing the
    // flag has to be enough to allow sounds, or a switch that ended early would leave the game
    // silent.
    SceneTransitionEvents::OnScreenObscured().Invoke();
    SceneTransitionEvents::SetLoadingLevel(false);
    EXPECT_TRUE(AudioControllerBase::IsValidPlay());  // no switch running any more
}

TEST_F(AudioEngineTest, ARefusedSoundsStopCallbackSurvivesTheSceneChange) {
    Dc("fx", 0.25f, 10);
    Platform::SceneManager::RegisterScene("AudioNext", [](Platform::Scene) {});
    SceneTransitionEvents::SetLoadingLevel(true);
    SceneTransitionEvents::OnScreenObscured().Invoke();
    bool stopped = false;
    // The sound is refused, yet its stop callback is still owed to the caller, who may be waiting
    // for it. It arrives later, so whatever holds it has to survive the scene load below.
    AudioControllerBase::Play("fx").OnStop([&] { stopped = true; }).Start();
    Platform::SceneManager::LoadScene("AudioNext");
    // After five frames, 0.5 s, the callback is still pending; seven more bring the total to 1.2
    // s, by which time it must have run.
    Frames(5);
    SceneTransitionEvents::SetLoadingLevel(false);
    EXPECT_FALSE(stopped);
    Frames(7);
    EXPECT_TRUE(stopped);
}

// --- Click and vibration ---

TEST_F(AudioEngineTest, ButtonClickPlaysTheSettingsClickThroughThePauseAndBuzzes) {
    // Registered under the name the settings give, since the button click looks its sound up by
    // that name.
    Dc(KeldaSettings::Get().click_btn_sound, 0.5f, 0.3f);
    std::vector<int64_t> buzzes;
    Platform::Vibrator::SetDriver({"test motor",
                                   [&](int64_t ms) {
                                       buzzes.push_back(ms);
                                       return true;
                                   },
                                   {},
                                   {}});
    // The click has to ignore the listener's pause, as buttons are also pressed in paused menus:
    // it is heard at 0.5 x 0.8 = 0.4.
    AudioControllerBase::Pause(true);
    ButtonClickSound::Play();
    EXPECT_NEAR(Frame(), 0.4f, 1e-5f);
    EXPECT_EQ(buzzes, (std::vector<int64_t>{20}));
    Vibration::SetEnabled(false, true);
    // With vibration switched off the click asks for no second buzz, so the count stays at one.
    ButtonClickSound::Play();
    EXPECT_EQ(buzzes.size(), 1u);
    // The switch is stored as 0; reading with a default of 1 tells a stored "off" from a missing
    // key.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt(Vibration::kPrefsKey, 1), 0);
}

TEST_F(AudioEngineTest, WithoutAVibratorVibrationIsOffAndItsSwitchHidden) {
    // No driver is installed here, so this first request finds no motor and turns vibration off.
    Vibration::Vibrate(20);
    EXPECT_FALSE(Vibration::IsEnabled());
    Vibration::SetEnabled(true, false);
    EXPECT_FALSE(Vibration::IsEnabled());  // stays off until the application restarts
    auto* object = Platform::GameObject::Create("vibro");
    // Kept inactive while the component is added, so that its start-up does not run before
    // ToggleType is set. Activating the object then lets the switch see that vibration is
    // unavailable and deactivate its own object.
    object->SetActive(false);
    auto* toggle = object->AddComponent<AudioToggle>();
    toggle->ToggleType = AudioToggle::Toggles::Vibro;
    object->SetActive(true);
    EXPECT_FALSE(object->activeSelf());
}

}  // namespace
