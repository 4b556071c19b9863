// The solver's work arrays: one global table of 52 named arrays, each with
// its element data, its element count and its name, and a checked accessor
// that answers a bad index with a report naming the array and a scratch
// cell instead of touching foreign memory. The kernel allocates the entries
// at the start of a run and releases them at its end; the quality-tracking
// block lives across the steps of a time-dependent series.
//
// The state-estimation routines take the whole table and address entries
// by their position, so the order of the members below is fixed.
#pragma once

#include <cstdint>

// Allocates a zero-filled guarded block of (n + 1) elements of `size`
// bytes into *cell: 0, or -1 with *cell null after the note "Zu wenig
// Speicherplatz Zeile <site>". A negative count or size is refused the same
// way. The count of an entry is the caller's.
int bermalloc(void** cell, int32_t n, int32_t size, int32_t site);
// Releases a block of bermalloc (nothing for null).
void berfree(void* block);

template <class T>
struct CCalcArr {
    T* mData = nullptr;
    int32_t mCount = 0;
    const char* mName = "";

    // The address of element i (0-based), or of this member's scratch cell
    // after an internal-error report naming the array.
    T* At(int32_t i);
};

extern template struct CCalcArr<float>;
extern template struct CCalcArr<double>;
extern template struct CCalcArr<int32_t>;

// Allocates the entry's block for `count` elements (one spare) and sets
// the count; 0, or -1 with the entry left empty (count 0).
template <class T>
int AllocCalcArr(CCalcArr<T>& entry, int32_t count, int32_t line)
{
    void* block = nullptr;
    const int rc = bermalloc(&block, count, static_cast<int32_t>(sizeof(T)), line);
    entry.mData = static_cast<T*>(block);
    entry.mCount = rc == 0 ? count : 0;
    return rc;
}

// Releases the entry's block and sets its count to 0.
template <class T>
void FreeCalcArr(CCalcArr<T>& entry)
{
    berfree(entry.mData);
    entry.mData = nullptr;
    entry.mCount = 0;
}

struct CCalcArrTable {
    CCalcArrTable();
    CCalcArrTable(const CCalcArrTable&) = delete;
    CCalcArrTable& operator=(const CCalcArrTable&) = delete;

    // Quality tracking.
    CCalcArr<float> pl;
    CCalcArr<float> c;
    CCalcArr<double> tim;
    CCalcArr<float> tem;
    CCalcArr<int32_t> iuf;
    CCalcArr<int32_t> iqu;
    CCalcArr<int32_t> lqu;
    CCalcArr<int32_t> lastq;
    CCalcArr<int32_t> typend;
    CCalcArr<int32_t> nbat;
    CCalcArr<int32_t> qu;
    CCalcArr<int32_t> ktomessq;
    CCalcArr<float> tolqua;
    CCalcArr<int32_t> nbatq;
    CCalcArr<float> sb;
    CCalcArr<float> wb;
    CCalcArr<float> sbb;
    CCalcArr<float> wbb;
    CCalcArr<float> sfb;
    CCalcArr<float> wfb;
    // State estimation.
    CCalcArr<double> val2;
    CCalcArr<int32_t> ihash2;
    CCalcArr<int32_t> jhash2;
    CCalcArr<double> y;
    CCalcArr<int32_t> ic;
    CCalcArr<int32_t> jc;
    CCalcArr<float> mq;
    CCalcArr<float> mp;
    CCalcArr<int32_t> linelink;
    CCalcArr<int32_t> ktomes;
    CCalcArr<double> rhok;
    CCalcArr<int32_t> ltomes;
    CCalcArr<int32_t> klink2;
    CCalcArr<float> rkoff;
    CCalcArr<int32_t> roughlink;
    CCalcArr<int32_t> roughord;
    // Sparse solver.
    CCalcArr<double> val;
    CCalcArr<int32_t> ihash;
    CCalcArr<int32_t> jhash;
    CCalcArr<double> b;
    CCalcArr<double> t;
    CCalcArr<int32_t> ipt;
    CCalcArr<int32_t> ufpt;
    CCalcArr<int32_t> lfpt;
    CCalcArr<int32_t> roword;
    CCalcArr<int32_t> colord;
    CCalcArr<int32_t> jpt;
    CCalcArr<int32_t> num;
    CCalcArr<int32_t> colfpt;
    CCalcArr<int32_t> link;
    CCalcArr<int32_t> ta;
    CCalcArr<int32_t> tc;

    // Calls f(entry) for every entry in table order.
    template <class F>
    void ForEach(F&& f)
    {
        f(pl), f(c), f(tim), f(tem), f(iuf), f(iqu), f(lqu), f(lastq), f(typend), f(nbat), f(qu),
            f(ktomessq), f(tolqua), f(nbatq), f(sb), f(wb), f(sbb), f(wbb), f(sfb), f(wfb);
        f(val2), f(ihash2), f(jhash2), f(y), f(ic), f(jc), f(mq), f(mp), f(linelink), f(ktomes),
            f(rhok), f(ltomes), f(klink2), f(rkoff), f(roughlink), f(roughord);
        f(val), f(ihash), f(jhash), f(b), f(t), f(ipt), f(ufpt), f(lfpt), f(roword), f(colord),
            f(jpt), f(num), f(colfpt), f(link), f(ta), f(tc);
    }
};

inline constexpr int kCalcArrCount = 52;

// The one table of the program.
extern CCalcArrTable gCalcArrTable;

// Releases the quality block (every entry of it that holds a block) and
// sets the counts of its entries to 0.
void FreeQualityArrays();
