// The import of archived results into the result tables: the wanted
// objects of every archive type, the rows of the presorted day files and of
// the step files that lie in the window, each appended once (rows not newer
// than what an object already got are skipped), and the window import as
// the time charts and the restore dialog start it.
#include "SOURCE/calcctl/ArchiveImport.h"
#include "SOURCE/calcctl/CalcControl.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/charts/TimeChart.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/imex/ArchiveAppend.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <vector>

namespace fs = std::filesystem;

int gArchiveImportRunning = 0;

namespace {

constexpr int kTxtReading = 3241;
constexpr int kTxtDeleting = 3242;
constexpr int kTxtNothingWanted = 3274;
constexpr int kMinDateParts = 3;

CKyxObjArr* Mngr(int t)
{
    return gNetzMngr && t >= 1 && t <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(uint16_t(t)) : nullptr;
}

// The open table of type t, or null.
CDbObj* OpenTable(int t)
{
    CKyxObjArr* arr = Mngr(t);
    return arr && arr->HasDB() && arr->mDB && arr->mDB->HasFile() ? arr->mDB : nullptr;
}

std::string FldText(CDbObj& db, CFldRef& ref)
{
    char text[256] = {};
    if (db.CheckFldRef(ref) > 0)
        db.GetText(ref.FldNo(), text);
    std::string s = text;
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    const size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// The time text of the current archive row: TIME, for the general
// parameters SETIMEDATE when the archive has that column.
std::string RowTimeText(CDbObj& arcDB, CFldMap& arcMap, int type)
{
    if (type == kArchiveGenType) {
        CFldRef seTime("SETIMEDATE");
        if (arcDB.CheckFldRef(seTime) > 0)
            return FldText(arcDB, seTime);
    }
    return FldText(arcDB, arcMap.DateTime());
}

double Elapsed(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// An archive file open read-only with the result table of its type, the
// field maps of both and the transfer map.
struct ArchiveSource {
    CDbObj Arc;
    CDbObj* Net = nullptr;
    CFldMap ArcMap{0};
    CFldMap NetMap{0};
    std::vector<FldMatch> Transfer;

    ~ArchiveSource() { Arc.Close(); }

    // 0, or -1 after the internal error `openFailure`.
    int Open(const fs::path& path, int type, const char* openFailure)
    {
        if (Arc.Open(path.c_str(), 1) != 0) {
            AssertFailed(openFailure, __FILE__, __LINE__);
            return -1;
        }
        Net = OpenTable(type);
        if (!Net) {
            AssertFailed("netDB->HasFile()", __FILE__, __LINE__);
            return -1;
        }
        Transfer.assign(size_t(Net->FldCount()) + 1, FldMatch{});
        return Net->MatchFlds(&Arc, Transfer.data(), nullptr, nullptr);
    }

    int Append(int type, ArchiveRecEntry& entry)
    {
        const std::string time = RowTimeText(Arc, ArcMap, type);
        if (AppendArchiveRecord(*Net, Arc, NetMap, ArcMap, Transfer.data(), type) != 0)
            return -1;
        entry.LastStamp = std::atof(time.c_str());
        return 0;
    }

    void Finish() { (void)Net->CheckOutOfDate(); }
};

// The archive type whose owner is element type typ; 0 when none.
int ArchiveTypeOf(int typ)
{
    for (int t = 1; t < kArchiveMapCount; ++t)
        if (ArchiveOwnerType(t) == typ)
            return t;
    return 0;
}

// 1 when a SWMMPRINT text asks for the object's archived results.
int IsFlagged(CDbObj& db, CFldRef& ref)
{
    std::string text = FldText(db, ref);
    if (text.empty())
        return 0;
    const char c = char(std::toupper(static_cast<unsigned char>(text[0])));
    // A logical column holds 'F' for false.
    if (db.FldTyp(ref.FldNo()) == 'L')
        return CDbObj::IsTrueChar(text[0]);
    return c != 'N' && c != '0' ? 1 : 0;
}

void AddFlaggedObjects(ArchiveRecMap& map, int owner)
{
    CKyxObjArr* arr = Mngr(owner);
    if (!arr || !arr->Desc() || !arr->Desc()->HasObjects())
        return;
    if (PrepareMngrEx(uint16_t(owner), 1, 0, 0, 0, nullptr) != 0 || arr->Count() <= 0)
        return;
    CDbObj* db = OpenTable(owner);
    CFldRef swmmPrint("SWMMPRINT");
    if (!db || db->CheckFldRef(swmmPrint) <= 0)
        return;
    char name[IDNAME_BUFSIZE];
    for (int32_t r = 0; r < db->RecCount(); ++r) {
        (void)db->ReadRec(r);
        if (IsFlagged(*db, swmmPrint) && GetIDName(uint16_t(owner), db, arr->mFldMap.get(), name, sizeof name, 1))
            map.emplace(name, ArchiveRecEntry{});
    }
}

// The result table of every archive type is emptied and the wanted types
// are prepared; 1 when the user cancelled.
int EmptyArchiveResultTables(const ArchiveRecMaps& maps)
{
    for (int t = 1; t < kArchiveMapCount; ++t) {
        if (!ArchiveOwnerType(t) || !Mngr(t))
            continue;
        if (StatusProgress(0, 0, 0, 0, GetStr1(kTxtDeleting), Mngr(t)->NameStem()))
            return 1;
        (void)DeleteMngrFiles(uint16_t(t));
        if (!maps[size_t(t)].empty())
            (void)PrepareMngrEx(uint16_t(t), 1, 0, 0, 0, nullptr);
    }
    return 0;
}

int MarkArchiveResult()
{
    if (!gNetzMngr || !gNetzMngr->GenData())
        return -1;
    gNetzMngr->GenData()->ARCHRESULT = 1;
    return gNetzMngr->WriteGenData();
}

} // namespace

int BuildArchiveRecMap(ArchiveRecMaps& maps, int* entries, int* types)
{
    *entries = 0;
    *types = 0;
    for (int t = 1; t < kArchiveMapCount; ++t) {
        const int owner = ArchiveOwnerType(t);
        if (!owner)
            continue;
        if (owner == kArchiveGenOwner) {
            if (IsTimeChartOpen(t))
                maps[size_t(t)].emplace("", ArchiveRecEntry{0, 0});
        } else {
            AddFlaggedObjects(maps[size_t(t)], owner);
        }
        *entries += int(maps[size_t(t)].size());
        *types += maps[size_t(t)].empty() ? 0 : 1;
    }
    return 0;
}

int ImportArchiveWindow(const std::tm& from, const std::tm& to, CGraficObjwDB* obj)
{
    // The temporary status window of the scan closes on every way out.
    CStatusWinCloser closer;
    ArchiveRecMaps maps;
    int entries = 0, types = 0;
    const int objType = obj ? ArchiveTypeOf(obj->MngrIndex()) : 0;
    if (obj) {
        char name[IDNAME_BUFSIZE];
        if (objType && GetObjIDNameEx(obj, name, sizeof name, 0)) {
            maps[size_t(objType)].emplace(name, ArchiveRecEntry{});
            types = 1;
        }
    } else {
        BuildArchiveRecMap(maps, &entries, &types);
    }
    if (types == 0) {
        MessageDlog("%s", GetStr1(kTxtNothingWanted));
        return -1;
    }
    StatusBarPrintf("%s", GetStr1(kTxtReading));
    WaitForBGArchiveRead();
    const int wasRunning = gArchiveImportRunning;
    gArchiveImportRunning = 1;
    int result = 0;
    if (obj) {
        (void)PrepareMngrEx(uint16_t(objType), 1, 0, 0, 0, nullptr);
        result = WalkVOSKArchive(from, to, &maps, 0);
    } else if (EmptyArchiveResultTables(maps) == 0) {
        if (MarkArchiveResult() != 0)
            TraceMsg(0, "ImportArchiveWindow: ARCHRESULT could not be written\n");
        result = WalkVOSKArchive(from, to, &maps, 0);
    }
    gArchiveImportRunning = wasRunning;
    return result;
}

int ImportArchiveForChart(CGraficObjwDB* obj, const char* fromText, const char* toText)
{
    std::tm from{}, to{};
    char error[256] = {};
    if (ParseDateTimeText(fromText, &from, 0, 1, error) < kMinDateParts ||
        ParseDateTimeText(toText, &to, 0, 1, error) < kMinDateParts)
        return -1;
    const int result = ImportArchiveWindow(from, to, obj);
    if (obj)
        RefreshEdiWinsForType(ArchiveTypeOf(obj->MngrIndex()), 1);
    else
        UpdateAllEdiWins(1);
    return result;
}

int ImportVoskArchiveRange(CGraficObjwDB* obj)
{
    return ImportArchiveForChart(obj, gOptnTool.SEChartBegin, gOptnTool.SEChartEnd);
}

int ReadPreSortedArchive(const std::tm& day, const std::tm& from, const std::tm& to, ArchiveRecMaps& maps, int type,
                         const char* dayText, const fs::path& sortedDir, int* count, double* end)
{
    char endText[32];
    const bool lastDay = day.tm_year == to.tm_year && day.tm_mon == to.tm_mon && day.tm_mday == to.tm_mday;
    if (lastDay)
        std::snprintf(endText, sizeof endText, "%s%02d%02d00", dayText, to.tm_hour, to.tm_min);
    else
        std::snprintf(endText, sizeof endText, "%s235900", dayText);
    const double e = std::atof(endText);
    *end = e;
    TraceMsg(-1, "ReadPreSortedArchive\n");
    int result = 1;
    for (auto& [key, entry] : maps[size_t(type)]) {
        const bool general = type == kArchiveGenType;
        // An ID name becomes part of a file name: one that could leave the
        // presorted folder is never looked up, its rows come from the step
        // files.
        if (!general && !IsSafeArchiveName(key)) {
            TraceMsg(0, "Presorted File for \"%s\" not read: the ID name is no file name\n", key.c_str());
            result = 0;
            *end = 0;
            continue;
        }
        const std::string name = general ? "GEN_" + std::string(dayText) + ".dbf" : key + "_" + dayText + ".dbf";
        const auto path = os::FindFileNoCase(sortedDir, name);
        std::error_code ec;
        if (!path || !fs::is_regular_file(*path, ec)) {
            TraceMsg(1, "Presorted File \"%s\" does not exist\n", (sortedDir / name).c_str());
            result = 0;
            *end = 0;
            continue;
        }
        // A file that cannot be read leaves its rows to the step files.
        if (ImportSortedArchiveToResult(*path, type, entry, from, to) != 1) {
            *end = std::min(*end, entry.LastStamp);
            result = 0;
            continue;
        }
        if (entry.LastStamp != e) {
            TraceMsg(1, "Presorted File \"%s\" does not contain all Data;\n   Ends at %f\n", path->c_str(),
                     entry.LastStamp);
            *end = std::min(*end, entry.LastStamp);
            result = 0;
        }
        ++*count;
    }
    TraceMsg(1, "ReadPreSortedArchive END: Result = %d\n", result);
    return result;
}

int ImportSortedArchiveToResult(const fs::path& path, int type, ArchiveRecEntry& entry, const std::tm& from,
                                const std::tm& to)
{
    TraceMsg(1, "ImportSortedArchiveToResult %s\n", path.c_str());
    const auto started = std::chrono::steady_clock::now();
    ArchiveSource src;
    if (src.Open(path, type, "! arcDB.Open(Path, 1)") != 0)
        return -1;
    TraceMsg(1, "   (Open DB: %lfms)\n\n", Elapsed(started));
    const int32_t count = src.Arc.RecCount();
    for (int32_t r = 0; r < count; ++r) {
        (void)src.Arc.ReadRec(r);
        const std::string time = RowTimeText(src.Arc, src.ArcMap, type);
        std::tm at{};
        ParseTimeStampRaw(time.c_str(), &at);
        if (time.empty() || !TimeInWindow(from, to, at))
            continue;
        if (src.Append(type, entry) != 0)
            return -1;
    }
    TraceMsg(1, "   (Read DB: %lfms)\n\n", Elapsed(started));
    src.Finish();
    return 1;
}

int ImportArchiveFile(const fs::path& folder, const char* file, int type, const char*, ArchiveRecMaps* maps,
                      int generalParams)
{
    const fs::path path = folder / file;
    ArchiveSource src;
    if (src.Open(path, type, "! arcDB.Open(Path, 1)") != 0)
        return -1;
    if (!generalParams && src.Arc.CheckFldRef(src.ArcMap.ClientID()) <= 0) {
        AssertFailed("arcMap.ClientID().FldFound()", __FILE__, __LINE__);
        return -1;
    }
    if (!maps) {
        AssertFailed("RecMap", __FILE__, __LINE__);
        return -1;
    }
    ArchiveRecMap& map = (*maps)[size_t(type)];
    const int32_t count = src.Arc.RecCount();
    int misses = 0;
    // First pass: each object at the row where the previous step file had it.
    for (auto& [key, entry] : map) {
        if (entry.RecNo < 0 || entry.RecNo >= count) {
            ++misses;
            continue;
        }
        (void)src.Arc.ReadRec(entry.RecNo);
        if (!generalParams && strcasecmp(FldText(src.Arc, src.ArcMap.ClientID()).c_str(), key.c_str()) != 0) {
            entry.RecNo = -1;
            ++misses;
            continue;
        }
        if (IsArchiveRowNewer(src.Arc, src.ArcMap, entry) && src.Append(type, entry) != 0)
            return -1;
    }
    // Second pass over every row for the objects not found where expected.
    if (misses) {
        for (int32_t r = 0; r < count; ++r) {
            (void)src.Arc.ReadRec(r);
            const auto it = map.find(FldText(src.Arc, src.ArcMap.ClientID()));
            if (it == map.end() || it->second.RecNo != -1)
                continue;
            if (IsArchiveRowNewer(src.Arc, src.ArcMap, it->second) && src.Append(type, it->second) != 0)
                return -1;
            it->second.RecNo = r;
        }
        for (const auto& [key, entry] : map)
            if (entry.RecNo == -1)
                TraceMsg(0, "NoData Found For \"%s\" in File \"%s\"\n", key.c_str(), path.c_str());
    }
    src.Finish();
    return 1;
}

int IsArchiveRowNewer(CDbObj& arcDB, CFldMap& arcMap, const ArchiveRecEntry& entry)
{
    if (entry.LastStamp == 0)
        return 1;
    std::string time = FldText(arcDB, arcMap.DateTime());
    // General-parameter rows may carry their time in SETIMEDATE only.
    if (arcDB.CheckFldRef(arcMap.DateTime()) <= 0) {
        CFldRef seTime("SETIMEDATE");
        time = FldText(arcDB, seTime);
    }
    return std::atof(time.c_str()) > entry.LastStamp ? 1 : 0;
}

int AppendArchiveRecord(CDbObj& netDB, CDbObj& arcDB, CFldMap& netMap, CFldMap& arcMap, const FldMatch* transfer,
                        int type)
{
    if (netDB.Append(0, 1) != 0) {
        ReportInternalError("! netDB->Append(0, 1)", 0, netDB.FileName(), __FILE__, __LINE__);
        return -1;
    }
    if (netDB.CopyRecByNames(&arcDB, const_cast<FldMatch*>(transfer), 1, 0) != 0)
        return -1;
    if (type == kArchiveGenType && arcDB.CheckFldRef(arcMap.DateTime()) <= 0) {
        CFldRef seTime("SETIMEDATE");
        if (netDB.CheckFldRef(seTime) > 0 && netDB.CheckFldRef(netMap.DateTime()) > 0) {
            char text[256] = {};
            netDB.GetText(seTime.FldNo(), text);
            netDB.PutText(netMap.DateTime().FldNo(), text);
        }
    }
    if (type == kArchiveMessType)
        LinkMeasurePoint(&arcDB, &netDB, &netMap);
    if (netDB.WriteNewRec() != 0) {
        AssertFailed("! netDB->WriteNewRec()", __FILE__, __LINE__);
        return -1;
    }
    return 0;
}
