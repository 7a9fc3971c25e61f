// PopupManagerTest.cpp: popups headless: opening by id, the open list, results to the caller's
// callback, the back key, the opening and closing animations, a popup opened twice or again
// from its own result, the settings popup's switches, the image switch and the link button.
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/services/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "shell/ImageToogle.h"
#include "shell/OpenLinkButton.h"
#include "shell/Popup.h"
#include "shell/PopupManager.h"
#include "shell/SettingsPopup.h"
#include "support/EngineFixture.h"

using namespace Platform;
using Orlune::ImageToogle;
using Orlune::Popup;
using Orlune::PopupManager;
using Orlune::PopupValues;

namespace {

// One answer a callback received.
struct Answer {
    bool cancelled = false;
    // Stays empty when the callback got no values at all, which is a different answer from an
    // engaged but empty list.
    std::optional<std::vector<std::string>> out;  // the string values
    // The defaulted comparison lets EXPECT_EQ match a whole answer, including the difference
    // between no values and an empty list.
    bool operator==(const Answer&) const = default;
};

// std::any has no equality, so the values become strings before they are compared. A value of
// another type turns into "?" instead of making any_cast throw: {7, "x"} gives {"?", "x"}.
std::optional<std::vector<std::string>> Strings(const std::optional<PopupValues>& values) {
    if (!values) return std::nullopt;
    std::vector<std::string> out;
    for (const std::any& v : *values)
        out.push_back(v.type() == typeid(std::string) ? std::any_cast<std::string>(v) : "?");
    return out;
}

// Popups fading in and out over 0.25 s (two frames of 1/8 s), closed at the start.
class PopupManagerTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        // 1/8 is exact in binary, so two steps add up to exactly 0.25 with no rounding left over
        // at the end of a fade.
        backend().set_frameStep(0.125);
        manager_ = GameObject::Create("PopupManager")->AddComponent<PopupManager>();
    }
    // The link test installs a URL opener through a static call, and that opener captures a local
    // vector by reference, so this state has to be reset between tests.
    void TearDown() override { Application::ResetForTests(); }

    template <class T = Popup>
    T* Add(const std::string& id, bool backCloses = true) {
        // The object is deactivated before the popup component goes on it, so the popup starts out
        // closed. Tests later read activeSelf to tell whether a popup has finished closing.
        GameObject* go = GameObject::Create(id);
        go->SetActive(false);
        T* popup = go->AddComponent<T>();
        popup->canAndroidBackClosePopup = backCloses;
        popup->animDuration = 0.25f;
        // Show finds a popup by the id listed here, so Add has to run before any Show of that id,
        // and after SetUp has made the manager.
        manager_->popupInfos.push_back({id, popup});
        return popup;
    }
    // A callback that records its answers in `into`.
    static Orlune::PopupClosed Record(std::vector<Answer>& into) {
        // `into` is captured by reference, so the vector must live as long as the popup may still
        // answer.
        return [&into](bool cancelled, const std::optional<PopupValues>& out) {
            into.push_back({cancelled, Strings(out)});
        };
    }
    // Ids run from the bottom popup to the top one, so the last entry is the one the back key goes
    // to.
    std::vector<std::string> Open() const {
        std::vector<std::string> ids;
        for (Popup* p : manager_->ActivePopups()) ids.push_back(manager_->IdOf(p));
        return ids;
    }
    // A frame is 1/8 s, so three frames make 0.375 s and outlast a 0.25 s animation.
    void Frames(int n) { engine().RunFrames(n); }

    PopupManager* manager_ = nullptr;
};

TEST_F(PopupManagerTest, AnUnknownIdOpensNothingAndAnswersNobody) {
    std::vector<Answer> answers;
    // The callback is dropped for an unknown id: it isn't even told that the popup was cancelled.
    manager_->Show("shop", std::nullopt, Record(answers));
    EXPECT_TRUE(
        log().Contains(LogType::Error, "[PopupController] Popup with id shop does not exist"));
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(manager_->CloseActivePopup());
}

TEST_F(PopupManagerTest, OpeningPassesTheInputAndFadesIn) {
    // OnShowing is the hook through which a popup receives its input, so a subclass that stores
    // the argument shows exactly what Show passed on.
    struct Reader : Popup {
        std::optional<PopupValues> got;
        void OnShowing(const std::optional<PopupValues>& in) override { got = in; }
    };
    Reader* popup = Add<Reader>("reader");
    // An int and a string travel together in std::any. The int must arrive as an int, since
    // any_cast<int> throws on any other type.
    manager_->Show("reader", PopupValues{std::any(7), std::any(std::string("x"))});
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    ASSERT_TRUE(popup->got.has_value());
    EXPECT_EQ(std::any_cast<int>(popup->got->at(0)), 7);
    // Read before a frame has run, so Show itself must put the fade at its start; otherwise the
    // popup would flash at full alpha for a frame.
    EXPECT_FLOAT_EQ(popup->CG()->alpha(), 0);
    Frames(1);
    // Half of the fade has passed here. Only "above zero" is checked, because the test sets no
    // curve and so has no exact midpoint to expect.
    EXPECT_GT(popup->CG()->alpha(), 0);
    Frames(2);
    EXPECT_FLOAT_EQ(popup->CG()->alpha(), 1);
}

TEST_F(PopupManagerTest, ResultsReachTheCallbackOnce) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can't capture anything; the popup and the
        // manager are handed in as arguments.
        void (*close)(Popup*, PopupManager*);
        Answer expected;
    };
    // The back key counts as a cancel and brings no values. HideWithAction is not a cancel and
    // hands over its action as a single string, and Hide(false, values) passes the caller's own
    // values through.
    const Case cases[] = {
        {"back key",
         [](Popup*, PopupManager* m) { EXPECT_TRUE(m->CloseActivePopup()); },
         {true, std::nullopt}},
        {"action",
         [](Popup* p, PopupManager*) { p->HideWithAction("back"); },
         {false, std::vector<std::string>{"back"}}},
        {"outputs",
         [](Popup* p, PopupManager*) { p->Hide(false, PopupValues{std::any(std::string("a"))}); },
         {false, std::vector<std::string>{"a"}}},
    };
    // One popup serves all the cases, so each later pass also checks that a fully closed popup can
    // be opened again with a fresh callback.
    Popup* popup = Add("panel");
    for (const Case& c : cases) {
        std::vector<Answer> answers;
        manager_->Show("panel", std::nullopt, Record(answers));
        c.close(popup, manager_);
        popup->Hide(true);  // a second close is ignored
        ASSERT_EQ(answers.size(), 1u) << c.name;
        EXPECT_EQ(answers[0], c.expected) << c.name;
        // The popup must be off the list as soon as it is hidden, before a frame runs. Its object
        // is checked only three frames later, once the fade out has had time to end.
        EXPECT_TRUE(Open().empty()) << c.name;
        Frames(3);
        EXPECT_FALSE(popup->gameObject()->activeSelf()) << c.name;
    }
}

TEST_F(PopupManagerTest, TheBackKeyActsOnTheTopPopupOnly) {
    Add("lower");
    Popup* upper = Add("upper", false);
    // False means that nothing took the key press, which is the case while no popup is open.
    EXPECT_FALSE(manager_->CloseActivePopup());
    manager_->Show("lower");
    manager_->Show("upper");
    EXPECT_EQ(Open(), (std::vector<std::string>{"lower", "upper"}));
    // The top one refuses the key, and still takes the press.
    EXPECT_TRUE(manager_->CloseActivePopup());
    EXPECT_EQ(Open(), (std::vector<std::string>{"lower", "upper"}));
    // canAndroidBackClosePopup concerns the back key only; a direct Hide still closes the popup,
    // and the next press then reaches "lower".
    upper->Hide(true);
    EXPECT_TRUE(manager_->CloseActivePopup());
    EXPECT_TRUE(Open().empty());
}

TEST_F(PopupManagerTest, ClosingTheLowerPopupLeavesTheUpperOnTop) {
    Popup* lower = Add("lower");
    Popup* upper = Add("upper");
    manager_->Show("lower");
    manager_->Show("upper");
    // Hiding must remove this very popup from the list, not just the last entry, or "lower" would
    // stay listed and "upper" would be lost.
    lower->Hide(true);
    EXPECT_EQ(Open(), std::vector<std::string>{"upper"});
    EXPECT_TRUE(manager_->CloseActivePopup());
    EXPECT_FALSE(upper->IsShowing());
}

TEST_F(PopupManagerTest, OpeningAnOpenPopupAnswersTheReplacedCallerAndListsItOnce) {
    Popup* popup = Add("settings");
    std::vector<Answer> first, second;
    manager_->Show("settings", std::nullopt, Record(first));
    // Shown again without being closed. The first caller gets its answer during this call, as
    // cancelled and without values, so it isn't left waiting; the second caller hears nothing
    // until the popup really closes.
    manager_->Show("settings", std::nullopt, Record(second));
    EXPECT_EQ(first, (std::vector<Answer>{{true, std::nullopt}}));
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(Open(), std::vector<std::string>{"settings"});

    popup->HideWithAction("ok");
    EXPECT_EQ(second, (std::vector<Answer>{{false, std::vector<std::string>{"ok"}}}));
    EXPECT_EQ(first.size(), 1u);
    // No stale entry: the back key now finds nothing to close and lets the screens have it.
    EXPECT_FALSE(manager_->CloseActivePopup());
}

TEST_F(PopupManagerTest, APopupThatIsGoneIsSkippedByTheBackKey) {
    Popup* gone = Add("gone");
    Popup* kept = Add("kept");
    manager_->Show("kept");
    manager_->Show("gone");
    // Destroyed without Hide, so its list entry isn't cleared by a normal close. The frame after
    // it lets the destruction take effect before the key is pressed.
    Object::Destroy(gone->gameObject());
    Frames(1);
    // A single press must pass over the dead top entry and close "kept", rather than be used up on
    // a popup that no longer exists.
    EXPECT_TRUE(manager_->CloseActivePopup());
    EXPECT_FALSE(kept->IsShowing());
    EXPECT_FALSE(manager_->CloseActivePopup());
}

TEST_F(PopupManagerTest, APopupOpenedAgainFromItsOwnResultStaysOpen) {
    Popup* popup = Add("not_enough_coins");
    int opened = 0;
    // A std::function rather than auto, because the lambda has to name itself to pass itself to
    // Show again. The counter stops the loop: the first answer makes it 1 and reopens, the second
    // makes it 2 and doesn't.
    std::function<void(bool, const std::optional<PopupValues>&)> reopen =
        [&](bool, const std::optional<PopupValues>&) {
            if (++opened < 2) manager_->Show("not_enough_coins", std::nullopt, reopen);
        };
    manager_->Show("not_enough_coins", std::nullopt, reopen);
    Frames(3);
    // The answer arrives inside this call, so Show runs while the popup is still being closed. The
    // close must not undo the reopening when it carries on.
    EXPECT_TRUE(manager_->CloseActivePopup());
    // Four frames are 0.5 s, twice the animation, so a fade out left over from the first close
    // would have switched the object off by now.
    Frames(4);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(popup->CG()->alpha(), 1);
    EXPECT_EQ(Open(), std::vector<std::string>{"not_enough_coins"});
    // And it closes normally the next time.
    EXPECT_TRUE(manager_->CloseActivePopup());
    Frames(3);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(opened, 2);
}

TEST_F(PopupManagerTest, APopupOpenedAgainWhileFadingOutStaysOpen) {
    Popup* popup = Add("panel");
    manager_->Show("panel");
    Frames(3);
    popup->Hide(true);
    // One frame of 0.125 s stops halfway through the 0.25 s fade out. Reopening at this point has
    // to replace that fade, or its end would deactivate the open popup.
    Frames(1);
    manager_->Show("panel");
    Frames(4);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(popup->CG()->alpha(), 1);
}

TEST_F(PopupManagerTest, AZoomScalesThePanelFromNothing) {
    Popup* popup = Add("zoom");
    popup->animType = Popup::AnimType::Zoom;
    GameObject* panel = GameObject::Create("panel", popup->gameObject());
    // The zoom scales this child, so the checks below read the panel's scale and not that of the
    // popup's own object.
    popup->animContainer = panel->transform();
    // A straight line from (0, 0) to (1, 1) fixes the end values, so the scale must start at 0 and
    // finish at exactly 1.
    popup->animCurve = AnimationCurve::Linear(0, 0, 1, 1);
    manager_->Show("zoom");
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0);
    Frames(1);
    EXPECT_GT(panel->transform()->localScale().y, 0);
    Frames(2);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().y, 1);
}

TEST_F(PopupManagerTest, PopupsSwitchTheTutorialOffWhileOpen) {
    std::vector<bool> calls;
    // Records each call in order: opening must send false once, and closing must send true once.
    manager_->hooks.setTutorialActive = [&](bool on) { calls.push_back(on); };
    Popup* popup = Add("panel");
    manager_->Show("panel");
    popup->Hide(true);
    EXPECT_EQ(calls, (std::vector<bool>{false, true}));
}

// --- Settings, switches and links ---

TEST_F(PopupManagerTest, TheSettingsSwitchesShowTheSettingsAndReportOnlyChanges) {
    auto* settings = Add<Orlune::SettingsPopup>("settings");
    auto* music = GameObject::Create("music", settings->gameObject())->AddComponent<ImageToogle>();
    auto* sound = GameObject::Create("sound", settings->gameObject())->AddComponent<ImageToogle>();
    settings->musicToggle = music;
    settings->soundToggle = sound;
    // The two getters give opposite states, so a popup that left both switches at one default
    // would fail on one of them.
    settings->isMusicOn = [] { return false; };
    settings->isSoundEffectsOn = [] { return true; };
    std::vector<std::string> changes;
    settings->OnMusicSwitched.AddListener(
        [&](bool on) { changes.push_back(std::string("music ") + (on ? "on" : "off")); });
    settings->OnSoundSwitched.AddListener(
        [&](bool on) { changes.push_back(std::string("sound ") + (on ? "on" : "off")); });
    manager_->Show("settings");
    Frames(1);
    EXPECT_FALSE(music->IsOn());
    EXPECT_TRUE(sound->IsOn());
    // Setting the switches from the getters while opening must not reach the listeners, or opening
    // the popup would count as a change made by the player.
    EXPECT_TRUE(changes.empty());
    music->Toogle();
    EXPECT_EQ(changes, std::vector<std::string>{"music on"});
    EXPECT_TRUE(sound->IsOn());
}

TEST_F(PopupManagerTest, AnImageSwitchShowsItsStateAndReportsEverySet) {
    GameObject* go = GameObject::Create("switch");
    auto* image = go->AddComponent<Image>();
    auto* toggle = go->AddComponent<ImageToogle>();
    auto on = Sprite::Create("on", {8, 8});
    auto off = Sprite::Create("off", {8, 8});
    toggle->_image = image;
    toggle->_turnedOn = on;
    toggle->_turnedOff = off;
    std::vector<bool> seen;
    toggle->OnValueChanged.AddListener([&](bool v) { seen.push_back(v); });
    toggle->SetIsOn(true);
    EXPECT_EQ(image->sprite(), on);
    // Setting the value it already has is still reported, hence true twice in `seen`. The settings
    // popup must therefore filter out the reports that change nothing.
    toggle->SetIsOn(true);
    PointerEventData click;
    toggle->OnPointerDown(click);
    EXPECT_EQ(image->sprite(), off);
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
}

TEST_F(PopupManagerTest, ALinkButtonOpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    // Stands in for the platform's opener, so no browser starts; returning true says that the
    // address was opened.
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    GameObject* go = GameObject::Create("privacy");
    auto* button = go->AddComponent<Button>();
    // The test never connects the link to the button, so the component has to attach itself to the
    // button on its own object before the click.
    auto* link = go->AddComponent<Orlune::OpenLinkButton>();
    link->url = "https://wordwheel.example/privacy";
    Frames(1);
    button->onClick().Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{"https://wordwheel.example/privacy"});
    // Changed after the first click, so the url must be read at each click. A scheme that isn't a
    // web address must not reach the opener, and the count stays at 1.
    link->url = "file:///etc/passwd";
    button->onClick().Invoke();
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
