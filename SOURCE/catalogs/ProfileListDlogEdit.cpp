// The record dialog of a consumption profile: texts, day and temperature
// type, the hour table with its bar chart, the run hours over temperature,
// the temperature parameters with their chart, and the validity; and the
// check of its values before the family edit stores the record.
#include "SOURCE/catalogs/ProfileListDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/catalogs/DbfDlogPrivate.h"
#include "SOURCE/catalogs/ProfileChart.h"
#include "SOURCE/catalogs/ProfileEditFields.h"
#include "SOURCE/catalogs/ProfileEditPrivate.h"
#include "SOURCE/catalogs/ProfileHourRows.h"
#include "SOURCE/catalogs/ProfileRecord.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/CtlFont.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/DlgKeys.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

enum : int {
    kOk = 1,
    kCancel = 2,
    kApply = 50,
    kPrintDay = 61,
    kPrintTemp = 63,
    kHours = 90,
    kAddRow = 91,
    kDeleteRow = 92,
    kTime = 93,
    kValue = 95,
    kChartDay = 100,
    kName = 101,
    kPMax = 102,
    kPMin = 103,
    kText = 128,
    kFactor = 129,
    kConsumerType = 130,
    kBaseLoad = 132,
    kUseDate = 158,
    kValidityButton = 80,
    kValidityText = 81,
    kRecName = 184,
    kInterpol = 183,
    kChartTemp = 200,
    kHeat = 221,
    kCool = 222,
    kAverage = 300,
    kUpKeys = kit::DLG_KEY_CTL_OFFSET,
    kTempTypes = 6001,
    kDayTypes = 6002,
    kSumFree = 6101,
    kSum100 = 6102,
};

constexpr int kTxtTempTypes = 7730;
constexpr int kTxtDayTypes = 7740;
constexpr int kTxtNotFalling = 3463;
constexpr int kTxtMeanNotBelow = 3688;
constexpr int kTxtValidity = 3841;
constexpr int kTxtNoValidity = 3842;
constexpr int kDayTypeDaily = 2;
constexpr int kTempTypeParts = 1;
constexpr int kTempTypeGas = 2;
constexpr int kHourTabStop = 40;
constexpr long kHourFontPoints = 8;
constexpr double kLastTime = 23.59;

// The text controls of the family edit's load and store events.
constexpr std::pair<int, const char*> kTexts[] = {
    {kName, "PROFILBZ"}, {kRecName, "NAME"}, {kText, "TEXT"}, {kConsumerType, "VERBRATYP"}};

// The state of the one record dialog open.
struct EditState {
    std::unique_ptr<CCoreChart> Chart;
    std::unique_ptr<CCoreChart> Chart2;
    CChartLine* Line1a = nullptr;
    CChartLine* Line2 = nullptr;
    int CurRow = -1;
    HourValueFormat Format;
    int TempType = 0;
    int DayType = 0;
};

EditState sEdit;

WINDOW Ctl(WINDOW win, int id)
{
    return xvt_win_get_ctl(win, id);
}

bool Checked(WINDOW win, int id)
{
    return ProfileChecked(win, id);
}

void SetChecked(WINDOW win, int id, bool on)
{
    if (const WINDOW c = Ctl(win, id))
        xvt_ctl_set_checked(c, on);
}

double Number(WINDOW win, int id)
{
    const WINDOW c = Ctl(win, id);
    return c ? GetCtlDouble(c) : 0.0;
}

void SetText(WINDOW win, int id, const std::string& text)
{
    if (const WINDOW c = Ctl(win, id))
        xvt_vobj_set_title(c, text.c_str());
}

std::string Text(WINDOW win, int id)
{
    char text[256] = {};
    if (const WINDOW c = Ctl(win, id))
        xvt_vobj_get_title(c, text, sizeof text);
    return text;
}

// Shows or enables the controls that the dialog holds.
void ShowAll(WINDOW win, std::initializer_list<int> ids, bool on)
{
    for (int id : ids)
        if (const WINDOW c = Ctl(win, id))
            xvt_vobj_set_visible(c, on);
}

void EnableAll(WINDOW win, std::initializer_list<int> ids, bool on)
{
    for (int id : ids)
        if (const WINDOW c = Ctl(win, id))
            xvt_vobj_set_enabled(c, on);
}

int ListSel(WINDOW win, int id)
{
    const WINDOW c = Ctl(win, id);
    return c ? std::max(0, xvt_list_get_sel_index(c)) : 0;
}

void FillTypeList(WINDOW win, int id, int firstText, const char* letters, char letter)
{
    const WINDOW c = Ctl(win, id);
    if (!c)
        return;
    xvt_list_clear(c);
    for (int i = 0; letters[i]; ++i)
        xvt_list_add(c, -1, GetStr1(firstText + i));
    xvt_list_set_sel(c, std::max(0, ProfileTypeIndex(letters, letter)), true);
}

void ShowHourRow(WINDOW win, int row)
{
    const WINDOW list = Ctl(win, kHours);
    if (row < 0)
        row = xvt_list_get_sel_index(list);
    double time = 0, percent = 0;
    if (!GetHourRow(list, row, time, percent)) {
        sEdit.CurRow = -1;
        return;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%02.2f", time);
    std::replace(text, text + sizeof text, '.', ':');
    SetText(win, kTime, text);
    SetText(win, kValue, HourValueText(sEdit.Format, percent));
    sEdit.CurRow = row;
}

void FocusAfterRows(WINDOW win)
{
    std::string time = Text(win, kTime);
    xvt_scr_set_focus_vobj(Ctl(win, TrimBlanks(time.data())[0] ? kValue : kTime));
}

void AddRow(WINDOW win)
{
    const WINDOW list = Ctl(win, kHours);
    SetHourRow(list, -1, sEdit.Format, 0, 0);
    sEdit.CurRow = xvt_list_count_all(list) - 1;
    xvt_list_set_sel(list, sEdit.CurRow, true);
    SetText(win, kTime, "");
    SetText(win, kValue, "");
    FocusAfterRows(win);
}

void DeleteRow(WINDOW win)
{
    const WINDOW list = Ctl(win, kHours);
    const int row = xvt_list_get_sel_index(list);
    if (row < 0)
        return;
    xvt_list_rem(list, row);
    const int count = xvt_list_count_all(list);
    if (count == 0) {
        sEdit.CurRow = -1;
        SetText(win, kTime, "");
        SetText(win, kValue, "");
        return;
    }
    xvt_list_set_sel(list, std::min(row, count - 1), true);
    ShowHourRow(win, std::min(row, count - 1));
}

void RowEdited(WINDOW win, int id)
{
    const WINDOW list = Ctl(win, kHours);
    const double time = std::clamp(HourTimeOfText(Text(win, kTime)), 0.0, kLastTime);
    SetHourRow(list, sEdit.CurRow, sEdit.Format, time, Number(win, kValue));
    if (id != kTime)
        return;
    SortHourRows(list);
    sEdit.CurRow = xvt_list_get_sel_index(list);
}

void MoveRow(WINDOW win, const EVENT* ev)
{
    const WINDOW list = Ctl(win, kHours);
    const int count = xvt_list_count_all(list);
    if (count == 0)
        return;
    const int step = ev->v.ctl.ci.v.scroll.what == SC_LINE_UP ? -1 : 1;
    const int row = std::clamp(xvt_list_get_sel_index(list) + step, 0, count - 1);
    xvt_list_set_sel(list, row, true);
    ShowHourRow(win, row);
    xvt_ctl_set_text_sel(Ctl(win, ev->v.ctl.id - kUpKeys), 0, SHRT_MAX);
}

void PrintChart(WINDOW win, int id)
{
    CCoreChart* chart = id == kPrintDay ? sEdit.Chart.get() : sEdit.Chart2.get();
    if (!chart)
        return;
    if (id == kPrintDay)
        std::snprintf(chart->mChartDef.Title, sizeof chart->mChartDef.Title, "%s %s", Text(win, kName).c_str(),
                      Text(win, kText).c_str());
    (void)chart->Print(); // the print dialog tells the user of a failure
    chart->mChartDef.Title[0] = '\0';
}

bool CreateCharts(WINDOW win)
{
    sEdit.Chart = std::make_unique<CCoreChart>(win, kChartDay);
    auto bars = std::make_unique<CChartLine>(BARCHART, d_LtGreen, 1);
    if (sEdit.Chart->AddChart(bars.get()) != 0) {
        AssertFailed("chartLine1a = new CChartLine(BARCHART, d_LtGreen)", __FILE__, __LINE__);
        return false;
    }
    sEdit.Line1a = bars.release();
    sEdit.Chart2 = std::make_unique<CCoreChart>(win, kChartTemp);
    std::snprintf(sEdit.Chart2->mXTitle, sizeof sEdit.Chart2->mXTitle, "%s", "\xB0" "C");
    sEdit.Chart2->mChartDef.XHelpLines = 1;
    sEdit.Chart2->mChartDef.XHelpFirst = -50;
    sEdit.Chart2->mChartDef.XHelpStep = 10;
    auto temp = std::make_unique<CChartLine>(LINECHART, d_Red, 2);
    if (sEdit.Chart2->AddChart(temp.get()) != 0) {
        AssertFailed("chartLine2 = new CChartLine(LINECHART, d_Red, 2)", __FILE__, __LINE__);
        return false;
    }
    sEdit.Line2 = temp.release();
    return true;
}

void FillHourRows(WINDOW win, CDbObj& db)
{
    const WINDOW list = Ctl(win, kHours);
    if (!list)
        return;
    xvt_list_clear(list);
    kit::SetListTabStop(list, kHourTabStop);
    kit::KitFont font;
    font.family = "fixed";
    font.size = kHourFontPoints;
    kit::SetCtlFont(list, font);
    for (int n = 0; n < PROFILE_POINTS; ++n) {
        double value = 0, time = 0;
        if (GetProfilePoint(db, n, value, time) == 0)
            SetHourRow(list, -1, sEdit.Format, time, value * 100);
    }
    if (xvt_list_count_all(list) > 0) {
        xvt_list_set_sel(list, 0, true);
        ShowHourRow(win, 0);
    }
}

void StoreHourRows(WINDOW win, CDbObj& db)
{
    const WINDOW list = Ctl(win, kHours);
    for (int n = 0; n < PROFILE_POINTS; ++n) {
        int16_t valFld = 0, timeFld = 0;
        if (ProfilePointFlds(db, n, &valFld, &timeFld) != 0)
            break;
        double time = 0, percent = 0;
        const bool row = list && GetHourRow(list, n, time, percent);
        if (row)
            db.PutDouble(valFld, percent / 100);
        else
            db.PutText(valFld, "");
        if (timeFld > 0 && row)
            db.PutDouble(timeFld, time);
        else if (timeFld > 0)
            db.PutText(timeFld, "");
    }
}

void DrawDayChart(WINDOW win)
{
    if (!sEdit.Chart || !sEdit.Line1a)
        return;
    sEdit.Line1a->Clear();
    ProfileChartPoints points;
    const bool daily = sEdit.DayType == kDayTypeDaily;
    if (daily) {
        for (int c = 134; c <= 138; c += 2)
            points.emplace(float(Number(win, c)), float(Number(win, c + 1)));
        if (Number(win, 144) != 0 && Number(win, 145) != 0)
            points.emplace(float(Number(win, 144)), float(Number(win, 145)));
    } else {
        const WINDOW list = Ctl(win, kHours);
        const int rows = list ? xvt_list_count_all(list) : 0;
        double lo = 0, hi = 0, sum = 0;
        for (int i = 0; i < rows; ++i) {
            double time = 0, percent = 0;
            if (!GetHourRow(list, i, time, percent))
                continue;
            points.emplace(float(time), float(percent));
            lo = i == 0 ? percent : std::min(lo, percent);
            hi = i == 0 ? percent : std::max(hi, percent);
            sum += percent;
        }
        // The maximum goes into PMAX and the minimum into PMIN.
        char text[64];
        std::snprintf(text, sizeof text, "%.1lf", hi);
        SetText(win, kPMax, text);
        std::snprintf(text, sizeof text, "%.1lf", lo);
        SetText(win, kPMin, text);
        std::snprintf(text, sizeof text, "%.1lf", rows > 0 ? sum / rows : 0.0);
        SetText(win, kAverage, text);
    }
    FillProfileChartLine(sEdit.Line1a, points, sEdit.DayType, Number(win, kFactor) / 100, Checked(win, kInterpol),
                         -1);
    CCoreChart& chart = *sEdit.Chart;
    std::snprintf(chart.mXTitle, sizeof chart.mXTitle, "%s", daily ? "\xB0" "C" : "h");
    std::snprintf(chart.mYTitle, sizeof chart.mYTitle, "%s", daily ? "h" : "%");
    chart.mXFormat = "%0.1f";
    chart.mYFormat = "%0.f";
    chart.mChartDef.XMax = 24;
    chart.mZoomXMax = 24;
    chart.Paint(0);
}

void DrawTempChart(WINDOW win)
{
    if (!sEdit.Chart2 || !sEdit.Line2 ||
        (sEdit.TempType != kTempTypeParts && sEdit.TempType != kTempTypeGas))
        return;
    sEdit.Line2->mDef.PointLines = sEdit.TempType == kTempTypeParts ? 1 : 0;
    ProfileCtlValues values = ProfileCtlValuesOf(win);
    if (!Checked(win, kHeat))
        values[131] = 0;
    if (!Checked(win, kCool))
        values[141] = 0;
    FillTempChartLine(sEdit.Line2, values, sEdit.TempType, 100);
    sEdit.Chart2->Paint(0);
}

void UpdateVisibility(WINDOW win)
{
    const int d = sEdit.DayType;
    const int t = sEdit.TempType;
    ShowAll(win, {90, 91, 92, 93, 94, 95, 96, 102, 402, 502, 103, 403, 503, 300, 301, 302, 183, 6101, 6102}, d == 0);
    ShowAll(win, {100, 61}, d == 0 || d == kDayTypeDaily);
    ShowAll(win, {134, 434, 534, 135, 535, 136, 436, 536, 137, 537, 138, 438, 538, 139, 539, 144, 444, 544, 145, 545},
            d == kDayTypeDaily);
    ShowAll(win, {133, 433, 533}, d == 1);
    const bool parts = t == kTempTypeParts;
    ShowAll(win, {221, 222, 231, 232}, parts);
    ShowAll(win, {140, 440, 540, 143, 443, 543, 132, 131, 431, 531}, parts && Checked(win, kHeat));
    ShowAll(win, {141, 441, 541, 142, 442, 542}, parts && Checked(win, kCool));
    ShowAll(win, {200, 63}, parts || t == kTempTypeGas);
    ShowAll(win, {154, 454, 155, 455, 156, 456, 157, 457}, t == kTempTypeGas);
    ShowAll(win, {3, 4, 10, 11, 48, 49, 80, 81, 82}, Checked(win, kUseDate));
    EnableAll(win, {131, 431, 531}, Checked(win, kBaseLoad));
}

bool ChangesVisibility(const EVENT* ev)
{
    if (ev->type == E_CREATE)
        return true;
    const int id = ev->v.ctl.id;
    return ev->type == E_CONTROL && (id == kTempTypes || id == kDayTypes || id == kUseDate || id == kHeat ||
                                     id == kCool || id == kBaseLoad);
}

void UpdateDependents(CProfileListDlog& dlg, WINDOW win, const EVENT* ev)
{
    if (ChangesVisibility(ev))
        UpdateVisibility(win);
    UpdateProfileDefaults(win, ev);
    const WINDOW list = Ctl(win, kHours);
    const int rows = list ? xvt_list_count_all(list) : 0;
    EnableAll(win, {92, 93, 94, 95, 96}, list && xvt_list_get_sel_index(list) >= 0);
    EnableAll(win, {kAddRow}, rows < PROFILE_POINTS);
    if (ev->type == E_CONTROL && (ev->v.ctl.id == kHours || ev->v.ctl.id == kAddRow))
        FocusAfterRows(win);
    char validity[256] = {};
    dlg.RecText(dlg.mCurRec, validity);
    char text[512];
    if (TrimBlanks(validity)[0])
        std::snprintf(text, sizeof text, GetStr1(kTxtValidity), validity);
    else
        std::snprintf(text, sizeof text, "%s", GetStr1(kTxtNoValidity));
    SetText(win, kValidityText, OemUmlautsToAnsi(text));
    DrawDayChart(win);
    DrawTempChart(win);
}

} // namespace

void CProfileListDlog::LoadEditDlog(WINDOW win)
{
    if (!mDB || mDB->ReadRec(mCurRec) < 0)
        return;
    LoadProfileFldCtls(win, *mDB);
    sEdit.Format = HourFormatOfField(mDB->FldLen(4, 0), mDB->FldDec(4));
    sEdit.CurRow = -1;
    FillHourRows(win, *mDB);
    CheckRadioPair(win, ProfileBool(*mDB, "SUMM100PNT") ? kSum100 : kSumFree, kSumFree, kSum100);
    SetChecked(win, kHeat, ProfileNum(*mDB, "TAU") != 0);
    SetChecked(win, kCool, ProfileNum(*mDB, "TAUPLUS") != 0);
    FillTypeList(win, kTempTypes, kTxtTempTypes, kProfileTempTypes, ProfileTempType(*mDB));
    FillTypeList(win, kDayTypes, kTxtDayTypes, kProfileDayTypes, ProfileDayType(*mDB));
    sEdit.TempType = ListSel(win, kTempTypes);
    sEdit.DayType = ListSel(win, kDayTypes);
}

int CProfileListDlog::StoreEditDlog(WINDOW win)
{
    if (!mDB || mDB->ReadRec(mCurRec) < 0)
        return -1;
    StoreHourRows(win, *mDB);
    const char temp[2] = {kProfileTempTypes[sEdit.TempType], '\0'};
    const char day[2] = {kProfileDayTypes[sEdit.DayType], '\0'};
    PutProfileText(*mDB, "TEMPTYP", temp);
    PutProfileText(*mDB, "DAYTYP", day);
    StoreProfileFldCtls(win, *mDB);
    if (!Checked(win, kHeat))
        PutProfileNum(*mDB, "TAU", 0);
    if (!Checked(win, kCool))
        PutProfileNum(*mDB, "TAUPLUS", 0);
    if (const int16_t no = ProfileFld(*mDB, "SUMM100PNT"); no > 0)
        mDB->SetBoolFld(no, Checked(win, kSum100) ? 1 : 0);
    if (mDB->Flush() < 0) {
        ReportFileError(nullptr, mPath);
        return -1;
    }
    return 0;
}

void CProfileListDlog::LoadEditTexts(WINDOW win)
{
    if (!mDB || mDB->ReadRec(mCurRec) < 0)
        return;
    for (const auto& [id, fld] : kTexts) {
        char text[256] = {};
        SetText(win, id, OemUmlautsToAnsi(ProfileText(*mDB, fld, text)));
        if (const int16_t no = ProfileFld(*mDB, fld); no > 0 && id != kRecName && Ctl(win, id))
            kit::SetEditTextLimit(Ctl(win, id), mDB->FldLen(no, 1));
    }
    SetChecked(win, kUseDate, ProfileBool(*mDB, "USEDATE"));
}

void CProfileListDlog::StoreEditTexts(WINDOW win)
{
    if (!mDB || mDB->ReadRec(mCurRec) < 0)
        return;
    for (const auto& [id, fld] : kTexts) {
        std::string text = Text(win, id);
        PutProfileText(*mDB, fld, AnsiUmlautsToOem(text.data()));
    }
    if (const int16_t no = ProfileFld(*mDB, "USEDATE"); no > 0)
        mDB->SetBoolFld(no, Checked(win, kUseDate) ? 1 : 0);
    if (mDB->Flush() < 0)
        ReportFileError(nullptr, mPath);
}

long CProfileListDlog::OnEditControl(WINDOW win, const EVENT* ev)
{
    const int id = ev->v.ctl.id;
    switch (id) {
    case kOk:
    case kApply:
        if (StoreEditDlog(win) == 0 && id == kOk) {
            gDlgData.Result = kOk;
            xvt_vobj_destroy(win);
            return 0;
        }
        return 1;
    case kCancel:
        gDlgData.Result = kCancel;
        xvt_vobj_destroy(win);
        return 0;
    case kPrintDay:
    case kPrintTemp:
        PrintChart(win, id);
        break;
    case kHours:
        ShowHourRow(win, -1);
        break;
    case kAddRow:
        if (xvt_list_count_all(Ctl(win, kHours)) < PROFILE_POINTS)
            AddRow(win);
        break;
    case kDeleteRow:
        DeleteRow(win);
        break;
    case kTime:
    case kValue:
        if (!ev->v.ctl.ci.v.edit.focus_change)
            RowEdited(win, id);
        break;
    case kUpKeys + kTime:
    case kUpKeys + kValue:
        MoveRow(win, ev);
        break;
    case kBaseLoad:
    case kUseDate:
    case kInterpol:
    case kHeat:
    case kCool:
        SetChecked(win, id, !Checked(win, id));
        break;
    case kTempTypes:
        if (sEdit.TempType == kTempTypeParts && !Checked(win, kHeat) && !Checked(win, kCool))
            SetChecked(win, kHeat, true);
        break;
    case kSumFree:
    case kSum100:
        CheckRadioPair(win, id, kSumFree, kSum100);
        break;
    case kValidityButton:
        RunValidityDlog(win);
        break;
    default:
        break;
    }
    UpdateDependents(*this, win, ev);
    return 1;
}

long CProfileListDlog::EditEventHandler(WINDOW win, EVENT* ev)
{
    if (ev->type != E_DESTROY) {
        sEdit.TempType = ListSel(win, kTempTypes);
        sEdit.DayType = ListSel(win, kDayTypes);
    }
    switch (ev->type) {
    case E_CREATE:
        LoadEditDlog(win);
        if (!CreateCharts(win))
            return 0;
        UpdateDependents(*this, win, ev);
        break;
    case E_DESTROY:
        sEdit.Chart.reset();
        sEdit.Chart2.reset();
        sEdit.Line1a = sEdit.Line2 = nullptr;
        sEdit.CurRow = -1;
        if (const WINDOW list = Ctl(win, kHours))
            xvt_list_clear(list);
        break;
    case E_CONTROL:
        return OnEditControl(win, ev);
    case E_MOUSE_DBL:
        RunValidityDlog(win);
        break;
    case E_USER + 1:
        LoadEditTexts(win);
        break;
    case E_USER + 2:
        StoreEditTexts(win);
        break;
    case E_CLOSE:
        gDlgData.Result = kCancel;
        xvt_vobj_destroy(win);
        return 0;
    default:
        break;
    }
    return 1;
}

int CProfileListDlog::CheckEntry(WINDOW win, char* msg)
{
    const int day = ListSel(win, kDayTypes);
    const int temp = ListSel(win, kTempTypes);
    int text = 0;
    if (day == kDayTypeDaily && !(Number(win, 134) >= Number(win, 136) && Number(win, 136) >= Number(win, 138)))
        text = kTxtNotFalling;
    else if (temp == kTempTypeParts && Checked(win, kHeat) && !(Number(win, 143) < Number(win, 140)))
        text = kTxtMeanNotBelow;
    if (!text)
        return 0;
    if (msg)
        std::snprintf(msg, 256, "%s", GetStr1(text));
    return -1;
}

int ProfileHourRowCount(WINDOW win)
{
    const WINDOW list = Ctl(win, kHours);
    return list ? xvt_list_count_all(list) : 0;
}

int ProfileCurHourRow()
{
    return sEdit.CurRow;
}

const CChartLine* ProfileDayChartLine()
{
    return sEdit.Line1a;
}

const CChartLine* ProfileTempChartLine()
{
    return sEdit.Line2;
}

bool ProfileChecked(WINDOW Win, int Id)
{
    const WINDOW c = xvt_win_get_ctl(Win, Id);
    return c && xvt_ctl_is_checked(c);
}
