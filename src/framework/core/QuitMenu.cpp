// QuitMenu.cpp: the quit confirmation on the back key.
#include "framework/core/QuitMenu.h"

#include "framework/core/BackKeyDispatcher.h"
#include "framework/core/FrameworkTexts.h"
#include "platform/services/Application.h"

namespace Kelda {

// Takes the back key while enabled and toggles a quit confirmation with it. The handler id links
// OnEnable to OnDisable, and the panel reference carries the open panel from one press to the
// next.
void QuitMenu::OnEnable() {
    handler_ = BackKeyDispatcher::Register(this, BackKeyDispatcher::kDialogues,
                                           [this] { return OnBack(); });
}

void QuitMenu::OnDisable() {
    if (handler_) BackKeyDispatcher::Unregister(handler_);
    handler_ = 0;
}

bool QuitMenu::OnBack() {
    // A panel already disposed of counts as closed, so the press opens a new one.
    if (WarningPanel* open = panel_.get(); open && !open->disposed) {
        open->Hide();
        panel_.Reset();
        return true;
    }
    WarningPanel* panel =
        WarningPanel::Show(FrameworkTexts::Get(localizationKey, defaultMessage), false, true);
    panel->SetButtonTexts(FrameworkTexts::Get("panel/quit", "Quit", "Выйти"),
                          FrameworkTexts::Get("panel/cancel", "Cancel", "Отмена"));
    panel->OnAccept(Action([] { Platform::Application::Quit(); }), false);
    panel->OnCancel({}, true);
    panel->OnFadeClick({}, true);
    // Kept so that the next back press can find and hide this panel.
    panel_ = Platform::Ref<WarningPanel>(panel);
    return true;
}

}  // namespace Kelda
