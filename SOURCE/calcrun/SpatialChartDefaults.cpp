// The default definition of the profile chart: one unnamed definition
// whose lines depend on the network's medium and on whether the network
// has profile points. Storm-water networks show levels, inverts and pipe
// heights; the other media pressures and heights, thermal ones also the
// temperature.
#include "SOURCE/calcrun/SpatialChart.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcrun/SpatialChartPrivate.h"
#include "SOURCE/charts/ChartLine.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/conflists/RecordFields.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/styles/ColorTable.h"

#include <array>
#include <cstdio>

using namespace spatialchart;

namespace {

// No line type given: the line is only in the value table.
constexpr int kNoLine = -1;
// No numbered setting given.
constexpr int kNoSetting = -1;
// The kind that definitions name 5.
constexpr int kKind5 = 5;

// The definition's settings the defaults set.
constexpr size_t kDefSetting36 = 36;
constexpr size_t kDefSetting488 = 488;

enum LineFlags : unsigned { kTable = 1, kFurther = 2, kInvertBase = 4, kNodeWidth = 8 };

struct DefaultLine {
    int typ;
    const char* fld;
    int lineType;
    int color;
    int setting;
    unsigned flags;
};

// The 1-based colour row that shows drawing colour n.
int Row(int n)
{
    return GetColorNoByXvtColor(n);
}

std::array<uint8_t, kChartLineRecSize> LineRecord(const DefaultLine& l)
{
    CHARTLINEDEF def;
    def.ObjTyp = int16_t(l.typ);
    std::snprintf(def.MngrTag, sizeof def.MngrTag, "%s", MngrIDTag(l.typ));
    (void)def.FldRef.Set(l.fld, 0);
    def.FixScale = 1.0f;
    def.Color = int16_t(l.color >= 0 && l.color <= 15 ? l.color : 0);
    if (l.lineType != kNoLine) {
        def.Do = 1;
        def.Typ = int16_t(l.lineType);
    }
    if (l.setting >= 0) {
        def.LineStyle = 1;
        def.LineType = int16_t(l.setting);
    }
    def.Table = (l.flags & kTable) ? 1 : 0;
    def.TableVert = 0;
    def.PointLines = (l.flags & kFurther) ? 1 : 0;
    def.RangeBars = (l.flags & kInvertBase) ? 1 : 0;
    def.TypeLine = (l.flags & kNodeWidth) ? 1 : 0;
    std::array<uint8_t, kChartLineRecSize> rec{};
    WriteChartLineDef(def, rec.data());
    return rec;
}

std::vector<DefaultLine> DefaultLines(char medium, bool points, bool thermal)
{
    std::vector<DefaultLine> out;
    const unsigned t = kTable;
    if (points) {
        out.push_back({SUPPORTMNGR, "TOTALOFF", kNoLine, 1, 0, t | kFurther});
        out.push_back({SUPPORTMNGR, "RAISE", kNoLine, 1, 0, t});
        out.push_back({SUPPORTMNGR, "GEOH", kKind5, 1, kNoSetting, t});
        out.push_back({SUPPORTMNGR, "GEOREL", kNoLine, 1, 0, t});
        out.push_back({SUPPORTMNGR, "SOLE", LINECHART, 1, 3, t});
    }
    if (medium == 'S') {
        out.push_back({KNOMNGR, "KNAM", kNoLine, 1, kNoSetting, t});
        out.push_back({KNOMNGR, "WSTANDNN", BARCHART, Row(14) - 1, 0, t | kInvertBase | kNodeWidth});
        out.push_back({KNOMNGR, "WSTANDNN", LINECHART, Row(14) - 1, 0, kNodeWidth});
        out.push_back({KNOMNGR, "GEOH", points ? kNoLine : kKind5, 1, 1, t | kInvertBase | kNodeWidth});
        out.push_back({KNOMNGR, "INVERT", kNoLine, 1, 3, t});
        out.push_back({KNOMNGR, "MAXFILL", kNoLine, 1, 1, t});
        out.push_back({KNOMNGR, "TOPOFPIPE", LINECHART, Row(4), 1, kNodeWidth});
        out.push_back({KNOMNGR, "INVERTPIPE", LINECHART, Row(2) - 1, 1, kNodeWidth});
        for (const char* fld : {"RORL", "RAISE", "DESFLOW", "DESVELOC", "HOEHE"})
            out.push_back({LEIMNGR, fld, kNoLine, 1, kNoSetting, t});
        return out;
    }
    out.push_back({KNOMNGR, "KNAM", kNoLine, 1, kNoSetting, points ? t : t | kFurther});
    out.push_back({KNOMNGR, "HP", LINECHART, 1, 1, t});
    out.push_back({KNOMNGR, "PRECH", kNoLine, 1, 0, t});
    if (thermal)
        out.push_back({KNOMNGR, "TEMP", LINECHART, Row(2), 7, t});
    if (!points) {
        out.push_back({KNOMNGR, "GEOH", kKind5, 1, kNoSetting, t});
        out.push_back({KNOMNGR, "INVERT", LINECHART, 1, 3, t});
    }
    out.push_back({LEIMNGR, "DM", kNoLine, 1, kNoSetting, t});
    out.push_back({LEIMNGR, "ROHRTYP", kNoLine, 1, kNoSetting, t});
    return out;
}

bool HasProfilePoints()
{
    CKyxObjArr* points = gNetzMngr ? gNetzMngr->Obj(SUPPORTMNGR) : nullptr;
    return points && points->Count() > 0;
}

} // namespace

int SetSpatialChartDefaults()
{
    CChartDefList* defs = gSpatialChartCurSettings;
    if (!defs)
        return Fail("gSpatialChartCurSettings", __LINE__);
    defs->DeleteAll();
    if (defs->NewEntry("", 0) != 0)
        return -1;
    CChartLineList* lines = defs->Lines(0);
    if (!lines)
        return Fail("theLines", __LINE__);
    void* rec = defs->Data(0);
    recfld::Set<int16_t>(rec, kDefSetting36, 0);
    recfld::Set<int32_t>(rec, kDefSetting488, 1);
    lines->DeleteAll();
    const char medium = gNetzMngr ? gNetzMngr->Medium() : 0;
    for (const DefaultLine& l : DefaultLines(medium, HasProfilePoints(), IsThermalMedium(medium) != 0)) {
        const auto line = LineRecord(l);
        if (lines->AppendData(line.data(), 1) != 0)
            return Fail("theLines->AppendData()", __LINE__);
    }
    return 0;
}
