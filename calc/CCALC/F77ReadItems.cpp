// What formatted and list-directed input share: the conversion of a real
// number's text and the typed items a transfer fills.
#include "calc/CCALC/F77Read.h"

#include <charconv>
#include <cmath>
#include <string>

namespace fcrt_read {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The parts of a real number's text.
struct RealText {
    bool negative = false;
    std::string digits;          // all mantissa digits
    int32_t point = -1;          // digits before the point, -1 when none
    bool hasExponent = false;
    std::string exponent;        // sign and digits
};

bool SplitReal(std::string_view text, RealText& r)
{
    size_t i = 0;
    const size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-'))
        r.negative = text[i++] == '-';
    for (; i < n && (IsDigit(text[i]) || text[i] == '.'); ++i) {
        if (text[i] != '.')
            r.digits += text[i];
        else if (r.point >= 0)
            return false;
        else
            r.point = static_cast<int32_t>(r.digits.size());
    }
    if (i == n)
        return true;
    const char c = text[i];
    if (c != 'e' && c != 'E' && c != 'd' && c != 'D' && c != '+' && c != '-')
        return false;
    if (r.digits.empty() && r.point < 0)
        return false;
    r.hasExponent = true;
    if (c != '+' && c != '-')
        ++i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        r.exponent += text[i++];
    const size_t signs = r.exponent.size();
    for (; i < n && IsDigit(text[i]); ++i)
        r.exponent += text[i];
    return r.exponent.size() > signs && i == n;
}

} // namespace

bool ConvertReal(std::string_view text, int32_t impliedDigits, bool impliedAlways, int32_t scale,
                 double& value)
{
    RealText r;
    if (!SplitReal(text, r))
        return false;
    if (r.point < 0 && impliedDigits >= 0 && (impliedAlways || !r.hasExponent)) {
        const auto d = static_cast<size_t>(impliedDigits);
        if (r.digits.size() < d)
            r.digits.insert(0, d - r.digits.size(), '0');
        r.point = static_cast<int32_t>(r.digits.size() - d);
    }
    if (r.point < 0)
        r.point = static_cast<int32_t>(r.digits.size());
    const auto point = static_cast<size_t>(r.point);
    std::string plain = "0";
    plain.append(r.digits, 0, point);
    plain += '.';
    plain.append(r.digits, point, std::string::npos);
    if (r.hasExponent)
        plain += "e" + r.exponent;
    double v = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // Too small for a double reads as zero; too large is no number.
        if (r.exponent.empty() || r.exponent[0] != '-')
            return false;
        v = 0;
    } else if (ec != std::errc() || end != plain.data() + plain.size()) {
        return false;
    }
    if (!r.hasExponent) {
        // Beyond a few hundred steps the value is zero or infinite anyway.
        for (int32_t k = 0; k < scale && k < 700 && v != 0; ++k)
            v /= 10;
        for (int32_t k = 0; k < -scale && k < 700 && std::isfinite(v) && v != 0; ++k)
            v *= 10;
    }
    value = r.negative ? -v : v;
    return true;
}

const FcrtReadItem& ItemCursor::Next()
{
    if (mNext >= mArgs.size())
        f_fatal("too few items for the item text of an input transfer");
    return mArgs[mNext++];
}

const FcrtReadItem& ItemCursor::Next(FcrtReadItem::Kind kind)
{
    using K = FcrtReadItem::Kind;
    const FcrtReadItem& item = Next();
    const bool bytes = (kind == K::Byte || kind == K::Text) && (item.kind() == K::Byte || item.kind() == K::Text);
    if (item.kind() != kind && !bytes)
        Mismatch();
    if (item.kind() != K::Count && item.pointer() == nullptr)
        Mismatch();
    return item;
}

int32_t ItemCursor::Count()
{
    const FcrtReadItem& item = Next();
    if (item.kind() != FcrtReadItem::Kind::Count)
        Mismatch();
    return item.count();
}

void ItemCursor::Mismatch() const
{
    f_fatal("item " + std::to_string(mNext) + " does not match the item text");
}

FcrtReadItem::Kind KindFor(const Conversion& conv)
{
    using K = FcrtReadItem::Kind;
    const bool wide = conv.size == 'l' || conv.size == 'L';
    switch (conv.type) {
    case 'd':
    case 'i':
        return conv.size == 'h' ? K::Int16 : K::Int32;
    case 'f':
        return wide ? K::Double : K::Float;
    case 'z':
        return wide ? K::ComplexD : K::ComplexF;
    case 'b':
    case 'c':
    case 'T':
        return K::Byte;
    case 't':
        return wide ? K::Int32 : K::Int16;
    case 's':
    case 'S':
    case 'B':
        return K::Text;
    default:
        return K::Count;
    }
}

void StoreInt(const FcrtReadItem& item, size_t index, int64_t value)
{
    using K = FcrtReadItem::Kind;
    void* p = item.pointer();
    switch (item.kind()) {
    case K::Int32:
        static_cast<int32_t*>(p)[index] = static_cast<int32_t>(value);
        break;
    case K::Int16:
        static_cast<int16_t*>(p)[index] = static_cast<int16_t>(value);
        break;
    case K::Byte:
    case K::Text:
        if (item.kind() == K::Text && index >= item.capacity())
            f_fatal("input item beyond the caller's buffer");
        static_cast<unsigned char*>(p)[index] = static_cast<unsigned char>(value);
        break;
    default:
        f_fatal("input item does not hold an integer");
    }
}

void StoreReal(const FcrtReadItem& item, size_t index, double value)
{
    using K = FcrtReadItem::Kind;
    void* p = item.pointer();
    if (item.kind() == K::Float)
        static_cast<float*>(p)[index] = static_cast<float>(value);
    else if (item.kind() == K::Double)
        static_cast<double*>(p)[index] = value;
    else
        f_fatal("input item does not hold a real");
}

} // namespace fcrt_read
