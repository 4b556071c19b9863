// The typed object arrays: construction of the arrays and of their own
// object classes, the pipe-valve table that may be the pipe table, and the
// picture array's drawing, closing and manager data.
#include "SOURCE/objects/TypedArrays.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/maps/PicArrState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementFactory.h"

namespace {

constexpr const char* kSrc = "KYXDRWAR";
// Objects of class T in slots From .. ArrCount() - 1 of Arr.
template <class T>
void BuildSlots(CKyxObjArr& Arr, int32_t From)
{
    Arr.BuildSlotsInBlock<T>(From);
}

} // namespace

CKnoArr::CKnoArr(CElementDesc* Desc, uint16_t MngrIndex, int32_t StrMngr)
    : CKyxObjArr(Desc, MngrIndex), mStrMngr(StrMngr)
{
}

void CKnoArr::ConstructInPlace(int32_t From)
{
    // The same node-class switch that sizes the node objects.
    if (gUseKnoObjClass)
        BuildSlots<CKnoObj>(*this, From);
    else
        BuildSlots<CPwrBusObj>(*this, From);
}

CHauArr::CHauArr(CElementDesc* Desc, uint16_t MngrIndex) : CKyxObjArr(Desc, MngrIndex) {}

void CHauArr::ConstructInPlace(int32_t From)
{
    BuildSlots<CHauObj>(*this, From);
}

CMeterArr::CMeterArr(CElementDesc* Desc, uint16_t MngrIndex) : CKyxObjArr(Desc, MngrIndex) {}

void CMeterArr::ConstructInPlace(int32_t From)
{
    BuildSlots<CMeterObj>(*this, From);
}

CHysArr::CHysArr(CElementDesc* Desc, uint16_t MngrIndex) : CKyxObjArr(Desc, MngrIndex) {}

CKyxDbObj* CHysArr::DB()
{
    if (!gNetzMngr || gNetzMngr->mHysOwnTable) {
        if (!mDB)
            InternalError("mDB", mMngrIndex, kSrc, __LINE__);
        return mDB;
    }
    // Pipe valves without a table of their own are records of the pipes.
    CKyxObjArr* pipes = gNetzMngr->Obj(LEIMNGR);
    if (!pipes) {
        InternalError("gNetzMngr->Obj(LEIMNGR)", mMngrIndex, kSrc, __LINE__);
        return nullptr;
    }
    return pipes->DB();
}

int CHysArr::HasDB() const
{
    return gNetzMngr && gNetzMngr->mHysOwnTable ? 1 : 0;
}

CPicArr::CPicArr(CElementDesc* Desc, uint16_t MngrIndex) : CKyxObjArr(Desc, MngrIndex) {}

void CPicArr::DrawAll(int markMode)
{
    if (gDxfExportActive)
        return;
    CKyxObjArr::DrawAll(markMode);
}

void CPicArr::CloseDB()
{
    FreePictures(0);
    CKyxObjArr::CloseDB();
}

int CPicArr::ReadWriteMngrData(int write, CBinFile& file, int32_t version)
{
    return CKyxObjArr::ReadWriteMngrData(write, file, version) != 0 ? -1 : 0;
}
