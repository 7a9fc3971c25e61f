// BoardFixture.h: a headless game screen for the board, indicator and counter tests: an overlay
// canvas at 1080 × 1920 (scale 1, so canvas units are pixels), a game controller whose board,
// indicator and coin hooks are connected to the real components, a cell template, and helpers
// that read cell looks and sample values frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderer.h"
#include "puzzle/model/ControllerHarness.h"
#include "puzzle/view/CoinController.h"
#include "puzzle/view/ExtraWords.h"
#include "puzzle/view/WordBoardCell.h"
#include "puzzle/view/WordBoardGrid.h"
#include "puzzle/view/WordBoardList.h"
#include "shell/UIAnimation.h"

namespace BoardFixtures {

using Platform::Color;
using Platform::GameObject;
using Platform::RectTransform;
using Platform::Vector2;
using Tessary::WordBoardCell;

// Builds the puzzle view's objects in code, so a test can run them frame by frame without a
// display. The constructor makes the canvas; MakeGrid, MakeList and MakeCounter hang components
// under it and return plain pointers to them. Connect then joins the two sides: controller hooks
// lead to the boards and the counter, and cell taps lead back to the controller. Sample steps the
// engine while the static readers turn a cell's look into plain values, which Marks can thin out
// to the ones that matter.
inline constexpr float kCellSide = 200.0f;  // the template cell's square
inline const Color kPackColor{0.2f, 0.6f, 0.9f, 1.0f};

class BoardTest : public ModelFixtures::ControllerTest {
protected:
    BoardTest() {
        // The screen size is set first, so the canvas and its scaler are created for a screen of
        // 1080 × 1920.
        Platform::UIRenderer::Get()->SetScreenSize({1080, 1920});
        GameObject* go = GameObject::Create("canvas");
        canvas_ = go->AddComponent<Platform::Canvas>();
        go->AddComponent<Platform::CanvasScaler>();
    }

    GameObject* root() { return canvas_->gameObject(); }

    // A square cell: a faint slot image that takes taps, the found background, the letter, the
    // coin marker in its top-right corner.
    static Platform::Prefab CellTemplate() {
        // The function captures nothing and builds a new tree under the parent it is given, so
        // cells share no letter, background or coin objects.
        return Platform::Prefab("cell", [](GameObject* parent) {
            GameObject* cellGo = GameObject::Create("cell", parent);
            cellGo->transform()->set_sizeDelta({kCellSide, kCellSide});
            cellGo->AddComponent<Platform::Image>()->set_color({1, 1, 1, 0.25f});
            GameObject* bg = GameObject::Create("background", cellGo);
            bg->transform()->StretchToParent();
            auto* background = bg->AddComponent<Platform::Image>();
            // The background, letter and coin lie over the slot image. With raycasts left on they
            // would take the tap before it reached the cell.
            background->set_raycastTarget(false);
            GameObject* letterGo = GameObject::Create("letter", cellGo);
            letterGo->transform()->StretchToParent();
            auto* letter = letterGo->AddComponent<Platform::Text>();
            letter->set_raycastTarget(false);
            GameObject* coin = GameObject::Create("coin", cellGo);
            coin->transform()->set_sizeDelta({60, 60});
            // The cell's half side is 100 and the marker's is 30, so a centre at 70 puts the
            // marker's edges flush with the cell's top and right edges.
            coin->transform()->set_anchoredPosition({70, 70});
            coin->AddComponent<Platform::Image>()->set_raycastTarget(false);
            auto* cell = cellGo->AddComponent<WordBoardCell>();
            // The cell component reaches its parts through these pointers, and the readers further
            // down use the same ones.
            cell->letterText = letter;
            cell->letterBackground = background;
            cell->coinObject = coin;
            cell->normalTextColor = {0.1f, 0.1f, 0.1f, 1};
            return cellGo;
        });
    }

    Tessary::WordBoardGrid* MakeGrid(Vector2 size = {1000, 800}) {
        GameObject* go = GameObject::Create("grid_board", root());
        go->transform()->set_sizeDelta(size);
        auto* board = go->AddComponent<Tessary::WordBoardGrid>();
        // The size and the template are in place before Initialize runs, so the board has both
        // from the start. MakeList keeps the same order.
        board->wordBoardCellTemplate = CellTemplate();
        board->Initialize();
        return board;
    }

    Tessary::WordBoardList* MakeList(Vector2 size = {1000, 800}) {
        GameObject* go = GameObject::Create("list_board", root());
        go->transform()->set_sizeDelta(size);
        auto* board = go->AddComponent<Tessary::WordBoardList>();
        board->wordBoardCellTemplate = CellTemplate();
        board->Initialize();
        return board;
    }

    // The counter at the top right, its coin icon as the flights' end, and a full-screen layer
    // for the coins in flight.
    Tessary::CoinController* MakeCounter(float duration = 0.5f, float delay = 0.1f) {
        GameObject* layer = GameObject::Create("coin_layer", root());
        layer->transform()->StretchToParent();
        GameObject* go = GameObject::Create("coin_counter", root());
        go->transform()->set_sizeDelta({200, 80});
        // From the screen's centre the edges lie at 540 and 960. A 200 × 80 counter at (400, 880)
        // reaches 500 and 920, leaving a margin of 40 on both sides.
        go->transform()->set_anchoredPosition({400, 880});
        GameObject* textGo = GameObject::Create("coins_text", go);
        textGo->transform()->StretchToParent();
        GameObject* icon = GameObject::Create("coin_icon", go);
        icon->transform()->set_sizeDelta({50, 50});
        // The icon spans -95 to -45 inside a counter that starts at -100. On the canvas its centre
        // is at (330, 880), which is where the flights end.
        icon->transform()->set_anchoredPosition({-70, 0});
        auto* counter = go->AddComponent<Tessary::CoinController>();
        counter->coinsText = textGo->AddComponent<Platform::Text>();
        counter->animateTo = icon->transform();
        counter->animationContainer = layer->transform();
        counter->coinTemplate = Platform::Prefab("coin", [](GameObject* parent) {
            GameObject* coin = GameObject::Create("flying_coin", parent);
            // The template's 80 differs from the icon's 50, so a coin that kept its own size
            // through the flight would be noticed.
            coin->transform()->set_sizeDelta({80, 80});
            coin->AddComponent<Platform::Image>()->set_raycastTarget(false);
            return coin;
        });
        counter->animationDuration = duration;
        counter->delayBetweenCoins = delay;
        // Ids are kept in the order they are played. The hook captures the fixture, so the counter
        // must not play a sound once the fixture is gone.
        counter->playSound = [this](const std::string& id) { sounds.push_back(id); };
        return counter;
    }

    // The hooks of the composition, one line each.
    void Connect(Tessary::WordBoardGrid* grid, Tessary::WordBoardList* list,
                 Tessary::CoinController* counter = nullptr) {
        // Taken by reference, since assignments to a copy would not reach the controller. The
        // hooks hold plain pointers, so the boards and the counter must live as long as the
        // controller may call them.
        auto& h = gc().hooks;
        // List levels go to the list board and any other type to the grid. The casts give both
        // branches the base type, as the two board pointers have no conversion to each other.
        auto board = [grid, list](Tessary::LevelDataType t) -> Tessary::WordBoard* {
            return t == Tessary::LevelDataType::List ? static_cast<Tessary::WordBoard*>(list)
                                                     : static_cast<Tessary::WordBoard*>(grid);
        };
        h.setUpGridBoard = [grid](const Tessary::ActiveLevel& l) { grid->Setup(l); };
        h.clearGridBoard = [grid] { grid->Clear(); };
        h.setUpListBoard = [list](const Tessary::ActiveLevel& l) { list->Setup(l); };
        h.clearListBoard = [list] { list->Clear(); };
        h.showWord = [board](Tessary::LevelDataType t, const Tessary::WordData& w) {
            board(t)->ShowWord(w);
        };
        h.shakeWord = [board](Tessary::LevelDataType t, const Tessary::WordData& w) {
            board(t)->ShakeWord(w);
        };
        h.showLetterForHint = [board](Tessary::LevelDataType t, const Tessary::WordData& w, int k) {
            board(t)->ShowLetterForHint(w, k);
        };
        // The listeners copy this pointer, so the controller must still exist when a cell is
        // tapped.
        auto* controller = &gc();
        // Both boards are dereferenced here, so a test has to pass both even if it plays on one.
        // The counter alone may be null.
        for (Tessary::WordBoard* b :
             {static_cast<Tessary::WordBoard*>(grid), static_cast<Tessary::WordBoard*>(list)}) {
            b->OnWordBoardCellClicked.AddListener(
                [controller](int r, int c) { controller->OnWordGridCellClicked(r, c); });
        }
        // Without a counter the coin hook is left as it was.
        if (counter) {
            h.setCoinsText = [counter](int32_t coins) { counter->SetCoinsText(coins); };
        }
    }

    // --- Reading cells ---
    static float LetterAlpha(WordBoardCell* cell) { return cell->letterText->color().a; }
    static float LetterScale(WordBoardCell* cell) {
        return cell->letterText->rectTransform()->localScale().x;
    }
    static bool BackgroundShown(WordBoardCell* cell) {
        return cell->letterBackground->gameObject()->activeSelf();
    }
    static bool CoinShown(WordBoardCell* cell) { return cell->coinObject->activeSelf(); }
    // Board animations on the cell, its letter and its background.
    static size_t AnimationCount(WordBoardCell* cell) {
        // GetComponents can still list an animation that is already marked destroyed, so those are
        // left out of the count. The coin object's animations are not part of the sum.
        auto live = [](GameObject* go) {
            size_t n = 0;
            for (auto* a : go->GetComponents<Tessary::UIAnimation>())
                if (!a->isDestroyed) ++n;
            return n;
        };
        return live(cell->gameObject()) + live(cell->letterText->gameObject()) +
               live(cell->letterBackground->gameObject());
    }
    static std::string States(const std::vector<WordBoardCell*>& cells) {
        std::string s;
        // One character per cell, the first letter of its state's name, lets a test compare a
        // whole row with one short string. Names with the same initial look alike here, and no
        // cells give an empty string.
        for (WordBoardCell* c : cells) s += Tessary::ToString(c->CurrentState)[0];
        return s;
    }

    // Steps `frames` frames, calling `sample` after each.
    void Sample(int frames, const std::function<void()>& sample) {
        for (int i = 0; i < frames; ++i) {
            // The step comes before the sample, so the first value belongs to frame 1. A test that
            // needs the starting look must read it before calling this.
            engine().Step();
            sample();
        }
    }

    std::vector<std::string> sounds;
    Platform::Canvas* canvas_ = nullptr;
};

// The value sequence with consecutive repeats removed, keeping only the given marks.
inline std::vector<float> Marks(const std::vector<float>& values, const std::vector<float>& marks) {
    std::vector<float> out;
    for (float v : values) {
        bool isMark = false;
        // The comparison is exact, so marks should be values the animation really reaches, such as
        // its end values. A value merely close to a mark is dropped.
        for (float m : marks) isMark = isMark || v == m;
        // Repeats are judged against the last value kept, not the last one seen. With marks 0 and
        // 1, the values 1, 0.7, 1, 0, 0.3, 0 give 1, 0: the dip to 0.7 does not make the second 1
        // count again.
        if (isMark && (out.empty() || out.back() != v)) out.push_back(v);
    }
    return out;
}

}  // namespace BoardFixtures
