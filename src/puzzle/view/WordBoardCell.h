// WordBoardCell.h: one letter cell of a word board: hidden, shown as a hint letter, or found.
//
// The cell takes taps itself (it is a pointer-click handler), so its template needs no Button;
// it needs one raycast-target graphic (the cell's own background image, say) that stays visible
// while the cell is blank, since a blank cell is what a targeted hint taps.
//
// Authored parts of the template: letterText (the letter), letterBackground (shown once the word
// is found, tinted with the pack colour by the board), coinObject (the coin marker). The board
// owns its cells through its pools; everything else holds Refs. The template's own rectangle
// has point anchors and its own size (the boards read that size: the grid scales the cell by it,
// the list gives each cell's holder that size); letterBackground, letterText and coinObject sit
// inside it.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/EventSystemHandlers.h"

namespace Platform {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Platform

namespace Tessary {

class WordBoardCell : public Platform::Behaviour, public Platform::IPointerClickHandler {
public:
    enum class State { Blank = 0, Hint = 1, Found = 2 };

    // --- Authored ---
    Platform::Ref<Platform::Text> letterText;
    Platform::Ref<Platform::Image> letterBackground;
    Platform::Ref<Platform::GameObject> coinObject;
    Platform::Color normalTextColor = Platform::Color::white();  // letter of a hint cell
    Platform::Color foundTextColor = Platform::Color::white();   // letter of a found cell

    // --- Set by the board ---
    int Row = 0;  // grid: row; list: the word's index in the level's word list
    int Col = 0;  // grid: column; list: the letter's index in the word
    bool HasCoin = false;
    State CurrentState = State::Blank;
    std::function<void(int row, int col)> OnCellClicked;

    // Applies the state at once: letter visibility and colour, background, coin marker.
    void SetState(State state);
    // Raises OnCellClicked(Row, Col) when a listener is present.
    void OnClick();

    void SetLetter(const std::string& letter);
    void SetCoinShown(bool shown);
    // The coin marker's rectangle (coin flights start there); null without a marker.
    Platform::RectTransform* CoinRect() const;

    void OnPointerClick(Platform::PointerEventData& eventData) override;
};

const char* ToString(WordBoardCell::State state);

}  // namespace Tessary
