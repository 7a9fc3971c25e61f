// LetterUI.cpp: the look of one wheel letter as it is selected and cleared.
#include "puzzle/view/LetterUI.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzle/model/WordText.h"

namespace Tessary {

// Keeps the letter as the words spell it apart from the capitals on display, so Character returns
// the stored spelling once SetCharacter has run.
void LetterUI::SetCharacter(const std::string& character) {
    character_ = character;
    hasCharacter_ = true;
    if (Platform::Text* text = letterText.get()) text->set_text(WordText::ToUpper(character));
}

const std::string& LetterUI::Character() const {
    // The method returns a reference, so the empty fallback must outlive the call.
    static const std::string none;
    if (hasCharacter_) return character_;
    Platform::Text* text = letterText.get();
    return text ? text->text() : none;
}

void LetterUI::SetSelected(bool selected, Platform::Color textColor) {
    // Either part may be unset; the other still changes.
    if (Platform::Text* text = letterText.get()) text->set_color(textColor);
    if (Platform::Image* indicator = selectedIndicator.get())
        indicator->gameObject()->SetActive(selected);
}

}  // namespace Tessary
