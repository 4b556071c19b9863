// ScopedTimeZone: sets the process's time zone (TZ) for one test and puts
// back what was there when it ends, so a later test in the same process, and
// the long-lived helper processes started from it, see the zone they expect.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace zlxtest {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            mSaved = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (mSaved)
            setenv("TZ", mSaved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> mSaved;
};

} // namespace zlxtest
