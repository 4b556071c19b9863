// Writing the network state as a result set, checking the archive masters,
// and preparing the result-archive tables of the open network.
#include "SOURCE/calcctl/ArchiveStepWrite.h"
#include "SOURCE/calcctl/CalcControl.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/ArchiveScan.h"
#include "SOURCE/calcctl/ReceivedSets.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/imex/ArchiveStepRows.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/watch/WatchFolder.h"
#include "SOURCE/watch/WatchSettings.h"

#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtWritingSet = 1231;
constexpr int kTxtMoved = 1447;
constexpr int kTxtPreviousStays = 3248;

CKyxObjArr* Mngr(int typ)
{
    if (!gNetzMngr || typ < 1 || typ > gNetzMngr->mMaxObj)
        return nullptr;
    return gNetzMngr->Obj(uint16_t(typ));
}

bool TableOpen(int typ)
{
    CKyxObjArr* mngr = Mngr(typ);
    return mngr && mngr->HasOwnTableFile();
}

// While the watch folders run, the simulation module consumes the set: a
// previous file of the same name must be gone first. false after message
// 3248 when it stays.
bool AwaitTarget(const fs::path& target)
{
    if (!gWatchState.WatchFoldersRunning)
        return true;
    if (WaitFileDoesNotExist(target.c_str()))
        return true;
    MessageDlog(GetStr1(kTxtPreviousStays), target.c_str());
    return false;
}

std::string MasterOf(int typ)
{
    std::string path;
    SearchMasterFile(gNetzMngr->Medium(), uint16_t(typ), path);
    return path;
}

// One table copied into the set: the network's own file when it is the
// project list or its table is open, else the type's master.
int CopyIntoSet(int typ, const fs::path& target)
{
    const std::string source =
        typ == 13 || typ == 12 || TableOpen(typ) ? gNetzMngr->NetFilePath(uint16_t(typ)).string() : MasterOf(typ);
    if (!AwaitTarget(target))
        return -2;
    if (source.empty() || CopyFileWithProgress(target.c_str(), source.c_str()) != 0) {
        TraceMsg(0, "WriteArchiveStepFiles: \"%s\" could not be copied to \"%s\"\n", source.c_str(), target.c_str());
        return -3;
    }
    return 0;
}

int WriteGeneralPart(const fs::path& folder, const std::string& prefix, int t)
{
    if (gNetzMngr->WriteGenData() != 0)
        return -3;
    if (const int r = CopyIntoSet(kArchiveGenOwner, folder / (prefix + ArchiveStem(t) + ".dbf")); r != 0)
        return r;
    for (const ReplacedTable& table : ReplacedTables())
        if (const int r = CopyIntoSet(table.Typ, folder / (prefix + table.Name + ".dbf")); r != 0)
            return r;
    return 0;
}

// Fills the temporary table from the owner's objects and closes it.
int FillTemp(const fs::path& temp, int owner, int options)
{
    CDbObj arc;
    if (arc.Open(temp.c_str(), 0) != 0) {
        AssertFailed("! arcDB.Open(TempPath)", __FILE__, __LINE__);
        return -4;
    }
    const int r = WriteObjectsToArchive(Mngr(owner)->DB(), &arc, nullptr, uint16_t(owner), options);
    arc.Close();
    return r;
}

int WriteStepFile(const fs::path& folder, const std::string& prefix, int t, int options)
{
    const int owner = ArchiveOwnerType(t);
    const std::string master = MasterOf(t);
    if (master.empty()) {
        AssertFailed("SearchMasterFile(gNetzMngr->Medium(), i, MasterPath)", __FILE__, __LINE__);
        return -1;
    }
    const fs::path target = folder / (prefix + ArchiveStem(t) + ".dbf");
    const fs::path temp = folder / kArchiveTempName;
    if (!AwaitTarget(target))
        return -2;
    std::error_code ec;
    fs::remove(temp, ec);
    if (CopyFileWithProgress(temp.c_str(), master.c_str()) != 0)
        return -3;
    if (const int r = FillTemp(temp, owner, options); r != 0) {
        fs::remove(temp, ec);
        return r;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        AssertFailed("! rename(TempPath, Path)", __FILE__, __LINE__);
        fs::remove(temp, ec);
        return -7;
    }
    BaseStatusBarText(0, GetStr1(kTxtMoved), temp.c_str(), target.c_str());
    BaseStatusAddPos(Mngr(owner)->RecCount());
    return 0;
}

} // namespace

int WriteArchiveStepFiles(const fs::path& folder, int options, const char* name)
{
    CStatusWinCloser closer;
    if (!gNetzMngr || !gElementMngr)
        return -1;
    const std::string prefix = std::string(name ? name : "") + "_";
    BaseStatusResetPos();
    BaseStatusSetMax(SumArchiveOwnerRecords());
    BaseStatusBarText(0, "%s", GetStr1(kTxtWritingSet));
    for (int t = 1; t <= gElementMngr->Count() && t <= gNetzMngr->mMaxObj; ++t) {
        const int owner = ArchiveOwnerType(t);
        int r = 0;
        if (owner == kArchiveGenOwner)
            r = WriteGeneralPart(folder, prefix, t);
        else if (owner != 0 && TableOpen(owner))
            r = WriteStepFile(folder, prefix, t, options);
        if (r != 0)
            return r;
    }
    return 0;
}

int CheckArchiveMasters()
{
    if (!gNetzMngr || !gElementMngr)
        return 0;
    int missing = 0;
    for (int t = 1; t <= gElementMngr->Count() && t <= gNetzMngr->mMaxObj; ++t) {
        const int owner = ArchiveOwnerType(t);
        if (owner == 0 || owner == kArchiveGenOwner || !TableOpen(owner))
            continue;
        const std::string master = MasterOf(t);
        if (master.empty()) {
            AssertFailed("SearchMasterFile(gNetzMngr->Medium(), i, MasterPath)", __FILE__, __LINE__);
            break;
        }
        CDbObj db;
        if (db.Open(master.c_str(), 1) != 0) {
            AssertFailed("! arcDB.Open(MasterPath, 1)", __FILE__, __LINE__);
            return -4;
        }
        missing += CheckArchiveTableColumns(Mngr(owner)->DB(), &db, nullptr, uint16_t(owner));
        db.Close();
    }
    return missing;
}

int PrepareResultArchive(int)
{
    if (!gNetzMngr || !gNetzMngr->mIsOpen || !gElementMngr)
        return -1;
    int result = 0;
    for (int t = 1; t <= gElementMngr->Count() && t <= gNetzMngr->mMaxObj; ++t) {
        const int owner = ArchiveOwnerType(t);
        if (owner == 0 || (owner != kArchiveGenOwner && !TableOpen(owner)))
            continue;
        if (PrepareMngrEx(uint16_t(t), 1, 0, 0, 0, nullptr) != 0) {
            TraceMsg(0, "PrepareResultArchive: the result table of type %d could not be prepared\n", t);
            result = -1;
        }
    }
    return result;
}
