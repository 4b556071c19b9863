// The node symbol sizes, the pressure-column bars and the cadastre update.
#include "SOURCE/dialogs/SizeOptDlogs.h"

#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

namespace {

// Standard and technical-data box widths, integer digits of node values,
// the name length of a standard box and sizing standard boxes to the name.
constexpr int kSymbolSizeVars[] = {178, 179, 211, 380, 379, -1};
// The bars' scale switch, height and scale step.
constexpr int kPressureBarVars[] = {72, 74, 75, -1};
// The old and new state dates and the last sheet.
constexpr int kCadastreVars[] = {297, 298, 337, -1};

bool IsSizeDlgBoxChecked(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    return ctl != NULL_WIN && xvt_ctl_is_checked(ctl);
}

void EnableSymbolSizes(WINDOW win)
{
    const int fit = IsSizeDlgBoxChecked(win, CGroessenDlog::CTL_FIT_TO_NAME) ? 1 : 0;
    EnableCtlGroups(win, !fit, {1178, 1179});
    EnableCtlGroups(win, fit, {1211, 1380});
}

} // namespace

CGroessenDlog::CGroessenDlog() : CVarMapDlog(RES_ID, 0, 1, 1, kSymbolSizeVars) {}

long CGroessenDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const bool confirm = ev->type == E_CONTROL && (ev->v.ctl.id == CTL_OK || ev->v.ctl.id == CTL_APPLY);
    // The switch is taken before the shared handling redraws the plan.
    if (confirm)
        gOptnGraf.FitKnoSize = IsSizeDlgBoxChecked(win, CTL_FIT_TO_NAME) ? 1 : 0;
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE) {
        CheckRadioPair(win, gOptnGraf.FitKnoSize ? CTL_FIT_TO_NAME : CTL_FIXED, CTL_FIT_TO_NAME, CTL_FIXED);
        EnableSymbolSizes(win);
    } else if (ev->type == E_CONTROL && (ev->v.ctl.id == CTL_FIT_TO_NAME || ev->v.ctl.id == CTL_FIXED)) {
        CheckRadioPair(win, ev->v.ctl.id, CTL_FIT_TO_NAME, CTL_FIXED);
        EnableSymbolSizes(win);
    }
    return result;
}

CWasserSaeulenDlog::CWasserSaeulenDlog() : CVarMapDlog(RES_ID, 10308, 0, 1, kPressureBarVars) {}

long CWasserSaeulenDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE || (ev->type == E_CONTROL && ev->v.ctl.id == CTL_SCALE))
        EnableCtlGroups(win, IsSizeDlgBoxChecked(win, CTL_SCALE) ? 1 : 0, {CTL_STEP});
    return result;
}

CKatasterFortDlog::CKatasterFortDlog() : CVarMapDlog(RES_ID, 10292, 0, 0, kCadastreVars) {}

long CKatasterFortDlog::EventHandler(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CONTROL) {
        (void)CheckDateCtl(win, ev, CTL_OLD_DATE);
        (void)CheckDateCtl(win, ev, CTL_NEW_DATE);
    }
    return CVarMapDlog::EventHandler(win, ev);
}
