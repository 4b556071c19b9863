// Fuzz target: a control rule's expression text, compiled as the rules
// compile it (in place upper-cased) and run on the expression machine.
#include "fuzz/FuzzHarness.h"

#include "SOURCE/calcctl/Expression.h"
#include "SOURCE/calcctl/Rules.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    zlxfuzz::Init();
    const std::string_view bytes = zlxfuzz::Bytes(Data, Size);
    std::vector<char> text(bytes.begin(), bytes.end());
    text.push_back('\0');
    ExprVarList vars;
    std::string error;
    CompiledExpression* expr = CompileExpression(text.data(), &vars, error);
    if (!expr && error.empty())
        zlxfuzz::Finding("a failed compilation without an error text");
    double result = 0.0;
    if (expr && EvaluateCompiledExpression(expr, vars, result, error) != 0)
        zlxfuzz::Finding("a compiled expression that does not run");
    if (FreeCompiledExpression(&expr) != 0)
        zlxfuzz::Finding("a compiled expression that cannot be freed");
    expr = CompileRuleExpression(text.data(), &vars, nullptr);
    if (expr && EvaluateCompiledExpression(expr, vars, result, error) != 0)
        zlxfuzz::Finding("a compiled rule expression that does not run");
    (void)FreeCompiledExpression(&expr);
    zlxfuzz::TrimTrace();
    return 0;
}
