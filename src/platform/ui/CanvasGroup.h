// CanvasGroup.h: opacity and input switches for a whole subtree.
//
// Enabled groups combine down the tree: alpha multiplies, interactable and blocksRaycasts are
// true only if every group on the way says so. A group with ignoreParentGroups stops the walk:
// groups above it no longer count (its own values and those below it still do). Several
// groups on one object all count.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UIBehaviour.h"

namespace Platform {

class GameObject;

struct CanvasGroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class CanvasGroup : public UIBehaviour {
public:
    float alpha() const { return alpha_; }
    void set_alpha(float value);  // clamped to [0, 1]
    bool interactable() const { return interactable_; }
    void set_interactable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void set_blocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void set_ignoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // The combined values that apply to `go` (its own groups included).
    static CanvasGroupState Combined(const GameObject* go);
    // Folds the enabled groups of `go` alone into `parent`'s combined state (the renderer's
    // top-down walk); a group that ignores its parents starts again from the default state.
    static CanvasGroupState Apply(const GameObject* go, CanvasGroupState parent);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Platform
