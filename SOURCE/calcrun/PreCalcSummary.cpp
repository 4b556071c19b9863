// The per-type summary of the objects whose node link could not be
// resolved when their records were read.
#include "SOURCE/calcrun/PreCalcSummary.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcrun/PreCalcCheckList.h"
#include "SOURCE/calcrun/PreCalcCommon.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KnoLink.h"

#include <cstdio>

using namespace precalc;

namespace {

constexpr int kTxtFlaggedCount = 3440;

int32_t CountFlagged(CKyxObjArr& mngr)
{
    int32_t n = 0;
    CObjPtr<> it;
    it.Init(&mngr, OBJPTR_SKIPDELETED);
    for (; it.mArrNo <= it.mCount; it.Next())
        if (const CKyxDrawObj* obj = it.Obj(); obj && (obj->mState & OBJSTATE_LINKUNRESOLVED))
            ++n;
    return n;
}

} // namespace

void LogFlaggedObjectCounts(CLogFile* log)
{
    if (!log || !gNetzMngr)
        return;
    log->Printf(kLogKind, "\n");
    for (uint16_t t = 1; t <= gNetzMngr->mMaxObj; ++t) {
        CKyxObjArr* mngr = Mngr(t);
        const CElementDesc* desc = mngr ? mngr->Desc() : nullptr;
        if (!desc || !desc->HasObjects() || desc->TypeCode() == KNOOBJ || mngr->Count() == 0)
            continue;
        if (const int32_t n = CountFlagged(*mngr); n > 0) {
            char line[512];
            std::snprintf(line, sizeof line, GetStr1(kTxtFlaggedCount), int(n), mngr->Name());
            log->Printf(kLogKind, "%s\n", line);
        }
    }
    log->Printf(kLogKind, "\n");
}

int WritePreCalcSummary(CLogFile& Log)
{
    LogFlaggedObjectCounts(&Log);
    return 0;
}
