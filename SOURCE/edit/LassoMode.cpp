// The lasso: a free-hand outline, or the outline of the one selected
// polygon, selects the objects inside it. The outline is rasterised into
// one crossing per unit step along the axis it travels less along, sorted
// by that axis, which the object arrays' inside test reads column by
// column or row by row.
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/XorShapes.h"
#include "SOURCE/edit/FixedModes.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/MenuItems.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace {

constexpr int kTxtNoLassoMemory = 1311;
constexpr int kLassoCmd = 20221;
// The room of a free-hand outline, and the points an edge of a polygon
// gives at most.
constexpr size_t kLassoRoom = 10000;
constexpr int kPointsPerEdge = 10;

int ClampScreen(double v)
{
    return int(std::lround(std::clamp(v, -32768.0, 32767.0)));
}

// Shell sort of keys[1..n] with others carried along, gaps 1, 4, 13, ...
void SortByKeys(int* keys, int* others, int n)
{
    int gap = 1;
    while (3 * gap + 1 <= n)
        gap = 3 * gap + 1;
    for (; gap >= 1; gap /= 3)
        for (int i = gap + 1; i <= n; ++i) {
            const int k = keys[i];
            const int o = others[i];
            int j = i;
            for (; j > gap && keys[j - gap] > k; j -= gap) {
                keys[j] = keys[j - gap];
                others[j] = others[j - gap];
            }
            keys[j] = k;
            others[j] = o;
        }
}

// The single selected polygon, or null.
CPolObj* SelectedPolygon()
{
    if (!gNetzMngr || !IsSingleSelect())
        return nullptr;
    CKyxObjArr* polygons = gNetzMngr->Obj(POLYGONMNGR);
    for (int n = 1; polygons && n <= polygons->Count(); ++n) {
        auto* pol = dynamic_cast<CPolObj*>(polygons->GetObj(n));
        if (pol && pol->Selected())
            return pol;
    }
    return nullptr;
}

} // namespace

long LassoStepSum(const int* v, int count)
{
    long sum = 0;
    for (int i = 0; i < count; ++i)
        sum += std::labs(long(v[(i + 1) % count]) - v[i]);
    return sum;
}

int LassoScansAlongX(const int* x, const int* y, int count)
{
    return LassoStepSum(x, count) < LassoStepSum(y, count) ? 1 : 0;
}

long LassoScanLength(const int* x, const int* y, int count)
{
    return std::min(LassoStepSum(x, count), LassoStepSum(y, count));
}

int GetLassoLine(const int* scan, const int* other, int count, int* keys, int* others, int capacity)
{
    if (count < 1 || capacity < 2)
        return -1;
    int k = 1;
    keys[1] = scan[0];
    others[1] = other[0];
    for (int i = 0; i < count; ++i) {
        const int a = i;
        const int b = (i + 1) % count;
        const int steps = std::abs(scan[b] - scan[a]);
        if (steps == 0)
            continue;
        // Each segment gives its end but not its start, which the segment
        // before gave; the closing segment ends at the first point.
        const int last = i == count - 1 ? steps - 1 : steps;
        const int dir = scan[b] > scan[a] ? 1 : -1;
        for (int s = 1; s <= last; ++s) {
            if (++k >= capacity) {
                AssertFailed("k < DestX.Count()", __FILE__, __LINE__);
                return -1;
            }
            keys[k] = scan[a] + dir * s;
            // The other coordinate is interpolated along the segment.
            others[k] = other[a] + int(std::lround(double(other[b] - other[a]) * s / steps));
        }
    }
    TraceMsg(2, "GetLassoLine, %s %d, Anz = %d, PntNum = %d\n", __FILE__, __LINE__, count, k);
    SortByKeys(keys, others, k);
    TraceMsg(2, "GetLassoLine, %s %d\n", __FILE__, __LINE__);
    return k;
}

bool CLassoMode::AllocOutline(size_t n)
{
    try {
        mLassoX.assign(n, 0);
        mLassoY.assign(n, 0);
    } catch (const std::bad_alloc&) {
        FreeOutline();
        MessageDlogTxt(kTxtNoLassoMemory);
        return false;
    }
    mLassoCount = 0;
    return true;
}

void CLassoMode::FreeOutline()
{
    mLassoX = {};
    TraceMsg(2, "CLassoMode::MouseUp, %s %d\n", __FILE__, __LINE__);
    mLassoY = {};
    TraceMsg(2, "CLassoMode::MouseUp, %s %d\n", __FILE__, __LINE__);
    mLassoCount = 0;
    mLassoActive = 0;
}

void CLassoMode::AddOutlinePoint(int x, int y)
{
    if (size_t(mLassoCount) >= mLassoX.size())
        return;
    mLassoX[size_t(mLassoCount)] = x;
    mLassoY[size_t(mLassoCount)] = y;
    ++mLassoCount;
}

int CLassoMode::OutlineOfPolygon(CPolObj& pol)
{
    const int32_t n = pol.Count();
    if (n < 1 || !pol.PntPos(pol.Start())) {
        AssertFailed("! pol.End()", __FILE__, __LINE__);
        return -1;
    }
    // Every edge gives at most 10 points: the room follows the polygon.
    if (!AllocOutline(size_t(n + 1) * kPointsPerEdge + 1))
        return -1;
    const CWorldPoint* prev = pol.PntPos(pol.Start());
    for (int32_t i = 1; i <= n; ++i) {
        const CWorldPoint* cur = pol.PntPos(pol.Start() + (i % n));
        if (!cur) {
            AssertFailed("! pol.End()", __FILE__, __LINE__);
            return -1;
        }
        const double dx = cur->IntX() - prev->IntX();
        const double dy = cur->IntY() - prev->IntY();
        const int o = int(std::lround(std::hypot(dx, dy)));
        if (o == 0) {
            AddOutlinePoint(cur->IntX(), cur->IntY());
        } else {
            const int t = std::min(o, kPointsPerEdge);
            const int step = o / t;
            for (int j = 0; j < t; ++j)
                AddOutlinePoint(ClampScreen(prev->IntX() + j * step * dx / o),
                                ClampScreen(prev->IntY() + j * step * dy / o));
        }
        prev = cur;
    }
    return 0;
}

int CLassoMode::StartMode()
{
    CPolObj* pol = SelectedPolygon();
    if (!pol)
        return COpMode::StartMode();
    mFromPolygon = 1;
    if (OutlineOfPolygon(*pol) == 0 && mLassoCount > 0) {
        mDragging = 1;
        (void)MouseUp(CWorldPoint(mLassoX[0], mLassoY[0]), nullptr);
    } else {
        FreeOutline();
    }
    mFromPolygon = 0;
    return -1; // the selection is made; the mode does not stay current
}

int CLassoMode::MouseDown(const CWorldPoint&, EVENT* ev)
{
    if (!AllocOutline(kLassoRoom))
        return 0;
    const bool control = ev ? ev->v.mouse.control != 0 : mControl != 0;
    if (GetIsSelect() && !control && gNetzMngr) {
        gNetzMngr->SelectAll(1, 0, 0, 0);
        SetIsSelect(0);
    }
    mLassoActive = 1;
    mDragging = 0;
    return 0;
}

int CLassoMode::MouseMove(const CWorldPoint& pnt, EVENT*)
{
    if (!mButton || !mLassoActive)
        return 0;
    AddOutlinePoint(pnt.IntX(), pnt.IntY());
    if (mLassoCount >= 2)
        DrawXorLine(mLassoX[size_t(mLassoCount - 2)], mLassoY[size_t(mLassoCount - 2)], pnt.IntX(), pnt.IntY());
    // The outline keeps its first points; the rest of the gesture adds
    // nothing.
    if (mLassoCount >= kLassoPoints)
        mLassoActive = 0;
    mDragging = 1;
    return 0;
}

void CLassoMode::DrawOutline() const
{
    for (int i = 1; i < mLassoCount; ++i)
        DrawXorLine(mLassoX[size_t(i - 1)], mLassoY[size_t(i - 1)], mLassoX[size_t(i)], mLassoY[size_t(i)]);
}

int CLassoMode::SelectInside()
{
    const int* x = mLassoX.data();
    const int* y = mLassoY.data();
    const int n = mLassoCount;
    int l = x[0], r = x[0], b = y[0], t = y[0];
    for (int i = 0; i < n; ++i) {
        l = std::min(l, x[i]);
        r = std::max(r, x[i]);
        b = std::min(b, y[i]);
        t = std::max(t, y[i]);
    }
    // The outline is scanned along the axis it travels less along, which
    // gives the fewer crossings.
    const int alongX = LassoScansAlongX(x, y, n);
    TraceMsg(1, alongX ? "Lasso wird nach X-Werten bereinigt\n" : "Lasso wird nach Y-Werten bereinigt\n");
    const long scanLength = LassoScanLength(x, y, n);
    std::vector<int> keys, others;
    try {
        keys.assign(size_t(scanLength) + 5, 0);
        others.assign(size_t(scanLength) + 5, 0);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return -1;
    }
    const int crossings = alongX ? GetLassoLine(x, y, n, keys.data(), others.data(), int(keys.size()))
                                 : GetLassoLine(y, x, n, keys.data(), others.data(), int(keys.size()));
    // The drawn outline goes before the selection marks come.
    if (!mFromPolygon) {
        DrawOutline();
        DrawXorLine(x[n - 1], y[n - 1], x[0], y[0]);
    }
    mLassoCount = 0;
    mLassoActive = 0;
    mDragging = 0;
    if (crossings > 0 && gNetzMngr)
        gNetzMngr->SelectLasso(keys.data(), others.data(), crossings, l, t, r, b, alongX);
    return 0;
}

int CLassoMode::MouseUp(const CWorldPoint&, EVENT*)
{
    if (mDragging && mLassoCount > 0) {
        if (!mFromPolygon)
            DrawXorLine(mLassoX[size_t(mLassoCount - 1)], mLassoY[size_t(mLassoCount - 1)], mLassoX[0], mLassoY[0]);
        (void)SelectInside();
    }
    FreeOutline();
    mDragging = 0;
    RefreshEdiWins();
    if (!mFromPolygon)
        SetOpMode(d_None);
    return 0;
}

void SetLassoMenuTitle(WINDOW win)
{
    char text[256] = {};
    LoadResString(kLassoCmd, text, sizeof text);
    std::string title = text;
    if (CPolObj* pol = IsNetworkOpen() ? SelectedPolygon() : nullptr) {
        char desc[256] = {};
        char both[600] = {};
        std::snprintf(both, sizeof both, "%s (%s)", text, pol->Describe(desc));
        title = both;
    }
    SetMenuItemTitle(win, kLassoCmd, title.c_str());
}
