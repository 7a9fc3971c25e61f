// ControlsTest.cpp: Button clicks and interactability (own flag and canvas groups) with the
// colour tint, Toggle groups, Slider values from presses and drags, and the Scrollbar handle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventSystemFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

using namespace Platform;

namespace {

// The pieces of a built slider whose anchors the tests read, since the slider shows its value by
// moving the anchors of `fill` and `handle`.
struct SliderParts {
    Slider* slider;
    RectTransform* fill;
    RectTransform* handle;
};

// Drives the controls with simulated pointer input and checks values, callbacks and layout. Points
// given to `Screen` are offsets from the canvas centre in canvas units, so they compare directly
// with the sizes and positions used to build a control.
class ControlsTest : public TestSupport::EventSystemFixture {
protected:
    // A slider 400 × 40 centred on the canvas; fill area and handle area span the track.
    SliderParts MakeSlider(Slider::Direction direction) {
        Image* track = MakeImage(root(), "slider", {400, 40});
        RectTransform* fillArea = MakeRect(track->gameObject(), "fillArea", {0, 0});
        fillArea->StretchToParent();
        // The fill has no size of its own, so its anchors alone decide its extent: at value 0.25
        // the right anchor moves to 0.25 and the fill covers a quarter of the track.
        RectTransform* fill = MakeRect(fillArea->gameObject(), "fill", {0, 0});
        fill->set_anchorMin({0, 0});
        fill->set_anchorMax({0, 1});
        RectTransform* handleArea = MakeRect(track->gameObject(), "handleArea", {0, 0});
        handleArea->StretchToParent();
        // Both horizontal anchors of the handle share one x, so it keeps its width of 20 and is
        // centred on the value's position, reaching 10 units to either side.
        RectTransform* handle = MakeRect(handleArea->gameObject(), "handle", {20, 0});
        handle->set_anchorMin({0, 0});
        handle->set_anchorMax({0, 1});
        handle->gameObject()->AddComponent<Image>();
        auto* slider = track->gameObject()->AddComponent<Slider>();
        slider->set_direction(direction);
        slider->set_fillRect(fill);
        slider->set_handleRect(handle);
        return {slider, fill, handle};
    }
};

// Compares by channel with a small tolerance, because tinted colours are float products; `what`
// names the state in a failure message.
void ExpectColor(Color got, Color want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4f) << what;
}

TEST_F(ControlsTest, ButtonClicksOnlyWhenInteractable) {
    Image* image = MakeImage(root(), "button", {300, 120});
    auto* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    engine().Step();

    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    // The button reaches 150 units to either side of the centre, so a release at 400 is off it,
    // while the next drag from -100 to 100 stays on it and still clicks despite the distance.
    Drag(Screen({0, 0}), Screen({400, 0}));  // released off the button
    EXPECT_EQ(clicks, 1);
    Drag(Screen({-100, 0}), Screen({100, 0}));  // moved, but released on it
    EXPECT_EQ(clicks, 2);

    button->set_interactable(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 2);
    // The button's own flag goes back on first, so that the group alone can be what blocks the
    // next tap.
    button->set_interactable(true);

    auto* group = root()->AddComponent<CanvasGroup>();
    group->set_interactable(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 2) << "an enclosing group that is not interactable disables the button";
    group->set_interactable(true);
    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 3);
}

TEST_F(ControlsTest, ColourTintFollowsTheStateAndKeepsTheOwnColour) {
    Image* image = MakeImage(root(), "button", {300, 120});
    const Color pack = Color::FromRgb(0x3080C0);
    // The colour is set before the Button exists and becomes the image's own colour, which the
    // state's tint then multiplies. Pressed halves red, green and blue; disabled halves only the
    // alpha.
    image->set_color(pack);
    auto* button = image->gameObject()->AddComponent<Button>();
    ColorBlock colors;
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.disabledColor = {1, 1, 1, 0.5f};
    button->set_colors(colors);
    EXPECT_EQ(button->targetGraphic(), image)
        << "the graphic on the same object is the default target";
    engine().Step();
    ExpectColor(image->color(), pack, "normal");

    Press(Screen({0, 0}));
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    ExpectColor(image->color(), pack * Color(0.5f, 0.5f, 0.5f, 1), "pressed");
    MoveTo(Screen({400, 0}));  // a finger that slides off is no longer pressing it
    // Only Pressed is ruled out, since the press may have left the button selected.
    EXPECT_NE(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    Release(Screen({400, 0}));

    // A colour set by someone else while tinted becomes the new own colour.
    button->set_interactable(false);
    ExpectColor(image->color(), pack.WithAlpha(0.5f), "disabled");
    // The image shows the tinted colour at this moment, so a write from outside must replace the
    // remembered own colour. Otherwise enabling the button again would bring `pack` back instead
    // of white.
    image->set_color(Color::white());
    // A group with its default values leaves the button interactable; it is added here so that it
    // can be switched off further down.
    root()->AddComponent<CanvasGroup>();
    button->set_interactable(true);
    engine().Step();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal)
        << "switching interactability off also dropped the selection";
    ExpectColor(image->color(), Color::white(), "new own colour");

    // A group switched off greys the button within a frame.
    root()->GetComponent<CanvasGroup>()->set_interactable(false);
    engine().Step();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
    auto* groupObject = MakeRect(root(), "group", {900, 200})->gameObject();
    auto* group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // The boxes are centred at x -300, 0 and 300 and are 200 wide, so they do not overlap and
        // a tap at the centre can only mean toggle 1.
        Image* box =
            MakeImage(groupObject, "t" + std::to_string(i), {200, 200}, {-300.0f + 300 * i, 0});
        Image* check = MakeImage(box->gameObject(), "check", {100, 100});
        // The check mark covers the middle of the box, where the taps land; opting out of raycasts
        // leaves the box itself as the target.
        check->set_raycastTarget(false);
        auto* t = box->gameObject()->AddComponent<Toggle>();
        t->set_graphic(check);
        t->set_group(group);
        // `i` is captured by value because it changes with the loop, while `changes` is shared by
        // reference so that the entries keep the order of the calls across toggles.
        t->onValueChanged().AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    engine().Step();  // the group's Start turns the first on
    EXPECT_TRUE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[0]->graphic()->enabled());
    EXPECT_FALSE(toggles[1]->graphic()->enabled());
    // Drops whatever was recorded while the group turned its first toggle on.
    changes.clear();

    Tap(Screen({0, 0}));
    // The old toggle reports off before the new one reports on, and both are notified by a single
    // tap.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
    changes.clear();
    Tap(Screen({0, 0}));  // the last one on cannot be switched off
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_TRUE(changes.empty());

    group->set_allowSwitchOff(true);
    Tap(Screen({0, 0}));
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"1-"}));

    // The silent setter skips the listeners, yet the group must still know that toggle 2 is on, or
    // turning on toggle 0 would leave two on at once.
    toggles[2]->SetIsOnWithoutNotify(true);
    toggles[0]->set_isOn(true);
    EXPECT_FALSE(toggles[2]->isOn());
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());

    // A toggle without a group flips freely.
    Image* solo = MakeImage(root(), "solo", {100, 100}, {0, 500});
    auto* loner = solo->gameObject()->AddComponent<Toggle>();
    Tap(Screen({0, 500}));
    Tap(Screen({0, 500}));
    Tap(Screen({0, 500}));
    EXPECT_TRUE(loner->isOn());
}

TEST_F(ControlsTest, SliderValueFollowsPressAndDrag) {
    SliderParts parts = MakeSlider(Slider::Direction::LeftToRight);
    Slider* slider = parts.slider;
    std::vector<float> values;
    slider->onValueChanged().AddListener([&](float v) { values.push_back(v); });
    engine().Step();

    // The track runs from -200 to 200, so -100 is (-100 + 200) / 400 = 0.25.
    Press(Screen({-100, 0}));  // a quarter along the track: the value jumps there
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(parts.fill->anchorMax(), Vector2(0.25f, 1));
    EXPECT_EQ(parts.handle->anchorMin(), Vector2(0.25f, 0));
    // Four units further is 104 / 400 = 0.26; a drag threshold would have swallowed so small a
    // move.
    MoveTo(Screen({-96, 0}));  // sliders drag from the first pixel
    EXPECT_FLOAT_EQ(slider->value(), 0.26f);
    MoveTo(Screen({500, 0}));  // past the end
    EXPECT_FLOAT_EQ(slider->value(), 1);
    Release(Screen({500, 0}));
    // One entry per actual change: clamping at the end adds a single 1, and the release adds
    // nothing.
    EXPECT_EQ(values, (std::vector<float>{0.25f, 0.26f, 1}));

    // Grabbing the handle off-centre does not make it jump.
    Press(Screen({195, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 1);
    // The handle's centre is at 200 and was grabbed 5 to its left. That offset is kept through the
    // drag, so a pointer at -5 puts the centre at 0, which is 0.5. A jump on press would have
    // given 0.9875.
    MoveTo(Screen({-5, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    Release(Screen({-5, 0}));

    // Whole numbers over a range; code-set values clamp and round.
    slider->set_minValue(0);
    slider->set_maxValue(10);
    slider->set_wholeNumbers(true);
    EXPECT_FLOAT_EQ(slider->value(), 1) << "0.5 is rounded when whole numbers are switched on";
    Tap(Screen({-66, 0}));  // 0.335 of the way: 3.35
    EXPECT_FLOAT_EQ(slider->value(), 3);
    // The normalized value follows from the rounded 3, not from the 0.335 that was pressed.
    EXPECT_NEAR(slider->normalizedValue(), 0.3f, 1e-6f);
    slider->set_value(42);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // Emptied first so that a notification from the silent setter would be the sole possible
    // entry.
    values.clear();
    slider->SetValueWithoutNotify(4);
    EXPECT_TRUE(values.empty());

    slider->set_interactable(false);
    // The left end would mean 0, so a value still at 4 shows that the press was ignored.
    Tap(Screen({-200, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 4);
}

TEST_F(ControlsTest, ReversedAndVerticalSlidersAndFilledImages) {
    SliderParts parts = MakeSlider(Slider::Direction::RightToLeft);
    engine().Step();
    // The point is three quarters along from the left; counted from the right that is 0.25, and
    // the fill hangs from the right end, from 0.75 to 1.
    Tap(Screen({100, 0}));
    EXPECT_FLOAT_EQ(parts.slider->value(), 0.25f);
    EXPECT_EQ(parts.fill->anchorMin(), Vector2(0.75f, 0));
    EXPECT_EQ(parts.fill->anchorMax(), Vector2(1, 1));

    // The image is added after the fill rectangle was assigned, and the slider has to find it on
    // the next value change and write the fill amount.
    auto* fillImage = parts.fill->gameObject()->AddComponent<Image>();
    fillImage->set_type(Image::Type::Filled);
    parts.slider->set_value(0.6f);
    EXPECT_FLOAT_EQ(fillImage->fillAmount(), 0.6f);

    parts.slider->transform()->set_sizeDelta({40, 400});
    parts.slider->set_direction(Slider::Direction::BottomToTop);
    engine().Step();
    // With the track now 400 high, y 100 is (100 + 200) / 400 = 0.75 from the bottom.
    Tap(Screen({0, 100}));
    EXPECT_FLOAT_EQ(parts.slider->value(), 0.75f);
}

TEST_F(ControlsTest, ScrollbarHandleDragsAlongTheTrack) {
    Image* track = MakeImage(root(), "bar", {40, 400});
    RectTransform* area = MakeRect(track->gameObject(), "area", {0, 0});
    area->StretchToParent();
    RectTransform* handle = MakeRect(area->gameObject(), "handle", {0, 0});
    handle->set_anchorMin({0, 0});
    handle->set_anchorMax({1, 0});
    handle->gameObject()->AddComponent<Image>();
    auto* bar = track->gameObject()->AddComponent<Scrollbar>();
    bar->set_direction(Scrollbar::Direction::BottomToTop);
    bar->set_handleRect(handle);
    // A size of 0.25 makes the handle 100 units of the 400, leaving 300 for it to travel.
    bar->set_size(0.25f);
    engine().Step();
    EXPECT_EQ(handle->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(handle->anchorMax(), Vector2(1, 0.25f));

    // The handle spans y -200..-100; grab it at -150 and move 150 up: 150 of the 300 free.
    Drag(Screen({0, -150}), Screen({0, 0}));
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    // The lower anchor is the value times the free share of the track: 0.5 × 0.75 = 0.375. The
    // handle now spans y -50 to 50, so the tap at 180 lands above it.
    EXPECT_EQ(handle->anchorMin(), Vector2(0, 0.375f));

    // A press on the track above the handle pages up by the handle's size.
    Tap(Screen({0, 180}));
    EXPECT_FLOAT_EQ(bar->value(), 0.75f);

    // Three steps allow 0, 0.5 and 1. For 0.7, 0.7 × 2 = 1.4 rounds to 1, and 1 / 2 gives 0.5.
    bar->set_numberOfSteps(3);
    bar->set_value(0.7f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

}  // namespace
