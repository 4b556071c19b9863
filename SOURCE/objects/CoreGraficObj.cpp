// The core graphic object: layer flags at construction, the state tests,
// activation, removal from the manager, the description text, the base
// persistence slot and the field snapshot.
#include "SOURCE/objects/CoreGraficObj.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"

#include <cstdio>

namespace {

constexpr const char* kSrc = "KYXOBCOR";

bool IsPointSrvrCode(uint16_t code)
{
    return code == 1019 || code == 1021 || code == 1023 || code == 1100;
}

} // namespace

void PutLE32(char* dst, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        dst[i] = char((v >> (8 * i)) & 0xFF);
}

uint32_t GetLE32(const char* src)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(src[i])) << (8 * i);
    return v;
}

CCoreGraficObj::CCoreGraficObj(CKyxObjArr* manager) : mManager(manager)
{
    mLayerWord = (mLayerWord & ~LAYER_FLAGBITS) | LAYER_VISIBLE | LAYER_AKTIV;
}

CCoreGraficObj::~CCoreGraficObj() = default;

int CCoreGraficObj::Activate()
{
    mState = (mState | OBJSTATE_SHOWN) & ~(OBJSTATE_DELETED | OBJSTATE_ZONEINACTIVE);
    SetModified();
    return 0;
}

int CCoreGraficObj::CleanUpDependents()
{
    return CleanUp();
}

int CCoreGraficObj::Remove()
{
    CKyxObjArr* mngr = mManager;
    const int32_t n = mArrNo;
    CleanUp();
    SetModified();
    if (!mngr) {
        InternalError("Manager()", 0, kSrc, __LINE__);
        return -1;
    }
    // The object is gone after this call.
    return mngr->RemoveObj(n) == 0 ? 0 : -1;
}

int CCoreGraficObj::CleanUp()
{
    return 0;
}

const char* CCoreGraficObj::ExtraText(char* out)
{
    *out = 0;
    return out;
}

int CCoreGraficObj::SaveToBuffer(char* dst, unsigned maxSize)
{
    const unsigned size = mManager ? unsigned(mManager->Size()) : 0;
    if (size > maxSize || SnapshotSize() > maxSize) {
        InternalError("Manager()->Size() <= MaxSize", int32_t(maxSize), kSrc, __LINE__);
        return -1;
    }
    PutSnapshot(dst);
    return 0;
}

int CCoreGraficObj::LoadFromBuffer(const char* src, unsigned size)
{
    const unsigned need = mManager ? unsigned(mManager->Size()) : 0;
    if (need > size || SnapshotSize() > size) {
        InternalError("Manager()->Size() <= Size", int32_t(size), kSrc, __LINE__);
        return -1;
    }
    GetSnapshot(src);
    SetModified();
    return 0;
}

void CCoreGraficObj::PutSnapshot(char* dst) const
{
    PutLE32(dst, mLayerWord);
    PutLE32(dst + 4, mLayerKey);
    PutLE32(dst + 8, mState);
}

void CCoreGraficObj::GetSnapshot(const char* src)
{
    mLayerWord = GetLE32(src);
    mLayerKey = GetLE32(src + 4);
    mState = GetLE32(src + 8);
}

const char* CCoreGraficObj::TypeName()
{
    const CElementDesc* desc = mManager ? mManager->Desc() : nullptr;
    return desc ? desc->Name() : "";
}

const char* CCoreGraficObj::Describe(char* buf)
{
    char extra[256];
    ExtraText(extra);
    if (*extra)
        std::sprintf(buf, "%s %ld (%s)", TypeName(), long(mArrNo), extra);
    else
        std::sprintf(buf, "%s %ld", TypeName(), long(mArrNo));
    return buf;
}

int16_t CCoreGraficObj::MngrIndex()
{
    return mManager ? int16_t(mManager->mMngrIndex) : 0;
}

int CCoreGraficObj::IsPointElement()
{
    const CElementDesc* desc = mManager ? mManager->Desc() : nullptr;
    if (!desc)
        return 0;
    const uint16_t code = desc->TypeCode();
    return !desc->IsStrek() && code && code != 1047 && code != 1070 && code != 1084 ? 1 : 0;
}

int CCoreGraficObj::IsSelfPlaced()
{
    const CElementDesc* desc = mManager ? mManager->Desc() : nullptr;
    return desc && desc->IsIndependent() ? 1 : 0;
}

CKyxObjArr* CCoreGraficObj::KnoMngr()
{
    return ParentMngr(KNOOBJ, 0);
}

int CCoreGraficObj::IsVisible() const
{
    const CElementDesc* desc = mManager ? mManager->Desc() : nullptr;
    if (!gOptnGraf.ShowHiddenObjectsGrey || (desc && (desc->Flags() & 0x100000)))
        return IsActive();
    return 1;
}

int CCoreGraficObj::IsActive() const
{
    return !(mState & (OBJSTATE_DELETED | OBJSTATE_MARKED | OBJSTATE_STATEHIDDEN)) && (mLayerWord & LAYER_VISIBLE)
               ? 1
               : 0;
}

int CCoreGraficObj::IsInactive() const
{
    return (mState & (OBJSTATE_DELETED | OBJSTATE_ZONEINACTIVE)) || !(mLayerWord & LAYER_AKTIV) ? 1 : 0;
}

int CCoreGraficObj::ReadWrite(int write, CBinFile& file, int32_t fileVersion)
{
    if (!VersionAtLeast(fileVersion, "3.0"))
        return 0;
    InternalError("CCoreGraficObj::ReadWrite obsolet ?!?!", 0, kSrc, __LINE__);
    MessageDlog("ERROR!! CCoreGraficObj::ReadWrite obsolet ?!?!: %s %d; FileVers%d\n", TypeName(), int(mArrNo),
                int(fileVersion));
    int16_t oldLayer = 0;
    if (ReadWriteDataSwap(write, &oldLayer, sizeof oldLayer, 1, file, "COldEbene", 1) != 1)
        return -1;
    return 0;
}

CCoreGraficObj* CCoreGraficObj::SetDeleted(int on)
{
    mState = (on & 1) ? (mState | OBJSTATE_DELETED) : (mState & ~OBJSTATE_DELETED);
    return this;
}

int CCoreGraficObj::SetShown(int on)
{
    mState = (on & 1) ? (mState | OBJSTATE_SHOWN) : (mState & ~OBJSTATE_SHOWN);
    return on & 1;
}

void CCoreGraficObj::SetModified()
{
    if (!mManager || mManager->HasDB())
        return;
    const CElementDesc* desc = mManager->Desc();
    if (desc && (IsPointSrvrCode(desc->TypeCode()) || desc->IsDxfChild()))
        return;
    if (gNetzMngr)
        gNetzMngr->mGrafModified = 1;
}

CKyxObjArr* CCoreGraficObj::ParentMngr(int typeCode, int silent) const
{
    const CElementDesc* desc = mManager ? mManager->Desc() : nullptr;
    if (!desc)
        return nullptr;
    const uint16_t index = uint16_t(desc->GetParentMngr(typeCode, silent));
    if (index == 0 || !gNetzMngr)
        return nullptr;
    return gNetzMngr->Obj(index);
}
