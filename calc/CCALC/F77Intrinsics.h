// Numeric and bit intrinsics of the translated solver code: integer powers,
// sign transfer, truncation and rounding (halves away from zero),
// remainders, minima, and bit tests, sets, clears, shifts and moves.
//
// Zero raised to any power is 0. Bit positions count from 0 (the least
// significant bit) and are taken modulo 32; a right shift repeats the sign
// bit. Integer results that do not fit wrap as two's complement.
#pragma once

#include <cstdint>
#include <initializer_list>

// End markers of the minimum lists.
inline constexpr int32_t FCRT_MINLIST_END = 2147483646;
inline constexpr int16_t FCRT_MINLIST_END16 = 32766;
inline constexpr double FCRT_MINLIST_END_REAL = 1e38;

double dipow(double x, int32_t n);
int32_t f_ipow(int32_t a, int32_t n);
// Warns "WARNING: integer truncation in sipow()" on the standard output when
// the result does not fit 16 bits, and returns its low 16 bits.
int16_t sipow(int16_t a, int16_t n);

double f_sign(double a, double b);
int32_t f_isign(int32_t a, int32_t b);
int16_t f_isign(int16_t a, int16_t b);
double f_aint(double x);
int32_t f_nint(double x);
int32_t f_nint(float x);
double f_anint(double x);
// Remainder with the sign of a; a divisor of 0 gives 0.
int32_t f_mod(int32_t a, int32_t b);
int16_t f_mod(int16_t a, int16_t b);
int16_t f_iabs(int16_t a);
int32_t f_min(int32_t a, int32_t b);
double f_min(double a, double b);
int16_t f_min(int16_t a, int16_t b);
// The smallest value before the end marker; 0 for a list that starts with it.
int32_t f_minlist(std::initializer_list<int32_t> values);
int16_t f_minlist(std::initializer_list<int16_t> values);
double f_minlist(std::initializer_list<double> values);
double f_dprod(double a, double b);

int f_btest(int32_t word, int32_t pos);
int f_btest(int16_t word, int32_t pos);
int32_t f_ibset(int32_t word, int32_t pos);
int32_t f_ibclr(int32_t word, int32_t pos);
// The 16-bit forms set or clear bit 0 .. 15 of a 16-bit word (the genetic
// optimisation's codes); a position of 16 .. 31 lies outside the word.
int16_t f_ibset(int16_t word, int32_t pos);
int16_t f_ibclr(int16_t word, int32_t pos);
int32_t f_ishft(int32_t word, int32_t count);
int16_t f_ishft(int16_t word, int32_t count);
void f_mvbits(int32_t source, int32_t from, int32_t length, int32_t* target, int32_t to);
void f_mvbits(int16_t source, int32_t from, int32_t length, int16_t* target, int32_t to);
