// The list blocks of the network graphic file: saved views, scenario list,
// plot decorations, object selections, logo images, object references, the
// DXF layer table and the recent views, each in the layout its list gives
// it in the file's version.
//
// The scenario list is kept. The other lists are not held by this program
// yet: their blocks are written empty in their exact layout and, when a
// file holds entries, read over entry by entry so that everything behind
// them stays in step; the trace names what was not taken over.
#include "SOURCE/netmodel/NetzGrafFileSections.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjRef.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kCountCtx = "CStructArrDlg::ReadWriteCount";
constexpr const char* kCtx = "CNetzManager::ReadWriteGrafFile";
// Record sizes of the object selections and of their object-reference lists.
constexpr int16_t kSelectionRecSize = 36;
constexpr int16_t kObjRefRecSize = 44;
// The saved view's record part stored before its configuration file.
constexpr int64_t kViewRecHead = 50;
constexpr int kDinTextFields = 12 + 8 * 4 + 6;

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

void TraceDropped(const GrafFileIO& io, long count, const char* what)
{
    if (!io.Write && count > 0)
        TraceMsg(0, "Grafikdatei: %ld %s nicht \xFC" "bernommen\n", count, what);
}

// The check record (from 4.2) and the entry count of a list; an empty list
// when writing. A read count below 0 is a damaged file.
int ListCount(GrafFileIO& io, int16_t& count)
{
    if (VersionAtLeast(io.Version, "4.2") && ReadWriteDdrTag(io.Write, io.File, kCountCtx) < 0)
        return -1;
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
// that the raw records of recSize bytes. Gives the entries in count.
int ObjRefListBlock(GrafFileIO& io, int16_t recSize, int16_t& count)
{
    if (ListCount(io, count) != 0)
        return -1;
    if (!VersionAtLeast(io.Version, "4.3"))
        return SkipBytes(io.File, int64_t(count) * recSize);
    char name[256];
    for (int i = 0; i < count; ++i)
        if (ReadWriteStr(0, io.File, "CClientID::ReadWriteLong", name, sizeof name, 1, 0, 1) != 0)
            return -1;
    return 0;
}

} // namespace

int ReadWriteGrafViews(GrafFileIO& io, int part)
{
    if (!io.Write && !VersionAtLeast(io.Version, "1.4"))
        return 0; // no saved views in such a file
    if (part == 1)
        return ListCount(io, io.ViewCount);
    // Each view: its rectangle, flag and name, then its configuration file.
    const int longForm = VersionAtLeast(io.Version, "2.4");
    for (int i = 0; i < io.ViewCount; ++i) {
        FileSpec spec{};
        if (SkipBytes(io.File, kViewRecHead) != 0 ||
            ReadWriteFileSpecBin(0, io.File, "CKyxView::FSpec", spec, longForm) != 0)
            return -1;
    }
    TraceDropped(io, io.ViewCount, "gespeicherte Ansichten");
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
    int16_t on = 0;
    if (ReadWriteStr(io.Write, io.File, kCtx, &on, sizeof on, 0, 1, 0) != 0)
        return -1;
    if (on == 0)
        return 0;
    char text[256];
    for (int i = 0; i < kDinTextFields; ++i)
        if (ReadWriteStr(0, io.File, "ReadWriteDinLegend", text, sizeof text, 1, 0, 1) != 0)
            return -1;
    TraceDropped(io, 1, "Schriftfeld-Texte");
    return 0;
}

int ReadWriteGrafSelections(GrafFileIO& io)
{
    int16_t recSize = kSelectionRecSize;
    int16_t refSize = kObjRefRecSize;
    int16_t count = 0;
    if (ReadWriteNum(io.Write, recSize, io.File, "CStructArrDlg::ReadWrite") != 0 ||
        ReadWriteNum(io.Write, refSize, io.File, "CStructArrDlg::ReadWrite2") != 0 || ListCount(io, count) != 0 ||
        SkipBytes(io.File, int64_t(count) * recSize) != 0)
        return -1;
    for (int i = 0; i < count; ++i) {
        int16_t refs = 0;
        if (ObjRefListBlock(io, refSize, refs) != 0)
            return -1;
    }
    TraceDropped(io, count, "Objektauswahlen");
    return 0;
}

int ReadWriteGrafLogos(GrafFileIO& io)
{
    int16_t count = 0;
    if (ListCount(io, count) != 0)
        return -1;
    for (int i = 0; i < count; ++i) {
        FileSpec spec{};
        if (ReadWriteFileSpecBin(0, io.File, "CLogoImageList", spec, 1) != 0)
            return -1;
    }
    TraceDropped(io, count, "Logos");
    return 0;
}

int ReadWriteGrafObjRefs(GrafFileIO& io)
{
    int16_t count = 0;
    if (ObjRefListBlock(io, kObjRefRecSize, count) != 0)
        return -1;
    TraceDropped(io, count, "Objektverweise");
    return 0;
}

int ReadWriteGrafDxfLayers(GrafFileIO& io)
{
    char tag[255] = {};
    std::strcpy(tag, "DXF_LAYERS");
    if (ReadWriteStr(io.Write, io.File, "ReadWriteDXFLayers", tag, sizeof tag, 0, 0, 0) != 0)
        return -1;
    if (std::strncmp(tag, "DXF_LAYERS", sizeof "DXF_LAYERS") != 0) {
        TraceMsg(0, "Grafikdatei: DXF-Layer erwartet, \"%.40s\" gefunden\n", tag);
        return -1;
    }
    int32_t count = 0;
    if (ReadWriteStr(io.Write, io.File, "ReadWriteDXFLayers", &count, sizeof count, 0, 1, 0) != 0)
        return -1;
    for (int32_t i = 0; i < count; ++i)
        if (ReadWriteStr(0, io.File, "ReadWriteDXFLayers", tag, sizeof tag, 1, 0, 1) != 0 ||
            ReadWriteStr(0, io.File, "ReadWriteDXFLayers", tag, 1, 0, 0, 1) != 0)
            return -1;
    TraceDropped(io, long(count), "DXF-Layer");
    return 0;
}

int ReadWriteGrafRecentViews(GrafFileIO& io)
{
    int16_t count = 0;
    if (ReadWriteNum(io.Write, count, io.File, "CRecentDoList") != 0)
        return -1;
    for (int i = 0; i < count; ++i) {
        double rect[4] = {};
        CObjRef ref;
        int16_t isObj = 0;
        if (ReadWriteDataSwap(0, rect, sizeof rect[0], 4, io.File, "CRecentView", 1) != 4 ||
            ref.ReadWrite(0, io.File) != 0 || ReadWriteNum(0, isObj, io.File, "CRecentView") != 0)
            return -1;
    }
    TraceDropped(io, count, "letzte Ansichten");
    return 0;
}
