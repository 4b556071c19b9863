// A point client in the network's files and snapshots: the start of its
// run in the graphic file, its points in the "X<n>"/"Y<n>" columns of its
// record, and its run when it is pasted or restored.
#include "SOURCE/objects/ObjectTree.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/edit/Undo.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CFldRef.h"

#include <cstdint>

int CPointClientObj::ReadWrite(int write, CBinFile& file, int32_t fileVersion)
{
    if (ReadWriteDataSwap(write, &mStart, sizeof mStart, 1, file, "CPointClientObj", 1) != 1)
        return -1;
    const CElementDesc* desc = Manager() ? Manager()->Desc() : nullptr;
    if (!write && desc && desc->IsDxfChild()) {
        // The children of a picture are read in groups; the stored start
        // belongs to the file they came from.
        if (ArrNo() <= 0) {
            AssertFailed("ArrNo() > 0", __FILE__, __LINE__);
            return -1;
        }
        mStart = StartAfterPrevious();
    }
    if (!VersionAtLeast(fileVersion, "4.0")) {
        int32_t obsolete = 0;
        if (ReadWriteDataSwap(write, &obsolete, sizeof obsolete, 1, file, "CPointClientObj", 1) != 1)
            return -1;
    }
    if (!write)
        ClaimPoints();
    CheckPointRun(0);
    return CBasicPaintObj::ReadWrite(write, file, fileVersion);
}

int CPointClientObj::ReadWriteRec(int write, CDbObj* db)
{
    if (!write) {
        CKyxObjArr* srvr = PointSrvr();
        if ((gApplState.ReadingNetz || gLoadingObjects) && !gPasting)
            AppendPoints();
        else if (gUndoRedoActive && srvr && srvr->Count() < int64_t(mStart) + Count() - 1)
            AppendPoints();
    }
    if (!gPasteOverwrite && db) {
        for (int32_t i = 0; i < Count(); ++i) {
            // A damaged start may put the run's end past the largest number.
            const int64_t no = int64_t(mStart) + i;
            CWorldPoint* p = no <= INT32_MAX ? PntPos(int32_t(no)) : nullptr;
            if (!p)
                continue;
            CFldRef x = XFldRef(i);
            CFldRef y = YFldRef(i);
            // World coordinates in the record, whatever the view.
            if (p->ReadWriteRec(write, *db, x, y, 0) < 0)
                return -1;
        }
    }
    if (!write && Count() == 0)
        SetDeleted(1);
    CheckPointRun(0);
    return CBasicPaintObj::ReadWriteRec(write, db);
}

int CPointClientObj::LoadFromBuffer(const char* src, unsigned size)
{
    mStart = StartAfterPrevious();
    const int result = CBasicPaintObj::LoadFromBuffer(src, size);
    if (!HasDB())
        mStart = MapPasteArrNo(PointSrvr(), mStart, 0);
    if (!gPasteOverwrite)
        ClaimPoints();
    return result;
}

void CPointClientObj::PutSnapshot(char* dst) const
{
    CBasicPaintObj::PutSnapshot(dst);
    PutLE32(dst + CBasicPaintObj::SnapshotSize(), uint32_t(mStart));
}

void CPointClientObj::GetSnapshot(const char* src)
{
    CBasicPaintObj::GetSnapshot(src);
    mStart = int32_t(GetLE32(src + CBasicPaintObj::SnapshotSize()));
}
