// The contents of the status bar's fields, their layout and the setup of
// their visibility at start.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/maps/GeoNetwork.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/KnfModified.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/NetChangedState.h"
#include "SOURCE/views/StatusBar.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kNormalBack = 9;
constexpr int kProgressLevel = 3;
constexpr int kModeField = 1;
constexpr int kCalcField = 2;
constexpr int kSchemeField = 3;
constexpr int kScaleField = 5;
constexpr int kUnitField = 8;
constexpr int kMediumField = 9;
constexpr int kDigiField = 10;
constexpr int kKonfigField = 11;
constexpr int kStatsField = 12;
constexpr int kUserField = 14;
constexpr int kModeBack = 5;
constexpr int kActiveColor = 10;
constexpr int kIdleColor = 8;
constexpr double kNoScaleFrom = 1e10;
constexpr int kRaisedExtra = 5;
// Screen pixels per millimetre at a preview zoom of 100 %.
constexpr double kScreenPixPerMm = 3.7;

// The length the measuring modes show once; 0 none.
double sgMeasuredLength = 0;

void SetText(int index, const char* text)
{
    StatusBarField& f = gStatusBarFields[size_t(index)];
    std::snprintf(f.Text, sizeof f.Text, "%s", text ? text : "");
}

void RefreshCalcState()
{
    StatusBarField& f = gStatusBarFields[kCalcField];
    f.TextColor = 0;
    f.BackColor = kNormalBack;
    if (!gNetzMngr || !gNetzMngr->Data()) {
        SetText(kCalcField, GetStr1(2487));
        f.TextColor = 8;
    } else if (gNetzMngr->IsReadOnly()) {
        SetText(kCalcField, GetStr1(3035));
    } else if (NetChangedState() != 0) {
        SetText(kCalcField, GetStr1(2486));
        f.BackColor = 10;
    } else {
        SetText(kCalcField, GetStr1(2487));
    }
}

// A measured length, the scale of a geographic network's view, or the
// view's scale.
void RefreshScale()
{
    const bool metres = gNetzMngr && gNetzMngr->mLengthInMetres != 0;
    StatusBarField& f = gStatusBarFields[kScaleField];
    if (sgMeasuredLength == 0 && gGeoNetwork && gWorldView.Scaly > 0) {
        std::snprintf(f.Text, sizeof f.Text, "1:%1.0lf", GeoViewScale());
        return;
    }
    StatusScaleText(f.Text, sizeof f.Text, sgMeasuredLength, gWorldView.Scalx, metres, gSize.PixPerMm);
}

void RefreshModeTitle()
{
    const char* title = GetCurModeTitle();
    SetText(kModeField, title);
    gStatusBarFields[kModeField].BackColor = title && *title ? kModeBack : kNormalBack;
}

// The digitizer's label in its state's colour; in the print preview the
// preview zoom in per cent.
void RefreshDigiField()
{
    StatusBarField& f = gStatusBarFields[kDigiField];
    if (gModes.OptnPreview) {
        std::snprintf(f.Text, sizeof f.Text, "%d%%", int(gSize.PixPerMm / kScreenPixPerMm * 100.0));
        f.TextColor = 0;
        return;
    }
    LoadResString(f.LabelTextId, f.Text, sizeof f.Text);
    f.TextColor = gOptnDigi.Active ? kActiveColor : kIdleColor;
}

void RefreshKonfigName()
{
    StatusBarField& f = gStatusBarFields[kKonfigField];
    std::snprintf(f.Text, sizeof f.Text, gKnfModified ? "(%s)" : "%s", gKonfigName);
}

// The statistics belong to state-estimation networks; other networks
// show none.
void RefreshStatistics()
{
    if (IsNetworkOpen() && IsSEMedium(gNetzMngr->Medium()))
        return;
    SetText(kStatsField, "");
    gStatusBarFields[kStatsField].BackColor = kNormalBack;
}

double Ratio(long measured, long total)
{
    return total == 0 ? 0.0 : double(measured) / double(total);
}

} // namespace

void StatusBarDefaults()
{
    for (size_t i = 0; i < gStatusBarFields.size(); ++i) {
        StatusBarField& f = gStatusBarFields[i];
        f.Visible = (i <= 2 || (i >= 5 && i <= 9)) ? 1 : 0;
        if (f.LabelTextId != 0)
            LoadResString(f.LabelTextId, f.Text, sizeof f.Text);
    }
}

bool IsRaisedField(int index)
{
    if (index < 0 || index >= STATUS_BAR_FIELDS)
        return false;
    const int back = gStatusBarFields[size_t(index)].BackColor;
    return back != kNormalBack && !(index == 0 && back == kProgressLevel);
}

void StatusScaleText(char* out, size_t size, double measured, double scalx, bool metres, double pixPerMm)
{
    if (measured != 0) {
        std::snprintf(out, size, "%0.2fm", measured);
        return;
    }
    const double denominator = scalx > 0 ? pixPerMm * (metres ? 1000.0 : 1000000.0) / scalx : 0;
    if (denominator > 0 && denominator < kNoScaleFrom)
        std::snprintf(out, size, "1:%1.0lf", denominator);
    else if (size > 0)
        out[0] = '\0';
}

void StatusStatisticsText(char* out, size_t size, const StatusMeasureStats& s)
{
    std::snprintf(out, size, "%s  P:%ld/%ld T:%ld/%ld F:%ld/%ld (+%.0lf%%)", s.Stamp ? s.Stamp : "", s.P, s.PTotal, s.T,
                  s.TTotal, s.F, s.FTotal, s.Percent);
}

int StatusStatisticsColor(const StatusMeasureStats& s)
{
    const double r = std::min(Ratio(s.P, s.PTotal), Ratio(s.F, s.FTotal));
    if (r < 0.1)
        return 10;
    if (r < 0.2)
        return 2;
    if (r < 0.5)
        return 1;
    if (r < 0.8)
        return 14;
    if (r < 0.9)
        return 5;
    return 3;
}

void ShowStatusStatistics(const StatusMeasureStats& stats)
{
    StatusBarField& f = gStatusBarFields[kStatsField];
    StatusStatisticsText(f.Text, sizeof f.Text, stats);
    f.BackColor = StatusStatisticsColor(stats);
}

void RefreshStatusBarFields()
{
    RefreshModeTitle();
    RefreshCalcState();
    gStatusBarFields[kSchemeField].TextColor = gOptnGraf.Scheme ? 0 : kIdleColor;
    if (gOptnGraf.Scheme)
        gStatusBarFields[kSchemeField].Visible = 1;
    RefreshScale();
    SetText(kUnitField, gNetzMngr ? GetLengthUnitName() : "");
    SetText(kMediumField, IsNetworkOpen() && gNetzMngr->Medium() ? GetMediumName(gNetzMngr->Medium()) : "");
    RefreshDigiField();
    RefreshKonfigName();
    RefreshStatistics();
    SetText(kUserField, gApplSetup.CurrentUserName);
}

void LayoutStatusBar(int right, const std::array<int, STATUS_BAR_FIELDS>& widths)
{
    int x = right;
    for (int i = STATUS_BAR_FIELDS - 1; i >= 1; --i) {
        StatusBarField& f = gStatusBarFields[size_t(i)];
        if (!f.Visible)
            continue;
        const int w = widths[size_t(i)] + (IsRaisedField(i) ? kRaisedExtra : 0);
        f.Right = x;
        f.Left = f.Right - w - 4;
        x = f.Left - 1;
    }
    gStatusBarFields[0].Left = 0;
    gStatusBarFields[0].Right = x;
}

void RedrawStatusBar()
{
    RefreshStatusBarFields();
    if (!gExport)
        DrawStatusBar(StatusBarKitWin());
}

void ShowMeasuredLength(double length)
{
    sgMeasuredLength = length;
    RedrawStatusBar();
    sgMeasuredLength = 0;
}
