// A group server in the network's files and in the copy buffer: the group
// in the graphic file, the client identifier in the table record, and a
// pasted member joining the pasted copy of its group object.
#include "SOURCE/objects/ObjectTree.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"

namespace {

constexpr const char* kCtxGroup = "CGroupSrvr";
constexpr const char* kCtxFiller = "CDBLessDrawObj";
int IsDxfChildObj(CCoreGraficObj* obj)
{
    const CElementDesc* desc = obj->Manager() ? obj->Manager()->Desc() : nullptr;
    return desc && desc->IsDxfChild() ? 1 : 0;
}

// A filler of old graphic files: written as 0, read and required to be 0.
template <class T>
int ReadWriteFiller(int write, CBinFile& file, const char* assertion)
{
    T filler = 0;
    if (ReadWriteDataSwap(write, &filler, sizeof filler, 1, file, kCtxFiller, 1) != 1)
        return -1;
    if (filler != 0) {
        AssertFailed(assertion, __FILE__, __LINE__);
        return -1;
    }
    return 0;
}

} // namespace

int CGroupSrvr::ReadWrite(int write, CBinFile& file, int32_t fileVersion)
{
    if (CFreeMoveObj::ReadWrite(write, file, fileVersion) != 0)
        return -1;
    const bool dxfOrPict30 = IsDxfChildObj(this) || MngrIndex() == DXFMNGR;
    if (VersionAtLeast(fileVersion, "3.0")) {
        if (ReadWriteDataSwap(write, &mDxfNo, sizeof mDxfNo, 1, file, kCtxGroup, 1) != 1)
            return -1;
        if (!VersionAtLeast(fileVersion, "4.0") && !dxfOrPict30 &&
            ReadWriteFiller<int16_t>(write, file, "! dummy") != 0)
            return -1;
    }
    if (!VersionAtLeast(fileVersion, "3.3"))
        return 0;
    if (!VersionAtLeast(fileVersion, "4.0"))
        return ReadWriteFiller<int32_t>(write, file, "! ldummy");
    uint8_t hasID = mClientID ? 1 : 0;
    if (ReadWriteData(write, &hasID, 1, 1, file, kCtxGroup) != 1)
        return -1;
    if (!write)
        mClientID.reset();
    if (!write && hasID && !ID(1)) {
        AssertFailed("ID(1)", __FILE__, __LINE__);
        return -1;
    }
    if (mClientID && mClientID->ReadWriteFixed(write, file, fileVersion) != 0)
        return -1;
    return 0;
}

int CGroupSrvr::ReadWriteRec(int write, CDbObj* db)
{
    CFldMap* map = Manager() ? Manager()->mFldMap.get() : nullptr;
    if (!write && db && map) {
        char text[256] = {};
        db->ReadWriteStrFld(0, (*map)[CFldMap::kClientID], text);
        if (text[0] != 0 && !ID(1)) {
            AssertFailed("ID(1)", __FILE__, __LINE__);
            return -1;
        }
    }
    if (mClientID && db && mClientID->ReadWriteDbRec(this, db, write, 0) != 0)
        return -1;
    return CFreeMoveObj::ReadWriteRec(write, db);
}

int CGroupSrvr::LoadFromBuffer(const char* src, unsigned size)
{
    if (CFreeMoveObj::LoadFromBuffer(src, size) != 0)
        return -1;
    if (mClientID) {
        // The copy names the group object of the copied member; it joins
        // the object that object became in this paste.
        const uint16_t typ = mClientID->mTyp;
        CKyxObjArr* groupMngr = gNetzMngr && typ >= 1 && typ <= gNetzMngr->mMaxObj ? gNetzMngr->mObjects[typ] : nullptr;
        const int32_t no = groupMngr ? MapPasteArrNo(groupMngr, mClientID->mArrNo, 0) : 0;
        mClientID->Set(typ, no, nullptr);
        return 0;
    }
    if (mDxfNo == 0)
        return 0;
    if (!IsDxfChildObj(this)) {
        AssertFailed("Manager()->Desc()->IsDxfChild()", __FILE__, __LINE__);
        return -1;
    }
    mDxfNo = MapPasteArrNo(DxfPictMngr(), mDxfNo, 0);
    return 0;
}

void CGroupSrvr::PutSnapshot(char* dst) const
{
    CFreeMoveObj::PutSnapshot(dst);
    char* p = dst + CFreeMoveObj::SnapshotSize();
    p[0] = mClientID ? 1 : 0;
    PutLE32(p + 1, mClientID ? mClientID->mTyp : 0);
    PutLE32(p + 5, uint32_t(mClientID ? mClientID->mArrNo : 0));
    PutLE32(p + 9, uint32_t(mDxfNo));
}

void CGroupSrvr::GetSnapshot(const char* src)
{
    CFreeMoveObj::GetSnapshot(src);
    const char* p = src + CFreeMoveObj::SnapshotSize();
    mClientID.reset();
    if (p[0] != 0) {
        ID(1);
        mClientID->mTyp = uint16_t(GetLE32(p + 1));
        mClientID->mArrNo = int32_t(GetLE32(p + 5));
    }
    mDxfNo = int32_t(GetLE32(p + 9));
}
