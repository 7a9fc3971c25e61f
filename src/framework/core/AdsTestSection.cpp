// AdsTestSection.cpp: the advertising section's blocks and its listeners.
#include "framework/core/AdsTestSection.h"

#include "framework/core/CanvasBuilder.h"
#include "framework/core/HiddenMenuExtensions.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Text.h"

namespace Kelda {
namespace {

// Adds a block of ad test controls to the hidden menu and keeps its text in step with the ads
// target. Register stores the target and hands Build and Closed to HiddenMenuExtensions under one
// key. Build draws the rows and, on the first build after opening, saves the interstitial interval
// and subscribes OnAdEvent. From then on an ad event rewrites the cached lines and pushes them to
// the labels, until Closed puts the interval back and unsubscribes. The button callbacks read the
// target from the shared State at press time, so a press after Unregister does nothing.
constexpr const char* kTarget = "Kelda::ADS::AdsManager.AdsTestSection";
constexpr float kWidth = CanvasBuilder::kReference.x;

// Both arrays are indexed by the numeric value of AdsTestFormat, so their size of 3 must grow
// together with that enum.
struct State {
    IAdsTestTarget* target = nullptr;
    // Meaningful only while open is true: Build fills it before setting the interval to 0, and
    // Closed writes it back.
    float savedInterval = 0;
    bool open = false;
    // Held through Ref so that a text destroyed with the menu reads as null and ShowLines skips
    // it.
    Platform::Ref<Platform::Text> labels[3];
    std::string lines[3][2];  // the state line and the last-network line of each format
};

State& S() {
    static State s;
    return s;
}

void ShowLines(AdsTestFormat f) {
    const int i = static_cast<int>(f);
    if (Platform::Text* t = S().labels[i].get())
        t->set_text(S().lines[i][0] + "\n" + S().lines[i][1]);
}

// The first line comes from the event itself; the second is asked of the target again, because the
// event may have changed which network served last. The lines are stored even when no label is
// alive, and the next Build replaces them with the target's current state.
void OnAdEvent(AdsTestFormat format, AdsTestEvent event, const std::string& detail) {
    const int i = static_cast<int>(format);
    S().lines[i][0] = AdsTestSection::EventText(format, event, detail);
    if (S().target)
        S().lines[i][1] = AdsTestSection::LastText(format, S().target->lastNetwork(format));
    ShowLines(format);
}

}  // namespace

const char* ToString(AdsTestFormat format) {
    switch (format) {
        case AdsTestFormat::Interstitial:
            return "Interstitial";
        case AdsTestFormat::Rewarded:
            return "Rewarded";
        case AdsTestFormat::Banner:
            return "Banner";
    }
    return "Ad";
}

std::string AdsTestSection::EventText(AdsTestFormat format, AdsTestEvent event,
                                      const std::string& detail) {
    switch (event) {
        case AdsTestEvent::Loaded:
            return "Ready";
        case AdsTestEvent::LoadFailed:
            return "Failed: " + detail;
        case AdsTestEvent::Shown:
            return detail.empty() ? "Visible" : "Visible (" + detail + ")";
        case AdsTestEvent::ShowFailed:
            return "Show failed: " + detail;
        case AdsTestEvent::Clicked:
            return "Clicked";
        case AdsTestEvent::Closed:
            // Each event replaces the whole state line, so the last one raised wins: a rewarded ad
            // that raises Closed and then RewardReceived ends on "Reward received".
            return format == AdsTestFormat::Rewarded ? "Reward failed" : "Completed";
        case AdsTestEvent::RewardReceived:
            return "Reward received";
        case AdsTestEvent::RewardFailed:
            return "Reward failed";
    }
    return "";
}

std::string AdsTestSection::LastText(AdsTestFormat format, const std::string& network) {
    const std::string name = ToString(format);
    return network.empty() ? "Last " + name + " information not found"
                           : "Last " + name + ": " + network;
}

void AdsTestSection::Register(IAdsTestTarget* target) {
    // Runs before the new target is stored, so that a previous target gets its interval back and
    // loses the listener. It also means that registering null simply unregisters.
    Unregister();
    if (!target) return;
    S().target = target;
    Extension block;
    block.type = HiddenMenuExtension::GUIBlock;
    block.target = kTarget;
    block.block = &AdsTestSection::Build;
    HiddenMenuExtensions::Register(block);
    Extension closed;
    closed.type = HiddenMenuExtension::OnClosed;
    closed.target = kTarget;
    closed.closed = &AdsTestSection::Closed;
    HiddenMenuExtensions::Register(closed);
}

void AdsTestSection::Unregister() {
    // Must come before the target is cleared: Closed needs that pointer to restore the interval
    // and remove the listener.
    if (S().open) Closed();
    HiddenMenuExtensions::Unregister(kTarget);
    S().target = nullptr;
}

// The height passed in is the y at which this block starts, and the result is the y for whatever
// follows. The title takes 42 and the five rows 70 each, so a start of 100 returns 492. Without a
// target nothing is drawn and the height comes back unchanged.
float AdsTestSection::Build(Platform::GameObject* content, float height) {
    IAdsTestTarget* ads = S().target;
    if (!ads) return height;
    // Build may run again while the menu is open. Without this guard the second run would save the
    // 0 set below as the interval to restore, and would add the listener again.
    if (!S().open) {
        S().savedInterval = ads->interstitialInterval();
        ads->OnAdEvent().Add(&OnAdEvent);
        S().open = true;
    }
    ads->set_interstitialInterval(0);
    // The banner sits at the bottom: keep the content clear of it.
    if (!ads->bannerAtTop())
        if (Platform::GameObject* view = content->parent())
            view->transform()->set_anchorMin({0, 0.17f});

    CanvasBuilder::Label(CanvasBuilder::Element("AdsTitle", content, {20, height, kWidth - 40, 32}),
                         "- - - ADS - - -", 30);
    height += 42;
    for (AdsTestFormat f :
         {AdsTestFormat::Interstitial, AdsTestFormat::Rewarded, AdsTestFormat::Banner}) {
        const int i = static_cast<int>(f);
        S().lines[i][0] = ads->state(f).empty() ? "Not loaded" : ads->state(f);
        S().lines[i][1] = LastText(f, ads->lastNetwork(f));
        Platform::GameObject* text = CanvasBuilder::Element(std::string("Ads") + ToString(f),
                                                            content, {20, height, 600, 60});
        // The label starts empty because ShowLines, called next, is the one place that joins the
        // two lines. Storing the new Ref also points later events at the text built last.
        S().labels[i] = Platform::Ref<Platform::Text>(
            CanvasBuilder::Label(text, "", 24, {1, 1, 1, 1}, Platform::TextAnchor::MiddleLeft));
        ShowLines(f);
        if (f != AdsTestFormat::Banner) {
            CanvasBuilder::Button(content, ToString(f), {640, height, 420, 60}, [f] {
                if (S().target) S().target->Show(f);
            });
            height += 70;
            continue;
        }
        CanvasBuilder::Toggle(content, "Banner", {640, height, 420, 60}, ads->bannerVisible(),
                              [](bool on) {
                                  if (S().target) S().target->SetBannerVisible(on);
                              });
        height += 70;
        // Four equal columns: the reference width less 20 at each side and three gaps of 10, so
        // (1080 - 40 - 30) / 4 = 252.5.
        const float w = (kWidth - 40 - 30) / 4;
        // The handler is empty on purpose of use: flipping this switch moves nothing by itself,
        // and its value is read when one of the position buttons is pressed.
        auto* top = CanvasBuilder::Toggle(content, "Ad Bot|Top", {20, height, w, 60},
                                          ads->bannerAtTop(), [](bool) {});
        Platform::Ref<Platform::Toggle> topRef(top);
        const char* names[] = {"Ad Left", "Ad Center", "Ad Right"};
        // Column 0 holds the toggle, so button h sits in column h + 1, while h - 1 gives the -1, 0
        // or 1 that MoveBanner takes. For "Ad Right" h is 2: x is 20 + 262.5 * 3 = 807.5 and the
        // argument is 1.
        for (int h = 0; h < 3; ++h)
            CanvasBuilder::Button(content, names[h],
                                  {20 + (w + 10) * static_cast<float>(h + 1), height, w, 60},
                                  [h, topRef] {
                                      if (S().target)
                                          S().target->MoveBanner(topRef && topRef->isOn(), h - 1);
                                  });
        height += 70;
    }
    const int debuggers = ads->debuggerCount();
    // ValidateAd shares the row with the debuggers, so with no debuggers the divisor below is
    // still 1 and the button is 1040 wide. With two debuggers there are three buttons of (1040 -
    // 20) / 3 = 340.
    const int buttons = debuggers + 1;
    const float w =
        (kWidth - 40 - 10 * static_cast<float>(buttons - 1)) / static_cast<float>(buttons);
    for (int d = 0; d < debuggers; ++d)
        CanvasBuilder::Button(content, "Open Debugger " + std::to_string(d),
                              {20 + (w + 10) * static_cast<float>(d), height, w, 60}, [d] {
                                  if (S().target) S().target->OpenDebugger(d);
                              });
    CanvasBuilder::Button(content, "ValidateAd",
                          {20 + (w + 10) * static_cast<float>(debuggers), height, w, 60}, [] {
                              if (S().target) S().target->ValidateAd();
                          });
    return height + 70;
}

void AdsTestSection::Closed() {
    // Both the menu's closing and Unregister lead here, so a second call must not write the saved
    // interval over a newer one.
    if (!S().open) return;
    S().open = false;
    if (IAdsTestTarget* ads = S().target) {
        ads->set_interstitialInterval(S().savedInterval);
        ads->OnAdEvent().Remove(&OnAdEvent);
    }
    for (auto& label : S().labels) label.Reset();
}

}  // namespace Kelda
