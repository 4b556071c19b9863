// The consumption areas of a balancing run: loading the areas of the load
// case, the area of an object, the sums of pass 1, the factors written
// back to the table and the scaling of pass 2, the weather of an area.
#include "SOURCE/loadprof/ConsumptionAreaRun.h"

#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcctl/AbverStat.h"
#include "SOURCE/dialogs/AskContinue.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/loadprof/AreaColumns.h"
#include "SOURCE/loadprof/ConsumptionAreas.h"
#include "SOURCE/loadprof/LoadProfileEval.h"
#include "SOURCE/loadprof/LoadProfileServices.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/views/StatusBar.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

constexpr int kTxtAreasNotOpened = 2105;
constexpr int kTxtReadingAreas = 2515;
constexpr int kTxtNotWritten = 2220;
constexpr int kTxtUnknownArea = 3014;
constexpr int kTxtScaledByArea = 3700;
constexpr int kAreaTableFailed = 24;
constexpr int16_t kConsumerClass = 1005;

// The columns of the area table that a balancing run reads and writes.
enum AreaCol { kNetz, kZone, kGebiet, kLastfall, kMenge, kAnteil, kFaktor, kTemp, kWindklasse, kBundesland,
               kMengsonder, kName, kAreaColCount };
constexpr const char* kAreaColNames[kAreaColCount] = {"NETZ",       "ZONE",       "GEBIET", "LASTFALL",
                                                      "MENGE",      "ANTEIL",     "FAKTOR", "TEMP",
                                                      "WINDKLASSE", "BUNDESLAND", "MENGSONDER", "NAME"};

struct AreaCols {
    int no[kAreaColCount] = {};
};

AreaCols ResolveCols(CDbObj& table)
{
    AreaCols cols;
    for (int i = 0; i < kAreaColCount; ++i)
        cols.no[i] = AreaColumn(table, kAreaColNames[i]);
    return cols;
}

// A number column left empty: blanks, or the asterisks other dBASE
// writers fill an empty number with.
bool IsEmptyNumber(const char* text)
{
    return text[std::strspn(text, " *")] == '\0';
}

// One row of the current load case, read from the current record.
ConsumptionAreaRec ReadAreaRow(CDbObj& table, const AreaCols& cols, int32_t recNo)
{
    ConsumptionAreaRec rec;
    char text[256];
    rec.amount = AreaColDouble(table, cols.no[kMenge]);
    std::snprintf(rec.state, sizeof rec.state, "%s", AreaColText(table, cols.no[kBundesland], text));
    std::snprintf(rec.name, sizeof rec.name, "%s", OemUmlautsToAnsi(AreaColText(table, cols.no[kName], text)));
    rec.temperature = IsEmptyNumber(AreaColText(table, cols.no[kTemp], text))
                          ? kNoAreaTemperature
                          : float(AreaColDouble(table, cols.no[kTemp]));
    rec.windClass = int32_t(std::atoi(AreaColText(table, cols.no[kWindklasse], text)));
    rec.recNo = recNo;
    return rec;
}

// The text of the object's GEBIET without trailing blanks; "" for an
// object without a record or a table without the column.
std::string ObjectAreaName(CCoreGraficObj* obj)
{
    auto* rec = dynamic_cast<CGraficObjwDB*>(obj);
    CFldMap* map = obj && obj->Manager() ? obj->Manager()->mFldMap.get() : nullptr;
    if (!rec || !map || !rec->HasDB())
        return {};
    char text[256] = {};
    rec->GetStr((*map)[CFldMap::kGebiet], text);
    std::string name(text);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

} // namespace

int LoadAreasOfLoadCase(CLoadProfileEval& Ctx, const char* LoadCase)
{
    if (LoadCase) {
        if (strcasecmp(LoadCase, Ctx.mLoadCase) == 0)
            return 0;
        std::snprintf(Ctx.mLoadCase, sizeof Ctx.mLoadCase, "%s", LoadCase);
        Ctx.mAreas.clear();
    }
    // The areas' factors come from a first pass over the consumptions.
    Ctx.mPreflight = Ctx.mAreas.empty() ? 0 : 1;
    if (!gNetzMngr)
        return 0;
    const std::filesystem::path path = gNetzMngr->NetFilePath(kConsumptionAreaType);
    if (path.empty() || !CanReadFile(path.c_str(), 1) || IsBlankStr(Ctx.mLoadCase))
        return 0;
    StatusBarTextId(4, kTxtReadingAreas);
    CDbObj table;
    if (table.Open(path.c_str(), 1) != 0) {
        MessageDlog(GetStr1(kTxtAreasNotOpened), path.c_str());
        return kAreaTableFailed;
    }
    const AreaCols cols = ResolveCols(table);
    char text[256];
    for (int32_t i = 0; i < table.RecCount(); ++i) {
        (void)table.ReadRec(i);
        if (strcasecmp(AreaColText(table, cols.no[kLastfall], text), Ctx.mLoadCase) != 0)
            continue;
        const std::string area = AreaColText(table, cols.no[kGebiet], text);
        Ctx.mAreas.emplace(area, ReadAreaRow(table, cols, i));
    }
    table.Close();
    Ctx.mPreflight = Ctx.mAreas.empty() ? 0 : 1;
    return 0;
}

double AreaFactor(const ConsumptionAreaRec& Area)
{
    if (Area.amount == kNoAreaAmount || Area.normalSum == 0)
        return 1.0;
    return (Area.amount - Area.specialSum) / Area.normalSum;
}

int WriteAreaFactors(CConsumptionAreaMap& Areas)
{
    // The factors hold whether or not the table takes them: pass 2 scales
    // by them either way.
    for (auto& [name, area] : Areas)
        area.factor = AreaFactor(area);
    ReleaseDbfOfMngr(kConsumptionAreaType);
    if (!gNetzMngr)
        return 0;
    const std::filesystem::path path = gNetzMngr->NetFilePath(kConsumptionAreaType);
    if (path.empty() || !CanReadFile(path.c_str(), 1))
        return 0;
    // A table that cannot be written is reported (texts 3633, 2220, 2105);
    // the balancing goes on with the factors computed above.
    if (!CanWriteFile(path.c_str(), 0))
        return 0;
    CDbObj table;
    if (table.Open(path.c_str(), 0) != 0) {
        MessageDlog(GetStr1(kTxtAreasNotOpened), path.c_str());
        return 0;
    }
    const AreaCols cols = ResolveCols(table);
    int failed = 0;
    for (const auto& [name, area] : Areas) {
        if (area.recNo >= table.RecCount() || table.ReadRec(area.recNo) < 0) {
            failed = 1;
            continue;
        }
        // A column the table lacks is not written (number 0 is the
        // record's deletion mark).
        const std::pair<int, double> values[] = {
            {cols.no[kAnteil], area.normalSum}, {cols.no[kFaktor], area.factor}, {cols.no[kMengsonder], area.specialSum}};
        for (const auto& [col, value] : values)
            if (col > 0)
                table.PutDouble(int16_t(col), value);
        if (table.Flush() < 0)
            failed = 1;
    }
    (void)table.ReportOverflows();
    table.Close();
    if (failed)
        MessageDlog(GetStr1(kTxtNotWritten), path.c_str());
    return 0;
}

int FindObjectArea(ConsumptionAreaRec** Out, CConsumptionAreaMap& Areas, CCoreGraficObj* Obj, int* DontAsk)
{
    if (Areas.empty())
        return 0;
    const std::string name = ObjectAreaName(Obj);
    if (name.empty())
        return 0;
    if (const auto it = Areas.find(name); it != Areas.end()) {
        *Out = &it->second;
        return 1;
    }
    char self[512];
    return AskContinue(DontAsk, GetStr1(kTxtUnknownArea), Obj->Describe(self), name.c_str()) ? 0 : -1;
}

int IsSpecialConsumer(CCoreGraficObj* Obj)
{
    return Obj && Obj->Typ() == kConsumerClass && (Obj->mLayerWord & LAYER_SONDERABN) ? 1 : 0;
}

int ScaleByAreaFactor(CCoreGraficObj* Obj, CConsumptionAreaMap& Areas, double* Value, int* DontAsk)
{
    ConsumptionAreaRec* area = nullptr;
    if (const int r = FindObjectArea(&area, Areas, Obj, DontAsk); r != 1)
        return r;
    if (IsSpecialConsumer(Obj))
        return 0;
    *Value *= area->factor;
    AbverLogLine(2, GetStr1(kTxtScaledByArea), *Value);
    return 0;
}

void ResetAreaSums(CConsumptionAreaMap& Areas)
{
    for (auto& [name, area] : Areas) {
        area.normalSum = 0;
        area.specialSum = 0;
    }
}

int AddToAreaSum(CCoreGraficObj* Obj, CConsumptionAreaMap& Areas, double Value, int* DontAsk)
{
    ConsumptionAreaRec* area = nullptr;
    if (const int r = FindObjectArea(&area, Areas, Obj, DontAsk); r != 1)
        return r;
    (IsSpecialConsumer(Obj) ? area->specialSum : area->normalSum) += Value;
    return 0;
}

int GetAreaWeather(CConsumptionAreaMap& Areas, CCoreGraficObj* Obj, float* Temperature, int* WindClass, char* State,
                   int* DontAsk)
{
    if (!Areas.empty()) {
        ConsumptionAreaRec* area = nullptr;
        if (const int r = FindObjectArea(&area, Areas, Obj, DontAsk); r != 1)
            return r;
        if (area->temperature != kNoAreaTemperature)
            *Temperature = area->temperature;
        if (area->windClass != 0)
            *WindClass = area->windClass;
        if (!IsBlankStr(area->state))
            std::snprintf(State, sizeof area->state, "%s", area->state);
        return 0;
    }
    const std::string name = ObjectAreaName(Obj);
    if (name.empty())
        return 0;
    char wind[12];
    std::snprintf(wind, sizeof wind, "%d", *WindClass);
    if (LookupAreaInfo(name.c_str(), State, wind))
        *WindClass = std::atoi(wind);
    return 0;
}
