// The untangling tool's press, release, start and status text over the
// node manager.
#include "SOURCE/calcrun/EntflechtMode.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/HiLight.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/views/StatusBar.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kTxtAllNodesPlaced = 1685;
constexpr int kTxtPlaceNode = 1414;

CKyxObjArr* Nodes()
{
    return IsNetworkOpen() ? gNetzMngr->Obj(KNOMNGR) : nullptr;
}

// A node is unplaced while both coordinate fields of the current view
// read 0.
bool IsUnplaced(CKnoObj* kno)
{
    if (!kno)
        return false;
    CFldRef* x = kno->XFld();
    CFldRef* y = kno->YFld();
    return x && y && kno->dGetFld(*x) == 0 && kno->dGetFld(*y) == 0;
}

} // namespace

int32_t FindNextUnplacedNode(int32_t from)
{
    CKyxObjArr* nodes = Nodes();
    for (int32_t n = std::max(from, int32_t(1)); nodes && n <= nodes->Count(); ++n)
        if (IsUnplaced(dynamic_cast<CKnoObj*>(nodes->GetObj(n))))
            return n;
    MessageDlogTxt(kTxtAllNodesPlaced);
    return 0;
}

CKnoObj* CEntflechtMode::CurKno() const
{
    CKyxObjArr* nodes = Nodes();
    if (!nodes || mCurKnoNo < 1 || mCurKnoNo > nodes->Count())
        return nullptr;
    return dynamic_cast<CKnoObj*>(nodes->GetObj(mCurKnoNo));
}

int CEntflechtMode::StartMode()
{
    mCurKnoNo = FindNextUnplacedNode(1);
    if (mCurKnoNo == 0)
        return -1;
    return COpMode::StartMode();
}

int CEntflechtMode::MouseDown(const CWorldPoint& pnt, EVENT*)
{
    mDragging = 0;
    CKnoObj* kno = CurKno();
    if (!kno)
        return 0;
    mFoundObj = kno;
    (void)kno->Draw(1, 0);
    // A placed node is drawn with the standard node symbol.
    kno->SetDisplayClass(3);
    *kno->Pos() = pnt;
    (void)kno->IsInView();
    (void)kno->Draw(0, 0);
    if (kno->StorePos(0) != 0)
        TraceMsg(0, "CEntflechtMode: the position of node %d was not written\n", mCurKnoNo);
    mLastPnt = pnt;
    UndoHighLight(0);
    return 0;
}

int CEntflechtMode::MouseUp(const CWorldPoint& pnt, EVENT* ev)
{
    if (mDragging)
        return CStandardMode::MouseUp(pnt, ev);
    mCurKnoNo = FindNextUnplacedNode(mCurKnoNo + 1);
    if (mCurKnoNo != 0) {
        StatusBarDefault();
        return 0;
    }
    SetOpMode(d_None);
    return 0;
}

char* CEntflechtMode::StatusText(char* buffer, size_t length)
{
    char name[256] = {};
    if (CKnoObj* kno = CurKno())
        kno->GetName(name);
    std::snprintf(buffer, length, GetStr1(kTxtPlaceNode), name);
    return buffer;
}
