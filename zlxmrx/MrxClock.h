// Transient gas simulation: the clock. The date and the time of day with
// hundredths of a second for the headers, and a monotonic clock for the
// run time, so that a run over midnight is timed right. Tests set their own.
#pragma once

#include <cstdint>
#include <functional>

struct MrxStamp {
    int32_t day = 0, month = 0, year = 0;
    int32_t hour = 0, minute = 0, second = 0, hundredths = 0;
};

struct MrxClock {
    std::function<MrxStamp()> now;       // local date and time of day
    std::function<double()> elapsed;     // seconds on a monotonic clock
};

// The system's clocks.
MrxClock MrxSystemClock();
