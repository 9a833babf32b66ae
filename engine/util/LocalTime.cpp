/*
 * Captures the current moment together with the offset that localtime_r reports. Both outputs are
 * then derived from Utc plus Offset, floored to 100-nanosecond ticks, so Ticks and
 * ToRoundTripString describe the local wall clock rather than UTC.
 */
#include "engine/util/LocalTime.h"

#include <time.h>

#include <cstdio>

namespace Pelmora2D {

namespace {

using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// Seconds from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kEpochOffsetSeconds = 62'135'596'800;

}  // namespace

LocalTime LocalTime::Now() {
    LocalTime now;
    now.Utc = std::chrono::system_clock::now();
    time_t seconds = std::chrono::system_clock::to_time_t(now.Utc);
    tm local{};
    // If localtime_r fails, Offset keeps its zero default and the moment is treated as UTC.
    if (localtime_r(&seconds, &local) != nullptr) {
        now.Offset = std::chrono::seconds(local.tm_gmtoff);
    }
    return now;
}

std::int64_t LocalTime::Ticks() const noexcept {
    auto sinceEpoch = std::chrono::floor<TickDuration>(Utc.time_since_epoch() + Offset);
    // Shifts the Unix-epoch count to year 1: the Unix epoch itself with a zero offset gives
    // 621,355,968,000,000,000.
    return sinceEpoch.count() + kEpochOffsetSeconds * 10'000'000;
}

std::string LocalTime::ToRoundTripString() const {
    using namespace std::chrono;
    auto local = floor<TickDuration>(sys_time<system_clock::duration>(Utc.time_since_epoch()) + Offset);
    // floor rather than truncation keeps the time of day non-negative before 1970, so one tick
    // before the epoch prints as 1969-12-31T23:59:59.9999999.
    auto day = floor<days>(local);
    year_month_day date{day};
    hh_mm_ss<TickDuration> time{local - day};
    long long offsetMinutes = duration_cast<minutes>(Offset).count();  // truncated toward zero
    // An offset of -3 h 30 min is -210 minutes and prints as "-03:30".
    char sign = offsetMinutes < 0 ? '-' : '+';
    if (offsetMinutes < 0) {
        offsetMinutes = -offsetMinutes;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02lld.%07lld%c%02lld:%02lld",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<long long>(time.seconds().count()),
                  static_cast<long long>(time.subseconds().count()), sign, offsetMinutes / 60,
                  offsetMinutes % 60);
    return buffer;
}

}  // namespace Pelmora2D
