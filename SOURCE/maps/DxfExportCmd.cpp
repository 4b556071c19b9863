// The DXF export command: the file asked for, the DXF device installed and
// the plan or the open chart window drawn into it once on a window the
// export factor times as large, then device, view and drawing state put
// back. Also the PDF export of a chart window, which paints the same way.
#include "SOURCE/maps/KyxDevDxf.h"

#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotLegend.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/maps/DxfExportHooks.h"
#include "SOURCE/maps/KyxDevPdf.h"
#include "SOURCE/maps/PicArrState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/GrafWinView.h"
#include "SOURCE/views/Zoom.h"
#include "platform/kit/Window.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Device units of the DXF export per pixel: the drawing code draws into a
// window this many times as high, so that integer device coordinates keep
// the precision of the drawing coordinates.
constexpr int kDxfFactor = 65535;
// The same for the PDF export of a chart window, and the resolution that
// keeps its page the window's size at 96 pixels per inch.
constexpr int kPdfFactor = 16;
constexpr int kPdfDpi = 96 * kPdfFactor;

constexpr int kTxtExportNote = 3000;
constexpr int kTxtAskTitle = 2903;
constexpr int kTxtExporting = 2904;
constexpr int kTxtWriting = 2905;

// The path of the last export, kept until the program ends.
char sDxfExportPath[512] = {};

// The GSS height of the export: the screen's, times the export factor,
// held inside the int range.
int32_t ExportHeight(int32_t screen, int factor)
{
    const double h = double(screen) * factor;
    return h > 2147483647.0 ? 2147483647 : int32_t(h);
}

// The charts of the chart window painted into the open export device on a
// page of the window's size times the factor, then the device closed.
// 0, or -1 when the charts could not be painted.
int PaintChartsEnlarged(CChartWin& chart, int factor)
{
    RCT client{};
    xvt_vobj_get_client_rect(chart.mWin, &client);
    const RCT page{0, 0, client.bottom * factor, client.right * factor};
    const int32_t screenHeight = gApplWin.GSSyMax;
    gExport = 1;
    gExportFactor = factor;
    gApplWin.GSSyMax = ExportHeight(screenHeight, factor);
    const int painted = chart.PaintCharts(page);
    gDevManager.Close();
    gExport = 0;
    gExportFactor = 1;
    gApplWin.GSSyMax = screenHeight;
    return painted == 0 ? 0 : -1;
}

// The export file could not be written: the user is told why; no file is
// left.
int ReportWriteFailure(const char* fileName, const std::string& reason)
{
    MessageDlog("%s: %s", fileName ? fileName : "", reason.c_str());
    return -1;
}

// The charts of a chart window into the opened DXF device, with the world
// scale 1 so that texts keep their size.
int ExportChartWin(CChartWin& chart, const KYXOutputDeviceDXF& dxf)
{
    const double scalx = gWorldView.Scalx;
    gWorldView.Scalx = 1.0;
    const int painted = PaintChartsEnlarged(chart, kDxfFactor);
    gWorldView.Scalx = scalx;
    return painted == 0 && dxf.mState == 0 ? 0 : -1;
}

// The current view fitted into the window as it is now, with the links'
// positions that follow their nodes' positions.
void RedoView()
{
    ZoomByKind(3);
    if (gNetzMngr && IsNetworkOpen())
        gNetzMngr->SetVisibles();
}

// The drawing height and the device sizes enlarged by the export factor
// and the view redone in the enlarged window (ScaleUpForDxf), and back
// (ScaleDownAfterDxf). Symbols, labels and their offsets are sized in
// device units by the symbol size factor, so it grows by the same factor
// (the print sizes of the preview are sizes on paper and stay).
void ScaleUpForDxf(int32_t screenHeight)
{
    gApplWin.SavedGSSyMax = screenHeight;
    gExport = 1;
    gExportFactor = kDxfFactor;
    gApplWin.GSSyMax = ExportHeight(screenHeight, gExportFactor);
    if (!gModes.OptnPreview)
        gUserSizes.SigFach *= float(kDxfFactor);
    RedoView();
}

void ScaleDownAfterDxf(int32_t screenHeight, float sigFach)
{
    gExport = 0;
    gExportFactor = 1;
    gApplWin.GSSyMax = screenHeight;
    // Exactly as before the export, not divided back with a rounding.
    gUserSizes.SigFach = sigFach;
    RedoView();
}

// The plan into the opened DXF device, with the plot decorations of the
// print preview.
int ExportPlan(const KYXOutputDeviceDXF& dxf)
{
    if (gModes.OptnPreview) {
        DrawPlotLegend();
        CalcViewTransform();
    }
    if (gNetzMngr && IsNetworkOpen())
        gNetzMngr->DrawAll(0);
    gDevManager.Close();
    return dxf.mState == 0 ? 0 : -1;
}

// The proposed file: the open network's name in the directory of the last
// export, else in the network's directory, with the extension ".DXF".
void ProposeExportPath(char* path, size_t size)
{
    const std::string name = gNetzMngr ? gNetzMngr->NetName() : "";
    std::filesystem::path dir;
    if (!IsBlankStr(sDxfExportPath)) {
        dir = std::filesystem::path(sDxfExportPath).parent_path();
        if (!IsValidDirStr(dir.string().c_str())) {
            sDxfExportPath[0] = 0;
            dir.clear();
        }
    }
    if (IsBlankStr(sDxfExportPath) && gNetzMngr)
        dir = gNetzMngr->NetDir();
    std::snprintf(path, size, "%s.DXF", (dir / name).string().c_str());
}

bool IsPdfName(const char* path)
{
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".pdf";
}

} // namespace

int DxfExportView(const char* fileName)
{
    CChartWin* chart = DxfExportChartWin();
    if (!chart)
        (void)dxf_export_prepare();
    gDxfExportActive = 1;
    int rc = gDevManager.UseDxfDevice();
    const auto* dxf = static_cast<const KYXOutputDeviceDXF*>(gDevManager.mDevice.get());
    if (rc == 0)
        rc = gDevManager.Open(fileName);
    const bool opened = rc == 0;
    const int32_t screenHeight = gApplWin.GSSyMax;
    if (opened && chart)
        rc = ExportChartWin(*chart, *dxf);
    if (opened && !chart) {
        const float sigFach = gUserSizes.SigFach;
        ScaleUpForDxf(screenHeight);
        rc = ExportPlan(*dxf);
        ScaleDownAfterDxf(screenHeight, sigFach);
    }
    gDxfExportActive = 0;
    gModes.OutDev = 1;
    (void)gDevManager.UseXvtDevice();
    CalcViewTransform();
    if (!chart)
        InvalidateGrafWin();
    if (!opened) {
        MessageDlog("%s (%s)", DxfErrorText(rc).c_str(), DXF_EXPORT::FailureReason().c_str());
        return rc;
    }
    return rc == 0 ? 0 : ReportWriteFailure(fileName, DXF_EXPORT::FailureReason());
}

void DoDxfExport()
{
    MessageDlogTxt(kTxtExportNote);
    char path[512] = {};
    ProposeExportPath(path, sizeof path);
    if (AskFileSaveForPath(path, "DXF", GetStr1(kTxtAskTitle)) != 0)
        return;
    std::snprintf(sDxfExportPath, sizeof sDxfExportPath, "%s", path);
    const bool ownStatus = StatusWinText(-1, 0, "%s", GetStr1(kTxtExporting)) == 0;
    (void)StatusProgress(0, 0, 0, 0, "%s %s", GetStr1(kTxtWriting), path);
    // A name ending in ".pdf" asks for the PDF export of the open chart
    // window, which the same command has always offered.
    if (IsPdfName(path))
        (void)PdfChartExport(path);
    else
        (void)DxfExportView(path);
    if (ownStatus)
        CloseStatusWin(0);
}

int PdfChartExport(const char* fileName)
{
    CChartWin* chart = DxfExportChartWin();
    if (!chart || chart->mChartCount == 0) {
        MessageDlogTxt(2911);
        return -1;
    }
    RCT client{};
    xvt_vobj_get_client_rect(chart->mWin, &client);
    auto device = std::make_unique<KYXOutputDevicePDF>(client.right * kPdfFactor, client.bottom * kPdfFactor, kPdfDpi);
    const KYXOutputDevicePDF* pdf = device.get();
    gDevManager.UseDevice(std::move(device));
    errno = 0;
    int rc = gDevManager.Open(fileName);
    if (rc == 0)
        rc = PaintChartsEnlarged(*chart, kPdfFactor) == 0 && pdf->mStatus == 0 ? 0 : -1;
    const int error = errno;
    gModes.OutDev = 1;
    (void)gDevManager.UseXvtDevice();
    return rc == 0 ? 0 : ReportWriteFailure(fileName, error ? std::strerror(error) : "the page could not be written");
}
