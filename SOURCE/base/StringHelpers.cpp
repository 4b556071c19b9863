// Text routines on zero-terminated Windows-1252 texts. Only characters
// below 128 count as white space, digits or letters.
#include "SOURCE/base/StringHelpers.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/SettingsHooks.h"
#include "platform/kit/Draw.h"
#include "platform/os/LocaleInfo.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

char gDecimalSep = '.';
char gThousandsSep = 0;

namespace {

bool IsAsciiSpace(unsigned char c)
{
    return c < 128 && std::isspace(c);
}

bool IsAsciiDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

unsigned char UpperAscii(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

bool StartsWithNoCase(const char* text, const char* prefix, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (!text[i] || UpperAscii(static_cast<unsigned char>(text[i])) !=
                            UpperAscii(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// The leading number of a text in the C locale, as atof reads it.
double AtofC(const char* text)
{
    while (IsAsciiSpace(static_cast<unsigned char>(*text)))
        ++text;
    if (*text == '+')
        ++text;
    double value = 0;
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

// Copies a result into the caller's buffer when it fits; else reports.
char* StoreResult(char* text, size_t size, const std::string& result)
{
    if (result.size() + 1 > size) {
        AssertFailed("strlen(tx) < sizeof(Buff)", __FILE__, __LINE__);
        return nullptr;
    }
    std::memcpy(text, result.c_str(), result.size() + 1);
    return text;
}

char* ReplaceAll(char* text, size_t size, const char* pattern, const char* replacement, bool noCase)
{
    const size_t patLen = std::strlen(pattern);
    if (patLen == 0)
        return text;
    std::string source(text);
    std::string pat(pattern);
    if (noCase) {
        for (char& c : source)
            c = static_cast<char>(UpperAscii(static_cast<unsigned char>(c)));
        for (char& c : pat)
            c = static_cast<char>(UpperAscii(static_cast<unsigned char>(c)));
    }
    std::string result;
    size_t from = 0;
    for (size_t at = source.find(pat); at != std::string::npos; at = source.find(pat, from)) {
        result.append(text + from, at - from);
        result.append(replacement);
        from = at + patLen;
    }
    result.append(text + from);
    return StoreResult(text, size, result);
}

// "*" any run (backtracking to the last star), "?" one character, any
// other character itself without regard to case.
bool GlobMatch(const char* p, const char* t)
{
    const char* starP = nullptr;
    const char* starT = nullptr;
    while (*t) {
        if (*p == '*') {
            starP = ++p;
            starT = t;
            continue;
        }
        const bool ok = *p == '?' || (*p && UpperAscii(static_cast<unsigned char>(*p)) ==
                                                UpperAscii(static_cast<unsigned char>(*t)));
        if (ok) {
            ++p;
            ++t;
        } else if (starP) {
            p = starP;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (*p == '*')
        ++p;
    return *p == '\0';
}

// The state of a walk over a text that holds up to two numbers.
struct TwoNumberWalk {
    int state = 0; // 0 before, 1 in the first, 2 between, 3 in the second, 4 behind
    size_t start1 = 0;
    size_t start2 = 0;
    size_t end1 = 0;
    size_t end2 = std::string::npos;
};

// Walks the text; false when a character is neither a separation nor a
// number character.
bool WalkTwoNumbers(const char* text, const char* separator, TwoNumberWalk& w)
{
    const size_t sepLen = separator ? std::strlen(separator) : 0;
    for (size_t i = 0; text[i]; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool sep = IsAsciiSpace(c) || (sepLen && StartsWithNoCase(text + i, separator, sepLen));
        const bool num = IsAsciiDigit(c) || c == '-' || c == '.' || c == ',';
        if (!sep && !num)
            return false;
        if (w.state == 0 && !sep) {
            w.state = 1;
            w.start1 = i;
        } else if (w.state == 1 && sep) {
            w.state = 2;
            w.end1 = i;
        } else if (w.state == 2 && !sep) {
            w.state = 3;
            w.start2 = i;
        } else if (w.state == 3 && sep) {
            w.state = 4;
            w.end2 = i;
        }
    }
    return true;
}

double NumberAt(const char* text, size_t start, size_t end)
{
    std::string part(text + start, end == std::string::npos ? std::strlen(text + start) : end - start);
    return AtofC(part.c_str());
}

// Inserts the separator before every third digit from the right of the
// digit run that ends at `end`, only between two digits.
std::string GroupDigits(std::string s, size_t end, char separator, bool dropLeadingBlank)
{
    long p = static_cast<long>(end) - 3;
    while (p >= 1 && IsAsciiDigit(static_cast<unsigned char>(s[p])) &&
           IsAsciiDigit(static_cast<unsigned char>(s[p - 1]))) {
        s.insert(static_cast<size_t>(p), 1, separator);
        if (dropLeadingBlank && s[0] == ' ') {
            s.erase(0, 1);
            --p;
        }
        p -= 3;
    }
    return s;
}

} // namespace

char* TrimBlanks(char* text)
{
    size_t len = std::strlen(text);
    while (len > 0 && (text[len - 1] == ' ' || text[len - 1] == '\t'))
        --len;
    text[len] = '\0';
    size_t lead = 0;
    while (text[lead] == ' ' || text[lead] == '\t')
        ++lead;
    std::memmove(text, text + lead, len - lead + 1);
    return text;
}

char* CompressBlanks(char* text, int keepOne)
{
    char* out = text;
    bool inSpace = false;
    for (const char* p = text; *p; ++p) {
        if (IsAsciiSpace(static_cast<unsigned char>(*p))) {
            if (keepOne && !inSpace)
                *out++ = ' ';
            inSpace = true;
        } else {
            *out++ = *p;
            inSpace = false;
        }
    }
    *out = '\0';
    return text;
}

int IsBlankStr(const char* text)
{
    for (; *text; ++text)
        if (!std::strchr(" .\t\r\n", *text))
            return 0;
    return 1;
}

int IsIdentChar(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

char* StripUmlauts(char* text)
{
    for (char* p = text; *p; ++p) {
        switch (static_cast<unsigned char>(*p)) {
        case 0xE4: *p = 'a'; break;
        case 0xF6: *p = 'o'; break;
        case 0xFC: *p = 'u'; break;
        case 0xC4: *p = 'A'; break;
        case 0xD6: *p = 'O'; break;
        case 0xDC: *p = 'U'; break;
        case 0xDF: *p = 's'; break;
        default: break;
        }
    }
    return text;
}

char* ToIdentifier(char* text)
{
    StripUmlauts(text);
    char* out = text;
    for (const char* p = text; *p; ++p)
        if (IsIdentChar(static_cast<unsigned char>(*p)))
            *out++ = *p;
    *out = '\0';
    return text;
}

void MakePrintable(char* bytes, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 32 || c >= 127)
            bytes[i] = '.';
    }
}

char* StripPrefixSuffix(char* text, const char* affix)
{
    const size_t n = std::strlen(affix);
    if (n == 0)
        return text;
    if (std::strncmp(text, affix, n) == 0)
        std::memmove(text, text + n, std::strlen(text + n) + 1);
    const size_t len = std::strlen(text);
    if (len >= n && std::strcmp(text + len - n, affix) == 0)
        text[len - n] = '\0';
    return text;
}

char* StrCopyN(char* dst, const char* src, size_t size)
{
    if (size == 0)
        return dst;
    std::strncpy(dst, src, size - 1);
    dst[size - 1] = '\0';
    return dst;
}

char* StrCatN(char* dst, const char* src, size_t size)
{
    if (size == 0)
        return dst;
    const size_t len = strnlen(dst, size - 1);
    const size_t room = size - 1 - len;
    const size_t n = std::min(room, std::strlen(src));
    std::memcpy(dst + len, src, n);
    dst[len + n] = '\0';
    dst[size - 1] = '\0';
    return dst;
}

void AppendChar(std::string& text, char c)
{
    text.push_back(c);
}

char* AppendCharN(char* text, char c, size_t size)
{
    const size_t len = std::strlen(text);
    if (size > 0 && len < size - 1) {
        text[len] = c;
        text[len + 1] = '\0';
    }
    return text;
}

char* StrReplaceChar(char* text, char from, char to)
{
    for (char* p = text; *p; ++p)
        if (*p == from)
            *p = to;
    return text;
}

char* StrReplaceAll(char* text, size_t size, const char* pattern, const char* replacement)
{
    return ReplaceAll(text, size, pattern, replacement, false);
}

char* StrReplaceAllNoCase(char* text, size_t size, const char* pattern, const char* replacement)
{
    return ReplaceAll(text, size, pattern, replacement, true);
}

int IsNumericEx(const char* text, int hex)
{
    bool sawDot = false;
    bool sawNonSpace = false;
    const char* p = text;
    for (; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 128)
            break;
        const bool digit = IsAsciiDigit(c) || (hex && std::isxdigit(c));
        if (!digit && !std::strchr(" +-.eEdD", c))
            break;
        if (c == '.') {
            if (sawDot)
                return 0;
            sawDot = true;
        }
        if (!hex && c == '-' && sawNonSpace)
            return 0;
        if (!IsAsciiSpace(c))
            sawNonSpace = true;
    }
    return *p == '\0' ? 1 : 0;
}

int IsNumeric(const char* text)
{
    return IsNumericEx(text, 0);
}

int IsZeroNumberText(const char* text)
{
    for (; *text; ++text)
        if (*text >= '1' && *text <= '9')
            return 0;
    return 1;
}

int KeepNumericChars(char* text)
{
    char* out = text;
    for (const char* p = text; *p; ++p)
        if (IsAsciiDigit(static_cast<unsigned char>(*p)) || *p == '+' || *p == '-' || *p == '.')
            *out++ = *p;
    *out = '\0';
    return 1;
}

char* StripTrailingZeros(char* text)
{
    const char* dot = std::strchr(text, '.');
    if (!dot)
        return text;
    const size_t dotPos = static_cast<size_t>(dot - text);
    size_t len = std::strlen(text);
    while (len > dotPos && (text[len - 1] == '0' || text[len - 1] == '.'))
        text[--len] = '\0';
    return text;
}

int SubstrToInt(const char* text, int first, int last)
{
    const int len = static_cast<int>(std::strlen(text));
    if (first < 0 || first >= len || last < first)
        return 0;
    const int n = std::min({last - first + 1, len - first, 255});
    std::string part(text + first, static_cast<size_t>(n));
    return std::atoi(part.c_str());
}

int ParseNumberPair(char* text, int* a, int* b)
{
    CompressBlanks(text, 0);
    std::string run;
    if (*text)
        for (const char* p = text + 1; IsAsciiDigit(static_cast<unsigned char>(*p)) || *p == '.'; ++p)
            run.push_back(*p);
    const size_t dot = run.find('.');
    const int first = std::atoi(run.c_str());
    const int second = dot == std::string::npos ? 0 : std::atoi(run.c_str() + dot + 1);
    if (a)
        *a = first;
    if (b)
        *b = second;
    return second;
}

int ParseNumberPairEx(char* text, int /*unused*/, int* a, int* b)
{
    return ParseNumberPair(text, a, b);
}

int ParseTwoNumbers(char* text, const char* separator, double* first, double* second)
{
    TwoNumberWalk walk;
    if (!WalkTwoNumbers(text, separator, walk))
        return 0;
    const bool secondStarted = walk.state >= 3;
    if (secondStarted && std::strchr(text, ',')) {
        // Normalise before reading: thousands separators when a "." is
        // present, decimal commas otherwise. Removing commas moves the
        // numbers, so the text is walked again.
        if (std::strchr(text, '.')) {
            char* out = text;
            for (const char* p = text; *p; ++p)
                if (*p != ',')
                    *out++ = *p;
            *out = '\0';
        } else {
            StrReplaceChar(text, ',', '.');
        }
        walk = TwoNumberWalk{};
        WalkTwoNumbers(text, separator, walk);
    }
    if (first && walk.state >= 1)
        *first = NumberAt(text, walk.start1, walk.state == 1 ? std::string::npos : walk.end1);
    if (second && walk.state >= 3)
        *second = NumberAt(text, walk.start2, walk.end2);
    return secondStarted ? 1 : 0;
}

int IsNumberPair(const char* text)
{
    std::string copy(text);
    return ParseTwoNumbers(copy.data(), nullptr, nullptr, nullptr);
}

void InitLocaleSeparators()
{
    gDecimalSep = '.';
    gThousandsSep = ',';
    if (!CurBaseSettings().UseLocalNumFormat)
        return;
    std::string decimal;
    std::string thousands;
    if (!os::UserNumberSeparators(decimal, thousands))
        return;
    if (!decimal.empty())
        gDecimalSep = decimal[0];
    // The C locale has no thousands separator; "," stays then.
    if (!thousands.empty())
        gThousandsSep = thousands[0];
}

char* ApplyDecimalSeparator(double /*value*/, char* text)
{
    if (!gThousandsSep)
        InitLocaleSeparators();
    return StrReplaceChar(text, '.', gDecimalSep);
}

char* RemoveGrouping(char* text)
{
    const BaseSettings settings = CurBaseSettings();
    if (!settings.ResolveTagFields)
        return text;
    if (!gThousandsSep)
        InitLocaleSeparators();
    if (settings.UseThousandSeparators) {
        char* out = text;
        for (const char* p = text; *p; ++p)
            if (*p != gThousandsSep)
                *out++ = *p;
        *out = '\0';
    }
    return StrReplaceChar(text, ',', '.');
}

char* FormatDoubleGrouped(double value, char* text, size_t size, const char* format)
{
    if (!gThousandsSep)
        InitLocaleSeparators();
    if (size == 0)
        return text;
    const size_t fmtLen = std::strlen(format);
    if (fmtLen > 0 && format[fmtLen - 1] == 's') {
        text[0] = '\0';
        return text;
    }
    char buf[512];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(buf, sizeof buf, format, value);
#pragma GCC diagnostic pop
    std::string s(buf);
    if (s.find('.') == std::string::npos)
        return StrCopyN(text, s.c_str(), size);
    if (const BaseSettings settings = CurBaseSettings(); settings.UseLocalNumFormat && settings.ResolveTagFields)
        for (char& c : s)
            if (c == '.')
                c = gDecimalSep;
    const size_t dec = s.rfind(gDecimalSep);
    const size_t q = (dec != std::string::npos && dec != 0) ? dec : s.size();
    std::string grouped = GroupDigits(s, q, gThousandsSep, true);
    return StrCopyN(text, (grouped.size() < size ? grouped : s).c_str(), size);
}

char* FormatFloatGrouped(float value, char* text, size_t size, const char* format)
{
    return FormatDoubleGrouped(static_cast<double>(value), text, size, format);
}

char* FormatFloatNoDecimals(float value, char* text, size_t size)
{
    return TrimBlanks(FormatFloatGrouped(value, text, size, "%.0f"));
}

char* FormatIntSep(int32_t value, char* text, size_t size, char separator)
{
    std::string s = std::to_string(value);
    return StrCopyN(text, GroupDigits(s, s.size(), separator, false).c_str(), size);
}

char* FormatIntGrouped(int32_t value, char* text, size_t size)
{
    if (!gThousandsSep)
        InitLocaleSeparators();
    return FormatIntSep(value, text, size, gThousandsSep);
}

char* FormatByteSize64(int64_t bytes, char* text)
{
    static const char* const kUnits[] = {" Bytes", " KB", " MB", " GB", " TB"};
    int64_t divisor = 1;
    int steps = 0;
    while (bytes / divisor > 10240) {
        divisor *= 1024;
        ++steps;
    }
    const char* unit = steps < 5 ? kUnits[steps] : " Mo Money";
    if (steps >= 5)
        divisor = 1;
    std::snprintf(text, 32, "%d%s", static_cast<int32_t>(bytes / divisor), unit);
    return text;
}

char* FormatByteSize(uint32_t bytes, char* text)
{
    return FormatByteSize64(static_cast<int64_t>(bytes), text);
}

char* HexDumpLine(const unsigned char* bytes, char* text, int n)
{
    n = std::clamp(n, 0, 16);
    if (std::all_of(bytes, bytes + n, [](unsigned char b) { return b == 0; }))
        return nullptr;
    char* p = text;
    for (int i = 0; i < 16; ++i)
        p += i < n ? std::snprintf(p, 4, "%02x ", bytes[i]) : std::snprintf(p, 4, "   ");
    *p++ = ' ';
    std::memcpy(p, bytes, static_cast<size_t>(n));
    MakePrintable(p, static_cast<size_t>(n));
    p[n] = '\0';
    return text;
}

int IncrementNumberSuffix(char* name, char* plain, int maxLen, int hashMode)
{
    if (static_cast<int>(std::strlen(name)) > maxLen)
        name[maxLen] = '\0';
    std::string work(name);
    TrimBlanks(work.data());
    work.resize(std::strlen(work.c_str()));
    const bool hash = hashMode && !work.empty() && work.back() == '#';
    if (hash)
        work.back() = '0';
    size_t start = work.size();
    while (start > 0 && IsAsciiDigit(static_cast<unsigned char>(work[start - 1])))
        --start;
    if (start == work.size())
        return -1;
    const int width = static_cast<int>(work.size() - start);
    const long value = std::atol(work.c_str() + start) + (hash ? 10 : 1);
    char digits[32];
    std::snprintf(digits, sizeof digits, "%0*ld", width, value);
    std::string next = work.substr(0, start) + digits;
    if (static_cast<int>(next.size()) > maxLen)
        return -1;
    if (plain)
        std::memcpy(plain, next.c_str(), next.size() + 1);
    if (hash)
        next.back() = '#'; // the "#" stays the units digit
    std::memcpy(name, next.c_str(), next.size() + 1);
    return 0;
}

char* NextLetterSuffix(char* name, int maxLen)
{
    if (IsBlankStr(name))
        return nullptr;
    std::string next(name);
    const size_t len = next.size();
    if (len >= 2 && next[len - 2] == '-' && next[len - 1] >= 'A' && next[len - 1] <= 'Y')
        ++next[len - 1];
    else
        next += "-A";
    if (static_cast<int>(next.size()) > maxLen)
        return nullptr;
    std::memcpy(name, next.c_str(), next.size() + 1);
    return name;
}

int WildcardMatch(const char* pattern, const char* text)
{
    return GlobMatch(pattern, text) ? 0 : -1;
}

int StrContainsNoCase(const char* pattern, const char* text)
{
    if (!pattern || !*pattern)
        return 1;
    char pat[512];
    char txt[512];
    StrCopyN(pat, pattern, sizeof pat);
    StrCopyN(txt, text, sizeof txt);
    OemUmlautsToAnsi(pat);
    OemUmlautsToAnsi(txt);
    for (char* p : {pat, txt})
        for (; *p; ++p)
            *p = static_cast<char>(UpperAscii(static_cast<unsigned char>(*p)));
    return std::strstr(txt, pat) ? 1 : 0;
}

size_t GotoTextLineEx(std::string& text, int n, int extend)
{
    size_t pos = 0;
    for (int line = 0; line < n; ++line) {
        const size_t lf = text.find('\n', pos);
        if (lf == std::string::npos) {
            if (!extend) {
                InternalError("No == Line", 0, __FILE__, __LINE__);
                return std::string::npos;
            }
            text.push_back('\n');
            pos = text.size();
        } else {
            pos = lf + 1;
        }
    }
    return pos;
}

const char* GotoTextLine(const char* text, int n)
{
    const char* p = text;
    for (int line = 0; line < n; ++line) {
        p = std::strchr(p, '\n');
        if (!p) {
            InternalError("No == Line", 0, __FILE__, __LINE__);
            return nullptr;
        }
        ++p;
    }
    return p;
}

int AppendToLine(std::string& text, int n, const char* format, ...)
{
    size_t at = 0;
    if (n >= 0) {
        at = GotoTextLineEx(text, n, 1);
        const size_t lf = text.find('\n', at);
        at = lf == std::string::npos ? text.size() : lf;
    }
    char buf[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    text.insert(at, buf);
    return 0;
}

void DrawTabbedText(WINDOW win, int x, int y, const char* text, int tabWidth)
{
    const int step = tabWidth > 0 ? tabWidth : 1;
    int cx = x;
    const char* part = text;
    for (;;) {
        const char* tab = std::strchr(part, '\t');
        const int len = tab ? static_cast<int>(tab - part) : static_cast<int>(std::strlen(part));
        xvt_dwin_draw_text(win, cx, y, part, len);
        if (!tab)
            return;
        const int width = xvt_dwin_get_text_width(win, part, len);
        cx = x + step * ((cx + width - x) / step + 1);
        part = tab + 1;
    }
}
