// ServiceMessage.h: the framework's one-line on-screen message (the byte counter while loadables
// download, short notices), built on first use from the template "ServiceMessage" as the last
// child of the service canvas; the template's first Text is the message.
//
// Without the template an empty placeholder stands in and every setter is ignored. Hides are
// timed in real time. Main thread only.
#pragma once

#include <string>

#include "framework/core/AgentObject.h"
#include "platform/core/Routine.h"
#include "platform/ui/TextAnchor.h"

namespace Platform {
class Text;
}

namespace Kelda {

class ServiceMessage : public AgentObject<ServiceMessage> {
public:
    static constexpr const char* kTemplate = "ServiceMessage";

    // Shows the message; a positive duration hides it after that many real seconds.
    static ServiceMessage* Show(const std::string& message, float duration);
    // The shown message, or null.
    static ServiceMessage* Current();

    ServiceMessage* SetMessage(const std::string& message);
    // Anchor 0..8 from the upper left to the lower right, row by row.
    ServiceMessage* SetPosition(int anchor);
    ServiceMessage* SetAlligment(Platform::TextAnchor anchor);
    // Hides after delay real seconds (now for a delay <= 0).
    void Hide(float delay);

    bool is_empty_template = false;
    std::string text() const;
    bool IsShown() const;

protected:
    void OnAgentAwake() override;

private:
    void CancelHide();
    Platform::Text* text_ = nullptr;
    Platform::Coroutine hide_;
};

}  // namespace Kelda
