// Transient gas simulation: the kernel MRXKER71, which runs the phases in
// their order: start-up, defaults, card loop, program end, common end.
#include "zlxmrx/MrxKernel.h"

#include "zlxmrx/MrxDefaults.h"

#include <memory>

MrxData::MrxData()
    : KNAME(NKMAX1 + 1), PMIN(NKMAX1 + 1), PMAX(NKMAX1 + 1), HGEO(NKMAX1 + 1),
      KNZFKT(NKMAX1 + 1), IPROF(NKMAX1 + 1), KHOEH(NKMAX1 + 1), SPPHIN(NSMAX1 + 1),
      SPQMAX(NSMAX1 + 1), SPQMIN(NSMAX1 + 1), SPPVOR(NSMAX1 + 1), SPTYP(NSMAX1 + 1),
      RSTEIG(NRMAX1 + 1), NPNAM(NOSIX1 + 1)
{
}

int MRXKER71(const MrxClock& clock)
{
    auto d = std::make_unique<MrxData>();
    MrxCardFile cards;
    if (!StartUp(*d, cards, clock))
        return CommonEnd(*d);
    MrxNext next = MrxNext::Defaults;
    while (next == MrxNext::Defaults) {
        SetDefaults(*d);
        next = CardLoop(*d, cards);
    }
    if (next == MrxNext::ProgramEnd)
        ProgramEnd(*d, clock);
    return CommonEnd(*d);
}
