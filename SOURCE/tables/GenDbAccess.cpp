// The generic table accessor: the saved copy of the current record.
#include "SOURCE/tables/GenDbAccess.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/tables/CDbObj.h"

int CGenDbAccess::SaveState()
{
    if (mSafeData) {
        AssertFailed("! mSafeData", __FILE__, __LINE__);
        return -1;
    }
    if (!mTable || mTable->RecSize() == 0)
        return -1;
    std::vector<char> rec(mTable->RecSize(), '\0');
    if (mTable->GetRecBuf(rec.data(), int(rec.size())) < 0)
        return -1;
    mSafeData = std::move(rec);
    return 0;
}

int CGenDbAccess::RestoreState()
{
    if (!mTable || !mSafeData)
        return -1;
    return mTable->SetRecBuf(mSafeData->data(), int(mSafeData->size())) < 0 ? -1 : 0;
}

int CGenDbAccess::WriteCurRec()
{
    if (!mTable || mTable->IsReadOnly())
        return -1;
    return mTable->RewriteRec() == 0 ? 0 : -1;
}
