// GameSoundsTest.cpp: the game scene's sounds: the whole catalogue from content/sounds/NonLanguage,
// the music looping from the start, a click on every button (through the framework's effects
// group), the wheel's, the controller's and the counter's sounds reaching the manager, and the
// switches kept in the save file.
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "framework/audio/AudioControllerBase.h"
#include "framework/audio/ButtonClickSound.h"
#include "game/scenes/GameSceneFixture.h"
#include "platform/ui/Button.h"
#include "shell/SoundManager.h"

using namespace Platform;
using GameSceneTests::GameSceneFixture;
using Orlune::SoundManager;
using Orlune::SoundType;

namespace {

class GameSoundsTest : public GameSceneFixture {
protected:
    SoundManager& sounds() { return *Find<SoundManager>(); }
    // The ids of the sounds whose sources exist now (one-shots live until they end).
    std::multiset<std::string> Sounding() {
        std::multiset<std::string> ids;
        GameObject* go = sounds().gameObject();
        for (int i = 0; i < go->childCount(); ++i)
            if (!go->GetChild(i)->IsDestroyPending()) ids.insert(go->GetChild(i)->name());
        return ids;
    }
};

TEST_F(GameSoundsTest, EveryIdHasItsClipAndTheMusicLoopsFromTheStart) {
    Load();
    ASSERT_NE(Find<SoundManager>(), nullptr);
    for (const char* id :
         {"letter-selected", "word-correct", "word-already-found", "word-extra", "word-invalid",
          "hint-used", "coins-awarded", "win", "button-click", "music"}) {
        auto it = std::find_if(sounds().soundInfos.begin(), sounds().soundInfos.end(),
                               [&](const Orlune::SoundInfo& s) { return s.id == id; });
        ASSERT_NE(it, sounds().soundInfos.end()) << id;
        ASSERT_TRUE(it->audioClip) << id;
        EXPECT_GT(it->audioClip->length(), 0) << id;
        EXPECT_EQ(it->type == SoundType::Music, std::string(id) == "music") << id;
    }
    ASSERT_EQ(sounds().loopingAudioSources().size(), 1u);
    const auto& music = sounds().loopingAudioSources()[0];
    EXPECT_EQ(music.soundInfo.id, "music");
    EXPECT_TRUE(music.audioSource->isPlaying());
    EXPECT_TRUE(music.audioSource->clip()->streaming());
    EXPECT_EQ(log_.Count(LogType::Warning), 0u);
}

TEST_F(GameSoundsTest, EveryButtonClicks) {
    Load();
    int buttons = 0;
    for (Button* b : Object::FindObjectsOfType<Button>()) {
        ++buttons;
        EXPECT_NE(b->gameObject()->GetComponent<Kelda::Audio::ButtonClickSound>(), nullptr)
            << b->gameObject()->name();
    }
    EXPECT_GE(buttons, 4);
    Tap("Shuffle");
    // The click plays through the framework's effects group.
    EXPECT_TRUE(Kelda::Audio::AudioControllerBase::IsSoundPlaying("button-click", false));
}

TEST_F(GameSoundsTest, TheWheelTheControllerAndTheCounterSound) {
    Load();
    DragWord("saw");
    std::multiset<std::string> now = Sounding();
    EXPECT_GE(now.count("sound_letter-selected"), 1u);
    EXPECT_EQ(now.count("sound_word-correct"), 1u);
    engine().RunFor(1.0f);
    DragWord("saw");
    EXPECT_EQ(Sounding().count("sound_word-already-found"), 1u);
    engine().RunFor(1.0f);
    // Level 1's letters make no word outside its targets: an extra word goes to the controller
    // as the wheel would hand it over, once the dictionary has arrived from its worker.
    for (int i = 0; i < 600 && !gc().allWords(); ++i) engine().Step();
    ASSERT_TRUE(gc().allWords());
    gc().OnWordSelected("aardvark");
    EXPECT_EQ(Sounding().count("sound_word-extra"), 1u);
    engine().RunFor(1.0f);
    DragWord("sw");
    EXPECT_EQ(Sounding().count("sound_word-invalid"), 1u);
    engine().RunFor(1.0f);
    Tap("Hint");  // reveals a letter, maybe the coin cell of "was"
    std::multiset<std::string> hint = Sounding();
    EXPECT_EQ(hint.count("sound_hint-used"), 1u);
    EXPECT_TRUE(Kelda::Audio::AudioControllerBase::IsSoundPlaying("button-click", false));
    // "was" completes the board; its coin cell pays with the counter's sound.
    engine().RunFor(1.0f);
    DragWord("was");
    engine().RunFor(0.3f);
    bool coins = false;
    for (int i = 0; i < 120 && !coins; ++i) {
        coins = Sounding().count("sound_coins-awarded") > 0;
        engine().Step();
    }
    EXPECT_TRUE(coins);
}

TEST_F(GameSoundsTest, TheSwitchesAreSavedBesideTheProgressAndKeptByTheNextRun) {
    Load();
    sounds().SetSoundTypeOnOff(SoundType::Music, false);
    EXPECT_TRUE(sounds().loopingAudioSources().empty());
    std::ifstream in(saveFile());
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().rfind("{\"game\":", 0), 0u) << text.str();
    EXPECT_NE(
        text.str().find(",\"sound_manager\":{\"is_music_on\":false,\"is_sound_effects_on\":true}}"),
        std::string::npos)
        << text.str();

    NewEngine();
    Load();
    EXPECT_FALSE(sounds().IsMusicOn());
    EXPECT_TRUE(sounds().IsSoundEffectsOn());
    EXPECT_TRUE(sounds().loopingAudioSources().empty());
}

TEST_F(GameSoundsTest, MutingTheMusicGroupStopsTheManagersMusicNowAndAtTheNextStart) {
    Load();
    auto* music = Kelda::Audio::AudioControllerBase::GetGroup(2);
    auto* fx = Kelda::Audio::AudioControllerBase::GetGroup(0);
    music->Mute(true, true);
    EXPECT_FALSE(sounds().IsMusicOn());
    EXPECT_TRUE(sounds().loopingAudioSources().empty());
    EXPECT_TRUE(sounds().IsSoundEffectsOn());
    fx->Mute(true, true);
    EXPECT_FALSE(sounds().IsSoundEffectsOn());
    fx->Mute(false, true);
    engine().Step();  // the preference store is saved on the next frame

    NewEngine();
    Load();
    EXPECT_TRUE(Kelda::Audio::AudioControllerBase::GetGroup(2)->IsMuted());
    EXPECT_FALSE(sounds().IsMusicOn());
    EXPECT_TRUE(sounds().loopingAudioSources().empty());
    EXPECT_TRUE(sounds().IsSoundEffectsOn());
}

}  // namespace
