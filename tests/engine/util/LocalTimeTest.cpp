/*
 * Tests LocalTime, which pairs a UTC instant with a fixed offset. Its round-trip text shows the
 * wall-clock time at that offset with seven fraction digits and a signed hours:minutes offset.
 * Ticks counts 100-nanosecond units of that same wall-clock time from the year one. Now takes its
 * offset from the process's TZ setting, which the guard class swaps in and restores so other tests
 * see the original zone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/util/LocalTime.h"

namespace Pelmora2D {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// The day and time of day make the UTC instant itself; the offset is stored beside it and only
// applied when the local form is shown or counted.
LocalTime At(sys_days day, system_clock::duration timeOfDay, seconds offset) {
    return LocalTime{system_clock::time_point(day.time_since_epoch() + timeOfDay), offset};
}

TEST(LocalTimeTest, RoundTripFormShowsLocalTimeWithSevenFractionDigitsAndOffset) {
    const auto day = sys_days{2024y / May / 6};
    const auto time = 11h + 45min + 12s + 123456789ns;  // the last two digits are below one tick
    struct Case {
        seconds offset;
        const char* expected;
    } cases[] = {
        {2h, "2024-05-06T13:45:12.1234567+02:00"},
        {0s, "2024-05-06T11:45:12.1234567+00:00"},
        {-(5h + 30min), "2024-05-06T06:15:12.1234567-05:30"},
        {13h, "2024-05-07T00:45:12.1234567+13:00"},
        {-12h, "2024-05-05T23:45:12.1234567-12:00"},
    };
    // The +13:00 offset carries 11:45 UTC into the next day and -12:00 carries it back into the
    // previous one, so the date changes with the offset.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(At(day, time, c.offset).ToRoundTripString(), c.expected);
    }
    // 999999999 ns is cut to 9999999 ticks rather than rounded, so the text stays in the old year
    // instead of rolling to midnight.
    EXPECT_EQ(At(sys_days{2023y / December / 31}, 23h + 59min + 59s + 999999999ns, 0s).ToRoundTripString(),
              "2023-12-31T23:59:59.9999999+00:00");
    EXPECT_EQ(At(sys_days{2024y / February / 29}, 0s, 0s).ToRoundTripString(),
              "2024-02-29T00:00:00.0000000+00:00");
}

TEST(LocalTimeTest, TicksCountLocalWallClockFromTheYearOne) {
    // The first case gives the tick count of midnight on 1970-01-01, which the later cases build
    // on.
    EXPECT_EQ(At(sys_days{1970y / January / 1}, 0s, 0s).Ticks(), 621355968000000000);
    // The offset moves the wall clock: 1 h + 1 s = 3601 s = 36010000000 ticks, and 150 ns adds one
    // tick, the remaining 50 ns being dropped.
    EXPECT_EQ(At(sys_days{1970y / January / 1}, 1s + 150ns, 1h).Ticks(), 621355968000000000 + 36010000001);
    EXPECT_EQ(At(sys_days{2024y / May / 6}, 0s, 0s).Ticks(), 638505504000000000);
}

// Restores the process's time zone when the test ends.
class TimeZoneGuard {
public:
    explicit TimeZoneGuard(const char* zone) {
        // The previous value is copied before setenv runs, because the pointer getenv returned may
        // no longer hold it afterwards.
        if (const char* previous = std::getenv("TZ")) {
            previous_ = previous;
        }
        setenv("TZ", zone, 1);
        // tzset makes the C library reread TZ; without it a cached zone could still be in use.
        tzset();
    }
    ~TimeZoneGuard() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty when TZ was unset at the start, so the destructor removes it instead of setting it to
    // an empty value.
    std::optional<std::string> previous_;
};

TEST(LocalTimeTest, NowTakesTheOffsetOfTheProcessTimeZone) {
    {
        // In the POSIX form the sign is reversed, so "-3" means UTC+3.
        TimeZoneGuard zone("XYZ-3");  // POSIX form: three hours east of UTC
        EXPECT_EQ(LocalTime::Now().Offset, 3h);
    }
    {
        // By the same rule "+4:30" lies west of UTC and yields a negative offset.
        TimeZoneGuard zone("XYZ+4:30");
        LocalTime now = LocalTime::Now();
        EXPECT_EQ(now.Offset, -(4h + 30min));
        EXPECT_NE(now.ToRoundTripString().find("-04:30"), std::string::npos);
    }
}

}  // namespace
}  // namespace Pelmora2D
