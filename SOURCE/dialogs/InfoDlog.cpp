// The field-list editor's life: the working copies made when it opens,
// written back on OK (or before a follow-up dialog), dropped when it
// closes; the dispatch of its events and the filter timer.
#include "SOURCE/dialogs/InfoDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/ReportColumnLists.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ObjTypeList.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Timer.h"
#include "platform/kit/Window.h"

#include <new>
#include <strings.h>

namespace {

// The one option variable of the dialog: gOptnEdi.ShowCrosRefFlds.
constexpr int kInfoDlogVars[] = {386, -1};

// The element type of the active table editor, 0 without one.
int ActiveEditorType()
{
    const CEdiWin* Win = GetCurEdiWin();
    return Win && Win->mView ? Win->mView->mMngrIndex : 0;
}

int InfoTypeCount()
{
    return gNetzMngr ? gNetzMngr->mMaxObj : 0;
}

// The element type whose tag this is, 0 when none is.
int InfoTypeOfTag(const std::string& Tag)
{
    for (int i = 1; i <= InfoTypeCount(); ++i)
        if (const CKyxObjArr* A = gNetzMngr->mObjects[size_t(i)];
            A && A->Desc() && strcasecmp(A->Desc()->IDTag(), Tag.c_str()) == 0)
            return i;
    return 0;
}

void FreeFieldListData(WINDOW win)
{
    for (int Id : {CInfoDlog::CTL_FIELDS, CInfoDlog::CTL_FACH_LIST, CInfoDlog::CTL_EDI_LIST})
        if (const WINDOW Ctl = xvt_win_get_ctl(win, Id))
            FreeListBoxData(Ctl);
}

} // namespace

CInfoDlog::CInfoDlog() : CVarMapDlog(RES_ID, HELP_ID, 0, 1, nullptr) {}

CInfoDlog::~CInfoDlog() = default;

const int* CInfoDlog::VarList()
{
    return kInfoDlogVars;
}

CKyxDbObj* CInfoDlog::Table(int Type) const
{
    if (Type < 1 || Type > InfoTypeCount())
        return nullptr;
    const CKyxObjArr* A = gNetzMngr->mObjects[size_t(Type)];
    return A && A->HasDB() ? A->mDB : nullptr;
}

CFldArr* CInfoDlog::WorkList(Which W, int Type) const
{
    const auto& Lists = W == Which::Edi ? mEdiFlds : mFachFlds;
    return Type >= 0 && size_t(Type) < Lists.size() ? Lists[size_t(Type)].get() : nullptr;
}

void CInfoDlog::CreateWorkLists()
{
    const size_t Count = size_t(InfoTypeCount()) + 1;
    try {
        mEdiFlds.resize(Count);
    } catch (const std::bad_alloc&) {
        AssertFailed("EdiFlds = new CFldArr* [gNetzMngr->ObjCount() + 1]", __FILE__, __LINE__);
        return;
    }
    try {
        mFachFlds.resize(Count);
    } catch (const std::bad_alloc&) {
        AssertFailed("FachFlds = new CFldArr* [gNetzMngr->ObjCount() + 1]", __FILE__, __LINE__);
        return;
    }
    for (size_t i = 1; i < Count; ++i) {
        CKyxDbObj* T = Table(int(i));
        if (!T)
            continue;
        try {
            mFachFlds[i] = std::make_unique<CFldArr>(T->GrafFlds());
        } catch (const std::bad_alloc&) {
            AssertFailed("FachFlds[i] = new CFldArr()", __FILE__, __LINE__);
        }
        try {
            mEdiFlds[i] = std::make_unique<CFldArr>(T->EdiFlds());
        } catch (const std::bad_alloc&) {
            AssertFailed("EdiFlds[i] = new CFldArr()", __FILE__, __LINE__);
        }
    }
}

// The editor lists of the report's column lists replace the working
// editor lists of their types.
void CInfoDlog::LoadReportLists()
{
    mReportListsRead = GetReportColumnLists(Mode() - 1, mReportLists) == 0;
    for (ReportColumnList& L : mReportLists) {
        const int Type = InfoTypeOfTag(L.Tag);
        CFldArr* Work = WorkList(Which::Edi, Type);
        if (!Work)
            continue;
        *Work = L.Flds;
        (void)Work->ResolveAll();
    }
}

void CInfoDlog::FreeWorkLists()
{
    mEdiFlds.clear();
    mFachFlds.clear();
    mReportLists.clear();
    mReportListsRead = false;
    mShownType = -1;
    mFilter.clear();
}

void CInfoDlog::Commit()
{
    if (Mode() >= 1) {
        CommitReportLists();
        return;
    }
    for (int i = 1; i <= InfoTypeCount(); ++i) {
        CKyxDbObj* T = Table(i);
        CFldArr* Fach = WorkList(Which::Fach, i);
        CFldArr* Edi = WorkList(Which::Edi, i);
        if (!T || !Fach || !Edi)
            continue;
        T->GrafFlds() = *Fach;
        T->EdiFlds() = *Edi;
    }
}

// Column lists that could not be read are left as stored: writing the
// working lists over them would lose them.
void CInfoDlog::CommitReportLists()
{
    if (!mReportListsRead) {
        TraceMsg(0, "Dialog %d: the column lists of report %d were not read and stay as they are\n", RES_ID,
                 Mode() - 1);
        return;
    }
    for (ReportColumnList& L : mReportLists)
        if (const CFldArr* Work = WorkList(Which::Edi, InfoTypeOfTag(L.Tag)))
            L.Flds = *Work;
    (void)SetReportColumnLists(Mode() - 1, mReportLists);
}

long CInfoDlog::EventHandler(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CREATE) {
        gFldListGrouped = 1;
        gDlgData.CurObjNo = int16_t(Mode() < 0 ? -Mode() : ActiveEditorType() ? ActiveEditorType() : 1);
        if (gDlgData.CurObjNo < 1 || gDlgData.CurObjNo > InfoTypeCount())
            InternalError("gDlgData.CurObjNo > 0 && gDlgData.CurObjNo <= gNetzMngr->ObjCount()", gDlgData.CurObjNo,
                          __FILE__, __LINE__);
        FreeWorkLists();
        CreateWorkLists();
        if (Mode() >= 1)
            LoadReportLists();
    } else if (ev->type == E_DESTROY) {
        if (mFilterTimer != XVT_TIMER_ERROR)
            xvt_timer_destroy(mFilterTimer);
        mFilterTimer = XVT_TIMER_ERROR;
        FreeWorkLists();
        gFldListGrouped = 0;
    }
    const long Result = CVarMapDlog::EventHandler(win, ev);
    switch (ev->type) {
    case E_CREATE:
        ShowType(win, 1);
        UpdateCtls(win);
        break;
    case E_CLOSE:
        FreeFieldListData(win);
        UpdateAllEdiWins(0);
        break;
    case E_TIMER:
        if (ev->v.timer.id == mFilterTimer && mFilterTimer != XVT_TIMER_ERROR) {
            FilterTimer(win);
            UpdateCtls(win);
        }
        break;
    case E_CONTROL:
        ControlEvent(win, ev);
        break;
    default:
        break;
    }
    return Result;
}

void CInfoDlog::ControlEvent(WINDOW win, const EVENT* ev)
{
    const int Id = ev->v.ctl.id;
    const bool FollowUp = Id >= DLG_FIRST_DLGNO && Id <= DLG_LAST_DLGNO && gDlgData.NextDlgNo == Id;
    if (Id == CTL_OK || FollowUp)
        Commit();
    if (Id == CTL_OK || Id == CTL_CANCEL || FollowUp) {
        FreeFieldListData(win);
        UpdateAllEdiWins(0);
        return;
    }
    const bool Double = ev->v.ctl.ci.v.lbox.dbl_click != 0;
    if (Id == CTL_SHOW_XREFS)
        mShownType = -1;
    else if (Id == CTL_TYPES && GetListSelId(xvt_win_get_ctl(win, CTL_TYPES)) > 0)
        gDlgData.CurObjNo = int16_t(GetListSelId(xvt_win_get_ctl(win, CTL_TYPES)));
    else if (Id == CTL_FILTER)
        FilterChanged(win);
    else if (Id == CTL_FIELDS && Double)
        AddSelected(win);
    else if (Id == CTL_REMOVE_MISSING)
        RemoveMissing(win);
    else if (Id == CTL_ALL_DEFAULTS)
        AllDefaults(win);
    else if (Id >= CTL_FACH_LIST && Id <= CTL_FACH_LIST + BTN_DOWN)
        ListEvent(win, Which::Fach, Id - CTL_FACH_LIST, ev);
    else if (Id >= CTL_EDI_LIST && Id <= CTL_EDI_LIST + BTN_DOWN)
        ListEvent(win, Which::Edi, Id - CTL_EDI_LIST, ev);
    if (gDlgData.CurObjNo != mShownType)
        ShowType(win, 0);
    UpdateCtls(win);
}

void CInfoDlog::FilterChanged(WINDOW win)
{
    const std::string Text = CtlText(xvt_win_get_ctl(win, CTL_FILTER));
    if (Text == mFilter)
        return;
    if (mFilterTimer != XVT_TIMER_ERROR)
        xvt_timer_destroy(mFilterTimer);
    mFilterTimer = xvt_timer_create(win, FILTER_DELAY_MS);
    if (mFilterTimer == XVT_TIMER_ERROR)
        InternalError("filterTimer != XVT_TIMER_ERROR", 0, __FILE__, __LINE__);
    mFilter = Text;
}

void CInfoDlog::FilterTimer(WINDOW win)
{
    xvt_timer_destroy(mFilterTimer);
    mFilterTimer = XVT_TIMER_ERROR;
    FillFields(win, mFilter.c_str());
}
