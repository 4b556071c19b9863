// Transient gas simulation: the run-parameter defaults of a calculation
// case and the reset of the input (SNELOS).
#include "zlxmrx/MrxDefaults.h"

#include "zlxmrx/MrxRoutines.h"

#include <algorithm>

namespace {

void SetGasDefaults(MrxData& d)
{
    d.PATM = DEF_PATM;
    d.RHON = DEF_RHON;
    d.AKOM = DEF_AKOM;
    d.BKOM = DEF_BKOM;
    d.ETA = DEF_ETA;
    d.TEMP = DEF_TEMP;
    d.CALO = DEF_CALO;
    d.H2 = DEF_H2;
    d.C2 = DEF_C2;
    d.N2 = DEF_N2;
    d.KFAK = 0;
}

void SetCalculationDefaults(MrxData& d)
{
    d.TEND = DEF_TEND;
    d.DELX = DEF_DELX;
    d.DELT = DEF_DELT;
    d.DTMI = 0;
    d.ZEPS = DEF_ZEPS;
    d.ITER = DEF_ITER;
    d.PIVO = DEF_PIVO;
    d.MYBE = 0;
    d.MYKO = 0;
    d.MYNE = DEF_MYNE;
    d.DREP = 0;
    d.KLAM = 0;
    d.KNPV = 0;
    d.KANF = DEF_KANF;
}

// Converts the defaults into the units held: Pa, K, s, Pa s, 1/Pa.
void ConvertDefaults(MrxData& d)
{
    d.ETA *= ETA_FACTOR;
    d.TEMP += CELSIUS_TO_K;
    d.BKOM *= BKOM_FACTOR;
    d.RTGAS = RT_NORM / d.RHON * d.TEMP;
    d.PATM *= BAR_TO_PA;
    d.ZEPS *= BAR_TO_PA;
}

void SetTimeLoopValues(MrxData& d)
{
    d.FAKNPV = 100.0f / 24.0f;
    d.NDTFAK = MRX_NDTFAK;
    for (int32_t i = 1; i <= MRX_NDTFAK; ++i) {
        if (i == 1)
            d.DTFAK[i] = 1.0f / 30.0f;
        else if (i == 2)
            d.DTFAK[i] = 1.0f / 20.0f;
        else if (i <= 7)
            d.DTFAK[i] = 1.0f / 12.0f;
        else if (i <= 12)
            d.DTFAK[i] = 0.1f;
        else
            d.DTFAK[i] = 0.25f;
    }
    d.DTPROF = DEF_DTPROF;
}

} // namespace

void SetDefaults(MrxData& d)
{
    SetGasDefaults(d);
    SetCalculationDefaults(d);
    ConvertDefaults(d);
    d.PMINDF = DEF_PMINDF;
    d.PMAXDF = DEF_PMAXDF;
    d.QUNBEG = DEF_QUNBEG;
    d.TSTNEU = 0;
    d.PSMIN = d.PATM + d.PATM;
    SetTimeLoopValues(d);
    SNELOS(d);
    d.NOMI = 0;
}

void SNELOS(MrxData& d)
{
    // The errors of the case that ends stay in the run's final status.
    d.NFEHLG += d.NFEHL;
    d.NFEHL = 0;
    d.KBLOCK = 0;
    d.NELGRP.fill(0);
    d.NKGRP.fill(0);
    d.IBA = 0;
    d.IANFDA = d.ISIMST = d.IREDFL = d.ITOPO = 0;
    d.NROHR = d.NKNOT = d.NELEM = d.NPROF = d.NOMI = 0;
    d.NMATZ = d.NZERZ = d.NWFU = d.NIFU = 0;
    d.NGRFLG.fill(0);
    d.NBAZAE.fill(0);
    const auto nodes = static_cast<size_t>(d.NGRENZ[LIM_NKMAX1]) + 1;
    std::fill_n(d.IPROF.begin(), nodes, 0);
    std::fill_n(d.KNZFKT.begin(), nodes, 0);
    std::fill_n(d.PMIN.begin(), nodes, d.PMINDF);
    std::fill_n(d.PMAX.begin(), nodes, d.PMAXDF);
    const auto feeds = static_cast<size_t>(d.NGRENZ[LIM_NSMAX1]) + 1;
    std::fill_n(d.SPQMAX.begin(), feeds, d.QUNBEG);
    std::fill_n(d.SPQMIN.begin(), feeds, 0.0f);
    std::fill_n(d.SPPHIN.begin(), feeds, d.PMAXDF);
    std::fill_n(d.SPPVOR.begin(), feeds, d.PATM);
    d.INETZ = d.IPVL = d.IQVL = d.IRKV = 0;
    d.NKOMPG = 0;
    d.IANFZU = 0;
    d.HREF = 0;
    d.IREFH = 0;
    std::fill_n(d.KHOEH.begin(), nodes, 0);
    std::fill_n(d.HGEO.begin(), nodes, 0.0f);
    const auto pipes = static_cast<size_t>(d.NGRENZ[LIM_NRMAX1]) + 1;
    std::fill_n(d.RSTEIG.begin(), pipes, 0.0f);
}
