// RateMeComponents.cpp: the dialog panel's parts.
#include "framework/engagement/RateMeComponents.h"

#include <algorithm>

#include "framework/core/OrderedViewsManager.h"
#include "framework/engagement/RateMeModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Kelda {
namespace {

void SetAlpha(Platform::Image* image, float alpha) {
    if (!image) return;
    Platform::Color c = image->color();
    c.a = alpha;
    image->set_color(c);
}

}  // namespace

// --- PanelScript ---

void PanelScript::OnEnable() {
    // Each opening starts the fade again from transparent, as the same panel object is reused
    // between dialogs.
    fade_ = 0;
    SetAlpha(background.get(), 0);
    OrderedViewsManager::AddView(this, order);
    RateMeModule::PlaySound(true);
}

void PanelScript::OnDisable() {
    RateMeModule::PlaySound(false);
    OrderedViewsManager::RemoveView(this);
}

// Unscaled time keeps the fade running while the game is paused. After 0.5 s the alpha is 100/255
// * 0.5, about 0.2; the clamp to kFadeSeconds makes the last step land exactly on target_alpha,
// after which nothing more is written.
void PanelScript::Update() {
    if (fade_ >= kFadeSeconds) return;
    fade_ = std::min(kFadeSeconds, fade_ + Platform::Time::unscaledDeltaTime());
    SetAlpha(background.get(), target_alpha * fade_ / kFadeSeconds);
}

void PanelScript::OnVisibilityChanged(bool visible) {
    // Covered by a higher view, the panel shrinks away; it comes back when it is on top again.
    const float s = visible ? 1.0f : 0.0f;
    // Scaling to zero leaves the object active, so OnDisable does not run: the view stays
    // registered and the voice line goes on.
    transform()->set_localScale({s, s, 1});
}

// --- StarScript ---

SafeEvent<void(bool, float)>& StarScript::OnStarClicked() {
    // One event shared by all stars, so that a click on one can repaint the others.
    static SafeEvent<void(bool, float)> event;
    return event;
}

void StarScript::Awake() {
    if (Platform::Button* b = btn.get()) {
        // The listener holds a Ref and tests it on each click instead of capturing a bare this.
        const Platform::Ref<StarScript> self(this);
        b->onClick().AddListener([self] {
            if (self) OnStarClicked().Invoke(self->positive, self->XOffset());
        });
    }
}

// Stars start dim at each opening, whatever was chosen last time.
void StarScript::OnEnable() {
    SetActive(false);
    OnStarClicked().Add(
        Delegate<void(bool, float)>(this, 1, [this](bool p, float x) { OnAnyStar(p, x); }));
}

void StarScript::OnDisable() {
    // The function passed here is empty: the delegate is matched by its owner and the number 1,
    // which must stay equal to those given in OnEnable.
    OnStarClicked().Remove(Delegate<void(bool, float)>(this, 1, [](bool, float) {}));
}

float StarScript::XOffset() const {
    return transform()->localPosition().x;
}

// Lights every star up to the clicked one. With stars at x = -100, 0 and 100, a click on the
// middle one sends 0, so the first two light up and the third dims. The positions are local, so
// the stars must share one parent.
void StarScript::OnAnyStar(bool, float xOffset) {
    SetActive(XOffset() <= xOffset);
}

void StarScript::SetActive(bool active) {
    SetAlpha(starImage.get(), active ? 1.0f : kInactiveAlpha);
}

// --- RateButtonScript ---

SafeEvent<void()>& RateButtonScript::OnRateClicked() {
    static SafeEvent<void()> event;
    return event;
}

void RateButtonScript::Awake() {
    if (Platform::Button* b = btn.get()) {
        const Platform::Ref<RateButtonScript> self(this);
        b->onClick().AddListener([self] {
            if (self) self->Click();
        });
    }
}

void RateButtonScript::OnEnable() {
    // Without ignoreStars the button waits for a star, so an answer is known before it can be
    // sent.
    if (Platform::Button* b = btn.get()) b->set_interactable(ignoreStars);
    // The first star chosen makes the button usable.
    StarScript::OnStarClicked().Add(Delegate<void(bool, float)>(this, 1, [this](bool, float) {
        if (Platform::Button* b = btn.get()) b->set_interactable(true);
    }));
}

void RateButtonScript::OnDisable() {
    StarScript::OnStarClicked().Remove(Delegate<void(bool, float)>(this, 1, [](bool, float) {}));
}

void RateButtonScript::Click() {
    // With no stars to choose from, the click itself is the positive answer. It is set before the
    // event, because the module reads it while handling OnRateClicked.
    if (ignoreStars) RateMeModule::SetPositive(true);
    Platform::Button* b = btn.get();
    if (!b || b->interactable()) OnRateClicked().Invoke();
}

// --- CloseButton ---

SafeEvent<void()>& CloseButton::OnClose() {
    static SafeEvent<void()> event;
    return event;
}

void CloseButton::Awake() {
    if (Platform::Button* b = btn.get()) {
        const Platform::Ref<CloseButton> self(this);
        b->onClick().AddListener([self] {
            if (self) self->Click();
        });
    }
}

// With the module listening, a close is counted and reported through OnCloseDialogue; the fallback
// only hides the dialog and does neither.
void CloseButton::Click() {
    // Nobody listening (the module not started): the dialog simply goes away, the player stays
    // where they are.
    if (OnClose().Count() > 0)
        OnClose().Invoke();
    else
        RateMeModule::SetDialogueState(DialogState::Hide);
}

// --- TextScript ---

void TextScript::OnEnable() {
    // Looked up at each opening, so a language change shows the next time the dialog appears.
    if (Platform::Text* t = text.get()) t->set_text(RateMeModule::GetLocalisedText());
}

}  // namespace Kelda
