// The report list as the user works with it: the list dialog with its
// Print button, a report's lines edited in dialog 149, and printing the
// chosen report after the print dialog.
#include "SOURCE/conflists/ReportList.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/CloseTypeTables.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/conflists/ReportLineRec.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/editor/EdiReport.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/Print.h"
#include "platform/kit/Window.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

char gReportTitle[32] = {};

namespace {

constexpr int kLinesDlog = 149;
constexpr int kPrintDlog = 119;
constexpr int kTxtPrint = 774;
// The element types whose tables a report may print although they are
// not loaded.
constexpr uint32_t kReportTypeFlag = 0x10000000;

long LinesCallback(WINDOW Win, EVENT* Ev)
{
    auto* lines = reinterpret_cast<CStructArrDlg*>(xvt_vobj_get_data(Win));
    return lines ? lines->EventHandler(Win, Ev) : 0;
}

// The flagged types whose tables were opened for the report list.
std::vector<int>& OpenedForReports()
{
    static std::vector<int> opened;
    return opened;
}

void OpenReportTables()
{
    for (int t = 1; gNetzMngr && t <= gNetzMngr->mMaxObj; ++t) {
        CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(t));
        if (!mngr || !mngr->Desc() || !(mngr->Desc()->Flags() & kReportTypeFlag) || !mngr->HasDB() ||
            mngr->DB()->HasFile())
            continue;
        // Only the network's own tables are opened: one the network does
        // not have is passed over, not made from a master table.
        if (!os::PathExists(gNetzMngr->NetFilePath(t)))
            continue;
        if (mngr->OpenDB() == 0)
            OpenedForReports().push_back(t);
        else
            TraceMsg(0, "Reports: the table of type %d cannot be opened\n", t);
    }
}

void ReleaseReportTables()
{
    for (const int t : OpenedForReports())
        if (CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(t)) : nullptr)
            mngr->CloseDB();
    OpenedForReports().clear();
}

// The kept lines of a report into a lines list (records of another stored
// size zero-filled or cut to the line size): 0 or -1.
int FillLines(const RawStructArr& raw, CReportLines& lines)
{
    std::vector<unsigned char> rec(static_cast<size_t>(report::LineSize));
    const size_t n = std::min(size_t(std::max<int16_t>(raw.RecSize, 0)), rec.size());
    for (int i = 0; i < raw.Count(); ++i) {
        std::fill(rec.begin(), rec.end(), 0);
        std::memcpy(rec.data(), raw.Records.data() + size_t(i) * size_t(raw.RecSize), n);
        if (lines.AppendData(rec.data(), 1) != 0)
            return -1;
    }
    return 0;
}

} // namespace

int CReportList::EditEntry(int No)
{
    if (No < 0 || No >= Count())
        return 0;
    CReportLines lines(Name(No));
    if (FillLines(Nested(No), lines) != 0)
        return 0;
    lines.SetParent(this, No);
    lines.mArrEditDlogNo = kLinesDlog;
    gDlgData.Result = SADLG_CANCEL;
    const WINDOW win = CreateResDlg(kLinesDlog, WD_MODAL, EM_ALL, LinesCallback, reinterpret_cast<long>(&lines));
    if (win == NULL_WIN) {
        xvt_dm_post_error("Unable to create Dialog!");
        return 0;
    }
    xvt_app_process_pending_events();
    if (lines.mWin != NULL_WIN && xvt_vobj_is_valid(lines.mWin)) {
        TraceMsg(0, "%s: no user answers the lines dialog; closed as cancelled\n", GetListName());
        lines.CloseDlog(SADLG_CANCEL, 0);
    }
    if (gDlgData.Result != SADLG_OK)
        return 0;
    RawStructArr& kept = Nested(No);
    kept.RecSize = int16_t(report::LineSize);
    kept.Records.clear();
    for (int i = 0; i < lines.Count(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(lines.Data(i));
        kept.Records.insert(kept.Records.end(), bytes, bytes + report::LineSize);
    }
    mChanged = 1;
    return 1;
}

int CReportList::EditNewEntry(int No, int Duplicate)
{
    const int kept = Count();
    if (EditEntry(No) == 0 && Count() == kept) {
        TraceMsg(0, "%s: the new %s entry was not confirmed; removed\n", mName, Duplicate ? "duplicated" : "");
        DeleteEntry(No);
        RefreshList();
        return -1;
    }
    RefreshList();
    return 0;
}

int CReportList::RefuseSelection(int No)
{
    return UseEntry(No) == 0 ? 0 : 1;
}

int CReportList::UseEntry(int No)
{
    if (No < 0 || No >= Count())
        return -1;
    // Mode 1: the dialog only sets the options (mode 0 would print the
    // current editor window after OK).
    RunDlogByNo(kPrintDlog, 1);
    if (gDlgData.Result != SADLG_OK)
        return -1;
    std::snprintf(gReportTitle, sizeof gReportTitle, "%s", Name(No));
    if (mWin != NULL_WIN)
        CloseDlog(SADLG_OK, 0);
    ReleaseReportTables();
    CReportLines lines(Name(No));
    if (FillLines(Nested(No), lines) != 0)
        return -1;
    lines.SetParent(this, No);
    (void)RunReport(lines); // the writer tells the user what failed
    return 0;
}

void CReportList::OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo)
{
    CKeptNestedList::OnDlogEvent(Win, Ev, SelNo);
    if (Ev->type != E_CREATE)
        return;
    for (const int id : {int(SADLG_EDIT), int(SADLG_DUPLICATE)})
        if (const WINDOW c = xvt_win_get_ctl(Win, id))
            xvt_vobj_set_visible(c, true);
    if (const WINDOW ok = xvt_win_get_ctl(Win, SADLG_OK))
        xvt_vobj_set_title(ok, GetStr1(kTxtPrint));
}

void EditReportList()
{
    if (!gReportList)
        return;
    CloseAllTypeTables();
    OpenReportTables();
    (void)gReportList->OpenDlog(nullptr, 0);
    ReleaseReportTables();
}
