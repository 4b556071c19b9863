// The table editor window: construction, opening on a type, closing, the
// layout record, the title and the scroll bars, and the editor commands on
// the current window's record view.
#include "SOURCE/editor/EdiWin.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/draw/HiLight.h"
#include "SOURCE/edit/CopyCmd.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiMngr.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/Zoom.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/ScrollBar.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kTxtNoEditor = 192;
constexpr int kTxtTitle = 1606;
constexpr int kTxtGroups = 1607;
constexpr int kTxtReadOnly = 3035;
constexpr int kTxtNotLoaded = 3638;
constexpr int kColumnStatsDlog = 124;
constexpr double kNoThumbShare = 0.95;

// 1 when element type `type` has a manager with an open table.
int TableOpen(int16_t type)
{
    return EdiOpenTableOf(type) ? 1 : 0;
}

CEdiWin* OtherEdiWinOf(int16_t type, const CEdiWin* self)
{
    for (CKyxChildWin* w = gSubWinMgr.GetSub(EDIWIN, 1, 0); w; w = gSubWinMgr.GetNextSub(EDIWIN, 1, w, 0))
        if (auto* e = dynamic_cast<CEdiWin*>(w); e && e != self && e->ObjType() == type)
            return e;
    return nullptr;
}

int Clamp16(double v)
{
    return int(std::clamp(v, -32768.0, 32767.0));
}

CEdiWin* CurEdiWinOrTell()
{
    CEdiWin* win = GetCurEdiWin();
    if (!win)
        MessageDlogTxt(kTxtNoEditor);
    return win;
}

// The editor windows that exist. Tables that go ask the sub-window
// manager for their windows only while there are any, so that a table
// destroyed at the very end, after the manager, does not.
int sgLiveEdiWins = 0;

} // namespace

int gEdiEventMaskSet = 0;

CEdiWin::CEdiWin() : CKyxChildWin(0, W_DOC, int(WSF_HSCROLL | WSF_VSCROLL), 0)
{
    ++sgLiveEdiWins;
    mEdiWin = this;
    std::snprintf(mTitle, sizeof mTitle, "%s", "Datenbank");
}

CEdiWin::~CEdiWin()
{
    ForgetCurEdiWin(this);
    --sgLiveEdiWins;
}

void CEdiWin::Open()
{
    int16_t type = mShowType;
    if (OtherEdiWinOf(type, this) || !TableOpen(type)) {
        for (int16_t t = 1; gNetzMngr && t <= gNetzMngr->mMaxObj; ++t)
            if (TableOpen(t) && !OtherEdiWinOf(t, this)) {
                type = t;
                break;
            }
    }
    OpenOnType(type, 0);
}

void CEdiWin::OpenOnType(int16_t type, int32_t rec)
{
    mDataId = type == FREMDMNGR || type == GENMNGR ? type : 0;
    mCellEditing = 0;
    gEdiEventMaskSet = 1;
    TraceMsg(2, "EventMask Set\n");
    if (mWin == NULL_WIN)
        CKyxChildWin::Open();
    if (mWin == NULL_WIN)
        return;
    AttachWindow(mWin);
    if (!TableOpen(type) || SetObjType(type) != 0) {
        if (SetObjType(1) != 0)
            return;
        rec = 0;
    }
    int switched = 0;
    mStartLine = rec > 0 ? RecToLine(rec, &switched) : 0;
    (void)CalcColumns(); // a table without columns shows its frame only
    SetCurCell(mStartLine, 0);
    UpdateTitle();
    xvt_dwin_invalidate_rect(mWin, nullptr);
}

void CEdiWin::Close()
{
    const int16_t shown = ObjType();
    if (shown)
        mShowType = shown;
    mCellEditing = 0;
    CKyxChildWin::Close();
    AttachWindow(NULL_WIN);
    ForgetCurEdiWin(this);
    ReleaseView();
    if (shown == FREMDMNGR && TableOpen(shown))
        CloseDbfInEdi();
    UndoHighLight(0);
    UpdateMenu();
}

int CEdiWin::ReadWriteOwn(int Write, CBinFile& File, int32_t)
{
    int16_t type = Write && ObjType() ? ObjType() : mShowType;
    int16_t turned = int16_t(mTransposed);
    if (ReadWriteDataSwap(Write, &type, sizeof type, 1, File, "CEdiWin", 1) != 1 ||
        ReadWriteDataSwap(Write, &turned, sizeof turned, 1, File, "CEdiWin", 1) != 1)
        return -1;
    if (!Write) {
        mShowType = type > 0 ? type : 1;
        mTransposed = turned ? 1 : 0;
    }
    return 0;
}

CEdiWin::RestoreData CEdiWin::GetRestoreData() const
{
    return RestoreData{ObjType() ? ObjType() : mShowType, int16_t(mTransposed)};
}

void CEdiWin::SetRestoreData(const RestoreData& data)
{
    mShowType = data.Type > 0 ? data.Type : 1;
    if (data.Turned)
        mTransposed = 1;
}

void CEdiWin::UpdateTitle()
{
    CKyxDbObj* db = DB();
    std::string name;
    const int16_t type = ObjType();
    if (type == FREMDMNGR && db) {
        name = db->FileName();
        if (db->IsReadOnly())
            name += std::string(" (") + GetStr1(kTxtReadOnly) + ")";
    } else {
        name = GetElementListName(type);
        // A window sized while it opens has no type bound yet.
        CKyxObjArr* mngr = gNetzMngr && type > 0 ? gNetzMngr->Obj(uint16_t(type)) : nullptr;
        if (mngr && mngr->Desc() && mngr->Desc()->HasObjects() && !mngr->DataInMem())
            name += GetStr1(kTxtNotLoaded);
    }
    char title[512] = {};
    if (mView && mView->mFilterOn)
        std::snprintf(title, sizeof title, "%s(%ld/%ld); %s", name.c_str(), long(mView->RecLineCount()),
                      long(db ? db->RecCount() : 0), mView->mMesString);
    else
        std::snprintf(title, sizeof title, GetStr1(kTxtTitle), name.c_str(), long(mView ? mView->RecLineCount() : 0));
    std::string full = title;
    if (mView && mView->GroupCount() > 1 && db) {
        char groups[256] = {};
        std::snprintf(groups, sizeof groups, GetStr1(kTxtGroups), long(mView->GroupCount() - 1),
                      db->FldLabel(mView->GroupFld()));
        full += groups;
    }
    SetTitle(full.c_str());
    UpdateScrollBars();
}

void CEdiWin::UpdateScrollBars()
{
    if (!gOptnEdi.Scrolls || mWin == NULL_WIN || !mView)
        return;
    const SCROLL_TYPE lineBar = mTransposed ? HSCROLL : VSCROLL;
    const SCROLL_TYPE clmnBar = mTransposed ? VSCROLL : HSCROLL;
    const int32_t total = TotalLines();
    const double pos = total > 0 ? double(mStartLine) / total * SCROLL_RANGE_MAX : 0;
    const double ratio = total > 0 ? double(mLineHeight > 0 ? PageSize() : 0) / total : 0;
    (void)xvt_sbar_set_range(mWin, lineBar, 0, SCROLL_RANGE_MAX);
    (void)xvt_sbar_set_proportion(mWin, lineBar,
                                  ratio < 0 || ratio >= kNoThumbShare ? 0 : Clamp16(ratio * SCROLL_RANGE_MAX));
    (void)xvt_sbar_set_pos(mWin, lineBar, Clamp16(pos));

    const int clmns = DB() ? DB()->EdiFlds().Count() : 0;
    const int range = clmns <= 1 ? 1 : clmns - 1;
    RCT client{};
    xvt_vobj_get_client_rect(mWin, &client);
    const double extent = mTransposed ? double(clmns + 1) * mLineHeight
                                      : double(mClmnPos[size_t(std::min(clmns, kMaxEdiClmns))] - mClmnPos[0]);
    const double visible = mTransposed ? client.bottom - client.top : client.right - client.left;
    const double share = extent > 0 ? visible / extent : 0;
    xvt_win_set_event_mask(mWin, 0);
    (void)xvt_sbar_set_range(mWin, clmnBar, 0, range);
    xvt_win_set_event_mask(mWin, -1);
    const double prop = share * range - 3;
    (void)xvt_sbar_set_proportion(mWin, clmnBar, share < 0 || share >= kNoThumbShare || prop < 0 ? 0 : Clamp16(prop));
    (void)xvt_sbar_set_pos(mWin, clmnBar, mStartClmn);
}

void CEdiWin::ShowRecord(int16_t type, int32_t rec)
{
    mCellEditing = 0;
    (void)GotoRec(type, rec); // reports a bad record itself
    UpdateTitle();
}

void CEdiWin::ShowAppendedRec(int32_t rec)
{
    const int32_t page = mLineHeight > 0 ? std::max(int32_t(1), PageSize()) : 1;
    (void)GotoRecSameType(std::max(int32_t(0), rec - (page - 1))); // reports a bad record itself
}

void CEdiWin::ShowCurObject(int zoom)
{
    if (!mView || mView->mCurLine < 0 || mView->mCurLine >= mView->RecLineCount())
        return;
    const int16_t type = ObjType();
    if (type == FREMDMNGR)
        return;
    const int32_t rec = mView->LineToRecNo(mView->mCurLine);
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(type)) : nullptr;
    if (zoom && mngr && mngr->DataInMem())
        if (const CCoreGraficObj* obj = mView->LineObj(mView->mCurLine); obj && !obj->IsShown() && !obj->IsDeleted())
            (void)ZoomToBorder(0);
    // A record appended after the objects were read has no object yet.
    const bool hasObj = !mngr || !mngr->DataInMem() || rec < mngr->Count();
    if (DB() && rec >= 0 && rec < DB()->RecCount() && hasObj)
        (void)HighLightObject(type, rec + 1); // an object that cannot be highlighted stays as it is
}

void CEdiWin::EndSelBoxMode()
{
    if (!mBoxModeOn)
        return;
    mBoxModeOn = 0;
    RestoreBox();
    UpdateCheckMarksAllWins(nullptr, ::CopyDisabled);
}

void CEdiWin::GroupByField()
{
    if (!mView || mLineHeight == 0)
        return;
    if (mView->BuildGroups(1, gOptnEdi.GroupField, gOptnEdi.GroupDispFull) != 0)
        return;
    SetTopLine(mView->RecLineCount());
    UpdateTitle();
}

void CEdiWin::ShowColumnStats()
{
    if (!mView || mView->BuildGroups(0, 0, gOptnEdi.GroupDispFull) != 0)
        return;
    SetTopLine(mView->GroupLineCount() + mView->RecLineCount());
    UpdateTitle();
}

void CFixedDbView::SetTopLine(int32_t line)
{
    const int32_t visible = mLineHeight > 0 ? PageSize() : 1;
    mStartLine = std::clamp(line, int32_t(0), std::max(int32_t(0), TotalLines() - visible + 1));
    if (mWin != NULL_WIN)
        xvt_dwin_invalidate_rect(mWin, nullptr);
    if (mEdiWin)
        mEdiWin->UpdateScrollBars();
}

void EdiGroupCmd()
{
    if (CEdiWin* win = CurEdiWinOrTell())
        win->GroupByField();
}

void EdiColumnStatsCmd()
{
    CEdiWin* win = CurEdiWinOrTell();
    if (!win)
        return;
    // A dialog that cannot be shown leaves no OK behind.
    gDlgData.Result = 0;
    RunDlogByNo(kColumnStatsDlog, 1);
    if (gDlgData.Result == 1)
        win->ShowColumnStats();
}

void EdiRemoveFilterOrGroups()
{
    CEdiWin* win = CurEdiWinOrTell();
    if (!win || !win->mView)
        return;
    if (win->mView->mFilterOn) {
        win->mView->FilterOff(0);
    } else if (win->mView->GroupCount() > 0) {
        win->mView->FreeGroups();
        UpdateEdiWinsOfView(win->mView);
    }
    win->UpdateTitle();
}

void EdiReapplyCmd()
{
    if (CEdiWin* win = CurEdiWinOrTell(); win && win->mView) {
        win->mView->Reapply(0);
        win->UpdateTitle();
    }
}

void RegisterEdiWin()
{
    SetSubWinFactory(EDIWIN, [](int) { return std::make_unique<CEdiWin>(); });
}

void GetEdiRowHeights(const CKyxChildWin& win, int* headerRow, int* row)
{
    const WINDOW on = win.mWin != NULL_WIN ? win.mWin : WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(on, &leading, &ascent, &descent);
    const int line = leading + ascent + descent + 2;
    if (headerRow != nullptr)
        *headerRow = line;
    if (row != nullptr)
        *row = line;
}

int EdiWinShowsView(const CDbView* View)
{
    for (CKyxChildWin* w = gSubWinMgr.GetSub(EDIWIN, 1, 0); w; w = gSubWinMgr.GetNextSub(EDIWIN, 1, w, 0))
        if (const auto* e = dynamic_cast<CEdiWin*>(w); e && e->mView == View)
            return 1;
    return 0;
}

void CloseEdiWinsOnTable(const CKyxDbObj* Table)
{
    if (sgLiveEdiWins == 0)
        return;
    std::vector<CKyxChildWin*> shown;
    for (CKyxChildWin* w = gSubWinMgr.GetSub(EDIWIN, 1, 1); w; w = gSubWinMgr.GetNextSub(EDIWIN, 1, w, 1))
        if (const auto* e = dynamic_cast<CEdiWin*>(w); e && e->DB() == Table)
            shown.push_back(w);
    for (CKyxChildWin* w : shown)
        gSubWinMgr.CloseSubByWin(w, 1);
}

void UpdateEdiWinsOfView(CDbView* View)
{
    for (CKyxChildWin* w = gSubWinMgr.GetSub(EDIWIN, 1, 0); w; w = gSubWinMgr.GetNextSub(EDIWIN, 1, w, 0))
        if (auto* e = dynamic_cast<CEdiWin*>(w); e && e->mView == View)
            e->Relayout();
}
