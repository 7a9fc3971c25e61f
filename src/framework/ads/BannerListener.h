// BannerListener.h: the base of components that follow the banner's size and position: told at
// once when enabled, and again whenever ads are switched on or off and the banner shows or
// hides, with the banner's size in pixels and the anchor of its position ((0, 0) and (0.5, 0)
// while it is not on screen).
#pragma once

#include "framework/ads/AdTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Kelda::ADS {

class BannerListener : public Platform::Behaviour {
public:
    // The anchor of a banner position: top centre (0.5, 1), top left (0, 1), top right (1, 1),
    // bottom centre (0.5, 0), bottom left (0, 0), bottom right (1, 0); others (0, 0).
    static Platform::Vector2 AnchorOf(AdPosition position);

    void OnEnable() override;
    void OnDisable() override;
    // Reads the banner's state and calls BannerUpdated.
    void UpdateBanner();

protected:
    virtual void BannerUpdated(Platform::Vector2 sizeInPixels, Platform::Vector2 anchor) = 0;
};

}  // namespace Kelda::ADS
