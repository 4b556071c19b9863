// The layers of the DXF export (per element type of the plan, per chart
// line of a chart window), the current layer of an entity, the colour
// mapping and the error texts.
#include "SOURCE/maps/DxfExport.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/views/SubWinMgr.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

int gDxfLayerType = 0;
std::string gDxfLayerName;

namespace {

constexpr size_t kMaxLayerName = 255;
constexpr size_t kMaxErrorText = 127;

// The fixed layers of a chart window, before its per-line layers.
constexpr std::array<const char*, 8> kChartLayers = {"COMMENT", "LEGEND", "AXIS_LINE_Y", "TITLE_X",
                                                     "AXIS_X",  "AXIS_Y", "AXIS_LINE_X0", "TITLE"};
// The per-line layers of a chart window, c of each kind.
constexpr std::array<const char*, 4> kChartLineLayers = {"CHART_%02d", "TABLE_%02d", "AXIS_Y_%02d",
                                                         "HELP_LINES_%02d"};

int ChartLineCount(const CChartWin& win)
{
    const CCoreChart* chart = win.mChartCount > 0 ? win.Chart(0) : nullptr;
    return chart ? chart->mChartCount : 0;
}

int ChartLayerName(const CChartWin& win, int index, std::string& name)
{
    if (index >= 1 && index <= int(kChartLayers.size())) {
        name = kChartLayers[size_t(index - 1)];
        return 0;
    }
    const int lines = ChartLineCount(win);
    const int k = index - int(kChartLayers.size()) - 1;
    if (k < 0 || lines <= 0 || k >= lines * int(kChartLineLayers.size()))
        return -1;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, kChartLineLayers[size_t(k / lines)], k % lines);
    name = buffer;
    return 1;
}

int TypeLayerName(int index, std::string& name)
{
    if (!gElementMngr || index < 0 || index > gElementMngr->Count())
        return -1;
    if (!gElementMngr->HasDesc(index))
        return 0;
    const CElementDesc* desc = gElementMngr->Get(index);
    if (desc->IsPointSrvr())
        return 0;
    name = desc->Name() ? desc->Name() : "";
    const CKyxObjArr* mngr = gNetzMngr ? gNetzMngr->Obj(uint16_t(index)) : nullptr;
    return mngr ? mngr->Count() : 0;
}

} // namespace

CChartWin* DxfExportChartWin()
{
    for (const int type : {SPATIALCHARTWIN, TIMECHARTWIN})
        for (CKyxChildWin* w = gSubWinMgr.GetSub(type); w; w = gSubWinMgr.GetNextSub(type, 0, w))
            if (auto* chart = dynamic_cast<CChartWin*>(w))
                return chart;
    return nullptr;
}

int GetDxfLayerName(int index, std::string& name)
{
    if (const CChartWin* chart = DxfExportChartWin())
        return ChartLayerName(*chart, index, name);
    return TypeLayerName(index, name);
}

void SetDxfLayerName(const char* format, ...)
{
    char buffer[kMaxLayerName + 1] = {};
    va_list args;
    va_start(args, format);
    if (format)
        std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    gDxfLayerName = buffer;
}

std::string CurrentDxfLayer(bool textLayer)
{
    std::string name;
    if (gDxfLayerType != 0)
        (void)GetDxfLayerName(gDxfLayerType, name);
    else
        name = gDxfLayerName;
    // A point-server type leaves the name empty: its entities go to the
    // common layer, as does everything drawn outside a named group.
    if (name.empty())
        return "COMMON";
    return textLayer ? name + "_TEXT" : name;
}

int StdColorToAci(int stdColor)
{
    static constexpr std::array<int, 16> kAci = {7, 7, 12, 92, 172, 2, 132, 212, 134, 8, 1, 3, 5, 53, 4, 6};
    return stdColor >= 0 && stdColor < int(kAci.size()) ? kAci[size_t(stdColor)] : 7;
}

std::string DxfErrorText(int code)
{
    const int id = code < 0 ? 10700 + std::abs(code) : 10500 - code;
    std::string text;
    if (code != 0 && ResStrExists(id))
        text = GetStr1(id);
    else {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "Unknown DXF Error %d", code);
        text = buffer;
    }
    if (text.size() > kMaxErrorText)
        text.resize(kMaxErrorText);
    return text;
}
