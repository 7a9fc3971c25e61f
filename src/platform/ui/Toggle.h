// Toggle.h: an on/off control, alone or in a ToggleGroup that keeps at most one member on.
//
// A click flips it (when interactable). Turning a grouped toggle on turns the group's others
// off; turning the last one off is refused unless the group allows switching off. The
// `graphic` (a check mark) is shown only while the toggle is on.
#pragma once

#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    void set_isOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    UIEvent<bool>& onValueChanged() { return onValueChanged_; }

    Graphic* graphic() const { return graphic_.get(); }
    void set_graphic(Graphic* graphic);
    ToggleGroup* group() const { return group_.get(); }
    void set_group(ToggleGroup* group);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void SetGroupMembership(ToggleGroup* group, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
    Ref<ToggleGroup> registeredIn_;
    UIEvent<bool> onValueChanged_;
};

class ToggleGroup : public Behaviour {
public:
    ~ToggleGroup() override;

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void set_allowSwitchOff(bool value) { allowSwitchOff_ = value; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;  // the members that are on
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // With switching off disallowed, turns the first member on when none is; with several on,
    // keeps only the first of them.
    void EnsureValidState();

    // --- For Toggle ---
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

    void Start() override;
    void OnEnable() override;

private:
    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Platform
