// ScrollRect.cpp: content bounds against the view, dragging with elastic or clamped edges,
// inertia and spring-back per frame, wheel scrolling, normalized positions and scrollbars.
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UIRenderer.h"

namespace Platform {
namespace {

// How far content pulled `overStretching` past the edge actually moves: less and less.
float RubberDelta(float overStretching, float viewSize) {
    // A view with no extent gives no movement, and the guard keeps the division below away from
    // zero.
    if (viewSize <= 0) return 0;
    // The result keeps the sign of the pull and approaches viewSize without reaching it. With a
    // view of 400, a pull of 100 gives (1 - 1 / 1.1375) * 400, about 48, while a pull of 1000
    // gives only about 232.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the usual game-engine smoothing).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps omega finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // Both sides agree when the output has passed the target in the direction of travel. The
    // output then lands on the target, and the velocity works out as zero because the two are now
    // equal.
    if ((target - current > 0) == (output > target)) {  // never overshoot
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    return viewport_ ? viewport_.get() : transform();
}

void ScrollRect::set_horizontalScrollbar(Scrollbar* bar) {
    // The old bar must be unlinked before the pointer and listener id are replaced, or its
    // listener could no longer be removed. While disabled only the pointer is stored, and OnEnable
    // links it later.
    if (isActiveAndEnabled()) LinkScrollbar(hScrollbar_.get(), 0, false);
    hScrollbar_ = bar;
    if (isActiveAndEnabled()) LinkScrollbar(bar, 0, true);
}

void ScrollRect::set_verticalScrollbar(Scrollbar* bar) {
    if (isActiveAndEnabled()) LinkScrollbar(vScrollbar_.get(), 1, false);
    vScrollbar_ = bar;
    if (isActiveAndEnabled()) LinkScrollbar(bar, 1, true);
}

void ScrollRect::LinkScrollbar(Scrollbar* bar, int axis, bool link) {
    int& id = axis == 0 ? hListener_ : vListener_;
    // Without a bar there is nothing to unsubscribe from, so only the id is cleared. An id of 0
    // means that no listener is registered on that axis.
    if (!bar) {
        id = 0;
        return;
    }
    if (!link) {
        if (id) bar->onValueChanged().RemoveListener(id);
        id = 0;
        return;
    }
    // Makes the next LateUpdate push size and value into the new bar even if the content has not
    // moved.
    scrollbarsDirty_ = true;
    Ref<ScrollRect> self(this);
    // The bar's value goes straight to the normalized position of its axis. The way back, in
    // UpdateScrollbars, sets the value without notifying, so the two do not call each other in a
    // loop.
    id = bar->onValueChanged().AddListener([self, axis](float v) {
        if (self) self->SetNormalizedPosition(v, axis);
    });
}

void ScrollRect::OnEnable() {
    LinkScrollbar(hScrollbar_.get(), 0, true);
    LinkScrollbar(vScrollbar_.get(), 1, true);
    // Forgets the last frame's snapshot, so the first LateUpdate after enabling refreshes the
    // scrollbars but raises no value event and derives no drag velocity from an old position.
    hasPrev_ = false;
}

void ScrollRect::OnDisable() {
    LinkScrollbar(hScrollbar_.get(), 0, false);
    LinkScrollbar(vScrollbar_.get(), 1, false);
    // Clearing the flag also cuts off a drag in progress: OnDrag does nothing after re-enabling
    // until a new OnBeginDrag.
    dragging_ = scrolling_ = false;
    velocity_ = {};
}

// --- Bounds ---

ScrollRect::Bounds ScrollRect::ContentBoundsInView() const {
    // All four corners go through world space into the view's frame, because rotated or scaled
    // content needs the box around every corner, not just two opposite ones.
    Vector3 corners[4];
    content_->GetWorldCorners(corners);
    Affine2D toView = viewRect()->worldToLocal();
    Vector2 first = toView.Apply(corners[0].xy());
    Bounds b{first, first};
    for (int i = 1; i < 4; ++i) {
        Vector2 p = toView.Apply(corners[i].xy());
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

// Refreshes both boxes that the offset, position and scrollbar code reads. It has to run again
// after the content moves, since CalculateOffset measures from the stored boxes.
void ScrollRect::UpdateBounds() {
    Rect vr = viewRect()->rect();
    viewBounds_ = {vr.min(), vr.max()};
    if (!content_) {
        contentBounds_ = {};
        return;
    }
    Bounds cb = ContentBoundsInView();
    Vector2 size = cb.size(), center = cb.center(), pivot = content_->pivot();
    // Content smaller than the view counts as view-sized, placed by its pivot, so it rests
    // against the edge its pivot names (the top for a list pivoted at the top).
    Vector2 excess = viewBounds_.size() - size;
    // Take a view from 0 to 400 and content from 300 to 400 with pivot 1. The excess is 300, the
    // centre moves from 350 to 200 and the size becomes 400, so the content box equals the view
    // and no edge counts as uncovered.
    for (int a = 0; a < 2; ++a) {
        if (excess[a] > 0) {
            center[a] -= excess[a] * (pivot[a] - 0.5f);
            size[a] = viewBounds_.size()[a];
        }
    }
    contentBounds_ = {center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction that brings the content back over the view after a move by `delta`, or
// zero on an axis that is locked or still covered. Since UpdateBounds makes the content at least
// view-sized, only one edge per axis can be uncovered.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vector2 min = contentBounds_.min + delta, max = contentBounds_.max + delta;
    if (horizontal_) {
        // With a view from 0 to 400 and content from 0 to 1000, a delta of 50 leaves a gap at the
        // left and gives -50. A delta of -650 puts the right edge at 350 and gives 50. Gaps up to
        // 0.001 are ignored as rounding noise.
        float minOffset = viewBounds_.min.x - min.x, maxOffset = viewBounds_.max.x - max.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical_) {
        float minOffset = viewBounds_.min.y - min.y, maxOffset = viewBounds_.max.y - max.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    Vector2 current = content_->anchoredPosition();
    // A locked axis keeps its present coordinate whatever the caller computed, so callers need not
    // filter their positions.
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position == current) return;
    content_->set_anchoredPosition(position);
    // Keeps the stored bounds in step with the new position for whatever reads them next in the
    // same frame.
    UpdateBounds();
}

void ScrollRect::EnsureLayoutHasRebuilt() {
    UIRenderer* renderer = UIRenderer::Get();
    // Brings pending layout up to date so that the bounds are measured on current sizes. It is
    // skipped during a layout rebuild, so a call from inside one does not force another.
    if (renderer && !renderer->isRebuildingLayout()) Canvas::ForceUpdateCanvases();
}

// --- Dragging ---

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    velocity_ = {};  // a press stops the glide
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() ||
        !content_)
        return;
    // The pointer and content positions stored here are the fixed origin of the whole drag. OnDrag
    // works from them rather than adding up small steps, so errors do not accumulate and the
    // content returns exactly when the pointer does.
    UpdateBounds();
    pointerStartLocal_ = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(
        viewRect(), eventData.position, eventData.pressEventCamera(), pointerStartLocal_);
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // The velocity is left alone, so LateUpdate carries on with the glide from the last estimate.
    dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerEventData::InputButton::Left ||
        !isActiveAndEnabled() || !content_)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            viewRect(), eventData.position, eventData.pressEventCamera(), local))
        return;
    UpdateBounds();
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The bounds belong to the current position, so the proposed one is passed as a difference
    // from it.
    Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    // Adding the offset has put the content on the edge, and elastic mode then gives part of the
    // pull back. In a 400 wide view, 100 too far gives offset -100, and subtracting RubberDelta's
    // -48 leaves the content about 48 past the edge.
    if (movementType_ == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !content_) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    delta.y = -delta.y;  // the wheel away from the user shows what is above
    // A view that scrolls on one axis takes the stronger of the two wheel directions, so a
    // sideways wheel also moves a vertical list: (3, -1) becomes (0, 3).
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Tells the next LateUpdate to use a softer spring, so the return does not fight the wheel.
    if (eventData.IsScrolling()) scrolling_ = true;
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    // Only clamped content is held at the edge here. Elastic content may go past it and is pulled
    // back in LateUpdate.
    if (movementType_ == MovementType::Clamped)
        position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
}

// --- Per frame ---

void ScrollRect::LateUpdate() {
    if (!content_) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    // With no delta this measures how far the content already lies beyond an edge, which is what
    // the spring has to undo.
    Vector2 offset = CalculateOffset({});
    if (dt > 0) {
        if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
            Vector2 position = content_->anchoredPosition();
            // Each axis picks its own motion, so one can spring back while the other still glides.
            for (int a = 0; a < 2; ++a) {
                if (movementType_ == MovementType::Elastic && offset[a] != 0) {
                    float speed = velocity_[a];
                    float smooth = scrolling_ ? elasticity_ * 3 : elasticity_;
                    float from = content_->anchoredPosition()[a];
                    position[a] = SmoothDamp(from, from + offset[a], speed, smooth, dt);
                    // Speeds below one unit per second are dropped, so the motion ends instead of
                    // creeping on.
                    if (std::fabs(speed) < 1) speed = 0;
                    velocity_[a] = speed;
                } else if (inertia_) {
                    // Raising the rate to dt makes the decay independent of frame rate: at 0.135,
                    // two half-second frames each keep about 0.367, which together is 0.135 again.
                    velocity_[a] *= std::pow(decelerationRate_, dt);
                    if (std::fabs(velocity_[a]) < 1) velocity_[a] = 0;
                    position[a] += velocity_[a] * dt;
                } else {
                    velocity_[a] = 0;
                }
            }
            // The glide may have carried the content beyond an edge, so the limit is applied to
            // the new position before it is set.
            if (movementType_ == MovementType::Clamped) {
                offset = CalculateOffset(position - content_->anchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        if (dragging_ && inertia_ && hasPrev_) {
            // Estimates the glide speed from the movement since the last snapshot and blends it in
            // gradually, a fifth per frame at dt 0.02. Holding the pointer still before release
            // therefore lets the velocity fade.
            Vector2 newVelocity = (content_->anchoredPosition() - prevPosition_) / dt;
            velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
        }
    }
    bool moved = !hasPrev_ || viewBounds_ != prevViewBounds_ ||
                 contentBounds_ != prevContentBounds_ ||
                 content_->anchoredPosition() != prevPosition_;
    if (moved || scrollbarsDirty_) UpdateScrollbars(offset);
    scrollbarsDirty_ = false;
    if (moved) {
        // The first pass after enabling only records the snapshot, because there is no earlier
        // position to have changed from.
        if (hasPrev_) onValueChanged_.Invoke(normalizedPosition());
        prevPosition_ = content_->anchoredPosition();
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        hasPrev_ = true;
    }
    scrolling_ = false;
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    for (int a = 0; a < 2; ++a) {
        Scrollbar* bar = a == 0 ? hScrollbar_.get() : vScrollbar_.get();
        if (!bar) continue;
        float cs = contentBounds_.size()[a];
        // The handle shows the visible share and shrinks while content is pulled past an edge:
        // view 400, content 1000 and offset 50 give 0.35.
        bar->set_size(
            cs > 0 ? Mathf::Clamp01((viewBounds_.size()[a] - std::fabs(offset[a])) / cs)
                   : 1);
        bar->SetValueWithoutNotify(NormalizedPosition(a));
    }
}

// --- Normalized positions ---

float ScrollRect::NormalizedPosition(int axis) {
    UpdateBounds();
    float cs = contentBounds_.size()[axis], vs = viewBounds_.size()[axis];
    float viewMin = viewBounds_.min[axis], contentMin = contentBounds_.min[axis];
    // Nothing is hidden, so there is no range to divide by, and the answer is one end or the
    // other.
    if (cs <= vs || Mathf::Approximately(cs, vs)) return viewMin > contentMin ? 1.0f : 0.0f;
    // With a view from 0 to 400 and content from -300 to 700, this is 300 / 600 = 0.5. Content
    // pulled past an edge gives values outside 0 to 1.
    return (viewMin - contentMin) / (cs - vs);
}

float ScrollRect::horizontalNormalizedPosition() {
    return NormalizedPosition(0);
}
float ScrollRect::verticalNormalizedPosition() {
    return NormalizedPosition(1);
}

Vector2 ScrollRect::normalizedPosition() {
    return {NormalizedPosition(0), NormalizedPosition(1)};
}

void ScrollRect::set_normalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    if (!content_) return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // The inverse of NormalizedPosition: with 600 hidden and the view starting at 0, a value of 1
    // puts the content's lower edge at -600, which lines up the upper edges.
    float contentMin = viewBounds_.min[axis] - value * hidden;
    Vector2 position = content_->anchoredPosition();
    float target = position[axis] + contentMin - contentBounds_.min[axis];
    // A difference this small is treated as already there, which also leaves a running glide
    // undisturbed.
    if (std::fabs(position[axis] - target) <= 0.01f) return;
    position[axis] = target;
    // Set directly rather than through SetContentAnchoredPosition, so it also works on an axis
    // locked for the user. Clearing the velocity keeps an old glide from carrying the content away
    // again.
    content_->set_anchoredPosition(position);
    velocity_[axis] = 0;
    UpdateBounds();
}

}  // namespace Platform
