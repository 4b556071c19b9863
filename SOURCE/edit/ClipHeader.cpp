// The header of a copy: which managers are copied with how many objects
// of what size, the structures of their tables, the projects the objects
// belong to, the copy box, the source network and its medium.
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/edit/ClipCopy.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstring>
#include <memory>

namespace {

// Counts the marked objects of manager x and marks the projects they
// belong to.
int32_t CountMarked(CKyxObjArr* mngr, CProjectMap& projects)
{
    int32_t count = 0;
    if (!mngr || !mngr->mAlloced.load())
        return 0;
    for (int32_t n = 1; n <= mngr->Count() && n < mngr->ArrCount(); ++n) {
        CCoreGraficObj* obj = mngr->GetSlot(n);
        if (!obj || !(obj->mState & OBJSTATE_COPYMARK))
            continue;
        ++count;
        if (CProjectRec* prj = projects.FindID(uint16_t(obj->mLayerKey & 0xFFFFu)))
            prj->SetFlagBits(PRJ_MARKED);
    }
    return count;
}

// The project table's records of the marked projects: their size and the
// table's structure; the block bytes, or -1.
int64_t PrepareProjects(CBDataHeader& h, CProjectMap& projects)
{
    h.SelectCount[PROJECTMNGR] = projects.CountFlag(PRJ_MARKED);
    if (h.SelectCount[PROJECTMNGR] == 0)
        return 0;
    std::unique_ptr<CDbObj> db(CProjectMap::OpenDb(0, nullptr));
    const int32_t blockSize = db ? AllocDbfStruct(db.get(), h.DBSetup[PROJECTMNGR]) : -1;
    if (blockSize < 0)
        return -1;
    h.ObjSize[PROJECTMNGR] = int32_t(db->RecSize());
    return blockSize + int64_t(h.SelectCount[PROJECTMNGR]) * h.ObjSize[PROJECTMNGR];
}

// CopiedTypes: GIS point servers and GIS objects (1100, 1101) first, then
// every other manager with objects, each group in ascending index.
void ListCopiedTypes(CBDataHeader& h)
{
    size_t n = 0;
    const auto isGis = [](uint16_t x) {
        const CKyxObjArr* mngr = x == PROJECTMNGR ? nullptr : gNetzMngr->mObjects[x];
        const uint16_t code = mngr && mngr->Desc() ? mngr->Desc()->TypeCode() : 0;
        return code == 1100 || code == 1101;
    };
    for (int pass = 0; pass < 2; ++pass)
        for (uint16_t x = 1; x <= h.MngrCount; ++x)
            if (h.SelectCount[x] > 0 && isGis(x) == (pass == 0))
                h.CopiedTypes[n++] = x;
    h.CopiedTypes[n] = 0;
}

void SetBoxAndSource(CBDataHeader& h, const CopyBox& box)
{
    std::strcpy(h.FormatText, kClipFormatText);
    h.FormatNo = kClipFormatNo;
    DevToWorldF(float(box.x1), float(box.y2), &h.AWorldX, &h.AWorldY, 1);
    DevToWorldF(float(box.x2), float(box.y1), &h.BWorldX, &h.BWorldY, 1);
    h.BoxY2 = int16_t(int32_t(box.y2));
    h.BoxX1 = int16_t(int32_t(box.x1));
    h.BoxY1 = int16_t(int32_t(box.y1));
    h.BoxX2 = int16_t(int32_t(box.x2));
    const std::string path = (gNetzMngr->NetDir() / gNetzMngr->NetName()).string();
    std::snprintf(h.SrcPath, sizeof h.SrcPath, "%s", path.c_str());
    h.Medium = gNetzMngr->Medium();
}

} // namespace

int ClipMngrHasTable(CKyxObjArr* mngr)
{
    return mngr && mngr->HasDB() && mngr->mDB && mngr->mDB->HasFile() ? 1 : 0;
}

ClipMngrInfo NetClipMngrInfo(uint16_t mngr)
{
    CKyxObjArr* arr = gNetzMngr && mngr >= 1 && mngr <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[mngr] : nullptr;
    if (!arr)
        return {};
    const int isLabel = arr->Desc() && arr->Desc()->TypeCode() == 1018;
    return {ClipMngrHasTable(arr), arr->Size(), isLabel};
}

int32_t AllocDbfStruct(CDbObj* table, std::unique_ptr<dfile>& target)
{
    target = std::make_unique<dfile>();
    if (GetDbfStruct(table, target.get()) != 0) {
        target.reset();
        return -1;
    }
    return DbfStructBlockSize(int32_t(target->num_flds));
}

int32_t BuildCopyHeader()
{
    CBDataHeader& h = *CurCopyHeader;
    if (gNetzMngr->mMaxObj >= kClipMaxMngrs) {
        MessageDlog(GetStr1(kTextCopyTooManyMngrs), int(gNetzMngr->mMaxObj), kClipMaxMngrs - 1);
        return -2;
    }
    int64_t size = kCBHeaderSize;
    h.MngrCount = gNetzMngr->mMaxObj;
    const CopyBox box = MarkObjectsForCopy(1);
    CProjectMap& projects = gNetzMngr->Data()->ProjectMap();
    projects.ClearFlag(PRJ_MARKED);
    for (uint16_t x = 1; x <= h.MngrCount; ++x) {
        CKyxObjArr* mngr = gNetzMngr->mObjects[x];
        if (x == PROJECTMNGR || !mngr || !mngr->Desc() || !mngr->Desc()->HasObjects())
            continue;
        h.SelectCount[x] = CountMarked(mngr, projects);
        if (h.SelectCount[x] == 0)
            continue;
        h.ObjSize[x] = mngr->RecSize();
        size += int64_t(h.SelectCount[x]) * (h.ObjSize[x] + kCurCBRecSize);
        if (ClipMngrHasTable(mngr)) {
            const int32_t structSize = AllocDbfStruct(mngr->mDB, h.DBSetup[x]);
            if (structSize < 0)
                return -1;
            size += structSize;
        }
    }
    const int64_t projectBytes = PrepareProjects(h, projects);
    if (projectBytes < 0)
        return -1;
    size += projectBytes;
    ListCopiedTypes(h);
    SetBoxAndSource(h, box);
    if (size > INT32_MAX) {
        ReportOutOfMemory();
        return -1;
    }
    return int32_t(size);
}
