// PopupManager.cpp: opening popups by id, the open list and the back key.
#include "shell/PopupManager.h"

#include <algorithm>

#include "platform/services/Debug.h"

namespace Orlune {

void PopupManager::Awake() {
    activePopups_.clear();
    for (PopupInfo& info : popupInfos)
        if (Popup* popup = info.popup.get()) popup->Initialize();
}

void PopupManager::Show(const std::string& id, const std::optional<PopupValues>& inData,
                        PopupClosed popupClosed) {
    Popup* popup = GetPopupById(id);
    if (!popup) {
        Platform::Debug::LogError("[PopupController] Popup with id " + id + " does not exist");
        return;
    }
    // Once in the list: a second entry would outlive the popup's closing and later make the
    // back key "close" a hidden popup.
    const bool listed = std::any_of(activePopups_.begin(), activePopups_.end(),
                                    [popup](const Platform::Ref<Popup>& p) { return p == popup; });
    if (!listed) activePopups_.emplace_back(popup);
    popup->Show(inData, std::move(popupClosed));
}

bool PopupManager::CloseActivePopup() {
    // Entries that no longer show (destroyed, or closed without telling) are dropped, not
    // "closed" again.
    while (!activePopups_.empty()) {
        Popup* top = activePopups_.back().get();
        if (top && top->IsShowing()) {
            if (top->CanAndroidBackClosePopup()) top->Hide(true);
            return true;
        }
        activePopups_.pop_back();
    }
    return false;
}

void PopupManager::OnPopupHiding(Popup* popup) {
    for (auto it = activePopups_.rbegin(); it != activePopups_.rend(); ++it) {
        if (*it == popup) {
            activePopups_.erase(std::next(it).base());
            return;
        }
    }
}

Popup* PopupManager::GetPopupById(std::string_view id) const {
    for (const PopupInfo& info : popupInfos)
        if (info.popupId == id) return info.popup.get();
    return nullptr;
}

std::vector<Popup*> PopupManager::ActivePopups() const {
    std::vector<Popup*> out;
    for (const Platform::Ref<Popup>& ref : activePopups_)
        if (Popup* p = ref.get(); p && p->IsShowing()) out.push_back(p);
    return out;
}

std::string PopupManager::IdOf(const Popup* popup) const {
    for (const PopupInfo& info : popupInfos)
        if (info.popup == popup) return info.popupId;
    return "";
}

}  // namespace Orlune
