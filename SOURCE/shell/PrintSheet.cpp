// The paper sheet of printing and of the print preview: the paper class
// of the printer's page, the layout of the sheet, its printable border
// and the window rectangle, in device units, and the sheet drawn in the
// preview.
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/shell/PrintRec.h"
#include "SOURCE/styles/ColorTable.h"
#include "platform/kit/Window.h"

#include <algorithm>

namespace {

// Paper factors by paper class (A0 to A4): margins and symbols shrink with
// the sheet.
constexpr float kPaperFactor[5] = {0.25f, 0.357f, 0.5f, 0.7094f, 1.0f};

// One page extent in whole centimetres; 1 without a usable resolution.
int ExtentCm(int32_t units, int32_t dpi)
{
    return dpi > 0 ? DevInt(double(units) / double(dpi) * 2.54) : 1;
}

// The print factor: the print scale in per cent less 5, as a fraction;
// a scale of 5 or less prints at full size.
double PrintFactor(float printScale)
{
    return printScale > 5 ? (double(printScale) - 5.0) / 100.0 : 1.0;
}

// The rectangle scaled by f about its centre.
void ScaleAboutCentre(CWRect& r, double f)
{
    const double cx = (r.x1 + r.x2) / 2;
    const double cy = (r.y1 + r.y2) / 2;
    const double hx = (r.x2 - r.x1) / 2 * f;
    const double hy = (r.y2 - r.y1) / 2 * f;
    r.Set(cx - hx, cy - hy, cx + hx, cy + hy);
}

// Each coordinate of r held inside the range of `limit` on its axis.
void ClampInto(CWRect& r, const CWRect& limit)
{
    const double lx = std::min(limit.x1, limit.x2);
    const double hx = std::max(limit.x1, limit.x2);
    const double ly = std::min(limit.y1, limit.y2);
    const double hy = std::max(limit.y1, limit.y2);
    r.Set(std::clamp(r.x1, lx, hx), std::clamp(r.y1, ly, hy), std::clamp(r.x2, lx, hx), std::clamp(r.y2, ly, hy));
}

// Draws r clipped into `into` with the pen of colour index `pen` and a
// solid brush of colour index `brush`; nothing when they do not overlap.
void DrawClippedRect(WINDOW win, CWRect r, const CWRect& into, int pen, int brush)
{
    ClampInto(r, into);
    if (r.xWidth() == 0 || r.yWidth() == 0)
        return;
    SetWinBrush(win, COLOR(xColorMap[size_t(brush)]), PAT_SOLID);
    HcDevSetPenColor(win, pen);
    const int rect[4] = {DevInt(r.x1), DevInt(r.y1), DevInt(r.x2), DevInt(r.y2)};
    (void)HcDevDrawRect(win, rect);
}

} // namespace

void DrawPreviewSheet(WINDOW win, const CWRect& sheetRect, int shadow)
{
    RCT client{};
    xvt_vobj_get_client_rect(win, &client);
    CWRect c;
    c.SetXvtRct(KitRct{client.top, client.left, client.bottom, client.right}, XVT);
    (void)c.Convert(GSS, gApplWin.GSSyMax);
    if (sheetRect.Contains(c))
        return;
    CWRect moved = sheetRect;
    moved.Offset(8.0 * shadow, -8.0 * shadow);
    DrawClippedRect(win, moved, c, 9, 9);
    DrawClippedRect(win, sheetRect, c, 0, 1);
}

KitRct CPrintRec::PageRect() const
{
    return KitRct{0, 0, mHeight - 1, mWidth - 1};
}

int CPrintRec::PaperClass() const
{
    const int d = std::max(ExtentCm(mWidth, mHres), ExtentCm(mHeight, mVres));
    if (d > 90)
        return 0;
    if (d > 64)
        return 1;
    if (d > 45)
        return 2;
    return d > 32 ? 3 : 4;
}

void CPrintRec::CalcSheet(int printer, CWRect& grafRect, CWRect& windowRect, CWRect& sheetRect,
                          CWRect& sheetBorder, const CViewTransform& view, float& pixPerMm, float printScale) const
{
    const KitRct page = PageRect();
    const double p = kPaperFactor[PaperClass()];
    if (printer) {
        sheetRect.Set(page.left, page.top, page.right, page.bottom);
        grafRect = sheetRect;
        sheetBorder = sheetRect;
        pixPerMm = float(double(mHres) / 25.4);
    } else {
        double pw = page.right;
        double ph = page.bottom;
        const int mg = DevInt(15 * p + 20);
        const double xs = grafRect.xWidth() - 2 * mg;
        const double ys = grafRect.yWidth() - 2 * mg;
        if (xs == 0 || ys == 0) {
            AssertFailed("xSig != 0 && ySig != 0", __FILE__, __LINE__);
            return;
        }
        if (pw == 0 || ph == 0) {
            MessageDlog("%s", GetStr1(1520));
            pw = ph = 1;
        }
        const double s = std::min(ys / ph, xs / pw);
        const int W = DevInt(2 * 15 * p + s * pw);
        const int H = DevInt(2 * 15 * p + s * ph);
        const double x1 = 20 * view.Scalx + view.AxisxOff;
        const double y1 = 20 * view.Scaly + view.AxisyOff;
        sheetBorder.Set(x1, y1, x1 + W * view.Scalx, y1 + H * view.Scaly);
        const double ix = 15 * p * view.Scalx;
        const double iy = 15 * p * view.Scaly;
        sheetRect.Set(sheetBorder.x1 + ix, sheetBorder.y1 + iy, sheetBorder.x2 - ix, sheetBorder.y2 - iy);
    }
    const double dx = sheetRect.xWidth();
    ScaleAboutCentre(sheetRect, PrintFactor(printScale));
    windowRect = sheetRect;
    if (!printer)
        ClampInto(windowRect, grafRect);
    if (page.right > 0)
        pixPerMm = float(double(mHres) / 25.4 / page.right * dx);
    else
        InternalError("myHcRect[2] > 0", 0, __FILE__, __LINE__);
}
