// The board slot machine: result symbols, reel timings and pooling, the
// result sequence and its calls into the economy, and how the HUD feeds it
// chances.
#include <gtest/gtest.h>

#include <set>

#include "engine/Animator.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/ui/HudFixture.h"

namespace {

using testsupport::HudFixture;
using SlotMachineTest = HudFixture;

// Plays the slot machine through its whole cycle by running frames up to just before and just
// after each expected moment. A spin turns three reels that stop at 1.6, 1.9 and 2.2 s, shows its
// result for one second, and at 3.2 s hands the prize to the economy. Spins start either directly
// with Spin(prize) or through the HUD, which spends a chance and draws the prize; OnlyPrize fixes
// that draw. Once a result is handled, a waiting chance may start the next spin, unless a court
// clear is running.
std::string Symbol(int index) { return "slot_symbol_" + std::to_string(index); }

TEST_F(SlotMachineTest, EachPrizeHasItsLineOfSymbols) {
    Build();
    // Prize ids start at 1 and symbols at 0, so prize 4 shows symbol 3 three times.
    for (int prize = 1; prize <= 9; ++prize)
        EXPECT_EQ(NewSlotMachine::GetRewardIconList(prize), std::vector<int>(3, prize - 1)) << "prize " << prize;
    // Prize 10 is the one without a win and has no line of its own, so 11 takes symbol 9 and
    // breaks the rule of one less.
    EXPECT_EQ(NewSlotMachine::GetRewardIconList(11), std::vector<int>(3, 9));
    // Ids with no prize behind them, such as 12 and 40, are drawn like prize 10. The 200 lines
    // give each of the ten symbols ample chance to turn up.
    for (int prize : {10, 12, 40}) {
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            const std::vector<int> line = NewSlotMachine::GetRewardIconList(prize);
            ASSERT_EQ(line.size(), 3u);
            EXPECT_EQ(std::set<int>(line.begin(), line.end()).size(), 3u) << "prize " << prize << ": no line";
            for (int s : line) {
                EXPECT_TRUE(s >= 0 && s <= 9) << s;
                seen.insert(s);
            }
        }
        EXPECT_EQ(seen.size(), 10u) << "every symbol can show, prize " << prize;
    }
}

TEST_F(SlotMachineTest, ReelsStopInTurnOnTheResultAndKeepTheirPoolSmall) {
    Build();
    for (int reel = 0; reel < 3; ++reel) EXPECT_EQ(Shown(reel), "") << "no result before the first spin";
    for (int spin = 0; spin < 3; ++spin) {
        machine->Spin(4);
        EXPECT_TRUE(machine->IsSpin());
        // Reel i scrolls (id * 3 + 16) cells of 0.1 s: 1.6, 1.9 and 2.2 s.
        const double stops[] = {1.6, 1.9, 2.2};
        // The time already played in this spin, so that each Run gets only what is left: 1.55 s
        // for the first reel, then 0.1 s across its stop, then 1.9 - 0.05 - 1.65 = 0.2 s for the
        // second.
        double t = 0;
        for (int reel = 0; reel < 3; ++reel) {
            Run(stops[reel] - 0.05 - t);
            EXPECT_FALSE(column(reel).isReady) << "reel " << reel << " still turning";
            EXPECT_EQ(column(reel).transform().localPosition().y < -1, true) << "reel " << reel;
            Run(0.1);
            t = stops[reel] + 0.05;
            EXPECT_TRUE(column(reel).isReady) << "reel " << reel << " settled";
            EXPECT_FLOAT_EQ(column(reel).transform().localPosition().y, 0);
            EXPECT_EQ(Shown(reel), Symbol(3)) << "reel " << reel;
            EXPECT_FLOAT_EQ(column(reel).currentItem->transform().localPosition().y, 0) << "in the window";
            // The filler just below the result never shows the result symbol.
            const int itemNum = reel * 3 + 15;
            engine::Transform* below = column(reel).transform().Find("item" + std::to_string(itemNum - 2));
            ASSERT_NE(below, nullptr);
            EXPECT_NE(below->gameObject().GetComponent<engine::Image>()->sprite, Symbol(3));
            EXPECT_LE(column(reel).imagePoolList.size(), static_cast<size_t>(NewColumn::kMaxPooledCells));
        }
        // The clock is at 2.25 s, so this ends at 3.45 s, past the 3.2 s at which the machine is
        // idle. The next round's Spin would otherwise be ignored.
        Run(1.2);
        EXPECT_FALSE(machine->IsSpin()) << "idle one second after the last reel";
        for (int reel = 0; reel < 3; ++reel)
            EXPECT_LE(column(reel).transform().childCount(), NewColumn::kMaxPooledCells + 1)
                << "pooled fillers and the result cell only";
    }
}

TEST_F(SlotMachineTest, SpinWhileTurningIsIgnored) {
    Build();
    machine->Spin(4);
    Run(0.5);
    // Had this been accepted, the reels would stop on symbol 6 instead of 3.
    machine->Spin(7);
    EXPECT_EQ(machine->rewardID, 4);
    Run(2.0);
    for (int reel = 0; reel < 3; ++reel) EXPECT_EQ(Shown(reel), Symbol(3));
    EXPECT_EQ(machine->resultIconList, std::vector<int>(3, 3));
}

TEST_F(SlotMachineTest, TheResultPlaysAndIsGrantedOneSecondAfterTheReelsStop) {
    struct Case {
        int prize;
        const char* animation;
        std::vector<std::string> pushCoinsReward;  // statistics objects sent
        int ratioK;                                // after the grant, from K = 1
    };
    const Case cases[] = {
        {7, "slot machines_prize", {"7"}, 9},
        {5, "slot machines_prize", {"5"}, 11},
        {10, "slot machines_idle", {}, 1},
        {11, "slot machines_prize", {}, 1},
        {1, "slot machines_prize", {}, 1},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE("prize " + std::to_string(c.prize));
        // The ratio and the popped coins add up over spins, so both are set back for each case and
        // the expected values can be read from the same start.
        env.settings().SetInt("lhj_ratio_K", 1);
        coins().lhjPopCoinAmount = 0;
        env.ClearLogs();
        auto* anim = machine->lhjAni.get();
        // These histories are never emptied between cases, so their lengths are noted and only
        // what comes after them is judged.
        const size_t played = anim->history().size();
        const size_t others = OtherSounds().size();
        const size_t whistles = Effects().size();
        const int lifetime = coins().GetLHJPlayCountInLife();

        machine->Spin(c.prize);
        EXPECT_EQ(Effects().back(), "SFX/slotMachine");
        // Just after the last reel stops at 2.2 s. The reward sound and animation belong to this
        // moment, the grant to the one a second later.
        Run(2.25);
        ASSERT_EQ(OtherSounds().size(), others + 1);
        EXPECT_EQ(OtherSounds().back(), "SFX/reward_" + std::to_string(c.prize));
        EXPECT_EQ(anim->history().at(played + 1), c.animation) << "after the rewind";
        // 3.15 s in, still short of 3.2 s, so nothing may be counted yet; the 0.15 s below crosses
        // it.
        Run(0.9);
        EXPECT_TRUE(machine->IsSpin()) << "still showing";
        EXPECT_EQ(coins().GetLHJPlayCountInLife(), lifetime);
        Run(0.15);
        EXPECT_FALSE(machine->IsSpin());
        EXPECT_EQ(Events103("push_coins_reward"), c.pushCoinsReward);
        EXPECT_EQ(coins().GetLhjRatioK(), c.ratioK);
        EXPECT_EQ(coins().GetLHJPlayCountInLife(), lifetime + 1);
        EXPECT_EQ(coins().lhjPopCoinAmount, c.prize == 7 ? 75 : c.prize == 5 ? 500 : 0);
        // The spin's own sound already adds one effect, so a whistle needs at least two more than
        // before.
        const bool whistled = Effects().size() > whistles + 1 && Effects().back() == "SFX/BombWhistle";
        EXPECT_EQ(whistled, c.prize == 11) << "the super shake drops for prize 11 only";
        Run(3.0);
        EXPECT_EQ(anim->currentState(), "slot machines_idle");
    }
    for (int reel = 0; reel < 3; ++reel) EXPECT_EQ(Shown(reel), Symbol(0)) << "the last spin, prize 1";
}

TEST_F(SlotMachineTest, ShowsSymbolNineThriceForTheSuperShake) {
    Build();
    machine->Spin(11);
    Run(2.3);
    for (int reel = 0; reel < 3; ++reel) EXPECT_EQ(Shown(reel), Symbol(9));
}

TEST_F(SlotMachineTest, NoWinShowsThreeDifferentSymbols) {
    Build();
    for (int spin = 0; spin < 5; ++spin) {
        machine->Spin(10);
        Run(3.3);
        // The set alone could hold two symbols and an empty name and still have three members, so
        // empty is ruled out separately.
        std::set<std::string> shown{Shown(0), Shown(1), Shown(2)};
        EXPECT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown.count(""), 0u);
    }
}

TEST_F(SlotMachineTest, AChanceEarnedWhileSpinningWaitsForTheSpinToEnd) {
    Build();
    OnlyPrize(10);
    // With the machine idle, the chance is spent in the same call, which is why the counter reads
    // 0 and not 1.
    menu->AddLhjCount();
    EXPECT_TRUE(machine->IsSpin());
    EXPECT_EQ(menu->lhjCountText->text, "×0");
    Run(1.0);
    menu->AddLhjCount();
    EXPECT_EQ(coins().lhjCanPlayCount, 1) << "waits";
    EXPECT_EQ(menu->lhjCountText->text, "×1");
    EXPECT_EQ(Events103("push_slot"), (std::vector<std::string>{"10"}));
    // 3.1 s after the first spin began, so its result is still up; the next 0.2 s passes 3.2 s and
    // lets the waiting chance go.
    Run(2.1);
    EXPECT_EQ(coins().lhjCanPlayCount, 1) << "the first result is still showing";
    Run(0.2);
    EXPECT_EQ(coins().lhjCanPlayCount, 0) << "played when the first spin ended";
    EXPECT_TRUE(machine->IsSpin());
    EXPECT_EQ(Events103("push_slot"), (std::vector<std::string>{"10", "10"}));
    EXPECT_EQ(coins().lhjLifePlayCount, 2);
    const std::vector<std::string>& counter = menu->lhjCountAni->history();
    EXPECT_NE(std::find(counter.begin(), counter.end(), "leftShopBtn_Appear"), counter.end());
    // Either state is accepted, as the leaving animation may or may not have run out by now.
    EXPECT_EQ(menu->lhjCountAni->currentState() == "leftShopBtn_Disappear" ||
                  menu->lhjCountAni->currentState() == "leftShopBtn_Hidden",
              true)
        << "the counter leaves once no chance waits";
}

// Whatever a spin's prize was, once it is handled a waiting chance spins,
// after the same pause: the prize "nothing" and unknown IDs too.
TEST_F(SlotMachineTest, AfterAnyPrizeThatPopsNothingTheNextWaitingChanceSpinsOneSecondLater) {
    Build();
    OnlyPrize(10);
    for (int prize : {1, 9, 10, 11, 12, 0}) {
        ASSERT_FALSE(machine->IsSpin()) << prize;
        // The chance is added to the economy directly, which starts no spin, and Spin(prize)
        // spends none. It therefore has to wait until the machine is done with the prize under
        // test.
        coins().AddLHJPlayChance();
        machine->Spin(prize);
        Run(2.25 + 0.9);
        EXPECT_EQ(coins().lhjCanPlayCount, 1) << "prize " << prize << ": its result is still showing";
        Run(0.15);
        EXPECT_EQ(coins().lhjCanPlayCount, 0) << "prize " << prize << ": the waiting chance was not played";
        EXPECT_TRUE(machine->IsSpin()) << prize;
        Run(3.5);  // that spin (prize 10) ends and nothing more waits
    }
}

TEST_F(SlotMachineTest, TheJackpotClearsTheCourtAndTheNextChanceWaitsForTheLevel) {
    Build();
    OnlyPrize(2);
    menu->AddLhjCount();
    Run(2.25);
    for (int reel = 0; reel < 3; ++reel) EXPECT_EQ(Shown(reel), Symbol(1));
    EXPECT_EQ(machine->lhjAni->currentState(), "slot machines_jackpot");
    Run(0.9);
    EXPECT_FALSE(coins().IsClearingCourt());
    Run(0.15);
    EXPECT_TRUE(coins().IsClearingCourt()) << "one second after the reels stop";
    EXPECT_FALSE(machine->IsSpin());

    // Changed before the next chance, or the spin after the level-up would be a jackpot again.
    OnlyPrize(10);
    menu->AddLhjCount();
    Run(5);
    EXPECT_EQ(coins().lhjCanPlayCount, 1) << "no spin during the court clear";
    EXPECT_FALSE(machine->IsSpin());

    // The board's sweep ends: the level rises and the waiting chance spins.
    coins().EndClearCourt();
    coins().LevelUp();
    EXPECT_EQ(coins().userLevel, 2);
    EXPECT_EQ(coins().lhjCanPlayCount, 0);
    EXPECT_TRUE(machine->IsSpin());
}

// The spent chance and the drawn prize are stored together when a spin
// starts; a launch that finds such a spin unpaid shows and pays it before
// any new spin, without spending another chance.
TEST_F(SlotMachineTest, ASpinStartedButNotPaidBeforeTheRunEndedIsPaidOnTheNextLaunchFirst) {
    Build();
    OnlyPrize(7);
    // Two chances are given so that one is left after the spin starts. A relaunch that wrongly
    // spent another would show as 0.
    coins().AddLHJPlayChance(2);
    menu->StartLHJGame();
    ASSERT_TRUE(machine->IsSpin());
    EXPECT_EQ(coins().GetPendingLHJSpin(), 7);
    EXPECT_EQ(coins().lhjCanPlayCount, 1);
    Run(1.0);  // the run ends while the reels turn

    env.Restart();
    SetUp();  // the economy and the audio of a new launch
    // New spins can only draw 10 from here, so the 7 that turns up must have come from the stored
    // spin.
    OnlyPrize(10);  // what new spins would draw
    Build();
    EXPECT_TRUE(machine->IsSpin()) << "the unpaid spin turns again";
    EXPECT_EQ(machine->rewardID, 7);
    EXPECT_EQ(coins().lhjCanPlayCount, 1) << "its chance was spent once";
    Run(3.3);
    EXPECT_EQ(coins().lhjPopCoinAmount, 75) << "prize 7 paid";
    EXPECT_EQ(coins().GetLHJPlayCountInLife(), 1);
    // Still one although a chance is waiting: the repeated spin is not counted as a new start, and
    // no other has begun.
    EXPECT_EQ(coins().GetLHJSpinsStartedInLife(), 1);
    EXPECT_EQ(coins().GetPendingLHJSpin(), 0);
}

TEST_F(SlotMachineTest, TheSixthPlayOfALifetimeAsksForARating) {
    Build();
    engine::GameObject* rating = engine::GameObject::Create("RatingPanel");
    rating->SetActive(false);
    menu->ratingPanel = rating;
    // Four finished plays are stored, so the loop's three spins are the fifth, sixth and seventh.
    env.settings().SetInt("lhj_life_play_countin_life", 4);
    for (int play = 5; play <= 7; ++play) {
        machine->Spin(10);
        Run(3.3);
        EXPECT_EQ(coins().GetLHJPlayCountInLife(), play);
        EXPECT_EQ(rating->activeSelf(), play == 6) << "after play " << play;
        // Hidden again after each play, so that the seventh would be caught if it also asked.
        rating->SetActive(false);
    }
}

TEST_F(SlotMachineTest, TheMiddleBarSpansTheProjectedBoard) {
    struct Case {
        float parentWidth, lowX, width;
    };
    // The width is twice the distance from the anchor to the parent's middle, divided by 1.5768,
    // and kept between 404 and 500. A low x of 200 gives 680 / 1.5768, about 431; 400 gives about
    // 178 and is raised to 404, and 0 gives about 685 and is cut to 500.
    const Case cases[] = {{1080, 200, (540 - 200) * 2 / 1.5768f}, {1080, 400, 404}, {1080, 0, 500}, {1080, 540, 404}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(NewSlotMachine::MiddleBarWidth(c.parentWidth, c.lowX), c.width);

    // At start the machine measures its canvas and the anchor seen by the main camera.
    engine::Screen::Set(1080, 1920);
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    // The camera is tagged and placed before Build(), because the machine takes its measure once
    // at start from the main camera.
    cam->tag = "MainCamera";
    cam->transform().SetPosition({3.6f, 0.5f, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    Build();
    const float s = camera->WorldToScreenPoint(machine->lowPosition->transform().position()).x;
    auto* parent = machine->transform().parent()->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(machine->middleRedObj->rectTransform().sizeDelta.x,
                    NewSlotMachine::MiddleBarWidth(parent->size().x, s));
    EXPECT_GT(machine->middleRedObj->rectTransform().sizeDelta.x, 404) << "not clamped here";
    EXPECT_LT(machine->middleRedObj->rectTransform().sizeDelta.x, 500);
}

}  // namespace
