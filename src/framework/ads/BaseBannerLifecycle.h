// BaseBannerLifecycle.h: when the banner is on screen and where: per-scene rules, explicit
// show/hide/position requests that last until the next transition, hiding while the screen is
// faded, and stepping back (through the ordered-views registry, at the lowest order) whenever
// a full-screen panel or a full-screen ad covers the screen.
//
// SmallBannerAdLifecycle is the framework's kind, installed by the ads manager; a game derives
// from it for its per-scene tables. Replacing the installed lifecycle hands over its state.
//
// Every lifecycle is one of the fade panel's receivers (ServiceFade) from construction to
// destruction: the panel tells it when a transition begins to darken the screen and when the
// screen is fully visible again.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <typeinfo>

#include "framework/ads/AdTypes.h"
#include "framework/core/IOrderedView.h"
#include "framework/core/ServiceFade.h"

namespace Kelda::ADS {

class BaseBannerLifecycle : public IOrderedView, public IFadeCallbackReceiver {
public:
    BaseBannerLifecycle();
    ~BaseBannerLifecycle() override;
    BaseBannerLifecycle(const BaseBannerLifecycle&) = delete;
    BaseBannerLifecycle& operator=(const BaseBannerLifecycle&) = delete;

    // Takes over the state of the lifecycle it replaces.
    void CopyStateFrom(const BaseBannerLifecycle& previous);

    // True for any lifecycle of exactly the same type.
    virtual bool Equals(const BaseBannerLifecycle& other) const {
        return typeid(*this) == typeid(other);
    }
    virtual size_t GetHashCode() const { return typeid(*this).hash_code(); }
    void OnScreenBeganToGetDark() override;
    void OnScreenBecameFullyVisible() override;
    void OnVisibilityChanged(bool visible) override;
    virtual bool IsVisibleOnScene(const std::string& sceneName) const;
    virtual int32_t GetVisibleOrder() const { return std::numeric_limits<int32_t>::min(); }
    virtual AdPosition GetPositionOnScene(const std::string& sceneName) const;
    virtual AdPosition GetPositionOnScreenFade() const { return AdPosition::Undefined; }

    // --- Called by the ads manager ---
    void Show();
    void Hide();
    void SetPositionInternal(AdPosition position);
    void RefreshForCurrentScene();
    void RestoreImpression();
    bool IsVisible() const { return visibleNow; }

    uint8_t visibleByAPI = 0;  // 0 rules, 1 forced visible, 2 forced hidden (until the scene ends)
    AdPosition positionByAPI = AdPosition::Undefined;
    bool visibleNow = false;
    bool shouldVisible = false;
    bool screenIsFaded = false;

protected:
    bool IsVisible(const std::string& sceneName) const;
    AdPosition GetPosition(const std::string& sceneName) const;
    void ShowInternal();
    void HideInternal();
    bool IsAllowedToShow() const;
};

class SmallBannerAdLifecycle : public BaseBannerLifecycle {};

}  // namespace Kelda::ADS
