// House-connection pipes from the houses to their nearest pipes.
#include "SOURCE/tools/HousePipes.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/loadprof/DistributionMarks.h"
#include "SOURCE/loadprof/ElementTables.h"
#include "SOURCE/netmodel/QuadMap.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tools/HouseConnection.h"
#include "SOURCE/tools/VerBraRecs.h"
#include "SOURCE/views/GrafWinRefresh.h"

#include <strings.h>

namespace {

constexpr int kTxtStatus = 2781;
constexpr int kTxtNoIndex = 2782;
constexpr int kTxtProgress = 2783;
constexpr int kTxtDone = 2784;
constexpr int kStatusLog = 3;
constexpr long kHouseEvery = 10;

// The nearest pipe to a house, within the standard pressure zone when
// houses are assigned by zone.
CStrObj* NearestPipe(CQuadMap& index, const CWorldPoint* pos)
{
    auto* pipe = pos ? dynamic_cast<CStrObj*>(index.FindNearestStr(pos, nullptr, nullptr, nullptr)) : nullptr;
    if (!pipe || !gOptnVer.AssignByPressZone)
        return pipe;
    const verbra::Rec rec(LEIMNGR, pipe->ArrNo());
    return strcasecmp(rec.Text("PZONE").c_str(), gOptnVer.StndPressZone) == 0 ? pipe : nullptr;
}

int Prepare(CQuadMap& index)
{
    if (RequireMngrObjects({HAUMNGR, LEIMNGR}) != 1)
        return -1;
    for (uint16_t mngr : {PIPECONMNGR, HLEIMNGR})
        if (PrepareMngrLoad(mngr, 1, 0, nullptr) != 0)
            return -1;
    StatusLog2Msg(STATUS_INFO, kStatusLog, GetStr1(kTxtStatus), int(ElementRecords(HAUMNGR)));
    MarkConnectedHouses();
    if (index.Build(LEIMNGR, double(gOptnVer.ConstructHousePipesMaxOff), QUADMAP_PROJECT, 0.0) == 0)
        return 0;
    MessageDlogTxt(kTxtNoIndex);
    return -1;
}

} // namespace

int ConstructHousePipes()
{
    CQuadMap index;
    if (!gNetzMngr || Prepare(index) != 0)
        return -1;
    const int32_t total = ElementRecords(HAUMNGR);
    int created = 0, notFound = 0, failed = 0;
    long done = 0;
    (void)verbra::Visit(HAUMNGR, 0, [&](CCoreGraficObj* obj, int32_t) {
        if (StatusProgress(kHouseEvery, 1, done++, total, GetStr1(kTxtProgress), created) != 0)
            return 1;
        if (obj->mState & OBJSTATE_DISTRIBMARK)
            return 0;
        CStrObj* pipe = NearestPipe(index, verbra::PosOf(obj));
        if (!pipe) {
            ++notFound;
            return 0;
        }
        const CWorldPoint foot = index.mHitPos;
        const float position = pipe->NearestPosPercent(foot, nullptr, nullptr);
        const int r = ConnectHouseToPipe(pipe, position, foot, dynamic_cast<CMoveableObj*>(obj), 0);
        if (r < 0) {
            failed = 1;
            return 1;
        }
        created += r == 0 ? 1 : 0;
        return 0;
    });
    UpdateAllEdiWins(1);
    InvalidateGrafWin();
    MessageDlog(GetStr1(kTxtDone), created, notFound);
    return failed ? -1 : 0;
}
