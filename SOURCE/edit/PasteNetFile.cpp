// The insertion of another network: its tables are opened read-only one
// at a time, and each record goes through the paste of one object with
// its position as its old number, so that references by record number
// resolve through the paste map. Deleted records are skipped but keep
// their positions.
#include "SOURCE/edit/PasteNetFile.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NetPreview.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/edit/ClipCopy.h"
#include "SOURCE/edit/ClipPaste.h"
#include "SOURCE/edit/EditCmds.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/edit/PastePlace.h"
#include "SOURCE/edit/PasteReplace.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/edit/PasteSteps.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/edit/UndoLock.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elemdlg/LayerWin.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetInfo.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/GrafWinSizes.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <strings.h>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kSrc = "KYXPASTE";
constexpr const char* kReplaceSuffix = " (erw.)";
constexpr int kTextNetFilter = 203;
constexpr int kTextNetChoose = 1589;
constexpr int kPasteReplaceDlog = 194;
constexpr int kPasteLogType = 11;
constexpr int kPasteErrType = 12;
constexpr int kUndoLockFrom = 100;
constexpr int kTextEditLocked = 3598;

// The other network and what its tables hold per manager.
struct MergeRun {
    std::string Name;
    std::filesystem::path Dir;
    std::string Path;
    int Mode = 0;
    std::vector<int32_t> Count;   // records of the other table of manager x
    std::vector<int32_t> ObjSize; // its record size
    std::optional<CLogFile> Log;
    bool Stop = false;
};

// Whether manager x is merged: the projects, and every manager whose
// objects are drawn and carry table records, unless they are points of
// another object.
bool TakesPart(uint16_t x)
{
    if (x == PROJECTMNGR)
        return true;
    CKyxObjArr* m = PasteMngr(x);
    const CElementDesc* desc = m ? m->Desc() : nullptr;
    return desc && m->HasDB() && desc->HasObjects() && !desc->IsPointSrvr();
}

bool FileExists(const std::filesystem::path& file)
{
    std::error_code ec;
    return !file.empty() && std::filesystem::exists(file, ec);
}

// The network to insert: 0, or -1 when cancelled or refused.
int ChooseNetwork(MergeRun& run)
{
    char name[1024] = {};
    run.Dir = gNetzMngr->NetDir();
    if (AskFileOpenNameNoExt(name, run.Dir, GetStr1(kTextNetFilter), GetStr2(kTextNetChoose)) != 0)
        return -1;
    run.Name = name;
    std::error_code ec;
    if (strcasecmp(name, gNetzMngr->NetName()) == 0 &&
        (std::filesystem::equivalent(run.Dir, gNetzMngr->NetDir(), ec) || run.Dir == gNetzMngr->NetDir())) {
        MessageDlogTxt(kTextMergeSameNet);
        return -1;
    }
    run.Path = (run.Dir / run.Name).string();
    char medium = 0;
    if (GetNetMedium(run.Name.c_str(), run.Dir, &medium) != 0)
        return -1;
    if (medium != gNetzMngr->Medium()) {
        const std::string from = GetMediumName(medium);
        const std::string to = GetMediumName(gNetzMngr->Medium());
        if (AskOkCancel(GetStr1(kTextPasteOtherMedium), from.c_str(), to.c_str()) != 1)
            return -1;
    }
    return 0;
}

bool Confirm(const MergeRun& run)
{
    if (run.Mode == 1) {
        // A dialog that cannot be shown leaves no OK behind.
        gDlgData.Result = 0;
        RunDlogByNo(kPasteReplaceDlog, 0);
        return gDlgData.Result == 1;
    }
    int32_t records = 0;
    (void)NetPreviewText(run.Name.c_str(), run.Dir, 1, &records, nullptr);
    return AskOkCancel(GetStr1(kTextMergeAsk), long(records), run.Path.c_str()) == 1;
}

// Counts the other tables and prepares their managers here: the record
// total, or -1 after message 2133.
int PrepareManagers(MergeRun& run, int* anyLoaded)
{
    int total = 0;
    for (uint16_t x = 1; x <= gNetzMngr->mMaxObj; ++x) {
        run.Count[x] = 0;
        run.ObjSize[x] = 0;
        const std::filesystem::path file = NetFileName(x, run.Name.c_str(), run.Dir);
        if (!TakesPart(x) || !FileExists(file))
            continue;
        CDbObj other;
        if (other.Open(file.string().c_str(), 1) != 0)
            continue;
        const int32_t count = other.RecCount();
        if (count <= 0)
            continue;
        run.Count[x] = count;
        run.ObjSize[x] = int32_t(other.RecSize());
        total += count;
        other.Close();
        if (PreparePasteMngr(x, anyLoaded) != 0)
            return -1;
    }
    return total;
}

// The records of manager x's other table, position by position.
void MergeRecords(MergeRun& run, uint16_t x, CDbObj& other, PasteTypeData& work, std::vector<char>& buf)
{
    const int32_t count = run.Count[x];
    for (int32_t n = 1; n <= count; ++n) {
        (void)StatusProgress(50, 0, long(gPasteState.Done) + n, 2L * gPasteState.Total,
                             GetStr1(kTextPasteProgress), int(n), int(count), PasteMngr(x)->Name());
        if (other.ReadRec(n - 1) < 0 || other.GetDel())
            continue;
        if (other.GetRecBuf(buf.data(), int(buf.size())) != 0)
            continue;
        CCoreGraficObj* obj = nullptr;
        const int r = PasteObject(buf.data(), run.ObjSize[x], x, n, work, run.Mode, &*run.Log, &obj);
        if (r < 0) {
            run.Stop = true;
            return;
        }
        if (!obj || x == PROJECTMNGR)
            continue;
        (void)SetPasteArrNo(x, n, n, obj->ArrNo());
        if (r == 1)
            PlacePastedObj(obj, PasteMngr(x), CWorldPoint{}, CWorldPoint{}, 1, 1);
    }
}

// One manager in one pass; false ends this pass's manager loop.
bool MergeMngr(MergeRun& run, uint16_t x)
{
    CDbObj other;
    if (other.Open(NetFileName(x, run.Name.c_str(), run.Dir).string().c_str(), 1) != 0)
        return false;
    TraceMsg(0, "Pasting %d %s\n", int(run.Count[x]), PasteMngr(x)->Name());
    std::unique_ptr<dfile> blockStruct;
    PasteTypeData work;
    if (AllocDbfStruct(&other, blockStruct) < 0 || PreparePasteStruct(x, blockStruct.get(), work) != 0 ||
        AllocPasteArrNos(x, run.Count[x]) != 0)
        return false;
    const size_t recvSize = work.RecvStruct ? work.RecvStruct->rec_size : 0;
    std::vector<char> buf(std::max(size_t(run.ObjSize[x]), recvSize) + 1, ' ');
    MergeRecords(run, x, other, work, buf);
    gPasteState.Done += run.Count[x];
    StatusAddPos(run.Count[x]);
    other.Close();
    return true;
}

void RunPasses(MergeRun& run)
{
    for (int pass = 0; pass <= 3 && !run.Stop; ++pass)
        for (uint16_t x = 1; x <= gNetzMngr->mMaxObj && !run.Stop; ++x)
            if (run.Count[x] > 0 && PassAccepts(x, pass) && !MergeMngr(run, x))
                break;
}

void FinishMerge(MergeRun& run)
{
    std::string summary;
    EndPastePasses(run.Count[PROJECTMNGR] > 0, run.Mode, *run.Log, summary);
    InvalidateGrafWin();
    run.Log->Close();
    if (!summary.empty())
        MessageDlog("%s", summary.c_str());
}

int MergeNetwork(MergeRun& run)
{
    const char* suffix = run.Mode == 1 ? kReplaceSuffix : "";
    (void)WriteNetLogEvent(gNetzMngr->NetName(), gNetzMngr->NetDir(), -1, GetStr1(kTextMergeLog), suffix,
                           run.Path.c_str());
    ClearPasteState();
    gPasteState.IDAnswer = -1;
    gPasteState.Merge = 1;
    AllocPasteRecNoMap(gNetzMngr->mMaxObj);
    run.Count.assign(size_t(gNetzMngr->mMaxObj) + 1, 0);
    run.ObjSize.assign(size_t(gNetzMngr->mMaxObj) + 1, 0);
    int anyLoaded = 0;
    const int total = PrepareManagers(run, &anyLoaded);
    if (total < 0)
        return -1;
    gPasting = 1;
    if (anyLoaded)
        FreePictCache();
    gNetzMngr->SelectAll(1, 0, 1, 0);
    gNetzMngr->UpdateSelection();
    if (GetIsSelect()) {
        AssertFailed("! GetIsSelect()", kSrc, __LINE__);
        return AbortPasting(0);
    }
    gPasteState.Total = total;
    CStatusWinCloser closer(true);
    (void)StatusWinOpen(1, 2 * total, 1, 0, "%s", GetStr1(kTextPasteTitle));
    if (run.Mode == 1)
        ResetPasteStates();
    run.Log.emplace(kPasteLogType, kPasteErrType, 0);
    run.Log->Printf(kPasteLogInfo, GetStr1(kTextMergeLog), suffix, run.Path.c_str());
    run.Log->Printf(kPasteLogInfo, "\n");
    std::optional<CUndoLock> lock;
    if (total > kUndoLockFrom) {
        if (AskClearUndo() == 1) {
            run.Log->Close();
            return AbortPasting(0);
        }
        lock.emplace(true);
    }
    const int savedBulk = gBulkUpdate;
    gBulkUpdate = 1;
    RunPasses(run);
    FinishMerge(run);
    gBulkUpdate = savedBulk;
    return 0;
}

} // namespace

int PasteNetworkFile(int mode)
{
    if (!gNetzMngr || !gNetzMngr->mIsOpen)
        return -1;
    if (gNetzMngr->IsReadOnly()) {
        MessageDlogTxt(kTextPasteReadOnly);
        return -1;
    }
    if (gEditLock) {
        MessageDlogTxt(kTextEditLocked);
        return -1;
    }
    MergeRun run;
    run.Mode = mode;
    if (ChooseNetwork(run) != 0 || !Confirm(run))
        return -1;
    return MergeNetwork(run);
}
