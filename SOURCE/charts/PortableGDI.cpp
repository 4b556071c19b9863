// The portable drawing surface: its two constructions, the repaint on a
// control or a kit window, clipping and the device-integer rule.
#include "SOURCE/charts/PortableGDI.h"

#include "SOURCE/base/UserMessages.h"
#include "SOURCE/draw/TextDraw.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/maps/KyxDevDxf.h"
#include "SOURCE/shell/PrintRec.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/NativeDraw.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The font of a control's repaint: "Arial", 14 pixels high, all other
// fields zero.
constexpr int32_t kControlFontHeight = 14;
constexpr char kControlFontFace[] = "Arial";
// The control's drawing area lies inside its client rectangle by these.
constexpr int kCtlInsetTop = 7;
constexpr int kCtlInsetSide = 2;
constexpr COLOR kFrameBlack = 0x000000;
constexpr COLOR kPlotWhite = 0xFFFFFF;

// The export's point hook: kit points of a surface to the export file's
// coordinates by the export transform.
void ExportPointToWorld(double x, double y, double* wx, double* wy)
{
    const GdiTransform& t = CPortableGDI::ExportTransform();
    const double m = std::max(t.sx, t.sy) * 0.001;
    *wx = (x - t.ox) / m;
    *wy = -(y - t.oy) / m;
}

// GSS rectangle from a kit rectangle turned at height h.
void SetGssFromKit(CWRect& out, const RCT& r, int h)
{
    out.Set(r.left, h - r.bottom, r.right, h - r.top, GSS);
}

} // namespace

GdiTransform CPortableGDI::sExportTransform;

CPortableGDI::CPortableGDI(WINDOW dlg, int ctlId) : mHwnd(xvt_win_get_ctl(dlg, ctlId))
{
    mNative = 1;
    if (mHwnd == NULL_WIN)
        return;
    RCT r{};
    xvt_vobj_get_client_rect(mHwnd, &r);
    mClient = {r.top + kCtlInsetTop, r.left + kCtlInsetSide, r.bottom - kCtlInsetSide, r.right - kCtlInsetSide};
    mClientRct.SetXvtRct(KitRct{mClient.top, mClient.left, mClient.bottom, mClient.right}, XVT);
}

CPortableGDI::CPortableGDI(WINDOW win) : mWin(win)
{
    if (mWin != NULL_WIN)
        xvt_vobj_get_client_rect(mWin, &mClient);
}

bool& CPortableGDI::OnPrintThread()
{
    thread_local bool onPrintThread = false;
    return onPrintThread;
}

int CPortableGDI::DevInt(double v) const
{
    const bool small = mScreen && !gExport;
    const double lo = small ? -32768.0 : double(std::numeric_limits<int32_t>::min());
    const double hi = small ? 32767.0 : double(std::numeric_limits<int32_t>::max());
    if (std::isnan(v))
        return 0;
    return int(std::clamp(std::trunc(v), lo, hi));
}

int CPortableGDI::OnGrafWin() const
{
    return mWin != NULL_WIN && mWin == gApplWin.GrafWin ? 1 : 0;
}

int CPortableGDI::TurnHeight() const
{
    if (gApplWin.GSSyMax != 0)
        return gApplWin.GSSyMax;
    RCT client{};
    xvt_vobj_get_client_rect(Target(), &client);
    return client.bottom;
}

void CPortableGDI::Paint(int inPlan)
{
    if (Target() == NULL_WIN)
        return;
    // A print job paints on the print thread through these members; the
    // window repaints after it has ended.
    if (mPrinting && !OnPrintThread())
        return;
    mInPlan = inPlan;
    if (mNative)
        PaintNative();
    else
        PaintKit();
}

void CPortableGDI::PaintNative()
{
    mLineUnit = 1.0f;
    mClientRct.SetXvtRct(KitRct{mClient.top, mClient.left, mClient.bottom, mClient.right}, XVT);
    const HDC dc = NativeDcOf(mHwnd);
    LOGFONTA lf;
    lf.lfHeight = kControlFontHeight;
    std::memcpy(lf.lfFaceName, kControlFontFace, sizeof kControlFontFace);
    const HFONT font = CreateFontIndirectA(&lf);
    (void)SetTextAlign(dc, TA_BOTTOM);
    const HFONT previous = SelectObject(dc, font);
    DrawRect(mClient, kPlotWhite, 1);
    SetClip(nullptr);
    Draw();
    xvt_dwin_set_clip(mHwnd, nullptr);
    (void)SelectObject(dc, previous);
    if (!DeleteObject(font))
        (void)MessageDlogLastError("DeleteObject(hfont)");
}

void CPortableGDI::PaintKit()
{
    PrepareDevice();
    const bool grafWin = OnGrafWin();
    const bool exporting = gExport != 0;
    if (exporting && !grafWin) {
        gDxfDevToDrawing = &ExportPointToWorld;
        sExportTransform = GdiTransform{};
    }
    mPlotRect.x2 = std::max(mPlotRect.x1, mPlotRect.x2);
    mPlotRect.y2 = std::max(mPlotRect.y1, mPlotRect.y2);
    const int h = TurnHeight();
    // A surface whose owner laid out no plot rectangle plots on its client
    // rectangle as it is at this paint.
    CWRect area = mPlotRect;
    if (area.x1 == area.x2 || area.y1 == area.y2)
        SetGssFromKit(area, mClient, h);
    const RCT plot{DevInt(h - area.y2), DevInt(area.x1), DevInt(h - area.y1), DevInt(area.x2)};
    if (mScreen && !exporting) {
        if (!grafWin) {
            SetClip(nullptr);
            if (mPagePreview) {
                const CWRect sheet = mExtent;
                DrawPreviewSheet(mWin, sheet, DevInt(mPxPerMm * 0.2));
            }
        }
        DrawRect(plot, kPlotWhite, 1);
    }
    if (!exporting)
        DrawRect(plot, kFrameBlack, 0);
    if (!grafWin)
        SetClip(&plot);
    Draw();
    if (exporting && !grafWin)
        gDxfDevToDrawing = &DxfDevToWorld;
    if (!grafWin)
        xvt_dwin_set_clip(mWin, nullptr);
    DrwTxResetScale();
}

void CPortableGDI::SetClip(const RCT* rct)
{
    if (gExport && mWin != NULL_WIN)
        return;
    xvt_dwin_set_clip(Target(), rct ? rct : &mClient);
}
