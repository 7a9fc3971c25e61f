// TapCatcher.h: a component that turns a tap on its object into a call (the framework panels'
// blockers, pictures and outside-taps).
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/EventSystemHandlers.h"

namespace Kelda {

class TapCatcher : public Platform::Behaviour, public Platform::IPointerClickHandler {
public:
    std::function<void()> onTap;
    void OnPointerClick(Platform::PointerEventData&) override {
        if (onTap) onTap();
    }
};

}  // namespace Kelda
