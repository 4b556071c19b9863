// Transient gas simulation: the kernel MRXKER71, which runs the phases in
// their order: start-up, defaults, card loop, program end, common end.
#include "zlxmrx/MrxKernel.h"

#include "zlxmrx/MrxDefaults.h"

#include "calc/CCALC/F77Units.h"

#include <memory>

MrxData::MrxData()
    : KNAME(NKMAX1 + 1), PMIN(NKMAX1 + 1), PMAX(NKMAX1 + 1), HGEO(NKMAX1 + 1),
      KNZFKT(NKMAX1 + 1), IPROF(NKMAX1 + 1), KHOEH(NKMAX1 + 1), SPPHIN(NSMAX1 + 1),
      SPQMAX(NSMAX1 + 1), SPQMIN(NSMAX1 + 1), SPPVOR(NSMAX1 + 1), SPTYP(NSMAX1 + 1),
      RSTEIG(NRMAX1 + 1), RKNA(NRMAX1 + 1), RKNE(NRMAX1 + 1),
      ROHDAT(5 * NRMAX1 + 1), PROFNA(NOSIX1 + 1),
      PROFWT(24 * NOSIX1 + 1), ZFZEIG(2 * NIFUX1 + 1), ZFZEIT(NWFUX1 + 1),
      ZFWERT(NWFUX1 + 1), QPROF(24 * NOMIX1 + 1),
      ELANF(NEMAX1 + 1), ELEND(NEMAX1 + 1), ELQMIN(NEMAX1 + 1), ELQMAX(NEMAX1 + 1),
      ELPHIN(NEMAX1 + 1), ELPVOR(NEMAX1 + 1), ELDPMN(NEMAX1 + 1), ELTYP(NEMAX1 + 1),
      ELRUEK(NEMAX1 + 1), ROKN(2 * NRMAX1 + 1), ELKN(2 * NEMAX1 + 1), KNELEM(NKMAX1 + 1),
      KNROHR((NZMAX1 + 1) * NKMAX1 + 1), KNFOLG(NKMAX1 + 1)
{
}

namespace {

// The phases from the defaults to the program end.
void RunCards(MrxData& d, MrxCardFile& cards, const MrxClock& clock)
{
    MrxNext next = MrxNext::Defaults;
    while (next == MrxNext::Defaults) {
        SetDefaults(d);
        next = CardLoop(d, cards);
    }
    if (next == MrxNext::ProgramEnd)
        ProgramEnd(d, clock);
}

} // namespace

int MRXKER71(const MrxClock& clock)
{
    auto d = std::make_unique<MrxData>();
    MrxCardFile cards;
    try {
        if (StartUp(*d, cards, clock))
            RunCards(*d, cards, clock);
    } catch (const FcrtFatalError&) {
        // The run time has reported its error and closed the files; the
        // run still ends as failed, with the error file.
        ++d->NFEHL;
    }
    return CommonEnd(*d);
}
