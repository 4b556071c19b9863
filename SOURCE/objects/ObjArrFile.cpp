// The blocks an element manager writes into the network's binary files:
// its data block in the manager section of the configuration file, its
// count and object blocks in the graphic file (also used, with a group
// object as filter, for the members of one group in a file of their own)
// and its table's scenario block in the scenario file. Every value is
// little-endian and written field by field; the file's version decides
// the widths and whether a block ends with the DDR tag.
#include "SOURCE/objects/KyxObjArr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>

namespace {

constexpr const char* kSrcRead = "KYXAREAD";
constexpr const char* kSrcDraw = "KYXDRWAR";
constexpr const char* kMngrDataCtx = "CKyxObjArr::ReadWriteMngrData";
constexpr const char* kArrCtx = "CKyxObjArr";
constexpr const char* kCountCtx = "CKyxObjArr::ReadWriteCount";
constexpr const char* kObjCtx = "CKyxObjArr::ReadWriteArr";

// Progress is shown before every this many transferred objects.
constexpr int32_t kProgressStep = 2000;
constexpr int kTxtWriting = 2521;
constexpr int kTxtReading = 2522;

// The version text "d.d" of a version number (406 gives "4.6").
void VersionText(int32_t version, char (&text)[4])
{
    text[0] = char('0' + version / 100);
    text[1] = '.';
    text[2] = char('0' + version % 100);
    text[3] = '\0';
}

// 1 when obj belongs to the group of filter.
int IsFilterMember(CCoreGraficObj* obj, CKyxDrawObj* filter)
{
    auto* member = dynamic_cast<CFreeMoveObj*>(obj);
    return member && member->IsGroupMemberOf(filter) ? 1 : 0;
}

int32_t CountFilterMembers(const CKyxObjArr& arr, CKyxDrawObj* filter)
{
    int32_t n = 0;
    for (int32_t i = 1; i <= arr.Count(); ++i)
        n += IsFilterMember(arr.GetObj(i), filter);
    return n;
}

} // namespace

int CKyxObjArr::ReadWriteMngrData(int write, CBinFile& file, int32_t version)
{
    uint16_t viewBits = mDesc ? mDesc->ViewFlags() : 0;
    if (ReadWriteNum(write, viewBits, file, kMngrDataCtx) != 0)
        return -1;
    if (!write && mDesc)
        *mDesc->ViewFlagsRef() = viewBits;

    uint16_t hasTable = mDB ? 1 : 0;
    if (ReadWriteNum(write, hasTable, file, kMngrDataCtx) != 0)
        return -1;
    if (hasTable == 0)
        return 0;
    if (!mDB) {
        InternalError("mDB", mMngrIndex, kSrcRead, __LINE__);
        return -1;
    }

    char versionText[4];
    VersionText(version, versionText);
    for (CFldArr* list : {&mDB->EdiFlds(), &mDB->GrafFlds()}) {
        if (list->ReadWrite(write, file, versionText) != 0)
            return -1;
        if (!write && mFldMap)
            list->ReplaceProjectFlds(*mFldMap);
    }

    uint16_t searchFld = uint16_t(mDB->SearchFld());
    uint16_t replaceFld = uint16_t(mDB->ReplaceFld());
    if (ReadWriteNum(write, searchFld, file, kMngrDataCtx) != 0 ||
        ReadWriteNum(write, replaceFld, file, kMngrDataCtx) != 0)
        return -1;
    if (!write) {
        mDB->SetSearchFld(int16_t(searchFld));
        mDB->SetReplaceFld(int16_t(replaceFld));
    }
    return 0;
}

int CKyxObjArr::ReadWriteCount(int write, CBinFile& file, int32_t version, CKyxDrawObj* filter, int32_t* newCount)
{
    const bool dxfChild = mDesc && mDesc->IsDxfChild();
    if (!VersionAtLeast(version, "3.0")) {
        int16_t count = int16_t(mCount);
        if (ReadWriteNum(write, count, file, kArrCtx) != 0)
            return 1;
        if (!write) {
            if (count < 0) {
                TraceMsg(0, "%sMngr ReadWriteCount: invalid count %d\n", Name(), int(count));
                return 1;
            }
            mCount = count;
        }
    } else {
        int32_t count = write && filter ? CountFilterMembers(*this, filter) : mCount;
        if (ReadWriteDataSwap(write, &count, sizeof count, 1, file, kArrCtx, 1) != 1)
            return 1;
        if (write && filter && newCount)
            *newCount = count;
        if (!write) {
            if (count < 0) {
                TraceMsg(0, "%sMngr ReadWriteCount: invalid count %ld\n", Name(), long(count));
                return 1;
            }
            if (!filter && !dxfChild)
                mCount = count;
            else if (newCount)
                *newCount = count;
        }
    }
    if (!write)
        TraceMsg(1, "%sMngr ReadWriteCount gets %ld\n", Name(), long(mCount));
    if (VersionAtLeast(version, "3.2") && ReadWriteDdrTag(write, file, kCountCtx) != 0)
        return -1;
    if (!write && !filter && !dxfChild)
        ResolveTableConflict();
    return 0;
}

void CKyxObjArr::ResolveTableConflict()
{
    if (!HasDB() || !mDB || !mDB->HasFile())
        return;
    const std::string grafPath = gNetzMngr ? gNetzMngr->NetFilePath(GRAFFILEMNGR).string() : std::string();
    const std::string tablePath = mDB->Path() ? mDB->Path() : "";
    const int32_t records = mDB->RecCount();
    // Only an empty table gives way to the objects of the graphic file; a
    // table with records is kept, so that no record is lost.
    if (records != 0) {
        TraceMsg(0,
                 "*** Datei %s (%ld Datens\xE4tze) besteht in Konflikt mit\n**** %ld %s aus %s\n"
                 "*** %s bleibt erhalten\n",
                 tablePath.c_str(), long(records), long(mCount), Name(), grafPath.c_str(), tablePath.c_str());
        return;
    }
    TraceMsg(0, "*** Leere Datei %s besteht in Konflikt mit\n**** %ld %s aus %s\n*** %s wird gel\xF6scht\n",
             tablePath.c_str(), long(mCount), Name(), grafPath.c_str(), tablePath.c_str());
    DeleteMngrFiles(mMngrIndex);
}

int CKyxObjArr::ReserveForRead(int32_t first)
{
    if (mCount < first)
        return 0;
    if (!mAlloced || mSlots.empty()) {
        if (Allocate(1, mCount + 1) != 0)
            return -1;
    } else if (ArrCount() <= mCount && GrowSlots(mCount + 1 + 50) != 0) {
        return -1;
    }
    if (ArrCount() <= mCount) {
        InternalError("ArrCount() > mCount", mCount, kSrcRead, __LINE__);
        return -1;
    }
    return 0;
}

int CKyxObjArr::ReadWriteArr(int write, CBinFile& file, int32_t version, CKyxDrawObj* filter, int32_t* newCount)
{
    const bool filteredRead = filter && !write;
    int32_t first = VersionAtLeast(version, "3.0") ? 1 : 0;
    if (filteredRead) {
        if (!mDesc || !(mDesc->IsDrawingObj() || mDesc->IsPointSrvr()))
            return 0;
        if (!newCount) {
            InternalError("NewCount", mMngrIndex, kSrcRead, __LINE__);
            return -1;
        }
        if (!mAlloced && Allocate(0, 0) != 0)
            return -1;
        first = mCount + 1;
        if (*newCount > 0 && !AddObjects(*newCount))
            return -1;
    } else if (!write && ReserveForRead(first) != 0) {
        return -1;
    }

    const long total = write && filter && newCount ? long(*newCount) : long(mCount);
    const char* what = GetStr2(write ? kTxtWriting : kTxtReading);
    LockHandles(0);
    int result = 0;
    int32_t done = 0;
    for (int32_t i = first; i <= mCount; ++i) {
        CCoreGraficObj* obj = GetObj(i);
        if (!obj) {
            result = -1;
            break;
        }
        if (write && filter && !IsFilterMember(obj, filter))
            continue;
        if (done % kProgressStep == 0) {
            if (filteredRead)
                StatusProgress(0, 0, done, total, "%ld KB", long(int64_t(done) * mObjSize / 1024));
            else
                StatusProgress(0, 1, done, total, "%s %s", Name(), what);
        }
        result = obj->ReadWrite(write, file, version);
        if (result != 0)
            break;
        ++done;
        // Read members join the group, except DXF pictures and GIS objects.
        if (filteredRead && mDesc->IsDrawingObj() && !mDesc->IsDxfChildOrPic() && !mDesc->IsGisObj())
            if (auto* member = dynamic_cast<CGroupSrvr*>(obj))
                member->SetGroup(uint16_t(filter->MngrIndex()), filter->ArrNo());
    }
    UnLockHandles(0);
    StatusAddPos(filter ? long(int64_t(done) * mObjSize / 1150) : long(mCount));
    if (result != 0)
        return result;
    if (VersionAtLeast(version, "3.2") && ReadWriteDdrTag(write, file, kObjCtx) != 0)
        return -1;
    return 0;
}

int CKyxObjArr::ReadWrite(int write, CBinFile& file, int32_t version, CKyxDrawObj* filter)
{
    int32_t count = 0;
    if (ReadWriteCount(write, file, version, filter, &count) != 0)
        return -1;
    return ReadWriteArr(write, file, version, filter, &count);
}

int CKyxObjArr::ReadWriteDB(int write, CBinFile& file, int32_t version, int flags)
{
    if (!HasDB() || !mDB) {
        InternalError("mDB", mMngrIndex, kSrcDraw, __LINE__);
        return -1;
    }
    char versionText[4];
    VersionText(version, versionText);
    return mDB->ReadWriteScenes(write, file, versionText, flags);
}
