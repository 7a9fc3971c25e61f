// SoundLookupTest.cpp: sounds asked for by name are found through localization and heard through
// the mixer: the current language's clip first, then the clip every language shares; a language
// switch changes which clip a name plays (a line already playing ends as it began); a name with
// no clip is logged, plays nothing, and the rest of a queue still plays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ads/AdsInterop.h"
#include "framework/audio/AudioControllerBase.h"
#include "framework/core/SceneTransitionEvents.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "platform/audio/AudioMixer.h"
#include "support/LocalizationFixture.h"
#include "support/WavFile.h"

using namespace Kelda::Audio;
using Kelda::Localization::Language;
using Kelda::Localization::Languages;
using Kelda::Localization::LocalizationManager;
using Kelda::Localization::LocalizationResources;
using Platform::LogType;

namespace {

constexpr int kRate = 1000;         // device and clip frequency
constexpr int kFrameSamples = 100;  // one 0.1 s frame of device samples

// English, Russian and German offered; English and Russian have their own "greeting", German
// has no clip folder at all; "tick" and a shared "greeting" are language-independent; only
// English says "farewell". Every clip holds one level for 10 s, and the voice group plays at
// full gain, so a mixed sample is the level of the clip heard.
class SoundLookupTest : public TestSupport::LocalizationFixture {
protected:
    SoundLookupTest() {
        Settings(R"({"available_languages": [10, 30, 15], "locale_text_format": 0})");
        WriteClip("NonLanguage/tick", 0.125f);
        WriteClip("NonLanguage/greeting", 0.5f);
        WriteClip("MultiLanguage/English/greeting", 0.25f);
        WriteClip("MultiLanguage/English/farewell", 0.375f);
        WriteClip("MultiLanguage/Russian/greeting", 0.75f);
        ResetAudio();
        backend().set_frameStep(0.1);
        Platform::AudioMixer::Open(kRate, 1);
        LocalizationManager::Initialize(std::make_shared<LocalizationResources>(),
                                        Language::English);
    }
    ~SoundLookupTest() override {
        Platform::AudioMixer::Close();
        ResetAudio();
    }
    static void ResetAudio() {
        AudioControllerBase::ResetForTests();
        Kelda::SceneTransitionEvents::ResetForTests();
        Kelda::ADS::AdsInterop::ResetForTests();
    }
    void WriteClip(const std::string& path, float level) {
        WriteContent("sounds/" + path + ".wav", TestSupport::ConstantWav(level, 10 * kRate, kRate));
    }
    static PlayingSound Say(const std::string& name) {
        return AudioControllerBase::Play(name).LikeVoice().Start();
    }
    // Runs one frame and answers the level at the end of the device's buffer for it.
    float Heard() {
        engine().Step();
        std::vector<float> out(kFrameSamples);
        Platform::AudioMixer::Mix(out.data(), kFrameSamples);
        return out.back();
    }
};

struct LookupCase {
    Language language;
    const char* name;
    float heard;  // 0: nothing plays
};

class SoundLookupOrder : public SoundLookupTest, public testing::WithParamInterface<LookupCase> {};

TEST_P(SoundLookupOrder, TheLanguagesClipFirstThenTheSharedOne) {
    const LookupCase c = GetParam();
    Languages::SetLanguage(c.language);
    ASSERT_EQ(LocalizationManager::GetLanguage(), c.language);
    PlayingSound s = Say(c.name);
    EXPECT_NEAR(Heard(), c.heard, 1e-4f);
    EXPECT_EQ(s.IsPlaying(), c.heard > 0);
    EXPECT_EQ(log().Contains(LogType::Error,
                             "Kelda Localization ► Sound [" + std::string(c.name) + "] not found!"),
              c.heard == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SoundLookupOrder,
    testing::Values(LookupCase{Language::English, "greeting", 0.25f},
                    LookupCase{Language::English, "GREETING", 0.25f},  // names ignore case
                    LookupCase{Language::Russian, "greeting", 0.75f},
                    LookupCase{Language::German, "greeting", 0.5f},  // no clip of its own
                    LookupCase{Language::Russian, "tick", 0.125f},
                    LookupCase{Language::English, "farewell", 0.375f},
                    LookupCase{Language::Russian, "farewell", 0.0f}));  // English's stays English

TEST_F(SoundLookupTest, ALanguageSwitchChangesTheClipANamePlays) {
    PlayingSound english = Say("greeting");
    EXPECT_NEAR(Heard(), 0.25f, 1e-4f);
    // The switch the settings' language toggles make: the line already playing goes on, the
    // next request for the name speaks Russian.
    Languages::SetLanguage(Language::Russian);
    EXPECT_NEAR(Heard(), 0.25f, 1e-4f);
    PlayingSound russian = Say("greeting");
    EXPECT_NEAR(Heard(), 0.25f + 0.75f, 1e-4f);
    english.Stop();
    EXPECT_NEAR(Heard(), 0.75f, 1e-4f);
    EXPECT_NE(russian.GetClip(), nullptr);
    EXPECT_EQ(russian.GetClip(), LocalizationManager::GetSound("greeting"));
    russian.Stop();
    Languages::SetLanguage(Language::English);
    Say("greeting");
    EXPECT_NEAR(Heard(), 0.25f, 1e-4f);
}

TEST_F(SoundLookupTest, AMissingNameIsLoggedAndTheRestOfTheQueuePlays) {
    PlayingSound alone = Say("nowhere");
    EXPECT_FALSE(alone.IsPlaying());
    EXPECT_TRUE(log().Contains(LogType::Error, "Kelda Localization ► Sound [nowhere] not found!"));
    PlayingSound queue = AudioControllerBase::Play({"nowhere", "tick"}).LikeVoice().Start();
    EXPECT_TRUE(queue.IsPlaying());
    EXPECT_NEAR(Heard(), 0.125f, 1e-4f);
}

TEST_F(SoundLookupTest, BeforeLocalizationStartsANameIsRefusedAsEarly) {
    LocalizationManager::ResetForTests();
    EXPECT_FALSE(Say("tick").IsPlaying());
    EXPECT_TRUE(log().Contains(LogType::Error,
                               "Kelda Localization ► You try to get the AudioClip [tick] early. " +
                                   std::string(LocalizationManager::earlyTryMessage)));
    EXPECT_EQ(Heard(), 0.0f);
}

}  // namespace
