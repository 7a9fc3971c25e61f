// FrameworkPanelsTest.cpp: the fade panel (real-time rate, interruption, receivers, a missing
// template), the smooth move and the endless rotation, the warning panel's notices in both
// languages, its timed close and its stacking, the quit menu and the dialogue panel's blocker.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/core/DialoguePanel.h"
#include "framework/core/DoSmoothInstruction.h"
#include "framework/core/FrameworkTexts.h"
#include "framework/core/QuitMenu.h"
#include "framework/core/RoutineRunner.h"
#include "framework/core/ServiceFade.h"
#include "framework/core/TapCatcher.h"
#include "framework/core/WarningPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"
#include "support/FrameworkFixture.h"
#include "support/PanelTemplates.h"

using namespace Kelda;
using Platform::LogType;

namespace {

// Writes into a list owned by someone else, which must outlive it. Sharing one list lets a test
// check the order of receiver calls and callbacks together.
struct Receiver : IFadeCallbackReceiver {
    explicit Receiver(std::vector<std::string>* log) : calls(log) {}
    void OnScreenBeganToGetDark() override { calls->push_back("dark"); }
    void OnScreenBecameFullyVisible() override { calls->push_back("visible"); }
    std::vector<std::string>* calls;
};

class PanelsTest : public TestSupport::FrameworkFixture {
protected:
    // The shared state is reset before the templates and the receiver go in. The members are
    // constructed by now, so the receiver's address can be handed out.
    PanelsTest() {
        TestSupport::ResetSceneFlow();
        TestSupport::RegisterPanelTemplates();
        ServiceFade::AddReceiver(&receiver);
    }
    // The time scale is shared by the whole process and some tests set it to 0, so it is put back
    // here, even after a failed assertion.
    ~PanelsTest() override {
        Platform::Time::set_timeScale(1);
        TestSupport::ResetSceneFlow();
    }
    // Must stay declared before receiver, which keeps a pointer to it: members are built in this
    // order and destroyed in reverse.
    std::vector<std::string> calls;
    Receiver receiver{&calls};
};

// --- Fade panel ---

TEST_F(PanelsTest, AFadeMovesAtAConstantRealTimeRateEvenWhenTheGameIsPaused) {
    Platform::Time::set_timeScale(0);
    bool done = false;
    ServiceFade::FadeScreen(1, 0.5f, Action([&] { done = true; }));
    EXPECT_TRUE(ServiceFade::IsShown());
    // No frame has run yet: receivers hear of the darkening inside FadeScreen itself.
    EXPECT_EQ(calls, (std::vector<std::string>{"dark"}));
    engine().RunFrames(15);  // 0.25 s at 2 units a second
    EXPECT_NEAR(ServiceFade::alpha(), 0.5f, 1e-4f);
    EXPECT_FALSE(done);
    // The second quarter of a second brings alpha from 0.5 to 1, and the callback comes with the
    // arrival.
    engine().RunFrames(15);
    EXPECT_FLOAT_EQ(ServiceFade::alpha(), 1.0f);
    EXPECT_TRUE(done);
}

TEST_F(PanelsTest, ANewFadeFinishesTheRunningOneFirstAndWarns) {
    std::vector<std::string> order;
    ServiceFade::FadeScreen(1, 1.0f, Action([&] { order.push_back("first"); }));
    engine().RunFrames(5);
    // The first fade has run 5 of its 60 frames. Starting another runs its callback at once, and
    // as the new fade has zero duration its own callback follows in the same call, so no frame is
    // needed before the check.
    ServiceFade::FadeScreen(0, 0, Action([&] { order.push_back("second"); }));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(log().Contains(LogType::Warning,
                               "Kelda SceneLoader ► ServieFade ► The current dimming operation is "
                               "interrupted to start a new one."));
}

TEST_F(PanelsTest, AnInstantFadeToClearHidesThePanelTellsReceiversThenCallsBack) {
    // Shows the panel without telling receivers: the list below has no "dark" in it.
    ServiceFade::SetAlpha(1);
    ASSERT_TRUE(ServiceFade::IsShown());
    ServiceFade::FadeScreen(0, 0, Action([&] { calls.push_back("callback"); }));
    EXPECT_FALSE(ServiceFade::IsShown());
    EXPECT_EQ(calls, (std::vector<std::string>{"visible", "callback"}));
}

TEST_F(PanelsTest, WithoutTheTemplateFadesAreSimulatedByThresholds) {
    // With no loader there is no panel to fade, yet callers still rely on the callback and the
    // receivers.
    Platform::Resources::RegisterLoader<Platform::Prefab>(nullptr);
    bool done = false;
    ServiceFade::FadeScreen(1, 0.5f, Action([&] { done = true; }));
    EXPECT_TRUE(done);
    // Half dark is neither end, so nobody is told; 0.05 is near enough to clear to count as
    // visible. The two entries come from the fades to 1 and to 0.05.
    ServiceFade::FadeScreen(0.5f, 0.5f, {});
    ServiceFade::FadeScreen(0.05f, 0.5f, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"dark", "visible"}));
}

TEST_F(PanelsTest, ReceiversAreListedOnceAndAThrowingOneDoesNotStopTheOthers) {
    struct Thrower : IFadeCallbackReceiver {
        void OnScreenBeganToGetDark() override { throw std::runtime_error("receiver broke"); }
        void OnScreenBecameFullyVisible() override {}
    } thrower;
    // Taken out and added again so that it stands behind the thrower. In front of it, it would
    // hear the call before the throw and prove nothing.
    ServiceFade::RemoveReceiver(&receiver);
    ServiceFade::AddReceiver(&thrower);
    ServiceFade::AddReceiver(&receiver);
    // The second add must have no effect, or "dark" would be listed twice.
    ServiceFade::AddReceiver(&receiver);
    ServiceFade::FadeScreen(1, 0, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"dark"}));
    EXPECT_TRUE(log().ContainsSubstring("ServiceFade runtime_error - receiver broke"));
    // The thrower is a local, so its address must leave the list before the test returns.
    ServiceFade::RemoveReceiver(&thrower);
}

// --- Smooth move and rotation ---

TEST_F(PanelsTest, AYoyoLoopOfThreeRunsThereBackAndThereThenCompletes) {
    std::vector<float> values;
    bool complete = false;
    auto move = std::make_unique<DoSmoothInstruction>(
        0.0f, 1.0f, 0.1f, Delegate<void(float)>([&](float v) { values.push_back(v); }));
    // Three legs of 0.1 s make 0.3 s, about 18 frames, so the 60 frames run below leave ample
    // room.
    move->SetLoop(3, true).SetUnscaleTime(true).OnComplete(Action([&] { complete = true; }));
    // The runner owns the instruction from here on; its callbacks refer to the locals above, so it
    // has to finish within this test.
    RoutineRunner::Start(std::move(move), false);
    engine().RunFrames(60);
    ASSERT_TRUE(complete);
    std::vector<float> turns;  // the values where it reached an end
    // Keeps exact hits on 0 and 1 and drops repeats in a row. The comparison is exact, so each leg
    // must land on its end value, not just close to it: the start and three ends give 0, 1, 0, 1.
    for (float v : values)
        if ((v == 0.0f || v == 1.0f) && (turns.empty() || turns.back() != v)) turns.push_back(v);
    EXPECT_EQ(turns, (std::vector<float>{0, 1, 0, 1}));
}

TEST_F(PanelsTest, TheEndlessRotationTurnsByDegreesPerSecondWhateverTheFrameRate) {
    for (double step : {1.0 / 30.0, 1.0 / 120.0}) {
        backend().set_frameStep(step);
        auto* go = Platform::GameObject::Create("spinner");
        auto* rotation = go->AddComponent<EndlessRotation>();
        rotation->current_speed = {0, 0, 90};
        // 30 frames for the slow screen and 120 for the fast one. The tolerance of 3 degrees below
        // is one frame's turn at 30 frames a second.
        engine().RunFrames(static_cast<int>(1.0 / step));  // one second
        // A second's turn at 90 degrees a second, on a slow and on a fast screen alike.
        EXPECT_NEAR(go->transform()->localRotationZ(), 90.0f, 3.0f) << step;
        // Removes this spinner before the next frame rate is tried.
        Platform::Object::Destroy(go);
        engine().Step();
    }
}

// --- Warning panel ---

TEST_F(PanelsTest, TheUpdateNoticeSpeaksTheCurrentLanguage) {
    struct Row {
        int32_t language;
        const char* title;
        const char* message;
    };
    const Row rows[] = {
        {FrameworkTexts::kRussian, "Вышло важное обновление!", "Пожалуйста, обновите игру!"},
        {FrameworkTexts::kEnglish, "Update is available!", "Please update!"},
    };
    for (const Row& row : rows) {
        // Set before the panel is shown, so that the panel's texts come out in this row's
        // language.
        FrameworkTexts::SetLanguageQuery([&] { return row.language; });
        WarningPanel* panel = WarningPanel::ShowUpdateApplication();
        EXPECT_EQ(panel->title(), row.title);
        EXPECT_EQ(panel->message(), row.message);
        EXPECT_TRUE(panel->acceptShown());
        // Closed in each round, so the next row does not open on top of it.
        panel->Hide();
    }
}

TEST_F(PanelsTest, TheTablesTextWinsOverTheBuiltInOne) {
    // Receives the key and the built-in text; handing the fallback back keeps the built-in one.
    // Here a single key is replaced.
    FrameworkTexts::SetLookup([](std::string_view key, std::string_view fallback) {
        return key == "panel/try_later" ? std::string("Try again soon") : std::string(fallback);
    });
    EXPECT_EQ(WarningPanel::ShowWarningTryLater()->message(), "Try again soon");
}

TEST_F(PanelsTest, PleaseWaitInEachListedLanguageAndEnglishForTheRest) {
    EXPECT_EQ(WarningPanel::PleaseWaitText(29), "Please wait");  // Romanian
    EXPECT_EQ(WarningPanel::PleaseWaitText(30), "Пожалуйста, подождите");
    EXPECT_EQ(WarningPanel::PleaseWaitText(27), "Proszę czekać");
    EXPECT_EQ(WarningPanel::PleaseWaitText(28), "Por favor aguarde");
    EXPECT_EQ(WarningPanel::PleaseWaitText(15), "Warten Sie mal");
    // The same fallback, now through a real panel: the language query says 29, which has no text
    // of its own, so English is shown.
    FrameworkTexts::SetLanguageQuery([] { return int32_t{29}; });
    WarningPanel* panel = WarningPanel::ShowPleaseWait(false, true);
    EXPECT_EQ(panel->message(), "Please wait");
    EXPECT_TRUE(panel->progressShown());
    engine().RunFrames(30);
    // 30 frames are half a second, and the fill is then about half.
    EXPECT_NEAR(panel->progressFill(), 0.5f, 0.05f);
    panel->PressFade();  // a tap outside closes it
    EXPECT_EQ(WarningPanel::Current(), nullptr);
}

TEST_F(PanelsTest, HideMessageClosesAfterThatManyRealSeconds) {
    // Game time stands still for the whole test, so the closing and the later destruction must
    // both run on real time.
    Platform::Time::set_timeScale(0);
    WarningPanel* panel = WarningPanel::Show("wait", true, false);
    panel->HideMessage(2);
    // 110 frames are about 1.83 s, just short of the 2 s; 20 more bring it to about 2.17 s.
    engine().RunFrames(110);
    EXPECT_EQ(WarningPanel::Current(), panel);
    engine().RunFrames(20);
    EXPECT_EQ(WarningPanel::Current(), nullptr);
    // Current is already null while the object still exists. These 40 frames, about 0.67 s, carry
    // it past its destruction.
    engine().RunFrames(40);  // destroyed half a second after closing
    EXPECT_EQ(Platform::GameObject::Find(WarningPanel::kTemplate), nullptr);
}

TEST_F(PanelsTest, ANewPanelLeavesThePreviousOneReachableOnceItCloses) {
    // Open panels behave like a stack: Current is the newest, and hiding it brings back the one
    // opened before.
    WarningPanel* first = WarningPanel::Show("first", false, true);
    WarningPanel* second = WarningPanel::Show("second", false, true);
    EXPECT_EQ(WarningPanel::Current(), second);
    second->Hide();
    EXPECT_EQ(WarningPanel::Current(), first);
    first->Hide();
    EXPECT_EQ(WarningPanel::Current(), nullptr);
}

TEST_F(PanelsTest, TheNoConnectionNoticeBlinksItsPicture) {
    WarningPanel* panel = WarningPanel::ShowNoConnection();
    EXPECT_TRUE(panel->imageShown());
    EXPECT_FALSE(panel->acceptShown());
}

TEST_F(PanelsTest, AMissingTemplateGivesAPlaceholderWhoseSettersDoNothing) {
    Platform::Resources::RegisterLoader<Platform::Prefab>(nullptr);
    // Without a template the caller still gets a panel and not null, so chained calls such as the
    // one below work unchecked and the title simply stays empty.
    WarningPanel* panel = WarningPanel::Show("text", false, true);
    EXPECT_TRUE(panel->is_empty_template);
    panel->SetTitle("t")->OnAccept(Action([] {}), true);
    EXPECT_EQ(panel->title(), "");
    panel->Hide();
    EXPECT_EQ(WarningPanel::Current(), nullptr);
}

TEST_F(PanelsTest, TheQuitMenuAsksFirstAndTheBackKeyClosesItsPanel) {
    // Both lambdas below hold this by reference, so assigning it later switches the language for
    // the query and the lookup without installing them again.
    int32_t language = FrameworkTexts::kEnglish;
    FrameworkTexts::SetLanguageQuery([&] { return language; });
    // Only the Russian question comes from the table. The other texts, such as "Quit" and
    // "Отмена", are the fallbacks passed in.
    FrameworkTexts::SetLookup([&](std::string_view key, std::string_view fallback) {
        if (key == "quit_dialogue" && language == FrameworkTexts::kRussian)
            return std::string("Вы хотите выйти?");
        return std::string(fallback);
    });
    auto* menu = Platform::GameObject::Create("menu")->AddComponent<QuitMenu>();
    menu->OnBack();
    ASSERT_NE(menu->openPanel(), nullptr);
    EXPECT_EQ(menu->openPanel()->message(), "Do you want to quit ?");
    EXPECT_EQ(menu->openPanel()->acceptText(), "Quit");
    // The same key opens the panel and closes it again; closing it this way does not ask the
    // application to quit.
    menu->OnBack();
    EXPECT_EQ(WarningPanel::Current(), nullptr);
    EXPECT_FALSE(Platform::Application::quitRequested());

    language = FrameworkTexts::kRussian;
    menu->OnBack();
    EXPECT_EQ(menu->openPanel()->message(), "Вы хотите выйти?");
    EXPECT_EQ(menu->openPanel()->acceptText(), "Выйти");
    EXPECT_EQ(menu->openPanel()->cancelText(), "Отмена");
    // Accepting is what requests the quit, checked after the back key was shown not to.
    menu->openPanel()->PressAccept();
    EXPECT_TRUE(Platform::Application::quitRequested());
}

// --- Dialogue panel ---

TEST_F(PanelsTest, ABlockerTapDuringTheOpeningAnimationIsIgnored) {
    auto* root = Platform::GameObject::Create("dialog");
    auto* box = Platform::GameObject::Create("box", root);
    auto* blocker = Platform::GameObject::Create("blocker", root);
    auto* panel = root->AddComponent<DialoguePanel>();
    // The panel works on two separate objects: the box is scaled and hidden, the blocker takes
    // taps.
    panel->pannel = Platform::Ref<Platform::RectTransform>(box->transform());
    panel->blocker = Platform::Ref<Platform::GameObject>(blocker);
    panel->Awake();  // the references are set after the component woke
    engine().Step();
    EXPECT_FALSE(panel->isVisible());
    panel->ShowPannel(true, true);
    // The test never added this component; the panel has put it on the blocker by now.
    auto* tap = blocker->GetComponent<TapCatcher>();
    ASSERT_NE(tap, nullptr);
    // Three frames are 0.05 s, so the box is still opening and the tap below must change nothing.
    engine().RunFrames(3);
    tap->onTap();
    EXPECT_TRUE(panel->isVisible());
    // After 20 more frames the box has reached full scale, so from here on the same tap is
    // accepted.
    engine().RunFrames(20);
    EXPECT_FLOAT_EQ(box->transform()->localScale().x, 1.0f);
    tap->onTap();
    EXPECT_FALSE(panel->isVisible());
    // isVisible turned false with the tap itself; the box is checked after 20 more frames, which
    // give the closing time to end and switch it off.
    engine().RunFrames(20);
    EXPECT_FALSE(box->activeSelf());
}

}  // namespace
