// Scroll actions of the graphic window's bars and of the sheet's controls:
// steps pan the view, the thumb moves the visible centre to its share of
// the network (or of the sheet in the print preview).
#include "SOURCE/views/ScrollBars.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/Zoom.h"

#include "platform/kit/ScrollBar.h"

int gThumbTracking = 0;
int gScrollInProgress = 0;

namespace {

// Marks the scroll in progress, the thumb tracking and the handle lock for
// one action; everything is restored however the action ends.
class CScrollScope {
public:
    explicit CScrollScope(int action) : mTracking(gThumbTracking)
    {
        gScrollInProgress = 1;
        if (action == 6)
            gThumbTracking = 1;
        LockHandles(1);
    }
    ~CScrollScope()
    {
        gScrollInProgress = 0;
        UnLockHandles(1);
        gThumbTracking = mTracking;
    }
    CScrollScope(const CScrollScope&) = delete;
    CScrollScope& operator=(const CScrollScope&) = delete;

private:
    int mTracking;
};

bool MayScroll(const char* what, int action, int pos, int preview)
{
    if (gApplState.ReadingNetz || !IsNetworkOpen()) {
        TraceMsg(1, "%s(%d, %d, %d): no network is open\n", what, action, pos, preview);
        return false;
    }
    if (gScrollInProgress) {
        TraceMsg(0, "Skipped redundant Scroll\n");
        return false;
    }
    return true;
}

// The thumb size of the bar that sent the action.
int ThumbOf(bool vertical, int preview)
{
    if (preview || !gModes.OptnPreview)
        return xvt_sbar_get_proportion(gApplWin.GrafWin, vertical ? VSCROLL : HSCROLL);
    return xvt_sbar_get_proportion(vertical ? SheetScrollCtlV() : SheetScrollCtlH(), HVSCROLL);
}

// The new lower edge (vertical) or left edge of the view for thumb share f.
double NewEdge(double f, bool vertical, int preview)
{
    const ApplWin& a = gApplWin;
    const CWRect& border = gNetzMngr->Data()->Border;
    if (preview) {
        ResetUseRect();
        const CWRect& sb = a.SheetBorder;
        if (vertical)
            return (sb.yWidth() + 150) * f + sb.y1 - a.UseRect.yWidth() / 2 - 75;
        return (sb.xWidth() + 150) * f + sb.x1 - a.UseRect.xWidth() / 2 - 75;
    }
    if (gModes.OptnPreview) {
        if (vertical)
            return border.yWidth() * f + border.y1 - (a.SheetRect.yWidth() - 2 * gSize.MarginY) / 2;
        return border.xWidth() * f + border.x1 - (a.LegendLeft - a.SheetRect.x1 - 2 * gSize.MarginX) / 2;
    }
    if (vertical)
        return border.yWidth() * f + border.y1 - a.UseRect.yWidth() / 2;
    return border.xWidth() * f + border.x1 - a.UseRect.xWidth() / 2;
}

int MoveThumb(bool vertical, int pos, int preview)
{
    const double e = pos + ThumbOf(vertical, preview) / 2.0;
    const double share = e / SCROLL_RANGE_MAX;
    const double f = vertical ? 1 - share : share;
    const double edge = NewEdge(f, vertical, preview);
    CViewTransform c;
    c.AxisxOff = vertical ? -gApplWin.UseRect.x1 : -edge;
    c.AxisyOff = vertical ? -edge : -gApplWin.UseRect.y1;
    return ReflowWorldView(c, preview);
}

int OnScroll(bool vertical, int action, int pos, int preview)
{
    if (!MayScroll(vertical ? "OnVScroll" : "OnHScroll", action, pos, preview))
        return -1;
    TraceMsg(1, "%s(%d, %d, %d)\n", vertical ? "OnVScroll" : "OnHScroll", action, pos, preview);
    const CScrollScope scope(action);
    // Pan kinds by action 1 .. 4.
    static constexpr int kHKinds[] = {14, 13, 4, 3};
    static constexpr int kVKinds[] = {12, 11, 2, 1};
    if (action >= 1 && action <= 4)
        return PanView(vertical ? kVKinds[action - 1] : kHKinds[action - 1], preview);
    if (action == 5 || action == 6)
        return MoveThumb(vertical, pos, preview);
    return -1;
}

} // namespace

int OnHScroll(int action, int pos, int preview)
{
    return OnScroll(false, action, pos, preview);
}

int OnVScroll(int action, int pos, int preview)
{
    return OnScroll(true, action, pos, preview);
}
