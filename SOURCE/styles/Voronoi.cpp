// The Voronoi areas of a manager's objects: the sites are the objects'
// view positions (one per integer position), the diagram is clipped to the
// view rectangle, and each object's area is put together from the edges
// around its site, turned counter-clockwise and joined along the view's
// sides and corners where the area meets them.
#include "SOURCE/styles/Voronoi.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/styles/Style.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/styles/VoronoiGen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <new>
#include <unordered_set>

namespace {

constexpr int kTxtNoMemory = 1311;
constexpr int kTxtBuildingAreas = 3465;
constexpr int kVoronoiKind = 13;
// Sites closer together than this get no edge between them.
constexpr double kMinSiteDist = 1.0;
// Colour-map index of each colour number of a filled area.
constexpr std::array<int, 16> kAreaColourIndex = {1, 0, 9, 4, 15, 6, 3, 13, 10, 2, 5, 7, 8, 11, 12, 14};

struct VoronoiBox {
    double l = 0, b = 0, r = 0, t = 0;
};

// The module's state: the one diagram, its manager, box and sites, and
// what its areas are drawn with.
struct VoronoiState {
    std::unique_ptr<VoronoiDiagramGenerator> gen;
    int16_t mngr = 0;
    int32_t pen = 0;
    const std::vector<uint8_t>* colourNos = nullptr;
    const std::vector<int32_t>* rgbColours = nullptr;
    VoronoiBox box;
    // The site position of every array number (index 0 unused).
    std::vector<VoronoiPoint> sitePos;
    std::vector<char> isSite;
};

// The state lives for the whole run and is never destroyed: styles that
// the style manager destroys at exit still ask it about their colours.
VoronoiState& VoronoiModule()
{
    static VoronoiState* const state = new VoronoiState;
    return *state;
}

// Vertices where more than three areas meet are computed once per pair of
// edges and may differ in the last bits: points this close are one.
double PointTolerance(const VoronoiBox& box)
{
    return 1e-9 * std::max(1.0, (box.r - box.l) + (box.t - box.b));
}

bool SamePoint(const VoronoiPoint& p, const VoronoiPoint& q, double eps)
{
    return std::fabs(p.x - q.x) <= eps && std::fabs(p.y - q.y) <= eps;
}

// 0 to 360 counter-clockwise from the positive x axis, monotonic in the
// true angle but without trigonometry.
double PseudoAngle(double dx, double dy)
{
    if (dx == 0 && dy == 0)
        return 0;
    double t = dy / (std::fabs(dx) + std::fabs(dy));
    if (dx < 0)
        t = 2 - t;
    else if (dy < 0)
        t = 4 + t;
    return t * 90;
}

struct OrientedEdge {
    double angle;
    VoronoiPoint from;
    VoronoiPoint to;
};

// The edge turned so that it runs counter-clockwise round the site.
OrientedEdge OrientRound(const VoronoiPoint& site, const VoronoiEdge& e)
{
    const double a1 = PseudoAngle(e.x1 - site.x, e.y1 - site.y);
    const double a2 = PseudoAngle(e.x2 - site.x, e.y2 - site.y);
    bool keep = false;
    if (a1 <= a2)
        keep = !(a1 < 180 && a2 > 180 && a2 - a1 > a1 - (a2 - 360));
    else
        keep = a2 < 180 && a1 > 180 && a1 - a2 > a2 - (a1 - 360);
    const VoronoiPoint p{e.x1, e.y1}, q{e.x2, e.y2};
    return keep ? OrientedEdge{a1, p, q} : OrientedEdge{a2, q, p};
}

// Position of a point of the box's outline, counter-clockwise from the
// left-bottom corner; -1 for a point off the outline.
double OutlinePos(const VoronoiBox& box, const VoronoiPoint& p, double eps)
{
    const double w = box.r - box.l, h = box.t - box.b;
    if (std::fabs(p.y - box.b) <= eps && std::fabs(p.x - box.l) > eps)
        return p.x - box.l;
    if (std::fabs(p.x - box.r) <= eps)
        return w + (p.y - box.b);
    if (std::fabs(p.y - box.t) <= eps)
        return w + h + (box.r - p.x);
    if (std::fabs(p.x - box.l) <= eps)
        return std::fmod(2 * w + h + (box.t - p.y), 2 * (w + h));
    return -1;
}

// Where an area's outline leaves the box at `from` and comes back at
// `to`, it follows the box counter-clockwise: every corner passed on the
// way is added.
void AddCorners(std::vector<VoronoiPoint>& pts, const VoronoiPoint& from, const VoronoiPoint& to,
                const VoronoiBox& box)
{
    const double w = box.r - box.l, h = box.t - box.b, perimeter = 2 * (w + h);
    const double eps = 1e-9 * std::max(1.0, perimeter);
    const double s0 = OutlinePos(box, from, eps), s1 = OutlinePos(box, to, eps);
    if (s0 < 0 || s1 < 0 || perimeter <= 0)
        return;
    const double span = std::fmod(s1 - s0 + perimeter, perimeter);
    if (span <= eps || span >= perimeter - eps)
        return;
    const std::array<std::pair<double, VoronoiPoint>, 4> corners = {
        std::pair{0.0, VoronoiPoint{box.l, box.b}}, std::pair{w, VoronoiPoint{box.r, box.b}},
        std::pair{w + h, VoronoiPoint{box.r, box.t}}, std::pair{2 * w + h, VoronoiPoint{box.l, box.t}}};
    // The corners in the order they are passed.
    std::vector<std::pair<double, VoronoiPoint>> passed;
    for (const auto& [pos, corner] : corners) {
        const double d = std::fmod(pos - s0 + perimeter, perimeter);
        if (d > eps && d < span - eps)
            passed.emplace_back(d, corner);
    }
    std::sort(passed.begin(), passed.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
    for (const auto& c : passed)
        pts.push_back(c.second);
}

std::vector<VoronoiPoint> AreaPolygon(std::vector<OrientedEdge>& edges, const VoronoiBox& box)
{
    std::stable_sort(edges.begin(), edges.end(),
                     [](const OrientedEdge& e, const OrientedEdge& f) { return e.angle < f.angle; });
    const double eps = PointTolerance(box);
    std::vector<VoronoiPoint> pts;
    for (size_t i = 0; i < edges.size(); ++i) {
        if (i == 0 || !SamePoint(edges[i].from, pts.back(), eps)) {
            if (i > 0)
                AddCorners(pts, pts.back(), edges[i].from, box);
            pts.push_back(edges[i].from);
        }
        pts.push_back(edges[i].to);
    }
    if (pts.size() > 1 && SamePoint(pts.front(), pts.back(), eps))
        pts.pop_back(); // a closed outline: the polygon closes itself
    else if (pts.size() > 1)
        AddCorners(pts, pts.back(), pts.front(), box);
    return pts;
}

CKyxObjArr* SiteMngr(int16_t index)
{
    if (!gNetzMngr || index < 1 || index > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->Obj(uint16_t(index));
}

const CWorldPoint* SitePosOf(CCoreGraficObj* obj)
{
    auto* free = dynamic_cast<CFreeMoveObj*>(obj);
    return free ? free->Pos() : nullptr;
}

// The sites of the manager's live objects, one per integer position; false
// when the room for them cannot be had.
bool CollectSites(CKyxObjArr& mngr, std::vector<double>& xs, std::vector<double>& ys, std::vector<int>& nos)
{
    const int32_t count = mngr.Count();
    VoronoiState& s = VoronoiModule();
    std::unordered_set<int64_t> taken;
    try {
        xs.reserve(size_t(count));
        ys.reserve(size_t(count));
        nos.reserve(size_t(count));
        s.sitePos.assign(size_t(count) + 1, VoronoiPoint{});
        s.isSite.assign(size_t(count) + 1, 0);
    } catch (const std::bad_alloc&) {
        MessageDlogTxt(kTxtNoMemory);
        return false;
    }
    StatusProgress(0, 0, 0, count, "%s", GetStr1(kTxtBuildingAreas));
    for (int32_t arrNo = 1; arrNo <= count; ++arrNo) {
        CCoreGraficObj* obj = mngr.GetObj(arrNo);
        const CWorldPoint* pos = obj && !obj->IsInactive() ? SitePosOf(obj) : nullptr;
        if (!pos)
            continue;
        const int64_t key = (int64_t(pos->IntX()) << 32) ^ int64_t(uint32_t(pos->IntY()));
        if (!taken.insert(key).second)
            continue;
        xs.push_back(pos->x);
        ys.push_back(pos->y);
        nos.push_back(arrNo);
        s.sitePos[size_t(arrNo)] = {pos->x, pos->y};
        s.isSite[size_t(arrNo)] = 1;
    }
    return true;
}

VoronoiBox ViewBox()
{
    const CWRect& r = gApplWin.WinRect;
    return {std::min(r.x1, r.x2), std::min(r.y1, r.y2), std::max(r.x1, r.x2), std::max(r.y1, r.y2)};
}

// With no edge in the view, the whole view lies in one area: that of the
// site nearest to the view's centre.
void WholeView(const VoronoiState& s, std::vector<std::vector<VoronoiPoint>>& cells)
{
    const VoronoiBox& b = s.box;
    const double cx = (b.l + b.r) / 2, cy = (b.b + b.t) / 2;
    size_t best = 0;
    double bestDist = -1;
    for (size_t n = 1; n < s.isSite.size() && n <= cells.size(); ++n) {
        if (!s.isSite[n])
            continue;
        const double d = std::hypot(s.sitePos[n].x - cx, s.sitePos[n].y - cy);
        if (bestDist < 0 || d < bestDist) {
            best = n;
            bestDist = d;
        }
    }
    if (best > 0)
        cells[best - 1] = {{b.l, b.b}, {b.r, b.b}, {b.r, b.t}, {b.l, b.t}};
}

void DrawBorders(const VoronoiState& s)
{
    SetWinPen(NULL_WIN, COLOR(s.pen), 1, P_SOLID);
    for (const VoronoiEdge& e : s.gen->Edges()) {
        const PNT line[2] = {{DevInt(e.y1), DevInt(e.x1)}, {DevInt(e.y2), DevInt(e.x2)}};
        (void)HcDevDrawPolyline(NULL_WIN, 2, line); // nothing to draw on without a window
    }
}

COLOR AreaColour(const VoronoiState& s, size_t arrNo)
{
    if (s.rgbColours)
        return COLOR(arrNo < s.rgbColours->size() ? (*s.rgbColours)[arrNo] : 0);
    const int n = arrNo < s.colourNos->size() ? (*s.colourNos)[arrNo] & 15 : 0;
    return COLOR(ColorOfIndex(kAreaColourIndex[size_t(n)]));
}

void DrawAreas(const VoronoiState& s)
{
    const std::vector<std::vector<VoronoiPoint>> cells = VoronoiCells();
    SetWinPen(NULL_WIN, COLOR(ColorOfIndex(gColors.PictBg)), 1, P_SOLID);
    std::vector<PNT> pts;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].empty())
            continue;
        SetWinBrush(NULL_WIN, AreaColour(s, i + 1), PAT_SOLID);
        pts.clear();
        for (const VoronoiPoint& p : cells[i])
            pts.push_back(PNT{DevInt(p.y), DevInt(p.x)});
        (void)HcDevDrawPolygon(NULL_WIN, int(pts.size()), pts.data()); // nothing to draw on without a window
    }
    SetWinBrush(NULL_WIN, CurrentBrush().color, PAT_HOLLOW);
}

} // namespace

void FreeVoronoi()
{
    VoronoiState& s = VoronoiModule();
    s.gen.reset();
    s.mngr = 0;
    s.colourNos = nullptr;
    s.rgbColours = nullptr;
    s.sitePos = {};
    s.isSite = {};
}

void ForgetVoronoiColours(const std::vector<uint8_t>* colourNos, const std::vector<int32_t>* rgbColours)
{
    const VoronoiState& s = VoronoiModule();
    if ((colourNos && s.colourNos == colourNos) || (rgbColours && s.rgbColours == rgbColours))
        FreeVoronoi();
}

void BuildVoronoi(int16_t managerIndex, int32_t penColour, const std::vector<uint8_t>* colourNos,
                  const std::vector<int32_t>* rgbColours)
{
    FreeVoronoi();
    CKyxObjArr* mngr = gNetzMngr && gNetzMngr->mIsOpen ? SiteMngr(managerIndex) : nullptr;
    if (!mngr || mngr->Count() == 0 || !SitePosOf(mngr->GetObj(1)))
        return;
    VoronoiState& s = VoronoiModule();
    s.mngr = managerIndex;
    s.pen = penColour;
    s.colourNos = colourNos;
    s.rgbColours = rgbColours;
    std::vector<double> xs, ys;
    std::vector<int> nos;
    if (!CollectSites(*mngr, xs, ys, nos)) {
        FreeVoronoi();
        return;
    }
    try {
        s.gen = std::make_unique<VoronoiDiagramGenerator>();
    } catch (const std::bad_alloc&) {
        InternalError("sgVoronoiGen = new VoronoiDiagramGenerator", 0, __FILE__, __LINE__);
        FreeVoronoi();
        return;
    }
    s.box = ViewBox();
    s.gen->GenerateVoronoi(xs.data(), ys.data(), nos.data(), int(xs.size()), s.box.l, s.box.r, s.box.b, s.box.t,
                           kMinSiteDist);
    TraceMsg(2, "BuildVoronoi: manager %d, %d sites, %d edges\n", int(managerIndex), int(xs.size()),
             int(s.gen->Edges().size()));
}

const VoronoiDiagramGenerator* VoronoiGenerator()
{
    return VoronoiModule().gen.get();
}

std::vector<std::vector<VoronoiPoint>> VoronoiCells()
{
    const VoronoiState& s = VoronoiModule();
    if (!s.gen || s.isSite.empty())
        return {};
    const size_t count = s.isSite.size() - 1;
    std::vector<std::vector<OrientedEdge>> around(count);
    const double eps = PointTolerance(s.box);
    for (const VoronoiEdge& e : s.gen->Edges()) {
        // An edge without length has no direction round its sites.
        if (SamePoint({e.x1, e.y1}, {e.x2, e.y2}, eps))
            continue;
        for (const int site : {e.site1, e.site2})
            if (site > 0 && size_t(site) <= count)
                around[size_t(site) - 1].push_back(OrientRound(s.sitePos[size_t(site)], e));
    }
    std::vector<std::vector<VoronoiPoint>> cells(count);
    if (s.gen->Edges().empty()) {
        WholeView(s, cells);
        return cells;
    }
    for (size_t i = 0; i < count; ++i)
        cells[i] = AreaPolygon(around[i], s.box);
    return cells;
}

void DrawVoronoi()
{
    const VoronoiState& s = VoronoiModule();
    if (!s.gen)
        return;
    if (!s.colourNos && !s.rgbColours)
        DrawBorders(s);
    else
        DrawAreas(s);
}

void ReapplyVoronoi()
{
    for (int i = 0; i < gStyleMngr.Count(); ++i) {
        CStyle* style = gStyleMngr.Style(i);
        if (style && style->IsKind(kVoronoiKind) && style->mActive) {
            (void)style->SetAllAttribs(); // builds the diagram anew whatever the steps give
            return;
        }
    }
}
