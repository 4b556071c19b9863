// The record dialog of the curve catalogues (resource 233): the name, a
// second text, eight rows of points that scroll over the record's point
// fields, and a chart that follows every change; and the charts of the
// curve list dialogs. The storm-water pumps add the pump type, which
// decides the y column, the line kind and the order check.
#include "SOURCE/catalogs/CurveListDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/catalogs/PointRows.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NameList.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ScrollBar.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

enum : int {
    kCtlOk = 1,
    kCtlName = 101,
    kCtlX = 200,
    kCtlNo = 250,
    kCtlY = 300,
    kCtlZ = 400,
    kCtlXTitle = 290,
    kCtlYTitle = 390,
    kCtlZTitle = 490,
    kCtlScroll = 500,
    kCtlChart = 100,
    kCtlPrint = 61,
    kCtlFirstRadio = 6001,
    kCtlLastRadio = 6003,
    kCtlPumpType = 310,
    kCtlPumpTypeLabel = 1310,
};

constexpr int kTxtDlgTitle = 1872;
constexpr int kTxtStop = 214;
constexpr int kTxtGoOn = 215;
constexpr int kTxtFlapX = 3659;
constexpr int kTxtFlapY = 3660;
constexpr int kTxtPumpTypes = 4180;
constexpr int kColorBlue = 4;
constexpr float kFlapXEnd = 100;

// The record dialog open now: its point fields, the first row shown and
// the first row shown last (-1: none yet).
struct RowState {
    int Fields = 0;
    int First = 0;
    int Shown = -1;
};
RowState sRows;

WINDOW Ctl(WINDOW Win, int Id)
{
    return xvt_win_get_ctl(Win, Id);
}

int Clamp(int First)
{
    return std::max(0, std::min(First, sRows.Fields - CURVE_ROWS));
}

void ScrollBy(const EVENT* Ev)
{
    sRows.First = ScrolledFirstRow(Ev, sRows.First, CURVE_ROWS, sRows.Fields - CURVE_ROWS);
}

} // namespace

void CCurveListDlog::ReadRows(WINDOW win)
{
    if (sRows.Shown < 0)
        return; // no row shows a point yet
    if (mPoints.size() < size_t(sRows.Shown))
        mPoints.resize(size_t(sRows.Shown));
    const bool hasZ = PointFld(mZFld, 0) > 0;
    for (int r = 0; r < CURVE_ROWS; ++r) {
        const CurvePoint p{GetCtlDouble(Ctl(win, kCtlX + r)), GetCtlDouble(Ctl(win, kCtlY + r)),
                           hasZ ? GetCtlDouble(Ctl(win, kCtlZ + r)) : 0.0};
        const size_t n = size_t(sRows.Shown + r);
        if (n > 0 && p.x == 0 && p.y == 0 && p.z == 0)
            break;
        if (n < mPoints.size())
            mPoints[n] = p;
        else
            mPoints.push_back(p);
    }
}

void CCurveListDlog::ShowRows(WINDOW win)
{
    if (sRows.Shown >= 0)
        ReadRows(win);
    xvt_sbar_set_pos(Ctl(win, kCtlScroll), HVSCROLL, sRows.First);
    const char* xFormat = mDB ? mDB->FldFormat(int16_t(PointFld(mXFld, 0)), 0) : "%g";
    const char* yFormat = mDB ? mDB->FldFormat(int16_t(PointFld(mYFld, 0)), 0) : "%g";
    const std::string xf = xFormat ? xFormat : "%g";
    const std::string yf = yFormat ? yFormat : "%g";
    const bool hasZ = PointFld(mZFld, 0) > 0;
    for (int r = 0; r < CURVE_ROWS; ++r) {
        const size_t n = size_t(sRows.First + r);
        const CurvePoint p = n < mPoints.size() ? mPoints[n] : CurvePoint{};
        SetCtlInt(Ctl(win, kCtlNo + r), int(n) + 1);
        ShowRowNumber(win, kCtlX + r, xf.c_str(), p.x);
        ShowRowNumber(win, kCtlY + r, yf.c_str(), p.y);
        if (hasZ)
            ShowRowNumber(win, kCtlZ + r, yf.c_str(), p.z);
    }
    sRows.Shown = sRows.First;
}

void CCurveListDlog::RedrawEditChart(WINDOW win)
{
    if (!mEditChart)
        return;
    ReadRows(win);
    if (CChartLine* line = mEditChart->mChartCount > 0 ? mEditChart->Line(0) : nullptr) {
        DrawCurve(line);
        mEditChart->Draw();
    }
}

long CCurveListDlog::EditEventHandler(WINDOW win, EVENT* ev)
{
    const int id = ev->type == E_CONTROL ? ev->v.ctl.id : 0;
    if (id == kCtlScroll) {
        ScrollBy(ev);
    } else if (id >= kCtlFirstRadio && id <= kCtlLastRadio) {
        CheckRadioRange(win, id, kCtlFirstRadio, kCtlLastRadio);
        sRows.First = Clamp(sRows.First);
    } else if (id == kCtlOk) {
        ReadRows(win);
        char msg[512] = {};
        if (!CheckCurve(win, msg) &&
            Ask4Dlog(GetStr1(kTxtStop), GetStr2(kTxtGoOn), nullptr, nullptr, "%s", msg) == 0)
            return 1;
        if (WritePoints() < 0)
            ReportFileError(nullptr, mPath);
    } else if (id == kCtlPrint && mEditChart) {
        char name[128] = {};
        xvt_vobj_get_title(Ctl(win, kCtlName), name, sizeof name);
        std::snprintf(mEditChart->mChartDef.Title, sizeof mEditChart->mChartDef.Title, "%s", name);
        (void)mEditChart->Print(); // the print dialog tells the user of a failure
        mEditChart->mChartDef.Title[0] = 0;
    }
    const long result = CDbfDlog::EditEventHandler(win, ev);
    if (ev->type == E_DESTROY) {
        mEditChart.reset();
        return result;
    }
    if (!xvt_vobj_is_valid(win))
        return result;
    if (ev->type == E_CREATE) {
        sRows = RowState{PointFldCount(), 0, -1};
        const WINDOW bar = Ctl(win, kCtlScroll);
        xvt_sbar_set_range(bar, HVSCROLL, 0, sRows.Fields);
        xvt_sbar_set_proportion(bar, HVSCROLL, CURVE_ROWS);
        ReadPoints();
        char name[256] = {};
        if (mDB && mDB->ReadRec(mCurRec) >= 0)
            xvt_vobj_set_title(Ctl(win, kCtlName), OemUmlautsToAnsi(TrimBlanks(mDB->GetText(1, name))));
        if (mDB)
            SetEditTextLimit(Ctl(win, kCtlName), mDB->FldLen(1, 1));
        const bool hasZ = PointFld(mZFld, 0) > 0;
        for (int r = 0; r < CURVE_ROWS; ++r)
            xvt_vobj_set_visible(Ctl(win, kCtlZ + r), hasZ);
        xvt_vobj_set_visible(Ctl(win, kCtlZTitle), hasZ);
        xvt_vobj_set_visible(Ctl(win, kCtlPumpType), false); // the pumps show their type
        xvt_vobj_set_visible(Ctl(win, kCtlPumpTypeLabel), false);
        xvt_vobj_set_title(Ctl(win, kCtlXTitle), mXTextNo ? GetStr1(mXTextNo) : "");
        xvt_vobj_set_title(Ctl(win, kCtlYTitle), mYTextNo ? GetStr1(mYTextNo) : "");
        xvt_vobj_set_title(Ctl(win, kCtlZTitle), mZTextNo ? GetStr1(mZTextNo) : "");
        char title[256];
        std::snprintf(title, sizeof title, GetStr1(kTxtDlgTitle), GetStr2(mTitleTextNo));
        xvt_vobj_set_title(win, title);
        mEditChart = std::make_unique<CCoreChart>(win, kCtlChart);
        SetupChart(mEditChart.get());
        if (mEditChart->AddChart(new CChartLine(LINECHART, kColorBlue, 1)) != 0)
            AssertFailed("chartLine = new CChartLine(LINECHART, d_Blue)", __FILE__, __LINE__);
    }
    if (sRows.First != sRows.Shown)
        ShowRows(win);
    if (ev->type == E_CREATE || ev->type == E_CONTROL)
        RedrawEditChart(win);
    return result;
}

void CCurveListDlog::SetupChart(CCoreChart* chart)
{
    if (!chart)
        return;
    int x = mXTextNo, y = mYTextNo;
    if (mAttribs & DBFDLG_SWAPAXES)
        std::swap(x, y);
    if (x)
        std::snprintf(chart->mXTitle, sizeof chart->mXTitle, "%s", GetStr1(x));
    if (y)
        std::snprintf(chart->mYTitle, sizeof chart->mYTitle, "%s", GetStr1(y));
}

void CCurveListDlog::DrawRecChart(CCoreChart* chart)
{
    CChartLine* line = chart && chart->mChartCount > 0 ? chart->Line(0) : nullptr;
    if (!line) {
        AssertFailed("chartLine = myChart->Line(0)", __FILE__, __LINE__);
        return;
    }
    line->mDef.Color = kColorBlue;
    ReadPoints();
    DrawCurve(line);
    if (line->Count() > 0)
        chart->Draw();
}

void CRegKlappListDlog::SetupChart(CCoreChart* chart)
{
    if (!chart)
        return;
    chart->mXFormat = "%0.f";
    chart->mYFormat = "%0.f";
    std::snprintf(chart->mXTitle, sizeof chart->mXTitle, "%s", GetStr1(kTxtFlapX));
    std::snprintf(chart->mYTitle, sizeof chart->mYTitle, "%s", GetStr1(kTxtFlapY));
    chart->mChartDef.XMax = kFlapXEnd;
    chart->mZoomXMax = kFlapXEnd;
}

void CSWMMPumpsListDlog::SetPumpTexts(int PumpType)
{
    if (PumpType == 1)
        mYTextNo = 1978;
    else if (PumpType == 3)
        mYTextNo = 1977;
    else if (PumpType == 2 || PumpType == 4)
        mYTextNo = 1976;
}

void CSWMMPumpsListDlog::SetupChart(CCoreChart* chart)
{
    SetPumpTexts(PumpType(mCurRec));
    CCurveListDlog::SetupChart(chart);
}

void CSWMMPumpsListDlog::DrawRecChart(CCoreChart* chart)
{
    CChartLine* line = chart && chart->mChartCount > 0 ? chart->Line(0) : nullptr;
    if (line) {
        const int t = PumpType(mCurRec);
        line->mDef.Typ = int16_t(t == 1 || t == 2 ? STEPCHART : LINECHART);
    }
    SetupChart(chart);
    CCurveListDlog::DrawRecChart(chart);
}

long CSWMMPumpsListDlog::EditEventHandler(WINDOW win, EVENT* ev)
{
    const int id = ev->type == E_CONTROL ? ev->v.ctl.id : 0;
    const WINDOW list = Ctl(win, kCtlPumpType);
    if (id == kCtlOk && mDB && mDB->FldNo("PUMTYP") > 0 && mDB->ReadRec(mCurRec) >= 0)
        mDB->PutDouble(mDB->FldNo("PUMTYP"), xvt_list_get_sel_index(list));
    const long result = CCurveListDlog::EditEventHandler(win, ev);
    if (ev->type == E_DESTROY || !xvt_vobj_is_valid(win))
        return result;
    if (ev->type == E_CREATE) {
        xvt_vobj_set_visible(list, true);
        xvt_vobj_set_visible(Ctl(win, kCtlPumpTypeLabel), true);
        FillListFromTextsSelTagDef(list, kTxtPumpTypes, -1, PumpType(mCurRec) + 1);
    }
    if (ev->type == E_CREATE || id == kCtlPumpType) {
        const int t = xvt_list_get_sel_index(list);
        SetPumpTexts(t);
        xvt_vobj_set_title(Ctl(win, kCtlYTitle), mYTextNo ? GetStr1(mYTextNo) : "");
        if (mEditChart && mEditChart->mChartCount > 0) {
            mEditChart->Line(0)->mDef.Typ = int16_t(t < 3 ? STEPCHART : LINECHART);
            CCurveListDlog::SetupChart(mEditChart.get());
            mEditChart->Draw();
        }
    }
    return result;
}
