// List-directed READ of the formatted I/O run time: values separated by
// commas or white space, "r*" repeat counts, quoted texts with doubled
// delimiters and backslash escapes, complex pairs in parentheses, empty
// values that leave their item unchanged, and a slash that ends the input.
//
// The reading state (source, line, position, pending repeat, status) is
// process-wide so that an item text beginning with "%+" can continue a
// statement on the same line; it is separate from the units' status codes.
#include "calc/CCALC/F77Read.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

using namespace fcrt_read;

namespace {

// Longest line taken from a stream in one chunk, with its newline; a
// longer line is continued by the next chunk.
constexpr int kLineBuffer = 256;
// Longest repeated value kept.
constexpr size_t kSavedLimit = 79;
// Longest value read for a number or a single character.
constexpr size_t kValueLimit = 79;

struct ListState {
    std::FILE* stream = nullptr;
    const char* text = nullptr;        // the source text when reading from one
    std::string line;
    size_t pos = 0;
    int32_t repeat = 0;                // values still to hand out from `saved`
    std::string saved;
    bool pairValid = false;
    double pair[2] = {0, 0};
    int16_t status = 0;
};

ListState gLd;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsWhite(char c)
{
    return IsBlank(c) || c == '\n' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The next line of the stream; at its end the line is empty and the status
// is -1 (61 on a read error). A text has no next line: its end is the end
// of the input.
bool ReadLine()
{
    if (!gLd.stream) {
        gLd.pos = gLd.line.size();
        gLd.status = -1;
        return false;
    }
    gLd.line.clear();
    gLd.pos = 0;
    char buf[kLineBuffer];
    if (!std::fgets(buf, sizeof buf, gLd.stream)) {
        gLd.status = std::ferror(gLd.stream) ? 61 : -1;
        return false;
    }
    gLd.line.assign(buf, std::strlen(buf));
    return true;
}

char Peek()
{
    return gLd.pos < gLd.line.size() ? gLd.line[gLd.pos] : '\0';
}

bool AtLineEnd()
{
    return gLd.pos >= gLd.line.size();
}

// Skips blanks, tabs and line ends, reading further lines of a stream.
// False at the end of the input (status set).
bool SkipWhite()
{
    while (true) {
        while (!AtLineEnd() && IsWhite(Peek()))
            ++gLd.pos;
        if (!AtLineEnd())
            return true;
        if (!ReadLine())
            return false;
    }
}

bool EndsValue(char c)
{
    return c == '\0' || c == ',' || c == '/' || c == '(' || c == ')' || IsWhite(c);
}

// A repeat count "r*" at the position; 1 when there is none.
int32_t RepeatCount()
{
    size_t p = gLd.pos;
    int64_t r = 0;
    while (p < gLd.line.size() && IsDigit(gLd.line[p])) {
        r = std::min<int64_t>(r * 10 + (gLd.line[p] - '0'), std::numeric_limits<int32_t>::max());
        ++p;
    }
    if (p == gLd.pos || p >= gLd.line.size() || gLd.line[p] != '*')
        return 1;
    gLd.pos = p + 1;
    return static_cast<int32_t>(std::max<int64_t>(r, 1));
}

char Escape(char c)
{
    switch (c) {
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    default: return c;
    }
}

void Append(std::string& out, char c, size_t n)
{
    if (out.size() < n)
        out += c;
}

// A quoted value up to its matching delimiter; a line end inside it
// continues on the next line and is not part of the value.
void QuotedValue(std::string& out, size_t n)
{
    const char delim = gLd.line[gLd.pos++];
    while (true) {
        if (AtLineEnd()) {
            if (!gLd.stream || !ReadLine()) {
                gLd.status = 0;
                return;
            }
            continue;
        }
        const char c = gLd.line[gLd.pos++];
        if (c == delim) {
            if (Peek() != delim)
                return;
            ++gLd.pos;
            Append(out, delim, n);
        } else if (c == '\\') {
            if (AtLineEnd() || Peek() == '\n' || (Peek() == '\r' && gLd.pos + 1 < gLd.line.size() &&
                                                  gLd.line[gLd.pos + 1] == '\n')) {
                while (!AtLineEnd() && (Peek() == '\r' || Peek() == '\n'))
                    ++gLd.pos;
                continue;
            }
            Append(out, Escape(gLd.line[gLd.pos++]), n);
        } else if (c != '\n' && !(c == '\r' && (AtLineEnd() || Peek() == '\n'))) {
            Append(out, c, n);
        }
    }
}

// Trailing blanks, the saving of a repeated value, one comma.
void EndValue(int32_t r)
{
    while (!AtLineEnd() && IsBlank(Peek()))
        ++gLd.pos;
    if (r > 1)
        gLd.repeat = r - 1;
    if (Peek() == ',')
        ++gLd.pos;
}

// One value of at most n characters; empty for a null value or at a slash.
// False when a status code arose.
bool ReadValue(std::string& out, size_t n)
{
    out.clear();
    if (gLd.repeat > 0) {
        out = gLd.saved.substr(0, n);
        if (--gLd.repeat == 0) {
            gLd.saved.clear();
            gLd.pairValid = false;
        }
        return true;
    }
    if (!SkipWhite())
        return false;
    const int32_t r = RepeatCount();
    const char c = Peek();
    if (c == '/' && r == 1)
        return true;
    if (c == '\'' || c == '"') {
        QuotedValue(out, n);
    } else {
        while (!EndsValue(Peek())) {
            Append(out, Peek(), n);
            ++gLd.pos;
        }
    }
    if (r > 1) {
        gLd.saved = out.substr(0, kSavedLimit);
        gLd.pairValid = false;
    }
    EndValue(r);
    return gLd.status == 0;
}

// A complex value "(re, im)"; empty at a separator.
bool ReadPair(double pair[2], bool& empty)
{
    empty = false;
    if (gLd.repeat > 0) {
        if (!gLd.pairValid) {
            std::string value;
            ReadValue(value, kValueLimit);
            empty = value.empty();
            if (!empty)
                gLd.status = 68;
            return empty;
        }
        pair[0] = gLd.pair[0];
        pair[1] = gLd.pair[1];
        if (--gLd.repeat == 0)
            gLd.pairValid = false;
        return true;
    }
    if (!SkipWhite())
        return false;
    const int32_t r = RepeatCount();
    const char c = Peek();
    if (c == ',' || c == '/' || c == '\0' || IsWhite(c)) {
        empty = true;
        if (c != '/') {
            gLd.saved.clear();
            gLd.pairValid = false;
            EndValue(r);
        }
        return true;
    }
    if (c != '(') {
        gLd.status = 68;
        return false;
    }
    ++gLd.pos;
    for (int part = 0; part < 2; ++part) {
        if (!SkipWhite())
            return false;
        std::string token;
        while (!EndsValue(Peek())) {
            Append(token, Peek(), kValueLimit);
            ++gLd.pos;
        }
        if (!SkipWhite())
            return false;
        if (Peek() != (part == 0 ? ',' : ')')) {
            gLd.status = 68;
            return false;
        }
        ++gLd.pos;
        if (!ConvertReal(token, -1, false, 0, pair[part])) {
            gLd.status = 65;
            return false;
        }
    }
    if (r > 1) {
        gLd.pair[0] = pair[0];
        gLd.pair[1] = pair[1];
        gLd.pairValid = true;
    }
    EndValue(r);
    return true;
}

bool ConvertInteger(const std::string& value, int64_t& out)
{
    size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-'))
        negative = value[i++] == '-';
    const int64_t cap = int64_t{std::numeric_limits<int32_t>::max()} + (negative ? 1 : 0);
    int64_t v = 0;
    for (; i < value.size(); ++i) {
        if (!IsDigit(value[i])) {
            gLd.status = 64;
            return false;
        }
        v = std::min(v * 10 + (value[i] - '0'), cap);
    }
    out = negative ? -v : v;
    return true;
}

// Real values: "D", "d" or "+" after the mantissa stand for "e", and a "-"
// there begins a signed exponent.
bool ConvertListReal(const std::string& value, double& out)
{
    if (!ConvertReal(value, -1, false, 0, out)) {
        gLd.status = 65;
        return false;
    }
    return true;
}

bool ConvertLogical(const std::string& value, int64_t& out)
{
    const size_t i = value[0] == '.' ? 1 : 0;
    const char c = i < value.size() ? value[i] : '\0';
    if (c == 'T' || c == 't')
        out = 1;
    else if (c == 'F' || c == 'f')
        out = 0;
    else {
        gLd.status = 63;
        return false;
    }
    return true;
}

// One element of a conversion; false when the transfer stops.
bool ReadElement(const Conversion& conv, const FcrtReadItem& item, size_t index, int32_t textLength)
{
    if (conv.type == 'z') {
        double pair[2] = {0, 0};
        bool empty = false;
        if (!ReadPair(pair, empty))
            return false;
        if (!empty) {
            if (item.kind() == FcrtReadItem::Kind::ComplexF)
                static_cast<std::complex<float>*>(item.pointer())[index] = {static_cast<float>(pair[0]),
                                                                            static_cast<float>(pair[1])};
            else
                static_cast<std::complex<double>*>(item.pointer())[index] = {pair[0], pair[1]};
        }
        return true;
    }
    const bool text = conv.type == 's' || conv.type == 'S' || conv.type == 'B';
    size_t n = kValueLimit;
    char* target = nullptr;
    if (conv.type == 's') {
        n = item.capacity() - 1;
        target = static_cast<char*>(item.pointer());
    } else if (text) {
        n = static_cast<size_t>(textLength) - 1;
        target = static_cast<char*>(item.pointer()) + index * static_cast<size_t>(textLength);
    }
    std::string value;
    if (!ReadValue(value, n))
        return false;
    if (value.empty())
        return true;
    int64_t v = 0;
    double real = 0;
    switch (conv.type) {
    case 'd':
    case 'i':
    case 'b':
        if (!ConvertInteger(value, v))
            return false;
        StoreInt(item, index, v);
        return true;
    case 'f':
        if (!ConvertListReal(value, real))
            return false;
        StoreReal(item, index, real);
        return true;
    case 'c':
        StoreInt(item, index, static_cast<unsigned char>(value[0]));
        return true;
    case 'T':
    case 't':
        if (!ConvertLogical(value, v))
            return false;
        StoreInt(item, index, v);
        return true;
    case 's':
        std::memcpy(target, value.data(), value.size());
        target[value.size()] = '\0';
        return true;
    default:
        std::memcpy(target, value.data(), value.size());
        std::memset(target + value.size(), ' ', n - value.size());
        target[n] = '\0';
        return true;
    }
}

// One conversion with its items; false when the transfer stops.
bool ReadConversion(const Conversion& conv, ItemCursor& items)
{
    const FcrtReadItem::Kind kind = KindFor(conv);
    if (conv.array && conv.type == 's')
        f_fatal("array of strings isn't supported");
    const int32_t count = conv.array ? items.Count() : 1;
    const FcrtReadItem& item = items.Next(kind);
    int32_t textLength = 0;
    if (conv.type == 'S' || conv.type == 'B') {
        textLength = items.Count();
        if (textLength < 2 || static_cast<size_t>(std::max(count, 0)) * static_cast<size_t>(textLength) > item.capacity())
            f_fatal("text array does not fit the caller's buffer");
    } else if (conv.type == 's') {
        if (item.capacity() < 2)
            f_fatal("input str length must be >0");
    } else if (item.kind() == FcrtReadItem::Kind::Text && static_cast<size_t>(std::max(count, 0)) > item.capacity()) {
        f_fatal("input items beyond the caller's buffer");
    }
    for (int32_t i = 0; i < count; ++i) {
        if (!ReadElement(conv, item, static_cast<size_t>(i), textLength))
            return false;
    }
    return true;
}

// A character of the item text that is no conversion: one value whose
// first character must be that character.
void MatchLiteral(char expected)
{
    std::string value;
    if (ReadValue(value, kValueLimit) && (value.empty() || value[0] != expected))
        gLd.status = 69;
}

// An unknown conversion letter: the next non-blank input character must be
// that letter.
void MatchCharacter(char expected)
{
    if (!SkipWhite())
        return;
    if (Peek() == expected)
        ++gLd.pos;
    else
        gLd.status = 69;
}

int Transfer(const char* items, std::span<const FcrtReadItem> args)
{
    ItemCursor cursor(args);
    int done = 0;
    for (const char* p = items; *p && gLd.status == 0;) {
        if (IsWhite(*p)) {
            ++p;
            continue;
        }
        if (*p != '%') {
            MatchLiteral(*p);
            break;
        }
        ++p;
        Conversion conv;
        if (*p == 'A') {
            conv.array = true;
            ++p;
        }
        if (*p == 'h' || *p == 'l' || *p == 'L')
            conv.size = *p++;
        if (*p == '\0') {
            gLd.status = 69;
            break;
        }
        conv.type = *p++;
        if (KindFor(conv) == FcrtReadItem::Kind::Count) {
            MatchCharacter(conv.type);
        } else if (!ReadConversion(conv, cursor)) {
            break;
        }
        if (gLd.status == 0)
            ++done;
    }
    return done;
}

// Starts a statement on a source or checks a continuation; false when
// nothing is to be read. Leaves `items` after a "%+".
bool Begin(std::FILE* stream, const char* text, const char*& items)
{
    if (!items)
        items = "";
    if (std::strncmp(items, "%+", 2) != 0) {
        gLd.stream = stream;
        gLd.text = text;
        gLd.status = 0;
        gLd.repeat = 0;
        gLd.saved.clear();
        gLd.pairValid = false;
        if (stream) {
            ReadLine();
        } else {
            gLd.line = text ? text : "";
            gLd.pos = 0;
        }
        return gLd.status == 0;
    }
    items += 2;
    if (stream != gLd.stream || text != gLd.text)
        gLd.status = 61;
    return gLd.status == 0;
}

} // namespace

int f_ldreaditems(std::FILE* stream, const char* items, std::span<const FcrtReadItem> args)
{
    if (!stream) {
        gLd.status = 31;
        return 0;
    }
    if (!Begin(stream, nullptr, items))
        return 0;
    return Transfer(items, args);
}

int f_ldreadstritems(const char* text, const char* items, std::span<const FcrtReadItem> args)
{
    if (!text) {
        gLd.status = 61;
        return 0;
    }
    if (!Begin(nullptr, text, items))
        return 0;
    Transfer(items, args);
    return static_cast<int>(std::min(gLd.pos, gLd.line.size()));
}

int f_ldstatus()
{
    return gLd.status;
}
