// LocalizationManagerTest.cpp: choosing the language (stored choice, device language, the
// Russian override, the main language), switching and its event, lookups with their defaults
// and log lines, plural forms, voice clips and texts on screen following the language.
#include <gtest/gtest.h>

#include "framework/localization/InitLocalization.h"
#include "framework/localization/LangButton.h"
#include "framework/localization/LangToggle.h"
#include "framework/localization/LanguageTextKey.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "framework/localization/LocalizationText.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/LocalizationFixture.h"

using namespace Kelda::Localization;
using Platform::LogType;

namespace {

// Drives the static LocalizationManager end to end against settings and tables written to a
// content folder. The fixture constructor prepares English and Russian; a test may then change
// locales, preferences or files before Start(), because initialization picks the language and
// loads its table. From there Languages::SetLanguage moves the whole state: current language,
// saved preference, loaded table, event and components on screen. The tests read the outcome back
// through lookups, PlayerPrefs, captured log lines and component fields. LanguagesTest at the end
// needs no started manager and checks the language functions directly.
constexpr const char* kTwoLanguages =
    R"({"available_languages": [10, 30], "localized_local_storage": [10, 30],
        "locale_text_format": 1, "localized_text_path": {"location": "text/", "postfix": ""}})";

// The constructor writes files but does not start the manager, so each test can still replace
// settings, delete a table or set a locale first.
class LocalizationManagerTest : public TestSupport::LocalizationFixture {
protected:
    LocalizationManagerTest() {
        // The numbers 10 and 30 in the settings are the values of Language::English and
        // Language::Russian, which LanguagesTest pins.
        Settings(kTwoLanguages);
        WriteContent("text/english.json", Table({{"menu/play", "PLAY"},
                                                 {"menu/level", "Level"},
                                                 {"menu/coins#one", "{0} coin"},
                                                 {"menu/coins#other", "{0} coins"}}));
        // Russian needs three plural entries (one, few, many) where English has two (one, other).
        // The key menu/level has no plural entries in either table, which the plural test uses for
        // its fallback.
        WriteContent("text/russian.json", Table({{"menu/play", "ИГРАТЬ"},
                                                 {"menu/level", "Уровень"},
                                                 {"menu/coins#one", "{0} монета"},
                                                 {"menu/coins#few", "{0} монеты"},
                                                 {"menu/coins#many", "{0} монет"}}));
    }
    void Start() {
        // Language::None leaves the choice to detection. Tests that set no locale expect English
        // after this call.
        LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::None);
    }
    // Both fields change only in the handler that Count() adds, so they stay at 0 and None in
    // tests that never call it.
    int events = 0;
    Language lastEvent = Language::None;
    // Tests call this after Start(), so the announcement made during start-up is not counted and
    // events holds just what later calls raise.
    void Count() {
        LocalizationManager::OnLanguageLoaded() +=
            Kelda::Delegate<void(Language)>([this](Language l) {
                ++events;
                lastEvent = l;
            });
    }
};

TEST_F(LocalizationManagerTest, DeviceLanguageAvailableIsChosenAndSaved) {
    // The override has to be in place before Start(), since detection runs inside it. The
    // underscore and the encoding suffix must both be understood: this form still gives Russian
    // and the culture name ru-RU.
    Platform::PreferredLocales::SetOverride(std::vector<std::string>{"ru_RU.UTF-8"});
    Start();
    EXPECT_EQ(LocalizationManager::GetLanguage(), Language::Russian);
    // The preference holds the number of the enum value, so 30 stands for Russian.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("CurrentLanguage"), 30);
    EXPECT_EQ(LocalizationManager::GetString("menu/play"), "ИГРАТЬ");
    EXPECT_EQ(Platform::Culture::current(), "ru-RU");
}

// Ukrainian is not among the offered languages 10 and 30, so the override language replaces it
// before the main language is considered; otherwise the result would be English. The replacement
// is what gets saved, not the device's own language.
TEST_F(LocalizationManagerTest, UkrainianDeviceWithoutUkrainianGetsRussian) {
    Platform::PreferredLocales::SetOverride(std::vector<std::string>{"uk-UA"});
    Start();
    EXPECT_EQ(LocalizationManager::GetLanguage(), Language::Russian);
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("CurrentLanguage"), 30);
}

TEST_F(LocalizationManagerTest, UnknownDeviceLanguageGetsTheMainLanguage) {
    // German is not offered and gets no Russian replacement, so the choice falls through to the
    // main language.
    Platform::PreferredLocales::SetOverride(std::vector<std::string>{"de-DE"});
    Start();
    EXPECT_EQ(LocalizationManager::GetLanguage(), Language::English);
}

TEST_F(LocalizationManagerTest, StoredChoiceWinsOverTheDeviceUnlessUnavailable) {
    // The device says English and the preference says Russian, so the result shows which of the
    // two was used. DetectLanguage is called directly, without starting the manager.
    Platform::PreferredLocales::SetOverride(std::vector<std::string>{"en-GB"});
    Platform::PlayerPrefs::SetInt("CurrentLanguage", 30);
    EXPECT_EQ(Languages::DetectLanguage(true), Language::Russian);
    Platform::PlayerPrefs::SetInt("CurrentLanguage", 14);  // French: not offered here
    EXPECT_EQ(Languages::DetectLanguage(true), Language::English);
    // A stored number outside the enum must be ignored like an unoffered language, not cast and
    // used: 999 leads to the same answer as 14.
    Platform::PlayerPrefs::SetInt("CurrentLanguage", 999);  // not a language at all
    EXPECT_EQ(Languages::DetectLanguage(true), Language::English);
}

// Without Start(), GetLanguage reports the device's language as it is. The same uk-UA locale gives
// Russian after start-up, because the offered list and the override are applied there. Leaving the
// preference unset matters: a value written here would count as the player's stored choice later.
TEST_F(LocalizationManagerTest, BeforeStartUpTheLanguageIsDetectedWithoutSaving) {
    Platform::PreferredLocales::SetOverride(std::vector<std::string>{"uk-UA"});
    EXPECT_EQ(LocalizationManager::GetLanguage(), Language::Ukrainian);
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey("CurrentLanguage"));
}

TEST_F(LocalizationManagerTest, SwitchingLoadsTheTableBeforeTheEventAndRaisesItOnce) {
    Start();
    std::string seen;
    // This handler does a lookup while the event is being raised. If the event came before the new
    // table was in place, seen would hold the English text.
    LocalizationManager::OnLanguageLoaded() += Kelda::Delegate<void(Language)>(
        [&](Language) { seen = LocalizationManager::GetString("menu/play"); });
    Count();
    Languages::SetLanguage(Language::Russian);
    EXPECT_EQ(seen, "ИГРАТЬ");
    EXPECT_EQ(events, 1);
    // The language of the loaded table is tracked apart from the chosen language; they agree here,
    // but differ when a table file is missing.
    EXPECT_EQ(LocalizationManager::loaded_text_lang(), Language::Russian);
    // The same language again: nothing at all.
    Languages::SetLanguage(Language::Russian);
    EXPECT_EQ(events, 1);
}

TEST_F(LocalizationManagerTest, UnavailableLanguageIsRefusedAndTheOldOneReannounced) {
    Start();
    Count();
    // French is a valid Language value but is not in the offered list, so the request is refused
    // after the manager is running.
    LocalizationManager::SetLanguage(Language::French);
    EXPECT_TRUE(log().Contains(
        LogType::Error, "Kelda Localization ► Language are not available for project French"));
    EXPECT_EQ(LocalizationManager::GetLanguage(), Language::English);
    // The single event comes from the refusal itself: listeners are told the current language
    // again, so one that already showed French can return to English.
    EXPECT_EQ(events, 1);
    EXPECT_EQ(lastEvent, Language::English);
    // The saved preference must also survive the refusal, or the next start would read an
    // unoffered language.
    EXPECT_EQ(Platform::PlayerPrefs::GetInt("CurrentLanguage"), 10);
}

TEST_F(LocalizationManagerTest, LookupDefaultsAndTheirLogLines) {
    Start();
    // Start-up may log lines of its own; clearing them makes the counts below cover just the
    // lookups.
    log().Clear();
    // With no default given, a missing key yields the placeholder and no error line. A non-empty
    // default is likewise returned without one.
    EXPECT_EQ(LocalizationManager::GetString("missing"), "####");
    EXPECT_EQ(log().Count(LogType::Error), 0u);
    EXPECT_EQ(LocalizationManager::GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(log().Count(LogType::Error), 0u);
    // An empty default is not handed back. The answer is the placeholder, and unlike the call
    // without a default, this one logs an error.
    EXPECT_EQ(LocalizationManager::GetString("missing", ""), "####");
    // The two spaces before "does" and the space before the full stop belong to the expected
    // message.
    EXPECT_TRUE(log().Contains(LogType::Error,
                               "Kelda Localization ► Text with key 'missing'  does not exist ."));
    // The default is ignored once the key is found.
    EXPECT_EQ(LocalizationManager::GetString("menu/play", "other"), "PLAY");
}

// Start() is deliberately absent, so no table is loaded although english.json exists and has the
// key. The caller's default is returned, and the error names the key and ends with
// earlyTryMessage.
TEST_F(LocalizationManagerTest, EarlyLookupSaysSoAndAnswersTheDefault) {
    EXPECT_EQ(LocalizationManager::GetString("menu/play", "PLAY?"), "PLAY?");
    EXPECT_TRUE(log().Contains(
        LogType::Error, std::string("Kelda Localization ► You try to get the string [menu/play] "
                                    "early. ") +
                            LocalizationManager::earlyTryMessage));
}

TEST_F(LocalizationManagerTest, TablesOffAnswerDefaultsQuietly) {
    // These settings replace the constructor's before start-up. With format 0 no table is
    // expected, so a lookup counts neither as early nor as a missing key: the default comes back
    // and no error is logged.
    Settings(R"({"available_languages": [10], "locale_text_format": 0})");
    Start();
    EXPECT_EQ(LocalizationManager::GetString("menu/play", "PLAY"), "PLAY");
    EXPECT_EQ(log().Count(LogType::Error), 0u);
}

TEST_F(LocalizationManagerTest, MissingTableFallsBackToTheMainLanguage) {
    // The language stays in the offered list while its file is gone, so switching is accepted and
    // the failure appears at load time.
    std::filesystem::remove(content() / "text/russian.json");
    Start();
    Count();
    Languages::SetLanguage(Language::Russian);
    EXPECT_TRUE(
        log().Contains(LogType::Warning, "Kelda Localization ► Text file for Russian not found !"));
    // The chosen language and the language of the loaded table part ways here: the player keeps
    // Russian as the choice while texts are served from the English table.
    EXPECT_EQ(LocalizationManager::GetLanguage(), Language::Russian);
    EXPECT_EQ(LocalizationManager::loaded_text_lang(), Language::English);
    EXPECT_EQ(LocalizationManager::GetString("menu/play"), "PLAY");
}

TEST_F(LocalizationManagerTest, BrokenTableIsLoggedAndTheOldOneStays) {
    // The JSON stops in the middle of an entry, so the file is found but cannot be parsed. The key
    // in it must not leak into lookups, which go on answering from the English table.
    WriteContent("text/russian.json", R"({"data": [{"key": "menu/play", "text": )");
    Start();
    Languages::SetLanguage(Language::Russian);
    EXPECT_TRUE(log().ContainsSubstring("text/russian is not a text table"));
    EXPECT_EQ(LocalizationManager::GetString("menu/play"), "PLAY");
}

// GetPlural picks an entry by adding a form such as #one or #few to the key, according to the
// number and the current language, and puts the number in place of {0}.
TEST_F(LocalizationManagerTest, PluralFormsFollowTheLanguage) {
    Start();
    EXPECT_EQ(LocalizationManager::GetPlural("menu/coins", 1), "1 coin");
    EXPECT_EQ(LocalizationManager::GetPlural("menu/coins", 3), "3 coins");
    Languages::SetLanguage(Language::Russian);
    // Russian goes by the last digits: 1 takes "one" unless the number ends in 11, 2 to 4 take
    // "few" unless it ends in 12 to 14, and the rest take "many". So 21 is "one" but 11 and 111
    // are "many", 22 is "few" but 12 is "many", and 0 is "many".
    const std::pair<long long, const char*> cases[] = {
        {1, "1 монета"},  {2, "2 монеты"},     {4, "4 монеты"},    {5, "5 монет"},
        {11, "11 монет"}, {12, "12 монет"},    {21, "21 монета"},  {22, "22 монеты"},
        {25, "25 монет"}, {101, "101 монета"}, {111, "111 монет"}, {0, "0 монет"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(LocalizationManager::GetPlural("menu/coins", n), text) << n;
    // Without the plural entries the plain key serves.
    EXPECT_EQ(LocalizationManager::GetPlural("menu/level", 5), "Уровень");
}

TEST_F(LocalizationManagerTest, NextLanguageWrapsAndMainLanguageRules) {
    Start();
    EXPECT_EQ(Languages::GetNextLanguage(), Language::Russian);
    Languages::SetLanguage(Language::Russian);
    // Russian is last in the offered list, so the next language is the first one again.
    EXPECT_EQ(Languages::GetNextLanguage(), Language::English);
    Settings(R"({"available_languages": []})");
    // The settings are read at each call, so replacing them takes effect without another Start().
    // An empty list still yields English.
    EXPECT_EQ(Languages::GetMainLanguage(), Language::English);
    Settings(R"({"available_languages": [30, 14]})");
    // Without English in the list, its first entry is the main language.
    EXPECT_EQ(Languages::GetMainLanguage(), Language::Russian);
    Settings(R"({"available_languages": [30, 10]})");
    // English wins wherever it stands in the list, here second after Russian.
    EXPECT_EQ(Languages::GetMainLanguage(), Language::English);
}

TEST_F(LocalizationManagerTest, SetLanguageByNameTakesOnlyOfferedNames) {
    Start();
    // A name that is not offered leaves the current language as it was.
    Languages::SetLanguageByName("German");
    EXPECT_EQ(LocalizationManager::GetLanguage(), Language::English);
    Languages::SetLanguageByName("Russian");
    EXPECT_EQ(LocalizationManager::GetLanguage(), Language::Russian);
}

TEST_F(LocalizationManagerTest, VisibleTextsFollowEverySwitch) {
    Start();
    Platform::Scene scene = Platform::SceneManager::CreateScene("test");
    Platform::GameObject* go = Platform::GameObject::CreateInScene("label", scene);
    auto* text = go->AddComponent<Platform::Text>();
    text->set_text("PLAY");
    auto* key = go->AddComponent<LanguageTextKey>();
    key->text_key = "menu/play";
    Platform::GameObject* hidden = Platform::GameObject::CreateInScene("hidden", scene);
    auto* hiddenText = hidden->AddComponent<Platform::Text>();
    hidden->AddComponent<LanguageTextKey>()->text_key = "menu/level";
    // The object is inactive before the first step and during the switch to Russian, so its text
    // can become right only through the enable path checked below.
    hidden->SetActive(false);
    engine().Step();
    EXPECT_EQ(text->text(), "PLAY");
    Languages::SetLanguage(Language::Russian);
    // No engine step lies between the switch and this check: the label must be updated within the
    // SetLanguage call.
    EXPECT_EQ(text->text(), "ИГРАТЬ");
    // A text shown later catches up when it is enabled.
    hidden->SetActive(true);
    EXPECT_EQ(hiddenText->text(), "Уровень");
    Languages::SetLanguage(Language::English);
    // The label that was enabled late must now follow switches like the one that was visible
    // throughout.
    EXPECT_EQ(text->text(), "PLAY");
    EXPECT_EQ(hiddenText->text(), "Level");
    // A key the table lacks keeps the authored text.
    key->SetKey("menu/not_there");
    EXPECT_EQ(text->text(), "PLAY");
}

TEST_F(LocalizationManagerTest, VoiceClipsByLowerCaseNameLanguageFirst) {
    Start();
    auto shared = Platform::AudioClip::Create("Shared", 10, 1, 8000);
    auto english = Platform::AudioClip::Create("Hello", 10, 1, 8000);
    // The second argument tells clips of the current language (true) from clips shared by every
    // language (false).
    LocalizationManager::AddSound(shared, false);
    LocalizationManager::AddSound(english, true);
    // Clips are compared by pointer, so the lookup must return the very clip that was added,
    // whatever the case of the requested name.
    EXPECT_EQ(LocalizationManager::GetSound("HELLO"), english);
    EXPECT_EQ(LocalizationManager::GetSound("shared"), shared);
    EXPECT_EQ(LocalizationManager::GetSound("nothing"), nullptr);
    // The error line depends on a shared clip having been added; AStorageWithoutSharedClipsSaysSo
    // covers a lookup with none.
    EXPECT_TRUE(log().Contains(LogType::Error, "Kelda Localization ► Sound [nothing] not found!"));
    // This name differs from "Hello" only in case, so both fold to the same lookup name. The
    // second clip is refused with a log line and the first stays in place.
    LocalizationManager::AddSound(Platform::AudioClip::Create("hello", 10, 1, 8000), true);
    EXPECT_TRUE(log().ContainsSubstring("Can't add sound [hello]"));
    EXPECT_EQ(LocalizationManager::GetSound("hello"), english);
    // A null clip is reported and the call returns normally.
    LocalizationManager::AddSound(nullptr, true);
    EXPECT_TRUE(
        log().Contains(LogType::Error, "Kelda Localization ► You try to add the NULL AudioClip"));
}

TEST_F(LocalizationManagerTest, LanguageClipsComeFromTheirFolders) {
    // A tiny WAV in the English and the shared folders.
    auto clip = Platform::AudioClip::Create("x", 8, 1, 8000);
    ASSERT_NE(clip, nullptr);
    std::string wav = "RIFF";
    // WAV numbers are little-endian, so bytes go out lowest first: 8000 is 0x1F40 and becomes 40
    // 1F 00 00.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) wav += char((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](uint16_t v) {
        wav += char(v & 0xFF);
        wav += char(v >> 8);
    };
    // The RIFF size counts what follows the size field: 36 bytes of headers plus 16 bytes of
    // samples, 52 in total.
    u32(36 + 16);
    // The trailing space is part of the four-character chunk name "fmt ".
    wav += "WAVEfmt ";
    u32(16);
    // Format 1 is uncompressed PCM, and the next value is the number of channels.
    u16(1);
    u16(1);
    u32(8000);
    // Bytes per second: 8000 samples times 2 bytes for one 16-bit channel. The next value, 2, is
    // the size of one sample frame.
    u32(16000);
    u16(2);
    u16(16);
    wav += "data";
    u32(16);
    // The count constructor is needed because a string literal would end at its first zero byte.
    // Sixteen bytes make 8 silent samples.
    wav += std::string(16, '\0');
    WriteContent("sounds/NonLanguage/Tick.wav", wav);
    // Clips of a language sit in a folder named after it, under the same file name in each, so one
    // lookup name can serve both languages.
    WriteContent("sounds/MultiLanguage/English/Greeting.wav", wav);
    WriteContent("sounds/MultiLanguage/Russian/Greeting.wav", wav);
    Start();
    auto englishGreeting = LocalizationManager::GetSound("greeting");
    ASSERT_NE(englishGreeting, nullptr);
    EXPECT_NE(LocalizationManager::GetSound("tick"), nullptr);
    Languages::SetLanguage(Language::Russian);
    auto russianGreeting = LocalizationManager::GetSound("Greeting");
    ASSERT_NE(russianGreeting, nullptr);
    // The file bytes are identical, so different pointers show that the switch replaced the
    // English clip with one loaded from the Russian folder.
    EXPECT_NE(russianGreeting, englishGreeting);
}

TEST_F(LocalizationManagerTest, AStorageWithoutSharedClipsSaysSo) {
    // With no language-independent clip a missing name ends the lookup without a line, so the
    // empty folder itself is reported.
    Start();
    EXPECT_TRUE(log().Contains(LogType::Warning,
                               "Kelda Localization ► No sound clips in sounds/NonLanguage/; sounds "
                               "without a clip of the language stay silent."));
    EXPECT_EQ(LocalizationManager::GetSound("anything"), nullptr);
}

TEST_F(LocalizationManagerTest, StartUpMethodInitialisesTheDetectedLanguage) {
    Platform::PreferredLocales::SetOverride(std::vector<std::string>{"ru"});
    // Start-up goes through InitLocalization here instead of the fixture's Start(), and must reach
    // the same result: detected language and loaded table. The locale is a bare language code
    // without a region.
    InitLocalization::Startup();
    EXPECT_EQ(LocalizationManager::GetLanguage(), Language::Russian);
    EXPECT_EQ(LocalizationManager::GetString("menu/level"), "Уровень");
}

TEST_F(LocalizationManagerTest, LangButtonShowsTheFlagAndLaysOutTogglesPerFlag) {
    Start();
    Platform::Scene scene = Platform::SceneManager::CreateScene("test");
    auto english = Platform::Sprite::Create("flags/english.png", {64, 48});
    auto russian = Platform::Sprite::Create("flags/russian.png", {64, 48});
    Platform::GameObject* settings = Platform::GameObject::CreateInScene("settings", scene);
    Platform::GameObject* list = Platform::GameObject::CreateInScene("toggles", scene);
    list->AddComponent<Platform::ToggleGroup>();
    Platform::GameObject* go = Platform::GameObject::CreateInScene("button", scene);
    // The object stays inactive while its fields are filled in, so LangButton is not enabled with
    // an empty flag array or missing references.
    go->SetActive(false);
    go->AddComponent<Platform::Image>();
    auto* label =
        Platform::GameObject::CreateInScene("label", scene)->AddComponent<Platform::Text>();
    auto* button = go->AddComponent<LangButton>();
    // Flags are matched by language name. "Klingon" is no such name, so it is logged and left out,
    // and two of the three entries remain in flags().
    button->lang_array = {{"English", english}, {"Russian", russian}, {"Klingon", english}};
    button->parentSettings = settings;
    button->toggles_parrent = list;
    button->language_text = label;
    // The prefab is a function that builds a toggle under the given parent. SpawnToggles then sets
    // the language, sprite and group, so the Image, Toggle and LangToggle components must be
    // there.
    button->toggle = Platform::Prefab("toggle", [](Platform::GameObject* parent) {
        Platform::GameObject* t = Platform::GameObject::Create("toggle", parent);
        t->AddComponent<Platform::Image>();
        t->AddComponent<Platform::Toggle>();
        t->AddComponent<LangToggle>();
        return t;
    });
    go->SetActive(true);
    EXPECT_TRUE(log().Contains(LogType::Error,
                               "Kelda Localization ► Icon Key should be language "
                               "name, but is: Klingon"));
    EXPECT_EQ(button->flags().size(), 2u);
    EXPECT_TRUE(settings->activeSelf());  // two languages: the settings stay
    EXPECT_EQ(go->GetComponent<Platform::Image>()->sprite(), english);
    EXPECT_EQ(label->text(), "Language: English");
    Languages::SetLanguage(Language::Russian);
    // The flag and the label change during the switch, without an engine step.
    EXPECT_EQ(go->GetComponent<Platform::Image>()->sprite(), russian);
    EXPECT_EQ(label->text(), "Язык: Русский");

    button->SpawnToggles();
    // One toggle per accepted flag, so the rejected name must not produce a third. The assertion
    // also guards the GetChild call below.
    ASSERT_EQ(list->childCount(), 2);
    Platform::GameObject* first = list->GetChild(0);
    EXPECT_EQ(first->name(), "English");
    EXPECT_EQ(first->GetComponent<LangToggle>()->lang, Language::English);
    EXPECT_EQ(first->GetComponent<Platform::Image>()->sprite(), english);
    // Toggles join the ToggleGroup found on the list object, which is why that component was added
    // to it above.
    EXPECT_EQ(first->GetComponent<Platform::Toggle>()->group(),
              list->GetComponent<Platform::ToggleGroup>());
}

TEST_F(LocalizationManagerTest, OneLanguageHidesTheLanguageSettings) {
    Settings(R"({"available_languages": [10], "locale_text_format": 1,
                 "localized_local_storage": [10], "localized_text_path": {"location": "text/"}})");
    Start();
    Platform::Scene scene = Platform::SceneManager::CreateScene("test");
    Platform::GameObject* settings = Platform::GameObject::CreateInScene("settings", scene);
    Platform::GameObject* go = Platform::GameObject::CreateInScene("button", scene);
    // As in the test above, the button is enabled only after its field is set, because enabling it
    // is what hides the settings.
    go->SetActive(false);
    go->AddComponent<LangButton>()->parentSettings = settings;
    go->SetActive(true);
    // With a single offered language there is nothing to choose. The two-language test checks the
    // opposite: its settings object stays active.
    EXPECT_FALSE(settings->activeSelf());
}

TEST(LanguagesTest, NumbersNamesAndLocales) {
    // These numbers appear in settings files and in the saved preference, so renumbering the enum
    // would change the meaning of existing data.
    EXPECT_EQ(static_cast<int>(Language::English), 10);
    EXPECT_EQ(static_cast<int>(Language::Russian), 30);
    EXPECT_EQ(static_cast<int>(Language::Vietnamese), 39);
    EXPECT_EQ(static_cast<int>(Language::Taiwanese), 53);
    EXPECT_EQ(Languages::Name(Language::SerboCroatian), "SerboCroatian");
    EXPECT_EQ(Languages::FromName("Kazakh"), Language::Kazakh);
    // Names are case-sensitive, and an unknown one gives an empty result instead of
    // Language::None.
    EXPECT_FALSE(Languages::FromName("english"));
    // The values have gaps: 40 lies between Vietnamese (39) and Taiwanese (53) but belongs to no
    // language.
    EXPECT_FALSE(Languages::FromValue(40));
    // Both separators are accepted, and encoding, script and region may follow the language code.
    // For Chinese the region matters: TW gives Taiwanese, while Hans with CN gives Chinese.
    // Unknown codes, an empty name and the plain "C" locale give None.
    const std::pair<const char*, Language> locales[] = {
        {"ru_RU.UTF-8", Language::Russian},
        {"en", Language::English},
        {"pt-BR", Language::Portuguese},
        {"zh-Hans-CN", Language::Chinese},
        {"zh_TW", Language::Taiwanese},
        {"nb-NO", Language::Norwegian},
        {"C", Language::None},
        {"", Language::None},
        {"xx-YY", Language::None},
    };
    for (const auto& [name, lang] : locales)
        EXPECT_EQ(Languages::FromLocaleName(name), lang) << name;
    // This maps a language to a related one, Catalan to Spanish for example, whereas
    // GetOverrideLanguage below covers the replacement by Russian and returns other languages such
    // as Polish unchanged.
    EXPECT_EQ(Languages::FinlterNotSupported(Language::Catalan), Language::Spanish);
    EXPECT_EQ(Languages::FinlterNotSupported(Language::Taiwanese), Language::Chinese);
    EXPECT_EQ(Languages::GetOverrideLanguage(Language::Lithuanian), Language::Russian);
    EXPECT_EQ(Languages::GetOverrideLanguage(Language::Polish), Language::Polish);
    EXPECT_EQ(Languages::GetLangText(Language::Russian), "Язык: Русский");
    EXPECT_EQ(Languages::GetLangText(Language::English), "Language: English");
}

}  // namespace
