// SelectedLettersTest.cpp: the word strip: showing a partial word, the state after each of the
// four outcomes with their animations run out, the flying copies (where they start, where they
// go, and that they are removed), the shake, and a new word cutting an outcome short.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "puzzle/view/SelectedLetters.h"
#include "shell/UIAnimation.h"

using namespace Platform;
using Tessary::SelectedLetters;
using Tessary::SelectionVerdict;
using Tessary::UIAnimation;

namespace {

// Builds a word strip and a separate indicator on a canvas, plays the outcomes, and samples
// colours, alphas and positions as frames run. An outcome acts on two levels: the strip's own
// container, which shakes or fades, and temporary text copies, which fly on their own and then
// vanish. Each test shows a word first, because that call brings the strip back to full visibility
// from whatever the last outcome left. Expected values part-way through a move are worked out from
// the animation's elapsed time.
const Color kPack{0.9f, 0.5f, 0.1f, 1};
const Color kTextColor{0.1f, 0.2f, 0.3f, 1};

class SelectedLettersTest : public TestSupport::UiFixture {
protected:
    SelectedLettersTest() {
        GameObject* root = MakeCanvas()->gameObject();
        RectTransform* stripRect = MakeRect(root, "strip", {600, 120}, {0, 300});
        strip_ = stripRect->gameObject()->AddComponent<SelectedLetters>();

        // The container is a child of the strip, not the strip itself. The flying copies are
        // children of the strip, so shaking or fading the container does not carry them along.
        RectTransform* container = MakeRect(stripRect->gameObject(), "container", {600, 120});
        container->gameObject()->AddComponent<CanvasGroup>();
        auto* background = MakeRect(container->gameObject(), "background", {500, 100})
                               ->gameObject()
                               ->AddComponent<Image>();
        // The text is set off its parent's centre by (20, -5), so a copy placed at the middle of
        // the strip would be seen to start in the wrong place.
        RectTransform* textRect = MakeRect(container->gameObject(), "text", {480, 90}, {20, -5});
        auto* text = textRect->gameObject()->AddComponent<Text>();
        text->set_fontSize(60);
        text->set_color(kTextColor);
        strip_->container = container;
        strip_->backgroundImage = background;
        strip_->selectedLettersText = text;

        // The indicator hangs under the canvas root and not under the strip, so the flight's
        // target has to be converted from one parent's space to the other's.
        indicator_ = MakeRect(root, "extra_words", {90, 90}, {-420, 800});
        engine().Step();
    }

    CanvasGroup* Group() { return strip_->container->GetComponent<CanvasGroup>(); }
    Text* OwnText() { return strip_->selectedLettersText.get(); }
    Image* Background() { return strip_->backgroundImage.get(); }
    // Finds the copies by name among the strip's direct children and skips those already marked
    // for destruction, which can still be listed as children for a while. They come in child
    // order, so the older copy is first.
    std::vector<Text*> Copies() {
        std::vector<Text*> out;
        GameObject* go = strip_->gameObject();
        for (int i = 0; i < go->childCount(); ++i) {
            GameObject* child = go->GetChild(i);
            if (child->name() == SelectedLetters::FlyingCopyName && !child->IsDestroyPending())
                out.push_back(child->GetComponent<Text>());
        }
        return out;
    }
    static Vector2 ScreenOf(const RectTransform* rt) {
        return RectTransformUtility::WorldToScreenPoint(nullptr, rt->position());
    }

    SelectedLetters* strip_ = nullptr;
    RectTransform* indicator_ = nullptr;
};

TEST_F(SelectedLettersTest, ShowingAWordMakesTheStripFullyVisible) {
    GameObject* container = strip_->container->gameObject();
    container->SetActive(false);
    // These lines imitate what earlier outcomes can leave behind: a half-faded group and a text
    // with alpha 0.
    Group()->set_alpha(0.3f);
    OwnText()->set_color(kTextColor.WithAlpha(0));

    strip_->SetSelectedLetters("WOR", kPack);
    EXPECT_TRUE(container->activeSelf());
    EXPECT_EQ(Group()->alpha(), 1);
    EXPECT_EQ(OwnText()->color(), kTextColor) << "colour kept, alpha back to 1";
    EXPECT_EQ(Background()->color(), kPack);
    EXPECT_EQ(OwnText()->text(), "WOR");
}

// The strip's state once each outcome has played out, and no flying copy left behind.
TEST_F(SelectedLettersTest, StateAfterEachOutcome) {
    // The alphas fall into two patterns. Correct and extra words fade the background and hide the
    // text while the group stays at 1, as a copy carries the word away. The other two fade the
    // whole group and leave the parts at 1.
    struct Case {
        SelectionVerdict verdict;
        const char* name;
        float containerAlpha;
        float backgroundAlpha;
        float textAlpha;
    } cases[] = {
        {SelectionVerdict::Correct, "correct", 1, 0, 0},
        {SelectionVerdict::Extra, "extra", 1, 0, 0},
        {SelectionVerdict::AlreadyFound, "already found", 0, 1, 1},
        {SelectionVerdict::Wrong, "wrong", 0, 1, 1},
    };
    for (const auto& c : cases) {
        // The cases share one strip, so each round also checks that showing a word undoes the
        // outcome before it.
        strip_->SetSelectedLetters("WORD", kPack);
        strip_->ShowVerdict(c.verdict, indicator_);
        // Long enough for the slowest outcome, the wrong word, whose fade begins only after its
        // shake.
        engine().RunFor(0.6f);

        EXPECT_TRUE(strip_->container->gameObject()->activeSelf()) << c.name;
        EXPECT_NEAR(Group()->alpha(), c.containerAlpha, 1e-5f) << c.name;
        EXPECT_NEAR(Background()->color().a, c.backgroundAlpha, 1e-5f) << c.name;
        EXPECT_EQ(Background()->color().WithAlpha(1), kPack) << c.name;
        EXPECT_NEAR(OwnText()->color().a, c.textAlpha, 1e-5f) << c.name;
        EXPECT_EQ(OwnText()->text(), "WORD") << c.name;
        EXPECT_EQ(strip_->container->anchoredPosition(), Vector2(0, 0)) << c.name;
        EXPECT_TRUE(Copies().empty()) << c.name << ": flying copies are removed when done";
        EXPECT_TRUE(strip_->container->GetComponents<UIAnimation>().empty()) << c.name;
        EXPECT_TRUE(Background()->GetComponents<UIAnimation>().empty()) << c.name;
    }
}

TEST_F(SelectedLettersTest, CorrectWordFloatsUpAndFades) {
    strip_->SetSelectedLetters("WORD", kPack);
    // Positions are compared on the screen because the copy and the original text have different
    // parents, so their anchored positions are not comparable.
    const Vector2 textScreen = ScreenOf(OwnText()->rectTransform());
    strip_->SetCorrect();

    std::vector<Text*> copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    Text* copy = copies[0];
    EXPECT_EQ(copy->text(), "WORD");
    EXPECT_EQ(copy->color(), kTextColor);
    EXPECT_EQ(copy->fontSize(), 60);
    EXPECT_FALSE(copy->raycastTarget());
    EXPECT_EQ(OwnText()->color().a, 0) << "only the copy shows";
    RectTransform* rt = copy->rectTransform();
    EXPECT_NEAR(ScreenOf(rt).x, textScreen.x, 1e-3f);
    EXPECT_NEAR(ScreenOf(rt).y, textScreen.y, 1e-3f);
    // The rise is measured in the copy's own anchored units, so its starting height is taken in
    // those before a frame has run.
    const float startY = rt->anchoredPosition().y;

    engine().Step();  // layout sizes the copy to its text
    EXPECT_NEAR(rt->rect().width, copy->preferredWidth(), 1e-3f);
    EXPECT_NEAR(rt->rect().height, copy->preferredHeight(), 1e-3f);

    engine().RunFor(0.1f);
    auto* rise = UIAnimation::GetAnimation(copy->gameObject(), UIAnimation::Type::PositionY);
    ASSERT_NE(rise, nullptr);
    // At 0.1 s of 0.25 s, t is 0.4 and the ease-out 1 - 0.6³ = 0.784. The copy is then 78.4 above
    // its start with alpha 0.216, while the background, fading linearly, is at 0.6.
    float t = rise->elapsedTime / 0.25f;
    float easeOut = 1 - (1 - t) * (1 - t) * (1 - t);
    EXPECT_NEAR(rt->anchoredPosition().y, startY + 100 * easeOut, 1e-2f);
    EXPECT_NEAR(copy->color().a, 1 - easeOut, 1e-2f);
    EXPECT_NEAR(Background()->color().a, 1 - t, 1e-2f) << "the background fades linearly";

    engine().RunFor(0.2f);
    EXPECT_TRUE(Copies().empty());
}

TEST_F(SelectedLettersTest, ExtraWordFliesIntoTheIndicator) {
    strip_->SetSelectedLetters("SPARE", kPack);
    strip_->SetExtraWord(indicator_);
    ASSERT_EQ(Copies().size(), 1u);
    Text* copy = Copies()[0];
    RectTransform* rt = copy->rectTransform();
    const Vector2 start = ScreenOf(rt);
    const Vector2 target = ScreenOf(indicator_);

    engine().RunFor(0.1f);
    auto* x = UIAnimation::GetAnimation(copy->gameObject(), UIAnimation::Type::PositionX);
    ASSERT_NE(x, nullptr);
    float t = x->elapsedTime / 0.25f;
    // The flight eases out, but the shrinking and fading ease in. At t = 0.4 the copy has covered
    // 0.784 of the way, while its scale is still about 0.95 and its alpha 0.936, so the word stays
    // readable until it is close to the indicator.
    float easeOut = 1 - (1 - t) * (1 - t) * (1 - t);
    float easeIn = t * t * t;
    Vector2 expected = start + (target - start) * easeOut;
    EXPECT_NEAR(ScreenOf(rt).x, expected.x, 1e-2f);
    EXPECT_NEAR(ScreenOf(rt).y, expected.y, 1e-2f);
    EXPECT_NEAR(rt->localScale().x, 1 + (0.2f - 1) * easeIn, 1e-4f);
    EXPECT_NEAR(rt->localScale().y, 1 + (0.2f - 1) * easeIn, 1e-4f);
    EXPECT_NEAR(copy->color().a, 1 - easeIn, 1e-4f);

    // Just before the end it sits on the indicator's pivot.
    engine().RunFor(0.13f);
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_NEAR(ScreenOf(rt).x, target.x, 0.5f);
    EXPECT_NEAR(ScreenOf(rt).y, target.y, 0.5f);

    engine().RunFor(0.1f);
    EXPECT_TRUE(Copies().empty());
}

TEST_F(SelectedLettersTest, WrongWordShakesThenFades) {
    strip_->SetSelectedLetters("XQZ", kPack);
    strip_->SetWrong();
    std::vector<float> xs;
    // Keeps the lowest alpha seen on any frame of the shake, so even a brief dip would show.
    float alphaWhileShaking = 1;
    for (float elapsed = 0; elapsed < 0.25f; elapsed += 1 / 60.0f) {
        engine().Step();
        xs.push_back(strip_->container->anchoredPosition().x);
        alphaWhileShaking = std::min(alphaWhileShaking, Group()->alpha());
    }
    EXPECT_EQ(alphaWhileShaking, 1) << "no fade before the shake is over";
    // The turning points of the swing: left, right, left, right, then back to the middle.
    std::vector<float> turns;
    // A sample is a turn when the steps before and after it have opposite signs. For -6, -10, -6
    // the steps are -4 and 4, their product is negative, and -10 is recorded. The first and last
    // samples are left out because they lack a neighbour on one side.
    for (size_t i = 1; i + 1 < xs.size(); ++i)
        if ((xs[i] - xs[i - 1]) * (xs[i + 1] - xs[i]) < 0) turns.push_back(xs[i]);
    ASSERT_EQ(turns.size(), 4u);
    const float expected[] = {-10, 10, -10, 10};
    // Frames need not fall exactly on the extremes, so a turn may be sampled slightly short of 10.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(turns[i], expected[i], 0.5f) << "turn " << i;

    engine().RunFor(0.3f);
    EXPECT_EQ(strip_->container->anchoredPosition().x, 0);
    EXPECT_NEAR(Group()->alpha(), 0, 1e-5f);
}

TEST_F(SelectedLettersTest, NewWordCutsTheShakeShort) {
    strip_->SetSelectedLetters("XQZ", kPack);
    strip_->SetWrong();
    // Stops in mid-swing; the assertion below makes sure the container really is off centre, as
    // the test would otherwise prove nothing.
    engine().RunFor(0.07f);
    ASSERT_NE(strip_->container->anchoredPosition().x, 0);

    strip_->SetSelectedLetters("A", kPack);
    EXPECT_EQ(Group()->alpha(), 1);
    EXPECT_EQ(strip_->container->anchoredPosition().x, 0) << "back on its rest position";
    EXPECT_EQ(OwnText()->text(), "A");
    // Runs past the time the shake and fade would have needed, so a delayed fade that was not
    // cancelled would show up here.
    engine().RunFor(0.6f);
    EXPECT_EQ(Group()->alpha(), 1) << "the shake and its fade do not resume";
    EXPECT_EQ(strip_->container->anchoredPosition().x, 0);
}

TEST_F(SelectedLettersTest, NewWordStopsTheFadesButNotTheFlyingCopy) {
    strip_->SetSelectedLetters("ONE", kPack);
    strip_->SetCorrect();
    engine().RunFor(0.1f);
    // Showing a word brings the strip's own text back to alpha 1. The next copy takes its colour
    // from that text, so without this the second copy would start out invisible.
    strip_->SetSelectedLetters("T", kPack);
    EXPECT_EQ(Background()->color(), kPack);
    EXPECT_EQ(OwnText()->color().a, 1);
    strip_->SetSelectedLetters("TWO", kPack);
    strip_->SetCorrect();

    std::vector<Text*> copies = Copies();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->text(), "ONE");
    EXPECT_EQ(copies[1]->text(), "TWO");
    EXPECT_LT(copies[0]->color().a, 1) << "the first copy has been fading for 0.1 s";
    EXPECT_EQ(copies[1]->color().a, 1) << "the second starts from the text as it is now";
    EXPECT_NEAR(ScreenOf(copies[1]->rectTransform()).y, ScreenOf(OwnText()->rectTransform()).y,
                1e-3f);

    // The first copy is now 0.3 s old and past its 0.25 s, while the second is 0.2 s old and still
    // flying. The 0.1 s after that ends the second one too.
    engine().RunFor(0.2f);
    EXPECT_EQ(Copies().size(), 1u) << "the first copy went when its own animations ended";
    engine().RunFor(0.1f);
    EXPECT_TRUE(Copies().empty());
}

TEST_F(SelectedLettersTest, FadedStripStaysShownUntilTheNextWord) {
    strip_->SetSelectedLetters("AGAIN", kPack);
    strip_->SetAlreadyFound();
    engine().RunFor(0.1f);
    // 0.1 s into a linear fade of 0.25 s leaves an alpha of 0.6; the tolerance allows for whole
    // frames.
    EXPECT_NEAR(Group()->alpha(), 1 - 0.1f / 0.25f, 0.02f) << "a linear fade";
    engine().RunFor(0.3f);
    EXPECT_EQ(Group()->alpha(), 0);
    // The strip is hidden by its alpha alone. The container stays active, so the next word only
    // has to restore the alpha to be seen.
    EXPECT_TRUE(strip_->container->gameObject()->activeSelf());
    strip_->SetSelectedLetters("B", kPack);
    EXPECT_EQ(Group()->alpha(), 1);
}

TEST_F(SelectedLettersTest, MissingPartsAreLoggedNotFollowed) {
    strip_->SetSelectedLetters("A", kPack);
    // Without a target no copy is made, and the word fades with the whole group as an already
    // found one does, instead of staying on the strip.
    strip_->SetExtraWord(nullptr);
    EXPECT_TRUE(log().Contains(LogType::Warning,
                               "[SelectedLetters] No extra-words target to fly to; fading out."));
    EXPECT_TRUE(Copies().empty());
    engine().RunFor(0.3f);
    EXPECT_EQ(Group()->alpha(), 0);

    // With the text gone, both calls that follow have to log an error and return without using it,
    // and no copy may be created from the missing text.
    strip_->selectedLettersText = nullptr;
    strip_->SetSelectedLetters("A", kPack);
    strip_->SetCorrect();
    EXPECT_TRUE(log().Contains(
        LogType::Error, "[SelectedLetters] The container, background image and text must be set."));
    EXPECT_TRUE(log().Contains(LogType::Error, "[SelectedLetters] The text must be set."));
    EXPECT_TRUE(Copies().empty());
}

}  // namespace
