// The scan over a time window of the dynamic-simulation archive: day by
// day, for each archive type with wanted objects, the presorted day files
// first and then the step files that they did not cover, each handed to the
// importer (or, when only copying, appended to the measurement data).
#include "SOURCE/calcctl/ArchiveImport.h"
#include "SOURCE/calcctl/ArchivePriv.h"
#include "SOURCE/calcctl/ArchiveScan.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/LocalTime.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/imex/ArchiveAppend.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtPresorted = 3244;
constexpr int kTxtStepFile = 3245;
constexpr int kTxtNoDay = 3319;
constexpr const char* kStepPattern = "VOSK_OUT_*.DBF";
constexpr size_t kStepPrefixLen = 9; // "VOSK_OUT_"

struct ScanState {
    const std::tm& From;
    const std::tm& To;
    ArchiveRecMaps* Maps;
    int CopyOnly;
    int64_t Start;
    long Total;
    long Position = 0; // seconds from the window start to the day scanned
    int Found = 0;
};

int64_t Seconds(const std::tm& t)
{
    std::tm copy = t;
    return MakeTime64(&copy);
}

// The stamp a step file's name carries (date and hhmm, seconds 00) as a
// 14-digit number: the name after the prefix, the stem and the '_' that
// follows, without '_', its first 12 characters times 100.
double NameStamp(const std::string& file, size_t stemLen)
{
    const size_t skip = kStepPrefixLen + stemLen + 1;
    std::string digits;
    for (size_t i = skip; i < file.size() && digits.size() < 12; ++i)
        if (file[i] != '_')
            digits += file[i];
    return std::atof(digits.c_str()) * 100;
}

// Copies every row of one accepted step file into the measurement data.
int CopyStepFile(const fs::path& path)
{
    CDbObj arcDB;
    if (arcDB.Open(path.c_str(), 1) != 0) {
        AssertFailed("! arcDB.Open(arcPath, 1)", __FILE__, __LINE__);
        return -1;
    }
    const int result = AppendTableToNet(&arcDB, kArchiveMessType);
    arcDB.Close();
    return result;
}

// The step files of type t in its type folder that are later than what the
// presorted files delivered: 0, 1 when the user cancelled, -1 on a failure
// that ends the scan.
int ScanStepFiles(ScanState& s, const fs::path& typeDir, int t, double presortedEnd)
{
    TraceMsg(1, "WalkVOSKArchive typDir:%s\n", typeDir.c_str());
    TraceMsg(1, "WalkVOSKArchive Scanning:%s\n", typeDir.c_str());
    const auto started = std::chrono::steady_clock::now();
    const auto files = ListFilesSorted(typeDir, nullptr, kStepPattern, 0);
    if (!files) {
        AssertFailed("slist = DirListFilesSorted(&typDir, \"\", \"VOSK_OUT_*.DBF\", FALSE)", __FILE__, __LINE__);
        return -1;
    }
    TraceMsg(1, "WalkVOSKArchive Scanning took %lf ms\n",
             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    const size_t stemLen = std::strlen(ArchiveStem(t));
    for (const std::string& file : *files) {
        if (NameStamp(file, stemLen) <= presortedEnd)
            continue;
        if (StatusProgress(0, 0, s.Position, s.Total, GetStr1(kTxtStepFile), file.c_str(), s.Found))
            return 1;
        TraceMsg(1, "Testing %s\n", file.c_str());
        short type = 0;
        char stamp[kArchiveStampSize] = {};
        std::tm at{};
        if (!AcceptArchiveFile(typeDir, file.c_str(), &type, stamp, s.Maps, s.From, s.To, &at))
            continue;
        TraceMsg(1, "Reading %s\n", file.c_str());
        if (s.CopyOnly) {
            if (CopyStepFile(typeDir / file) != 0)
                return -1;
            ++s.Found;
        } else if (ImportArchiveFile(typeDir, file.c_str(), type, stamp, s.Maps,
                                     ArchiveOwnerType(type) == kArchiveGenOwner) == 1) {
            ++s.Found;
        }
    }
    return 0;
}

// One archive type on one day: 0, 1 on cancel, -1 on a failure.
int ScanType(ScanState& s, const fs::path& stepDir, const std::tm& day, const char* dayText, int t)
{
    const char* stem = ArchiveStem(t);
    const std::string sortedName = std::string(stem) + "_SORTED";
    // What the presorted files delivered counts for this type and day only.
    double presortedEnd = 0;
    fs::path sortedDir;
    if (s.Maps && FindArchiveSubDir(stepDir, sortedName.c_str(), 0, 1, sortedDir) == 0) {
        int count = 0;
        if (ReadPreSortedArchive(day, s.From, s.To, *s.Maps, t, dayText, sortedDir, &count, &presortedEnd) == 1)
            return 0;
    }
    s.Position = long(Seconds(day) - s.Start);
    if (StatusProgress(0, 0, s.Position, s.Total, GetStr1(kTxtPresorted), sortedName.c_str(), s.Found))
        return 1;
    const CElementDesc* desc = gElementMngr->Get(t);
    TraceMsg(1, "WalkVOSKArchive for typ:%s/%s\n", desc->FileName(), stem);
    fs::path typeDir;
    if (FindArchiveSubDir(stepDir, stem, 0, 1, typeDir) != 0)
        return 0;
    return ScanStepFiles(s, typeDir, t, presortedEnd);
}

// One day folder: 0, 1 on cancel, -1 on a failure.
int ScanDay(ScanState& s, const fs::path& root, const std::tm& day)
{
    char dayText[16];
    FormatDateYMD(dayText, &day);
    TraceMsg(-1, "\n\n#############################\nWalkVOSKArchive Name:%s\n", dayText);
    fs::path dayDir, outDir, stepDir;
    if (FindArchiveSubDir(root, dayText, 0, 1, dayDir) != 0) {
        char dmy[16];
        MessageDlog(GetStr1(kTxtNoDay), FormatDateDMY(dmy, &day));
        return 0;
    }
    TraceMsg(1, "WalkVOSKArchive dayDir:%s\n", dayDir.c_str());
    if (FindArchiveSubDir(dayDir, "OUT", 0, 0, outDir) != 0)
        return 0;
    TraceMsg(1, "WalkVOSKArchive outDir:%s\n", outDir.c_str());
    if (FindArchiveSubDir(outDir, "01MIN", 0, 0, stepDir) != 0)
        return 0;
    TraceMsg(1, "WalkVOSKArchive stepDir:%s\n", stepDir.c_str());
    const int last = std::min(gElementMngr->Count(), kArchiveMapCount - 1);
    for (int t = 1; t <= last; ++t) {
        if (!ArchiveOwnerType(t) || (s.Maps && (*s.Maps)[size_t(t)].empty()))
            continue;
        if (const int r = ScanType(s, stepDir, day, dayText, t); r != 0)
            return r;
    }
    return 0;
}

void RefreshOpenTableEditors()
{
    if (!gNetzMngr)
        return;
    for (uint16_t t = 1; t <= gNetzMngr->mMaxObj; ++t) {
        CKyxObjArr* arr = gNetzMngr->Obj(t);
        if (arr && arr->HasDB() && arr->mDB && arr->mDB->HasFile())
            RefreshEdiWinsForType(t, 1);
    }
}

} // namespace

int WalkVOSKArchive(const std::tm& from, const std::tm& to, ArchiveRecMaps* maps, int copyOnly)
{
    if (!gElementMngr)
        return -1;
    ScanState s{from, to, maps, copyOnly, Seconds(from), 0};
    s.Total = long(Seconds(to) - s.Start);
    StatusSetMax(s.Total);
    fs::path root;
    if (GetArchiveRootDir(root, 0) != 0)
        return -1;
    const int64_t end = Seconds(to);
    std::tm day = from;
    while (Seconds(day) <= end) {
        const int r = ScanDay(s, root, day);
        if (r > 0)
            return 0;
        if (r < 0)
            return -1;
        NextDay(&day);
        MakeTime64(&day);
    }
    RefreshOpenTableEditors();
    return 0;
}
