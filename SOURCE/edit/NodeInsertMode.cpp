// The node-insertion mode: a press finds the pipe under the pointer (a
// house pipe when no pipe lies there), the release asks whether a node is
// to be inserted there, places the node on the pipe and splits the pipe at
// it.
#include "SOURCE/edit/NodeInsert.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/HiLight.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVars.h"

#include <cmath>
#include <set>

namespace {

constexpr int kTxtAskInsertNode = 1398;
constexpr int kTxtPipeWithoutEnds = 3341;
constexpr int kLinkClass = 1002;

// The link manager of a mode: the mode's own type when it is a link type
// (pipes and house pipes), else the link type its type names as parent.
CKyxObjArr* ModeLinkMngr(const COpMode& mode)
{
    CKyxObjArr* own = mode.Mngr();
    CElementDesc* desc = own ? own->Desc() : nullptr;
    if (desc && desc->TypeCode() == kLinkClass)
        return own;
    return mode.LinkMngr();
}

// A pipe that refuses nodes: bit 0 of its flag word.
bool RefusesNodes(CStrObj* pipe)
{
    auto* lei = dynamic_cast<CLeiObj*>(pipe);
    return lei && (lei->mPipeWord & 1u) != 0;
}

// The node position on the hit part: as far from the part's start as the
// release point, along the part. False for a release at the pipe's very
// start and for a part without length, which gives no direction.
bool NodePosOnPart(CStrObj* pipe, int part, const CWorldPoint& at, CWorldPoint& pos)
{
    StrPartGeom rec{};
    StrPartSetClipped(&rec, pipe, part, 1, nullptr);
    const double dx = rec.mX2d - rec.mX1d;
    const double dy = rec.mY2d - rec.mY1d;
    const double len = std::hypot(dx, dy);
    const double d = std::hypot(double(float(at.x)) - rec.mX1d, double(float(at.y)) - rec.mY1d);
    if (len == 0 || (d == 0 && part == 0))
        return false;
    pos.SetDev(rec.mX1d + dx * d / len, rec.mY1d + dy * d / len);
    return true;
}

} // namespace

int CLeiSearchMode::MouseDown(const CWorldPoint& pnt, EVENT*)
{
    mHighlighted = 0;
    CKyxObjArr* links = ModeLinkMngr(*this);
    mFoundObj = links ? dynamic_cast<CKyxDrawObj*>(links->SearchByPosition(&pnt, -1, 0, -1)) : nullptr;
    if (mFoundObj) {
        mFoundObj->HighLight();
        LockForDrag();
        mHighlighted = 1;
    }
    return 0;
}

int CKnoInsertMode::MouseDown(const CWorldPoint& pnt, EVENT* ev)
{
    mMngr = LEIMNGR;
    if (CLeiSearchMode::MouseDown(pnt, ev) != 0)
        return -1;
    if (mFoundObj)
        return 0;
    mMngr = HLEIMNGR;
    return CLeiSearchMode::MouseDown(pnt, ev);
}

int CKnoInsertMode::StartMode()
{
    if (LoadRelatedMngrs(LEIMNGR) != 0)
        return -1;
    CKyxObjArr* housePipes = gNetzMngr ? gNetzMngr->Obj(HLEIMNGR) : nullptr;
    if (housePipes && housePipes->DataInMem() && LoadRelatedMngrs(HLEIMNGR) != 0)
        return -1;
    return CInputMode::StartMode();
}

int CKnoInsertMode::MouseUp(const CWorldPoint& pnt, EVENT*)
{
    UndoHighLight(0);
    auto* pipe = dynamic_cast<CStrObj*>(mFoundObj);
    const bool found = mHighlighted && pipe;
    mHighlighted = 0;
    mFoundObj = nullptr;
    if (!found)
        return 0;
    int part = 0;
    (void)pipe->NearestPosPercent(pnt, &part, nullptr);
    char desc[512] = {};
    if (AskOkCancel(GetStr1(kTxtAskInsertNode), pipe->Describe(desc)) != 1 || RefusesNodes(pipe))
        return 0;
    if (!pipe->mStart.IsLinked() || !pipe->mEnd.IsLinked()) {
        MessageDlogTxt(kTxtPipeWithoutEnds);
        return 0;
    }
    CWorldPoint at = pnt;
    if (gOptnGraf.Grid)
        at.SnapToGrid();
    CWorldPoint pos;
    if (!NodePosOnPart(pipe, part, at, pos))
        return -1;
    pipe->Draw(1, 0);
    CKyxObjArr* knoMngr = NodeMngr();
    CMoveableObj* node = knoMngr ? InsertNodeOnLink(pos, knoMngr->MngrIndex(), pipe) : nullptr;
    if (!node) {
        pipe->Draw(0, 0); // the pipe stays as it was, and on screen
        return 0;
    }
    return SplitLeiAtKno(pipe, ModeLinkMngr(*this), node, part, kSplitBendTolerance);
}

int LoadRelatedMngrs(int mngr)
{
    if (!gNetzMngr || mngr <= 0 || mngr > gNetzMngr->mMaxObj)
        return -1;
    CElementDesc* own = GetElementDesc(mngr);
    std::set<int> wanted{mngr};
    for (int i = 1; i <= gNetzMngr->mMaxObj; ++i) {
        CElementDesc* desc = GetElementDesc(i);
        if (!desc || i == mngr)
            continue;
        if (desc->HasParentMngr(mngr, 0, nullptr) || (desc->IsStrDep() && own && own->HasParentMngr(i, 0, nullptr)))
            wanted.insert(i);
    }
    if (mngr == HLEIMNGR)
        wanted.insert({HAUMNGR, METERMNGR});
    // The related types are loaded where their tables are open; a type the
    // network does not keep has nothing a split could touch.
    for (int i : wanted)
        if (i != mngr && gNetzMngr->IsTableOpen(uint16_t(i)))
            (void)PrepareMngr(uint16_t(i), 0, 0, 1, nullptr);
    return PrepareMngrLoad(uint16_t(mngr), 1, 0, nullptr) != 0 ? -1 : 0;
}
