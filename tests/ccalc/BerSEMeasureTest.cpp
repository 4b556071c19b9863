// The measured values of the state estimation: status bits and their
// messages, the value in use, the attachment to nodes and links, the
// standard deviations and the counters.
#include "calc/CCALC/BerSE.h"
#include "tests/ccalc/SEFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zlxtest {
namespace {

class BerSEMeasureTest : public SEFixture {
protected:
    void SetUp() override
    {
        SEFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(Arrays(10, 10));
        gBerCom.limPMax = 16.0;
        gBerCom.limX5 = 1000.0;
        gBerCom.limTMax = 150.0 + 273.15;
    }

    void Prepare(StationTable& st, bool online = false)
    {
        st.Bind(cd);
        for (int32_t i = 0; i < 10; ++i)
            *gCalcArrTable.ktomes.At(i) = *gCalcArrTable.ltomes.At(i) = 0;
        LogCapture::Entries().clear();
        int32_t code = -1;
        PrepareMeasurements(code, nullptr, 10, 10, gCalcArrTable, cd, g, online);
        EXPECT_EQ(code, 0);
    }

    static size_t Count(const std::string& what)
    {
        const auto& e = LogCapture::Entries();
        return static_cast<size_t>(
            std::count_if(e.begin(), e.end(), [&](const std::string& s) { return s.find(what) != std::string::npos; }));
    }
};

TEST_F(BerSEMeasureTest, IgnoredStationLeavesNoTraceAndCountsNothing)
{
    StationTable st(1);
    st.Station(1, 'P', 1, 2, 0.0f);
    st.mpstate[0] = 1;
    Prepare(st);
    EXPECT_EQ(g.MPNTSALL, 0);
    EXPECT_EQ(g.MPNTSALLP, 0);
    EXPECT_EQ(st.L("ZLXSTATUS", 1), 0);
    // Only the summary line of the call.
    ASSERT_EQ(LogCapture::Entries().size(), 1u);
    EXPECT_NE(LogCapture::Entries()[0].find("P:0/0 T:0/0 F:0/0"), std::string::npos);
}

TEST_F(BerSEMeasureTest, PressureLimitArisesOnceAndClears)
{
    StationTable st(1);
    st.Station(1, 'P', 1, 2, 0.0f);
    Prepare(st);
    EXPECT_EQ(Count("2/69/1 Druck = 0.00 Bar, kommend"), 1u);
    EXPECT_EQ(st.L("ZLXSTATUS", 1), 4);
    EXPECT_EQ(*gCalcArrTable.ktomes.At(1), 0) << "a value at its limit anchors nothing";
    Prepare(st);
    EXPECT_EQ(Count("Druck = "), 0u) << "the message is written once";
    st.F("VALUE", 1) = 2.5f;
    Prepare(st);
    EXPECT_EQ(Count("2/69/1 Druck Min/Max-Verletzung, gehend"), 1u);
    EXPECT_EQ(st.L("ZLXSTATUS", 1), 0);
    EXPECT_EQ(*gCalcArrTable.ktomes.At(1), 1);
    EXPECT_FLOAT_EQ(st.F("USEDVALUE", 1), 2.5f);
    EXPECT_EQ(g.MPNTSGOODP, 1);
    // Above the limit of the limits record.
    st.F("VALUE", 1) = 20.0f;
    Prepare(st);
    EXPECT_EQ(Count("Druck = 20.00 Bar > Max (16.00)"), 1u);
}

TEST_F(BerSEMeasureTest, ResidualAlarmAloneKeepsTheStationAttached)
{
    StationTable st(1);
    st.Station(1, 'P', 1, 3, 4.0f);
    st.L("ZLXSTATUS", 1) = 8;
    Prepare(st);
    EXPECT_EQ(*gCalcArrTable.ktomes.At(2), 1);
    EXPECT_FLOAT_EQ(st.F("USEDVALUE", 1), 4.0f);
    EXPECT_EQ(st.L("ZLXSTATUS", 1), 8);
    // A telemetry fault on top: the alarm goes, the station is not used.
    st.L("REMOTESTAT", 1) = 0x10;
    Prepare(st);
    EXPECT_EQ(Count("Stoerung kommend"), 1u);
    EXPECT_EQ(st.L("ZLXSTATUS", 1), 1);
    EXPECT_EQ(*gCalcArrTable.ktomes.At(2), 0);
    EXPECT_FLOAT_EQ(st.F("USEDVALUE", 1), 0.0f);
    EXPECT_EQ(g.MPNTSERR, 1);
    EXPECT_EQ(g.MPNTSBAD, 1);
}

TEST_F(BerSEMeasureTest, FaultyFlowTakesLastGoodValueUntilItIsTooOld)
{
    struct Case {
        int32_t age;
        float expected;
    };
    for (const Case c : {Case{3600, 40.0f}, Case{3601, 55.0f}}) {
        StationTable st(1);
        st.Station(1, 'F', 2, 4, 70.0f);
        st.C("IMEXSTATE", 1) = 'X'; // missing value
        st.F("GODVALUE", 1) = 40.0f;
        st.F("FIXVAL", 1) = 55.0f;
        st.mpage[0] = c.age;
        Prepare(st);
        EXPECT_EQ(Count("Aktueller Messwert fehlt"), 1u);
        EXPECT_FLOAT_EQ(st.F("USEDVALUE", 1), c.expected) << c.age;
        EXPECT_FLOAT_EQ(st.F("KORRVALUE", 1), 70.0f);
        EXPECT_EQ(*gCalcArrTable.ltomes.At(3), 1);
        EXPECT_EQ(g.MPNTSGOODQ, 0);
    }
}

TEST_F(BerSEMeasureTest, OwnSubstituteAndRemoteSubstituteBits)
{
    StationTable st(1);
    st.Station(1, 'P', 1, 1, 3.0f);
    st.C("FIXACTIVE", 1) = 'J';
    st.F("FIXVAL", 1) = 2.0f;
    st.L("REMOTESTAT", 1) = 8;
    Prepare(st);
    EXPECT_EQ(Count("ZOLVEX-Ersatzwert aktiviert"), 1u);
    EXPECT_EQ(Count("Fern-Ersatzwert kommend"), 1u);
    EXPECT_EQ(st.L("ZLXSTATUS", 1), 32 | 2);
    EXPECT_EQ(*gCalcArrTable.ktomes.At(0), 1) << "the own substitute value anchors the node";
    EXPECT_FLOAT_EQ(st.F("USEDVALUE", 1), 2.0f);
    st.C("FIXACTIVE", 1) = ' ';
    st.L("REMOTESTAT", 1) = 0;
    Prepare(st);
    EXPECT_EQ(Count("ZOLVEX-Ersatzwert deaktiviert"), 1u);
    EXPECT_EQ(Count("Fern-Ersatzwert gehend"), 1u);
    EXPECT_EQ(st.L("ZLXSTATUS", 1), 0);
}

TEST_F(BerSEMeasureTest, AccuracyClassGivesStandardDeviation)
{
    struct Case {
        float a, b, begin, end, maxerr, uncertain, value, sigma;
    };
    const Case cases[] = {
        {2, 0, 0, 100, 0, 0, 10, 1.0f},       // span 100, 2 %: 1 whatever the value
        {2, 0, 0, 100, 0, 0, 50, 1.0f},
        {0, 0, 0, 0, 0, 0.4f, 7, 0.2f},       // half the tolerance
        {1, 1, 0, 100, 0, 0, 50, 1.5f},       // 1 + 1 * 100 / 50 = 3 %
        {1, 10, 0, 100, 0, 0, 50, 2.5f},      // 21 % capped at the default 5 %
        {1, 10, 0, 100, 4, 0, 50, 2.0f},      // capped at 4 %
        {2, 0, 0, 0, 0, 0, 30, 0.3f},         // no range: the value is the span
    };
    for (const Case& c : cases) {
        StationTable st(1);
        st.Station(1, 'F', 2, 1, c.value);
        st.F("ERRCONSTA", 1) = c.a;
        st.F("ERRCONSTB", 1) = c.b;
        st.F("BEGIN", 1) = c.begin;
        st.F("END", 1) = c.end;
        st.F("MAXERROR", 1) = c.maxerr;
        st.F("UNCERTAIN", 1) = c.uncertain;
        Prepare(st);
        EXPECT_NEAR(st.F("SIGMAMESS", 1), c.sigma, 1e-6) << c.a << " " << c.b << " " << c.value;
    }
}

TEST_F(BerSEMeasureTest, AssignmentChecksAndCounters)
{
    StationTable st(8);
    st.Station(1, 'F', 5, 1, 10.0f);  // consumer: ignored silently
    st.Station(2, 'F', 3, 1, 10.0f);  // not a flow element
    st.Station(3, 'P', 2, 1, 3.0f);   // pressure at a pipe
    st.Station(4, 'T', 1, 11, 80.0f); // node beyond the count
    st.Station(5, 'T', 1, 5, 80.0f);
    st.Station(6, 'F', 50, 2, 12.0f); // heat generator 2 = link 7 + 2 - 1
    st.Station(7, 'F', 2, 11, 12.0f); // link beyond the count
    st.Station(8, 'P', 1, 4, 5.0f);
    gSECells.firstHeatGenLink = 7;
    float tmess[10] = {};
    cd.tmess = tmess;
    Prepare(st);
    const auto& e = LogCapture::Entries();
    EXPECT_EQ(Count("2/69/1 "), 0u);
    EXPECT_EQ(Count("2/69/2 Messstelle ist keinem zul\xe4ssigen Element zugeordnet !"), 1u);
    EXPECT_EQ(Count("2/69/3 Druckmessung falsch zugeordnet, bitte an Knoten setzen !"), 1u);
    EXPECT_EQ(Count("2/69/4 Knotenindex zu hoch, Netz reorganisieren"), 1u);
    EXPECT_EQ(Count("2/69/7 Leitungsindex zu hoch, Netz reorganisieren"), 1u);
    EXPECT_FLOAT_EQ(tmess[4], 80.0f);
    EXPECT_EQ(*gCalcArrTable.ltomes.At(7), 6);
    EXPECT_EQ(*gCalcArrTable.ktomes.At(3), 8);
    EXPECT_EQ(g.MPNTSALL, 8);
    EXPECT_EQ(g.MPNTSALLP, 2);
    EXPECT_EQ(g.MPNTSALLT, 2);
    EXPECT_EQ(g.MPNTSALLQ, 4);
    EXPECT_EQ(g.MPNTSGOODP, 1);
    EXPECT_EQ(g.MPNTSGOODT, 2);
    EXPECT_EQ(g.MPNTSGOODQ, 2);
    EXPECT_EQ(g.MPNTSGOOD, 5);
    EXPECT_NE(e.back().find("P:1/2 T:2/2 F:2/4"), std::string::npos) << e.back();
    EXPECT_EQ(gSECells.nmess, 8);
}

TEST_F(BerSEMeasureTest, QualityStationsOnlyWithOnlineData)
{
    StationTable st(2);
    st.Station(1, 'Q', 1, 2, 11.2f);
    st.Station(2, 'B', 1, 3, 16.0f);
    Prepare(st, false);
    EXPECT_EQ(*gCalcArrTable.ktomessq.At(1), 0);
    Prepare(st, true);
    EXPECT_EQ(*gCalcArrTable.ktomessq.At(1), 1);
    EXPECT_EQ(Count("2/69/2 Brennwert = 16.0 kWh/m3 > Max (15.0)"), 1u);
    EXPECT_EQ(*gCalcArrTable.ktomessq.At(2), 0) << "a faulty fresh value is not attached";
    EXPECT_FLOAT_EQ(st.F("USEDVALUE", 2), 0.0f);
}

} // namespace
} // namespace zlxtest
