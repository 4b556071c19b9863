// Definitions of calculated fields: a field computed from one or two other
// fields of the same record, each with a fixed value and an operator, and
// a combining operator. Also the operators themselves and their inverses,
// which writing a calculated field uses to store into its operand.
#pragma once

#include "SOURCE/tables/OneObjFld.h"

#include <cstdint>

struct ExtractOperand {
    CFldRef FldRef;           // the operand field by name
    int16_t OpPresent = 0;    // set during evaluation: the operator text is not empty
    int16_t FldNo = 0;        // resolved number in the table, 0 when none
    int16_t Value16 = 0;      // kept with the operand
    char FixText[34] = {};    // fixed value as text
    double FixVal = 0.0;      // fixed value, read from FixText during evaluation
    char OpText[34] = {};     // operator; its first character counts
};

struct ExtractDef {
    // The calculated field's own description (name, Text, Unit, Len, Dec,
    // AbsVal). An entry whose name is empty ends a list.
    OneObjFld Desc;
    ExtractOperand Op[2];
    char CombOp[12] = {};     // combining operator; its first character counts

    bool IsEnd() const { return Desc.Ref.Name()[0] == 0; }
};

// Number of definitions before the empty name (0 for a null list).
int CountExtractDefs(const ExtractDef* List);
// Equal when both operands agree in field name, fixed-value text, operator
// text and operator-present flag, and the combining operators agree; texts
// compare without regard to case; the definitions' own names do not count.
bool SameCalculation(const ExtractDef& a, const ExtractDef& b);

// The operator Op of an operand applied to its value v with the fixed value
// c. False for an unknown operator (v is then left as it is).
bool ApplyOperandOp(char Op, double& v, double c);
// The combining operator applied to the two operand results. False for an
// unknown operator (the result is then 0).
bool CombineOperands(char Op, double a, double b, double& Result);
// The value of the operand field that gives the calculated value x: the
// inverse of the operand's operator. False when the operator has no inverse
// for the fixed value c ("*" and "/" need c not 0; "^", "<", ">" and the
// angle functions have none): such a field is read-only.
bool InvertOperandOp(char Op, double x, double c, double& Value);
// True when InvertOperandOp gives a value for this operator and fixed value.
bool IsInvertibleOp(char Op, double c);
