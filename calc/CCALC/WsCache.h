// The one-entry caches of the water and steam library. Each remembers the
// two arguments of its last call; a call whose arguments both lie within
// 1e-6 (absolute) of them is a hit and reuses the stored result. Every call,
// hit or miss, then stores its own arguments, so a run of calls that each
// move less than 1e-6 from the previous one keeps the first result: the
// drift is bounded by the step, not by the total change. Callers that step
// in such small increments must not rely on the cache tracking them.
// The caches are per thread and start at (0, 0).
#pragma once

#include <cmath>

namespace ws {

template <typename Result>
struct OneEntryCache {
    double x = 0, y = 0;  // arguments of the last call
    Result result{};

    bool Hit(double x1, double y1) const
    {
        return std::fabs(x1 - x) < 1e-6 && std::fabs(y1 - y) < 1e-6;
    }

    void Store(double x1, double y1, Result r)
    {
        x = x1;
        y = y1;
        result = r;
    }
};

} // namespace ws
