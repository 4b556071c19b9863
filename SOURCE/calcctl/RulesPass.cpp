// The rules pass: conditions evaluated against the current field values,
// the new values formed and compared, the targets set, and the record of
// the targets set in the current calculation step.
#include "SOURCE/calcctl/Rules.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/MsgCollector.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <strings.h>

namespace {

constexpr int kTxtUnknownObject = 2658;
constexpr int kTxtConditionBad = 3491;
constexpr int kTxtDiffBad = 3608;
constexpr int kTxtRuleChanges = 3631;
constexpr int kTxtFieldInvalid = 3927;
constexpr int kTxtTargetInvalid = 3928;
constexpr int kTxtTargetTwice = 3931;
constexpr int kTxtRulesFaulty = 5016;
constexpr int kTxtRulesApplied = 5025;
constexpr int kInfo = 0x20000;
constexpr int kWarning = 0x40000;
constexpr int kError = 0x80000;
constexpr int kLevel = 3;

// Who changed a target first in this step.
struct TargetSetter {
    std::string typeName;
    int32_t number = 0;
};

// The targets changed in the current calculation step, by object and
// field; the first setter stays.
std::map<CClientIDEx, TargetSetter>& RuleTargetMap()
{
    static std::map<CClientIDEx, TargetSetter> map;
    return map;
}

template <typename Fn>
void ForEachRule(Fn fn)
{
    CKyxObjArr* rules = gNetzMngr && kRuleMngr < gNetzMngr->mObjects.size() ? gNetzMngr->mObjects[kRuleMngr]
                                                                           : nullptr;
    if (!rules)
        return;
    for (int32_t n = 1; n <= rules->Count(); ++n)
        if (auto* rule = dynamic_cast<CControlRuleObj*>(rules->GetObj(n)))
            fn(rule);
}

// A run-time error of an expression of the rule, into the log window and
// the status list.
void LogRunTimeError(CControlRuleObj* rule, const std::string& error)
{
    if (gCurLog)
        gCurLog->Printf(kWarning, "%s %ld: %s\n", rule->TypeName(), static_cast<long>(rule->ArrNo()), error.c_str());
    StatusLog2Msg(kWarning, kLevel, "%s %ld: %s", rule->TypeName(), static_cast<long>(rule->ArrNo()), error.c_str());
}

std::string RecordText(CControlRuleObj* rule, const char* column)
{
    char text[256] = {};
    CDbObj* db = rule->GoToRec() == 0 ? rule->DB() : nullptr;
    if (db)
        if (const int16_t no = db->FldNo(column); no > 0)
            db->GetText(no, text);
    return text;
}

double RecordNumber(CControlRuleObj* rule, const char* column)
{
    CDbObj* db = rule->GoToRec() == 0 ? rule->DB() : nullptr;
    const int16_t no = db ? db->FldNo(column) : 0;
    return no > 0 ? db->GetDouble(no) : 0.0;
}

bool IsDiffRule(CControlRuleObj* rule)
{
    CDbObj* db = rule->GoToRec() == 0 ? rule->DB() : nullptr;
    const int16_t no = db ? db->FldNo("ISDIFF") : 0;
    return no > 0 && db->GetBoolFld(no);
}

bool TargetUsable(CControlRuleObj* rule)
{
    return rule->mClientIDEx.IsValid(nullptr, 1) && !rule->mClientIDEx.IsDeleted() &&
           rule->mClientIDEx.IsFldValid(nullptr, 1);
}

void LogLine(int kind, const std::string& text)
{
    if (gCurLog)
        gCurLog->Printf(kind, "%s\n", text.c_str());
}

std::string Format(int textNo, const char* a, const char* b)
{
    char out[2048];
    std::snprintf(out, sizeof out, GetStr1(textNo), a, b);
    return out;
}

} // namespace

int UpdateRuleVariables(CControlRuleObj* rule)
{
    auto it2 = rule->mVarResolveList.begin();
    for (auto& [name, value] : rule->mVarList) {
        if (it2 == rule->mVarResolveList.end()) {
            AssertFailed("it2 != mVarResolveList.end()", __FILE__, __LINE__);
            return -1;
        }
        value = it2->IsValid(nullptr, 1) ? it2->GetFldDbl() : 0.0;
        ++it2;
    }
    return 0;
}

double EvaluateRuleCondition(CControlRuleObj* rule)
{
    if (!rule->mCondValid)
        return 0.0;
    (void)UpdateRuleVariables(rule);
    double d = 0.0;
    std::string err;
    if (EvaluateCompiledExpression(rule->mCondition, rule->mVarList, d, err) != 0)
        AssertFailed("EvaluateCompiledExpression(mCondition, mVarList, d, err) == 0", __FILE__, __LINE__);
    if (!err.empty())
        LogRunTimeError(rule, err);
    return d;
}

int RuleNewValueText(CControlRuleObj* rule, std::string& text)
{
    (void)UpdateRuleVariables(rule);
    if (!IsDiffRule(rule)) {
        text = RecordText(rule, "VALUE");
        return 0;
    }
    double d = 0.0;
    std::string err;
    if (EvaluateCompiledExpression(rule->mDiffExpr, rule->mVarList, d, err) != 0) {
        AssertFailed("EvaluateCompiledExpression(mDiffExpr, mVarList, d, err) == 0", __FILE__, __LINE__);
        return 0;
    }
    if (!err.empty())
        LogRunTimeError(rule, err);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", d);
    text = buf;
    return 0;
}

int RuleWouldChangeTarget(CControlRuleObj* rule)
{
    CClientIDEx& target = rule->mClientIDEx;
    if (!target.IsValid(nullptr, 1) || !target.IsFldValid(nullptr, 1))
        return 0;
    std::string newText;
    (void)RuleNewValueText(rule, newText);
    CDbHandle db;
    target.TargetDB(db);
    const int16_t fld = db.Valid() ? db->FldNo(target.mFld.Name()) : 0;
    if (fld <= 0 || !db->FldIsNum(fld, 0)) {
        char current[256] = {};
        target.GetFldStr(current);
        return strcasecmp(current, newText.c_str()) != 0 ? 1 : 0;
    }
    const double current = target.GetFldDbl();
    const double diff = std::fabs(current - std::strtod(newText.c_str(), nullptr));
    const double eps = std::pow(10.0, -db->FldDec(fld));
    const double tol = RecordNumber(rule, "TOL") / 100.0;
    if (tol == 0.0 || current == 0.0)
        return diff >= eps ? 1 : 0;
    return std::fabs(diff / current) > tol ? 1 : 0;
}

int ApplyControlRule(CControlRuleObj* rule)
{
    std::string text;
    (void)RuleNewValueText(rule, text);
    return rule->SetLinkedFieldValue(text.c_str(), gCurLog);
}

int RegisterRuleTarget(CCoreGraficObj* obj, const CClientIDEx& target)
{
    ZLX_ASSERT(IsApplThread());
    auto& map = RuleTargetMap();
    if (const auto it = map.find(target); it != map.end()) {
        CClientIDEx ref = target;
        char field[256] = {};
        if (!ref.IsValid(nullptr, 1) || !ref.FldName(field))
            std::snprintf(field, sizeof field, "%s", GetStr1(kTxtUnknownObject));
        char object[256] = {};
        ref.Description(object, sizeof object);
        char text[2048];
        std::snprintf(text, sizeof text, GetStr1(kTxtTargetTwice), field, object, it->second.typeName.c_str(),
                      static_cast<long>(it->second.number), obj->TypeName(), static_cast<long>(obj->ArrNo()));
        if (gCurLog)
            gCurLog->Printf(kError, "\n   %s\n\n", text);
        StatusLog2Msg(kWarning, kLevel, "%s", text);
    }
    map.try_emplace(target, TargetSetter{obj->TypeName(), obj->ArrNo()});
    return 0;
}

int RegisterRuleTarget(CCoreGraficObj* obj, const CClientID& target, const CFldRef& field)
{
    if (!target.ObjExists())
        return 0;
    CClientIDEx ref;
    static_cast<CClientID&>(ref) = target;
    ref.mFld = field;
    return RegisterRuleTarget(obj, ref);
}

void ClearRuleTargets()
{
    ZLX_ASSERT(IsApplThread());
    RuleTargetMap().clear();
}

int CheckControlRules()
{
    ZLX_ASSERT(IsApplThread());
    CMsgCollector collector(kTxtRulesFaulty, kError, kLevel, kRuleMngr);
    ForEachRule([&](CControlRuleObj* rule) {
        rule->RecordChanged(2);
        CClientIDEx& target = rule->mClientIDEx;
        if (target.IsValid(nullptr, 1) && target.IsDeleted())
            return;
        char self[256] = {};
        rule->Describe(self);
        bool failed = false;
        if (!target.IsValid(nullptr, 1)) {
            LogLine(kInfo, Format(kTxtTargetInvalid, self, target.Name()));
            failed = true;
        }
        if (!target.IsFldValid(nullptr, 1)) {
            LogLine(kInfo, Format(kTxtFieldInvalid, self, target.mFld.Name()));
            failed = true;
        }
        std::string error;
        if (!CheckRuleCondition(rule, error)) {
            LogLine(kError, Format(kTxtConditionBad, self, error.c_str()));
            failed = true;
        }
        error.clear();
        if (!CheckRuleDiffExpr(rule, error)) {
            LogLine(kError, Format(kTxtDiffBad, self, error.c_str()));
            failed = true;
        }
        if (failed)
            collector.Add(rule->TypeName(), rule->ArrNo());
    });
    // The status list's answer may be 0; faulty rules must stop the
    // calculation all the same.
    const int faulty = collector.Count();
    const int answer = collector.Report();
    return faulty == 0 ? 0 : answer != 0 ? answer : -1;
}

int ControlRulesPass(int countOnly, int* consumerCount)
{
    ZLX_ASSERT(IsApplThread());
    int fired = 0;
    int changed = 0;
    int previous = 1;
    // With animation on, the rules' table editor shows which rules fired.
    CEdiWin* editor = gCalcOptions.AnimateOpti ? FindEdiObjWin(kRuleMngr) : nullptr;
    if (editor)
        EdiClearRowSelection(editor);
    ForEachRule([&](CControlRuleObj* rule) {
        if (!TargetUsable(rule))
            return;
        bool fires = false;
        if (rule->mCondIsBlank) {
            fires = true;
        } else if (rule->mCondIsElse) {
            fires = previous == 0 && rule->ArrNo() > 1;
        } else {
            fires = EvaluateRuleCondition(rule) != 0.0;
            previous = fires ? 1 : 0;
        }
        if (!fires)
            return;
        if (countOnly) {
            if (RuleWouldChangeTarget(rule)) {
                if (gCurLog)
                    gCurLog->Printf(kInfo, GetStr1(kTxtRuleChanges), rule->TypeName(),
                                    static_cast<long>(rule->ArrNo()));
                ++changed;
                const uint16_t typ = rule->mClientIDEx.mTyp;
                if (consumerCount && (typ == ABNMNGR || typ == METERMNGR || typ == HAUMNGR))
                    ++*consumerCount;
            }
        } else {
            (void)ApplyControlRule(rule);
            if (editor)
                EdiSelectRow(editor, rule->ArrNo() - 1);
            (void)RegisterRuleTarget(rule, rule->mClientIDEx);
        }
        ++fired;
    });
    if (countOnly)
        return changed;
    if (fired != 0) {
        CKyxObjArr* rules = gNetzMngr ? gNetzMngr->mObjects[kRuleMngr] : nullptr;
        StatusLog2Msg(kInfo, kLevel, GetStr1(kTxtRulesApplied), fired,
                      rules && rules->Desc() ? rules->Desc()->Name() : "");
    }
    return 0;
}

int RunControlRules(int countOnly)
{
    return ControlRulesPass(countOnly, nullptr);
}
