// Dialog 517 of the heat generator: name, pressure keeping with set
// pressures or a difference, heat or flow given, temperatures and the
// humidity of steam networks; controls are enabled as the choices allow.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/netmodel/FittingConsumerColumns.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <initializer_list>

namespace {

constexpr int kName = 101;
constexpr int kKeepsPressure = 102;
constexpr int kHeatGiven = 103;
constexpr int kRadioHeat = 114;
constexpr int kRadioFlow = 214;
constexpr int kRadioDiff = 117;
constexpr int kRadioSetPress = 217;
constexpr int kTextSize = 256;

struct NumCtl {
    int Id;
    CFldRef* Fld;
};

// The numeric edits with their columns; heat quantity and flow come from
// the type's field map.
std::vector<NumCtl> NumCtls(CHeatGenObj* gen)
{
    std::vector<NumCtl> ctls = {{104, &HGNFLDPSETSUPPLY}, {105, &HGNFLDPSETRETURN}, {106, &HGNFLDPSETMIDDLE},
                                {107, &HGNFLDSUPPLYPORT}, {108, &HGNFLDTEMPSUPPLY}, {110, &HGNFLDHUMIDITY},
                                {111, &HGNFLDDPMIN}};
    if (CKyxObjArr* mngr = gen->Manager(); mngr && mngr->mFldMap) {
        ctls.push_back({115, &(*mngr->mFldMap)[CFldMap::kWaermeMeng]});
        ctls.push_back({116, &(*mngr->mFldMap)[CFldMap::kFlow]});
    }
    return ctls;
}

bool Checked(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    return ctl && xvt_ctl_is_checked(ctl);
}

void SetChecked(WINDOW win, int id, bool on)
{
    if (const WINDOW ctl = xvt_win_get_ctl(win, id))
        xvt_ctl_set_checked(ctl, on);
}

void Enable(WINDOW win, bool on, std::initializer_list<int> ids)
{
    for (int id : ids)
        if (const WINDOW ctl = xvt_win_get_ctl(win, id))
            xvt_vobj_set_enabled(ctl, on);
}

bool SteamNet()
{
    return gNetzMngr && IsSteamMedium(gNetzMngr->Medium());
}

void ApplyEnabling(WINDOW win)
{
    const bool keeps = Checked(win, kKeepsPressure);
    const bool heat = Checked(win, kHeatGiven);
    const bool diff = Checked(win, kRadioDiff);
    const bool setPress = Checked(win, kRadioSetPress);
    const bool byHeat = Checked(win, kRadioHeat);
    const bool byFlow = Checked(win, kRadioFlow);
    Enable(win, keeps, {kRadioDiff, kRadioSetPress});
    Enable(win, keeps && diff, {106, 107, 111, 206, 207, 211, 306, 307, 311});
    Enable(win, keeps && setPress, {104, 105, 204, 205, 304, 305});
    Enable(win, heat, {kRadioHeat, kRadioFlow});
    Enable(win, heat && byHeat, {115, 312});
    Enable(win, heat && byFlow, {116, 313});
    Enable(win, SteamNet(), {110, 210});
}

void Fill(CHeatGenObj* gen, WINDOW win)
{
    char text[kTextSize] = {};
    gen->Describe(text);
    xvt_vobj_set_title(win, OemUmlautsToAnsi(text));
    if (const WINDOW name = xvt_win_get_ctl(win, kName)) {
        gen->GetStr(HGNFLDNAME, text);
        SetCtlText(name, TrimBlanks(text));
    }
    for (const NumCtl& c : NumCtls(gen))
        if (const WINDOW ctl = xvt_win_get_ctl(win, c.Id))
            SetCtlFloat(ctl, gen->GetFloat(*c.Fld));
    SetChecked(win, kKeepsPressure, gen->GetLogical(HGNFLDPMAINTEN) != 0);
    SetChecked(win, kHeatGiven, gen->GetLogical(HGNFLDUNKNOWHEAT) == 0);
    CheckRadioPair(win, gen->GetLogical(HGNFLDSETFLOW) ? kRadioFlow : kRadioHeat, kRadioHeat, kRadioFlow);
    CheckRadioPair(win, gen->GetLogical(HGNFLDPMAINDIFF) ? kRadioDiff : kRadioSetPress, kRadioDiff,
                   kRadioSetPress);
}

// OK: the dialog's values into the record; -1 when the record could not be
// written before (the dialog then stays open).
int Store(CHeatGenObj* gen, WINDOW win)
{
    if (gen->FlushRec() < 0 || gen->GoToRec() != 0)
        return -1;
    if (const WINDOW name = xvt_win_get_ctl(win, kName))
        gen->SetStr(HGNFLDNAME, CtlText(name).c_str());
    for (const NumCtl& c : NumCtls(gen))
        if (const WINDOW ctl = xvt_win_get_ctl(win, c.Id))
            gen->SetDouble(*c.Fld, GetCtlDouble(ctl));
    gen->SetLogical(HGNFLDPMAINTEN, Checked(win, kKeepsPressure) ? 1 : 0);
    gen->SetLogical(HGNFLDUNKNOWHEAT, Checked(win, kHeatGiven) ? 0 : 1);
    gen->SetLogical(HGNFLDSETFLOW, Checked(win, kRadioFlow) ? 1 : 0);
    gen->SetLogical(HGNFLDPMAINDIFF, Checked(win, kRadioDiff) ? 1 : 0);
    return 0;
}

} // namespace

int CHeatGenObj::EditDlgEvent(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CREATE) {
        Fill(this, win);
        // The enabling rules hold from the start, not only after a click.
        ApplyEnabling(win);
        return 1;
    }
    if (ev->type != E_CONTROL)
        return 1;
    int r = 1;
    switch (const int id = ev->v.ctl.id) {
    case DLG_OK:
        r = Store(this, win) == 0 ? 0 : -1;
        break;
    case kKeepsPressure:
    case kHeatGiven:
        SetChecked(win, id, !Checked(win, id));
        break;
    case kRadioHeat:
    case kRadioFlow:
        CheckRadioPair(win, id, kRadioHeat, kRadioFlow);
        break;
    case kRadioDiff:
    case kRadioSetPress:
        CheckRadioPair(win, id, kRadioDiff, kRadioSetPress);
        break;
    default:
        break;
    }
    if (xvt_vobj_is_valid(win))
        ApplyEnabling(win);
    return r;
}
