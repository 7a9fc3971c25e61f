// ScreenManagerTest.cpp: screens and their back stack headless: start-up, forward and backward
// moves, Home and BackTo, the device back key's order, fade and swipe transitions, screen
// views, the banner rule and the safe-area inset.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Application.h"
#include "platform/services/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScreenCover.h"
#include "platform/ui/UIRenderer.h"
#include "shell/Popup.h"
#include "shell/PopupManager.h"
#include "shell/Screen.h"
#include "shell/ScreenBackButton.h"
#include "shell/ScreenManager.h"
#include "support/EngineFixture.h"

using namespace Platform;
using Orlune::Popup;
using Orlune::PopupManager;
using ShellScreen = Orlune::Screen;
using Orlune::ScreenManager;
using Orlune::TransitionInfo;

namespace {

// The canvas, the window and a swipe all use this width, so a screen pushed out sideways ends
// exactly at plus or minus 400.
constexpr float kWidth = 400;

// Four screens of the game's ids under one canvas, fading in 0.25 s (two frames of 1/8 s),
// and the two managers; the test may change the transitions before the first frame.
class ScreenManagerTest : public TestSupport::EngineFixture {
protected:
    // Builds the scene but runs no frame. The manager picks its first screen on the first frame,
    // so until then a test can still change transitions, hooks or `adsEnabled`.
    void SetUp() override {
        // An eighth of a second is exact in binary, so two frames add up to exactly the 0.25 s of
        // a transition, with no rounding left over.
        backend().set_frameStep(0.125);
        Platform::Screen::SetSize(static_cast<int>(kWidth), 800);
        canvas_ = GameObject::Create("Canvas");
        canvas_->AddComponent<Canvas>();
        canvas_->transform()->set_sizeDelta({kWidth, 800});
        GameObject* managers = GameObject::Create("Managers");
        manager_ = managers->AddComponent<ScreenManager>();
        popups_ = managers->AddComponent<PopupManager>();
        for (const char* id : {"main", "pack", "level", "game"}) {
            GameObject* go = GameObject::Create(id, canvas_);
            go->transform()->StretchToParent();
            auto* screen = go->AddComponent<ShellScreen>();
            screen->id = id;
            screen->isBannerAllowed = true;
            // No "BannerView" object is made here, so with advertising on, a shown screen logs a
            // missing banner unless the test creates one or clears this function.
            screen->adsEnabled = [] { return true; };
            // Show and hide get the same length, so the incoming and the outgoing screen of a move
            // finish together.
            for (TransitionInfo* t : {&screen->showTransition, &screen->hideTransition}) {
                t->animate = true;
                t->animationDuration = 0.25f;
            }
            manager_->screens.emplace_back(screen);
        }
        // The recorders are attached before the first frame, so the start-up view of "main" is
        // recorded as well.
        manager_->hooks.logScreen = [this](const std::string& id) { views_.push_back(id); };
        manager_->OnSwitchingScreens.AddListener(
            [this](const std::string& from, const std::string& to) {
                switches_.emplace_back(from, to);
            });
    }
    // Window size, safe area and the quit request are set through static calls and would outlive
    // the fixture; the resets keep them from leaking into the next test.
    void TearDown() override {
        Platform::Screen::Reset();
        Application::ResetForTests();
    }
    void Frames(int n) { engine().RunFrames(n); }
    // Works before the first frame too, since it reads the list filled in SetUp. Callers
    // dereference the result at once, so the id must be one of the four.
    ShellScreen* S(const std::string& id) { return manager_->GetScreenById(id); }
    // Started and settled on "main".
    void Started() {
        // One frame is enough because the start-up show is immediate. A failing ASSERT here leaves
        // just this helper, and the test body carries on. `switches_` is not cleared, so tests
        // that count switches clear it themselves.
        Frames(1);
        ASSERT_EQ(manager_->CurrentScreenId(), "main");
        views_.clear();
    }
    // Forward through the ids, each transition run to its end.
    void Go(std::initializer_list<const char*> ids) {
        // Three frames are 0.375 s, past the 0.25 s of a transition, so the next move starts from
        // settled screens.
        for (const char* id : ids) {
            manager_->Show(id);
            Frames(3);
        }
    }
    using Stack = std::vector<std::string>;
    // The oldest screen comes first and the current one is not included: on "game", reached
    // through the other three, this is main, pack, level.
    Stack stack() const { return manager_->BackStack(); }

    GameObject* canvas_ = nullptr;
    ScreenManager* manager_ = nullptr;
    PopupManager* popups_ = nullptr;
    // Ids passed to the `logScreen` hook, in the order they were reported.
    std::vector<std::string> views_;
    // From and to of each switch event, in order.
    std::vector<std::pair<std::string, std::string>> switches_;
};

TEST_F(ScreenManagerTest, StartShowsTheHomeScreenAndHidesTheOthers) {
    EXPECT_EQ(manager_->CurrentScreenId(), "");
    Frames(1);
    EXPECT_EQ(manager_->CurrentScreenId(), "main");
    // Nothing was current before "main", so the start must not push an empty id.
    EXPECT_TRUE(stack().empty());
    EXPECT_TRUE(S("main")->IsVisible());
    for (const char* id : {"pack", "level", "game"}) {
        EXPECT_FALSE(S(id)->IsVisible()) << id;
        // A hidden screen stays an active object; its CanvasGroup is what makes it invisible and
        // deaf to input.
        EXPECT_TRUE(S(id)->gameObject()->activeSelf()) << id;
        EXPECT_FALSE(S(id)->CG()->interactable()) << id;
    }
    // The immediate start shows no half-faded frame.
    EXPECT_FLOAT_EQ(S("main")->CG()->alpha(), 1);
}

// Each forward move pushes the screen being left: main, then pack, then level. Back takes the last
// entry and does not push "game", so there is no way forward again through the stack.
TEST_F(ScreenManagerTest, ForwardMovesPushAndBackPops) {
    Started();
    Go({"pack", "level", "game"});
    EXPECT_EQ(stack(), (Stack{"main", "pack", "level"}));
    EXPECT_EQ(manager_->CurrentScreenId(), "game");
    EXPECT_FALSE(S("level")->IsVisible());

    manager_->Back();
    // The current id and the stack change inside Back itself, before any frame runs; just the
    // fades need the frames that follow.
    EXPECT_EQ(manager_->CurrentScreenId(), "level");
    EXPECT_EQ(stack(), (Stack{"main", "pack"}));
    EXPECT_EQ(switches_.back(), std::make_pair(std::string("game"), std::string("level")));
    Frames(3);
    EXPECT_TRUE(S("level")->IsVisible());
    EXPECT_FALSE(S("game")->IsVisible());
}

TEST_F(ScreenManagerTest, ShowingTheCurrentScreenChangesNothing) {
    Started();
    Go({"pack"});
    // Started and Go have already recorded a switch and a view, so both lists are emptied to catch
    // what the repeated Show adds.
    switches_.clear();
    views_.clear();
    manager_->Show("pack");
    // The full form too: pushing "pack" on itself would make Back return to "pack".
    manager_->Show("pack", false, false);
    // The frames give a wrongly started transition time to show itself.
    Frames(3);
    EXPECT_EQ(stack(), (Stack{"main"}));
    EXPECT_TRUE(switches_.empty());
    EXPECT_TRUE(views_.empty());
    EXPECT_TRUE(S("pack")->IsVisible());
    // One Back must reach "main" directly, which proves that the stack held no second "pack".
    manager_->Back();
    EXPECT_EQ(manager_->CurrentScreenId(), "main");
}

TEST_F(ScreenManagerTest, HomeShowsTheHomeScreenBackwardAndEmptiesTheStack) {
    Started();
    Go({"pack", "level", "game"});
    // Home from three levels deep must clear the stack and not push "game", or Back on the home
    // screen would lead into the game again.
    manager_->Home();
    EXPECT_EQ(manager_->CurrentScreenId(), "main");
    EXPECT_TRUE(stack().empty());
    switches_.clear();
    // Already at home, a second call raises no switch event.
    manager_->Home();
    EXPECT_TRUE(switches_.empty());
}

// Every case starts on "game" above main, pack, level. BackTo("pack") drops level, takes pack off
// as the new current screen and leaves main. "nowhere" is not on the stack, so the search runs
// down to main and leaves the stack empty.
TEST_F(ScreenManagerTest, BackToDropsTheScreensAboveTheOneAskedFor) {
    struct Case {
        const char* target;
        const char* shown;
        Stack left;
    };
    Started();
    // The list type is spelled out because a nested brace list alone gives the loop no element
    // type to deduce.
    for (const Case& c : std::initializer_list<Case>{{"pack", "pack", {"main"}},
                                                     {"main", "main", {}},
                                                     {"level", "level", {"main", "pack"}},
                                                     {"nowhere", "main", {}}}) {
        // Brings each case back to the same start whatever the last one left behind; in the first
        // round it changes nothing.
        manager_->Home();
        Frames(3);
        Go({"pack", "level", "game"});
        manager_->BackTo(c.target);
        EXPECT_EQ(manager_->CurrentScreenId(), c.shown) << c.target;
        EXPECT_EQ(stack(), c.left) << c.target;
        Frames(3);
    }
}

TEST_F(ScreenManagerTest, AnUnknownIdChangesNothing) {
    Started();
    Go({"pack"});
    switches_.clear();
    manager_->Show("shop");
    // Both the transition side and the screen side log the bad id, so two separate errors are
    // expected.
    EXPECT_TRUE(log().Contains(LogType::Error,
                               "[ScreenTransitionController] No Screen exists with the id shop"));
    EXPECT_TRUE(log().Contains(
        LogType::Error, "[ScreenController] Could not find screen with the given screenId: shop"));
    EXPECT_EQ(manager_->CurrentScreenId(), "pack");
    // "pack" must not have been pushed before the lookup failed, otherwise Back would return to
    // the screen already shown.
    EXPECT_EQ(stack(), (Stack{"main"}));
    EXPECT_TRUE(switches_.empty());
    EXPECT_TRUE(log().Contains("[ScreenController] Showing screen pack"));
}

TEST_F(ScreenManagerTest, BackWithAnEmptyStackOnlyWarns) {
    Started();
    // Straight after the start the stack is empty, so Back has nothing to take and leaves the
    // current screen alone.
    manager_->Back();
    EXPECT_TRUE(
        log().Contains(LogType::Warning,
                       "[ScreenController] There is no screen on the back stack to go back to."));
    EXPECT_EQ(manager_->CurrentScreenId(), "main");
}

TEST_F(ScreenManagerTest, ScreenViewsAreReportedForEveryScreenButTheGame) {
    // A bare frame is used in place of Started, which would clear the first "main" that is
    // expected below.
    Frames(1);
    Go({"pack", "level", "game"});
    manager_->Back();
    // "level" appears twice, once going forward and once coming back from "game"; "game" itself is
    // missing.
    EXPECT_EQ(views_, (std::vector<std::string>{"main", "pack", "level", "level"}));
}

TEST_F(ScreenManagerTest, BackOntoHomeAndOntoOtherScreensCallTheTutorialHooks) {
    std::vector<std::string> calls;
    // The hook is chosen by the screen that Back lands on. The first Back lands on "pack" and
    // calls `backFromHome`, the second lands on "main" and calls `backToHome`. The forward moves
    // call neither.
    manager_->hooks.backToHome = [&] { calls.push_back("home"); };
    manager_->hooks.backFromHome = [&] { calls.push_back("other"); };
    Started();
    Go({"pack", "level"});
    manager_->Back();
    manager_->Back();
    EXPECT_EQ(calls, (std::vector<std::string>{"other", "home"}));
}

// --- The device back key ---

class BackKeyTest : public ScreenManagerTest {
protected:
    Popup* AddPopup(const std::string& id, bool backCloses) {
        GameObject* go = GameObject::Create(id, canvas_);
        // The object is switched off before the component is added, so the popup begins hidden and
        // does not take back presses until it is shown.
        go->SetActive(false);
        auto* popup = go->AddComponent<Popup>();
        popup->canAndroidBackClosePopup = backCloses;
        popups_->popupInfos.push_back({id, popup});
        return popup;
    }
};

TEST_F(BackKeyTest, AnOpenPopupTakesThePressBeforeTheScreens) {
    Popup* settings = AddPopup("settings", true);
    Started();
    Go({"pack"});
    std::vector<bool> answers;
    // Closing by the back key counts as cancelling: the callback runs once, with `cancelled` true
    // and no result values.
    popups_->Show("settings", std::nullopt,
                  [&](bool cancelled, const std::optional<Orlune::PopupValues>& out) {
                      answers.push_back(cancelled);
                      EXPECT_FALSE(out.has_value());
                  });
    EXPECT_TRUE(manager_->HandleBackKey());
    EXPECT_FALSE(settings->IsShowing());
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(manager_->CurrentScreenId(), "pack");
    // The next press goes back.
    EXPECT_TRUE(manager_->HandleBackKey());
    EXPECT_EQ(manager_->CurrentScreenId(), "main");
}

TEST_F(BackKeyTest, APopupThatRefusesTheKeyStillTakesThePress) {
    Popup* rating = AddPopup("rating", false);
    Started();
    Go({"pack"});
    popups_->Show("rating");
    // The return value says whether the press was used. It is true here although nothing closes,
    // so the press falls through neither to the screens nor to quitting.
    EXPECT_TRUE(manager_->HandleBackKey());
    EXPECT_TRUE(rating->IsShowing());
    EXPECT_EQ(manager_->CurrentScreenId(), "pack");
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(BackKeyTest, OnTheHomeScreenThePressAsksToQuit) {
    Started();
    int quits = 0;
    manager_->hooks.quit = [&] { ++quits; };
    // With "main" current and an empty stack there is nowhere to go back to, so the press goes to
    // the quit hook, once, and the screen stays.
    EXPECT_TRUE(manager_->HandleBackKey());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(manager_->CurrentScreenId(), "main");

    // Without a quit dialogue the application quits.
    manager_->hooks.quit = nullptr;
    EXPECT_TRUE(manager_->HandleBackKey());
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(BackKeyTest, ElsewhereThePressGoesBackOneScreen) {
    Started();
    Go({"pack", "level"});
    // The stack is main, pack with "level" current, so one press ends on "pack", and quitting is
    // not considered.
    EXPECT_TRUE(manager_->HandleBackKey());
    EXPECT_EQ(manager_->CurrentScreenId(), "pack");
    EXPECT_FALSE(Application::quitRequested());
}

// --- Transitions ---

TEST_F(ScreenManagerTest, AFadeHideEndsInvisibleAndAnImmediateHideIsInvisibleAtOnce) {
    Started();
    manager_->Show("pack");
    // The old screen stays visible while it fades.
    EXPECT_TRUE(S("main")->IsVisible());
    // Show puts the incoming screen at its starting alpha in the same call, so it cannot flash at
    // full strength for a frame.
    EXPECT_FLOAT_EQ(S("pack")->CG()->alpha(), 0);
    // One frame is 0.125 s of 0.25 s. The checks ask for a value strictly between 0 and 1, so they
    // hold for any easing that is neither at its start nor at its end halfway through.
    Frames(1);
    EXPECT_GT(S("main")->CG()->alpha(), 0);
    EXPECT_LT(S("main")->CG()->alpha(), 1);
    Frames(2);
    EXPECT_FALSE(S("main")->IsVisible());
    EXPECT_FLOAT_EQ(S("pack")->CG()->alpha(), 1);

    // With the last argument true the fade is skipped, and the checks pass without a frame being
    // run.
    manager_->Show("level", false, true);
    EXPECT_FALSE(S("pack")->IsVisible());
    // An invisible screen that still blocked raycasts would swallow touches meant for the screen
    // now shown.
    EXPECT_FALSE(S("pack")->CG()->blocksRaycasts());
}

TEST_F(ScreenManagerTest, ASwipeMovesTheScreensByTheirWidth) {
    // Changed before the first frame so that every move of this test, the start included, sees the
    // swipe type.
    for (const Platform::Ref<ShellScreen>& s : manager_->screens)
        for (TransitionInfo* t : {&s->showTransition, &s->hideTransition})
            t->animationType = TransitionInfo::Type::Swipe;
    Started();
    // Forward: the new screen comes in from the right and the old leaves to the left.
    manager_->Show("pack");
    // Show places the incoming screen at its start, one width to the right, while the outgoing one
    // still stands at 0.
    EXPECT_FLOAT_EQ(S("pack")->RectT()->anchoredPosition().x, kWidth);
    EXPECT_FLOAT_EQ(S("main")->RectT()->anchoredPosition().x, 0);
    Frames(3);
    EXPECT_FLOAT_EQ(S("pack")->RectT()->anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(S("main")->RectT()->anchoredPosition().x, -kWidth);
    EXPECT_FALSE(S("main")->IsVisible());
    // Backward: the reverse.
    manager_->Back();
    // Going back, "main" re-enters from -400, the side it left by, and "pack" goes out to +400.
    EXPECT_FLOAT_EQ(S("main")->RectT()->anchoredPosition().x, -kWidth);
    Frames(3);
    EXPECT_FLOAT_EQ(S("main")->RectT()->anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(S("pack")->RectT()->anchoredPosition().x, kWidth);
}

TEST_F(ScreenManagerTest, TransitionsWithoutAnimationSwitchAtOnceAndRaiseTheirEvent) {
    int shows = 0;
    for (const Platform::Ref<ShellScreen>& s : manager_->screens) {
        s->showTransition.animate = false;
        s->hideTransition.animate = false;
    }
    // The event must fire without an animation too; the count is read before any further frame, so
    // it is raised inside Show.
    S("pack")->showTransition.onTransition = [&] { ++shows; };
    Started();
    manager_->Show("pack");
    EXPECT_TRUE(S("pack")->IsVisible());
    EXPECT_FALSE(S("main")->IsVisible());
    EXPECT_EQ(shows, 1);
}

// --- The back arrow ---

TEST_F(ScreenManagerTest, TheBackArrowIsInvisibleExactlyWhileTheHomeScreenIsCurrent) {
    GameObject* go = GameObject::Create("Back", canvas_);
    auto* button = go->AddComponent<Button>();
    auto* arrow = go->AddComponent<Orlune::ScreenBackButton>();
    // The same length as the screen fades, so the three frames of Go also finish the arrow's own
    // fade.
    arrow->fadeDuration = 0.25f;
    Started();
    EXPECT_FLOAT_EQ(arrow->CG()->alpha(), 0);
    Go({"pack"});
    EXPECT_FLOAT_EQ(arrow->CG()->alpha(), 1);
    // Between two other screens it stays.
    Go({"level"});
    EXPECT_FLOAT_EQ(arrow->CG()->alpha(), 1);
    button->onClick().Invoke();
    EXPECT_EQ(manager_->CurrentScreenId(), "pack");
    // No frame has run since the first click, so this one arrives in the middle of a transition
    // and must still go back one screen.
    button->onClick().Invoke();
    EXPECT_EQ(manager_->CurrentScreenId(), "main");
    Frames(3);
    EXPECT_FLOAT_EQ(arrow->CG()->alpha(), 0);
}

// --- Banner and safe area ---

TEST_F(ScreenManagerTest, AMissingBannerIsReportedOnceNotOnEveryShow) {
    Started();
    Go({"pack", "level"});
    manager_->Back();
    manager_->Back();
    Go({"pack"});
    int reports = 0;
    // Six shows take place here (main, pack, level, pack, main, pack) on three screens, so
    // reporting on every show would exceed the limit of three.
    for (const auto& line : log().Lines())
        if (line.type == LogType::Error &&
            line.text.find("banner view object") != std::string::npos)
            ++reports;
    // One per screen at most ("main", "pack", "level"), however often they are shown.
    EXPECT_LE(reports, 3);
    // The lower bound keeps the test from passing when nothing is reported at all.
    EXPECT_GE(reports, 1);
    EXPECT_TRUE(log().Contains(LogType::Error,
                               "[pack] The banner view object could not be found: BannerView"));
}

TEST_F(ScreenManagerTest, AScreenWithoutBannerPermissionSwitchesTheBannerOff) {
    // The name matters: screens look the banner up as "BannerView".
    GameObject* banner = GameObject::Create("BannerView");
    S("pack")->isBannerAllowed = false;
    Started();
    EXPECT_TRUE(banner->activeSelf());
    Go({"pack"});
    EXPECT_FALSE(banner->activeSelf());
    // Switched off, it is still known: going on reports nothing missing.
    Go({"level"});
    EXPECT_FALSE(log().ContainsSubstring("could not be found"));
}

TEST_F(ScreenManagerTest, WithoutAdvertisingNoBannerIsLookedFor) {
    // An empty function means no advertising, so no screen searches for a banner and none is
    // reported missing.
    for (const Platform::Ref<ShellScreen>& s : manager_->screens) s->adsEnabled = nullptr;
    Started();
    Go({"pack", "level"});
    EXPECT_FALSE(log().ContainsSubstring("banner"));
}

TEST_F(ScreenManagerTest, TheTopEdgeIsLoweredByTheUnsafeAreaAndTheBanner) {
    Platform::Screen::SetSafeArea({0, 0, kWidth, 760});
    GameObject::Create("BannerView");
    ShellScreen* main = S("main");
    main->Adjust();
    // The safe area ends at 760 of 800, leaving 40 at the top, and the banner takes 0.08 of the
    // height, 64. The top edge therefore moves down by 104; a negative `offsetMax` y lowers it.
    EXPECT_FLOAT_EQ(main->RectT()->offsetMax().y, -(40 + 0.08f * 800));
    main->adsEnabled = nullptr;
    main->Adjust();
    // Without advertising the banner's 64 drops out and just the unsafe 40 remains.
    EXPECT_FLOAT_EQ(main->RectT()->offsetMax().y, -40);
    // A desktop window is all safe.
    Platform::Screen::SetSafeArea({0, 0, kWidth, 800});
    main->Adjust();
    EXPECT_FLOAT_EQ(main->RectT()->offsetMax().y, 0);
}

}  // namespace

namespace {

// A screen keeps to a phone-shaped column in a wide window, its background under a ScreenCover
// still covers the window, and a resize in the middle of a swipe keeps the swipe's distance.
TEST_F(ScreenManagerTest, AWideWindowKeepsAPhoneColumnAndTheSwipeSurvivesAResize) {
    ShellScreen* main = S("main");
    main->adsEnabled = nullptr;
    // At a height of 800 this allows a width of 800 * 9 / 16 = 450.
    main->maxAspect = 9.0f / 16.0f;
    GameObject* bg = GameObject::Create("Background", main->gameObject());
    bg->transform()->StretchToParent();
    auto* cover = bg->AddComponent<Platform::ScreenCover>();
    Platform::UIRenderer::Get()->SetScreenSize({1000, 800});
    main->Adjust();
    Platform::RectTransform* rect = main->RectT();
    EXPECT_FLOAT_EQ(rect->rect().width, 450);
    // The 1000 wide window leaves 550 beside the column, 275 on each side, and the cover's outset
    // has to make up the same 275.
    EXPECT_FLOAT_EQ(rect->offsetMin().x, 275);
    EXPECT_FLOAT_EQ(bg->transform()->rect().width, 1000) << "the cover reaches the sides";
    EXPECT_EQ(cover->outset().left, 275);

    // Halfway through a swipe the window narrows: the screen keeps its 100 units to the right.
    rect->set_anchoredPosition({rect->anchoredPosition().x + 100, rect->anchoredPosition().y});
    Platform::UIRenderer::Get()->SetScreenSize({600, 800});
    main->Adjust();
    EXPECT_FLOAT_EQ(rect->rect().width, 450);
    // The margin is now (600 - 450) / 2 = 75, and the 100 of the swipe is added on top. An Adjust
    // that simply recentred the screen would give 75 and make it jump.
    EXPECT_FLOAT_EQ(rect->offsetMin().x, 75 + 100);
    // The renderer is shared through Get and the TearDown above does not touch it, so its size is
    // put back here. The checks are EXPECTs, which let the test reach this line even after a
    // failure.
    Platform::UIRenderer::Get()->SetScreenSize({kWidth, 800});
}

}  // namespace
