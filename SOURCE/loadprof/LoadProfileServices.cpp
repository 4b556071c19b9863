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
