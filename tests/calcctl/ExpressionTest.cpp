// The expression compiler and the stack machine: the byte code of typical
// texts, the lexical traps, the error texts and the run-time errors.
#include "SOURCE/calcctl/Expression.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The PUSHCONST words of a double, as Python's struct.pack('<d', v) lays
// the bytes out: the low word first.
std::vector<int32_t> Const(double v)
{
    const auto bits = std::bit_cast<uint64_t>(v);
    return {kOpPushConst, static_cast<int32_t>(static_cast<uint32_t>(bits)),
            static_cast<int32_t>(static_cast<uint32_t>(bits >> 32))};
}

std::vector<int32_t> Cat(std::initializer_list<std::vector<int32_t>> parts)
{
    std::vector<int32_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct Compiled {
    CompiledExpression* expr = nullptr;
    std::string error;
    ExprVarList vars;
    explicit Compiled(const std::string& text, ExprVarList initial = {}) : vars(std::move(initial))
    {
        expr = CompileExpression(text, &vars, error);
    }
    ~Compiled() { EXPECT_EQ(FreeCompiledExpression(&expr), 0); }
    Compiled(const Compiled&) = delete;
    Compiled& operator=(const Compiled&) = delete;
};

// Evaluates `text` with `vars`; the error text goes to `error`.
double Eval(const std::string& text, std::string& error, const ExprVarList& vars = {})
{
    Compiled c(text);
    EXPECT_NE(c.expr, nullptr) << text << ": " << c.error;
    double result = -7.0;
    EXPECT_EQ(EvaluateCompiledExpression(c.expr, vars, result, error), 0) << text;
    return result;
}

TEST(ExpressionCompiler, EmitsReversePolishCode)
{
    const struct {
        const char* text;
        std::vector<int32_t> code;
    } cases[] = {
        {"2 * 3 + 4", Cat({Const(2), Const(3), {kOpMul}, Const(4), {kOpAdd}})},
        {"2 + 3 * 4", Cat({Const(2), Const(3), Const(4), {kOpMul}, {kOpAdd}})},
        {"-5", Const(-5)},
        {"- 5", Cat({Const(5), {kOpNeg}})},
        {"x * -3", Cat({{kOpPushVar, 0}, Const(-3), {kOpMul}})},
        {"x >= 3", Cat({{kOpPushVar, 0}, Const(3), {kOpGe}})},
        {"x <= 3", Cat({{kOpPushVar, 0}, Const(3), {kOpLe}})},
        {"x <> 3", Cat({{kOpPushVar, 0}, Const(3), {kOpNe}})},
        {"a OR b AND c", {kOpPushVar, 0, kOpPushVar, 1, kOpOr, kOpPushVar, 2, kOpAnd}},
        {"a = b <> c", {kOpPushVar, 0, kOpPushVar, 1, kOpPushVar, 2, kOpNe, kOpEq}},
        {"a - b - c", {kOpPushVar, 0, kOpPushVar, 1, kOpSub, kOpPushVar, 2, kOpSub}},
        {"A-B", {kOpPushVar, 0}},
        {"A - B", {kOpPushVar, 0, kOpPushVar, 1, kOpSub}},
        {"A + A", {kOpPushVar, 0, kOpPushVar, 0, kOpAdd}},
        {"!x", {kOpPushVar, 0, kOpNot}},
        {"+x", {kOpPushVar, 0}},
        {"-(-x)", {kOpPushVar, 0, kOpNeg, kOpNeg}},
        {"1e3", Const(1000)},
        {"3 /* note */", Const(3)},
        {"MAX(1, 2)", Cat({Const(1), Const(2), {kOpCall, 2, 4}})},
        {"LOG10 (x)", {kOpPushVar, 0, kOpCall, 1, 6}},
        {"SINX + ABS.X", {kOpPushVar, 0, kOpPushVar, 1, kOpAdd}},
        {"\xA0" "x\t<\n1 ", Cat({{kOpPushVar, 0}, Const(1), {kOpLt}})},
    };
    for (const auto& c : cases) {
        Compiled x(c.text);
        ASSERT_NE(x.expr, nullptr) << c.text << ": " << x.error;
        EXPECT_EQ(x.expr->code, c.code) << c.text;
    }
}

TEST(ExpressionCompiler, ConstantWordsAreLowThenHigh)
{
    // struct.pack('<d', 2.0) is 00 00 00 00 00 00 00 40: low word 0, high
    // word 0x40000000.
    Compiled x("2");
    ASSERT_NE(x.expr, nullptr);
    EXPECT_EQ(x.expr->code, (std::vector<int32_t>{80, 0, 0x40000000}));
    // struct.pack('<d', 0.1) is 9a 99 99 99 99 99 b9 3f.
    Compiled y("0.1");
    ASSERT_NE(y.expr, nullptr);
    EXPECT_EQ(y.expr->code, (std::vector<int32_t>{80, static_cast<int32_t>(0x9999999Au), 0x3FB99999}));
}

TEST(ExpressionCompiler, NumbersVariablesAndTheCallersList)
{
    Compiled x("X.P > 2 AND Y\xA7" "1 < X.P AND \xC4ra_1 = 0", {{"X.P", 5.0}});
    ASSERT_NE(x.expr, nullptr) << x.error;
    EXPECT_EQ(x.expr->variables, (std::map<std::string, int32_t>{{"X.P", 0}, {"Y\xA7" "1", 1}, {"\xC4ra_1", 2}}));
    EXPECT_EQ(x.vars, (ExprVarList{{"X.P", 5.0}, {"Y\xA7" "1", 0.0}, {"\xC4ra_1", 0.0}}));
}

TEST(ExpressionCompiler, FailuresGiveTheRestOfTheText)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"min(1,2)", "Parsing failed at \"(1,2)\""},
        {"", "Parsing failed at \"\""},
        {"3 +", "Parsing failed at \"3 +\""},
        {"INFLOW.Q", "Parsing failed at \"LOW.Q\""},
        {"- -x", "Parsing failed at \"- -x\""},
        {"3 /* open", "Parsing failed at \"3 /* open\""},
        {"x /* a */ y", "Parsing failed at \"y\""},
        {"A- B", "Parsing failed at \"B\""},
        {"MAX(1 2)", "Parsing failed at \"MAX(1 2)\""},
        {"(1", "Parsing failed at \"(1\""},
    };
    for (const auto& c : cases) {
        Compiled x(c.text);
        EXPECT_EQ(x.expr, nullptr) << c.text;
        EXPECT_EQ(x.error, c.error) << c.text;
        EXPECT_TRUE(x.vars.empty()) << c.text;
    }
}

TEST(ExpressionCompiler, WrongArgumentCountFailsWithADiagnostic)
{
    for (const char* text : {"MIN(1)", "POW(2)", "ABS()", "SQRT(1, 2)"}) {
        testing::internal::CaptureStderr();
        Compiled x(text);
        const std::string diag = testing::internal::GetCapturedStderr();
        EXPECT_EQ(x.expr, nullptr) << text;
        EXPECT_NE(diag.find("wrong number of args"), std::string::npos) << text;
        EXPECT_EQ(x.error.rfind("Parsing failed at \"", 0), 0u) << x.error;
    }
}

TEST(ExpressionCompiler, SuccessKeepsTheErrorText)
{
    std::string error = "before";
    ExprVarList vars;
    CompiledExpression* x = CompileExpression("1", &vars, error);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(error, "before");
    EXPECT_EQ(FreeCompiledExpression(&x), 0);
    EXPECT_EQ(x, nullptr);
}

TEST(ExpressionCompiler, DepthBeyondTheMachinesStackFails)
{
    // Each level of "1 OR 1 = 1 < 1 + 1 * (" keeps five values on the
    // stack until its parenthesis closes.
    auto nested = [](int levels) {
        std::string s;
        for (int i = 0; i < levels; ++i)
            s += "1 OR 1 = 1 < 1 + 1 * (";
        s += "1";
        s.append(static_cast<size_t>(levels), ')');
        return s;
    };
    {
        Compiled ok(nested(818)); // 5 * 818 + 1 = 4091 values
        ASSERT_NE(ok.expr, nullptr) << ok.error.substr(0, 80);
        std::string error;
        double result = 0;
        EXPECT_EQ(EvaluateCompiledExpression(ok.expr, {}, result, error), 0);
        EXPECT_EQ(error, "");
        EXPECT_EQ(result, 1.0);
    }
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {nested(820), "Expression needs more than 4096 stack values at \""},
        {std::string(100000, '(') + "1" + std::string(100000, ')'), "Expression nested deeper than 1000 levels at \""},
        {std::string(100000, '-') + "x", "Parsing failed at \""},
        {"ABS(" + std::string(100000, '(') + "1", "Expression nested deeper than 1000 levels at \""},
    };
    for (const auto& c : cases) {
        Compiled deep(c.text);
        EXPECT_EQ(deep.expr, nullptr);
        EXPECT_EQ(deep.error.rfind(c.error, 0), 0u) << deep.error.substr(0, 80);
    }
}

TEST(ExpressionMachine, Values)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"3 > 2", 1.0},         {"2 >= 3", 0.0},       {"1 <> 1", 0.0},      {"!0", 1.0},
        {"!5", 0.0},            {"1 AND 0 OR 1", 1.0}, {"0 OR 1 AND 0", 0.0}, {"MIN(3, 2)", 2.0},
        {"MAX(3, 2)", 3.0},     {"POW(2, 10)", 1024.0}, {"0 / 0.0001", 0.0},   {"SQRT(0)", 0.0},
        {"ABS(-2.5)", 2.5},     {"7 - 2 - 1", 4.0},    {"8 / 2 / 2", 2.0},    {"nan <> nan", 1.0},
        {"nan = nan", 0.0},     {"nan AND 1", 1.0},    {"1e308 * 10 > 0", 1.0}, {"-(2)", -2.0},
    };
    for (const auto& c : cases) {
        std::string error = "x";
        EXPECT_EQ(Eval(c.text, error), c.value) << c.text;
        EXPECT_EQ(error, "") << c.text;
    }
}

TEST(ExpressionMachine, RunTimeErrors)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"7 / 0", "DIVIDE BY ZERO"},         {"SQRT(-1)", "SQRT NEGATIVE NUMBER"},
        {"ASIN(2)", "MATH ERROR EDOM"},      {"ACOS(-2)", "MATH ERROR EDOM"},
        {"LOG(-1)", "MATH ERROR EDOM"},      {"LOG(0)", "MATH ERROR ERANGE"},
        {"POW(10, 400)", "MATH ERROR ERANGE"}, {"1 + 7 / 0 * 2", "DIVIDE BY ZERO"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Eval(c.text, error), 0.0) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ExpressionMachine, VariablesComeFromTheGivenList)
{
    Compiled x("X.P * 2 + Y");
    ASSERT_NE(x.expr, nullptr);
    std::string error;
    double r1 = 0, r2 = 0;
    EXPECT_EQ(EvaluateCompiledExpression(x.expr, {{"X.P", 1.5}, {"Y", 1}}, r1, error), 0);
    EXPECT_EQ(EvaluateCompiledExpression(x.expr, {{"X.P", -1}, {"Y", 0}}, r2, error), 0);
    EXPECT_EQ(r1, 4.0);
    EXPECT_EQ(r2, -2.0);

    // An absent variable reads as the missing-value mark.
    EXPECT_EQ(Eval("X.P", error), -1.0e99);
    EXPECT_EQ(Eval("X.P > 0", error), 0.0);
    EXPECT_EQ(error, "");
}

TEST(ExpressionMachine, NullAndBadMarkers)
{
    std::string error = "kept";
    double result = 5.0;
    EXPECT_EQ(EvaluateCompiledExpression(nullptr, {}, result, error), -1);
    EXPECT_EQ(result, 0.0);

    ExprVarList vars;
    CompiledExpression* x = CompileExpression("1", &vars, error);
    ASSERT_NE(x, nullptr);
    x->marker = 0xBAD;
    result = 5.0;
    EXPECT_EQ(EvaluateCompiledExpression(x, vars, result, error), -1);
    EXPECT_EQ(result, 5.0);
    EXPECT_EQ(FreeCompiledExpression(&x), -1);
    EXPECT_NE(x, nullptr);
    x->marker = kExprValidMarker;
    EXPECT_EQ(FreeCompiledExpression(&x), 0);

    CompiledExpression* none = nullptr;
    EXPECT_EQ(FreeCompiledExpression(&none), 0);
    EXPECT_EQ(FreeCompiledExpression(nullptr), 0);
}

TEST(ExpressionMachine, ByteCodeBeyondTheStackStopsAtItsEnd)
{
    // Code that was not made by the compiler: pushes past the stack,
    // pops from an empty stack and truncated operands end with an error.
    CompiledExpression x;
    for (int i = 0; i <= kExprStackSize; ++i) {
        const auto c = Const(1);
        x.code.insert(x.code.end(), c.begin(), c.end());
    }
    std::string error;
    double result = 1;
    EXPECT_EQ(EvaluateCompiledExpression(&x, {}, result, error), 0);
    EXPECT_EQ(error, "STACK OVERFLOW");
    EXPECT_EQ(result, 0.0);

    for (std::vector<int32_t> code : {std::vector<int32_t>{kOpAdd}, {kOpPushConst, 0}, {kOpPushVar, 3}, {77}}) {
        x.code = code;
        EXPECT_EQ(EvaluateCompiledExpression(&x, {}, result, error), 0);
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
