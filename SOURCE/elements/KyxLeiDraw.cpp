// Drawing a pipe: a short pipe as one line, otherwise part by part along
// its bends (all parts in one polyline when nothing interrupts it), with
// gaps at the fittings that interrupt the line, the heat-exchanger and
// condensate-remover marks, the flow arrows and the texts at the text
// part; and the pipe's text flag (its box, leader, moving and hit test).
#include "SOURCE/elements/LeiOnPipe.h"
#include "SOURCE/elements/DevVec.h"
#include "SOURCE/elements/StrPartGeom.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/DevShapes.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <cmath>
#include <vector>

namespace {

constexpr int kHollow = 1;
constexpr int kSolid = 2;
// Ends this close (pixels, in x and in y) draw the pipe as one line.
constexpr double kReducedPix = 4;
// Bends up to which all parts go into one polyline.
constexpr int kFastModeMaxBends = 18;
// Largest change of the unit direction that keeps a straight run.
constexpr float kRunTolerance = 0.15f;
// Flag offsets are stored in units of the view scale / 3.7.
constexpr double kFlagUnit = 3.7;

using devvec::Vec;

PNT NearPt(Vec v)
{
    return PNT{DevInt(std::floor(v.y + 0.5)), DevInt(std::floor(v.x + 0.5))};
}

int Line(Vec a, Vec b)
{
    const PNT p[2] = {NearPt(a), NearPt(b)};
    return HcDevDrawPolyline(NULL_WIN, 2, p);
}

int Polyline(std::initializer_list<Vec> pts)
{
    std::vector<PNT> p;
    for (Vec v : pts)
        p.push_back(NearPt(v));
    return HcDevDrawPolyline(NULL_WIN, int(p.size()), p.data());
}

// The device rectangle of an object (x1, y1, x2, y2, ordered).
struct Box {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool valid = false;
    bool Holds(const Box& b) const { return valid && b.x1 >= x1 && b.x2 <= x2 && b.y1 >= y1 && b.y2 <= y2; }
};

// Whether the part box overlaps the visible area (the window on the
// screen, the sheet on other devices).
bool InVisibleArea(const Box& part)
{
    DblRect r;
    (gModes.OutDev == 1 ? gApplWin.WinRect : gApplWin.SheetRect).GetDblRect(&r);
    return part.x2 >= std::min(r.x1, r.x2) && part.x1 <= std::max(r.x1, r.x2) && part.y2 >= std::min(r.y1, r.y2) &&
           part.y1 <= std::max(r.y1, r.y2);
}

Box BoxOf(CCoreGraficObj* obj)
{
    auto* r = dynamic_cast<CGraficObjwRect*>(obj);
    if (!r || !obj->IsShown())
        return {};
    int d[4] = {};
    r->DevRect(d);
    return {std::min(d[0], d[2]), std::min(d[1], d[3]), std::max(d[0], d[2]), std::max(d[1], d[3]), true};
}

// One part as drawn: its clipped ends and its length.
struct DrawnPart {
    int index = -1;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float len = 0;
};

int32_t FlagInt(double v)
{
    if (gModes.OutDev == 1)
        return DevInt(v);
    return int32_t(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

// The state of one pipe drawing: the parts drawn, the straight runs and
// the parts the arrows and texts go to.
struct CLeiDrawState {
    int n = 0;
    bool gaps = false;
    bool fast = false;
    std::vector<PNT> points;
    DrawnPart prev;
    DrawnPart first;
    DrawnPart last;
    int longest = -1;
    float longestLen = -1;
    float runLen = -1;
    int runFirst = -1;
    int runLast = -1;
    float bestRunLen = -1;
    int bestRunFirst = -1;
    int bestRunLast = -1;
    float prevUx = 0, prevUy = 0;
    float drawnLen = 0;
};

// Gaps at the fittings on part `part` that interrupt the line.
void DrawWithGaps(CLeiObj* pipe, const StrPartGeom& rec, int part, int hasBends, int dx, int dy)
{
    std::vector<CHysObj*> fits = OnPipeFittings(pipe);
    std::sort(fits.begin(), fits.end(), [](CHysObj* a, CHysObj* b) { return a->StrPos() < b->StrPos(); });
    Vec cur{double(rec.mX1), double(rec.mY1)};
    const double h = StrFittingSymbolSize();
    for (CHysObj* f : fits) {
        if (!f->IsShown() || f->IsInactive() || !f->InterruptsLine())
            continue;
        // With bends only the fittings on this part: the part holding the
        // fitting's place along the pipe.
        float from = 0, to = 0;
        if (hasBends && StrPartAtPercent(pipe, f->StrPos(), &from, &to) != part)
            continue;
        const Vec c{f->mPos.x, f->mPos.y};
        const Vec half{h * rec.mUx, h * rec.mUy};
        const Vec d{double(dx), double(dy)};
        Line(cur, c - half - d);
        cur = c + half + d;
    }
    Line(cur, {double(rec.mX2), double(rec.mY2)});
}

void DrawHeatExchangerMark(CLeiObj* pipe, const StrPartGeom& rec)
{
    const double s = rec.mSymHalf;
    const Vec m{double(rec.mMidX), double(rec.mMidY)};
    const Vec u{rec.mUx, rec.mUy};
    const Vec nrm{-rec.mUy, rec.mUx};
    const Vec p1{double(rec.mGapX1), double(rec.mGapY1)};
    const Vec p2{double(rec.mGapX2), double(rec.mGapY2)};
    const int32_t colour = pipe->ColorValue();
    SetDrawBrush(kHollow, colour);
    if (pipe->CondDivers()) {
        const int r = int(s);
        const int rect[4] = {int(m.x) - r, int(m.y) - r, int(m.x) + r, int(m.y) + r};
        HcDevDrawOval(NULL_WIN, rect);
        SetDrawBrush(kSolid, colour);
        HcDevDrawPie(NULL_WIN, int(m.x), int(m.y), r, 2250, 450);
        SetDrawBrush(kHollow, colour);
        return;
    }
    const double f3 = double(0.3f), f5 = double(0.5f), f8 = double(0.8f);
    HcDevSetPenWidth(NULL_WIN, gSize.LineWidth);
    Polyline({p1 - f5 * s * nrm, p2 - f5 * s * nrm, p2 + f5 * s * nrm, p1 + f5 * s * nrm, p1 - f5 * s * nrm});
    const Vec a = p1 + f3 * s * u;
    const Vec b = p2 - f3 * s * u;
    Polyline({a + f8 * s * nrm, a - f3 * s * nrm, m, b - f3 * s * nrm, b + f8 * s * nrm});
}

// A pipe whose ends (and route) lie within 4 pixels: one line; 1 when so
// drawn.
int DrawReduced(CLeiObj* pipe)
{
    StrPartGeom ends{};
    StrPartSetEnds(&ends, pipe);
    if (std::fabs(ends.mX2d - ends.mX1d) > kReducedPix || std::fabs(ends.mY2d - ends.mY1d) > kReducedPix)
        return 0;
    if (pipe->mKniRect) {
        DblRect r;
        pipe->mKniRect->GetDblRect(&r);
        if (std::fabs(r.x2 - r.x1) > kReducedPix || std::fabs(r.y2 - r.y1) > kReducedPix)
            return 0;
    }
    const PNT p[2] = {PNT{DevInt(ends.mY1d), DevInt(ends.mX1d)},
                      PNT{DevInt(ends.mY2d), DevInt(ends.mX2d)}};
    HcDevDrawPolyline(NULL_WIN, 2, p);
    ++gReducedPipeCount;
    return 1;
}

// Part i starting at bend: skipped when it repeats the previous part or
// lies inside the node box; -2 when fast mode must start over.
int DrawPart(CLeiObj* pipe, CLeiDrawState& st, int i, CKniObj* bend, Box& nodeBox, int erase)
{
    StrPartGeom& rec = SharedStrPartGeom();
    StrPartSetClipped(&rec, pipe, i, 0, bend);
    const DrawnPart cur{i, rec.mX1, rec.mY1, rec.mX2, rec.mY2, rec.mLen};
    if (st.prev.index >= 0 && cur.x1 == st.prev.x1 && cur.y1 == st.prev.y1 && cur.x2 == st.prev.x2 &&
        cur.y2 == st.prev.y2)
        return 0;
    Box part{std::min(cur.x1, cur.x2), std::min(cur.y1, cur.y2), std::max(cur.x1, cur.x2), std::max(cur.y1, cur.y2),
             true};
    if (rec.mLen > 2) {
        part.x1 += 1;
        part.y1 += 1;
        part.x2 -= 1;
        part.y2 -= 1;
    }
    if (st.n > 0 && nodeBox.Holds(part))
        return 0;
    if (gOptnGraf.PullLineCenterToVisible && !InVisibleArea(part))
        return 0;
    if (st.fast && rec.mClipped) {
        st.fast = false;
        return -2;
    }
    int dx = 0, dy = 0;
    if (st.n == 0)
        StrPartLineInset(&rec, pipe, &dx, &dy, 1, 1);
    if (rec.mLen > st.longestLen) {
        st.longestLen = rec.mLen;
        st.longest = i;
    }
    if (st.runLen >= 0 && std::fabs(rec.mUx - st.prevUx) <= kRunTolerance &&
        std::fabs(rec.mUy - st.prevUy) <= kRunTolerance) {
        st.runLen += rec.mLen;
        st.runLast = i;
    } else {
        st.runLen = rec.mLen;
        st.runFirst = st.runLast = i;
    }
    if (st.runLen > st.bestRunLen) {
        st.bestRunLen = st.runLen;
        st.bestRunFirst = st.runFirst;
        st.bestRunLast = st.runLast;
    }
    st.prevUx = rec.mUx;
    st.prevUy = rec.mUy;
    if (st.first.index < 0) {
        st.first = cur;
        nodeBox = BoxOf(pipe->EndKno());
    }
    st.last = cur;
    st.prev = cur;
    if (st.gaps)
        DrawWithGaps(pipe, rec, i, st.n > 0, dx, dy);
    else if (pipe->HasSymbol()) {
        pipe->DrawGapLine();
        DrawHeatExchangerMark(pipe, rec);
    } else if (st.fast)
        st.points.push_back(PNT{rec.mY1, rec.mX1});
    else
        Line({double(rec.mX1), double(rec.mY1)}, {double(rec.mX2), double(rec.mY2)});
    st.drawnLen += rec.mLen;
    if (st.n == 0) {
        pipe->DrawOverlays(erase);
        pipe->DrawKksLink(0);
    }
    return 1;
}

// With bends: the flow arrow at the first or last drawn part, the text
// part and the texts and centre arrow there.
void DrawBendOverlays(CLeiObj* pipe, const CLeiDrawState& st, int erase)
{
    if (st.first.index < 0)
        return;
    StrPartGeom& rec = SharedStrPartGeom();
    const auto bind = [&](int part) {
        CKniIter it(pipe);
        while (it.More() && it.Index() < part)
            it.Next();
        StrPartSetClipped(&rec, pipe, part, 0, it.Bend());
    };
    if (!gOptnGraf.StrArrowCenter && st.drawnLen >= 4 && (pipe->FlowState() == 1 || pipe->FlowState() == 2)) {
        const bool toEnd = pipe->FlowState() == 1;
        bind(toEnd ? st.last.index : st.first.index);
        pipe->DrawArrow(&rec, pipe->LineWidth(), toEnd ? 2 : 0, 3);
    }
    const bool electric = gNetzMngr && IsElectricMedium(gNetzMngr->Medium());
    if (st.drawnLen < 4 || !(gOptnGraf.FachData || gOptnGraf.StrArrowCenter || electric))
        return;
    const float space = gOptn.PlotValSpace * gSize.CharWidth;
    if (space > st.longestLen && st.bestRunLen > space) {
        pipe->mTextPart = int16_t((st.bestRunFirst + st.bestRunLast) / 2);
    } else if (space > st.longestLen) {
        float from = 0, to = 0;
        pipe->mTextPart = int16_t(StrPartAtPercent(pipe, 50.0f, &from, &to));
    } else {
        pipe->mTextPart = int16_t(st.longest);
    }
    bind(pipe->mTextPart);
    if (gOptnGraf.FachData && pipe->DrawTexts(erase) && !erase)
        pipe->SetupDrawTools();
    if (electric)
        pipe->DrawSwitches(erase);
    pipe->DrawKksLink(0);
    if (gOptnGraf.StrArrowCenter && pipe->FlowState() != 0) {
        bind(st.longest);
        pipe->DrawArrow(&rec, pipe->LineWidth(), pipe->FlowState() == 1 ? 2 : 0, 3);
    }
}

} // namespace

int CLeiObj::DrawShape(int erase)
{
    if (DrawReduced(this))
        return 0;
    CLeiDrawState st;
    st.n = std::max(0, CountKnis());
    if (mFirstHys != 0) {
        for (CHysObj* f : OnPipeFittings(this))
            if (f->IsShown() && f->InterruptsLine())
                st.gaps = true;
    }
    st.fast = st.n > 0 && st.n < kFastModeMaxBends && !mAttribs.HasOwnLine() && !st.gaps && !HasSymbol();
    if (!erase)
        SetupDrawTools();
    for (bool restart = true; restart;) {
        restart = false;
        CLeiDrawState fresh;
        fresh.n = st.n;
        fresh.gaps = st.gaps;
        fresh.fast = st.fast;
        st = std::move(fresh);
        Box nodeBox = st.n > 0 ? BoxOf(StartKno()) : Box{};
        if (st.n == 0 && DrawOpenEndMarks(erase) < 0)
            return -1;
        for (CKniIter it(this); it.More(); it.Next()) {
            if (!IsPartVisible(it.Index(), it.Bend())) {
                // An undrawn first or last part leaves an open end there.
                if (it.Index() == 0 && st.n > 0 && AfterStartPos())
                    DrawOpenEndIcon(*AfterStartPos(), erase);
                if (it.Index() == st.n && st.n > 0 && BeforeEndPos())
                    DrawOpenEndIcon(*BeforeEndPos(), erase);
                continue;
            }
            if (DrawPart(this, st, it.Index(), it.Bend(), nodeBox, erase) == -2) {
                restart = true;
                break;
            }
        }
    }
    if (st.fast && st.last.index >= 0) {
        st.points.push_back(PNT{st.last.y2, st.last.x2});
        HcDevDrawPolyline(NULL_WIN, int(st.points.size()), st.points.data());
    }
    if (st.n > 0)
        DrawBendOverlays(this, st, erase);
    return 0;
}

void CLeiObj::FlagBox(int* offX, int* offY, int* width, int* height, StrPartGeom* rec)
{
    CKniIter it(this);
    while (it.More() && it.Index() < mTextPart)
        it.Next();
    StrPartSetClipped(rec, this, mTextPart, 0, it.Bend());
    float ux = rec->mUx, uy = rec->mUy;
    switch (TxRotate()) {
    case 3: {
        const float t = ux;
        ux = uy;
        uy = -t;
        break;
    }
    case 4:
        ux = 1;
        uy = 0;
        break;
    case 5:
        ux = 0;
        uy = 1;
        break;
    default:
        break;
    }
    const double w = gSize.KnoTextW;
    const double h = gSize.KnoTextH;
    *width = FlagInt(std::fabs(uy) * h + std::fabs(ux) * w / 2);
    *height = FlagInt(std::fabs(uy) * w / 2 + std::fabs(ux) * h);
    const double unit = gSize.SymScalX / kFlagUnit;
    *offX = HasFlag() ? FlagInt(mFlagOffX * unit) : 0;
    *offY = HasFlag() ? FlagInt(mFlagOffY * unit) : 0;
}

void CLeiObj::DrawFlag(int noRedraw)
{
    if (TxRotate() == LEI_TXMODE_ALONG || TxRotate() == LEI_TXMODE_HIDDEN)
        return;
    StrPartGeom& rec = SharedStrPartGeom();
    int ox = 0, oy = 0, w = 0, h = 0;
    FlagBox(&ox, &oy, &w, &h, &rec);
    if (!noRedraw)
        SetupDrawTools();
    const Vec anchor{double(rec.mMidX), double(rec.mMidY)};
    const Vec centre{anchor.x + ox, anchor.y + oy};
    if (std::hypot(ox, oy) > gSize.KnoTextH) {
        const int r[4] = {int(centre.x) - w / 2, int(centre.y) - h / 2, int(centre.x) + w / 2, int(centre.y) + h / 2};
        HcDevDrawRect(NULL_WIN, r);
        // The leader runs from the anchor (a point without a box) to the
        // flag box and stops at its border.
        StrPartGeom leader{};
        leader.mX1d = anchor.x;
        leader.mY1d = anchor.y;
        leader.mX2d = centre.x;
        leader.mY2d = centre.y;
        leader.mBoxW2 = w / 2;
        leader.mBoxH2 = h / 2;
        DrawLeader(&leader);
    }
    rec.mMidX = int32_t(centre.x);
    rec.mMidY = int32_t(centre.y);
    if (!noRedraw)
        SetupDrawTools();
}

void CLeiObj::MoveFlag(const CWorldPoint& delta)
{
    Draw(1, 0);
    const double unit = gSize.SymScalX / kFlagUnit;
    const double cx = mFlagOffX * unit + delta.x;
    const double cy = mFlagOffY * unit + delta.y;
    mFlagOffX = int16_t(std::clamp(FlagInt(cx / unit), SHRT_MIN, SHRT_MAX));
    mFlagOffY = int16_t(std::clamp(FlagInt(cy / unit), SHRT_MIN, SHRT_MAX));
    SetInt(FlagOffField(0), mFlagOffX);
    SetInt(FlagOffField(1), mFlagOffY);
    if (!HasFlag()) {
        SetTxRotate(TxRotate() == LEI_TXMODE_ACROSS ? 3 : 2);
        static CFldRef txrotate("TXROTATE");
        SetInt(txrotate, TxRotate());
    }
    Draw(0, 0);
    EdiRecordChanged(MngrIndex(), RecNo());
}

int CLeiObj::HitFlag(const CWorldPoint* p)
{
    gLastHitWasFlag = 0;
    if (!p || !ShowsText(nullptr) || TxRotate() == LEI_TXMODE_ALONG || TxRotate() == LEI_TXMODE_HIDDEN)
        return 0;
    StrPartGeom rec{};
    int ox = 0, oy = 0, w = 0, h = 0;
    FlagBox(&ox, &oy, &w, &h, &rec);
    const double cx = rec.mMidX + ox, cy = rec.mMidY + oy;
    gLastHitWasFlag = std::fabs(p->x - cx) <= w / 2.0 && std::fabs(p->y - cy) <= h / 2.0 ? 1 : 0;
    return gLastHitWasFlag;
}
