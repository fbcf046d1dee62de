#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "platform/ClockHighWaterMark.h"
#include "platform/DateTime.h"
#include "platform/DeviceClock.h"
#include "platform/FakeClock.h"
#include "platform/GameTimeClock.h"
#include "platform/MemorySettingsStore.h"
#include "platform/TrustedClock.h"
#include "tests/platform/ScopedEnv.h"

using namespace platform;
using platformtest::ScopedEnv;

namespace {

int64_t Local(int year, int month, int day, int hour = 0, int minute = 0) {
    return TicksFromCivil({.year = year, .month = month, .day = day, .hour = hour, .minute = minute}).value();
}

// A store that counts the commits that wrote the clock's high-water mark.
class CountingStore : public MemorySettingsStore {
public:
    int markWrites() const {
        int n = 0;
        for (const Changes& commit : commits()) n += static_cast<int>(commit.values.count(std::string(ClockHighWaterMark::kKey)));
        return n;
    }
};

// A monotonic clock that the test moves.
struct ManualMonotonic {
    int64_t ticks = 5'000'000'000;  // any origin
    TrustedClock::MonotonicSource Source() {
        return [this] { return ticks; };
    }
};

TEST(ClockTest, LocalTicksAndUnixMillisecondsDescribeTheSameInstant) {
    ScopedEnv tz("TZ", "EST5EDT,M3.2.0,M11.1.0");
    FakeClock clock(Local(2026, 7, 1, 8));  // 12:00 UTC
    EXPECT_EQ(clock.NowTicks(), Local(2026, 7, 1, 8));
    EXPECT_EQ(clock.UnixMs(), UnixMsFromUtcTicks(Local(2026, 7, 1, 12)));
    clock.AdvanceSeconds(0.25);
    EXPECT_EQ(clock.NowTicks(), Local(2026, 7, 1, 8) + kTicksPerSecond / 4);
    EXPECT_EQ(clock.UnixMs(), UnixMsFromUtcTicks(Local(2026, 7, 1, 12)) + 250);
    clock.SetUnixMs(0);
    EXPECT_EQ(clock.NowTicks(), Local(1969, 12, 31, 19));
}

TEST(ClockTest, DeviceClockReadsTheSystemClock) {
    DeviceClock device;
    const int64_t before = SystemUnixMs();
    const int64_t ms = device.UnixMs();
    const int64_t after = SystemUnixMs();
    EXPECT_LE(before, ms);
    EXPECT_LE(ms, after);
}

class TrustedClockTest : public ::testing::Test {
protected:
    ScopedEnv tz{"TZ", "UTC0"};
    FakeClock device{Local(2026, 3, 1, 23)};
    CountingStore store;
    ManualMonotonic monotonic;
};

TEST_F(TrustedClockTest, StartsAtDeviceTimeAndFollowsTheMonotonicClockOnly) {
    TrustedClock trusted(device, store, monotonic.Source());
    EXPECT_EQ(trusted.NowTicks(), Local(2026, 3, 1, 23));
    monotonic.ticks += 90 * kTicksPerMinute;
    device.AdvanceSeconds(-3 * 86400.0);  // the player turns the device clock back
    EXPECT_EQ(trusted.NowTicks(), Local(2026, 3, 2, 0, 30));
    device.AdvanceSeconds(30 * 86400.0);  // and then far forward
    EXPECT_EQ(trusted.NowTicks(), Local(2026, 3, 2, 0, 30));
}

TEST_F(TrustedClockTest, ANewRunNeverStartsBeforeWhatAnEarlierRunHandedOut) {
    int64_t lastSeen = 0;
    {
        TrustedClock first(device, store, monotonic.Source());
        for (int i = 0; i < 100; ++i) {
            monotonic.ticks += 37 * kTicksPerMillisecond;
            lastSeen = first.UtcTicks();
        }
        // The run ends without writing its mark on purpose (a crash).
    }
    device.AdvanceSeconds(-86400.0);
    TrustedClock second(device, store, monotonic.Source());
    const int64_t start = second.UtcTicks();
    EXPECT_GE(start, lastSeen);
    EXPECT_LE(start, lastSeen + ClockHighWaterMark::kLeadTicks);
}

TEST_F(TrustedClockTest, ADeviceClockAheadOfTheMarkWins) {
    { TrustedClock(device, store, monotonic.Source()).WriteHighWaterMark(); }
    device.AdvanceSeconds(7200);
    TrustedClock next(device, store, monotonic.Source());
    EXPECT_EQ(next.NowTicks(), Local(2026, 3, 2, 1));
}

TEST_F(TrustedClockTest, WritesTheMarkAboutOnceASecond) {
    TrustedClock trusted(device, store, monotonic.Source());
    for (int i = 0; i < 10'000; ++i) {  // ten seconds, read every millisecond
        monotonic.ticks += kTicksPerMillisecond;
        trusted.UtcTicks();
        store.Commit();  // as the frame would
    }
    EXPECT_GE(store.markWrites(), 9);
    EXPECT_LE(store.markWrites(), 11);
}

TEST_F(TrustedClockTest, WriteHighWaterMarkStoresTheCurrentInstant) {
    TrustedClock trusted(device, store, monotonic.Source());
    monotonic.ticks += 5 * kTicksPerSecond;
    trusted.WriteHighWaterMark();
    EXPECT_EQ(ClockHighWaterMark::Read(store), UtcTicksFromLocalTicks(Local(2026, 3, 1, 23)) + 5 * kTicksPerSecond);
}

TEST_F(TrustedClockTest, ADamagedMarkIsReportedAndIgnored) {
    store.SetString(ClockHighWaterMark::kKey, "yesterday");
    engine::LogCapture log;
    TrustedClock trusted(device, store, monotonic.Source());
    EXPECT_EQ(trusted.NowTicks(), Local(2026, 3, 1, 23));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, ClockHighWaterMark::kKey));
}

TEST_F(TrustedClockTest, UnixMillisecondsAdvanceWithTheTicks) {
    ScopedEnv ist("TZ", "IST-5:30");
    TrustedClock trusted(device, store, monotonic.Source());
    const int64_t ticks0 = trusted.NowTicks(), ms0 = trusted.UnixMs();
    monotonic.ticks += 1234 * kTicksPerMillisecond;
    EXPECT_EQ(trusted.NowTicks() - ticks0, 1234 * kTicksPerMillisecond);
    EXPECT_EQ(trusted.UnixMs() - ms0, 1234);
    EXPECT_EQ(trusted.UnixMs(), UnixMsFromLocalTicks(trusted.NowTicks()));
}

class GameTimeClockTest : public ::testing::Test {
protected:
    ScopedEnv tz{"TZ", "UTC0"};
    MemorySettingsStore store;
    const int64_t start = Local(2026, 3, 1, 23);
};

TEST_F(GameTimeClockTest, AdvancesExactlyWithGameTime) {
    GameTimeClock clock(start, store);
    engine::Runtime runtime;
    EXPECT_EQ(clock.NowTicks(), start);
    runtime.RunSeconds(600);
    EXPECT_EQ(clock.UtcTicks(), start + std::llround(engine::Time::time() * kTicksPerSecond));
    EXPECT_NEAR(static_cast<double>(clock.UtcTicks() - start), 600.0 * kTicksPerSecond, kTicksPerSecond / 30.0);
    EXPECT_EQ(clock.UnixMs(), UnixMsFromUtcTicks(clock.UtcTicks()));
}

TEST_F(GameTimeClockTest, ARestartedRuntimeCarriesOnWhereTheLastOneStopped) {
    GameTimeClock clock(start, store);
    int64_t end = 0;
    {
        engine::Runtime first;
        first.RunSeconds(30);
        end = clock.UtcTicks();
    }
    EXPECT_EQ(clock.UtcTicks(), end) << "stands still without a runtime";
    engine::Runtime second;
    second.RunSeconds(10);
    EXPECT_EQ(clock.UtcTicks(), end + std::llround(engine::Time::time() * kTicksPerSecond));
}

TEST_F(GameTimeClockTest, KeepsTheTrustedClocksHighWaterMark) {
    {
        GameTimeClock clock(start, store);
        engine::Runtime runtime;
        runtime.RunSeconds(86400, 10.0f);  // a simulated day, in big frames
        clock.WriteHighWaterMark();
        EXPECT_EQ(ClockHighWaterMark::Read(store), clock.UtcTicks());
    }
    FakeClock device(start);  // the real time has hardly moved
    ManualMonotonic monotonic;
    TrustedClock trusted(device, store, monotonic.Source());
    EXPECT_GE(trusted.UtcTicks(), start + 86400 * kTicksPerSecond);
}

}  // namespace
