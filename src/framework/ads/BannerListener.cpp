// BannerListener.cpp: following the banner's events.
#include "framework/ads/BannerListener.h"

#include "framework/ads/AdsManager.h"

namespace Kelda::ADS {
namespace {
// Passes the banner's size and anchor on to a derived component while it is enabled. OnEnable
// reports the current state and then subscribes to three manager events, each of which leads back
// to UpdateBanner; OnDisable removes the same three. The tags, paired with this, identify each
// subscription.
constexpr uintptr_t kEnabledTag = 1, kShownTag = 2, kHiddenTag = 3;
}

Platform::Vector2 BannerListener::AnchorOf(AdPosition position) {
    switch (position) {
        case AdPosition::TopCenter:
            return {0.5f, 1};
        case AdPosition::TopLeft:
            return {0, 1};
        case AdPosition::TopRight:
            return {1, 1};
        case AdPosition::BottomCenter:
            return {0.5f, 0};
        case AdPosition::BottomLeft:
            return {0, 0};
        case AdPosition::BottomRight:
            return {1, 0};
        default:
            return {0, 0};
    }
}

void BannerListener::OnEnable() {
    // Reports first, because the events only tell of later changes.
    UpdateBanner();
    AdsManager::OnAdsEnabled() +=
        Delegate<void(bool)>(this, kEnabledTag, [this](bool) { UpdateBanner(); });
    AdsManager::OnBannerShown() += Action(this, kShownTag, [this] { UpdateBanner(); });
    AdsManager::OnBannerHidden() += Action(this, kHiddenTag, [this] { UpdateBanner(); });
}

void BannerListener::OnDisable() {
    // The body is empty because removal relies on the same owner and tag as in OnEnable, not on
    // the lambda.
    AdsManager::OnAdsEnabled() -= Delegate<void(bool)>(this, kEnabledTag, [](bool) {});
    AdsManager::OnBannerShown() -= Action(this, kShownTag, [] {});
    AdsManager::OnBannerHidden() -= Action(this, kHiddenTag, [] {});
}

// Reads everything afresh from the manager, so the order in which events arrive does not matter.
void BannerListener::UpdateBanner() {
    if (AdsManager::GetBannerVisible())
        BannerUpdated(AdsManager::GetBannerSizeInPX(), AnchorOf(AdsManager::GetAdPos()));
    else
        BannerUpdated({0, 0}, {0.5f, 0});
}

}  // namespace Kelda::ADS
