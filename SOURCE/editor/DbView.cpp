// The record view's lines: the binding to an element type, lines to
// records through the filter's record list, the object of a line and
// whether a line's record counts for filters and groups.
#include "SOURCE/editor/DbView.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>

CDbView::CDbView() = default;

CDbView::~CDbView() = default;

int CDbView::SetObjTyp(int16_t type)
{
    if (type == mMngrIndex && mDB)
        return 0;
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(type)) : nullptr;
    if (!mngr || !mngr->HasDB())
        return -1;
    if (mDB)
        FilterOff(0);
    FreeGroups();
    mMngrIndex = type;
    mDB = mngr->DB();
    mFilterOn = 0;
    mRecArr.clear();
    SyncRecLineCount();
    return 0;
}

void CDbView::Clear()
{
    FilterOff(1);
    FreeGroups();
}

void CDbView::SyncRecLineCount()
{
    if (mFilterOn) {
        ZLX_ASSERT(!mFilterOn);
        return;
    }
    mRecCount = mDB && mDB->HasFile() ? mDB->RecCount() : 0;
}

int32_t CDbView::LineToRecNo(int32_t LineNo)
{
    if (!mFilterOn)
        return LineNo;
    if (LineNo < 0) {
        InternalError("LineNo >= 0", LineNo, __FILE__, __LINE__);
        return LineNo;
    }
    if (LineNo >= RecLineCount()) {
        InternalError("LineNo < RecLineCount()", LineNo, __FILE__, __LINE__);
        return LineNo;
    }
    const int32_t rec = mRecArr[size_t(LineNo)];
    if (rec < 0 || !mDB || rec >= mDB->RecCount()) {
        InternalError("Satznummer aus Filter zu Hoch", rec, __FILE__, __LINE__);
        FilterOff(0);
        return LineNo;
    }
    return rec;
}

int32_t CDbView::RecNoToLine(int32_t rec)
{
    if (!mDB || rec < 0 || rec >= mDB->RecCount())
        return 0;
    if (!mFilterOn)
        return rec;
    const auto at = std::find(mRecArr.begin(), mRecArr.end(), rec);
    return at == mRecArr.end() ? -1 : int32_t(at - mRecArr.begin());
}

CCoreGraficObj* CDbView::LineObj(int32_t LineNo)
{
    if (!gNetzMngr || mMngrIndex <= 0 || mMngrIndex > gNetzMngr->mMaxObj || mMngrIndex == FREMDMNGR)
        return nullptr;
    CKyxObjArr* mngr = gNetzMngr->mObjects[size_t(mMngrIndex)];
    if (!mngr || !mngr->DataInMem() || LineNo < 0 || LineNo >= RecLineCount())
        return nullptr;
    const int32_t rec = LineToRecNo(LineNo);
    if (rec < 0) {
        AssertFailed("ArrNo = RecToArrNo(LineToRecNo(LineNo))", __FILE__, __LINE__);
        return nullptr;
    }
    // Records appended to the table after the objects were read have none.
    return rec < mngr->Count() ? mngr->GetObj(rec + 1) : nullptr;
}

int CDbView::IsLineInactive(int32_t LineNo)
{
    const CCoreGraficObj* obj = LineObj(LineNo);
    return obj ? obj->IsInactive() : 0;
}

int CDbView::IsLineHidden(int32_t LineNo)
{
    if (!gOptnEdi.IncludeDeleted && mDB && mDB->GetDel())
        return 1;
    return !gOptnEdi.IncludeInactive && IsLineInactive(LineNo) ? 1 : 0;
}
