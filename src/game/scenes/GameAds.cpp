// GameAds.cpp: the game's advertising composition.
#include "game/scenes/GameAds.h"

#include <string>

#include "framework/ads/AdsInterop.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/HouseAdsService.h"
#include "framework/audio/AudioControllerBase.h"
#include "framework/core/HiddenInformation.h"
#include "framework/core/StaticStartup.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/SceneLoader.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/GameSounds.h"
#include "game/scenes/GameSprites.h"
#include "game/scenes/GameTexts.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/SceneBuilding.h"
#include "game/scenes/SmallBannerLifecycle.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "puzzle/model/Catalogue.h"
#include "puzzle/model/GameController.h"
#include "shell/Screen.h"
#include "shell/SoundManager.h"

namespace Wordwheel::Scenes {
namespace {

using Kelda::ADS::AdsManager;

// The game's adverts for its own packs: every text of them is here.
std::vector<Kelda::ADS::HouseCreative> PackCreatives(const Tessary::WordDataPack& pack) {
    std::vector<Kelda::ADS::HouseCreative> out;
    for (const Tessary::PackInfo& p : pack.packInfos) {
        Kelda::ADS::HouseCreative c;
        std::string lower;
        for (char ch : p.packName)
            lower += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
        c.id = "pack_" + lower;
        std::string upper;
        for (char ch : p.packName)
            upper += static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
        c.title = upper;
        // The line is written in the language loaded when the ads' scene is built.
        std::string line = Kelda::Localization::LocalizationManager::GetString(
            "menu/ad_pack_line", "Play the {0} pack in Wordwheel");
        const std::string name = Kelda::Localization::LocalizationManager::GetString(
            TextKeys::kPackPrefix + p.packName, p.packName);
        if (const size_t at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, name);
        c.line = line;
        c.art = LoadContentSprite(p.background);
        c.color = p.color;
        out.push_back(std::move(c));
    }
    return out;
}

void BannerLifecycleStartup() {
    Kelda::StaticStartup::Done("SmallBannerLifecycle");
    AdsManager::InstallBannerLifecycle(std::make_unique<SmallBannerLifecycle>());
}

// The diagnostics menu's top row of controls lies where the game's banner sits: while the menu
// is open the banner moves to the bottom, still shown for the menu's own banner tests.
void BannerOutOfTheMenusWay() {
    Kelda::SceneManagement::SceneLoader::OverrideBannerSettings(
        std::nullopt, Kelda::ADS::AdPosition::BottomCenter);
}

// A game scene entered without a transition (back from the diagnostics menu) has no fade to end
// the banner requests made for the scene before it: its own rules apply from its first frame.
class BannerSceneRules : public Platform::Behaviour {
public:
    void Start() override {
        if (!Kelda::SceneManagement::SceneLoaderBase::IsLoadingLevel())
            AdsManager::RefreshSmallBannerForCurrentScene();
    }
};

// Keeps the controller subscribed to the interstitial-shown notification while it is enabled.
class InterstitialCountdownLink : public Platform::Behaviour {
public:
    Platform::Ref<Tessary::GameController> controller;

    void OnEnable() override { AdsManager::OnInterstitialShown() += Listener(); }
    void OnDisable() override { AdsManager::OnInterstitialShown() -= Listener(); }

private:
    Kelda::Action Listener() {
        const Platform::Ref<Tessary::GameController> gc = controller;
        return Kelda::Action(this, 1, [gc] {
            if (Tessary::GameController* c = gc.get()) c->OnInterstellarShown();
        });
    }
};

// Re-lays out the screens when the banner comes onto the screen or leaves it.
class BannerLayoutLink : public Platform::Behaviour {
public:
    std::vector<Platform::Ref<Orlune::AdjustRectForSafeArea>> screens;

    void LateUpdate() override {
        const bool on = BannerOnScreen();
        if (on == laidOutFor_) return;
        laidOutFor_ = on;
        for (auto& s : screens)
            if (Orlune::AdjustRectForSafeArea* screen = s.get()) screen->Adjust();
    }

private:
    bool laidOutFor_ = false;
};

// The ads play muted while the game's sound effects are off or the listener volume is silent.
class AdsMuteLink : public Platform::Behaviour {
public:
    void LateUpdate() override {
        Orlune::SoundManager* sounds = Orlune::SoundManager::Instance();
        Kelda::ADS::AdsInterop::set_muteSounds((sounds && !sounds->IsSoundEffectsOn()) ||
                                               Kelda::Audio::AudioControllerBase::AdsMuteSounds());
    }
};

}  // namespace

bool BannerOnScreen() {
    Kelda::ADS::IAdBannerView* view = AdsManager::bannerView();
    return AdsManager::IsAdsEnabled() && view && view->IsActive();
}

void AddPrivacyChoices(Platform::GameObject* settingsPanel) {
    if (!settingsPanel) return;
    namespace L = MenuLayout;
    using namespace Build;
    Platform::GameObject* go = Node("privacy_choices", settingsPanel);
    PlaceInParent(go, {0, L::kSettingsPanelSize.y / 2 - L::kLinkFirstFromTop - 2 * L::kLinkSpacing},
                  L::kLinkSize);
    Platform::Image* hit = AddImage(go, nullptr, Platform::Color::clear(), false, true);
    auto* button = go->AddComponent<Platform::Button>();
    button->set_targetGraphic(hit);
    AddClickSound(button);
    button->onClick().AddListener([] { AdsManager::ReopenConsent(); });
    Platform::GameObject* text = Node("label", go);
    Fill(text);
    AddText(text, "Privacy choices", L::kPopupTextSize, MenuLook::kLink);
    LocalizeText(text, TextKeys::kPrivacyChoices, false);
}

void InstallAds(const Kelda::ADS::HouseAdsSettings& settings) {
    AdsManager::SetService(std::make_unique<Kelda::ADS::HouseAdsService>(settings));
    Kelda::StaticStartup::Register("SmallBannerLifecycle", &BannerLifecycleStartup);
}

void ConnectAds(Platform::Scene scene, Tessary::GameController* controller,
                const Tessary::WordDataPack& pack,
                const std::vector<Orlune::AdjustRectForSafeArea*>& screens) {
    if (auto* house = dynamic_cast<Kelda::ADS::HouseAdsService*>(AdsManager::service()))
        house->SetCreatives(PackCreatives(pack));
    Platform::GameObject* go = Platform::GameObject::CreateInScene("Ads", scene);
    if (controller) {
        controller->hooks.showInterstitial = [] { AdsManager::ShowInterstitial(); };
        controller->hooks.adsEnabled = [] { return AdsManager::IsAdsEnabled(); };
        controller->gameObject()->AddComponent<InterstitialCountdownLink>()->controller =
            controller;
    }
    auto* layout = go->AddComponent<BannerLayoutLink>();
    for (Orlune::AdjustRectForSafeArea* s : screens) {
        if (!s) continue;
        s->adsEnabled = &BannerOnScreen;
        layout->screens.emplace_back(s);
    }
    go->AddComponent<AdsMuteLink>();
    go->AddComponent<BannerSceneRules>();
    Kelda::HiddenInformation::onOpening().Add(&BannerOutOfTheMenusWay);
}

}  // namespace Wordwheel::Scenes
