// The default behaviour of the picture interface and the owner look-up by
// manager index and object number.
#include "SOURCE/maps/PictInterface.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"

CPictureInterface::CPictureInterface(CPicCoreObj* owner)
    : mOwnerMngr(owner ? int16_t(owner->MngrIndex()) : int16_t(PICMNGR)), mOwnerNo(owner ? owner->ArrNo() : 0)
{
}

int CPictureInterface::Reload()
{
    CPicCoreObj* owner = Owner();
    return owner ? owner->ReadPicture() : -1;
}

int CPictureInterface::CreateFromView(const char* /*path*/)
{
    return 0;
}

int CPictureInterface::NearestPoint(const CWorldPoint& /*point*/, CWorldPoint& /*out*/)
{
    return 0;
}

int CPictureInterface::Save(const char* /*path*/, int /*quiet*/)
{
    return 0;
}

int CPictureInterface::Rotate(double /*angle*/)
{
    return 0;
}

int CPictureInterface::AfterImport()
{
    return 0;
}

int CPictureInterface::ExtraCheck(int /*flag*/)
{
    return 0;
}

int CPictureInterface::CollectLayers(DxfLayerTable& /*table*/)
{
    return 0;
}

int CPictureInterface::ApplyLayers(const DxfLayerTable& /*table*/)
{
    return 0;
}

float* CPictureInterface::ExtentRect(float* rect)
{
    return rect;
}

int CPictureInterface::MoveByHook(const CWorldPoint& off)
{
    CPicCoreObj* owner = Owner();
    return owner ? owner->BaseMove(off) : -1;
}

int CPictureInterface::MoveCornerHook(int32_t i, const CWorldPoint& off)
{
    CPicCoreObj* owner = Owner();
    return owner ? owner->BaseMovePoint(i, off) : -1;
}

int CPictureInterface::ReadWriteRecord(int /*write*/, CDbObj* /*db*/)
{
    return 0;
}

void CPictureInterface::Draw(int /*outlineOnly*/) {}

int CPictureInterface::SaveState(char* ownerArea)
{
    PutLE32(ownerArea, uint32_t(mWidth));
    PutLE32(ownerArea + 4, uint32_t(mHeight));
    ownerArea[8] = char(uint16_t(mOwnerMngr) & 0xFF);
    ownerArea[9] = char(uint16_t(mOwnerMngr) >> 8);
    PutLE32(ownerArea + 10, uint32_t(mOwnerNo));
    return 0;
}

int CPictureInterface::RestoreState(const char* ownerArea)
{
    mWidth = int32_t(GetLE32(ownerArea));
    mHeight = int32_t(GetLE32(ownerArea + 4));
    mOwnerMngr = int16_t(uint8_t(ownerArea[8]) | uint8_t(ownerArea[9]) << 8);
    mOwnerNo = int32_t(GetLE32(ownerArea + 10));
    return 0;
}

int CPictureInterface::EditDlgEvent(WINDOW win, EVENT* ev)
{
    CPicCoreObj* owner = Owner();
    return owner ? owner->PictureDlgEvent(win, ev) : 0;
}

CPicCoreObj* CPictureInterface::Owner() const
{
    CKyxObjArr* arr = gNetzMngr ? gNetzMngr->Obj(uint16_t(mOwnerMngr)) : nullptr;
    return arr ? dynamic_cast<CPicCoreObj*>(arr->GetObj(mOwnerNo)) : nullptr;
}

const FileSpec* CPictureInterface::OwnerFileSpec() const
{
    const CPicCoreObj* owner = Owner();
    return owner ? &owner->mFileSpec : nullptr;
}

void CPictureInterface::OwnerDevRect(int* out) const
{
    float r[4] = {0, 0, 0, 0};
    if (CPicCoreObj* owner = Owner())
        owner->CalcRect(r);
    out[0] = int(r[0]);
    out[1] = gApplWin.GSSyMax - int(r[3]);
    out[2] = int(r[2]);
    out[3] = gApplWin.GSSyMax - int(r[1]);
}

int PicMngrReady()
{
    int loaded = 0;
    return PrepareMngr(PICMNGR, 1, 0, 0, &loaded) == 0 ? 1 : 0;
}
