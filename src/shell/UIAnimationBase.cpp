// UIAnimationBase.cpp: playing, advancing, looping and removing a per-property animation.
#include "shell/UIAnimationBase.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/Time.h"
#include "platform/services/Debug.h"
#include "platform/tween/Easing.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Orlune {

using Platform::CanvasGroup;
using Platform::GameObject;
using Platform::Graphic;
using Platform::RectTransform;

namespace {

// The element's first group that is not on its way out.
CanvasGroup* LiveGroup(const GameObject* element) {
    for (size_t i = 0; i < element->componentCount(); ++i)
        if (auto* g = dynamic_cast<CanvasGroup*>(element->componentAt(i));
            g && !g->IsDestroyPending())
            return g;
    return nullptr;
}

}  // namespace

const char* UIAnimationBase::TypeName(Type type) {
    switch (type) {
        case Type::PositionX:
            return "PositionX";
        case Type::PositionY:
            return "PositionY";
        case Type::ScaleX:
            return "ScaleX";
        case Type::ScaleY:
            return "ScaleY";
        case Type::RotationZ:
            return "RotationZ";
        case Type::Width:
            return "Width";
        case Type::Height:
            return "Height";
        case Type::Color:
            return "Color";
        case Type::Alpha:
            return "Alpha";
    }
    return "Unknown";
}

void UIAnimationBase::Start() {
    if (playOnStart) Play();
}

void UIAnimationBase::Play() {
    if (isDestroyed) return;
    // A new play replaces whatever run or delayed start came before.
    CancelDelay();
    isPlaying = false;
    if (!CacheTargets()) return;
    if (useCurrentFrom) ReadCurrentValue();
    if (startOnFirstFrame) ApplyAt(0);
    if (startDelay > 0) {
        delayRoutine_ = StartCoroutine(DelayedStart(startDelay));
        return;
    }
    BeginRun();
}

void UIAnimationBase::Stop() {
    CancelDelay();
    isPlaying = false;
}

void UIAnimationBase::CancelDelay() {
    if (delayRoutine_) StopCoroutine(delayRoutine_);
    delayRoutine_ = {};
}

Platform::Routine UIAnimationBase::DelayedStart(float seconds) {
    co_yield Platform::WaitForSeconds{seconds};
    delayRoutine_ = {};
    BeginRun();
}

void UIAnimationBase::BeginRun() {
    isPlaying = true;
    elapsedTime = 0;
}

bool UIAnimationBase::CacheTargets() {
    GameObject* element = gameObject();
    const char* missing = nullptr;
    switch (type) {
        case Type::PositionX:
        case Type::PositionY:
        case Type::Width:
        case Type::Height:
            cachedRect = element->transform();
            if (!cachedRect) missing = "RectTransform";
            break;
        case Type::ScaleX:
        case Type::ScaleY:
        case Type::RotationZ:
            cachedRect = element->transform();
            break;
        case Type::Color:
            cachedGraphic = element->GetComponent<Graphic>();
            if (!cachedGraphic) missing = "Graphic";
            break;
        case Type::Alpha: {
            // The group of the last play when it is still there (loops replay without a search).
            CanvasGroup* group = cachedCanvasGroup.get();
            if (!group || group->IsDestroyPending()) group = LiveGroup(element);
            if (!group) {
                // A group made only for the fade must not catch the pointer meanwhile.
                group = element->AddComponent<CanvasGroup>();
                if (group) group->set_blocksRaycasts(false);
                canvasGroupAdded = group != nullptr;
            } else if (!canvasGroupAdded) {
                canvasGroupAdded = element->GetComponent<UIAnimationAddedGroup>() != nullptr;
            }
            cachedCanvasGroup = group;
            if (!cachedCanvasGroup) missing = "CanvasGroup";
            break;
        }
    }
    if (!missing) return true;
    Platform::Debug::LogError(std::string("[UIAnimation] Cannot play ") + TypeName(type) +
                              " animation on " + element->name() + ": it has no " + missing + ".");
    return false;
}

void UIAnimationBase::ReadCurrentValue() {
    RectTransform* rt = cachedRect.get();
    switch (type) {
        case Type::PositionX:
            fromValue = rt->anchoredPosition().x;
            break;
        case Type::PositionY:
            fromValue = rt->anchoredPosition().y;
            break;
        case Type::ScaleX:
            fromValue = rt->localScale().x;
            break;
        case Type::ScaleY:
            fromValue = rt->localScale().y;
            break;
        case Type::RotationZ:
            fromValue = rt->localRotationZ();
            break;
        case Type::Width:
            fromValue = rt->rect().width;
            break;
        case Type::Height:
            fromValue = rt->rect().height;
            break;
        case Type::Color:
            fromColor = cachedGraphic->color();
            break;
        case Type::Alpha:
            fromValue = cachedCanvasGroup->alpha();
            break;
    }
}

void UIAnimationBase::Update() {
    if (!isPlaying || isDestroyed) return;
    elapsedTime += Platform::Time::deltaTime();
    ApplyAt(elapsedTime);
    if (elapsedTime >= duration) Finish();
}

float UIAnimationBase::Eased(float t) const {
    switch (style) {
        case Style::Linear:
            return Platform::Easing::Linear(t);
        case Style::EaseIn:
            return Platform::Easing::InCubic(t);
        case Style::EaseOut:
            return Platform::Easing::OutCubic(t);
        case Style::Custom:
            return animationCurve.Evaluate(t);
    }
    return t;
}

void UIAnimationBase::ApplyAt(float elapsed) {
    const float t = duration > 0 ? std::min(elapsed, duration) / duration : 1.0f;
    const float eased = Eased(t);
    if (type == Type::Color) {
        if (Graphic* g = cachedGraphic.get())
            g->set_color(Platform::Color::Lerp(fromColor, toColor, eased));
        return;
    }
    // Numeric values follow the curve past its ends: an overshooting curve overshoots.
    Write(fromValue + (toValue - fromValue) * eased);
}

void UIAnimationBase::Write(float v) {
    if (type == Type::Alpha) {
        if (CanvasGroup* g = cachedCanvasGroup.get()) g->set_alpha(v);
        return;
    }
    RectTransform* rt = cachedRect.get();
    if (!rt) return;
    const Platform::Vector2 p = rt->anchoredPosition();
    const Platform::Vector3 s = rt->localScale();
    switch (type) {
        case Type::PositionX:
            rt->set_anchoredPosition({v, p.y});
            break;
        case Type::PositionY:
            rt->set_anchoredPosition({p.x, v});
            break;
        case Type::ScaleX:
            rt->set_localScale({v, s.y, s.z});
            break;
        case Type::ScaleY:
            rt->set_localScale({s.x, v, s.z});
            break;
        case Type::RotationZ:
            rt->set_localRotationZ(v);
            break;
        // The rectangle's size, not its size delta: a stretched element's size delta is only
        // what it adds to the part of the parent its anchors cover.
        case Type::Width:
            rt->SetSizeWithCurrentAnchors(0, v);
            break;
        case Type::Height:
            rt->SetSizeWithCurrentAnchors(1, v);
            break;
        default:
            break;
    }
}

void UIAnimationBase::Finish() {
    isPlaying = false;
    switch (loopType) {
        case LoopType::None: {
            GameObject* element = gameObject();
            // Kept aside: removal may not clear it, but a handler may re-target this element.
            auto finished = OnAnimationFinished;
            if (destroyOnFinish) Remove();
            if (finished) finished(element);
            break;
        }
        case LoopType::Repeat:
            Play();
            break;
        case LoopType::Reverse:
            useCurrentFrom = false;
            std::swap(fromValue, toValue);
            std::swap(fromColor, toColor);
            Play();
            break;
    }
}

// An added group goes with the animation only when removing it changes nothing on screen: a
// fade that ended below full opacity keeps its group, or the element would pop back into view.
// The mark left beside it lets a later opacity animation finish the job.
void UIAnimationBase::Remove() {
    if (isDestroyed) return;
    isDestroyed = true;
    isPlaying = false;
    CancelDelay();
    GameObject* element = gameObject();
    if (canvasGroupAdded) {
        canvasGroupAdded = false;
        if (CanvasGroup* group = cachedCanvasGroup.get()) {
            auto* mark = element->GetComponent<UIAnimationAddedGroup>();
            if (group->alpha() >= 1.0f) {
                Platform::Object::Destroy(group);
                if (mark) Platform::Object::Destroy(mark);
            } else if (!mark) {
                element->AddComponent<UIAnimationAddedGroup>();
            }
        }
    }
    Platform::Object::Destroy(this);
}

void UIAnimationBase::OnDestroy() {
    isPlaying = false;
    // Removed by someone else while the element lives on: tidy up as Remove would.
    if (!isDestroyed && !gameObject()->IsDestroyPending()) Remove();
    isDestroyed = true;
}

}  // namespace Orlune
