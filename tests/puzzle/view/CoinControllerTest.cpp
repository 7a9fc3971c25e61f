// CoinControllerTest.cpp: the coin counter: the counting sequence (pure and as the coins land),
// the flight from the source to the counter's icon, the pool the coins come from and go back
// to, and the single-instance look-ups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "shell/ObjectPool.h"

using namespace BoardFixtures;
using Tessary::CoinController;

namespace {

struct AmountCase {
    const char* name;
    int32_t from, to;
    int count;
    std::vector<int32_t> expected;
};

TEST(CoinAmounts, CountingSequenceTable) {
    // The rows follow start + change × i / count, cut toward zero. From 0 to 10 with three coins
    // that is 3.33, 6.67 and 10, shown as 3, 6, 10; from 10 to 0 it is 6.67, 3.33 and 0, shown as
    // 6, 3, 0.
    const AmountCase cases[] = {
        {"three coins, one each", 100, 103, 3, {101, 102, 103}},
        {"one coin worth ten", 100, 110, 1, {110}},
        {"uneven steps truncate", 0, 10, 3, {3, 6, 10}},
        {"two coins, multiplier 2", 500, 504, 2, {502, 504}},
        {"no change", 7, 7, 2, {7, 7}},
        {"counting down truncates toward zero", 10, 0, 3, {6, 3, 0}},
        {"no coins", 100, 103, 0, {}},
        // Single precision cannot hold 2^24 + 1; the last coin still lands on it exactly.
        {"large totals end exactly", 16777214, 16777217, 3, {16777215, 16777216, 16777217}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CoinController::CoinAmounts(c.from, c.to, c.count), c.expected) << c.name;
    }
}

class CoinCounterTest : public BoardTest {
protected:
    CoinCounterTest() {
        // The level serves the test that plays through the controller; the others use the counter,
        // its pool and the engine.
        Make(ModelFixtures::PackOf(
            {{ModelFixtures::GridLevel("g", "cat", 1, 3, {{"cat", false, 0, 0}})}}));
        counter_ = MakeCounter(0.5f, 0.1f);
        // Three places coins are earned, left of the screen's centre.
        for (int i = 0; i < 3; ++i) {
            sources_.push_back(MakeSource(root(), i));
        }
    }
    static RectTransform* MakeSource(GameObject* parent, int i) {
        GameObject* go = GameObject::Create("source_" + std::to_string(i), parent);
        go->transform()->set_sizeDelta({60, 60});
        // The sources stand at x = -300, -200 and -100. Their size of 60 and scale of 0.8 both
        // differ from the icon's 50 and 1, so position, size and scale all have to change in
        // flight.
        go->transform()->set_anchoredPosition({-300.0f + 100 * i, -200});
        go->transform()->set_localScale({0.8f, 0.8f, 1});
        return go->transform();
    }
    std::string Shown() { return counter_->coinsText->text(); }

    CoinController* counter_ = nullptr;
    std::vector<RectTransform*> sources_;
};

TEST_F(CoinCounterTest, TheTotalRisesAsEachCoinLands) {
    counter_->SetCoinsText(100);
    counter_->AnimateCoins(100, 103, sources_);
    // One sound belongs to the whole award, and it is played at the call, before any frame has
    // run.
    EXPECT_EQ(sounds, std::vector<std::string>{"coins-awarded"});
    // Coins still waiting for their delay count as in flight too.
    EXPECT_EQ(counter_->CoinsInFlight(), 3);

    // Coin i lands at 0.5 + 0.1 × i seconds.
    std::vector<std::string> seen{Shown()};
    std::vector<float> at;
    float elapsed = 0;
    // Sixty frames are one second, enough for the last landing at 0.7.
    Sample(60, [&] {
        elapsed += 1.0f / 60;
        // Changes are recorded per frame, so two coins landing in the same frame would leave a
        // total out of the list.
        if (Shown() != seen.back()) {
            seen.push_back(Shown());
            at.push_back(elapsed);
        }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"100", "101", "102", "103"}));
    ASSERT_EQ(at.size(), 3u);
    // One and a half frames are 0.025 seconds, which allows for frame rounding yet stays far below
    // the 0.1 between coins.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(at[i], 0.5f + 0.1f * i, 1.5f / 60) << "coin " << i;
    EXPECT_EQ(counter_->CoinsInFlight(), 0);
}

TEST_F(CoinCounterTest, ACoinFliesFromItsSourceToTheIcon) {
    counter_->AnimateCoins(0, 1, {sources_[0]});
    GameObject* coin = nullptr;
    // The pool also lists idle coins. With a single source, the active one is the coin in flight.
    for (const auto& obj : counter_->coinPool()->objects())
        if (obj->activeSelf()) coin = obj.get();
    ASSERT_NE(coin, nullptr);
    RectTransform* rt = coin->transform();
    // Laid over the source: same place on screen, size and scale, now in the coin layer.
    EXPECT_EQ(coin->parent(), counter_->animationContainer->gameObject());
    EXPECT_NEAR(rt->position().x, sources_[0]->position().x, 1e-3);
    EXPECT_NEAR(rt->position().y, sources_[0]->position().y, 1e-3);
    // The size is the source's 60, not the template's 80.
    EXPECT_EQ(rt->sizeDelta(), Vector2(60, 60));
    EXPECT_FLOAT_EQ(rt->lossyScale().x, 0.8f);

    engine().RunFor(0.5f - 1.0f / 60);  // one frame before landing
    const Platform::Vector3 icon = counter_->animateTo->position();
    // The trip is 630 units in x. At constant speed the coin would still be 21 units short with
    // one of 30 frames left, so being within 1 also requires it to slow down toward the end.
    EXPECT_NEAR(rt->position().x, icon.x, 1.0);
    EXPECT_NEAR(rt->position().y, icon.y, 1.0);
    EXPECT_NEAR(rt->sizeDelta().x, 50, 0.5);
    EXPECT_NEAR(rt->localScale().x, 1, 0.01);

    engine().RunFor(2.0f / 60);
    // A landed coin is switched off and kept by the pool, so the pointer can still be read here.
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(coin->parent(), counter_->animationContainer->gameObject());
    EXPECT_EQ(Shown(), "1");
}

TEST_F(CoinCounterTest, CoinsComeFromThePoolAndGoBackToIt) {
    engine().Step();  // Start: the pool with its one pre-made coin
    ASSERT_NE(counter_->coinPool(), nullptr);
    EXPECT_EQ(counter_->coinPool()->objects().size(), 1u);

    counter_->AnimateCoins(0, 3, sources_);
    // One idle coin serves the first source, and the pool makes two more for the others.
    EXPECT_EQ(counter_->coinPool()->objects().size(), 3u);
    engine().RunFor(1.0f);
    EXPECT_EQ(counter_->CoinsInFlight(), 0);
    for (const auto& coin : counter_->coinPool()->objects()) {
        EXPECT_FALSE(coin->activeSelf());
        EXPECT_EQ(coin->parent(), counter_->animationContainer->gameObject());
    }

    // A second award reuses them: nothing new is made, no old animation is left on them.
    counter_->AnimateCoins(3, 6, sources_);
    EXPECT_EQ(counter_->coinPool()->objects().size(), 3u);
    for (const auto& coin : counter_->coinPool()->objects()) {
        size_t live = 0;
        for (auto* a : coin->GetComponents<Tessary::UIAnimation>())
            if (!a->isDestroyed) ++live;
        // Six live animations belong to one flight. Any left over from the first award would raise
        // the number.
        EXPECT_EQ(live, 6u);
    }
    engine().RunFor(1.0f);
    EXPECT_EQ(Shown(), "6");
    EXPECT_EQ(counter_->CoinsInFlight(), 0);
}

TEST_F(CoinCounterTest, AnEmptyAwardOnlyPlaysTheSound) {
    counter_->SetCoinsText(42);
    // With no coin to land, nothing writes a new total and the label keeps its 42.
    counter_->AnimateCoins(42, 42, {});
    engine().RunFor(1.0f);
    EXPECT_EQ(sounds, std::vector<std::string>{"coins-awarded"});
    EXPECT_EQ(Shown(), "42");
    EXPECT_EQ(counter_->CoinsInFlight(), 0);
}

TEST_F(CoinCounterTest, TheControllerShowsItsCoinsOnTheCounter) {
    // The hook is set before the level starts. The hint's cost is read from the controller, so the
    // expected text follows a change of price.
    gc().hooks.setCoinsText = [this](int32_t coins) { counter_->SetCoinsText(coins); };
    gc().StartLevel(1, "main");
    gc().ShowHint();
    EXPECT_EQ(Shown(), std::to_string(500 - gc().coinCostPerHint));
}

TEST_F(CoinCounterTest, InstanceAndExists) {
    EXPECT_TRUE(CoinController::Exists());
    EXPECT_EQ(CoinController::Instance(), counter_);
    // The object must be gone before the next line asks for it. From here on counter_ dangles and
    // must not be used.
    Platform::Object::DestroyImmediate(counter_->gameObject());
    EXPECT_FALSE(CoinController::Exists());
    const std::string warning =
        "[SingletonComponent] Returning null instance for component of type CoinController.";
    // This check has to come before Instance(), which logs the very warning it looks for.
    EXPECT_FALSE(log().Contains(warning));  // Exists() asks quietly
    EXPECT_EQ(CoinController::Instance(), nullptr);
    EXPECT_TRUE(log().Contains(Platform::LogType::Warning, warning));
}

}  // namespace
