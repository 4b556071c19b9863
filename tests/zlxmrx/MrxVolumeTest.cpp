// The pipe volume balance: against the gas content the solution step keeps
// for the same solved state, against the closed-form line pack of a uniform
// pressure with a compressibility that is not 1, and its edge cases.
#include "MrxFixture.h"
#include "MrxStepDriver.h"

#include "zlxmrx/MrxVolume.h"

namespace {

using zlxtest::BuildNetwork;
using zlxtest::StepNet;

class MrxVolumeTest : public zlxtest::MrxRunFixture {
protected:
    void SetUp() override
    {
        MrxRunFixture::SetUp();
        d = Started();
        SetDefaults(*d);
    }
    void TearDown() override
    {
        std::fflush(stdout);
        (void)CommonEnd(*d);
        MrxRunFixture::TearDown();
    }
    float Voluber(const StepNet& net)
    {
        return VOLUBER(*d, net.PKN, d->ROKN, d->ROHDAT);
    }
    std::unique_ptr<MrxData> d;
    MrxStep s;
};

// A meshed network solved to its steady state and one step after an
// off-take rise: the balance gives the step's own gas content each time.
TEST_F(MrxVolumeTest, EqualsTheStepsGasContentForTheSameState)
{
    d->BKOM = -2.0e-8f;
    BuildNetwork(*d, 4, {{1, 2, 0.4f, 8000, 1e-4f}, {2, 3, 0.3f, 6000, 1e-4f},
                         {2, 4, 0.25f, 5000, 1e-4f}, {3, 4, 0.2f, 4000, 1e-4f}});
    StepNet net(*d);
    net.KNKODE = {0, 10, 1, 1, 1, 0};
    net.KNSOLL = {0, 40e5f, 0.0f, -3.0f, -5.0f, 0};
    net.PKN = {0, 40e5f, 40e5f, 40e5f, 40e5f, 0};
    ASSERT_EQ(zlxtest::Steady(*d, s, net), 0);
    ASSERT_LT(net.PKN[4], 39.9e5f);  // the pressures differ along the pipes
    EXPECT_NEAR(Voluber(net), s.VOLNET, 1e-6 * s.VOLNET);
    ASSERT_EQ(zlxtest::StartTimeLoop(*d, s, net), 0);
    net.KNSOLL[4] = -9.0f;
    ASSERT_EQ(zlxtest::TimeStep(*d, s, net, d->DELT, -2), 0);
    EXPECT_NEAR(Voluber(net), s.VOLNET, 1e-6 * s.VOLNET);
}

// Two pipes at one pressure p hold p V T0 / (Z p0 T) each, with the linear
// law's Z = AKOM + BKOM 2p at twice the mean pressure.
TEST_F(MrxVolumeTest, UniformPressureGivesTheClosedFormLinePack)
{
    d->AKOM = 1.0f;
    d->BKOM = -1.5e-8f;
    BuildNetwork(*d, 3, {{1, 2, 0.5f, 12000, 1e-4f}, {2, 3, 0.2f, 3000, 1e-4f}});
    const double p = 25e5, pi = 3.14159265358979;
    const double volume = 0.25 * 0.25 * pi * 12000 + 0.1 * 0.1 * pi * 3000;
    const double z = 1.0 + double(d->BKOM) * 2 * p;
    const double expected = p * volume * 273.15 / (z * 1.01325e5 * d->TEMP);
    const std::vector<float> pk = {0, float(p), float(p), float(p)};
    EXPECT_NEAR(VOLUBER(*d, pk, d->ROKN, d->ROHDAT), expected, 1e-5 * expected);
}

// No pipes, a gas temperature of 0 K, a pipe without pressure: no content,
// and no message for the pipe without pressure.
TEST_F(MrxVolumeTest, EdgeCasesGiveNoContent)
{
    d->AKOM = 1.0f;
    d->BKOM = 0.0f;
    BuildNetwork(*d, 3, {{1, 2, 0.5f, 1000, 1e-4f}, {2, 3, 0.5f, 1000, 1e-4f}});
    // Only the pipe from node 2 (0 Pa) to node 3 holds gas, at the mean
    // pressure 2/3 of 20 bar.
    const std::vector<float> pk = {0, 0.0f, 0.0f, 20e5f};
    const double expected = 2.0 / 3.0 * 20e5 * 0.25 * 0.25 * 3.14159265358979 * 1000 * 273.15 /
                            (1.01325e5 * d->TEMP);
    EXPECT_NEAR(VOLUBER(*d, pk, d->ROKN, d->ROHDAT), expected, 1e-5 * expected);
    const std::vector<float> uniform = {0, 20e5f, 20e5f, 20e5f};
    d->TEMP = 0.0f;
    EXPECT_EQ(VOLUBER(*d, uniform, d->ROKN, d->ROHDAT), 0.0f);
    d->NROHR = 0;
    EXPECT_EQ(VOLUBER(*d, uniform, d->ROKN, d->ROHDAT), 0.0f);
    std::fflush(stdout);
    EXPECT_FALSE(zlxtest::Contains(Read("MEROXA.LOG"), "PM gleich Null"));
}

} // namespace
