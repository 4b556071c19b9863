// The operators of calculated fields, their inverses, and the comparison of
// two calculated-field definitions.
#include "SOURCE/tables/ExtractDef.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

int CountExtractDefs(const ExtractDef* List)
{
    int n = 0;
    if (List)
        while (!List[n].IsEnd())
            ++n;
    return n;
}

bool SameCalculation(const ExtractDef& a, const ExtractDef& b)
{
    for (int i = 0; i < 2; ++i) {
        const ExtractOperand& x = a.Op[i];
        const ExtractOperand& y = b.Op[i];
        if (strcasecmp(x.FldRef.Name(), y.FldRef.Name()) != 0 || strcasecmp(x.FixText, y.FixText) != 0 ||
            strcasecmp(x.OpText, y.OpText) != 0 || x.OpPresent != y.OpPresent)
            return false;
    }
    return strcasecmp(a.CombOp, b.CombOp) == 0;
}

bool ApplyOperandOp(char Op, double& v, double c)
{
    switch (Op) {
    case '*': v *= c; return true;
    case '+': v += c; return true;
    case '-': v -= c; return true;
    case '/': if (c != 0.0) v /= c; return true;
    case '<': v = std::min(v, c); return true;
    case '>': v = std::max(v, c); return true;
    case 'V': v = std::sqrt(v); return true;
    case '^': v = std::pow(v, c); return true;
    case 'a': v = std::atan(v); return true;
    case 'c': v = std::cos(v); return true;
    case 'k': v = std::acos(v); return true;
    case 's': v = std::sin(v); return true;
    case 't': v = std::tan(v); return true;
    case 'z': v = std::asin(v); return true;
    case '|': v = std::fabs(v); return true;
    default: return false;
    }
}

bool CombineOperands(char Op, double a, double b, double& Result)
{
    switch (Op) {
    case '*': Result = a * b; return true;
    case '+': Result = a + b; return true;
    case '-': Result = a - b; return true;
    case '/': Result = b == 0.0 ? 0.0 : a / b; return true;
    case '<': Result = std::min(a, b); return true;
    case '>': Result = std::max(a, b); return true;
    case '^': Result = b <= 0.0 ? 0.0 : std::pow(a, b); return true;
    default: Result = 0.0; return false;
    }
}

bool InvertOperandOp(char Op, double x, double c, double& Value)
{
    switch (Op) {
    case 0: Value = x; return true; // no operator: the field shows its operand
    case '*': if (c == 0.0) return false; Value = x / c; return true;
    case '/': if (c == 0.0) return false; Value = x * c; return true;
    case '+': Value = x - c; return true;
    case '-': Value = x + c; return true;
    case 'V': Value = x * x; return true;
    case '|': Value = std::fabs(x); return true;
    default: return false;
    }
}

bool IsInvertibleOp(char Op, double c)
{
    double Value = 0.0;
    return InvertOperandOp(Op, 1.0, c, Value);
}
