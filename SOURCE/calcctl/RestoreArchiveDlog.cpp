// The restore-archive dialog.
#include "SOURCE/calcctl/RestoreArchiveDlog.h"

#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/LocalTime.h"
#include "SOURCE/calcctl/ArchiveImport.h"
#include "SOURCE/calcctl/RestoreArchive.h"
#include "SOURCE/charts/TimeChart.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/ListHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/shell/OnlineMode.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

namespace {

// gOptnTool.SEChartBegin, SEChartEnd and SEReadGenChartArchive.
constexpr int kVars[] = {502, 503, 507, -1};
constexpr int kTxtOnlyImport = 3036;
constexpr int kTxtEndNotAfterStart = 3236;
constexpr int kLegendWins = 3;
constexpr int kChartWins = 12;

// The text of an edit control, parsed; the number of parts.
int ParseCtlTime(WINDOW win, int id, std::tm& t)
{
    char text[256] = {};
    if (const WINDOW ctl = xvt_win_get_ctl(win, id))
        xvt_vobj_get_title(ctl, text, sizeof text);
    t = std::tm{};
    char error[256] = {};
    return ParseDateTimeText(text, &t, 0, 0, error);
}

} // namespace

int CRestoreArchiveDlog::sMode = 0;

CRestoreArchiveDlog::CRestoreArchiveDlog() : CVarMapDlog(RES_ID, 0, 0, 0, kVars) {}

const int* CRestoreArchiveDlog::VarList()
{
    return kVars;
}

int CRestoreArchiveDlog::ModeOf(WINDOW win) const
{
    if (IsOnlineMode())
        return 0;
    const WINDOW list = xvt_win_get_ctl(win, CTL_MODE);
    const int sel = list ? xvt_list_get_sel_index(list) : -1;
    return sel >= 0 && sel <= 2 ? sel : sMode;
}

void CRestoreArchiveDlog::UpdateCtls(WINDOW win)
{
    const int mode = ModeOf(win);
    EnableCtls(win, mode == 0, {CTL_READ_GEN, 0});
    EnableCtls(win, mode != 1, {CTL_END, CTL_END_LABEL, 0});
}

int CRestoreArchiveDlog::CheckWindow(WINDOW win)
{
    if (IsOnlineMode() && sMode != 0) {
        MessageDlogTxt(kTxtOnlyImport);
        return 0;
    }
    if (ParseCtlTime(win, CTL_START, mFrom) < 3)
        return 0;
    if (sMode == 1)
        return 1;
    if (ParseCtlTime(win, CTL_END, mTo) < 3)
        return 0;
    std::tm a = mFrom;
    std::tm b = mTo;
    if (MakeTime64(&b) <= MakeTime64(&a)) {
        MessageDlogTxt(kTxtEndNotAfterStart);
        return 0;
    }
    return 1;
}

long CRestoreArchiveDlog::EventHandler(WINDOW win, EVENT* ev)
{
    const long result = CVarMapDlog::EventHandler(win, ev);
    if (ev->type == E_CREATE) {
        mAccepted = 0;
        if (IsOnlineMode())
            ShowCtls(win, 0, {CTL_MODE_LABEL, CTL_MODE, 0});
        else if (const WINDOW list = xvt_win_get_ctl(win, CTL_MODE))
            FillListFromTextsSelNo(list, TXT_FIRST_MODE, sMode);
        UpdateCtls(win);
    } else if (ev->type == E_CONTROL && ev->v.ctl.id == CTL_MODE) {
        UpdateCtls(win);
    } else if (ev->type == E_CONTROL && ev->v.ctl.id == CTL_OK) {
        // The mode is remembered even when the window is refused.
        const int chosen = ModeOf(win);
        if (!IsOnlineMode())
            sMode = chosen;
        mAccepted = CheckWindow(win);
        gDlgData.KeepOpen = mAccepted ? 0 : 1;
    }
    return result;
}

void CRestoreArchiveDlog::AfterDialog()
{
    if (!mAccepted || gDlgData.Result != 1)
        return;
    mAccepted = 0;
    const int mode = IsOnlineMode() ? 0 : sMode;
    if (mode == 0)
        (void)ImportArchiveWindow(mFrom, mTo, nullptr);
    else
        RestoreArchive(mFrom, mode == 2 ? &mTo : nullptr);
    CloseStatusWin(0);
    InvalidateGrafWin();
    UpdateAllEdiWins(1);
    (void)gStyleMngr.UpdateFldStyles(0, 0, 0);
    gSubWinMgr.UpdateSubs(kLegendWins);
    if (mode == 0) {
        gSubWinMgr.UpdateSubs(kChartWins);
        // The open time charts show the restored results; no new window.
        OpenAllTimeChartWins(0, 1);
    }
}
