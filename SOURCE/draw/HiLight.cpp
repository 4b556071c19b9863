// The highlight state, the XOR highlight circle and highlighting an object
// by manager index and number.
#include "SOURCE/draw/HiLight.h"

#include "SOURCE/base/NetworkHooks.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/Validators.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/DevRects.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/OutputDevices.h"
#include "SOURCE/draw/RubberRect.h"
#include "SOURCE/draw/XorMode.h"
#include "SOURCE/draw/XorShapes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <cstdio>

namespace {

struct HiLightCircle {
    int x = 0, y = 0;
    int radius = 0;
    int colorIndex = 0;
    int filled = 0;
};

constexpr int16_t kPipeValveMngr = 11;

// The frame drawn around an object whose type has no table of its own;
// like the circle it is removed by drawing it once more.
struct HiLightFrame {
    int rect[4] = {};
    int restored = 1;
};

HiLightCircle sCircle;
int sRestored = 1;
HiLightFrame sFrame;

void Circle(WINDOW win, int r)
{
    RCT box{};
    CenterRadiusToXvtRect(win, &box, sCircle.x, sCircle.y, r);
    gDevManager.DrawOval(win, &box);
}

void DrawFrame()
{
    DrawXorRectThick(sFrame.rect[0], sFrame.rect[1], sFrame.rect[2], sFrame.rect[3]);
}

void EraseFrame()
{
    if (sFrame.restored == 0)
        DrawFrame();
    sFrame.restored = 1;
}

void Forget()
{
    gGraphxState.HiLiteObj.Mngr = 0;
    gGraphxState.HiLiteObj.ObjNo = 0;
}

// Manager m when it exists and its objects are in memory.
CKyxObjArr* ManagerInMem(int16_t m)
{
    if (m <= 0 || m > BaseMaxMngr() || !gNetzMngr)
        return nullptr;
    CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(m));
    return mngr && mngr->DataInMem() ? mngr : nullptr;
}

} // namespace

void DrawHiLightCircle()
{
    TraceMsg(1, "Drawing Circle = %d, %d, %d, %d, %d\n", sCircle.x, sCircle.y, sCircle.radius, sCircle.colorIndex,
             sCircle.filled);
    const WINDOW win = gApplWin.GrafWin;
    if (win == NULL_WIN)
        return;
    const XorScope xor_(win, sCircle.colorIndex, sCircle.filled ? PAT_SOLID : PAT_HOLLOW);
    Circle(win, sCircle.radius);
    if (sCircle.radius > gSize.MiniKnoX)
        Circle(win, sCircle.radius / 4 * 3);
}

void EraseHiLightCircle()
{
    TraceMsg(1, "  Del: HiLightRestored = %d\n", sRestored);
    if (sRestored == 0)
        DrawHiLightCircle();
    sRestored = 1;
    TraceMsg(1, "--Del: HiLightRestored = %d\n", sRestored);
}

void BuildHiLightCircle(int x, int y, int radius, int colorIndex, int filled)
{
    char line[120];
    std::snprintf(line, sizeof line, "BuildHiLightCircle %d %d %d %d %d", x, y, radius, colorIndex, filled);
    RecordDrawCall(line);
    TraceMsg(1, "Build:\n");
    if (sRestored == 0) {
        DrawHiLightCircle();
        sRestored = 1;
    }
    sCircle = HiLightCircle{x, y, radius, colorIndex, filled};
    DrawHiLightCircle();
    sRestored = 0;
    TraceMsg(1, "Build: HiLightRestored = %d\n", sRestored);
}

int HiLightRestored()
{
    return sRestored;
}

void UndoHighLight(int keep)
{
    if (gGraphxState.HiLiteOn) {
        RecordDrawCall("UndoHighLight " + std::to_string(keep));
        TraceMsg(1, "UndoHighLight(%d)\n", keep);
        EraseHiLightCircle();
        EraseFrame();
        const int m = gGraphxState.HiLiteObj.Mngr;
        if (m == 18 || m == 20)
            EraseRubberRect();
    }
    gGraphxState.HiLiteOn = 0;
    if (!keep)
        Forget();
}

void FreeHiLight()
{
    TraceMsg(1, "Free: HiLightRestored = %d\n", sRestored);
    sRestored = 1;
    sFrame.restored = 1;
    Forget();
    ForgetRubberRect();
    gGraphxState.HiLiteOn = 0;
}

void FrameHighLight(CDrawGraficObj& obj)
{
    EraseFrame();
    if (!obj.IsShown())
        return;
    obj.DevRect(sFrame.rect);
    InflateRectUnitsNoMin(sFrame.rect, 3);
    DrawFrame();
    sFrame.restored = 0;
    // Remembered like the circle, so that the next highlight or
    // UndoHighLight removes the frame and a repaint draws it again.
    gGraphxState.HiLiteOn = 1;
    gGraphxState.HiLiteObj.Mngr = obj.MngrIndex();
    gGraphxState.HiLiteObj.ObjNo = obj.ArrNo();
}

int HighLightObject(int16_t m, int32_t n)
{
    TraceMsg(1, "HighLightObject(%d, %ld)\n", int(m), long(n));
    UndoHighLight(0);
    CKyxObjArr* mngr = ManagerInMem(m);
    if (!mngr)
        return 0;
    if (const int rc = CheckArrNo(m, n, __FILE__, __LINE__); rc != 0)
        return rc;
    auto* obj = dynamic_cast<CDrawGraficObj*>(mngr->GetObj(n));
    if (!obj)
        return 0;
    // Types without a table of their own are marked by a frame; pipe
    // valves only while they keep their own table.
    if (mngr->HasDB() == 0 && (m != kPipeValveMngr || gNetzMngr->mHysOwnTable)) {
        FrameHighLight(*obj);
        return 0;
    }
    // An object that cannot be highlighted now says why.
    if (const int refused = obj->DepFlag(); refused != 0)
        return refused;
    (void)obj->HighLight();
    return 0;
}
