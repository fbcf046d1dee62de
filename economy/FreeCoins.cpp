/*
 * Turns elapsed clock ticks into capped coin grants. The only state kept here is the stored start
 * time: StartCountdown and each due CountdownPass write it, and Settle reads and empties it. The
 * caller holds the next due time and adds the coins to the balance itself.
 */
#include "economy/FreeCoins.h"

#include <algorithm>
#include <string>

#include "common/Log.h"
#include "platform/DateTime.h"
#include "platform/Platform.h"

namespace {
// Whole seconds from `from` to `to`, truncated toward zero.
int64_t SecondsBetween(int64_t from, int64_t to) { return (to - from) / platform::kTicksPerSecond; }

// With a balance of 28, 5 earned coins become 2; with 35 the difference is -5 and the outer max
// makes it 0, so a grant never takes coins away.
int Capped(int64_t add, int balance) {
    return static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(add, FreeCoins::MinCoinAmount - balance)));
}
}  // namespace

std::optional<int> FreeCoins::Settle(int balance, int64_t now) {
    platform::SettingsStore& store = platform::Settings();
    const std::string lastTimeStr = store.GetString(kFreeCoinRefreshTime, "");
    Log::print("lastTimeStr", lastTimeStr);
    if (lastTimeStr.empty()) return std::nullopt;
    const std::optional<int64_t> last = platform::ParseTicks(lastTimeStr);
    const int64_t elapsed = last ? SecondsBetween(*last, now) : 0;
    // 65 s give 3 coins and the odd 5 s are dropped; a clock that went backwards gives 0.
    const int64_t earned = elapsed < 1 ? 0 : elapsed / kFreeCoinSeconds;
    // Emptied even when nothing was earned, so the same stretch of time cannot be paid twice.
    store.SetString(kFreeCoinRefreshTime, "");
    return Capped(earned, balance);
}

int64_t FreeCoins::StartCountdown(int64_t now) {
    platform::Settings().SetString(kFreeCoinRefreshTime, platform::TicksText(now));
    return now + kFreeCoinSeconds * platform::kTicksPerSecond;
}

FreeCoins::Pass FreeCoins::CountdownPass(int balance, int64_t now, int64_t next) {
    Pass pass{.next = next};
    const int64_t s = SecondsBetween(now, next);
    // 45 s overdue gives 45 / 20 + 1 = 3: the grant that was due and two more since.
    const int64_t add = s >= 0 ? 1 : (-s) / kFreeCoinSeconds + 1;  // overdue grants are caught up
    pass.secondsLeft = std::max<int64_t>(0, s);
    if (pass.secondsLeft == 0) {
        pass.due = true;
        pass.add = Capped(add, balance);
        platform::Settings().SetString(kFreeCoinRefreshTime, platform::TicksText(now));
        pass.next = now + kCountdownRestartSeconds * platform::kTicksPerSecond;
    }
    return pass;
}
