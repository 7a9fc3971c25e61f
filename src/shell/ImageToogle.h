// ImageToogle.h: a two-state button drawn as one of two pictures (the settings popup's music
// and sound switches). A press on it flips it; every set raises OnValueChanged, also when the value
// stays the same, so listeners subscribe after the initial value is set.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/EventSystemHandlers.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIEvent.h"

namespace Platform {
class Image;
}

namespace Orlune {

class ImageToogle : public Platform::Behaviour, public Platform::IPointerDownHandler {
public:
    Platform::UIEvent<bool> OnValueChanged;
    Platform::Ref<Platform::Image> _image;  // the image it draws into
    std::shared_ptr<const Platform::Sprite> _turnedOn;
    std::shared_ptr<const Platform::Sprite> _turnedOff;
    bool isOn = false;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void Toogle() { SetIsOn(!isOn); }

    void OnPointerDown(Platform::PointerEventData& eventData) override;
};

}  // namespace Orlune
