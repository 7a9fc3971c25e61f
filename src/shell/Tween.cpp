// Tween.cpp: the wall-clock tween component: builders, per-frame writing and the loop kinds.
#include "shell/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/services/Clock.h"
#include "platform/services/Debug.h"
#include "platform/tween/Easing.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Orlune {

using Platform::GameObject;
using Platform::RectTransform;
using Platform::Vector3;

namespace {

// Kept as a double because milliseconds since 1970 need far more digits than a float holds; in a
// float, frame-to-frame differences would be lost.
double NowMs() {
    return static_cast<double>(Platform::Clock::NowMilliseconds());
}

Tween* Refuse(const char* what) {
    Platform::Debug::LogError(std::string("[Tween] ") + what +
                              " is not available: the interface is flat.");
    return nullptr;
}

}  // namespace

// --- Builders ---

Tween* Tween::Prepare(GameObject* element, TweenType type, TweenStyle style, float from, float to,
                      float duration, bool local, LoopType loop) {
    if (!element) {
        Platform::Debug::LogError("[Tween] A tween needs an element.");
        return nullptr;
    }
    // At most one live tween per type is used on an element: a second request re-targets the first
    // instead of fighting it over the same property. The finish callback, curve and anchored flag
    // are not touched here, so a reused tween keeps the ones it had.
    Tween* t = GetTween(element, type);
    if (!t) t = element->AddComponent<Tween>();
    t->tweenType = type;
    t->tweenStyle = style;
    t->fromValue = from;
    t->toValue = to;
    t->duration = duration;
    t->useLocal = local;
    t->loopType = loop;
    // A running tween that is given a new job times it from now.
    if (t->started_) t->RestartClock();
    return t;
}

Tween* Tween::PositionX(GameObject* e, TweenStyle s, float from, float to, float d, bool local,
                        LoopType loop) {
    return Prepare(e, TweenType::PositionX, s, from, to, d, local, loop);
}
Tween* Tween::PositionY(GameObject* e, TweenStyle s, float from, float to, float d, bool local,
                        LoopType loop) {
    return Prepare(e, TweenType::PositionY, s, from, to, d, local, loop);
}
Tween* Tween::PositionZ(GameObject*, TweenStyle, float, float, float, bool, LoopType) {
    return Refuse("PositionZ");
}
Tween* Tween::ScaleX(GameObject* e, TweenStyle s, float from, float to, float d, LoopType loop) {
    return Prepare(e, TweenType::ScaleX, s, from, to, d, false, loop);
}
Tween* Tween::ScaleY(GameObject* e, TweenStyle s, float from, float to, float d, LoopType loop) {
    return Prepare(e, TweenType::ScaleY, s, from, to, d, false, loop);
}
Tween* Tween::ScaleZ(GameObject* e, TweenStyle s, float from, float to, float d, LoopType loop) {
    return Prepare(e, TweenType::ScaleZ, s, from, to, d, false, loop);
}
Tween* Tween::RotateX(GameObject*, TweenStyle, float, float, float, LoopType) {
    return Refuse("RotateX");
}
Tween* Tween::RotateY(GameObject*, TweenStyle, float, float, float, LoopType) {
    return Refuse("RotateY");
}
Tween* Tween::RotateZ(GameObject* e, TweenStyle s, float from, float to, float d, LoopType loop) {
    return Prepare(e, TweenType::RotateZ, s, from, to, d, false, loop);
}

Tween* Tween::RotateAround(GameObject* e, TweenStyle s, Vector3 pivotPoint, Vector3 rotationAxis,
                           float angle, float d, LoopType loop) {
    // Only the sign of z is used later, in WriteRotation, so x and y must be zero within a small
    // tolerance and z must not be zero.
    if (std::fabs(rotationAxis.x) > 1e-6f || std::fabs(rotationAxis.y) > 1e-6f ||
        rotationAxis.z == 0)
        return Refuse("Rotation about an axis other than the view axis");
    Tween* t = Prepare(e, TweenType::Rotation, s, 0, angle, d, false, loop);
    if (!t) return nullptr;
    t->point = pivotPoint;
    // A reused tween may still hold a pivot object from its last job, and that would win over the
    // point just set.
    t->pointT.Reset();
    t->axis = rotationAxis;
    // The angle runs from 0 again, so the amount already applied must start at 0 too; a leftover
    // 90 would turn the element back by 90 on the first write.
    t->angleSoFar = 0;
    return t;
}

Tween* Tween::RotateAround(GameObject* e, TweenStyle s, RectTransform* pivot, Vector3 rotationAxis,
                           float angle, float d, LoopType loop) {
    // The pivot object is attached after this call because the other overload clears it. Without a
    // pivot the element turns about the default vector's position.
    Tween* t =
        RotateAround(e, s, pivot ? pivot->position() : Vector3{}, rotationAxis, angle, d, loop);
    if (t) t->pointT.Reset(pivot);
    return t;
}

Tween* Tween::Colour(Platform::Graphic* graphic, TweenStyle s, Platform::Color from,
                     Platform::Color to, float d, LoopType loop) {
    // The numeric range is just 0 to 1; Write blends the two colours by progress. A null graphic
    // becomes a null element, which Prepare logs and refuses.
    Tween* t = Prepare(graphic ? graphic->gameObject() : nullptr, TweenType::ColourGraphic, s, 0, 1,
                       d, false, loop);
    if (!t) return nullptr;
    t->fromColour = from;
    t->toColour = to;
    return t;
}

Tween* Tween::PivotX(GameObject* e, TweenStyle s, float from, float to, float d) {
    return Prepare(e, TweenType::PivotX, s, from, to, d, false, LoopType::None);
}
Tween* Tween::PivotY(GameObject* e, TweenStyle s, float from, float to, float d) {
    return Prepare(e, TweenType::PivotY, s, from, to, d, false, LoopType::None);
}
Tween* Tween::RectWidth(GameObject* e, TweenStyle s, float from, float to, float d) {
    return Prepare(e, TweenType::RectWidth, s, from, to, d, false, LoopType::None);
}
Tween* Tween::RectHeight(GameObject* e, TweenStyle s, float from, float to, float d) {
    return Prepare(e, TweenType::RectHeight, s, from, to, d, false, LoopType::None);
}
Tween* Tween::GroupAlpha(GameObject* e, TweenStyle s, float from, float to, float d) {
    return Prepare(e, TweenType::GroupAlpha, s, from, to, d, false, LoopType::None);
}

Tween* Tween::TweenRotationPoint(TweenStyle s, Vector3 from, Vector3 to, float d, LoopType loop) {
    // Added to this tween's own element, since Write looks for the Rotation tween there. It
    // changes only `point`, so it has no visible effect while that rotation follows a `pointT`.
    Tween* t = Prepare(gameObject(), TweenType::RotationPoint, s, 0, 1, d, false, loop);
    if (!t) return nullptr;
    t->fromPoint = from;
    t->toPoint = to;
    return t;
}

Tween* Tween::GetTween(GameObject* element, TweenType type) {
    if (!element) return nullptr;
    // Tweens marked as destroyed are skipped, so a builder cannot re-target one that Remove has
    // already given up.
    for (Tween* t : element->GetComponents<Tween>())
        if (!t->isDestroyed && t->tweenType == type) return t;
    return nullptr;
}

void Tween::RemoveTween(GameObject* element, TweenType type) {
    // Removing leaves the property at its last written value and does not call the finish
    // callback; only End does that.
    if (Tween* t = GetTween(element, type)) t->Remove();
}

void Tween::RemoveAllTweens(GameObject* element) {
    if (!element) return;
    for (Tween* t : element->GetComponents<Tween>()) t->Remove();
}

// --- Running ---

void Tween::Start() {
    // Until this is set Update writes nothing and Prepare leaves the clock alone, so time between
    // building and the first frame does not count towards the duration.
    started_ = true;
    RestartClock();
}

void Tween::RestartClock() {
    startTime = NowMs();
    endTime = startTime + duration;
}

float Tween::Progress(double now) const {
    // A zero or negative duration counts as finished, which also avoids dividing by zero. With
    // 1000 ms, 250 ms after the start gives 0.25.
    float t = duration > 0 ? static_cast<float>((now - startTime) / duration) : 1.0f;
    // A curve replaces the style and receives the unclamped ratio. Linear has no branch and passes
    // through.
    if (animationCurve) {
        t = animationCurve->Evaluate(t);
    } else if (tweenStyle == TweenStyle::EaseIn) {
        t = Platform::Easing::InCubic(std::clamp(t, 0.0f, 1.0f));
    } else if (tweenStyle == TweenStyle::EaseOut) {
        t = Platform::Easing::OutCubic(std::clamp(t, 0.0f, 1.0f));
    }
    // A curve that overshoots is cut off here, so values stay between from and to.
    return std::clamp(t, 0.0f, 1.0f);
}

void Tween::Update() {
    if (isDestroyed || !started_) return;
    const double now = NowMs();
    // Real time decides, so a long gap between frames can jump straight to the end. A loop then
    // restarts from now: a 1000 ms pass noticed at 1300 ms drops the extra 300 ms instead of
    // catching up.
    if (now < endTime) {
        Write(Progress(now));
        return;
    }
    End();
}

void Tween::End() {
    switch (loopType) {
        case LoopType::None:
            // Lands exactly on the target value, whatever the last frame or the curve gave.
            Write(1);
            Remove();
            break;
        case LoopType::Reset:
            RestartClock();
            // For a Rotation tween this turns the element back by the whole angle, as angleSoFar
            // still holds the end of the pass.
            Write(0);
            break;
        case LoopType::Reverse:
            RestartClock();
            // Must come before the swaps: 0 to 100 ends on 100 and then becomes 100 to 0, so the
            // next pass starts where this one stopped. Swapping first would jump to 0.
            Write(1);
            std::swap(fromValue, toValue);
            std::swap(fromColour, toColour);
            std::swap(fromPoint, toPoint);
            break;
    }
    // Runs last, and once per pass for loops. An unlooped tween is already marked destroyed, so a
    // handler that builds the same type gets another tween, not this one.
    if (finishCallback) finishCallback(gameObject());
}

void Tween::Remove() {
    if (isDestroyed) return;
    // Marked at once so that Update and GetTween ignore the tween from here on and a second Remove
    // does nothing.
    isDestroyed = true;
    Platform::Object::Destroy(this);
}

void Tween::WriteRotation(float angle) {
    RectTransform* rt = transform();
    // Only the change since the last write is applied: with 30 already done and 45 asked for, the
    // step is 15, or -15 when the axis points the other way.
    const float delta = (axis.z >= 0 ? 1.0f : -1.0f) * (angle - angleSoFar);
    angleSoFar = angle;
    if (delta == 0) return;
    // Read on each step, so the element follows a pivot that moves. An empty `pointT` falls back
    // to `point`.
    const Vector3 pivot = pointT ? pointT->position() : point;
    const Vector3 p = rt->position();
    const float rad = delta * Platform::Mathf::Deg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    const float dx = p.x - pivot.x, dy = p.y - pivot.y;
    // Turns the offset from the pivot in the plane: an offset of (10, 0) stepped by 90 degrees
    // becomes (0, 10). Depth is kept.
    rt->set_position({pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c, p.z});
    // The element's own angle takes the same step, so it keeps the same side towards the pivot as
    // it circles.
    rt->set_localRotationZ(rt->localRotationZ() + delta);
}

void Tween::Write(float t) {
    RectTransform* rt = transform();
    const float v = fromValue + (toValue - fromValue) * t;
    switch (tweenType) {
        case TweenType::PositionX:
        case TweenType::PositionY: {
            const bool x = tweenType == TweenType::PositionX;
            // Local wins over anchored, and world position is the fallback. Each branch reads the
            // position first and changes one coordinate, so an X and a Y tween can run together on
            // one element.
            if (useLocal) {
                Vector3 p = rt->localPosition();
                (x ? p.x : p.y) = v;
                rt->set_localPosition(p);
            } else if (anchoredPosition) {
                Platform::Vector2 p = rt->anchoredPosition();
                (x ? p.x : p.y) = v;
                rt->set_anchoredPosition(p);
            } else {
                Vector3 p = rt->position();
                (x ? p.x : p.y) = v;
                rt->set_position(p);
            }
            break;
        }
        case TweenType::ScaleX:
        case TweenType::ScaleY:
        case TweenType::ScaleZ: {
            Vector3 s = rt->localScale();
            (tweenType == TweenType::ScaleX ? s.x : tweenType == TweenType::ScaleY ? s.y : s.z) = v;
            rt->set_localScale(s);
            break;
        }
        case TweenType::RotateZ:
            rt->set_localRotationZ(v);
            break;
        case TweenType::Rotation:
            WriteRotation(v);
            break;
        case TweenType::RotationPoint:
            // Looked up on each write, because the rotation may have ended earlier; then nothing
            // is moved.
            if (Tween* rotation = GetTween(gameObject(), TweenType::Rotation))
                rotation->point = Vector3::Lerp(fromPoint, toPoint, t);
            break;
        case TweenType::ColourGraphic:
            if (auto* g = GetComponent<Platform::Graphic>())
                g->set_color(Platform::Color::Lerp(fromColour, toColour, t));
            break;
        case TweenType::PivotX:
            rt->set_pivot({v, rt->pivot().y});
            break;
        case TweenType::PivotY:
            rt->set_pivot({rt->pivot().x, v});
            break;
        // The rectangle's size, whatever its anchors cover of the parent.
        case TweenType::RectWidth:
            rt->SetSizeWithCurrentAnchors(0, v);
            break;
        case TweenType::RectHeight:
            rt->SetSizeWithCurrentAnchors(1, v);
            break;
        case TweenType::GroupAlpha: {
            auto* group = GetComponent<Platform::CanvasGroup>();
            // A missing group is added at the first write, not when the tween is built.
            if (!group) group = gameObject()->AddComponent<Platform::CanvasGroup>();
            group->set_alpha(v);
            break;
        }
        default:
            break;  // refused by the builders
    }
}

}  // namespace Orlune
