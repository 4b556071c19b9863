// The standard mode's vertex drag: a press on the middle marker of a part
// of a pipe selected alone drags a new vertex of that pipe, drawn as
// rubber lines from the part's ends, which becomes a bend at the release.
// The grid snap is off throughout, and the end nodes that the link's drag
// selected are left unselected.
#include "SOURCE/edit/StandardMode.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/shell/InputHelpers.h"
#include "SOURCE/shell/OptionVars.h"

namespace {

constexpr const char* kSrc = "KYXMSTND";
constexpr int kPipeTypeCode = 1002;

// Switches the grid snap off for its lifetime.
class GridSnapOff {
public:
    GridSnapOff() : mSaved(gOptnGraf.Grid) { gOptnGraf.Grid = 0; }
    ~GridSnapOff() { gOptnGraf.Grid = mSaved; }
    GridSnapOff(const GridSnapOff&) = delete;
    GridSnapOff& operator=(const GridSnapOff&) = delete;

private:
    int mSaved;
};

void DeselectNode(CKnoLink& end)
{
    auto* node = dynamic_cast<CDrawGraficObj*>(end.IsLinked() ? end.KnoObj() : nullptr);
    if (node && (node->mSelected & OBJSEL_SELECTED))
        node->Deselect();
}

} // namespace

void CStandardMode::DeterminePipePart()
{
    if (mVertexDrag) {
        mPipePart = 1;
        return;
    }
    mPipePart = 0;
    if (!mFoundObj || !ResolveFound())
        return;
    TraceMsg(0, "%s, %d mFoundObj = %p\n", kSrc, __LINE__, static_cast<void*>(mFoundObj));
    if (mFoundObj->Typ() == 0) {
        InternalError("mFoundObj->Typ()", mFoundTyp, kSrc, __LINE__);
        return;
    }
    if (mFoundObj->Typ() != kPipeTypeCode)
        return;
    auto* pipe = dynamic_cast<CLeiObj*>(mFoundObj);
    if (!pipe) {
        AssertFailed("dynamic_cast<CLeiObj*>(mFoundObj)", kSrc, __LINE__);
        return;
    }
    // The marker is there to grab only while the pipe is selected alone.
    const bool alone = (pipe->mSelected & OBJSEL_SELECTED) && IsSingleSelect();
    mPipePart = alone && pipe->HitPartMiddle(mDownPnt, &mVertexPart) ? 1 : 0;
}

CLeiObj* CStandardMode::VertexPipe()
{
    auto* pipe = dynamic_cast<CLeiObj*>(mDragStartFoundObj);
    if (!pipe || pipe->Typ() != kPipeTypeCode) {
        AssertFailed("mDragStartFoundObj->Typ() == LEIOBJ", kSrc, __LINE__);
        return nullptr;
    }
    return pipe;
}

int CStandardMode::StartVertexDrag(const CWorldPoint& pnt)
{
    const GridSnapOff gridOff;
    CLeiObj* pipe = VertexPipe();
    if (!pipe)
        return -1;
    pipe->DrawMovedVertex(mVertexPart, nullptr, pnt);
    gStndMode.LastDragPnt = pnt;
    mVertexDrag = true;
    mDragging = 1;
    return 0;
}

void CStandardMode::VertexDragStep(const CWorldPoint& pnt)
{
    const GridSnapOff gridOff;
    if (CLeiObj* pipe = VertexPipe()) {
        pipe->DrawMovedVertex(mVertexPart, &gStndMode.LastDragPnt, pnt);
        gStndMode.LastDragPnt = pnt;
    }
}

void CStandardMode::EndVertexDrag(const CWorldPoint& pnt, EVENT* ev)
{
    const GridSnapOff gridOff;
    mVertexDrag = false;
    CLeiObj* pipe = VertexPipe();
    if (!pipe)
        return;
    pipe->EraseMovedVertex(mVertexPart, gStndMode.LastDragPnt);
    // Released outside the graphic window, the pipe keeps its route.
    const bool inside = !ev || gApplWin.GrafWin == NULL_WIN || IsEventPosInWin(gApplWin.GrafWin, ev);
    if (inside && pipe->SetVertex(mVertexPart, pnt) != 0)
        TraceMsg(0, "%s %d: no bend was added\n", pipe->TypeName(), int(pipe->ArrNo()));
    DeselectNode(pipe->mStart);
    DeselectNode(pipe->mEnd);
    SetCurMoveObj(pipe);
    if (gNetzMngr)
        gNetzMngr->UpdateSelection();
}
