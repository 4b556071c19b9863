// Network manager: questions over all element managers: the links that end
// at the nodes of a node type, the node-dependent objects, the tables that
// must be written and the managers whose records are read on demand.
#include "SOURCE/netmodel/NetzManager.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/tables/CKyxDbObj.h"

namespace {

constexpr const char* kSrc = "KYXOMNGR";

} // namespace

int CNetzManager::StrMngrList(const CKyxObjArr* Parent) const
{
    if (!Parent) {
        AssertFailed("ParentArr", kSrc, __LINE__);
        return -1;
    }
    if (Parent->MngrIndex() == KNOMNGR)
        return 0;
    if (Parent->MngrIndex() == HKNOMNGR)
        return 1;
    InternalErrorNo(Parent->MngrIndex(), kSrc, __LINE__);
    return -1;
}

int32_t CNetzManager::StrCount(const CKyxObjArr* Parent)
{
    if (!Parent) {
        AssertFailed("ParentArr", kSrc, __LINE__);
        return -1;
    }
    const int list = StrMngrList(Parent);
    if (list < 0)
        return 0;
    int32_t sum = 0;
    for (uint16_t typ : mStrMngrs[size_t(list)]) {
        if (typ == 0)
            break;
        sum += Obj(typ)->Count();
    }
    return sum;
}

CCoreGraficObj* CNetzManager::GetStr(const CKyxObjArr* Parent, int32_t StrNum)
{
    const int list = StrMngrList(Parent);
    if (list >= 0 && StrNum >= 1) {
        int32_t n = StrNum;
        for (uint16_t typ : mStrMngrs[size_t(list)]) {
            if (typ == 0)
                break;
            CKyxObjArr* mngr = Obj(typ);
            if (n <= mngr->Count())
                return mngr->GetObj(n);
            n -= mngr->Count();
        }
    }
    if (list >= 0)
        InternalError("Illegeal StrNum", StrNum, kSrc, __LINE__);
    return Obj(LEIMNGR)->GetObj(0);
}

int32_t CNetzManager::KnoDepCount()
{
    int32_t sum = 0;
    for (int i = 1; i <= mMaxObj; ++i)
        if (mObjects[size_t(i)] && mObjects[size_t(i)]->IsKnoDependent())
            sum += mObjects[size_t(i)]->Count();
    return sum;
}

CCoreGraficObj* CNetzManager::GetKnoDep(int32_t N)
{
    int32_t n = N;
    for (int i = 1; i <= mMaxObj && n >= 1; ++i) {
        CKyxObjArr* mngr = mObjects[size_t(i)];
        if (!mngr || !mngr->IsKnoDependent())
            continue;
        if (n <= mngr->Count())
            return mngr->GetObj(n);
        n -= mngr->Count();
    }
    InternalError("Illegeal KnoDepNum", N, kSrc, __LINE__);
    return Obj(ABNMNGR)->GetObj(0);
}

int CNetzManager::NeedsDBWrite(uint16_t Typ)
{
    CKyxObjArr* mngr = Obj(Typ);
    if (!mngr || !mngr->HasDB() || !mngr->mDB || !mngr->mDB->HasFile() || !mngr->mDB->IsCacheUsed())
        return 0;
    return mngr->DataInMem() || mngr->mDB->GetCachingMode() == CACHE_FULL ? 1 : 0;
}

int32_t CNetzManager::MarkDBMngrs()
{
    int32_t sum = 0;
    for (int i = 1; i <= mMaxObj; ++i)
        if (mObjects[size_t(i)])
            mObjects[size_t(i)]->mFlags &= ~OBJARR_NEEDED;
    for (int i = 1; i <= mMaxObj; ++i) {
        CKyxObjArr* mngr = mObjects[size_t(i)];
        if (!mngr || !mngr->Desc() || !mngr->Desc()->LowMemSkip() || !mngr->HasDB() || !mngr->mDB ||
            !mngr->mDB->HasFile() || mngr->DataInMem())
            continue;
        mngr->mFlags |= OBJARR_NEEDED;
        sum += mngr->RecCount();
    }
    return sum;
}
