// Control rules of older networks rewritten into the current columns. A
// rule that added DIFFSRCEXP times FAKTOR to its target gets the explicit
// new value: the converted expression (in parentheses, times the factor
// when that is neither 0 nor 1) plus the target variable.
#include "SOURCE/netfiles/RuleMigrate.h"

#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/OldExpression.h"
#include "SOURCE/calcctl/RuleVariables.h"
#include "SOURCE/calcctl/Rules.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/MigrateCommon.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kTxtNotAllLoaded = 1197;
constexpr int kTxtAskRules = 3930;
// Types whose tables need not be loaded for the rewrite: elevation points
// and pictures.
constexpr uint16_t kSkipTypes[] = {9, 22};

// 1 when any type whose rules could name it is not fully in memory.
bool AnyTableNotLoaded()
{
    for (uint16_t typ = 1; typ <= gNetzMngr->mMaxObj; ++typ) {
        if (std::find(std::begin(kSkipTypes), std::end(kSkipTypes), typ) != std::end(kSkipTypes))
            continue;
        CKyxObjArr* mngr = gNetzMngr->Obj(typ);
        if (!mngr || !mngr->HasDB() || !mngr->mDB || !mngr->mDB->HasFile() || !mngr->Desc() ||
            !mngr->Desc()->HasObjects())
            continue;
        if (!mngr->DataInMem())
            return true;
    }
    return false;
}

std::string Trimmed(const char* text)
{
    std::string s = text;
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

void CommasToPoints(std::string& text)
{
    std::replace(text.begin(), text.end(), ',', '.');
}

// The text of column name of the rule's record, trimmed.
std::string RuleText(CControlRuleObj* rule, const char* name)
{
    CFldRef ref(name);
    char text[256] = {};
    return Trimmed(rule->GetStr(ref, text));
}

// text converted to the current form where it parses; kept as it is
// otherwise (the rule then fails where it is compiled).
std::string Converted(const std::string& text, int isCondition)
{
    char buf[EXPR_BUFF_SIZE] = {};
    if (text.size() >= sizeof buf)
        return text;
    std::snprintf(buf, sizeof buf, "%s", text.c_str());
    (void)ConvertOldExprText(buf, sizeof buf, isCondition);
    return buf;
}

// The variable of the rule's target ("NETWORK_PARAMS" and the column for
// the network parameters); empty when it cannot be named.
std::string TargetVariable(CControlRuleObj* rule)
{
    CClientIDEx& target = rule->mClientIDEx;
    CKyxObjArr* mngr = MigrMngr(target.mTyp);
    CKyxDbObj* db = mngr && mngr->HasDB() ? mngr->mDB : nullptr;
    const int16_t fld = db && db->HasFile() ? db->CheckFldRef(target.mFld) : 0;
    char name[256] = {};
    if (target.mTyp == 0 || fld <= 0 || !MakeVariableName(target.mTyp, target.mArrNo, fld, name, sizeof name))
        return {};
    return name;
}

// The new DIFFEXP of a difference rule.
std::string NewDiffExpr(CControlRuleObj* rule)
{
    std::string text = Converted(RuleText(rule, "DIFFSRCEXP"), 0);
    const std::string factor = RuleText(rule, "FAKTOR");
    const double value = std::strtod(factor.c_str(), nullptr);
    if (!factor.empty() && value != 0 && value != 1)
        text = "( " + text + " ) * " + factor;
    const std::string target = TargetVariable(rule);
    if (target.empty()) {
        char desc[256] = {};
        TraceMsg(0, "MigrateRuleFormulas: rule %s has no target that can be named; DIFFEXP holds the expression "
                    "alone: %s\n",
                 rule->GetName(desc), text.c_str());
    } else
        text += " + " + target;
    CommasToPoints(text);
    return text;
}

// Writes column name of the rule's record: 0, or -1 when it could not be
// written.
int PutRuleText(CControlRuleObj* rule, const char* name, const std::string& text)
{
    CFldRef ref(name);
    if (rule->SetStr(ref, text.c_str()) < 0)
        return -1;
    return rule->FlushRec() < 0 ? -1 : 0;
}

// Rewrites one rule of the old form. Only the columns whose new form is
// still empty are written: a rule already in the new form keeps it.
int RewriteRule(CControlRuleObj* rule)
{
    const std::string condition = RuleText(rule, "CONDITION");
    if (!condition.empty() && RuleText(rule, "COND2").empty()) {
        std::string text = Converted(condition, 1);
        CommasToPoints(text);
        if (PutRuleText(rule, "COND2", text) != 0)
            return -1;
    }
    CFldRef isDiff("ISDIFF");
    if (rule->GetLogical(isDiff) && !RuleText(rule, "DIFFSRCEXP").empty() && RuleText(rule, "DIFFEXP").empty() &&
        PutRuleText(rule, "DIFFEXP", NewDiffExpr(rule)) != 0)
        return -1;
    if (rule->GoToRec() != 0)
        return -1;
    rule->ReadFromDB(rule->DB());
    return 0;
}

} // namespace

int ConvertOldExprText(char* text, size_t size, int isCondition)
{
    if (!text || std::strlen(text) >= EXPR_BUFF_SIZE)
        return -1;
    OldExpression expr;
    std::string out;
    if (ParseOldExpression(expr, text, nullptr, isCondition) != 0)
        return -1;
    (void)PrintOldExpression(expr, out);
    if (out.size() >= size)
        return -1;
    std::snprintf(text, size, "%s", out.c_str());
    return 0;
}

int MigrateRuleFormulas()
{
    CKyxObjArr* rules = MigrMngr(kRuleMngr);
    if (gOldRuleCount == 0 || !rules)
        return 0;
    if (AskOkCancelTxt(kTxtAskRules) != 1)
        return 0;
    const bool lowMem = gApplSetup.LowMem || (gCmndLine && gCmndLine->IsGiven(CMDOPT_LOWMEM));
    if (AnyTableNotLoaded() || lowMem || gNetzMngr->IsReadOnly()) {
        MessageDlogTxt(kTxtNotAllLoaded);
        return 0;
    }
    const int32_t count = rules->Count();
    for (int32_t n = 1; n <= count; ++n) {
        auto* rule = dynamic_cast<CControlRuleObj*>(rules->GetObj(n));
        if (!rule || rule->IsDeleted())
            continue;
        char desc[256] = {};
        StatusProgress(1, 1, n, count, "%s", rule->GetName(desc));
        if (RewriteRule(rule) != 0)
            TraceMsg(0, "MigrateRuleFormulas: rule %ld could not be written\n", long(n));
    }
    return 0;
}
