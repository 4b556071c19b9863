// The alarm circle around an object that an alarm style marked: drawn by
// the element managers' drawing passes before the object, in the object's
// colour, solid or hollow, and erased in the background colour. Marks of
// state 2 blink: they are drawn and erased by the blink timer's passes.
#include "SOURCE/styles/StyleMngr.h"

#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/objects/DrawAttribs.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"

namespace {

// Bits of the first word of the drawing attributes: the alarm state
// (1 steady, 2 blinking), the solid fill and the redraw-first bit.
constexpr uint32_t kStateShift = 1;
constexpr uint32_t kStateMask = 0x3;
constexpr uint32_t kSolidBit = 1u << 3;
constexpr uint32_t kRedrawBit = 1u << 4;

bool MarkDrawn(int mode, uint32_t state)
{
    if (gPageLayoutView && state != 0)
        return true;
    return (mode == 0 && state == 1) || ((mode == 1 || mode == 2) && state == 2);
}

} // namespace

int DrawKnoAlarmMark(int mode, CCoreGraficObj* obj)
{
    auto* drawObj = dynamic_cast<CDrawGraficObj*>(obj);
    if (!drawObj || !(obj->mLayerWord & LAYER_AKTIV))
        return 0;
    const CDrawAttribs* attribs = drawObj->DrawAttribs();
    const uint32_t word = attribs ? attribs->mWord[0] : 0;
    const bool redrawBit = (word & kRedrawBit) != 0;
    const int result = mode == 2 || (mode == 1 && !redrawBit) ? 1 : 0;
    if (mode == 2 && redrawBit)
        (void)drawObj->Draw(0, 0);
    const uint32_t state = (word >> kStateShift) & kStateMask;
    if (!MarkDrawn(mode, state))
        return result;
    const int radius = int(float(gUserSizes.AlarmSize) * gOutputScale / 2.0f);
    int center[2] = {};
    drawObj->Center(center);
    const int color = mode == 2 ? gColors.PictBg : drawObj->ColorIndex();
    SetDrawColors(1, -1, color, color, -1, (word & kSolidBit) ? 1 : 0);
    (void)HcDevDrawCircle(NULL_WIN, center[0], center[1], radius);
    HcDevSetPenWidth(ToolWin(), 1);
    SetDrawColors(1, -1, gColors.PictBg, -1, -1, -1);
    return redrawBit ? result : 0;
}
