// The solver's shared cells, the table of its named work arrays with the
// checked element access, and the allocation of solver work blocks.
#include "calc/CCALC/Bercom.h"

#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/GuardedMemory.h"
#include "SOURCE/base/UserMessages.h"

#include <climits>
#include <cstddef>

SolverCommon gBerCom;
CCalcArrTable gCalcArrTable;

namespace {

// The reports name this header and the lines of its two checks.
constexpr const char* kSrc = "bercom";
constexpr int kLineNeg = 123;
constexpr int kLineHigh = 124;

constexpr const char* kCalcArrNames[kCalcArrCount] = {
    "pl",     "c",      "tim",    "tem",    "iuf",      "iqu",    "lqu",    "lastq",  "typend",
    "nbat",   "qu",     "ktomessq", "tolqua", "nbatq",  "sb",     "wb",     "sbb",    "wbb",
    "sfb",    "wfb",    "val2",   "ihash2", "jhash2",   "y",      "ic",     "jc",     "mq",
    "mp",     "linelink", "ktomes", "rhok", "ltomes",   "klink2", "rkoff",  "roughlink", "roughord",
    "val",    "ihash",  "jhash",  "b",      "t",        "ipt",    "ufpt",   "lfpt",   "roword",
    "colord", "jpt",    "num",    "colfpt", "link",     "ta",     "tc"};

} // namespace

template <class T>
T* CCalcArr<T>::At(int32_t i)
{
    static T dummy{};
    // A bad index would let the run finish on scratch values; the kernel's
    // failure flag makes the completion file report the error.
    if (i < 0) {
        gBerCom.errorFlag = 1;
        ReportInternalError("i >= 0", i, mName, kSrc, kLineNeg);
        return &dummy;
    }
    if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(mCount) || !mData) {
        gBerCom.errorFlag = 1;
        ReportInternalError("i < mCount", i, mName, kSrc, kLineHigh);
        return &dummy;
    }
    return mData + i;
}

template struct CCalcArr<float>;
template struct CCalcArr<double>;
template struct CCalcArr<int32_t>;

CCalcArrTable::CCalcArrTable()
{
    int pos = 0;
    ForEach([&pos](auto& entry) {
        entry.mData = nullptr;
        entry.mCount = 0;
        entry.mName = kCalcArrNames[pos++];
    });
}

int bermalloc(void** cell, int32_t n, int32_t size, int32_t site)
{
    void* block = nullptr;
    // A guarded block records its length in 32 bits: a larger one is
    // refused like a failed allocation.
    const int64_t bytes = (int64_t{n} + 1) * size;
    if (n >= 0 && size >= 0 && bytes <= INT32_MAX - kGuardOverhead)
        _fTryAllocGuarded(&block, static_cast<size_t>(bytes));
    if (cell)
        *cell = block;
    if (!block) {
        BaseMessage("Zu wenig Speicherplatz Zeile %d\n\n", site);
        return -1;
    }
    return 0;
}

void berfree(void* block)
{
    _fTryFreeGuarded(block);
}

void FreeQualityArrays()
{
    CCalcArrTable& a = gCalcArrTable;
    // Every entry that holds a block is freed: the time field of mode 2 and
    // the temperature field are released even when their switch has been
    // turned off since the block was allocated.
    FreeCalcArr(a.pl);
    FreeCalcArr(a.iqu);
    FreeCalcArr(a.c);
    FreeCalcArr(a.tim);
    FreeCalcArr(a.tem);
    FreeCalcArr(a.lqu);
    FreeCalcArr(a.lastq);
    FreeCalcArr(a.iuf);
    FreeCalcArr(a.nbat);
    FreeCalcArr(a.nbatq);
    FreeCalcArr(a.typend);
    FreeCalcArr(a.ktomessq);
    FreeCalcArr(a.tolqua);
    FreeCalcArr(a.sb);
    FreeCalcArr(a.wb);
    FreeCalcArr(a.sbb);
    FreeCalcArr(a.wbb);
    FreeCalcArr(a.sfb);
    FreeCalcArr(a.wfb);
}
