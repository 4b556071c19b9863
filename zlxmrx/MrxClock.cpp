// Transient gas simulation: the system's clocks.
#include "zlxmrx/MrxClock.h"

#include <chrono>
#include <ctime>

namespace {

MrxStamp LocalNow()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto fraction = duration_cast<milliseconds>(now.time_since_epoch()) % 1000;
    std::tm local{};
    if (const std::tm* t = std::localtime(&seconds))
        local = *t;
    MrxStamp s;
    s.day = local.tm_mday;
    s.month = local.tm_mon + 1;
    s.year = local.tm_year + 1900;
    s.hour = local.tm_hour;
    s.minute = local.tm_min;
    s.second = local.tm_sec;
    s.hundredths = static_cast<int32_t>(fraction.count() / 10);
    return s;
}

double Monotonic()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

MrxClock MrxSystemClock()
{
    return {LocalNow, Monotonic};
}
