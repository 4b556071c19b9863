// Moving a node or only its flag box with the mouse: a drag that starts on
// the flag box moves the box (its offset kept in flag units in the record),
// any other drag moves the node after the question about a taken position.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elements/ChildUpdate.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

int32_t gFlagDragKno = 0;

namespace {

// Device units per flag unit.
constexpr double kFlagUnit = 3.7;
// The rubber band's colour index, as for any dragged object.
constexpr int kRubberColor = 9;
// The operating mode that drags without a rubber band.
constexpr int kNoRubberMode = 20;

int16_t ToFlagUnits(double dev)
{
    const double unit = gSize.PixPerMm / kFlagUnit;
    const double v = unit > 0 ? std::round(dev / unit) : 0;
    return int16_t(std::clamp(v, double(INT16_MIN), double(INT16_MAX)));
}

} // namespace

void CKnoObj::BeginMove(const CWorldPoint& start)
{
    gFlagDragKno = 0;
    if (HitFlag(&start))
        gFlagDragKno = ArrNo();
    CStuffedPntObj::BeginMove(start);
}

CWorldPoint* CKnoObj::DragMove(CWorldPoint* out, const CWorldPoint& mouse, int noRubber)
{
    if (gFlagDragKno == 0 || gFlagDragKno != ArrNo())
        return CStuffedPntObj::DragMove(out, mouse, noRubber);
    // The base draws no outline of its own; the box's outline follows.
    CStuffedPntObj::DragMove(out, mouse, 1);
    float r[4];
    if (!noRubber && gModes.CurOpMode != kNoRubberMode && FlagRect(r)) {
        EraseRubberRect();
        DrawRubberRect(DevInt(r[0] + out->x), DevInt(r[1] + out->y), DevInt(r[2] + out->x), DevInt(r[3] + out->y),
                       kRubberColor, 0);
    }
    return out;
}

int CKnoObj::CanMove()
{
    if (gOptnGraf.MiniPfeile)
        return 1;
    if (IsShown() && (DisplayClass() > 0 || HasFlagBox()))
        return 1;
    CKyxObjArr* mngr = Manager();
    return mngr && mngr->ViewFlagsOff() ? 1 : 0;
}

CWorldPoint* CKnoObj::EndMove(CWorldPoint* out)
{
    CWorldPoint offset;
    CStuffedPntObj::EndMove(&offset);
    *out = CWorldPoint(0, 0);
    const bool flag = gFlagDragKno != 0 && gFlagDragKno == ArrNo();
    // The question about a taken position is asked at the target; a
    // cancelled one leaves node and flag box where they were.
    if (CWorldPoint* pos = Pos()) {
        const CWorldPoint before = *pos;
        *pos += offset;
        const int taken = AskIfPosTaken();
        *pos = before;
        if (taken != 0) {
            gFlagDragKno = 0;
            return out;
        }
    }
    UnDraw(1, 0);
    if (flag) {
        const int code = SymbolCode();
        float o[2] = {0, 0};
        FlagPlace(code, code < 20 ? 3 : 5, o, nullptr, nullptr);
        mFlagOffX = ToFlagUnits(o[0] + offset.x);
        mFlagOffY = ToFlagUnits(o[1] + offset.y);
        SetInt(KnoFlagOffXFld(), mFlagOffX);
        SetInt(KnoFlagOffYFld(), mFlagOffY);
        if (FlushRec() < 0) {
            char text[256] = {};
            CurLogPrintf(LOG_ERROR, "%s: the flag box's place could not be written.\n", Describe(text));
        }
        gFlagDragKno = 0;
    } else {
        if (Move(offset) != 0) {
            char text[256] = {};
            CurLogPrintf(LOG_ERROR, "%s: the new position could not be written.\n", Describe(text));
        }
        *out = offset;
    }
    if (!IsShown()) {
        SetShown(1);
        SetDisplayClass(3);
    }
    UpdateChildObjs(this);
    UnDraw(0, 0);
    if (HasDB())
        EdiRecordChanged(MngrIndex(), RecNo());
    return out;
}
