// The list blocks of the network graphic file: saved views, scenario list,
// plot decorations, object selections, logo images, object references, the
// DXF layer table and the recent views, each in the layout its list gives
// it in the file's version.
//
// The saved views, the scenario list, the title-block texts, the DXF layer
// table and the recent views are held by their own records. The other lists are not held by this program yet: each block is read entry by
// entry, so that everything behind it stays in step, and kept as its bytes
// in the layout of the current version (a block of a file before 4.2 gets the check
// records that the current layout adds). Writing puts the kept bytes back
// unchanged, or an empty list where none was read. Object references of
// files before 4.3 are records of an older form that cannot be rewritten
// in the current one: a block holding such entries refuses the write, so
// that saving never drops them.
#include "SOURCE/netmodel/NetzGrafFileSections.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/DinTitleBlock.h"
#include "SOURCE/maps/DxCad.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjRef.h"
#include "SOURCE/shell/RecentViews.h"

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace {

constexpr const char* kCountCtx = "CStructArrDlg::ReadWriteCount";
constexpr const char* kCtx = "CNetzManager::ReadWriteGrafFile";
// Record sizes of the object selections and of their object-reference lists.
constexpr int16_t kSelectionRecSize = 36;
constexpr int16_t kObjRefRecSize = 44;
// The check record as the current layout stores it: the tagged record of
// "DDR" and its zero byte.
constexpr std::string_view kDdrRecord{"+\x04\x00\x00\x00" "DDR\x00", 9};

// Collects a block while it is read, in the layout of the current
// version: the bytes read, and what the current layout adds to the file's.
class BlockRecorder {
public:
    explicit BlockRecorder(CBinFile& file) : mFile(file), mMark(file.Tell()) {}

    // Appends the bytes read since the last mark; 0 or -1.
    int Take()
    {
        const int64_t here = mFile.Tell();
        if (mMark < 0 || here < mMark || mFile.Seek(mMark, SEEK_SET) != 0)
            return -1;
        const size_t n = size_t(here - mMark);
        const size_t at = mBytes.size();
        mBytes.resize(at + n);
        if (n > 0 && std::fread(mBytes.data() + at, 1, n, mFile.Stream()) != n) {
            mFile.Fail();
            return -1;
        }
        mMark = here;
        return 0;
    }
    // Appends bytes that the current layout has and the file's has not.
    int Insert(std::string_view bytes)
    {
        if (Take() != 0)
            return -1;
        mBytes.append(bytes);
        return 0;
    }
    // The block holds entries of an older form.
    void MarkUnkeepable() { mUnkeepable = true; }

    // Completes the block into kept; 0 or -1.
    int Finish(CGrafKeptBlock& kept)
    {
        if (Take() != 0)
            return -1;
        kept.Read = true;
        kept.Unkeepable = mUnkeepable;
        kept.Bytes = mUnkeepable ? std::string() : std::move(mBytes);
        return 0;
    }

private:
    CBinFile& mFile;
    int64_t mMark;
    std::string mBytes;
    bool mUnkeepable = false;
};

// Reads over n bytes that must lie inside the file.
int SkipBytes(CBinFile& file, int64_t n)
{
    const int64_t left = file.Remaining();
    if (n < 0 || (left >= 0 && n > left)) {
        TraceMsg(0, "Grafikdatei: Block von %lld Bytes reicht \xFC" "ber das Dateiende\n", static_cast<long long>(n));
        file.Fail();
        return -1;
    }
    return n == 0 || file.Seek(n, SEEK_CUR) == 0 ? 0 : -1;
}

// Completes a read block into kept and names it in the trace.
int FinishBlock(BlockRecorder& rec, CGrafKeptBlock& kept, long count, const char* what)
{
    if (rec.Finish(kept) != 0)
        return -1;
    if (kept.Unkeepable)
        TraceMsg(0, "Grafikdatei: %ld %s in \xE4lterer Form k\xF6nnen nicht gespeichert werden\n", count, what);
    else if (count > 0)
        TraceMsg(0, "Grafikdatei: %ld %s unver\xE4ndert behalten\n", count, what);
    return 0;
}

// Writes a kept block, or through writeEmpty the empty list when none was
// read. A block that could not be kept refuses the write.
int WriteKept(GrafFileIO& io, const CGrafKeptBlock& kept, const char* what, const std::function<int()>& writeEmpty)
{
    if (!kept.Read)
        return writeEmpty();
    if (kept.Unkeepable) {
        TraceMsg(0, "Grafikdatei nicht geschrieben: %s in \xE4lterer Form\n", what);
        MessageDlog("Die Grafikdatei wird nicht geschrieben: die %s aus einer \xE4lteren Dateiversion k\xF6nnen nicht "
                    "gespeichert werden, ohne sie zu verlieren.",
                    what);
        return -1;
    }
    const size_t n = kept.Bytes.size();
    return n == 0 || ReadWriteData(1, const_cast<char*>(kept.Bytes.data()), 1, n, io.File, kCtx) == n ? 0 : -1;
}

// The check record (from 4.2) and the entry count of a list; an empty list
// when writing. A read count below 0 is a damaged file. A read of a file
// before 4.2 gives the recorder the check record of the current layout.
int ListCount(GrafFileIO& io, int16_t& count, BlockRecorder* rec)
{
    if (VersionAtLeast(io.Version, "4.2")) {
        if (ReadWriteDdrTag(io.Write, io.File, kCountCtx) < 0)
            return -1;
    } else if (rec && rec->Insert(kDdrRecord) != 0) {
        return -1;
    }
    count = 0;
    if (ReadWriteNum(io.Write, count, io.File, kCountCtx) != 0)
        return -1;
    if (count < 0) {
        io.File.Fail();
        return -1;
    }
    return 0;
}

// An object-reference list: from 4.3 one ID-name record per entry, before
// that the raw records of recSize bytes, which the current layout cannot
// hold. Gives the entries in count.
int ObjRefListBlock(GrafFileIO& io, int16_t recSize, int16_t& count, BlockRecorder& rec)
{
    if (ListCount(io, count, &rec) != 0)
        return -1;
    if (!VersionAtLeast(io.Version, "4.3")) {
        if (count > 0)
            rec.MarkUnkeepable();
        return SkipBytes(io.File, int64_t(count) * recSize);
    }
    char name[256];
    for (int i = 0; i < count; ++i)
        if (ReadWriteStr(0, io.File, "CClientID::ReadWriteLong", name, sizeof name, 1, 0, 1) != 0)
            return -1;
    return 0;
}

} // namespace

int ReadWriteGrafViews(GrafFileIO& io, int part)
{
    // The views belong to the network's own graphic file; another file's
    // views are read over.
    CKyxView scratch;
    CKyxView& views = io.MainFile && gKyxView ? *gKyxView : scratch;
    if (io.Write) {
        if (!gKyxView)
            return part == 1 ? ListCount(io, io.ViewCount, nullptr) : 0;
        return part == 1 ? gKyxView->ReadWriteCount(1, io.File, io.Version)
                         : gKyxView->ReadWriteArr(1, io.File, io.Version, -1);
    }
    if (!VersionAtLeast(io.Version, "1.4")) {
        if (part == 1)
            views.DeleteAll(); // no saved views in such a file
        return 0;
    }
    if (part == 1)
        return ListCount(io, io.ViewCount, nullptr);
    if (views.ReadRecords(io.File, io.Version, io.ViewCount) != 0)
        return -1;
    if (io.ViewCount > 0)
        TraceMsg(0, "Grafikdatei: %d gespeicherte Ansichten gelesen\n", int(io.ViewCount));
    return 0;
}

int ReadWriteGrafSceneList(GrafFileIO& io)
{
    CSceneList scratch;
    CSceneList& list = gSceneList ? *gSceneList : scratch;
    if (!io.Write && !VersionAtLeast(io.Version, "4.0")) {
        // Older files have no scenarios: the list starts empty.
        while (list.Count() > 0)
            list.Remove(0);
        return 0;
    }
    return list.ReadWrite(io.Write, io.File, io.Version);
}

int ReadWriteGrafPlotDecorations(GrafFileIO& io)
{
    return ReadWriteDinLegend(io.Write, io.File, kCtx);
}

int ReadWriteGrafSelections(GrafFileIO& io)
{
    CGrafKeptBlock& kept = io.Netz.mGrafKept.Selections;
    int16_t recSize = kSelectionRecSize;
    int16_t refSize = kObjRefRecSize;
    int16_t count = 0;
    const auto sizes = [&](int write) {
        return ReadWriteNum(write, recSize, io.File, "CStructArrDlg::ReadWrite") != 0 ||
                       ReadWriteNum(write, refSize, io.File, "CStructArrDlg::ReadWrite2") != 0
                   ? -1
                   : 0;
    };
    if (io.Write)
        return WriteKept(io, kept, "Objektauswahlen",
                         [&] { return sizes(1) != 0 || ListCount(io, count, nullptr) != 0 ? -1 : 0; });
    kept = {};
    BlockRecorder rec(io.File);
    if (sizes(0) != 0 || ListCount(io, count, &rec) != 0 || SkipBytes(io.File, int64_t(count) * recSize) != 0)
        return -1;
    for (int i = 0; i < count; ++i) {
        int16_t refs = 0;
        if (ObjRefListBlock(io, refSize, refs, rec) != 0)
            return -1;
    }
    return FinishBlock(rec, kept, count, "Objektauswahlen");
}

int ReadWriteGrafLogos(GrafFileIO& io)
{
    CGrafKeptBlock& kept = io.Netz.mGrafKept.Logos;
    int16_t count = 0;
    if (io.Write)
        return WriteKept(io, kept, "Logos", [&] { return ListCount(io, count, nullptr); });
    kept = {};
    BlockRecorder rec(io.File);
    if (ListCount(io, count, &rec) != 0)
        return -1;
    for (int i = 0; i < count; ++i) {
        FileSpec spec{};
        if (ReadWriteFileSpecBin(0, io.File, "CLogoImageList", spec, 1) != 0)
            return -1;
    }
    return FinishBlock(rec, kept, count, "Logos");
}

int ReadWriteGrafObjRefs(GrafFileIO& io)
{
    CGrafKeptBlock& kept = io.Netz.mGrafKept.ObjRefs;
    int16_t count = 0;
    if (io.Write)
        return WriteKept(io, kept, "Objektverweise", [&] { return ListCount(io, count, nullptr); });
    kept = {};
    BlockRecorder rec(io.File);
    if (ObjRefListBlock(io, kObjRefRecSize, count, rec) != 0)
        return -1;
    return FinishBlock(rec, kept, count, "Objektverweise");
}

int ReadWriteGrafDxfLayers(GrafFileIO& io)
{
    return ReadWriteDXFLayers(io.Write, io.File);
}

int ReadWriteGrafRecentViews(GrafFileIO& io)
{
    return gRecentViews.ReadWrite(io.Write, io.File);
}
