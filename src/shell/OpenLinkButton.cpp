// OpenLinkButton.cpp: a click opening the button's address.
#include "shell/OpenLinkButton.h"

#include "platform/core/GameObject.h"
#include "platform/services/Application.h"
#include "platform/services/Debug.h"
#include "platform/ui/Button.h"

namespace Orlune {

// The address is read at each click, not here, so a url changed after Start is the one opened.
void OpenLinkButton::Start() {
    auto* button = GetComponent<Platform::Button>();
    if (!button) {
        Platform::Debug::LogError("[OpenLinkButton] " + gameObject()->name() +
                                  " has no button to open " + url);
        return;
    }
    // A Ref, not a bare this: a click that arrives after this component is destroyed finds it null
    // and does nothing.
    const Platform::Ref<OpenLinkButton> self(this);
    button->onClick().AddListener([self] {
        if (self) self->Open();
    });
}

bool OpenLinkButton::Open() const {
    return Platform::Application::OpenURL(url);
}

}  // namespace Orlune
