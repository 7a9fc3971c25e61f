// ServiceMessage.cpp: the one-line service message.
#include "framework/core/ServiceMessage.h"

#include "framework/core/RoutineRunner.h"
#include "framework/core/ServiceContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Text.h"

namespace Kelda {

// Shows a single reusable text line and hides it again after a delay. Show finds or builds the one
// instance, brings it to the front, sets the text and replaces any pending hide. The setters
// return the object for chaining and leave a placeholder untouched. A timed hide runs as a routine
// whose handle is kept in hide_, so that a later Show or Hide can cancel it.
void ServiceMessage::OnAgentAwake() {
    text_ = gameObject()->GetComponentInChildren<Platform::Text>(true);
}

ServiceMessage* ServiceMessage::Current() {
    ServiceMessage* m = Instance();
    return m && m->IsShown() ? m : nullptr;
}

ServiceMessage* ServiceMessage::Show(const std::string& message, float duration) {
    ServiceMessage* m = Instance();
    if (!m) {
        if (CheckUIAgent(kTemplate, false)) {
            m = Instance();
        } else {
            // Without the template a bare object takes its place, so callers still get a message
            // they can chain on, show and hide.
            Platform::GameObject* go =
                Platform::GameObject::Create(kTemplate, ServiceContainer::canvas()->gameObject());
            m = go->AddComponent<ServiceMessage>();
            m->is_empty_template = true;
        }
    }
    if (!m) return nullptr;
    m->gameObject()->SetAsLastSibling();
    m->gameObject()->SetActive(true);
    m->SetMessage(message);
    // Drops the timer of an earlier message, which would otherwise hide this one too soon. With a
    // duration of 0 or less the message then stays until hidden.
    m->CancelHide();
    if (duration > 0) m->Hide(duration);
    return m;
}

ServiceMessage* ServiceMessage::SetMessage(const std::string& message) {
    if (is_empty_template || !text_) return this;
    text_->set_text(message);
    return this;
}

ServiceMessage* ServiceMessage::SetPosition(int anchor) {
    if (is_empty_template || anchor < 0 || anchor > 8) return this;
    // Column gives x, row gives y counted from the top: anchor 5 is column 2, row 1, so (1, 0.5),
    // the middle of the right edge; anchor 0 gives (0, 1).
    const Platform::Vector2 point(static_cast<float>(anchor % 3) * 0.5f,
                                  1.0f - static_cast<float>(anchor / 3) * 0.5f);
    Platform::RectTransform* t = gameObject()->transform();
    // Pivot and both anchors share the point, so the message's own matching corner or edge is what
    // sits there.
    t->set_pivot(point);
    t->set_anchorMin(point);
    t->set_anchorMax(point);
    return this;
}

ServiceMessage* ServiceMessage::SetAlligment(Platform::TextAnchor anchor) {
    if (is_empty_template || !text_) return this;
    text_->set_alignment(anchor);
    return this;
}

void ServiceMessage::CancelHide() {
    if (hide_) RoutineRunner::Stop(hide_);
    hide_ = {};
}

void ServiceMessage::Hide(float delay) {
    CancelHide();
    if (delay <= 0) {
        gameObject()->SetActive(false);
        return;
    }
    // The routine runs on the persistent host and may outlive the message, so it holds a Ref and
    // checks it instead of capturing this.
    Platform::Ref<ServiceMessage> self(this);
    auto wait = std::make_shared<WaitRealtime>(delay);
    hide_ = RoutineRunner::Start(WaitInstruction(wait), Action([self] {
                                     if (ServiceMessage* m = self.get()) {
                                         // Cleared because the wait is over, so a later CancelHide
                                         // has no finished routine to stop.
                                         m->hide_ = {};
                                         m->gameObject()->SetActive(false);
                                     }
                                 }),
                                 false, false);
}

std::string ServiceMessage::text() const {
    return text_ ? text_->text() : std::string();
}

bool ServiceMessage::IsShown() const {
    return gameObject()->activeSelf();
}

}  // namespace Kelda
