// ScrollRectTest.cpp: dragging content with clamped and elastic edges, inertia after release,
// presses that stop a glide, buttons inside a dragged list, normalized positions, linked
// scrollbars and the mouse wheel.
#include <gtest/gtest.h>

#include <vector>

#include "EventSystemFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"

using namespace Platform;

namespace {

// A 400 × 400 view at the canvas centre (screen y 760..1160) over a 400 × 1000 list pinned at
// its top, scrolling vertically.
class ScrollRectTest : public TestSupport::EventSystemFixture {
protected:
    // Builds the view, a masked viewport filling it, and the list inside, then links them.
    // Movement type and inertia keep their defaults, so a test that needs clamped edges or no
    // glide sets that itself. The closing step runs one frame with everything linked before a test
    // begins.
    ScrollRectTest() {
        Image* view = MakeImage(root(), "scroll", {400, 400});
        RectTransform* viewport = MakeRect(view->gameObject(), "viewport", {0, 0});
        viewport->StretchToParent();
        viewport->gameObject()->AddComponent<RectMask2D>();
        content = MakeRect(viewport->gameObject(), "content", {400, 1000});
        // Anchors and pivot all sit on the top edge, so the content's anchored y is 0 at the top
        // of the list and equals the distance scrolled down.
        content->set_anchorMin({0.5f, 1});
        content->set_anchorMax({0.5f, 1});
        content->set_pivot({0.5f, 1});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->set_viewport(viewport);
        scroll->set_content(content);
        scroll->set_horizontal(false);
        scroll->onValueChanged().AddListener([this](Vector2 p) { reported.push_back(p); });
        engine().Step();
    }

    // Runs from 0 at the top to 1000 - 400 = 600 at the bottom. The vertical normalized position
    // runs the other way, 1 at the top and 0 at the bottom, so 300 reads as 0.5.
    float y() const { return content->anchoredPosition().y; }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vector2> reported;
};

// Movement counts from where the drag began, not from the press: going from 20 to 320 scrolls 300.
// The later moves ask for 1000 and -520, which are cut to 600 and 0.
TEST_F(ScrollRectTest, ClampedDragFollowsThePointerAndStopsAtTheEnds) {
    scroll->set_movementType(ScrollRect::MovementType::Clamped);
    scroll->set_inertia(false);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1) << "at the top";

    Press(Screen({0, 0}));
    MoveTo(Screen({30, 20}));  // the drag begins here; the first 20 px only cross the threshold
    MoveTo(Screen({60, 320}));
    EXPECT_FLOAT_EQ(y(), 300);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0) << "horizontal scrolling is off";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
    EXPECT_TRUE(scroll->isDragging());
    MoveTo(Screen({0, 1020}));
    EXPECT_FLOAT_EQ(y(), 600) << "no further than the bottom of the list";
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    MoveTo(Screen({0, -500}));
    EXPECT_FLOAT_EQ(y(), 0) << "no further than the top";
    Release(Screen({0, -500}));
    EXPECT_FALSE(scroll->isDragging());
    // With inertia off, nothing may move the list after the release, even though the last move was
    // a fast one.
    engine().RunFrames(5);
    EXPECT_FLOAT_EQ(y(), 0);
    ASSERT_FALSE(reported.empty());
    EXPECT_FLOAT_EQ(reported.back().y, 1);
}

// Relies on elastic movement being the default, as the test never sets it. The drag begins at -20,
// so the pointer pulls 200 beyond the top.
TEST_F(ScrollRectTest, ElasticEdgeGivesWayAndSpringsBack) {
    Press(Screen({0, 0}));
    MoveTo(Screen({0, -20}));
    MoveTo(Screen({0, -220}));  // 200 past the top
    EXPECT_NEAR(y(), -86.27f, 0.01f) << "pulled 200, moved only the rubber-band share";
    Release(Screen({0, -220}));
    // Six frames catch the list on its way back, past neither the pulled position nor the edge.
    // After 60 more it must have settled with a velocity of exactly zero, so the spring has to
    // stop and not creep on.
    engine().RunFrames(6);
    EXPECT_GT(y(), -86.27f);
    EXPECT_LT(y(), 0);
    engine().RunFrames(60);
    EXPECT_NEAR(y(), 0, 0.5f);
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
}

TEST_F(ScrollRectTest, InertiaGlidesAfterAFlickAndAPressStopsIt) {
    scroll->set_movementType(ScrollRect::MovementType::Clamped);
    Press(Screen({0, -150}));
    // Six moves of 30 px upwards; at 60 frames a second that is about 1800 px a second. The check
    // on velocity asks only for more than 500, which leaves room for smoothing.
    for (int i = 1; i <= 6; ++i) MoveTo(Screen({0, -150.0f + 30 * i}));
    Release(Screen({0, 30}));
    float atRelease = y();
    EXPECT_GT(scroll->velocity().y, 500) << "about 30 px a frame at 60 frames a second";
    engine().RunFrames(10);
    float later = y();
    EXPECT_GT(later, atRelease);
    float speed = scroll->velocity().y;
    engine().RunFrames(10);
    EXPECT_LT(scroll->velocity().y, speed) << "the glide slows down";

    Press(Screen({0, 0}));  // touching the list stops it
    // Checked while the pointer is still down, so it is the press that stops the glide, not the
    // release.
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
    float held = y();
    engine().RunFrames(5);
    EXPECT_FLOAT_EQ(y(), held);
    Release(Screen({0, 0}));

    // A long glide ends at the clamped bottom, not past it.
    scroll->set_velocity({0, 100000});
    // At 100000 px a second one frame covers more than 1600 px, well over the list's whole range
    // of 600, so the clamp has to hold against a single large step.
    engine().RunFrames(30);
    EXPECT_FLOAT_EQ(y(), 600);
}

TEST_F(ScrollRectTest, ButtonInsideTheListClicksOnlyWhenNotDragged) {
    Image* item = MakeImage(content->gameObject(), "item", {300, 100});
    item->transform()->set_anchorMin({0.5f, 1});
    item->transform()->set_anchorMax({0.5f, 1});
    item->transform()->set_anchoredPosition({0, -100});  // centred 100 below the list top
    auto* button = item->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    engine().Step();

    // The view's top edge is 200 above the canvas centre and the item is centred 100 below it, so
    // the item's middle is at (0, 100).
    Vector2 onItem = Screen({0, 100});
    Tap(onItem);
    EXPECT_EQ(clicks, 1);
    Press(onItem);
    // Moving 40 px starts the list's drag. The pointer then returns to 5 px from the press and is
    // released still over the button, so only the drag can account for the missing click.
    MoveTo(onItem + Vector2{0, 40});
    MoveTo(onItem + Vector2{0, 5});
    Release(onItem + Vector2{0, 5});
    EXPECT_EQ(clicks, 1) << "the list took the drag, so the press was cancelled";
}

TEST_F(ScrollRectTest, NormalizedPositionScrollbarAndWheel) {
    scroll->set_movementType(ScrollRect::MovementType::Clamped);
    scroll->set_inertia(false);
    Image* track = MakeImage(root(), "bar", {20, 400}, {220, 0});
    RectTransform* area = MakeRect(track->gameObject(), "area", {0, 0});
    area->StretchToParent();
    RectTransform* handle = MakeRect(area->gameObject(), "handle", {0, 0});
    handle->set_anchorMin({0, 0});
    handle->set_anchorMax({1, 0});
    auto* bar = track->gameObject()->AddComponent<Scrollbar>();
    bar->set_handleRect(handle);
    // Makes value 1 the top, matching the list's normalized position, so the two can be passed
    // across unchanged.
    bar->set_direction(Scrollbar::Direction::BottomToTop);
    scroll->set_verticalScrollbar(bar);
    engine().Step();
    // The handle's share is the visible part of the list: 400 / 1000 = 0.4.
    EXPECT_FLOAT_EQ(bar->size(), 0.4f);
    EXPECT_FLOAT_EQ(bar->value(), 1);

    // A quarter up from the bottom is three quarters of 600 scrolled, so y is 450. The bar's value
    // is read after a further frame.
    scroll->set_verticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(y(), 450);
    engine().Step();
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    EXPECT_FLOAT_EQ(reported.back().y, 0.25f);

    bar->set_value(0.5f);  // the scrollbar moves the list
    EXPECT_FLOAT_EQ(y(), 300);

    scroll->set_scrollSensitivity(50);
    // Puts the pointer over the view, so that the wheel input goes to this list.
    MoveTo(Screen({0, 0}));
    // Two notches at a sensitivity of 50 move the list 100, from 300 to 400. The 20 notches the
    // other way would move it 1000 and are cut at the top.
    Input::InjectScroll({0, -2});  // the wheel towards the user shows what is further down
    engine().Step();
    EXPECT_FLOAT_EQ(y(), 400);
    Input::InjectScroll({0, 20});
    engine().Step();
    EXPECT_FLOAT_EQ(y(), 0);
}

// The content is 200 high in a view of 400, so there is no hidden length to divide by. The
// normalized position then reads 0 although the list rests at its top, unlike a long list, where
// the top reads 1.
TEST_F(ScrollRectTest, ShortContentRestsAtItsPivotEdge) {
    content->set_sizeDelta({400, 200});
    engine().Step();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    Drag(Screen({0, 0}), Screen({0, 200}));
    engine().RunFrames(60);
    EXPECT_NEAR(y(), 0, 0.5f) << "a list shorter than the view springs back to the top";
}

}  // namespace
