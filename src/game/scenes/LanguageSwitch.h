// LanguageSwitch.h: the settings popup's language button: it names the interface language
// ("Language: English") and a press moves to the next language the build offers, which the
// localization service then keeps for the next runs.
#pragma once

#include "framework/localization/Languages.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {
class Text;
}

namespace Wordwheel::Scenes {

class LanguageSwitch : public Platform::Behaviour {
public:
    Platform::Ref<Platform::Text> label;

    void Next();
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(Kelda::Localization::Language lang);
};

}  // namespace Wordwheel::Scenes
