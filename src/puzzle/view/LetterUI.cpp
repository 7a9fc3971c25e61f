// LetterUI.cpp: the look of one wheel letter as it is selected and cleared.
#include "puzzle/view/LetterUI.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Tessary {

const std::string& LetterUI::Character() const {
    static const std::string none;
    Platform::Text* text = letterText.get();
    return text ? text->text() : none;
}

void LetterUI::SetSelected(bool selected, Platform::Color textColor) {
    if (Platform::Text* text = letterText.get()) text->set_color(textColor);
    if (Platform::Image* indicator = selectedIndicator.get())
        indicator->gameObject()->SetActive(selected);
}

}  // namespace Tessary
