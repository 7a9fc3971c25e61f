// Button.h: a control that raises onClick when pressed and released over it while interactable.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace Platform {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<>& onClick() { return onClick_; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    UIEvent<> onClick_;
};

}  // namespace Platform
