// LetterUI.h: one letter on the wheel: the text showing its character and the indicator shown
// behind it while it is selected.
//
// The wheel's pool owns the letter elements; the wheel and its lists hold Refs. Both parts are
// children of the letter's element, set by the template that builds it.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Platform {
class Image;
class Text;
}  // namespace Platform

namespace Tessary {

class LetterUI : public Platform::Component {
public:
    // --- Authored (by the template) ---
    Platform::Ref<Platform::Text> letterText;  // shows exactly one character
    Platform::Ref<Platform::Image>
        selectedIndicator;  // behind the letter; tinted with the pack colour

    // The letter as the level's words write it (what selections and searches compare), and
    // its text shown in capitals by the current culture ("i" shows "İ" in Turkish).
    void SetCharacter(const std::string& character);
    // The letter as the words write it; before SetCharacter, the text shown ("" without one).
    const std::string& Character() const;
    // Text colour plus the indicator shown or hidden, as selecting and clearing need them.
    void SetSelected(bool selected, Platform::Color textColor);

private:
    std::string character_;
    bool hasCharacter_ = false;
};

}  // namespace Tessary
