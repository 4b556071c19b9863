// The control rule object: its record, its compiled expressions and the
// objects its variables name.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcctl/Expression.h"
#include "SOURCE/calcctl/Rules.h"
#include "SOURCE/calcctl/RuleVariables.h"
#include "SOURCE/tables/CDbObj.h"

#include <cstring>

int32_t gOldRuleCount = 0;

namespace {

// The text of column name of the current record, empty when the table has
// no such column.
void ReadText(CDbObj* db, const char* name, char (&out)[256])
{
    out[0] = '\0';
    if (const int16_t no = db->FldNo(name); no > 0)
        db->GetText(no, out);
}

// An expression of the record compiled with the rule's variables; a
// present old-format text without a new one is counted.
CompiledExpression* CompileColumn(CDbObj* db, const char* column, const char* oldColumn, ExprVarList& vars)
{
    char text[256];
    char old[256];
    ReadText(db, column, text);
    ReadText(db, oldColumn, old);
    if (!IsBlankStr(old) && IsBlankStr(text))
        ++gOldRuleCount;
    return CompileRuleExpression(text, &vars, nullptr);
}

} // namespace

CControlRuleObj::~CControlRuleObj()
{
    (void)FreeCompiled();
    mClientIDEx.FreeName();
}

int CControlRuleObj::CleanUp()
{
    (void)FreeCompiled();
    return CObjFieldLinkedObj::CleanUp();
}

int CControlRuleObj::FreeCompiled()
{
    int result = 0;
    if (FreeCompiledExpression(&mCondition) != 0) {
        AssertFailed("FreeCompiledExpression(&mCondition) == 0", __FILE__, __LINE__);
        result = -1;
    }
    if (FreeCompiledExpression(&mDiffExpr) != 0) {
        AssertFailed("FreeCompiledExpression(&mDiffExpr) == 0", __FILE__, __LINE__);
        result = -1;
    }
    mVarList.clear();
    std::vector<CClientIDEx>().swap(mVarResolveList);
    return result;
}

int CControlRuleObj::ReadWriteRec(int write, CDbObj* db)
{
    if (!db)
        return -1;
    (void)FreeCompiled();
    mCondition = CompileColumn(db, "COND2", "CONDITION", mVarList);
    if (const int16_t isDiff = db->FldNo("ISDIFF"); isDiff > 0 && db->GetBoolFld(isDiff))
        mDiffExpr = CompileColumn(db, "DIFFEXP", "DIFFSRCEXP", mVarList);
    mVarResolveList.reserve(mVarList.size());
    for (const auto& entry : mVarList) {
        mVarResolveList.emplace_back();
        ResolveVariableName(entry.first.c_str(), mVarResolveList.back());
    }
    return CObjFieldLinkedObj::ReadWriteRec(write, db);
}
