// StartupScene.cpp: the start-up scene and the scene loader's place in the start-up table.
#include "game/scenes/StartupScene.h"

#include <memory>
#include <string_view>
#include "framework/core/QuitMenu.h"

#include "framework/core/FrameworkTexts.h"
#include "framework/core/ILoadable.h"
#include "framework/core/StaticStartup.h"
#include "framework/engagement/RemoteConfig.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/TextTableLoadable.h"
#include "framework/scenes/SceneComponents.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "game/scenes/FrameworkTemplates.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/PicturesLoadable.h"
#include "game/scenes/SceneBuilding.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Application.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Wordwheel::Scenes {

using namespace Build;
using Platform::Color;
using Platform::GameObject;

void RegisterStartupScene() {
    Platform::SceneManager::RegisterScene(kStartupSceneName, &BuildStartupScene);
}

void BuildStartupScene(Platform::Scene scene) {
    GameObject::CreateInScene("EventSystem", scene)->AddComponent<Platform::EventSystem>();
    GameObject* canvas = GameObject::CreateInScene("StartupCanvas", scene);
    canvas->AddComponent<Platform::Canvas>();
    canvas->AddComponent<Platform::CanvasScaler>()->set_referenceResolution(Layout::kReference);
    // The back key here asks before quitting, like everywhere else in the game.
    canvas->AddComponent<Kelda::QuitMenu>();

    GameObject* background = Node("Background", canvas);
    Fill(background);
    AddImage(background, nullptr, kFadeColor);

    GameObject* title = Node("Title", canvas);
    Place(title, {540, 700}, {900, 140}, Anchor::kCenter);
    AddText(title, "Wordwheel", 110, Color::white());

    GameObject* percent = Node("LoadingPercent", canvas);
    Place(percent, {540, 1060}, {600, 80}, Anchor::kCenter);
    AddText(percent, "", 44, Color::white());
    percent->AddComponent<Kelda::SceneManagement::LoadingPercent>();

    GameObject* track = Node("LoadingBar", canvas);
    Place(track, {540, 1160}, {720, 16}, Anchor::kCenter);
    AddImage(track, nullptr, Color(1, 1, 1, 0.18f));
    GameObject* bar = Node("bar", track);
    Fill(bar);
    Platform::Image* fill = AddImage(bar, nullptr, Color::FromRgb(0x2f9e6e));
    fill->set_type(Platform::Image::Type::Filled);
    fill->set_fillMethod(Platform::Image::FillMethod::Horizontal);
    fill->set_fillAmount(0);
    bar->AddComponent<Kelda::SceneManagement::LoadingIndicator>();
}

void RegisterStartupMethods() {
    using Kelda::Localization::LocalizationManager;
    Kelda::SceneManagement::SceneLoaderBase::SetFallbackFirstScene(kGameSceneName);
    Kelda::StaticStartup::Register("SceneLoaderBase", [] {
        Kelda::StaticStartup::Done("SceneLoaderBase");
        Kelda::SceneManagement::SceneLoaderBase::Startup();
    });
    // The game's pictures are drawn on a worker while the start-up scene fades; the game scene
    // is built once they are there.
    Kelda::StaticStartup::Register("GamePictures", [] {
        Kelda::StaticStartup::Done("GamePictures");
        Kelda::LoadableRegistry::Add(std::make_shared<PicturesLoadable>());
    });
    // The text table is a loadable of the first transition: the home screen opens with it.
    Kelda::StaticStartup::Register("TextTableLoadable", [] {
        Kelda::StaticStartup::Done("TextTableLoadable");
        Kelda::LoadableRegistry::Add(std::make_shared<Kelda::Localization::TextTableLoadable>());
    });
    // The remote values' first fetch is a loadable of the first transition: the home screen opens
    // with the fetched values, or after the loader's time limit with the cached ones.
    Kelda::StaticStartup::Register("RemoteConfig", [] {
        Kelda::StaticStartup::Done("RemoteConfig");
        Kelda::RemoteConfig::UpdateWhileSceneLoading();
    });
    // The framework's panels and loader messages read the text tables.
    Kelda::FrameworkTexts::SetLookup([](std::string_view key, std::string_view fallback) {
        return LocalizationManager::GetString(key, fallback);
    });
    Kelda::FrameworkTexts::SetLanguageQuery(
        [] { return static_cast<int32_t>(LocalizationManager::GetLanguage()); });
}

}  // namespace Wordwheel::Scenes
