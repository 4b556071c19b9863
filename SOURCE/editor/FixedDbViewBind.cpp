// The fixed-layout view bound to an element type: taking the table's view
// or one of its own, going to a record, refreshing and relayouting, the
// repaint area of a record, the transposed layout, and the process-wide
// backup of the columns while a block of columns is printed.
#include "SOURCE/editor/FixedDbView.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

namespace {

constexpr int16_t kNetParamType = 12;

// The columns saved while one block of columns prints (one print at a
// time).
struct ClmnBackup {
    CFldArr Flds;
    std::array<int32_t, kMaxEdiClmns + 1> Pos{};
    bool Held = false;
};

ClmnBackup& Backup()
{
    static ClmnBackup backup;
    return backup;
}

// The table of an element type ready for a view, or null after the report.
CKyxDbObj* TableForView(int16_t type)
{
    if (!gNetzMngr || type < 1 || type > gNetzMngr->mMaxObj) {
        InternalError("Invalid ObjTyp()", type, __FILE__, __LINE__);
        return nullptr;
    }
    if (type == HYSMNGR && !gNetzMngr->mHysOwnTable) {
        InternalError("Typ != HYSMNGR || gNetzMngr->HasHysDB()", type, __FILE__, __LINE__);
        return nullptr;
    }
    CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(type));
    if (!mngr || !mngr->HasDB()) {
        InternalError("gNetzMngr->Obj(Typ)->HasDB()", type, __FILE__, __LINE__);
        return nullptr;
    }
    if (!mngr->DB()->HasFile()) {
        InternalError("gNetzMngr->Obj(Typ)->DB()->HasFile()", type, __FILE__, __LINE__);
        return nullptr;
    }
    return mngr->DB();
}

} // namespace

CFixedDbView::~CFixedDbView()
{
    ReleaseView();
}

// A view made here that no table holds goes with mOwnView; the table's
// view stays with the table, unless the table was closed while this window
// showed it: the window owns it then. The table a view shows outlives the
// window (a table that goes closes its windows first).
void CFixedDbView::ReleaseView()
{
    CDbView* view = std::exchange(mView, nullptr);
    if (!mEdiWin || !view || mOwnView.get() == view) {
        mOwnView.reset();
        return;
    }
    if (!view->mDB || view->mDB->EdiView() != view)
        std::unique_ptr<CDbView> leftToUs(view);
}

int CFixedDbView::UseOwnView()
{
    try {
        mOwnView = std::make_unique<CDbView>();
    } catch (const std::bad_alloc&) {
        InternalError("mView", 0, __FILE__, __LINE__);
        return -1;
    }
    mView = mOwnView.get();
    return 0;
}

int CFixedDbView::SetObjType(int16_t type)
{
    CKyxDbObj* db = TableForView(type);
    if (!db)
        return -1;
    CDbView* shared = db->EdiView();
    if (shared && (shared == mView || !EdiWinShowsView(shared))) {
        if (mOwnView.get() != shared)
            mOwnView.reset();
        mView = shared;
        mView->SetObjTyp(type);
    } else {
        std::unique_ptr<CDbView> previous = std::move(mOwnView);
        if (UseOwnView() != 0) {
            mOwnView = std::move(previous);
            return -1;
        }
        mView->SetObjTyp(type);
        if (!shared) {
            db->SetEdiView(mView);
            (void)mOwnView.release(); // the table holds it
            if (gOptnEdi.OptnFltAutoSet)
                mView->DetectFltFile();
        }
    }
    ClampTablePos();
    mStartClmn = db->EdiFld();
    mStartLine = db->EdiRec();
    mView->LoadFilter();
    if (mEdiWin)
        mEdiWin->ReleaseSlave();
    gOptnEdi.PrnStartRec = 1;
    gOptnEdi.PrnEndRec = TotalLines();
    mMarkLine = -1;
    // The network parameters are one record: it shows as a column.
    if (type == kNetParamType)
        mTransposed = 1;
    return 0;
}

void CFixedDbView::ClampTablePos()
{
    CKyxDbObj* db = DB();
    if (!db)
        return;
    if (db->EdiRec() >= db->RecCount())
        db->SetEdiRec(0);
    if (db->EdiFld() >= db->EdiFlds().Count())
        db->SetEdiFld(0);
    if (mEdiWin)
        mEdiWin->ClampCurCell();
}

int32_t CFixedDbView::RecToLine(int32_t rec, int* filterSwitchedOff)
{
    if (!mView->mFilterOn)
        return rec;
    if (const int32_t line = mView->RecNoToLine(rec); line >= 0)
        return line;
    mView->FilterOff(0);
    mStartLine = rec;
    if (filterSwitchedOff)
        *filterSwitchedOff = 1;
    return rec;
}

int CFixedDbView::GotoRec(int16_t type, int32_t rec)
{
    if (!gNetzMngr || type < 1 || type > gNetzMngr->mMaxObj || rec < 0) {
        InternalError("Invalid record", rec, __FILE__, __LINE__);
        return -1;
    }
    if (mEdiWin)
        mEdiWin->RestoreBox();
    int32_t line = rec;
    if (type != ObjType()) {
        if (SetObjType(type) != 0)
            return -1;
        CalcColumns();
    } else {
        int switched = 0;
        line = RecToLine(rec, &switched);
    }
    mStartLine = line;
    Refresh();
    if (mEdiWin) {
        mEdiWin->SetCurCell(line, mEdiWin->mCurClmn);
        UpdateEdiCheckMarks();
    }
    return 0;
}

int CFixedDbView::GotoRecSameType(int32_t rec)
{
    return GotoRec(ObjType(), rec);
}

void CFixedDbView::Refresh()
{
    if (mEdiWin)
        mEdiWin->EraseCellCursor();
    if (mView && !mView->mFilterOn)
        mView->SyncRecLineCount();
    CalcColumns();
    DrawFrame(0, -1, -1, nullptr);
    DrawLines(mStartLine, -1, nullptr);
    if (mEdiWin) {
        mEdiWin->UpdateTitle();
        mEdiWin->ClampCurCell();
        mEdiWin->DrawCellCursor();
    }
}

void CFixedDbView::Relayout()
{
    if (mOutMode != EDIOUT_SCREEN || !mEdiWin)
        return;
    CalcColumns();
    mMarkLine = -1;
    if (mWin != NULL_WIN)
        xvt_dwin_invalidate_rect(mWin, nullptr);
    mEdiWin->UpdateTitle();
    mStartLine = std::clamp(mStartLine, int32_t(0), std::max(int32_t(0), TotalLines() - 1));
    mEdiWin->ClampCurCell();
}

void CFixedDbView::InvalidateRec(int32_t rec)
{
    if (mWin == NULL_WIN || !mView)
        return;
    int32_t left = mDataLeft, right = mGridRight, top = mFirstLineY, bottom = mAreaBottom;
    if (rec >= 0) {
        const int32_t line = mView->RecNoToLine(rec);
        if (line < 0 || line < mStartLine || line > mStartLine + PageSize())
            return;
        if (!mTransposed) {
            left = 0;
            right = mAreaRight;
            bottom = LineY(line);
            top = bottom + mLineHeight + (gOptnEdi.Lines ? mDescent - 2 : 0);
        } else {
            left = RecClmnX(line);
            right = left + mxClmnWidth;
        }
    }
    RCT r{};
    r.left = short(left);
    r.right = short(right);
    r.top = short(ConvY(top));
    r.bottom = short(ConvY(bottom));
    if (r.right > r.left && r.bottom > r.top)
        xvt_dwin_invalidate_rect(mWin, &r);
}

void CFixedDbView::ToggleTransposed()
{
    mTransposed = mTransposed ? 0 : 1;
    if (mEdiWin && static_cast<CKyxChildWin*>(mEdiWin)->mWin != NULL_WIN) {
        Refresh();
        mEdiWin->UpdateTitle();
    }
}

void CFixedDbView::SetTransposed()
{
    if (!mTransposed)
        ToggleTransposed();
}

void CFixedDbView::SetColumnsRelative(int from, int to)
{
    TraceMsg(1, "Setting Columns Rekative: %d to %d\n", from, to);
    CFldArr& flds = DB()->EdiFlds();
    ClmnBackup& b = Backup();
    b.Flds = flds;
    b.Pos = mClmnPos;
    b.Held = true;
    for (int n = flds.Count() - 1; n > to; --n)
        (void)flds.DeleteIndex(n, 0);
    for (int n = 0; n < from; ++n)
        (void)flds.DeleteIndex(0, 0);
    if (from > 0)
        std::copy(b.Pos.begin() + from, b.Pos.end(), mClmnPos.begin());
}

void CFixedDbView::RestoreColumns()
{
    ClmnBackup& b = Backup();
    if (!b.Held || !DB())
        return;
    DB()->EdiFlds() = b.Flds;
    mClmnPos = b.Pos;
    b.Held = false;
}

EdiPrintRange CFixedDbView::PrintRange(int selected)
{
    if (selected)
        return SelectedPrintRange();
    EdiPrintRange r;
    r.LastLine = TotalLines() - 1;
    r.LastClmn = DB() ? DB()->EdiFlds().Count() - 1 : 0;
    return r;
}

EdiPrintRange CFixedDbView::SelectedPrintRange()
{
    EdiPrintRange r;
    r.LastLine = TotalLines() - 1;
    r.LastClmn = EdiLastPrintClmn(this, 0);
    return r;
}

int EdiLastPrintClmn(CFixedDbView* view, int first)
{
    CKyxDbObj* db = view->DB();
    const int count = db ? db->EdiFlds().Count() : 0;
    if (count == 0)
        return 0;
    const int32_t cw = std::max(view->mSizeCharW, int32_t(1));
    int32_t width = view->mAreaRight - view->mDataLeft;
    if (view->IsTextMode())
        width = (gOptnEdi.PrnCut ? gOptnEdi.PrnCutPos - gOptnEdi.PrnStartPos : 511) * cw - view->mDataLeft;
    int last = first;
    while (last + 1 < count && view->mClmnPos[size_t(last + 2)] - view->mClmnPos[size_t(first)] <= width)
        ++last;
    return std::min(last, count - 1);
}
