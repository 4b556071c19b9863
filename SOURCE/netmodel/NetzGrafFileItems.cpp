// The items of the network graphic file around and after the objects (saved
// views, scenario list, plot decorations, object selections, logo images,
// object references, DXF layer settings, recent views, the tables' field
// arrays), each present from its file version on, and the manager section
// of the configuration file.
//
// The saved views and the persisted lists belong to the configuration
// lists, the drawing layer, the DXF pictures and the shell, which do not
// keep them yet: until they do, these items carry no data (a switch of 0
// for the plot decorations), a file that holds plot decorations is read
// up to them, and the trace says what was not kept.
#include "SOURCE/netmodel/NetzGrafFileSections.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>

namespace {

constexpr const char* kCtx = "CNetzManager::ReadWriteGrafFile";
constexpr const char* kMngrDataCtx = "CNetzManager::ReadWriteMngrData";
// The field arrays of the tables are always written in this format.
constexpr const char* kFldArrVersion = "5.2";

int TransferI16(int write, int16_t& value, CBinFile& file, const char* context)
{
    return ReadWriteDataSwap(write, &value, sizeof value, 1, file, context, 1) == 1 ? 0 : -1;
}

void TraceNotKept(const GrafFileIO& io, const char* what)
{
    TraceMsg(1, "Grafikdatei: %s werden noch nicht %s\n", what, io.Write ? "gespeichert" : "gelesen");
}

// Item 8: a tagged 2-byte switch, then the decorations when it is set.
int ReadWritePlotDecorations(GrafFileIO& io)
{
    int16_t on = 0;
    if (ReadWriteStr(io.Write, io.File, kCtx, &on, sizeof on, 0, 1, 0) != 0)
        return -1;
    if (on != 0) {
        TraceMsg(0, "Grafikdatei: Plotbeschriftungen k\xF6nnen nicht gelesen werden; der Rest bleibt ungelesen\n");
        return -1;
    }
    return 0;
}

// Item 14: the field array of every table, under its manager's tag.
int ReadWriteFldArrays(GrafFileIO& io)
{
    CNetzManager& netz = io.Netz;
    int16_t m = 0;
    if (io.Write)
        for (int i = 1; i <= netz.mMaxObj; ++i)
            if (CKyxObjArr* mngr = netz.mObjects[size_t(i)]; mngr && mngr->HasDB() && mngr->mDB)
                ++m;
    if (TransferI16(io.Write, m, io.File, kCtx) != 0)
        return -1;
    if (io.Write) {
        for (int i = 1; i <= netz.mMaxObj; ++i) {
            CKyxObjArr* mngr = netz.mObjects[size_t(i)];
            if (!mngr || !mngr->HasDB() || !mngr->mDB)
                continue;
            int64_t endPos = 0;
            int32_t end = 0;
            if (ReadWriteMngrTag(1, io.File, mngr, endPos, end) != 0 ||
                mngr->mDB->EdiFlds().ReadWrite(1, io.File, kFldArrVersion) != 0 ||
                WriteCurFPosAtFPos(io.File, endPos) != 0)
                return -1;
        }
        return 0;
    }
    for (int k = 0; k < m; ++k) {
        CKyxObjArr* mngr = nullptr;
        int64_t endPos = 0;
        int32_t end = 0;
        if (ReadWriteMngrTag(0, io.File, mngr, endPos, end) != 0)
            return -1;
        if (!mngr)
            continue;
        if (!mngr->HasDB() || !mngr->mDB) {
            AssertFailed("theArr->HasDB()", __FILE__, __LINE__);
            return -1;
        }
        CFldArr& list = mngr->mDB->EdiFlds();
        if (list.ReadWrite(0, io.File, kFldArrVersion) != 0)
            return -1;
        if (mngr->mDB->HasFile())
            list.ResolveAll();
    }
    return 0;
}

} // namespace

int ReadWriteGrafViews(GrafFileIO& io, int part)
{
    if (!io.Write && !VersionAtLeast(io.Version, "1.4"))
        return 0; // no saved views in such a file
    if (part == 1)
        TraceNotKept(io, "Ansichten");
    return 0;
}

int ReadWriteGrafSceneList(GrafFileIO& io)
{
    if (!io.Write && !VersionAtLeast(io.Version, "4.0")) {
        // Older files have no scenarios: the list starts empty.
        while (gSceneList && gSceneList->Count() > 0)
            gSceneList->Remove(0);
        return 0;
    }
    TraceNotKept(io, "Szenarien");
    return 0;
}

int ReadWriteGrafLists(GrafFileIO& io)
{
    const auto present = [&io](const char* version) { return io.Write || VersionAtLeast(io.Version, version); };
    if (present("1.4") && ReadWriteGrafViews(io, 2) != 0)
        return -1;
    if (present("2.3") && ReadWritePlotDecorations(io) != 0)
        return -1;
    if (present("4.0"))
        TraceNotKept(io, "Objektauswahlen und Logos");
    if (present("4.2"))
        TraceNotKept(io, "Objektverweise");
    if (present("4.4"))
        TraceNotKept(io, "DXF-Layer");
    if (present("4.5"))
        TraceNotKept(io, "letzte Ansichten");
    if (present("4.6") && ReadWriteFldArrays(io) != 0)
        return -1;
    return 0;
}

int CNetzManager::ReadWriteMngrData(int Write, CBinFile& File, int32_t Version, int Skip)
{
    int16_t n = 0;
    if (Write)
        for (int i = 1; i <= mMaxObj; ++i)
            if (CKyxObjArr* mngr = mObjects[size_t(i)]; mngr && mngr->Desc() && *mngr->Desc()->IDTag())
                ++n;
    if (TransferI16(Write, n, File, kMngrDataCtx) != 0)
        return -1;
    const auto block = [&](CKyxObjArr*& mngr) {
        int64_t endPos = 0;
        int32_t end = 0;
        if (ReadWriteMngrTag(Write, File, mngr, endPos, end) != 0)
            return -1;
        if (!mngr)
            return 0; // an unknown type: the tag has passed over its block
        if (Skip && !Write)
            return File.Seek(end, SEEK_SET) == 0 ? 0 : -1;
        if (!Skip && mngr->ReadWriteMngrData(Write, File, Version) != 0)
            return -1;
        return Write ? WriteCurFPosAtFPos(File, endPos) : 0;
    };
    if (Write) {
        for (int i = 1; i <= mMaxObj; ++i) {
            CKyxObjArr* mngr = mObjects[size_t(i)];
            if (mngr && mngr->Desc() && *mngr->Desc()->IDTag() && block(mngr) != 0)
                return -1;
        }
        return 0;
    }
    for (int k = 0; k < n; ++k) {
        CKyxObjArr* mngr = nullptr;
        if (block(mngr) != 0)
            return -1;
    }
    return 0;
}
