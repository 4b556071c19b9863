// The display text of a field: the stored text of the current record as a
// user reads it, with the field's display decimals, very small fractions in
// exponent form, time stamps as dates, the empty-value text of a field
// without value, list texts for coded values, thousands separators and the
// local decimal point, and the unit of fields whose unit follows the object.
#pragma once

#include <cstdint>

class CDbObj;

// Flag bits of a field description that the display reads.
inline constexpr uint32_t FLDDISP_TIMESTAMP = 0x400;    // the field holds a time stamp
inline constexpr uint32_t FLDDISP_DATEONLY = 0x100000;  // a time stamp shows its date only
inline constexpr uint32_t FLDDISP_BAR = 0x800000;       // shown as a percentage bar
inline constexpr uint32_t FLDDISP_NEVERVALID = 0x1000000; // a result that is never valid

// The decimals field fldNo shows: the table's decimals when the display
// decimals are 0, none for -1, else the display decimals.
int FldDisplayDecimals(CDbObj* table, int16_t fldNo);

// The value part of the display text (no empty-value text, no list text,
// no unit) into buffer, which holds at least 256 characters.
char* FormatFldValueText(CDbObj* table, int16_t fldNo, char* buffer);

// The text field fldNo of the table's current record shows, into buffer
// (at least 256 characters). type is the table's element type. empty (may
// be null) receives whether the value counted as empty, and is only set
// when the field has an empty-value text and the type is not the network
// parameters (12); resolved (may be null) receives whether a list text
// replaced the value, only set while tag fields are resolved.
char* FormatFldDisplayText(CDbObj* table, int16_t fldNo, char* buffer, int16_t type = 0, int* empty = nullptr,
                           int* resolved = nullptr);

// Replaces the first '.' of a number text in place by the decimal
// separator the user sees: the program's own when local number formats are
// on and it is not '.', else the user locale's.
char* LocalDecimalPoint(char* text);

// Thousands separators (when on) or the local decimal point on a plain
// number text, in place; other texts stay as they are.
char* ApplyLocalNumberForm(char* text);
