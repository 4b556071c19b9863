// The DXF-file output device and the DXF and PDF export of the view.
#include "SOURCE/maps/KyxDevDxf.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotLegend.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/maps/DxfExport.h"
#include "SOURCE/maps/KyxDevPdf.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/views/GrafWinView.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// The most vertices one polyline entity holds.
constexpr int kMaxPolylinePoints = 4096;
// Vertices along a full turn of an ellipse drawn as a polyline.
constexpr int kTurnSegments = 64;
constexpr double kTwoPi = 6.283185307179586;

DxfPoint WorldOf(double x, double y)
{
    DxfPoint p{};
    DxfPointToWorld(x, y, &p.x, &p.y);
    return p;
}

// The ellipse inscribed in a kit rectangle; angles run counter-clockwise
// on the screen (kit y grows downward), 0 pointing right.
struct KitEllipse {
    double cx, cy, rx, ry;

    explicit KitEllipse(const RCT& r)
        : cx((double(r.left) + r.right) / 2.0), cy((double(r.top) + r.bottom) / 2.0),
          rx((double(r.right) - r.left) / 2.0), ry((double(r.bottom) - r.top) / 2.0)
    {
    }
    // The parameter of the ellipse point on the ray towards (x, y).
    double ParamOf(int x, int y) const { return std::atan2(-(y - cy) * rx, (x - cx) * ry); }
    DxfPoint WorldAt(double t) const { return WorldOf(cx + rx * std::cos(t), cy - ry * std::sin(t)); }
};

} // namespace

DxfPointHook DxfPointToWorld = &DevToWorldExport;

void DevToWorldExport(double x, double y, double* wx, double* wy)
{
    DevToWorld(x, double(gApplWin.GSSyMax) - y, wx, wy, 0);
}

int KYXOutputDeviceDXF::Open(const char* fileName)
{
    mStatus = 0;
    if (const int rc = DxfExpFileOpen(fileName); rc != 0) {
        mStatus = 2;
        return rc;
    }
    mFileName = fileName;
    WriteHeader();
    return 0;
}

void KYXOutputDeviceDXF::Close()
{
    if (!Ready())
        return;
    if (DxfExpFileClose() != 0)
        mStatus = 2;
    mFileName.clear();
}

void KYXOutputDeviceDXF::WriteHeader()
{
    if (Ready() && DxfExpWriteHeader() != 0)
        mStatus = 2;
}

bool KYXOutputDeviceDXF::Ready()
{
    mStatus = mFileName.empty() ? 1 : 0;
    return mStatus == 0;
}

void KYXOutputDeviceDXF::DrawPolyline(WINDOW, const PNT* points, int count)
{
    // A polyline without points is not an entity: nothing is written.
    if (!Ready() || count <= 0)
        return;
    std::vector<DxfPoint> world;
    world.reserve(size_t(std::min(count, kMaxPolylinePoints)));
    // Each further entity starts at the last point of the previous one, so
    // the line stays connected.
    for (int first = 0;;) {
        const int n = std::min(count - first, kMaxPolylinePoints);
        world.clear();
        for (int i = first; i < first + n; ++i)
            world.push_back(WorldOf(points[i].h, points[i].v));
        if (DxfExpPolyline(world, gGraphxState.ColorIdx) != 0)
            mStatus = 2;
        if (first + n >= count)
            return;
        first += n - 1;
    }
}

void KYXOutputDeviceDXF::DrawPolygon(WINDOW win, const PNT* points, int count)
{
    if (!Ready() || count <= 0)
        return;
    if (count > kMaxPolylinePoints) {
        // Too long for one entity: connected open pieces that end where
        // the outline began.
        std::vector<PNT> ring(points, points + count);
        ring.push_back(points[0]);
        DrawPolyline(win, ring.data(), int(ring.size()));
        return;
    }
    std::vector<DxfPoint> world;
    world.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        world.push_back(WorldOf(points[i].h, points[i].v));
    if (DxfExpPolygon(world, gGraphxState.ColorIdx) != 0)
        mStatus = 2;
}

void KYXOutputDeviceDXF::DrawRect(WINDOW, const RCT* rect)
{
    if (!Ready())
        return;
    const DxfPoint a = WorldOf(rect->left, rect->top);
    const DxfPoint b = WorldOf(rect->right, rect->bottom);
    if (DxfExpRect(a.x, a.y, b.x, b.y, gGraphxState.ColorIdx) != 0)
        mStatus = 2;
}

void KYXOutputDeviceDXF::DrawOval(WINDOW, const RCT* rect)
{
    if (!Ready())
        return;
    const KitEllipse e(*rect);
    // Both diameters measured in world units like the centre.
    const DxfPoint l = e.WorldAt(kTwoPi / 2), r = e.WorldAt(0);
    const DxfPoint b = e.WorldAt(-kTwoPi / 4), t = e.WorldAt(kTwoPi / 4);
    const double width = std::hypot(r.x - l.x, r.y - l.y);
    const double height = std::hypot(t.x - b.x, t.y - b.y);
    int rc = 0;
    if (std::fabs(width - height) <= 1e-9 * std::max(width, height)) {
        const DxfPoint c = WorldOf(e.cx, e.cy);
        rc = DxfExpCircle(c.x, c.y, width / 2.0, gGraphxState.ColorIdx);
    } else {
        std::vector<DxfPoint> world;
        for (int i = 0; i < kTurnSegments; ++i)
            world.push_back(e.WorldAt(kTwoPi * i / kTurnSegments));
        rc = DxfExpPolygon(world, gGraphxState.ColorIdx);
    }
    if (rc != 0)
        mStatus = 2;
}

void KYXOutputDeviceDXF::DrawPie(WINDOW, const RCT* rect, int startX, int startY, int stopX, int stopY)
{
    DrawCurve(rect, startX, startY, stopX, stopY, true);
}

void KYXOutputDeviceDXF::DrawArc(WINDOW, const RCT* rect, int startX, int startY, int stopX, int stopY)
{
    DrawCurve(rect, startX, startY, stopX, stopY, false);
}

void KYXOutputDeviceDXF::DrawCurve(const RCT* rect, int startX, int startY, int stopX, int stopY, bool pie)
{
    if (!Ready())
        return;
    const KitEllipse e(*rect);
    const double from = e.ParamOf(startX, startY);
    double sweep = e.ParamOf(stopX, stopY) - from;
    // Counter-clockwise from start to stop; equal directions are a full turn.
    while (sweep <= 0)
        sweep += kTwoPi;
    const int n = std::max(2, int(std::ceil(kTurnSegments * sweep / kTwoPi)));
    std::vector<DxfPoint> world;
    if (pie)
        world.push_back(WorldOf(e.cx, e.cy));
    for (int i = 0; i <= n; ++i)
        world.push_back(e.WorldAt(from + sweep * i / n));
    const int rc = pie ? DxfExpPolygon(world, gGraphxState.ColorIdx) : DxfExpPolyline(world, gGraphxState.ColorIdx);
    if (rc != 0)
        mStatus = 2;
}

void KYXOutputDeviceDXF::DrawText(WINDOW, int x, int y, const char* text, int len)
{
    if (!Ready())
        return;
    std::string converted = len < 0 ? std::string(text) : std::string(text, strnlen(text, size_t(len)));
    OemUmlautsToAnsi(converted.data());
    const DxfPoint p = WorldOf(x, y);
    if (DxfExpText(p.x, p.y, converted.c_str(), 10.0, 0.0, gGraphxState.ColorIdx) != 0)
        mStatus = 2;
}

void KYXOutputDeviceDXF::DrawWorldText(double x, double y, double height, const char* text, double angle, int)
{
    if (!Ready())
        return;
    const DxfPoint p = WorldOf(x, y);
    // A zero scale (reported by the conversion) leaves the height as given.
    const double scale = gWorldView.Scalx != 0.0 ? gWorldView.Scalx : 1.0;
    if (DxfExpText(p.x, p.y, text, height / scale / 2.0, angle, gGraphxState.ColorIdx) != 0)
        mStatus = 2;
}

// The DXF device belongs with the DXF writer; the manager installs it here.
int KYXDevManager::UseDxfDevice()
{
    mDevice.reset();
    mDevice.reset(new (std::nothrow) KYXOutputDeviceDXF);
    return mDevice ? 0 : -1;
}

namespace {

// The GSS height of the export: the screen's, times the export factor,
// held inside the int range.
int32_t ExportHeight(int32_t screen, int factor)
{
    const double h = double(screen) * factor;
    return h > 2147483647.0 ? 2147483647 : int32_t(h);
}

// The view redone in the enlarged export window: the network's positions
// scaled from the window rectangle before the export onto the one the
// view transformation lays out for it. Gives the scaling applied.
bool ScaleViewForExport(const CWRect& before, CViewTransform* applied)
{
    if (!gNetzMngr || !IsNetworkOpen())
        return false;
    CViewTransform up;
    if (up.FitRect(before, gApplWin.WinRect) != 0)
        return false;
    gNetzMngr->SetNewPositions(up);
    *applied = up;
    return true;
}

// Draws the network onto the export device, then the plot legend.
void DrawExportedView()
{
    if (gNetzMngr && IsNetworkOpen())
        gNetzMngr->DrawAll(0);
    DrawPlotLegend();
}

} // namespace

namespace {

// The device units of the PDF export per pixel of the chart window, and
// the resolution that keeps the page the window's size at 96 pixels per
// inch.
constexpr int kPdfFactor = 16;
constexpr int kPdfDpi = 96 * kPdfFactor;
// The device units of the DXF export per pixel, for the plan and for the
// charts of a chart window.
constexpr int kDxfFactor = 65535;

// The chart window the PDF export draws: the first profile chart window,
// else the first time chart window, when it shows a chart.
CChartWin* ExportedChartWin()
{
    for (const int type : {SPATIALCHARTWIN, TIMECHARTWIN})
        for (CKyxChildWin* w = gSubWinMgr.GetSub(type); w; w = gSubWinMgr.GetNextSub(type, 0, w))
            if (auto* chart = dynamic_cast<CChartWin*>(w); chart && chart->mChartCount > 0)
                return chart;
    return nullptr;
}

// The charts of the chart window painted into the open export device on
// a page of the window's size times the factor; the device is closed and
// the screen device put back. 0, or -1 (shown) when the charts could not
// be painted or the device (status) failed.
int ExportCharts(CChartWin& chart, int factor, const int32_t* status, const char* fileName)
{
    RCT client{};
    xvt_vobj_get_client_rect(chart.mWin, &client);
    const RCT page{0, 0, client.bottom * factor, client.right * factor};
    const int32_t screenHeight = gApplWin.GSSyMax;
    gExport = 1;
    gExportFactor = factor;
    gApplWin.GSSyMax = ExportHeight(screenHeight, gExportFactor);
    const int painted = chart.PaintCharts(page);
    gDevManager.Close();
    const int failed = *status;
    gExport = 0;
    gExportFactor = 1;
    gModes.OutDev = 1;
    gApplWin.GSSyMax = screenHeight;
    (void)gDevManager.UseXvtDevice();
    if (painted != 0 || failed != 0) {
        MessageDlog("%s: %s", fileName ? fileName : "", std::strerror(EIO));
        return -1;
    }
    return 0;
}

// The charts of the chart window painted on one PDF page of the window's
// size, their device coordinates enlarged by the PDF factor.
int PdfExport(const char* fileName)
{
    CChartWin* chart = ExportedChartWin();
    if (!chart) {
        MessageDlogTxt(2911);
        return -1;
    }
    RCT client{};
    xvt_vobj_get_client_rect(chart->mWin, &client);
    const RCT page{0, 0, client.bottom * kPdfFactor, client.right * kPdfFactor};
    auto device = std::make_unique<KYXOutputDevicePDF>(page.right, page.bottom, kPdfDpi);
    const KYXOutputDevicePDF* pdf = device.get();
    gDevManager.UseDevice(std::move(device));
    if (gDevManager.Open(fileName) != 0) {
        (void)gDevManager.UseXvtDevice();
        MessageDlog("%s: %s", fileName ? fileName : "", std::strerror(EIO));
        return -1;
    }
    return ExportCharts(*chart, kPdfFactor, &pdf->mStatus, fileName);
}

// The chart window in front, when it shows a chart: the DXF export then
// draws its charts instead of the plan.
CChartWin* FocusedChartWin()
{
    auto* chart = dynamic_cast<CChartWin*>(gSubWinMgr.GetTopSub(0));
    return chart && chart->mChartCount > 0 && (chart->WinType() == SPATIALCHARTWIN || chart->WinType() == TIMECHARTWIN)
               ? chart
               : nullptr;
}

// The charts of the chart window into the open DXF device, their device
// coordinates enlarged by the DXF factor, each chart's pieces in the
// chart's layers.
int ChartDxfExport(CChartWin& chart, const KYXOutputDeviceDXF& dxf, const char* fileName)
{
    return ExportCharts(chart, kDxfFactor, &dxf.mStatus, fileName);
}

} // namespace

int DxfPdfExport(const char* fileName, int pdf)
{
    if (pdf)
        return PdfExport(fileName);
    if (gDevManager.UseDxfDevice() != 0) {
        (void)gDevManager.UseXvtDevice();
        MessageDlog("DXF: %s", fileName ? fileName : "");
        return -1;
    }
    const auto* dxf = static_cast<const KYXOutputDeviceDXF*>(gDevManager.mDevice.get());
    if (const int rc = gDevManager.Open(fileName); rc != 0) {
        (void)gDevManager.UseXvtDevice();
        MessageDlog("%s: %s", fileName ? fileName : "", std::strerror(rc > 0 ? rc : EINVAL));
        return rc;
    }
    if (CChartWin* chart = FocusedChartWin())
        return ChartDxfExport(*chart, *dxf, fileName);
    const int32_t screenHeight = gApplWin.GSSyMax;
    const CWRect before = gApplWin.WinRect;
    gApplWin.SavedGSSyMax = screenHeight;
    gExport = 1;
    gExportFactor = kDxfFactor;
    gApplWin.GSSyMax = ExportHeight(screenHeight, gExportFactor);
    CalcViewTransform();
    CViewTransform scaled;
    const bool rescaled = ScaleViewForExport(before, &scaled);
    DrawExportedView();
    gDevManager.Close();
    const int status = dxf->mStatus;
    if (rescaled) {
        scaled.Invert();
        gNetzMngr->SetNewPositions(scaled);
    }
    gExport = 0;
    gExportFactor = 1;
    gModes.OutDev = 1;
    (void)gDevManager.UseXvtDevice();
    gApplWin.GSSyMax = screenHeight;
    CalcViewTransform();
    if (status != 0) {
        MessageDlog("%s: %s", fileName ? fileName : "", std::strerror(EIO));
        return -1;
    }
    return 0;
}
