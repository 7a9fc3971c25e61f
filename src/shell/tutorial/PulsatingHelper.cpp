// PulsatingHelper.cpp: the pulse cycles and putting the objects back when stopped.
#include "shell/tutorial/PulsatingHelper.h"

#include <algorithm>

#include "platform/core/RectTransform.h"
#include "platform/services/Debug.h"
#include "platform/tween/Tweens.h"

namespace Orlune {

using Platform::RectTransform;

// Records the starting x scale of the objects, index for index, so StopHelp and Cycles can find it
// through StartScaleOf. The component's own transform joins at the end of the list, before the
// scales are read. An empty reference still gets an entry, 1, because skipping it would shift the
// scales of the objects after it.
void PulsatingHelper::Awake() {
    if (!objectsToPulsate) return;
    if (useThisTransform) objectsToPulsate->emplace_back(transform());
    _startScaleOfObjects.clear();
    for (const auto& o : *objectsToPulsate)
        _startScaleOfObjects.push_back(o ? o->localScale().x : 1);
}

void PulsatingHelper::OnEnable() {
    if (animateCondition == AnimateType::WhenEnabled) StartHelp();
}

void PulsatingHelper::OnDisable() {
    StopHelp();
}

float PulsatingHelper::StartScaleOf(size_t index) const {
    return index < _startScaleOfObjects.size() ? _startScaleOfObjects[index] : 1.0f;
}

// Stops first, so a second call restarts the pulse instead of running two routines over the same
// objects. An unset or empty set logs an error and starts nothing.
void PulsatingHelper::StartHelp() {
    StopHelp();
    if (!objectsToPulsate || objectsToPulsate->empty()) {
        Platform::Debug::LogError("Hey! There is nothing to animate!");
        return;
    }
    routine_ = StartCoroutine(Cycles());
    started_ = static_cast<bool>(routine_);
}

void PulsatingHelper::StopHelp() {
    if (!objectsToPulsate) {
        Platform::Debug::LogError("Object to pulsate are null!");
        return;
    }
    // Tells a pulse that was started from one that never was. The routine's own state would not
    // do, since tweens can outlive the routine.
    if (!started_) return;
    for (size_t i = 0; i < objectsToPulsate->size(); ++i) {
        RectTransform* o = (*objectsToPulsate)[i].get();
        if (!o) continue;
        const float start = StartScaleOf(i);
        if (o->localScale().x != start || o->localScale().y != start) {
            Platform::Tweens::KillAll(o);
            // One recorded number restores both x and y, while z keeps its current value.
            o->set_localScale({start, start, o->localScale().z});
        }
    }
    StopCoroutine(routine_);
    routine_ = {};
    started_ = false;
}

void PulsatingHelper::AddObject(RectTransform* object) {
    if (!objectsToPulsate) objectsToPulsate.emplace();
    objectsToPulsate->emplace_back(object);
    // Pads the scales with 1 up to the slot before the new object, so the push below lands on the
    // object's own index. With two objects that have no recorded scale, adding a third resizes to
    // 2 and then stores at index 2.
    _startScaleOfObjects.resize(objectsToPulsate->size() - 1, 1.0f);
    _startScaleOfObjects.push_back(object ? object->localScale().x : 1.0f);
}

void PulsatingHelper::AddObjects(const std::vector<RectTransform*>& objects) {
    for (RectTransform* o : objects) AddObject(o);
}

// Removes the first match only, and takes its scale out at the same index so the two lists stay
// aligned.
void PulsatingHelper::RemoveObject(RectTransform* object) {
    if (!objectsToPulsate) return;
    for (size_t i = 0; i < objectsToPulsate->size(); ++i) {
        if ((*objectsToPulsate)[i].get() != object) continue;
        objectsToPulsate->erase(objectsToPulsate->begin() + static_cast<long>(i));
        if (i < _startScaleOfObjects.size())
            _startScaleOfObjects.erase(_startScaleOfObjects.begin() + static_cast<long>(i));
        return;
    }
}

void PulsatingHelper::ClearObjects() {
    if (objectsToPulsate) objectsToPulsate->clear();
    _startScaleOfObjects.clear();
}

// The waits run in real time whatever independentOfTimeScale says, as that flag reaches only the
// tweens.
Platform::Routine PulsatingHelper::Cycles() {
    co_yield Platform::WaitForSecondsRealtime{timeBeforeAnimationCycles};
    do {
        // The set and its size are read again on each pass, because the list can change while the
        // routine is suspended below.
        for (size_t i = 0; objectsToPulsate && i < objectsToPulsate->size(); ++i) {
            RectTransform* o = (*objectsToPulsate)[i].get();
            if (o) {
                const float start = StartScaleOf(i);
                // A start scale of 1 with the default factor 1.1 grows to 1.1, and the second
                // tween returns it to 1.
                const float up = start * scaleMupltiplierAnimation;
                const float z = o->localScale().z;
                Platform::Sequence s = Platform::Tweens::NewSequence();
                s.Append(Platform::Tweens::Scale(o, Platform::Vector3{up, up, z}, timeOfAnimation)
                             .SetEase(ease));
                s.Append(
                    Platform::Tweens::Scale(o, Platform::Vector3{start, start, z}, timeOfAnimation)
                        .SetEase(ease));
                // The object is set as the sequence's target so that KillAll(o) in StopHelp finds
                // it.
                s.SetLoops(loops > 0 ? loops : -1, Platform::LoopType::Yoyo)
                    .SetUpdate(independentOfTimeScale)
                    .SetTarget(o);
            }
            if (delayBetweenObject) co_yield Platform::WaitForSecondsRealtime{timeBetweenObject};
        }
        if (loops <= 0) {
            // Endless pulses run on by themselves; the routine has nothing more to start.
            repeatAnimationsCycles = false;
            co_yield Platform::WaitForSecondsRealtime{timeBetweenAnimationsCycles};
            break;
        }
        // With the defaults this waits 2 + 0.3 * 2 = 2.6 s before the next cycle.
        co_yield Platform::WaitForSecondsRealtime{timeBetweenAnimationsCycles +
                                                  timeOfAnimation * static_cast<float>(loops)};
    } while (repeatAnimationsCycles);
    started_ = true;  // StopHelp still puts the objects back after the routine ended
}

}  // namespace Orlune
