// The untangling tool's press, release, start and status text over the
// node manager.
#include "SOURCE/calcrun/EntflechtMode.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/HiLight.h"
#include "SOURCE/elements/ChildUpdate.h"
#include "SOURCE/elements/ParentRelations.h"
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
    TraceNext();
    return COpMode::StartMode();
}

int CEntflechtMode::MouseDown(const CWorldPoint& pnt, EVENT*)
{
    mDragging = 0;
    mDropObj = nullptr;
    mPipePart = 0;
    CKnoObj* kno = CurKno();
    if (!kno)
        return 0;
    // The press begins the standard mode's drag of the node: holding the
    // button the user still moves it, and the release ends the move. The
    // event layer records the press point only after this hook, and the
    // drag measures its way from it.
    mFoundObj = kno;
    RememberFound();
    mDownPnt = pnt;
    (void)StartDrag(pnt); // a node it cannot move is still placed
    // A placed node is drawn with the standard node symbol.
    (void)MoveKnoWithDependents(kno, pnt, 3);
    mLastPnt = pnt;
    UndoHighLight(0);
    return 0;
}

bool MoveKnoWithDependents(CKnoObj* kno, const CWorldPoint& pnt, int displayClass)
{
    // The update of the objects that depend on the node: the area of the
    // node with its links and the objects hanging on it is repainted at
    // the old place and at the new one, and as in the node's own move they
    // take its new place and write it into their records.
    (void)kno->Draw(1, 0);
    (void)InvalidateLinkedArea(kno);
    if (displayClass > 0)
        kno->SetDisplayClass(displayClass);
    *kno->Pos() = pnt;
    (void)kno->IsInView();
    (void)UpdateChildObjs(kno);
    (void)InvalidateLinkedArea(kno);
    (void)kno->Draw(0, 0);
    if (kno->StorePos(0) == 0)
        return true;
    char text[256] = {};
    CurLogPrintf(LOG_ERROR, "%s: the new position could not be written.\n", kno->Describe(text));
    return false;
}

int CEntflechtMode::MouseUp(const CWorldPoint& pnt, EVENT* ev)
{
    if (mDragging)
        (void)CStandardMode::MouseUp(pnt, ev);
    mCurKnoNo = FindNextUnplacedNode(mCurKnoNo + 1);
    if (mCurKnoNo != 0) {
        TraceNext();
        StatusBarDefault();
        return 0;
    }
    SetOpMode(d_None);
    return 0;
}

void CEntflechtMode::TraceNext()
{
    char text[512] = {};
    TraceMsg(0, "CEntflechtMode: node %d, status text \"%s\"\n", int(mCurKnoNo), StatusText(text, sizeof text));
}

char* CEntflechtMode::StatusText(char* buffer, size_t length)
{
    char name[256] = {};
    if (CKnoObj* kno = CurKno())
        kno->GetName(name);
    std::snprintf(buffer, length, GetStr1(kTxtPlaceNode), name);
    return buffer;
}
