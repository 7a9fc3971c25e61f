// Scrollbar.cpp: handle placement from value and size, handle dragging and track presses.
#include "platform/ui/Scrollbar.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace Platform {
void Scrollbar::set_handleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Scrollbar::set_direction(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Scrollbar::value() const {
    // Rounds to the nearest of evenly spaced stops: with 5 steps, 0.4 becomes round(1.6) / 4 =
    // 0.5. The raw value_ is kept, so raising the step count later can bring back the finer
    // position.
    if (steps_ > 1) return std::round(value_ * (steps_ - 1)) / (steps_ - 1);
    return value_;
}

void Scrollbar::set_size(float s) {
    size_ = Mathf::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::set_numberOfSteps(int steps) {
    steps_ = steps;
    Set(value_, true);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool sendCallback) {
    float before = value();
    value_ = Mathf::Clamp01(v);
    // Stepped values are compared, so small moves within one step are stored but neither redraw
    // the handle nor notify.
    if (value() == before) return;
    // The handle is placed first, so listeners already see it in its new position.
    UpdateVisuals();
    if (sendCallback) onValueChanged_.Invoke(value());
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect_.get();
    if (!handle) return;
    const int a = axis();
    // The handle can travel over the part of the track it does not fill. Value 0.5 with size 0.2
    // gives a movement of 0.4 and anchors 0.4 to 0.6. In a reversed bar, value 0 gives 0.8 to 1.
    float movement = Mathf::Clamp01(value()) * (1 - size_);
    Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
    if (reverse()) {
        lo[a] = 1 - movement - size_;
        hi[a] = 1 - movement;
    } else {
        lo[a] = movement;
        hi[a] = movement + size_;
    }
    handle->set_anchorMin(lo);
    handle->set_anchorMax(hi);
}

bool Scrollbar::MayDrag(const PointerEventData& eventData) const {
    return isActiveAndEnabled() && IsInteractable() &&
           eventData.button == PointerEventData::InputButton::Left;
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* handle = handleRect_.get();
    RectTransform* area = handle ? handle->parentRect() : nullptr;
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            area, eventData.position, eventData.pressEventCamera(), local))
        return;
    const int a = axis();
    Rect r = area->rect();
    float length = r.size()[a];
    float remaining = length * (1 - size_);
    // A handle that fills the track has nowhere to go, and the division below would have no range.
    if (remaining <= 0) return;
    // Where the handle's lower edge would be with the grip point under the pointer.
    float handleStart = (local - offset_ - r.position())[a] - length * size_ * 0.5f;
    // On a track of 200 with size 0.2, 160 remains. A handle centre at 100 puts its lower edge at
    // 80, so t is 0.5. Pointers beyond the ends are held at 0 or 1.
    float t = Mathf::Clamp01(handleStart / remaining);
    set_value(reverse() ? 1 - t : t);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    // The base class handles selection and the pressed look, even when the press does not move the
    // handle.
    Selectable::OnPointerDown(eventData);
    RectTransform* handle = handleRect_.get();
    if (!handle) return;
    const Camera* camera = eventData.pressEventCamera();
    // A press on the handle itself must not page, since it may be the start of a drag.
    if (RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.position, camera))
        return;
    // A press on the track pages towards the press.
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.position,
                                                                  camera, local))
        return;
    const int a = axis();
    float side = local[a] < handle->rect().center()[a] ? -1.0f : 1.0f;
    // In a reversed bar a higher coordinate means a lower value, so the direction is flipped.
    if (reverse()) side = -side;
    // A handle of zero size would page by nothing, so a tenth is used instead. The setter clamps
    // the result at the ends.
    set_value(value_ + side * (size_ > 0 ? size_ : 0.1f));
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    // Without a grip point the offset stays zero, so a drag begun on the track centres the handle
    // under the pointer.
    offset_ = {};
    if (!MayDrag(eventData) || !handleRect_) return;
    const Camera* camera = eventData.pressEventCamera();
    Vector2 grip;
    // The grip is taken where the button went down, not where the pointer is now, so the handle
    // does not jump by the distance moved in between.
    if (RectTransformUtility::RectangleContainsScreenPoint(handleRect_.get(),
                                                           eventData.pressPosition, camera) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(
            handleRect_.get(), eventData.pressPosition, camera, grip))
        offset_ = grip - handleRect_->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) {
    // The handle follows from the first movement instead of waiting for the drag threshold.
    eventData.useDragThreshold = false;
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::OnRectTransformDimensionsChange() {
    UpdateVisuals();
}

}  // namespace Platform
