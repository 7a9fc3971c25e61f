// Slider.h: a value between minValue and maxValue set by dragging a handle (or pressing on the
// track), shown by a fill rectangle and a handle placed along one axis.
//
// The fill rectangle's anchors span from the start of the track to the value (a Filled image
// as fill takes the value as its fillAmount instead); the handle's anchors sit at the value.
// Both are sized by their parents (the fill area and the handle slide area). Pressing on the
// track jumps there; pressing on the handle keeps the grip offset. Dragging starts at once.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class Image;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    RectTransform* fillRect() const { return fillRect_.get(); }
    void set_fillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void set_handleRect(RectTransform* rect);
    Direction direction() const { return direction_; }
    void set_direction(Direction d);
    float minValue() const { return minValue_; }
    void set_minValue(float v);
    float maxValue() const { return maxValue_; }
    void set_maxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void set_wholeNumbers(bool v);

    float value() const { return value_; }
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void set_normalizedValue(float v);
    UIEvent<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override;

private:
    void Set(float v, bool sendCallback);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData, const Camera* camera);
    bool MayDrag(const PointerEventData& eventData) const;
    int axis() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    }
    bool reverse() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }

    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Vector2 offset_;  // grip point inside the handle, handle-local units
    UIEvent<float> onValueChanged_;
};

}  // namespace Platform
