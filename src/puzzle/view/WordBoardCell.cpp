// WordBoardCell.cpp: the letter cell's three looks and its tap.
#include "puzzle/view/WordBoardCell.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzle/model/WordText.h"

namespace Tessary {

// Gives a letter cell its look at once for each state and turns a tap into a callback carrying the
// cell's Row and Col. SetState stores the new state first, then updates the background, letter and
// coin marker, skipping parts the template lacks. Taps run from OnPointerClick through OnClick to
// OnCellClicked, and do nothing while no callback is set.
void WordBoardCell::SetState(State state) {
    CurrentState = state;
    if (Platform::Image* background = letterBackground.get()) {
        background->gameObject()->SetActive(state == State::Found);
    }
    if (Platform::Text* text = letterText.get()) {
        const Platform::Color base = state == State::Found ? foundTextColor : normalTextColor;
        // A Blank cell keeps its letter text and only turns it transparent, so revealing it later
        // needs no new text.
        text->set_color(base.WithAlpha(state == State::Blank ? 0.0f : 1.0f));
    }
    // HasCoin itself stays set here, and going back to Blank does not show the marker again.
    if (state != State::Blank && HasCoin) SetCoinShown(false);
}

void WordBoardCell::OnClick() {
    if (OnCellClicked) OnCellClicked(Row, Col);
}

void WordBoardCell::SetLetter(const std::string& letter) {
    if (Platform::Text* text = letterText.get()) text->set_text(WordText::ToUpper(letter));
}

void WordBoardCell::SetCoinShown(bool shown) {
    if (Platform::GameObject* coin = coinObject.get()) coin->SetActive(shown);
}

Platform::RectTransform* WordBoardCell::CoinRect() const {
    Platform::GameObject* coin = coinObject.get();
    return coin ? coin->transform() : nullptr;
}

void WordBoardCell::OnPointerClick(Platform::PointerEventData&) {
    OnClick();
}

const char* ToString(WordBoardCell::State state) {
    switch (state) {
        case WordBoardCell::State::Blank:
            return "Blank";
        case WordBoardCell::State::Hint:
            return "Hint";
        case WordBoardCell::State::Found:
            return "Found";
    }
    return "?";
}

}  // namespace Tessary
