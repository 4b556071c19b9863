// Numeric and bit intrinsics of the translated solver code. Integer powers
// use repeated squaring in unsigned arithmetic, so that a result that does
// not fit wraps instead of overflowing; rounding and truncation to integers
// are clamped to the 32-bit range.
#include "calc/CCALC/F77Intrinsics.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// a to the power n (n >= 0) modulo 2^64, and whether the exact value left
// the range [lo, hi].
uint64_t PowWrap(int64_t a, uint32_t n, int64_t lo, int64_t hi, bool& overflow)
{
    uint64_t result = 1;
    auto base = static_cast<uint64_t>(a);
    long double exact = 1;
    const long double exactBase = static_cast<long double>(a);
    long double exactPower = exactBase;
    overflow = false;
    for (uint32_t bits = n; bits != 0; bits >>= 1) {
        if (bits & 1) {
            result *= base;
            exact *= exactPower;
        }
        base *= base;
        exactPower *= exactPower;
    }
    overflow = exact < static_cast<long double>(lo) || exact > static_cast<long double>(hi);
    return result;
}

// The integer power rule shared by the 32-bit and 16-bit forms.
int64_t IntPow(int64_t a, int64_t n, int64_t lo, int64_t hi, bool& overflow)
{
    overflow = false;
    if (a == 0 || (n < 0 && a > 1))
        return 0;
    if (n < 0) {
        a = 1 / a;   // 1 or -1 for a of 1 or -1, else 0
        n = -n;
        if (a == 0)
            return 0;
    }
    return static_cast<int64_t>(PowWrap(a, static_cast<uint32_t>(n), lo, hi, overflow));
}

int32_t ClampToInt32(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (x <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(x);
}

uint32_t Bit(int32_t pos)
{
    return 1u << (static_cast<uint32_t>(pos) & 31u);
}

template <class T>
T MinList(std::initializer_list<T> values, T end)
{
    T result = 0;
    bool first = true;
    for (T v : values) {
        if (v == end)
            break;
        if (first || v < result)
            result = v;
        first = false;
    }
    return result;
}

} // namespace

double dipow(double x, int32_t n)
{
    if (x == 0)
        return 0;
    auto m = static_cast<uint32_t>(n < 0 ? -static_cast<int64_t>(n) : n);
    if (n < 0)
        x = 1 / x;
    double result = (m & 1) ? x : 1;
    for (m >>= 1; m != 0; m >>= 1) {
        x *= x;
        if (m & 1)
            result *= x;
    }
    return result;
}

int32_t f_ipow(int32_t a, int32_t n)
{
    bool overflow = false;
    return static_cast<int32_t>(static_cast<uint32_t>(
        IntPow(a, n, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), overflow)));
}

int16_t sipow(int16_t a, int16_t n)
{
    bool overflow = false;
    const int64_t r = IntPow(a, n, -32768, 32767, overflow);
    if (overflow) {
        std::fputs("WARNING: integer truncation in sipow()\n", stdout);
        std::fflush(stdout);
    }
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(r)));
}

double f_sign(double a, double b)
{
    return b < 0 ? -std::fabs(a) : std::fabs(a);
}

int32_t f_isign(int32_t a, int32_t b)
{
    const auto magnitude = static_cast<uint32_t>(a < 0 ? 0u - static_cast<uint32_t>(a) : static_cast<uint32_t>(a));
    return static_cast<int32_t>(b < 0 ? 0u - magnitude : magnitude);
}

int16_t f_isign(int16_t a, int16_t b)
{
    return static_cast<int16_t>(f_isign(static_cast<int32_t>(a), static_cast<int32_t>(b)));
}

double f_aint(double x)
{
    return std::trunc(x);
}

int32_t f_nint(double x)
{
    return ClampToInt32(x >= 0 ? x + 0.5 : x - 0.5);
}

int32_t f_nint(float x)
{
    return f_nint(static_cast<double>(x));
}

double f_anint(double x)
{
    return std::trunc(x >= 0 ? x + 0.5 : x - 0.5);
}

int32_t f_mod(int32_t a, int32_t b)
{
    if (b == 0 || (b == -1))
        return 0;
    return a % b;
}

int16_t f_mod(int16_t a, int16_t b)
{
    return static_cast<int16_t>(f_mod(static_cast<int32_t>(a), static_cast<int32_t>(b)));
}

int16_t f_iabs(int16_t a)
{
    return static_cast<int16_t>(a < 0 ? -a : a);
}

int32_t f_min(int32_t a, int32_t b)
{
    return a < b ? a : b;
}

double f_min(double a, double b)
{
    return a < b ? a : b;
}

int16_t f_min(int16_t a, int16_t b)
{
    return a < b ? a : b;
}

int32_t f_minlist(std::initializer_list<int32_t> values)
{
    return MinList(values, FCRT_MINLIST_END);
}

int16_t f_minlist(std::initializer_list<int16_t> values)
{
    return MinList(values, FCRT_MINLIST_END16);
}

double f_minlist(std::initializer_list<double> values)
{
    return MinList(values, FCRT_MINLIST_END_REAL);
}

double f_dprod(double a, double b)
{
    return a * b;
}

int f_btest(int32_t word, int32_t pos)
{
    return (static_cast<uint32_t>(word) & Bit(pos)) != 0 ? 1 : 0;
}

int f_btest(int16_t word, int32_t pos)
{
    return (static_cast<uint16_t>(word) & Bit(pos)) != 0 ? 1 : 0;
}

int32_t f_ibset(int32_t word, int32_t pos)
{
    return static_cast<int32_t>(static_cast<uint32_t>(word) | Bit(pos));
}

int32_t f_ibclr(int32_t word, int32_t pos)
{
    return static_cast<int32_t>(static_cast<uint32_t>(word) & ~Bit(pos));
}

int16_t f_ibset(int16_t word, int32_t pos)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(word) | Bit(pos)));
}

int16_t f_ibclr(int16_t word, int32_t pos)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(word) & ~Bit(pos)));
}

int32_t f_ishft(int32_t word, int32_t count)
{
    if (count >= 32)
        return 0;
    if (count <= -32)
        return word < 0 ? -1 : 0;
    if (count > 0)
        return static_cast<int32_t>(static_cast<uint32_t>(word) << count);
    return word >> -count;
}

int16_t f_ishft(int16_t word, int32_t count)
{
    if (count >= 16)
        return 0;
    if (count > 0)
        return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(word) << count));
    return static_cast<int16_t>(f_ishft(static_cast<int32_t>(word), count));
}

void f_mvbits(int32_t source, int32_t from, int32_t length, int32_t* target, int32_t to)
{
    if (!target)
        return;
    for (int32_t i = 0; i < length; ++i)
        *target = f_btest(source, from + i) ? f_ibset(*target, to + i) : f_ibclr(*target, to + i);
}

void f_mvbits(int16_t source, int32_t from, int32_t length, int16_t* target, int32_t to)
{
    if (!target)
        return;
    int32_t wide = *target;
    f_mvbits(static_cast<int32_t>(static_cast<uint16_t>(source)), from, length, &wide, to);
    *target = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(wide)));
}
