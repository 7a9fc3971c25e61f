// PulsatingHelper.h: a scene helper that makes a set of objects pulse (scale up and back), one
// after another, once or in repeated cycles, in real time by default.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/Easing.h"

namespace Platform {
class RectTransform;
}

namespace Orlune {

class PulsatingHelper : public Platform::Behaviour {
public:
    enum class AnimateType { WhenEnabled = 0, None = 1 };

    // --- Authored ---
    AnimateType animateCondition = AnimateType::WhenEnabled;
    bool useThisTransform = true;
    // The objects to pulse; unset (nullopt) counts as a missing set.
    std::optional<std::vector<Platform::Ref<Platform::RectTransform>>> objectsToPulsate =
        std::vector<Platform::Ref<Platform::RectTransform>>{};
    bool delayBetweenObject = true;
    float timeBetweenObject = 0.2f;
    bool repeatAnimationsCycles = true;
    float timeBetweenAnimationsCycles = 2;
    float timeBeforeAnimationCycles = 0;
    bool independentOfTimeScale = true;
    float scaleMupltiplierAnimation = 1.1f;
    float timeOfAnimation = 0.3f;
    int loops = 2;  // ≤ 0: each object pulses without end
    Platform::Ease ease = Platform::Ease::OutQuad;

    void StartHelp();
    void StopHelp();
    void AddObject(Platform::RectTransform* object);
    void AddObjects(const std::vector<Platform::RectTransform*>& objects);
    void RemoveObject(Platform::RectTransform* object);
    void ClearObjects();
    bool IsHelping() const { return routine_.IsRunning(); }
    const std::vector<float>& startScales() const { return _startScaleOfObjects; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Routine Cycles();
    float StartScaleOf(size_t index) const;

    Platform::Coroutine routine_;
    bool started_ = false;
    std::vector<float> _startScaleOfObjects;
};

}  // namespace Orlune
