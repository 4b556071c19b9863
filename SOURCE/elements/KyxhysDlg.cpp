// The element dialog of fittings and hydrants (resource 500): the kind
// list with its closed check box, the side of a hydrant symbol, the
// fitting's number and its lock.
#include "SOURCE/elements/OnStr.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/ListHelpers.h"
#include "SOURCE/elements/KyxSDepO.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int16_t kHydrantCode = 1032;
constexpr int kListKind = 1050;
constexpr int kCheckClosed = 16;
constexpr int kListSide = 1051;
constexpr int kLabelSide = 2051;
constexpr int kEditName = 30;
constexpr int kCheckLocked = 17;
constexpr int kTxtTitle = 1347;
constexpr int kTxtSwitchOn = 3567;
constexpr int kFirstSideText = 7300;

int ElectricNet()
{
    return gNetzMngr && IsElectricMedium(gNetzMngr->Medium()) ? 1 : 0;
}

bool Checked(WINDOW win, int id)
{
    WINDOW ctl = xvt_win_get_ctl(win, id);
    return ctl != NULL_WIN && xvt_ctl_is_checked(ctl);
}

void SetChecked(WINDOW win, int id, bool on)
{
    if (WINDOW ctl = xvt_win_get_ctl(win, id))
        xvt_ctl_set_checked(ctl, on);
}

// The text of column name of obj's record, blanks at the end removed.
std::string ColText(CHysObj* obj, const char* name)
{
    char text[256] = {};
    if (const int16_t col = ObjCol(obj, name); col > 0)
        obj->GetStr(col, text);
    std::string s = text;
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

bool IsHydrantLike(CHysObj* obj)
{
    return obj->Typ() == kHydrantCode || obj->HysTyp() == 1;
}

// The closed box is open to change only for kinds with a closed variant.
void EnableClosedBox(CHysObj* obj, WINDOW win)
{
    int value = 0;
    const int listed = HysTypFromList(xvt_win_get_ctl(win, kListKind), &value, obj->Typ());
    if (xvt_win_get_ctl(win, kCheckClosed))
        EnableCtls(win, !listed || !HasNoClosedVariant(value) ? 1 : 0, {kCheckClosed});
}

void SetTitle(CHysObj* obj, WINDOW win)
{
    char title[512] = {};
    CStrObj* pipe = InLinePipe(obj);
    if (pipe && pipe->MngrIndex() == LEIMNGR) {
        std::snprintf(title, sizeof title, GetStr1(kTxtTitle), obj->TypeName(), ColText(obj, "KNAM").c_str(),
                      ColText(obj, "ENDNAM").c_str());
    } else {
        obj->Describe(title);
    }
    xvt_vobj_set_title(win, OemUmlautsToAnsi(title));
}

void OpenFittingDlg(CHysObj* obj, WINDOW win)
{
    SetTitle(obj, win);
    if (WINDOW name = xvt_win_get_ctl(win, kEditName))
        SetCtlText(name, ColText(obj, "SCHIEBNO"));
    const bool hydrant = IsHydrantLike(obj);
    ShowCtls(win, hydrant ? 0 : 1, {kCheckClosed});
    ShowCtls(win, hydrant ? 1 : 0, {kListSide, kLabelSide});
    const int value = std::atoi(ColText(obj, "TYP").c_str());
    FillHysTypList(xvt_win_get_ctl(win, kListKind), value, obj->Typ());
    if (ElectricNet()) {
        if (WINDOW box = xvt_win_get_ctl(win, kCheckClosed))
            xvt_vobj_set_title(box, GetStr1(kTxtSwitchOn));
        SetChecked(win, kCheckClosed, !IsShutOffTyp(value));
    } else {
        SetChecked(win, kCheckClosed, IsShutOffTyp(value) != 0);
    }
    if (WINDOW side = xvt_win_get_ctl(win, kListSide)) {
        xvt_list_clear(side);
        FillListFromTextsSelNo(side, kFirstSideText, obj->HydSide());
    }
    const int16_t locked = ObjCol(obj, "LOCKED");
    const bool showLock = obj->MngrIndex() == HYSMNGR && locked > 0;
    ShowCtls(win, showLock ? 1 : 0, {kCheckLocked});
    SetChecked(win, kCheckLocked, showLock && obj->GetLogical(locked));
}

int StoreFittingDlg(CHysObj* obj, WINDOW win)
{
    obj->UnDraw(1, 0);
    int value = 0;
    if (HysTypFromList(xvt_win_get_ctl(win, kListKind), &value, obj->Typ())) {
        const bool closed = Checked(win, kCheckClosed);
        if (ElectricNet())
            value += closed ? 0 : 1;
        else if (!HasNoClosedVariant(value) && obj->Typ() != kHydrantCode && closed)
            value += 1;
        if (obj->SetHysTyp(value) < 0)
            return -1;
    }
    WINDOW side = xvt_win_get_ctl(win, kListSide);
    const int sideSel = side != NULL_WIN ? xvt_list_get_sel_index(side) : -1;
    if (obj->Typ() == kHydrantCode && sideSel >= 0)
        if (const int16_t col = ObjCol(obj, "DRAWDIR"); col > 0)
            obj->SetStr(col, sideSel == 0 ? "" : sideSel == 1 ? "L" : "R");
    if (WINDOW name = xvt_win_get_ctl(win, kEditName)) {
        std::string text = CtlText(name).substr(0, 255);
        if (const int16_t col = ObjCol(obj, "SCHIEBNO"); col > 0)
            obj->SetStr(col, text.c_str());
        CKyxObjArr* mngr = obj->Manager();
        if (mngr && mngr->LocalIDIndex())
            mngr->AddLocalID(text.c_str(), int(obj->ArrNo()), 1);
    }
    if (obj->MngrIndex() == HYSMNGR)
        if (const int16_t col = ObjCol(obj, "LOCKED"); col > 0)
            obj->SetStr(col, Checked(win, kCheckLocked) ? "T" : "F");
    if (obj->FlushRec() < 0)
        return -1;
    obj->ReadOwnRec();
    ResetStrPartCache();
    obj->UnDraw(0, 0);
    return 1;
}

} // namespace

int CHysObj::EditDlgEvent(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CREATE) {
        OpenFittingDlg(this, win);
        EnableClosedBox(this, win);
        return 1;
    }
    if (ev->type != E_CONTROL)
        return 1;
    const int id = ev->v.ctl.id;
    if (id == DLG_OK || id == DLG_APPLY)
        return StoreFittingDlg(this, win);
    if (id == kCheckClosed || id == kCheckLocked)
        SetChecked(win, id, !Checked(win, id));
    EnableClosedBox(this, win);
    return 1;
}
