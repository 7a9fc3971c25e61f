// ExtraWordsTest.cpp: the extra-words indicator: its count, and its shake (+10, −10, +10, −10,
// back) that always returns to the start, also when shaken again mid-shake.
#include <gtest/gtest.h>

#include <vector>

#include "BoardFixture.h"

using namespace BoardFixtures;
using Tessary::ExtraWords;

namespace {

// Drives the indicator on a real canvas and reads its x on each frame. The fixture builds a
// wheel-free scene of one object and a text child, resting at (-400, -300), so the shake's
// extremes fall at -390 and -410. The last test goes through the game controller instead, with its
// hooks pointed at the same indicator.
class ExtraWordsTest : public BoardTest {
protected:
    ExtraWordsTest() {
        GameObject* go = GameObject::Create("extra_words", root());
        go->transform()->set_sizeDelta({120, 120});
        go->transform()->set_anchoredPosition({-400, -300});
        GameObject* textGo = GameObject::Create("count", go);
        textGo->transform()->StretchToParent();
        indicator_ = go->AddComponent<ExtraWords>();
        indicator_->extraWordsText = textGo->AddComponent<Platform::Text>();
    }
    float X() { return indicator_->rectTransform()->anchoredPosition().x; }

    ExtraWords* indicator_ = nullptr;
};

TEST_F(ExtraWordsTest, ShowsTheCount) {
    for (int n : {0, 3, 12}) {
        indicator_->SetNumExtraWordsFound(n);
        EXPECT_EQ(indicator_->extraWordsText->text(), std::to_string(n));
    }
}

TEST_F(ExtraWordsTest, ShakeGoesFiveTimesAndReturnsToItsStart) {
    indicator_->Shake();
    std::vector<float> xs;
    Sample(30, [&] { xs.push_back(X()); });
    // The y check further down matters too: the swing is sideways only, so -300 has to survive it.
    EXPECT_EQ(Marks(xs, {-390, -410, -400}), (std::vector<float>{-390, -410, -390, -410, -400}));
    EXPECT_EQ(X(), -400);
    EXPECT_EQ(indicator_->rectTransform()->anchoredPosition().y, -300);
}

TEST_F(ExtraWordsTest, ShakingAgainMidShakeDoesNotDrift) {
    indicator_->Shake();
    // 0.07 s lands inside the shake, so the second call must take -400 as its rest position and
    // not the shifted x it finds.
    engine().RunFor(0.07f);  // off its start
    ASSERT_NE(X(), -400);
    indicator_->Shake();
    std::vector<float> xs;
    Sample(30, [&] { xs.push_back(X()); });
    EXPECT_EQ(Marks(xs, {-390, -410, -400}), (std::vector<float>{-390, -410, -390, -410, -400}));
    EXPECT_EQ(X(), -400);
}

TEST_F(ExtraWordsTest, TheControllerShakesAnExtraWordEnteredAgain) {
    // The level accepts only "ab", while "bad" is in the dictionary text alone. Its first entry
    // therefore raises the count from 0 to 1, and its second one shakes the indicator.
    Make(ModelFixtures::PackOf({{ModelFixtures::ListLevel("l", "abcd", {"ab"})}}, 0, "ab\nbad\n"));
    gc().hooks.setExtraWordCount = [this](int32_t n) { indicator_->SetNumExtraWordsFound(n); };
    gc().hooks.shakeExtraWords = [this] { indicator_->Shake(); };
    gc().StartLevel(1, "main");
    EXPECT_EQ(indicator_->extraWordsText->text(), "0");
    WaitForDictionary();
    gc().OnWordSelected("bad");
    EXPECT_EQ(indicator_->extraWordsText->text(), "1");
    gc().OnWordSelected("bad");
    std::vector<float> xs;
    Sample(30, [&] { xs.push_back(X()); });
    EXPECT_EQ(Marks(xs, {-390, -410, -400}), (std::vector<float>{-390, -410, -390, -410, -400}));
}

}  // namespace
