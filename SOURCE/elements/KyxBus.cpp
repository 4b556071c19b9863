// The power bus of electric networks: a node that becomes a bar once its
// second point lies far enough from its position. The bar is hit along its
// length, drawn as a thick line with its name, keeps its second point in
// the second-point columns and carries it along when it moves.
#include "SOURCE/elements/ParentRelations.h"
#include "SOURCE/elements/StrPartGeom.h"

#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/draw/DevShapes.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/PlotTexts.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kHollow = 1;
// The bar's pen in points, and the bar lengths (in size units) below which
// it is drawn thin or without texts.
constexpr float kBarPenPoints = 4.0f;
constexpr double kThinBarUnits = 10.0;
constexpr double kNoTextBarUnits = 5.0;
// Pixels the erased rectangle of a short-circuit mark grows on every side.
constexpr int kShortMarkRoom = 32;

CFldRef& SecondX(int schematic)
{
    static CFldRef geo("XRECHTS2");
    static CFldRef schema("X_SCHEMA2");
    return schematic ? schema : geo;
}

CFldRef& SecondY(int schematic)
{
    static CFldRef geo("YHOCH2");
    static CFldRef schema("Y_SCHEMA2");
    return schematic ? schema : geo;
}

// Device units of one size unit.
double SizeUnit()
{
    return double(gSize.PixPerMm);
}

PNT Pt(double x, double y)
{
    return PNT{DevInt(y), DevInt(x)};
}

} // namespace

int CPwrBusObj::IsBar()
{
    if (!gNetzMngr || !IsElectricMedium(gNetzMngr->Medium()))
        return 0;
    if (mPos.IntX() == 0 || mPos.IntY() == 0 || mSecondPos.IntX() == 0 || mSecondPos.IntY() == 0 ||
        mSecondPos.IsNull())
        return 0;
    const double least = gBulkUpdate ? 0.0 : double(gSize.KnoSymH);
    return BarLength() > least ? 1 : 0;
}

double CPwrBusObj::BarLength() const
{
    return std::hypot(mSecondPos.x - mPos.x, mSecondPos.y - mPos.y);
}

void CPwrBusObj::BarGeom(StrPartGeom* out)
{
    *out = StrPartGeom{};
    out->mX1d = mPos.x;
    out->mY1d = mPos.y;
    out->mX2d = mSecondPos.x;
    out->mY2d = mSecondPos.y;
    StrPartFinish(out, nullptr, 2);
}

int CPwrBusObj::IsInView()
{
    const int shown = CKnoObj::IsInView();
    if (shown && !IsBar() && CStationObj::PointInStation(this))
        return SetShown(0);
    return shown;
}

int CPwrBusObj::IsPointInRect(const CWorldPoint* p)
{
    if (!p || !IsBar())
        return CKnoObj::IsPointInRect(p);
    if (HitFlag(p))
        return 1;
    StrPartGeom rec{};
    BarGeom(&rec);
    return StrPartDistToPoint(&rec, *p, nullptr) <= double(gOptn.SearchWStr) ? 1 : 0;
}

int CPwrBusObj::LineWidth()
{
    const CDrawAttribs* attribs = DrawAttribs();
    const int own = attribs ? attribs->LineWidthCode() : 0;
    if (own != 0 || !IsBar())
        return ScaleLineWidth(own);
    if (BarLength() < kThinBarUnits * SizeUnit())
        return 0;
    const int w = int(std::lround(PtToMm(kBarPenPoints) * gSize.PixPerMm));
    return std::max(w, 1);
}

// Erases the short-circuit mark of a bar: the pixel rectangle spanning both
// ends, moved by half its size and grown by the icon's room on every side,
// is filled with the picture background. The node's own erase that follows
// clears the icon's rectangle too, so a long bar whose icon lies outside
// this rectangle leaves no mark behind.
static void EraseBarShortMark(CPwrBusObj* bus)
{
    if (!gNetzMngr || !IsElectricMedium(gNetzMngr->Medium()) || !bus->GetLogical(KNOFLDISSHORT))
        return;
    const int x1 = DevInt(bus->mPos.x);
    const int y1 = DevInt(bus->mPos.y);
    const int x2 = DevInt(bus->mSecondPos.x);
    const int y2 = DevInt(bus->mSecondPos.y);
    const int dx = (std::abs(x2 - x1)) / 2;
    const int dy = (std::abs(y2 - y1)) / 2;
    const int r[4] = {std::min(x1, x2) + dx - kShortMarkRoom, std::min(y1, y2) + dy - kShortMarkRoom,
                      std::max(x1, x2) + dx + kShortMarkRoom, std::max(y1, y2) + dy + kShortMarkRoom};
    SetDrawBrush(2, ColorOfIndex(gColors.PictBg));
    SetDrawPen(gSize.LineWidth, 0, ColorOfIndex(gColors.PictBg));
    HcDevDrawRect(NULL_WIN, r);
    bus->SetupDrawTools();
}

int CPwrBusObj::DrawShape(int erase)
{
    if (!IsBar())
        return CKnoObj::DrawShape(erase);
    if (SymbolCode() != 0 && gOptnGraf.NewSymbols) {
        DrawSymbol(SymbolCode(), erase);
        if (!erase)
            SetupDrawTools();
    }
    SetDrawBrush(kHollow, ColorValue());
    const PNT bar[2] = {Pt(mPos.x, mPos.y), Pt(mSecondPos.x, mSecondPos.y)};
    // A bar with an own line is drawn like any polyline of the object;
    // else in the user line type with the bar's pen.
    const CDrawAttribs* attribs = DrawAttribs();
    if (attribs && attribs->HasOwnLine())
        DrawPolyline(bar, 2);
    else
        DrawPolylineWithLineType(NULL_WIN, bar, 2, attribs ? attribs->LineType() : 0, LineWidth());
    if (HasDB() && DB() && RecNo() < DB()->RecCount()) {
        if (erase)
            EraseBarShortMark(this);
        DrawShortMark(erase);
    }
    if (BarLength() < kNoTextBarUnits * SizeUnit() || HasFlagBox())
        return 0;
    // The value texts go along the bar, as a pipe's go along the pipe.
    if (gOptnGraf.FachNodes && gOptnGraf.FachData && IsActive()) {
        StrPartGeom rec;
        BarGeom(&rec);
        if (PlotTextPlace(rec.mMidX, rec.mMidY, rec.mUx, rec.mUy, 0, 0, LineWidth(), 0) == 0 && HasDB() && DB() &&
            DB()->HasFile())
            PlotObjectTexts(this);
        return 0;
    }
    if (!gOptnGraf.StndNodes)
        return 0;
    // The name: at the ends' x and the upper end of a vertical bar, else
    // above the middle.
    char name[256] = {};
    GetName(name);
    TrimBlanks(name);
    const double top = std::max(mPos.y, mSecondPos.y);
    if (mPos.IntX() == mSecondPos.IntX())
        HcDevDrawText(NULL_WIN, DevInt(mPos.x), DevInt(top), 0, name);
    else
        HcDevDrawText(NULL_WIN, DevInt((mPos.x + mSecondPos.x) / 2), DevInt(top + 3.0 * gSize.LineWidth), 0, name);
    return 0;
}

void CPwrBusObj::ReadFromDB(CDbObj* db)
{
    CKnoObj::ReadFromDB(db);
    if (MngrIndex() != KNOMNGR || !db || !db->HasFile())
        return;
    const int schematic = gOptnGraf.Scheme ? 1 : 0;
    if (ColumnOf(db, SecondX(schematic)) <= 0 && ColumnOf(db, SecondY(schematic)) <= 0)
        return;
    // A record that cannot be read leaves the second point where it was,
    // never at another record's values.
    if (db->ReadRec(RecNo()) != 0)
        return;
    double x = 0;
    double y = 0;
    db->ReadWriteDblFld(0, SecondX(schematic), &x);
    db->ReadWriteDblFld(0, SecondY(schematic), &y);
    mSecondPos.SetWorld(x, y);
}

int CPwrBusObj::StorePos(int both)
{
    // A bus still being placed has no record yet: the base keeps the
    // position for the record the placement appends.
    const bool hasRec = HasDB() && DB() && RecNo() < DB()->RecCount();
    if (hasRec && GoToRec() == 0) {
        const double wx = mSecondPos.WorldX();
        const double wy = mSecondPos.WorldY();
        for (int schematic : {0, 1}) {
            if (!both && schematic != (gOptnGraf.Scheme ? 1 : 0))
                continue;
            SetDouble(SecondX(schematic), wx);
            SetDouble(SecondY(schematic), wy);
        }
    }
    return CKnoObj::StorePos(both);
}

int CPwrBusObj::MoveBy(const CWorldPoint& off)
{
    const int bar = IsBar();
    if (bar) {
        mSecondPos += off;
    } else {
        mSecondPos = mPos;
        mSecondPos += off;
    }
    const int r = CKnoObj::MoveBy(off);
    if (bar)
        RefitChildLinks(this, off);
    return r;
}

CWorldPoint* CPwrBusObj::TransformPos(CWorldPoint* out, const CPointTransform& t)
{
    CKnoObj::TransformPos(out, t);
    if (!IsBar())
        return out;
    // The second point's own displacement, found by transforming it in the
    // position's place.
    const CWorldPoint pos = mPos;
    mPos = mSecondPos;
    CWorldPoint second;
    CKnoObj::TransformPos(&second, t);
    mPos = pos;
    mSecondPos += second;
    mSecondPos -= *out;
    return out;
}

float* CPwrBusObj::RedrawRect(float* out)
{
    const bool dragging = (mGrabbedEnd != 0 || mDraggingObj) && !mSearching;
    if (dragging) {
        const CWorldPoint p = GrabbedPoint();
        out[0] = out[2] = float(p.x);
        out[1] = out[3] = float(p.y);
    } else if (gFlagDragKno == ArrNo() || !IsBar()) {
        CKnoObj::RedrawRect(out);
    } else {
        out[0] = float(std::min(mPos.x, mSecondPos.x));
        out[1] = float(std::min(mPos.y, mSecondPos.y));
        out[2] = float(std::max(mPos.x, mSecondPos.x));
        out[3] = float(std::max(mPos.y, mSecondPos.y));
    }
    const float half = PtToMm(kBarPenPoints) * gSize.PixPerMm / 2.0f;
    out[0] -= half;
    out[1] -= half;
    out[2] += half;
    out[3] += half;
    return out;
}

int CPwrBusObj::NewMouseMove(const CWorldPoint* pos)
{
    if (!pos)
        return CKnoObj::NewMouseMove(pos);
    CWorldPoint p = *pos;
    if (gOptnGraf.Grid)
        p.SnapToGrid();
    mSecondPos = p;
    if (CKnoObj::NewMouseMove(&p) == -1)
        return -1;
    const int flushed = HasDB() ? FlushRec() : 0;
    mGrabbedEnd = 0;
    mDraggingObj = nullptr;
    return flushed < 0 ? -1 : 0;
}
