// The evaluator of calculated fields: the value of one calculated field for
// the table's current record, from its operand fields, fixed values and
// operators.
#pragma once

#include <cstdint>

class CDbObj;
struct ExtractDef;

// Writes the value of the calculated field Def of the table's current
// record into Buffer (256 bytes) and gives 0. With Numeric the operands are
// numbers, combined and formatted with Format ("%10.3lf" and the like);
// without it their texts are joined. When DateFldNo names a date field the
// result, read as a day number, becomes a date text. Sets the fixed values
// and the operator-present flags of Def's operands.
int EvalCalcFld(CDbObj* theDB, ExtractDef* Def, char* Buffer, int16_t DateFldNo, int Numeric, const char* Format);
