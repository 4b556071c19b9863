// The curve dialogs: construction of the five tables' dialogs, the point
// fields of a record, reading and writing the points, the order checks and
// the chart lines of a curve.
#include "SOURCE/catalogs/CurveListDlog.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kTxtFalling = 3937;
constexpr int kTxtRising = 3932;
constexpr int kTxtFlapOrder = 3661;
constexpr int kTxtShapeName = 1991;
constexpr int kCtlName = 101;
constexpr int kMsgSize = 512;
// Shape names 1 to 11 are the built-in shapes of the storm-water model.
constexpr int kFirstBuiltInShape = 1;
constexpr int kLastBuiltInShape = 11;

const int16_t kNameAndText[] = {1, 2, 0};
const int16_t kNameOnly[] = {1, 0};

constexpr CurveDlogDesc kRegKlapp{13, DBFDLG_CHART, "S", nullptr, "K", 0, 0, nullptr};
constexpr CurveDlogDesc kDrainShapes{15, 0x10008, "XL", "XR", "Y", 1970, 1971, "Shape"};
constexpr CurveDlogDesc kSwmmPumps{16, DBFDLG_CHART, "X", nullptr, "Y", 1973, 0, "Pump"};
constexpr CurveDlogDesc kSwmmBecken{17, 0x108, "X", nullptr, "Y", 1971, 1972, "Storage"};
constexpr CurveDlogDesc kSwmmDrossel{18, 0x108, "X", nullptr, "Y", 1974, 1975, "Rating"};

} // namespace

CCurveListDlog::CCurveListDlog(const CurveDlogDesc& Desc)
    : CDbfDlog(Desc.TypeTableIndex, Desc.Attribs), mXTextNo(Desc.XTextNo), mYTextNo(Desc.YTextNo),
      mXFld(Desc.XStem ? Desc.XStem : ""), mZFld(Desc.ZStem ? Desc.ZStem : ""), mYFld(Desc.YStem ? Desc.YStem : "")
{
    std::snprintf(mCurveTypeBuf, sizeof mCurveTypeBuf, "%s", Desc.CurveType ? Desc.CurveType : "");
    mCurveType = Desc.CurveType ? mCurveTypeBuf : nullptr;
    mEditDlgResID = CURVE_EDIT_DLG_RES;
    mEditFlds = kNameAndText;
}

CCurveListDlog::CCurveListDlog(int TypeTableIndex, uint32_t Attribs, const char* CurveType)
    : CCurveListDlog(CurveDlogDesc{TypeTableIndex, Attribs, "X", nullptr, "Y", 0, 0, CurveType})
{
}

CCurveListDlog::~CCurveListDlog() = default;

int CCurveListDlog::XDirection()
{
    return 1;
}

char* CCurveListDlog::CurveTypeText(char* Buf, int)
{
    std::snprintf(Buf, CURVETYPE_TEXT_SIZE, "%s", mCurveType ? mCurveType : "");
    return Buf;
}

int CCurveListDlog::PointFld(const CFldRef& Stem, int I)
{
    if (!mDB || !mDB->HasFile() || !Stem.Name()[0])
        return 0;
    char name[64];
    std::snprintf(name, sizeof name, "%s%d", Stem.Name(), I + 1);
    if (const int16_t n = mDB->FldNo(name); n > 0)
        return n;
    std::snprintf(name, sizeof name, "%s%02d", Stem.Name(), I + 1);
    return mDB->FldNo(name);
}

int CCurveListDlog::PointFldCount()
{
    int n = 0;
    while (PointFld(mXFld, n) > 0)
        ++n;
    return n;
}

int CCurveListDlog::ReadPoints()
{
    mPoints.clear();
    if (!mDB || mDB->ReadRec(mCurRec) < 0)
        return 0;
    const auto value = [this](int Fld) { return Fld > 0 ? mDB->GetDouble(int16_t(Fld)) : 0.0; };
    const int count = PointFldCount();
    for (int i = 0; i < count; ++i) {
        const CurvePoint p{value(PointFld(mXFld, i)), value(PointFld(mYFld, i)), value(PointFld(mZFld, i))};
        if (i > 0 && p.x == 0 && p.y == 0 && p.z == 0)
            break;
        mPoints.push_back(p);
    }
    return int(mPoints.size());
}

int CCurveListDlog::WritePoints()
{
    if (!mDB || mDB->ReadRec(mCurRec) < 0)
        return -1;
    const int count = PointFldCount();
    for (int i = 0; i < count; ++i) {
        const CurvePoint p = size_t(i) < mPoints.size() ? mPoints[size_t(i)] : CurvePoint{};
        for (const auto& [stem, v] : {std::pair{&mXFld, p.x}, std::pair{&mYFld, p.y}, std::pair{&mZFld, p.z}})
            if (const int f = PointFld(*stem, i); f > 0)
                mDB->PutDouble(int16_t(f), v);
    }
    return mDB->CheckOutOfDate() == 0 ? count : -1;
}

std::vector<double> CCurveListDlog::CheckedX()
{
    std::vector<double> xs;
    for (size_t i = 0; i < mPoints.size(); ++i) {
        if (i > 0 && mPoints[i].x == 0)
            break;
        xs.push_back(mPoints[i].x);
    }
    return xs;
}

int CCurveListDlog::CheckCurve(WINDOW, char* Msg)
{
    const int d = XDirection();
    if (d == 0)
        return 1;
    double prev = d == -1 ? 1e20 : -1;
    for (double x : CheckedX()) {
        if ((d == 1 && x <= prev) || (d == -1 && x >= prev)) {
            std::snprintf(Msg, kMsgSize, "%s", GetStr1(d == -1 ? kTxtFalling : kTxtRising));
            return 0;
        }
        prev = x;
    }
    return 1;
}

void CCurveListDlog::DrawCurve(CChartLine* Line)
{
    Line->Clear();
    const bool swap = (mAttribs & DBFDLG_SWAPAXES) != 0;
    for (size_t i = 0; i < mPoints.size(); ++i) {
        const CurvePoint& p = mPoints[i];
        if (i > 0 && (p.x == 0 || p.y == 0))
            break;
        (void)Line->AddPoint(float(swap ? p.y : p.x), float(swap ? p.x : p.y), 0, 0);
    }
}

CRegKlappListDlog::CRegKlappListDlog() : CCurveListDlog(kRegKlapp)
{
    mEditFlds = kNameOnly;
}

int CRegKlappListDlog::CheckCurve(WINDOW, char* Msg)
{
    double prevX = -1, prevY = 1e99;
    const std::vector<double> xs = CheckedX();
    for (size_t i = 0; i < xs.size(); ++i) {
        if (xs[i] <= prevX || mPoints[i].y >= prevY) {
            std::snprintf(Msg, kMsgSize, "%s", GetStr1(kTxtFlapOrder));
            return 0;
        }
        prevX = xs[i];
        prevY = mPoints[i].y;
    }
    return 1;
}

CDrainShapesListDlog::CDrainShapesListDlog() : CCurveListDlog(kDrainShapes) {}

void CDrainShapesListDlog::DrawCurve(CChartLine* Line)
{
    Line->Clear();
    for (size_t i = 0; i < mPoints.size(); ++i) {
        if (i > 0 && mPoints[i].x == 0 && mPoints[i].y == 0)
            break;
        (void)Line->AddPoint(float(-mPoints[i].x), float(mPoints[i].y), 0, 0);
    }
    bool first = true;
    for (size_t i = mPoints.size(); i-- > 0;) {
        const CurvePoint& p = mPoints[i];
        if (p.y == 0 && p.z == 0)
            continue;
        if (first)
            (void)Line->AddPoint(float(p.z), float(p.y), 2, 0);
        first = false;
        (void)Line->AddPoint(float(p.z), float(p.y), 0, 0);
    }
}

int CDrainShapesListDlog::CheckCurve(WINDOW win, char* Msg)
{
    if (!CCurveListDlog::CheckCurve(win, Msg))
        return 0;
    char name[256] = {};
    if (const WINDOW c = win != NULL_WIN ? xvt_win_get_ctl(win, kCtlName) : NULL_WIN; c != NULL_WIN)
        xvt_vobj_get_title(c, name, sizeof name);
    else if (mDB && mDB->ReadRec(mCurRec) >= 0)
        mDB->GetText(1, name);
    const int number = std::atoi(name); // the leading digits, 0 without any
    if (number >= kFirstBuiltInShape && number <= kLastBuiltInShape) {
        std::snprintf(Msg, kMsgSize, GetStr1(kTxtShapeName), name);
        return 0;
    }
    return 1;
}

CSWMMPumpsListDlog::CSWMMPumpsListDlog() : CCurveListDlog(kSwmmPumps) {}

int CSWMMPumpsListDlog::PumpType(int32_t Rec)
{
    if (!mDB || !mDB->HasFile())
        return 0;
    const int16_t f = mDB->FldNo("PUMTYP");
    if (f <= 0 || mDB->ReadRec(Rec) < 0)
        return 0;
    return mDB->GetInt(f);
}

int CSWMMPumpsListDlog::XDirection()
{
    return PumpType(mCurRec) == 3 ? -1 : 1;
}

char* CSWMMPumpsListDlog::CurveTypeText(char* Buf, int Rec)
{
    std::snprintf(Buf, CURVETYPE_TEXT_SIZE, "Pump%d", PumpType(Rec));
    return Buf;
}

CSWMMBeckenListDlog::CSWMMBeckenListDlog() : CCurveListDlog(kSwmmBecken) {}

void CSWMMBeckenListDlog::DrawCurve(CChartLine* Line)
{
    CCurveListDlog::DrawCurve(Line);
    const bool swap = (mAttribs & DBFDLG_SWAPAXES) != 0;
    for (size_t i = mPoints.size(); i-- > 0;) {
        const CurvePoint& p = mPoints[i];
        if (i > 0 && (p.x == 0 || p.y == 0))
            continue;
        (void)Line->AddPoint(float(swap ? -p.y : -p.x), float(swap ? p.x : p.y), 0, 0);
    }
}

CSWMMDrosselListDlog::CSWMMDrosselListDlog() : CCurveListDlog(kSwmmDrossel) {}

std::unique_ptr<CCurveListDlog> MakeCurveListDlog(int DlgNo)
{
    switch (DlgNo) {
    case REGKLAPP_DLG_NO:
        return std::make_unique<CRegKlappListDlog>();
    case SWMMPUMPS_DLG_NO:
        return std::make_unique<CSWMMPumpsListDlog>();
    case SWMMBECKEN_DLG_NO:
        return std::make_unique<CSWMMBeckenListDlog>();
    case SWMMDROSSEL_DLG_NO:
        return std::make_unique<CSWMMDrosselListDlog>();
    case DRAINSHAPES_DLG_NO:
        return std::make_unique<CDrainShapesListDlog>();
    default:
        return nullptr;
    }
}
