// What the economy tells the board and the HUD above it. CoinCtrl raises
// these at the moment the change happens; the board manager and the HUD
// subscribe while they live (with no board scene loaded nobody listens and
// the economy's own bookkeeping still happens).
//
//   balance_ = EconomyEvents::BalanceChanged.Subscribe([this] { UpdateUI(); });
#pragma once

#include "engine/Event.h"

struct EconomyEvents {
    // The coin balance changed (AddCoin, UseCoin).
    static engine::ProcessEvent<> BalanceChanged;
    // The waiting slot chances changed (AddLHJPlayChance, UseLHJPlayChance).
    static engine::ProcessEvent<> SlotChancesChanged;
    // The jackpot: the board runs the clean court, which ends in LevelUp.
    static engine::ProcessEvent<> ClearCourtWon;
    // A slot prize was applied: the board pops its pieces, if any, and then
    // lets the next spin start.
    static engine::ProcessEvent<> PopPrizes;
    // A fruit prize: the board drops the fruit's piece (fruit ID 1..23).
    static engine::ProcessEvent<int> FruitWon;
    // A super-shake prize: the board drops the super-shake piece.
    static engine::ProcessEvent<> SuperShakeWon;
    // A reward ID joined the cash-reward queue: the board drains the queue.
    static engine::ProcessEvent<> RewardQueued;
    // LevelUp raised the player's level to this: the HUD shows it.
    static engine::ProcessEvent<int> LevelRaised;
    // LevelUp zeroed the court counters: the board removes every piece, lays a
    // pre-coin layout and restarts the pusher and the collect box.
    static engine::ProcessEvent<> CourtReset;
};
