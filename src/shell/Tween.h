// Tween.h: the older general tween component: one property of the element it sits on, timed by
// the wall clock in milliseconds (Platform::Clock), with three loop kinds.
//
// The clock starts when the component starts (its first frame) or when a builder re-targets a
// tween that is already running. The interface is flat: there is no depth axis, no rotation
// about x or y and no material colour, so the types that need them (PositionZ, RotateX,
// RotateY, ColourMaterial, and Rotation about an axis other than the view axis) are refused
// with an error by their builders.
#pragma once

#include <functional>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/tween/AnimationCurve.h"

namespace Platform {
class Graphic;
}

namespace Orlune {

class Tween : public Platform::Behaviour {
public:
    enum class TweenType {
        PositionX = 0,
        PositionY = 1,
        PositionZ = 2,
        ScaleX = 3,
        ScaleY = 4,
        ScaleZ = 5,
        RotateX = 6,
        RotateY = 7,
        RotateZ = 8,
        Rotation = 9,        // about `point` (or `pointT`) and `axis`
        RotationPoint = 10,  // moves the pivot point of the element's Rotation tween
        ColourGraphic = 11,
        ColourMaterial = 12,
        PivotX = 13,
        PivotY = 14,
        RectWidth = 15,
        RectHeight = 16,
        GroupAlpha = 17,
    };
    enum class TweenStyle { Linear = 0, EaseIn = 1, EaseOut = 2 };
    enum class LoopType { None = 0, Reset = 1, Reverse = 2 };
    using OnTweenFinished = std::function<void(Platform::GameObject*)>;

    TweenType tweenType = TweenType::PositionX;
    TweenStyle tweenStyle = TweenStyle::Linear;
    float duration = 0;    // milliseconds
    double startTime = 0;  // milliseconds since 1970-01-01 UTC
    double endTime = 0;
    LoopType loopType = LoopType::None;
    bool anchoredPosition = false;  // position tweens move the anchored position
    OnTweenFinished finishCallback;
    bool isDestroyed = false;
    std::optional<Platform::AnimationCurve> animationCurve;
    float fromValue = 0;
    float toValue = 0;
    bool useLocal = false;
    Platform::Vector3 point;                        // pivot of Rotation, world units
    Platform::Ref<Platform::RectTransform> pointT;  // when set, its position is the pivot
    Platform::Vector3 axis{0, 0, 1};
    float angleSoFar = 0;
    Platform::Vector3 fromPoint, toPoint;
    Platform::Color fromColour = Platform::Color::white();
    Platform::Color toColour = Platform::Color::white();

    // --- Builders: find the element's live tween of the type or add one ---
    static Tween* PositionX(Platform::GameObject* element, TweenStyle style, float from, float to,
                            float duration, bool local, LoopType loop = LoopType::None);
    static Tween* PositionY(Platform::GameObject* element, TweenStyle style, float from, float to,
                            float duration, bool local, LoopType loop = LoopType::None);
    static Tween* PositionZ(Platform::GameObject* element, TweenStyle style, float from, float to,
                            float duration, bool local, LoopType loop = LoopType::None);
    static Tween* ScaleX(Platform::GameObject* element, TweenStyle style, float from, float to,
                         float duration, LoopType loop = LoopType::None);
    static Tween* ScaleY(Platform::GameObject* element, TweenStyle style, float from, float to,
                         float duration, LoopType loop = LoopType::None);
    static Tween* ScaleZ(Platform::GameObject* element, TweenStyle style, float from, float to,
                         float duration, LoopType loop = LoopType::None);
    static Tween* RotateX(Platform::GameObject* element, TweenStyle style, float from, float to,
                          float duration, LoopType loop = LoopType::None);
    static Tween* RotateY(Platform::GameObject* element, TweenStyle style, float from, float to,
                          float duration, LoopType loop = LoopType::None);
    static Tween* RotateZ(Platform::GameObject* element, TweenStyle style, float from, float to,
                          float duration, LoopType loop = LoopType::None);
    static Tween* RotateAround(Platform::GameObject* element, TweenStyle style,
                               Platform::Vector3 pivotPoint, Platform::Vector3 axis, float angle,
                               float duration, LoopType loop = LoopType::None);
    static Tween* RotateAround(Platform::GameObject* element, TweenStyle style,
                               Platform::RectTransform* pivot, Platform::Vector3 axis, float angle,
                               float duration, LoopType loop = LoopType::None);
    static Tween* Colour(Platform::Graphic* graphic, TweenStyle style, Platform::Color from,
                         Platform::Color to, float duration, LoopType loop = LoopType::None);
    static Tween* PivotX(Platform::GameObject* element, TweenStyle style, float from, float to,
                         float duration);
    static Tween* PivotY(Platform::GameObject* element, TweenStyle style, float from, float to,
                         float duration);
    static Tween* RectWidth(Platform::GameObject* element, TweenStyle style, float from, float to,
                            float duration);
    static Tween* RectHeight(Platform::GameObject* element, TweenStyle style, float from, float to,
                             float duration);
    static Tween* GroupAlpha(Platform::GameObject* element, TweenStyle style, float from, float to,
                             float duration);

    static Tween* GetTween(Platform::GameObject* element, TweenType type);
    static void RemoveTween(Platform::GameObject* element, TweenType type);
    static void RemoveAllTweens(Platform::GameObject* element);

    void SetFinishCallback(OnTweenFinished callback) { finishCallback = std::move(callback); }
    void SetUseRectTransform(bool anchored) { anchoredPosition = anchored; }
    void SetAnimationCurve(Platform::AnimationCurve curve) { animationCurve = std::move(curve); }
    // Moves this element's Rotation pivot from `fromPoint` to `toPoint` alongside the rotation.
    Tween* TweenRotationPoint(TweenStyle style, Platform::Vector3 fromPoint,
                              Platform::Vector3 toPoint, float duration,
                              LoopType loop = LoopType::None);

    void Start() override;
    void Update() override;

private:
    static Tween* Prepare(Platform::GameObject* element, TweenType type, TweenStyle style,
                          float from, float to, float duration, bool local, LoopType loop);
    void RestartClock();
    float Progress(double now) const;
    void Write(float t);
    void WriteRotation(float angle);
    void End();
    void Remove();

    bool started_ = false;
};

}  // namespace Orlune
