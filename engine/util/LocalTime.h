#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace Pelmora2D {

// A moment with the local offset from UTC in force at it: what "the current local date and time"
// means for log lines, log file names and the start-up seed of the random generator.
struct LocalTime {
    std::chrono::system_clock::time_point Utc;
    std::chrono::seconds Offset{0};  // local minus UTC

    // Now, with the offset of the process's time zone.
    static LocalTime Now();

    // The local wall-clock time counted in 100-nanosecond ticks since 0001-01-01T00:00:00.
    std::int64_t Ticks() const noexcept;

    // Round-trip form: "2024-05-06T13:45:12.1234567+02:00" (seven fraction digits, the offset as
    // sign, hours, colon, minutes; "+00:00" for UTC).
    std::string ToRoundTripString() const;
};

}  // namespace Pelmora2D
