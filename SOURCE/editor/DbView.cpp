// The record-line view: lines and records through the filter, the binding
// to an element type, what a line's object is and whether it is active.
#include "SOURCE/editor/DbView.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>

int32_t CDbView::LineToRecNo(int32_t line) const
{
    if (!mFilterOn)
        return line;
    return line >= 0 && line < int32_t(mRecArr.size()) ? mRecArr[size_t(line)] : -1;
}

int32_t CDbView::RecNoToLine(int32_t rec) const
{
    if (!mFilterOn)
        return rec;
    const auto at = std::find(mRecArr.begin(), mRecArr.end(), rec);
    return at == mRecArr.end() ? -1 : int32_t(at - mRecArr.begin());
}

CCoreGraficObj* CDbView::LineObj(int32_t line) const
{
    if (!gNetzMngr || mMngrIndex <= 0 || mMngrIndex > gNetzMngr->mMaxObj)
        return nullptr;
    CKyxObjArr* mngr = gNetzMngr->mObjects[size_t(mMngrIndex)];
    const int32_t objNo = LineToRecNo(line) + 1;
    if (!mngr || objNo < 1 || objNo > mngr->mCount)
        return nullptr;
    return mngr->GetObj(objNo);
}

int CDbView::IsLineInactive(int32_t line) const
{
    const CCoreGraficObj* obj = LineObj(line);
    return obj ? obj->IsInactive() : 0;
}

int CDbView::SetType(int16_t type)
{
    CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(type)) : nullptr;
    if (!mngr || !mngr->HasDB())
        return -1;
    mMngrIndex = type;
    mDB = mngr->DB();
    FilterOff(1);
    DropGroups();
    mGroupsCurrent = 1;
    SyncRecCount();
    return 0;
}

void CDbView::FilterOff(int quiet)
{
    if (mFilterOn && !quiet)
        TraceMsg(1, "Filter off\n");
    mFilterOn = 0;
    mRecArr.clear();
    SyncRecCount();
}

void CDbView::SyncRecCount()
{
    ZLX_ASSERT(!mFilterOn);
    mRecCount = mDB && mDB->HasFile() ? mDB->RecCount() : 0;
}

int CDbView::ApplyStoredFilter()
{
    TraceMsg(0, "ApplyStoredFilter: stored filters are not applied yet; the view shows every record\n");
    return -1;
}

void CDbView::LineToGroup(int32_t line, int32_t* group, int32_t* statLine) const
{
    if (group)
        *group = line < 0 ? -1 : 0;
    if (statLine)
        *statLine = -1;
}
