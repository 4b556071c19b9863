// The preferences dialog: hides the network's controls in mode 203,
// enables the object-number scale only without "at every zoom", edits the
// shown flags of the sub-window kinds through a check list, and brings the
// windows up to date after OK.
#include "SOURCE/dialogs/PrefsDlog.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NameListDlog.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <vector>

namespace {

// Backups, the search widths, the object numbers' zoom switch and scale,
// the modeless input dialogs, tooltips, grid width, parallel offset, the
// editor's carry-on switch and the identifier prefix of new objects.
constexpr int kPrefsVars[] = {26, 27, 28, 613, 711, 225, 350, 123, 309, 154, 493, -1};

// The controls of an open network's options, hidden in mode 203.
constexpr std::initializer_list<int> kNetworkCtls = {1027, 2027, 3027, 4027, 1028, 2028, 3028, 4028, 1123, 2123,
                                                     3123, 4123, 1309, 2309, 3309, 4309, 1493, 2493, 1154, 1613,
                                                     1026, 6001, 1711, 2711, 3711, 163,  121,  6100, 113};
constexpr int kKindWithoutFlag = 7;

void UpdateScaleCtls(WINDOW win)
{
    const WINDOW box = xvt_win_get_ctl(win, CPreferencesDialog::CTL_NO_ZOOM);
    const int clear = box && xvt_ctl_is_checked(box) ? 0 : 1;
    EnableCtls(win, clear, {1711, 2711, 3711});
}

} // namespace

CPreferencesDialog::CPreferencesDialog() : CVarMapDlog(RES_ID, HELP_CONTEXT, 0, 0, kPrefsVars) {}

void CPreferencesDialog::OnCreate(WINDOW win)
{
    if (const WINDOW unit = xvt_win_get_ctl(win, CTL_GRID_UNIT))
        xvt_vobj_set_title(unit, "m");
    mScrolls = gOptnEdi.Scrolls;
    if (Mode() == MODE_START)
        ShowCtls(win, 0, kNetworkCtls);
    UpdateScaleCtls(win);
}

void CPreferencesDialog::EditWinKinds()
{
    NameList names;
    std::vector<int> kinds;
    std::vector<int32_t> states;
    for (int kind = 1; kind <= kLastWinType; ++kind) {
        if (kind == kKindWithoutFlag)
            continue;
        names.emplace_back(WinTypeName(kind));
        kinds.push_back(kind);
        states.push_back(IsWinTypeShown(kind));
    }
    const int help = gApplState.HelpContext;
    gApplState.HelpContext = KINDS_HELP;
    const bool ok = CheckListDlog(names, states, GetStr1(TXT_KINDS_TITLE));
    gApplState.HelpContext = help;
    if (!ok)
        return;
    for (size_t i = 0; i < kinds.size(); ++i)
        SetWinTypeShown(kinds[i], states[i]);
}

long CPreferencesDialog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE) {
        OnCreate(win);
    } else if (ev->type == E_CONTROL && ev->v.ctl.id == CTL_NO_ZOOM) {
        UpdateScaleCtls(win);
    } else if (ev->type == E_CONTROL && ev->v.ctl.id == CTL_SUBWIN_KINDS) {
        EditWinKinds();
    }
    return result;
}

void CPreferencesDialog::AfterDialog()
{
    SetGreyShades(gColors.WhiteOnBlack);
    if (gDlgData.Result != 1 || Mode() == MODE_START)
        return;
    if (mScrolls != gOptnEdi.Scrolls)
        gSubWinMgr.RecreateAll();
    UpdateAllEdiWins(0);
    gSubWinMgr.UpdateSubs(0);
    InvalidateGrafWin();
    if (gOptn.SearchWStr < 2)
        gOptn.SearchWStr = 1;
    if (CKyxChildWin* layers = gSubWinMgr.GetSub(LAYERWIN)) {
        layers->Place();
        layers->Invalidate();
    }
}
