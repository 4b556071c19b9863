// The work arrays that the work record owns for one run.
#include "SOURCE/base/GuardedMemory.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcctl/CalcObjTable.h"
#include "SOURCE/calcrun/CalcRunState.h"

namespace {

// One zero-filled block for Arr; a block of 0 bytes or less becomes 1 byte
// in FarAlloc. 0, or -1 (reported by FarAlloc).
template <class T>
int AllocOne(T*& Arr, void*& Handle, int64_t Bytes)
{
    void* data = Arr;
    if (!FarAlloc(data, Handle, Bytes))
        return -1;
    Arr = static_cast<T*>(data);
    return 0;
}

template <class T>
void FreeOne(T*& Arr, void*& Handle)
{
    void* data = Arr;
    FarFree(data, Handle);
    Arr = nullptr;
}

} // namespace

int AllocCalcArrays(CCalcData& Cd, int32_t N)
{
    CCalcDataHandles& h = Cd.mHandles;
    const int64_t n = N;
    const int64_t reg = Cd.lreg;
    const int64_t nodes = Cd.nkmax;
    const int64_t links = Cd.lmax;
    const int64_t points = CalcMngrCount(MEASUREPOINTSMNGR);
    if (AllocOne(Cd.isnum, h.isnum, 2 * n) || AllocOne(Cd.sni, h.sni, 2 * n) || AllocOne(Cd.sni2, h.sni2, 2 * n)
        || AllocOne(Cd.fl, h.fl, 4 * n) || AllocOne(Cd.rol, h.rol, 4 * n) || AllocOne(Cd.dr, h.dr, 4 * n)
        || AllocOne(Cd.rh, h.rh, 4 * n) || AllocOne(Cd.psoll, h.psoll, 4 * reg + 4)
        || AllocOne(Cd.qsoll, h.qsoll, 4 * reg + 4) || AllocOne(Cd.regtol, h.regtol, 4 * reg + 4)
        || AllocOne(Cd.iknum, h.iknum, 2 * nodes + 2) || AllocOne(Cd.kni, h.kni, 2 * nodes + 2)
        || AllocOne(Cd.kni2, h.kni2, 2 * nodes + 2) || AllocOne(Cd.ze, h.ze, 4 * n)
        || AllocOne(Cd.wdz, h.wdz, 4 * n) || AllocOne(Cd.nodewk1, h.nodewk1, 4 * nodes + 4)
        || AllocOne(Cd.nodewk2, h.nodewk2, 4 * nodes + 4) || AllocOne(Cd.linkwk1, h.linkwk1, 4 * n)
        || AllocOne(Cd.lkond, h.lkond, 4 * n) || AllocOne(Cd.mpage, h.mpage, 4 * points)
        || AllocOne(Cd.mpstate, h.mpstate, 2 * points) || AllocOne(Cd.gh, h.gh, 4 * nodes + 4)
        || AllocOne(Cd.q0, h.q0, 4 * links + 4))
        return -1;
    if (!gCalcRunState.Optimise) {
        Cd.opttyp = nullptr;
        h.opttyp = nullptr;
        return 0;
    }
    if (AllocOne(Cd.opttyp, h.opttyp, 2 * links + 2) || AllocOne(Cd.optval, h.optval, 4 * links + 4))
        return -1;
    return 0;
}

void FreeCalcArrays(CCalcData& Cd)
{
    CCalcDataHandles& h = Cd.mHandles;
    FreeOne(Cd.isnum, h.isnum);
    FreeOne(Cd.sni, h.sni);
    FreeOne(Cd.sni2, h.sni2);
    FreeOne(Cd.fl, h.fl);
    FreeOne(Cd.rol, h.rol);
    FreeOne(Cd.dr, h.dr);
    FreeOne(Cd.rh, h.rh);
    FreeOne(Cd.psoll, h.psoll);
    FreeOne(Cd.qsoll, h.qsoll);
    FreeOne(Cd.regtol, h.regtol);
    FreeOne(Cd.iknum, h.iknum);
    FreeOne(Cd.kni, h.kni);
    FreeOne(Cd.kni2, h.kni2);
    FreeOne(Cd.ze, h.ze);
    FreeOne(Cd.wdz, h.wdz);
    FreeOne(Cd.nodewk1, h.nodewk1);
    FreeOne(Cd.nodewk2, h.nodewk2);
    FreeOne(Cd.linkwk1, h.linkwk1);
    FreeOne(Cd.lkond, h.lkond);
    FreeOne(Cd.mpage, h.mpage);
    FreeOne(Cd.mpstate, h.mpstate);
    FreeOne(Cd.gh, h.gh);
    FreeOne(Cd.q0, h.q0);
    FreeOne(Cd.opttyp, h.opttyp);
    FreeOne(Cd.optval, h.optval);
}
