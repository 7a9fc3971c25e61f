// UIAnimationBase.h: the per-property interface animation component shared by the puzzle's and
// the shell's UIAnimation: one animated property of the element it sits on, with a delay,
// an easing style, loops and an optional removal when it ends.
//
// The behaviour lives once in UIAnimationBase; UIAnimationOf<Self> adds the static builders
// and look-ups, which find and make components of the concrete type Self (so the puzzle's and
// the shell's animations never reuse each other). UIAnimation.h names the two types.
//
// Timing: Play() reads the start value (when useCurrentFrom), shows it at once (when
// startOnFirstFrame), then starts the run now or after startDelay seconds of scaled time. The
// run advances in the component's Update by the scaled frame step; a new component first
// updates on the frame after it was added.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Routine.h"
#include "platform/tween/AnimationCurve.h"

namespace Platform {
class CanvasGroup;
class Graphic;
}  // namespace Platform

namespace Orlune {

class UIAnimationBase : public Platform::Behaviour {
public:
    enum class Type {
        PositionX = 0,  // anchored x
        PositionY = 1,  // anchored y
        ScaleX = 2,
        ScaleY = 3,
        RotationZ = 4,  // degrees
        Width = 5,      // rectangle width
        Height = 6,     // rectangle height
        Color = 7,      // graphic colour
        Alpha = 8,      // group opacity
    };
    enum class LoopType { None = 0, Repeat = 1, Reverse = 2 };
    enum class Style { Linear = 0, EaseIn = 1, EaseOut = 2, Custom = 3 };

    // --- Authored and configured values ---
    std::string id;  // group name for PlayAllById / StopAllById
    Type type = Type::PositionX;
    LoopType loopType = LoopType::None;
    Style style = Style::Linear;
    float duration = 0;    // seconds of one run
    float startDelay = 0;  // seconds before the run starts
    bool startOnFirstFrame = false;
    bool useCurrentFrom = false;
    bool playOnStart = false;
    Platform::AnimationCurve animationCurve;  // for Style::Custom, evaluated at t in [0, 1]
    float fromValue = 0;
    float toValue = 0;
    Platform::Color fromColor = Platform::Color::white();
    Platform::Color toColor = Platform::Color::white();
    bool destroyOnFinish = false;
    // Raised with the element when a run of a non-looping animation ends.
    std::function<void(Platform::GameObject*)> OnAnimationFinished;

    // --- Run-time state ---
    bool isPlaying = false;
    float elapsedTime = 0;
    bool isDestroyed = false;  // removed (or being removed): never reused
    // Targets cached by Play.
    Platform::Ref<Platform::RectTransform> cachedRect;
    Platform::Ref<Platform::Graphic> cachedGraphic;
    Platform::Ref<Platform::CanvasGroup> cachedCanvasGroup;
    bool canvasGroupAdded = false;  // the group-opacity control was added by this animation

    void Play();
    // Pauses the run (a delayed start that has not happened yet is called off too).
    void Stop();
    bool IsPlaying() const { return isPlaying; }

    static const char* TypeName(Type type);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    // Takes the component off its element, with a group-opacity control it added (see .cpp).
    void Remove();

private:
    bool CacheTargets();
    void ReadCurrentValue();
    void BeginRun();
    void ApplyAt(float elapsed);
    void Write(float value);
    void Finish();
    float Eased(float t) const;
    void CancelDelay();
    Platform::Routine DelayedStart(float seconds);

    Platform::Coroutine delayRoutine_;
};

// Marks a group-opacity control that an animation added and had to leave on the element (it
// was not fully opaque when the animation went away); the next opacity animation treats it as
// its own and removes it once the element is opaque again.
class UIAnimationAddedGroup : public Platform::Component {};

// The static builders and look-ups, for the concrete animation type Self.
template <class Self>
class UIAnimationOf : public UIAnimationBase {
public:
    // The first live animation of that type on the element, or a new one (other fields default).
    static Self* GetUIAnimation(Platform::GameObject* element, Type type) {
        if (!element) return nullptr;
        for (Self* a : element->GetComponents<Self>())
            if (!a->isDestroyed && !a->IsDestroyPending() && a->type == type) return a;
        Self* added = element->AddComponent<Self>();
        added->type = type;
        return added;
    }
    static Self* GetAnimation(Platform::GameObject* element, Type type) {
        if (!element) return nullptr;
        for (Self* a : element->GetComponents<Self>())
            if (a->type == type) return a;
        return nullptr;
    }
    static std::vector<Self*> GetAnimationsById(Platform::GameObject* element,
                                                const std::string& id) {
        std::vector<Self*> found;
        if (!element) return found;
        for (Self* a : element->GetComponents<Self>())
            if (a->id == id) found.push_back(a);
        return found;
    }
    static void PlayAllById(Platform::GameObject* element, const std::string& id) {
        for (Self* a : GetAnimationsById(element, id)) a->Play();
    }
    static void StopAllById(Platform::GameObject* element, const std::string& id) {
        for (Self* a : GetAnimationsById(element, id)) a->Stop();
    }
    // Removes every animation of this kind on the element; the values stay where they are.
    static void DestroyAllAnimations(Platform::GameObject* element) {
        if (!element) return;
        for (Self* a : element->GetComponents<Self>()) {
            if (a->isDestroyed) continue;
            a->Remove();
        }
    }

    // --- Builders: configured, not yet played ---
    static Self* PositionX(Platform::RectTransform* rect, float to, float duration) {
        return Current(Type::PositionX, rect, to, duration);
    }
    static Self* PositionY(Platform::RectTransform* rect, float to, float duration) {
        return Current(Type::PositionY, rect, to, duration);
    }
    static Self* ScaleX(Platform::RectTransform* rect, float to, float duration) {
        return Current(Type::ScaleX, rect, to, duration);
    }
    static Self* ScaleY(Platform::RectTransform* rect, float to, float duration) {
        return Current(Type::ScaleY, rect, to, duration);
    }
    static Self* RotationZ(Platform::RectTransform* rect, float to, float duration) {
        return Current(Type::RotationZ, rect, to, duration);
    }
    static Self* Width(Platform::RectTransform* rect, float to, float duration) {
        return Current(Type::Width, rect, to, duration);
    }
    static Self* Height(Platform::RectTransform* rect, float to, float duration) {
        return Current(Type::Height, rect, to, duration);
    }
    static Self* Alpha(Platform::GameObject* element, float to, float duration) {
        return CreateAnimation(Type::Alpha, element, true, 0, to, duration);
    }
    static Self* PositionX(Platform::RectTransform* rect, float from, float to, float duration) {
        return Given(Type::PositionX, rect, from, to, duration);
    }
    static Self* PositionY(Platform::RectTransform* rect, float from, float to, float duration) {
        return Given(Type::PositionY, rect, from, to, duration);
    }
    static Self* ScaleX(Platform::RectTransform* rect, float from, float to, float duration) {
        return Given(Type::ScaleX, rect, from, to, duration);
    }
    static Self* ScaleY(Platform::RectTransform* rect, float from, float to, float duration) {
        return Given(Type::ScaleY, rect, from, to, duration);
    }
    static Self* RotationZ(Platform::RectTransform* rect, float from, float to, float duration) {
        return Given(Type::RotationZ, rect, from, to, duration);
    }
    static Self* Width(Platform::RectTransform* rect, float from, float to, float duration) {
        return Given(Type::Width, rect, from, to, duration);
    }
    static Self* Height(Platform::RectTransform* rect, float from, float to, float duration) {
        return Given(Type::Height, rect, from, to, duration);
    }
    static Self* Alpha(Platform::GameObject* element, float from, float to, float duration) {
        return CreateAnimation(Type::Alpha, element, false, from, to, duration);
    }
    static Self* Color(Platform::Component* graphic, Platform::Color to, float duration) {
        return CreateColorAnimation(graphic ? graphic->gameObject() : nullptr, true,
                                    Platform::Color::white(), to, duration);
    }
    static Self* Color(Platform::Component* graphic, Platform::Color from, Platform::Color to,
                       float duration) {
        return CreateColorAnimation(graphic ? graphic->gameObject() : nullptr, false, from, to,
                                    duration);
    }

    // The general forms. The end value is always stored; the start value only when it is not
    // read from the element.
    static Self* CreateAnimation(Type type, Platform::GameObject* element, bool useCurrentFrom,
                                 float from, float to, float duration) {
        Self* a = CreateUIAnimation(element, type, duration, useCurrentFrom);
        if (!a) return nullptr;
        if (!useCurrentFrom) a->fromValue = from;
        a->toValue = to;
        return a;
    }
    static Self* CreateColorAnimation(Platform::GameObject* element, bool useCurrentFrom,
                                      Platform::Color from, Platform::Color to, float duration) {
        Self* a = CreateUIAnimation(element, Type::Color, duration, useCurrentFrom);
        if (!a) return nullptr;
        if (!useCurrentFrom) a->fromColor = from;
        a->toColor = to;
        return a;
    }
    static Self* CreateUIAnimation(Platform::GameObject* element, Type type, float duration,
                                   bool useCurrentFrom) {
        Self* a = GetUIAnimation(element, type);
        if (!a) return nullptr;
        a->duration = duration;
        a->useCurrentFrom = useCurrentFrom;
        a->destroyOnFinish = true;
        return a;
    }

private:
    static Self* Current(Type type, Platform::RectTransform* rect, float to, float duration) {
        return CreateAnimation(type, rect ? rect->gameObject() : nullptr, true, 0, to, duration);
    }
    static Self* Given(Type type, Platform::RectTransform* rect, float from, float to,
                       float duration) {
        return CreateAnimation(type, rect ? rect->gameObject() : nullptr, false, from, to,
                               duration);
    }
};

}  // namespace Orlune
