// The control rule object: its record, its compiled expressions, the
// objects its variables name, and its marker on the target object.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcctl/Expression.h"
#include "SOURCE/calcctl/Rules.h"
#include "SOURCE/calcctl/RuleVariables.h"
#include "SOURCE/draw/DevShapes.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/tables/CDbObj.h"

#include <cstring>

int32_t gOldRuleCount = 0;

namespace {

// The rule marker among the language bundle's bitmaps.
constexpr int kRuleMarkerBitmap = 322;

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

int CControlRuleObj::DrawShape(int erase)
{
    if (!gOptnGraf.ShowEventRulesIcons || !mClientIDEx.ObjExists())
        return -1;
    CGraficObjwDB* target = mClientIDEx.Obj();
    int bw = 0;
    int bh = 0;
    if (!target || HcDevBitmapSize(kRuleMarkerBitmap, &bw, &bh) != 0)
        return -1;
    int centre[2];
    target->Center(centre);
    const int w = int(bw * gUserSizes.ScalIcons);
    const int h = int(bh * gUserSizes.ScalIcons);
    const int left = centre[0] - w / 2;
    const int top = centre[1] + h / 2;
    if (erase) {
        // The marker's place is drawn again with what lies below it.
        const int rect[4] = {left, top - h, left + w + 1, top + 1};
        InvalidateGrafWinRect(rect);
        return 0;
    }
    return HcDevDrawBitmap(NULL_WIN, left, top, kRuleMarkerBitmap, w, h);
}
