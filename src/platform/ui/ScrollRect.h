// ScrollRect.h: a scroll view: drags move `content` inside `viewport` (or this object's own
// rectangle), with clamped, elastic or free edges, inertia after release, the mouse wheel and
// linked scrollbars.
//
// Clipping is the viewport's RectMask2D; drags over empty parts of the view need a raycast
// target on the scroll view (an Image), as usual for a scroll view. Positions are the
// content's anchored position; bounds are compared in the viewport's local frame. Motion
// (elastic return, inertia) runs in LateUpdate on unscaled time, so menus scroll while the game
// is paused. normalizedPosition is (0, 0) at the bottom-left and (1, 1) at the top-right of the
// scrollable range.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/EventSystemHandlers.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class Scrollbar;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return content_.get(); }
    void set_content(RectTransform* rect) { content_ = rect; }
    RectTransform* viewport() const { return viewport_.get(); }
    void set_viewport(RectTransform* rect) { viewport_ = rect; }
    bool horizontal() const { return horizontal_; }
    void set_horizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void set_vertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movementType_; }
    void set_movementType(MovementType t) { movementType_ = t; }
    float elasticity() const { return elasticity_; }  // seconds to spring back (about)
    void set_elasticity(float v) { elasticity_ = v; }
    bool inertia() const { return inertia_; }
    void set_inertia(bool v) { inertia_ = v; }
    // Share of the velocity left after one second of free motion.
    float decelerationRate() const { return decelerationRate_; }
    void set_decelerationRate(float v) { decelerationRate_ = v; }
    float scrollSensitivity() const { return scrollSensitivity_; }  // canvas units per wheel step
    void set_scrollSensitivity(float v) { scrollSensitivity_ = v; }
    Scrollbar* horizontalScrollbar() const { return hScrollbar_.get(); }
    void set_horizontalScrollbar(Scrollbar* bar);
    Scrollbar* verticalScrollbar() const { return vScrollbar_.get(); }
    void set_verticalScrollbar(Scrollbar* bar);

    Vector2 velocity() const { return velocity_; }
    void set_velocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition();
    void set_normalizedPosition(Vector2 v);
    float horizontalNormalizedPosition();
    void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition();
    void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    UIEvent<Vector2>& onValueChanged() { return onValueChanged_; }

    // The rectangle content scrolls inside: the viewport, or this object's.
    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        Vector2 center() const { return (min + max) * 0.5f; }
        bool operator==(const Bounds&) const = default;
    };
    void UpdateBounds();
    Bounds ContentBoundsInView() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    float NormalizedPosition(int axis);
    void UpdateScrollbars(Vector2 offset);
    void EnsureLayoutHasRebuilt();
    void LinkScrollbar(Scrollbar* bar, int axis, bool link);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1;
    Ref<Scrollbar> hScrollbar_;
    Ref<Scrollbar> vScrollbar_;
    int hListener_ = 0, vListener_ = 0;
    UIEvent<Vector2> onValueChanged_;

    Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Bounds viewBounds_, contentBounds_;
    Bounds prevViewBounds_, prevContentBounds_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
    bool scrollbarsDirty_ = false;  // a scrollbar was linked since the last frame
};

}  // namespace Platform
