// The setups of the time charts: one chart definition per result type,
// named after it, with the default lines of that type.
#include "SOURCE/charts/TimeChart.h"

#include "SOURCE/charts/ChartDef.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CFldMap.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A default line: a column (by field-map entry, or by name) and a scale
// group.
struct DefaultLine {
    int entry;
    const char* name;
    int group;
};

char Medium()
{
    return gNetzMngr ? gNetzMngr->Medium() : 0;
}

std::vector<DefaultLine> DefaultLines(int type)
{
    const bool storm = Medium() == 'S';
    switch (type) {
    case 63:
        return storm ? std::vector<DefaultLine>{{0, "WSTANDNN", 1}, {0, "GEOH", 3}, {0, "INVERT", 3}}
                     : std::vector<DefaultLine>{{CFldMap::kFlow, nullptr, 2}, {CFldMap::kPress, nullptr, 1}};
    case 64:
        return storm ? std::vector<DefaultLine>{{CFldMap::kFlow, nullptr, 3}}
                     : std::vector<DefaultLine>{{CFldMap::kFlow, nullptr, 3}, {CFldMap::kVm, nullptr, 4}};
    case 71:
        return {{CFldMap::kFlow, nullptr, 1}};
    case 72:
    case 73:
        return {{CFldMap::kFlow, nullptr, 3}, {CFldMap::kWaermeMeng, nullptr, 4}};
    case 74:
        return {{CFldMap::kKondensat, nullptr, 1}};
    case 75:
        return {{0, "VALUE", 1}};
    case 76:
        return std::strchr("AHKRT", Medium()) && Medium()
                   ? std::vector<DefaultLine>{{0, "MPNTSGOODP", 1}, {0, "MPNTSGOODQ", 2}}
                   : std::vector<DefaultLine>{{0, "SUMZUFLUSS", 1}, {0, "GESMENGE", 2}};
    case 77:
        return {{CFldMap::kFlow, nullptr, 3}, {0, "PM2", 0}};
    case 78:
        return {{0, "TYP", 1}};
    case 85:
    case 94:
        return {{CFldMap::kFlow, nullptr, 3}};
    case 86:
    case 87:
        return {{0, "HIST", 1}, {0, "ZUFLUSS", 0}};
    case 89:
        return {{0, "LOSSES", 1}, {0, "RUNOFF", 2}};
    case 92:
        return {{CFldMap::kFlow, nullptr, 3}, {0, "STELLUNG", 0}};
    default:
        return {{CFldMap::kFlow, nullptr, 3}, {0, "DEPTH", 0}};
    }
}

// The column of a field-map entry of the result type (the type's own map
// in the open network, else the default map).
std::string EntryName(int type, int entry)
{
    CKyxObjArr* arr = gNetzMngr && type <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(uint16_t(type)) : nullptr;
    if (arr && arr->mFldMap)
        return (*arr->mFldMap)[entry].Name();
    CFldMap defaults(0);
    return defaults[entry].Name();
}

// A new setup named after the type (a refused name adds nothing).
void AddSetup(int type)
{
    const std::string name = ResultTypeName(type);
    if (gTimeChartsCurSetup->NewEntry(name.c_str(), 0) == 0)
        SetDefaultSetup(gTimeChartsCurSetup->mCount - 1, type);
}

void AddSetups(std::initializer_list<int> types)
{
    for (const int t : types)
        AddSetup(t);
}

} // namespace

void SetDefaultSetup(int setup, int type)
{
    CChartLineList* lines = gTimeChartsCurSetup ? gTimeChartsCurSetup->Lines(setup) : nullptr;
    if (!lines)
        return;
    lines->DeleteAll();
    gTimeChartsCurSetup->SetDefaults(setup);
    const bool storm = Medium() == 'S';
    const std::vector<DefaultLine> defaults = DefaultLines(type);
    for (size_t i = 0; i < defaults.size(); ++i) {
        CHARTLINEDEF def;
        def.ObjTyp = int16_t(type);
        def.Do = 1;
        def.Typ = LINECHART;
        def.Width = 1;
        def.Color = -1;
        def.LineType = -1;
        const std::string column = defaults[i].name ? defaults[i].name : EntryName(type, defaults[i].entry);
        (void)def.FldRef.Set(column.c_str(), 0);
        def.Group = int16_t(defaults[i].group);
        if (i == 1)
            def.LineStyle = 1;
        if (type == 63 && storm && i >= 1) {
            // The ground and the invert are drawn as fixed, thin lines
            // without legend; the invert with its line type.
            def.Width = 0;
            def.LineType = 0;
            def.FixScale = 1;
            def.TypeLine = 0;
            def.NoLegend = 1;
            def.LineStyle = int16_t(i == 2);
        }
        if (lines->NewEntry("", 1) != 0)
            return;
        WriteChartLineDef(def, static_cast<uint8_t*>(lines->Data(lines->mCount - 1)));
    }
    lines->mChanged = 1;
}

void EnsureTimeChartSetups()
{
    CChartDefList* list = gTimeChartsCurSetup;
    if (!list)
        return;
    if (list->mCount == 0)
        AddSetups({63, 64});
    if (list->mCount < 3)
        AddSetups({71, 72, 73, 74});
    if (list->mCount > 6) {
        CChartLineList* lines = list->Lines(6);
        CHARTLINEDEF first;
        if (lines && lines->mCount > 0)
            ReadChartLineDef(static_cast<const uint8_t*>(lines->Data(0)), first);
        if (!lines || lines->mCount == 0 || first.ObjTyp == 74)
            (void)list->DeleteEntry(6);
    }
    if (list->mCount < 7)
        AddSetup(75);
    if (list->mCount < 8)
        AddSetups({77, 78});
    if (list->mCount < 10)
        AddSetup(76);
    if (list->mCount < 11)
        AddSetups({85, 86, 87});
    if (list->mCount < 14)
        AddSetup(89);
    if (list->mCount < 15)
        AddSetup(92);
    if (list->mCount < 16)
        AddSetup(94);
    if (list->mCount < 17)
        AddSetups({97, 98, 99});
}
