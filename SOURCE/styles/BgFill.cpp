// The passes of the background fill: the objects of the style's manager
// spread over a coarse raster of about 100 cells along the longer side of
// the enlarged view, whose candidates seed the fine raster of two
// line-widths per cell; the objects spread once more over that, and every
// fine cell gets its blended colour. The fine raster is drawn as one
// bitmap under all managers until the style is switched off, applied again
// or the network closes.
#include "SOURCE/styles/BgFill.h"

#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/maps/PicArrState.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/styles/Style.h"
#include "SOURCE/styles/StyleMngr.h"
#include "platform/kit/DrawBitmap.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <new>

namespace {

constexpr int kTxtNoFillBitmap = 8013;
constexpr int kBGFillKind = 14;
constexpr uint16_t kBGPipeCode = 1002;
constexpr uint16_t kBGGisCode = 1101;
// Cells along the longer side of the coarse raster, and the fine cell
// factor.
constexpr int kCoarseCells = 100;
constexpr int kFineCellFactor = 2;

// The one fine raster of the program; lives for the whole run, so that
// styles destroyed at exit may still free it.
std::unique_ptr<BGRaster>& FineRaster()
{
    static auto* const raster = new std::unique_ptr<BGRaster>;
    return *raster;
}

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct FillRect {
    int l = 0, b = 0, r = 0, t = 0;
    bool Valid() const { return r >= l && t >= b; }
};

FillRect BGViewRect()
{
    const CWRect& v = gApplWin.WinRect;
    return {int(std::min(v.x1, v.x2)), int(std::min(v.y1, v.y2)), int(std::max(v.x1, v.x2)),
            int(std::max(v.y1, v.y2))};
}

// The view enlarged by a quarter of its width on the left and the right
// and a quarter of its height at the bottom and the top.
FillRect Enlarged(const FillRect& v)
{
    const int dx = (v.r - v.l) / 4, dy = (v.t - v.b) / 4;
    return {v.l - dx, v.b - dy, v.r + dx, v.t + dy};
}

// The part of rect inside the network's extent; none without a network.
FillRect ClippedToNetwork(const FillRect& rect)
{
    const CNetMngrData* data = gNetzMngr ? gNetzMngr->Data() : nullptr;
    if (!data)
        return {0, 0, -1, -1};
    const CWRect& border = data->Border;
    return {std::max(rect.l, int(std::min(border.x1, border.x2))), std::max(rect.b, int(std::min(border.y1, border.y2))),
            std::min(rect.r, int(std::max(border.x1, border.x2))), std::min(rect.t, int(std::max(border.y1, border.y2)))};
}

CKyxObjArr* FillMngr(int16_t index)
{
    if (!gNetzMngr || index < 1 || index > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->Obj(uint16_t(index));
}

BGPoint BGPointMoved(const CWorldPoint& p, int offset)
{
    return {p.IntX() + offset, p.IntY() + offset};
}

void SpreadGisObjects(BGRaster& raster, CKyxObjArr& mngr, int offset)
{
    CObjPtr<> it;
    for (it.Init(&mngr, OBJPTR_SKIPDELETED | OBJPTR_SKIPINACTIVE); it.mArrNo <= it.mCount; it.Next()) {
        CKyxDrawObj* obj = it.Obj();
        if (!obj)
            continue;
        float r[4] = {};
        obj->CalcRect(r);
        SpreadObject(raster, {int(r[0]) + offset, int(r[1]) + offset}, it.mArrNo);
        SpreadObject(raster, {int(r[2]) + offset, int(r[3]) + offset}, it.mArrNo);
    }
}

// Nodes take part only with their background-fill bit (bit 27 of the
// state word); an object without a position is left out.
void SpreadPointObjects(BGRaster& raster, CKyxObjArr& mngr, int offset)
{
    CObjPtr<> it;
    for (it.Init(&mngr, OBJPTR_SKIPDELETED | OBJPTR_SKIPINACTIVE); it.mArrNo <= it.mCount; it.Next()) {
        CKyxDrawObj* obj = it.Obj();
        if (!obj)
            continue;
        if (auto* kno = dynamic_cast<CKnoObj*>(obj); kno && !kno->HasState(KNOSTATE_ACTIVE))
            continue;
        auto* free = dynamic_cast<CFreeMoveObj*>(obj);
        const CWorldPoint* pos = free ? free->Pos() : nullptr;
        if (!pos) {
            TraceMsg(0, "BGColor: object %d of manager %d has no position and is left out\n", int(it.mArrNo),
                     int(raster.Mngr));
            continue;
        }
        SpreadObject(raster, BGPointMoved(*pos, offset), it.mArrNo);
    }
}

// Both ends of every link, and the bends of pipes.
void SpreadLinks(BGRaster& raster, CKyxObjArr& mngr, int offset, bool withBends)
{
    CObjPtr<> it;
    for (it.Init(&mngr, OBJPTR_SKIPDELETED | OBJPTR_SKIPINACTIVE); it.mArrNo <= it.mCount; it.Next()) {
        auto* link = dynamic_cast<CStrObj*>(it.Obj());
        if (!link)
            continue;
        for (const CWorldPoint* end : {link->StartPos(), link->EndPos()})
            if (end)
                SpreadObject(raster, BGPointMoved(*end, offset), it.mArrNo);
        auto* bent = withBends ? dynamic_cast<CStrKniObj*>(link) : nullptr;
        for (CKniIter bend(bent); bent && bend.More(); bend.Next())
            if (bend.Bend() && bend.Bend()->Pos())
                SpreadObject(raster, BGPointMoved(*bend.Bend()->Pos(), offset), it.mArrNo);
    }
}

// The cell of the coarse raster at the fine cell's lower left corner
// gives the fine cell its first candidates.
void SeedFromCoarse(BGRaster& fine, const BGRaster& coarse)
{
    if (coarse.Cells.empty())
        return;
    const int rowCells = fine.RowCells();
    for (size_t i = 0; i < fine.Cells.size(); ++i) {
        const BGPoint corner{fine.Left + int(i % size_t(rowCells)) * fine.CellSize,
                             fine.Bottom + int(i / size_t(rowCells)) * fine.CellSize};
        if (coarse.Contains(corner))
            fine.Cells[i].Cand = coarse.CellAt(corner).Cand;
    }
}

void TraceFillTime(double ms, int64_t visits)
{
    char steps[64];
    FormatDoubleGrouped(double(visits), steps, sizeof steps, "%.0f");
    TraceMsg(1, "BGColor: MakeBGColorPixelArray took %lf mSecs for %s Steps\n", ms, steps);
}

} // namespace

void FillRaster(BGRaster& raster, int16_t mngr, int offset)
{
    CKyxObjArr* arr = FillMngr(mngr);
    if (raster.Cells.empty() || !arr || !arr->Desc())
        return;
    const uint16_t code = arr->Desc()->TypeCode();
    if (code == kBGGisCode)
        SpreadGisObjects(raster, *arr, offset);
    else if (arr->IsFreeMoveable())
        SpreadPointObjects(raster, *arr, offset);
    else if (arr->IsStrek())
        SpreadLinks(raster, *arr, offset, code == kBGPipeCode);
}

void MakeBGColorPixelArray(int16_t mngr, const std::vector<int32_t>& rgb)
{
    const auto start = std::chrono::steady_clock::now();
    FreeBGRaster();
    const FillRect view = Enlarged(BGViewRect());
    const FillRect netPart = ClippedToNetwork(view);
    BGRaster coarse;
    if (netPart.Valid()) {
        const int factor = std::max({(netPart.r - netPart.l) / kCoarseCells, (netPart.t - netPart.b) / kCoarseCells, 1});
        (void)SetupBGRaster(coarse, netPart.l, netPart.b, netPart.r, netPart.t, factor, mngr); // no cells: nothing to seed
        StatusProgress(0, 0, 0, 0, "%s", "Background raster raw");
        FillRaster(coarse, mngr, coarse.CellSize / 2);
    }
    StatusProgress(0, 0, 0, 0, "%s", "Background Raster Copy");
    FillRect whole = view;
    if (netPart.Valid())
        whole = {std::min(view.l, netPart.l), std::min(view.b, netPart.b), std::max(view.r, netPart.r), std::max(view.t, netPart.t)};
    auto fine = std::make_unique<BGRaster>();
    (void)SetupBGRaster(*fine, whole.l, whole.b, whole.r, whole.t, kFineCellFactor, mngr); // no cells: white
    SeedFromCoarse(*fine, coarse);
    fine->Visits = 0;
    StatusProgress(0, 0, 0, 0, "%s", "Background raster fine");
    FillRaster(*fine, mngr, 0);
    for (BGCell& cell : fine->Cells)
        CellColor(cell, rgb);
    fine->Pending = {};
    TraceFillTime(MsSince(start), fine->Visits);
    FineRaster() = std::move(fine);
}

void FreeBGRaster()
{
    FineRaster().reset();
}

const BGRaster* BGFillRaster()
{
    return FineRaster().get();
}

void ReapplyBGFill()
{
    for (int i = 0; i < gStyleMngr.Count(); ++i) {
        CStyle* style = gStyleMngr.Style(i);
        if (style && style->IsKind(kBGFillKind) && style->mActive) {
            (void)style->SetAllAttribs(); // works the raster out anew whatever the steps give
            return;
        }
    }
}

int BitMapOutput()
{
    const BGRaster* raster = FineRaster().get();
    if (!raster || gDxfExportActive)
        return 0;
    if (gDrawWin == NULL_WIN) {
        TraceMsg(1, "BGColor: BitMapOutput without a window to draw on\n");
        return 0;
    }
    const auto start = std::chrono::steady_clock::now();
    // The window shows the raster's pixels but its bottom row and right
    // column, row by row from the top.
    const int width = raster->Width, height = raster->Height;
    if (width < 1 || height < 1)
        return 0;
    kit::BitmapPtr bitmap;
    try {
        bitmap = kit::MakeRgbBitmap(width, height, [raster, width](int row, uint32_t* pixels) {
            const int y = raster->Top - row;
            for (int j = 0; j < width; ++j) {
                const BGCell& cell = raster->CellAt(BGPoint{raster->Left + j, y});
                pixels[j] = cell.HasCandidate() ? uint32_t(cell.Color) & 0xFFFFFFu : 0xFFFFFFu;
            }
        });
    } catch (const std::bad_alloc&) {
        bitmap = nullptr;
    }
    if (!bitmap) {
        FreeBGRaster();
        MessageDlogTxt(kTxtNoFillBitmap);
        return 0;
    }
    const PNT topLeft{raster->Top, raster->Left};
    PNT at{};
    HcDevPointsToXvt(gDrawWin, &topLeft, &at, 1);
    kit::DrawBitmap(gDrawWin, *bitmap, at.h, at.v);
    char line[96];
    std::snprintf(line, sizeof line, "BitMapOutput %d %d %d %d", raster->Left, raster->Bottom, width, height);
    RecordDrawCall(line);
    TraceMsg(1, "BGColor: BitMapOutput took %lf mSecs \n", MsSince(start));
    return 1;
}
