// The items of the network graphic file after the objects, each present
// from its file version on, the field arrays of the tables among them, and
// the manager section of the configuration file.
#include "SOURCE/netmodel/NetzGrafFileSections.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>

namespace {

constexpr const char* kCtx = "CNetzManager::ReadWriteGrafFile";
constexpr const char* kMngrDataCtx = "CNetzManager::ReadWriteMngrData";
// The field arrays of the tables are always written in this format.
constexpr const char* kFldArrVersion = "5.2";

// Item 14: the field array of every table, under its manager's tag.
int ReadWriteFldArrays(GrafFileIO& io)
{
    CNetzManager& netz = io.Netz;
    int16_t m = 0;
    if (io.Write)
        for (int i = 1; i <= netz.mMaxObj; ++i)
            if (CKyxObjArr* mngr = netz.mObjects[size_t(i)]; mngr && mngr->HasDB() && mngr->mDB)
                ++m;
    if (ReadWriteNum(io.Write, m, io.File, kCtx) != 0)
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
        // A field list for a type without a table (a damaged file, or one
        // from a set-up where the type had one) is passed over.
        if (!mngr->HasDB() || !mngr->mDB) {
            TraceMsg(0, "Field list of %s without a table skipped\n", mngr->Desc() ? mngr->Desc()->IDTag() : "?");
            if (io.File.Seek(end, SEEK_SET) != 0)
                return -1;
            continue;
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

int ReadWriteGrafLists(GrafFileIO& io)
{
    struct Item {
        const char* Since;
        int (*Transfer)(GrafFileIO&);
    };
    static constexpr Item kItems[] = {
        {"1.4", [](GrafFileIO& io) { return ReadWriteGrafViews(io, 2); }},
        {"2.3", ReadWriteGrafPlotDecorations},
        {"4.0", ReadWriteGrafSelections},
        {"4.0", ReadWriteGrafLogos},
        {"4.2", ReadWriteGrafObjRefs},
        {"4.4", ReadWriteGrafDxfLayers},
        {"4.5", ReadWriteGrafRecentViews},
        {"4.6", ReadWriteFldArrays},
    };
    for (const Item& item : kItems)
        if ((io.Write || VersionAtLeast(io.Version, item.Since)) && item.Transfer(io) != 0)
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
    if (ReadWriteNum(Write, n, File, kMngrDataCtx) != 0)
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
