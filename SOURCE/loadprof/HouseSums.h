// The sums of the houses during the meters' pass: the inflow (house
// column MENGE) and, in electric networks, the active and reactive loads
// with their common exponents (PNLAST, QNLAST, EXPOP, EXPOQ). Each sum is
// a view on the column's cache when the house table keeps one, else on a
// copy of the run's own; at the end every sum is written into its column.
#pragma once

#include "SOURCE/calcctl/AbPtr.h"
#include "calc/CCALC/KyxArrAc.h"

#include <cstdint>
#include <vector>

class CKyxDbObj;

class CHouseSums {
public:
    // Binds and clears the sums: 0, or -1 (internal error "hauzuflu") when
    // the house table lacks MENGE.
    int Bind(bool Electric);
    bool Exists() const { return mMenge.mCol > 0; }
    int32_t Count() const { return mCount; }
    // Adds a meter's value to house House (1 .. Count()): to the inflow,
    // or in electric networks to the P and Q sums.
    void Add(int32_t House, const AbConsValue& Value);
    float Inflow(int32_t House) { return *mMenge.mView.At(House - 1); }
    // The sums into the house table: 0, or -1 when a record cannot be
    // written.
    int WriteBack();

private:
    template <class T>
    struct Column {
        int16_t mCol = 0;
        CArrAcc<T> mView;
        std::vector<T> mOwn;
        void Bind(CKyxDbObj* Db, const char* Name, int32_t Count);
        T* Data() const { return mCol > 0 ? mView.mData : nullptr; }
    };

    CKyxDbObj* mDb = nullptr;
    int32_t mCount = 0;
    bool mElectric = false;
    Column<float> mMenge, mP, mQ;
    Column<int16_t> mExpoP, mExpoQ;
    std::vector<int16_t> mLoads;
};
