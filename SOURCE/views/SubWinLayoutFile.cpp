// The window list in the configuration files: uint32 layout flags (from
// 7.9), an int16 count, per window its int16 type and its layout record:
// top, left, bottom, right and the open flag (int16 each), the data id
// (int32, from 5.3), and for the table editor (type 5) its element type and
// turned flag (int16). A window type whose class is not part of the program
// yet keeps its record as read and writes it back.
#include "SOURCE/views/SubWinLayoutFile.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"

#include <memory>

namespace {

constexpr const char* kCtx = "CSubWinMgr";

// A window of a type whose class is not part of the program yet: it holds
// its layout record (and the editor's two fields) and is never shown.
class CKeptWin : public CKyxChildWin {
public:
    explicit CKeptWin(int type) : mType(type) {}
    int WinType() const override { return mType; }
    void Open() override { TraceMsg(1, "Open: window type %s is not available yet\n", WinTypeName(mType)); }
    // Never shown: the record keeps its place.
    void SetDefaultRect(int) override {}
    int ReadWriteOwn(int Write, CBinFile& File, int32_t) override
    {
        if (mType != EDIWIN)
            return 0;
        for (int16_t& item : mEditor)
            if (ReadWriteNum(Write, item, File, "CEdiWin") != 0)
                return -1;
        return 0;
    }

private:
    int mType;
    int16_t mEditor[2] = {};
};

// The smallest record of a window in a file of the version.
int64_t MinRecordSize(int32_t version)
{
    return 2 + 5 * 2 + (VersionAtLeast(version, "5.3") ? 4 : 0);
}

} // namespace

int CSubWinMgr::ReadWrite(int Write, CBinFile& File, int32_t Version, int CheckOnly)
{
    uint32_t flags = mLayoutFlags;
    if (VersionAtLeast(Version, "7.9") && ReadWriteNum(Write, flags, File, kCtx) != 0)
        return -1;
    if (!Write) {
        if (ReadWindows(File, Version, CheckOnly) != 0)
            return -1;
        if (!CheckOnly)
            mLayoutFlags = flags;
        return 0;
    }
    int16_t count = int16_t(WinCount());
    if (ReadWriteNum(1, count, File, kCtx) != 0)
        return -1;
    for (const auto& w : SubWins) {
        int16_t type = int16_t(w->WinType());
        if (ReadWriteNum(1, type, File, kCtx) != 0 || w->ReadWrite(1, File, Version, 0) != 0)
            return -1;
    }
    return 0;
}

int CSubWinMgr::ReadWindows(CBinFile& File, int32_t Version, int CheckOnly)
{
    int16_t count = 0;
    if (ReadWriteNum(0, count, File, kCtx) != 0)
        return -1;
    const int64_t remaining = File.Remaining();
    if (count < 0 || count > kMaxWins || (remaining >= 0 && remaining < count * MinRecordSize(Version))) {
        TraceMsg(0, "CSubWinMgr: window count %d is damage\n", int(count));
        File.Fail();
        return -1;
    }
    if (!CheckOnly) {
        CloseSubs(0, 1, 0);
        xvt_app_process_pending_events();
    }
    for (int i = 0; i < count; ++i) {
        int16_t type = 0;
        if (ReadWriteNum(0, type, File, kCtx) != 0)
            return -1;
        if (type < 1 || type > kLastWinType) {
            TraceMsg(0, "CSubWinMgr: unknown window type %d is damage\n", int(type));
            File.Fail();
            return -1;
        }
        const bool existed = !IsMultiInstanceType(type) && GetSub(type, 1, 1) != nullptr;
        CKyxChildWin* win = nullptr;
        std::unique_ptr<CKyxChildWin> apart;
        if (CheckOnly) {
            apart = std::make_unique<CKeptWin>(type);
            win = apart.get();
        } else if (type == GRAFSUBWIN && existed) {
            win = GetSub(GRAFSUBWIN, 1, 1);
        } else {
            win = HasSubWinFactory(type) ? CreateSub(type, 1, 0) : AddSub(std::make_unique<CKeptWin>(type), 1);
            if (win == nullptr) {
                ReportInternalError("theWin = CreateSub(Typ, 1)", type, "KYXWINS", __FILE__, __LINE__);
                return -1;
            }
        }
        const bool createdHere = !CheckOnly && !(type == GRAFSUBWIN && existed);
        if (win->ReadWrite(0, File, Version, 0) != 0)
            return -1;
        if (createdHere && (existed || (!VersionAtLeast(Version, "5.3") && type == OPTICHARTWIN)))
            CloseSubByWin(win, 1);
    }
    if (!CheckOnly) {
        mLayoutRead = 1;
        if (gApplState.InitFinished) {
            OpenStdWinsFromLayout();
            ReopenEditors();
        }
    }
    return 0;
}

int ReadWriteSubWinList(int Write, CBinFile& File, int32_t Version, int Mode)
{
    return gSubWinMgr.ReadWrite(Write, File, Version, Write ? 0 : (Mode == 0 ? 0 : 1));
}
