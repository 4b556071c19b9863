// The limit check of the calculation's results, the sub-network numbers
// of the elements and the helpers the per-element processing shares.
#include "SOURCE/calcctl/CalcElements.h"
#include "SOURCE/calcctl/CalcElementsPriv.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/MsgCollector.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/tables/FldLimits.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kSrc = "KYXZCALC";
constexpr int kTextLimitCollected = 5015;
constexpr int kTextLimitViolated = 3354;
constexpr int kWarning = 0x40000;
constexpr int kError = 0x80000;

// Limits of a node's own record replace those of the field when set.
void NodeOwnLimits(CGraficObjwDB& Node, const char* Field, float& Lo, float& Hi)
{
    const char* low = nullptr;
    const char* high = nullptr;
    if (std::strcmp(Field, "PRECH") == 0) {
        low = "PLIMITLOW";
        high = "PLIMITHIGH";
    } else if (std::strcmp(Field, "TEMP") == 0) {
        low = "TLIMITLOW";
        high = "TLIMITHIGH";
    } else {
        return;
    }
    CFldRef lowRef(low, 0);
    CFldRef highRef(high, 0);
    if (const double v = Node.dGetFld(lowRef); v != 0)
        Lo = float(v);
    if (const double v = Node.dGetFld(highRef); v != 0)
        Hi = float(v);
}

bool LimitCheckWanted()
{
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    if (!gen || gen->NoLimitCheck != 0 || gSolverRunning.load() != 0)
        return false;
    return gCalcRunState.FireFlowMode != 1 || (gen->PMINISERR && gen->REDMSGFAIL);
}

// Checks one field of every object of the manager.
void CheckOneField(CCalcData& Cd, CKyxDbObj* Table, uint16_t Mngr, OneObjFld& Def, float Lo, float Hi)
{
    GenFileParams& gen = *gNetzMngr->GenData();
    CMsgCollector collector(kTextLimitCollected, gen.PMINISERR ? kError : kWarning, 0, Mngr);
    const float* values = Table->fCacheArr(Def.Ref, 0);
    if (!values) {
        AssertFailed("fldVal = theDb->fCacheArr(fldDef->Ref, 0)", kSrc, __LINE__);
        return;
    }
    CKyxObjArr* mngr = gNetzMngr->Obj(Mngr);
    const char* name = Table->FldName(Def.Ref.FldNo());
    const bool isNode = Mngr == KNOMNGR;
    const bool isPress = isNode && std::strcmp(name, "PRECH") == 0;
    for (int32_t k = 0; k < mngr->Count() && k < Table->RecCount(); ++k) {
        CGraficObjwDB* obj = calcelem::ObjAt(*mngr, k);
        float v = values[k];
        float lo = Lo;
        float hi = Hi;
        if (isNode) {
            if (std::strcmp(name, "PMESS") == 0 && v == 0)
                continue;
            if (isPress && Cd.kni && (Cd.kni[k] & KNI_UNSUPPLIED))
                continue;
            if (obj)
                NodeOwnLimits(*obj, name, lo, hi);
        }
        if (Def.AbsVal)
            v = std::fabs(v);
        if (v >= lo && v <= hi)
            continue;
        char text[512];
        std::snprintf(text, sizeof text, GetStr1(kTextLimitViolated), name, double(v), calcelem::TypeName(Mngr),
                      long(k + 1), double(lo), double(hi));
        if (gCalcLog)
            gCalcLog->Printf(LOG_MAIN, "%s\n", text);
        gCalcLimitFlag = 1;
        if (isPress) {
            gen.VIOLATP = 1;
            if (obj)
                obj->mState |= CALCMARK_PRESSVIOLATION;
        } else {
            gen.VIOLATX = 1;
            if (obj)
                obj->mState |= CALCMARK_LIMITVIOLATION;
        }
        (void)AddBerLogEntry(2, 0, 0, 0, 0, 0, "", 0, "%s", text);
        collector.Add(calcelem::TypeName(Mngr), k + 1);
    }
}

} // namespace

namespace calcelem {

const char* TypeName(uint16_t Mngr)
{
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(Mngr) : nullptr;
    const char* name = mngr ? mngr->Name() : nullptr;
    return name ? name : "";
}

int HasFld(CKyxDbObj* Table, CFldRef& Ref)
{
    return Table && Table->CheckFldRef(Ref) > 0 ? 1 : 0;
}

CKyxDbObj* TableOf(uint16_t Mngr)
{
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(Mngr) : nullptr;
    return mngr && mngr->HasOwnTableFile() ? mngr->DB() : nullptr;
}

TableDetach::TableDetach(CKyxDbObj* Table) : mTable(Table)
{
    mDetached = mTable && mTable->UnLink() == 0;
}

TableDetach::~TableDetach()
{
    if (mDetached)
        (void)mTable->ReLink();
}

} // namespace calcelem

void CheckFieldLimits(CCalcData& Cd, CKyxDbObj* Table, uint16_t Mngr)
{
    if (!Table || !LimitCheckWanted())
        return;
    for (int16_t no = 1; no <= Table->FldCount(); ++no) {
        OneObjFld* def = Table->FldDesc(no);
        float lo = 0;
        float hi = 0;
        if (!def || !GetMinMax(*def, &lo, &hi))
            continue;
        if (def->Ref.FldNo() != no)
            def->Ref.GetFldNoInDB(Table);
        CheckOneField(Cd, Table, Mngr, *def, lo, hi);
    }
}

std::string CalcIndexText(int N)
{
    return std::to_string(N);
}

void SetSubnetNumber(CGraficObjwDB& Obj, CFldMap& Map, int Off, int Number)
{
    const int n = Off ? 0 : Number;
    if (calcelem::HasFld(Obj.DB(), Map[CFldMap::kNetzNr]))
        Obj.SetStr(Map[CFldMap::kNetzNr], CalcIndexText(n).c_str());
    if (gNetzMngr && gNetzMngr->Data() && gNetzMngr->Data()->mSubNetCount < n)
        gNetzMngr->Data()->mSubNetCount = n;
}

int RegulatorFlowModeTest(CGraficObjwDB& Regulator)
{
    CFldRef status("RSTATUS", 0);
    char text[256] = {};
    Regulator.GetStr(status, text);
    const char* c = text;
    while (*c == ' ')
        ++c;
    return *c == 'Q' ? 1 : 0;
}
