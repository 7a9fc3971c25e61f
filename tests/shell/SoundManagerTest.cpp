// SoundManagerTest.cpp: playback by id and its audio sources, the switches and their save entry
// (written when they change), button clicks, and what the mixer hears while the music plays and
// an effect fires.
#include "shell/SoundManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/OggVorbisStream.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/Application.h"
#include "platform/services/Resources.h"
#include "platform/ui/Button.h"
#include "shell/ButtonSound.h"
#include "shell/SaveManager.h"
#include "support/EngineFixture.h"

namespace Orlune {
namespace {

namespace fs = std::filesystem;
using Platform::AudioClip;
using Platform::GameObject;
using Platform::LogType;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, so
// a comparison fails plainly without an exception.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A one-shot effect of `seconds` at 1000 Hz and a 2 s music loop.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    // One channel at 1000 Hz makes the sample count the length in milliseconds: 0.3 s gives 300
    // samples. The constant level of 0.25 has no meaning beyond not being silence.
    auto clip = AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000);
    std::vector<float> ones(static_cast<size_t>(clip->samples()), 0.25f);
    clip->SetData(ones, 0);
    return clip;
}

// Each test gets an empty folder as the application's data path, so save.json is absent until the
// test or a switch change writes it. MakeScene then builds the managers, the first Step starts the
// music, and the tests read the manager's looping and playing lists. A save file to be loaded has
// to be written before MakeScene.
class SoundManagerTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        backend().set_frameStep(0.1);
        // Process id and test name together keep tests that run in parallel out of each other's
        // save file.
        folder_ = fs::temp_directory_path() /
                  ("ww-sound-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same process id could hold a save.json that
        // sets the switches.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Platform::Application::SetPersistentDataPath(folder_.string());
    }
    void TearDown() override {
        // The scene goes before the folder, so anything its objects might still write is removed
        // along with it.
        Platform::SceneManager::DestroyAll();
        fs::remove_all(folder_);
    }

    // A save manager and a sound manager with "win", "letter-selected" and a looping "music".
    SoundManager* MakeScene() {
        // The save manager has to exist before the sound manager wakes, because the switches
        // already hold their stored values when MakeScene returns, with no frame run.
        GameObject::Create("SaveManager")->AddComponent<SaveManager>();
        GameObject* go = GameObject::Create("SoundManager");
        go->SetActive(false);  // the catalogue is set before the manager wakes, as in the scene
        auto* sound = go->AddComponent<SoundManager>();
        // Each entry is the id, the clip, the type, whether it loops from the start, and the
        // volume.
        sound->soundInfos = {
            {"win", Clip("win", 0.5f), SoundType::SoundEffect, false, 1},
            {"letter-selected", Clip("letter", 0.3f), SoundType::SoundEffect, false, 0.5f},
            {"music", Clip("music", 2), SoundType::Music, true, 0.4f},
        };
        go->SetActive(true);
        return sound;
    }

    // Lists the sources as child objects of the manager, named "sound_" plus the id. A destroyed
    // object can stay a child for a while, so those already pending are left out.
    static std::vector<std::string> SourceNames(SoundManager* m) {
        std::vector<std::string> names;
        GameObject* go = m->gameObject();
        for (int i = 0; i < go->childCount(); ++i)
            if (!go->GetChild(i)->IsDestroyPending()) names.push_back(go->GetChild(i)->name());
        return names;
    }

    fs::path folder_;
};

TEST_F(SoundManagerTest, AFreshInstallPlaysMusicAndEffects) {
    SoundManager* m = MakeScene();
    // The folder holds no save file, so these are the defaults: both switches on.
    EXPECT_TRUE(m->IsMusicOn());
    EXPECT_TRUE(m->IsSoundEffectsOn());
    engine().Step();  // Start: the music marked to loop begins
    ASSERT_EQ(m->loopingAudioSources().size(), 1u);
    Platform::AudioSource* music = m->loopingAudioSources()[0].audioSource.get();
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
    EXPECT_FLOAT_EQ(music->volume(), 0.4f);
    EXPECT_EQ(music->gameObject()->name(), "sound_music");
    EXPECT_EQ(music->gameObject()->parent(), m->gameObject());
}

TEST_F(SoundManagerTest, TheSaveEntryHoldsBothSwitches) {
    SoundManager* m = MakeScene();
    EXPECT_EQ(m->SaveId(), "sound_manager");
    // The text is compared whole, so the order of the keys and the lack of spaces count as well as
    // the values.
    EXPECT_EQ(Json::Write(SaveValue(m->Save())),
              R"({"is_music_on":true,"is_sound_effects_on":true})");
    m->SetSoundTypeOnOff(SoundType::SoundEffect, false);
    EXPECT_EQ(Json::Write(SaveValue(m->Save())),
              R"({"is_music_on":true,"is_sound_effects_on":false})");
}

TEST_F(SoundManagerTest, ASwitchChangeIsInTheFileAtOnceAndARestartKeepsIt) {
    SoundManager* m = MakeScene();
    engine().Step();
    // The file is read right after this call with no frame in between, so the setter itself has to
    // write it.
    m->SetSoundTypeOnOff(SoundType::Music, false);
    // No pause, no quit: a crash from here on must not bring the music back.
    EXPECT_EQ(ReadFile(folder_ / "save.json"),
              R"({"sound_manager":{"is_music_on":false,"is_sound_effects_on":true}})");

    // Destroying everything and building the scene again on the same folder stands in for a
    // restart; the file is all that carries over.
    Platform::SceneManager::DestroyAll();
    SoundManager* again = MakeScene();
    EXPECT_FALSE(again->IsMusicOn());
    EXPECT_TRUE(again->IsSoundEffectsOn());
    engine().Step();
    // With music off, the first frame must not start the loop, so there is neither a list entry
    // nor a child object.
    EXPECT_TRUE(again->loopingAudioSources().empty());
    EXPECT_TRUE(SourceNames(again).empty());
}

TEST_F(SoundManagerTest, AStoredEntryIsReadAsBools) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before MakeScene reads it.
    std::ofstream(folder_ / "save.json")
        << R"({"sound_manager":{"is_music_on":true,"is_sound_effects_on":false}})";
    SoundManager* m = MakeScene();
    EXPECT_TRUE(m->IsMusicOn());
    EXPECT_FALSE(m->IsSoundEffectsOn());
}

TEST_F(SoundManagerTest, SettingASwitchToItsValueNeitherRestartsNorStops) {
    SoundManager* m = MakeScene();
    engine().Step();
    // A second frame moves the music past 0; otherwise a restart could not be told from music left
    // alone.
    engine().Step();
    Platform::AudioSource* music = m->loopingAudioSources()[0].audioSource.get();
    const float at = music->time();
    EXPECT_GT(at, 0);
    m->SetSoundTypeOnOff(SoundType::Music, true);
    EXPECT_EQ(m->loopingAudioSources().size(), 1u);
    // The same source at the same time shows that the music was neither stopped nor started again.
    EXPECT_EQ(m->loopingAudioSources()[0].audioSource.get(), music);
    EXPECT_FLOAT_EQ(music->time(), at);
    EXPECT_FALSE(fs::exists(folder_ / "save.json"));  // nothing changed, nothing written
}

TEST_F(SoundManagerTest, MusicOffStopsAtOnceAndOnStartsFromTheBeginning) {
    SoundManager* m = MakeScene();
    engine().Step();
    engine().Step();
    Platform::AudioSource* music = m->loopingAudioSources()[0].audioSource.get();
    m->SetSoundTypeOnOff(SoundType::Music, false);
    // Read before the next Step, after which the source is no longer among the manager's children.
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(m->loopingAudioSources().empty());
    engine().Step();
    EXPECT_TRUE(SourceNames(m).empty());
    // Switching on starts the loop within the call, without waiting for a frame. It is a new
    // source, so it begins at 0 and does not resume.
    m->SetSoundTypeOnOff(SoundType::Music, true);
    ASSERT_EQ(m->loopingAudioSources().size(), 1u);
    EXPECT_TRUE(m->loopingAudioSources()[0].audioSource->isPlaying());
    EXPECT_FLOAT_EQ(m->loopingAudioSources()[0].audioSource->time(), 0);
}

TEST_F(SoundManagerTest, WithEffectsOffAnEffectCreatesNoSource) {
    SoundManager* m = MakeScene();
    engine().Step();
    m->SetSoundTypeOnOff(SoundType::SoundEffect, false);
    m->Play("win");
    EXPECT_TRUE(m->playingAudioSources().empty());
    // The effects switch leaves the music alone, so its source is the one child left.
    EXPECT_EQ(SourceNames(m), std::vector<std::string>{"sound_music"});
}

TEST_F(SoundManagerTest, AnUnknownIdIsLoggedAndNothingPlays) {
    SoundManager* m = MakeScene();
    m->Play("trumpet");
    EXPECT_TRUE(log().Contains(LogType::Error,
                               "[SoundManager] There is no Sound Info with the given id: trumpet"));
    EXPECT_TRUE(m->playingAudioSources().empty());
}

TEST_F(SoundManagerTest, AOneShotSourceGoesInTheFrameAfterItEnds) {
    SoundManager* m = MakeScene();
    engine().Step();
    m->Play("letter-selected");  // 0.3 s, frames of 0.1 s
    ASSERT_EQ(m->playingAudioSources().size(), 1u);
    engine().Step();
    engine().Step();
    // After two frames 0.2 s of the 0.3 s have played, so the effect is still listed, and the
    // children are the music and the effect.
    EXPECT_EQ(m->playingAudioSources().size(), 1u);
    EXPECT_EQ(SourceNames(m).size(), 2u);
    engine().Step();  // the clip reaches its end in this frame's audio step
    EXPECT_TRUE(m->playingAudioSources().empty());
    EXPECT_EQ(SourceNames(m), std::vector<std::string>{"sound_music"});
}

TEST_F(SoundManagerTest, TwoQuickPlaysAreTwoSourcesThatBothPlayToTheEnd) {
    SoundManager* m = MakeScene();
    engine().Step();
    m->Play("letter-selected");
    engine().Step();
    m->Play("letter-selected");
    ASSERT_EQ(m->playingAudioSources().size(), 2u);
    // These are copies of the handles, not of the sources, so they outlive the list entries and
    // turn false once their source is destroyed.
    auto first = m->playingAudioSources()[0].audioSource;
    auto second = m->playingAudioSources()[1].audioSource;
    EXPECT_NE(first.get(), second.get());
    // The first source has had one frame already. After these two it reaches 0.3 s and goes, while
    // the second stands at 0.2 s and needs the one further frame below.
    engine().Step();
    engine().Step();
    EXPECT_FALSE(first);  // ended after 0.3 s
    EXPECT_TRUE(second && second->isPlaying());
    engine().Step();
    EXPECT_FALSE(second);
}

TEST_F(SoundManagerTest, StopByIdAndByTypeReachBothLists) {
    SoundManager* m = MakeScene();
    engine().Step();
    m->Play("win");
    // The second argument makes it loop, which puts this "win" in the looping list beside the
    // music, while the plain "win" goes to the playing list. The third argument is a delay in
    // seconds.
    m->Play("win", true, 0);
    m->Play("letter-selected", false, 0.5f);
    EXPECT_TRUE(m->playingAudioSources().back().audioSource->isPlaying());  // waiting its delay
    // Removes "win" from both lists, leaving the delayed effect in one and the music in the other.
    m->Stop("win");
    EXPECT_EQ(m->playingAudioSources().size(), 1u);
    EXPECT_EQ(m->loopingAudioSources().size(), 1u);  // the music
    m->Stop(SoundType::Music);
    EXPECT_TRUE(m->loopingAudioSources().empty());
    // Stopping by type also ends the effect that is still waiting out its delay.
    m->Stop(SoundType::SoundEffect);
    EXPECT_TRUE(m->playingAudioSources().empty());
    engine().Step();
    EXPECT_TRUE(SourceNames(m).empty());
}

TEST_F(SoundManagerTest, AButtonSoundPlaysOnClickAndIsSilentWithoutAManager) {
    SoundManager* m = MakeScene();
    GameObject* go = GameObject::Create("button");
    auto* button = go->AddComponent<Platform::Button>();
    // Switched off while the component is added, so that `soundId` is set before it wakes.
    go->SetActive(false);
    go->AddComponent<ButtonSound>()->soundId = "win";
    go->SetActive(true);
    engine().Step();
    button->onClick().Invoke();
    ASSERT_EQ(m->playingAudioSources().size(), 1u);
    EXPECT_EQ(m->playingAudioSources()[0].soundInfo.id, "win");

    Platform::Object::Destroy(m->gameObject());
    // The step completes the destruction, so the next click finds no manager.
    engine().Step();
    // Comparing the number of log lines catches a message of any type or wording.
    const size_t lines = log().Lines().size();
    button->onClick().Invoke();  // no manager: silent, and no warning either
    EXPECT_EQ(log().Lines().size(), lines);
}

// What the sound device hears: the shipped music loop streaming, and an effect fired over it.
class SoundManagerMixTest : public SoundManagerTest {
protected:
    void SetUp() override {
        SoundManagerTest::SetUp();
        // At 48000 Hz a frame of 1/60 s is 800 device samples per channel, the same as `kFrames`
        // below, so one Mix call matches one engine step. It comes after the base SetUp, which
        // sets 0.1.
        backend().set_frameStep(1.0 / 60);
        Platform::AudioMixer::Open(48000, 2);
    }
    void TearDown() override {
        // Closed before the base destroys the scene, the reverse of the order in SetUp.
        Platform::AudioMixer::Close();
        SoundManagerTest::TearDown();
    }
};

TEST_F(SoundManagerMixTest, TheMixerHearsTheMusicAndAnEffectFiredOverIt) {
    auto music = Platform::Resources::Load<AudioClip>("sounds/NonLanguage/music-loop");
    auto correct = Platform::Resources::Load<AudioClip>("sounds/NonLanguage/word-correct");
    ASSERT_TRUE(music && correct);
    // The comparison is about music decoded while it plays, so a clip loaded whole would miss the
    // point.
    ASSERT_TRUE(music->streaming());
    GameObject::Create("SaveManager")->AddComponent<SaveManager>();
    GameObject* go = GameObject::Create("SoundManager");
    go->SetActive(false);
    auto* m = go->AddComponent<SoundManager>();
    m->soundInfos = {{"music", music, SoundType::Music, true, 0.5f},
                     {"word-correct", correct, SoundType::SoundEffect, false, 0.8f}};
    go->SetActive(true);
    engine().Step();  // the music starts at frame 0

    std::string error;
    // A second, independent decoder on the same file supplies the expected samples, so the mixer
    // is not checked against itself.
    auto reference = Platform::OggVorbisStream::Open(
        std::string(WW_SOURCE_DIR) + "/content/sounds/NonLanguage/music-loop.ogg", error);
    ASSERT_TRUE(reference) << error;
    constexpr int kFrames = 800;
    std::vector<float> out(kFrames * 2);
    Platform::AudioMixer::Mix(out.data(), kFrames);
    // The output is interleaved stereo, left at f * 2 and right at f * 2 + 1, and each value
    // should be the decoded one times the music's volume of 0.5.
    for (int f = 0; f < kFrames; ++f)
        for (int c = 0; c < 2; ++c)
            ASSERT_NEAR(out[f * 2 + c], 0.5f * reference->FrameAt(f)[c], 1e-6f) << f;
    // Somewhere in there the music is audible, not silence.
    float loudest = 0;
    for (float v : out) loudest = std::max(loudest, std::abs(v));
    // Without this, a silent stretch would match a silent output and prove nothing.
    EXPECT_GT(loudest, 0.01f);

    m->Play("word-correct");
    engine().Step();
    const auto voices = Platform::AudioMixer::PublishedVoices();
    // The music is voice 0 and the new effect voice 1.
    ASSERT_EQ(voices.size(), 2u);
    // The effect began a frame ago: the mixer plays it from its first sample.
    const double effectAt = voices[1].jumpPosition;
    EXPECT_EQ(effectAt, 0);
    // One float per sample, indexed without a channel below, so the effect has to be mono.
    std::vector<float> effect(static_cast<size_t>(correct->samples()));
    ASSERT_TRUE(correct->GetData(effect, 0));
    Platform::AudioMixer::Mix(out.data(), kFrames);
    float effectPeak = 0;
    for (int f = 0; f < kFrames; ++f) {
        // The effect at 32 kHz reaches the 48 kHz device by linear interpolation.
        const double p = effectAt + f * 32000.0 / 48000.0;
        // For f = 1, p is 0.667, so i is 0 and e lies two thirds of the way from sample 0 to
        // sample 1. The last frame, 799, gives p = 532.67 and reads sample 533, so the clip needs
        // at least 534 samples.
        const size_t i = static_cast<size_t>(p);
        const float e = effect[i] + (effect[i + 1] - effect[i]) * static_cast<float>(p - i);
        effectPeak = std::max(effectPeak, std::abs(e));
        for (int c = 0; c < 2; ++c) {
            // The first Mix used up 800 frames of music, so this block continues at `kFrames` + f.
            // The mono effect is added equally to both channels at its own volume of 0.8.
            const float want = 0.5f * reference->FrameAt(kFrames + f)[c] + 0.8f * e;
            ASSERT_NEAR(out[f * 2 + c], want, 1e-5f) << f;
        }
    }
    EXPECT_GT(effectPeak, 0.05f);  // the effect really sounds in this stretch
}

}  // namespace
}  // namespace Orlune
