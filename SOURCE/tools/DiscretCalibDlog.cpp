// The discrete calibration's dialog: the bound options, the two radio
// groups on working copies and the controls that follow the mode.
#include "SOURCE/tools/DiscretCalibDlog.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tools/ToolDlgCtls.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

using tools::Checked;
using tools::SetChecked;

namespace {

// UseSelection, OnlyWithHys, KeepOtherRoughs.
constexpr int kVars[] = {552, 584, 588, -1};

CKyxObjArr* Mngr(int m)
{
    return gNetzMngr && gNetzMngr->mIsOpen ? gNetzMngr->Obj(uint16_t(m)) : nullptr;
}

int Clamped(int value)
{
    return value == 1 ? 1 : 0;
}

} // namespace

CDiscretCalibDlog::CDiscretCalibDlog() : CVarMapDlog(RES_ID, 0, 0, 0, nullptr) {}

const int* CDiscretCalibDlog::VarList()
{
    return kVars;
}

void CDiscretCalibDlog::Open(WINDOW win)
{
    mCalibMode = Clamped(gOptnTool.CalibMode);
    mCloseValveCalcMode = Clamped(gOptnTool.CloseValveCalcMode);
    CheckRadioPair(win, CTL_ROUGHNESS_MODE + mCalibMode, CTL_ROUGHNESS_MODE, CTL_CLOSED_MODE);
    CheckRadioPair(win, CTL_CALIBRATE_ROUGHS + mCloseValveCalcMode, CTL_CALIBRATE_ROUGHS, CTL_NO_ROUGHS);
    CKyxObjArr* pipes = Mngr(LEIMNGR);
    EnableCtls(win, pipes && pipes->SelectCount() > 0, {CTL_USE_SELECTION});
    if (!pipes || pipes->Count() == 0)
        SetChecked(win, CTL_USE_SELECTION, false);
    CKyxObjArr* onPipe = Mngr(HYSMNGR);
    EnableCtls(win, onPipe && onPipe->Count() > 0, {CTL_ONLY_WITH_HYS});
}

void CDiscretCalibDlog::UpdateCtls(WINDOW win)
{
    const bool roughness = Checked(win, CTL_ROUGHNESS_MODE);
    EnableCtls(win, roughness, {6101, 6102, CTL_KEEP_OTHER_ROUGHS});
    EnableCtls(win, Checked(win, CTL_CLOSED_MODE), {6201, 6202, 6203, CTL_CALIBRATE_ROUGHS, CTL_NO_ROUGHS});
}

long CDiscretCalibDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const bool ok = ev->type == E_CONTROL && ev->v.ctl.id == CTL_OK;
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ok) {
        gOptnTool.CalibMode = mCalibMode;
        gOptnTool.CloseValveCalcMode = mCloseValveCalcMode;
        return result;
    }
    if (!xvt_vobj_is_valid(win))
        return result;
    if (ev->type == E_CREATE) {
        Open(win);
        UpdateCtls(win);
    } else if (ev->type == E_CONTROL) {
        const int id = ev->v.ctl.id;
        if (id == CTL_ROUGHNESS_MODE || id == CTL_CLOSED_MODE) {
            CheckRadioPair(win, id, CTL_ROUGHNESS_MODE, CTL_CLOSED_MODE);
            mCalibMode = id - CTL_ROUGHNESS_MODE;
        } else if (id == CTL_CALIBRATE_ROUGHS || id == CTL_NO_ROUGHS) {
            CheckRadioPair(win, id, CTL_CALIBRATE_ROUGHS, CTL_NO_ROUGHS);
            mCloseValveCalcMode = id - CTL_CALIBRATE_ROUGHS;
        }
        if (id >= CTL_ROUGHNESS_MODE && id <= 6003)
            UpdateCtls(win);
    }
    return result;
}
