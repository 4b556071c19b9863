// The routine library of the transient gas program: word tables, list
// search, moves inside tables, sorting by absolute value, the limit check
// and the topology error line.
#include "MrxFixture.h"

#include "zlxmrx/MrxDefaults.h"
#include "zlxmrx/MrxRoutines.h"

namespace {

using zlxtest::Contains;
using zlxtest::Count;
using zlxtest::MrxRunFixture;

std::vector<Word> List(std::initializer_list<std::string_view> words)
{
    std::vector<Word> list{Word()};   // entry 0 unused
    for (auto w : words)
        list.emplace_back(w);
    return list;
}

TEST(MrxWordTables, HoldTheKeysMarkersAndSubKeysInOrder)
{
    MrxData d;
    Word blank, plus, minus;
    SVORBE(d, blank, plus, minus);
    EXPECT_EQ(blank, Word("    "));
    EXPECT_EQ(plus, Word("+   "));
    EXPECT_EQ(minus, Word("-   "));
    EXPECT_EQ(d.BATAB[1], Word("/KNO"));
    EXPECT_EQ(d.BATAB[10], Word("/REM"));
    EXPECT_EQ(d.BATAB[22], Word("/PGR"));
    EXPECT_EQ(d.BATAB[36], Word("**36"));
    EXPECT_EQ(d.BATAB[40], Word("/END"));
    std::string marks;
    for (int i = 1; i <= 11; ++i)
        marks += d.MELDW[i].Text();
    EXPECT_EQ(marks.substr(0, 16), "*****FEHLER*****");
    EXPECT_EQ(marks.substr(12, 16), "*****WARNUNG****");
    EXPECT_EQ(marks.substr(28), "BETR-ARTDA-KARTE");
    EXPECT_EQ(d.ZIFF1, Word("1   "));
    EXPECT_EQ(d.ZIFF2, Word("2   "));
    EXPECT_EQ(d.GADTAB[8], Word("ETA "));
    EXPECT_EQ(d.GADTAB[10], Word("H2  "));
    EXPECT_EQ(d.KNKENN[9], Word("0   "));
    EXPECT_EQ(d.KNKENN[8], Word("O   "));
    EXPECT_EQ(d.ELTXT[7].Text() + d.ELTXT[8].Text(), "KOMPRES.");
    EXPECT_EQ(d.ZUSTW[3].Text() + d.ZUSTW[4].Text(), "OFFEN   ");
    // ZEPS stands twice among the calculation keys; the search finds the first.
    EXPECT_EQ(LISUCH(d.REDTAB, Word("ZEPS"), 1, 18), 5);
    EXPECT_EQ(LISUCH(d.GADTAB, Word("H2"), 1, 13), 10);
}

TEST(MrxListSearch, FindsTheFirstEqualWordInTheRange)
{
    const auto list = List({"K1  ", "K2  ", "K1  ", " K1 ", "k1  "});
    struct Case {
        const char* word;
        int32_t first, last, expected;
    } cases[] = {
        {"K1", 1, 5, 1},     // shorter text filled with blanks; first match
        {"K1", 2, 5, 3},     // position in the whole list, not from first
        {"K1", 4, 5, 0},     // only outside the range
        {" K1", 1, 5, 4},    // a leading blank is a character
        {"k1", 1, 5, 5},     // case matters
        {"K2", 2, 2, 2},     // first = last
        {"K2", 3, 2, 0},     // last < first
        {"K9", 1, 5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LISUCH(list, Word(c.word), c.first, c.last), c.expected) << c.word << " " << c.first;
}

// first = last compares one entry; last < first reads none, so a list that
// holds only the unused entry 0 (a node search while no node exists) is
// safe to search.
TEST(MrxListSearch, ComparesOnlyInsideTheRange)
{
    // The entries beside the range hold the word: a search that strayed
    // would find them.
    EXPECT_EQ(LISUCH(List({"X", "B", "X"}), Word("X"), 2, 2), 0);
    EXPECT_EQ(LISUCH(List({"A", "B"}), Word("A"), 2, 1), 0);
    const std::vector<Word> empty(1);
    EXPECT_EQ(LISUCH(empty, Word("A"), 1, 0), 0);
}

TEST(MrxTableMoves, ShiftTheEntriesBetweenAndStoreTheValue)
{
    auto up = List({"A", "B", "C", "D", "E"});
    SCHIEB(up, Word("N"), 5, 2);   // a new entry at the end of group 1
    EXPECT_EQ(up, List({"A", "N", "B", "C", "D"}));
    auto down = List({"A", "B", "C", "D", "E"});
    SCHIEB(down, Word("N"), 2, 4);
    EXPECT_EQ(down, List({"A", "C", "D", "N", "E"}));
    auto same = List({"A", "B"});
    SCHIEB(same, Word("N"), 2, 2);
    EXPECT_EQ(same, List({"A", "N"}));

    std::vector<float> pmin{0, 1, 2, 3};
    std::vector<float> pmax{0, 10, 20, 30};
    SCHIRE(pmin, pmax, 7, 70, 3, 1);
    EXPECT_EQ(pmin, (std::vector<float>{0, 7, 1, 2}));
    EXPECT_EQ(pmax, (std::vector<float>{0, 70, 10, 20}));

    std::vector<int32_t> codes{0, 1, 2, 3, 4};
    SCHINT(codes, 9, 1, 3);
    EXPECT_EQ(codes, (std::vector<int32_t>{0, 2, 3, 9, 4}));
}

TEST(MrxSort, OrdersByAbsoluteValueKeepingEqualOnesAndRaisesFirst)
{
    std::vector<int32_t> list{99, 5, -3, 3, -1, 2, 99};
    int32_t first = 1;
    SORT(list, first, 5);
    EXPECT_EQ(list, (std::vector<int32_t>{99, -1, 2, -3, 3, 5, 99}));
    EXPECT_EQ(first, 2);

    struct Case {
        std::vector<int32_t> list, sorted;
        int32_t first, last;
    } cases[] = {
        {{0, 3, -1, 2, 1}, {0, -1, 1, 2, 3}, 1, 4},   // -1 stays before 1
        {{0, 5, -5}, {0, 5, -5}, 1, 2},               // equal magnitudes keep their order
        {{0, 4, 3}, {0, 4, 3}, 1, 1},                 // one entry
        {{0, 4, 3}, {0, 4, 3}, 2, 1},                 // last before first
    };
    for (Case& c : cases) {
        int32_t from = c.first;
        SORT(c.list, from, c.last);
        EXPECT_EQ(c.list, c.sorted);
        EXPECT_EQ(from, c.first + 1);
    }
}

using MrxLimitCheck = MrxRunFixture;

TEST_F(MrxLimitCheck, ReportsTheFirstOverflowOnceAndHoldsTheCount)
{
    auto d = Started();
    SetDefaults(*d);
    d->KBLOCK = KEY_KNO;
    d->NKARTE = 212;
    int32_t count = NSMAX1;
    GRENZE(*d, count, LIM_NSMAX1);   // equal to the limit: no overflow
    EXPECT_EQ(d->NFEHL, 0);
    EXPECT_EQ(d->NGRFLG[LIM_NSMAX1], 0);
    count = NSMAX1 + 1;
    GRENZE(*d, count, LIM_NSMAX1);
    EXPECT_EQ(count, NSMAX1);
    EXPECT_EQ(d->NFEHL, 1);
    EXPECT_EQ(d->NGRFLG[LIM_NSMAX1], 1);
    count = NSMAX1 + 1;
    GRENZE(*d, count, LIM_NSMAX1);   // a second overflow writes nothing
    EXPECT_EQ(count, NSMAX1);
    EXPECT_EQ(d->NFEHL, 1);
    EXPECT_EQ(d->NGRFLG[LIM_NSMAX1], 2);
    SetDefaults(*d);                  // a new case reports again
    d->KBLOCK = KEY_KNO;
    count = NSMAX1 + 5;
    GRENZE(*d, count, LIM_NSMAX1);
    EXPECT_EQ(d->NFEHL, 1);
    EXPECT_EQ(CommonEnd(*d), 1);

    const std::string line =
        " *****FEHLER*****    FELDGRENZE NSMAX1 ZU KLEIN, *. NSMAX1 ERHOEHEN UND "
        "FELDDIMENSIONEN ANPASSEN     BETR-ART  /KNO    DA-KARTE   212";
    const std::string log = Read("MEROXA.LOG");
    const std::string prn = Read("MEROXA.PRN");
    EXPECT_EQ(Count(log, line + "\r\n"), 2);
    EXPECT_EQ(Count(prn, line + "\r\n"), 2);
    EXPECT_EQ(line.size(), 133u);
}

TEST_F(MrxLimitCheck, EveryLimitHasItsValueAndName)
{
    auto d = Started();
    const std::pair<MrxLimit, int32_t> limits[] = {
        {LIM_NRMAX1, 32767}, {LIM_NKMAX1, 32767}, {LIM_NEMAX1, 500},    {LIM_NOSIX1, 150},
        {LIM_NOMIX1, 32767}, {LIM_NMATX1, 262136}, {LIM_NZERX1, 2621360}, {LIM_NWFUX1, 1500},
        {LIM_NIFUX1, 30},    {LIM_NZMAX1, 10},     {LIM_NSMAX1, 200}};
    for (auto [limit, value] : limits) {
        EXPECT_EQ(d->NGRENZ[limit], value) << MRX_LIMITS[limit].name;
        EXPECT_EQ(MRX_LIMITS[limit].name.size(), 6u);
    }
    (void)CommonEnd(*d);
}

TEST_F(MrxLimitCheck, TopologyLineNamesTheGroupOfTheNodeAndCountsNothing)
{
    auto d = Started();
    SetDefaults(*d);
    d->NKGRP = {0, 2, 3, 0, 0, 1};   // feeds 1-2, pipes 3-5, valve 6
    d->NKNOT = 6;
    d->KBLOCK = 3;
    d->NKARTE = 96;
    TOPFEL(*d, 6, 3, Word("K017"), Word("K018"));
    TOPFEL(*d, 2, 6, Word("K002"), d->BLANK);
    TOPFEL(*d, 3, 4, Word("K003"), Word("K004"));
    EXPECT_EQ(d->NFEHL, 0);
    EXPECT_EQ(CommonEnd(*d), 0);
    const std::string log = Read("MEROXA.LOG");
    EXPECT_TRUE(Contains(log, " *****FEHLER*****    REGLER  K017 K018 AN VENTIL   ANGESCHLOSSEN, "
                              "*. NICHT ERLAUBTE NETZKONFIG.      BETR-ART  /REG    DA-KARTE    96\r\n"));
    EXPECT_TRUE(Contains(log, "EINSPEISK002      AN EINSPEIS ANGESCHLOSSEN"));
    EXPECT_TRUE(Contains(log, "KOMPRES.K003 K004 AN ROHR     ANGESCHLOSSEN"));
    EXPECT_FALSE(Contains(Read("MEROXA.PRN"), "ANGESCHLOSSEN"));
}

} // namespace
