// Formatted WRITE of the formatted I/O run time: the statement entry points
// (sequential, direct, and the transfers into an open statement), the taking
// of items by their item-type text, the editing of each item by its
// descriptor, and the ending of records on sequential, direct and internal
// units (writing, and reading the next record for input).
//
// A record is written up to the furthest column that received a character
// or the current position, whichever lies further, so that a T or TL move
// back never cuts off what was already edited.
#include "calc/CCALC/F77Format.h"

#include <algorithm>
#include <cstring>

namespace {

bool gOutputAfterEof = false;

bool IsUserUnit(int unit)
{
    return unit >= 0 && unit <= FCRT_MAX_USER_UNIT;
}

std::string Str(int unit)
{
    return std::to_string(unit);
}

void StoreText(FcrtUnit& u, const std::string& text)
{
    for (char ch : text)
        FcrtStoreChar(u, ch);
}

void StoreBlanks(FcrtUnit& u, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        FcrtStoreChar(u, ' ');
}

// Stores raw bytes of a number, zero bytes shown as blanks.
void StoreBytes(FcrtUnit& u, const unsigned char* bytes, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        FcrtStoreChar(u, bytes[i] == 0 ? ' ' : static_cast<char>(bytes[i]));
}

const char* Position(const FcrtUnit& u)
{
    return u.fmt ? u.fmt->cursor : nullptr;
}

void IntegerOut(FcrtUnit& u, int64_t value, int32_t bytes, const FcrtEditDesc& desc)
{
    const char l = desc.letter;
    if (l == 'I' || l == 'O' || l == 'Z') {
        if (desc.w >= 128) {
            f_error("I edit width is too big", Position(u));
            f_fatal("I edit width is too big");
        }
        StoreText(u, intedit(value, l, desc.w, desc.d, u.fmt->modes & FCRT_MODE_SP));
    } else if (l == 'A') {
        unsigned char raw[4];
        const auto v = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            raw[i] = static_cast<unsigned char>(v >> (8 * i));
        StoreBytes(u, raw, desc.w > 0 ? std::min(desc.w, bytes) : bytes);
    } else if (l != 'Q') {
        f_error(std::string("expecting 'I', 'B', 'O', 'Z', 'Q', or 'A' edit field - not ") + l,
                Position(u));
    }
}

// Removes the optional zero before the decimal point of a value below 1
// (" 0.84" becomes "  .84"); a field whose only digit it is keeps it ("0.").
void DropLeadingZero(std::string& field)
{
    const size_t first = field.find_first_not_of(" +-");
    if (first == std::string::npos || field.compare(first, 2, "0.") != 0)
        return;
    const size_t after = first + 2;
    if (after >= field.size() || field[after] < '0' || field[after] > '9')
        return;
    field.erase(first, 1);
    field.insert(0, 1, ' ');
}

void RealOut(FcrtUnit& u, double value, const FcrtEditDesc& desc)
{
    FcrtEditDesc d = desc;
    d.w = std::min(d.w, 127);
    const char l = d.letter;
    if (l == 'F' || l == 'E' || l == 'D' || l == 'G') {
        std::string field = fpedit(value, d, u.fmt->scale, (u.fmt->modes & FCRT_MODE_SP) != 0);
        if (u.flags & FCRT_NO_LEAD_ZERO)
            DropLeadingZero(field);
        StoreText(u, field.substr(0, static_cast<size_t>(std::max(d.w, 0))));
    } else if (l == 'A') {
        const int32_t w = d.w > 0 ? d.w : 8;
        if (w < 8) {
            StoreText(u, std::string(static_cast<size_t>(w), '*'));
            return;
        }
        unsigned char raw[8];
        uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 8; ++i)
            raw[i] = static_cast<unsigned char>(bits >> (8 * i));
        StoreBlanks(u, w - 8);
        StoreBytes(u, raw, 8);
    } else {
        f_error("expecting 'D', 'E', 'F', or 'G' edit field", Position(u));
    }
}

void LogicalOut(FcrtUnit& u, bool value, const FcrtEditDesc& desc)
{
    if (desc.letter == 'Q')
        return;
    StoreBlanks(u, desc.w - 1);
    if (desc.letter == 'L')
        FcrtStoreChar(u, value ? 'T' : 'F');
    else
        f_warning("unknown field descriptor w/logical output", Position(u));
}

void CharOut(FcrtUnit& u, unsigned char ch, const FcrtEditDesc& desc)
{
    const char l = desc.letter;
    if (l == 'I' || l == 'O' || l == 'Z') {
        IntegerOut(u, ch, 1, desc);
        return;
    }
    if (l == 'Q')
        return;
    StoreBlanks(u, desc.w - 1);
    if (l == 'A' || l == 'L')
        FcrtStoreChar(u, static_cast<char>(ch));
    else
        f_warning("unknown field descriptor w/char output", Position(u));
}

void TextOut(FcrtUnit& u, const char* text, const FcrtEditDesc& desc)
{
    if (desc.letter != 'A')
        f_error("expecting 'A' edit field", Position(u));
    const std::string_view s = text ? text : "";
    if (desc.w <= 0) {
        StoreText(u, std::string(s));
        return;
    }
    const auto w = static_cast<size_t>(desc.w);
    if (s.size() < w)
        StoreBlanks(u, static_cast<int32_t>(w - s.size()));
    StoreText(u, std::string(s.substr(0, w)));
}

// One conversion of an item-type text.
struct Conversion {
    bool array = false;
    char size = 0;   // 'h', 'l', 'L' or 0
    char type = 0;
};

// The items of one transfer, taken in order and checked against the
// conversions that ask for them.
class ItemCursor {
public:
    explicit ItemCursor(std::span<const FcrtItem> args) : mArgs(args) {}

    const FcrtItem& Next()
    {
        if (mNext >= mArgs.size())
            f_fatal("too few items for the item text of a formatted transfer");
        return mArgs[mNext++];
    }

    int64_t Integer()
    {
        const FcrtItem& item = Next();
        if (item.kind() != FcrtItem::Kind::Int && item.kind() != FcrtItem::Kind::Char)
            Mismatch();
        return item.intValue();
    }

    double Real()
    {
        const FcrtItem& item = Next();
        if (item.kind() == FcrtItem::Kind::Double)
            return item.doubleValue();
        if (item.kind() != FcrtItem::Kind::Int && item.kind() != FcrtItem::Kind::Char)
            Mismatch();
        return static_cast<double>(item.intValue());
    }

    const char* Text()
    {
        const FcrtItem& item = Next();
        if (item.kind() != FcrtItem::Kind::Text)
            Mismatch();
        return static_cast<const char*>(item.pointer());
    }

    [[noreturn]] void Mismatch() const
    {
        f_fatal("item " + std::to_string(mNext) + " does not match the item text");
    }

private:
    std::span<const FcrtItem> mArgs;
    size_t mNext = 0;
};

// Edits one value of a conversion with the next descriptor. Returns false
// when the format has no descriptor left for it.
template <class Edit>
bool WithDescriptor(int unit, Edit edit)
{
    if (f_fmtnext(unit, false, true) == 0)
        return false;
    const FcrtEditDesc desc = f_fmtdesc(unit);
    if (FcrtUnitTable[unit].fmt->broken)
        return false;
    edit(FcrtUnitTable[unit], desc);
    return true;
}

bool ScalarItem(int unit, const Conversion& conv, ItemCursor& items)
{
    switch (conv.type) {
    case 'd':
    case 'i': {
        int64_t v = items.Integer();
        v = conv.size == 'h' ? static_cast<int16_t>(v) : static_cast<int32_t>(v);
        const int32_t bytes = conv.size == 'h' ? 2 : 4;
        return WithDescriptor(unit, [&](FcrtUnit& u, const FcrtEditDesc& d) { IntegerOut(u, v, bytes, d); });
    }
    case 'f':
    case 'g': {
        const double v = items.Real();
        return WithDescriptor(unit, [&](FcrtUnit& u, const FcrtEditDesc& d) { RealOut(u, v, d); });
    }
    case 's':
    case 'S': {
        const char* v = items.Text();
        return WithDescriptor(unit, [&](FcrtUnit& u, const FcrtEditDesc& d) { TextOut(u, v, d); });
    }
    case 'c': {
        const auto v = static_cast<unsigned char>(items.Integer());
        return WithDescriptor(unit, [&](FcrtUnit& u, const FcrtEditDesc& d) { CharOut(u, v, d); });
    }
    case 'T':
    case 't': {
        int64_t v = items.Integer();
        if (conv.type == 'T')
            v = static_cast<unsigned char>(v);
        else if (conv.size == 'h')
            v = static_cast<int16_t>(v);
        return WithDescriptor(unit, [&](FcrtUnit& u, const FcrtEditDesc& d) { LogicalOut(u, v != 0, d); });
    }
    default:
        return true;
    }
}

// One element of an array item, read by the pointer's own element type.
bool ArrayElement(int unit, const Conversion& conv, const FcrtItem& array, int32_t i,
                  ItemCursor& items)
{
    using K = FcrtItem::Kind;
    const void* p = array.pointer();
    const K kind = array.kind();
    const bool real = conv.type == 'f' || conv.type == 'g';
    const bool integerLike = conv.type == 'd' || conv.type == 'i' || conv.type == 't';
    if (real && (kind == K::PFloat || kind == K::PDouble)) {
        const double v = kind == K::PFloat ? static_cast<const float*>(p)[i]
                                           : static_cast<const double*>(p)[i];
        return WithDescriptor(unit, [&](FcrtUnit& u, const FcrtEditDesc& d) { RealOut(u, v, d); });
    }
    if (integerLike && (kind == K::PInt32 || kind == K::PInt16)) {
        const int64_t v = kind == K::PInt32 ? static_cast<const int32_t*>(p)[i]
                                            : static_cast<const int16_t*>(p)[i];
        const int32_t bytes = kind == K::PInt32 ? 4 : 2;
        if (conv.type == 't')
            return WithDescriptor(unit, [&](FcrtUnit& u, const FcrtEditDesc& d) { LogicalOut(u, v != 0, d); });
        return WithDescriptor(unit, [&](FcrtUnit& u, const FcrtEditDesc& d) { IntegerOut(u, v, bytes, d); });
    }
    if ((conv.type == 'c' || conv.type == 'T') && (kind == K::Text || kind == K::PByte)) {
        const auto v = static_cast<const unsigned char*>(p)[i];
        if (conv.type == 'T')
            return WithDescriptor(unit, [&](FcrtUnit& u, const FcrtEditDesc& d) { LogicalOut(u, v != 0, d); });
        return WithDescriptor(unit, [&](FcrtUnit& u, const FcrtEditDesc& d) { CharOut(u, v, d); });
    }
    items.Mismatch();
}

bool ArrayItem(int unit, const Conversion& conv, ItemCursor& items)
{
    if (conv.type == 's' || conv.type == 'S')
        f_fatal("array of strings isn't supported");
    const bool known = std::strchr("difgcTt", conv.type) != nullptr;
    if (!known)
        return true;
    const int64_t count = items.Integer();
    const FcrtItem& array = items.Next();
    if (count > 0 && array.pointer() == nullptr)
        items.Mismatch();
    for (int32_t i = 0; i < count; ++i) {
        if (FcrtUnitTable[unit].err != 0)
            return false;
        if (FcrtUnitTable[unit].needReset)
            FcrtResetRecord(FcrtUnitTable[unit]);
        if (!ArrayElement(unit, conv, array, i, items))
            return false;
    }
    return true;
}

void EndStatement(int unit)
{
    FcrtUnit& u = FcrtUnitTable[unit];
    if (u.needReset)
        FcrtResetRecord(u);
    if (u.err == 0)
        f_fmtnext(unit, true, true);
    f_recend(unit, true);
}

// Writes the record of a sequential unit with its line end.
void WriteSequential(FcrtUnit& u)
{
    if (u.eofSeen && !gOutputAfterEof)
        return;
    const char* first = u.buf;
    const char* last = std::max(u.cur, u.high);
    std::string out;
    if (!(u.flags & FCRT_CARRIAGE_CONTROL)) {
        out.assign(first, last);
        if (out.empty() && !(u.flags & FCRT_CRLF))
            out.assign(1, ' ');
        if (!u.noLineEnd)
            out += (u.flags & FCRT_CRLF) ? "\r\n" : "\n";
    } else {
        const char control = last > first ? first[0] : ' ';
        const std::string rest(last > first ? first + 1 : first, last);
        if (control == '0')
            out = "\n" + rest + "\n";
        else if (control == '1')
            out = "\f" + rest + "\n";
        else if (control == '+')
            out = rest + "\r";
        else if (control == '$')
            out = rest;
        else
            out = rest + "\n";
    }
    if (std::fwrite(out.data(), 1, out.size(), u.file) != out.size())
        u.err = 51;
}

// Reads the next record of a sequential unit: one line of at most recl - 1
// characters, a longer line continuing as the next record.
void ReadSequential(FcrtUnit& u)
{
    if (u.eofSeen || u.err != 0)
        return;
    std::memset(u.buf, 0, static_cast<size_t>(u.end - u.buf) + 1);
    const int32_t limit = std::max<int32_t>(u.recl - 1, 1);
    int32_t n = 0;
    int ch = 0;
    while (n < limit && (ch = std::fgetc(u.file)) != EOF && ch != '\n')
        u.buf[n++] = static_cast<char>(ch);
    if (n == limit) {
        ch = std::fgetc(u.file);
        if (ch != '\n' && ch != EOF)
            std::ungetc(ch, u.file);
    }
    if (n > 0 && u.buf[n - 1] == '\r')
        u.buf[--n] = '\0';
    if (ch == EOF && n == 0) {
        if (std::ferror(u.file))
            u.err = 61;
        else {
            u.err = -1;
            u.eofSeen = true;
        }
    }
    u.cur = u.buf;
}

} // namespace

void FcrtAllowOutputAfterEof()
{
    gOutputAfterEof = true;
}

void FcrtStoreChar(FcrtUnit& u, char ch)
{
    if (u.cur && u.cur < u.end) {
        *u.cur++ = ch;
        u.high = std::max(u.high, u.cur);
    } else {
        u.err = 53;
    }
}

void f_seqwrtinit(int unit, const char* format)
{
    if (!IsUserUnit(unit) && unit != STDIN_UNIT && unit != STDOUT_UNIT)
        f_badunit(unit);
    FcrtUnit& u = FcrtUnitTable[unit];
    u.err = 0;
    if (!u.file)
        f_lazyopen(unit, true);
    if (u.flags & FCRT_UNFORMATTED) {
        u.err = 36;
        f_warn("Unit " + Str(unit) + " is not opened for FORMATTED I/O");
    } else if (u.access != FCRT_SEQUENTIAL) {
        u.err = 34;
        f_warn("Unit " + Str(unit) + " is not opened for SEQUENTIAL I/O");
    } else {
        u.needReset = true;
        f_fmtinit(unit, format);
    }
}

void f_dirwrtinit(int unit, int32_t record, const char* format)
{
    if (!IsUserUnit(unit))
        f_badunit(unit);
    FcrtUnit& u = FcrtUnitTable[unit];
    u.err = 0;
    if (!u.file) {
        u.err = 31;
        f_warn("Unit " + Str(unit) + " is NOT opened");
    } else if (u.access != FCRT_DIRECT) {
        u.err = 35;
        f_warn("Unit " + Str(unit) + " is not opened for DIRECT I/O");
    } else if (u.flags & FCRT_UNFORMATTED) {
        u.err = 36;
        f_warn("Unit " + Str(unit) + " is not opened for FORMATTED I/O");
    } else {
        u.needReset = true;
        const long offset = (static_cast<long>(record) - 1) * u.recl;
        if (record < 1 || std::fseek(u.file, offset, SEEK_SET) != 0)
            u.err = 43;
        else
            f_fmtinit(unit, format);
    }
}

int f_wrtitems(int unit, const char* items, std::span<const FcrtItem> args)
{
    if (!IsUserUnit(unit) && unit != INTERNAL_UNIT && unit != STDOUT_UNIT)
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
        f_fatal("missing format in wrtfmt()");
    ItemCursor cursor(args);
    int processed = 0;
    for (const char* p = items ? items : ""; *p; ++p) {
        if (*p == '\n') {
            EndStatement(unit);
            break;
        }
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
        if (u.needReset)
            FcrtResetRecord(u);
        const bool more = conv.array ? ArrayItem(unit, conv, cursor) : ScalarItem(unit, conv, cursor);
        ++processed;
        if (!more) {
            // The format gives no descriptor for the rest: the items are
            // dropped, the record written so far still ends the statement.
            if (u.err == 0 && std::strchr(p, '\n'))
                EndStatement(unit);
            break;
        }
    }
    return processed;
}

int f_wrtseqitems(int unit, const char* format, const char* items, std::span<const FcrtItem> args)
{
    if (!IsUserUnit(unit) && unit != STDOUT_UNIT)
        f_badunit(unit);
    FcrtUnit& u = FcrtUnitTable[unit];
    if (u.action == FCRT_READONLY) {
        u.err = 54;
        return 0;
    }
    f_seqwrtinit(unit, format);
    return u.err == 0 ? f_wrtitems(unit, items, args) : 0;
}

int f_wrtdiritems(int unit, int32_t record, const char* format, const char* items,
                  std::span<const FcrtItem> args)
{
    if (!IsUserUnit(unit))
        f_badunit(unit);
    FcrtUnit& u = FcrtUnitTable[unit];
    if (u.action == FCRT_READONLY) {
        u.err = 54;
        return 0;
    }
    f_dirwrtinit(unit, record, format);
    return u.err == 0 ? f_wrtitems(unit, items, args) : 0;
}

void f_recend(int unit, bool writing)
{
    FcrtUnit& u = FcrtUnitTable[unit];
    const bool internal = (u.flags & FCRT_INTERNAL) != 0;
    if (writing) {
        if (u.needReset)
            FcrtResetRecord(u);
        if (u.err == 0 && !internal && u.file) {
            if (u.access == FCRT_DIRECT) {
                if (std::fwrite(u.buf, 1, static_cast<size_t>(u.recl), u.file) !=
                    static_cast<size_t>(u.recl))
                    u.err = 51;
            } else {
                WriteSequential(u);
            }
        }
        if (internal)
            u.intAdvance = true;
        u.cur = u.buf;
        u.needReset = true;
        return;
    }
    if (internal) {
        u.intAdvance = true;
        if (!FcrtNextInternalRecord(u)) {
            u.err = -1;
            u.eofSeen = true;
        }
        u.cur = u.buf;
    } else if (u.access == FCRT_DIRECT) {
        if (u.err == 0 &&
            std::fread(u.buf, 1, static_cast<size_t>(u.recl), u.file) != static_cast<size_t>(u.recl))
            u.err = 61;
        u.cur = u.buf;
    } else {
        ReadSequential(u);
    }
}
