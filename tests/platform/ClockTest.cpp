/*
 * Drives clocks through fake device and boot-time sources and checks the ticks and Unix
 * milliseconds they hand out. A TrustedClock chooses its start from the stored high-water mark,
 * the boot reading and the device clock, then advances with the boot-time clock alone. A run is
 * modelled by a clock's lifetime: ending it and building another on the same store is a relaunch.
 * GameTimeClock adds game time to a fixed start and keeps the same mark, so a TrustedClock can
 * take over from it. TZ is pinned wherever local and UTC time are compared.
 */
#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "platform/ClockHighWaterMark.h"
#include "platform/DateTime.h"
#include "platform/DeviceClock.h"
#include "platform/FakeBootClock.h"
#include "platform/FakeClock.h"
#include "platform/GameTimeClock.h"
#include "platform/MemorySettingsStore.h"
#include "platform/TrustedClock.h"
#include "tests/platform/ScopedEnv.h"

using namespace platform;
using platformtest::ScopedEnv;

namespace {

// Turns the date into ticks without applying a time zone, so the same helper also gives UTC ticks
// where a test passes it a UTC time.
int64_t Local(int year, int month, int day, int hour = 0, int minute = 0) {
    return TicksFromCivil({.year = year, .month = month, .day = day, .hour = hour, .minute = minute}).value();
}

// A store that counts the commits that wrote the clock's high-water mark.
class CountingStore : public MemorySettingsStore {
public:
    // Commits that write only other keys don't count.
    int markWrites() const {
        int n = 0;
        for (const Changes& commit : commits()) n += static_cast<int>(commit.values.count(std::string(ClockHighWaterMark::kKey)));
        return n;
    }
};

TEST(ClockTest, LocalTicksAndUnixMillisecondsDescribeTheSameInstant) {
    // Five hours behind UTC in winter and four from March to November. July uses the summer
    // offset, and the epoch further down the winter one: midnight UTC is 19:00 the evening before.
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
    // Read between two system readings, so the check needs no tolerance for the time the calls
    // take.
    const int64_t ms = device.UnixMs();
    const int64_t after = SystemUnixMs();
    EXPECT_LE(before, ms);
    EXPECT_LE(ms, after);
}

class TrustedClockTest : public ::testing::Test {
protected:
    // Declared first so that the zone is set before the device clock is built. Under UTC, local
    // and UTC ticks are equal, which lets the tests compare them directly.
    ScopedEnv tz{"TZ", "UTC0"};
    FakeClock device{Local(2026, 3, 1, 23)};
    CountingStore store;
    FakeBootClock boot;
};

TEST_F(TrustedClockTest, StartsAtDeviceTimeAndFollowsTheMonotonicClockOnly) {
    TrustedClock trusted(device, boot, store);
    EXPECT_EQ(trusted.NowTicks(), Local(2026, 3, 1, 23));
    boot.Advance(90 * kTicksPerMinute);
    device.AdvanceSeconds(-3 * 86400.0);  // the player turns the device clock back
    // 23:00 plus 90 minutes. The device clock ends up 27 days ahead in all, and neither change
    // shows.
    EXPECT_EQ(trusted.NowTicks(), Local(2026, 3, 2, 0, 30));
    device.AdvanceSeconds(30 * 86400.0);  // and then far forward
    EXPECT_EQ(trusted.NowTicks(), Local(2026, 3, 2, 0, 30));
}

TEST_F(TrustedClockTest, ANewRunNeverStartsBeforeWhatAnEarlierRunHandedOut) {
    int64_t lastSeen = 0;
    {
        TrustedClock first(device, boot, store);
        for (int i = 0; i < 100; ++i) {
            boot.Advance(37 * kTicksPerMillisecond);
            lastSeen = first.UtcTicks();
        }
        // The run ends without writing its mark on purpose (a crash).
    }
    device.AdvanceSeconds(-86400.0);
    TrustedClock second(device, boot, store);
    const int64_t start = second.UtcTicks();
    EXPECT_GE(start, lastSeen);
    // A stored mark may run ahead of the time handed out, so that a crash can't lose any; this
    // bounds how far ahead the next start may land.
    EXPECT_LE(start, lastSeen + ClockHighWaterMark::kLeadTicks);
}

TEST_F(TrustedClockTest, AfterARebootADeviceClockAheadOfTheMarkWins) {
    { TrustedClock(device, boot, store).WriteHighWaterMark(); }
    // The mark is at 23:00 and the device now says 01:00. After the reboot, the later of the two
    // is the start.
    device.AdvanceSeconds(7200);
    boot.Reboot();
    TrustedClock next(device, boot, store);
    EXPECT_EQ(next.NowTicks(), Local(2026, 3, 2, 1));
}

// Where the next launch starts after a run that ended at `end`: within one
// boot by the boot-time clock alone, whatever the device clock says; after a
// reboot by the device clock, never before `end`.
TEST_F(TrustedClockTest, ALaunchStartsWhereTheBootTimeClockSaysWithinABootAndNeverBackwards) {
    struct Case {
        const char* what;
        bool reboot;
        int64_t bootSeconds;    // the boot-time clock's advance between the runs (suspend included)
        int64_t deviceSeconds;  // the device clock's change between the runs
        bool cleanExit;         // the run wrote its mark at shutdown (else it was killed)
        int64_t startSeconds;   // the next run's start, seconds after the first one's last instant
    };
    // In the killed row the start is exact to the tick although no final mark was written, so it
    // has to come from the boot-time clock and not from a mark running ahead. In the last row the
    // device would give a day before the end, and the mark holds the start at the end itself.
    const Case cases[] = {
        {"device set a day forward", false, 60, 86400, true, 60},
        {"device set three days back", false, 7200, -3 * 86400, true, 7200},
        {"30 hours of suspend, device clock stopped", false, 30 * 3600, 0, true, 30 * 3600},
        {"killed, relaunched 5 s later", false, 5, 5, false, 5},
        {"reboot, device a day ahead", true, 0, 86400, true, 86400},
        {"reboot, device a day behind", true, 0, -86400, true, 0},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so that no mark carries over from the one before.
        CountingStore runStore;
        FakeClock runDevice{Local(2026, 3, 1, 23)};
        FakeBootClock runBoot;
        int64_t end = 0;
        {
            TrustedClock first(runDevice, runBoot, runStore);
            for (int i = 0; i < 600; ++i) {  // ten minutes, read every second
                runBoot.AdvanceSeconds(1);
                // Both clocks move together during the run, so only the changes made after it can
                // set them apart.
                runDevice.AdvanceSeconds(1);
                end = first.UtcTicks();
            }
            if (c.cleanExit) first.WriteHighWaterMark();
        }
        runBoot.AdvanceSeconds(c.bootSeconds);
        runDevice.AdvanceSeconds(static_cast<double>(c.deviceSeconds));
        if (c.reboot) runBoot.Reboot();
        TrustedClock next(runDevice, runBoot, runStore);
        EXPECT_EQ(next.UtcTicks(), end + c.startSeconds * kTicksPerSecond) << c.what;
    }
}

TEST_F(TrustedClockTest, WithoutABootIdentityOrAStoredBootReadingTheDeviceClockStartsNeverBackwards) {
    for (bool storedBootReading : {true, false}) {
        CountingStore runStore;
        FakeBootClock runBoot;
        if (storedBootReading) runBoot.SetBootId("");  // a platform without boot identities
        { TrustedClock(device, runBoot, runStore).WriteHighWaterMark(); }
        if (!storedBootReading) runStore.DeleteKey(ClockHighWaterMark::kBootTicksKey);  // a store of an older build
        const int64_t mark = ClockHighWaterMark::Read(runStore);
        // The mark was written at the device's own time, so these two clocks are exactly an hour
        // either side of it. The one ahead is used as it is; the one behind is held at the mark.
        FakeClock ahead{device.NowTicks()}, behind{device.NowTicks()};
        ahead.AdvanceSeconds(3600);
        behind.AdvanceSeconds(-3600);
        EXPECT_EQ(ClockHighWaterMark::StartUtcTicks(ahead, runBoot, runStore), mark + 3600 * kTicksPerSecond);
        // Asked after the later start above and still given the old mark: working out a start must
        // not store it.
        EXPECT_EQ(ClockHighWaterMark::StartUtcTicks(behind, runBoot, runStore), mark);
    }
}

TEST_F(TrustedClockTest, WritesTheMarkAboutOnceASecond) {
    TrustedClock trusted(device, boot, store);
    for (int i = 0; i < 10'000; ++i) {  // ten seconds, read every millisecond
        boot.Advance(kTicksPerMillisecond);
        trusted.UtcTicks();
        // Committing on each pass keeps the writes apart. With a single commit at the end they
        // would merge and count as one.
        store.Commit();  // as the frame would
    }
    // Ten seconds at one write a second, give or take one at either end.
    EXPECT_GE(store.markWrites(), 9);
    EXPECT_LE(store.markWrites(), 11);
}

TEST_F(TrustedClockTest, WriteHighWaterMarkStoresTheCurrentInstant) {
    TrustedClock trusted(device, boot, store);
    boot.Advance(5 * kTicksPerSecond);
    trusted.WriteHighWaterMark();
    // An explicit write stores the exact instant, with no lead added.
    EXPECT_EQ(ClockHighWaterMark::Read(store), UtcTicksFromLocalTicks(Local(2026, 3, 1, 23)) + 5 * kTicksPerSecond);
}

TEST_F(TrustedClockTest, ADamagedMarkIsReportedAndIgnored) {
    // Set before the clock is built, because that is when the mark is read; the log capture has to
    // be in place by then too.
    store.SetString(ClockHighWaterMark::kKey, "yesterday");
    engine::LogCapture log;
    TrustedClock trusted(device, boot, store);
    EXPECT_EQ(trusted.NowTicks(), Local(2026, 3, 1, 23));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, ClockHighWaterMark::kKey));
}

TEST_F(TrustedClockTest, UnixMillisecondsAdvanceWithTheTicks) {
    // Replaces the fixture's UTC. The sign in TZ is reversed, so this is 5:30 ahead of UTC, and
    // the last check would catch a conversion that mixed up local and UTC ticks.
    ScopedEnv ist("TZ", "IST-5:30");
    TrustedClock trusted(device, boot, store);
    const int64_t ticks0 = trusted.NowTicks(), ms0 = trusted.UnixMs();
    boot.Advance(1234 * kTicksPerMillisecond);
    EXPECT_EQ(trusted.NowTicks() - ticks0, 1234 * kTicksPerMillisecond);
    EXPECT_EQ(trusted.UnixMs() - ms0, 1234);
    EXPECT_EQ(trusted.UnixMs(), UnixMsFromLocalTicks(trusted.NowTicks()));
}

class GameTimeClockTest : public ::testing::Test {
protected:
    ScopedEnv tz{"TZ", "UTC0"};
    MemorySettingsStore store;
    FakeBootClock boot;
    const int64_t start = Local(2026, 3, 1, 23);
};

TEST_F(GameTimeClockTest, AdvancesExactlyWithGameTime) {
    GameTimeClock clock(start, store, boot);
    engine::Runtime runtime;
    EXPECT_EQ(clock.NowTicks(), start);
    runtime.RunSeconds(600);
    // Exact against the game time that really passed. The next check allows 1/30 s, as whole
    // frames need not add up to exactly 600 s.
    EXPECT_EQ(clock.UtcTicks(), start + std::llround(engine::Time::time() * kTicksPerSecond));
    EXPECT_NEAR(static_cast<double>(clock.UtcTicks() - start), 600.0 * kTicksPerSecond, kTicksPerSecond / 30.0);
    EXPECT_EQ(clock.UnixMs(), UnixMsFromUtcTicks(clock.UtcTicks()));
}

TEST_F(GameTimeClockTest, ARestartedRuntimeCarriesOnWhereTheLastOneStopped) {
    GameTimeClock clock(start, store, boot);
    int64_t end = 0;
    {
        engine::Runtime first;
        first.RunSeconds(30);
        end = clock.UtcTicks();
    }
    // The clock outlives the runtime here and has to keep its last reading.
    EXPECT_EQ(clock.UtcTicks(), end) << "stands still without a runtime";
    engine::Runtime second;
    second.RunSeconds(10);
    // Game time begins again at zero with the second runtime. Adding it to the original start
    // would throw the clock back, so the first runtime's time has to be carried over.
    EXPECT_EQ(clock.UtcTicks(), end + std::llround(engine::Time::time() * kTicksPerSecond));
}

TEST_F(GameTimeClockTest, KeepsTheTrustedClocksHighWaterMark) {
    {
        GameTimeClock clock(start, store, boot);
        engine::Runtime runtime;
        runtime.RunSeconds(86400, 10.0f);  // a simulated day, in big frames
        clock.WriteHighWaterMark();
        EXPECT_EQ(ClockHighWaterMark::Read(store), clock.UtcTicks());
    }
    // Neither this clock nor the boot-time clock has moved, so only the stored mark can bring the
    // next start a day forward.
    FakeClock device(start);  // the real time has hardly moved
    TrustedClock trusted(device, boot, store);
    EXPECT_GE(trusted.UtcTicks(), start + 86400 * kTicksPerSecond);
}

}  // namespace
