// AdsTestTarget.h: the ads manager's answer to the diagnostics menu's advertising section: each
// format's state and last network, test shows, the banner's switch and place, and the format
// events the section lists while it is open.
//
// Connection: AdsManager::CreateManager registers the one instance with AdsTestSection once the
// service's manager exists; AdsManager::ResetForTests unregisters it. Main thread only.
#pragma once

#include <string>

#include "framework/core/AdsTestSection.h"

namespace Kelda::ADS {

class AdsTestTarget : public IAdsTestTarget {
public:
    static AdsTestTarget& Instance();
    // Registers with the diagnostics menu (once) and follows the manager's events.
    static void Attach();
    static void Detach();

    float interstitialInterval() const override;
    void set_interstitialInterval(float seconds) override;
    bool bannerAtTop() const override;
    bool bannerVisible() const override;
    std::string state(AdsTestFormat format) const override;
    std::string lastNetwork(AdsTestFormat format) const override;
    void Show(AdsTestFormat format) override;
    void SetBannerVisible(bool visible) override;
    void MoveBanner(bool top, int horizontal) override;
    int debuggerCount() const override { return 0; }
    void OpenDebugger(int) override {}
    void ValidateAd() override;
    SafeEvent<void(AdsTestFormat, AdsTestEvent, const std::string&)>& OnAdEvent() override;

    // Raised by the ads manager's callbacks for each format event.
    static void Raise(AdsTestFormat format, AdsTestEvent event, const std::string& detail = "");
};

}  // namespace Kelda::ADS
