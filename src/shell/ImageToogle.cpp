// ImageToogle.cpp: the two pictures of a switch and its change event.
#include "shell/ImageToogle.h"

#include "platform/ui/Image.h"

namespace Orlune {

void ImageToogle::SetIsOn(bool value) {
    if (Platform::Image* image = _image.get()) image->set_sprite(value ? _turnedOn : _turnedOff);
    OnValueChanged.Invoke(value);
    isOn = value;
}

void ImageToogle::OnPointerDown(Platform::PointerEventData&) {
    Toogle();
}

}  // namespace Orlune
