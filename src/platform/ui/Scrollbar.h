// Scrollbar.h: a handle that slides along its track; `size` is the handle's share of the track
// and `value` (0..1) where it sits. A ScrollRect drives both and follows the value back.
//
// The handle's anchors are set from value and size inside its parent (the sliding area).
// Dragging the handle moves it with the pointer; pressing on the track beside the handle moves
// it by one handle length towards the press.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    RectTransform* handleRect() const { return handleRect_.get(); }
    void set_handleRect(RectTransform* rect);
    Direction direction() const { return direction_; }
    void set_direction(Direction d);
    float value() const;  // stepped when numberOfSteps > 1
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void set_size(float s);  // clamped to [0, 1]
    int numberOfSteps() const { return steps_; }
    void set_numberOfSteps(int steps);
    UIEvent<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override;

private:
    void Set(float v, bool sendCallback);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;
    int axis() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    }
    bool reverse() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }

    Ref<RectTransform> handleRect_;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0;
    float size_ = 0.2f;
    int steps_ = 0;
    Vector2 offset_;  // grip point from the handle's centre, handle-local units
    UIEvent<float> onValueChanged_;
};

}  // namespace Platform
