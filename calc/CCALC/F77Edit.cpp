// Output editing of numbers for the formatted I/O run time: integers in
// I, O, Z (and B) form, reals in F, E, D and G form.
//
// Reals are rounded half away from zero on their exact decimal value: the
// digits come from the exact binary value, so 0.125 in F5.2 gives 0.13 and
// 2.675 (stored as 2.67499...) gives 2.67, as a Fortran run time writes them.
// A field that is too narrow is filled with asterisks. F fields leave values
// below 1e-14 unrounded; E and D fields round every non-zero value on its
// normalised digits, so that 1e-120 reads 0.1000E-119 and not 0.9999E-120.
#include "calc/CCALC/F77Format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr double kOutOfRange = 1e20;
constexpr double kRoundFloor = 1e-14;
constexpr int kExactDigits = 40;

// A non-negative value as 0.digits x 10^exp10 (digits without leading zero;
// "0" with exponent 0 for zero).
struct Decimal {
    std::string digits;
    int exp10 = 0;
};

Decimal ToDecimal(double q)
{
    if (q == 0)
        return {"0", 0};
    char text[kExactDigits + 16];
    std::snprintf(text, sizeof text, "%.*e", kExactDigits, q);
    Decimal out;
    for (const char* p = text; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            out.digits += *p;
    out.exp10 = std::atoi(std::strchr(text, 'e') + 1) + 1;
    return out;
}

// Adds one to a string of decimal digits; returns true on a carry out of
// the leftmost digit (the string then holds "1" followed by zeros).
bool Increment(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

// The first `count` digits of the value's digit string (count may exceed
// its length: zeros follow), rounded half up at that place when `round`.
// A count below 1 keeps no digit; the value then rounds to zero, or to one
// unit at the place when count is 0 and the first digit is 5 or more.
std::string Leading(const Decimal& v, int count, bool round, bool& carry)
{
    carry = false;
    if (count < 0)
        return "";
    std::string out = v.digits.substr(0, static_cast<size_t>(std::min<int>(count, v.digits.size())));
    out.resize(static_cast<size_t>(count), '0');
    if (round && static_cast<size_t>(count) < v.digits.size() && v.digits[count] >= '5')
        carry = Increment(out);
    return out;
}

std::string Asterisks(int32_t w)
{
    return std::string(static_cast<size_t>(std::max(w, 0)), '*');
}

// The sign and the leading blanks of a field; a "0" before the point when
// there is room and no integer digit. Empty when the field is too narrow.
bool Lead(std::string& out, int32_t blanks, bool negative, bool plus, bool noIntDigit)
{
    char sign = 0;
    if (negative) {
        sign = '-';
        --blanks;
    } else if (plus && blanks >= 1) {
        sign = '+';
        --blanks;
    }
    bool zero = false;
    if (blanks > 0 && noIntDigit) {
        zero = true;
        --blanks;
    }
    if (blanks < 0)
        return false;
    out.assign(static_cast<size_t>(blanks), ' ');
    if (sign)
        out += sign;
    if (zero)
        out += '0';
    return true;
}

std::string FixedField(double q, bool negative, int32_t w, int32_t d, bool plus)
{
    const Decimal v = ToDecimal(q);
    bool carry = false;
    std::string n = Leading(v, v.exp10 + d, q >= kRoundFloor, carry);
    n.erase(0, std::min(n.find_first_not_of('0'), n.size()));
    if (n.size() < static_cast<size_t>(d))
        n.insert(0, static_cast<size_t>(d) - n.size(), '0');
    const size_t intDigits = n.size() - static_cast<size_t>(d);
    std::string out;
    if (!Lead(out, w - d - 1 - static_cast<int32_t>(intDigits), negative, plus, intDigits == 0))
        return Asterisks(w);
    return out + n.substr(0, intDigits) + '.' + n.substr(intDigits);
}

std::string ExpField(double q, bool negative, const FcrtEditDesc& desc, int32_t d, int32_t e,
                     int32_t k, bool plus)
{
    const int32_t w = desc.w;
    if (e > 5)
        f_fatal("fpedit: str size");
    const int32_t frac = (k > 0 && k < d + 2) ? d - k + 1 : d;
    Decimal v = ToDecimal(q);
    bool carry = false;
    std::string m = Leading(v, frac + k, q != 0, carry);
    if (carry) {
        m.pop_back();
        ++v.exp10;
    }
    const int32_t intDigits = std::max(k, 0);
    std::string intPart = m.substr(0, static_cast<size_t>(std::min<int32_t>(intDigits, m.size())));
    std::string fracPart = k < 0 ? std::string(static_cast<size_t>(-k), '0') : std::string();
    fracPart += m.substr(intPart.size());
    fracPart.resize(static_cast<size_t>(std::max(frac, 0)), '0');
    const int exponent = q == 0 ? 0 : v.exp10 - k;
    std::string expDigits = std::to_string(std::abs(exponent));
    if (expDigits.size() > static_cast<size_t>(e))
        return Asterisks(w);
    expDigits.insert(0, static_cast<size_t>(e) - expDigits.size(), '0');
    std::string out;
    if (!Lead(out, w - intDigits - frac - (e + 2) - 1, negative, plus, intDigits == 0))
        return Asterisks(w);
    return out + intPart + '.' + fracPart + (desc.letter == 'D' ? 'D' : 'E') +
           (exponent < 0 ? '-' : '+') + expDigits;
}

} // namespace

std::string intedit(int64_t value, char letter, int32_t w, int32_t m, bool plus)
{
    int base = 0;
    switch (letter) {
    case 'I': base = 10; break;
    case 'O': base = 8; break;
    case 'Z': base = 16; break;
    case 'B': base = 2; break;
    default: f_fatal("unknown integer edit (intedit)");
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), kDigits[magnitude % static_cast<uint64_t>(base)]);
        magnitude /= static_cast<uint64_t>(base);
    } while (magnitude != 0);
    const char sign = value < 0 ? '-' : (plus && value > 0 ? '+' : 0);
    const int32_t signWidth = sign ? 1 : 0;
    const int32_t nd = static_cast<int32_t>(digits.size());
    const int32_t blanks = w - (m < 1 ? nd : std::max(m, nd)) - signWidth;
    if (blanks < 0)
        return Asterisks(w);
    if (value == 0 && m == 0)
        return std::string(static_cast<size_t>(w), ' ');
    std::string out(static_cast<size_t>(blanks), ' ');
    if (sign)
        out += sign;
    if (m > nd)
        out.append(static_cast<size_t>(m - nd), '0');
    return out + digits;
}

std::string fpedit(double value, const FcrtEditDesc& desc, int32_t scale, bool plus)
{
    const int32_t w = desc.w;
    const int32_t e = desc.e < 1 ? 2 : desc.e;
    const int32_t d = desc.d < 0 ? 3 : desc.d;
    if (!(d < 1 || (-d < scale && scale <= d + 1))) {
        f_warning("scale factor out of range", nullptr);
        return Asterisks(w);
    }
    const bool negative = value < 0;
    double q = std::fabs(value);
    if (desc.letter == 'G') {
        for (int32_t n = d; n >= 0 && q != 0 && q <= kOutOfRange; --n) {
            if (std::pow(10.0, n - 1) <= q && q < std::pow(10.0, n)) {
                const std::string f = FixedField(q, negative, w - (e + 2), d - n, plus);
                return f + std::string(static_cast<size_t>(std::max(e + 2, 0)), ' ');
            }
        }
    }
    if (desc.letter == 'F')
        q *= std::pow(10.0, scale);
    if (!(q <= kOutOfRange)) {
        f_warning("number out of range", nullptr);
        return Asterisks(w);
    }
    if (desc.letter == 'F')
        return FixedField(q, negative, w, d, plus);
    return ExpField(q, negative, desc, d, e, scale, plus);
}
