// OpenLinkButton.h: a button that opens its web address in the system browser (the privacy
// policy and the terms of use in the settings popup). Only http and https addresses are opened
// (Platform::Application::OpenURL refuses anything else, with a warning).
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace Orlune {

class OpenLinkButton : public Platform::Behaviour {
public:
    std::string url;

    // Binds the Button on the same object; a missing button is logged.
    void Start() override;
    // What a click does.
    bool Open() const;
};

}  // namespace Orlune
