// The operator choice list: a list control offering the arithmetic
// operators of calculated columns and of the editor's replace dialog by
// their one-character codes, with an optional leading "none" line.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>

class CDbObj;
struct EdiReplaceSettings;

// The operator codes in list order; the first seven combine two values.
inline constexpr char OperatorCodes[] = "+-/*<>^|Vszckta";
inline constexpr int OPERATOR_COUNT = 15;
inline constexpr int BINARY_OPERATOR_COUNT = 7;

// Fills list control Ctl of Win: the "none" line first unless WithoutNone,
// then the labels of the first code (text columns), the seven binary codes
// (numeric, without "none") or all fifteen. The line of the code equal to
// CurCode's first character is selected; without a match the previous
// selection stays, and a selection outside the list (or none at all when
// the list has the "none" line) becomes line 0.
void FillOperatorList(WINDOW Win, int Ctl, int Numeric, const char* CurCode, int WithoutNone);
// As FillOperatorList, numeric when field FldNo of Table is numeric (or
// without a table).
void FillOperatorListForField(WINDOW Win, int Ctl, CDbObj* Table, int16_t FldNo, const char* CurCode,
                              int WithoutNone);
// As FillOperatorListForField with the column and the operation of the
// editor's replace settings.
void FillOperatorListForReplace(WINDOW Win, int Ctl, CDbObj* Table, const EdiReplaceSettings& Settings,
                                int WithoutNone);
// 1 when the selected line, not counting a leading "none" line, is one of
// the binary operators.
int IsBinaryOperatorSel(WINDOW Win, int Ctl);
// The code of the selected line into Code (two bytes): empty for the
// "none" line or no selection.
char* GetSelOperator(WINDOW Win, int Ctl, char* Code);
