// LetterWheelTest.cpp: the wheel's slots and sizing, set-up from a level, selecting by press
// and drag (hit radius, no back-tracking, the line and the finger), release, and the shuffle
// with its animation and guards.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/services/Culture.h"
#include "platform/services/Random.h"
#include "platform/ui/Camera.h"
#include "platform/ui/EventSystemFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "puzzle/model/ActiveLevel.h"
#include "puzzle/model/ModelFixtures.h"
#include "puzzle/view/LetterUI.h"
#include "puzzle/view/LetterWheel.h"
#include "puzzle/view/UILine.h"
#include "shell/ObjectPool.h"
#include "shell/UIAnimation.h"

using namespace Platform;
using Tessary::ActiveLevel;
using Tessary::LetterUI;
using Tessary::LetterWheel;
using Tessary::ScaleInfo;
using Tessary::UILine;

namespace {

// Puts a letter wheel of known size on a test canvas and drives it both directly and through
// simulated pointer events. The wheel's callbacks append to logs in the fixture, so a test can
// check what was raised and in which order. A test normally sets up a level, lets one frame pass
// for layout, and then presses, drags or shuffles. Because placement is random, positions are
// looked up by letter index or compared with the set of slots instead of being written out.
constexpr float kWheelSize = 600;  // radius 300
// Two neighbouring letters must stay further apart than this for a press to pick just one. With
// five letters on radius 300 the gap is 2 * 300 * sin(36°), about 353, so the hit circles are well
// separated.
constexpr float kThreshold = 60;

// A letter element: a hidden indicator image behind a text, as the game's template builds it.
Prefab LetterTemplate() {
    // The references that LetterUI needs are wired by hand here, because the element is built in
    // code. The indicator is created before the text, which keeps it behind the text among the
    // siblings.
    return Prefab("letter", [](GameObject* parent) {
        GameObject* go = GameObject::Create("letter", parent);
        go->transform()->set_sizeDelta({100, 100});
        GameObject* indicatorObject = GameObject::Create("indicator", go);
        auto* indicator = indicatorObject->AddComponent<Image>();
        indicatorObject->SetActive(false);
        auto* text = GameObject::Create("text", go)->AddComponent<Text>();
        auto* letter = go->AddComponent<LetterUI>();
        letter->letterText = text;
        letter->selectedIndicator = indicator;
        return go;
    });
}

class LetterWheelTest : public TestSupport::EventSystemFixture {
protected:
    LetterWheelTest() {
        // A fixed seed makes the random letter places the same on each run, so a failure can be
        // repeated.
        Random::InitState(20240611);
        pack_.color = Color(0.2f, 0.6f, 0.4f, 1);

        RectTransform* wheelRect = MakeRect(root(), "wheel", {kWheelSize, kWheelSize});
        // The wheel needs a graphic to be hit by a press; a clear colour keeps it invisible
        // without taking that away.
        wheelRect->gameObject()->AddComponent<Image>()->set_color(Color::clear());
        RectTransform* lineRect =
            MakeRect(wheelRect->gameObject(), "line", {kWheelSize, kWheelSize});
        line_ = lineRect->gameObject()->AddComponent<UILine>();
        // The line is as large as the wheel and lies over it as a child, so as a raycast target it
        // could receive the press in the wheel's stead.
        line_->set_raycastTarget(false);

        wheel_ = wheelRect->gameObject()->AddComponent<LetterWheel>();
        wheel_->uiLine = line_;
        wheel_->letterUITemplate = LetterTemplate();
        wheel_->selectThreshold = kThreshold;
        wheel_->lineFollowsFinger = true;
        wheel_->playSound = [this](const std::string& id) {
            sounds_.push_back(id);
            order_.push_back("sound");
        };
        // The size of the selection is noted at the moment of the callback. That is how a test can
        // tell that listeners still see the selected letters while the word is being raised.
        wheel_->OnWordSelected.AddListener([this](const std::string& w) {
            words_.push_back(w);
            order_.push_back("word with " + std::to_string(wheel_->selectedLetterUIs().size()) +
                             " selected");
        });
        wheel_->OnSelectedLettersUpdated.AddListener([this](const std::string& w) {
            partials_.push_back(w);
            order_.push_back("partial");
        });
        // Comes after the template is assigned, since this call fills the pool with idle letters
        // made from it.
        wheel_->Initialize();
    }

    // The returned level only points at its data, which levels_ owns. Holding each entry by
    // unique_ptr keeps its address fixed when the vector grows, so a level set up earlier stays
    // valid while a later one is added. The index in the name keeps the names distinct: "level0",
    // "level1" and so on.
    ActiveLevel Level(const std::string& letters) {
        levels_.push_back(std::make_unique<Tessary::LevelData>(
            ModelFixtures::ListLevel("level" + std::to_string(levels_.size()), letters, {"ab"})));
        ActiveLevel level;
        level.packInfo = &pack_;
        level.levelData = levels_.back().get();
        return level;
    }
    // Sets the level up and lets a frame lay the canvas out.
    void SetUpLevel(const std::string& letters) {
        wheel_->Setup(Level(letters));
        engine().Step();
    }

    // The index is the letter's position in the level's text, not its slot on the wheel. A shuffle
    // changes where Letter(0) sits, but not which letter it is.
    LetterUI* Letter(int i) const { return wheel_->letterUIs()[i].get(); }
    Vector2 At(int i) const { return Letter(i)->rectTransform()->anchoredPosition(); }
    // A null camera fits the overlay canvas used here, where world positions already are screen
    // positions.
    Vector2 ScreenOf(int i) const {
        return RectTransformUtility::WorldToScreenPoint(nullptr,
                                                        Letter(i)->rectTransform()->position());
    }
    // The letter sitting in slot 0, straight up: its place is exactly (0, radius).
    int LetterAtTop() const {
        // The exact comparison works because slot 0 has angle 0, whose sine is 0 and cosine is 1,
        // giving (0, 300) without rounding. It holds only while the wheel keeps its authored size
        // of 600; otherwise the search ends with -1.
        for (size_t i = 0; i < wheel_->letterUIs().size(); ++i)
            if (At(static_cast<int>(i)) == Vector2(0, kWheelSize / 2)) return static_cast<int>(i);
        return -1;
    }
    std::vector<Vector2> Places() const {
        std::vector<Vector2> out;
        for (size_t i = 0; i < wheel_->letterUIs().size(); ++i)
            out.push_back(At(static_cast<int>(i)));
        return out;
    }
    // Takes both lists by value because it sorts them, by x and then by y. Equal sorted lists mean
    // that each slot is filled exactly once, so two letters sharing a slot fail the check. The
    // floats are compared exactly, which requires letters to be put on the computed slot positions
    // themselves.
    static bool IsPermutationOfSlots(std::vector<Vector2> places, std::vector<Vector2> slots) {
        auto less = [](Vector2 a, Vector2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; };
        std::sort(places.begin(), places.end(), less);
        std::sort(slots.begin(), slots.end(), less);
        return places == slots;
    }
    // Checks all three traces of a selection together: the list, the look of each letter, and the
    // line. Clearing the list alone would leave letters highlighted.
    void ExpectNothingSelected() {
        EXPECT_TRUE(wheel_->selectedLetterUIs().empty());
        for (const auto& ref : wheel_->letterUIs()) {
            EXPECT_EQ(ref->letterText->color(), wheel_->normalTextColor);
            EXPECT_FALSE(ref->selectedIndicator->gameObject()->activeSelf());
        }
        EXPECT_TRUE(line_->LinePoints().empty());
    }

    Tessary::PackInfo pack_;
    // Owns the level data that the wheel is given by pointer, so entries are only added and never
    // removed during a test.
    std::vector<std::unique_ptr<Tessary::LevelData>> levels_;
    LetterWheel* wheel_ = nullptr;
    UILine* line_ = nullptr;
    // The first three lists keep what was raised by kind, while order_ interleaves them to show
    // the sequence across kinds.
    std::vector<std::string> sounds_, words_, partials_, order_;
};

// --- Geometry and set-up ---

TEST_F(LetterWheelTest, SlotsStartStraightUpAndRunCounterClockwise) {
    wheel_->rectTransform()->set_sizeDelta({600, 400});  // the smaller side gives radius 200
    // The count of 0 belongs to the range: the list must be empty, and the inner loop then never
    // divides by n.
    for (int n = 0; n <= 8; ++n) {
        std::vector<Vector2> slots = wheel_->GetLetterPositions(n);
        ASSERT_EQ(slots.size(), static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            // For n = 4 and i = 1 the angle is a quarter turn, so the slot is (-200, 0). The minus
            // sign on the sine is what makes the order counter-clockwise.
            double a = 2 * std::numbers::pi * i / n;
            EXPECT_NEAR(slots[i].x, -200 * std::sin(a), 1e-3) << n << " letters, slot " << i;
            EXPECT_NEAR(slots[i].y, 200 * std::cos(a), 1e-3) << n << " letters, slot " << i;
        }
    }
    EXPECT_TRUE(wheel_->GetLetterPositions(-1).empty());
    // Slot 1 of 4 is on the left: counter-clockwise from the top.
    EXPECT_NEAR(wheel_->GetLetterPositions(4)[1].x, -200, 1e-3);
}

TEST_F(LetterWheelTest, ScaleInfoLookup) {
    // The entries hold the letter count, the letter scale and the wheel size. Counts of 7 and 1
    // match none of them and both get the last entry, so the fallback is by position in the list
    // and not by the nearest count.
    wheel_->scaleInfos = {{3, 1.2f, 500}, {4, 1.1f, 550}, {5, 1.0f, 600}};
    struct Case {
        int letters;
        std::optional<int> expected;  // letterCount of the entry found
    } cases[] = {{3, 3}, {4, 4}, {5, 5}, {7, 5}, {1, 5}};
    for (const auto& c : cases) {
        auto found = wheel_->GetScaleInfo(c.letters);
        ASSERT_TRUE(found.has_value()) << c.letters;
        EXPECT_EQ(found->letterCount, *c.expected) << c.letters;
    }
    // Two entries for the same count differ in scale, which shows which of them was returned.
    wheel_->scaleInfos = {{4, 1, 500}, {4, 2, 900}};
    EXPECT_EQ(wheel_->GetScaleInfo(4)->letterScale, 1) << "the first matching entry wins";
    wheel_->scaleInfos.clear();
    EXPECT_FALSE(wheel_->GetScaleInfo(4).has_value());
}

TEST_F(LetterWheelTest, InitializeMakesThePoolContainerWithThreeIdleLetters) {
    GameObject* container = wheel_->gameObject()->FindChild("pool_container");
    ASSERT_NE(container, nullptr);
    ASSERT_NE(wheel_->letterUIPool(), nullptr);
    EXPECT_EQ(container->childCount(), 3);
    for (int i = 0; i < container->childCount(); ++i)
        EXPECT_FALSE(container->GetChild(i)->activeSelf());
    EXPECT_EQ(wheel_->screenspaceCamera(), nullptr) << "overlay canvas";

    wheel_->Initialize();
    EXPECT_EQ(container->childCount(), 3) << "a second Initialize changes nothing";
}

TEST_F(LetterWheelTest, ScreenspaceCameraOnlyForACameraDrawnCanvas) {
    Camera* camera = GameObject::Create("camera")->AddComponent<Camera>();
    struct Case {
        RenderMode mode;
        bool expectCamera;
    } cases[] = {{RenderMode::ScreenSpaceOverlay, false},
                 {RenderMode::ScreenSpaceCamera, true},
                 {RenderMode::WorldSpace, false}};
    // The canvas is given the camera in all three modes, so a null result can only come from the
    // mode and not from a camera that was never set.
    for (const auto& c : cases) {
        Canvas* canvas = MakeCanvas("c");
        canvas->set_renderMode(c.mode);
        canvas->set_worldCamera(camera);
        // The holder puts the canvas two levels above the wheel, so looking at the direct parent
        // alone would not find it.
        GameObject* holder = GameObject::Create("holder", canvas->gameObject());
        auto* wheel = GameObject::Create("wheel", holder)->AddComponent<LetterWheel>();
        wheel->letterUITemplate = LetterTemplate();
        wheel->Initialize();
        EXPECT_EQ(wheel->screenspaceCamera(), c.expectCamera ? camera : nullptr)
            << static_cast<int>(c.mode);
    }
}

TEST_F(LetterWheelTest, SetupLaysOutTheLettersOfTheLevel) {
    // Three letters match the first entry, so the wheel becomes 480 wide with radius 240, and the
    // letters are scaled by 1.25 in x and y while z stays 1.
    wheel_->scaleInfos = {{3, 1.25f, 480}, {5, 0.9f, 640}};
    // The accented letters take two bytes each in UTF-8, so a list of three shows that the text is
    // split into characters and not into bytes.
    SetUpLevel("äbÇ");

    ASSERT_EQ(wheel_->letterUIs().size(), 3u);
    // Shown in capitals; the letter itself stays as the level writes it.
    const char* expected[] = {"ä", "b", "Ç"};
    const char* shown[] = {"Ä", "B", "Ç"};
    for (int i = 0; i < 3; ++i) {
        LetterUI* letter = Letter(i);
        EXPECT_EQ(letter->Character(), expected[i]);
        EXPECT_EQ(letter->letterText->text(), shown[i]);
        EXPECT_EQ(letter->letterText->color(), wheel_->normalTextColor);
        EXPECT_EQ(letter->selectedIndicator->color(), pack_.color);
        EXPECT_FALSE(letter->selectedIndicator->gameObject()->activeSelf());
        EXPECT_EQ(letter->rectTransform()->localScale(), Vector3(1.25f, 1.25f, 1));
        EXPECT_EQ(letter->gameObject()->parent(), wheel_->gameObject());
        EXPECT_TRUE(letter->gameObject()->activeSelf());
    }
    EXPECT_EQ(wheel_->rectTransform()->rect().size(), Vector2(480, 480));
    EXPECT_EQ(line_->color(), pack_.color);
    EXPECT_TRUE(IsPermutationOfSlots(Places(), wheel_->GetLetterPositions(3)));
    EXPECT_EQ(wheel_->state(), LetterWheel::State::Idle);
    EXPECT_FALSE(wheel_->isAnimatingLetters());
}

TEST_F(LetterWheelTest, SetupWithoutScaleInfosKeepsScaleOneAndTheAuthoredSize) {
    // With the list of scale entries empty there is no last entry to fall back on, so the size set
    // in the scene has to stand.
    SetUpLevel("abcd");
    EXPECT_EQ(wheel_->rectTransform()->rect().size(), Vector2(kWheelSize, kWheelSize));
    EXPECT_EQ(Letter(0)->rectTransform()->localScale(), Vector3(1, 1, 1));
    // The unmatched count falls back to the last entry.
    wheel_->scaleInfos = {{3, 1.5f, 450}, {4, 1.2f, 520}};
    // Seven letters match neither count, so the entry for 4 applies: size 520 and scale 1.2.
    SetUpLevel("abcdefg");
    EXPECT_EQ(wheel_->rectTransform()->rect().size(), Vector2(520, 520));
    EXPECT_EQ(Letter(6)->rectTransform()->localScale(), Vector3(1.2f, 1.2f, 1));
}

// The capitals are the culture's: Turkish dotted and dotless i stay apart, German ß becomes SS;
// the word spelled is the letters as written.
TEST_F(LetterWheelTest, LettersShowInTheCulturesCapitalsAndSpellAsWritten) {
    struct Case {
        const char* culture;
        const char* letters;
        std::vector<std::string> shown;
    } cases[] = {
        {"tr-TR", "iıa", {"İ", "I", "A"}},
        {"en-US", "iıa", {"I", "I", "A"}},
        {"de-DE", "ßeä", {"SS", "E", "Ä"}},
    };
    for (const Case& c : cases) {
        // The culture is switched before the level is set up, and each case sets its level up
        // afresh, so the shown capitals are made under that case's culture.
        ASSERT_TRUE(Platform::Culture::SetCurrent(c.culture));
        SetUpLevel(c.letters);
        std::vector<std::string> shown;
        std::string spelled;
        for (int i = 0; i < 3; ++i) {
            // For "ß" the shown text has two characters while the letter counts as one. Shown text
            // and spelled letters are therefore gathered separately; building the word from what
            // is shown would give "SS".
            shown.push_back(Letter(i)->letterText->text());
            spelled += Letter(i)->Character();
        }
        EXPECT_EQ(shown, c.shown) << c.culture;
        EXPECT_EQ(spelled, c.letters) << c.culture;
    }
    // The current culture outlives the fixture, so it is left at en-US for the tests that run
    // afterwards.
    Platform::Culture::SetCurrent("en-US");
}

TEST_F(LetterWheelTest, LettersAreRecycledBetweenLevels) {
    SetUpLevel("abcde");
    std::set<GameObject*> first;
    for (const auto& ref : wheel_->letterUIs()) first.insert(ref->gameObject());
    // Three letters were waiting in the pool from Initialize, so a level of five adds only two
    // more.
    ASSERT_EQ(wheel_->letterUIPool()->objects().size(), 5u);

    SetUpLevel("xyz");
    EXPECT_EQ(wheel_->letterUIPool()->objects().size(), 5u) << "no new element for fewer letters";
    // Comparing object addresses shows that the very same elements came back, which the unchanged
    // pool size alone would not prove.
    for (const auto& ref : wheel_->letterUIs()) EXPECT_TRUE(first.count(ref->gameObject()));
    GameObject* container = wheel_->gameObject()->FindChild("pool_container");
    EXPECT_EQ(container->childCount(), 2) << "the two unused letters wait in the pool";
    EXPECT_EQ(Letter(0)->Character(), "x");
    EXPECT_EQ(Letter(0)->letterText->text(), "X");
}

// --- Selecting ---

TEST_F(LetterWheelTest, HitRadiusIncludesItsEdge) {
    SetUpLevel("abcde");
    int top = LetterAtTop();
    ASSERT_GE(top, 0);
    const float r = kWheelSize / 2;

    // The top letter is at (0, 300) and the hit radius is 60. At y = 239.99 the distance is 60.01
    // and misses, while at y = 240 it is exactly 60 and hits. Calling the method with wheel-local
    // points avoids the rounding of a screen conversion, which could blur a difference this small.
    wheel_->UpdateSelectedLetters({0, r - kThreshold - 0.01f});
    EXPECT_TRUE(wheel_->selectedLetterUIs().empty()) << "just outside the radius";
    wheel_->UpdateSelectedLetters({0, r - kThreshold});
    ASSERT_EQ(wheel_->selectedLetterUIs().size(), 1u) << "exactly at the radius";
    EXPECT_EQ(wheel_->selectedLetterUIs()[0].get(), Letter(top));
}

TEST_F(LetterWheelTest, LineReachesTheFingerOnlyBeyondTheRadius) {
    SetUpLevel("abcde");
    const float r = kWheelSize / 2;
    wheel_->UpdateSelectedLetters({0, r});
    ASSERT_EQ(wheel_->selectedLetterUIs().size(), 1u);

    // At y = 240 the finger is 60 from the letter's centre and adds no point. At y = 239 it is 61
    // away, so a second point appears at the finger.
    wheel_->UpdateLine(Vector2{0, r - kThreshold});
    EXPECT_EQ(line_->LinePoints(), std::vector<Vector2>{Vector2(0, r)}) << "exactly at the radius";
    wheel_->UpdateLine(Vector2{0, r - kThreshold - 1});
    EXPECT_EQ(line_->LinePoints(), (std::vector<Vector2>{{0, r}, {0, r - kThreshold - 1}}));

    wheel_->ClearSelectedLetters();
    // The finger position is passed here too, so the empty result comes from the missing selection
    // and not from a missing finger.
    wheel_->UpdateLine(Vector2{10, 10});
    EXPECT_TRUE(line_->LinePoints().empty()) << "no letter, no line";
}

TEST_F(LetterWheelTest, DraggingAcrossLettersSpellsAWordWithoutBackTracking) {
    SetUpLevel("cAts");
    // Press on letter 2, drag to 0, back over 2, on to 3, back over 0, release off the letters.
    Press(ScreenOf(2));
    EXPECT_EQ(wheel_->state(), LetterWheel::State::Selecting);
    // Returning to a letter already in the selection neither removes the later letters nor adds it
    // twice. The two returns below therefore leave no trace in the partial words, which go from
    // "t" to "tc" to "tcs".
    MoveTo(ScreenOf(0));
    MoveTo(ScreenOf(2));
    MoveTo(ScreenOf(3));
    MoveTo(ScreenOf(0));
    ASSERT_EQ(wheel_->selectedLetterUIs().size(), 3u);
    for (LetterUI* selected : {Letter(2), Letter(0), Letter(3)}) {
        EXPECT_EQ(selected->letterText->color(), wheel_->selectedTextColor);
        EXPECT_TRUE(selected->selectedIndicator->gameObject()->activeSelf());
    }
    EXPECT_EQ(Letter(1)->letterText->color(), wheel_->normalTextColor);
    // The finger, back on letter 0, is far from the last letter (3), so the line runs on to it.
    const auto& points = line_->LinePoints();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0], At(2));
    EXPECT_EQ(points[1], At(0));
    EXPECT_EQ(points[2], At(3));
    // The last point has been through screen coordinates and back, hence the tolerance; the other
    // three are the letters' own positions and match exactly.
    EXPECT_NEAR(points[3].x, At(0).x, 1e-3f);
    EXPECT_NEAR(points[3].y, At(0).y, 1e-3f);

    Release(ScreenOf(0));
    EXPECT_EQ(partials_, (std::vector<std::string>{"t", "tc", "tcs"}));
    EXPECT_EQ(words_, std::vector<std::string>{"tcs"});
    EXPECT_EQ(sounds_, std::vector<std::string>(3, "letter-selected"));
    EXPECT_EQ(order_, (std::vector<std::string>{"partial", "sound", "partial", "sound", "partial",
                                                "sound", "word with 3 selected"}))
        << "each partial word before its sound; the word before the selection clears";
    EXPECT_EQ(wheel_->state(), LetterWheel::State::Idle);
    ExpectNothingSelected();
}

TEST_F(LetterWheelTest, WordKeepsTheLettersAsWritten) {
    SetUpLevel("aBÉ");
    // Selecting from the last letter to the first makes the word differ from the level's text, and
    // the small "a" shows that the displayed capital "A" is not what gets spelled.
    Press(ScreenOf(2));
    MoveTo(ScreenOf(1));
    MoveTo(ScreenOf(0));
    Release(ScreenOf(0));
    EXPECT_EQ(words_, std::vector<std::string>{"ÉBa"});
}

TEST_F(LetterWheelTest, OverlappingHitCirclesAddLettersInListOrder) {
    // Two letters on a circle of radius 300 are at most 600 apart, so a press on one of them
    // reaches them all.
    wheel_->selectThreshold = kWheelSize;  // every letter is in reach from anywhere
    SetUpLevel("xyz");
    Press(ScreenOf(2));
    Release(ScreenOf(2));
    // The press is on letter 2, "z", yet "x" comes first: the letters are tested in list order,
    // not by distance from the finger.
    EXPECT_EQ(partials_, (std::vector<std::string>{"x", "xy", "xyz"}));
    EXPECT_EQ(words_, std::vector<std::string>{"xyz"});
}

TEST_F(LetterWheelTest, LineJoinsOnlyLetterCentresWhenItDoesNotFollowTheFinger) {
    wheel_->lineFollowsFinger = false;
    SetUpLevel("abcd");
    Press(ScreenOf(0));
    MoveTo(ScreenOf(1));
    // The centre is 300 from each letter, well beyond 60, so a line that followed the finger would
    // have gained a third point here.
    MoveTo({540, 960});  // the wheel's centre, far from every letter
    EXPECT_EQ(line_->LinePoints(), (std::vector<Vector2>{At(0), At(1)}));
    Release({540, 960});
}

TEST_F(LetterWheelTest, ReleaseWithoutLettersRaisesNothing) {
    SetUpLevel("abcd");
    // The press starts and ends out of reach of the letters, so the selection is empty on release.
    // An empty selection must not be raised as an empty word.
    Press({540, 960});
    Release({540, 960});
    EXPECT_TRUE(words_.empty());
    EXPECT_TRUE(partials_.empty());
    EXPECT_EQ(wheel_->state(), LetterWheel::State::Idle);
}

TEST_F(LetterWheelTest, OneLetterLevel) {
    SetUpLevel("q");
    EXPECT_EQ(At(0), Vector2(0, kWheelSize / 2));
    // With a single slot there is nowhere else to send letter zero, so the rule that a shuffle
    // moves it cannot be met. The call still has to end and leave the letter where it is, both
    // with and without the animation.
    wheel_->Scramble(false);
    EXPECT_EQ(At(0), Vector2(0, kWheelSize / 2));
    wheel_->Scramble();
    engine().RunFor(0.5f);
    EXPECT_EQ(At(0), Vector2(0, kWheelSize / 2));

    Press(ScreenOf(0));
    Release(ScreenOf(0));
    EXPECT_EQ(words_, std::vector<std::string>{"q"});
}

// --- Shuffle ---

TEST_F(LetterWheelTest, ShuffleAlwaysMovesLetterZero) {
    for (int n = 2; n <= 7; ++n) {
        SetUpLevel(std::string("abcdefg").substr(0, n));
        // An unrestricted shuffle of two letters would leave letter zero in place about half the
        // time, and of seven letters about once in seven. Forty rounds make it very unlikely that
        // such a case slips through.
        for (int round = 0; round < 40; ++round) {
            Vector2 before = At(0);
            wheel_->Scramble(false);
            // Slots are never closer than about 260 here, the gap between neighbours when there
            // are seven, so a distance of 1 only separates moved from not moved.
            EXPECT_GE(Vector2::Distance(At(0), before), 1.0f) << n << " letters, round " << round;
            ASSERT_TRUE(IsPermutationOfSlots(Places(), wheel_->GetLetterPositions(n)));
        }
    }
}

TEST_F(LetterWheelTest, ShuffleIsReproducibleFromTheSeed) {
    auto run = [this] {
        // Seeding comes before the set-up, so random draws made while placing the letters are
        // repeated along with those of the shuffle.
        Random::InitState(77);
        SetUpLevel("abcdef");
        wheel_->Scramble(false);
        return Places();
    };
    EXPECT_EQ(run(), run());
}

TEST_F(LetterWheelTest, AnimatedShuffleEasesOutToTheNewPlaces) {
    SetUpLevel("abcde");
    std::vector<Vector2> from = Places();
    wheel_->Scramble();
    EXPECT_TRUE(wheel_->isAnimatingLetters());

    auto* ax = Tessary::UIAnimation::GetAnimation(Letter(0)->gameObject(),
                                                  Tessary::UIAnimation::Type::PositionX);
    auto* ay = Tessary::UIAnimation::GetAnimation(Letter(0)->gameObject(),
                                                  Tessary::UIAnimation::Type::PositionY);
    ASSERT_NE(ax, nullptr);
    ASSERT_NE(ay, nullptr);
    EXPECT_EQ(ax->style, Tessary::UIAnimation::Style::EaseOut);
    EXPECT_FLOAT_EQ(ax->duration, 0.35f);
    // The end places are read from the animations while they run, since the letters have not
    // arrived yet. X and Y are separate animations and are paired up again per letter.
    std::vector<Vector2> to;
    for (int i = 0; i < 5; ++i) {
        auto* x = Tessary::UIAnimation::GetAnimation(Letter(i)->gameObject(),
                                                     Tessary::UIAnimation::Type::PositionX);
        auto* y = Tessary::UIAnimation::GetAnimation(Letter(i)->gameObject(),
                                                     Tessary::UIAnimation::Type::PositionY);
        to.push_back({x->toValue, y->toValue});
    }
    EXPECT_TRUE(IsPermutationOfSlots(to, wheel_->GetLetterPositions(5)));
    EXPECT_GE(Vector2::Distance(to[0], from[0]), 1.0f);

    engine().RunFor(0.15f);
    EXPECT_TRUE(wheel_->isAnimatingLetters());
    // Mid-way the letter is where the cubic ease-out puts it for the time the move has run.
    float t = ay->elapsedTime / 0.35f;
    float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    EXPECT_NEAR(At(0).y, from[0].y + (to[0].y - from[0].y) * eased, 1e-2f);
    EXPECT_GT(eased, t);

    // The total is now 0.40 s, past the 0.35 s the move takes.
    engine().RunFor(0.25f);
    EXPECT_FALSE(wheel_->isAnimatingLetters());
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(At(i).x, to[i].x, 1e-3f);
        EXPECT_NEAR(At(i).y, to[i].y, 1e-3f);
    }
    // One more frame is given before looking for leftover animation components, so their removal
    // need not fall in the same frame as the end of the move.
    engine().Step();
    EXPECT_TRUE(Letter(0)->GetComponents<Tessary::UIAnimation>().empty())
        << "moves removed when done";
}

TEST_F(LetterWheelTest, ShuffleRefusedWhileDraggingOrMoving) {
    SetUpLevel("abcde");

    // While a word is being drawn.
    Press(ScreenOf(1));
    std::vector<Vector2> held = Places();
    // The wheel is in its selecting state here, and shuffling would pull letters from under the
    // finger. The 0.5 s that follow would let a wrongly started move finish and show up in the
    // places.
    wheel_->Scramble();
    EXPECT_FALSE(wheel_->isAnimatingLetters());
    engine().RunFor(0.5f);
    EXPECT_EQ(Places(), held);
    Release(ScreenOf(1));

    // Twice within 0.35 s: the second press of the control does nothing.
    wheel_->Scramble();
    // Reads the animations without a null check, so it may be called only while a shuffle is
    // running.
    auto targetOf0 = [this] {
        auto* x = Tessary::UIAnimation::GetAnimation(Letter(0)->gameObject(),
                                                     Tessary::UIAnimation::Type::PositionX);
        auto* y = Tessary::UIAnimation::GetAnimation(Letter(0)->gameObject(),
                                                     Tessary::UIAnimation::Type::PositionY);
        return Vector2(x->toValue, y->toValue);
    };
    Vector2 target = targetOf0();
    // The second call comes 0.2 s into a move of 0.35 s. Had it restarted the move, the letters
    // would still be under way after the next 0.2 s, so the idle check below catches a restart as
    // well as a changed target.
    engine().RunFor(0.2f);
    wheel_->Scramble();
    EXPECT_EQ(targetOf0(), target);
    engine().RunFor(0.2f);
    EXPECT_FALSE(wheel_->isAnimatingLetters());
    EXPECT_NEAR(At(0).x, target.x, 1e-3f);
    EXPECT_NEAR(At(0).y, target.y, 1e-3f);

    // After the move the control works again.
    wheel_->Scramble();
    EXPECT_TRUE(wheel_->isAnimatingLetters());
}

TEST_F(LetterWheelTest, PressWhileLettersMoveSelectsNothing) {
    SetUpLevel("abcde");
    wheel_->Scramble();
    // The press does put the wheel into the selecting state, but letters in motion cannot be
    // picked. The release must then bring the wheel back to idle although there is no word to
    // raise.
    Press(ScreenOf(0));
    EXPECT_EQ(wheel_->state(), LetterWheel::State::Selecting);
    MoveTo(ScreenOf(1));
    EXPECT_TRUE(wheel_->selectedLetterUIs().empty());
    Release(ScreenOf(1));
    EXPECT_TRUE(words_.empty());
    EXPECT_EQ(wheel_->state(), LetterWheel::State::Idle);
}

TEST_F(LetterWheelTest, SetupDuringAShuffleLeavesTheWheelUsable) {
    SetUpLevel("abcde");
    wheel_->Scramble();
    engine().RunFor(0.1f);
    ASSERT_TRUE(wheel_->isAnimatingLetters());

    // The new level has one letter fewer, so one of the moving elements goes back to the pool. The
    // loop over the pool's objects below includes it, because a move left on it would resurface
    // when the element is reused.
    SetUpLevel("wxyz");
    EXPECT_FALSE(wheel_->isAnimatingLetters());
    std::vector<Vector2> placed = Places();
    EXPECT_TRUE(IsPermutationOfSlots(placed, wheel_->GetLetterPositions(4)));
    engine().RunFor(0.5f);
    EXPECT_EQ(Places(), placed) << "no move of the old shuffle carries on";
    for (const auto& obj : wheel_->letterUIPool()->objects())
        EXPECT_TRUE(obj->GetComponents<Tessary::UIAnimation>().empty());

    Press(ScreenOf(3));
    MoveTo(ScreenOf(0));
    Release(ScreenOf(0));
    EXPECT_EQ(words_, std::vector<std::string>{"zw"});
    // A shuffle is refused while letters are moving, so this would do nothing if the interrupted
    // one had left the wheel marked as moving.
    wheel_->Scramble();
    EXPECT_TRUE(wheel_->isAnimatingLetters());
}

TEST_F(LetterWheelTest, SetupWhileAWordIsHeldStillPlacesTheLetters) {
    SetUpLevel("abcde");
    Press(ScreenOf(0));
    MoveTo(ScreenOf(1));
    ASSERT_EQ(wheel_->selectedLetterUIs().size(), 2u);

    // The finger is still down, a state in which a shuffle asked for by the player is refused.
    // Set-up must place its letters regardless, or the recycled elements would stay wherever the
    // old level had them.
    SetUpLevel("wxyz");
    EXPECT_TRUE(IsPermutationOfSlots(Places(), wheel_->GetLetterPositions(4)));
    ExpectNothingSelected();
    // The release belongs to a press made on the previous level, whose selection was dropped by
    // the set-up, so no word may come of it.
    Release({540, 960});  // at the centre, out of every letter's reach
    EXPECT_TRUE(words_.empty());
}

TEST_F(LetterWheelTest, DeactivatingTheWheelMidShuffleFinishesTheMove) {
    SetUpLevel("abcde");
    wheel_->Scramble();
    auto* x = Tessary::UIAnimation::GetAnimation(Letter(2)->gameObject(),
                                                 Tessary::UIAnimation::Type::PositionX);
    auto* y = Tessary::UIAnimation::GetAnimation(Letter(2)->gameObject(),
                                                 Tessary::UIAnimation::Type::PositionY);
    // The target is copied out now, because the animations it is read from do not outlast the
    // move.
    Vector2 target{x->toValue, y->toValue};
    engine().RunFor(0.1f);

    // Switched off 0.1 s into the move, the letters must not stop between slots. They end up
    // exactly on their targets, and the moving mark is cleared too, as otherwise each later
    // shuffle would be refused.
    wheel_->gameObject()->SetActive(false);
    engine().RunFor(1.0f);
    wheel_->gameObject()->SetActive(true);
    EXPECT_FALSE(wheel_->isAnimatingLetters());
    EXPECT_EQ(At(2), target);
    wheel_->Scramble();
    EXPECT_TRUE(wheel_->isAnimatingLetters());
}

}  // namespace
