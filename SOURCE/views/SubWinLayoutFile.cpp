// The stored window list: uint32 layout flags (from 7.9), an int16 count,
// per window its int16 type and its layout record: top, left, bottom,
// right and the open flag (int16 each), the data id (int32, from 5.3), and
// for the table editor (type 5) its element type and turned flag (int16).
// A list of an older version is written in the current form: no layout
// flags (0) and no data ids (0) where the file had none.
#include "SOURCE/views/SubWinLayoutFile.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/KeptBlock.h"

namespace {

constexpr const char* kCtx = "CSubWinMgr";
constexpr int kEditorType = 5;
// More windows than the manager registers is damage.
constexpr int kMaxWindows = 62;

int WalkWindows(CBinFile& file, int32_t v)
{
    if (VersionAtLeast(v, "7.9") && SkipBytes(file, 4, kCtx) != 0)
        return -1;
    int16_t count = 0;
    if (ReadCount16(file, kCtx, count) != 0 || count < 0 || count > kMaxWindows)
        return -1;
    for (int i = 0; i < count; ++i) {
        int16_t type = 0;
        if (ReadCount16(file, kCtx, type) != 0 || SkipBytes(file, 5 * 2, "CKyxChildWin") != 0)
            return -1;
        if (VersionAtLeast(v, "5.3") && SkipBytes(file, 4, "CKyxChildWin") != 0)
            return -1;
        if (type == kEditorType && SkipBytes(file, 2 * 2, "CEdiWin") != 0)
            return -1;
    }
    return 0;
}

// One window's record in the form of To's version.
struct WinRecord {
    int16_t Type = 0;
    int16_t Layout[5] = {};
    int32_t DataId = 0;
    int16_t Editor[2] = {};
};

int ReadWriteWinRecord(int write, CBinFile& file, int32_t v, WinRecord& w)
{
    if (ReadWriteNum(write, w.Type, file, kCtx) != 0)
        return -1;
    for (int16_t& item : w.Layout)
        if (ReadWriteNum(write, item, file, "CKyxChildWin") != 0)
            return -1;
    if (VersionAtLeast(v, "5.3") && ReadWriteNum(write, w.DataId, file, "CKyxChildWin") != 0)
        return -1;
    if (w.Type == kEditorType)
        for (int16_t& item : w.Editor)
            if (ReadWriteNum(write, item, file, "CEdiWin") != 0)
                return -1;
    return 0;
}

int ConvertWindows(CBinFile& from, int32_t fromVersion, CBinFile& to, int32_t toVersion)
{
    uint32_t flags = 0;
    int16_t count = 0;
    if ((VersionAtLeast(fromVersion, "7.9") && ReadWriteNum(0, flags, from, kCtx) != 0) ||
        ReadCount16(from, kCtx, count) != 0 || count < 0 || count > kMaxWindows)
        return -1;
    if ((VersionAtLeast(toVersion, "7.9") && ReadWriteNum(1, flags, to, kCtx) != 0) ||
        ReadWriteNum(1, count, to, kCtx) != 0)
        return -1;
    for (int i = 0; i < count; ++i) {
        WinRecord w;
        if (ReadWriteWinRecord(0, from, fromVersion, w) != 0 || ReadWriteWinRecord(1, to, toVersion, w) != 0)
            return -1;
    }
    return 0;
}

int WriteEmptyWindows(CBinFile& file, int32_t v)
{
    uint32_t flags = 0;
    int16_t count = 0;
    if (VersionAtLeast(v, "7.9") && ReadWriteNum(1, flags, file, kCtx) != 0)
        return -1;
    return ReadWriteNum(1, count, file, kCtx);
}

} // namespace

KeptBlock& KeptSubWinList()
{
    static KeptBlock kept;
    return kept;
}

int ReadWriteSubWinList(int Write, CBinFile& File, int32_t Version, int Mode)
{
    return ReadWriteKeptBlock(Write, File, Version, Mode == 0 ? 0 : 1, KeptSubWinList(), kCtx, WalkWindows,
                              WriteEmptyWindows, ConvertWindows);
}
