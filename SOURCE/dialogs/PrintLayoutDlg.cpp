// The sheet layout (106) and the legend blocks of the sheet (115).
#include "SOURCE/dialogs/PrintLayoutDlg.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/ScrollBars.h"
#include "SOURCE/views/Zoom.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cmath>

namespace {

// gOptnPrn.FullSheet, .Legend, a placeholder, gUserSizes.ScalPrint,
// gOptnPrn.UserWrldScale, .Title, .Frame, gOptnGraf.DinLegend,
// .UseLegendPict, gOptnPrn.FoldMarkers.
constexpr int kPrintLayoutVars[] = {129, 130, 0, 153, 171, 172, 272, 305, 418, 678, -1};
// gOptnPrn.InfoOnBottom, .MassLegen, .FachLegend, gOptnGraf.MapPrn,
// gOptnPrn.EbTitel, .SymLeg, .ColorLeg, gUserSizes.HcLegen,
// .ScalTxHcLegen, gOptnPrn.NetzInfo.
constexpr int kPrintLegendVars[] = {169, 167, 170, 131, 168, 152, 162, 197, 198, 690, -1};

bool IsLayoutChecked(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    return ctl != NULL_WIN && xvt_ctl_is_checked(ctl);
}

bool IsLayoutConfirmEvent(const EVENT* ev)
{
    return ev->type == E_CONTROL && (ev->v.ctl.id == CTL_OK || ev->v.ctl.id == CTL_APPLY);
}

} // namespace

CPrintLayoutDlog::CPrintLayoutDlog() : CVarMapDlog(RES_ID, HELP_CONTEXT, 1, 1, kPrintLayoutVars) {}

double CPrintLayoutDlog::CurrentViewScale()
{
    // World units per device unit times millimetres per world unit, over
    // millimetres per device unit: the same figure the zoom to the print
    // scale divides by, so that confirming the preset leaves the view.
    const double unit = gNetzMngr && gNetzMngr->mLengthInMetres ? 1000.0 : 1000000.0;
    const double scale = double(gSize.PixPerMm) * unit / gWorldView.Scalx;
    return std::isfinite(scale) && scale > 0 ? scale : 0.0;
}

int CPrintLayoutDlog::IsDisabled()
{
    if (gModes.OptnPreview)
        return 0;
    if (const double scale = CurrentViewScale(); scale > 0)
        gOptnPrn.UserWrldScale = scale;
    else
        TraceMsg(0, "Print layout: the view has no scale; the print scale %g is kept\n", gOptnPrn.UserWrldScale);
    return 0;
}

// Checking one switch of a pair clears the other.
void CPrintLayoutDlog::ExcludePair(WINDOW win, int id, int first, int second)
{
    if (id != first && id != second)
        return;
    if (!IsLayoutChecked(win, id))
        return;
    if (const WINDOW other = xvt_win_get_ctl(win, id == first ? second : first))
        xvt_ctl_set_checked(other, false);
}

void CPrintLayoutDlog::EnableDlgButtons(WINDOW win)
{
    const int legend = IsLayoutChecked(win, CTL_LEGEND) ? 1 : 0;
    const int din = IsLayoutChecked(win, CTL_DIN_LEGEND) ? 1 : 0;
    EnableCtls(win, legend, {CTL_LEGEND_DLG});
    EnableCtls(win, din, {CTL_DIN_DLG});
    EnableCtls(win, legend || din ? 1 : 0, {CTL_LOGO_DLG});
    EnableCtls(win, IsLayoutChecked(win, CTL_LEGEND_PICT) ? 1 : 0, {CTL_PICT_DLG});
}

// The sheet follows the changed layout: the panes are placed again, the
// view goes to the print scale and the graphic window is redrawn.
void CPrintLayoutDlog::ShowPrintScale()
{
    PlaceScrollCtls();
    if (gOptnPrn.UserWrldScale != 0)
        (void)ZoomToUserScale();
    InvalidateGrafWin();
}

long CPrintLayoutDlog::EventHandler(WINDOW win, EVENT* ev)
{
    // Button 200 is no follow-up dialog: it opens the legend's field lists
    // on top of this dialog, which stays open.
    if (ev->type == E_CONTROL && ev->v.ctl.id == CTL_FIELDS) {
        RunNestedDlog(win, FIELDS_DLG, FIELDS_MODE);
        return 0;
    }
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE) {
        EnableDlgButtons(win);
        return result;
    }
    if (ev->type != E_CONTROL)
        return result;
    if (IsLayoutConfirmEvent(ev)) {
        if (!gApplState.ReadingNetz)
            ShowPrintScale();
        return result;
    }
    const int id = ev->v.ctl.id;
    ExcludePair(win, id, CTL_FULL_SHEET, CTL_LEGEND);
    ExcludePair(win, id, CTL_DIN_LEGEND, CTL_LEGEND_PICT);
    switch (id) {
    case CTL_FULL_SHEET:
    case CTL_LEGEND:
    case CTL_PLACEHOLDER:
    case CTL_DIN_LEGEND:
    case CTL_LEGEND_PICT:
        if (xvt_vobj_is_valid(win))
            EnableDlgButtons(win);
        break;
    default:
        break;
    }
    return result;
}

CPrintLegendeDlog::CPrintLegendeDlog() : CVarMapDlog(RES_ID, 0, 0, 1, kPrintLegendVars) {}

long CPrintLegendeDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if ((ev->type != E_CREATE && ev->type != E_CONTROL) || !xvt_vobj_is_valid(win))
        return result;
    EnableCtls(win, IsLayoutChecked(win, CTL_NETZ_INFO) ? 1 : 0, {CTL_INFO_ON_BOTTOM});
    EnableCtls(win, gOptnGraf.FachData ? 1 : 0, {CTL_FACH_LEGEND});
    EnableCtls(win, gOptnGraf.NewSymbols ? 1 : 0, {CTL_SYM_LEGEND});
    return result;
}
