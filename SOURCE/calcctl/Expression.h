// Expressions of the control rules: the compiler that turns an expression
// text into byte code with its table of variables, and the program-wide
// stack machine that runs it. The rules code uses only the three entry
// points below.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The caller's variables: name (compared byte-wise, case-sensitively) to
// value. Compilation adds names, evaluation reads values.
using ExprVarList = std::map<std::string, double>;

// The opcodes of the byte code.
enum ExprOpcode : int32_t {
    kOpNeg = 0,
    kOpAdd = 1,
    kOpSub = 2,
    kOpMul = 3,
    kOpDiv = 4,
    kOpNot = 5,
    kOpEq = 6,
    kOpNe = 7,
    kOpLt = 8,
    kOpLe = 9,
    kOpGt = 10,
    kOpGe = 11,
    kOpPushConst = 80, // operands: low, then high 32 bits of the double
    kOpPushVar = 99,   // operand: variable number
    kOpAnd = 100,
    kOpCall = 103, // operands: argument count, function number
    kOpOr = 200,
};

// The value stack of the machine holds this many values; the compiler
// refuses an expression that would need more.
inline constexpr int kExprStackSize = 4096;

// The marker of a fully built compiled expression.
inline constexpr uint32_t kExprValidMarker = 0xF010F01;

// A compiled expression: owned by the caller of CompileExpression, freed
// only through FreeCompiledExpression.
struct CompiledExpression {
    CompiledExpression();
    CompiledExpression(const CompiledExpression&) = delete;
    CompiledExpression& operator=(const CompiledExpression&) = delete;
    ~CompiledExpression();

    std::vector<int32_t> code;
    // Variable name to variable number, numbered from 0 in the order of
    // their first occurrence.
    std::map<std::string, int32_t> variables;
    // Function name to (arity, function number).
    std::map<std::string, std::pair<int32_t, int32_t>> functions;
    int32_t varCount = 0;
    std::string source;
    uint32_t marker = 0;
};

// Compiles `text`. On success the expression's variable names are entered
// into `vars` with 0.0 (an existing entry keeps its value) and the object
// is returned; on failure `error` says why and the result is null.
CompiledExpression* CompileExpression(std::string_view text, ExprVarList* vars, std::string& error);

// 0 for a null pointer or object (nothing done) and after freeing (the
// pointer is cleared); -1 when the object's marker is wrong (left alone).
int FreeCompiledExpression(CompiledExpression** expr);

// Runs the expression with the values of `vars`. A null expression writes
// 0.0 and gives -1; a wrong marker gives -1 and writes nothing; otherwise
// 0 with the value in `result`. A run-time error leaves `error` non-empty
// and the result 0.0. Runs on the program's thread only.
int EvaluateCompiledExpression(const CompiledExpression* expr, const ExprVarList& vars, double& result,
                               std::string& error);
