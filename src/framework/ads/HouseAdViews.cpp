// HouseAdViews.cpp: building the house-ads service's views on their own overlay canvases.
#include "framework/ads/HouseAdViews.h"

#include <cmath>
#include <cstdio>

#include "framework/core/BackKeyDispatcher.h"
#include "framework/core/FrameworkTexts.h"
#include "framework/core/ServiceContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Kelda::ADS {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::Vector2;

// Every text the views show, from the text tables in the player's language when the views are
// built; a count is written where the text has "{0}".
namespace Texts {
// Builds three overlay views in code: a full-screen ad, a banner strip and a consent dialog. Each
// gets its own canvas from MakeCanvas, filled with the small helpers below, and its texts are
// fetched once, or on each refresh for the countdown. The full-screen ad is driven by Update,
// which counts time, reports the reward and refreshes the text and close button. Its Close and the
// dialog's Answer each act once, destroy the view and then call the owner's callback. Callbacks
// are assigned after Create returns, so they are tested before use.
std::string AdLabel() {
    return FrameworkTexts::Get("panel/ad_label", "AD", "РЕКЛАМА");
}
std::string CloseIn() {
    return FrameworkTexts::Get("panel/ad_close_in", "Close in {0}", "Закрыть через {0}");
}
std::string RewardIn() {
    return FrameworkTexts::Get("panel/ad_reward_in", "Reward in {0}", "Награда через {0}");
}
std::string RewardEarned() {
    return FrameworkTexts::Get("panel/ad_reward_earned", "Reward earned!", "Награда получена!");
}
std::string Close() {
    return FrameworkTexts::Get("panel/ad_close", "CLOSE", "ЗАКРЫТЬ");
}
std::string ConsentTitle() {
    return FrameworkTexts::Get("panel/consent_title", "Your privacy", "Ваша конфиденциальность");
}
std::string ConsentBody() {
    return FrameworkTexts::Get(
        "panel/consent_body",
        "Wordwheel shows ads to stay free. May we use your data to choose the ads you see? "
        "You can change your answer at any time in Settings.",
        "Wordwheel бесплатна благодаря рекламе. Можно ли использовать ваши данные, чтобы "
        "подбирать для вас рекламу? Ответ можно изменить в любой момент в настройках.");
}
std::string Accept() {
    return FrameworkTexts::Get("panel/consent_accept", "ACCEPT", "ПРИНЯТЬ");
}
std::string Decline() {
    return FrameworkTexts::Get("panel/consent_decline", "DECLINE", "ОТКЛОНИТЬ");
}
}  // namespace Texts

// Layout numbers in this file are in units of this 1080 by 1920 reference screen; the canvas
// scaler fits them to the real one.
constexpr Vector2 kReference{1080, 1920};
constexpr Color kDim{0, 0, 0, 0.85f};
constexpr Color kInk = Color::FromRgb(0x1d2b2a);
constexpr Color kQuiet = Color::FromRgb(0xe3e9ec);

GameObject* MakeCanvas(const char* name, int order) {
    // Created under the service container, with the order deciding which canvas is drawn over
    // which.
    GameObject* go = GameObject::Create(name, ServiceContainer::container());
    auto* canvas = go->AddComponent<Platform::Canvas>();
    canvas->set_sortingOrder(order);
    auto* scaler = go->AddComponent<Platform::CanvasScaler>();
    scaler->set_uiScaleMode(Platform::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution(kReference);
    return go;
}

GameObject* Child(const char* name, GameObject* parent) {
    return GameObject::Create(name, parent);
}

void Stretch(GameObject* go) {
    go->transform()->StretchToParent();
}

// Centred `offset` from the parent's centre (y up), `size` big.
void Center(GameObject* go, Vector2 offset, Vector2 size) {
    Platform::RectTransform* t = go->transform();
    // Both anchors and the pivot sit at the middle, which makes size_delta the plain size and the
    // anchored position the distance between the two centres.
    t->set_anchorMin({0.5f, 0.5f});
    t->set_anchorMax({0.5f, 0.5f});
    t->set_pivot({0.5f, 0.5f});
    t->set_sizeDelta(size);
    t->set_anchoredPosition(offset);
}

// raycast decides whether the image takes taps. Dims, cards and button faces do; labels laid over
// them do not.
Platform::Image* AddImage(GameObject* go, std::shared_ptr<const Platform::Sprite> sprite,
                          Color color, bool raycast) {
    auto* image = go->AddComponent<Platform::Image>();
    image->set_sprite(std::move(sprite));
    image->set_color(color);
    image->set_raycastTarget(raycast);
    return image;
}

Platform::Text* AddText(GameObject* go, const std::string& text, int size, Color color) {
    auto* t = go->AddComponent<Platform::Text>();
    t->set_text(text);
    t->set_fontSize(size);
    t->set_color(color);
    t->set_alignment(Platform::TextAnchor::MiddleCenter);
    t->set_horizontalOverflow(Platform::HorizontalWrapMode::Wrap);
    // Text never takes taps, so a tap on a button's label reaches the button's face beneath it.
    t->set_raycastTarget(false);
    return t;
}

Platform::Button* AddButton(GameObject* parent, const char* name, Vector2 offset, Vector2 size,
                            const std::string& label, Color face, Color ink,
                            std::function<void()> action) {
    GameObject* go = Child(name, parent);
    Center(go, offset, size);
    auto* button = go->AddComponent<Platform::Button>();
    // The image is both the visible face and the tap area, so it is added with raycast on.
    button->set_targetGraphic(AddImage(go, nullptr, face, true));
    button->onClick().AddListener(std::move(action));
    GameObject* text = Child("label", go);
    Stretch(text);
    AddText(text, label, 52, ink);
    return button;
}

std::string Format(std::string pattern, int n) {
    // Replaces the first "{0}" only, 3 being its length; a pattern without one is returned
    // unchanged. "Close in {0}" with 3 gives "Close in 3".
    const size_t at = pattern.find("{0}");
    if (at != std::string::npos) pattern.replace(at, 3, std::to_string(n));
    return pattern;
}

}  // namespace

// --- Full-screen ad ---

HouseFullScreenAd* HouseFullScreenAd::Create(AdType type, const HouseCreative& creative,
                                             float closeDelay, float rewardCountdown) {
    GameObject* root = MakeCanvas("HouseFullScreenAd", kSortingOrder);
    GameObject* dim = Child("dim", root);
    Stretch(dim);
    AddImage(dim, nullptr, kDim, true);  // takes every tap: nothing below reacts

    GameObject* card = Child("card", root);
    Center(card, {0, 60}, {900, 1300});
    // With art the colour is white, so that the picture keeps its own colours; without art the
    // creative's colour fills a plain card.
    AddImage(card, creative.art, creative.art ? Color::white() : creative.color, true);
    GameObject* label = Child("ad_label", card);
    // Offsets are from the card's centre. The card's left edge is at -450 and its top at 650; the
    // label's are at -435 and 635, a margin of 15 on both sides.
    Center(label, {-380, 600}, {110, 70});
    AddImage(label, nullptr, Color{0, 0, 0, 0.55f}, false);
    AddText(label, Texts::AdLabel(), 40, Color::white());
    GameObject* title = Child("title", card);
    Center(title, {0, -330}, {820, 140});
    AddImage(title, nullptr, Color{0, 0, 0, 0.45f}, false);
    AddText(title, creative.title, 72, Color::white());
    GameObject* line = Child("line", card);
    Center(line, {0, -480}, {820, 120});
    AddText(line, creative.line, 46, Color::white());

    auto* ad = root->AddComponent<HouseFullScreenAd>();
    ad->type = type;
    ad->closeDelay = closeDelay;
    ad->rewardCountdown = rewardCountdown;
    GameObject* countdown = Child("countdown", root);
    // The card spans 1300 around y = 60, so it ends at -590. The countdown covers -675 to -765 and
    // the close button -780 to -900, so the three do not overlap.
    Center(countdown, {0, -720}, {800, 90});
    ad->countdownText = AddText(countdown, "", 50, Color::white());
    // The button and the back key hold this reference rather than the bare pointer, and test it
    // before use, since either could run after the view is gone.
    const Platform::Ref<HouseFullScreenAd> self(ad);
    Platform::Button* close = AddButton(root, "close", {0, -840}, {380, 120}, Texts::Close(),
                                        Color::white(), kInk, [self] {
                                            if (self) self->Close();
                                        });
    ad->closeButton = close->gameObject();
    // Over every popup and panel: the back key closes the ad once it may be closed, and
    // never reaches the game below while the ad shows.
    BackKeyDispatcher::Register(ad, BackKeyDispatcher::kDialogues + 100, [self] {
        // Close itself refuses while the delay is running, so an early press is swallowed without
        // effect.
        if (self) self->Close();
        return true;
    });
    // Hides the close button and writes the first countdown text before the first Update. With a
    // closeDelay of 0 the button is there from the start.
    ad->Refresh();
    return ad;
}

void HouseFullScreenAd::Update() {
    // Once closed, no more time is counted, so a reward not yet earned can no longer be reported.
    if (closed_) return;
    elapsed_ += Platform::Time::unscaledDeltaTime();
    if (type == AdType::Rewarded && !rewardEarned_ && elapsed_ >= rewardCountdown) {
        // Set before the callback, so the reward is reported once even if the callback leads back
        // here, and the Refresh below already shows the earned text.
        rewardEarned_ = true;
        if (onRewardEarned) onRewardEarned();
    }
    Refresh();
}

void HouseFullScreenAd::Refresh() {
    // The button depends on closeDelay alone, also for a rewarded ad. With the default 3 and 5
    // seconds, it can be closed from 3 seconds on, two seconds before the reward is earned.
    const bool closable = CanClose();
    if (GameObject* b = closeButton.get()) b->SetActive(closable);
    std::string text;
    if (type == AdType::Rewarded) {
        text = rewardEarned_ ? Texts::RewardEarned()
                             : Format(Texts::RewardIn(),
                                      static_cast<int>(std::ceil(rewardCountdown - elapsed_)));
    } else if (!closable) {
        text = Format(Texts::CloseIn(), static_cast<int>(std::ceil(closeDelay - elapsed_)));
    }
    // Set on every refresh, so an interstitial's text becomes empty once it can be closed.
    if (Platform::Text* t = countdownText.get()) t->set_text(text);
}

void HouseFullScreenAd::Close() {
    // Covers the back key, which can call this while the button is still hidden, and a second
    // press after closing.
    if (closed_ || !CanClose()) return;
    // Set before the callback, so a Close called from within onClosed returns at once.
    closed_ = true;
    Platform::Object::Destroy(gameObject());
    if (onClosed) onClosed();
}

// --- Banner strip ---

GameObject* HouseBannerStrip::Create(const HouseCreative& creative) {
    GameObject* root = MakeCanvas(kObjectName, kSortingOrder);
    GameObject* strip = Child("strip", root);
    // The strip is the root's first and only direct child; Place relies on that to find it.
    AddImage(strip, nullptr, creative.color, true);
    GameObject* text = Child("text", strip);
    Stretch(text);
    // The label starts at 16 and is 90 wide, so it ends at 106; text starting at 120 leaves a gap
    // of 14.
    text->transform()->set_offsetMin({120, 0});  // clear of the "AD" label
    text->transform()->set_offsetMax({-16, 0});
    AddText(text, creative.line, 44, Color::white());
    GameObject* label = Child("ad_label", strip);
    Platform::RectTransform* t = label->transform();
    t->set_anchorMin({0, 0.5f});
    t->set_anchorMax({0, 0.5f});
    t->set_pivot({0, 0.5f});
    t->set_sizeDelta({90, 56});
    t->set_anchoredPosition({16, 0});
    AddImage(label, nullptr, Color{0, 0, 0, 0.45f}, false);
    AddText(label, Texts::AdLabel(), 34, Color::white());
    // Place also gives the strip its anchors and height, so it has to run once before the strip
    // has its proper shape.
    Place(root, AdPosition::BottomCenter);
    return root;
}

void HouseBannerStrip::Place(GameObject* root, AdPosition position) {
    if (!root) return;
    Platform::RectTransform* t =
        root->transform()->childCount() > 0 ? root->transform()->GetChild(0) : nullptr;
    if (!t) return;
    const bool top = position == AdPosition::TopCenter || position == AdPosition::TopLeft ||
                     position == AdPosition::TopRight;
    const float y = top ? 1.0f : 0.0f;
    // A full-width strip: left and right positions only move which corner it hangs from.
    t->set_anchorMin({0, y});
    // Anchors from 0 to 1 across give the full width, so the width added in the size is 0.
    t->set_anchorMax({1, y});
    // The pivot lies on the same edge as the anchors, so the strip grows inwards from the top or
    // bottom of the screen.
    t->set_pivot({0.5f, y});
    // The height is 0.08 of 1920, which is 153.6 reference units.
    t->set_sizeDelta({0, kHeightShare * kReference.y});
    t->set_anchoredPosition({0, 0});
}

// --- Consent dialog ---

HouseConsentDialog* HouseConsentDialog::Create() {
    GameObject* root = MakeCanvas("HouseConsentDialog", kSortingOrder);
    GameObject* dim = Child("dim", root);
    Stretch(dim);
    // Takes taps across the whole screen, so nothing under the dialog reacts until it is answered.
    AddImage(dim, nullptr, Color{0.04f, 0.08f, 0.07f, 0.7f}, true);
    GameObject* panel = Child("panel", root);
    Center(panel, {}, {900, 900});
    AddImage(panel, nullptr, Color::white(), true);
    GameObject* title = Child("title", panel);
    Center(title, {0, 330}, {800, 110});
    AddText(title, Texts::ConsentTitle(), 68, kInk);
    GameObject* body = Child("body", panel);
    Center(body, {0, 60}, {780, 380});
    AddText(body, Texts::ConsentBody(), 44, kInk);
    auto* dialog = root->AddComponent<HouseConsentDialog>();
    const Platform::Ref<HouseConsentDialog> self(dialog);
    // The buttons are 360 wide and centred at -200 and 200, so they run from -380 to -20 and from
    // 20 to 380, with a gap of 40 between them.
    AddButton(panel, "decline", {-200, -320}, {360, 120}, Texts::Decline(), kQuiet, kInk, [self] {
        if (self) self->Decline();
    });
    AddButton(panel, "accept", {200, -320}, {360, 120}, Texts::Accept(), kInk, Color::white(),
              [self] {
                  if (self) self->Accept();
              });
    // The dialog must be answered: the back key goes nowhere else while it shows.
    BackKeyDispatcher::Register(dialog, BackKeyDispatcher::kDialogues + 200, [] { return true; });
    return dialog;
}

void HouseConsentDialog::Answer(ConsentStatus status) {
    // Accept and Decline both end here, and the first answer counts; a second tap, or a call from
    // within onAnswer, changes nothing.
    if (answered_) return;
    answered_ = true;
    Platform::Object::Destroy(gameObject());
    if (onAnswer) onAnswer(status);
}

}  // namespace Kelda::ADS
