// Houses and meters: the texts they draw, shared by their drawing and
// their tests.
#pragma once

#include <string>

class CHauObj;

// 1 with the value in out when text (blanks at both ends ignored) is a
// whole number; 0 for anything else ("12a", empty).
int ParseHouseNumber(const std::string& text, long* out);
// HAUSNUM trimmed ("0" when empty), followed by the untrimmed HAUSNOZUS
// when that is not blank.
std::string HouseNumberText(CHauObj* hau);
// The meter's reading of value: "%08.2f", or "%08.0f" when that gives more
// than the counter's eight characters; decimal points become commas.
// overflow is set when even that is longer than eight characters, so that
// the counter cannot show it.
std::string MeterReadingText(double value, bool* overflow);
