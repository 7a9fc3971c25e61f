// LangToggle.h: a toggle that stands for one language: on while it is the current language,
// and switching it on makes it current. A language the build does not offer hides the toggle.
#pragma once

#include "framework/localization/Languages.h"
#include "platform/core/Component.h"

namespace Kelda::Localization {

class LangToggle : public Platform::Behaviour {
public:
    Language lang = Language::None;

    void SetLanguage(Language value);
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(Language current);
    void OnSwitched(bool on);
    bool listening_ = false;
};

}  // namespace Kelda::Localization
