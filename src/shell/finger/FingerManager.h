// FingerManager.h: the pool of tutorial hands: the hand template read from the content folder,
// every hand made so far, and a registry of tutorials that KillAll stops.
//
// Init must run once on the main thread before the first tutorial is built (the game scene
// does it when it is built); it may run again for a new scene. Hands live under the container
// given to Init (a canvas above the interface, so the hand shows over everything); without
// one, under an overlay canvas of their own made on first need. A hand whose object was
// destroyed (its scene unloaded) is dropped from the list when the list is next walked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace Platform {
class GameObject;
class RectTransform;
struct SkeletonData;
}  // namespace Platform

namespace Orlune {

class Finger;
class FingerTutorial;

class FingerManager {
public:
    static constexpr const char* kHandPath = "finger/hand.json";

    // Loads the hand template from kHandPath (an error is logged and no hand can be made when
    // it cannot be read), clears the registry and measures the clip lengths.
    static void Init(Platform::RectTransform* container = nullptr);
    // Uses given skeleton data as the template instead of the shipped file (tests, tools).
    static void Init(std::shared_ptr<const Platform::SkeletonData> hand,
                     Platform::RectTransform* container);
    static bool IsInitialised();
    static const std::shared_ptr<const Platform::SkeletonData>& HandTemplate();

    // The first free hand (taken now), or a new one made from the template; null only when
    // there is no template.
    static Finger* GetAvaliableFinger();
    static const std::vector<Platform::Ref<Finger>>& fingerList();

    static void Register(const std::shared_ptr<FingerTutorial>& tutorial);
    // Stops every registered tutorial and clears the registry.
    static void KillAll();

private:
    static Finger* MakeFinger();
};

}  // namespace Orlune
