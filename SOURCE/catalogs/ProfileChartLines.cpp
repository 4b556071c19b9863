// The profile curves as chart lines (see ProfileChart.h).
#include "SOURCE/catalogs/ProfileChart.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/catalogs/ProfileRecord.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/loadprof/ConsumptionProfiles.h"
#include "SOURCE/loadprof/TumProfiles.h"
#include "SOURCE/loadprof/VdeProfiles.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"

#include <cstdio>

namespace {

constexpr int kDayTypeDaily = 2;
constexpr int kTempTypeParts = 1;
constexpr int kTempTypeGas = 2;
constexpr int kAreaAlphaOne = 220;
constexpr int kAreaAlphaMany = 80;
constexpr int kColorOwn = 3;
constexpr float kDayEnd = 24;
constexpr float kLastHour = 23;

void SetLook(CChartLine* line, int typ, int color, int width)
{
    line->mDef.Typ = int16_t(typ);
    line->mDef.Color = int16_t(color);
    line->mDef.Width = int16_t(width);
}

// The value at midnight that closes the curve over the day's end.
float WrapValue(const ProfileChartPoints& points, int interpol)
{
    const auto [x1, y1] = *points.begin();
    const auto [xn, yn] = *points.rbegin();
    if (!interpol)
        return yn;
    if (x1 == 0)
        return y1;
    return yn + (y1 - yn) * (kDayEnd - xn) / (x1 + kDayEnd - xn);
}

const GenFileParams* Gen()
{
    return gNetzMngr ? gNetzMngr->GenData() : nullptr;
}

double Value(const ProfileCtlValues& values, int ctl)
{
    const auto it = values.find(ctl);
    return it == values.end() ? 0.0 : it->second;
}

void AddTempPoint(CChartLine* line, const ProfileCtlValues& v, double factor, double t)
{
    double f = factor;
    TemperatureCorrection(f, t, Value(v, 131), Value(v, 140), Value(v, 141), Value(v, 142), Value(v, 143),
                          Value(v, 132) != 0 ? 1 : 0, nullptr);
    line->AddPoint(float(t), float(f), 0, 0);
}

int FillTumLine(CChartLine* line, const char* name, int tempCurve, double factor, char* text)
{
    const GenFileParams* gen = Gen();
    const float air = gen ? gen->AIRTEMP : 0.0f;
    const int wind = gen ? gen->WINDKLASSE : 0;
    const char* region = gen ? gen->BUNDESLAND : nullptr;
    for (int i = tempCurve ? -40 : 0; i <= (tempCurve ? 29 : 23); ++i) {
        CTTime time;
        if (tempCurve && gen)
            time = gen->CalcTime;
        else
            time.SetRel(0, i, 0, 0);
        double value = 1.0;
        if (ApplyTUMProfile(name, time, wind, region, 0, tempCurve ? float(i) : air, value, text) != 0)
            break;
        line->AddPoint(float(i), float(value * factor), 0, 0);
    }
    return 0;
}

int FillVdeLine(CChartLine* line, const char* name, double factor, char* text)
{
    const GenFileParams* gen = Gen();
    for (int j = 0; j < 96; ++j) {
        CTTime time;
        if (gen)
            time = gen->CalcTime;
        time.mHour = j / 4;
        time.mMinute = (j % 4) * 15;
        time.mSecond = 0;
        time.mMinutes = 0;
        double value = 1.0;
        if (ApplyVDEProfile(name, time, 0, value, text) != 0)
            break;
        line->AddPoint(float(time.mHour + time.mMinute / 60.0), float(value * factor), 0, 0);
    }
    return 0;
}

} // namespace

void FillProfileChartLine(CChartLine* Line, const ProfileChartPoints& Points, int DayType, double Factor,
                          int Interpol, int Style)
{
    if (!Line)
        return;
    Line->Clear();
    const double factor = Factor == 0 ? 1.0 : Factor;
    if (DayType == kDayTypeDaily) {
        SetLook(Line, LINECHART, d_Red, 2);
        for (const auto& [x, y] : Points)
            Line->AddPoint(x, y, 0, 0);
        return;
    }
    if (Style == -1 || Style == -2) {
        Line->mAreaAlpha = Style == -1 ? kAreaAlphaOne : kAreaAlphaMany;
        SetLook(Line, Interpol ? AREACHART : STEPAREACHART, d_LtGreen, 1);
    } else {
        SetLook(Line, Interpol ? LINECHART : STEPCHART, kColorOwn, 1);
    }
    if (Points.empty())
        return;
    const float t = WrapValue(Points, Interpol);
    if (Points.begin()->first != 0)
        Line->AddPoint(0, float(t * factor), 0, 0);
    for (const auto& [x, y] : Points)
        Line->AddPoint(x, float(y * factor), 0, 0);
    if (Points.rbegin()->first != kLastHour)
        Line->AddPoint(kDayEnd, float(t * factor), 0, 0);
}

void FillRecordChartLine(CChartLine* Line, CDbObj& Table, double Factor, int Style)
{
    const int dayType = ProfileTypeIndex(kProfileDayTypes, ProfileDayType(Table));
    ProfileChartPoints points;
    if (dayType == kDayTypeDaily) {
        static const char* const kFlds[4][2] = {
            {"TEMP1", "DAYRUN1"}, {"TEMP2", "DAYRUN2"}, {"TEMP3", "DAYRUN3"}, {"TEMP4", "DAYRUN4"}};
        for (int i = 0; i < 4; ++i) {
            const double t = ProfileNum(Table, kFlds[i][0]);
            const double h = ProfileNum(Table, kFlds[i][1]);
            if (i < 3 || (t != 0 && h != 0))
                points.emplace(float(t), float(h));
        }
    } else {
        for (int n = 0; n < PROFILE_POINTS; ++n) {
            double value = 0, time = 0;
            if (GetProfilePoint(Table, n, value, time) != 0)
                break;
            points.emplace(float(time), float(value));
        }
    }
    FillProfileChartLine(Line, points, dayType, Factor, ProfileBool(Table, "INTERPOL") ? 1 : 0, Style);
}

void FillTempChartLine(CChartLine* Line, const ProfileCtlValues& Values, int TempType, double Factor)
{
    if (!Line)
        return;
    Line->Clear();
    if (TempType == kTempTypeParts) {
        const double tau = Value(Values, 131);
        const double tauPlus = Value(Values, 141);
        if (tau != 0) {
            AddTempPoint(Line, Values, Factor, -40);
            AddTempPoint(Line, Values, Factor, Value(Values, 140));
            if (tauPlus == 0)
                AddTempPoint(Line, Values, Factor, 30);
        }
        if (tauPlus != 0) {
            if (tau == 0)
                AddTempPoint(Line, Values, Factor, 0);
            AddTempPoint(Line, Values, Factor, Value(Values, 142));
            AddTempPoint(Line, Values, Factor, 40);
        }
    } else if (TempType == kTempTypeGas) {
        for (int t = -20; t <= 30; ++t)
            Line->AddPoint(float(t),
                           float(TUMSigmoid(t, Value(Values, 154), Value(Values, 155), Value(Values, 156),
                                            Value(Values, 157)) *
                                 Factor),
                           0, 0);
    }
}

int FillStdProfileChartLine(CChartLine* Line, const char* Name, int TempCurve, double Factor, char* Text)
{
    if (!Line || !Name)
        return -1;
    Line->Clear();
    Line->mAreaAlpha = kAreaAlphaOne;
    if (IsTUMProfileName(Name))
        return FillTumLine(Line, Name, TempCurve, Factor, Text);
    if (IsVDEProfileName(Name))
        return FillVdeLine(Line, Name, Factor, Text);
    return -1;
}

void SetProfileChartAxes(CCoreChart* Chart)
{
    if (!Chart) {
        AssertFailed("myChart", __FILE__, __LINE__);
        return;
    }
    Chart->mXFormat = "%0.1f";
    Chart->mYFormat = "%0.f";
    Chart->mChartDef.XMin = 0;
    Chart->mChartDef.XMax = kDayEnd;
    Chart->mZoomXMin = 0;
    Chart->mZoomXMax = kDayEnd;
    CChartLine* line = Chart->mChartCount > 0 ? Chart->Line(0) : nullptr;
    if (!line) {
        AssertFailed("chartLine = myChart->Line(0)", __FILE__, __LINE__);
        return;
    }
    line->mDef.Color = d_LtGreen;
}
