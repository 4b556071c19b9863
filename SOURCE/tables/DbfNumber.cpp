// Number formatting into N fields with the overflow rule and its warning.
#include "SOURCE/tables/DbfNumber.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/NetworkHooks.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/tables/DbfDialogs.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// The network for which the user switched the overflow warning off (third
// button); the warning stays off while that network is open.
std::mutex gWarnOffMutex;
std::string gWarnOffNet;

std::string OpenNetName()
{
    return BaseIsNetworkOpen() ? std::string(CurNetworkHooks().NetName()) : std::string();
}

bool WarningSwitchedOff()
{
    const std::string net = OpenNetName();
    std::lock_guard lock(gWarnOffMutex);
    return !net.empty() && net == gWarnOffNet;
}

void WarnOverflow(const dfile* d, const fld_des& f, const char* printed)
{
    if (!IsApplThread() || gUnattendedRun || WarningSwitchedOff())
        return;
    const int answer = BaseAsk(GetStr1(215), nullptr, GetStr2(3220), nullptr, GetStr3(2834), printed, f.name,
                               d->file_name);
    if (answer == 2) {
        const std::string net = OpenNetName();
        std::lock_guard lock(gWarnOffMutex);
        gWarnOffNet = net;
    }
}

void PutZero(char* p, int len, int dec)
{
    std::string zero = "0";
    if (dec > 0)
        zero.append(".").append(size_t(dec), '0');
    if (int(zero.size()) <= len)
        std::memcpy(p + len - int(zero.size()), zero.data(), zero.size());
}

bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// strtod on a copy that ends where the field ends.
double ParseSlowly(const char* p, size_t len)
{
    char text[96];
    std::string longText;
    const char* src = text;
    if (len < sizeof text) {
        std::memcpy(text, p, len);
        text[len] = '\0';
    } else {
        longText.assign(p, len);
        src = longText.c_str();
    }
    return std::strtod(src, nullptr);
}

} // namespace

double DbfParseNumber(const char* p, size_t len)
{
    const char* const end = p + len;
    const char* q = p;
    while (q < end && IsSpace(*q))
        ++q;
    // from_chars takes no plus sign; a sign of its own must follow a digit
    // or a point, else the text is left to strtod.
    if (q < end && *q == '+') {
        if (q + 1 >= end || !(std::isdigit(static_cast<unsigned char>(q[1])) || q[1] == '.'))
            return ParseSlowly(p, len);
        ++q;
    }
    double value = 0.0;
    const auto [stop, ec] = std::from_chars(q, end, value, std::chars_format::general);
    // A text without a number (such as the stars other writers put into an
    // empty field) reads as 0, as strtod reads it.
    if (ec == std::errc::invalid_argument)
        return 0.0;
    // Hexadecimal numbers and numbers beyond the double range go the slow
    // way, which reads them as strtod does.
    if (ec != std::errc() || (stop < end && std::isalnum(static_cast<unsigned char>(*stop))))
        return ParseSlowly(p, len);
    return value;
}

std::string OverflowPattern(int len, int dec, bool negative)
{
    std::string text(size_t(len > 0 ? len : 0), '9');
    if (dec > 0 && len - dec - 1 >= 0)
        text[size_t(len - dec - 1)] = '.';
    if (negative && !text.empty())
        text[0] = '-';
    return text;
}

void PutDbfNumber(dfile* d, int n, double value)
{
    const fld_des& f = d->fields[size_t(n)];
    char* p = d->RecPtr(n);
    const int len = f.fld_len;
    if (value == 0.0) {
        PutZero(p, len, f.dec_pos);
        return;
    }
    char printed[80];
    std::snprintf(printed, sizeof printed, f.val_fmt, value);
    if (value < 0 && std::atof(printed) == 0.0)
        std::snprintf(printed, sizeof printed, f.val_fmt, 0.0);
    std::string text = printed;
    if (int(text.size()) > len) {
        text = OverflowPattern(len, f.dec_pos, value < 0);
        if (static_cast<float>(std::atof(text.c_str())) != static_cast<float>(value)) {
            ++d->overflows;
            TraceMsg(0, "Number overflow: %s does not fit field \"%s\" (%s) of \"%s\"; stored as %s\n", printed,
                     f.name, f.val_fmt, d->file_name, text.c_str());
            WarnOverflow(d, f, printed);
        }
    }
    std::memcpy(p, text.data(), std::min(text.size(), size_t(len)));
}

uint32_t TakeDbfOverflows(dfile* d)
{
    const uint32_t n = d->overflows;
    d->overflows = 0;
    return n;
}

void ReportDbfOverflows(uint32_t count, const char* fileName)
{
    if (count == 0)
        return;
    DbfShowMessage(DbfFormat("%lu numbers did not fit their fields in \"%s\" and were stored as the largest "
                             "value of the field (nines).",
                             (unsigned long)count, fileName));
}
