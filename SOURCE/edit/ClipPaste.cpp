// The paste of a clipboard block of network objects. The block is read and
// checked whole before the network changes (format, medium, managers,
// sizes); then the managers are prepared, the placement is decided, and
// the objects are created in four passes with progress, the undo lock of
// large pastes and the paste log. A paste ends with the selection of the
// placed objects and a redraw or a zoom to the network.
#include "SOURCE/edit/ClipPaste.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusWindow.h"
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
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/Zoom.h"
#include "platform/kit/Clipboard.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <strings.h>

namespace {

constexpr const char* kSrc = "KYXPASTE";
// The paste log's head names a paste with replacement so.
constexpr const char* kReplaceSuffix = " (erw.)";
// Paste log and its error file.
constexpr int kPasteLogType = 11;
constexpr int kPasteErrType = 12;
// Above these object counts the paste shows progress, locks undo and
// redraws the whole window.
constexpr int kProgressFrom = 10;
constexpr int kUndoLockFrom = 100;
constexpr int kRedrawFrom = 200;

// What the block reader needs to know of a receiving manager: whether its
// objects carry table records, its object size, whether it holds labels.
ClipMngrInfo PasteMngrInfo(uint16_t x)
{
    ClipMngrInfo info;
    CKyxObjArr* m = PasteMngr(x);
    if (!m)
        return info;
    info.HasTable = m->HasDB() ? 1 : 0;
    info.ObjSize = m->Size();
    info.IsLabel = m->Desc() && m->Desc()->TypeCode() == 1018 ? 1 : 0;
    return info;
}

const char* MngrName(uint16_t x)
{
    CKyxObjArr* m = PasteMngr(x);
    return m ? m->Name() : "";
}

// Everything one paste holds from the placement on.
struct PasteRun {
    ClipBlock Block;
    int Mode = 0;
    int Redraw = 0;
    bool Progress = false;
    bool Stop = false;
    std::optional<CLogFile> Log;
    CWorldPoint Shift;
    CWorldPoint Origin;
    double Fx = 1;
    double Fy = 1;
};

std::string OpenNetPath()
{
    return (gNetzMngr->NetDir() / gNetzMngr->NetName()).string();
}

// The medium of the block differs from the network's: 1 when the user
// pastes anyway.
int AcceptOtherMedium(char blockMedium)
{
    const std::string from = GetMediumName(blockMedium);
    const std::string to = GetMediumName(gNetzMngr->Medium());
    return AskOkCancel(GetStr1(kTextPasteOtherMedium), from.c_str(), to.c_str()) == 1 ? 1 : 0;
}

// The header's format number and medium, checked before the whole block
// is read: 0 to go on, -1 after the refusal.
int CheckHeaderStart(std::string& bytes, CBDataHeader& head)
{
    std::vector<char> raw(static_cast<size_t>(kCBHeaderSize));
    int32_t rest = bytes.size() > size_t(INT32_MAX) ? INT32_MAX : int32_t(bytes.size());
    if (!cl_PutGet(CB_GET, raw.data(), bytes.data(), kCBHeaderSize, &rest)) {
        AssertFailed("clip_mem = cl_PutGet(GET, (char DATAPTRTYPE *)CurCopyHeader, clip_mem, sizeof(CBDataHeader), "
                     "&size)",
                     kSrc, __LINE__);
        return AbortPasting(0);
    }
    GetCopyHeader(raw.data(), head);
    if (head.FormatNo != kClipFormatNo)
        return AbortPasting(kTextClipBadFormat);
    if (head.Medium != gNetzMngr->Medium() && !AcceptOtherMedium(head.Medium))
        return AbortPasting(0);
    return 0;
}

int ReadBlock(std::string bytes, ClipBlock& block)
{
    ClipReadError err;
    if (ReadClipBlock(std::move(bytes), gNetzMngr->mMaxObj, PasteMngrInfo, block, err) == 0)
        return 0;
    if (err.Text == kTextClipBadObjSize) {
        CKyxObjArr* m = PasteMngr(err.Mngr);
        MessageDlog(GetStr1(kTextClipBadObjSize), m ? m->Caption() : "", m ? m->Name() : "", int(err.BlockSize),
                    int(err.PresentSize));
        return AbortPasting(0);
    }
    return AbortPasting(err.Text);
}

// Opens the project table and prepares every manager of the block; the
// announced total, or -1 after message 2133.
int PrepareManagers(const CBDataHeader& h, int* anyLoaded)
{
    int total = 0;
    for (uint16_t x = 1; x <= gNetzMngr->mMaxObj; ++x) {
        const int32_t count = h.SelectCount[x];
        if (count == 0)
            continue;
        total += count;
        if (PreparePasteMngr(x, anyLoaded) != 0)
            return -1;
    }
    return total;
}

bool ProgressCancelled(const PasteRun& run, int32_t n, int32_t count, uint16_t x)
{
    if (!run.Progress)
        return false;
    return StatusProgress(50, 0, long(gPasteState.Done) + n, 2L * gPasteState.Total, GetStr1(kTextPasteProgress),
                          int(n), int(count), MngrName(x)) != 0;
}

// The objects of one manager of the block. An object that cannot be
// pasted stops the paste at once, a cancel after this manager.
void PasteMngrObjects(PasteRun& run, const ClipMngrPart& part, PasteTypeData& work)
{
    const uint16_t x = part.Mngr;
    const int32_t count = run.Block.Header.SelectCount[x];
    const bool projects = x == PROJECTMNGR;
    const size_t items = projects ? part.Records.size() : part.Objs.size();
    // A cancel in the status window stops the paste after this manager.
    bool cancelled = false;
    for (size_t i = 0; i < items; ++i) {
        const int32_t n = int32_t(i) + 1;
        if (ProgressCancelled(run, n, count, x))
            cancelled = true;
        const std::string_view data = projects ? part.Records[i] : part.Objs[i].Data;
        CCoreGraficObj* obj = nullptr;
        const int r = PasteObject(data.data(), int32_t(data.size()), x, n, work, run.Mode, &*run.Log, &obj);
        if (r < 0) {
            run.Stop = true;
            break;
        }
        if (!obj || projects)
            continue;
        (void)SetPasteArrNo(x, n, part.Objs[i].ArrNo, obj->ArrNo());
        if (r == 1)
            PlacePastedObj(obj, PasteMngr(x), run.Shift, run.Origin, run.Fx, run.Fy);
    }
    if (cancelled)
        run.Stop = true;
}

// One manager in one pass: its structure matched, its map arrays, its
// objects, then its progress counted.
void PasteMngr(PasteRun& run, const ClipMngrPart& part)
{
    const uint16_t x = part.Mngr;
    const int32_t count = run.Block.Header.SelectCount[x];
    if (count == 0)
        InternalError("CurCopyHeader->SelectCount[x]", x, kSrc, __LINE__);
    TraceMsg(0, "Pasting %d %s\n", int(count), MngrName(x));
    PasteTypeData work;
    // Projects for a network without a project table are left out (the
    // objects keep their project numbers): there is no structure to match.
    const bool noProjectTable = x == PROJECTMNGR && !gNetzMngr->IsTableOpen(x);
    if (dfile* blockStruct = run.Block.Header.DBSetup[x].get(); blockStruct && !noProjectTable) {
        if (PreparePasteStruct(x, blockStruct, work) != 0) {
            run.Stop = true;
            return;
        }
    }
    if (AllocPasteArrNos(x, count) != 0) {
        run.Stop = true;
        return;
    }
    PasteMngrObjects(run, part, work);
    if (run.Progress) {
        gPasteState.Done += count;
        StatusAddPos(count);
    }
}

void RunPasses(PasteRun& run)
{
    for (int pass = 0; pass <= 3 && !run.Stop; ++pass)
        for (const ClipMngrPart& part : run.Block.Parts) {
            if (run.Stop)
                break;
            if (PassAccepts(part.Mngr, pass))
                PasteMngr(run, part);
        }
}

// The end of a paste that ran its passes; summary receives the text of
// the replacement's summary (or of the identifier conflicts).
void FinishPaste(PasteRun& run, std::string& summary)
{
    EndPastePasses(run.Block.Header.SelectCount[PROJECTMNGR] > 0, run.Mode, *run.Log, summary);
    if (gPasteState.KeepPosition)
        (void)ZoomToBorder(0);
    else if (run.Redraw)
        InvalidateGrafWin();
    if (gPasteRenamedIDs > 0)
        TraceMsg(0, "Paste: %d identifiers were in use and were changed\n", gPasteRenamedIDs);
}

// From the preparation of the managers to the end of the passes.
int PasteBlockObjects(ClipBlock block, int sameNetwork, const std::string& srcPath, int mode)
{
    const CBDataHeader& h = block.Header;
    AllocPasteRecNoMap(gNetzMngr->mMaxObj);
    // Every manager of the block has its arrays from the start, so that a
    // reference to a manager pasted later (house connections on house
    // pipes) is traced as not found instead of as a missing map.
    for (const ClipMngrPart& part : block.Parts)
        (void)AllocPasteArrNos(part.Mngr, h.SelectCount[part.Mngr]);
    TraceMsg(0, "Pasting Elements\n");
    int anyLoaded = 0;
    const int total = PrepareManagers(h, &anyLoaded);
    if (total < 0)
        return -1;
    gPasteState.Total = total;
    if (anyLoaded)
        FreePictCache();
    gPasting = 1;
    gNetzMngr->SelectAll(1, 0, 1, 0);
    gNetzMngr->UpdateSelection();
    if (GetIsSelect()) {
        AssertFailed("! GetIsSelect()", kSrc, __LINE__);
        return AbortPasting(0);
    }
    PasteRun run;
    run.Mode = mode;
    run.Block = std::move(block);
    const PasteBox box{run.Block.Header.AWorldX, run.Block.Header.AWorldY, run.Block.Header.BWorldX,
                       run.Block.Header.BWorldY};
    if (PastePlacement(sameNetwork, box, &run.Shift) != 0)
        return AbortPasting(0);
    if (gPasteState.Fit || gPasteState.Moved)
        run.Origin = PasteFitScale(box, &run.Fx, &run.Fy);
    run.Redraw = mode == 1 || total > kRedrawFrom ? 1 : 0;
    run.Progress = total > kProgressFrom;
    if (!run.Progress)
        gPasteState.Total = 0;
    std::optional<CUndoLock> lock;
    if (gPasteState.Total > kUndoLockFrom) {
        if (AskClearUndo() == 1)
            return AbortPasting(0);
        lock.emplace(true);
    }
    CStatusWinCloser closer(run.Progress);
    if (run.Progress)
        (void)StatusWinOpen(1, 2 * total, 1, 0, "%s", GetStr1(kTextPasteTitle));
    const int savedBulk = gBulkUpdate;
    gBulkUpdate = 1;
    run.Log.emplace(kPasteLogType, kPasteErrType, 0);
    run.Log->Printf(kPasteLogInfo, GetStr1(kTextPasteLogHead), mode == 1 ? kReplaceSuffix : "", srcPath.c_str());
    run.Log->Printf(kPasteLogInfo, "\n");
    if (mode == 1)
        ResetPasteStates();
    RunPasses(run);
    std::string summary;
    FinishPaste(run, summary);
    run.Log->Close();
    gBulkUpdate = savedBulk;
    if (!summary.empty())
        MessageDlog("%s", summary.c_str());
    return 0;
}

} // namespace

int PassAccepts(uint16_t x, int pass)
{
    CKyxObjArr* m = PasteMngr(x);
    const CElementDesc* desc = m ? m->Desc() : nullptr;
    const bool gis = desc && desc->TypeCode() == 1101;
    const bool inLineOnHousePipes =
        desc && x != PIPECONMNGR && desc->IsInLineStrDep() && desc->HasHausLeiParent();
    switch (pass) {
    case 0:
        return x == PROJECTMNGR ? 1 : 0;
    case 1:
        return gis ? 1 : 0;
    case 2:
        return x != PROJECTMNGR && !gis && !inLineOnHousePipes ? 1 : 0;
    case 3:
        return inLineOnHousePipes ? 1 : 0;
    default:
        InternalErrorNo(pass, kSrc, __LINE__);
        return 0;
    }
}

int PasteClipBlock(std::string bytes, int mode)
{
    if (!gNetzMngr || !gNetzMngr->mIsOpen)
        return -1;
    ClearPasteState();
    CBDataHeader head;
    if (CheckHeaderStart(bytes, head) != 0)
        return -1;
    const std::string here = OpenNetPath();
    const int sameNetwork = strcasecmp(head.SrcPath, here.c_str()) == 0 ? 1 : 0;
    if (!sameNetwork)
        (void)WriteNetLogEvent(gNetzMngr->NetName(), gNetzMngr->NetDir(), -1, GetStr1(kTextPasteLogHead),
                               mode == 1 ? kReplaceSuffix : "",
                               head.SrcPath);
    ClipBlock block;
    if (ReadBlock(std::move(bytes), block) != 0)
        return -1;
    return PasteBlockObjects(std::move(block), sameNetwork, head.SrcPath, mode);
}

void PasteFromClipboard(int mode)
{
    if (!xvt_cb_open(false)) {
        MessageDlogTxt(kTextPasteClipOpenFailed);
        return;
    }
    std::optional<std::string> bytes = xvt_cb_get_data(kClipFormatName);
    xvt_cb_close();
    if (!bytes) {
        MessageDlogTxt(kTextPasteNoClipData);
        return;
    }
    (void)PasteClipBlock(std::move(*bytes), mode);
}

int32_t CountClipboardObjects()
{
    if (!xvt_cb_open(false)) {
        MessageDlogTxt(kTextPasteClipOpenFailed);
        return 0;
    }
    std::optional<std::string> bytes = xvt_cb_get_data(kClipFormatName);
    xvt_cb_close();
    if (!bytes || bytes->size() < size_t(kCBHeaderSize)) {
        MessageDlogTxt(kTextPasteNoClipData);
        return 0;
    }
    CBDataHeader head;
    GetCopyHeader(bytes->data(), head);
    int32_t count = 0;
    for (uint16_t x = 1; gNetzMngr && x <= gNetzMngr->mMaxObj && x < kClipMaxMngrs; ++x) {
        const CElementDesc* desc = PasteMngr(x) ? PasteMngr(x)->Desc() : nullptr;
        if (x != PROJECTMNGR && !(desc && desc->IsPointSrvr()) && head.SelectCount[x] > 0)
            count += head.SelectCount[x];
    }
    return count;
}
