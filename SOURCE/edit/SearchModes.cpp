// Input modes that search before they place: an existing object under the
// cursor, kept highlighted while the pointer stays on it, or the nearest
// node under the cursor.
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/views/StatusBar.h"

#include <cstdio>

namespace {

constexpr int kTxtNodeSearchStatus = 1854;
constexpr int kCouplingMode = 131;
constexpr int kHouseCouplingMode = 158;

double DistToPos(CKyxDrawObj* obj, const CWorldPoint& pnt)
{
    auto* freeObj = dynamic_cast<CFreeMoveObj*>(obj);
    const CWorldPoint* pos = freeObj ? freeObj->Pos() : nullptr;
    return pos ? pos->Dist(pnt) : 0.0;
}

} // namespace

int CSearchObjMode::MouseDown(const CWorldPoint& pnt, EVENT*)
{
    mFoundObj = gNetzMngr ? dynamic_cast<CKyxDrawObj*>(gNetzMngr->FindNextObj(pnt, 0, 0)) : nullptr;
    if (mFoundObj) {
        mFoundObj->HighLight();
        LockForDrag();
        mHighlighted = 1;
    }
    return 0;
}

int CSearchObjMode::MouseMove(const CWorldPoint& pnt, EVENT* ev)
{
    if (!mButton || !mFoundObj)
        return 0;
    if ((mModeNo == kCouplingMode || mModeNo == kHouseCouplingMode) && (!ev || ev->v.mouse.button != 1))
        return 0;
    CWorldPoint at = pnt;
    const bool hit = mFoundObj->HitTest(&at) != 0;
    if (hit && !mHighlighted) {
        mFoundObj->HighLight();
        mHighlighted = 1;
        StatusBarDefault();
    } else if (!hit && mHighlighted) {
        UndoHighLight(0);
        mHighlighted = 0;
        StatusBarDefault();
    }
    return 0;
}

int CKnoSearchInputMode::MouseDown(const CWorldPoint& pnt, EVENT*)
{
    if (!Mngr()) {
        AssertFailed("Manager()", __FILE__, __LINE__);
        return -1;
    }
    mHighlighted = 0;
    mFoundObj = nullptr;
    CKyxObjArr* nodes = NodeMngr();
    // Every node hit below the last one is a candidate; the nearest wins,
    // and of equal distances the first hit (the higher number).
    double best = 0;
    for (int32_t from = -1; nodes;) {
        auto* hit = dynamic_cast<CKyxDrawObj*>(nodes->SearchByPosition(&pnt, from, 0, -1));
        if (!hit)
            break;
        const double dist = DistToPos(hit, pnt);
        if (!mFoundObj || dist < best) {
            mFoundObj = hit;
            best = dist;
        }
        from = hit->ArrNo() - 1;
        if (from < 1)
            break;
    }
    // The start node is the one of that number in its own manager: a node
    // of another manager (a house node against a supply node) with the
    // same number is a node like any other.
    const bool isStart = mFoundObj && mFoundObj->ArrNo() == mLastKnoNo &&
                         (mLastKnoMngr == 0 || mFoundObj->MngrIndex() == int(mLastKnoMngr));
    if (mFoundObj && !isStart) {
        mFoundObj->HighLight();
        LockForDrag();
        mHighlighted = 1;
    }
    StatusBarDefault();
    return 0;
}

int CKnoSearchInputMode::ForgetObj()
{
    mLastKnoNo = 0;
    return COpMode::ForgetObj();
}

char* CKnoSearchInputMode::StatusText(char* buffer, size_t length)
{
    if (mStatusTextId)
        return CInputMode::StatusText(buffer, length);
    CKyxObjArr* mngr = Mngr();
    char format[256];
    LoadResString(kTxtNodeSearchStatus, format, sizeof format);
    std::snprintf(buffer, length, format, mngr ? mngr->Name() : "");
    return buffer;
}
