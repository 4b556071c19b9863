// The record dialog of a pump type (resource 153): name and texts, the
// fitted coefficients, eight rows of the 40 measured points in the chosen
// units, and a chart of the fitted curve with the points that follows
// every change. OK stores the record; Cancel leaves it as it was.
#include "SOURCE/catalogs/PumpListDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/catalogs/PointRows.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NameList.h"
#include "SOURCE/dialogs/NameListDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ScrollBar.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

enum : int {
    kCtlOk = 1,
    kCtlCancel = 2,
    kCtlName = 101,
    kCtlH0 = 102,
    kCtlRow = 105,
    kCtlNo = 201,
    kCtlHeadLabel = 401,
    kCtlFlowLabel = 501,
    kCtlText85 = 185,
    kCtlUnits = 310,
    kCtlScroll = 500,
    kCtlStatus = 99,
    kCtlChart = 100,
    kCtlCompute = 60,
    kCtlPrint = 61,
};

constexpr int kRows = 8;
constexpr int kLastFirst = PUMP_POINTS - kRows;
constexpr int kTxtHeadLabel = 1986;
constexpr int kTxtFitDone = 1593;
constexpr int kTxtFitWarn = 2405;
constexpr int kTxtAskUnits = 1883;
constexpr int kTxtUnitNames = 4410;
constexpr int kColorLtBlue = 12;
constexpr int kColorLtRed = 10;

// The record dialog open now.
struct PumpDlgState {
    int First = 0;
    int Shown = -1;
    int Units = 0;
    std::unique_ptr<CCoreChart> Chart;
};
PumpDlgState sPump;

WINDOW Ctl(WINDOW Win, int Id)
{
    return xvt_win_get_ctl(Win, Id);
}

} // namespace

int PumpDlgFirstRow()
{
    return sPump.First;
}

void CPumpListDlog::LoadVals()
{
    mVals.fill(0);
    if (!mDB || mDB->ReadRec(mCurRec) < 0)
        return;
    for (int f = PUMPFLD_H0; f < PUMPFLD_COMMENT; ++f)
        mVals[size_t(f)] = mDB->GetDouble(int16_t(f));
}

void CPumpListDlog::ReadRows(WINDOW win)
{
    const PumpUnits& u = PumpUnitsOf(sPump.Units);
    for (int c = 0; c < 2 * kRows; ++c) {
        const double factor = c % 2 == 0 ? u.HeadFactor : u.FlowFactor;
        mVals[size_t(2 * sPump.Shown + 5 + c)] = GetCtlDouble(Ctl(win, kCtlRow + c)) / factor;
    }
}

void CPumpListDlog::ShowRows(WINDOW win)
{
    if (sPump.Shown >= 0)
        ReadRows(win);
    const PumpUnits& u = PumpUnitsOf(sPump.Units);
    const std::string hf = mDB && mDB->FldFormat(5, 0) ? mDB->FldFormat(5, 0) : "%g";
    const std::string qf = mDB && mDB->FldFormat(6, 0) ? mDB->FldFormat(6, 0) : "%g";
    for (int r = 0; r < kRows; ++r) {
        const int p = sPump.First + r;
        SetCtlInt(Ctl(win, kCtlNo + r), p + 1);
        ShowRowNumber(win, kCtlRow + 2 * r, hf.c_str(), mVals[size_t(PumpHeadFld(p))] * u.HeadFactor);
        ShowRowNumber(win, kCtlRow + 2 * r + 1, qf.c_str(), mVals[size_t(PumpHeadFld(p) + 1)] * u.FlowFactor);
    }
    xvt_sbar_set_pos(Ctl(win, kCtlScroll), HVSCROLL, sPump.First);
    sPump.Shown = sPump.First;
}

void CPumpListDlog::OnCreate(WINDOW win)
{
    sPump.First = 0;
    sPump.Shown = -1;
    const WINDOW bar = Ctl(win, kCtlScroll);
    xvt_sbar_set_range(bar, HVSCROLL, 0, PUMP_POINTS);
    xvt_sbar_set_proportion(bar, HVSCROLL, kRows);
    LoadVals();
    char text[256] = {};
    if (mDB && mDB->ReadRec(mCurRec) >= 0) {
        for (int r = 0; r < 2 * kRows; ++r)
            SetEditTextLimit(Ctl(win, kCtlRow + r), mDB->FldLen(int16_t(5 + r), 1));
        for (int f : {1, 85, 86, 87, 88, 89}) {
            const WINDOW c = Ctl(win, f == 1 ? kCtlName : kCtlText85 + f - 85);
            xvt_vobj_set_title(c, OemUmlautsToAnsi(TrimBlanks(mDB->GetText(int16_t(f), text))));
            SetEditTextLimit(c, mDB->FldLen(int16_t(f), 1));
        }
        sPump.Units = mDB->GetInt(PUMPFLD_UNITS);
    }
    const bool litres = gNetzMngr && (gNetzMngr->Data()->mLiterSeknd || gNetzMngr->GenData()->USELPERSEC);
    if (sPump.Units == 0 && litres) {
        sPump.Units = 3;
        if (AskOkCancelTxt(kTxtAskUnits) == 1) {
            sPump.Units = std::clamp(SelectFromTextsDef(kTxtUnitNames, 4) - 1, 0, 3);
            const PumpUnits& u = PumpUnitsOf(sPump.Units);
            for (int i = 0; i < PUMP_POINTS; ++i) {
                mVals[size_t(PumpHeadFld(i))] /= u.HeadFactor;
                mVals[size_t(PumpHeadFld(i) + 1)] /= u.FlowFactor;
            }
        }
    }
    FillListFromTextsSelTagDef(Ctl(win, kCtlUnits), kTxtUnitNames, -1, sPump.Units + 1);
    xvt_vobj_set_visible(bar, true);
    sPump.Chart = std::make_unique<CCoreChart>(win, kCtlChart);
    sPump.Chart->mYFormat = "%0.2f";
    sPump.Chart->mXFormat = "%0.f";
    if (sPump.Chart->AddChart(new CChartLine(LINECHART, kColorLtBlue, 1)) != 0)
        AssertFailed("chartLine = new CChartLine(LINECHART, d_LtBlue)", __FILE__, __LINE__);
    if (sPump.Chart->AddChart(new CChartLine(POINTCHART, kColorLtRed, 1)) != 0)
        AssertFailed("chartPoints = new CChartLine(POINTCHART, d_LtRed)", __FILE__, __LINE__);
}

void CPumpListDlog::OnOk(WINDOW win)
{
    if (!mDB || mDB->ReadRec(mCurRec) < 0) {
        ReportFileError(nullptr, mPath);
        return;
    }
    char text[256];
    for (int f : {1, 85, 89}) {
        xvt_vobj_get_title(Ctl(win, f == 1 ? kCtlName : kCtlText85 + f - 85), text, sizeof text);
        mDB->PutText(int16_t(f), AnsiUmlautsToOem(text));
    }
    mDB->PutDouble(86, double(GetCtlLong(Ctl(win, 186))));
    mDB->PutDouble(87, GetCtlDouble(Ctl(win, 187)));
    mDB->PutDouble(88, GetCtlDouble(Ctl(win, 188)));
    mDB->PutDouble(PUMPFLD_UNITS, sPump.Units);
    for (int f = PUMPFLD_H0; f < PUMPFLD_COMMENT; ++f)
        mDB->PutDouble(int16_t(f), mVals[size_t(f)]);
    if (mDB->CheckOutOfDate() != 0)
        ReportFileError(nullptr, mPath);
}

void CPumpListDlog::Refresh(WINDOW win, const EVENT* ev)
{
    if (ev->type == E_CONTROL && sPump.Shown == sPump.First)
        ReadRows(win);
    xvt_vobj_set_title(Ctl(win, kCtlStatus), FitCurve(win, 1) == 0 ? "" : GetStr1(kTxtFitWarn));
    const PumpUnits& u = PumpUnitsOf(sPump.Units);
    char label[64];
    for (int r = 0; r < kRows; ++r) {
        std::snprintf(label, sizeof label, GetStr1(kTxtHeadLabel), u.Head);
        xvt_vobj_set_title(Ctl(win, kCtlHeadLabel + r), label);
        xvt_vobj_set_title(Ctl(win, kCtlFlowLabel + r), u.Flow);
    }
    for (int f = PUMPFLD_H0; f <= PUMPFLD_C2; ++f)
        ShowRowNumber(win, kCtlH0 + f - PUMPFLD_H0, mDB ? mDB->FldFormat(int16_t(f), 0) : "%g", mVals[size_t(f)]);
    CCoreChart& chart = *sPump.Chart;
    std::snprintf(chart.mYTitle, sizeof chart.mYTitle, "%s", u.Head);
    std::snprintf(chart.mXTitle, sizeof chart.mXTitle, "%s", u.Flow);
    if (chart.mChartCount < 2)
        return;
    DrawPumpCurve(win, chart.Line(0), u.HeadFactor, u.FlowFactor);
    CChartLine* points = chart.Line(1);
    points->Clear();
    for (int i = 0; i < PUMP_POINTS; ++i) {
        const double h = mVals[size_t(PumpHeadFld(i))], q = mVals[size_t(PumpHeadFld(i) + 1)];
        if (h != 0 || q != 0)
            (void)points->AddPoint(float(q * u.FlowFactor), float(h * u.HeadFactor), 0, 0);
    }
    chart.Draw();
}

long CPumpListDlog::EditEventHandler(WINDOW win, EVENT* ev)
{
    const int id = ev->type == E_CONTROL ? ev->v.ctl.id : 0;
    switch (ev->type) {
    case E_CREATE:
        OnCreate(win);
        break;
    case E_DESTROY:
        sPump.Chart.reset();
        return 1;
    case E_CLOSE:
        gDlgData.Result = kCtlCancel;
        xvt_vobj_destroy(win);
        return 1;
    case E_CONTROL:
        if (id == kCtlCancel) {
            gDlgData.Result = kCtlCancel;
            xvt_vobj_destroy(win);
            return 1;
        }
        if (id == kCtlOk || id == kCtlCompute) {
            ReadRows(win);
            const int fit = FitCurve(win, 0);
            if (id == kCtlOk) {
                OnOk(win);
                gDlgData.Result = kCtlOk;
                xvt_vobj_destroy(win);
                return 1;
            }
            sPump.Shown = -2;
            if (fit == 0)
                MessageDlogTxt(kTxtFitDone);
        } else if (id == kCtlPrint && sPump.Chart) {
            char name[128] = {}, text[128] = {};
            xvt_vobj_get_title(Ctl(win, kCtlName), name, sizeof name);
            xvt_vobj_get_title(Ctl(win, kCtlText85), text, sizeof text);
            const std::string title = std::string(name) + " " + text;
            std::snprintf(sPump.Chart->mChartDef.Title, sizeof sPump.Chart->mChartDef.Title, "%s", title.c_str());
            (void)sPump.Chart->Print(); // the print dialog tells the user of a failure
            sPump.Chart->mChartDef.Title[0] = 0;
        } else if (id == kCtlUnits) {
            if (sPump.Shown == sPump.First)
                ReadRows(win);
            sPump.Units = std::clamp(xvt_list_get_sel_index(Ctl(win, kCtlUnits)), 0, 3);
            sPump.Shown = -2; // shown again in the new units
        } else if (id == kCtlScroll) {
            sPump.First = ScrolledFirstRow(ev, sPump.First, kRows, kLastFirst);
        }
        break;
    default:
        break;
    }
    if (!xvt_vobj_is_valid(win) || !sPump.Chart)
        return 1;
    if (ev->type == E_CREATE || ev->type == E_CONTROL)
        Refresh(win, ev);
    if (sPump.First != sPump.Shown) {
        if (sPump.Shown == -2)
            sPump.Shown = -1;
        ShowRows(win);
    }
    return 1;
}
