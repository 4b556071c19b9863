// The duration of a calculation run for the beep after a long run and for
// ZEIT: the longer of the wall-clock time and the GUI kit's clock. The
// kit's headless clock moves only when driven, so a run driven there is
// timed by it, and a run in real time by the wall clock.
#pragma once

#include "platform/kit/Inject.h"

#include <algorithm>
#include <chrono>

class CalcClock {
public:
    CalcClock() : mWall(std::chrono::steady_clock::now()), mKit(kit::ClockNow()) {}

    long long ElapsedMs() const
    {
        using std::chrono::duration_cast;
        const auto wall = duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - mWall);
        return std::max<long long>(wall.count(), kit::ClockNow() - mKit);
    }

private:
    std::chrono::steady_clock::time_point mWall;
    long long mKit;
};
