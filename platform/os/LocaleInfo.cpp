// Locale facts through newlocale and nl_langinfo_l, never setlocale.
#include "platform/os/LocaleInfo.h"

#include "platform/os/CodePage.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <ctime>
#include <string_view>

namespace os {
namespace {

// The user's locale for one category, or null; the caller frees it.
locale_t UserLocale(int mask)
{
    locale_t loc = newlocale(mask, "", static_cast<locale_t>(0));
    return loc;
}

// The user's locale for dates, made once for the process: making it loads
// the locale's files, which costs far more than the date text, and every
// trace message header asks for one.
locale_t UserTimeLocale()
{
    static const locale_t loc = UserLocale(LC_TIME_MASK);
    return loc;
}

} // namespace

bool UserNumberSeparators(std::string& decimal, std::string& thousands)
{
    locale_t loc = UserLocale(LC_NUMERIC_MASK);
    if (loc == static_cast<locale_t>(0))
        return false;
    decimal = Utf8ToCp1252(nl_langinfo_l(RADIXCHAR, loc));
    thousands = Utf8ToCp1252(nl_langinfo_l(THOUSEP, loc));
    freelocale(loc);
    return true;
}

std::string UserShortDate()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return UserShortDate(local);
}

std::string UserShortDate(const std::tm& date)
{
    const locale_t loc = UserTimeLocale();
    if (loc == static_cast<locale_t>(0))
        return {};
    char buf[256];
    size_t n = strftime_l(buf, sizeof buf, nl_langinfo_l(D_FMT, loc), &date, loc);
    return Utf8ToCp1252(std::string(buf, n));
}

bool UserDateLocaleChosen()
{
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value)
            continue;
        const std::string_view locale(value);
        return locale != "C" && locale != "POSIX" && locale.substr(0, 2) != "C.";
    }
    return false;
}

} // namespace os
