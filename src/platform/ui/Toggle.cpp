// Toggle.cpp: flipping a toggle and the one-on rule of toggle groups.
#include "platform/ui/Toggle.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace Platform {

// --- Toggle ---

void Toggle::set_graphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::set_group(ToggleGroup* group) {
    group_ = group;
    // While the toggle is disabled only the wish is stored in group_; OnEnable does the joining
    // later.
    if (isActiveAndEnabled()) SetGroupMembership(group, true);
}

// registeredIn_ is the group whose list holds this toggle now, while group_ is the one it was
// assigned. Keeping them apart lets OnDisable leave the list and OnEnable rejoin the same group.
// The old group must be left before registeredIn_ is overwritten, or its list would keep this
// toggle.
void Toggle::SetGroupMembership(ToggleGroup* group, bool notify) {
    if (ToggleGroup* old = registeredIn_.get()) old->UnregisterToggle(this);
    registeredIn_ = group;
    if (!group) return;
    group->RegisterToggle(this);
    if (notify && isOn_ && group->isActiveAndEnabled()) group->NotifyToggleOn(this);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    SetGroupMembership(group_.get(), false);
    ShowGraphic();
}

void Toggle::OnDisable() {
    SetGroupMembership(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    const bool was = isOn_;
    // The new value is stored before the group is asked, because AnyTogglesOn reads it. With A on
    // and B off, switching A off finds no member on, so A goes back to true and no event fires.
    // Switching B on instead makes NotifyToggleOn switch A off, which is accepted since B already
    // counts as on; A's listeners therefore hear before B's.
    isOn_ = value;
    ToggleGroup* group = registeredIn_.get();
    if (group && group->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The last member on stays on unless the group allows none.
        if (isOn_ || (!group->AnyTogglesOn() && !group->allowSwitchOff())) {
            isOn_ = true;
            group->NotifyToggleOn(this, sendCallback);
        }
    }
    ShowGraphic();
    // A refused switch-off is no change, so listeners hear nothing.
    if (sendCallback && isOn_ != was) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.get()) g->set_enabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    set_isOn(!isOn_);
}

// --- ToggleGroup ---

ToggleGroup::~ToggleGroup() {
    for (auto& t : toggles_)
        if (t && t->registeredIn_.get() == this) t->registeredIn_ = nullptr;
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (std::none_of(toggles_.begin(), toggles_.end(),
                     [toggle](const Ref<Toggle>& t) { return t.get() == toggle; }))
        toggles_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Iterates over a copy, since a listener run by set_isOn may enable, disable or regroup
    // toggles and so change toggles_ during the loop.
    auto members = toggles_;
    for (auto& t : members) {
        if (!t || t.get() == toggle) continue;
        if (sendCallback)
            t->set_isOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (t && t->isOn()) out.push_back(t.get());
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff_;
    // Lifted for the loop, otherwise Set would refuse to switch off the last member of an active
    // group.
    allowSwitchOff_ = true;
    auto members = toggles_;
    for (auto& t : members)
        if (t) t->Set(false, sendCallback);
    allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) {
        toggles_.front()->set_isOn(true);
        NotifyToggleOn(toggles_.front().get());
    }
    // Several can be on because OnEnable joins without notifying. The first in registration order
    // stays on, so switching the others off is never refused as the last one.
    auto on = ActiveToggles();
    if (on.size() > 1) {
        Toggle* keep = on.front();
        for (Toggle* t : on)
            if (t != keep) t->set_isOn(false);
    }
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::OnEnable() {
    // Before Start has run the check is left to Start; later enables repeat it here.
    if (startCalled()) EnsureValidState();
}

}  // namespace Platform
