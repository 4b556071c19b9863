// Measured node pressures in the steady-state calculation.
#include "SOURCE/extcalc/MeasuredPressureHook.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcctl/CalcElements.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cctype>
#include <cstdint>

namespace {

constexpr int16_t kBothPressBits = KNI_FIXEDPRESS | KNI_FIXEDFLOW;

CKyxObjArr* MeasuredMngr(uint16_t Mngr)
{
    if (!gNetzMngr || Mngr < 1 || Mngr > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->Obj(Mngr);
}

// The first character of the point's column, 0 when blank or missing.
char PointLetter(CGraficObjwDB& Point, const char* Field)
{
    CFldRef ref(Field, Point.DB());
    if (!ref.FldFound())
        return 0;
    char text[256] = {};
    Point.GetStr(ref, text);
    const char* at = text;
    while (*at == ' ')
        ++at;
    return *at;
}

bool IsUsablePressurePoint(CGraficObjwDB& Point)
{
    if (std::toupper(static_cast<unsigned char>(PointLetter(Point, "VALUETYP"))) != 'P')
        return false;
    if (!CDbObj::IsTrueChar(PointLetter(Point, "FROMDATA")))
        return false;
    const char active = PointLetter(Point, "AKTIVSTAT");
    return active == 0 || CDbObj::IsTrueChar(active);
}

// The measured node of the point, null when its reference names none.
CGraficObjwDB* MeasuredNode(CGraficObjwDB& Point)
{
    CKyxObjArr* arr = Point.Manager();
    CClientID ref;
    if (!arr || !arr->mFldMap || Point.GoToRec() != 0 || ref.ReadWriteRec(Point.DB(), arr->mFldMap.get(), 0, 0) != 0)
        return nullptr;
    if (!ref.ObjExists())
        return nullptr;
    CGraficObjwDB* target = ref.Obj();
    return target && target->Manager() && target->Manager()->MngrIndex() == KNOMNGR ? target : nullptr;
}

void FixMeasuredPressures(CCalcData& Cd)
{
    CKyxObjArr* points = MeasuredMngr(MEASUREPOINTSMNGR);
    if (!points || !Cd.kni || !Cd.p)
        return;
    for (int32_t n = 1; n <= points->Count(); ++n) {
        auto* point = dynamic_cast<CGraficObjwDB*>(points->GetObj(n));
        if (!point || !IsUsablePressurePoint(*point))
            continue;
        CGraficObjwDB* node = MeasuredNode(*point);
        if (!node)
            continue;
        const int32_t k = node->ArrNo() - 1;
        if (k < 0 || k >= Cd.nkmax || (Cd.kni[k] & kBothPressBits) == kBothPressBits)
            continue;
        Cd.kni[k] = int16_t(Cd.kni[k] | kBothPressBits);
        CFldRef value("VALUE", point->DB());
        Cd.p[k] = value.FldFound() ? float(point->dGetFld(value)) : 0.0f;
    }
}

void RestoreOwnConditions(CCalcData& Cd)
{
    CKyxObjArr* nodes = MeasuredMngr(KNOMNGR);
    if (!nodes || !Cd.kni)
        return;
    for (int32_t n = 1; n <= nodes->Count() && n <= Cd.nkmax; ++n) {
        auto* node = dynamic_cast<CKnoObj*>(nodes->GetObj(n));
        const int32_t k = n - 1;
        if (!node || node->IsDeleted() || !node->IsVisible() || (Cd.kni[k] & kBothPressBits) != kBothPressBits)
            continue;
        int16_t kni = int16_t(Cd.kni[k] & ~kBothPressBits);
        if (node->HasState(KNOSTATE_PRESSFIXED))
            kni |= KNI_FIXEDPRESS;
        if (node->HasState(KNOSTATE_FLOWUNKNOWN))
            kni |= KNI_FIXEDFLOW;
        Cd.kni[k] = kni;
        if (Cd.qe)
            Cd.qe[k] = 0.0f;
    }
}

} // namespace

void MeasuredPressureHook(CCalcData* Cd, int Phase)
{
    if (!Cd)
        return;
    if (Phase == 0)
        FixMeasuredPressures(*Cd);
    else
        RestoreOwnConditions(*Cd);
}
