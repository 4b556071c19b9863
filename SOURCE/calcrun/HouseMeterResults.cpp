// The results of houses and meters: each house takes the name and number
// of the node that supplies it, each meter those of its house (with the
// house's pressure) or of its own supplying node; meters whose assignment
// could not be renewed are listed in the balancing log.
#include "SOURCE/calcrun/HouseMeterResults.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/loadprof/HouseConnLinks.h"
#include "SOURCE/loadprof/PressZone.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinRefresh.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kTxtAssigned = 1893;
constexpr int kTxtProgress = 2619;
constexpr int kTxtNotRenewed = 2620;
constexpr int kTxtMeterNotRenewed = 3936;
constexpr long kProgressEvery = 500;
constexpr int kStatusKind = 1;
constexpr int kAbverLogType = 1;
constexpr int kAbverErrType = 2;
const std::string kFrame(42, '=');

CKyxObjArr* Mngr(uint16_t m)
{
    return gNetzMngr && m <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(m) : nullptr;
}

int32_t CountOf(CKyxObjArr* mngr)
{
    return mngr ? mngr->Count() : 0;
}

CGraficObjwDB* ObjAt(CKyxObjArr* mngr, int32_t n)
{
    return dynamic_cast<CGraficObjwDB*>(mngr->GetObj(n));
}

bool IsAssigned(const CCoreGraficObj* obj)
{
    return (obj->mState & HOUSEMETER_ASSIGNED) != 0;
}

void ClearMarks(CKyxObjArr* mngr)
{
    for (int32_t n = 1; n <= CountOf(mngr); ++n)
        if (CCoreGraficObj* obj = mngr->GetObj(n))
            obj->mState &= ~HOUSEMETER_ASSIGNED;
}

// Writes the record; marks the object when it was written.
void WriteAndMark(CGraficObjwDB& obj)
{
    if (obj.FlushRec() == 0) {
        obj.mState |= HOUSEMETER_ASSIGNED;
        return;
    }
    TraceMsg(0, "AssignHouseMeterResults: %s %d could not be written\n", obj.TypeName(), int(obj.ArrNo()));
}

// The supplying node's name and number into the object's node fields.
void TakeNode(CGraficObjwDB& obj, CCoreGraficObj* node)
{
    CFldMap* map = obj.Manager()->FldMap();
    auto* rec = dynamic_cast<CGraficObjwDB*>(node);
    if (!map || !rec)
        return;
    char name[256] = {};
    rec->GetName(name);
    (void)obj.SetStr(map->KnoName(), name);
    (void)obj.SetLong(map->KnoNo(), node->ArrNo());
    WriteAndMark(obj);
}

bool Cancelled(long position, long total, const char* mngrName)
{
    return StatusProgress(kProgressEvery, 1, position, total, GetStr1(kTxtProgress), mngrName) != 0;
}

// The balancing logs, opened by the first meter reported.
class NotRenewedLog {
public:
    void Report(CCoreGraficObj& meter)
    {
        if (!mLog) {
            mLog = std::make_unique<CLogFile>(kAbverLogType, kAbverErrType,
                                              LOGF_NOTCURRENT | LOGF_APPEND | LOGF_EMPTYHEADER | LOGF_NOFOOTER);
            mLog->Printf(LOG_BOTH, "\n%s\n", kFrame.c_str());
        }
        mLog->Printf(LOG_BOTH, GetStr1(kTxtMeterNotRenewed), meter.TypeName(), int(meter.ArrNo()));
        ++mCount;
    }
    // The count after the last one, and the closing frame.
    void Finish()
    {
        if (mLog) {
            mLog->Printf(LOG_BOTH, "\n");
            mLog->Printf(LOG_BOTH, GetStr1(kTxtNotRenewed), mCount);
            mLog->Printf(LOG_BOTH, "\n%s\n", kFrame.c_str());
            mLog->Close();
        }
    }
    int Count() const { return mCount; }

private:
    std::unique_ptr<CLogFile> mLog;
    int mCount = 0;
};

void AssignHouses(CHouseConnLinks& links, CKyxObjArr* houses, long total)
{
    for (int32_t n = 1; n <= CountOf(houses); ++n) {
        if (Cancelled(n, total, houses->Name()))
            return;
        CGraficObjwDB* house = ObjAt(houses, n);
        CCoreGraficObj* node = house ? links.SupplyingNodeOf(house) : nullptr;
        if (node)
            TakeNode(*house, node);
    }
}

// The house's node fields (as texts) and its pressure into the meter.
void TakeHouse(CGraficObjwDB& meter, CGraficObjwDB& house)
{
    CFldMap* from = house.Manager()->FldMap();
    CFldMap* to = meter.Manager()->FldMap();
    if (!from || !to)
        return;
    char name[256] = {};
    char number[256] = {};
    house.GetStr(from->KnoName(), name);
    house.GetStr(from->KnoNo(), number);
    const double press = house.dGetFld(from->Press());
    TrimBlanks(number);
    (void)meter.SetStr(to->KnoName(), name);
    (void)meter.SetStr(to->KnoNo(), number);
    (void)meter.SetDouble(to->Press(), press);
    WriteAndMark(meter);
}

// A meter without a renewed assignment that carried one before.
bool CarriedAssignment(CGraficObjwDB& meter)
{
    CFldMap* map = meter.Manager()->FldMap();
    if (!map)
        return false;
    char name[256] = {};
    meter.GetStr(map->KnoName(), name);
    TrimBlanks(name);
    return name[0] != 0 || meter.GetLong(map->KnoNo()) != 0;
}

void AssignMeter(CHouseConnLinks& links, CGraficObjwDB& meter, CKyxObjArr* houses)
{
    CFldRef houseIndex("HAUSINDEX");
    const int32_t h = meter.GetLong(houseIndex);
    CGraficObjwDB* house = h >= 1 && h <= CountOf(houses) ? ObjAt(houses, h) : nullptr;
    if (house && IsAssigned(house)) {
        TakeHouse(meter, *house);
        return;
    }
    if (CCoreGraficObj* node = links.SupplyingNodeOf(&meter))
        TakeNode(meter, node);
}

// The meters; the number assigned.
int AssignMeters(CHouseConnLinks& links, CKyxObjArr* meters, CKyxObjArr* houses, long total, NotRenewedLog& log)
{
    int assigned = 0;
    const long before = CountOf(houses);
    for (int32_t n = 1; n <= CountOf(meters); ++n) {
        if (Cancelled(before + n, total, meters->Name()))
            break;
        CGraficObjwDB* meter = ObjAt(meters, n);
        if (!meter || meter->IsDeleted() || meter->IsStateHidden())
            continue;
        // Outside the standard pressure zone a meter is no part of the run.
        if (meter->GoToRec() != 0 || OutsideStandardPressZone(meter->DB()))
            continue;
        AssignMeter(links, *meter, houses);
        if (IsAssigned(meter))
            ++assigned;
        else if (CarriedAssignment(*meter))
            log.Report(*meter);
    }
    return assigned;
}

} // namespace

void AssignHouseMeterResults()
{
    CKyxObjArr* houses = Mngr(HAUMNGR);
    CKyxObjArr* meters = Mngr(METERMNGR);
    if (!gNetzMngr || !gNetzMngr->mIsOpen || !houses || !meters) {
        TraceMsg(0, "AssignHouseMeterResults: no network with houses and meters is open\n");
        return;
    }
    // Objects of the house connections that are not in memory are read
    // as they are; a type without a table simply has none.
    for (uint16_t m : {HAUMNGR, METERMNGR, HKNOMNGR, HLEIMNGR, PIPECONMNGR})
        (void)PrepareMngr(m, 0, 0, 0, nullptr);
    ClearMarks(meters);
    ClearMarks(houses);
    CHouseConnLinks links(0);
    if (!links.IsBuilt())
        return;
    const long total = long(CountOf(houses)) + CountOf(meters);
    StatusSetMax(total);
    StatusResetPos();
    AssignHouses(links, houses, total);
    StatusAddPos(CountOf(houses));
    NotRenewedLog log;
    const int assigned = AssignMeters(links, meters, houses, total, log);
    gNetzMngr->mDBModified = 1;
    RefreshEdiWinsForType(METERMNGR, 0);
    RefreshEdiWinsForType(HAUMNGR, 0);
    InvalidateGrafWin();
    (void)StatusLog2Msg(STATUS_INFO, kStatusKind, GetStr1(kTxtAssigned), assigned, meters->Name());
    if (log.Count() > 0)
        (void)StatusLog2Msg(STATUS_WARNING, kStatusKind, GetStr1(kTxtNotRenewed), log.Count());
    log.Finish();
}
