// The print preview and the printing of the network plan: switching the
// preview with its black-on-white picture colours, the print command and
// the print procedure that the kit's print thread runs band by band.
#include "SOURCE/elemdlg/PlanPrint.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/elemdlg/PreviewColors.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/shell/PrintRec.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/views/GrafWinPict.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/GrafWinView.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/ToolWin.h"
#include "SOURCE/views/ViewTransform.h"
#include "SOURCE/views/WinTypes.h"
#include "SOURCE/views/WindowMenu.h"
#include "SOURCE/views/Zoom.h"
#include "platform/kit/App.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Print.h"
#include "platform/kit/Window.h"

#include <cstdio>

namespace {

constexpr const char* kUnit = "KYXPRINT";
// The interaction modes of the plain view and of the preview.
constexpr int kStandardMode = 0;
constexpr int kPreviewMode = 140;
// SwitchWindows: hide the sub windows for the preview, show them again.
constexpr int kHideSubWins = 22;
constexpr int kShowSubWins = 23;
// Chart windows whose view follows the page setup.
constexpr int kSpatialChartWin = 12;
constexpr int kTimeChartWin = 14;
// Test squares of the printable area at trace level 2 and above.
constexpr int kTestSquares = 9;
constexpr int kTestSquareStepMm = 100;

constexpr int kAskPrint = 1276;
constexpr int kAskEndPreview = 1393;
constexpr int kAskPreviewAfterSetup = 1493;
constexpr int kBandStatus = 1494;
constexpr int kBandsStatus = 1495;

// What the print job replaces while it runs, put back when it ends.
struct SavedDrawState {
    WINDOW DrawWin = NULL_WIN;
    int32_t Height = 0;
};
SavedDrawState sSaved;

void SetPictureColors(int fg, int bg)
{
    gColors.PictFg = fg;
    gColors.PictBg = bg;
}

void ShowStatusLater(int textNo, int value)
{
    kit::PostToGuiThread([textNo, value] { StatusBarText(4, GetStr1(textNo), value); });
}

// The page's printable frame and the squares of 100 .. 900 mm, each
// labelled at its far corner: a check of the printer's scale.
void DrawPrintableArea(WINDOW win)
{
    const int w = gGrafPrinter->mWidth, h = gGrafPrinter->mHeight;
    const auto frame = [win, h](int width, int height, const char* label) {
        const RCT r{h - height, 0, h, width};
        CBRUSH hollow;
        hollow.pat = PAT_HOLLOW;
        xvt_dwin_set_cbrush(win, &hollow);
        xvt_dwin_draw_rect(win, &r);
        const int tw = xvt_dwin_get_text_width(win, label, -1);
        xvt_dwin_draw_text(win, width - tw, h - height + xvt_dwin_get_font_size(win), label, -1);
    };
    frame(w, h, "Printable Area");
    for (int n = 1; n <= kTestSquares; ++n) {
        const int mm = n * kTestSquareStepMm;
        const int side = DevInt(double(mm) * gSize.PixPerMm);
        char label[64];
        std::snprintf(label, sizeof label, "%dmm * %dmm", mm, mm);
        frame(side, side, label);
    }
}

void TraceRect(const char* name, const CWRect& r)
{
    TraceMsg(1, "%s: l=%6d, b=%6d, t=%6d, r=%6d\n", name, DevInt(r.x1), DevInt(r.y1), DevInt(r.y2), DevInt(r.x2));
}

void TracePrintRects()
{
    const KitRct& k = gApplWin.KyxWinRct;
    TraceMsg(1, "Printing to rect of:\n");
    TraceMsg(1, "gApplWin.KyxWinRct  : l=%6d, b=%6d, t=%6d, r=%6d\n", k.left, k.bottom, k.top, k.right);
    TraceRect("gApplWin.WinRect    ", gApplWin.WinRect);
    TraceRect("gApplWin.UseRect    ", gApplWin.UseRect);
    TraceRect("gApplWin.SheetRect  ", gApplWin.SheetRect);
    TraceRect("gApplWin.SheetBorder", gApplWin.SheetBorder);
    TraceMsg(0, "...get_next_band(), %s, %d\n", kUnit, __LINE__);
}

// The bands of the open page; false when the page could not be closed.
bool DrawPageBands()
{
    gGrafPrinter->GetMetrics();
    TracePrintRects();
    int band = 0;
    while (xvt_print_get_next_band()) {
        if (gTraceLevel > 1)
            DrawPrintableArea(gDrawWin);
        TraceMsg(0, "DrawNewPicture(), %s, %d\n", kUnit, __LINE__);
        (void)PaintGrafWin(d_Erase);
        ShowStatusLater(kBandStatus, band);
        ++band;
    }
    ShowStatusLater(kBandsStatus, band);
    TraceMsg(0, "gGrafPrinter->ClosePage(), %s, %d\n", kUnit, __LINE__);
    return gGrafPrinter->ClosePage() == 0;
}

} // namespace

void SetPreviewOrigin()
{
    CalcViewTransform();
    gPreviewView = CViewTransform{};
    gPreviewView.AxisxOff = gApplWin.WinRect.x1;
    gPreviewView.AxisyOff = gApplWin.WinRect.y1;
}

int TogglePreview()
{
    if (gModes.OptnPreview) {
        gKataData.PreviewActive = 0;
        SetPictureColors(PreviewSavedColors().PictFg, PreviewSavedColors().PictBg);
    } else {
        if (!gGrafPrinter)
            return -1;
        (void)gGrafPrinter->PageSetupIfNone();
        gGrafPrinter->CheckRecord(0);
        if (!gGrafPrinter->HasRecord())
            return -1;
        gGrafPrinter->GetMetrics();
        PreviewSavedColors() = {gColors.PictFg, gColors.PictBg};
        SetPictureColors(PREVIEW_PICT_FG, PREVIEW_PICT_BG);
    }
    gModes.OptnPreview = gModes.OptnPreview ? 0 : 1;
    SetOpMode(gModes.OptnPreview ? kPreviewMode : kStandardMode);
    SwitchWindows(gModes.OptnPreview ? kHideSubWins : kShowSubWins);
    ChangeToolWindow();
    if (gModes.OptnPreview) {
        SetPreviewOrigin();
        gGrafPrinter->GetMetrics();
    }
    ZoomByKind(1);
    (void)gStyleMngr.UpdateFldStyles(0, 0, 0);
    if (gNetzMngr)
        gNetzMngr->SetVisibles();
    // The preview's graphic window fills the place the hidden sub windows
    // left.
    if (CKyxChildWin* graf = gModes.OptnPreview ? gSubWinMgr.GetSub(GRAFSUBWIN, 1) : nullptr) {
        graf->SetDefaultRect(0);
        graf->Place();
    }
    InvalidateGrafWin();
    return 0;
}

int PrintPlan()
{
    if (!gModes.OptnPreview)
        return TogglePreview();
    if (AskYesNoTxt(kAskPrint) != 1)
        return 1;
    if (gApplWin.GrafWin != NULL_WIN)
        xvt_scr_set_focus_vobj(gApplWin.GrafWin);
    // The interface thread waits in the kit's modal loop and draws nothing
    // while the print thread uses the drawing window and the view.
    gPlanPrintRunning = 1;
    const bool printed = xvt_print_start_thread(PrintProc, 0);
    gPlanPrintRunning = 0;
    InvalidateGrafWin();
    return printed ? 0 : -1;
}

int EndPreview()
{
    if (AskYesNoTxt(kAskEndPreview) != 1)
        return 1;
    if (gModes.OptnPreview)
        (void)TogglePreview();
    if (gApplWin.GrafWin != NULL_WIN)
        xvt_win_set_event_mask(gApplWin.GrafWin, EM_ALL);
    InvalidateGrafWin();
    return 0;
}

int PageSetupPlan()
{
    if (!gGrafPrinter)
        return 0;
    (void)gGrafPrinter->PageSetup();
    // A cancelled setup changed nothing: no question about the preview.
    if (gGrafPrinter->mSetupCancelled)
        return 0;
    if (!gSubWinMgr.GetSub(kSpatialChartWin) && !gSubWinMgr.GetSub(kTimeChartWin)) {
        if (gModes.OptnPreview)
            ZoomByKind(1);
        else if (AskYesNoTxt(kAskPreviewAfterSetup) == 1)
            (void)TogglePreview();
    }
    gSubWinMgr.UpdateSubs(kSpatialChartWin);
    gSubWinMgr.UpdateSubs(kTimeChartWin);
    return 0;
}

int OpenPrintDevice()
{
    const char* title = gNetzMngr ? gNetzMngr->NetName() : "";
    if (!gGrafPrinter || gGrafPrinter->OpenPrintJob(title, 0, 0, nullptr, nullptr) != 0)
        return -1;
    sSaved.DrawWin = gDrawWin;
    gDrawWin = gGrafPrinter->mWin;
    gModes.OutDev = HcDev;
    return 0;
}

void PreparePrintPage()
{
    sSaved.Height = gApplWin.GSSyMax;
    gApplWin.SavedGSSyMax = sSaved.Height;
    gApplWin.GSSyMax = gGrafPrinter->mHeight - 1;
    ZoomByKind(2);
    SetDrawColors(0, gColors.PictBg, gColors.PictBg, gColors.PictFg, gColors.PictFg, 1);
    HcDevSetPenPattern(gDrawWin, 1);
    HcDevSetPenWidth(gDrawWin, 1);
}

void ResetPrintView()
{
    gApplWin.GSSyMax = sSaved.Height;
    gApplWin.SavedGSSyMax = 0;
    ZoomByKind(5);
}

int ClosePrintDevice()
{
    const int rc = gGrafPrinter->ClosePrintJob();
    gDrawWin = sSaved.DrawWin;
    gGrafPrinter->mWin = NULL_WIN;
    gModes.OutDev = 1;
    CalcViewTransform();
    return rc;
}

bool PrintProc(long)
{
    if (OpenPrintDevice() != 0)
        return false;
    PreparePrintPage();
    bool ok = false;
    if (gGrafPrinter->OpenPage() == 0)
        ok = DrawPageBands();
    TraceMsg(0, "ResetHcDev(), %s, %d\n", kUnit, __LINE__);
    ResetPrintView();
    TraceMsg(0, "CloseHcDev(), %s, %d\n", kUnit, __LINE__);
    if (ClosePrintDevice() != 0)
        ok = false;
    kit::PostToGuiThread([] {
        StatusBarDefault();
        xvt_scr_beep();
    });
    return ok;
}
