// Numbers into fixed-width N fields: the printed form, the digit 0 for
// zero, no negative zero, and the overflow rule (a number too wide for its
// field becomes the field's largest pattern of nines with its sign). Every
// overflow that changes the value is logged and counted on the table, and
// on the interface thread the user is warned.
#pragma once

#include "SOURCE/tables/Dbf.h"

#include <cstddef>
#include <string>

// Writes `value` into N field n of the record buffer (already blanked).
void PutDbfNumber(dfile* d, int n, double value);
// The text the overflow rule writes for `value` into a field of usable
// length len with dec decimals (len characters 9, the point, the sign).
std::string OverflowPattern(int len, int dec, bool negative);
// The number at the start of the `len` characters at p, read as strtod
// reads a text that ends with the field: leading white space skipped, an
// optional sign, digits with a point and an exponent; reading stops at the
// first other character (so "1,5" is 1) and a text without a number is 0.
double DbfParseNumber(const char* p, size_t len);
