// The medium-dependent texts of the open network: its medium and general
// parameters for the refresh, the rebuild of the tables' field
// descriptions, and the units of consumer and meter fields that follow
// their kW switch.
#include "SOURCE/netmodel/FittingConsumerColumns.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <initializer_list>

namespace {

// 1 when FldNo is the column of one of Refs in Table.
bool IsFldOf(CDbObj* Table, int16_t FldNo, std::initializer_list<CFldRef*> Refs)
{
    for (CFldRef* Ref : Refs)
        if (Table->CheckFldRef(*Ref) == FldNo)
            return true;
    return false;
}

CFldRef* MapEntry(uint16_t Typ, int Role)
{
    CFldMap* Map = gNetzMngr ? gNetzMngr->Obj(Typ)->FldMap() : nullptr;
    return Map ? &(*Map)[Role] : nullptr;
}

bool IsMaxLastFld(CDbObj* Table, uint16_t Typ, int16_t FldNo)
{
    CFldRef* MaxLast = MapEntry(Typ, CFldMap::kMaxLast);
    return MaxLast && Table->CheckFldRef(*MaxLast) == FldNo;
}

} // namespace

const GenFileParams* NetGenData()
{
    return gNetzMngr ? gNetzMngr->GenData() : nullptr;
}

char NetMedium()
{
    return IsNetworkOpen() ? gNetzMngr->Medium() : 0;
}

void ApplyNetzMedium()
{
    InitMediumUnits();
    if (!gApplState.InitFinished || !gNetzMngr)
        return;
    for (uint16_t Typ = 1; Typ < gNetzMngr->mMaxObj; ++Typ) {
        CKyxObjArr* Mngr = gNetzMngr->Obj(Typ);
        if (Typ != FREMDMNGR && Mngr->HasDB() && Mngr->DB())
            Mngr->DB()->BuildFldDescs();
    }
}

int IsUnitFollowingField(CDbObj* Table, uint16_t Typ, int16_t FldNo)
{
    if (!Table || FldNo <= 0 || !IsThermalMedium(NetMedium()))
        return 0;
    if (Typ == ABNMNGR)
        return IsFldOf(Table, FldNo, {&ABNFLDVERBRAUCH, &ABNFLDABFLUSS, &ABNFLDJAHRMENGE}) ||
                       IsMaxLastFld(Table, Typ, FldNo)
                   ? 1
                   : 0;
    if (Typ == METERMNGR)
        return IsFldOf(Table, FldNo, {&ZAEFLDNORMFLUSS, &ZAEFLDZUFLUSS, &ZAEFLDVERBRAUCH}) ||
                       IsMaxLastFld(Table, Typ, FldNo)
                   ? 1
                   : 0;
    return 0;
}

const char* GetFldUnitText(CDbObj* Table, uint16_t Typ, int16_t FldNo)
{
    if ((Typ == ABNMNGR || Typ == METERMNGR) && IsUnitFollowingField(Table, Typ, FldNo)) {
        CFldRef* IsKwRef = MapEntry(Typ, CFldMap::kIsKw);
        const int16_t IsKwNo = IsKwRef ? Table->CheckFldRef(*IsKwRef) : 0;
        const int IsKw = IsKwNo > 0 ? Table->GetBoolFld(IsKwNo) : 0;
        CFldRef& Annual = Typ == ABNMNGR ? ABNFLDJAHRMENGE : ZAEFLDVERBRAUCH;
        if (Table->CheckFldRef(Annual) == FldNo)
            return IsKw ? "kWh" : "t";
        if (IsKw)
            return "kW";
        return MediumUnitsPerSecond() ? "kg/s" : "t/h";
    }
    if (!gNetzMngr)
        return "";
    CKyxObjArr* Mngr = gNetzMngr->Obj(Typ);
    const OneObjFld* Desc = Mngr->DB() ? Mngr->DB()->FldDesc(FldNo) : nullptr;
    return Desc ? Desc->Unit : "";
}
