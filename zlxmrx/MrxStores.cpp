// Transient gas simulation: entries of the time-dependent stores.
#include "zlxmrx/MrxStores.h"

#include "zlxmrx/MrxRoutines.h"

int32_t StartNormProfile(MrxData& d, const Word& name)
{
    ++d.NPROF;
    GRENZE(d, d.NPROF, LIM_NOSIX1);
    d.PROFNA[d.NPROF] = name;
    if (d.NPROF < d.NGRENZ[LIM_NOSIX1])
        d.PROFNA[d.NPROF + 1] = d.BLANK;
    return d.NPROF;
}
