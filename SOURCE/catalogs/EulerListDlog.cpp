// The design-rain catalogue dialog: the catalogue dialog over table 8 with
// the bars of the selected series, and the defaults of a new series.
#include "SOURCE/catalogs/EulerListDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/extcalc/EulerRain.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kFldCtlOffset = 100;
constexpr float kNewInterval = 5;
constexpr float kNewDepth = 1;

// Columns 1 to 15 are edited in controls 101 to 115.
constexpr int16_t kEulerEditFlds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};

} // namespace

CEulerListDlog::CEulerListDlog() : CDbfDlog(EULERRAIN_TABLE, DBFDLG_CHART)
{
    mEditFlds = kEulerEditFlds;
}

CEulerListDlog::~CEulerListDlog() = default;

double EulerFldValue(CEulerListDlog& Dlg, WINDOW Win, int Fld)
{
    if (Win != NULL_WIN) {
        char text[256] = {};
        xvt_vobj_get_title(xvt_win_get_ctl(Win, Fld + kFldCtlOffset), text, sizeof text);
        return std::atof(AnsiUmlautsToOem(text));
    }
    if (!Dlg.mDB || Dlg.mDB->ReadRec(Dlg.mCurRec) < 0)
        return 0;
    return Dlg.mDB->GetDouble(int16_t(Fld));
}

void FillEulerBars(CEulerListDlog& Dlg, WINDOW Win, CChartLine& Line)
{
    Line.Clear();
    const double interval = EulerFldValue(Dlg, Win, EULERFLD_INTERVAL);
    for (int k = EULERFLD_DEPTH; k < EULERFLD_DEPTH + EULER_DEPTHS; ++k)
        (void)Line.AddPoint(float((k - EULERFLD_DEPTH) * interval), float(EulerFldValue(Dlg, Win, k)), 0, 0);
}

void SetEulerChartFormats(CCoreChart& Chart)
{
    Chart.mXFormat = "%0.2f";
    Chart.mYFormat = "%0.f";
    std::snprintf(Chart.mXTitle, sizeof Chart.mXTitle, "%s", "min");
    std::snprintf(Chart.mYTitle, sizeof Chart.mYTitle, "%s", "mm");
}

void CEulerListDlog::InitNewRec(int32_t rec)
{
    if (!mDB || mDB->ReadRec(rec) < 0)
        return;
    mDB->PutDouble(EULERFLD_INTERVAL, kNewInterval);
    for (int k = EULERFLD_DEPTH; k < EULERFLD_DEPTH + EULER_DEPTHS; ++k)
        mDB->PutDouble(int16_t(k), kNewDepth);
    if (mDB->Flush() < 0)
        ReportFileError(nullptr, mPath);
}

void CEulerListDlog::DrawRecChart(CCoreChart* chart)
{
    CChartLine* line = chart && chart->mChartCount > 0 ? chart->Line(0) : nullptr;
    if (!line) {
        AssertFailed("chartLine = myChart->Line(0)", __FILE__, __LINE__);
        return;
    }
    FillEulerBars(*this, NULL_WIN, *line);
    SetEulerChartFormats(*chart);
    chart->Draw();
}

int RunEulerListDlog()
{
    CEulerListDlog dlg;
    return dlg.Run();
}
