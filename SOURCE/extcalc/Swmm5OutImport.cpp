// Importing SWMM5OUT.out: the file is checked whole (opening records,
// counts, names, period dates) and its names are looked up before the
// earlier time-dependent results are deleted, so that a damaged file or a
// cancel leaves them as they were; then the periods go into the result
// tables, held in memory while they are written.
#include "SOURCE/extcalc/Swmm5OutPriv.h"
#include "SOURCE/extcalc/Swmm5Results.h"
#include "SOURCE/extcalc/SwmmModelFiles.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/QelaNavigator.h"
#include "SOURCE/calcrun/ResultArchive.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/extcalc/EpanetWriter.h"
#include "SOURCE/extcalc/SwmmRun.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr const char* kSwmm5OutFile = "SWMM5OUT.out";
constexpr uint16_t kSwmm5NodeResults = 63;
constexpr uint16_t kSwmm5PipeResults = 64;
constexpr uint16_t kSwmm5AreaResults = 89;
constexpr int kTxtFileError = 2217;

struct OutFileCloser {
    void operator()(std::FILE* File) const { (void)std::fclose(File); }
};

void ReportRefusal(const char* Path, const Swmm5OutRefusal& Why)
{
    if (Why.BadMagic) {
        MessageDlog("Not a valid SWMM5-File (magicNo = %d)", Why.Magic);
        return;
    }
    TraceMsg(0, "*** ImportSWMM5Out: \"%s\" is refused: %s\n", Path, Why.Reason.c_str());
    // The file error text without the system's last error, which says
    // nothing about a damaged file.
    char text[1024];
    std::snprintf(text, sizeof text, GetStr1(kTxtFileError), Why.Reason.c_str(), Path);
    MessageDlog("%s", text);
}

// The result tables of the import, opened anew after the earlier results
// went. 0, or -1 when the node, pipe or drain-area results do not open; the
// results of another link type without a table of its own are left out.
int PrepareSwmm5ResultTables(const std::map<uint16_t, int64_t>& Tables)
{
    for (const auto& [t, objects] : Tables) {
        if (!epa::Mngr(t) || PrepareMngr(t, 1, 0, 0, nullptr) == 0)
            continue;
        TraceMsg(0, "ImportSWMM5Out: the result table of type %d cannot be opened\n", int(t));
        if (t == kSwmm5NodeResults || t == kSwmm5PipeResults || t == kSwmm5AreaResults)
            return -1;
    }
    return 0;
}

// The caches of each table sized for its records of every period.
void PresizeSwmm5Caches(const std::map<uint16_t, int64_t>& Tables, const Swmm5OutLayout& L)
{
    for (const auto& [t, objects] : Tables) {
        CKyxObjArr* mngr = epa::Mngr(t);
        CKyxDbObj* db = mngr && mngr->HasOwnTableFile() ? mngr->DB() : nullptr;
        const auto records = int32_t(std::min<int64_t>(objects * L.Periods, INT32_MAX / 2));
        if (db && records > 0 && db->IsUnLinked() == 1 && db->GrowCaches(records) != 0)
            TraceMsg(0, "ImportSWMM5Out: the caches of type %d are not sized in advance\n", int(t));
    }
}

// The periods into the tables; 0, 1 cancelled, -1 failed.
int ImportSwmm5Periods(CSwmm5OutFile& File, const Swmm5OutLayout& Layout, const Swmm5Register& Register,
                       std::string& FirstTime)
{
    const std::map<uint16_t, int64_t> tables = SWMM5ResultTables(Layout, Register);
    if (DeleteQelaResults() != 0 || PrepareSwmm5ResultTables(tables) != 0)
        return -1;
    const CQelaResultStore inMemory;
    PresizeSwmm5Caches(tables, Layout);
    (void)StatusWinText(0, int(std::min<int64_t>(File.Size(), INT_MAX)), "%s", "SWMM 5 Import");
    const int result = ReadSWMM5OutPeriods(File, Layout, Register, FirstTime);
    // The tables now hold records that only the next save writes.
    gNetzMngr->mDBModified = 1;
    return result;
}

} // namespace

int ImportSWMM5Out(const char* Path)
{
    if (!gNetzMngr || !gNetzMngr->mIsOpen)
        return -1;
    std::unique_ptr<std::FILE, OutFileCloser> file(std::fopen(Path, "rb"));
    std::error_code ec;
    const auto size = std::filesystem::file_size(Path, ec);
    if (!file || ec) {
        ReportFileError(nullptr, Path);
        return -1;
    }
    CSwmm5OutFile out(file.get(), int64_t(size));
    Swmm5OutLayout layout;
    Swmm5OutRefusal why;
    if (ReadSWMM5OutLayout(out, layout, why) != 0) {
        ReportRefusal(Path, why);
        return -1;
    }
    Swmm5Register reg;
    if (RegisterSWMM5Names(layout, reg) != 0)
        return -1;
    std::string firstTime;
    const int result = ImportSwmm5Periods(out, layout, reg, firstTime);
    file.reset();
    if (result < 0) {
        // Part of a file must not stand in the tables as its results.
        (void)DeleteQelaResults();
    }
    CloseStatusWinIfTemp();
    RefreshEdiWins();
    if (!firstTime.empty()) {
        CTTime first;
        first.Parse(firstTime.c_str(), 0);
        SetQelaShowTime(first);
    }
    return result == 0 ? 0 : -1;
}

int ImportSWMM5OutDlog()
{
    char path[1024] = {};
    if (!SwmmWorkDir().empty())
        StrCopyN(path, (SwmmWorkDir() / kSwmm5OutFile).c_str(), sizeof path);
    if (const int error = AskFileOpenForPath(path, "out", "Locate SWMM5 OUT-file"); error != 0)
        return error;
    return ImportSWMM5Out(path);
}
