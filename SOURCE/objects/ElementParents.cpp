// Parent types of an element type: adding parents, and finding a parent
// or child type by class code, also through chains of parents.
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/BmpPicture.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"

#include <array>

namespace {

constexpr const char* kSrc = "KYXEMNGR";

} // namespace

int CElementDesc::OwnIndex(int From) const
{
    if (!gElementMngr)
        return 0;
    for (int t = From; t <= gElementMngr->Count(); ++t)
        if (gElementMngr->HasDesc(t) && gElementMngr->Get(t) == this)
            return t;
    return 0;
}

void CElementDesc::AddParent(int Typ, int Value)
{
    if (!(Value & 8))
        mParentList.Add(uint16_t(Typ), Value);
    mReadParentList.Add(uint16_t(Typ), Value);
}

int CElementDesc::HasHausLeiParent() const
{
    return mParentList.RawCount() >= 2 && mParentList.mNo[0] == LEIMNGR && mParentList.mNo[1] == HLEIMNGR ? 1 : 0;
}

int CElementDesc::GetParentMngr(int Code, int Silent) const
{
    if (Code == mTypeCode) {
        const int own = OwnIndex(0);
        if (own)
            return own;
        InternalError("OurIndex", Code, kSrc, __LINE__);
    }
    for (int i = 0; i < mParentList.RawCount(); ++i) {
        const int parent = mParentList.mNo[i];
        if (Code == 0 || (gElementMngr && parent <= gElementMngr->Count() &&
                          gElementMngr->Get(parent)->TypeCode() == Code))
            return parent;
    }
    if (Silent)
        return 0;
    InternalError("Typed Parent Manager not Found!", Code, kSrc, __LINE__);
    return 1;
}

int CElementDesc::HasParentMngr(int Typ, int Recursive, uint8_t* UsedTypes) const
{
    std::array<uint8_t, 255> own{};
    if (Recursive && !UsedTypes) {
        UsedTypes = own.data();
        const int self = OwnIndex(1);
        if (self < 255)
            UsedTypes[self] = 1;
    }
    for (int i = 0; i < mParentList.RawCount(); ++i) {
        const int parent = mParentList.mNo[i];
        if (UsedTypes) {
            if (parent > 254) {
                AssertFailed("objTyp < sizeof(myUsedTypes)", kSrc, __LINE__);
                break;
            }
            if (UsedTypes[parent])
                continue;
            UsedTypes[parent] = 1;
        }
        if (parent == Typ)
            return 1;
        if (Recursive && gElementMngr && parent <= gElementMngr->Count() &&
            gElementMngr->Get(parent)->HasParentMngr(Typ, Recursive, UsedTypes))
            return 1;
    }
    return 0;
}

int CElementDesc::GetChildMngr(int Code, int Silent) const
{
    const int own = OwnIndex(0);
    if (!own) {
        InternalError("OurIndex", Code, kSrc, __LINE__);
        return 0;
    }
    for (int t = 1; t <= gElementMngr->Count(); ++t) {
        if (!gElementMngr->HasDesc(t))
            continue;
        const CElementDesc* desc = gElementMngr->Get(t);
        if (Code != 0 && desc->TypeCode() != Code)
            continue;
        if (desc->HasParentMngr(own, 0, nullptr))
            return t;
    }
    if (Silent)
        return 0;
    InternalError("Child Manager not Found!", Code, kSrc, __LINE__);
    return 1;
}
