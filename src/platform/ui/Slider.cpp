// Slider.cpp: value clamping and rounding, the fill and handle placement, and pointer dragging.
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"

namespace Platform {
// Keeps a number within a range and shows it by moving the anchors of a fill and a handle. Pointer
// input becomes a fraction of the track in UpdateDrag, then a value in set_normalizedValue, and
// ends in Set, which clamps, stores, redraws and notifies in that order. The grip offset recorded
// on press is reused by the drags that follow, so OnPointerDown has to come before OnDrag.
void Slider::set_fillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::set_handleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::set_direction(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::set_minValue(float v) {
    minValue_ = v;
    // Re-clamps the present value to the new range and notifies listeners if that changes it.
    Set(value_, true);
    // Still needed when Set returns early: an unchanged value sits at another fraction of the new
    // range. With value 5 and maximum 10, raising the minimum from 0 to 4 moves it from 0.5 to
    // about 0.17.
    UpdateVisuals();
}

void Slider::set_maxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::set_wholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::ClampValue(float v) const {
    // Sorting the bounds lets minValue be larger than maxValue.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    float clamped = Mathf::Clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(clamped) : clamped;
}

void Slider::Set(float v, bool sendCallback) {
    float next = ClampValue(v);
    // An unchanged value stops here, so listeners hear of real changes only, and a listener that
    // sets the same value again does not loop.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (sendCallback) onValueChanged_.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, so the slider shows as empty.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::set_normalizedValue(float v) {
    set_value(Mathf::Lerp(minValue_, maxValue_, v));
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float nv = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        auto* image = fill->GetComponent<Image>();
        if (image && image->type() == Image::Type::Filled) {
            image->set_fillAmount(nv);
        } else {
            Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
            // With nv 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed. The other axis
            // keeps its anchors.
            lo[a] = reverse() ? 1 - nv : 0;
            hi[a] = reverse() ? 1 : nv;
            fill->set_anchorMin(lo);
            fill->set_anchorMax(hi);
        }
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        float at = reverse() ? 1 - nv : nv;
        lo[a] = at;
        hi[a] = at;
        handle->set_anchorMin(lo);
        handle->set_anchorMax(hi);
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return isActiveAndEnabled() && IsInteractable() &&
           eventData.button == PointerEventData::InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& eventData, const Camera* camera) {
    // The area the value spans: the handle's parent, else the fill's.
    RectTransform* area =
        handleRect_ ? handleRect_->parentRect() : (fillRect_ ? fillRect_->parentRect() : nullptr);
    if (!area) return;
    Rect r = area->rect();
    const int a = axis();
    float length = r.size()[a];
    // A track without length would make the division below meaningless.
    if (length <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, eventData.position, camera,
                                                                  local))
        return;
    // Now measured from the track's lower-left corner, with the grip offset taken out.
    local = local - r.position() - offset_;
    // On a track 200 long, a point at 50 gives 0.25; for a range of 0 to 10 that is the value 2.5,
    // or 3 with whole numbers.
    float t = Mathf::Clamp01(local[a] / length);
    set_normalizedValue(reverse() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    // Clears the grip of an earlier press, so a press on the track puts the value right under the
    // pointer.
    offset_ = {};
    RectTransform* handle = handleRect_.get();
    const Camera* camera = eventData.pressEventCamera();
    Vector2 grip;
    if (handle &&
        RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.position, camera) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.position, camera,
                                                                 grip)) {
        // Measured from the handle's centre, so grabbing off-centre does not make it jump.
        offset_ = grip - handle->rect().center();
    } else {
        UpdateDrag(eventData, camera);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData, eventData.pressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into range without telling listeners.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::OnRectTransformDimensionsChange() {
    UpdateVisuals();
}

}  // namespace Platform
