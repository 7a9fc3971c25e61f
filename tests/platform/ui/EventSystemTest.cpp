// EventSystemTest.cpp: raycasts (order, sorting order, raycast targets, canvas groups, clips),
// the press/drag/release/click sequence and its pointer data, handlers on ancestors, hover,
// selection and several pointers at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventSystemFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"

using namespace Platform;
using TestSupport::EventRecorder;
using TestSupport::g_events;

namespace {

// Injects pointer input, steps the engine and compares the events that reach the handlers with
// expected lists. A raycast finds the topmost graphic under the pointer, the search for a handler
// climbs from there to the nearest ancestor that has one, and the pointer's press and drag state
// lasts from frame to frame until the release. Handlers append to the shared g_events, which the
// fixture's constructor empties, so tests with several stages clear it in between. The raycast
// tests send no input and ask RaycastAll() directly.
class EventSystemTest : public TestSupport::EventSystemFixture {
protected:
    std::string TopHit(Vector2 screen) {
        std::vector<RaycastResult> hits;
        events().RaycastAll(screen, hits);
        return hits.empty() ? std::string("none") : hits.front().gameObject->name();
    }
    std::vector<std::string> Hits(Vector2 screen) {
        std::vector<RaycastResult> hits;
        events().RaycastAll(screen, hits);
        std::vector<std::string> names;
        for (auto& h : hits) names.push_back(h.gameObject->name());
        return names;
    }
};

TEST_F(EventSystemTest, RaycastsAreTopMostFirstAcrossCanvases) {
    // Concentric squares reaching 200, 100 and 50 units from the centre over a full-screen
    // wallpaper: x = 80 misses the dialog, 150 also the front image and 300 also the back one.
    MakeImage(root(), "back", {400, 400});
    MakeImage(root(), "front", {200, 200});
    Canvas* popup = MakeCanvas("popup", 5);
    MakeImage(popup->gameObject(), "dialog", {100, 100});
    Canvas* under = MakeCanvas("under", -1);  // made last, drawn first
    MakeImage(under->gameObject(), "wallpaper", {1080, 1920});
    engine().Step();

    EXPECT_EQ(Hits(Screen({0, 0})),
              (std::vector<std::string>{"dialog", "front", "back", "wallpaper"}));
    EXPECT_EQ(TopHit(Screen({80, 0})), "front");
    EXPECT_EQ(TopHit(Screen({150, 150})), "back");
    EXPECT_EQ(TopHit(Screen({300, 0})), "wallpaper");

    std::vector<RaycastResult> hits;
    events().RaycastAll(Screen({0, 0}), hits);
    EXPECT_EQ(hits[0].sortingOrder, 5);
    EXPECT_EQ(hits[0].index, 0);
    EXPECT_GT(hits[1].depth, hits[2].depth);
}

TEST_F(EventSystemTest, RaycastTargetsCanvasGroupsAndClipsDecideWhatIsHit) {
    MakeImage(root(), "back", {600, 600});
    Image* decor = MakeImage(root(), "decor", {500, 500});
    decor->set_raycastTarget(false);
    // panel has a group but no graphic, so it cannot be hit itself. Reach from the centre: back
    // 300, decor 250, inPanel 150, islandImage 50. So (100, 100) is on inPanel clear of the
    // island, and at (220, 220) just decor lies over back.
    RectTransform* panel = MakeRect(root(), "panel", {400, 400});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Image* inPanel = MakeImage(panel->gameObject(), "inPanel", {300, 300});
    RectTransform* island = MakeRect(panel->gameObject(), "island", {100, 100}, {0, 0});
    auto* islandGroup = island->gameObject()->AddComponent<CanvasGroup>();
    // Cuts the island off from panel's group: with blocksRaycasts off there, rays pass through
    // inPanel but still stop at islandImage.
    islandGroup->set_ignoreParentGroups(true);
    MakeImage(island->gameObject(), "islandImage", {100, 100});
    engine().Step();

    struct Case {
        const char* label;
        float alpha;
        bool blocks;
        bool interactable;
        Vector2 at;
        const char* expected;
    } cases[] = {
        {"plain", 1, true, true, {100, 100}, "inPanel"},
        {"transparent still hit", 0, true, true, {100, 100}, "inPanel"},
        {"not interactable still hit", 1, true, false, {100, 100}, "inPanel"},
        {"group lets rays through", 1, false, true, {100, 100}, "back"},
        {"ignoring parent groups blocks again", 1, false, true, {0, 0}, "islandImage"},
        {"non-target graphic is skipped", 1, true, true, {220, 220}, "back"},
    };
    for (const Case& c : cases) {
        // Setting all three keeps one case from leaking into the next. No Step() is needed, as a
        // raycast reads the groups as they are now.
        group->set_alpha(c.alpha);
        group->set_blocksRaycasts(c.blocks);
        group->set_interactable(c.interactable);
        EXPECT_EQ(TopHit(Screen(c.at)), c.expected) << c.label;
    }

    // A mask clips hits as well as drawing.
    group->set_blocksRaycasts(true);
    panel->gameObject()->AddComponent<RectMask2D>();
    inPanel->transform()->set_sizeDelta({1000, 300});
    EXPECT_EQ(TopHit(Screen({250, 0})), "back");
    EXPECT_EQ(TopHit(Screen({150, 0})), "inPanel");
    inPanel->gameObject()->SetActive(false);
    EXPECT_EQ(TopHit(Screen({150, 0})), "back");
}

TEST_F(EventSystemTest, FullPressDragReleaseSequence) {
    auto* rec = MakeImage(root(), "wheel", {400, 400})->gameObject()->AddComponent<EventRecorder>();
    engine().Step();
    Vector2 start = Screen({0, 0});

    Press(start);
    EXPECT_EQ(g_events, (std::vector<std::string>{"wheel.Enter", "wheel.Down", "wheel.InitDrag"}));
    EXPECT_EQ(rec->last.pressPosition, start);
    EXPECT_EQ(rec->last.pointerPress.get(), rec->gameObject());
    EXPECT_EQ(rec->last.pointerDrag.get(), rec->gameObject());
    EXPECT_TRUE(rec->last.eligibleForClick);
    EXPECT_TRUE(events().IsPointerOverGameObject());
    g_events.clear();

    MoveTo(start + Vector2{6, 0});  // inside the 10 px threshold
    EXPECT_TRUE(g_events.empty());
    // Past the threshold, BeginDrag and the first Drag come in the same frame. delta runs from the
    // previous position and not from the press: 12 - 6 = 6, then 50 - 12 = 38.
    MoveTo(start + Vector2{12, 0});
    EXPECT_EQ(g_events, (std::vector<std::string>{"wheel.BeginDrag", "wheel.Drag"}));
    EXPECT_TRUE(rec->last.dragging);
    EXPECT_EQ(rec->last.delta, Vector2(6, 0));
    EXPECT_EQ(rec->last.position, start + Vector2(12, 0));
    MoveTo(start + Vector2{50, 30});
    EXPECT_EQ(rec->last.delta, Vector2(38, 30));
    MoveTo(start + Vector2{50, 30});  // no movement, no drag event
    g_events.clear();

    // The click survives the drag because press and drag have the same target;
    // DragTakenByAnAncestorCancelsThePress shows the other case. EndDrag is sent last.
    Release(start + Vector2{60, 30});  // the release point counts as a last drag
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"wheel.Drag", "wheel.Up", "wheel.Click", "wheel.EndDrag"}));
    EXPECT_TRUE(rec->last.dragging) << "EndDrag still sees the drag";
    // The system's own data is reset by now, unlike the copy that Note() left in rec->last. The
    // mouse keeps its entry after the release, and lastPress still names the pressed object.
    const PointerEventData* after = events().GetPointerData(Input::kMouseLeft);
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->dragging);
    EXPECT_EQ(after->pointerDrag.get(), nullptr);
    EXPECT_EQ(after->pointerPress.get(), nullptr);
    EXPECT_EQ(after->lastPress.get(), rec->gameObject());
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameElement) {
    MakeImage(root(), "a", {200, 200}, {-300, 0})->gameObject()->AddComponent<EventRecorder>();
    MakeImage(root(), "b", {200, 200}, {300, 0})->gameObject()->AddComponent<EventRecorder>();
    engine().Step();

    Tap(Screen({-300, 0}));  // press and release in one frame
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"a.Enter", "a.Down", "a.InitDrag", "a.Up", "a.Click"}));
    g_events.clear();

    // Pressed on a, released over b: a hears the release, nobody clicks.
    Press(Screen({-300, 0}));
    // The pointer jumps 600 pixels with no move in between, so the release itself passes the
    // threshold and starts the drag before Up.
    Release(Screen({300, 0}));
    std::vector<std::string> want = {"a.Down", "a.InitDrag", "a.BeginDrag",
                                     "a.Drag", "a.Up",       "a.EndDrag"};
    std::vector<std::string> got;
    for (auto& e : g_events)
        if (e.find("Enter") == std::string::npos && e.find("Exit") == std::string::npos)
            got.push_back(e);
    EXPECT_EQ(got, want);
}

TEST_F(EventSystemTest, DragTakenByAnAncestorCancelsThePress) {
    // A button-like child (press and click only) inside a draggable list.
    struct PressOnly : Behaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
        void OnPointerDown(PointerEventData&) override { g_events.push_back("item.Down"); }
        void OnPointerUp(PointerEventData&) override { g_events.push_back("item.Up"); }
        void OnPointerClick(PointerEventData&) override { g_events.push_back("item.Click"); }
    };
    struct DragOnly : Behaviour, IBeginDragHandler, IDragHandler, IEndDragHandler {
        void OnBeginDrag(PointerEventData&) override { g_events.push_back("list.BeginDrag"); }
        void OnDrag(PointerEventData& d) override {
            // The suffix shows whether the press could still become a click. The expected entries
            // lack it: eligibility is gone by the first Drag.
            g_events.push_back(std::string("list.Drag") + (d.eligibleForClick ? "+click" : ""));
        }
        void OnEndDrag(PointerEventData&) override { g_events.push_back("list.EndDrag"); }
    };
    Image* list = MakeImage(root(), "list", {600, 600});
    list->gameObject()->AddComponent<DragOnly>();
    MakeImage(list->gameObject(), "item", {200, 100})->gameObject()->AddComponent<PressOnly>();
    engine().Step();

    Press(Screen({0, 0}));
    // Still over item, which reaches 50 up, so it is not leaving the item that cancels the press
    // but the drag going to a different object. item gets its Up at once, between BeginDrag and
    // the first Drag, and no second one at the release.
    MoveTo(Screen({0, 40}));
    Release(Screen({0, 0}));  // back over the item: still no click
    EXPECT_EQ(g_events, (std::vector<std::string>{"item.Down", "list.BeginDrag", "item.Up",
                                                  "list.Drag", "list.Drag", "list.EndDrag"}));
    g_events.clear();
    // Without movement no drag starts, so list hears nothing and the click goes through; the
    // cancelled press leaves no trace.
    Tap(Screen({0, 0}));
    EXPECT_EQ(g_events, (std::vector<std::string>{"item.Down", "item.Up", "item.Click"}));
}

TEST_F(EventSystemTest, HandlersAreFoundOnTheNearestAncestor) {
    Image* card = MakeImage(root(), "card", {400, 400});
    card->gameObject()->AddComponent<EventRecorder>();
    // icon has no handler, so a hit on it at (40, 40) goes up to card. badge reaches 25 from the
    // centre and does not cover that point.
    Image* icon = MakeImage(card->gameObject(), "icon", {100, 100});
    Image* badge = MakeImage(icon->gameObject(), "badge", {50, 50});
    auto* badgeHandler = badge->gameObject()->AddComponent<EventRecorder>();
    engine().Step();

    Tap(Screen({40, 40}));  // on the icon, outside the badge: the card handles it
    EXPECT_EQ(g_events, (std::vector<std::string>{"card.Enter", "card.Down", "card.InitDrag",
                                                  "card.Up", "card.Click"}));
    g_events.clear();
    // card gets no Exit, since the pointer is still on a descendant, and no Down, since the search
    // stops at the nearest handler.
    Tap(Screen({0, 0}));  // the badge handles its own presses
    EXPECT_EQ(g_events, (std::vector<std::string>{"badge.Enter", "badge.Down", "badge.InitDrag",
                                                  "badge.Up", "badge.Click"}));
    g_events.clear();
    badgeHandler->set_enabled(false);  // a disabled handler is passed over
    // No Enter this time: the pointer is where it was and card was entered at the first tap.
    Tap(Screen({0, 0}));
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"card.Down", "card.InitDrag", "card.Up", "card.Click"}));
}

TEST_F(EventSystemTest, HoverEntersAndExitsAlongTheTree) {
    Image* panel = MakeImage(root(), "panel", {600, 600});
    panel->gameObject()->AddComponent<EventRecorder>();
    MakeImage(panel->gameObject(), "child", {100, 100})
        ->gameObject()
        ->AddComponent<EventRecorder>();
    MakeImage(root(), "other", {100, 100}, {450, 0})->gameObject()->AddComponent<EventRecorder>();
    engine().Step();

    // The path is panel, child, panel, other, empty space. Going onto child does not leave its
    // parent, so panel has one Enter and one Exit for the whole visit.
    MoveTo(Screen({200, 0}));
    MoveTo(Screen({0, 0}));
    MoveTo(Screen({200, 0}));
    MoveTo(Screen({450, 0}));
    MoveTo(Screen({1000, 0}));
    EXPECT_EQ(g_events, (std::vector<std::string>{"panel.Enter", "child.Enter", "child.Exit",
                                                  "panel.Exit", "other.Enter", "other.Exit"}));
    EXPECT_FALSE(events().IsPointerOverGameObject());
}

TEST_F(EventSystemTest, ThresholdIsConfigurable) {
    MakeImage(root(), "pad", {400, 400})->gameObject()->AddComponent<EventRecorder>();
    events().set_pixelDragThreshold(30);
    engine().Step();
    Press(Screen({0, 0}));
    // Straight-line distance counts: sqrt(20 x 20 + 20 x 20) is about 28.3, below 30, although the
    // two axes add up to 40.
    MoveTo(Screen({20, 20}));  // 28 px
    EXPECT_EQ(g_events.back(), "pad.InitDrag");
    // Exactly 30 is enough: reaching the threshold starts the drag.
    MoveTo(Screen({0, 30}));
    EXPECT_EQ(g_events.back(), "pad.Drag");
    Release(Screen({0, 30}));
}

TEST_F(EventSystemTest, TouchesAreIndependentAndEndHovering) {
    auto* left = MakeImage(root(), "left", {200, 200}, {-300, 0})
                     ->gameObject()
                     ->AddComponent<EventRecorder>();
    MakeImage(root(), "right", {200, 200}, {300, 0})->gameObject()->AddComponent<EventRecorder>();
    engine().Step();
    // Both go down in one frame and are handled in the order injected, so left's sequence is
    // complete before right's starts.
    Input::InjectPointer(PointerEventKind::Down, Screen({-300, 0}), 0);
    Input::InjectPointer(PointerEventKind::Down, Screen({300, 0}), 1);
    engine().Step();
    // Lifted in the opposite order, each finger is matched to its press by id. Exit follows Click
    // because a lifted finger no longer hovers; the mouse in the earlier tests stays and gets no
    // Exit.
    Input::InjectPointer(PointerEventKind::Up, Screen({300, 0}), 1);
    Input::InjectPointer(PointerEventKind::Up, Screen({-300, 0}), 0);
    engine().Step();
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"left.Enter", "left.Down", "left.InitDrag", "right.Enter",
                                        "right.Down", "right.InitDrag", "right.Up", "right.Click",
                                        "right.Exit", "left.Up", "left.Click", "left.Exit"}));
    EXPECT_EQ(left->last.pointerId, 0);
    EXPECT_EQ(events().GetPointerData(0), nullptr) << "a lifted touch is forgotten";
}

TEST_F(EventSystemTest, PressesMoveTheSelection) {
    struct Selectee : Behaviour, ISelectHandler, IDeselectHandler, IPointerDownHandler {
        void OnSelect(PointerEventData*) override {
            g_events.push_back(gameObject()->name() + ".Select");
        }
        void OnDeselect(PointerEventData*) override {
            g_events.push_back(gameObject()->name() + ".Deselect");
        }
        void OnPointerDown(PointerEventData&) override {
            EventSystem::current()->SetSelectedGameObject(gameObject());
        }
    };
    GameObject* field = MakeImage(root(), "field", {200, 100}, {0, 200})->gameObject();
    field->AddComponent<Selectee>();
    // blank has no handler, so its press selects nothing; pressing something other than the
    // selected object clears the selection.
    MakeImage(root(), "blank", {200, 100}, {0, -200});
    engine().Step();

    Tap(Screen({0, 200}));
    EXPECT_EQ(events().currentSelectedGameObject(), field);
    Tap(Screen({0, 200}));  // pressing the selected object keeps it
    Tap(Screen({0, -200}));
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
    EXPECT_EQ(g_events, (std::vector<std::string>{"field.Select", "field.Deselect"}));
    EXPECT_EQ(EventSystem::current(), &events());
}

TEST_F(EventSystemTest, WheelScrollGoesToTheHandlerUnderTheMouse) {
    auto* rec = MakeImage(root(), "list", {400, 400})->gameObject()->AddComponent<EventRecorder>();
    engine().Step();
    // InjectScroll() takes just a delta, so the target is whatever the mouse is over; it has to be
    // moved there first. The Enter this causes is then cleared.
    MoveTo(Screen({0, 0}));
    g_events.clear();
    Input::InjectScroll({0, 2});
    engine().Step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"list.Scroll"}));
    EXPECT_EQ(rec->last.scrollDelta, Vector2(0, 2));
}

TEST_F(EventSystemTest, WithoutAnEnabledEventSystemNothingIsSent) {
    MakeImage(root(), "pad", {400, 400})->gameObject()->AddComponent<EventRecorder>();
    engine().Step();
    events().set_enabled(false);
    // A disabled system is withdrawn from current() straight away, so callers can get null here.
    EXPECT_EQ(EventSystem::current(), nullptr);
    Tap(Screen({0, 0}));
    EXPECT_TRUE(g_events.empty());
    events().set_enabled(true);
    Tap(Screen({0, 0}));
    EXPECT_FALSE(g_events.empty());
}

}  // namespace
