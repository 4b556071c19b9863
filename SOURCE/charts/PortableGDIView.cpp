// The drawing surface's zoom, scrolling and transforms, its page preview
// and its printing on the print thread.
#include "SOURCE/charts/PortableGDI.h"

#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/shell/PrintRec.h"
#include "SOURCE/views/ScrollBars.h"
#include "platform/kit/Draw.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Print.h"
#include "platform/kit/ScrollBar.h"
#include "platform/kit/Window.h"

#include <algorithm>

namespace {

// The question asked before a print job.
constexpr int kTxtPrintQuestion = 1276;
// The largest zoom step into a rectangle.
constexpr double kMaxZoomStep = 10;
// Room added to the extent for the scroll range, device units.
constexpr int kScrollRoom = 150;

} // namespace

void CPortableGDI::ResetZoom()
{
    mTransform.sx = mTransform.sy = 1;
    mTransform.ox = mTransform.oy = 0;
}

void CPortableGDI::ZoomOut()
{
    mTransform.ox = (mClient.right / 2.0 + mTransform.ox) / 2;
    mTransform.oy = (mClient.bottom / 2.0 + mTransform.oy) / 2;
    mTransform.sx /= 2;
    mTransform.sy /= 2;
}

void CPortableGDI::ZoomToRect(float x1, float y1, float x2, float y2)
{
    const double shift = -(double(TurnHeight()) - mClient.bottom);
    const double ya = y1 + shift, yb = y2 + shift;
    const double xmin = std::min(x1, x2), xmax = std::max(x1, x2);
    const double ymin = std::min(ya, yb), ymax = std::max(ya, yb);
    if (xmax - xmin == 0 || ymax - ymin == 0)
        return;
    const double f = std::min({double(mClient.right - mClient.left) / (xmax - xmin),
                               double(mClient.bottom - mClient.top) / (ymax - ymin), kMaxZoomStep});
    RCT win{};
    if (mWin != NULL_WIN)
        xvt_vobj_get_client_rect(mWin, &win);
    else
        win = mClient;
    mTransform.sx *= f;
    mTransform.sy *= f;
    mTransform.ox = (mTransform.ox - xmin) * f;
    mTransform.oy = (mTransform.oy - ymin) * f - (win.bottom - mClient.bottom);
}

// One scroll step of an offset: codes 1 and 2 a tenth of the size, 3 and 4
// half of it, 5 and 6 to the thumb's place in the range 0 .. 32767.
void CPortableGDI::ScrollBy(double* offset, int code, int thumb, WINDOW sbar, int size, int edge, int extent,
                            bool vertical)
{
    const int sign = vertical ? -1 : 1;
    switch (code) {
    case SC_LINE_UP: *offset += sign * (size / 10); break;
    case SC_LINE_DOWN: *offset -= sign * (size / 10); break;
    case SC_PAGE_UP: *offset += sign * (size / 2); break;
    case SC_PAGE_DOWN: *offset -= sign * (size / 2); break;
    case SC_THUMB:
    case SC_THUMBTRACK: {
        const int proportion = sbar != NULL_WIN ? xvt_sbar_get_proportion(sbar, vertical ? VSCROLL : HSCROLL) : 0;
        const double share = (int16_t(thumb) + proportion / 2) / double(SCROLL_RANGE_MAX);
        *offset = edge / 2 - double(extent + kScrollRoom) * (vertical ? 1 - share : share);
        break;
    }
    default: break;
    }
}

void CPortableGDI::ScrollH(int code, int thumb, WINDOW sbar)
{
    RCT win{};
    xvt_vobj_get_client_rect(Target(), &win);
    ScrollBy(&mTransform.ox, code, thumb, sbar, mClient.right - mClient.left, win.right, int(mExtent.xWidth()), false);
}

void CPortableGDI::ScrollV(int code, int thumb, WINDOW sbar)
{
    RCT win{};
    xvt_vobj_get_client_rect(Target(), &win);
    ScrollBy(&mTransform.oy, code, thumb, sbar, mClient.bottom - mClient.top, win.bottom, int(mExtent.yWidth()), true);
}

void CPortableGDI::UpdateScrollBars(WINDOW hTarget, WINDOW vTarget)
{
    PrepareDevice();
    const float w = float(mClient.right - mClient.left);
    const float h = float(mClient.bottom - mClient.top);
    SetScrollBars(float(w / 2 - mTransform.ox), float(mExtent.xWidth() + kScrollRoom), w,
                  float(h / 2 - mTransform.oy), float(mExtent.yWidth() + kScrollRoom), h, hTarget, kBarWinH,
                  vTarget, kBarWinV);
}

void CPortableGDI::SetTransform(const GdiTransform& t)
{
    mTransform = t;
    PrepareDevice();
}

void CPortableGDI::SetExportTransform(const GdiTransform& t)
{
    sExportTransform = t;
    if (gExport && !OnGrafWin()) {
        const double m = std::max(t.sx, t.sy) * 0.001;
        if (m > 0) {
            mTextSize = float(mTextSize / m);
            mTitleSize = float(mTitleSize / m);
        }
    }
}

int CPortableGDI::SetPagePreview(int on)
{
    if (on) {
        CPrintRec* rec = gGrafPrinter;
        if (!rec)
            return 0;
        rec->CheckRecord(0);
        if (!rec->HasRecord())
            (void)rec->PageSetup();
        if (!rec->HasRecord())
            return 0;
    }
    mPagePreview = on;
    return on;
}

// The print thread: one page of the surface, band by band, on the print
// window; the surface's state is put back afterwards.
bool CPortableGDI::PrintJob(long data)
{
    auto* self = reinterpret_cast<CPortableGDI*>(data);
    CPrintRec* rec = gGrafPrinter;
    if (!rec || rec->OpenPrintJob(self->GetTitle(), 1, 0, "", "") != 0)
        return false;
    OnPrintThread() = true;
    self->mWin = rec->mWin;
    self->mScreen = 0;
    self->mNative = 0;
    while (rec->NextBand())
        self->Paint(0);
    self->mScreen = 1;
    OnPrintThread() = false;
    return rec->ClosePrintJob() == 0;
}

int CPortableGDI::Print()
{
    CPrintRec* rec = gGrafPrinter;
    if (!rec)
        return -1;
    (void)rec->PageSetup();
    if (AskOkCancelTxt(kTxtPrintQuestion) != 1)
        return -1;
    // The job paints through this surface on the print thread; its window,
    // mode and rectangles are put back only after the job has ended.
    const WINDOW win = mWin;
    const int native = mNative;
    const RCT client = mClient;
    const CWRect plot = mPlotRect;
    mPrinting = true;
    const bool printed = xvt_print_start_thread(&CPortableGDI::PrintJob, reinterpret_cast<long>(this));
    mWin = win;
    mNative = native;
    mClient = client;
    mPlotRect = plot;
    mScreen = 1;
    mPrinting = false;
    if (mWin != NULL_WIN)
        xvt_dwin_invalidate_rect(mWin, nullptr);
    return printed ? 0 : -1;
}
