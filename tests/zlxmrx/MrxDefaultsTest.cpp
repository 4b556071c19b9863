// The run-parameter defaults of a calculation case, held in the units the
// solver works in, and the reset of the input tables.
#include "zlxmrx/MrxDefaults.h"

#include "zlxmrx/MrxBlocks.h"
#include "zlxmrx/MrxRoutines.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<MrxData> Defaulted()
{
    auto d = std::make_unique<MrxData>();
    for (int k = 1; k <= MRX_LIMIT_COUNT; ++k)
        d->NGRENZ[k] = MRX_LIMITS[k].value;
    SetDefaults(*d);
    return d;
}

TEST(MrxDefaults, GasAndCalculationDataInTheUnitsHeld)
{
    const auto d = Defaulted();
    EXPECT_FLOAT_EQ(d->PATM, 100000.0f);
    EXPECT_FLOAT_EQ(d->RHON, 0.84f);
    EXPECT_FLOAT_EQ(d->AKOM, 1.00216f);
    EXPECT_FLOAT_EQ(d->BKOM, -1.08e-8f);
    EXPECT_FLOAT_EQ(d->TEMP, 285.15f);
    EXPECT_FLOAT_EQ(d->ETA, 1.1e-5f);
    EXPECT_FLOAT_EQ(d->RTGAS, 370.95f / 0.84f * 285.15f);
    EXPECT_NEAR(d->RTGAS, 1.26e5, 0.01e5);
    EXPECT_EQ(d->KLAM, 0);
    EXPECT_EQ(d->KNPV, 0);
    EXPECT_EQ(d->KFAK, 0);
    EXPECT_DOUBLE_EQ(d->CALO, 10.0);
    EXPECT_DOUBLE_EQ(d->H2, 1.0);
    EXPECT_DOUBLE_EQ(d->C2, 1.5);
    EXPECT_DOUBLE_EQ(d->N2, 0.5);
    EXPECT_FLOAT_EQ(d->TEND, 86400.0f);
    EXPECT_FLOAT_EQ(d->DELX, 10000.0f);
    EXPECT_FLOAT_EQ(d->DELT, 3600.0f);
    EXPECT_FLOAT_EQ(d->DTMI, 0.0f);
    EXPECT_FLOAT_EQ(d->ZEPS, 1000.0f);
    EXPECT_EQ(d->ITER, 6);
    EXPECT_EQ(d->PIVO, 1);
    EXPECT_FLOAT_EQ(d->MYNE, 1.0f);
    EXPECT_EQ(d->KANF, 25);
    EXPECT_FLOAT_EQ(d->DREP, 0.0f);
}

TEST(MrxDefaults, FixedValuesOfTheTablesAndTheTimeLoop)
{
    const auto d = Defaulted();
    EXPECT_FLOAT_EQ(d->PMINDF, -9.0e6f);
    EXPECT_FLOAT_EQ(d->PMAXDF, 2.0e7f);
    EXPECT_FLOAT_EQ(d->QUNBEG, 1.0e10f);
    EXPECT_FLOAT_EQ(d->PSMIN, 200000.0f);
    EXPECT_FLOAT_EQ(d->TSTNEU, 0.0f);
    EXPECT_FLOAT_EQ(d->DTPROF, 10.0f);
    EXPECT_EQ(d->FAKNPV, 4.1666665f);
    EXPECT_EQ(d->NDTFAK, 16);
    const float ramp[] = {0, 1.0f / 30, 1.0f / 20, 1.0f / 12, 1.0f / 12, 1.0f / 12, 1.0f / 12,
                          1.0f / 12, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.25f, 0.25f, 0.25f, 0.25f};
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(d->DTFAK[i], ramp[i]) << i;
}

TEST(MrxDefaults, NewCaseEmptiesTheTablesAndKeepsCardNumberAndStartTime)
{
    auto d = Defaulted();
    d->NKARTE = 42;
    d->TANF = 3600;
    d->PATM = 90000;              // as a gas data card would set it
    d->NFEHL = 3;
    d->NKNOT = 5;
    d->NROHR = 4;
    d->NBAZAE[KEY_KNO] = 1;
    d->NGRFLG[LIM_NSMAX1] = 2;
    d->IBA = 7;
    d->KBLOCK = 38;
    d->PMIN[NKMAX1] = 1;
    d->SPPVOR[NSMAX1] = 1;
    d->RSTEIG[NRMAX1] = 0.5f;
    d->INETZ = 1;
    SetDefaults(*d);
    EXPECT_EQ(d->NKARTE, 42);
    EXPECT_FLOAT_EQ(d->TANF, 3600.0f);
    EXPECT_FLOAT_EQ(d->PATM, 100000.0f);
    EXPECT_FLOAT_EQ(d->PSMIN, 200000.0f);
    EXPECT_EQ(d->NFEHL, 0);
    EXPECT_EQ(d->NFEHLG, 3);      // the ended case's errors stay in the run's status
    EXPECT_EQ(d->NKNOT, 0);
    EXPECT_EQ(d->NROHR, 0);
    EXPECT_EQ(d->NBAZAE[KEY_KNO], 0);
    EXPECT_EQ(d->NGRFLG[LIM_NSMAX1], 0);
    EXPECT_EQ(d->IBA, 0);
    EXPECT_EQ(d->KBLOCK, 0);
    EXPECT_EQ(d->INETZ, 0);
    EXPECT_FLOAT_EQ(d->PMIN[NKMAX1], -9.0e6f);
    EXPECT_FLOAT_EQ(d->PMAX[1], 2.0e7f);
    EXPECT_FLOAT_EQ(d->SPQMAX[NSMAX1], 1.0e10f);
    EXPECT_FLOAT_EQ(d->SPPHIN[1], 2.0e7f);
    EXPECT_FLOAT_EQ(d->SPPVOR[NSMAX1], 100000.0f);
    EXPECT_FLOAT_EQ(d->RSTEIG[NRMAX1], 0.0f);
}

// A node a node card gave the atmospheric pressure as lower limit, and a
// feed slot a card set, hold their presets again after the reset.
TEST(MrxDefaults, ResetGivesNewNodesAndFeedSlotsTheirPresets)
{
    auto d = Defaulted();
    SVORBE(*d, d->BLANK, d->PLUS, d->MINUS);
    NodeCard(*d, Word("A"), Word("S"));
    d->SPQMAX[1] = 5;
    d->SPQMIN[1] = 6;
    d->SPPHIN[1] = 7;
    d->SPPVOR[1] = 8;
    d->NGRFLG[LIM_NKMAX1] = 1;
    d->NFEHL = 1;
    SetDefaults(*d);
    EXPECT_EQ(d->NFEHL, 0);
    EXPECT_EQ(d->NGRFLG[LIM_NKMAX1], 0);
    PipeCard(*d, Word("A"), Word("B"), 500, 1000, 0.1f);
    EXPECT_EQ(d->NKNOT, 2);
    EXPECT_EQ(d->NKGRP[2], 2);
    EXPECT_FLOAT_EQ(d->PMIN[1], -9.0e6f);
    EXPECT_FLOAT_EQ(d->PMAX[1], 2.0e7f);
    EXPECT_FLOAT_EQ(d->SPQMAX[1], 1.0e10f);
    EXPECT_FLOAT_EQ(d->SPQMIN[1], 0.0f);
    EXPECT_FLOAT_EQ(d->SPPHIN[1], 2.0e7f);
    EXPECT_FLOAT_EQ(d->SPPVOR[1], 1.0e5f);
}

} // namespace
