// Internal files and fixed-length texts: binding unit 100 to a caller's
// text, blank-padded assignment and comparison, character temporaries for
// substrings and concatenation, raw fields as texts, and the name helpers
// of OPEN.
#include "calc/CCALC/F77Strings.h"

#include "calc/CCALC/F77Format.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

constexpr int32_t kMaxTempLength = 65534;
constexpr int32_t kTempSlack = 50;

// Binds the internal unit to text[0 .. length-1] inside a buffer of
// `capacity` bytes.
void BindInternal(char* text, int32_t length, size_t capacity, const char* format, bool writing)
{
    FcrtUnit& u = FcrtUnitTable[INTERNAL_UNIT];
    if (!text || length < 0 || capacity < static_cast<size_t>(length))
        f_fatal("internal file text shorter than its length");
    u.name.clear();
    u.file = nullptr;
    u.statusKind = FCRT_UNKNOWN;
    u.err = 0;
    u.access = FCRT_SEQUENTIAL;
    u.action = FCRT_READWRITE;
    u.flags = FCRT_INTERNAL | FCRT_PAD;
    u.recl = length;
    u.intBase = text;
    u.intLimit = text + capacity;
    u.intAdvance = false;
    u.buf = u.cur = u.high = text;
    u.end = text + length;
    u.eofSeen = false;
    u.noLineEnd = false;
    u.needReset = writing;
    if (!u.fmt)
        u.fmt = std::make_unique<FcrtFmtState>();
    f_fmtinit(INTERNAL_UNIT, format);
}

void CheckSubstring(int32_t from, int32_t to)
{
    if (to < from || from < 0)
        f_fatal("illegal substr bounds in internal I/O");
}

// Gives the temporary a buffer for `length` characters, reusing the old one
// while it is long enough and not more than kTempSlack bytes longer.
void SizeTemp(CHRTMP& temp, int32_t length)
{
    if (length > kMaxTempLength)
        f_fatal("temp string requires too much space");
    if (!temp.buffer || temp.capacity < length || temp.capacity > length + kTempSlack) {
        temp.buffer = std::make_unique<char[]>(static_cast<size_t>(length) + 1);
        temp.capacity = length;
    }
    temp.length = length;
}

bool IsTrimmed(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int Compare(const char* a, const char* b, bool foldCase)
{
    if (!a || !b)
        return a ? 1 : (b ? -1 : 0);
    while (*a || *b) {
        auto ca = static_cast<unsigned char>(*a ? *a : ' ');
        auto cb = static_cast<unsigned char>(*b ? *b : ' ');
        if (foldCase) {
            ca = static_cast<unsigned char>(ca >= 'A' && ca <= 'Z' ? ca - 'A' + 'a' : ca);
            cb = static_cast<unsigned char>(cb >= 'A' && cb <= 'Z' ? cb - 'A' + 'a' : cb);
        }
        if (ca != cb)
            return ca - cb;
        if (*a)
            ++a;
        if (*b)
            ++b;
    }
    return 0;
}

} // namespace

void f_intwrite(char* text, int32_t length, const char* format, size_t capacity)
{
    const size_t cap = capacity ? capacity : static_cast<size_t>(length) + 1;
    if (text && length >= 0 && cap > static_cast<size_t>(length))
        text[length] = '\0';
    BindInternal(text, length, cap, format, true);
}

void f_intread(char* text, int32_t length, const char* format, size_t capacity)
{
    const size_t cap = capacity ? capacity : static_cast<size_t>(length) + 1;
    BindInternal(text, length, cap, format, false);
}

void f_intwritesub(char* text, int32_t from, int32_t to, const char* format)
{
    CheckSubstring(from, to);
    const int32_t length = to - from + 1;
    std::memset(text + from, ' ', static_cast<size_t>(length));
    BindInternal(text + from, length, static_cast<size_t>(length), format, true);
}

void f_intreadsub(char* text, int32_t from, int32_t to, const char* format)
{
    CheckSubstring(from, to);
    const int32_t length = to - from + 1;
    BindInternal(text + from, length, static_cast<size_t>(length), format, false);
}

void f_substrset(char* target, int32_t from, int32_t to, int32_t n, const char* source)
{
    if (!target || !source || n < 1)
        return;
    from = std::max(from, 0);
    if (to < 0 || to > n - 1)
        to = n - 1;
    const auto current = static_cast<int32_t>(strnlen(target, static_cast<size_t>(n)));
    for (int32_t i = current; i < from && i < n; ++i)
        target[i] = ' ';
    const char* s = source;
    for (int32_t i = from; i <= to; ++i)
        target[i] = *s ? *s++ : ' ';
    target[n] = '\0';
}

void f_strassign(char* target, const char* source, int32_t n)
{
    if (!target || !source || n < 1)
        return;
    const char* s = source;
    for (int32_t i = 0; i < n; ++i)
        target[i] = *s ? *s++ : ' ';
    target[n] = '\0';
}

int f_strcmp(const char* a, const char* b)
{
    return Compare(a, b, false);
}

int f_specmp(const char* a, const char* b)
{
    return Compare(a, b, true);
}

void f_strpad(char* text, char fill, int32_t n)
{
    if (!text || n < 0)
        return;
    const auto len = static_cast<int32_t>(strnlen(text, static_cast<size_t>(n)));
    for (int32_t i = len; i < n; ++i)
        text[i] = fill;
    text[n] = '\0';
}

std::string ntstr(const char* field, int32_t n)
{
    if (!field || n < 1)
        return {};
    std::string out(field, static_cast<size_t>(n));
    std::replace(out.begin(), out.end(), '\0', ' ');
    return out;
}

void f_subs(CHRTMP* temp, const char* source, int32_t from, int32_t to)
{
    if (!temp)
        f_fatal("NULL CHRTMP pointer in f_concat() or f_subs()");
    if (!source)
        return;
    from = std::max(from, 0);
    const int32_t length = std::max(to - from + 1, 0);
    SizeTemp(*temp, length);
    const auto available = static_cast<int32_t>(std::strlen(source));
    for (int32_t i = 0; i < length; ++i)
        temp->buffer[i] = from + i < available ? source[from + i] : ' ';
    temp->buffer[length] = '\0';
}

void f_concat(CHRTMP* temp, std::initializer_list<const char*> texts)
{
    if (!temp)
        f_fatal("NULL CHRTMP pointer in f_concat() or f_subs()");
    size_t total = 0;
    for (const char* t : texts)
        total += t ? std::strlen(t) : 0;
    if (total > static_cast<size_t>(kMaxTempLength))
        f_fatal("temp string requires too much space");
    SizeTemp(*temp, static_cast<int32_t>(total));
    char* out = temp->buffer.get();
    for (const char* t : texts) {
        const size_t len = t ? std::strlen(t) : 0;
        if (len > 0)
            std::memcpy(out, t, len);
        out += len;
    }
    *out = '\0';
}

void f_strncopy(char* target, const char* source, int32_t n)
{
    if (!target || n < 0)
        return;
    const size_t len = source ? strnlen(source, static_cast<size_t>(n)) : 0;
    if (len > 0)
        std::memcpy(target, source, len);
    target[len] = '\0';
}

void f_trim(char* text)
{
    if (!text)
        return;
    char* begin = text;
    while (IsTrimmed(*begin))
        ++begin;
    size_t len = std::strlen(begin);
    while (len > 0 && IsTrimmed(begin[len - 1]))
        --len;
    std::memmove(text, begin, len);
    text[len] = '\0';
}

std::string f_trimname(const char* name)
{
    std::string s = name ? name : "";
    const auto first = s.find_first_not_of(" \t\n\r");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\n\r");
    return s.substr(first, last - first + 1);
}

std::string f_lowercase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void f_strarrend(char* texts, int32_t count, int32_t stride)
{
    if (!texts || stride < 1)
        return;
    for (int32_t i = 0; i < count; ++i)
        texts[static_cast<size_t>(i) * stride + stride - 1] = '\0';
}

void f_releaseidtexts(std::vector<FcrtIdText>& records)
{
    for (FcrtIdText& r : records) {
        r.text.reset();
        r.id = -1;
    }
}

void f_resetidvalues(std::vector<FcrtIdValue>& records)
{
    for (FcrtIdValue& r : records) {
        r.id = -1;
        r.value = 0;
    }
}

void f_freetexts(std::vector<std::unique_ptr<char[]>>& texts)
{
    for (auto& t : texts)
        t.reset();
}
