// AdsFixture.h: a fresh engine and framework with the house-ads service installed on a phone,
// its preferences in a temporary folder (removed afterwards), 1/60 s frames, and helpers that
// run the ad flow frame by frame.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "framework/ads/AdsManager.h"
#include "framework/ads/HouseAdViews.h"
#include "framework/ads/HouseAdsService.h"
#include "framework/core/ServiceFade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/Application.h"
#include "platform/services/PlayerPrefs.h"
#include "support/FrameworkFixture.h"
#include "support/PanelTemplates.h"

namespace TestSupport {

class AdsFixture : public FrameworkFixture {
protected:
    AdsFixture() {
        // The fade panel's receivers first: the manager's fresh lifecycle registers itself.
        Kelda::ServiceFade::ResetForTests();
        Kelda::ADS::AdsManager::ResetForTests();
        backend().set_frameStep(1.0 / 60.0);
        // The stored consent and counts start empty in the fixture's own data folder.
        Platform::PlayerPrefs::Reload();
        Platform::Application::SetPlatform(Platform::RuntimePlatform::Android);
        settings.consent_required = false;
        settings.load_latency = 0.5f;
        settings.interstitial_countdown = 1.0f;
        settings.rewarded_countdown = 2.0f;
    }
    ~AdsFixture() override {
        Kelda::ADS::AdsManager::ResetForTests();
        Platform::SceneManager::DestroyAll();
        Platform::PlayerPrefs::Reload();
        Platform::Application::ResetForTests();
    }

    // Installs the service with `settings`.
    Kelda::ADS::HouseAdsService* Install() {
        auto service = std::make_unique<Kelda::ADS::HouseAdsService>(settings);
        Kelda::ADS::HouseAdsService* raw = service.get();
        Kelda::ADS::AdsManager::SetService(std::move(service));
        return raw;
    }
    // Installs, creates the manager and lets the first loads finish.
    Kelda::ADS::HouseAdsService* Ready() {
        Kelda::ADS::HouseAdsService* s = Install();
        Kelda::ADS::AdsManager::CreateManager();
        Seconds(settings.load_latency + 0.1f);
        return s;
    }
    // Frames for that many seconds (real and game time alike at time scale 1).
    void Seconds(float s) { engine().RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }

    static Kelda::ADS::HouseFullScreenAd* ShownAd() {
        Platform::GameObject* go = Platform::GameObject::Find("HouseFullScreenAd");
        return go ? go->GetComponent<Kelda::ADS::HouseFullScreenAd>() : nullptr;
    }
    static Kelda::ADS::HouseConsentDialog* ConsentDialog() {
        Platform::GameObject* go = Platform::GameObject::Find("HouseConsentDialog");
        return go ? go->GetComponent<Kelda::ADS::HouseConsentDialog>() : nullptr;
    }

    Kelda::ADS::HouseAdsSettings settings;
};

// The ads with the scene loader: the fade panel built from its template, the scenes "Menu"
// and "Main_Grid" registered, "Menu" loaded.
class AdsSceneFlowFixture : public AdsFixture {
protected:
    AdsSceneFlowFixture() {
        // The scene flow's reset drops the fade receivers: the manager starts afresh after it.
        ResetSceneFlow();
        Kelda::ADS::AdsManager::ResetForTests();
        RegisterPanelTemplates();
        for (const char* name : {"Menu", "Main_Grid"})
            Platform::SceneManager::RegisterScene(name, [](Platform::Scene) {});
        Platform::SceneManager::LoadScene("Menu");
        engine().Step();
    }
    ~AdsSceneFlowFixture() override { ResetSceneFlow(); }

    // Frames until the loader is idle and the fade panel gone, at most `frames`.
    bool RunToVisible(int frames = 1200) {
        for (int i = 0; i < frames; ++i) {
            if (!Kelda::SceneManagement::SceneLoaderBase::IsLoadingLevel() &&
                !Kelda::ServiceFade::IsShown() && !Kelda::ServiceFade::IsFading())
                return true;
            engine().Step();
        }
        return false;
    }
};

}  // namespace TestSupport
