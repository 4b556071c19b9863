// The drawing seam: the device-integer rule and the recorder that stands
// in for the output devices.
#include "SOURCE/draw/OutputDevice.h"

#include "SOURCE/base/DrawHooks.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevices.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/edit/Modes.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"
#include "SOURCE/base/WRect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <new>
#include <mutex>
#include <utility>

int gExport = 0;
int gExportFactor = 1;
DrawColors gDrawColors;

namespace {

std::mutex gRecordMutex;
std::vector<std::string> gRecord;
// Depth of DrawRecordPause scopes on this thread.
thread_local int tRecordPaused = 0;

void Record(std::string line)
{
    if (tRecordPaused > 0)
        return;
    std::lock_guard lock(gRecordMutex);
    gRecord.push_back(std::move(line));
}

} // namespace

int DevInt(double v)
{
    const bool small = gModes.OutDev == 1 && !gExport;
    const double lo = small ? -32768.0 : static_cast<double>(std::numeric_limits<int32_t>::min());
    const double hi = small ? 32767.0 : static_cast<double>(std::numeric_limits<int32_t>::max());
    return ClampDevInt(v, lo, hi);
}

namespace {

// The height at which GSS y is turned over into kit y: GSSyMax; before the
// GSS system is fixed (0) the client height of win.
double FlipHeight(WINDOW win)
{
    if (gApplWin.GSSyMax != 0 || win == NULL_WIN)
        return gApplWin.GSSyMax;
    RCT client{};
    xvt_vobj_get_client_rect(win, &client);
    return client.bottom - client.top;
}

std::string Coords(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values) {
        out += ' ';
        out += std::to_string(v);
    }
    return out;
}

} // namespace

WINDOW gDrawWin = NULL_WIN;

namespace {

// The window a call draws on: the one given, else the current one.
WINDOW OutWin(WINDOW win)
{
    return win != NULL_WIN ? win : gDrawWin;
}

// Polylines and polygons up to this many points are converted on the
// stack; longer ones in a heap buffer of their own size.
constexpr int kStackPoints = 256;

// Converts the points into kit points and hands them to draw with their
// count; a heap buffer that cannot be had draws nothing.
template <typename Draw>
void WithKitPoints(WINDOW win, const PNT* points, int count, Draw draw)
{
    if (count <= kStackPoints) {
        PNT buffer[kStackPoints];
        HcDevPointsToXvt(win, points, buffer, count);
        draw(buffer, count);
        return;
    }
    const std::unique_ptr<PNT[]> heap(new (std::nothrow) PNT[size_t(count)]);
    if (!heap) {
        TraceMsg(0, "No memory for %d points: nothing drawn\n", count);
        return;
    }
    HcDevPointsToXvt(win, points, heap.get(), count);
    draw(heap.get(), count);
}

} // namespace

void HcDevPointsToXvt(WINDOW win, const PNT* points, PNT* out, int count)
{
    const double h = FlipHeight(win);
    for (int i = 0; i < count; ++i) {
        out[i].h = DevInt(double(points[i].h));
        out[i].v = DevInt(h - double(points[i].v));
    }
}

void PntToXvt(int x, int y, PNT* out)
{
    const PNT p{y, x};
    HcDevPointsToXvt(gApplWin.GrafWin != NULL_WIN ? gApplWin.GrafWin : gDrawWin, &p, out, 1);
}

void RctToXvtUnclamped(WINDOW win, const float* rect, double* out)
{
    const double h = FlipHeight(win);
    out[0] = std::min(rect[0], rect[2]);
    out[2] = std::max(rect[0], rect[2]);
    out[1] = h - std::max(rect[1], rect[3]);
    out[3] = h - std::min(rect[1], rect[3]);
}

void RctToXvt(WINDOW win, const int* rect, RCT* out)
{
    const double h = FlipHeight(win);
    out->left = DevInt(double(rect[0]));
    out->right = DevInt(double(rect[2]));
    out->top = DevInt(h - double(rect[3]));
    out->bottom = DevInt(h - double(rect[1]));
    if (out->right < out->left) {
        std::swap(out->left, out->right);
        TraceMsg(0, "RctToXvt rct->left(%d) > rct->right(%d) fixed\n", int(out->left), int(out->right));
    }
    if (out->bottom < out->top) {
        std::swap(out->top, out->bottom);
        TraceMsg(0, "RctToXvt rct->top(%d) > rct->bottom(%d) fixed\n", int(out->top), int(out->bottom));
    }
}

void CenterRadiusToXvtRect(WINDOW win, RCT* out, int x, int y, int r)
{
    const int rect[4] = {DevInt(double(x) - r), DevInt(double(y) - r), DevInt(double(x) + r),
                         DevInt(double(y) + r)};
    RctToXvt(win, rect, out);
}

int HcDevClip(WINDOW win, const int* rect)
{
    win = OutWin(win);
    if (gExport || win == NULL_WIN)
        return 0;
    RCT r{};
    RctToXvt(win, rect, &r);
    if (gModes.OutDev == 0)
        TraceMsg(1, "### HcDevClip at %d, %d, %d, %d\n", int(r.left), int(r.top), int(r.right), int(r.bottom));
    xvt_dwin_set_clip(win, &r);
    return 0;
}

int DrawDevLine(int x1, int y1, int x2, int y2)
{
    const PNT points[2] = {{y1, x1}, {y2, x2}};
    return HcDevDrawPolyline(gApplWin.GrafWin, 2, points);
}

int DrawDevLineF(float x1, float y1, float x2, float y2)
{
    const PNT points[2] = {{DevInt(y1), DevInt(x1)}, {DevInt(y2), DevInt(x2)}};
    return HcDevDrawPolyline(gApplWin.GrafWin, 2, points);
}

int HcDevDrawPolyline(WINDOW win, int count, const PNT* points)
{
    win = OutWin(win);
    std::string line = "HcDevDrawPolyline " + std::to_string(count);
    for (int i = 0; i < count; ++i)
        line += " (" + std::to_string(points[i].h) + "," + std::to_string(points[i].v) + ")";
    Record(line);
    if (win == NULL_WIN || count <= 0)
        return -1;
    WithKitPoints(win, points, count, [win](const PNT* kit, int n) { gDevManager.DrawPolyline(win, kit, n); });
    return 0;
}

void AngleToXvtPoint(int centerH, int centerV, int r, int angle, int* x, int* y)
{
    // Tenths of a degree; kit y grows downward, so positive angles run
    // counter-clockwise on the screen.
    const float a = float(-angle * 0.0017453292222222223);
    *x = DevInt(double(std::cos(a) * float(r) + float(centerH)));
    *y = DevInt(double(float(r) * std::sin(a) + float(centerV)));
}

int PointInRect(const PNT* p, const int* rect)
{
    const int x = p->h;
    const int y = p->v;
    return std::min(rect[0], rect[2]) < x && x < std::max(rect[0], rect[2]) && std::min(rect[1], rect[3]) < y &&
                   y < std::max(rect[1], rect[3])
               ? 1
               : 0;
}

void RectToPolygon(const int* rect, PNT* out)
{
    out[0] = {rect[1], rect[0]};
    out[1] = {rect[3], rect[0]};
    out[2] = {rect[3], rect[2]};
    out[3] = {rect[1], rect[2]};
    out[4] = {rect[1], rect[0]};
}

int HcDevDrawOval(WINDOW win, const int* rect)
{
    win = OutWin(win);
    Record("HcDevDrawOval" + Coords({rect[0], rect[1], rect[2], rect[3]}));
    if (win == NULL_WIN)
        return -1;
    RCT r{};
    RctToXvt(win, rect, &r);
    gDevManager.DrawOval(win, &r);
    return 0;
}

int HcDevDrawCircle(WINDOW win, int x, int y, int r)
{
    const int rect[4] = {DevInt(double(x) - r), DevInt(double(y) - r), DevInt(double(x) + r), DevInt(double(y) + r)};
    return HcDevDrawOval(win, rect);
}

int HcDevDrawPolygon(WINDOW win, int count, const PNT* points)
{
    win = OutWin(win);
    std::string line = "HcDevDrawPolygon " + std::to_string(count);
    for (int i = 0; i < count; ++i)
        line += " (" + std::to_string(points[i].h) + "," + std::to_string(points[i].v) + ")";
    Record(line);
    if (win == NULL_WIN || count <= 0)
        return -1;
    WithKitPoints(win, points, count, [win](const PNT* kit, int n) { gDevManager.DrawPolygon(win, kit, n); });
    return 0;
}

int HcDevDrawRect(WINDOW win, const int* rect)
{
    win = OutWin(win);
    Record("HcDevDrawRect" + Coords({rect[0], rect[1], rect[2], rect[3]}));
    if (win == NULL_WIN)
        return -1;
    RCT r{};
    RctToXvt(win, rect, &r);
    if (gModes.OutDev == 1 || gExport) {
        gDevManager.DrawRect(win, &r);
        return 0;
    }
    // Printed: the closed outline, filled as a polygon unless the brush is
    // hollow.
    const PNT outline[5] = {{r.top, r.left}, {r.top, r.right}, {r.bottom, r.right}, {r.bottom, r.left}, {r.top, r.left}};
    if (CurrentBrush().pat == PAT_HOLLOW)
        xvt_dwin_draw_polyline(win, outline, 5);
    else
        xvt_dwin_draw_polygon(win, outline, 5);
    return 0;
}

int HcDevDrawDot(WINDOW win, int x, int y)
{
    win = OutWin(win);
    Record("HcDevDrawDot" + Coords({x, y}));
    if (win == NULL_WIN)
        return -1;
    const PNT p{y, x};
    PNT k[2];
    HcDevPointsToXvt(win, &p, k, 1);
    k[1] = {k[0].v, k[0].h + 1};
    xvt_dwin_draw_polyline(win, k, 2);
    return 0;
}

int HcDevDrawText(WINDOW win, int x, int y, int align, const char* text)
{
    win = OutWin(win);
    Record("HcDevDrawText" + Coords({x, y, align}) + " " + text);
    if (win == NULL_WIN)
        return -1;
    const PNT p{y, x};
    PNT k;
    HcDevPointsToXvt(win, &p, &k, 1);
    const int width = xvt_dwin_get_text_width(win, text, -1);
    const int left = align == 1 ? k.h : align == 4 ? k.h - width : k.h - width / 2;
    gDevManager.DrawText(win, left, k.v, text, -1);
    return 0;
}

std::vector<std::string> TakeDrawRecord()
{
    std::lock_guard lock(gRecordMutex);
    return std::exchange(gRecord, {});
}

void RecordDrawCall(std::string line)
{
    Record(std::move(line));
}

DrawRecordPause::DrawRecordPause()
{
    ++tRecordPaused;
}

DrawRecordPause::~DrawRecordPause()
{
    --tRecordPaused;
}
