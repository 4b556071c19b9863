// Dates of the engine: YYYYMMDD texts and day numbers counted from
// 30 December 1899 (day 0, no date), Gregorian calendar throughout.
#include "SOURCE/tables/Dbf.h"

#include "SOURCE/base/DateTexts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int32_t kDay1970 = 25569;

// Like atoi on at most `n` characters from `p` (the text may end sooner).
int PartValue(const char* p, size_t n)
{
    char part[8] = {};
    size_t len = 0;
    while (len < n && len < sizeof part - 1 && p[len]) {
        part[len] = p[len];
        ++len;
    }
    return std::atoi(part);
}

// No date: only blanks, points, tabs, line ends and zeros. A date of all
// zeros is how some writers leave a date empty.
bool NoDate(const char* text)
{
    for (; *text; ++text)
        if (!std::strchr(" .\t\r\n0", *text))
            return false;
    return true;
}

// The value of `n` decimal digits, or -1 when one of them is no digit.
int Digits(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned digit = unsigned(static_cast<unsigned char>(p[i]) - '0');
        if (digit > 9)
            return -1;
        v = v * 10 + int(digit);
    }
    return v;
}

// Year, month and day of a count of days since 1 January 1970.
void CivilFromDays(int64_t z, int& y, int& m, int& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

} // namespace

int32_t dbfdayno(const char* text)
{
    if (!text || NoDate(text))
        return 0;
    // Eight digits, as a date field holds them, are taken directly; any
    // other text part by part like atoi.
    int Y = Digits(text, 4);
    int M = Y >= 0 ? Digits(text + 4, 2) : -1;
    int D = M >= 0 ? Digits(text + 6, 2) : -1;
    if (D < 0) {
        const size_t n = std::strlen(text);
        Y = PartValue(text, 4);
        M = n > 4 ? PartValue(text + 4, 2) : 0;
        D = n > 6 ? PartValue(text + 6, 2) : 0;
    }
    const int a = (M - 14) / 12;
    return D + (Y + a - 1600) * 1461 / 4 + (M - 12 * a - 2) * 367 / 12 - ((Y + a - 1500) / 100) * 3 / 4 - 109542;
}

char* dbfdatestr(int32_t day, char* buf)
{
    if (day == 0) {
        *buf = '\0';
        return buf;
    }
    int y = 0, m = 0, d = 0;
    CivilFromDays(int64_t(day) - kDay1970, y, m, d);
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d", y, m, d);
    std::snprintf(buf, 9, "%.8s", text);
    return buf;
}

int32_t dbftoday()
{
    const auto seconds = static_cast<int64_t>(GetLocalTimeMs() / 1000.0);
    return int32_t(seconds / 86400 + kDay1970);
}
