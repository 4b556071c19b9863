// The connection rules of links and node-dependent objects, and the ratio
// of the longest to the shortest link, which beyond 10000 makes the
// solver's matrix ill-conditioned.
#include "SOURCE/calcrun/PreCalcCheckList.h"
#include "SOURCE/calcrun/PreCalcCommon.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/MsgCollector.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ObjNoList.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace precalc;

namespace {

constexpr int kTxtRulesBroken = 3451;
constexpr int kTxtLengthRatio = 1969;
constexpr double kMaxRatio = 10000;
constexpr double kNoLength = 1e20;
constexpr int kRatioKind = 0;

// 1 when an object of a type of the list other than obj itself is on
// node; the rule test writes its detail line into the check log.
int BreaksRule(CKyxDrawObj& obj, CKnoObj* node, const COBJNOList& list)
{
    if (!node)
        return 0;
    if (gCheckLog)
        return CheckNodeExclusions(&obj, node, list, gCheckLog);
    const int own = obj.MngrIndex();
    for (int i = 0; i < list.Count(); ++i) {
        const int t = list.Get(i);
        if (CountNodeUsers(node, t, 0) > (t == own ? 1 : 0))
            return 1;
    }
    return 0;
}

struct LengthExtreme {
    double length;
    CKyxDrawObj* obj = nullptr;
};

// The length column of link type t as its field map names it; null when
// its table has none.
CFldRef* LengthField(uint16_t t)
{
    CKyxObjArr* mngr = Mngr(t);
    CFldMap* map = mngr && mngr->Desc() && mngr->Desc()->IsStrek() ? mngr->FldMap() : nullptr;
    CFldRef* ref = map ? &(*map)[CFldMap::kRorl] : nullptr;
    return ref && ref->Name() && *ref->Name() && HasField(t, ref->Name()) ? ref : nullptr;
}

} // namespace

void CheckConnectionRules()
{
    CMsgCollector collector(kTxtRulesBroken, kError, kStatusKind, 0);
    for (uint16_t t = 1; t <= gNetzMngr->mMaxObj; ++t) {
        CKyxObjArr* mngr = Mngr(t);
        CElementDesc* desc = mngr ? mngr->Desc() : nullptr;
        const CLinkRules* rules = desc ? desc->LinkRules() : nullptr;
        if (!rules || (desc->IsStrek() && t == LEIMNGR) || (!desc->IsStrek() && !desc->IsKnoDependent()))
            continue;
        const bool link = desc->IsStrek() != 0;
        ForEachObj(t, [&](CKyxDrawObj& obj) {
            const bool broken = link ? BreaksRule(obj, StartNode(obj), rules->mStartExcl) ||
                                           BreaksRule(obj, EndNode(obj), rules->mEndExcl)
                                     : BreaksRule(obj, DepNode(obj), rules->mStartExcl);
            if (broken)
                collector.Add(t, obj.ArrNo());
        });
    }
    (void)collector.Report();
}

void CheckLengthRatio()
{
    LengthExtreme longest{0};
    LengthExtreme shortest{kNoLength};
    for (uint16_t t = 1; t <= gNetzMngr->mMaxObj; ++t) {
        CFldRef* field = LengthField(t);
        if (!field)
            continue;
        ForEachObj(t, [&](CKyxDrawObj& obj) {
            const double length = obj.dGetFld(*field);
            if (length == 0)
                return;
            if (length > longest.length)
                longest = {length, &obj};
            if (length < shortest.length)
                shortest = {length, &obj};
        });
    }
    const double minLen = gNetzMngr->GenData()->MINLEN;
    const double used = std::max(shortest.length, minLen);
    if (!longest.obj || !shortest.obj || longest.length <= 0 || used <= 0 || longest.length / used <= kMaxRatio)
        return;
    char text[1024];
    std::snprintf(text, sizeof text, GetStr1(kTxtLengthRatio), longest.length, longest.obj->TypeName(),
                  long(longest.obj->ArrNo()), used, shortest.obj->TypeName(), long(shortest.obj->ArrNo()),
                  long(std::lround(longest.length / used)));
    LogLine("%s\n", text);
    StatusLog2Msg(kWarning, kRatioKind, "%s", text);
}
