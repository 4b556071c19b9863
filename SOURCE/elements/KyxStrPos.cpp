// Positions on links: the shared part record, the parts of a link, the
// distance of a point to a part, the nearest position along a link in
// percent, the part at a percentage, the hit tests and lengths of a link,
// and the leader lines between two boxes.
#include "SOURCE/elements/StrPartGeom.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/DevLines.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr const char* kSrc = "KYXSTR";
constexpr int kMaxParts = 1024;

StrPartGeom sgShared;
// A reset asked for by a thread other than the interface thread.
std::atomic<bool> sgResetAsked{false};
// Counts the resets; the record of another thread forgets its link when
// a reset came since its last use.
std::atomic<unsigned> sgResets{0};

// The record of a thread other than the interface thread (the print
// thread draws the plan): kept between its calls like the shared one.
struct ThreadRecord {
    StrPartGeom rec;
    unsigned resetsSeen = 0;
};

double Dist(double ax, double ay, double bx, double by)
{
    return std::hypot(bx - ax, by - ay);
}

} // namespace

int gLastArrowLen = 0;

StrPartGeom& SharedStrPartGeom()
{
    if (!IsApplThread()) {
        thread_local ThreadRecord own;
        if (const unsigned resets = sgResets.load(); own.resetsSeen != resets) {
            own.rec.mCached = nullptr;
            own.resetsSeen = resets;
        }
        return own.rec;
    }
    if (sgResetAsked.exchange(false))
        sgShared.mCached = nullptr;
    return sgShared;
}

void ResetStrPartCache()
{
    ++sgResets;
    if (IsApplThread())
        sgShared.mCached = nullptr;
    else
        sgResetAsked = true;
}

int StrBendCount(CStrObj* link)
{
    auto* kni = dynamic_cast<CStrKniObj*>(link);
    return kni ? kni->CountKnis() : 0;
}

int StrPartSelect(StrPartGeom* rec, CStrObj* link, int part, CCoreGraficObj* from)
{
    rec->mPart = 0;
    if (part < 0) {
        InternalError("Part >= 0", part, kSrc, __LINE__);
        return -1;
    }
    auto* kni = dynamic_cast<CStrKniObj*>(link);
    const int count = StrBendCount(link);
    if (!from && count <= 0) {
        StrPartSetEnds(rec, link);
        rec->mCached = nullptr;
        return 0;
    }
    // The part starts at its bend (the n-th, or the one given) and runs to
    // the next bend that is not inactive, or to the end.
    auto* start = dynamic_cast<CKniObj*>(from);
    if (!start && part >= 1) {
        start = kni ? kni->FirstKni() : nullptr;
        for (int i = 1; i < part && start; ++i)
            start = dynamic_cast<CKniObj*>(start->Next());
        if (!start) {
            AssertFailed("theKni", kSrc, __LINE__);
            return 0;
        }
    }
    const CWorldPoint* a = start ? &start->mPos : link->StartPos(0);
    auto* end = start ? dynamic_cast<CKniObj*>(start->Next()) : (kni ? kni->FirstKni() : nullptr);
    for (int i = 0; end && end->IsInactive() && i <= count; ++i)
        end = dynamic_cast<CKniObj*>(end->Next());
    const CWorldPoint* b = end && end->IsInactive() == 0 ? &end->mPos : link->EndPos(0);
    rec->mX1d = a ? double(float(a->x)) : 0;
    rec->mY1d = a ? double(float(a->y)) : 0;
    rec->mX2d = b ? double(float(b->x)) : 0;
    rec->mY2d = b ? double(float(b->y)) : 0;
    rec->mPart = part;
    rec->mCached = nullptr;
    return from ? 65535 : count + 1;
}

namespace {

// Cuts the end (x, y) of a part at node's symbol box when the node is
// shown, its rectangle does not hold the whole part and holds the end.
void CutAtNode(StrPartGeom* rec, CCoreGraficObj* obj, bool atStart)
{
    auto* node = dynamic_cast<CCorePntObj*>(obj);
    if (!node || !node->IsShown())
        return;
    float r[4];
    node->CalcRect(r);
    const double lx = std::min(rec->mX1d, rec->mX2d) + 1, hx = std::max(rec->mX1d, rec->mX2d) - 1;
    const double ly = std::min(rec->mY1d, rec->mY2d) + 1, hy = std::max(rec->mY1d, rec->mY2d) - 1;
    const bool holdsPart = r[0] <= lx && r[2] >= hx && r[1] <= ly && r[3] >= hy;
    double& x = atStart ? rec->mX1d : rec->mX2d;
    double& y = atStart ? rec->mY1d : rec->mY2d;
    const bool holdsEnd = r[0] <= x && x <= r[2] && r[1] <= y && y <= r[3];
    if (holdsPart || !holdsEnd)
        return;
    ClipToSymbolBox(node, &x, &y, atStart ? rec->mUx : -rec->mUx, atStart ? rec->mUy : -rec->mUy);
}

} // namespace

StrPartGeom* StrPartSetClipped(StrPartGeom* rec, CStrObj* link, int part, int clipMode, CCoreGraficObj* from)
{
    rec->mPart = 0;
    if (!from && StrBendCount(link) <= 0)
        return StrPartSetStr(rec, link, clipMode);
    StrPartSelect(rec, link, part, from);
    StrPartCalcGeom(rec);
    if (rec->mLen > 1) {
        CutAtNode(rec, link->StartKno(), true);
        CutAtNode(rec, link->EndKno(), false);
    }
    StrPartFinish(rec, link, clipMode);
    rec->mCached = link;
    return rec;
}

double StrPartDistToPoint(const StrPartGeom* rec, const CWorldPoint& p, CWorldPoint* foot)
{
    const double ax = rec->mX1d, ay = rec->mY1d, bx = rec->mX2d, by = rec->mY2d;
    const double len = rec->mLen;
    if (len == 0) {
        if (foot)
            foot->SetDev(ax, ay);
        return Dist(p.x, p.y, ax, ay);
    }
    const double ux = rec->mUx, uy = rec->mUy;
    // Signed distance from the line; the foot lies that far along the
    // normal (uy, -ux).
    const double h = (p.y - ay) * ux - (p.x - ax) * uy;
    const double fx = p.x + h * uy;
    const double fy = p.y - h * ux;
    const double dx = bx - ax, dy = by - ay;
    const bool xCounts = std::fabs(dx) / len >= 0.01;
    const bool yCounts = std::fabs(dy) / len >= 0.01;
    const bool sameSide = (xCounts && (fx - ax) * dx >= 0) || (yCounts && (fy - ay) * dy >= 0);
    if (Dist(fx, fy, ax, ay) <= len && sameSide) {
        if (foot)
            foot->SetDev(fx, fy);
        return std::fabs(h);
    }
    const bool nearStart = std::fabs(fx - bx) > std::fabs(fx - ax) || std::fabs(fy - by) > std::fabs(fy - ay);
    const double ex = nearStart ? ax : bx;
    const double ey = nearStart ? ay : by;
    if (foot)
        foot->SetDev(ex, ey);
    return Dist(p.x, p.y, ex, ey);
}

void StrPartClampPoint(const StrPartGeom* rec, CWorldPoint* p)
{
    const double x0 = std::min(rec->mX1d, rec->mX2d), x1 = std::max(rec->mX1d, rec->mX2d);
    const double y0 = std::min(rec->mY1d, rec->mY2d), y1 = std::max(rec->mY1d, rec->mY2d);
    const double x = std::clamp(p->x, x0, x1);
    const double y = std::clamp(p->y, y0, y1);
    const double l = Dist(rec->mX1d, rec->mY1d, x, y);
    p->SetDev(std::clamp(rec->mX1d + l * rec->mUx, x0, x1), std::clamp(rec->mY1d + l * rec->mUy, y0, y1));
}

void ForEachDrawnPart(CStrObj* link, const std::function<bool(int, CKniObj*)>& fn)
{
    auto* kni = dynamic_cast<CStrKniObj*>(link);
    if (!kni || kni->CountKnis() <= 0) {
        fn(0, nullptr);
        return;
    }
    for (CKniIter it(kni); it.More(); it.Next())
        if (kni->IsPartVisible(it.Index(), it.Bend()) && !fn(it.Index(), it.Bend()))
            return;
}

double StrPartNearestPos(StrPartGeom* rec, CStrObj* link, const CWorldPoint& p, int* part, CWorldPoint* foot)
{
    double best = 1e20;
    double total = 0;
    double pos = 0;
    int bestPart = 0;
    CKniObj* bestBend = nullptr;
    ForEachDrawnPart(link, [&](int i, CKniObj* bend) {
        StrPartSelect(rec, link, i, bend);
        StrPartCalcGeom(rec);
        CWorldPoint f;
        const double d = StrPartDistToPoint(rec, p, &f);
        if (d < best) {
            best = d;
            if (foot)
                *foot = f;
            pos = Dist(rec->mX1d, rec->mY1d, f.x, f.y) + total;
            bestPart = i;
            bestBend = bend;
        }
        total += rec->mLen;
        return true;
    });
    StrPartSetClipped(rec, link, bestPart, 1, bestBend);
    rec->mPart = bestPart;
    if (part)
        *part = bestPart;
    return total == 0 ? 0 : std::clamp(pos / total * 100, 0.0, 100.0);
}

float CStrObj::NearestPosPercent(const CWorldPoint& p, int* part, CWorldPoint* foot)
{
    StrPartGeom rec{};
    return float(StrPartNearestPos(&rec, this, p, part, foot));
}

int PartAtPercent(const float* lens, int count, float percent, float* from, float* to)
{
    double total = 0;
    int longest = 0;
    for (int i = 0; i < count; ++i) {
        total += lens[i];
        if (lens[i] > lens[longest])
            longest = i;
    }
    const auto span = [&](int n) {
        double start = 0;
        for (int i = 0; i < n; ++i)
            start += lens[i];
        if (from)
            *from = total > 0 ? float(start / total * 100) : 0;
        if (to)
            *to = total > 0 ? float((start + lens[n]) / total * 100) : 0;
        return n;
    };
    if (count <= 0)
        return 0;
    if (percent <= 0 || total == 0)
        return span(longest);
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += lens[i];
        if (sum > percent / 100.0 * total)
            return span(i);
    }
    // 100 % or more: the last part, never one past it.
    return span(count - 1);
}

int StrPartAtPercent(CStrObj* link, float percent, float* from, float* to)
{
    if (StrBendCount(link) <= 0) {
        AssertFailed("nextKni = FirstKni()", kSrc, __LINE__);
        return 0;
    }
    std::vector<float> lens;
    std::vector<int> numbers;
    StrPartGeom rec{};
    ForEachDrawnPart(link, [&](int i, CKniObj* bend) {
        StrPartSetClipped(&rec, link, i, 1, bend);
        lens.push_back(rec.mLen);
        numbers.push_back(i);
        return lens.size() < size_t(kMaxParts);
    });
    const int k = PartAtPercent(lens.data(), int(lens.size()), percent, from, to);
    return k >= 0 && k < int(numbers.size()) ? numbers[size_t(k)] : 0;
}

void LeaderQuadrant(StrPartGeom* rec)
{
    const double x1 = rec->mX1d, y1 = rec->mY1d, x2 = rec->mX2d, y2 = rec->mY2d;
    if (x1 <= x2 && y1 <= y2)
        rec->mQuadrant = 0;
    else if (x1 >= x2 && y1 <= y2)
        rec->mQuadrant = 1;
    else if (x1 >= x2 && y1 >= y2)
        rec->mQuadrant = 2;
    else
        rec->mQuadrant = 3;
    const bool vertical = std::fabs(x2 - x1) - (rec->mBoxW1 + rec->mBoxW2) > std::fabs(y2 - y1) - (rec->mBoxH1 + rec->mBoxH2);
    static constexpr int kVertical[4] = {3, 2, 2, 3};
    static constexpr int kHorizontal[4] = {0, 0, 1, 1};
    rec->mSide = vertical ? kVertical[rec->mQuadrant] : kHorizontal[rec->mQuadrant];
}

void LeaderPullStart(StrPartGeom* rec)
{
    switch (rec->mSide) {
    case 0: rec->mY1d += rec->mBoxH1; break;
    case 1: rec->mY1d -= rec->mBoxH1; break;
    case 2: rec->mX1d -= rec->mBoxW1; break;
    default: rec->mX1d += rec->mBoxW1; break;
    }
}

void LeaderPullEnd(StrPartGeom* rec)
{
    switch (rec->mSide) {
    case 0: rec->mY2d -= rec->mBoxH2; break;
    case 1: rec->mY2d += rec->mBoxH2; break;
    case 2: rec->mX2d += rec->mBoxW2; break;
    default: rec->mX2d -= rec->mBoxW2; break;
    }
}

void DrawLeader(StrPartGeom* rec)
{
    LeaderQuadrant(rec);
    LeaderPullStart(rec);
    LeaderPullEnd(rec);
    DrawDevRect(rec->mX1d, rec->mY1d, rec->mX2d, rec->mY2d);
}

void DrawLeaderToPoint(StrPartGeom* rec, const CWorldPoint& p, int w2, int h2, CCorePntObj* obj)
{
    if (!rec || !obj)
        return;
    rec->mX1d = obj->mPos.IntX();
    rec->mY1d = obj->mPos.IntY();
    rec->mBoxW1 = obj->SymWidth();
    rec->mBoxH1 = obj->SymHeight();
    rec->mX2d = p.IntX();
    rec->mY2d = p.IntY();
    rec->mBoxW2 = w2;
    rec->mBoxH2 = h2;
    DrawLeader(rec);
}

void DrawMeterLeader(CCorePntObj* meter, CCorePntObj* obj)
{
    if (!meter || !obj)
        return;
    StrPartGeom rec{};
    rec.mX1d = double(float(meter->mPos.x));
    rec.mY1d = double(float(meter->mPos.y));
    rec.mBoxW1 = meter->SymWidth();
    rec.mBoxH1 = meter->SymHeight();
    rec.mX2d = double(float(obj->mPos.x));
    rec.mY2d = double(float(obj->mPos.y));
    rec.mBoxW2 = obj->SymWidth();
    rec.mBoxH2 = obj->SymHeight();
    DrawLeader(&rec);
}

int CStrObj::IsPointInRect(const CWorldPoint* p)
{
    if (!p)
        return 0;
    StrPartGeom rec{};
    StrPartSetStr(&rec, this, 0);
    if (StrPartDistToPoint(&rec, *p, nullptr) > gOptn.SearchWStr)
        return 0;
    // The caller finds the hit part in the shared record.
    if (IsApplThread())
        SharedStrPartGeom() = rec;
    return 1;
}

int CStrObj::CrossesBand(int yMax, int yMin, int xMin, int xMax)
{
    StrPartGeom rec{};
    StrPartSetStr(&rec, this, 0);
    return StrPartCrossesBand(rec, yMax, yMin, xMin, xMax);
}

int StrPartCrossesBand(const StrPartGeom& rec, int yMax, int yMin, int xMin, int xMax)
{
    const bool swap = rec.mX1 > rec.mX2;
    const double ax = swap ? rec.mX2 : rec.mX1, ay = swap ? rec.mY2 : rec.mY1;
    const double bx = swap ? rec.mX1 : rec.mX2, by = swap ? rec.mY1 : rec.mY2;
    if (bx < xMin || ax > xMax || (ay < yMin && by < yMin) || (ay > yMax && by > yMax))
        return 0;
    if (ax == bx || ay == by)
        return 1;
    const double m = (by - ay) / (bx - ax);
    const double o = ay - m * ax;
    const auto between = [](double v, double lo, double hi) { return v > lo && v < hi; };
    if (between(m * xMin + o, yMin, yMax) || between(m * xMax + o, yMin, yMax))
        return 1;
    const double m2 = (bx - ax) / (by - ay);
    const double o2 = ax - m2 * ay;
    return between(m2 * yMin + o2, xMin, xMax) || between(m2 * yMax + o2, xMin, xMax) ? 1 : 0;
}

float CStrObj::PixLength()
{
    StrPartGeom& rec = SharedStrPartGeom();
    StrPartSetStr(&rec, this, 1);
    return rec.mLen;
}

int CStrObj::SymbolSpace()
{
    return DevInt(SharedStrPartGeom().mLen);
}

int CStrObj::TextSpace()
{
    const int r = SymbolSpace();
    const int a = gOptnGraf.StrArrowCenter ? 0 : gLastArrowLen + gLastArrowLen / 2;
    const int c = 4 * gSize.CharWidth;
    return std::max(1, r - std::max(a, c));
}

namespace {

// Whether the point (scan, other) lies inside the lasso: over the run of
// keys equal to scan, the crossings below other and those at or above it
// are both odd in number.
bool InsideLasso(int scan, int other, int count, const int* keys, const int* crossings)
{
    const auto at = [&](const int* list, int i) {
        if (i < 1 || i > count) {
            AssertFailed(i < 1 ? "i >= 0" : "i < mCount", kSrc, __LINE__);
            return 0;
        }
        return list[i];
    };
    int i = 1;
    while (i <= count && at(keys, i) != scan)
        ++i;
    int below = 0;
    int above = 0;
    for (; i <= count && at(keys, i) == scan; ++i)
        (at(crossings, i) < other ? below : above)++;
    return below % 2 == 1 && above % 2 == 1;
}

} // namespace

int PointInLasso(const CWorldPoint& p, int byColumns, int count, const int* X, const int* Y)
{
    const int scan = byColumns ? p.IntX() : p.IntY();
    const int other = byColumns ? p.IntY() : p.IntX();
    return InsideLasso(scan, other, count, X, Y) ? 1 : 0;
}

int CStrObj::CornerInPolygon(int byColumns, int count, const int* X, const int* Y)
{
    for (const CWorldPoint* p : {StartPos(0), EndPos(0)})
        if (p && PointInLasso(*p, byColumns, count, X, Y))
            return 1;
    return 0;
}
