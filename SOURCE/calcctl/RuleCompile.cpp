// Compiling and checking the expressions of control rules.
#include "SOURCE/calcctl/Rules.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcctl/RuleVariables.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstring>

#include <cstdio>
#include <strings.h>
#include <vector>

namespace {

constexpr int kTxtVarUnresolved = 1947;
constexpr int kTxtExprUnresolved = 2008;

// The text of column name of the rule's record, empty without it.
std::string RuleText(CControlRuleObj* rule, const char* name)
{
    char text[256] = {};
    CDbObj* db = rule->GoToRec() == 0 ? rule->DB() : nullptr;
    if (db)
        if (const int16_t no = db->FldNo(name); no > 0)
            db->GetText(no, text);
    return text;
}

std::string Format(int textNo, const char* arg)
{
    char out[1024];
    std::snprintf(out, sizeof out, GetStr1(textNo), arg);
    return out;
}

} // namespace

CompiledExpression* CompileRuleExpression(char* text, ExprVarList* vars, std::string* error)
{
    OemUmlautsToAnsi(text);
    UpperCaseCP1252(text);
    std::string compileError;
    CompiledExpression* result = CompileExpression(text, vars, compileError);
    if (!error)
        return result;
    if (!result) {
        *error = compileError;
        return nullptr;
    }
    error->clear();
    bool failed = false;
    for (const auto& entry : *vars) {
        CClientIDEx ref;
        ResolveVariableName(entry.first.c_str(), ref);
        if (!ref.IsFldValid(nullptr, 1)) {
            *error += Format(kTxtVarUnresolved, entry.first.c_str());
            failed = true;
        }
    }
    if (failed) {
        *error += GetStr1(kTxtExprUnresolved);
        if (FreeCompiledExpression(&result) != 0)
            AssertFailed("FreeCompiledExpression(&result) == 0", __FILE__, __LINE__);
        return nullptr;
    }
    return result;
}

int CheckRuleExpression(const char* text, std::string& error)
{
    std::vector<char> copy(text, text + std::strlen(text) + 1);
    ExprVarList scratch;
    CompiledExpression* p = CompileRuleExpression(copy.data(), &scratch, &error);
    const int compiled = p ? 1 : 0;
    if (FreeCompiledExpression(&p) != 0) {
        AssertFailed("FreeCompiledExpression(&p) == 0", __FILE__, __LINE__);
        return 0;
    }
    return compiled;
}

int CheckRuleCondition(CControlRuleObj* rule, std::string& error)
{
    const std::string cond = RuleText(rule, "COND2");
    rule->mCondIsElse = strcasecmp(cond.c_str(), "ELSE") == 0 ? 1 : 0;
    rule->mCondIsBlank = IsBlankStr(cond.c_str()) ? 1 : 0;
    rule->mCondValid = rule->mCondIsElse || rule->mCondIsBlank ? 1 : CheckRuleExpression(cond.c_str(), error);
    return rule->mCondValid;
}

int CheckRuleDiffExpr(CControlRuleObj* rule, std::string& error)
{
    CDbObj* db = rule->GoToRec() == 0 ? rule->DB() : nullptr;
    const int16_t isDiff = db ? db->FldNo("ISDIFF") : 0;
    if (isDiff <= 0 || !db->GetBoolFld(isDiff))
        return 1;
    return CheckRuleExpression(RuleText(rule, "DIFFEXP").c_str(), error);
}
