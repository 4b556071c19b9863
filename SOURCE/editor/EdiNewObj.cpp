// The editor's answer to a new element: the editor of its type opens or
// comes forward on the new last record, ready for input in its first
// column.
#include "SOURCE/editor/EdiNotify.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiMngr.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tools/ObjOptStatus.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/WinEventMask.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"

namespace {
constexpr uint32_t kOnlyWithOpenEditor = 0x80;
constexpr int32_t kKeyDown = 302;
constexpr long kWaitMask = 16;

// The wait state of all windows for the duration of the answer, taken
// back on every exit.
struct WaitState {
    WaitState() { (void)SetAllWinsEventMask(kWaitMask, 0); }
    ~WaitState() { (void)SetAllWinsEventMask(-1, 0); }
    WaitState(const WaitState&) = delete;
    WaitState& operator=(const WaitState&) = delete;
};

// The table the editor shows for a new element of this type; null when
// the type has none (pipe valves without their own table included).
CKyxDbObj* NewObjTable(int type)
{
    CKyxObjArr* mngr = EdiMngrOf(type);
    if (!mngr || !mngr->HasDB())
        return nullptr;
    if (type == HYSMNGR && !mngr->HasOwnTableFile())
        return nullptr;
    return mngr->DB();
}

void ShowNewRecord(int type, CKyxDbObj* db)
{
    const int32_t rec = db->RecCount() - 1;
    if (rec < 0)
        return;
    EndAllEdiCellEdits(0, 1);
    CEdiWin* cur = GetCurEdiWin();
    bool isNew = !cur || cur->ObjType() != type;
    // An editor that already showed the type keeps its current column, so
    // that the values typed for one new element after another go into the
    // same field.
    const bool wasCurrent = !isNew;
    if (isNew)
        (void)OpenEdiWin(type, rec, 1);
    CEdiWin* edi = FindEdiObjWin(type);
    if (!edi || !edi->mView) {
        AssertFailed("theEdi = FindEdiObjWin(Type)", __FILE__, __LINE__);
        return;
    }
    if (edi->mView->mFilterOn)
        edi->mView->FilterOff(0);
    if (!isNew) {
        edi->mView->SyncRecLineCount();
        edi->UpdateTitle();
    }
    const int16_t col = edi->NextEditClmn(-1, 1, 0, rec);
    if (col != -1 && edi->ScrollToClmn(col))
        isNew = false;
    if (!isNew)
        (void)OpenEdiWin(type, rec, 1);
    if (col == -1)
        return;
    edi->SetCurCell(edi->mView->RecNoToLine(rec), wasCurrent ? edi->mCurClmn : col, 1);
    if (gDigiInput)
        return;
    StatusBarDefault();
    gLastMoveKey = kKeyDown;
    if (edi->mWin != NULL_WIN)
        xvt_dwin_update(edi->mWin);
}
} // namespace

void EdiNewObjInput(int Typ)
{
    TraceMsg(2, "EdiNewObjInput(%d)\n", Typ);
    CKyxObjArr* mngr = EdiMngrOf(Typ);
    const CElementDesc* desc = mngr ? mngr->Desc() : nullptr;
    if (desc && (desc->Flags() & kOnlyWithOpenEditor) && !FindEdiObjWin(Typ))
        return;
    if (gInsertingTraps)
        return;
    {
        WaitState wait;
        if (CKyxDbObj* db = Typ > 0 && gOptnEdi.NewObj ? NewObjTable(Typ) : nullptr)
            ShowNewRecord(Typ, db);
    }
    xvt_app_process_pending_events();
}
