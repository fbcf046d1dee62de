// Free coins while the balance is low: below 30 coins the player earns one
// coin every 20 s, also while the game is closed. The HUD shows and runs it
// (MainMenu: the settlement once per start, the countdown every 0.3 s); the
// rules, and the stored time coins accrue from, are here:
//
//   if (auto add = FreeCoins::Settle(balance, now)) coins.AddCoin(*add);   // coins earned while closed
//   int64_t next = FreeCoins::StartCountdown(now);                          // balance below 30
//   FreeCoins::Pass pass = FreeCoins::CountdownPass(balance, now, next);    // every 0.3 s
//   if (pass.due) coins.AddCoin(pass.add);
//   next = pass.next;
//
// Times are local ticks of the trusted clock. No grant lifts the balance
// above MinCoinAmount.
#pragma once

#include <cstdint>
#include <optional>

class FreeCoins {
public:
    static constexpr int MinCoinAmount = 30;         // free coins only below this balance
    static constexpr int64_t kFreeCoinSeconds = 20;  // seconds per free coin
    static constexpr int64_t kCountdownRestartSeconds = 21;  // seconds between grants while the countdown runs
    static constexpr double kCountdownPassSeconds = 0.3;     // seconds between two passes of the countdown
    static constexpr const char* kFreeCoinRefreshTime = "free_coin_refresh_time";  // ticks text, or empty

    // The coins earned since the stored time (one per 20 s, no more than
    // lift the balance to MinCoinAmount); the stored time is cleared. None
    // when no time was stored. A time that cannot be read earns nothing.
    static std::optional<int> Settle(int balance, int64_t now);
    // The countdown starts: coins accrue from now (stored); the first grant
    // falls due at the time given.
    static int64_t StartCountdown(int64_t now);

    // One pass of the countdown at `now`, towards the grant due at `next`.
    struct Pass {
        bool due = false;        // a grant was made (of `add` coins, which may be 0 at the cap)
        int add = 0;
        int64_t secondsLeft = 0; // whole seconds to the grant, 0 or more (the HUD shows it)
        int64_t next = 0;        // when the next grant falls due
    };
    // A grant is due when less than a second is left; overdue grants are
    // caught up. After a grant coins accrue from now (stored) and the next
    // falls due 21 s later.
    static Pass CountdownPass(int balance, int64_t now, int64_t next);
};
