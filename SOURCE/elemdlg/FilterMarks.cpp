// Counting and clearing the filter marks of all objects.
#include "SOURCE/elemdlg/FilterMarks.h"

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/MenuTables.h"
#include "SOURCE/views/GrafWinRefresh.h"

namespace {

bool NetworkOpen()
{
    return gNetzMngr && gNetzMngr->mIsOpen;
}

} // namespace

int32_t CountMarkedObjects()
{
    if (!NetworkOpen())
        return 0;
    int32_t count = 0;
    for (uint16_t t = 1; t <= gNetzMngr->mMaxObj; ++t) {
        CKyxObjArr* arr = gNetzMngr->Obj(t);
        if (!arr || !arr->DataInMem())
            continue;
        CObjPtrCore it;
        it.Init(arr, OBJPTR_SKIPDELETED | OBJPTR_SKIPINACTIVE);
        for (; it.mArrNo <= it.mCount; it.Next())
            if (CKyxDrawObj* obj = it.Obj(); obj && obj->IsMarked())
                ++count;
    }
    return count;
}

void ClearAllMarks()
{
    if (NetworkOpen())
        for (uint16_t t = 1; t <= gNetzMngr->mMaxObj; ++t) {
            CKyxObjArr* arr = gNetzMngr->Obj(t);
            for (int32_t i = 1; arr && i <= arr->Count(); ++i)
                if (CCoreGraficObj* obj = arr->GetObj(i))
                    obj->mState &= ~OBJSTATE_MARKED;
        }
    gLastMark = 0;
    if (NetworkOpen())
        gNetzMngr->SetVisibles();
    InvalidateGrafWin();
}

int ClearAllMarksUnavailable(int arg)
{
    if (MenuDisableIfNoNetwork(arg))
        return 1;
    return gLastMark != 0 && CountMarkedObjects() == 0 ? 1 : 0;
}
