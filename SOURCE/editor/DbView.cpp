// The record-line view: what a line's object is and whether it is active.
#include "SOURCE/editor/DbView.h"

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"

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
