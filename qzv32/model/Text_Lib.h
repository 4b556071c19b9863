// Report headings and dialog labels in both languages, the quoting rule of
// text listings, the checks of edit fields and the conversions of texts to
// numbers. Numbers are read with "." as the decimal separator whatever the
// user's locale; a comma is taken as a point where the rules below say so.
#pragma once

#include "platform/forms/Controls.h"

#include <cstdint>
#include <string>
#include <string_view>

// Heading Nr (0..51) in the current language; a larger Nr leaves Buffer.
void KopfText(uint8_t Nr, std::string& Buffer);
// Label Nr (0..23) in the current language, quoted when it holds a blank
// and CSVkonform is 1; a larger Nr leaves Buffer.
void DialogText(uint8_t Nr, std::string& Buffer);
// Target := Source, quoted when Source holds a blank and CSVkonform is 1.
void AnfuehrungSetzen(std::string_view Source, std::string& Target);

// Checks a numeric field on leaving it; see the .cpp for the steps.
bool ZahlPruefen(forms::TEdit& Sender);
// A field without a whole number becomes "0", with two beeps.
void IntPruefen(forms::TEdit& Sender);
// True when Name (at most 16 characters) may be stored.
bool NamePruefen(std::string_view Name);
double EditZahl(const forms::TEdit& Edit);
void ZahlInEdit(forms::TEdit& Edit, double Value);
long double BereichPruefen(std::string_view Label, long double Value, long double Min,
                           long double Max, long double Default);

forms::CheckState CheckStateAusByte(uint8_t stored);
uint8_t ByteAusCheckState(forms::CheckState state);

bool IstJa(std::string_view Text);
// A value outside the range of a 32-bit float throws std::range_error.
bool TextZuSingle(std::string_view Text, float& Value, float Default);
float TextZuSingleDef(std::string_view Text, float Default);
int32_t TextZuIntDef(std::string_view Text, int32_t Default);
// The first comma taken as decimal point; ErrorPos is 0 when converted,
// else the 1-based position of the character that stopped the conversion.
void TextZuExtended(std::string_view Text, long double& Value, int32_t& ErrorPos);
// The tolerant conversion: where the conversion stops at a character, that
// character is taken as the decimal point and the text converted once more.
// Value is changed only when one of the two succeeds.
bool StrZuReal(std::string_view Text, long double& Value);

// The conversion of a whole text as a number ([blanks][sign]digits[.digits]
// [e[sign]digits]); 0 when converted, else the 1-based position of the
// first character that does not belong to the number.
int32_t ZahlLesen(std::string_view Text, long double& Value);
