// Selectable.cpp: interactability through canvas groups, the selection state machine and the
// colour tint of the target graphic.
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace Platform {

void Selectable::set_interactable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // A control that can no longer be used gives up the event system's selection, but a selection
    // held by another object is left alone.
    if (!value && EventSystem::current() &&
        EventSystem::current()->currentSelectedGameObject() == gameObject())
        EventSystem::current()->SetSelectedGameObject(nullptr);
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
    // The control's own flag is tested first, so the group lookup is skipped when it already
    // decides.
    return interactable_ && CanvasGroup::Combined(gameObject()).interactable;
}

void Selectable::set_transition(Transition t) {
    if (transition_ == t) return;
    // Must happen before the switch: with None, DoStateTransition returns early and the last tint
    // would stay on the graphic.
    if (t == Transition::None) RestoreColor();
    transition_ = t;
    EvaluateAndTransition(true);
}

void Selectable::set_colors(const ColorBlock& colors) {
    colors_ = colors;
    // Forced because the state is the same but its colour may not be.
    EvaluateAndTransition(true);
}

void Selectable::set_targetGraphic(Graphic* graphic) {
    if (targetGraphic_.get() == graphic) return;
    // The old graphic gets its own colour back before the forced transition makes tinted_ point at
    // the new one.
    RestoreColor();
    targetGraphic_ = graphic;
    EvaluateAndTransition(true);
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // Selecting from within a selection change is ignored, so handlers cannot start a nested one.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(gameObject());
}

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    // Pointer and selection flags are dropped so that re-enabling does not start from a stale
    // press or hover. The state is set directly because EvaluateAndTransition does nothing on an
    // inactive control.
    pointerInside_ = pointerDown_ = hasSelection_ = false;
    state_ = SelectionState::Normal;
    RestoreColor();
}

void Selectable::Update() {
    EvaluateAndTransition();
}

Selectable::SelectionState Selectable::ComputeState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    // Both flags are needed: sliding off while holding the button ends the pressed look, and
    // sliding back restores it.
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool force) {
    if (!isActiveAndEnabled()) return;
    SelectionState s = ComputeState();
    // Without `force` an unchanged state stops here, so the check made in every Update does not
    // rewrite the colour.
    if (s == state_ && !force) return;
    state_ = s;
    DoStateTransition(s);
}

void Selectable::DoStateTransition(SelectionState state) {
    if (transition_ != Transition::ColorTint) return;
    Color tint = colors_.normalColor;
    switch (state) {
        case SelectionState::Normal:
            tint = colors_.normalColor;
            break;
        case SelectionState::Highlighted:
            tint = colors_.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = colors_.pressedColor;
            break;
        case SelectionState::Selected:
            tint = colors_.selectedColor;
            break;
        case SelectionState::Disabled:
            tint = colors_.disabledColor;
            break;
    }
    ApplyTint(tint * colors_.colorMultiplier);
}

void Selectable::ApplyTint(Color tint) {
    Graphic* g = targetGraphic_.get();
    if (!g) return;
    // The own colour is captured again for a new graphic, or when the colour is no longer the one
    // written last, which means something else set it. Otherwise the tint starts from the stored
    // colour, so tints do not pile up: own 0.5 pressed at 0.784 shows 0.392, and Normal white
    // returns to 0.5, not 0.392.
    if (tinted_.get() != g || g->color() != written_) {
        tinted_ = g;
        ownColor_ = g->color();
    }
    written_ = ownColor_ * tint;
    g->set_color(written_);
}

void Selectable::RestoreColor() {
    Graphic* g = tinted_.get();
    // The own colour is put back only if the graphic still shows the last tint, so a colour set
    // from elsewhere in the meantime survives.
    if (g && g->color() == written_) g->set_color(ownColor_);
    // Forgetting the graphic makes the next ApplyTint capture its colour afresh.
    tinted_ = nullptr;
}

// --- Handlers ---

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) {
        EventSystem* es = EventSystem::current();
        if (es && !es->alreadySelecting()) es->SetSelectedGameObject(gameObject(), &eventData);
    }
    // Recorded even when the control is not interactable. ComputeState tests Disabled first, so
    // the press only shows if the control becomes interactable while the button is still held.
    pointerDown_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransition();
}

void Selectable::OnSelect(PointerEventData*) {
    // The flag is set here and not in Select, so it follows the selection callbacks however the
    // selection was made.
    hasSelection_ = true;
    EvaluateAndTransition();
}

void Selectable::OnDeselect(PointerEventData*) {
    hasSelection_ = false;
    EvaluateAndTransition();
}

}  // namespace Platform
