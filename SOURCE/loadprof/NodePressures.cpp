// The nodes whose pressure the balancing fixes: the node of a tank takes
// the pressure of the tank's water level, the node of a pressure
// measurement point (a regulator) the measured pressure. A node whose
// object is out of service is released: its statuses are cleared.
#include "SOURCE/loadprof/ConsumptionPasses.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/AbverStat.h"
#include "SOURCE/loadprof/ElementTables.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <string>

namespace {

constexpr int kTxtReleased = 3722;
constexpr int kTxtFixed = 3723;
constexpr int kTxtNoLevel = 5013;
constexpr int kStatusLog = 3;
constexpr double kGravity = 9.80665;
constexpr double kStandardDensity = 1000.0;

// The element at record rec of a table being walked: its object when the
// manager's objects are in memory, its name and its node columns.
struct Element {
    CKyxObjArr* arr;
    CKyxDbObj* db;
    int32_t rec;

    CCoreGraficObj* Obj() const
    {
        return arr->DataInMem() && rec + 1 <= arr->Count() ? arr->GetObj(rec + 1) : nullptr;
    }
    bool Inactive() const
    {
        CCoreGraficObj* obj = Obj();
        return obj && obj->IsInactive();
    }
    std::string Name() const
    {
        char name[256] = {};
        if (auto* obj = dynamic_cast<CGraficObjwDB*>(Obj()))
            obj->GetName(name);
        else
            std::snprintf(name, sizeof name, "%s %d", arr->Name(), int(rec + 1));
        return name;
    }
    int32_t Node(int field) const
    {
        const int16_t no = arr->mFldMap ? (*arr->mFldMap)[field].GetFldNoInDB(db) : int16_t(0);
        return no > 0 ? db->GetLong(no) : 0;
    }
    double Value(const char* column) const
    {
        const int16_t no = db->FldNo(column);
        return no > 0 ? db->GetDouble(no) : 0.0;
    }
};

class NodeStates {
public:
    NodeStates(CLoadProfileEval& ctx, int16_t dstatus, int16_t fstatus)
        : mCtx(ctx), mDb(ElementTable(KNOMNGR)), mDStatus(dstatus), mFStatus(fstatus), mNodes(mDb ? mDb->RecCount() : 0)
    {
    }

    bool Valid(int32_t n) const { return n >= 1 && n <= mNodes; }
    void Fix(int32_t n, float pressure)
    {
        mCtx.mSourceCounts.As<int16_t>()[n - 1] = 1;
        mCtx.mNodePMess[n - 1] = pressure;
    }
    void Add(int32_t n, float pressure)
    {
        mCtx.mSourceCounts.As<int16_t>()[n - 1] += 1;
        mCtx.mNodePMess[n - 1] = pressure;
    }
    // The node's statuses cleared in its record and taken by its object,
    // which the calculation reads them from: 0, or -1 when the record
    // cannot be written.
    int ClearStatuses(int32_t n)
    {
        if (!mDb || mDb->ReadRec(n - 1) < 0)
            return -1;
        if (mDStatus > 0)
            mDb->PutText(mDStatus, "");
        if (mFStatus > 0)
            mDb->PutText(mFStatus, "");
        return mDb->Flush() < 0 ? -1 : RereadElementObj(KNOMNGR, n);
    }
    // A tank's node released: statuses and inflow 0.
    int Release(int32_t n)
    {
        if (mCtx.mNodeInflows)
            mCtx.mNodeInflows[n - 1] = 0;
        return ClearStatuses(n);
    }
    // The pressure the calculation before gave the node while it was free
    // (its record without the held pressure status "!"): 0 when its
    // record holds none or the node was held.
    double FreePressure(int32_t n) const
    {
        const int16_t col = mDb ? mDb->FldNo("PRECH") : int16_t(0);
        if (col <= 0 || mDb->ReadRec(n - 1) < 0)
            return 0.0;
        char status[256] = {};
        if (mDStatus > 0)
            mDb->GetText(mDStatus, status);
        return status[0] == '!' ? 0.0 : mDb->GetDouble(col);
    }
    float* PMess() const { return mCtx.mNodePMess; }

private:
    CLoadProfileEval& mCtx;
    CKyxDbObj* mDb;
    int16_t mDStatus;
    int16_t mFStatus;
    int32_t mNodes;
};

bool PastFirstStep()
{
    const GenFileParams* gen = NetGenData();
    return gen && gen->QelaRunning && gen->QelaStepNo > 0;
}

// bar per metre of the network's water (RHON), the density its heads are
// formed with; the standard density when the parameters give none.
double BarPerMetre()
{
    const GenFileParams* gen = NetGenData();
    const double rho = gen && gen->RHON > 0 ? double(gen->RHON) : kStandardDensity;
    return rho * kGravity / 1e5;
}

// The tank's level (HSTART before the first step of a simulation) and
// its pressure written into PIST: 0, or -1 on a failed write.
int TankPressure(const Element& tank, double& pist)
{
    const int16_t hist = tank.db->FldNo("HIST");
    const double start = tank.Value("HSTART");
    if (!PastFirstStep() && start != 0 && hist > 0)
        tank.db->PutDouble(hist, start);
    pist = tank.Value("HIST") * BarPerMetre();
    if (const int16_t col = tank.db->FldNo("PIST"); col > 0)
        tank.db->PutDouble(col, pist);
    return tank.db->Flush() < 0 ? -1 : 0;
}

// An empty tank takes water while the network raises its node above the
// tank's bottom: in a time-dependent run, once the calculation before gave
// its released node a pressure above 0, the node is held at the bottom's
// pressure so that the tank fills from it. While the network draws the
// node below the bottom the empty tank gives nothing and stays released;
// the pressure of a node the tank held before tells nothing of that.
bool EmptyTankFills(const NodeStates& states, int32_t n)
{
    return PastFirstStep() && states.FreePressure(n) > 0;
}

// The first node of a tank: 0, or -1 when a record cannot be written.
int FirstNode(NodeStates& states, const Element& tank, double pist)
{
    const int32_t n = tank.Node(CFldMap::kKnoNo);
    if (!states.Valid(n))
        return 0;
    const std::string name = tank.Name();
    if (tank.Inactive())
        return states.Release(n);
    if (pist != 0 || EmptyTankFills(states, n)) {
        states.Fix(n, float(pist));
    } else {
        if (states.Release(n) != 0)
            return -1;
        CurLogPrintf(LOG_ERROR, GetStr1(kTxtNoLevel), name.c_str(), int(tank.rec + 1));
        StatusLog2Msg(STATUS_WARNING, kStatusLog, GetStr1(kTxtNoLevel), name.c_str(), int(tank.rec + 1));
    }
    states.PMess()[n - 1] = float(pist);
    AbverLogLine(2, GetStr1(kTxtFixed), name.c_str(), int(tank.rec + 1), long(n));
    return 0;
}

// The second node of a two-node tank: held while the level is below the
// top.
int SecondNode(NodeStates& states, const Element& tank)
{
    const int32_t n = tank.Node(CFldMap::kEndNo);
    if (!states.Valid(n))
        return 0;
    if (tank.Inactive())
        return states.Release(n);
    const std::string name = tank.Name();
    if (tank.Value("HMAX") > tank.Value("HIST")) {
        states.Fix(n, 0.0f);
        AbverLogLine(2, GetStr1(kTxtFixed), name.c_str(), int(tank.rec + 1), long(n));
        return 0;
    }
    AbverLogLine(2, GetStr1(kTxtReleased), name.c_str(), int(tank.rec + 1), long(n));
    return states.Release(n);
}

int TankPass(NodeStates& states, uint16_t mngr)
{
    CKyxDbObj* db = ElementTable(mngr);
    for (int32_t i = 0; db && i < db->RecCount(); ++i) {
        if (db->ReadRec(i) < 0)
            return -1;
        if (db->GetDel())
            continue;
        const Element tank{ElementArr(mngr), db, i};
        double pist = 0;
        if (TankPressure(tank, pist) != 0 || FirstNode(states, tank, pist) != 0)
            return -1;
        if (mngr == RESERVOIR2PMNGR && SecondNode(states, tank) != 0)
            return -1;
    }
    return 0;
}

} // namespace

int SetTankNodes(CLoadProfileEval& Ctx, int16_t DStatusCol, int16_t FStatusCol)
{
    NodeStates states(Ctx, DStatusCol, FStatusCol);
    if (!Ctx.mNodePMess || !Ctx.mSourceCounts.mData)
        return 0;
    if (TankPass(states, BEHMNGR) != 0)
        return -1;
    return TankPass(states, RESERVOIR2PMNGR);
}

int SetPressureMeasurementNodes(CLoadProfileEval& Ctx, int16_t DStatusCol, int16_t FStatusCol)
{
    NodeStates states(Ctx, DStatusCol, FStatusCol);
    CKyxDbObj* db = ElementTable(REGMNGR);
    if (!db || !Ctx.mNodePMess || !Ctx.mSourceCounts.mData)
        return 0;
    for (int32_t i = 0; i < db->RecCount(); ++i) {
        if (db->ReadRec(i) < 0)
            return -1;
        if (db->GetDel())
            continue;
        const Element point{ElementArr(REGMNGR), db, i};
        // The measured pressure holds the regulator's outlet, its end node.
        const int32_t n = point.Node(CFldMap::kEndNo);
        if (!states.Valid(n))
            continue;
        auto* reg = dynamic_cast<CStrObj*>(point.Obj());
        const std::string name = point.Name();
        if (point.Inactive() || (reg && reg->IsShutOff())) {
            states.PMess()[n - 1] = 0;
            if (states.ClearStatuses(n) != 0)
                return -1;
            AbverLogLine(2, GetStr1(kTxtReleased), name.c_str(), int(i + 1), long(n));
            continue;
        }
        states.Add(n, float(point.Value("PMESS")));
        AbverLogLine(2, GetStr1(kTxtFixed), name.c_str(), int(i + 1), long(n));
    }
    return 0;
}
