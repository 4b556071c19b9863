// The standard mode's drag of a pipe's flag box: a press in the box that
// the pipe's hit test reported starts it, the box's outline follows the
// pointer, and the release moves the flag and writes the pipe's record.
#include "SOURCE/edit/StandardMode.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/objects/ElementClasses.h"

CLeiObj* CStandardMode::FlagPipe()
{
    return mFlagPipe.Valid() ? dynamic_cast<CLeiObj*>(mFlagPipe.GetObj(1)) : nullptr;
}

bool CStandardMode::StartFlagDrag(const CWorldPoint& pnt, EVENT* ev)
{
    auto* pipe = dynamic_cast<CLeiObj*>(mFoundObj);
    if (!pipe || !gLastHitWasFlag || (ev && (ev->v.mouse.shift || ev->v.mouse.control)))
        return false;
    mFlagPipe = CObjRef(uint16_t(pipe->MngrIndex()), pipe->ArrNo());
    mFlagStart = pnt;
    mFlagDelta = CWorldPoint(0.0, 0.0);
    pipe->DrawFlagOutline();
    return true;
}

void CStandardMode::FlagDragStep(const CWorldPoint& pnt)
{
    CLeiObj* pipe = FlagPipe();
    if (!pipe)
        return;
    const CWorldPoint delta(pnt.x - mFlagStart.x, pnt.y - mFlagStart.y);
    pipe->DragFlagOutline(1, mFlagDelta, delta);
    mFlagDelta = delta;
}

void CStandardMode::EndFlagDrag(const CWorldPoint& pnt)
{
    CLeiObj* pipe = FlagPipe();
    mFlagPipe = CObjRef();
    if (!pipe)
        return;
    // The outline is drawn exclusive-or: once more at its place takes it
    // away.
    pipe->DragFlagOutline(0, mFlagDelta, mFlagDelta);
    const CWorldPoint delta(pnt.x - mFlagStart.x, pnt.y - mFlagStart.y);
    if (delta.x == 0 && delta.y == 0)
        return;
    pipe->MoveFlag(delta);
    if (pipe->FlushRec() < 0) {
        char text[256] = {};
        CurLogPrintf(LOG_ERROR, "%s: the flag's place could not be written.\n", pipe->Describe(text));
    }
}
