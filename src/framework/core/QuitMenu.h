// QuitMenu.h: the back key asks before quitting: a warning panel with the localized
// "quit_dialogue" text whose accept quits the application and whose cancel (or an outside tap)
// closes it; a second back press closes the open panel.
//
// Connection: put it on an object of a scene; while enabled it takes the back key through
// BackKeyDispatcher at kDialogues. Main thread only.
#pragma once

#include <string>

#include "framework/core/WarningPanel.h"
#include "platform/core/Component.h"

namespace Kelda {

class QuitMenu : public Platform::Behaviour {
public:
    std::string localizationKey = "quit_dialogue";
    std::string defaultMessage = "Do you want to quit ?";

    void OnEnable() override;
    void OnDisable() override;
    // The back key: closes the open panel, else opens one. True (the press is used).
    bool OnBack();
    WarningPanel* openPanel() const { return panel_.get(); }

private:
    int handler_ = 0;
    Platform::Ref<WarningPanel> panel_;
};

}  // namespace Kelda
