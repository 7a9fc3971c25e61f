// UseHintButtonsTipTest.cpp: the hint buttons' pulses: their timing, restarts, and a pulse cut
// short leaving no drift in a button's scale.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiFixture.h"
#include "shell/tutorial/PulsatingHelper.h"
#include "shell/tutorial/UseHintButtonsTip.h"

using namespace Platform;
using Orlune::PulsatingHelper;
using Orlune::UseHintButtonsTip;

namespace {

// Advances a headless engine by set times and reads the pulses back as the x scale of three button
// rects. The fixture puts the buttons and the tip on one canvas and hands the tip the buttons in
// order, so index i means the same button in the tip and in the checks. The first three tests
// drive the tip through its timer, the last two drive the general pulse helper on the same canvas
// and leave the tip idle. Settings are written before the start call or activation that uses them.
class UseHintButtonsTipTest : public TestSupport::UiFixture {
protected:
    UseHintButtonsTipTest() {
        canvas_ = MakeCanvas();
        // The buttons stand at y 0, 150 and 300 and rest at scale 1, which the checks compare
        // against.
        for (int i = 0; i < 3; ++i)
            buttons_.push_back(
                MakeRect(canvas_->gameObject(), "hint", {100, 100}, {0, i * 150.0f}));
        tip_ = GameObject::Create("tip", canvas_->gameObject())->AddComponent<UseHintButtonsTip>();
        for (RectTransform* b : buttons_) tip_->_hintButtons.emplace_back(b);
    }
    float Scale(int i) const { return buttons_[i]->localScale().x; }

    Canvas* canvas_ = nullptr;
    std::vector<RectTransform*> buttons_;
    UseHintButtonsTip* tip_ = nullptr;
};

}  // namespace

TEST_F(UseHintButtonsTipTest, ButtonsPulseInTurnAfterTheSleepAndAgainEachCycle) {
    tip_->StartTimer();
    // Times from the start (s) and whether each button is bigger than at rest then.
    struct Moment {
        // Counted from StartTimer, not from the previous entry, so the entries must stay in
        // ascending order.
        float at;
        // Neighbouring pulses overlap: at 10.5 s the first and second are both up, at 10.9 s the
        // second and third. At 13.9 s the first is up again, which shows the next cycle.
        bool big[3];
    } moments[] = {
        {9.9f, {false, false, false}},  {10.2f, {true, false, false}},
        {10.5f, {true, true, false}},   {10.9f, {false, true, true}},
        {12.0f, {false, false, false}}, {13.9f, {true, false, false}},
    };
    float now = 0;
    for (const Moment& m : moments) {
        // Runs only the difference to the last moment, for example 10.2 - 9.9 = 0.3 s for the
        // second entry.
        engine().RunFor(m.at - now);
        now = m.at;
        // The 1.001 threshold keeps float residue near rest from counting as a pulse.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Scale(i) > 1.001f, m.big[i]) << m.at << " s, button " << i;
    }
    for (int i = 0; i < 3; ++i) EXPECT_LE(Scale(i), 1.15f + 1e-4f);
}

TEST_F(UseHintButtonsTipTest, RestartingWaitsAgainAndStoppingLetsAPulseFinish) {
    tip_->StartTimer();
    engine().RunFor(9);
    tip_->StartTimer();  // a found word
    // Now 18.5 s after the first start but 9.5 s after the second. Without the restart the first
    // button would have pulsed long ago.
    engine().RunFor(9.5f);
    EXPECT_EQ(Scale(0), 1);
    // Reaches 10.2 s after the restart, the moment at which the test above also finds the first
    // button up.
    engine().RunFor(0.7f);
    EXPECT_GT(Scale(0), 1.001f);
    tip_->StopTimer();
    EXPECT_FALSE(tip_->IsRunning());
    // Stopping doesn't snap the button back, so the pulse needs this time to run out before the
    // exact comparison with 1.
    engine().RunFor(1);
    EXPECT_EQ(Scale(0), 1) << "the pulse under way finished back at rest";
    EXPECT_EQ(Scale(1), 1);
}

TEST_F(UseHintButtonsTipTest, APulseCutShortPutsTheButtonBackAtItsScale) {
    // A rest scale other than 1 tells a return to the button's own scale from a return to a fixed
    // 1.
    buttons_[0]->set_localScale({0.8f, 0.8f, 1});
    tip_->_timeOfSleep = 0;
    tip_->_timeBetweenAnimationCycles = 0.1f;  // the next cycle reaches the button mid-pulse
    tip_->_timeBetweenAnimations = 0;
    tip_->StartTimer();
    float largest = 0;
    // Samples every frame because the peak falls between cycle starts. If a restart took the
    // mid-pulse scale as its new rest, the error would build up over the 600 frames and break the
    // limit of 0.8 * 1.15 = 0.92.
    for (int frame = 0; frame < 600; ++frame) {
        engine().Step();
        largest = std::max(largest, Scale(0));
    }
    tip_->StopTimer();
    engine().RunFor(1);
    EXPECT_FLOAT_EQ(Scale(0), 0.8f);
    EXPECT_LE(largest, 0.8f * 1.15f + 1e-4f) << "pulses go from the button's own scale";
}

// --- The general pulse helper ---

TEST_F(UseHintButtonsTipTest, APulsatingHelperWithNothingToAnimateSaysSo) {
    GameObject* go = GameObject::Create("helper", canvas_->gameObject());
    // Kept inactive while the fields are set, since enabling the helper can start it and it would
    // then run with its defaults.
    go->SetActive(false);
    auto* helper = go->AddComponent<PulsatingHelper>();
    helper->useThisTransform = false;
    helper->animateCondition = PulsatingHelper::AnimateType::None;
    go->SetActive(true);
    helper->StartHelp();
    EXPECT_TRUE(log().Contains(LogType::Error, "Hey! There is nothing to animate!"));
    EXPECT_FALSE(helper->IsHelping());
    // Drops the list itself, a different case from the empty list above, and StopHelp reports it
    // with its own message.
    helper->objectsToPulsate.reset();
    helper->StopHelp();
    EXPECT_TRUE(log().Contains(LogType::Error, "Object to pulsate are null!"));
}

TEST_F(UseHintButtonsTipTest, APulsatingHelperPulsesItsObjectsAndPutsThemBackWhenStopped) {
    GameObject* go = GameObject::Create("helper", canvas_->gameObject());
    go->SetActive(false);
    auto* helper = go->AddComponent<PulsatingHelper>();
    helper->useThisTransform = false;
    helper->scaleMupltiplierAnimation = 1.5f;
    helper->timeOfAnimation = 0.5f;
    helper->loops = 2;
    helper->timeBetweenObject = 0.25f;
    helper->AddObject(buttons_[0]);
    helper->AddObject(buttons_[1]);
    go->SetActive(true);  // starts when enabled
    EXPECT_TRUE(helper->IsHelping());
    // 0.2 s is still inside the 0.25 s gap between objects, so only the first button may have
    // moved.
    engine().RunFor(0.2f);
    EXPECT_GT(Scale(0), 1.05f);
    EXPECT_EQ(Scale(1), 1) << "the second waits its turn";
    // At 0.5 s in total the second button is 0.25 s past its turn.
    engine().RunFor(0.3f);
    EXPECT_GT(Scale(1), 1.05f);
    go->SetActive(false);  // stops when disabled, mid-pulse
    EXPECT_FALSE(helper->IsHelping());
    EXPECT_EQ(Scale(0), 1);
    EXPECT_EQ(Scale(1), 1);
    // A tween left alive would go on writing scales after the helper had put the buttons back.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
