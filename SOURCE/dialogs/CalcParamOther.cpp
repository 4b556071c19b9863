// The calculation-parameter dialogs of electrical networks (184) and of
// storm-water networks (165 with its pages 180, 181 and 248); networks of
// medium I use dialog 185 with the common handling only.
#include "SOURCE/dialogs/CalcParamDlg.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/PipeTypeCount.h"
#include "SOURCE/dialogs/CalcParamCtls.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/NameList.h"
#include "SOURCE/dialogs/ParamDlg.h"
#include "SOURCE/dialogs/ParamHolder.h"
#include "SOURCE/netmodel/NetParamColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/FldLimits.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

const int kCalcItems184[] = {72, 138, 141, 142, 234, 0};
const int kCalcItems185[] = {72, 237, 111, 0};
const int kCalcItems165[] = {38, 118, 119, 120, 121, 133, 244, 245, 247, 72, 231, 230, 0};
const int kCalcItems180[] = {113, 114, 115, 116, 117, 0};
const int kCalcItems181[] = {20, 17, 122, 123, 127, 128, 129, 134, 133, 0};
const int kCalcItems248[] = {239, 240, 241, 246, 0};

namespace {

// A list control of a parameter: its texts and the parameter it selects.
struct ParamList {
    int Ctl;
    int Param;
    int FirstText;
};

constexpr ParamList kElecLists[] = {{6200, 135, 6000}, {6300, 136, 6100}, {6400, 137, 6300}};
constexpr ParamList kSwmLists[] = {{1242, 242, 5580}, {1243, 243, 5590}};
constexpr int kFaultList = 6500;
constexpr int kFaultParam = 140;
constexpr int kUseEuler = 132;

int ParamInt(int Param)
{
    CParamHolder* h = ParamHolder();
    const int16_t fld = h ? GetGenParFldNo(Param, h->DB()) : 0;
    return fld ? h->DB()->GetInt(fld) : 0;
}

bool ParamBool(int Param)
{
    CParamHolder* h = ParamHolder();
    const int16_t fld = h ? GetGenParFldNo(Param, h->DB()) : 0;
    return fld && h->DB()->GetBoolFld(fld);
}

void SetParamBool(int Param, bool Value)
{
    CParamHolder* h = ParamHolder();
    if (const int16_t fld = h ? GetGenParFldNo(Param, h->DB()) : 0)
        h->DB()->SetBoolFld(fld, Value ? 1 : 0);
}

void SetParamInt(int Param, int Value)
{
    CParamHolder* h = ParamHolder();
    if (const int16_t fld = h ? GetGenParFldNo(Param, h->DB()) : 0)
        h->DB()->PutText(fld, std::to_string(Value).c_str());
}

int SelLine(WINDOW Dlg, int Id)
{
    const WINDOW c = CtlOf(Dlg, Id);
    return c ? xvt_list_get_sel_index(c) : -1;
}

void FillParamList(WINDOW Dlg, const ParamList& L)
{
    if (const WINDOW c = CtlOf(Dlg, L.Ctl))
        FillListFromTextsSelTagDef(c, L.FirstText, -1, ParamInt(L.Param) + 1);
}

void StoreParamList(WINDOW Dlg, const ParamList& L)
{
    if (const int line = SelLine(Dlg, L.Ctl); line >= 0)
        SetParamInt(L.Param, line);
}

// The fault list: no fault node, or the first selected node of the
// network, whose number and name the record then receives.
void FillFaultList(WINDOW Dlg)
{
    const WINDOW list = CtlOf(Dlg, kFaultList);
    if (!list)
        return;
    xvt_list_clear(list);
    xvt_list_add(list, -1, GetStr1(6200));
    CObjPtr<> p;
    p.Init(KNOMNGR, OBJPTR_SELECTED | OBJPTR_SKIPDELETED);
    CParamHolder* h = ParamHolder();
    if (p.mArrNo <= p.mCount && p.Obj() && h) {
        CKyxDbObj* nodes = gNetzMngr->Obj(KNOMNGR)->mDB;
        char name[256] = {};
        if (nodes && nodes->HasFile()) {
            nodes->ReadRec(p.Obj()->RecNo());
            nodes->GetText(nodes->FldNo("KNAM"), name);
        }
        for (int text : {6201, 6202}) {
            char line[512];
            std::snprintf(line, sizeof line, GetStr1(text), name);
            xvt_list_add(list, -1, line);
        }
        h->SetFldNum(GENFLDESHORTKNO, p.mArrNo);
        h->SetFldText(GENFLDESHORTKNAM, name);
    }
    // A fault node stored for a node no longer selected has no line.
    const int line = ParamInt(kFaultParam);
    xvt_list_set_sel(list, line >= 0 && line < xvt_list_count_all(list) ? line : 0, true);
}

void ElecEnabling(WINDOW Dlg)
{
    const int s = SelLine(Dlg, 6200);
    EnableIds(Dlg, {6500, 6002, 6300, 6301, 1138, 1141, 1142}, s > 0);
    EnableIds(Dlg, {6400, 6401, 1234, 1072, 2072, 3072, 711}, s == 0);
}

// Writes the items and the dialog's own values; the dialog ends with OK
// when the record was written.
template <typename Store>
void ConfirmWith(WINDOW Dlg, Store StoreOwn)
{
    if (ReadParamItems(Dlg) != 0)
        return;
    StoreOwn();
    if (HasSeTimeDate())
        (void)WriteSeTimeDate(Dlg);
    CParamHolder* h = ParamHolder();
    if (h && h->Write() == 0)
        EndParamDlg(Dlg, CTL_OK);
}

bool Swmm5()
{
    return gNetzMngr && gNetzMngr->GenData()->USESWMM5;
}

void SwmEnabling(WINDOW Dlg)
{
    if (CtlOf(Dlg, 6100)) {
        EnableIds(Dlg, {180}, IsChecked(Dlg, 6100));
        EnableIds(Dlg, {179, 1133, 1134}, IsChecked(Dlg, 6101));
    } else {
        ShowIds(Dlg, {1133, 2133, 179}, Swmm5());
    }
}

void PondingEnabling(WINDOW Dlg)
{
    EnableIds(Dlg, {1240, 2240, 3240}, IsChecked(Dlg, 1239));
    CKyxObjArr* meters = gNetzMngr ? gNetzMngr->Obj(METERMNGR) : nullptr;
    const bool meterRecs = meters && meters->mDB && meters->mDB->HasFile() && meters->mDB->RecCount() > 0;
    // Item 230 has no field of its own, so the common handling disabled
    // its box; the box is a choice of this run only and is enabled here.
    if (const WINDOW meterBox = CtlOf(Dlg, 1230))
        xvt_vobj_set_enabled(meterBox, Swmm5() && meterRecs);
}

void CreateSwm(WINDOW Dlg)
{
    if (CtlOf(Dlg, 6100) && CtlOf(Dlg, 6101))
        CheckRadioPair(Dlg, ParamBool(kUseEuler) ? 6101 : 6100, 6100, 6101);
    for (const ParamList& l : kSwmLists)
        FillParamList(Dlg, l);
    if (CtlOf(Dlg, 711))
        ReadSeTimeDate(Dlg);
    if (const WINDOW ok = CtlOf(Dlg, CTL_OK)) {
        char title[128] = {};
        xvt_vobj_get_title(ok, title, sizeof title);
        const std::string t = std::string(title) + (Swmm5() ? " SWMM5" : " SWMM4");
        xvt_vobj_set_title(ok, t.c_str());
    }
}

void ShowEulerName(WINDOW Dlg)
{
    if (const WINDOW c = CtlOf(Dlg, 1133))
        SetCtlText(c, RecFldText(GENFLDEULERNAME));
}

void ChooseDesignRain(WINDOW Dlg)
{
    const WINDOW c = CtlOf(Dlg, 1133);
    if (!c)
        return;
    std::string name = CtlText(c);
    std::vector<char> buf(name.begin(), name.end());
    buf.resize(256, 0);
    if (RunEulerListDlog(buf.data()) == 0)
        SetCtlText(c, buf.data());
}

// The storm-water dialog's own controls: true when the event is done with.
bool ControlSwm(WINDOW Dlg, int Id)
{
    switch (Id) {
    case CTL_OK:
        ConfirmWith(Dlg, [Dlg] {
            if (CtlOf(Dlg, 6101))
                SetParamBool(kUseEuler, IsChecked(Dlg, 6101));
            for (const ParamList& l : kSwmLists)
                StoreParamList(Dlg, l);
        });
        return true;
    case 1230:
        SetChecked(Dlg, 1230, !IsChecked(Dlg, 1230));
        return true;
    case 180:
        (void)RunParamDlg(Dlg, 180, &ParamDlgHandler, kCalcItems180, 0);
        return true;
    case 102:
        if (Swmm5())
            (void)RunParamDlg(Dlg, 248, &CalcSwmDlgHandler, kCalcItems248, 0);
        else
            (void)RunParamDlg(Dlg, 181, &CalcSwmDlgHandler, kCalcItems181, 0);
        ShowEulerName(Dlg);
        return true;
    case 179:
        ChooseDesignRain(Dlg);
        return true;
    default:
        return false;
    }
}

} // namespace

long CalcElecDlgHandler(WINDOW Dlg, EVENT* ev)
{
    const int id = ev->type == E_CONTROL ? ev->v.ctl.id : 0;
    if (id == CTL_OK) {
        ConfirmWith(Dlg, [Dlg] {
            for (const ParamList& l : kElecLists)
                StoreParamList(Dlg, l);
            StoreParamList(Dlg, {kFaultList, kFaultParam, 0});
        });
        return 1;
    }
    if (id == 1234) {
        SetChecked(Dlg, 1234, !IsChecked(Dlg, 1234));
        return 1;
    }
    const long result = ParamDlgHandler(Dlg, ev);
    if (!xvt_vobj_is_valid(Dlg))
        return result;
    if (ev->type == E_CREATE) {
        for (const ParamList& l : kElecLists)
            FillParamList(Dlg, l);
        FillFaultList(Dlg);
        if (CtlOf(Dlg, 711))
            ReadSeTimeDate(Dlg);
    }
    if (ev->type == E_CREATE || id == 6200)
        ElecEnabling(Dlg);
    return result;
}

long CalcSwmDlgHandler(WINDOW Dlg, EVENT* ev)
{
    const int id = ev->type == E_CONTROL ? ev->v.ctl.id : 0;
    if (id && ControlSwm(Dlg, id))
        return 1;
    const long result = ParamDlgHandler(Dlg, ev);
    if (!xvt_vobj_is_valid(Dlg))
        return result;
    if (ev->type == E_CREATE)
        CreateSwm(Dlg);
    if (ev->type == E_CREATE || id == 6100 || id == 6101)
        SwmEnabling(Dlg);
    if (ev->type == E_CREATE || id == 1239)
        PondingEnabling(Dlg);
    return result;
}
