// RateMeOffer.cpp: the rating dialog shown between two scenes.
#include "framework/engagement/RateMeOffer.h"

#include "framework/core/KeldaDebugExtensions.h"
#include "framework/engagement/RateMeModule.h"
#include "platform/services/Application.h"

namespace Kelda {

using SceneManagement::OfferReply;

// The platform test runs before the base's own, so outside phones and the editor the offer reports
// empty whatever scenes it lists.
bool RataMeBaseOffer::IsEmpty() const {
    if (!Platform::Application::isMobilePlatform() && !Platform::Application::isEditor())
        return true;
    return SceneOfferBase::IsEmpty();
}

// The rating limits are checked first, and the two hooks run only once the base has accepted the
// scene, so an override may count on both.
bool RataMeBaseOffer::CanBeShown(const std::string& current_scene) {
    if (!RateMeModule::IsValidEvaluation()) {
        KeldaDebugExtensions::Warning(
            KeldaDebug::Game,
            "Rate me dialogue display limits exceeded. Clear Player prefs to reset limits.");
        return false;
    }
    return SceneOfferBase::CanBeShown(current_scene) &&
           ExtraConditions(current_scene, target_scene()) && IsCanBeShown(current_scene);
}

OfferReply RataMeBaseOffer::OnShow(const std::string& current_scene) {
    // A refused dialog returns before the handler is added, so a skipped offer leaves nothing
    // listening.
    if (!RateMeModule::SetDialogueState(DialogState::ShowWithScene)) return OfferReply::Skipped;
    // One handler at a time: a second show before the rating ends must not make OnComplete run
    // twice for one answer.
    if (!listening_) {
        listening_ = true;
        // The event is static and can outlive this offer, so the handler holds a weak pointer and
        // touches members only after locking it.
        std::weak_ptr<SceneOfferBase> weak = weak_from_this();
        RateMeModule::OnCloseDialogue().Add(Delegate<void(bool)>(this, 1, [this, weak](bool) {
            auto self = weak.lock();
            if (!self) return;
            listening_ = false;
            // The removal names the handler by the same owner and number, 1; the empty body is
            // never run.
            RateMeModule::OnCloseDialogue().Remove(Delegate<void(bool)>(this, 1, [](bool) {}));
            OnComplete();
        }));
    }
    OnShowDialog(current_scene, target_scene());
    return OfferReply::ShownNoAds;
}

bool RataMeBaseOffer::ExtraConditions(const std::string&, const std::string&) {
    return true;
}
bool RataMeBaseOffer::IsCanBeShown(const std::string&) {
    return true;
}
void RataMeBaseOffer::OnShowDialog(const std::string&, const std::string&) {}

}  // namespace Kelda
