// The evaluator of calculated fields. Each operand that has a field takes
// the field's value (or text), applies its operator with its fixed value,
// and the two results are combined; unknown operators are internal errors.
#include "SOURCE/editor/CalcFldEval.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/ExtractDef.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr size_t kBufSize = 256;

double OperandValue(CDbObj* theDB, int16_t No)
{
    if (theDB->FldIsNum(No, 1))
        return theDB->GetDouble(No);
    char Text[kBufSize] = {};
    theDB->GetText(No, Text);
    for (char* p = Text; *p; ++p)
        if (*p == ',')
            *p = '.';
    return std::strtod(Text, nullptr);
}

double EvalOperand(CDbObj* theDB, ExtractOperand& Op)
{
    double v = OperandValue(theDB, Op.FldNo);
    Op.FixVal = std::strtod(Op.FixText, nullptr);
    Op.OpPresent = Op.OpText[0] != 0;
    if (Op.OpPresent && !ApplyOperandOp(Op.OpText[0], v, Op.FixVal))
        InternalError("Unknown operator of a calculated field", Op.OpText[0], __FILE__, __LINE__);
    return v;
}

void OperandText(CDbObj* theDB, ExtractOperand& Op, char* Text)
{
    Text[0] = 0;
    theDB->GetText(Op.FldNo, Text);
    if (theDB->FldIsNum(Op.FldNo, 0))
        TrimBlanks(Text);
    Op.OpPresent = Op.OpText[0] != 0;
    if (Op.OpPresent)
        std::strncat(Text, Op.FixText, kBufSize - 1 - std::strlen(Text));
}

void FormatValue(char* Buffer, const char* Format, double v)
{
    std::snprintf(Buffer, kBufSize, Format, v);
}

} // namespace

int EvalCalcFld(CDbObj* theDB, ExtractDef* Def, char* Buffer, int16_t DateFldNo, int Numeric, const char* Format)
{
    Buffer[0] = 0;
    double Values[2] = {};
    char Texts[2][kBufSize] = {};
    for (int i = 0; i < 2; ++i) {
        ExtractOperand& Op = Def->Op[i];
        if (Op.FldNo == 0)
            continue;
        if (Numeric) {
            Values[i] = EvalOperand(theDB, Op);
            FormatValue(Buffer, Format, Values[i]);
        } else {
            OperandText(theDB, Op, Texts[i]);
            std::snprintf(Buffer, kBufSize, "%s", Texts[i]);
        }
    }
    if (Def->Op[0].FldNo != 0 && Def->Op[1].FldNo != 0) {
        if (Numeric) {
            double Result = 0.0;
            if (!CombineOperands(Def->CombOp[0], Values[0], Values[1], Result))
                InternalError("Unknown combining operator of a calculated field", Def->CombOp[0], __FILE__,
                              __LINE__);
            FormatValue(Buffer, Format, Result);
        } else {
            const std::string Joined = std::string(Texts[0]) + Texts[1];
            std::memset(Buffer, 0, kBufSize);
            Joined.copy(Buffer, kBufSize - 1);
        }
    }
    if (DateFldNo != 0 && theDB->FldIsDate(DateFldNo)) {
        const int32_t Day = int32_t(std::strtol(Buffer, nullptr, 10));
        dbfdatestr(Day, Buffer);
        DbfDateToText(Buffer, 0);
    }
    return 0;
}
