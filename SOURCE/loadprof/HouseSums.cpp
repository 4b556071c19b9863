// The house sums of the meters' pass, bound to the house table's columns.
#include "SOURCE/loadprof/HouseSums.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/loadprof/ConsumptionValues.h"
#include "SOURCE/loadprof/ElementTables.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <utility>

template <class T>
void CHouseSums::Column<T>::Bind(CKyxDbObj* Db, const char* Name, int32_t Count)
{
    mCol = Db->FldNo(Name);
    if (mCol > 0 && mView.Bind(Db, mCol, Name) == 0 && mView.mCount >= Count) {
        std::fill(mView.mData, mView.mData + Count, T{});
        return;
    }
    // One entry more than the houses, so that an empty table still has an
    // address to hand out.
    mOwn.assign(size_t(Count) + 1, T{});
    mView = CArrAcc<T>{Name, mOwn.data(), Count};
}

int CHouseSums::Bind(bool Electric)
{
    CKyxObjArr* arr = ElementArr(HAUMNGR);
    mDb = arr ? arr->DB() : nullptr;
    if (!mDb || mDb->FldNo("MENGE") <= 0) {
        AssertFailed("hauzuflu", "..\\SOURCE\\ABVERPASS", __LINE__);
        return -1;
    }
    mCount = mDb->RecCount();
    mElectric = Electric;
    mMenge.Bind(mDb, "MENGE", mCount);
    if (Electric) {
        mP.Bind(mDb, "PNLAST", mCount);
        mQ.Bind(mDb, "QNLAST", mCount);
        mExpoP.Bind(mDb, "EXPOP", mCount);
        mExpoQ.Bind(mDb, "EXPOQ", mCount);
        mLoads.assign(size_t(mCount), 0);
    }
    return 0;
}

void CHouseSums::Add(int32_t House, const AbConsValue& Value)
{
    if (House < 1 || House > mCount)
        return;
    if (!mElectric) {
        *mMenge.mView.At(House - 1) += float(Value.Effective());
        return;
    }
    AddPQ(Value, PQSums{mP.Data(), mQ.Data(), mExpoP.Data(), mExpoQ.Data(), mLoads.data()}, House - 1);
}

int CHouseSums::WriteBack()
{
    if (!mDb || !Exists())
        return 0;
    for (int32_t i = 0; i < mCount; ++i) {
        // The values are taken before the record is read, which may refresh
        // a cache from the file.
        std::vector<std::pair<int16_t, double>> values = {{mMenge.mCol, double(*mMenge.mView.At(i))}};
        for (Column<float>* c : {&mP, &mQ})
            if (mElectric && c->mCol > 0)
                values.emplace_back(c->mCol, double(*c->mView.At(i)));
        for (Column<int16_t>* c : {&mExpoP, &mExpoQ})
            if (mElectric && c->mCol > 0)
                values.emplace_back(c->mCol, double(*c->mView.At(i)));
        if (mDb->ReadRec(i) < 0)
            return -1;
        for (const auto& [col, value] : values)
            mDb->PutDouble(col, value);
        if (mDb->Flush() < 0)
            return -1;
    }
    return 0;
}
