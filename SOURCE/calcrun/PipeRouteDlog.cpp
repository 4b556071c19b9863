// The dialog of the pipe routes.
#include "SOURCE/calcrun/PipeRoutePriv.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/netmodel/PlaceLists.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <algorithm>

using namespace pipetools;

namespace {

// TraMinLen, TraDontStopAtJunctions, TraUseDeadEnds, TraUseVens,
// TraMaxDMDiff, TraNoUniDiamDisjunkt, TraMaxLen and TraNoUseFldOptDia by
// option-table number.
constexpr int kVars[] = {650, 651, 652, 653, 654, 691, 692, 694, -1};

bool IsChecked(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    return ctl && xvt_ctl_is_checked(ctl);
}

// The largest diameter of the pipes (0 without pipes).
double LargestDiameter()
{
    double largest = 0;
    CKyxObjArr* pipes = Pipes();
    for (int32_t n = 1; pipes && n <= pipes->Count(); ++n)
        if (CLeiObj* p = PipeAt(n))
            largest = std::max(largest, PipeDiameter(p));
    return largest;
}

void FillDefaultBounds()
{
    if (!gTrassenFlussGrenzen || gTrassenFlussGrenzen->Count() > 0)
        return;
    for (double bound : kDefaultRouteFlowBounds)
        (void)gTrassenFlussGrenzen->AppendData(&bound, 1);
}

int ChosenMode(WINDOW win)
{
    if (IsChecked(win, CTrassenDlog::CTL_UNIFORM_CALC))
        return 1;
    return IsChecked(win, CTrassenDlog::CTL_UNIFORM_RESULTS) ? 2 : 0;
}

} // namespace

CTrassenDlog::CTrassenDlog() : CVarMapDlog(RES_ID, 0, 0, 0, kVars) {}

const int* CTrassenDlog::VarList()
{
    return kVars;
}

void CTrassenDlog::SetEnabledStates(WINDOW win)
{
    const bool walk = IsChecked(win, CTL_WALK);
    const bool calc = IsChecked(win, CTL_UNIFORM_CALC);
    const bool uniform = calc || IsChecked(win, CTL_UNIFORM_RESULTS);
    EnableCtls(win, walk, {1651, 4651, 1652, 1653});
    EnableCtls(win, walk && IsChecked(win, 1651), {1654, 2654, 3654});
    EnableCtls(win, calc, {CTL_DIAMETER, CTL_DIAMETER_SPIN, 4003, 4004});
    EnableCtls(win, uniform, {CTL_FLOW_BOUNDS, 1691, 1694});
}

void CTrassenDlog::AfterDialog()
{
    const int run = mRunPending;
    mRunPending = 0;
    if (!run || gDlgData.Result != 1)
        return;
    // The dialog is gone: the screen is repainted before the long work.
    xvt_app_process_pending_events();
    const CUndoLock lock(true);
    if (gOptnTool.TraUseUniDiameter == 0)
        (void)PipeWalk();
    else
        (void)UniformDiameter(mDiameter, gOptnTool.TraUseUniDiameter == 2);
    CloseStatusWinIfTemp();
}

long CTrassenDlog::EventHandler(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CONTROL && ev->v.ctl.id == CTL_OK) {
        mDiameter = GetCtlDouble(xvt_win_get_ctl(win, CTL_DIAMETER));
        gOptnTool.TraUseUniDiameter = ChosenMode(win);
        mRunPending = 1;
        return CVarMapDlog::EventHandler(win, ev);
    }
    if (ev->type == E_CREATE)
        mRunPending = 0;
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE) {
        CheckRadioRange(win, CTL_WALK + std::clamp(int(gOptnTool.TraUseUniDiameter), 0, 2), CTL_WALK,
                        CTL_UNIFORM_RESULTS);
        FillDefaultBounds();
        if (!Pipes() || !Pipes()->mFldMap) {
            AssertFailed("FldMap = gNetzMngr->Obj(LEIMNGR)->FldMap()", kRouteSrc, __LINE__);
            return result;
        }
        SetCtlDouble(xvt_win_get_ctl(win, CTL_DIAMETER), LargestDiameter());
    } else if (ev->type == E_CONTROL) {
        const int id = ev->v.ctl.id;
        if (id == CTL_DIAMETER_SPIN)
            SpinCtlValue(win, ev, CTL_DIAMETER, 1.0f);
        else if (id >= CTL_WALK && id <= CTL_UNIFORM_RESULTS)
            CheckRadioRange(win, id, CTL_WALK, CTL_UNIFORM_RESULTS);
        else if (id == CTL_FLOW_BOUNDS && gTrassenFlussGrenzen)
            (void)gTrassenFlussGrenzen->OpenDlog(nullptr, 0);
    }
    if (xvt_vobj_is_valid(win))
        SetEnabledStates(win);
    return result;
}
