// Protocol lines of numbers for tracing a calculation: a complex value with
// its parts, magnitude and angle, and a single value.
#pragma once

#include "qzv32/calc/MathLib.h"

#include <string_view>

// Text, " re: ", " im: ", " BETR: " and " phi(rad): " with the values.
void KomplexProtokollieren(const TKomplex& a, std::string_view Text);
// Text, ": " and x with up to nine decimals.
void ZahlProtokollieren(std::string_view Text, long double x);
