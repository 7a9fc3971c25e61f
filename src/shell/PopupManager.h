// PopupManager.h: opens the game scene's popups by id, keeps the list of open ones (the last is
// the top) and lets the device back key close the top one.
//
// A popup is in the list at most once, from its opening until it hides; opening one that is
// already open gives it the new input and callback (the replaced callback is answered as
// cancelled) and leaves the list as it is. The back key only ever acts on a popup that is
// showing.
//
// Connections the composition makes (src/game/scenes):
//   popupInfos               every popup of the scene with its id
//   hooks.setTutorialActive  the first-play tutorial, off while a popup is open
//   HandleBackKey()          one press of the device back key; true when a popup took it
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "shell/Popup.h"
#include "shell/SingletonComponent.h"

namespace Orlune {

struct PopupInfo {
    std::string popupId;
    Platform::Ref<Popup> popup;
};

struct PopupManagerHooks {
    std::function<void(bool active)> setTutorialActive;
};

class PopupManager : public SingletonComponent<PopupManager> {
public:
    std::vector<PopupInfo> popupInfos;
    PopupManagerHooks hooks;

    void Show(const std::string& id) { Show(id, std::nullopt, nullptr); }
    void Show(const std::string& id, const std::optional<PopupValues>& inData) {
        Show(id, inData, nullptr);
    }
    void Show(const std::string& id, const std::optional<PopupValues>& inData,
              PopupClosed popupClosed);
    // Closes the top showing popup with cancelled = true when the back key may close it. True
    // when a popup is open (one that refuses the back key still takes the press).
    bool CloseActivePopup();
    bool HandleBackKey() { return CloseActivePopup(); }
    void OnPopupHiding(Popup* popup);
    Popup* GetPopupById(std::string_view id) const;

    // The open popups, bottom first.
    std::vector<Popup*> ActivePopups() const;
    // The id of a popup in popupInfos ("" when it has none).
    std::string IdOf(const Popup* popup) const;

    void Awake() override;

private:
    std::vector<Platform::Ref<Popup>> activePopups_;
};

}  // namespace Orlune
