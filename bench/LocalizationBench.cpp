// LocalizationBench.cpp: reading a 500-key text table, one lookup by key, switching the
// interface language with the whole game scene built (every screen, popup and menu text
// refreshed, the language's voice clips loaded), loading the shipped sound clips, and a sound
// lookup by name. Goals: a table under 1 ms, a lookup under 100 ns, a switch under 5 ms, the
// shipped language-independent clips under 20 ms.
//
// Run the Release build: build/<dir>-rel/bench/LocalizationBench.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationStorage.h"
#include "framework/localization/LocalizationText.h"
#include "game/scenes/GameScene.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/services/PlayerPrefs.h"
#include "platform/services/Random.h"
#include "platform/services/Resources.h"
#include "platform/ui/UIRenderer.h"

using namespace Kelda::Localization;

namespace {

// A table shaped like the game's: "menu/..." keys, texts of a few words, Cyrillic included.
std::string Table500() {
    std::string json = R"({"data": [)";
    for (int i = 0; i < 500; ++i) {
        if (i) json += ",\n";
        json += R"({"key": "menu/text_)" + std::to_string(i) + R"(", "text": "Текст номер )" +
                std::to_string(i) + R"( for the menus"})";
    }
    return json + "]}";
}

void BM_LoadTable500(benchmark::State& state) {
    const std::string json = Table500();
    for (auto _ : state) {
        LocalizationText table;
        benchmark::DoNotOptimize(
            LocalizationText::TryParse(json, TextFormat::JsonSingleRoot, table, "English"));
        benchmark::DoNotOptimize(table.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(json.size()));
}
BENCHMARK(BM_LoadTable500)->Unit(benchmark::kMicrosecond);

void BM_LookupInTable500(benchmark::State& state) {
    LocalizationText table;
    LocalizationText::TryParse(Table500(), TextFormat::JsonSingleRoot, table, "English");
    std::vector<std::string> keys;
    for (int i = 0; i < 500; i += 7) keys.push_back("menu/text_" + std::to_string(i));
    size_t k = 0;
    for (auto _ : state) {
        const std::string* text = table.Find(keys[k]);
        benchmark::DoNotOptimize(text);
        if (++k == keys.size()) k = 0;
    }
}
BENCHMARK(BM_LookupInTable500);

// GetString as game code calls it: the current table, the text copied out.
void BM_GetString(benchmark::State& state) {
    Platform::Debug::SetEchoToConsole(false);
    std::vector<std::string> keys = {"menu/play", "menu/level", "pack/Meadow", "category/Seed",
                                     "menu/not_enough_coins_message"};
    Platform::Resources::SetContentRoot(WW_SOURCE_DIR "/content");
    LocalizationManager::ResetForTests();
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::English);
    size_t k = 0;
    for (auto _ : state) {
        std::string text = LocalizationManager::GetString(keys[k]);
        benchmark::DoNotOptimize(text);
        if (++k == keys.size()) k = 0;
    }
    LocalizationManager::ResetForTests();
}
BENCHMARK(BM_GetString);

// The game scene as the player sees it after start-up (the home screen, with the pack list,
// the level grid, the game screen and the popups built), then English and Russian in turn.
void BM_SwitchLanguageWithEveryScreenBuilt(benchmark::State& state) {
    Platform::Debug::SetEchoToConsole(false);
    const auto folder =
        std::filesystem::temp_directory_path() / ("ww-loc-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "data");
    Platform::Application::SetPersistentDataPath((folder / "data").string());
    Platform::Application::SetTemporaryCachePath((folder / "cache").string());
    Platform::PlayerPrefs::Reload();
    Platform::Resources::SetContentRoot(WW_SOURCE_DIR "/content");
    Platform::Random::InitState(9);
    {
        Platform::Engine engine(std::make_unique<Platform::HeadlessBackend>());
        Platform::UIRenderer::Get()->SetScreenSize({540, 960});
        LocalizationManager::ResetForTests();
        LocalizationManager::Initialize(std::make_shared<LocalizationResources>(),
                                        Language::English);
        Wordwheel::Scenes::RegisterGameScene();
        Platform::SceneManager::LoadScene(Wordwheel::Scenes::kGameSceneName);
        engine.RunFrames(3);
        const bool withFrame = state.range(0) != 0;
        bool russian = false;
        for (auto _ : state) {
            russian = !russian;
            Languages::SetLanguage(russian ? Language::Russian : Language::English);
            // The frame after: every changed text laid out and drawn again.
            if (withFrame) engine.Step();
        }
        LocalizationManager::ResetForTests();
    }
    std::filesystem::remove_all(folder);
}
// 0: the switch alone; 1: the switch and the frame that shows it.
BENCHMARK(BM_SwitchLanguageWithEveryScreenBuilt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The storage's start: every shipped language-independent clip (effects decoded, the music's
// headers read), as InitLocalization does once at start-up.
void BM_LoadSharedClips(benchmark::State& state) {
    Platform::Debug::SetEchoToConsole(false);
    Platform::Resources::SetContentRoot(WW_SOURCE_DIR "/content");
    size_t clips = 0;
    for (auto _ : state) {
        LocalizationResources storage;
        clips = storage.nonlanguage_sounds.size();
        benchmark::DoNotOptimize(clips);
    }
    state.counters["clips"] = static_cast<double>(clips);
}
BENCHMARK(BM_LoadSharedClips)->Unit(benchmark::kMillisecond);

// A sound asked for by name, as every click and voice line is: the language's clips, then the
// shared ones (the shared hit is the common case).
void BM_GetSoundByName(benchmark::State& state) {
    Platform::Debug::SetEchoToConsole(false);
    Platform::Resources::SetContentRoot(WW_SOURCE_DIR "/content");
    LocalizationManager::ResetForTests();
    LocalizationManager::Initialize(std::make_shared<LocalizationResources>(), Language::English);
    for (auto _ : state) {
        auto clip = LocalizationManager::GetSound("button-click");
        benchmark::DoNotOptimize(clip);
    }
    LocalizationManager::ResetForTests();
}
BENCHMARK(BM_GetSoundByName);

}  // namespace
