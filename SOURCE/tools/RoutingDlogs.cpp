// The routing dialog and its pipe-class dialog: radio buttons and enabled
// states, the run of the chosen mode, and the check of the class limits.
#include "SOURCE/tools/RoutingDlogs.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/dialogs/CalcParamCtls.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tools/RoutingDlog.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

constexpr int kRoutingHelpId = 10296;
// Extra column, delimiter, selection, details, all maximum flows at once,
// sub-network only, pipe-class evaluation.
constexpr int kRoutingVars[] = {495, 496, 552, 555, 580, 684, 685, -1};
constexpr int kModeFirst = 6001; // 6001 .. 6003: modes 0 .. 2
constexpr int kModeCount = 3;
constexpr int kUseSelection = 1552;
constexpr int kPipeClassEval = 1685;
constexpr int kPipeClassButton = kRoutingPipeClassDlogRes;

// The twelve limits (556 .. 567) and the twelve cost factors (568 .. 579).
constexpr int kLimitFirst = 556;
constexpr int kPipeClassVars[] = {556, 557, 558, 559, 560, 561, 562, 563, 564, 565, 566, 567,
                                  568, 569, 570, 571, 572, 573, 574, 575, 576, 577, 578, 579, -1};

int CheckedMode(WINDOW win)
{
    for (int i = 0; i < kModeCount; ++i)
        if (IsChecked(win, kModeFirst + i))
            return i;
    return 0;
}

long SelectedConsumers()
{
    CKyxObjArr* arr = gNetzMngr ? gNetzMngr->Obj(ABNMNGR) : nullptr;
    return arr ? arr->SelectCount() : 0;
}

std::string CtlText(WINDOW win, int id)
{
    char text[64] = {};
    if (const WINDOW ctl = xvt_win_get_ctl(win, id); ctl != NULL_WIN)
        xvt_vobj_get_title(ctl, text, sizeof text);
    return text;
}

} // namespace

CRoutingDlog::CRoutingDlog() : CVarMapDlog(kRoutingDlogRes, kRoutingHelpId, 0, 0, kRoutingVars) {}

int CRoutingDlog::Run(int Mode)
{
    gDlgData.CurObjNo = KNOMNGR;
    return CVarMapDlog::Run(Mode);
}

void CRoutingDlog::ShowChoices(WINDOW win)
{
    CheckRadioRange(win, kModeFirst + std::clamp(int(gOptnTool.RoutingMode), 0, kModeCount - 1), kModeFirst,
                    kModeFirst + kModeCount - 1);
    const bool consumers = SelectedConsumers() > 0;
    const WINDOW box = xvt_win_get_ctl(win, kUseSelection);
    if (box != NULL_WIN && !consumers)
        xvt_ctl_set_checked(box, false);
    EnableCtls(win, consumers, {kUseSelection});
}

void CRoutingDlog::UpdateCtls(WINDOW win)
{
    EnableCtls(win, IsChecked(win, kModeFirst), {1495, 2495, 1496, 2496, 4496});
    EnableCtls(win, IsChecked(win, kModeFirst + 1), {1580});
    EnableCtls(win, IsChecked(win, kModeFirst + 2), {1684});
    EnableCtls(win, IsChecked(win, kPipeClassEval), {kPipeClassButton});
}

void CRoutingDlog::Confirm(WINDOW win)
{
    const int mode = CheckedMode(win);
    if (xvt_vobj_is_valid(win))
        xvt_vobj_destroy(win);
    gDlgData.Destroyed = 1;
    RunRoutingMode(mode);
}

long CRoutingDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (!xvt_vobj_is_valid(win))
        return result;
    if (ev->type == E_CREATE) {
        ShowChoices(win);
        UpdateCtls(win);
        return result;
    }
    if (ev->type != E_CONTROL)
        return result;
    const int id = ev->v.ctl.id;
    if (id == 1) {
        Confirm(win);
    } else if (id >= kModeFirst && id < kModeFirst + kModeCount) {
        CheckRadioRange(win, id, kModeFirst, kModeFirst + kModeCount - 1);
        UpdateCtls(win);
    } else if (id == kPipeClassEval) {
        UpdateCtls(win);
    }
    return result;
}

CRoutingPipeClassDlog::CRoutingPipeClassDlog() : CVarMapDlog(kRoutingPipeClassDlogRes, 0, 0, 0, kPipeClassVars) {}

bool CRoutingPipeClassDlog::LimitsRefused(WINDOW win)
{
    int32_t limits[ROUTCLASSCOUNT] = {};
    for (int i = 0; i < ROUTCLASSCOUNT; ++i)
        limits[i] = int32_t(std::atol(CtlText(win, CTL_BASE + kLimitFirst + i).c_str()));
    int bad = 0;
    const int text = CheckRoutPipeClasses(limits, &bad);
    if (text == 0)
        return false;
    MessageDlogTxt(text);
    if (const WINDOW ctl = xvt_win_get_ctl(win, CTL_BASE + kLimitFirst + bad); ctl != NULL_WIN)
        xvt_scr_set_focus_vobj(ctl);
    gDlgData.KeepOpen = 1;
    return true;
}

long CRoutingPipeClassDlog::EventHandler(WINDOW win, EVENT* ev)
{
    // The limits are checked before the shared handling stores them.
    if (ev->type == E_CONTROL && ev->v.ctl.id == 1 && xvt_vobj_is_valid(win) && LimitsRefused(win))
        return 0;
    return CVarMapDlog::EventHandler(win, ev);
}
