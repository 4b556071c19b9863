// The copy procedure: the header is built, the block written in memory
// manager by manager, and only a complete block is put on the clipboard,
// so a failed copy leaves the clipboard and the network as they were.
#include "SOURCE/edit/ClipCopy.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/ClipLoads.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/views/WinEventMask.h"
#include "platform/kit/Clipboard.h"

#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr const char* kSrc = "KYXCOPY";
constexpr long kBusyMask = 16;
constexpr int kBusyCursor = 4;

// The block being written: its bytes, the cursor and the bytes still free.
struct BlockWriter {
    std::string& Bytes;
    char* Cur = nullptr;
    int32_t Free = 0;

    bool Put(const char* data, int32_t len, const char* expression, int line)
    {
        if (Cur)
            Cur = cl_PutGet(CB_PUT, const_cast<char*>(data), Cur, len, &Free);
        if (!Cur)
            AssertFailed(expression, kSrc, line);
        return Cur != nullptr;
    }
    size_t Offset() const { return size_t(Cur - Bytes.data()); }
};

bool PutProjects(BlockWriter& w, const CBDataHeader& h)
{
    const int64_t total = int64_t(h.SelectCount[PROJECTMNGR]) * h.ObjSize[PROJECTMNGR];
    std::vector<char> buf(static_cast<size_t>(total));
    if (gNetzMngr->Data()->ProjectMap().CopyMarkedRecs(buf.data(), int(total)) != 0)
        return false;
    return w.Put(buf.data(), int32_t(total), "clip_mem = cl_PutGet(PUT, ObjDaten, clip_mem, totalsize, &size)",
                 __LINE__);
}

bool PutObjects(BlockWriter& w, CKyxObjArr* mngr, uint16_t x, CClipLoads* loads)
{
    const int32_t size = CurCopyHeader->ObjSize[x];
    std::vector<char> buf(static_cast<size_t>(size));
    int32_t written = 0;
    for (int32_t n = 1; n <= mngr->Count() && n < mngr->ArrCount(); ++n) {
        CCoreGraficObj* obj = mngr->GetSlot(n);
        if (!obj || !(obj->mState & OBJSTATE_COPYMARK))
            continue;
        if (loads && x == KNOMNGR) {
            auto* kno = dynamic_cast<CGraficObjwDB*>(obj);
            loads->AddKno(n, kno ? kno->dGetFld(KNOFLDZUFLUSS) : 0.0);
        }
        std::fill(buf.begin(), buf.end(), '\0');
        if (obj->SaveToBuffer(buf.data(), unsigned(size)) != 0)
            return false;
        char rec[kCurCBRecSize];
        PutCurCBRec({x, n}, rec);
        if (!w.Put(rec, kCurCBRecSize,
                   "clip_mem = cl_PutGet(PUT,(char DATAPTRTYPE*)&CurCBRec, clip_mem, sizeof(CurCBRec) , &size)",
                   __LINE__) ||
            !w.Put(buf.data(), size, "clip_mem = cl_PutGet(PUT, ObjDaten, clip_mem, CurCopyHeader->ObjSize[x], &size)",
                   __LINE__))
            return false;
        ++written;
    }
    if (written != CurCopyHeader->SelectCount[x]) {
        InternalError("written == CurCopyHeader->SelectCount[x]", written, kSrc, __LINE__);
        return false;
    }
    return true;
}

// One manager's part: its structure, then its projects or objects.
bool PutManager(BlockWriter& w, uint16_t x, std::optional<CClipLoads>& loads)
{
    CBDataHeader& h = *CurCopyHeader;
    CKyxObjArr* mngr = x == PROJECTMNGR ? nullptr : gNetzMngr->mObjects[x];
    TraceMsg(1, "Copying %d %s\n", int(h.SelectCount[x]), mngr ? mngr->Name() : "Projects");
    if (h.DBSetup[x] && !(w.Cur = ReadWriteDbfHeader(CB_PUT, h.DBSetup[x], w.Cur, &w.Free))) {
        AssertFailed("clip_mem = ReadWriteDbfHeader(PUT, &CurCopyHeader->DBSetup[x], clip_mem, &size)", kSrc,
                     __LINE__);
        return false;
    }
    if (loads && x == KNOMNGR && (!h.DBSetup[x] || loads->Layout(*h.DBSetup[x], w.Offset()) != 0))
        return false;
    if (loads && mngr && mngr->Desc() && mngr->Desc()->IsStrek())
        loads->CollectLinks(mngr);
    const bool ok = x == PROJECTMNGR ? PutProjects(w, h) : (mngr && PutObjects(w, mngr, x, loads ? &*loads : nullptr));
    h.DBSetup[x].reset();
    return ok;
}

} // namespace

int WriteCopyBlock(int32_t size, int loads, int pnodes, std::string& block)
{
    block.assign(size_t(size), '\0');
    BlockWriter w{block, block.data(), size};
    char hdr[kCBHeaderSize];
    PutCopyHeader(*CurCopyHeader, hdr);
    if (!w.Put(hdr, kCBHeaderSize, "clip_mem = cl_PutGet(PUT, (char *)CurCopyHeader, clip_mem, sizeof(CBDataHeader), &size)",
               __LINE__))
        return -1;
    std::optional<CClipLoads> nodeLoads;
    if (loads)
        nodeLoads.emplace(pnodes);
    const CBDataHeader& h = *CurCopyHeader;
    for (size_t n = 0; n < h.CopiedTypes.size() && h.CopiedTypes[n] != 0; ++n) {
        const uint16_t x = h.CopiedTypes[n];
        if (h.SelectCount[x] == 0) {
            InternalError("CurCopyHeader->SelectCount[x]", x, kSrc, __LINE__);
            continue;
        }
        if (!PutManager(w, x, nodeLoads))
            return -1;
    }
    if (nodeLoads)
        nodeLoads->Write(block);
    if (w.Free != 0) {
        InternalError("size == 0", w.Free, kSrc, __LINE__);
        return -1;
    }
    return 0;
}

int CopyToClipboard(int cut, int withOptions)
{
    const int pnodes = withOptions && gClipOptn.CopyMakePNode;
    const int loads = withOptions && (gClipOptn.CopyAddLoad || pnodes);
    if (!gNetzMngr)
        return -1;
    CurCopyHeader = std::make_unique<CBDataHeader>();
    const int32_t size = BuildCopyHeader();
    if (size < 0) {
        if (size == -1)
            MessageDlogTxt(kTextCopyStructFailed);
        CurCopyHeader.reset();
        return -1;
    }
    BaseStatusBarText(0, "%s", GetStr1(kTextCopying));
    SetAllWinsEventMask(kBusyMask, kBusyCursor);
    TraceMsg(1, "Copying Elements\n");
    std::string block;
    int rc = WriteCopyBlock(size, loads, pnodes, block);
    TraceMsg(1, "Done Copying\n");
    if (rc == 0 && !xvt_cb_open(true)) {
        MessageDlogTxt(kTextClipOpenFailed);
        rc = -1;
    } else if (rc == 0) {
        if (!xvt_cb_put_data(kClipFormatName, block)) {
            char grouped[32];
            MessageDlogLastError("Unable to copy %s Bytes", FormatIntGrouped(size, grouped, sizeof grouped));
            rc = -1;
        }
        xvt_cb_close();
    }
    if (rc == 0) {
        int32_t count = 0;
        for (size_t n = 0; n < CurCopyHeader->CopiedTypes.size() && CurCopyHeader->CopiedTypes[n]; ++n)
            count += CurCopyHeader->SelectCount[CurCopyHeader->CopiedTypes[n]];
        char bytes[32];
        TraceMsg(0, "### Copied %d Elements with %s to Clipboard\n", int(count), FormatByteSize(uint32_t(size), bytes));
        if (cut)
            gNetzMngr->DeleteSelected();
    }
    BaseStatusBarDefault();
    SetAllWinsEventMask(-1, 0);
    CurCopyHeader.reset();
    return rc;
}

void ClipKeyHook(int /*key*/) {}
void ClipPictureCacheHook() {}
void ClipStartupHook() {}
