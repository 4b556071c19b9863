// Polygons, sectors, raised frames and bundle icons on the output device.
#include "SOURCE/draw/DevShapes.h"

#include "SOURCE/draw/OutputDevices.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/styles/ColorTable.h"
#include "platform/kit/BmpPicture.h"
#include "platform/kit/Draw.h"
#include "res/Bundle.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

namespace {

WINDOW Out(WINDOW win)
{
    return win == NULL_WIN ? gDrawWin : win;
}

std::string Points(int count, const PNT* points)
{
    std::string line = std::to_string(count);
    for (int i = 0; i < count; ++i)
        line += " (" + std::to_string(points[i].h) + "," + std::to_string(points[i].v) + ")";
    return line;
}

// Icons read once per bundle directory and number.
std::mutex gIconMutex;
std::map<std::string, std::shared_ptr<const kit::Picture>> gIcons;

// Picture <kind><no>.bmp of the loaded language bundle (icons, bitmaps).
std::shared_ptr<const kit::Picture> BundlePicture(const char* kind, int no)
{
    if (!gResourceLib)
        return nullptr;
    const std::filesystem::path file =
        res::BundleRoot() / gResourceLib->Stem() / (kind + std::to_string(no) + ".bmp");
    std::lock_guard lock(gIconMutex);
    auto it = gIcons.find(file.string());
    if (it != gIcons.end())
        return it->second;
    std::shared_ptr<const kit::Picture> pic = kit::LoadBmpPicture(file);
    if (!pic)
        TraceMsg(0, "Picture %d not readable: %s\n", no, file.string().c_str());
    gIcons[file.string()] = pic;
    return pic;
}

COLOR PixelColor(const kit::Picture& pic, int px, int py)
{
    const uint8_t* p = &pic.Rgba[size_t(py * pic.Width + px) * 4];
    return XVT_MAKE_COLOR(p[0], p[1], p[2]);
}

bool Opaque(const kit::Picture& pic, int px, int py)
{
    return pic.Rgba[size_t(py * pic.Width + px) * 4 + 3] >= 128;
}

} // namespace

namespace {

// The kit box of the circle and its start and stop points, from the box's
// centre and radius (integer halves, as the kit takes them).
struct CurveArgs {
    RCT box{};
    int sx = 0, sy = 0, ex = 0, ey = 0;
};

CurveArgs Curve(WINDOW win, int x, int y, int r, int start, int end)
{
    CurveArgs c;
    CenterRadiusToXvtRect(win, &c.box, x, y, r);
    const int ch = (c.box.left + c.box.right) / 2;
    const int cv = (c.box.top + c.box.bottom) / 2;
    const int rad = (c.box.bottom - c.box.top) / 2;
    AngleToXvtPoint(ch, cv, rad, start, &c.sx, &c.sy);
    AngleToXvtPoint(ch, cv, rad, end, &c.ex, &c.ey);
    return c;
}

std::string CurveLine(const char* name, int x, int y, int r, int start, int end)
{
    return std::string(name) + " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(r) + " " +
           std::to_string(start) + " " + std::to_string(end);
}

} // namespace

int HcDevDrawPie(WINDOW win, int x, int y, int r, int start, int end)
{
    win = Out(win);
    RecordDrawCall(CurveLine("HcDevDrawPie", x, y, r, start, end));
    if (win == NULL_WIN)
        return -1;
    const CurveArgs c = Curve(win, x, y, r, start, end);
    gDevManager.DrawPie(win, &c.box, c.sx, c.sy, c.ex, c.ey);
    return 0;
}

int HcDevDrawArc(WINDOW win, int x, int y, int r, int start, int end)
{
    win = Out(win);
    RecordDrawCall(CurveLine("HcDevDrawArc", x, y, r, start, end));
    if (win == NULL_WIN)
        return -1;
    const CurveArgs c = Curve(win, x, y, r, start, end);
    gDevManager.DrawArc(win, &c.box, c.sx, c.sy, c.ex, c.ey);
    return 0;
}

int HcDevDraw3DRect(WINDOW win, const int* rect)
{
    win = Out(win);
    RecordDrawCall("HcDevDraw3DRect " + std::to_string(rect[0]) + " " + std::to_string(rect[1]) + " " +
                   std::to_string(rect[2]) + " " + std::to_string(rect[3]));
    if (win == NULL_WIN)
        return -1;
    const PNT light[3] = {{rect[1], rect[0]}, {rect[3], rect[0]}, {rect[3], rect[2]}};
    const PNT dark[3] = {{rect[3], rect[2]}, {rect[1], rect[2]}, {rect[1], rect[0]}};
    PNT k[3];
    CPEN pen;
    pen.color = COLOR_WHITE;
    xvt_dwin_set_cpen(win, &pen);
    HcDevPointsToXvt(win, light, k, 3);
    xvt_dwin_draw_polyline(win, k, 3);
    pen.color = XVT_MAKE_COLOR(0x80, 0x80, 0x80);
    xvt_dwin_set_cpen(win, &pen);
    HcDevPointsToXvt(win, dark, k, 3);
    xvt_dwin_draw_polyline(win, k, 3);
    return 0;
}

int HcDevDrawIcon(WINDOW win, int x, int y, int no, int* width, int* height)
{
    win = Out(win);
    RecordDrawCall("HcDevDrawIcon " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(no));
    const std::shared_ptr<const kit::Picture> pic = BundlePicture("icon", no);
    if (width)
        *width = pic ? pic->Width : 0;
    if (height)
        *height = pic ? pic->Height : 0;
    if (!pic || win == NULL_WIN)
        return -1;
    // Row by row from the top; every run of one colour is one line.
    CPEN pen;
    for (int py = 0; py < pic->Height; ++py) {
        int px = 0;
        while (px < pic->Width) {
            if (!Opaque(*pic, px, py)) {
                ++px;
                continue;
            }
            const COLOR c = PixelColor(*pic, px, py);
            int end = px + 1;
            while (end < pic->Width && Opaque(*pic, end, py) && PixelColor(*pic, end, py) == c)
                ++end;
            pen.color = c;
            xvt_dwin_set_cpen(win, &pen);
            const PNT run[2] = {{y - py, x + px}, {y - py, x + end}};
            PNT k[2];
            HcDevPointsToXvt(win, run, k, 2);
            xvt_dwin_draw_polyline(win, k, 2);
            px = end;
        }
    }
    return 0;
}

void HcDevSetTextColor(WINDOW win, int colorIdx)
{
    win = Out(win);
    RecordDrawCall("HcDevSetTextColor " + std::to_string(colorIdx));
    // The value texts that follow take their colour from the graphic
    // state, as from a pen colour.
    gGraphxState.ColorIdx = colorIdx;
    gGraphxState.Color = ColorOfIndex(colorIdx);
    if (win != NULL_WIN)
        xvt_dwin_set_fore_color(win, COLOR(ColorOfIndex(colorIdx)));
}

int HcDevBitmapSize(int no, int* width, int* height)
{
    const std::shared_ptr<const kit::Picture> pic = BundlePicture("bitmap", no);
    *width = pic ? pic->Width : 0;
    *height = pic ? pic->Height : 0;
    return pic ? 0 : -1;
}

int HcDevDrawBitmap(WINDOW win, int left, int top, int no, int width, int height)
{
    win = Out(win);
    RecordDrawCall("HcDevDrawBitmap " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(no) +
                   " " + std::to_string(width) + " " + std::to_string(height));
    const std::shared_ptr<const kit::Picture> pic = BundlePicture("bitmap", no);
    if (!pic || win == NULL_WIN || width <= 0 || height <= 0)
        return -1;
    const COLOR key = XVT_MAKE_COLOR(0, 0, 255);
    CPEN pen;
    // Scaled by nearest pixels, row by row from the top; the key colour is
    // left out, every other run of one colour is one line.
    for (int y = 0; y < height; ++y) {
        const int py = y * pic->Height / height;
        int x = 0;
        while (x < width) {
            const COLOR c = PixelColor(*pic, x * pic->Width / width, py);
            int end = x + 1;
            while (end < width && PixelColor(*pic, end * pic->Width / width, py) == c)
                ++end;
            if (c != key) {
                pen.color = c;
                xvt_dwin_set_cpen(win, &pen);
                const PNT run[2] = {{top - y, left + x}, {top - y, left + end}};
                PNT k[2];
                HcDevPointsToXvt(win, run, k, 2);
                xvt_dwin_draw_polyline(win, k, 2);
            }
            x = end;
        }
    }
    return 0;
}

int HcDevDrawXorPolyline(WINDOW win, int count, const PNT* points)
{
    win = Out(win);
    RecordDrawCall("HcDevDrawXorPolyline " + Points(count, points));
    if (win == NULL_WIN || count <= 0)
        return -1;
    std::vector<PNT> kitPoints(static_cast<size_t>(count));
    HcDevPointsToXvt(win, points, kitPoints.data(), count);
    CPEN pen;
    pen.color = XVT_MAKE_COLOR(255, 255, 255);
    xvt_dwin_set_cpen(win, &pen);
    xvt_dwin_set_draw_mode(win, M_XOR);
    xvt_dwin_draw_polyline(win, kitPoints.data(), count);
    xvt_dwin_set_draw_mode(win, M_COPY);
    return 0;
}
