// The dialogs of the consumption distribution and of the house-connection
// pipes: the option variables they bind, the radio groups that are not
// variables of their own, the enabled states that follow the mode and the
// check boxes, and the run after OK.
#include "SOURCE/tools/VerBraDlog.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/catalogs/PipeTypeCount.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/loadprof/ElementTables.h"
#include "SOURCE/netmodel/PlaceLists.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/tools/HousePipes.h"
#include "SOURCE/tools/ToolObjs.h"
#include "SOURCE/tools/VerBra.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <algorithm>

namespace {

constexpr int kTxtRadius = 2563;
constexpr int kVerBraVars[] = {354, 355, 356, 358, 359, 382, 384, 413, 414, 388, 672, 673, 552, -1};
constexpr int kOptnVars[] = {360, 361, 383, 389, 390, 472, -1};
constexpr int kZoneVars[] = {447, 448, -1};
constexpr int kHousePipeVars[] = {362, -1};
constexpr int kModeFirst = 6001; // 6001 .. 6003: modes 0 .. 2
constexpr int kByNode = 6201;
constexpr int kByPipe = 6202;
constexpr int kCtlRadius = 1356;
constexpr int kCtlSelection = 1552;
constexpr int kCtlZones = 195;
constexpr int kCtlProfiles = 154;
constexpr int kCtlPlaces = 6500;
constexpr int kCtlOppositeLast = 6202;
constexpr int kCtlOddEven = 6201;

bool Checked(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    return ctl != NULL_WIN && xvt_ctl_is_checked(ctl);
}

bool Enabled(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    return ctl != NULL_WIN && xvt_vobj_is_enabled(ctl);
}

double CtlValue(WINDOW win, int id)
{
    const WINDOW ctl = xvt_win_get_ctl(win, id);
    return ctl != NULL_WIN ? GetCtlDouble(ctl) : 0.0;
}

bool HousesOrMetersSelected()
{
    for (uint16_t mngr : {HAUMNGR, METERMNGR})
        if (CKyxObjArr* arr = ElementArr(mngr); arr && arr->SelectCount() > 0)
            return true;
    return false;
}

// A radius that is not above 0 is refused with its message and the focus
// goes back to its field.
bool RadiusRefused(WINDOW win, int id)
{
    if (CtlValue(win, id) > 0)
        return false;
    MessageDlogTxt(kTxtRadius);
    if (const WINDOW ctl = xvt_win_get_ctl(win, id); ctl != NULL_WIN)
        xvt_scr_set_focus_vobj(ctl);
    return true;
}

void Refresh()
{
    CloseStatusWin(0);
    InvalidateGrafWin();
    UpdateAllEdiWins(1);
}

} // namespace

int RunVerBraAndRefresh()
{
    int result = 0;
    {
        CUndoLock noUndo;
        tools::Scoped<int> bulk(gBulkUpdate, 1);
        result = RunVerBra();
    }
    Refresh();
    return result;
}

int ConstructHousePipesAndRefresh()
{
    int result = 0;
    {
        CUndoLock noUndo;
        result = ConstructHousePipes();
    }
    Refresh();
    return result;
}

CVerBraDlog::CVerBraDlog() : CVarMapDlog(kVerBraDlogRes, 10279, 0, 0, kVerBraVars) {}

void CVerBraDlog::Open(WINDOW win)
{
    mRunPending = 0;
    gOptnVer.VerBraMode = std::max(gOptnVer.VerBraMode, 0);
    mMode = std::min(gOptnVer.VerBraMode, 2);
    CheckRadioRange(win, kModeFirst + mMode, kModeFirst, kModeFirst + 2);
    CheckRadioPair(win, gOptnVer.SearchForPipe ? kByPipe : kByNode, kByNode, kByPipe);
    const bool settingsOnly = Mode() == kVerBraSettingsOnly;
    if (settingsOnly)
        xvt_vobj_set_title(xvt_win_get_ctl(win, 1), "OK");
    ShowCtls(win, settingsOnly, {kCtlZones});
    ShowCtls(win, !settingsOnly, {kCtlSelection});
    UpdateCtls(win);
}

void CVerBraDlog::UpdateCtls(WINDOW win)
{
    const bool street = Checked(win, 6001);
    const bool spatial = Checked(win, 6002);
    const bool average = Checked(win, 6003);
    const bool meterNode = spatial && Checked(win, 1355);
    const bool houseNode = spatial && Checked(win, 1382);
    EnableCtls(win, street, {1388, 1413, 1414, 6189});
    EnableCtls(win, spatial, {1382, 1355, 6188});
    EnableCtls(win, meterNode, {1672});
    EnableCtls(win, meterNode && Checked(win, 1672), {1673, 2673, 3673, 4673});
    EnableCtls(win, average, {6190});
    EnableCtls(win, HousesOrMetersSelected() && (street || spatial), {kCtlSelection});
    EnableCtls(win, houseNode, {1356, 2356, 3356, 4356, 1384, kByNode, kByPipe});
    EnableCtls(win, street || spatial, {1354});
    EnableCtls(win, Enabled(win, 1354) && Checked(win, 1354), {1358});
    EnableCtls(win, street || average || meterNode || houseNode, {1});
}

void CVerBraDlog::Confirm(WINDOW win)
{
    const bool settingsOnly = Mode() == kVerBraSettingsOnly;
    if ((!settingsOnly && AskClearUndo() != 0) || RadiusRefused(win, kCtlRadius) || ConfirmPressZoneAssign() != 0) {
        gDlgData.KeepOpen = 1;
        return;
    }
    gOptnVer.SearchForPipe = Checked(win, kByPipe) ? 1 : 0;
    gOptnVer.VerBraMode = mMode;
    mRunPending = settingsOnly ? 0 : 1;
}

long CVerBraDlog::EventHandler(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CONTROL && ev->v.ctl.id == 1) {
        Confirm(win);
        if (gDlgData.KeepOpen)
            return 0;
    }
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (!xvt_vobj_is_valid(win))
        return result;
    if (ev->type == E_CREATE)
        Open(win);
    if (ev->type != E_CONTROL)
        return result;
    const int id = ev->v.ctl.id;
    if (id >= kModeFirst && id <= kModeFirst + 2) {
        mMode = id - kModeFirst;
        CheckRadioRange(win, id, kModeFirst, kModeFirst + 2);
    }
    if (id == kByNode || id == kByPipe)
        CheckRadioPair(win, id, kByNode, kByPipe);
    UpdateCtls(win);
    return result;
}

void CVerBraDlog::AfterDialog()
{
    if (!mRunPending || gDlgData.Result != 1)
        return;
    mRunPending = 0;
    (void)RunVerBraAndRefresh();
}

CVerBraOptnDlog::CVerBraOptnDlog() : CVarMapDlog(kVerBraOptnDlogRes, 10834, 0, 0, kOptnVars) {}

long CVerBraOptnDlog::EventHandler(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CONTROL && ev->v.ctl.id == kCtlProfiles) {
        (void)RunProfileListDlog();
        return 0;
    }
    if (ev->type == E_CONTROL && ev->v.ctl.id == 1)
        gOptnVer.HauNums1OppositeLast = Checked(win, kCtlOppositeLast) ? 1 : 0;
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (!xvt_vobj_is_valid(win))
        return result;
    if (ev->type == E_CREATE) {
        CheckRadioPair(win, gOptnVer.HauNums1OppositeLast ? kCtlOppositeLast : kCtlOddEven, kCtlOddEven,
                       kCtlOppositeLast);
        EnableCtls(win, Mode() == 0,
                   {6100, 6101, 6200, 6300, 1383, 1360, 1389, 2389, 3389, 4389, 1390, 2390, 3390, 4390});
    }
    if (ev->type != E_CONTROL)
        return result;
    const int id = ev->v.ctl.id;
    if (id == kCtlOddEven || id == kCtlOppositeLast)
        CheckRadioPair(win, id, kCtlOddEven, kCtlOppositeLast);
    if (id == kCtlPlaces && OrtsListe)
        (void)OrtsListe->OpenDlog(nullptr, 0);
    return result;
}

CDruckKlasseDlog::CDruckKlasseDlog(int ResId, int HelpId) : CVarMapDlog(ResId, HelpId, 0, 0, kZoneVars) {}

long CDruckKlasseDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (xvt_vobj_is_valid(win) && (ev->type == E_CREATE || (ev->type == E_CONTROL && ev->v.ctl.id == 1447)))
        EnableCtls(win, Checked(win, 1447), {1448, 4448});
    return result;
}

CConstructHousePipesDlog::CConstructHousePipesDlog()
    : CVarMapDlog(kConstructHousePipesDlogRes, 10281, 0, 0, kHousePipeVars)
{
}

long CConstructHousePipesDlog::EventHandler(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CREATE)
        mRunPending = 0;
    if (ev->type == E_CONTROL && ev->v.ctl.id == 1) {
        const bool settingsOnly = Mode() == kVerBraSettingsOnly;
        if (RadiusRefused(win, 1362) || (!settingsOnly && ConfirmPressZoneAssign() != 0)) {
            gDlgData.KeepOpen = 1;
            return 0;
        }
        mRunPending = settingsOnly ? 0 : 1;
    }
    return CVarMapDlog::EventHandler(win, ev);
}

void CConstructHousePipesDlog::AfterDialog()
{
    if (!mRunPending || gDlgData.Result != 1)
        return;
    mRunPending = 0;
    (void)ConstructHousePipesAndRefresh();
}
