// The drawing surface's preparation of its target: rectangles, device
// units per millimetre, line unit and text sizes on the screen, in the
// network plan, during an export, on paper and in the page preview.
#include "SOURCE/charts/PortableGDI.h"

#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/TextDraw.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/PrintRec.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/Draw.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>

namespace {

// Device units per millimetre of a surface off the plan on the screen.
constexpr float kScreenPxPerMm = 3.7f;
// The margin of the page preview's sheet in its window, device units.
constexpr int kPreviewMargin = 10;

// A size in points at d device units per millimetre, rounded by + 0.5.
float SizeOf(float points, float d)
{
    return PointsToMm(points, d) + 0.5f;
}

} // namespace

void CPortableGDI::PrepareDevice()
{
    if (mScreen && mWin != NULL_WIN) {
        xvt_dwin_set_font_family(mWin, "helvetica");
        xvt_dwin_set_font_size(mWin, 8);
    }
    const int h = TurnHeight();
    mDevRect.Set(mClient.left, h - mClient.bottom, mClient.right, h - mClient.top, GSS);
    mClientRct.SetXvtRct(KitRct{mClient.top, mClient.left, mClient.bottom, mClient.right}, XVT);
    const int paper = mPagePreview == 1 || !mScreen ? 1 : 0;
    if (paper)
        PaperLayout();
    else
        ScreenLayout();
    SetTextSizes(paper);
    SetTextFont(0);
}

void CPortableGDI::ScreenLayout()
{
    if (mInPlan) {
        mPxPerMm = gSize.PixPerMm;
        mTextSize = float(gKyxDrwTx.Size);
        mLineUnit = mPxPerMm * 0.2f;
    } else {
        mPxPerMm = kScreenPxPerMm;
        mLineUnit = 1.0f;
        if (gExport) {
            mPxPerMm *= float(gExportFactor);
            mLineUnit *= float(gExportFactor);
        }
        mTextSize = SizeOf(gOptnTool.DefSizeSigChart, mPxPerMm);
    }
    if (OnGrafWin())
        mTextSize = SizeOf(gOptnTool.DefSizeChartObj, mPxPerMm);
}

void CPortableGDI::PaperLayout()
{
    CPrintRec* rec = gGrafPrinter;
    const int h = TurnHeight();
    CWRect target{GSS};
    if (!mScreen) {
        RCT c{};
        xvt_vobj_get_client_rect(mWin, &c);
        target.Set(c.left, h - c.bottom, c.right, h - c.top, GSS);
    } else {
        target = mPlotRect;
    }
    double t[4] = {1, 1, 0, 0};
    if (rec) {
        rec->GetMetrics();
        CWRect plot{GSS};
        if (rec->FitPage(mScreen ? 0 : 1, target, plot, mDevRect, mExtent, t, &mPxPerMm, kPreviewMargin) == 0)
            mPlotRect = plot;
    }
    mTransform.sx = t[0];
    mTransform.sy = t[1];
    mTransform.ox = t[2];
    mTransform.oy = t[3];
    mTextSize = SizeOf(gOptnTool.DefSizePltChart, mPxPerMm);
    if (mScreen) {
        mDevRect.Offset(target.x1, target.y1);
        mExtent.Offset(target.x1, target.y1);
        mPlotRect = mDevRect;
        CWRect cut = mPlotRect;
        cut.x1 = std::clamp(cut.x1, target.x1, target.x2);
        cut.x2 = std::clamp(cut.x2, target.x1, target.x2);
        cut.y1 = std::clamp(cut.y1, target.y1, target.y2);
        cut.y2 = std::clamp(cut.y2, target.y1, target.y2);
        mClient = RCT{DevInt(h - cut.y2), DevInt(cut.x1), DevInt(h - cut.y1), DevInt(cut.x2)};
    } else if (rec) {
        const KitRct page = rec->PageRect();
        mClient = RCT{page.top, page.left, page.bottom, page.right};
        mPlotRect.Set(page.left, h - page.bottom, page.right, h - page.top, GSS);
    }
    mClientRct.SetXvtRct(KitRct{mClient.top, mClient.left, mClient.bottom, mClient.right}, XVT);
    mLineUnit = mPxPerMm * 0.2f;
}

void CPortableGDI::SetTextSizes(int paper)
{
    const float title = paper ? gOptnTool.DefSizePltChartTitle : gOptnTool.DefSizeSigChartTitle;
    mTitleSize = SizeOf(title, mPxPerMm);
}
