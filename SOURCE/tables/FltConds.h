// Filter conditions of the table editor over a table: the 314-byte stored
// form of one condition (the same in the filter file and in the stored
// filter lists), the test of a condition array against the current record,
// and the filter's names for the operand services of the record search.
#pragma once

#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/tables/SearchOperands.h"

#include <cstddef>
#include <cstdint>

class CDbObj;

// The stored condition: Fld, Opt, NotOpt, numeric flag, operator code (16
// bits each), the value (IEEE double), the value text (255 bytes), the
// operator text (32 bytes) and 9 reserved bytes, little-endian.
inline constexpr size_t FLTCOND_SIZE = 314;
// The condition of the older filter files: the first 52 bytes of the
// current layout (a value text of 34 bytes), then the operator text and
// the reserved bytes in 40 bytes.
inline constexpr size_t FLTCOND_SIZE_V15 = 92;

void WriteFltCond(const EdiFlt& cond, unsigned char* out);
// Reads a stored condition; both texts end within their fields.
void ReadFltCond(const unsigned char* in, EdiFlt& cond);

// 0 when the current record passes conditions 1 .. count - 1 (those with
// a field; all of them, or any one when condition 1's Opt is set; no
// condition with a field passes), 1 when it fails. A condition on an
// additional field reference compares as text.
int MatchRecordConds(CDbObj* table, const EdiFlt* conds, int count);

// A condition's field of 10000 + i names entry i of the additional field
// references of the field lists.
inline constexpr int16_t FLTCOND_EXTRA_BASE = 10000;
// True when `fld` names an entry of the additional field references.
bool IsExtraCondFld(int16_t fld);
// The column of `table` that a condition's field stands for: the field
// itself, or for an additional field reference the column of that name in
// the table, 0 when the table has none.
int16_t CondFldNo(CDbObj* table, int16_t fld);

// 1 when field `fld` of the current record satisfies the operator with the
// value text and value; numbers that read alike in the field's format are
// equal.
inline int MatchCondition(CDbObj* table, int16_t fld, int numeric, int op, const char* text, double value)
{
    return MatchFld(table, fld, numeric, op, text, value);
}
// The operator code of an operator text (6 operators for numbers, 12 for
// texts), or -1 with text 1251 unless quiet.
inline int ParseOperator(const char* text, int numeric, int quiet)
{
    return OperandIndex(text, numeric, quiet);
}
// 0 when the value text fits field `fld`, else -1 (texts 1248 to 1250
// unless quiet).
inline int CheckCondValue(CDbObj* table, int16_t fld, const char* text, int quiet)
{
    return CheckSearchValue(table, fld, text, quiet);
}
// The day number for 'D', the number for 'N', else 0.
inline int CondValueToNumber(const char* text, double* value, char type)
{
    return SearchValueOf(text, value, type);
}
// 1 when field `fld` is the layer field compared by the projects' titles
// (text: the compared text, or null).
inline int IsProjectRefFld(CDbObj* table, int16_t fld, const char* text)
{
    return IsTagFld(table, fld, text);
}
