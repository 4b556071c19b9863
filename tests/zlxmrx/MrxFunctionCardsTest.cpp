// Flow time function cards /QFK and pressure time function cards /PFK: the
// points' clock times in seconds with the day change, the values in kg/s
// and Pa, the nodes the cards may name, a card without a point, the
// replacement of a node's function and the limits of the store.
#include "MrxFixture.h"

#include "zlxmrx/MrxNodes.h"
#include "zlxmrx/MrxStores.h"

#include <utility>

namespace {

using zlxtest::Contains;
using zlxtest::Count;
using zlxtest::PipeCard;

const std::string kWarn = " *****WARNUNG****    ";
const std::string kFail = " *****FEHLER*****    ";

using Points = std::vector<std::pair<std::string, std::string>>;

// A time function card: name in columns 1-4, then pairs of a time in four
// columns and a value in five, each field as given.
std::string FunctionCard(const std::string& name, const Points& points)
{
    char head[8];
    std::snprintf(head, sizeof head, "%-4s ", name.c_str());
    std::string card = head;
    for (const auto& [time, value] : points) {
        char pair[16];
        std::snprintf(pair, sizeof pair, "%4s%5s", time.c_str(), value.c_str());
        card += pair;
    }
    return card + "\n";
}

// Feed node S, ordinary nodes A and B joined by pipes.
const std::string kNetwork = "/KNO\nS    S\n\n/ROR\n" + PipeCard("S", "A", "500", "1000", "0.1") + "\n" +
                             PipeCard("A", "B", "500", "1000", "0.1") + "\n\n";

class MrxFunctionCards : public zlxtest::MrxNetFixture {
protected:
    int32_t Entry(const char* name) const { return d->KNZFKT[FindNode(*d, Word(name))]; }
    // The points of function k as (time, value).
    std::vector<std::pair<float, float>> PointsOf(int32_t k) const
    {
        std::vector<std::pair<float, float>> points;
        const int32_t first = d->ZFZEIG[2 * k - 1];
        for (int32_t i = first; i < first + d->ZFZEIG[2 * k]; ++i)
            points.emplace_back(d->ZFZEIT[i], d->ZFWERT[i]);
        return points;
    }
    std::vector<float> TimesOf(int32_t k) const
    {
        std::vector<float> times;
        for (const auto& point : PointsOf(k))
            times.push_back(point.first);
        return times;
    }
};

struct TimesCase {
    const char* name;
    std::vector<std::string> times;   // of the card, each with the value 1.00
    std::vector<float> seconds;       // of the points stored
};

TEST_F(MrxFunctionCards, ClockTimesBecomeSecondsOnTheRightDay)
{
    const std::vector<TimesCase> cases = {
        {"a list ended by 0000", {"0600", "1200", "1800", "2200", "0200", "0000"},
         {21600, 43200, 64800, 79200, 93600}},
        {"points after the first 0000 are ignored", {"0600", "1200", "0000", "1800"}, {21600, 43200}},
        {"points after a blank time are ignored", {"0600", "1200", "", "1800"}, {21600, 43200}},
        {"equal times make a step of 2 s", {"0600", "0600"}, {21600, 21602}},
        {"a third equal time lies a day later", {"0800", "0800", "0800"}, {28800, 28802, 115200}},
        {"2400 is the end of the day", {"2400"}, {86400}},
        {"minutes above 59 are taken", {"0190"}, {9000}},
        {"hours above 24 are the next day", {"2430", "0100"}, {88200, 90000}},
        {"eight points", {"0100", "0200", "0300", "0400", "0500", "0600", "0700", "0800"},
         {3600, 7200, 10800, 14400, 18000, 21600, 25200, 28800}},
        // A day is added until the point lies after the one before it.
        {"times keep rising past a second midnight", {"2200", "0100", "0030"}, {79200, 90000, 174600}},
        {"and past a day change already made", {"2300", "0100", "2330", "0030"},
         {82800, 90000, 171000, 174600}},
    };
    for (const TimesCase& c : cases) {
        Points points;
        for (const std::string& time : c.times)
            points.emplace_back(time, "1.00");
        Loop(kNetwork + "/QFK\n" + FunctionCard("A", points) + "\n/END\n");
        EXPECT_EQ(errors, 0) << c.name << "\n" << log;
        ASSERT_EQ(d->NIFU, 1) << c.name;
        EXPECT_EQ(TimesOf(1), c.seconds) << c.name;
        EXPECT_EQ(d->NWFU, static_cast<int32_t>(c.seconds.size())) << c.name;
        TearDown();
        SetUp();
    }
}

TEST_F(MrxFunctionCards, FlowsInKilogramsPerSecondSignedByTheNodesGroup)
{
    Loop(kNetwork + "/QFK\n" + FunctionCard("A", {{"0600", "10.0"}, {"1200", "150"}}) +
         FunctionCard("S", {{"0600", "10.0"}}) + "\n/END\n");
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(Entry("A"), -1);
    EXPECT_EQ(Entry("S"), -2);
    const auto a = PointsOf(1);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_NEAR(a[0].second, -2.3333333f, 1e-6f);
    EXPECT_NEAR(a[1].second, -1.5f * 0.84f / 3.6f, 1e-6f);   // two implied decimals
    EXPECT_NEAR(PointsOf(2)[0].second, 2.3333333f, 1e-6f);
    // Both cards are echoed as read, before any conversion.
    EXPECT_TRUE(Contains(log, "\r\n A     600 10.0    1200 1.50    "));
    EXPECT_TRUE(Contains(mConsole, "\n S     600 10.0    "));
}

TEST_F(MrxFunctionCards, PressuresInPascalAbsoluteAtFeedNodesOnly)
{
    Loop(kNetwork + "/GAD\nPATM         1.0130\n\n/PFK\n" + FunctionCard("S", {{"0600", "4.5"}, {"1800", "500"}}) +
         FunctionCard("A", {{"0600", "4.5"}}) + FunctionCard("X", {{"0600", "4.5"}}) + "\n/END\n");
    EXPECT_EQ(errors, 3);   // /GAD after the network, A and X
    EXPECT_EQ(Entry("S"), 1);
    EXPECT_EQ(Entry("A"), 0);
    EXPECT_EQ(d->NIFU, 1);
    const auto s = PointsOf(1);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_FLOAT_EQ(s[0].second, 4.5e5f + 101300.0f);
    EXPECT_FLOAT_EQ(s[1].second, 5.0e5f + 101300.0f);
    EXPECT_TRUE(Contains(log, kFail + "KNOTEN  A    KEIN EINSPEISEKNOTEN * DRUCKZEITFKT. NUR AN EINSPEI-KNO ERLAUBT"
                                      "    BETR-ART  /PFK    DA-KARTE    13"));
    EXPECT_TRUE(Contains(log, kFail + "    KNOTEN  X    UNBEKANNT"));
}

TEST_F(MrxFunctionCards, PressureCardsBeforeAnyNodeAreUnknown)
{
    Loop("/PFK\n" + FunctionCard("S", {{"0600", "4.5"}}) + FunctionCard("A", {{"0600", "4.5"}}) + "\n/END\n");
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(Count(log, "UNBEKANNT"), 2);
    EXPECT_EQ(d->NIFU, 0);
    TearDown();
    SetUp();
    Loop(kNetwork + "/PFK\n\n/END\n");
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(d->NIFU, 0);
    EXPECT_EQ(d->ZFZEIG[1], 1);
}

TEST_F(MrxFunctionCards, CardWithoutAPointLeavesStoreAndNodeAsTheyWere)
{
    Loop(kNetwork + "/QFK\n" + FunctionCard("A", {{"0600", "1.0"}}) + FunctionCard("B", {{"", "1.0"}, {"0600", "2.0"}}) +
         FunctionCard("A", {{"0000", "1.0"}}) + FunctionCard("S", {{"0700", "3.0"}}) + "\n/PFK\n" +
         FunctionCard("S", {{"0000", "3.0"}}) + "\n/END\n");
    EXPECT_EQ(errors, 3);
    EXPECT_EQ(Count(log, kFail + "KEIN FLUSSZEITFUNKTIONS WERTEPAAR GEG. * ZEIT 0000 NUR ALS ABSCHLUSS VERWENDEN"
                                 "  BETR-ART  /QFK    DA-KARTE"), 2);
    EXPECT_EQ(Count(log, "KEIN DRUCKZEITFUNKTIONS WERTEPAAR GEG."), 1);
    EXPECT_EQ(d->NIFU, 2);
    EXPECT_EQ(d->NWFU, 2);
    // B keeps no function, A keeps its first, and S's function is the next
    // number, which B's card gave back: no node refers to another's function.
    EXPECT_EQ(Entry("B"), 0);
    EXPECT_EQ(Entry("A"), -1);
    EXPECT_EQ(Entry("S"), -2);
    EXPECT_EQ(TimesOf(2), std::vector<float>{25200});
}

TEST_F(MrxFunctionCards, LaterCardReplacesTheNodesFunction)
{
    Loop(kNetwork + "/QFK\n" + FunctionCard("A", {{"0600", "1.0"}, {"0700", "1.0"}}) +
         FunctionCard("A", {{"0800", "2.0"}}) + FunctionCard("S", {{"0800", "2.0"}}) + "\n/PFK\n" +
         FunctionCard("S", {{"0900", "4.0"}}) + "\n/QFK\n" + FunctionCard("S", {{"1000", "1.0"}}) + "\n/END\n");
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(Contains(log, kWarn + "AM KNOTEN  A    WAR SCHON FLUSSZEITFKT.GEG. * ZUGRIFF NUR AUF AKTUELLE DATEN"
                                      "    BETR-ART  /QFK    DA-KARTE    10"));
    EXPECT_TRUE(Contains(log, kWarn + "AM KNOTEN  S    WAR SCHON DRUCKZEITFKT.GEG. * ZUGRIFF NUR AUF AKTUELLE DATEN"
                                      "    BETR-ART  /PFK    DA-KARTE    14"));
    EXPECT_TRUE(Contains(log, "AM KNOTEN  S    WAR SCHON FLUSSZEITFKT.GEG."));
    EXPECT_EQ(Entry("A"), -2);
    EXPECT_EQ(Entry("S"), -5);
    EXPECT_EQ(d->NIFU, 5);
    EXPECT_EQ(d->NWFU, 6);   // the replaced functions keep their points
    EXPECT_EQ(d->ZFZEIG[1], 1);
    EXPECT_EQ(d->ZFZEIG[3], 3);
    EXPECT_EQ(d->ZFZEIG[9], 6);
    EXPECT_EQ(TimesOf(4), std::vector<float>{32400});
}

TEST_F(MrxFunctionCards, ThirtyFunctionsAndFifteenHundredPoints)
{
    const Points eight = {{"0100", "1"}, {"0200", "1"}, {"0300", "1"}, {"0400", "1"},
                          {"0500", "1"}, {"0600", "1"}, {"0700", "1"}, {"0800", "1"}};
    std::string cards = kNetwork + "/QFK\n";
    for (int i = 0; i < 31; ++i)
        cards += FunctionCard("A", {{"0600", "1.0"}});
    Loop(cards + "\n/END\n");
    EXPECT_EQ(d->NIFU, NIFUX1);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Count(log, "FELDGRENZE NIFUX1 ZU KLEIN"), 1);
    EXPECT_EQ(Count(Read("MEROXA.PRN"), "FELDGRENZE NIFUX1 ZU KLEIN"), 1);
    EXPECT_EQ(Entry("A"), -30);

    TearDown();
    SetUp();
    // The point pool: 187 cards of eight points fill 1496 points, and the
    // fifth point of the next card is the 1501st. The cards are stored
    // directly, the function count set back each time to stay below its
    // own limit.
    d = Started();
    SetDefaults(*d);
    d->KNAME[1] = Word("A");
    d->NKNOT = 1;
    d->NKGRP[2] = 1;
    d->KBLOCK = KEY_QFK;
    MrxFunctionCard f;
    for (size_t j = 0; j < 8; ++j)
        f.times[j] = std::stoi(eight[j].first);
    for (int i = 0; i < 187; ++i) {
        StoreTimeFunction(*d, 1, MrxFunctionKind::Flow, f);
        d->NIFU = 0;   // keeps the function count below its limit
    }
    EXPECT_EQ(d->NWFU, 1496);
    EXPECT_EQ(d->NFEHL, 0);
    StoreTimeFunction(*d, 1, MrxFunctionKind::Flow, f);
    EXPECT_EQ(d->NWFU, NWFUX1);
    EXPECT_EQ(d->NFEHL, 1);
    EXPECT_EQ(d->NGRFLG[LIM_NWFUX1], 4);   // reported once, then only counted
    (void)CommonEnd(*d);
    EXPECT_EQ(Count(Read("MEROXA.LOG"), "FELDGRENZE NWFUX1 ZU KLEIN"), 1);
}

TEST_F(MrxFunctionCards, LetterInATimeFieldIsACountedErrorWithItsCardNumber)
{
    EXPECT_EQ(Loop(kNetwork + "/QFK\n" + FunctionCard("A", {{"06O0", "1.0"}}) + "\n/END\n"), MrxNext::CommonEnd);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(Contains(log, "KARTE NICHT LESBAR, *. FEHLERHAFTES ZAHLENFELD"));
    EXPECT_TRUE(Contains(log, "BETR-ART  /QFK    DA-KARTE     9"));
    TearDown();
    SetUp();
    EXPECT_EQ(Loop(kNetwork + "/PFK\n" + FunctionCard("S", {{"0600", "4.x"}}) + "\n/END\n"), MrxNext::CommonEnd);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(Contains(log, "BETR-ART  /PFK    DA-KARTE     9"));
}

TEST_F(MrxFunctionCards, FunctionsStayWithTheirNodesWhenTheTableMoves)
{
    Loop(kNetwork + "/QFK\n" + FunctionCard("A", {{"0600", "1.0"}}) + FunctionCard("B", {{"0700", "1.0"}}) +
         "\n/KNO\nZ    S\nB    S\n\n/END\n");
    EXPECT_EQ(errors, 1);   // the node block after the time functions
    EXPECT_EQ(Nodes(), (std::vector<std::string>{"S   ", "Z   ", "B   ", "A   "}));
    EXPECT_EQ(Entry("A"), -1);
    EXPECT_EQ(Entry("B"), -2);
    EXPECT_EQ(Entry("Z"), 0);
    EXPECT_EQ(Entry("S"), 0);
}

} // namespace
