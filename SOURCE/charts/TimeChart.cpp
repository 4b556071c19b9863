// Time-series charts: the setups of the result types, the marked objects
// with their colours, the lines built for them and the points read from
// the result tables, and the time chart windows.
#include "SOURCE/charts/TimeChart.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/MessMatrix.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/charts/TimeChartPrivate.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/TimeSeriesReader.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/shell/HandleLock.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/views/SubWinMgr.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace timechart;

namespace {

bool TableOpen(int type)
{
    CKyxObjArr* arr = Arr(type);
    return arr && arr->HasOwnTableFile();
}

} // namespace

std::string ResultTypeName(int type)
{
    if (CKyxObjArr* arr = Arr(type); arr && arr->Name()[0])
        return arr->Name();
    if (gElementMngr && type >= 1 && type <= gElementMngr->Count() && gElementMngr->HasDesc(type))
        return gElementMngr->Get(type)->IDTag();
    return std::to_string(type);
}

namespace {

// The special names of the label column.
constexpr const char* kRecNoLabel = "$RECNOFLD";
constexpr const char* kLongNameLabel = "$LONGNAMEFLD";

bool IsMarked(CGraficObjwDB* obj, CFldRef* mark)
{
    char text[256] = {};
    return obj && mark && !obj->IsDeleted() && IsTimeChartMark(obj->GetStr(*mark, text));
}

std::vector<CHARTLINEDEF> SetupLines(int setup)
{
    std::vector<CHARTLINEDEF> lines;
    CChartLineList* list = gTimeChartsCurSetup ? gTimeChartsCurSetup->Lines(setup) : nullptr;
    for (int i = 0; list && i < list->mCount; ++i) {
        CHARTLINEDEF def;
        ReadChartLineDef(static_cast<const uint8_t*>(list->Data(i)), def);
        lines.push_back(def);
    }
    return lines;
}

// The line of one object made from setup line `pos`.
CHARTLINEDEF InitLineDef(const CHARTLINEDEF& setupLine, int pos, int elemType, int32_t objNo, int c, int count)
{
    CHARTLINEDEF def = setupLine;
    def.TypeLine = 0;
    def.ObjTyp = int16_t(elemType);
    std::snprintf(def.MngrTag, sizeof def.MngrTag, "%s", ResultTypeName(elemType).c_str());
    def.RecNo = objNo;
    def.Group = int16_t(pos + 1);
    const bool autoColor = setupLine.Color == -1;
    if (autoColor)
        def.Color = int16_t(GetColorNoByXvtColor(c) - 1);
    if (setupLine.LineType == -1) {
        int t = (autoColor ? c : count) + 8;
        while (t > 16)
            t -= 18;
        def.LineType = int16_t(t);
    }
    return def;
}

// The object's label by the setup line's label column: none gives the ID
// name; the record-number column the type's name and the object's number,
// the long-name column the object's description, any other column its
// text in the object's record.
std::string ObjLabel(const CHARTLINEDEF& setupLine, CGraficObjwDB* obj)
{
    char column[33] = {};
    std::memcpy(column, setupLine.CompanionFld, 32);
    (void)TrimBlanks(column);
    char text[1024] = {};
    if (!column[0])
        return CClientID(obj).Name();
    if (std::strcmp(column, kRecNoLabel) == 0)
        return std::string(obj->TypeName()) + " " + std::to_string(obj->ArrNo());
    if (std::strcmp(column, kLongNameLabel) == 0)
        return obj->Describe(text);
    CFldRef ref(column);
    std::string value = obj->GetStr(ref, text) ? text : "";
    value.erase(value.find_last_not_of(' ') + 1);
    return value;
}

// The line's name: its field's name, a blank and the object's label (the
// type's name for the network's parameters), its own text in parentheses;
// at most 127 characters.
void NameLine(CChartLine& line, const CHARTLINEDEF& setupLine, CGraficObjwDB* obj, int type)
{
    std::string name = line.mName;
    name += " ";
    if (type == kNetParamArchive || !obj)
        name += ResultTypeName(type);
    else
        name += ObjLabel(setupLine, obj);
    if (setupLine.OwnName && setupLine.NameText[0])
        name += std::string(" (") + setupLine.NameText + ")";
    std::snprintf(line.mName, sizeof line.mName, "%s", name.c_str());
}

// The lines of every setup line of type k for one object, by setup line.
void BuildObjLines(std::vector<std::vector<std::unique_ptr<CChartLine>>>& groups,
                   const std::vector<CHARTLINEDEF>& setup, int k, CGraficObjwDB* obj, int c, int count)
{
    const int elemType = k == kNetParamArchive ? GetResultElemType(k) : (obj ? obj->MngrIndex() : 0);
    for (size_t pos = 0; pos < setup.size(); ++pos) {
        if (setup[pos].ObjTyp != k)
            continue;
        const CHARTLINEDEF def =
            InitLineDef(setup[pos], int(pos), elemType, obj ? obj->ArrNo() : 0, c, count);
        auto line = std::make_unique<CChartLine>(def, k);
        NameLine(*line, setup[pos], obj, k);
        groups[pos].push_back(std::move(line));
    }
}

// The line of a type as a whole, after the lines of its objects.
std::unique_ptr<CChartLine> TypeLineOf(const CHARTLINEDEF& setupLine, int pos)
{
    CHARTLINEDEF def;
    def.ObjTyp = setupLine.ObjTyp;
    def.RecNo = 0;
    def.FldRef = setupLine.FldRef;
    std::memcpy(def.FldRefStored, setupLine.FldRefStored, sizeof def.FldRefStored);
    def.Group = int16_t(pos + 1);
    def.Do = 1;
    def.TypeLine = 1;
    def.Typ = NOCHART;
    def.Color = setupLine.Color == 0 || setupLine.Color == -1 ? 1 : setupLine.Color;
    def.Width = setupLine.Width;
    if (setupLine.LineType != -1) {
        def.LineStyle = setupLine.LineStyle;
        def.LineType = setupLine.LineType;
    }
    def.FixScale = 0;
    return std::make_unique<CChartLine>(def, setupLine.ObjTyp);
}

// The number of the result type's marked objects, their lines into groups.
int CollectLines(std::vector<std::vector<std::unique_ptr<CChartLine>>>& groups,
                 const std::vector<CHARTLINEDEF>& setup)
{
    int marked = 0;
    for (int k = 1; gNetzMngr && k <= gNetzMngr->mMaxObj; ++k) {
        if (std::none_of(setup.begin(), setup.end(), [k](const CHARTLINEDEF& l) { return l.ObjTyp == k; }))
            continue;
        if (k == kNetParamArchive) {
            if (!TableOpen(k))
                break;
            BuildObjLines(groups, setup, k, nullptr, NextTimeChartColor(marked), marked);
            ++marked;
            continue;
        }
        const int elemType = GetResultElemType(k);
        CKyxObjArr* arr = Arr(elemType);
        CFldRef* mark = MarkField(elemType);
        int i = 0;
        for (int32_t n = 1; arr && mark && n <= arr->Count(); ++n) {
            auto* obj = dynamic_cast<CGraficObjwDB*>(arr->GetObj(n));
            if (!IsMarked(obj, mark))
                continue;
            BuildObjLines(groups, setup, k, obj, NextTimeChartColor(i), i);
            ++i;
            ++marked;
        }
    }
    return marked;
}

} // namespace

int gNoNewTimeChartWins = 0;

int TimeChartSetupIndex(int type)
{
    for (size_t i = 0; i < std::size(kResultTypes); ++i)
        if (kResultTypes[i] == type)
            return int(i);
    InternalError("TimeChartSetupIndex", type, __FILE__, __LINE__);
    return -1;
}

int GetResultMngr(int elemType)
{
    return GetMngrNoOfTyp(elemType);
}

int GetResultElemType(int resultType)
{
    if (!gElementMngr || resultType < 1 || resultType > gElementMngr->Count() || !gElementMngr->HasDesc(resultType))
        return 0;
    return gElementMngr->Get(resultType)->mResultMngr;
}

int IsTimeChartMark(const char* text)
{
    if (!text || IsBlankStr(text))
        return 0;
    const char c = char(std::toupper(static_cast<unsigned char>(text[0])));
    return c != 'N' && c != '0' ? 1 : 0;
}

int NextTimeChartColor(int i)
{
    int c = i + 2;
    if (c >= 5)
        ++c;
    while (c >= 15) {
        c -= 15;
        if (c <= 2)
            c = 2;
    }
    return c;
}

int BuildTimeChartLines(CChartWin* win, int type, int keep)
{
    const int setupNo = TimeChartSetupIndex(type);
    if (setupNo < 0 || !gTimeChartsCurSetup || setupNo >= gTimeChartsCurSetup->mCount)
        return 0;
    const std::vector<CHARTLINEDEF> setup = SetupLines(setupNo);
    CHandleLock lock; // unlocked however the collection ends
    std::vector<std::vector<std::unique_ptr<CChartLine>>> groups(setup.size());
    const int marked = CollectLines(groups, setup);
    if (!win)
        return marked;
    CCoreChart* chart = win->mChartCount > 0 ? win->mCharts[0].get() : nullptr;
    if (marked == 0 || !chart)
        return 0;
    int next = 0;
    for (size_t pos = 0; pos < groups.size(); ++pos) {
        for (auto& line : groups[pos]) {
            if (keep && next < chart->mChartCount) {
                chart->Line(next++)->mDef = line->mDef;
            } else if (!keep && chart->AddChart(line.get()) == 0) {
                (void)line.release();
            }
        }
        const CHARTLINEDEF& s = setup[pos];
        if (!keep && !groups[pos].empty() && s.Do && s.TypeLine) {
            auto typeLine = TypeLineOf(s, int(pos));
            if (chart->AddChart(typeLine.get()) == 0)
                (void)typeLine.release();
        }
    }
    while (keep && chart->mChartCount > next)
        chart->RemoveChart(chart->mChartCount - 1);
    return marked;
}

namespace {

// The number of a line's field on the current record; a text field gives
// the number its text starts with.
float FieldValue(CDbObj* db, int16_t fld, char* text)
{
    db->GetText(fld, text);
    TrimBlanks(text);
    return float(std::atof(text));
}

bool SortedPoints(const CHARTDEF& def)
{
    // The definition's flag "sort the points by x", the word behind the
    // scale sizes.
    return (def.Reserved2[0] | def.Reserved2[1] << 8) != 0;
}

std::tm* StartDate(std::tm* tm)
{
    char error[256] = {};
    if (ParseDateTimeText(gOptnTool.SEChartBegin, tm, 0, 1, error) >= 3)
        return tm;
    MessageDlog(GetStr1(3235), gOptnTool.SEChartBegin);
    return nullptr;
}

} // namespace

void ReadResultTable(CCoreChart* chart, int type)
{
    if (!chart) {
        AssertFailed("theChart", __FILE__, __LINE__);
        return;
    }
    if (!TableOpen(type))
        return;
    CDbObj* db = Arr(type)->DB();
    CTimeSeriesReader::ObjSet wanted;
    for (int i = 0; i < chart->mChartCount; ++i) {
        CChartLine* line = chart->Line(i);
        (void)line->mDef.FldRef.GetFldNoInDB(db);
        const int16_t mngr = type == kNetParamArchive ? int16_t(GENMNGR) : line->mDef.ObjTyp;
        wanted[{mngr, line->mDef.RecNo}] = -1;
    }
    if (wanted.empty())
        return;
    // The measured data name their measuring point by its name.
    MessMatrix points;
    if (type == kMeasureData)
        (void)BuildMessMatrix(points);
    std::tm from{};
    const std::tm* start = StartDate(&from);
    const int16_t kind = type == kNetParamArchive ? TSKIND_NETWORK
                         : type == kMeasureData   ? TSKIND_MEASNAME
                                                  : int16_t(GetResultElemType(type));
    CTimeSeriesReader reader(kind, db, &wanted, type == kMeasureData ? &points : nullptr, 1, start, nullptr);
    char text[256];
    for (int rec = 0;; ++rec) {
        const int got = reader.ReadNext(&rec);
        if (got < 0)
            break;
        if (got == 0)
            continue;
        for (int i = 0; i < chart->mChartCount; ++i) {
            CChartLine* line = chart->Line(i);
            const int16_t mngr = type == kNetParamArchive ? int16_t(GENMNGR) : line->mDef.ObjTyp;
            if (mngr != reader.mMngr || line->mDef.RecNo != reader.mObjNo || line->mDef.FldRef.FldNo() <= 0)
                continue;
            const float y = FieldValue(db, line->mDef.FldRef.FldNo(), text);
            (void)line->AddTextPoint(reader.mCurTime, text, y, 0, 0, 0);
        }
    }
    StatusAddPos(long(db->RecCount()));
    if (reader.mDelivered <= 0)
        return;
    chart->mZoomXMin = chart->mChartDef.XMin = reader.mEarliest;
    chart->mStartDate = reader.mFirstDate;
    chart->mEndDate = reader.mLastDate;
    if (SortedPoints(chart->mChartDef))
        for (int i = 0; i < chart->mChartCount; ++i)
            chart->Line(i)->SortX();
}
