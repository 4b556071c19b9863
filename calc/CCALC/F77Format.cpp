// Format interpreter of the formatted I/O run time: initialisation of a
// unit's format state, the control edits (literals, Hollerith, X, T, /, :,
// P, S, B, $), groups with repeat counts, format reversion, the reading of
// data edit descriptors, and the numbered format tables.
//
// Errors in a format are reported with the format text and a "<<?>>" marker
// and interpretation goes on. Four faults that would otherwise loop or run
// out of bounds end the calculation through the fatal path: groups nested
// beyond level 7, a group asked to run more than FCRT_MAX_GROUP_RUNS times
// in all, an integer width of 128 or more (checked in the output editing),
// and items left over when the format has no data descriptor to give them.
#include "calc/CCALC/F77Format.h"

#include <cctype>

namespace {

// A descriptor read once with a repeat count is handed out again; the cache
// is shared by input and output and cleared by every format initialisation.
FcrtEditDesc gCachedDesc;
int32_t gRepeatLeft = 0;

// The format text of the last f_fmtref and its label.
const char* gLabelFormat = nullptr;
int32_t gLabel = 0;

constexpr int32_t kNumberCap = 100000000;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

char Upper(char c)
{
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

void SkipBlanks(const char*& c)
{
    while (*c == ' ' || *c == '\t')
        ++c;
}

// An unsigned number whose digits may be separated by blanks; trailing
// blanks are skipped too. Large values are capped, never overflowed.
bool ReadDigits(const char*& c, int32_t& value)
{
    bool any = false;
    value = 0;
    while (IsDigit(*c) || *c == ' ' || *c == '\t') {
        if (IsDigit(*c)) {
            any = true;
            if (value < kNumberCap)
                value = value * 10 + (*c - '0');
        }
        ++c;
    }
    return any;
}

// An optional sign and digits, as before a control edit or descriptor.
bool ReadNumber(const char*& c, int32_t& value)
{
    bool negative = false;
    if (*c == '+' || *c == '-') {
        negative = *c == '-';
        ++c;
        SkipBlanks(c);
        if (!IsDigit(*c))
            f_error("illegal '+-' in format", c);
    }
    const bool any = ReadDigits(c, value);
    if (negative)
        value = -value;
    return any || negative;
}

[[noreturn]] void FormatFatal(const std::string& text, const char* position)
{
    f_error(text, position);
    f_fatal(text);
}

const char* PrematureEnd(bool writing)
{
    return writing ? "premature end of format w/WRITE" : "premature end of format w/READ";
}

void Literal(FcrtUnit& u, const char*& c, bool writing)
{
    const char delim = *c++;
    if (!writing)
        f_warning("apostrophe edit skipped on input", c - 1);
    while (true) {
        if (*c == '\0') {
            f_error(PrematureEnd(writing), c);
            return;
        }
        if (*c == delim) {
            if (c[1] != delim) {
                ++c;
                return;
            }
            ++c;
        }
        if (writing)
            FcrtStoreChar(u, *c);
        ++c;
    }
}

void Hollerith(FcrtUnit& u, const char*& c, int32_t count, bool writing)
{
    if (count < 1)
        f_error("field width must be > 0", c);
    ++c;
    if (!writing && count > 0)
        f_warning("Hollerith edit skipped on input", c - 1);
    for (int32_t i = 0; i < count; ++i) {
        if (*c == '\0') {
            f_error("premature end of format w/Hollerith field", c);
            return;
        }
        if (writing)
            FcrtStoreChar(u, *c);
        ++c;
    }
}

void Dollar(FcrtUnit& u)
{
    if (u.flags & FCRT_CARRIAGE_CONTROL) {
        if (u.buf && u.buf[0] != '0' && u.buf[0] != '1')
            u.buf[0] = '$';
    } else {
        // Without carriage control "$" means what it means to a reader of
        // the format: the record ends without a line end.
        u.noLineEnd = true;
    }
}

// T, TL, TR and TT moves; the cursor stands on the "T".
void Tab(FcrtUnit& u, const char*& c)
{
    ++c;
    char kind = 'T';
    const char next = Upper(*c);
    if (next == 'L' || next == 'R' || next == 'T') {
        kind = next;
        ++c;
    } else if (!IsDigit(*c) && *c != ' ') {
        f_warning("illegal char in T edit", c);
        if (*c)
            ++c;
        return;
    }
    int32_t n = 0;
    ReadDigits(c, n);
    if (!u.buf)
        return;
    char* last = u.end > u.buf ? u.end - 1 : u.buf;
    const int32_t recl = static_cast<int32_t>(u.end - u.buf);
    if (kind == 'L') {
        u.cur = (u.cur - u.buf) > n ? u.cur - n : u.buf;
    } else if (kind == 'R') {
        u.cur = (last - u.cur) > n ? u.cur + n : last;
    } else {
        // n may be near 10^9, so TT's column 8n is formed in 64 bits.
        const int64_t column = kind == 'T' && next == 'T' ? int64_t{8} * n : n;
        u.cur = column >= recl ? last : u.buf + (column > 0 ? column - 1 : 0);
    }
}

void BlankMode(FcrtFmtState& f, const char*& c)
{
    ++c;
    const char mode = Upper(*c);
    if (mode == 'N')
        f.modes &= ~FCRT_MODE_BZ;
    else if (mode == 'Z')
        f.modes |= FCRT_MODE_BZ;
    else
        f_warning("expecting 'N' or 'Z' following 'B' edit", c);
    if (*c)
        ++c;
}

void SignMode(FcrtFmtState& f, const char*& c)
{
    ++c;
    if (Upper(*c) == 'P') {
        f.modes |= FCRT_MODE_SP;
        ++c;
        return;
    }
    if (Upper(*c) == 'S')
        ++c;
    f.modes &= ~FCRT_MODE_SP;
}

} // namespace

const char* f_fmtref(int32_t label, const FcrtFmtLabel* table)
{
    for (const FcrtFmtLabel* entry = table; entry && entry->label != 0; ++entry) {
        if (entry->label == label) {
            gLabel = label;
            gLabelFormat = entry->format;
            FcrtCurLabel = label;
            return entry->format;
        }
    }
    f_fatal("format reference wasn't found for '" + std::to_string(label) + "'");
}

void f_fmtinit(int unit, const char* format)
{
    FcrtUnit& u = FcrtUnitTable[unit];
    gRepeatLeft = 0;
    const char* p = format;
    if (p)
        SkipBlanks(p);
    if (!p || *p == '\0')
        f_fatal("missing format in read/write initialization for unit " + std::to_string(unit));
    if (*p != '(')
        f_fatal("expecting '(' for format beginning: " + std::string(p).substr(0, 20));
    if (!u.fmt)
        u.fmt = std::make_unique<FcrtFmtState>();
    FcrtFmtState& f = *u.fmt;
    f = FcrtFmtState{};
    f.start = f.revertAt = f.groupBegin[0] = p;
    f.cursor = p + 1;
    f.groupCount[0] = 1;
    f.groupRuns[0] = 1;
    if (u.flags & FCRT_BLANK_ZERO)
        f.modes |= FCRT_MODE_BZ;
    FcrtCurFormat = p;
    FcrtCurLabel = (format == gLabelFormat) ? gLabel : 0;
}

int f_fmtnext(int unit, bool final, bool writing)
{
    FcrtUnit& u = FcrtUnitTable[unit];
    if (gRepeatLeft > 0)
        return 1;
    if (!u.fmt || !u.fmt->start || u.fmt->broken)
        return 0;
    FcrtFmtState& f = *u.fmt;
    const char*& c = f.cursor;
    while (*c != '\0') {
        SkipBlanks(c);
        if (*c == '\0')
            break;
        if (*c == '/') {
            ++c;
            f_recend(unit, writing);
            if (u.err != 0 || (!writing && u.eofSeen))
                return 0;
            continue;
        }
        if (*c == ',') {
            ++c;
            continue;
        }
        if (*c == ':') {
            if (final)
                return 0;
            ++c;
            continue;
        }
        const char* numberAt = c;
        int32_t number = 0;
        const bool hasNumber = ReadNumber(c, number);
        SkipBlanks(c);
        if (writing && u.needReset)
            FcrtResetRecord(u);
        const char ch = *c;
        const char letter = Upper(ch);
        if (ch == '\0') {
            break;
        } else if (ch == '\'' || ch == '"') {
            if (hasNumber)
                f_error("illegal digit in format", numberAt);
            Literal(u, c, writing);
        } else if (ch == '$' || ch == '\\') {
            ++c;
            if (writing)
                Dollar(u);
        } else if (ch == '(') {
            if (f.level >= FCRT_MAX_FMT_LEVEL)
                FormatFatal("()'s in format nested too deeply", c);
            int32_t count = hasNumber ? number : 1;
            if (count < 1) {
                f_error("repeat count must be > 0", numberAt);
                count = 1;
            }
            const int64_t runs = f.groupRuns[f.level] * count;
            if (runs > FCRT_MAX_GROUP_RUNS)
                FormatFatal("group repeat count too large in format (at most " +
                                std::to_string(FCRT_MAX_GROUP_RUNS) + " runs in all)",
                            numberAt);
            ++f.level;
            f.groupRuns[f.level] = runs;
            f.groupCount[f.level] = count;
            f.groupBegin[f.level] = c;
            if (f.level == 1) {
                f.revertAt = c;
                f.revertCount = count;
                f.revertLevel = 1;
            }
            ++c;
        } else if (ch == ')') {
            if (hasNumber)
                f_error("illegal digit in format", numberAt);
            if (--f.groupCount[f.level] > 0) {
                c = f.groupBegin[f.level] + 1;
            } else if (f.level > 0) {
                --f.level;
                ++c;
            } else if (final) {
                FcrtCurLabel = 0;
                return 0;
            } else {
                if (!f.descSinceRevert)
                    FormatFatal("no data edit descriptor in format for the remaining items", c);
                f_recend(unit, writing);
                if (u.err != 0 || (!writing && u.eofSeen))
                    return 0;
                c = f.revertAt + 1;
                f.level = f.revertLevel;
                f.groupCount[f.level] = f.revertCount;
                f.descSinceRevert = false;
            }
        } else if (letter == 'B') {
            BlankMode(f, c);
        } else if (letter == 'H') {
            Hollerith(u, c, hasNumber ? number : 0, writing);
        } else if (letter == 'P') {
            f.scale = hasNumber ? number : 0;
            ++c;
        } else if (letter == 'S') {
            SignMode(f, c);
        } else if (letter == 'T') {
            Tab(u, c);
        } else if (letter == 'X') {
            ++c;
            const int32_t n = hasNumber ? number : 1;
            if (n < 0)
                f_error("field width must be > 0", numberAt);
            else if (u.buf)
                u.cur = (u.end - u.cur) > n ? u.cur + n : u.end;
        } else if (std::isalpha(static_cast<unsigned char>(ch))) {
            if (hasNumber && number < 0)
                f_error("illegal repeat const", numberAt);
            c = numberAt;
            return 1;
        } else {
            f_error("unexpected char(s) in format", c);
            ++c;
        }
    }
    f_error(PrematureEnd(writing), c);
    f.broken = true;
    return 0;
}

FcrtEditDesc f_fmtdesc(int unit)
{
    if (gRepeatLeft > 0) {
        --gRepeatLeft;
        return gCachedDesc;
    }
    FcrtFmtState& f = *FcrtUnitTable[unit].fmt;
    const char*& c = f.cursor;
    FcrtEditDesc desc;
    int32_t repeat = 1;
    const char* repeatAt = c;
    if (ReadNumber(c, repeat) && repeat < 1) {
        f_error("repeat const. must be >= 0", repeatAt);
        repeat = 1;
    }
    if (!std::isalpha(static_cast<unsigned char>(*c))) {
        f_error("expecting letter for field descriptor", c);
        f.broken = true;
        return desc;
    }
    desc.letter = Upper(*c++);
    SkipBlanks(c);
    const char* widthAt = c;
    const bool hasWidth = ReadDigits(c, desc.w);
    if (hasWidth && desc.w < 1)
        f_error("field width must be > 0", widthAt);
    bool hasDigits = false;
    if (*c == '.') {
        ++c;
        SkipBlanks(c);
        hasDigits = ReadDigits(c, desc.d);
        if (!hasDigits) {
            f_error("expecting decimal precision", c);
            desc.d = -1;
        }
    }
    const char l = desc.letter;
    if (!hasWidth && l != 'A' && l != 'Q')
        f_error("expecting field width", c);
    if (l == 'A' || l == 'L') {
        if (hasDigits)
            f_error("the no. of digits can't be specified w/'A' or 'L' edit", c);
    } else if (l == 'D' || l == 'E' || l == 'F' || l == 'G') {
        if (!hasDigits)
            f_error("missing decimal precision w/floating point edit", c);
        if ((l == 'E' || l == 'G') && Upper(*c) == 'E') {
            ++c;
            SkipBlanks(c);
            if (!ReadDigits(c, desc.e)) {
                f_error("expecting digit for exponent field", c);
                desc.e = 2;
            } else if (desc.e < 1) {
                f_error("illegal exponent field width", c);
            }
        }
    } else if (l == 'I' || l == 'O' || l == 'Z') {
        if (!hasWidth)
            desc.w = 12;
    } else if (l == 'Q') {
        if (hasWidth || hasDigits)
            f_error("Q edit can't be specified w/width or precision", c);
    } else {
        f_error("unsupported field descriptor", c);
    }
    f.descSinceRevert = true;
    gCachedDesc = desc;
    gRepeatLeft = repeat - 1;
    return desc;
}
