// The record dialog of a tank type (resource 191): name and text, the
// shape (cylinder, sphere or table) with its maximum level and its area or
// diameter, eight scrolling rows of the 20 table points, and a chart of
// the volume curve that follows every change. OK stores the record once
// its values hold; Cancel leaves it as it was.
#include "SOURCE/catalogs/BehListDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/catalogs/PointRows.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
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
    kCtlPrint = 61,
    kCtlChart = 100,
    kCtlName = 101,
    kCtlHMax = 102,
    kCtlSize = 104,
    kCtlRow = 105,
    kCtlText = 145,
    kCtlNo = 201,
    kCtlLevelLabel = 401,
    kCtlScroll = 500,
    kCtlVolumeLabel = 501,
    kCtlHMaxUnit = 1102,
    kCtlSizeUnit = 1104,
    kCtlHMaxLabel = 4102,
    kCtlCylinder = 6001,
    kCtlSphere = 6002,
    kCtlTable = 6003,
    kCtlSizeLabel = 7000,
};

constexpr int kRows = 8;
constexpr int kLastFirst = TANK_POINTS - kRows;
constexpr int kTxtBadTable = 3519;
constexpr int kTxtArea = 3089;
constexpr int kTxtDiameter = 3090;
constexpr int kColorBlue = 4;

// The record dialog open now: the first point shown, the one shown last
// (-1 none) and the chart of the curve.
struct TankDlgState {
    int First = 0;
    int Shown = -1;
    std::unique_ptr<CCoreChart> Chart;
};
TankDlgState sTank;

WINDOW Ctl(WINDOW Win, int Id)
{
    return xvt_win_get_ctl(Win, Id);
}

// A number without the zeros behind its point.
void ShowPlainNumber(WINDOW Win, int Id, double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", v);
    xvt_vobj_set_title(Ctl(Win, Id), StripTrailingZeros(text));
}

void SetFldText(WINDOW Win, int Id, CDbObj& Table, int Fld)
{
    char text[256] = {};
    xvt_vobj_set_title(Ctl(Win, Id), OemUmlautsToAnsi(TrimBlanks(Table.GetText(int16_t(Fld), text))));
    SetEditTextLimit(Ctl(Win, Id), Table.FldLen(int16_t(Fld), 1));
}

void PutCtlText(WINDOW Win, int Id, CDbObj& Table, int Fld)
{
    char text[256] = {};
    xvt_vobj_get_title(Ctl(Win, Id), text, sizeof text);
    Table.PutText(int16_t(Fld), AnsiUmlautsToOem(text));
}

// The shape letter of the checked radio button.
int CheckedShape(WINDOW Win)
{
    if (xvt_ctl_is_checked(Ctl(Win, kCtlSphere)))
        return 'K';
    return xvt_ctl_is_checked(Ctl(Win, kCtlTable)) ? 'B' : 'Z';
}

void DestroyWith(WINDOW Win, int Result)
{
    gDlgData.Result = Result;
    xvt_vobj_destroy(Win);
}

} // namespace

void CBehListDlog::ReadRows(WINDOW win)
{
    if (sTank.Shown < 0)
        return;
    for (int c = 0; c < 2 * kRows; ++c)
        mVals[size_t(2 * sTank.Shown + 5 + c)] = GetCtlDouble(Ctl(win, kCtlRow + c));
}

void CBehListDlog::ShowRows(WINDOW win)
{
    ReadRows(win);
    const std::string lf = mDB && mDB->FldFormat(5, 0) ? mDB->FldFormat(5, 0) : "%g";
    const std::string vf = mDB && mDB->FldFormat(6, 0) ? mDB->FldFormat(6, 0) : "%g";
    for (int r = 0; r < kRows; ++r) {
        const int p = sTank.First + r;
        SetCtlInt(Ctl(win, kCtlNo + r), p + 1);
        ShowRowNumber(win, kCtlRow + 2 * r, lf.c_str(), mVals[size_t(TankLevelFld(p))]);
        ShowRowNumber(win, kCtlRow + 2 * r + 1, vf.c_str(), mVals[size_t(TankLevelFld(p) + 1)]);
    }
    xvt_sbar_set_pos(Ctl(win, kCtlScroll), HVSCROLL, sTank.First);
    sTank.Shown = sTank.First;
}

void CBehListDlog::OnCreate(WINDOW win)
{
    sTank.First = 0;
    sTank.Shown = -1;
    const WINDOW bar = Ctl(win, kCtlScroll);
    xvt_sbar_set_range(bar, HVSCROLL, 0, TANK_POINTS);
    xvt_sbar_set_proportion(bar, HVSCROLL, kRows);
    mVals.fill(0);
    int shape = 'Z';
    if (mDB && mDB->ReadRec(mCurRec) >= 0) {
        mVals = ReadTankValues(*mDB);
        shape = int(mVals[TANKFLD_SHAPE]);
        for (int r = 0; r < 2 * kRows; ++r)
            SetEditTextLimit(Ctl(win, kCtlRow + r), mDB->FldLen(int16_t(TankLevelFld(0) + r), 1));
        SetFldText(win, kCtlName, *mDB, TANKFLD_NAME);
        SetFldText(win, kCtlText, *mDB, TANKFLD_TEXT);
        ShowPlainNumber(win, kCtlHMax, mVals[TANKFLD_HMAX]);
        ShowPlainNumber(win, kCtlSize, mVals[TANKFLD_SIZE]);
        SetEditTextLimit(Ctl(win, kCtlHMax), mDB->FldLen(TANKFLD_HMAX, 1));
        SetEditTextLimit(Ctl(win, kCtlSize), mDB->FldLen(TANKFLD_SIZE, 1));
    }
    CheckRadioRange(win, shape == 'B' ? kCtlTable : shape == 'K' ? kCtlSphere : kCtlCylinder, kCtlCylinder,
                    kCtlTable);
    sTank.Chart = std::make_unique<CCoreChart>(win, kCtlChart);
    CCoreChart& chart = *sTank.Chart;
    chart.mXFormat = "%0.f";
    chart.mYFormat = "%0.f";
    std::snprintf(chart.mXTitle, sizeof chart.mXTitle, "%s", "H");
    std::snprintf(chart.mYTitle, sizeof chart.mYTitle, "%s", "V");
    if (chart.AddChart(new CChartLine(LINECHART, kColorBlue, 1)) != 0)
        AssertFailed("chartLine = new CChartLine(LINECHART, d_Blue)", __FILE__, __LINE__);
}

int CBehListDlog::OnOk(WINDOW win)
{
    ReadRows(win);
    const int shape = CheckedShape(win);
    double hMax = GetCtlDouble(Ctl(win, kCtlHMax));
    if (shape == 'B' && !TablePointsOk(hMax)) {
        MessageDlogTxt(kTxtBadTable);
        return 0;
    }
    if (shape == 'K')
        hMax = GetCtlDouble(Ctl(win, kCtlSize));
    if (!mDB || mDB->ReadRec(mCurRec) < 0) {
        ReportFileError(nullptr, mPath);
        return 0;
    }
    for (int f = TankLevelFld(0); f <= TankLevelFld(TANK_POINTS - 1) + 1; ++f)
        mDB->PutDouble(int16_t(f), mVals[size_t(f)]);
    PutCtlText(win, kCtlName, *mDB, TANKFLD_NAME);
    PutCtlText(win, kCtlText, *mDB, TANKFLD_TEXT);
    mDB->PutDouble(TANKFLD_SIZE, GetCtlDouble(Ctl(win, kCtlSize)));
    const char letter[2] = {char(shape), 0};
    mDB->PutText(TANKFLD_SHAPE, letter);
    mDB->PutDouble(TANKFLD_HMAX, hMax);
    if (mDB->CheckOutOfDate() < 0)
        ReportFileError(nullptr, mPath);
    return 1;
}

void CBehListDlog::OnPrint(WINDOW win)
{
    char name[128] = {}, text[128] = {};
    xvt_vobj_get_title(Ctl(win, kCtlName), name, sizeof name);
    xvt_vobj_get_title(Ctl(win, kCtlText), text, sizeof text);
    const std::string title = std::string(name) + " " + text;
    std::snprintf(sTank.Chart->mChartDef.Title, sizeof sTank.Chart->mChartDef.Title, "%s", title.c_str());
    (void)sTank.Chart->Print(); // the print dialog tells the user of a failure
    sTank.Chart->mChartDef.Title[0] = 0;
}

void CBehListDlog::Refresh(WINDOW win)
{
    if (sTank.Shown == sTank.First)
        ReadRows(win);
    const int shape = CheckedShape(win);
    mVals[TANKFLD_HMAX] = GetCtlDouble(Ctl(win, kCtlHMax));
    mVals[TANKFLD_SIZE] = GetCtlDouble(Ctl(win, kCtlSize));
    mVals[TANKFLD_SHAPE] = shape;
    if (sTank.Chart->mChartCount > 0) {
        ::DrawTankCurve(sTank.Chart->Line(0), mVals);
        sTank.Chart->Draw();
    }
    EnableCtls(win, shape == 'Z', {kCtlHMax, kCtlHMaxUnit, kCtlHMaxLabel});
    EnableCtls(win, shape != 'B', {kCtlSize, kCtlSizeUnit, kCtlSizeLabel});
    const bool table = shape == 'B';
    xvt_vobj_set_enabled(Ctl(win, kCtlScroll), table);
    for (int r = 0; r < kRows; ++r) {
        EnableCtls(win, table, {kCtlNo + r, kCtlLevelLabel + r, kCtlVolumeLabel + r});
        EnableCtls(win, table, {kCtlRow + 2 * r, kCtlRow + 2 * r + 1});
    }
    xvt_vobj_set_title(Ctl(win, kCtlSizeLabel), GetStr1(shape == 'K' ? kTxtDiameter : kTxtArea));
    xvt_vobj_set_title(Ctl(win, kCtlSizeUnit), shape == 'K' ? "m" : "m2");
}

long CBehListDlog::EditEventHandler(WINDOW win, EVENT* ev)
{
    const int id = ev->type == E_CONTROL ? ev->v.ctl.id : 0;
    switch (ev->type) {
    case E_CREATE:
        OnCreate(win);
        break;
    case E_DESTROY:
        sTank.Chart.reset();
        return 1;
    case E_CLOSE:
        DestroyWith(win, kCtlCancel);
        return 1;
    case E_CONTROL:
        if (id == kCtlCancel || (id == kCtlOk && OnOk(win))) {
            DestroyWith(win, id);
            return 1;
        }
        if (id == kCtlPrint && sTank.Chart)
            OnPrint(win);
        else if (id >= kCtlCylinder && id <= kCtlTable)
            CheckRadioRange(win, id, kCtlCylinder, kCtlTable);
        else if (id == kCtlScroll)
            sTank.First = ScrolledFirstRow(ev, sTank.First, kRows, kLastFirst);
        break;
    default:
        break;
    }
    if (!xvt_vobj_is_valid(win) || !sTank.Chart)
        return 1;
    if (sTank.First != sTank.Shown)
        ShowRows(win);
    if (ev->type == E_CREATE || ev->type == E_CONTROL)
        Refresh(win);
    return 1;
}
