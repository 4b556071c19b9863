// The stack machine that runs compiled expressions: one program-wide
// instance with a fixed stack of 4096 values, used on the program's thread
// only. Every push and pop is checked against the stack, so byte code that
// needs more values than the stack holds ends with an error text instead
// of writing past it.
#include "SOURCE/calcctl/Expression.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cmath>

namespace {

class ExpressionMachine {
public:
    double Run(const CompiledExpression& expr, const std::vector<double>& values, std::string& error);

private:
    bool Need(int pop, int push, std::string& error) const
    {
        if (sp_ < pop)
            error = "STACK UNDERFLOW";
        else if (sp_ - pop + push > kExprStackSize)
            error = "STACK OVERFLOW";
        return error.empty();
    }
    bool Step(const std::vector<int32_t>& code, size_t& ip, const std::vector<double>& values, std::string& error);
    bool Binary(int32_t op, std::string& error);
    bool Call(int32_t count, int32_t function, std::string& error);

    std::array<double, kExprStackSize> stack_{};
    int sp_ = 0;
};

ExpressionMachine& TheMachine()
{
    static ExpressionMachine machine;
    return machine;
}

bool True(double v)
{
    return v != 0.0;
}

double Bool(bool b)
{
    return b ? 1.0 : 0.0;
}

double ResultOf(int32_t op, double a, double b)
{
    switch (op) {
    case kOpAdd: return a + b;
    case kOpSub: return a - b;
    case kOpMul: return a * b;
    case kOpEq: return Bool(a == b);
    case kOpNe: return Bool(!(a == b));
    case kOpLt: return Bool(a < b);
    case kOpLe: return Bool(a <= b);
    case kOpGt: return Bool(a > b);
    case kOpGe: return Bool(a >= b);
    case kOpAnd: return Bool(True(a) && True(b));
    default: return Bool(True(a) || True(b)); // kOpOr
    }
}

bool ExpressionMachine::Binary(int32_t op, std::string& error)
{
    if (!Need(2, 1, error))
        return false;
    const double b = stack_[static_cast<size_t>(--sp_)];
    double& a = stack_[static_cast<size_t>(sp_ - 1)];
    if (op == kOpDiv) {
        if (b == 0.0)
            error = "DIVIDE BY ZERO";
        else
            a /= b;
        return error.empty();
    }
    a = ResultOf(op, a, b);
    return true;
}

bool ExpressionMachine::Call(int32_t count, int32_t function, std::string& error)
{
    constexpr int32_t kArity[] = {1, 2, 1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1};
    if (function < 0 || function >= 13 || count != kArity[function]) {
        error = "INVALID CALL";
        return false;
    }
    if (!Need(count, 1, error))
        return false;
    sp_ -= count - 1;
    double& x = stack_[static_cast<size_t>(sp_ - 1)];
    const double y = count == 2 ? stack_[static_cast<size_t>(sp_)] : 0.0;
    switch (function) {
    case 0: x = std::fabs(x); break;
    case 1: x = std::pow(x, y); break;
    case 2:
        if (x < 0.0)
            error = "SQRT NEGATIVE NUMBER";
        else
            x = std::sqrt(x);
        break;
    case 3: x = y < x ? y : x; break;
    case 4: x = x < y ? y : x; break;
    case 5: x = std::log(x); break;
    case 6: x = std::log10(x); break;
    case 7: x = std::sin(x); break;
    case 8: x = std::asin(x); break;
    case 9: x = std::cos(x); break;
    case 10: x = std::acos(x); break;
    case 11: x = std::tan(x); break;
    default: x = std::atan(x); break;
    }
    return error.empty();
}

bool ExpressionMachine::Step(const std::vector<int32_t>& code, size_t& ip, const std::vector<double>& values,
                             std::string& error)
{
    const int32_t op = code[ip++];
    const size_t operands = op == kOpPushConst || op == kOpCall ? 2 : op == kOpPushVar ? 1 : 0;
    if (code.size() - ip < operands) {
        error = "INVALID CODE";
        return false;
    }
    const int32_t w0 = operands > 0 ? code[ip] : 0;
    const int32_t w1 = operands > 1 ? code[ip + 1] : 0;
    ip += operands;
    switch (op) {
    case kOpNeg:
    case kOpNot:
        if (!Need(1, 1, error))
            return false;
        stack_[static_cast<size_t>(sp_ - 1)] =
            op == kOpNeg ? -stack_[static_cast<size_t>(sp_ - 1)] : Bool(!True(stack_[static_cast<size_t>(sp_ - 1)]));
        return true;
    case kOpPushConst:
    case kOpPushVar:
        if (!Need(0, 1, error))
            return false;
        if (op == kOpPushVar && (w0 < 0 || static_cast<size_t>(w0) >= values.size())) {
            error = "INVALID CODE";
            return false;
        }
        stack_[static_cast<size_t>(sp_++)] =
            op == kOpPushVar ? values[static_cast<size_t>(w0)]
                             : std::bit_cast<double>(static_cast<uint64_t>(static_cast<uint32_t>(w0)) |
                                                     (static_cast<uint64_t>(static_cast<uint32_t>(w1)) << 32));
        return true;
    case kOpCall: return Call(w0, w1, error);
    case kOpAdd: case kOpSub: case kOpMul: case kOpDiv: case kOpEq: case kOpNe: case kOpLt: case kOpLe:
    case kOpGt: case kOpGe: case kOpAnd: case kOpOr:
        return Binary(op, error);
    default: error = "INVALID CODE"; return false;
    }
}

double ExpressionMachine::Run(const CompiledExpression& expr, const std::vector<double>& values, std::string& error)
{
    error.clear();
    errno = 0;
    sp_ = 0;
    for (size_t ip = 0; ip < expr.code.size();) {
        const bool done = Step(expr.code, ip, values, error);
        if (errno != 0)
            error = errno == EDOM     ? "MATH ERROR EDOM"
                    : errno == ERANGE ? "MATH ERROR ERANGE"
                                      : "MATH ERROR " + std::to_string(errno);
        if (!done || !error.empty())
            return 0.0;
    }
    if (sp_ < 1) {
        error = "STACK UNDERFLOW";
        return 0.0;
    }
    return stack_[static_cast<size_t>(sp_ - 1)];
}

} // namespace

int EvaluateCompiledExpression(const CompiledExpression* expr, const ExprVarList& vars, double& result,
                               std::string& error)
{
    if (!expr) {
        result = 0.0;
        return -1;
    }
    if (expr->marker != kExprValidMarker)
        return -1;
    ZLX_ASSERT(IsApplThread());
    std::vector<double> values;
    for (const auto& [name, number] : expr->variables) {
        if (number < 0)
            continue;
        if (values.size() < static_cast<size_t>(number) + 1)
            values.resize(static_cast<size_t>(number) + 1, 0.0);
        const auto it = vars.find(name);
        values[static_cast<size_t>(number)] = it != vars.end() ? it->second : -1.0e99;
    }
    result = TheMachine().Run(*expr, values, error);
    return 0;
}
