// The list dialog of a catalogue (resource 150): its controls shown by the
// dialog's attributes, the entries filled by the sorted view, the filter
// with its 300 ms timer, the counts and status line, the buttons enabled
// by the selection, OK with the check of the data, the pack and the
// selection mode's answer, the chart of the selected entry, and the blank
// key that toggles a check mark.
#include "SOURCE/catalogs/DbfDlog.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/DbfDlogPrivate.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NameListDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Timer.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

enum : int {
    kOk = 1,
    kCancel = 2,
    kUp = 6,
    kDown = 7,
    kCopy = 8,
    kList = 10,
    kNew = 11,
    kButton12 = 12,
    kDelete = 13,
    kEdit = 15,
    kImport = 16,
    kCheckList = 17,
    kStatus = 20,
    kHelp = 51,
    kToEditor = 91,
    kCount = 97,
    kFilterLabel = 98,
    kFilter = 99,
    kChartArea = 100,
};
constexpr int kTxtCount = 1645;
constexpr int kTxtFilteredCount = 3621;
constexpr int kTxtStatus = 1965;
constexpr int kTxtUndelete = 767;
constexpr int kTxtDelete = 768;
constexpr int kTxtCancelBtn = 214;
constexpr int kTxtGoOnBtn = 760;
constexpr long kFilterDelayMs = 300;

// The state of the one list dialog that can be open.
long sFilterTimer = -1;
std::string sFilter;
WINDOW sListDlg = NULL_WIN;
bool sListHasFocus = false;

CDbfDlog* DlogOf(WINDOW win)
{
    return reinterpret_cast<CDbfDlog*>(xvt_vobj_get_data(win));
}

void Show(WINDOW dlg, int id, bool on)
{
    if (const WINDOW c = xvt_win_get_ctl(dlg, id))
        xvt_vobj_set_visible(c, on);
}

void Enable(WINDOW dlg, int id, bool on)
{
    if (const WINDOW c = xvt_win_get_ctl(dlg, id))
        xvt_vobj_set_enabled(c, on);
}

void SetTitle(WINDOW dlg, int id, const char* text)
{
    if (const WINDOW c = xvt_win_get_ctl(dlg, id))
        xvt_vobj_set_title(c, text);
}

// Closes the dialog with result r; the list's own number counts as OK.
void CloseWith(CDbfDlog* d, WINDOW dlg, int r)
{
    d->mResult = r == kList || r == kCheckList ? 1 : r;
    gDlgData.Result = d->mResult;
    xvt_vobj_destroy(dlg);
}

} // namespace

const char* CurDbfFilter()
{
    return sFilter.c_str();
}

WINDOW CurDbfListDlg()
{
    return sListDlg;
}

void EndUnansweredDialog(WINDOW (*open)())
{
    xvt_app_process_pending_events();
    if (const WINDOW win = open(); win != NULL_WIN) {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = kCancel;
        xvt_win_dispatch_event(win, &ev);
    }
}

long DbfListDlgCallback(WINDOW win, EVENT* ev)
{
    CDbfDlog* d = DlogOf(win);
    if (!d)
        return 0;
    return d->ListEventHandler(win, ev);
}

WINDOW CDbfDlog::ListWin(WINDOW dlg) const
{
    return xvt_win_get_ctl(dlg, mActiveFld ? kCheckList : kList);
}

void CDbfDlog::ShowCount(WINDOW dlg)
{
    char text[300];
    const int lines = xvt_list_count_all(ListWin(dlg));
    if (sFilter.find_first_not_of(' ') == std::string::npos)
        std::snprintf(text, sizeof text, GetStr1(kTxtCount), lines);
    else
        std::snprintf(text, sizeof text, GetStr1(kTxtFilteredCount), lines, mDB ? int(mDB->RecCount()) : 0);
    SetTitle(dlg, kCount, text);
}

void CDbfDlog::CreateChart(WINDOW dlg)
{
    mChart = std::make_unique<CCoreChart>(dlg, kChartArea);
    SetupChart(mChart.get());
    if (mChart->AddChart(new CChartLine(1, 0, 1)) != 0)
        AssertFailed("myChartLine = new CChartLine", __FILE__, __LINE__);
    RCT area{};
    RCT outer{};
    if (const WINDOW c = xvt_win_get_ctl(dlg, kChartArea)) {
        xvt_vobj_get_outer_rect(c, &area);
        xvt_vobj_get_outer_rect(dlg, &outer);
        outer.right = short(outer.left + area.right + 5);
        xvt_vobj_move(dlg, &outer);
    }
}

void CDbfDlog::UpdateButtons(WINDOW dlg)
{
    const WINDOW list = ListWin(dlg);
    const int32_t rec = mSortDBF ? mSortDBF->SelectedRec(list) : -1;
    const bool selected = rec != -1 && mDB && rec < mDB->RecCount();
    const bool editable = Writable() != 0;
    for (int id : {kDelete, kEdit, kCopy})
        Enable(dlg, id, selected && editable);
    if (selected && mDB->ReadRec(rec) >= 0) {
        std::string text = GetStr1(mDB->GetDel() ? kTxtUndelete : kTxtDelete);
        for (char& c : text)
            if (c == '&')
                c = '~';
        SetTitle(dlg, kDelete, text.c_str());
    }
    const int line = xvt_list_get_sel_index(list);
    Enable(dlg, kUp, editable && line > 0);
    Enable(dlg, kDown, editable && line >= 0 && line < xvt_list_count_all(list) - 1);
    if (mChart) {
        if (selected) {
            const int32_t kept = mCurRec;
            mCurRec = rec;
            DrawRecChart(mChart.get());
            mCurRec = kept;
        } else {
            char text[256] = {};
            if (line < 0 || DrawTextChart(mChart.get(), xvt_list_get_elt(list, line, text, sizeof text)) != 0) {
                if (CChartLine* first = mChart->Line(0))
                    first->Clear();
            }
        }
        mChart->Paint(0);
    }
    char status[800];
    std::snprintf(status, sizeof status, GetStr1(kTxtStatus), mPath, mDB ? int(mDB->RecCount()) : 0);
    SetTitle(dlg, kStatus, status);
}

void CDbfDlog::OnOk(WINDOW dlg)
{
    const WINDOW list = ListWin(dlg);
    const bool selecting = gDlgData.StrBuff != nullptr;
    if (selecting) {
        char key[256];
        mSortDBF->SelectedKey(list, key);
        if (mSortDBF->SelectedRec(list) >= 0)
            OemUmlautsToAnsi(key);
        std::snprintf(gDlgData.StrBuff, 256, "%s", key);
        gDlgData.SelRec = mSortDBF->SelectedRec(list);
    }
    char msg[256] = {};
    if (!CheckData(msg, sizeof msg - 1) &&
        Ask4Dlog(GetStr1(kTxtCancelBtn), GetStr2(kTxtGoOnBtn), nullptr, nullptr, "%s", msg) != 1)
        return;
    if (Writable()) {
        if (mSortDBF->StoreChecks(list) != 0)
            return;
        if (!selecting && (mDB->CheckOutOfDate() < 0 || mDB->Pack() < 0 || mDB->CheckOutOfDate() < 0)) {
            ReportFileError(nullptr, mPath);
            return;
        }
    }
    CloseWith(this, dlg, kOk);
}

void CDbfDlog::OnFilterText(WINDOW dlg)
{
    if (!(mAttribs & DBFDLG_SORTED))
        return;
    char text[256] = {};
    xvt_vobj_get_title(xvt_win_get_ctl(dlg, kFilter), text, sizeof text);
    AnsiUmlautsToOem(text);
    if (strcasecmp(text, sFilter.c_str()) == 0)
        return;
    if (sFilterTimer != -1)
        xvt_timer_destroy(sFilterTimer);
    sFilterTimer = xvt_timer_create(dlg, kFilterDelayMs);
    if (sFilterTimer == XVT_TIMER_ERROR) {
        AssertFailed("filterTimer != XVT_TIMER_ERROR", __FILE__, __LINE__);
        sFilterTimer = -1;
    }
    sFilter = text;
}

void CDbfDlog::OnFilterTimer(WINDOW dlg)
{
    xvt_timer_destroy(sFilterTimer);
    sFilterTimer = -1;
    const WINDOW list = ListWin(dlg);
    if (Writable())
        (void)mSortDBF->StoreChecks(list);
    (void)mSortDBF->FillList(list, 0, mSortDBF->mBlankFirst, sFilter.c_str());
    ShowCount(dlg);
}

long CDbfDlog::ListEventHandler(WINDOW win, EVENT* ev)
{
    long result = 1;
    switch (ev->type) {
    case E_CREATE: {
        sListDlg = win;
        sFilterTimer = -1;
        sFilter.clear();
        Show(win, kButton12, mButtonTextNo != 0);
        if (mButtonTextNo)
            SetTitle(win, kButton12, GetStr1(mButtonTextNo));
        xvt_vobj_set_title(win, GetStr1(mTitleTextNo));
        mSortDBF->mDB = mDB.get();
        (void)mSortDBF->FillList(ListWin(win), 1, (mAttribs & DBFDLG_EMPTYLINE) ? 1 : 0, "");
        if (mAttribs & DBFDLG_CHART)
            CreateChart(win);
        const bool sorted = (mAttribs & DBFDLG_SORTED) != 0;
        for (int id : {kUp, kDown})
            Show(win, id, !sorted);
        for (int id : {kCount, kFilterLabel, kFilter})
            Show(win, id, sorted);
        for (int id : {kCopy, kNew, kDelete, kEdit, kImport})
            Show(win, id, Writable() != 0);
        Show(win, kCheckList, mActiveFld != 0);
        Show(win, kList, mActiveFld == 0);
        ShowCount(win);
        break;
    }
    case E_CONTROL:
        switch (ev->v.ctl.id) {
        case kOk:
            OnOk(win);
            return 1;
        case kCancel:
        case kToEditor:
            CloseWith(this, win, ev->v.ctl.id);
            return 1;
        case kUp:
        case kDown:
        case kCopy:
            MoveOrCopy(win, ev->v.ctl.id);
            ShowCount(win); // a copy adds a line
            break;
        case kList:
        case kCheckList:
            if (ev->v.ctl.ci.v.lbox.dbl_click && Writable()) {
                if (gDlgData.StrBuff) {
                    OnOk(win);
                    return 1;
                }
                Edit(win, 0);
            }
            break;
        case kNew:
            NewEntry(win);
            ShowCount(win);
            break;
        case kButton12:
            OnButton12();
            break;
        case kDelete:
            Delete(win);
            ShowCount(win);
            break;
        case kEdit:
            Edit(win, 0);
            break;
        case kImport:
            Import(win);
            ShowCount(win);
            break;
        case kHelp:
            ShowHelpWithContext(gApplState.HelpContext);
            break;
        case kFilter:
            OnFilterText(win);
            break;
        default:
            break;
        }
        break;
    case E_TIMER:
        if (ev->v.timer.id == sFilterTimer && sFilterTimer != -1)
            OnFilterTimer(win);
        break;
    case E_DESTROY:
        if (sFilterTimer != -1)
            xvt_timer_destroy(sFilterTimer);
        sFilterTimer = -1;
        sListDlg = NULL_WIN;
        return 1;
    case E_CLOSE:
        CloseWith(this, win, kCancel);
        return 0;
    default:
        break;
    }
    if (mActiveFld)
        (void)ToggleListCheck(win, ev, kCheckList);
    if (ev->type == E_CREATE || ev->type == E_CONTROL || ev->type == E_SIZE || ev->type == E_UPDATE)
        UpdateButtons(win);
    if (ev->type == E_CREATE || ev->type == E_CONTROL || ev->type == E_FOCUS)
        sListHasFocus = xvt_scr_get_focus_vobj() == ListWin(win);
    return result;
}

int DbfDlogKeyHook(int ch)
{
    if (ch != ' ' || sListDlg == NULL_WIN || !sListHasFocus)
        return 0;
    const WINDOW list = xvt_win_get_ctl(sListDlg, kCheckList);
    const int line = list != NULL_WIN ? xvt_list_get_sel_index(list) : -1;
    if (line < 0)
        return 0;
    kit::SetListRowChecked(list, line, !kit::ListRowChecked(list, line));
    return 1;
}
