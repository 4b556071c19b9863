// The digitizer's calibration dialog: the port, the active switch and the
// world coordinates of the three reference points; buttons calibrate the
// tablet and take the world points from a cadastre sheet. The digitizer
// services count the port from 0, the dialog from 1.
#include "SOURCE/dialogs/DigiDlog.h"

#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarDlgItems.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/Digitizer.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/views/KataSheet.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/Zoom.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The search widths for links and points, the world reference points A,
// O and B. The port has no control here: the line settings (114) show it.
constexpr int kDigiVars[] = {53, 54, 43, 44, 45, 46, 47, 48, -1};
constexpr int kFirstWorldVar = 43;
constexpr int kLastWorldVar = 48;
constexpr int kTxtSheetPrompt = 1573;
constexpr int kTxtSheetTaken = 1697;
constexpr int kSheetNameLength = 15;

// The digitizer services count the port from 0: while one acts from the
// dialog the port is lowered and raised again however it ends.
class PortCountedFromZero {
public:
    PortCountedFromZero() { --gOptnDigi.Port; }
    ~PortCountedFromZero() { ++gOptnDigi.Port; }
    PortCountedFromZero(const PortCountedFromZero&) = delete;
    PortCountedFromZero& operator=(const PortCountedFromZero&) = delete;
};

void SetCtlTitle(WINDOW win, int id, const char* text)
{
    if (const WINDOW ctl = xvt_win_get_ctl(win, id))
        xvt_vobj_set_title(ctl, text);
}

void CheckCtl(WINDOW win, int id, bool on)
{
    if (const WINDOW ctl = xvt_win_get_ctl(win, id))
        xvt_ctl_set_checked(ctl, on);
}

bool IsCtlChecked(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    return ctl != NULL_WIN && xvt_ctl_is_checked(ctl);
}

// The calibrated area: the box around the three world reference points.
void ZoomToCalibratedArea()
{
    const DigiData& d = gDigiData;
    const double xs[] = {d.x0Wrld, d.x1Wrld, d.x2Wrld};
    const double ys[] = {d.y0Wrld, d.y1Wrld, d.y2Wrld};
    const auto [xmin, xmax] = std::minmax_element(std::begin(xs), std::end(xs));
    const auto [ymin, ymax] = std::minmax_element(std::begin(ys), std::end(ys));
    (void)ZoomToWorldCoords(float(*xmin), float(*ymin), float(*xmax), float(*ymax), 0);
}

} // namespace

int CDigiDlog::sPortOffset = 0;

CDigiDlog::CDigiDlog() : CVarMapDlog(RES_ID, HELP_CONTEXT, 0, 1, kDigiVars) {}

int CDigiDlog::Run(int Mode)
{
    // A run that ends before AfterDialog (a template that cannot be made)
    // must not leave the port counted from 1 in the configuration.
    struct LowerOnExit {
        CDigiDlog& dlg;
        ~LowerOnExit() { dlg.LowerPort(); }
    } lower{*this};
    return CVarMapDlog::Run(Mode);
}

int CDigiDlog::IsDisabled()
{
    if (gNetzMngr && gNetzMngr->WriteAllDB() != 0)
        TraceMsg(0, "Digitizer dialog: the network's tables were not all written\n");
    if (sPortOffset == 0) {
        ++gOptnDigi.Port;
        sPortOffset = 1;
    }
    if (gModes.CurOpMode != d_None)
        SetOpMode(d_None);
    mCalibrated = 0;
    return 0;
}

void CDigiDlog::LowerPort()
{
    if (sPortOffset == 0)
        return;
    --gOptnDigi.Port;
    sPortOffset = 0;
}

void CDigiDlog::AfterDialog()
{
    LowerPort();
    StatusBarDefault();
    if (gOptnDigi.Active && mCalibrated)
        ZoomToCalibratedArea();
}

void CDigiDlog::UpdateCtls(WINDOW win)
{
    EnableCtls(win, !IsCtlChecked(win, CTL_ACTIVE), {CTL_KONFIG});
    SetCtlTitle(win, CTL_WIDTH_UNIT, "m");
    SetCtlTitle(win, CTL_LENGTH_UNIT, GetLengthUnitName());
}

void CDigiDlog::CalibrateCtl(WINDOW win, EVENT* ev)
{
    StatusBarDefault();
    ReadVarCtls(win, ev);
    {
        PortCountedFromZero port;
        DigiCalibrateCmd();
    }
    if (gOptnDigi.Active)
        mCalibrated = 1;
    CheckCtl(win, CTL_ACTIVE, gOptnDigi.Active != 0);
    if (const WINDOW ok = xvt_win_get_ctl(win, 1))
        xvt_scr_set_focus_vobj(ok);
}

void CDigiDlog::ActiveCtl(WINDOW win, EVENT* ev)
{
    const bool on = !IsCtlChecked(win, CTL_ACTIVE);
    CheckCtl(win, CTL_ACTIVE, on);
    gOptnDigi.Active = on ? 1 : 0;
    ReadVarCtls(win, ev);
    {
        PortCountedFromZero port;
        if (on) {
            // Switched on only once the port is open and calibrated.
            gOptnDigi.Active = 0;
            if (DigiOpen() == 0)
                CalibrateDigitizer();
        } else {
            DigiStop();
        }
    }
    if (gOptnDigi.Active)
        mCalibrated = 1;
    // The box shows what the tablet really is.
    CheckCtl(win, CTL_ACTIVE, gOptnDigi.Active != 0);
}

void CDigiDlog::SheetCtl(WINDOW win)
{
    char name[kSheetNameLength + 1] = {};
    std::memcpy(name, gKataData.LastBlattName, strnlen(gKataData.LastBlattName, kSheetNameLength));
    (void)GetStringDlog(kTxtSheetPrompt, name, kSheetNameLength, 1, "%s", "");
    if (gStrDlogCancelled)
        return;
    std::snprintf(gKataData.LastBlattName, sizeof gKataData.LastBlattName, "%s", name);
    if (KataSheetToDigitizer(gKataData.LastBlattName) == 0)
        StatusBarTextIdKeep(kTxtSheetTaken);
    for (int no = kFirstWorldVar; no <= kLastWorldVar; ++no)
        SetCtlTitle(win, VARCTL_VALUE + no, FormatVar(no).c_str());
    SetCtlTitle(win, CTL_SHEET_NAME, gKataData.LastBlattName);
}

long CDigiDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const int id = ev->type == E_CONTROL ? ev->v.ctl.id : 0;
    if (id == CTL_CALIBRATE || id == CTL_ACTIVE) {
        TraceMsg(1, "Control %d Touched \n", id);
        id == CTL_CALIBRATE ? CalibrateCtl(win, ev) : ActiveCtl(win, ev);
        if (xvt_vobj_is_valid(win))
            UpdateCtls(win);
        return 0;
    }
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (!xvt_vobj_is_valid(win) || (ev->type != E_CREATE && ev->type != E_CONTROL))
        return result;
    if (ev->type == E_CREATE) {
        CheckCtl(win, CTL_ACTIVE, gOptnDigi.Active != 0);
    } else if (id == CTL_SHEET) {
        SheetCtl(win);
    } else if (id >= VARCTL_VALUE + kFirstWorldVar && id <= VARCTL_VALUE + kLastWorldVar) {
        SetCtlTitle(win, CTL_SHEET_NAME, "");
        StatusBarTextIdKeep(kTxtSheetTaken);
    }
    UpdateCtls(win);
    return result;
}
