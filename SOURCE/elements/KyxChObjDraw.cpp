// Chart objects drawn: the lines of the bound object built from its
// type's time-series table (or its consumption profile), the chart over
// the object's rectangle, the dotted line to the object, and a note when
// there is nothing to show.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcrun/ProjectResults.h"
#include "SOURCE/catalogs/ProfileChart.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/draw/TextDraw.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/elements/ChartObjFlds.h"
#include "SOURCE/elements/LinkGeometry.h"
#include "SOURCE/imex/TimeSeriesReader.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kTxtNoData = 3601;
constexpr int kTypAbn = 1005;
constexpr int kTypBeh = 1006;
constexpr int kTypReg = 1007;
constexpr int kTyp2PolBeh = 1033;
constexpr int kTypMeter = 1036;
constexpr int kLabelSize = 256;

using namespace chartobj;

// The line kind of a kind letter: its place in the list, 2 (bars) for
// any other letter.
int KindOfLetter(char letter)
{
    static constexpr const char* kKinds = "LSPFOUD";
    const char* at = letter ? std::strchr(kKinds, letter) : nullptr;
    return at ? int(at - kKinds) + 1 : BARCHART;
}

char Letter(CChartObj* chart, CFldRef& ref)
{
    char text[256] = {};
    chart->GetStr(ref, text);
    TrimBlanks(text);
    return char(std::toupper(static_cast<unsigned char>(text[0])));
}

// The value column of a quantity for the bound object; empty for none.
std::string ValueColumn(CKyxDrawObj* obj, char data)
{
    const int typ = obj->Typ();
    if ((typ == kTypBeh || typ == kTyp2PolBeh) && data == 'H')
        return "HIST";
    if (typ == kTypReg && data == 'P')
        return "PMESS";
    CFldMap* map = obj->Manager() ? obj->Manager()->mFldMap.get() : nullptr;
    if (!map)
        return "";
    if (data == 'Q')
        return (*map)[CFldMap::kFlow].Name();
    if (data == 'P' && typ != kTypReg)
        return (*map)[CFldMap::kPress].Name();
    return "";
}

// The records of the bound object in its type's time-series table as
// points of line; minTime lowered to the earliest time.
void ReadSeries(CKyxDrawObj* obj, const std::string& column, CChartLine& line, float* minTime)
{
    const int tsMngr = GetMngrNoOfTyp(obj->MngrIndex());
    CKyxObjArr* ts = tsMngr && gNetzMngr ? gNetzMngr->Obj(uint16_t(tsMngr)) : nullptr;
    CDbObj* table = ts ? ts->mDB : nullptr;
    if (!table || !table->HasFile())
        return;
    const int16_t col = table->FldNo(column.c_str());
    if (col <= 0)
        return;
    CTimeSeriesReader::ObjSet objects{{{obj->MngrIndex(), obj->ArrNo()}, -1}};
    CTimeSeriesReader reader(obj->MngrIndex(), table, &objects, nullptr, 0, nullptr, nullptr);
    const int count = int(table->RecCount());
    for (int rec = 0; rec < count; ++rec) {
        const int r = reader.ReadNext(&rec);
        if (r < 0)
            break;
        if (r == 0)
            continue;
        line.AddPoint(reader.mCurTime, float(table->GetDouble(col)), 0, 0);
        *minTime = std::min(*minTime, reader.mCurTime);
    }
}

// The chart's rectangle: corners 0 and 2 as device integers.
bool ChartRect(CChartObj* chart, int r[4])
{
    const CWorldPoint* p0 = chart->PntPos(chart->Start());
    const CWorldPoint* p2 = chart->PntPos(chart->Start() + 2);
    if (!p0 || !p2)
        return false;
    r[0] = p0->IntX();
    r[1] = p0->IntY();
    r[2] = p2->IntX();
    r[3] = p2->IntY();
    return true;
}

// The dotted line from the chart's box to the bound object's box.
void DrawConnection(const int r[4], CKyxDrawObj* obj, int first)
{
    int o[4];
    obj->DevRect(o);
    CConnectBox a{r[0] / 2 + r[2] / 2, r[1] / 2 + r[3] / 2, std::abs(r[2] - r[0]) / 2, std::abs(r[3] - r[1]) / 2};
    CConnectBox b{o[0] / 2 + o[2] / 2, o[1] / 2 + o[3] / 2, std::abs(o[2] - o[0]) / 2, std::abs(o[3] - o[1]) / 2};
    ConnectBoxes(a, b);
    const WINDOW win = gDrawWin;
    HcDevSetPenPattern(win, 2);
    if (!first)
        HcDevSetPenColor(win, 8);
    DrawDevLine(a.x, a.y, b.x, b.y);
    if (!first)
        HcDevSetPenColor(win, 0);
    HcDevSetPenPattern(win, 1);
}

// Text 3601 in the chart's rectangle: from its left edge plus the text
// margin, one text height below its top, its line breaks kept and its
// words wrapped before the right edge less one text height.
void DrawNoDataNote(const int r[4])
{
    std::string text = GetStr1(kTxtNoData);
    std::replace(text.begin(), text.end(), '\n', '\r');
    const int left = std::min(r[0], r[2]);
    const int right = std::max(r[0], r[2]);
    const int top = std::max(r[1], r[3]);
    DrwTxSetPlotFont(gDrawWin, 1.0f, 0.0f, gColors.PictFg, 0, 0, 0, 1);
    const int t = std::max(1, int(gSize.LineHeight));
    DrwTxWrapText(float(left + gSize.TextGap), float(top - t), right - t, 0, text.c_str(), 0);
}

} // namespace

std::unique_ptr<CChartLine> CChartObj::BuildChartLine(const CClientID& id, char kindLetter, int colour,
                                                      char dataLetter, char* yLabelOut, int useDefault,
                                                      float* minTime, int* flag)
{
    auto* obj = id.ObjExists() ? dynamic_cast<CKyxDrawObj*>(id.Obj()) : nullptr;
    if (!obj)
        return nullptr;
    const int typ = obj->Typ();
    if (dataLetter == 0) {
        if (!useDefault)
            return nullptr;
        dataLetter = typ == kTypBeh || typ == kTyp2PolBeh ? 'H' : 'P';
    }
    kindLetter = char(std::toupper(static_cast<unsigned char>(kindLetter)));
    dataLetter = char(std::toupper(static_cast<unsigned char>(dataLetter)));
    const int kind = KindOfLetter(kindLetter);
    auto line = std::make_unique<CChartLine>(kind, colour ? colour : 3, 1);
    if ((typ == kTypAbn || typ == kTypMeter) && (dataLetter == 'V' || dataLetter == 'R')) {
        FillConsumerProfileChart(line.get(), dataLetter == 'R' ? 1 : 0, obj);
        line->mDef.Typ = kind;
        line->mDef.Color = colour ? colour : 3;
        line->mAreaAlpha = kind == BARCHART || kind == AREACHART ? 220 : 0;
        CKyxDbObj* db = obj->DB();
        const int16_t no = db ? db->FldNo("VERBRAUCH") : 0;
        std::snprintf(yLabelOut, kLabelSize, "%s", no > 0 ? db->FldLabel(no) : "");
        if (dataLetter == 'R')
            *flag = 0;
        return line;
    }
    const std::string column = ValueColumn(obj, dataLetter);
    if (column.empty()) {
        if (dataLetter == 'P' || dataLetter == 'Q' || dataLetter == 'H')
            AssertFailed("fldRef", __FILE__, __LINE__);
        return nullptr;
    }
    ReadSeries(obj, column, *line, minTime);
    return line;
}

int CChartObj::DrawShape(int first)
{
    int r[4];
    if (!ChartRect(this, r))
        return 0;
    auto* bound = mChartID.ObjExists() ? dynamic_cast<CKyxDrawObj*>(mChartID.Obj()) : nullptr;
    if (gOptnGraf.ChartConnect && bound && bound->IsShown())
        DrawConnection(r, bound, first);
    SetDrawColors(1, -1, gColors.PictBg, -1, -1, 1);
    HcDevDrawRect(NULL_WIN, r);
    SetDrawColors(1, -1, -1, -1, -1, 0);
    const int w = std::abs(r[2] - r[0]);
    const int h = std::abs(r[3] - r[1]);
    if (first || w < 5 * gSize.LineUnitX || h < 5 * gSize.UnitY)
        return 0;
    SetStdDrawColors();
    const bool keep = IsScreenDrawing() != 0;
    RCT rct{};
    RctToXvt(gDrawWin, r, &rct);
    if (keep && mChart) {
        mChart->SetClientRect(rct);
        mChart->Paint(1);
        return 0;
    }
    DropChart();

    char yLabel[kLabelSize] = {};
    float minTime = 999;
    int flag = 1;
    auto line1 = BuildChartLine(mChartID, Letter(this, CHAFLDTYP1), GetInt(CHAFLDCOLOR1), Letter(this, CHAFLDDATA1),
                                yLabel, 1, &minTime, &flag);
    auto line2 = BuildChartLine(mChartID, Letter(this, CHAFLDTYP2), GetInt(CHAFLDCOLOR2), Letter(this, CHAFLDDATA2),
                                yLabel, 0, &minTime, &flag);
    const bool points = (line1 && line1->Count() > 0) || (line2 && line2->Count() > 0);
    if (!points) {
        if (w > 50 * gSize.PixPerMm && !gModes.OptnPreview)
            DrawNoDataNote(r);
        return 0;
    }
    mChart = std::make_unique<CCoreChart>(gDrawWin);
    mChart->SetClientRect(rct);
    // Gradient areas only on the screen with 16-bit coordinates.
    mChart->SetPlainFills(keep ? 0 : 1);
    if (line1 && line2)
        line1->mDef.FixScale = 0;
    for (auto* line : {&line1, &line2})
        if (*line && mChart->AddChart(line->get()) == 0)
            (void)line->release(); // the chart owns it now
    if (flag == 1)
        mChart->mTimeX = 1;
    mChart->mZoomXMin = minTime;
    if (gQelaActive) {
        mChart->mZoomXMin = GetSimStartHour();
        mChart->mZoomXMax = GetSimEndHour();
    }
    char title[512] = {};
    std::string text = bound ? bound->Describe(title) : "";
    if (bound && bound->Typ() == kTypAbn) {
        CFldRef nameFld("NAME");
        char name[256] = {};
        if (*TrimBlanks(bound->GetStr(nameFld, name)))
            text.append(1, '(').append(name).append(1, ')');
    }
    std::snprintf(mChart->mChartDef.Title, sizeof mChart->mChartDef.Title, "%.127s", text.c_str());
    std::snprintf(mChart->mYTitle, sizeof mChart->mYTitle, "%.254s", yLabel);
    if (Letter(this, CHAFLDDATA1) == 'R')
        std::snprintf(mChart->mXTitle, sizeof mChart->mXTitle, "C");
    mChart->Paint(1);
    if (!keep)
        DropChart();
    return 0;
}
