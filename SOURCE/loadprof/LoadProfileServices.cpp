// The balancing steps on the evaluation context (see the header).
#include "SOURCE/loadprof/LoadProfileServices.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <initializer_list>

namespace {

constexpr int kTxtNoNodeColumn = 2510;
constexpr int kTxtClearingInflows = 2511;
constexpr int kTxtLineLoadNodes = 2512;
constexpr long kProgressEvery = 5000;

// A step that would have work to do but is not part of the program yet:
// one line into the current log (error kind) and the trace; -1.
int NotAvailable(const char* step)
{
    TraceMsg(0, "%s: not available in this program\n", step);
    CurLogPrintf(LOG_ERROR, "%s: not available in this program\n", step);
    return -1;
}

bool AnyRecords(std::initializer_list<uint16_t> mngrs)
{
    for (uint16_t m : mngrs)
        if (MngrRecords(m) > 0)
            return true;
    return false;
}

CKyxObjArr* Arr(uint16_t mngr)
{
    if (!gNetzMngr || mngr < 1 || mngr > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->mObjects[mngr];
}

// Sets Inflows[node - 1] to 0 for a node number within the node table.
void ClearNode(float* inflows, int32_t node, int32_t nodes)
{
    if (inflows && node >= 1 && node <= nodes)
        inflows[node - 1] = 0.0f;
}

} // namespace

int32_t MngrRecords(uint16_t Mngr)
{
    CKyxObjArr* arr = Arr(Mngr);
    CKyxDbObj* db = arr ? arr->DB() : nullptr;
    return db && db->HasFile() ? db->RecCount() : 0;
}

int TransferPumpTypes(CLoadProfileEval&)
{
    return AnyRecords({PUMMNGR}) ? NotAvailable("TransferPumpTypes (pump catalogue)") : 0;
}

int TransferRegulatorFlaps(CLoadProfileEval&)
{
    if (!AnyRecords({REGKLAPMNGR, HYSMNGR}))
        return 0;
    TraceMsg(1, "Reglerklappen \xFC" "bertragen\n");
    return NotAvailable("TransferRegulatorFlaps (flap catalogue)");
}

int TransferFlapAndHydrantTypes(CLoadProfileEval&, int, int)
{
    return AnyRecords({REGKLAPMNGR, HYSMNGR}) ? NotAvailable("TransferFlapAndHydrantTypes (type catalogue)") : 0;
}

int TransferPumpData(CLoadProfileEval&)
{
    return AnyRecords({PUMMNGR}) ? NotAvailable("TransferPumpData (pump values)") : 0;
}

int UpdatePumpForStep(CCoreGraficObj*)
{
    return NotAvailable("UpdatePumpForStep (pump values of a time step)");
}

int ClearNodeInflows(float* Inflows, uint16_t Mngr)
{
    CKyxObjArr* arr = Arr(Mngr);
    CKyxDbObj* db = arr ? arr->DB() : nullptr;
    if (!db || !db->HasFile())
        return 0;
    const int16_t col = arr->mFldMap ? (*arr->mFldMap)[CFldMap::kKnoNo].GetFldNoInDB(db) : int16_t(0);
    if (col <= 0) {
        CurLogPrintf(LOG_ERROR, GetStr1(kTxtNoNodeColumn), arr->Name());
        return -1;
    }
    const int32_t nodes = MngrRecords(KNOMNGR);
    const int32_t n = db->RecCount();
    for (int32_t i = 0; i < n; ++i) {
        if (StatusProgress(kProgressEvery, 1, i, n, GetStr1(kTxtClearingInflows), arr->Name()) != 0)
            return -1;
        (void)db->ReadRec(i);
        if (!db->GetDel())
            ClearNode(Inflows, db->GetLong(col), nodes);
    }
    return 0;
}

int ClearLineLoadNodes(float* Inflows)
{
    CKyxObjArr* arr = Arr(LEIMNGR);
    CKyxDbObj* db = arr ? arr->DB() : nullptr;
    if (!db || !db->HasFile() || !arr->mFldMap)
        return 0;
    const int16_t statCol = db->FldNo("STATICLOAD");
    const int16_t perMetCol = db->FldNo("LOADPERMET");
    if (statCol <= 0 && perMetCol <= 0)
        return 0;
    StatusLog2Msg(STATUS_INFO, 3, "%s", GetStr1(kTxtLineLoadNodes));
    const int16_t fromCol = (*arr->mFldMap)[CFldMap::kKnoNo].GetFldNoInDB(db);
    const int16_t toCol = (*arr->mFldMap)[CFldMap::kEndNo].GetFldNoInDB(db);
    const int32_t nodes = MngrRecords(KNOMNGR);
    for (int32_t i = 0; i < db->RecCount(); ++i) {
        (void)db->ReadRec(i);
        const double stat = statCol > 0 ? db->GetDouble(statCol) : 0.0;
        const double perMet = perMetCol > 0 ? db->GetDouble(perMetCol) : 0.0;
        if (db->GetDel() || (stat == 0 && perMet == 0))
            continue;
        if (fromCol > 0)
            ClearNode(Inflows, db->GetLong(fromCol), nodes);
        if (toCol > 0)
            ClearNode(Inflows, db->GetLong(toCol), nodes);
    }
    return 0;
}

int DistributeLineLoads(float*)
{
    CKyxObjArr* arr = Arr(LEIMNGR);
    CKyxDbObj* db = arr ? arr->DB() : nullptr;
    if (!db || !db->HasFile())
        return 0;
    const int16_t statCol = db->FldNo("STATICLOAD");
    const int16_t perMetCol = db->FldNo("LOADPERMET");
    for (int32_t i = 0; i < db->RecCount() && (statCol > 0 || perMetCol > 0); ++i) {
        (void)db->ReadRec(i);
        if ((statCol > 0 && db->GetDouble(statCol) != 0) || (perMetCol > 0 && db->GetDouble(perMetCol) != 0))
            return NotAvailable("DistributeLineLoads (line loads of pipes)");
    }
    return 0;
}

int DistributeConsumptions(CLoadProfileEval&, int)
{
    return AnyRecords({ABNMNGR}) ? NotAvailable("DistributeConsumptions (consumption distribution)") : 0;
}

int DistributeHouseConsumptions(CLoadProfileEval&, int)
{
    return AnyRecords({METERMNGR}) ? NotAvailable("DistributeHouseConsumptions (meter distribution)") : 0;
}

int SetTankNodes(CLoadProfileEval&, int16_t, int16_t)
{
    return AnyRecords({BEHMNGR, RESERVOIR2PMNGR}) ? NotAvailable("SetTankNodes (tank pressures)") : 0;
}

int SetRegulatorNodes(CLoadProfileEval&, int16_t, int16_t)
{
    return AnyRecords({REGMNGR}) ? NotAvailable("SetRegulatorNodes (regulator pressures)") : 0;
}

int PrepareHeatExchangerArrays(CLoadProfileEval& Ctx)
{
    return Ctx.IsThermal() && AnyRecords({WAEMNGR}) ? NotAvailable("PrepareHeatExchangerArrays") : 0;
}

int TransferHeatExchangers(CLoadProfileEval& Ctx)
{
    return Ctx.IsThermal() && AnyRecords({WAEMNGR}) ? NotAvailable("TransferHeatExchangers") : 0;
}

int TransferHeatGenerators(CLoadProfileEval& Ctx)
{
    return Ctx.IsThermal() && AnyRecords({HEATGENERATORMNGR}) ? NotAvailable("TransferHeatGenerators") : 0;
}

int CheckThermalNodes(CLoadProfileEval& Ctx)
{
    return Ctx.IsThermal() ? NotAvailable("CheckThermalNodes (thermal node states)") : 0;
}
