// Taps on the board: where the coin drops, what it costs, that the tap's
// save already holds it, the press from the screen, the empty balance and
// the tap hint.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "board/BoardStats.h"
#include "board/CoinEffect.h"
#include "board/CoinManager.h"
#include "board/TouchClickArea.h"
#include "economy/CoinCtrl.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "scenes/BoardScene.h"
#include "tests/board/BoardFixture.h"

namespace {

using engine::Vector3;

class TapTest : public boardtest::BoardTest {
protected:
    TouchClickArea& area() { return *engine::FindObjectOfType<TouchClickArea>(); }
    // The piece made in this frame, if one was.
    CoinEffect* Newest() {
        CoinEffect* newest = nullptr;
        for (CoinEffect* coin : Pieces())
            if (!newest || coin->gameObject().transform().position().y > newest->gameObject().transform().position().y)
                newest = coin;
        return newest;
    }
};

TEST_F(TapTest, ATapDropsOneCoinAtTheClampedPointSpendsOneAndItsSaveHoldsTheCoin) {
    using namespace BoardGeometry;
    const float front = kSpawnerPosition.x - kSpawnerOffsetWidth, back = kSpawnerPosition.x;
    struct Case {
        const char* where;
        Vector3 tap, drop;
    };
    const Case cases[] = {
        {"behind the zone", {back + 0.9f, 0.5f, 1.0f}, {back, kSpawnerPosition.y, 1.0f}},
        {"in front of it", {front - 1.5f, 0.5f, -2.0f}, {front, kSpawnerPosition.y, -2.0f}},
        {"inside it", {front + 0.5f, 0.5f, 0.3f}, {front + 0.5f, kSpawnerPosition.y, 0.3f}},
    };
    ClearBoard();
    int balance = coins().curCoinAmount;
    for (const Case& c : cases) {
        const size_t before = Pieces().size();
        area().OnTap(c.tap);
        ASSERT_EQ(Pieces().size(), before + 1) << c.where;
        CoinEffect* coin = Newest();
        const Vector3 at = coin->gameObject().transform().position();
        EXPECT_NEAR(at.x, c.drop.x, 1e-5f) << c.where;
        EXPECT_NEAR(at.y, c.drop.y, 1e-5f) << c.where;
        EXPECT_NEAR(at.z, c.drop.z, 1e-5f) << c.where;
        EXPECT_EQ(coins().curCoinAmount, --balance) << c.where;
        // Saved at once, with the coin the player has just paid for.
        const auto saved = Saved();
        ASSERT_EQ(saved.count(coin->coinData->id), 1u) << c.where;
        EXPECT_EQ(saved.at(coin->coinData->id).coinID, coin->coinID);
        EXPECT_NEAR(saved.at(coin->coinData->id).posX, c.drop.x, 1e-5f);
        Frames(1);
    }
    EXPECT_EQ(BoardStats::Get().dropped, 3);
    EXPECT_EQ(std::accumulate(coins().useCoinAmount.begin(), coins().useCoinAmount.end(), 0), 3) << "each counted on the court";
}

TEST_F(TapTest, APressOnTheScreenIsCastOntoTheTapArea) {
    ClearBoard();
    const Vector3 target{3.5f, 0.51f, -1.2f};  // on the tap area's top
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(target);
    engine::Input::BeginFrame();
    engine::Input::PointerPressed({screen.x, screen.y});
    engine::Input::PointerReleased({screen.x, screen.y});
    ASSERT_EQ(Pieces().size(), 1u);
    const Vector3 at = Pieces()[0]->gameObject().transform().position();
    EXPECT_NEAR(at.x, target.x, 1e-3f);
    EXPECT_NEAR(at.z, target.z, 1e-3f);
}

TEST_F(TapTest, WithAnEmptyBalanceATapDropsNothing) {
    ClearBoard();
    coins().AddCoin(-coins().curCoinAmount);
    area().OnTap({3.5f, 0.5f, 0});
    area().OnTap({3.5f, 0.5f, 0});
    Frames(1);
    EXPECT_TRUE(Pieces().empty());
    EXPECT_EQ(area().showCount, 2);
    EXPECT_EQ(BoardStats::Get().taps, 2);
    EXPECT_EQ(BoardStats::Get().dropped, 0);
}

// Taps in the frames before the board has started (its saved heap not back,
// the spawner unable to drop) spend nothing; the first after it drops.
TEST_F(TapTest, ATapBeforeTheBoardHasStartedIsRefusedAndSpendsNothing) {
    env.Restart();
    ASSERT_EQ(env.StartEconomy(), "");
    env.runtime().RegisterScene("Main", [] { BuildBoard(); });
    env.runtime().LoadSceneNow("Main");
    BoardStats::Get() = {};
    const int balance = coins().curCoinAmount;
    for (int i = 0; i < 100; ++i) area().OnTap({3.5f, 0.5f, 0});
    EXPECT_EQ(coins().curCoinAmount, balance);
    EXPECT_EQ(BoardStats::Get().dropped, 0);
    EXPECT_EQ(area().showCount, 0) << "refused, not an empty balance";
    Frames(1);
    const size_t before = Pieces().size();
    area().OnTap({3.5f, 0.5f, 0});
    EXPECT_EQ(coins().curCoinAmount, balance - 1);
    EXPECT_EQ(Pieces().size(), before + 1);
}

TEST_F(TapTest, TheHintBlinksUntilTheFirstTapAndAgainAfterThirtyIdleSeconds) {
    engine::GameObject& hint = *area().tapHereObj;
    // Shown or not, sampled every 0.25 s over one window.
    auto pattern = [&](double seconds) {
        std::string out;
        for (int i = 0; i < static_cast<int>(seconds * 4); ++i) {
            Run(0.25);
            out += hint.activeSelf() ? '#' : '.';
        }
        return out;
    };
    auto blinks = [](const std::string& p) {
        int runs = 0;
        for (size_t i = 0; i < p.size(); ++i) runs += p[i] == '#' && (i == 0 || p[i - 1] != '#');
        return runs;
    };
    // From the first check, 1 s after start: four blinks of 0.5 s on and 0.5 s off.
    const std::string first = pattern(6.0);
    EXPECT_EQ(blinks(first), 4) << first;
    EXPECT_EQ(first.substr(0, 3), "...") << first;
    area().OnTap({3.5f, 0.5f, 0});
    EXPECT_FALSE(hint.activeSelf());
    EXPECT_EQ(blinks(pattern(29.5)), 0) << "quiet for 30 s after a tap";
    EXPECT_EQ(blinks(pattern(5.0)), 4) << "then it blinks again";
}

}  // namespace
