// Fortune's sweep line for the Voronoi diagram. The sites are swept in
// order of y, then x; the beach line is a doubly linked list of half
// edges found through a bucket hash over x, and the circle events wait in
// a priority queue hashed into buckets over y. Every edge is the line
// a x + b y = c (a or b is 1) with up to two end vertices; when both are
// known, or when the sweep ends, the edge is clipped to the box.
#include "SOURCE/styles/VoronoiGen.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

namespace {

enum VoronoiSide { kLeftSide = 0, kRightSide = 1 };

struct SweepSite {
    double x = 0;
    double y = 0;
    int no = -1;
};

struct SweepEdge {
    double a = 0;
    double b = 0;
    double c = 0;
    const SweepSite* ep[2] = {nullptr, nullptr};
    const SweepSite* reg[2] = {nullptr, nullptr};
    bool done = false;
};

struct HalfEdge {
    HalfEdge* left = nullptr;
    HalfEdge* right = nullptr;
    SweepEdge* edge = nullptr;
    bool deleted = false;
    int pm = kLeftSide;
    const SweepSite* vertex = nullptr;
    double ystar = 0;
    HalfEdge* pqNext = nullptr;
};

bool SiteBefore(const SweepSite& s, const SweepSite& t)
{
    return s.y < t.y || (s.y == t.y && s.x < t.x);
}

double SiteDist(const SweepSite& s, const SweepSite& t)
{
    return std::hypot(s.x - t.x, s.y - t.y);
}

int ClampBucket(double v, int size)
{
    if (!(v > 0))
        return 0;
    return v >= double(size - 1) ? size - 1 : int(v);
}

struct ClipBox {
    double minX, maxX, minY, maxY;
};

// One end of a clipped edge: its parameter t along the line and where it
// comes from (a vertex of the diagram, or a side of the box).
struct ClipEnd {
    double t;
    const SweepSite* vertex;
    bool onOtherAxis;
    double other;
};

class FortuneSweep {
public:
    FortuneSweep(std::vector<SweepSite> sites, const ClipBox& box, double minDist, std::vector<VoronoiEdge>& out)
        : mSites(std::move(sites)), mBox(box), mMinDist(minDist), mOut(out)
    {
    }
    void Run();

private:
    const SweepSite* NextSite() { return mNext < mSites.size() ? &mSites[mNext++] : nullptr; }
    SweepSite* NewVertex(double x, double y)
    {
        mVertices.push_back({x, y, -1});
        return &mVertices.back();
    }

    // Beach line.
    HalfEdge* NewHalf(SweepEdge* e, int pm);
    void InitBeach();
    HalfEdge* HashEntry(int b);
    HalfEdge* LeftBound(const SweepSite& p);
    static void Insert(HalfEdge* lb, HalfEdge* h);
    static void Delete(HalfEdge* h);
    const SweepSite* LeftReg(const HalfEdge* h) const;
    const SweepSite* RightReg(const HalfEdge* h) const;
    static bool RightOf(const HalfEdge* h, const SweepSite& p);

    // Circle events.
    int PqBucket(const HalfEdge* h);
    void PqInsert(HalfEdge* h, const SweepSite* v, double offset);
    void PqDelete(HalfEdge* h);
    bool PqEmpty() const { return mPqCount == 0; }
    SweepSite PqMin();
    HalfEdge* PqExtractMin();

    SweepEdge* Bisect(const SweepSite* s1, const SweepSite* s2);
    SweepSite* Intersect(const HalfEdge* h1, const HalfEdge* h2);
    void EndPoint(SweepEdge* e, int side, const SweepSite* s);
    void SiteEvent(const SweepSite* site);
    void CircleEvent();
    void Clip(SweepEdge* e);

    std::vector<SweepSite> mSites;
    size_t mNext = 0;
    ClipBox mBox;
    double mMinDist;
    std::vector<VoronoiEdge>& mOut;

    std::deque<SweepSite> mVertices;
    std::deque<SweepEdge> mEdges;
    std::deque<HalfEdge> mHalves;
    const SweepSite* mBottom = nullptr;
    double mXMin = 0, mDeltaX = 0, mYMin = 0, mDeltaY = 0;

    std::vector<HalfEdge*> mHash;
    HalfEdge* mLeftEnd = nullptr;
    HalfEdge* mRightEnd = nullptr;

    std::vector<HalfEdge> mPq;
    int mPqMin = 0;
    int mPqCount = 0;
};

HalfEdge* FortuneSweep::NewHalf(SweepEdge* e, int pm)
{
    mHalves.emplace_back();
    HalfEdge* h = &mHalves.back();
    h->edge = e;
    h->pm = pm;
    return h;
}

void FortuneSweep::InitBeach()
{
    double xMax = mSites.front().x;
    mXMin = xMax;
    for (const SweepSite& s : mSites) {
        mXMin = std::min(mXMin, s.x);
        xMax = std::max(xMax, s.x);
    }
    mDeltaX = xMax - mXMin;
    mYMin = mSites.front().y;
    mDeltaY = mSites.back().y - mYMin;
    const int root = int(std::sqrt(double(mSites.size() + 4)));
    mHash.assign(size_t(2 * root), nullptr);
    mPq.assign(size_t(4 * root), HalfEdge{});
    mLeftEnd = NewHalf(nullptr, kLeftSide);
    mRightEnd = NewHalf(nullptr, kLeftSide);
    mLeftEnd->right = mRightEnd;
    mRightEnd->left = mLeftEnd;
    mHash.front() = mLeftEnd;
    mHash.back() = mRightEnd;
}

HalfEdge* FortuneSweep::HashEntry(int b)
{
    if (b < 0 || b >= int(mHash.size()))
        return nullptr;
    HalfEdge* h = mHash[size_t(b)];
    if (h && h->deleted) {
        // The bucket pointed at a half edge that left the beach line.
        mHash[size_t(b)] = nullptr;
        return nullptr;
    }
    return h;
}

HalfEdge* FortuneSweep::LeftBound(const SweepSite& p)
{
    const int size = int(mHash.size());
    const int bucket = mDeltaX > 0 ? ClampBucket((p.x - mXMin) / mDeltaX * size, size) : 0;
    HalfEdge* h = HashEntry(bucket);
    for (int i = 1; !h; ++i) {
        h = HashEntry(bucket - i);
        if (!h)
            h = HashEntry(bucket + i);
    }
    if (h == mLeftEnd || (h != mRightEnd && RightOf(h, p))) {
        do
            h = h->right;
        while (h != mRightEnd && RightOf(h, p));
        h = h->left;
    } else {
        do
            h = h->left;
        while (h != mLeftEnd && !RightOf(h, p));
    }
    if (bucket > 0 && bucket < size - 1)
        mHash[size_t(bucket)] = h;
    return h;
}

void FortuneSweep::Insert(HalfEdge* lb, HalfEdge* h)
{
    h->left = lb;
    h->right = lb->right;
    lb->right->left = h;
    lb->right = h;
}

void FortuneSweep::Delete(HalfEdge* h)
{
    h->left->right = h->right;
    h->right->left = h->left;
    h->deleted = true;
}

const SweepSite* FortuneSweep::LeftReg(const HalfEdge* h) const
{
    if (!h->edge)
        return mBottom;
    return h->pm == kLeftSide ? h->edge->reg[kLeftSide] : h->edge->reg[kRightSide];
}

const SweepSite* FortuneSweep::RightReg(const HalfEdge* h) const
{
    if (!h->edge)
        return mBottom;
    return h->pm == kLeftSide ? h->edge->reg[kRightSide] : h->edge->reg[kLeftSide];
}

// Whether p lies right of the half edge's part of the beach line.
bool FortuneSweep::RightOf(const HalfEdge* h, const SweepSite& p)
{
    const SweepEdge* e = h->edge;
    const SweepSite* top = e->reg[kRightSide];
    const bool rightOfSite = p.x > top->x;
    if (rightOfSite && h->pm == kLeftSide)
        return true;
    if (!rightOfSite && h->pm == kRightSide)
        return false;
    bool above = false;
    if (e->a == 1.0) {
        const double dyp = p.y - top->y;
        const double dxp = p.x - top->x;
        bool fast = false;
        if ((!rightOfSite && e->b < 0.0) || (rightOfSite && e->b >= 0.0)) {
            above = dyp >= e->b * dxp;
            fast = above;
        } else {
            above = p.x + p.y * e->b > e->c;
            if (e->b < 0.0)
                above = !above;
            fast = !above;
        }
        if (!fast) {
            const double dxs = top->x - e->reg[kLeftSide]->x;
            above = e->b * (dxp * dxp - dyp * dyp) < dxs * dyp * (1.0 + 2.0 * dxp / dxs + e->b * e->b);
            if (e->b < 0.0)
                above = !above;
        }
    } else {
        const double yl = e->c - e->a * p.x;
        const double t1 = p.y - yl;
        const double t2 = p.x - top->x;
        const double t3 = yl - top->y;
        above = t1 * t1 > t2 * t2 + t3 * t3;
    }
    return h->pm == kLeftSide ? above : !above;
}

int FortuneSweep::PqBucket(const HalfEdge* h)
{
    const int size = int(mPq.size());
    const int bucket = mDeltaY > 0 ? ClampBucket((h->ystar - mYMin) / mDeltaY * size, size) : 0;
    mPqMin = std::min(mPqMin, bucket);
    return bucket;
}

void FortuneSweep::PqInsert(HalfEdge* h, const SweepSite* v, double offset)
{
    h->vertex = v;
    h->ystar = v->y + offset;
    HalfEdge* last = &mPq[size_t(PqBucket(h))];
    for (HalfEdge* next = last->pqNext;
         next && (h->ystar > next->ystar || (h->ystar == next->ystar && v->x > next->vertex->x));
         next = last->pqNext)
        last = next;
    h->pqNext = last->pqNext;
    last->pqNext = h;
    ++mPqCount;
}

void FortuneSweep::PqDelete(HalfEdge* h)
{
    if (!h->vertex)
        return;
    HalfEdge* last = &mPq[size_t(PqBucket(h))];
    while (last->pqNext != h)
        last = last->pqNext;
    last->pqNext = h->pqNext;
    --mPqCount;
    h->vertex = nullptr;
}

SweepSite FortuneSweep::PqMin()
{
    while (!mPq[size_t(mPqMin)].pqNext)
        ++mPqMin;
    const HalfEdge* first = mPq[size_t(mPqMin)].pqNext;
    return {first->vertex->x, first->ystar, -1};
}

HalfEdge* FortuneSweep::PqExtractMin()
{
    HalfEdge* first = mPq[size_t(mPqMin)].pqNext;
    mPq[size_t(mPqMin)].pqNext = first->pqNext;
    --mPqCount;
    return first;
}

// The perpendicular bisector of two sites.
SweepEdge* FortuneSweep::Bisect(const SweepSite* s1, const SweepSite* s2)
{
    mEdges.emplace_back();
    SweepEdge* e = &mEdges.back();
    e->reg[0] = s1;
    e->reg[1] = s2;
    const double dx = s2->x - s1->x;
    const double dy = s2->y - s1->y;
    e->c = s1->x * dx + s1->y * dy + (dx * dx + dy * dy) * 0.5;
    if (std::fabs(dx) > std::fabs(dy)) {
        e->a = 1.0;
        e->b = dy / dx;
        e->c /= dx;
    } else {
        e->b = 1.0;
        e->a = dx / dy;
        e->c /= dy;
    }
    return e;
}

// Where the bisectors of two neighbouring half edges meet, when that
// point lies on both of their beach-line parts.
SweepSite* FortuneSweep::Intersect(const HalfEdge* h1, const HalfEdge* h2)
{
    const SweepEdge* e1 = h1->edge;
    const SweepEdge* e2 = h2->edge;
    if (!e1 || !e2 || e1->reg[1] == e2->reg[1])
        return nullptr;
    const double d = e1->a * e2->b - e1->b * e2->a;
    if (-1.0e-10 < d && d < 1.0e-10)
        return nullptr;
    const double xi = (e1->c * e2->b - e2->c * e1->b) / d;
    const double yi = (e2->c * e1->a - e1->c * e2->a) / d;
    const bool firstLower = SiteBefore(*e1->reg[1], *e2->reg[1]);
    const HalfEdge* h = firstLower ? h1 : h2;
    const SweepEdge* e = firstLower ? e1 : e2;
    const bool rightOfSite = xi >= e->reg[1]->x;
    if ((rightOfSite && h->pm == kLeftSide) || (!rightOfSite && h->pm == kRightSide))
        return nullptr;
    return NewVertex(xi, yi);
}

void FortuneSweep::EndPoint(SweepEdge* e, int side, const SweepSite* s)
{
    e->ep[side] = s;
    if (e->ep[kRightSide - side])
        Clip(e);
}

void FortuneSweep::SiteEvent(const SweepSite* site)
{
    HalfEdge* lbnd = LeftBound(*site);
    HalfEdge* rbnd = lbnd->right;
    SweepEdge* e = Bisect(RightReg(lbnd), site);
    HalfEdge* bisector = NewHalf(e, kLeftSide);
    Insert(lbnd, bisector);
    if (SweepSite* p = Intersect(lbnd, bisector)) {
        PqDelete(lbnd);
        PqInsert(lbnd, p, SiteDist(*p, *site));
    }
    lbnd = bisector;
    bisector = NewHalf(e, kRightSide);
    Insert(lbnd, bisector);
    if (SweepSite* p = Intersect(bisector, rbnd))
        PqInsert(bisector, p, SiteDist(*p, *site));
}

void FortuneSweep::CircleEvent()
{
    HalfEdge* lbnd = PqExtractMin();
    HalfEdge* llbnd = lbnd->left;
    HalfEdge* rbnd = lbnd->right;
    HalfEdge* rrbnd = rbnd->right;
    const SweepSite* bot = LeftReg(lbnd);
    const SweepSite* top = RightReg(rbnd);
    const SweepSite* v = lbnd->vertex;
    EndPoint(lbnd->edge, lbnd->pm, v);
    EndPoint(rbnd->edge, rbnd->pm, v);
    Delete(lbnd);
    PqDelete(rbnd);
    Delete(rbnd);
    int pm = kLeftSide;
    if (bot->y > top->y) {
        std::swap(bot, top);
        pm = kRightSide;
    }
    SweepEdge* e = Bisect(bot, top);
    HalfEdge* bisector = NewHalf(e, pm);
    Insert(llbnd, bisector);
    EndPoint(e, kRightSide - pm, v);
    if (SweepSite* p = Intersect(llbnd, bisector)) {
        PqDelete(llbnd);
        PqInsert(llbnd, p, SiteDist(*p, *bot));
    }
    if (SweepSite* p = Intersect(bisector, rrbnd))
        PqInsert(bisector, p, SiteDist(*p, *bot));
}

void FortuneSweep::Run()
{
    if (mSites.size() < 2)
        return;
    InitBeach();
    mBottom = NextSite();
    const SweepSite* site = NextSite();
    for (;;) {
        SweepSite next{};
        if (!PqEmpty())
            next = PqMin();
        if (site && (PqEmpty() || SiteBefore(*site, next))) {
            SiteEvent(site);
            site = NextSite();
        } else if (!PqEmpty()) {
            CircleEvent();
        } else {
            break;
        }
    }
    // What is left on the beach line runs to infinity on at least one side.
    for (HalfEdge* h = mLeftEnd->right; h != mRightEnd; h = h->right)
        Clip(h->edge);
}

// The part of the edge inside the box. The edge is parametrised by y
// when a is 1 and by x otherwise; ends at vertices keep the vertices'
// exact coordinates, ends on the box lie exactly on its side.
void FortuneSweep::Clip(SweepEdge* e)
{
    if (e->done)
        return;
    e->done = true;
    if (SiteDist(*e->reg[0], *e->reg[1]) < mMinDist)
        return;
    const bool byY = e->a == 1.0;
    const double k = byY ? e->b : e->a;
    const double tMin = byY ? mBox.minY : mBox.minX;
    const double tMax = byY ? mBox.maxY : mBox.maxX;
    const double oMin = byY ? mBox.minX : mBox.minY;
    const double oMax = byY ? mBox.maxX : mBox.maxY;
    // The end with the smaller parameter.
    const bool swapEnds = byY && e->b >= 0.0;
    const SweepSite* s1 = e->ep[swapEnds ? 1 : 0];
    const SweepSite* s2 = e->ep[swapEnds ? 0 : 1];
    constexpr double kInf = std::numeric_limits<double>::infinity();
    ClipEnd lo{s1 ? (byY ? s1->y : s1->x) : -kInf, s1, false, 0};
    ClipEnd hi{s2 ? (byY ? s2->y : s2->x) : kInf, s2, false, 0};
    if (lo.t < tMin)
        lo = {tMin, nullptr, false, 0};
    if (hi.t > tMax)
        hi = {tMax, nullptr, false, 0};
    if (k == 0) {
        if (e->c < oMin || e->c > oMax)
            return;
    } else {
        // other = c - k t stays within oMin..oMax for t between these.
        ClipEnd atMax{(e->c - oMax) / k, nullptr, true, oMax};
        ClipEnd atMin{(e->c - oMin) / k, nullptr, true, oMin};
        if (atMax.t > atMin.t)
            std::swap(atMax, atMin);
        if (lo.t < atMax.t)
            lo = atMax;
        if (hi.t > atMin.t)
            hi = atMin;
    }
    if (!(lo.t < hi.t))
        return;
    auto point = [&](const ClipEnd& end, double& x, double& y) {
        if (end.vertex) {
            x = end.vertex->x;
            y = end.vertex->y;
            return;
        }
        const double other = end.onOtherAxis ? end.other : e->c - k * end.t;
        x = byY ? other : end.t;
        y = byY ? end.t : other;
    };
    VoronoiEdge out;
    point(lo, out.x1, out.y1);
    point(hi, out.x2, out.y2);
    out.site1 = e->reg[0]->no;
    out.site2 = e->reg[1]->no;
    mOut.push_back(out);
}

} // namespace

void VoronoiDiagramGenerator::GenerateVoronoi(const double* x, const double* y, const int* siteNos, int count,
                                              double minX, double maxX, double minY, double maxY, double minDist)
{
    mEdges.clear();
    mCursor = 0;
    std::vector<SweepSite> sites;
    sites.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        sites.push_back({x[i], y[i], siteNos[i]});
    std::stable_sort(sites.begin(), sites.end(), SiteBefore);
    // A repeated site has no bisector with its twin.
    sites.erase(std::unique(sites.begin(), sites.end(),
                            [](const SweepSite& s, const SweepSite& t) { return s.x == t.x && s.y == t.y; }),
                sites.end());
    FortuneSweep(std::move(sites), ClipBox{minX, maxX, minY, maxY}, minDist, mEdges).Run();
}

bool VoronoiDiagramGenerator::GetNextEdge(double& x1, double& y1, double& x2, double& y2, int& site1, int& site2)
{
    if (mCursor >= mEdges.size())
        return false;
    const VoronoiEdge& e = mEdges[mCursor++];
    x1 = e.x1;
    y1 = e.y1;
    x2 = e.x2;
    y2 = e.y2;
    site1 = e.site1;
    site2 = e.site2;
    return true;
}
