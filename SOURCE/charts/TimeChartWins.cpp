// The time chart windows: finding, opening and rebuilding them, the
// archive range their objects are loaded for, the object pick that marks
// an object of the plan, and the marked objects asked for by others.
#include "SOURCE/charts/TimeChart.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/ArchiveImport.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/charts/TimeChartPrivate.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

using namespace timechart;

namespace {

constexpr int kManyRecords = 20000;
constexpr int kArchiveDlg = 234;
constexpr int kHoursPeriodVar = 659;
constexpr int kRemoveOthersVar = 660;
constexpr int kTxtTitleDates = 3917;
constexpr int kRemoveOthersCtl = 1660;

// Sets the object's mark column; 0, or -1 when it could not be written.
int SetMark(CGraficObjwDB* obj, const char* text)
{
    CFldRef* mark = obj ? MarkField(obj->MngrIndex()) : nullptr;
    if (!mark || obj->SetStr(*mark, text) != 0)
        return -1;
    return obj->FlushRec();
}

std::tm AddMinutes(std::tm tm, long minutes)
{
    std::time_t t = timegm(&tm) + minutes * 60;
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

// "dd.mm.yyyy hh:mm"; an empty text when it does not fit.
void FormatRange(char* text, size_t size, const std::tm& tm)
{
    if (std::strftime(text, size, "%d.%m.%Y %H:%M", &tm) == 0 && size > 0)
        text[0] = 0;
}

// The dialog of the archive range: its length and, for one object,
// whether the other objects leave the chart.
class CVOSKViewerChartDlog : public CVarMapDlog {
public:
    CVOSKViewerChartDlog() : CVarMapDlog(kArchiveDlg, 0, 0, 0, kVars) {}
    long EventHandler(WINDOW win, EVENT* ev) override
    {
        const long result = CVarMapDlog::EventHandler(win, ev);
        if (ev->type == E_CREATE)
            if (const WINDOW ctl = xvt_win_get_ctl(win, kRemoveOthersCtl))
                xvt_vobj_set_visible(ctl, Mode() == 0);
        return result;
    }

private:
    static constexpr int kVars[] = {kHoursPeriodVar, kRemoveOthersVar, -1};
};

} // namespace

CChartWin* FindTimeChartWin(int type)
{
    for (CKyxChildWin* w = gSubWinMgr.GetSub(TIMECHARTWIN, 1); w; w = gSubWinMgr.GetNextSub(TIMECHARTWIN, 1, w))
        if (auto* chart = dynamic_cast<CChartWin*>(w); chart && (type == 0 || chart->mObjTyp == type))
            return chart;
    return nullptr;
}

int IsTimeChartOpen(int type)
{
    return FindTimeChartWin(type) ? 1 : 0;
}

void TitleWithDates(CCoreChart& chart)
{
    char from[32] = {}, to[32] = {};
    for (auto [text, tm] : {std::pair{from, &chart.mStartDate}, std::pair{to, &chart.mEndDate}}) {
        std::snprintf(text, 32, "%04d%02d%02d%02d%02d%02d", tm->tm_year + 1900, tm->tm_mon + 1, tm->tm_mday,
                      tm->tm_hour, tm->tm_min, tm->tm_sec);
        (void)TimeStampToText(text, 32, 0);
    }
    std::snprintf(chart.mChartDef.Title, sizeof chart.mChartDef.Title, GetStr1(kTxtTitleDates), from, to);
}

void RefreshTimeChart(CChartWin* win, int keep)
{
    CCoreChart* chart = win && win->mChartCount > 0 ? win->mCharts[0].get() : nullptr;
    if (!chart)
        return;
    if (!keep)
        chart->FreeCharts();
    (void)BuildTimeChartLines(win, win->mObjTyp, keep);
    if (!keep) {
        const int setup = TimeChartSetupIndex(win->mObjTyp);
        CChartLineList* lines = setup >= 0 && gTimeChartsCurSetup ? gTimeChartsCurSetup->Lines(setup) : nullptr;
        // Every result table a setup line reads.
        for (int i = 0; lines && i < lines->mCount; ++i) {
            CHARTLINEDEF def;
            ReadChartLineDef(static_cast<const uint8_t*>(lines->Data(i)), def);
            bool seen = false;
            for (int j = 0; j < i && !seen; ++j) {
                CHARTLINEDEF before;
                ReadChartLineDef(static_cast<const uint8_t*>(lines->Data(j)), before);
                seen = before.ObjTyp == def.ObjTyp;
            }
            if (!seen)
                ReadResultTable(chart, def.ObjTyp);
        }
        const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
        if (gen && gen->ARCHRESULT && chart->mStartDate.tm_mday > 0)
            TitleWithDates(*chart);
    }
    win->InvalidateCharts();
}

CChartWin* OpenTimeChartWin(int type)
{
    if (CChartWin* win = FindTimeChartWin(type)) {
        win->FreeCharts();
        win->Activate();
        return win->AddChart(std::make_unique<CCoreChart>(win->mWin)) ? win : nullptr;
    }
    if (gNoNewTimeChartWins)
        return nullptr;
    auto* win = dynamic_cast<CChartWin*>(gSubWinMgr.CreateSub(TIMECHARTWIN, 0, type));
    if (!win) {
        AssertFailed("myWin = (CChartWin *)gSubWinMgr->CreateSub(TIMECHARTWIN, 0, Typ)", __FILE__, __LINE__);
        return nullptr;
    }
    win->mObjTyp = type;
    char title[256];
    std::snprintf(title, sizeof title, GetStr1(3992), gNetzMngr ? gNetzMngr->NetName() : "",
                  ResultTypeName(GetResultElemType(type)).c_str());
    win->SetTitle(title);
    CCoreChart* chart = win->AddChart(std::make_unique<CCoreChart>(win->mWin));
    if (!chart) {
        AssertFailed("theChart = new CCoreChart(myWin->Win())", __FILE__, __LINE__);
        return nullptr;
    }
    const int setup = TimeChartSetupIndex(type);
    if (gTimeChartsCurSetup && setup >= 0 && setup < gTimeChartsCurSetup->mCount) {
        CHARTDEF def{};
        ReadChartDef(static_cast<const uint8_t*>(gTimeChartsCurSetup->Data(setup)), def);
        chart->SetDef(def);
    }
    chart->mZoomXMax = chart->mChartDef.XMax = 0;
    chart->mXFormat = "%4.2f";
    chart->mYFormat = "%0.2f";
    std::snprintf(chart->mXTitle, sizeof chart->mXTitle, "h");
    chart->mTimeX = 1;
    return win;
}

int OpenTimeChart(int type, int force, CGraficObjwDB* obj)
{
    if (BuildTimeChartLines(nullptr, type, 0) == 0 && !force)
        return 0;
    CChartWin* win = OpenTimeChartWin(type);
    if (!win)
        return 0;
    RefreshTimeChart(win, 0);
    if (obj)
        (void)win->MoveObjTo(obj, NULL_WIN, PNT{}, 1);
    return 1;
}

void OpenAllTimeChartWins(int quiet, int noNewWins)
{
    EnsureTimeChartSetups();
    long records = 0;
    for (int i = 0; gTimeChartsCurSetup && i < gTimeChartsCurSetup->mCount; ++i) {
        CHARTDEF def{};
        ReadChartDef(static_cast<const uint8_t*>(gTimeChartsCurSetup->Data(i)), def);
        TraceMsg(1, "TimeChart Def %d: %s\n", i, def.Title);
        CChartLineList* lines = gTimeChartsCurSetup->Lines(i);
        for (int j = 0; lines && j < lines->mCount; ++j) {
            CHARTLINEDEF line;
            ReadChartLineDef(static_cast<const uint8_t*>(lines->Data(j)), line);
            TraceMsg(1, "   Line %d: Typ = %d, Fld = %s\n", j, line.ObjTyp, line.FldRef.Name());
        }
    }
    for (const int type : kResultTypes)
        if (CKyxObjArr* arr = Arr(type); arr && arr->HasOwnTableFile())
            records += arr->DB()->RecCount();
    if (records > kManyRecords)
        (void)StatusWinText(-1, 0, GetStr1(3110), records);
    if (noNewWins != -9999)
        gNoNewTimeChartWins = noNewWins;
    int opened = 0;
    for (const int type : kResultTypes)
        opened += OpenTimeChart(type, 0, nullptr);
    gSubWinMgr.UpdateSubs(TIMECHARTWIN);
    if (opened == 0 && !gNoNewTimeChartWins)
        MessageDlogTxt(3999);
    gNoNewTimeChartWins = 0;
    if (!quiet)
        CloseStatusWin(0);
}

void OpenTimeChartOfCurObj()
{
    EnsureTimeChartSetups();
    CGraficObjwDB* obj = nullptr;
    const auto& hi = gGraphxState.HiLiteObj;
    if (CKyxObjArr* arr = Arr(hi.Mngr); arr && hi.ObjNo > 0 && hi.ObjNo <= arr->Count())
        obj = dynamic_cast<CGraficObjwDB*>(arr->GetObj(hi.ObjNo));
    if (obj)
        (void)OpenTimeChart(GetResultMngr(obj->MngrIndex()), 1, obj);
}

namespace {

// Whether a record of the measured data names the measuring point: its
// MESSPUNKT against the point's, blanks trimmed.
int HasMeasuredData(CDbObj* db, CGraficObjwDB* point)
{
    char name[256] = {};
    CFldRef pointName("MESSPUNKT", point->DB());
    point->GetStr(pointName, name);
    TrimBlanks(name);
    CFldRef dataName("MESSPUNKT");
    const int16_t fld = dataName.GetFldNoInDB(db);
    if (!name[0] || fld <= 0)
        return 0;
    char text[256];
    for (int32_t r = 0; r < db->RecCount(); ++r) {
        if (db->ReadRec(r) < 0 || db->GetDel())
            continue;
        text[0] = 0;
        db->GetText(fld, text);
        TrimBlanks(text);
        if (std::strcmp(text, name) == 0)
            return 1;
    }
    return 0;
}

} // namespace

int IsObjInTimeChart(CGraficObjwDB* obj)
{
    const int type = obj ? GetResultMngr(obj->MngrIndex()) : 0;
    CKyxObjArr* arr = Arr(type);
    if (!type || !arr || !arr->HasOwnTableFile())
        return 0;
    CDbObj* db = arr->DB();
    if (!db) {
        AssertFailed("db", __FILE__, __LINE__);
        return 0;
    }
    if (type == kMeasureData)
        return HasMeasuredData(db, obj);
    CFldMap* map = Arr(obj->MngrIndex()) ? Arr(obj->MngrIndex())->mFldMap.get() : nullptr;
    if (!map) {
        AssertFailed("theMap", __FILE__, __LINE__);
        return 0;
    }
    CFldMap refs(*map);
    for (int e = CFldMap::kClientID; e <= CFldMap::kClientID + 2; ++e)
        db->CheckFldRef(refs[e]);
    for (int32_t r = 0; r < db->RecCount(); ++r) {
        CClientID id;
        if (db->ReadRec(r) >= 0 && !db->GetDel() && id.ReadWriteRec(db, &refs, 0, 0) == 0 && id.IsObj(obj))
            return 1;
    }
    return 0;
}

int CollectTimeChartObjIds(std::set<std::string>& ids)
{
    for (const int type : kResultTypes) {
        const int elemType = GetResultElemType(type);
        CKyxObjArr* arr = Arr(elemType);
        CFldRef* mark = MarkField(elemType);
        char text[256];
        for (int32_t n = 1; arr && mark && n <= arr->Count(); ++n) {
            auto* obj = dynamic_cast<CGraficObjwDB*>(arr->GetObj(n));
            if (obj && !obj->IsDeleted() && IsTimeChartMark(obj->GetStr(*mark, text)))
                ids.insert(obj->GetName(text));
        }
    }
    return ids.empty() ? 0 : 1;
}

int GetArchiveRange(std::tm* start, std::tm* end)
{
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    std::tm now{};
    char error[256] = {};
    if (!gen || ParseDateTimeText(gen->SETIMEDATE, &now, 0, 1, error) < 3)
        return -1;
    // Whole hours and the minutes of the fraction (4.5 hours: 4 h 30 min).
    const double period = gOptnTool.SEChartHoursPeriod;
    const long minutes = long(std::floor(period)) * 60 + long(std::lround((period - std::floor(period)) * 60.0));
    *end = AddMinutes(now, 0);
    *start = AddMinutes(now, -minutes);
    FormatRange(gOptnTool.SEChartBegin, sizeof gOptnTool.SEChartBegin, *start);
    FormatRange(gOptnTool.SEChartEnd, sizeof gOptnTool.SEChartEnd, *end);
    return 0;
}

int AskArchiveRange(CChartWin* win, int all)
{
    CVOSKViewerChartDlog dlog;
    if (dlog.Run(all) != 1)
        return 1;
    std::tm start{}, end{};
    if (GetArchiveRange(&start, &end) != 0)
        return 1;
    CCoreChart* chart = win && win->mChartCount > 0 ? win->mCharts[0].get() : nullptr;
    if (chart) {
        chart->mStartDate = start;
        chart->mEndDate = end;
        if (!all && gOptnTool.SEChartRemoveOthers && chart->mChartCount > 0)
            win->RemoveAllObjects();
    }
    return 0;
}

int LoadArchiveForObj(CChartWin* win, CGraficObjwDB* obj)
{
    if (AskArchiveRange(win, obj ? 0 : 1) != 0) {
        if (obj)
            (void)SetMark(obj, "");
        return 1;
    }
    if (obj) {
        // The archive of this object replaces the results of the others.
        if (const int result = GetResultMngr(obj->MngrIndex()); result > 0 && gOptnTool.SEChartRemoveOthers)
            (void)DeleteMngrFiles(uint16_t(result));
        RefreshEdiWinsForType(obj->MngrIndex(), 1);
        (void)SetMark(obj, "+");
    }
    (void)ImportVoskArchiveRange(obj);
    return 0;
}

void TimeChartMenuCmd(int type)
{
    EnsureTimeChartSetups();
    if (type) {
        (void)OpenTimeChart(type, 1, nullptr);
        if (CChartWin* win = OpenTimeChartWin(type)) {
            (void)LoadArchiveForObj(win, nullptr);
            win->RefreshChart(0);
        }
        return;
    }
    OpenAllTimeChartWins(0, 0);
    if (AskArchiveRange(nullptr, 0) != 0)
        return;
    std::tm start{}, end{};
    if (GetArchiveRange(&start, &end) != 0)
        return;
    (void)ImportVoskArchiveRange(nullptr);
    for (CKyxChildWin* w = gSubWinMgr.GetSub(TIMECHARTWIN); w; w = gSubWinMgr.GetNextSub(TIMECHARTWIN, 0, w))
        if (auto* chart = dynamic_cast<CChartWin*>(w); chart && chart->mChartCount > 0) {
            chart->mCharts[0]->mStartDate = start;
            chart->mCharts[0]->mEndDate = end;
            chart->RefreshChart(0);
        }
}

void RefreshAllTimeChartWins()
{
    std::tm start{}, end{};
    const bool range = GetArchiveRange(&start, &end) == 0;
    for (CKyxChildWin* w = gSubWinMgr.GetSub(TIMECHARTWIN); w; w = gSubWinMgr.GetNextSub(TIMECHARTWIN, 0, w))
        if (auto* chart = dynamic_cast<CChartWin*>(w); chart && chart->mChartCount > 0) {
            if (range) {
                chart->mCharts[0]->mStartDate = start;
                chart->mCharts[0]->mEndDate = end;
            }
            chart->RefreshChart(0);
        }
}

int PickTimeChartObject(CChartWin* win, CGraficObjwDB* obj, int commit)
{
    const int mapped = obj && MarkField(obj->MngrIndex()) ? 1 : 0;
    if (!commit || !obj)
        return mapped;
    CKyxObjArr* arr = Arr(obj->MngrIndex());
    CFldRef* mark = MarkField(obj->MngrIndex());
    if (!mark || !arr->DB() || mark->GetFldNoInDB(arr->DB()) <= 0) {
        MessageDlog(GetStr1(2535), "SWMMPRINT", arr && arr->DB() ? arr->DB()->Path() : "");
        return -1;
    }
    const int type = GetResultMngr(obj->MngrIndex());
    if (!type)
        return 0;
    const int setup = TimeChartSetupIndex(win->mObjTyp);
    CChartLineList* lines = setup >= 0 && gTimeChartsCurSetup ? gTimeChartsCurSetup->Lines(setup) : nullptr;
    bool inSetup = false;
    for (int i = 0; lines && i < lines->mCount && !inSetup; ++i) {
        CHARTLINEDEF def;
        ReadChartLineDef(static_cast<const uint8_t*>(lines->Data(i)), def);
        inSetup = def.ObjTyp == type;
    }
    if (!inSetup) {
        MessageDlog(GetStr1(3895), arr->Name());
        return 0;
    }
    if (SetMark(obj, "+") != 0)
        return 0;
    if (LoadArchiveForObj(win, obj) != 0)
        return 0;
    if (!IsObjInTimeChart(obj)) {
        char name[256] = {};
        MessageDlog(GetStr1(3896), obj->GetName(name));
    }
    win->RefreshChart(0);
    return 1;
}
