// The pressure references of a sub-network and the balance of its
// measured feeds and offtakes.
#include "calc/CCALC/BerSE.h"
#include "tests/ccalc/SEFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zlxtest {
namespace {

// Feed link 1 (1 -> 2), pipe 2 (2 -> 3), offtakes 3 (3 -> 4) and 4 (3 -> 5);
// stations 1, 2 and 3 on links 1, 3 and 4.
class BerSEBalanceTest : public SEFixture {
protected:
    void SetUp() override
    {
        SEFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(Arrays(5, 4));
        gBerCom.qbaltol = 0.1;
    }

    // Station i on link `link`, faulty and adjustable when cap > 0.
    void Flow(int32_t i, int32_t link, float v, float cap = 0.0f, int32_t type = 2)
    {
        st.Station(i, 'F', type, link, v);
        st.F("USEDVALUE", i) = v;
        st.F("SIGMAMESS", i) = 1.0f;
        if (cap > 0) {
            st.L("ZLXSTATUS", i) = kSEMissing;
            st.C("ADAPTION", i) = 'J';
            st.F("MAXVALUE", i) = cap;
        }
        *gCalcArrTable.ltomes.At(link - 1) = i;
    }

    void Balance()
    {
        st.Bind(cd);
        gSECells.nmess = st.count;
        LogCapture::Entries().clear();
        int32_t code = -1;
        BalanceSubnetFlows(code, s, gCalcArrTable, cd, g);
        EXPECT_EQ(code, 0);
    }

    static size_t Count(const std::string& what)
    {
        const auto& e = LogCapture::Entries();
        return static_cast<size_t>(
            std::count_if(e.begin(), e.end(), [&](const std::string& x) { return x.find(what) != std::string::npos; }));
    }

    SENet net{5, {{1, 2}, {2, 3}, {3, 4}, {3, 5}}, {0x800, 0, 4, 4}};
    SESubnet s = net.Subnet(1);
    StationTable st{3};
};

TEST_F(BerSEBalanceTest, BalancedSubnetLogsOnlyTheBalance)
{
    Flow(1, 1, 100.0f);
    Flow(2, 3, 60.0f);
    Flow(3, 4, 40.0f, 50.0f);
    Balance();
    EXPECT_EQ(Count("2/0/0 Teilnetz 1(5): Gueltige Massenmesswerte 2 von 3"), 1u);
    EXPECT_EQ(Count("2/0/0 Teilnetz 1: Feste+disp.Einsp./Abgabe: 100.0 + 0.0 / 60.0 + 40.0 t/h"), 1u);
    EXPECT_EQ(LogCapture::Entries().size(), 2u);
    EXPECT_DOUBLE_EQ(gSECells.imbalance, 0.0);
    EXPECT_FLOAT_EQ(st.F("USEDVALUE", 3), 40.0f);
}

TEST_F(BerSEBalanceTest, SurplusRaisesTheAdjustableOfftakeBySecondChoice)
{
    Flow(1, 1, 100.0f);
    Flow(2, 3, 80.0f);
    Flow(3, 4, 10.0f, 30.0f);
    g.BLNCECORR = 1;
    Balance();
    EXPECT_EQ(Count("Teilnetz 1(5): Mehrmenge 10.0 t/h, Disp.Rest = 20.0 t/h"), 1u);
    EXPECT_FLOAT_EQ(st.F("USEDVALUE", 3), 20.0f);
    EXPECT_FLOAT_EQ(st.F("USEDVALUE", 2), 80.0f);
    EXPECT_EQ(g.UNBALANCED, 1);
    EXPECT_EQ(Count("Teilnetz 1: Korrektur/Summe der disponiblen Abnehmer: 10.0 / 20.0 t/h"), 1u);
    EXPECT_EQ(Count("nicht korrigierbar"), 0u);
    EXPECT_NEAR(gSECells.imbalance, 10.0, 1e-9);
}

TEST_F(BerSEBalanceTest, SurplusWithinTheAdjustableOfftakesIsTheFirstChoice)
{
    Flow(1, 1, 100.0f);
    Flow(2, 3, 70.0f);
    Flow(3, 4, 20.0f, 40.0f); // D = 10 < DA = 20, RA = 20: fA = 0.5
    g.BLNCECORR = 1;
    Balance();
    EXPECT_EQ(g.UNBALANCED, 0);
    EXPECT_FLOAT_EQ(st.F("USEDVALUE", 3), 30.0f);
}

TEST_F(BerSEBalanceTest, NoAdjustableOfftakeValueTakesTheSecondChoice)
{
    // RA = 30 but DA = 0: the surplus cannot be a share of DA, so the
    // second choice raises the offtake towards its capacity.
    Flow(1, 1, 100.0f);
    Flow(2, 3, 80.0f);
    Flow(3, 4, 0.0f, 30.0f);
    g.BLNCECORR = 1;
    Balance();
    EXPECT_EQ(g.UNBALANCED, 1);
    EXPECT_FLOAT_EQ(st.F("USEDVALUE", 3), 20.0f);
    EXPECT_EQ(Count("nicht korrigierbar"), 0u);
}

TEST_F(BerSEBalanceTest, DeficitBeyondAllOfftakesEmptiesThem)
{
    Flow(1, 1, -5.0f);
    Flow(2, 3, 50.0f);
    Flow(3, 4, 10.0f, 10.0f);
    g.BLNCECORR = 1;
    Balance();
    EXPECT_EQ(Count("Teilnetz 1: Defizit -65.0 t/h, Disp.Abgabe = 10.0 t/h"), 1u);
    EXPECT_EQ(Count("Teilnetz 1: Defizit -5.0 t/h nicht korrigierbar"), 1u);
    EXPECT_FLOAT_EQ(st.F("USEDVALUE", 2), 0.0f);
    EXPECT_FLOAT_EQ(st.F("USEDVALUE", 3), 0.0f);
    EXPECT_EQ(g.UNBALANCED, 1);
}

TEST_F(BerSEBalanceTest, TinyRemainderIsNotReported)
{
    // With every feed lowered to 0 the rest is -(offtakes): a slightly
    // negative offtake reading leaves a remainder that no factor removes.
    struct Case {
        float offtake;
        size_t reported;
    };
    for (const Case c : {Case{-0.00005f, 0u}, Case{-0.0005f, 1u}}) {
        st = StationTable{3};
        Flow(1, 1, 100.0f);
        Flow(2, 3, c.offtake);
        Balance();
        EXPECT_EQ(Count("Teilnetz 1: Mehrmenge 0.0 t/h nicht korrigierbar"), c.reported) << c.offtake;
    }
}

TEST_F(BerSEBalanceTest, ImbalanceSpreadByVariances)
{
    Flow(1, 1, 100.0f, 0.0f, kSEClientHeatGen);
    Flow(2, 3, 90.0f);
    g.QESTIMATE = 1;
    Balance();
    EXPECT_FLOAT_EQ(st.F("USEDVALUE", 1), 95.0f);
    EXPECT_FLOAT_EQ(st.F("USEDVALUE", 2), 95.0f);
    EXPECT_EQ(Count("Teilnetz 1: Einsp./Abn. Ausgleich: -5.0 / 5.0 t/h; Summe: 95.0 / 95.0 t/h"), 1u);
    EXPECT_EQ(st.L("ZLXSTATUS", 1) & kSEBounded, 0);
}

TEST_F(BerSEBalanceTest, PressureReferences)
{
    st.Bind(cd);
    gSECells.seiter = 1;
    int32_t code = -1;
    SelectPressureReferences(code, s, gCalcArrTable, cd);
    EXPECT_EQ(code, 30);
    EXPECT_EQ(gSECells.secfail, 1);
    EXPECT_EQ(Count("Teilnetz 1(5): Nur 0 Online-Druckmesswerte"), 1u);
    EXPECT_EQ(Count("Teilnetz 1: Zu wenig Druckvorgaben"), 1u);
    // The kernel's offline mark is a reference.
    *gCalcArrTable.ktomes.At(2) = -1;
    gSECells.secfail = 0;
    SelectPressureReferences(code, s, gCalcArrTable, cd);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(gSECells.ponline, 1);
    EXPECT_EQ(gSECells.npmess, 1);
    // Supply side only: the offline presets count.
    *gCalcArrTable.ktomes.At(2) = 0;
    gSECells.supplyOnly = 1;
    for (int32_t v = 1; v <= 5; ++v)
        net.kni[v] = 0x80;
    net.kni[1] |= 0x1;
    net.kni[4] |= 0x2;
    LogCapture::Entries().clear();
    SelectPressureReferences(code, s, gCalcArrTable, cd);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(gSECells.ponline, 0);
    EXPECT_EQ(gSECells.npmess, 1);
    EXPECT_EQ(gSECells.nqest, 1);
    EXPECT_EQ(Count("Teilnetz 1: Offline-Druckvorgaben benutzt"), 1u);
}

} // namespace
} // namespace zlxtest
