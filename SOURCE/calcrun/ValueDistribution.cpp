// The value distribution chart: the values of the editor's current column
// over the lines its view shows, sorted into 50 classes and drawn as bars,
// with a marker left of the bars that tells how many values were 0.
#include "SOURCE/calcrun/ValueDistribution.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiMenuPreds.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTxtWinTitle = 3536;
constexpr int kTxtCountAxis = 3537;
constexpr int kTxtZeroValues = 3538;
// The kit's colour whose colour number the bars take.
constexpr int kBarKitColor = 2;

// The class of value v: its distance from the minimum in class widths,
// truncated and kept inside the 32-bit range.
int32_t SampleNo(double v, double minimum, double width)
{
    const double s = std::trunc((v - minimum) / width);
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    return int32_t(std::clamp(s, lo, hi));
}

// The editor's column, or field 1 when none is set.
int16_t CurField()
{
    return gEdiContext.Fld != 0 ? gEdiContext.Fld : int16_t(1);
}

bool HasField(CKyxDbObj* table, int16_t fld)
{
    return table && fld >= 1 && fld <= table->FldCount();
}

// The values of the field over the view's lines, absolute when the field
// description asks for it.
std::vector<double> ViewValues(CDbView& view, CKyxDbObj& table, int16_t fld)
{
    const OneObjFld* desc = table.FldDesc(fld);
    const bool absolute = desc && desc->AbsVal;
    std::vector<double> values;
    const int32_t lines = view.LineCount();
    values.reserve(size_t(std::max(lines, 0)));
    for (int32_t line = 0; line < lines; ++line) {
        (void)table.ReadRec(view.LineToRecNo(line)); // an unreadable record reads as 0
        const double v = table.GetDouble(fld);
        values.push_back(absolute ? std::fabs(v) : v);
    }
    return values;
}

void CopyText(char* to, size_t size, const std::string& text)
{
    std::snprintf(to, size, "%s", text.c_str());
}

// The bars: one per class at its lower end, closed by a point of height 0
// at the upper end of the last class.
std::unique_ptr<CChartLine> BarLine(const ValueHistogram& h)
{
    auto line = std::make_unique<CChartLine>(BARCHART, GetColorNoByXvtColor(kBarKitColor));
    for (int i = 0; i < NUMSAMPLES; ++i)
        (void)line->AddPoint(float(h.minimum + i * h.width), float(h.counts[size_t(i)]), 0, 0);
    (void)line->AddPoint(float(h.minimum + NUMSAMPLES * h.width), 0, 0, 0);
    return line;
}

// One labelled point a class width left of the bars that names the count
// of zero values.
std::unique_ptr<CChartLine> ZeroMarker(const ValueHistogram& h, const char* fieldName)
{
    CHARTLINEDEF def;
    def.Typ = LINECHART;
    def.Do = 1;
    def.Labels = 1;
    auto line = std::make_unique<CChartLine>(def);
    char text[sizeof(CHARTLINETYPE::text)] = {};
    std::snprintf(text, sizeof text, GetStr1(kTxtZeroValues), int(h.zeros), fieldName);
    (void)line->AddTextPoint(float(h.minimum - h.width), text, 0, 0, 0, 0);
    return line;
}

bool AddLine(CCoreChart& chart, std::unique_ptr<CChartLine> line)
{
    if (chart.AddChart(line.get()) != 0)
        return false;
    (void)line.release(); // the chart owns it now
    return true;
}

std::string AxisText(const char* fieldName, const char* unit)
{
    std::string text = fieldName ? fieldName : "";
    if (unit && *unit) {
        char withUnit[64];
        std::snprintf(withUnit, sizeof withUnit, " (%s)", unit);
        text += withUnit;
    }
    return text;
}

} // namespace

ValueHistogram BuildValueHistogram(std::span<const double> values)
{
    ValueHistogram h;
    std::vector<double> sorted;
    sorted.reserve(values.size());
    for (const double v : values) {
        if (v == 0)
            ++h.zeros;
        else
            sorted.push_back(v);
    }
    if (sorted.empty())
        return h;
    std::sort(sorted.begin(), sorted.end());
    h.values = int32_t(sorted.size());
    h.minimum = sorted.front();
    h.maximum = sorted.back();
    h.width = (h.maximum - h.minimum) / (NUMSAMPLES - 1);
    if (h.width == 0)
        h.width = 1;
    for (const double v : sorted) {
        // The maximum lies in the last class by the class width; rounding
        // of the division must not move it into the class below.
        const int32_t sample = v == h.maximum && h.maximum > h.minimum ? NUMSAMPLES - 1 : SampleNo(v, h.minimum, h.width);
        if (sample < 0) {
            AssertFailed("sampleNo >= 0", "Kyx3Chart", __LINE__);
            continue;
        }
        if (sample >= NUMSAMPLES) {
            AssertFailed("sampleNo < NUMSAMPLES", "Kyx3Chart", __LINE__);
            continue;
        }
        ++h.counts[size_t(sample)];
    }
    h.largest = *std::max_element(h.counts.begin(), h.counts.end());
    return h;
}

bool AddValueDistributionChart(CChartWin& win, const ValueHistogram& h, const char* title, const char* fieldName,
                               const char* unit, const char* format)
{
    if (win.mWin == NULL_WIN) {
        AssertFailed("theChart = new CCoreChart(myWin->Win())", __FILE__, __LINE__);
        return false;
    }
    auto chart = std::make_unique<CCoreChart>(win.mWin);
    const float lowEnd = float(h.minimum - 2 * h.width);
    chart->mZoomXMin = lowEnd;
    chart->mChartDef.XMin = lowEnd;
    chart->mRoundStart = 1;
    chart->mLogY = 2 * int64_t(h.largest) >= int64_t(h.values) ? 1 : 0;
    CopyText(chart->mChartDef.Title, sizeof chart->mChartDef.Title, title ? title : "");
    CopyText(chart->mYTitle, sizeof chart->mYTitle, GetStr1(kTxtCountAxis));
    CopyText(chart->mXTitle, sizeof chart->mXTitle, AxisText(fieldName, unit));
    if (format && *format)
        chart->mXFormat = format;
    if (!AddLine(*chart, BarLine(h)) || !AddLine(*chart, ZeroMarker(h, fieldName ? fieldName : ""))) {
        AssertFailed("theChart->AddChart(myLine)", __FILE__, __LINE__);
        return false;
    }
    return win.AddChart(std::move(chart)) != nullptr;
}

int DrawValueDistribution()
{
    CEdiWin* editor = GetCurEdiWin();
    CKyxDbObj* table = editor ? editor->DB() : nullptr;
    const int16_t fld = CurField();
    if (!editor || !editor->mView || !HasField(table, fld) || editor->mView->LineCount() <= 0)
        return 0;
    const std::vector<double> values = ViewValues(*editor->mView, *table, fld);
    const ValueHistogram h = BuildValueHistogram(values);
    // Only zeros leave the classes without a range: nothing to draw, as
    // for an empty view.
    if (!h.HasRange())
        return 0;
    const int16_t type = editor->ObjType();
    auto* win = dynamic_cast<CChartWin*>(gSubWinMgr.CreateSub(OPTICHARTWIN, 0, type));
    if (!win) {
        AssertFailed("myWin = (CChartWin *)gSubWinMgr->CreateSub(OPTICHARTWIN, 0, theEdi->ObjType())", __FILE__,
                     __LINE__);
        return 0;
    }
    // Own copies: the type's name and the field's label may come from the
    // same text buffers as the title's format.
    const std::string editorName = GetElementListName(type);
    const std::string fieldName = table->FldLabel(fld);
    const std::string titleFormat = GetStr1(kTxtWinTitle);
    char winTitle[256];
    std::snprintf(winTitle, sizeof winTitle, titleFormat.c_str(), editorName.c_str());
    xvt_vobj_set_title(win->mWin, winTitle);
    const OneObjFld* desc = table->FldDesc(fld);
    if (!AddValueDistributionChart(*win, h, editorName.c_str(), fieldName.c_str(), desc ? desc->Unit : "",
                                   table->FldFormat(fld, 0)))
        return 0;
    win->InvalidateCharts();
    return 1;
}

int ValueDistributionUnavailable(int cmd)
{
    if (DisableNoEdi(cmd) || (cmd == 0 && gEdiContext.Fld == 0))
        return 1;
    CEdiWin* editor = GetCurEdiWin();
    if (!editor)
        return 1;
    if (cmd != 0)
        return 0;
    CKyxDbObj* table = editor->DB();
    return !editor->mView || !HasField(table, gEdiContext.Fld) || editor->mView->LineCount() <= 0 ? 1 : 0;
}
