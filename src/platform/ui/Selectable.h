// Selectable.h: the base of the interactive controls (Button, Toggle, Slider, Scrollbar,
// InputField): interactability, pointer and selection state, and the colour tint of a target
// graphic that shows that state.
//
// A control is interactable when its own flag is set and every enclosing CanvasGroup allows
// interaction; the state is re-checked every frame, so fading a group to non-interactable
// greys its controls without telling them. State, by priority: Disabled, Pressed (down and
// inside), Selected, Highlighted (pointer inside), Normal.
//
// The tint multiplies the target graphic's own colour: the control remembers the colour it
// found and writes own × tint, so Normal (white) leaves the authored colour as it was, and a
// colour someone else sets later becomes the new own colour.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/EventSystemHandlers.h"

namespace Platform {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.961f, 0.961f, 0.961f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.961f, 0.961f, 0.961f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void set_interactable(bool value);
    // Own flag and every enclosing canvas group.
    bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void set_transition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void set_colors(const ColorBlock& colors);
    // Defaults to the Graphic on the same object when the control wakes without one.
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void set_targetGraphic(Graphic* graphic);

    SelectionState currentSelectionState() const { return state_; }
    // Makes this the event system's selected object.
    void Select();

    // --- Handlers ---
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(PointerEventData* eventData) override;
    void OnDeselect(PointerEventData* eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    Selectable() = default;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return hasSelection_; }
    // Recomputes the state and shows it when it changed (or when `force`).
    void EvaluateAndTransition(bool force = false);
    virtual void DoStateTransition(SelectionState state);

private:
    SelectionState ComputeState() const;
    void ApplyTint(Color tint);
    void RestoreColor();

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    SelectionState state_ = SelectionState::Normal;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    // Tint bookkeeping on the target graphic.
    Ref<Graphic> tinted_;
    Color ownColor_;
    Color written_;
};

}  // namespace Platform
