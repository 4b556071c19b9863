// The paint of the main graphic window: replay the cached picture, or
// erase, record and draw the whole view (sheet decorations, online-map
// background, network), then the selection marks and the highlight on top,
// which are never part of the picture.
#include "SOURCE/views/GrafWinPict.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/calcctl/EventRingMarkers.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/PlotLegend.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/maps/OnlineMap.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinView.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/Zoom.h"
#include "platform/kit/Window.h"

namespace {

constexpr const char* kSrc = "KYXPICT";
constexpr int kTxtDrawing = 1453;
constexpr int kTxtNodeColoursPending = 2264;
constexpr int kLegendWinType = 3;

bool OnScreen() { return gModes.OutDev != 0; }

// The node display class now and at the last paint (equal without a
// network).
int32_t SizeState() { return IsNetworkOpen() ? gNetzMngr->Data()->mKnoDisplayClass : 0; }
int32_t PaintedSizeState() { return IsNetworkOpen() ? gNetzMngr->Data()->mKnoDisplayClassPainted : 0; }

// Starts recording into a new picture over the client area; false (and
// the drawing goes straight to the window) when the kit refuses.
bool OpenPicture(WINDOW win)
{
    const double start = GetLocalTimeMs();
    EraseGrafWin();
    xvt_vobj_get_client_rect(win, &gGrafPictRect);
    const bool open = xvt_dwin_open_pict(win, &gGrafPictRect) != 0;
    if (open)
        gGrafPictRecording = 1;
    else
        TraceMsg(0, "Unable to create Picture\n");
    TraceMsg(1, "PictureOpen: %lf Millisekunden;\n", GetLocalTimeMs() - start);
    return open;
}

// Ends the recording, keeps the picture and replays it once.
void ClosePicture(WINDOW win)
{
    const double start = GetLocalTimeMs();
    gGrafPict = xvt_dwin_close_pict(win);
    if (!gGrafPict)
        AssertFailed("Didn't Get Picture", kSrc, __LINE__);
    else
        xvt_dwin_draw_pict(win, gGrafPict, &gGrafPictRect);
    TraceMsg(1, "PictureDraw: %lf Millisekunden;\n", GetLocalTimeMs() - start);
    gGrafPictRecording = 0;
}

// The drawing passes: one, or in the preview with a legend column two,
// clipped left of the column and above the legend box.
void DrawPasses()
{
    const bool split = gModes.OptnPreview && (gOptnGraf.DinLegend || gOptnGraf.UseLegendPict);
    const int first = split ? 1 : 0;
    const int last = split ? 2 : 0;
    for (int part = first; part <= last; ++part) {
        SetGrafClip(part);
        OnlineMapPaint();
        CalcViewTransform();
        SetStdDrawColors();
        if (IsNetworkOpen())
            gNetzMngr->DrawAll(0);
    }
}

// The view the network is drawn with, for reading a picture back: the
// world view, the origin it adds and the flip height of kit coordinates.
void TraceView()
{
    DblRect use;
    gApplWin.UseRect.GetDblRect(&use);
    TraceMsg(1, "PaintGrafWin: world view %.17g %.17g %.17g %.17g %.17g %.17g, origin %.17g %.17g, GSSyMax %d\n",
             gWorldView.Scalx, gWorldView.Scaly, gWorldView.AxisxOff, gWorldView.AxisyOff, gWorldView.Cos,
             gWorldView.Sin, use.x1, use.y1, int(gApplWin.GSSyMax));
}

void RecordAndDraw(WINDOW win, int option)
{
    const bool erase = option == d_Erase && OnScreen();
    const bool recording = erase && OpenPicture(win);
    if (erase)
        EraseGrafWin();
    HcDevSetPenWidth(win, 1);
    if (!OnScreen() || gModes.OptnPreview)
        DrawPlotLegend();
    DrawPasses();
    TraceView();
    if (recording)
        ClosePicture(win);
}

// The selection marks of every manager of the open network with marked
// objects.
void DrawSelectionMarks()
{
    if (!GetIsSelect() || !gGrafPict || !OnScreen() || !IsNetworkOpen())
        return;
    for (uint16_t m = 1; m <= gNetzMngr->mMaxObj; ++m) {
        CKyxObjArr* mngr = gNetzMngr->Obj(m);
        if (!mngr || mngr->SelectCount() == 0)
            continue;
        for (int32_t n = 1; n <= mngr->Count(); ++n)
            if (auto* obj = dynamic_cast<CDrawGraficObj*>(mngr->GetObj(n)); obj && obj->Selected())
                obj->MarkSelected();
    }
}

// The highlighted object, when its reference is valid.
void DrawHighlight()
{
    const auto& ref = gGraphxState.HiLiteObj;
    if (!IsNetworkOpen() || ref.Mngr <= 0 || ref.Mngr > gNetzMngr->mMaxObj || ref.ObjNo <= 0)
        return;
    CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(ref.Mngr));
    if (!mngr || ref.ObjNo > mngr->Count())
        return;
    if (auto* obj = dynamic_cast<CDrawGraficObj*>(mngr->GetObj(ref.ObjNo)))
        obj->HighLight();
}

void AfterPaintOnScreen(bool sizeChanged)
{
    if (sizeChanged && gOptnGraf.KnoFarbeToStr)
        gSubWinMgr.UpdateSubs(kLegendWinType);
    if (SizeState() == 0 && gOptnGraf.KnoFarbeToStr)
        StatusBarText(3, "%s", GetStr1(kTxtNodeColoursPending));
    else
        StatusBarDefault();
    DrawEventRingMarkers();
}

} // namespace

std::atomic<int> gPlanPrintRunning{0};

int PaintGrafWin(int option)
{
    if (option != d_Erase && option != d_NotErase) {
        AssertFailed("Option == 0 || Option == d_NotErase", kSrc, __LINE__);
        return -1;
    }
    const WINDOW win = gApplWin.GrafWin;
    if (!win) {
        TraceMsg(1, "PaintGrafWin(%d): no graphic window\n", option);
        return -1;
    }
    if (gPlanPrintRunning && IsApplThread())
        return 0;
    if (gModes.OptnPreview)
        option = d_Erase;
    if (option == d_Erase && OnScreen())
        UndoHighLight(1);
    if (OnScreen())
        StatusBarPrintf("%s", GetStr1(kTxtDrawing));
    const bool sizeChanged = SizeState() != PaintedSizeState();
    if (sizeChanged)
        option = d_Erase;
    ClearGrafWinClip();
    if (gGrafPict && OnScreen()) {
        if (option == d_Erase)
            EraseGrafWin();
        xvt_dwin_draw_pict(win, gGrafPict, &gGrafPictRect);
    } else {
        RecordAndDraw(win, option);
    }
    SetGrafClip(0);
    DrawSelectionMarks();
    if (OnScreen() && !gModes.OptnPreview)
        DrawHighlight();
    SetStdDrawColors();
    if (gModes.OptnPreview)
        ClearGrafWinClip();
    if (OnScreen())
        AfterPaintOnScreen(sizeChanged);
    if (IsNetworkOpen()) {
        gNetzMngr->Data()->mKnoDisplayClassPainted = SizeState();
        NoteNetPainted(); // later zooms keep the opened network's axis ratio
    }
    if (OnScreen())
        ClearGrafWinClip();
    return 0;
}
