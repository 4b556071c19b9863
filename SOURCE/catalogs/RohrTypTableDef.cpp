// The pipe-type catalogue: the inner diameter taken from the type (or its
// nominal diameter), the replacement value of a pipe, the palette fields
// of the chosen type, and the order of the types by material, pressure
// rating and diameter.
#include "SOURCE/catalogs/TypeTableKinds.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/editor/CatalogueRec.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <string>

namespace {

constexpr int16_t kDnFld = 1;
constexpr int16_t kMaterialFld = 2;
constexpr int16_t kPnFld = 3;
constexpr int16_t kInnerFld = 6;
constexpr int16_t kRoughFld = 9;
constexpr int16_t kPriceFld = 11;
constexpr int kCtlDiameter = 1042;
constexpr int kCtlMaterial = 1068;
constexpr int kCtlTypes = 1267;
constexpr int kCtlRoughness = 1289;

// Texts of catalogue fields of record Rec (trimmed); false when the record
// cannot be read (the reader has said why).
bool ReadTypeFields(CTypeTableDef& def, int32_t Rec, std::initializer_list<std::pair<int16_t, std::string*>> flds)
{
    char path[512];
    std::unique_ptr<CDbObj> cat = OpenCatalogueRecord(def.GetFileName(path), Rec);
    if (!cat)
        return false;
    char text[256];
    for (const auto& [no, out] : flds)
        *out = no <= cat->FldCount() ? TrimBlanks(cat->GetText(no, text)) : "";
    return true;
}

// The inner diameter of a type: field 6 when its number is above 0, else
// the nominal diameter of field 1.
const std::string& Diameter(const std::string& dn, const std::string& inner)
{
    return std::atof(inner.c_str()) > 0 ? inner : dn;
}

bool PipeLess(const CSortDBF::Entry& a, const CSortDBF::Entry& b)
{
    if (const int m = strcasecmp(a.sortKey3, b.sortKey3); m != 0)
        return m < 0;
    const int pa = std::atoi(a.sortKey2);
    const int pb = std::atoi(b.sortKey2);
    if (pa != pb)
        return pa < pb;
    // A diameter that is no number orders neither way, so the stable sort
    // keeps such a pair as it was; "always before" would let the sort run
    // past its range.
    if (!IsNumeric(a.sortKey1) || !IsNumeric(b.sortKey1))
        return false;
    return std::atof(a.sortKey1) < std::atof(b.sortKey1);
}

void SetCtl(WINDOW win, int id, const std::string& text)
{
    std::string shown = text;
    if (const WINDOW c = xvt_win_get_ctl(win, id))
        xvt_vobj_set_title(c, OemUmlautsToAnsi(shown.data()));
}

} // namespace

const CSortDBF::Compare* CRohrTypTableDef::GetSortCompare()
{
    static const CSortDBF::Compare sPipeOrder{PipeLess, {kDnFld, kPnFld, kMaterialFld}};
    return &sPipeOrder;
}

int CRohrTypTableDef::FillDepFlds(int16_t Typ, int32_t ElemRec, int32_t CatRec, int WriteTag, WINDOW DlgWin,
                                  CFldRef** CtlRefs, int CtlBase)
{
    CDbObj* elem = TypeTableElemTable(Typ);
    CKyxObjArr* mngr = elem ? gNetzMngr->Obj(uint16_t(Typ)) : nullptr;
    if (!elem || !mngr || !mngr->mFldMap) {
        AssertFailed("theDB", __FILE__, __LINE__);
        return -1;
    }
    CFldMap& map = *mngr->mFldMap;
    const int16_t dmCol = elem->CheckFldRef(map[CFldMap::kDm]);
    if (elem->ReadRec(ElemRec) < 0)
        return -1;
    const double keptDm = dmCol > 0 ? elem->GetDouble(dmCol) : 0;
    if (const int r = CTypeTableDef::FillDepFlds(Typ, ElemRec, CatRec, WriteTag, NULL_WIN, nullptr, 0); r <= 0)
        return r;
    if (elem->ReadRec(ElemRec) < 0)
        return -1;
    // The base copied field 6 into DM whatever it held: undone here.
    if (dmCol > 0)
        elem->PutDouble(dmCol, keptDm);
    for (int i = 0; i < mDepFldCount; ++i) {
        const TypeTableDepFld& d = mDepFlds[size_t(i)];
        if (d.mRef || d.mFldMapIdx != CFldMap::kDm)
            continue;
        if (!MustWriteDepFld(elem, &map[CFldMap::kDm], d.mMode))
            break;
        std::string dn, material, inner;
        if (!ReadTypeFields(*this, CatRec, {{kDnFld, &dn}, {kMaterialFld, &material}, {kInnerFld, &inner}}))
            return 0;
        const std::string& dm = Diameter(dn, inner);
        if (!CtlRefs) {
            if (dmCol > 0 && elem->ReadRec(ElemRec) >= 0)
                elem->PutDouble(dmCol, std::atof(dm.c_str()));
            break;
        }
        (void)TypeTableSetDlgFldValue(*elem, map[CFldMap::kDm], dm.c_str(), DlgWin, CtlRefs, CtlBase);
    }
    CFldRef replacement("WBWERT");
    if (Typ == LEIMNGR && elem->CheckFldRef(replacement) > 0) {
        std::string price;
        if (!ReadTypeFields(*this, CatRec, {{kPriceFld, &price}}))
            return 0;
        CFldRef conPrice("CONPRICE"), diaPrice("DIAPRICE");
        if (elem->ReadRec(ElemRec) < 0)
            return -1;
        const double length = elem->GetDouble(elem->CheckFldRef(map[CFldMap::kRorl]));
        const double dm = dmCol > 0 ? elem->GetDouble(dmCol) : 0;
        const auto valueOf = [&](CFldRef& ref) {
            const int16_t c = elem->CheckFldRef(ref);
            return c > 0 ? elem->GetDouble(c) : 0.0;
        };
        const float first = float(length * std::atof(price.c_str()));
        const float second = float(length * valueOf(conPrice));
        const float third = float(length * valueOf(diaPrice) * dm);
        elem->PutDouble(replacement.FldNo(), double(float(third + (second + first))));
    }
    return elem->Flush() < 0 ? -1 : 1;
}

int CRohrTypTableDef::PaletteEvent(WINDOW Win, EVENT* Ev, int ListCtl, int Flag)
{
    CTypeTableDef::PaletteEvent(Win, Ev, ListCtl, Flag);
    if (!Ev || Ev->type != E_CONTROL)
        return 0;
    if (Ev->v.ctl.id == kCtlDiameter) {
        char text[256] = {};
        if (const WINDOW c = xvt_win_get_ctl(Win, kCtlDiameter))
            AnsiUmlautsToOem(xvt_vobj_get_title(c, text, sizeof text));
        if (strcasecmp(text, gNewObjPrefs.StrWidth) != 0)
            gNewObjPrefs.StrNennDN[0] = '\0';
        return 0;
    }
    if (Ev->v.ctl.id != kCtlTypes || !mPalletSortDBF || (gNetzMngr && IsElectricMedium(gNetzMngr->Medium())))
        return 0;
    const int32_t rec = mPalletSortDBF->SelectedRec(xvt_win_get_ctl(Win, kCtlTypes));
    std::string dn, material, inner, rough;
    if (rec < 0 || !ReadTypeFields(*this, rec, {{kDnFld, &dn}, {kMaterialFld, &material}, {kInnerFld, &inner},
                                                {kRoughFld, &rough}}))
        return 0;
    SetCtl(Win, kCtlDiameter, Diameter(dn, inner));
    SetCtl(Win, kCtlMaterial, material);
    std::snprintf(gNewObjPrefs.StrNennDN, sizeof gNewObjPrefs.StrNennDN, "%s", dn.c_str());
    SetCtl(Win, kCtlRoughness, rough);
    return 0;
}
