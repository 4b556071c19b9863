// The table editor windows as the rest of the program sees them: finding
// the window of an element type, opening or reusing one at a record,
// refreshing them after records, calculations, filters or files changed,
// and closing them. The windows are the sub windows of type EDIWIN; the
// set of distinct record views of a type also takes in the views that the
// managers' tables keep while no window shows them.
#include "SOURCE/editor/EdiNotify.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/Validators.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiMngr.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tools/ObjOptStatus.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kTxtNoDirectFile = 1610;
constexpr int kTxtTableNotOpen = 1611;
constexpr int kInputMenuNewWin = 1000;

// The editor windows in the sub-window manager's order, with or without
// the hidden ones.
std::vector<CEdiWin*> EdiWins(int withHidden)
{
    std::vector<CEdiWin*> wins;
    for (CKyxChildWin* w = gSubWinMgr.GetSub(EDIWIN, withHidden, 0); w;
         w = gSubWinMgr.GetNextSub(EDIWIN, withHidden, w, 0))
        if (auto* e = dynamic_cast<CEdiWin*>(w))
            wins.push_back(e);
    return wins;
}

// The distinct record views of type `type` (0: all types): those of the
// editor windows first, then those the managers' tables keep.
std::vector<CDbView*> ViewsOfType(int type)
{
    std::vector<CDbView*> views;
    const auto add = [&views](CDbView* v) {
        if (v && std::find(views.begin(), views.end(), v) == views.end())
            views.push_back(v);
    };
    for (CEdiWin* w : EdiWins(1))
        if (w->mView && (type == 0 || w->ObjType() == type))
            add(w->mView);
    if (!gNetzMngr)
        return views;
    const int first = type == 0 ? 1 : type;
    const int last = type == 0 ? gNetzMngr->mMaxObj : type;
    for (int i = first; i <= last; ++i)
        if (CKyxObjArr* mngr = EdiMngrOf(i); mngr && mngr->HasDB() && mngr->DB())
            add(mngr->DB()->EdiView());
    return views;
}

// 1 when the window's table shows cross-reference fields into type `type`.
int RefersTo(CEdiWin* win, int type)
{
    int32_t rec = -1;
    CKyxDbObj* db = win->DB();
    return db && type != win->ObjType() && db->EdiFldsReferToMngr(int16_t(type), &rec) ? 1 : 0;
}

// The data kind of an editor window for a type: the type itself for the
// directly opened DBF files and the network parameters, else 0.
int DataKindOf(int type)
{
    return type == FREMDMNGR || type == GENMNGR ? type : 0;
}

} // namespace

CEdiWin* FindEdiObjWin(int Typ)
{
    CEdiWin* cur = GetCurEdiWin();
    if (cur && cur->ObjType() == Typ)
        return cur;
    for (CEdiWin* w : EdiWins(1))
        if (w->mView && w->ObjType() == Typ)
            return w;
    return nullptr;
}

int OpenEdiWinEx(int Mngr, int32_t RecNo, int flag, int forceNew, CEdiWin* skip)
{
    TraceMsg(1, "OpenEdiWin(%d, %d, %d)\n", Mngr, int(RecNo), flag);
    if (CheckObjType(Mngr, __FILE__, __LINE__) != 0)
        return -1;
    CKyxDbObj* db = EdiOpenTableOf(Mngr);
    if (!db) {
        if (Mngr == FREMDMNGR)
            MessageDlogTxt(kTxtNoDirectFile);
        else
            MessageDlog(GetStr1(kTxtTableNotOpen), GetElementListName(Mngr));
        return -1;
    }
    if (CheckRecNoInRange(db->RecCount(), RecNo, __FILE__, __LINE__) != 0)
        return -1;
    CEdiWin* win = nullptr;
    if (!forceNew) {
        win = FindEdiObjWin(Mngr);
        if (!win)
            for (CEdiWin* w : EdiWins(1))
                if (w != skip && w->mDataId == DataKindOf(Mngr)) {
                    win = w;
                    break;
                }
    }
    if (!win) {
        auto made = std::make_unique<CEdiWin>();
        made->mDataId = DataKindOf(Mngr);
        if (Mngr == GENMNGR)
            made->SetTransposed();
        made->mShowType = int16_t(Mngr);
        win = dynamic_cast<CEdiWin*>(gSubWinMgr.AddSub(std::move(made)));
        if (!win) {
            InternalError("theEdi = new CEdiWin", Mngr, __FILE__, __LINE__);
            return -1;
        }
        win->OpenOnType(int16_t(Mngr), RecNo);
        SetCurEdiWin(win);
        UpdateMenu();
    } else {
        if (win->mHidden || win->mIconic)
            win->Show();
        if (win != GetCurEdiWin()) {
            gSubWinMgr.BringToFront(win, 0);
            win->Activate();
            SetCurEdiWin(win);
        }
        (void)win->EndCellEdit(0, 0);
        win->ShowRecord(int16_t(Mngr), RecNo);
    }
    if (Mngr != FREMDMNGR)
        win->ShowCurObject(0);
    return 0;
}

int OpenEdiWinNew(int Mngr, int32_t RecNo, int flag, int forceNew)
{
    return OpenEdiWinEx(Mngr, RecNo, flag, forceNew, nullptr);
}

int OpenEdiWin(int Mngr, int32_t RecNo, int flag)
{
    return OpenEdiWinEx(Mngr, RecNo, flag, 0, nullptr);
}

int MapInputMenuType(int arg)
{
    return arg > kInputMenuNewWin ? arg - kInputMenuNewWin : arg;
}

void OpenEdiForInputMenu(int arg)
{
    const int forced = arg > kInputMenuNewWin ? 1 : 0;
    const int type = MapInputMenuType(arg);
    CKyxObjArr* mngr = EdiMngrOf(type);
    if (type == FREMDMNGR || (mngr && mngr->HasDB())) {
        // The editor the user asked for from the menu takes the keyboard,
        // as a window opened on the desktop does: the keys typed next go
        // into its table. One that a click opens beside the graphic window
        // stays behind it.
        if (OpenEdiWinNew(type, 0, 0, forced) == 0) // reports a table that is not open
            if (CEdiWin* win = GetCurEdiWin())
                win->Activate();
        return;
    }
    const CElementDesc* desc = GetElementDesc(type);
    if (!gNetzMngr || !desc) {
        MessageDlog(GetStr1(kTxtTableNotOpen), GetElementListName(type));
        return;
    }
    (void)OpenDbfInEdi(desc->TableFileName(gNetzMngr->NetName()).c_str(), gNetzMngr->NetDir(), type == GENMNGR);
}

void OpenEdiWithTable(int arg)
{
    const int type = MapInputMenuType(arg);
    if (!EdiOpenTableOf(type) && type > 0 && type != FREMDMNGR)
        (void)PrepareMngr(uint16_t(type), 1, 0, 0, nullptr); // a table that stays closed is reported by the editor
    OpenEdiForInputMenu(arg);
}

void UpdateAllEdiWins(int flag)
{
    if (flag)
        InvalidateAllGroups();
    for (CEdiWin* w : EdiWins(0)) {
        if (w->mView && !w->mView->mFilterOn)
            w->mView->SyncRecLineCount();
        (void)w->CalcColumns(); // a table without columns shows its frame only
        w->UpdateTitle();
        w->ClampCurCell();
        if (w->mWin != NULL_WIN)
            xvt_dwin_invalidate_rect(w->mWin, nullptr);
    }
}

void CloseAllEdiWins()
{
    // Closed, not deleted: the windows stay in the layout marked as open,
    // so that the next network or the next start opens them again.
    gSubWinMgr.CloseSubs(EDIWIN, 0, 1);
}

void EndAllEdiCellEdits(int key, int flag)
{
    for (CEdiWin* w : EdiWins(1))
        (void)w->EndCellEdit(key, flag);
}

void EdiRecordChanged(int MngrIndex, int32_t RecNo)
{
    TraceMsg(2, "EdiRecordChanged(%d, %d)\n", MngrIndex, int(RecNo));
    if (gInsertingTraps || gNoEdiUpdate)
        return;
    int handled = 0;
    for (CEdiWin* w : EdiWins(0)) {
        CDbView* view = w->mView;
        if (view && w->ObjType() == MngrIndex) {
            CKyxDbObj* db = w->DB();
            if (!view->mFilterOn && db && view->LineCountWithGroups() < db->RecCount()) {
                view->SyncRecLineCount();
                (void)w->EndCellEdit(0, 0);
                w->ShowAppendedRec(RecNo);
                handled = 1;
            } else if (!view->InvalidateGroups()) {
                w->InvalidateRec(RecNo);
                handled = 1;
            }
        } else if (RefersTo(w, MngrIndex) && w->mWin != NULL_WIN) {
            w->InvalidateRec(-1); // the whole data area
        }
    }
    if (handled)
        return;
    if (CKyxDbObj* db = EdiOpenTableOf(MngrIndex); db && db->EdiView())
        (void)db->EdiView()->InvalidateGroups();
}

void RefreshEdiWinsForType(int Typ, int flag)
{
    if (flag)
        InvalidateGroupsOfType(Typ);
    for (CEdiWin* w : EdiWins(0))
        if ((w->mView && w->ObjType() == Typ) || RefersTo(w, Typ))
            w->Refresh();
}

int RefreshFilteredEdiWins(int Typ)
{
    int refreshed = 0;
    for (CEdiWin* w : EdiWins(0)) {
        if (!w->mView || w->ObjType() != Typ || !w->mView->mFilterOn)
            continue;
        (void)w->EndCellEdit(0, 0);
        w->mView->FilterOff(1);
        (void)w->CalcColumns();
        w->UpdateTitle();
        w->ClampCurCell();
        if (w->mWin != NULL_WIN)
            xvt_dwin_invalidate_rect(w->mWin, nullptr);
        refreshed = 1;
    }
    return refreshed;
}

void RefreshEdiWins()
{
    for (CEdiWin* w : EdiWins(0))
        if (w->mView)
            w->Refresh();
}

void CloseEdiWinsForType(int Typ)
{
    for (CEdiWin* w : EdiWins(1))
        if (w->ObjType() == Typ)
            gSubWinMgr.CloseSubByWin(w, 1);
}

void InvalidateAllGroups()
{
    for (CDbView* v : ViewsOfType(0))
        (void)v->InvalidateGroups();
}

void InvalidateGroupsOfType(int Typ)
{
    for (CDbView* v : ViewsOfType(Typ))
        (void)v->InvalidateGroups();
}

void SaveViewStates()
{
    for (CDbView* v : ViewsOfType(0))
        v->SaveState();
}

void ReapplyEdiFilters(int Typ, int useSaved)
{
    for (CDbView* v : ViewsOfType(Typ))
        v->Reapply(useSaved);
}
