// The house manager's own visibility pass and drawing, which keep the many
// small house symbols cheap: a house is shown when its pixel position lies
// in the view widened by the symbol's half extents, and houses whose
// symbol would be smaller than a pen are drawn as single pixels. While
// houses follow their nodes, or the graphic window draws the page layout
// or a print, the plain pass decides instead.
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ObjArrJobs.h"
#include "SOURCE/objects/TypedArrays.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/DrawFlags.h"
#include "SOURCE/views/GrafWinPict.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cmath>

namespace {

// Style kind of the state circles.
constexpr int kStateMarkStyle = 12;

// The graphic window's switches under which the screen view is not what
// gets drawn: the page layout, and a print of the plan.
bool DrawsOtherThanTheView()
{
    return gPageLayoutView != 0 || gPlanPrintRunning.load() != 0;
}

// A rectangle in device pixels, edges included.
struct HouseRect {
    int left, bottom, right, top;
    bool Holds(int x, int y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

// A pixel value rounded, then clamped as every device integer is.
int RoundedDevInt(double v)
{
    return DevInt(std::round(v));
}

// The view rectangle in pixels widened on each side by the house symbol's
// half extents, each rounded.
HouseRect HouseTestRect()
{
    DblRect win;
    gApplWin.WinRect.GetDblRect(&win);
    const double hw = std::round(gHauSymWidth);
    const double hh = std::round(gHauSymHeight);
    return {RoundedDevInt(std::min(win.x1, win.x2) - hw), RoundedDevInt(std::min(win.y1, win.y2) - hh),
            RoundedDevInt(std::max(win.x1, win.x2) + hw), RoundedDevInt(std::max(win.y1, win.y2) + hh)};
}

// 1 when the house symbol would be no wider than a pen: houses are then
// single pixels, by the same rule the house's own drawing follows.
int HousesAsDots()
{
    return !gExport && RoundedDevInt(gHauSymWidth) <= gSize.LineWidth ? 1 : 0;
}

CHauObj* Hau(CKyxObjArr& arr, int32_t n)
{
    return dynamic_cast<CHauObj*>(arr.GetObj(n));
}

} // namespace

void CHauArr::SetVisibles(int first, int last)
{
    if (mCount == 0)
        return;
    const int hidden = IsMngrScaleHidden(mMngrIndex);
    if (gOptnGraf.HausConnect || DrawsOtherThanTheView()) {
        CKyxObjArr::SetVisibles(first, last);
        return;
    }
    if (first == 0 && last == 0) {
        ResetVisibleCount();
        CGetVisiblesThread job{int16_t(mMngrIndex)};
        gMultiThreader.Execute(&job, OBJARR_JOB_FLAGS, &job);
        return;
    }
    const HouseRect rect = HouseTestRect();
    for (int32_t n = std::max(first, 1); n <= std::min(last, mCount); ++n) {
        CHauObj* hau = Hau(*this, n);
        if (!hau)
            continue;
        const bool visible = !hidden && hau->IsVisible() && rect.Holds(hau->mPos.IntX(), hau->mPos.IntY());
        hau->SetShown(visible ? 1 : 0);
        if (visible)
            AddVisible();
    }
}

void CHauArr::DrawAll(int markMode)
{
    const int drag = IsScreenDragState();
    const int styled = gStyleMngr.HasStyles(mMngrIndex);
    const int dots = HousesAsDots();
    if (!DataInMem())
        return;
    const int alarms = gStyleMngr.HasStyleKind(mMngrIndex, kStateMarkStyle, 0);
    if (mCount == 0)
        return;
    int32_t last = mCount;
    if (HasDB() && mDB && mDB->HasFile())
        last = std::min(last, mDB->RecCount());
    for (int32_t n = 1; n <= last; ++n) {
        CHauObj* hau = Hau(*this, n);
        if (!hau)
            continue;
        if (n == 1 || styled)
            hau->SetupDrawTools();
        if (!hau->IsShown()) {
            if (alarms)
                DrawKnoAlarmMark(markMode, hau);
            continue;
        }
        if (DrawKnoAlarmMark(markMode, hau) != 0)
            continue;
        if (dots)
            (void)HcDevDrawDot(NULL_WIN, hau->mPos.IntX(), hau->mPos.IntY());
        else
            hau->DrawShape(0);
        if (drag && hau->Selected())
            hau->MarkSelected();
    }
}
