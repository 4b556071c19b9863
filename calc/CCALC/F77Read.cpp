// Formatted READ of the formatted I/O run time: the statement entry points
// (sequential, direct, and the transfers into a started statement), the
// taking of items by their item-type text, and the input editing of each
// descriptor: reals (F, E, D, G), integers (I, O, Z, A, Q), logicals (L, Q)
// and texts (A).
//
// A text item read with A and no width takes as many characters as the
// caller's buffer holds besides its zero byte; it never writes beyond it.
#include "calc/CCALC/F77Read.h"

#include <algorithm>
#include <cstring>
#include <limits>

using namespace fcrt_read;

namespace {

// Longest work text kept of a numeric field.
constexpr size_t kRealLimit = 78;
constexpr size_t kIntLimit = 79;

bool IsUserUnit(int unit)
{
    return unit >= 0 && unit <= FCRT_MAX_USER_UNIT;
}

std::string Str(int unit)
{
    return std::to_string(unit);
}

const char* Position(const FcrtUnit& u)
{
    return u.fmt ? u.fmt->cursor : nullptr;
}

bool AtRecordEnd(const FcrtUnit& u)
{
    return !u.cur || u.cur >= u.end || *u.cur == '\0' || *u.cur == '\n';
}

// The next character of the record. At its end a padded unit yields a
// blank and stays there; an unpadded one gets status 62.
bool NextChar(FcrtUnit& u, char& ch)
{
    if (!AtRecordEnd(u)) {
        ch = *u.cur++;
        return true;
    }
    if (u.flags & FCRT_PAD) {
        ch = ' ';
        return true;
    }
    u.err = 62;
    return false;
}

int32_t CharsLeft(const FcrtUnit& u)
{
    int32_t n = 0;
    for (const char* p = u.cur; p && p < u.end && *p != '\0' && *p != '\n'; ++p)
        ++n;
    return n;
}

// A numeric or logical field of width w: a comma ends it early and is
// consumed; leading blanks are dropped, later ones become zeros under BZ.
std::string CollectField(FcrtUnit& u, int32_t w, size_t limit)
{
    const bool bz = (u.fmt->modes & FCRT_MODE_BZ) != 0;
    std::string text;
    for (int32_t i = 0; i < w; ++i) {
        // The padding of a record's end adds nothing but blanks.
        if (AtRecordEnd(u) && (u.flags & FCRT_PAD) && (!bz || text.size() >= limit || text.empty()))
            break;
        char ch = 0;
        if (!NextChar(u, ch) || ch == ',')
            break;
        if (ch == ' ') {
            if (text.empty() || !bz)
                continue;
            ch = '0';
        }
        if (text.size() < limit)
            text += ch;
    }
    return text;
}

// A real of an F, E, D or G field; false on a status code or a wrong letter.
bool ReadReal(FcrtUnit& u, const FcrtEditDesc& desc, double& value)
{
    const char l = desc.letter;
    if (l != 'F' && l != 'E' && l != 'D' && l != 'G') {
        f_error("expecting 'D', 'E', 'F', or 'G' edit field", Position(u));
        return false;
    }
    const std::string field = CollectField(u, desc.w, kRealLimit);
    if (u.err != 0)
        return false;
    const bool impliedAlways = l == 'E' || l == 'D' || (u.flags & FCRT_IMPLIED_ALWAYS) != 0;
    if (!ConvertReal(field, std::max(desc.d, 0), impliedAlways, u.fmt->scale, value)) {
        u.err = 65;
        return false;
    }
    return true;
}

// The digits of an I, O or Z field after an optional sign. I fields are
// limited to the 32-bit range; O and Z fields give the 32-bit pattern.
bool ParseInteger(const std::string& field, char letter, int64_t& value, int16_t& status)
{
    const int base = letter == 'I' ? 10 : letter == 'O' ? 8 : 16;
    status = letter == 'I' ? 64 : letter == 'O' ? 67 : 66;
    size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    const int64_t cap = base == 10 ? int64_t{std::numeric_limits<int32_t>::max()} + (negative ? 1 : 0)
                                   : int64_t{std::numeric_limits<uint32_t>::max()};
    int64_t v = 0;
    for (; i < field.size(); ++i) {
        const char c = field[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0 || digit >= base)
            return false;
        v = std::min(v * base + digit, cap);
    }
    value = negative ? -v : v;
    status = 0;
    return true;
}

// An integer item of `bytes` bytes; false when nothing was stored.
bool ReadInteger(FcrtUnit& u, const FcrtEditDesc& desc, int32_t bytes, int64_t& value)
{
    const char l = desc.letter;
    if (l == 'I' || l == 'O' || l == 'Z') {
        const std::string field = CollectField(u, desc.w, kIntLimit);
        if (u.err != 0)
            return false;
        int16_t status = 0;
        if (!ParseInteger(field, l, value, status)) {
            u.err = status;
            return false;
        }
        return true;
    }
    if (l == 'A') {
        if (desc.w <= 1) {
            char ch = 0;
            if (!NextChar(u, ch))
                return false;
            value = static_cast<unsigned char>(ch);
            return true;
        }
        if (desc.w > 4) {
            f_error("unsupported 'A' format width with integer input", Position(u));
            return false;
        }
        unsigned char raw[4] = {' ', ' ', ' ', ' '};
        for (int32_t i = 0; i < desc.w; ++i) {
            char ch = 0;
            if (!NextChar(u, ch))
                return false;
            raw[i] = static_cast<unsigned char>(ch);
        }
        uint32_t v = 0;
        for (int32_t i = 0; i < std::min(bytes, 4); ++i)
            v |= uint32_t{raw[i]} << (8 * i);
        value = bytes == 4 ? static_cast<int32_t>(v) : int64_t{v};
        return true;
    }
    if (l == 'Q') {
        value = CharsLeft(u);
        return true;
    }
    f_error("expecting 'I', 'B', 'O', 'Z', 'Q', or 'A' edit field", Position(u));
    return false;
}

bool ReadLogical(FcrtUnit& u, const FcrtEditDesc& desc, int64_t& value)
{
    if (desc.letter == 'Q') {
        value = CharsLeft(u);
        return true;
    }
    if (desc.letter != 'L')
        f_error("expecting 'L' edit field", Position(u));
    const std::string field = CollectField(u, desc.w, kIntLimit);
    if (u.err != 0)
        return false;
    size_t i = !field.empty() && field[0] == '.' ? 1 : 0;
    const char c = i < field.size() ? field[i] : '\0';
    value = 0;
    if (c == 'T' || c == 't')
        value = 1;
    else if (c != 'F' && c != 'f')
        u.err = 63;
    return true;
}

// A text of n characters into `text` (n + 1 bytes of room). With a short
// width the text ends after its w characters; with a wide one the
// rightmost n characters of the field are taken.
void ReadText(FcrtUnit& u, const FcrtEditDesc& desc, char* text, int32_t n)
{
    if (n <= 0)
        f_fatal("input str length must be >0");
    if (desc.letter != 'A')
        f_error("expecting 'A' edit field", Position(u));
    const int32_t w = desc.w > 0 ? desc.w : n;
    char ch = 0;
    for (int32_t i = 0; i < w - n && !(AtRecordEnd(u) && (u.flags & FCRT_PAD)); ++i)
        if (!NextChar(u, ch))
            break;
    const int32_t take = std::min(w, n);
    int32_t got = 0;
    while (u.err == 0 && got < take && NextChar(u, ch))
        text[got++] = ch;
    text[got] = '\0';
}

void StoreComplex(const FcrtReadItem& item, size_t index, double re, double im)
{
    if (item.kind() == FcrtReadItem::Kind::ComplexF)
        static_cast<std::complex<float>*>(item.pointer())[index] = {static_cast<float>(re), static_cast<float>(im)};
    else
        static_cast<std::complex<double>*>(item.pointer())[index] = {re, im};
}

// Runs the format to the next descriptor; false when it stopped.
bool NextDescriptor(int unit, FcrtEditDesc& desc)
{
    if (f_fmtnext(unit, false, false) == 0)
        return false;
    desc = f_fmtdesc(unit);
    return !FcrtUnitTable[unit].fmt->broken;
}

// One element of a conversion; false when the transfer stops.
bool ReadElement(int unit, const Conversion& conv, const FcrtReadItem& item, size_t index, int32_t textLength)
{
    FcrtUnit& u = FcrtUnitTable[unit];
    FcrtEditDesc desc;
    switch (conv.type) {
    case 'd':
    case 'i':
    case 'c': {
        if (!NextDescriptor(unit, desc))
            return false;
        const int32_t bytes = conv.type == 'c' ? 1 : conv.size == 'h' ? 2 : 4;
        int64_t v = 0;
        if (ReadInteger(u, desc, bytes, v))
            StoreInt(item, index, v);
        return u.err == 0;
    }
    case 'f': {
        double v = 0;
        if (!NextDescriptor(unit, desc))
            return false;
        if (ReadReal(u, desc, v))
            StoreReal(item, index, v);
        return u.err == 0;
    }
    case 'z': {
        double part[2] = {0, 0};
        for (double& p : part) {
            if (!NextDescriptor(unit, desc) || !ReadReal(u, desc, p))
                return false;
        }
        StoreComplex(item, index, part[0], part[1]);
        return true;
    }
    case 'T':
    case 't': {
        if (!NextDescriptor(unit, desc))
            return false;
        int64_t v = 0;
        if (ReadLogical(u, desc, v))
            StoreInt(item, index, v);
        return u.err == 0;
    }
    case 's':
        if (!NextDescriptor(unit, desc))
            return false;
        ReadText(u, desc, static_cast<char*>(item.pointer()), static_cast<int32_t>(item.capacity()) - 1);
        return u.err == 0;
    case 'S': {
        if (!NextDescriptor(unit, desc))
            return false;
        char* element = static_cast<char*>(item.pointer()) + index * static_cast<size_t>(textLength);
        ReadText(u, desc, element, textLength - 1);
        const size_t filled = std::strlen(element);
        std::memset(element + filled, ' ', static_cast<size_t>(textLength - 1) - filled);
        element[textLength - 1] = '\0';
        return u.err == 0;
    }
    default:
        return true;
    }
}

// One conversion with its items; false when the transfer stops.
bool ReadConversion(int unit, const Conversion& conv, ItemCursor& items)
{
    const FcrtReadItem::Kind kind = KindFor(conv);
    if (kind == FcrtReadItem::Kind::Count || conv.type == 'b' || conv.type == 'B')
        return true;
    if (conv.array && conv.type == 's')
        f_fatal("array of strings isn't supported");
    const int32_t count = conv.array ? items.Count() : 1;
    const FcrtReadItem& item = items.Next(kind);
    int32_t textLength = 0;
    if (conv.type == 'S') {
        textLength = items.Count();
        if (textLength < 2 || static_cast<size_t>(count) * static_cast<size_t>(textLength) > item.capacity())
            f_fatal("text array does not fit the caller's buffer");
    } else if (item.kind() == FcrtReadItem::Kind::Text && conv.type != 's' &&
               static_cast<size_t>(count) > item.capacity()) {
        f_fatal("input items beyond the caller's buffer");
    }
    for (int32_t i = 0; i < count; ++i) {
        if (FcrtUnitTable[unit].err != 0)
            return false;
        if (!ReadElement(unit, conv, item, static_cast<size_t>(i), textLength))
            return false;
    }
    return true;
}

} // namespace

void f_seqreadinit(int unit, const char* format)
{
    if (!IsUserUnit(unit) && unit != STDIN_UNIT)
        f_badunit(unit);
    FcrtUnit& u = FcrtUnitTable[unit];
    u.err = 0;
    if (!u.file) {
        u.err = 31;
        f_warn("Unit " + Str(unit) + " is NOT opened");
    } else if (u.flags & FCRT_UNFORMATTED) {
        u.err = 36;
        f_warn("Unit " + Str(unit) + " is not opened for FORMATTED I/O");
    } else if (u.access != FCRT_SEQUENTIAL) {
        u.err = 34;
        f_warn("Unit " + Str(unit) + " is not opened for SEQUENTIAL I/O");
    } else {
        f_fmtinit(unit, format);
        u.needReset = false;
        // A READ after the end of the file meets the end again.
        if (u.eofSeen) {
            u.err = -1;
            return;
        }
        // Reading after writing on the same stream needs a positioning.
        std::fseek(u.file, 0, SEEK_CUR);
        f_recend(unit, false);
    }
}

void f_dirreadinit(int unit, int32_t record, const char* format)
{
    if (!IsUserUnit(unit))
        f_badunit(unit);
    FcrtUnit& u = FcrtUnitTable[unit];
    u.err = 0;
    const char* f = format ? format : "";
    while (*f == ' ' || *f == '\t')
        ++f;
    if (!u.file) {
        u.err = 31;
        f_warn("Unit " + Str(unit) + " is NOT opened");
    } else if (u.flags & FCRT_UNFORMATTED) {
        u.err = 36;
        f_warn("Unit " + Str(unit) + " is not opened for FORMATTED I/O");
    } else if (u.access != FCRT_DIRECT) {
        u.err = 35;
        f_warn("Unit " + Str(unit) + " is not opened for DIRECT I/O");
    } else if (*f == '*') {
        u.err = 42;
        f_warn("Unit " + Str(unit) + "; List Directed DIRECT READ attempted");
    } else {
        u.needReset = false;
        const long offset = (static_cast<long>(record) - 1) * u.recl;
        if (record < 1 || std::fseek(u.file, offset, SEEK_SET) != 0) {
            u.err = 43;
            return;
        }
        f_fmtinit(unit, format);
        f_recend(unit, false);
    }
}

int f_readitems(int unit, const char* items, std::span<const FcrtReadItem> args)
{
    if (!IsUserUnit(unit) && unit != INTERNAL_UNIT && unit != STDIN_UNIT)
        f_badunit(unit);
    FcrtUnit& u = FcrtUnitTable[unit];
    if (u.err == 0) {
        if (!u.file && !(u.flags & FCRT_INTERNAL))
            u.err = 31;
        else if (u.flags & FCRT_UNFORMATTED)
            u.err = 36;
    }
    if (u.err != 0)
        return 0;
    if (!u.fmt || !u.fmt->start)
        f_fatal("missing format in readfmt()");
    ItemCursor cursor(args);
    int processed = 0;
    for (const char* p = items ? items : ""; *p; ++p) {
        if (*p != '%')
            continue;
        Conversion conv;
        if (p[1] == 'A') {
            conv.array = true;
            ++p;
        }
        if (p[1] == 'h' || p[1] == 'l' || p[1] == 'L')
            conv.size = *++p;
        if (p[1] == '\0')
            break;
        conv.type = *++p;
        if (u.err != 0)
            break;
        const bool more = ReadConversion(unit, conv, cursor);
        ++processed;
        if (!more)
            break;
    }
    return processed;
}

int f_readseqitems(int unit, const char* format, const char* items, std::span<const FcrtReadItem> args)
{
    if (!IsUserUnit(unit) && unit != STDIN_UNIT)
        f_badunit(unit);
    FcrtUnit& u = FcrtUnitTable[unit];
    if (u.action == FCRT_WRITEONLY) {
        u.err = 70;
        return 0;
    }
    f_seqreadinit(unit, format);
    return u.err == 0 ? f_readitems(unit, items, args) : 0;
}

int f_readdiritems(int unit, int32_t record, const char* format, const char* items,
                   std::span<const FcrtReadItem> args)
{
    if (!IsUserUnit(unit))
        f_badunit(unit);
    FcrtUnit& u = FcrtUnitTable[unit];
    if (u.action == FCRT_WRITEONLY) {
        u.err = 70;
        return 0;
    }
    f_dirreadinit(unit, record, format);
    return u.err == 0 ? f_readitems(unit, items, args) : 0;
}
