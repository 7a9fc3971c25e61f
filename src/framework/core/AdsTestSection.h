// AdsTestSection.h: the advertising test section of the diagnostics menu, built against the
// small interface below so the ads manager only has to answer it: each format's state and last
// network, buttons that show an interstitial or a rewarded ad, the banner's switch and position,
// the mediation debuggers and the integration check.
//
// While the menu is open the interstitial interval is 0 (so test ads show at once); closing
// the menu restores it and removes every listener the section added.
//
// Connection: the ads manager calls AdsTestSection::Register(itself) once it exists, and
// Unregister() when it goes away. Main thread only.
#pragma once

#include <string>

#include "framework/core/SafeEvent.h"
#include "platform/core/GameObject.h"

namespace Kelda {

enum class AdsTestFormat { Interstitial, Rewarded, Banner };
enum class AdsTestEvent {
    Loaded,
    LoadFailed,
    Shown,
    ShowFailed,
    Clicked,
    Closed,
    RewardReceived,
    RewardFailed
};

const char* ToString(AdsTestFormat format);

class IAdsTestTarget {
public:
    virtual ~IAdsTestTarget() = default;
    virtual float interstitialInterval() const = 0;
    virtual void set_interstitialInterval(float seconds) = 0;
    virtual bool bannerAtTop() const = 0;
    virtual bool bannerVisible() const = 0;
    // The format's state now ("Ready", or "" when nothing is known yet).
    virtual std::string state(AdsTestFormat format) const = 0;
    // The network that last served the format, "" when none is known.
    virtual std::string lastNetwork(AdsTestFormat format) const = 0;
    virtual void Show(AdsTestFormat format) = 0;  // interstitial or rewarded
    virtual void SetBannerVisible(bool visible) = 0;
    // horizontal: -1 left, 0 centre, 1 right.
    virtual void MoveBanner(bool top, int horizontal) = 0;
    virtual int debuggerCount() const = 0;
    virtual void OpenDebugger(int index) = 0;
    virtual void ValidateAd() = 0;
    // Raised by the ads manager for every format event; detail is the error, or
    // "network, placement" for a shown ad (either part may be empty).
    virtual SafeEvent<void(AdsTestFormat, AdsTestEvent, const std::string& detail)>&
    OnAdEvent() = 0;
};

class AdsTestSection {
public:
    static void Register(IAdsTestTarget* target);
    static void Unregister();
    // The block text of an event ("Ready", "Failed: no fill", "Visible (net, place)", ...).
    static std::string EventText(AdsTestFormat format, AdsTestEvent event,
                                 const std::string& detail);
    // "Last " + format + ": " + network, or "Last " + format + " information not found".
    static std::string LastText(AdsTestFormat format, const std::string& network);

    // The GUIBlock and OnClosed extensions (public for tests).
    static float Build(Platform::GameObject* content, float height);
    static void Closed();
};

}  // namespace Kelda
