// The picture object: its child (raster or CAD picture), the operations it
// forwards to the child, and the object-model operations it answers for
// the child (drawing, dialog, moves, copies).
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/maps/DxfPicObj.h"
#include "SOURCE/maps/PicObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/TypedArrays.h"

#include <new>
#include <vector>

namespace {

constexpr int16_t kRasterCode = 1022;
constexpr int16_t kVectorCode = 1030;
} // namespace

CPicCoreObj::CPicCoreObj(CKyxObjArr* arr) : CGroupClientObj(arr)
{
    (void)CreateChild(arr && arr->MngrIndex() == PICMNGR ? 1 : 0); // a failure is reported as an assertion
}

CPicCoreObj::~CPicCoreObj() = default;

int CPicCoreObj::CreateChild(int raster)
{
    mChild.reset();
    try {
        if (raster)
            mChild = std::make_unique<CPicObj>(this);
        else
            mChild = std::make_unique<CDxfPicObj>(this);
    } catch (const std::bad_alloc&) {
        AssertFailed(raster ? "mChild = new CPicObj(this)" : "mChild = new CDxfPicObj(this)", __FILE__, __LINE__);
        return -1;
    }
    mTypeCode = raster ? kRasterCode : kVectorCode;
    return 0;
}

CPictureInterface* CPicCoreObj::Child()
{
    if (!mChild) {
        AssertFailed("mChild", __FILE__, __LINE__);
        return nullptr;
    }
    // The object's number is known only once it lies in its array.
    if (ArrNo() != 0) {
        mChild->mOwnerMngr = int16_t(MngrIndex());
        mChild->mOwnerNo = ArrNo();
    }
    return mChild.get();
}

int CPicCoreObj::NearestPoint(const CWorldPoint& Point, CWorldPoint& Out)
{
    CPictureInterface* child = Child();
    return child ? child->NearestPoint(Point, Out) : 0;
}

int CPicCoreObj::CollectLayers(std::map<std::string, uint16_t>& table)
{
    CPictureInterface* child = Child();
    return child ? child->CollectLayers(table) : 0;
}

int CPicCoreObj::ApplyLayers(const std::map<std::string, uint16_t>& table)
{
    CPictureInterface* child = Child();
    return child ? child->ApplyLayers(table) : 0;
}

int CPicCoreObj::ExtraCheck(int flag)
{
    CPictureInterface* child = Child();
    return child ? child->ExtraCheck(flag) : 0;
}

void CPicCoreObj::FitRect(double* out)
{
    if (CPictureInterface* child = Child())
        child->FitRect(out);
}

void CPicCoreObj::FreePicture()
{
    if (!mChild)
        return;
    // The picture manager frees under its lock, never while a worker reads.
    if (auto* pics = dynamic_cast<CPicArr*>(Manager()))
        pics->FreePicture(this);
    else if (mChild->IsLoaded())
        mChild->Free();
}

int CPicCoreObj::IsLoaded()
{
    return mChild ? mChild->IsLoaded() : 0;
}

int CPicCoreObj::CleanUp()
{
    mChild.reset();
    return CGroupClientObj::CleanUp();
}

int CPicCoreObj::SaveToBuffer(char* dst, unsigned maxSize)
{
    return CGroupClientObj::SaveToBuffer(dst, maxSize) != 0 ? -1 : 0;
}

int CPicCoreObj::LoadFromBuffer(const char* src, unsigned size)
{
    if (CGroupClientObj::LoadFromBuffer(src, size) != 0)
        return -1;
    CPictureInterface* child = Child();
    if (!child)
        return -1;
    // The copy keeps the child's state and reads its picture again.
    std::vector<char> state(size_t(child->StateSize()));
    (void)child->SaveState(state.data()); // always 0
    return child->RestoreState(state.data()) != 0 ? -1 : 0;
}

int CPicCoreObj::DrawShape(int erase)
{
    if (!erase)
        if (CPictureInterface* child = Child())
            child->Draw(0);
    return 0;
}

int CPicCoreObj::EditDlgNo(int /*which*/)
{
    CPictureInterface* child = Child();
    return child ? child->DialogNo() : 0;
}

int CPicCoreObj::EditDlgEvent(WINDOW win, EVENT* ev)
{
    CPictureInterface* child = Child();
    return child ? child->EditDlgEvent(win, ev) : 0;
}

int CPicCoreObj::Move(const CWorldPoint& off)
{
    CPictureInterface* child = Child();
    return child ? child->MoveByHook(off) : -1;
}

int CPicCoreObj::MovePoint(int32_t i, const CWorldPoint& off)
{
    CPictureInterface* child = Child();
    return child ? child->MoveCornerHook(i, off) : -1;
}
