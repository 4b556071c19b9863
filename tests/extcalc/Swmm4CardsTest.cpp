// The older storm-water model's card file over real networks: the header
// from the installation's template with its placeholders, the print and
// plot lists, the element cards with the columns the hooks fill, the
// storage junctions, outfalls, boundaries and inflow hydrographs, and the
// failures that keep the file from being written.
#include "tests/extcalc/SwmmFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/extcalc/RainRunoff.h"
#include "SOURCE/extcalc/Swmm4Cards.h"
#include "SOURCE/extcalc/SwmmCheck.h"
#include "SOURCE/extcalc/SwmmRun.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Swmm4CardsTest : public SwmmFixture {
protected:
    static constexpr const char* kNodeFields =
        "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); FSTATUS C(2); GEOH N(10,3); "
        "INVERT N(10,3); ASTORE N(10,3); HSTART N(8,3); ZTOP N(8,3); BOLTED L; OUTSURFACE N(8,3); SWMMPRINT C(4)";
    static constexpr const char* kPipeFields =
        "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); QSTART N(8,3); NKLASS N(4,0); AFULL N(10,4); "
        "HOEHE N(8,1); BREITE N(8,1); RORL N(10,2); HRELANF N(10,3); HRELEND N(10,3); RAU N(8,3); STHETA N(6,2); "
        "SPHI N(6,2); SWMMPRINT C(4); ZPANF N(10,3); ZPEND N(10,3)";
    static constexpr const char* kEndFields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); NKLASS N(4,0)";

    // name, x, y, ground, invert, status, storage area, top, bolted,
    // outfall level, print mark
    static std::string Node(const char* Name, double X, double Y, double Ground, double Invert, const char* Status,
                            double Area, double Top, bool Bolted, double Level, const char* Print)
    {
        char row[400];
        std::snprintf(row, sizeof row, "('%s', %g, %g, 0.5, '%s', %g, %g, %g, 0.1, %g, %s, %g, '%s')", Name, X, Y,
                      Status, Ground, Invert, Area, Top, Bolted ? "True" : "False", Level, Print);
        return row;
    }

    void SetUp() override
    {
        SwmmFixture::SetUp();
        mProg = MakeSwmmDir();
        mSavedLanguage = gLanguage;
        std::memcpy(mSavedUser, gApplSetup.CurrentUserName, sizeof mSavedUser);
        std::snprintf(gApplSetup.CurrentUserName, sizeof gApplSetup.CurrentUserName, "%s", "Planer");
    }
    void TearDown() override
    {
        gLanguage = mSavedLanguage;
        std::memcpy(gApplSetup.CurrentUserName, mSavedUser, sizeof mSavedUser);
        SwmmFixture::TearDown();
    }

    static std::string TypeFile(uint16_t Typ) { return GetElementDesc(Typ)->TableFileName("TEST"); }

    // K1 a junction with the default area, K2 a storage junction with a
    // bolted cover, K3 an outfall with a water level, K4 a free outfall;
    // conduits K1-K2 (printed) and K2-K3 (plotted), an orifice K2-K4, a
    // weir K2-K1 and a pump K1-K2.
    void OpenNet4(std::vector<zlxtest::DbfSpec> Extra = {})
    {
        std::vector<zlxtest::DbfSpec> tables = {
            {"STEST.DBF", kPipeFields,
             {"('K1', 'K2', 1, 2, 0.01, 1, 0.0707, 300, 0, 50, 0, 0.2, 1.5, 0, 0, 'L', 0, 0)",
              "('K2', 'K3', 2, 3, 0, 4, 0.96, 800, 1200, 3.5, 0.1, 0, 0, 1, 2, 'P', 0, 0)"}},
            {TypeFile(OUTLETMNGR), std::string(kEndFields) + "; AREA N(8,4); COEFF N(8,3); RELHEI N(8,3)",
             {"('K2', 'K4', 2, 4, 1, 0.7854, 0.6, 0.2)"}},
            {TypeFile(WEIRMNGR), std::string(kEndFields) + "; HEIGHT N(8,3); TOP N(8,3); LEN N(8,3); COEFF N(8,3)",
             {"('K2', 'K1', 2, 1, 1, 0.5, 0.25, 2, 1.8)"}},
            {TypeFile(PUMMNGR),
             std::string(kEndFields) + "; PRATE1 N(8,3); PRATE2 N(8,3); PRATE3 N(8,3); VRATE1 N(8,3); "
                                       "VRATE2 N(8,3); VRATE3 N(8,3); VWELL N(8,3); PON N(8,3); POFF N(8,3)",
             {"('K1', 'K2', 1, 2, 1, 0.1, 0.2, 0.3, 1, 2, 3, 10, 1.5, 0.5)"}},
        };
        for (auto& t : Extra)
            tables.push_back(std::move(t));
        OpenSwmm({Node("K1", 10, 20, 101, 99, "", 1, 0, false, 0, "L"),
                  Node("K2", 30, 40, 100.5, 98.5, "", 5, 100, true, 0, "+"),
                  Node("K3", 50, 60, 100, 98, "?", 0, 0, false, 0.5, ""),
                  Node("K4", 70, 80, 100, 97.5, "?", 0, 0, false, 0, "P")},
                 std::move(tables), kNodeFields);
        if (HasFatalFailure())
            return;
        GenFileParams& gen = *mNetz->GenData();
        gen.DELTAT = 7;
        gen.BERZEIT = 60;
        gen.AMEN = 1;
        gen.INTER = 12;
        gen.JNTER = 34;
        gen.IMAX = 30;
        gen.TOL = 5;
        gen.NEQUAL = 1;
        gen.ISOL = 2;
        gen.KSUPER = 1;
        gen.MINLEN = 10;
        gen.STREGT = 10;
        gen.ENDREGT = 40;
        gen.TV = 5;
        std::snprintf(gen.KTEX, sizeof gen.KTEX, "%s", "Regenwassernetz Nord");
        ASSERT_EQ(0, CheckSWMMDirs());
    }

    void WriteTemplate(const std::string& Text) { std::ofstream(mProg / SWMM4_HEADER_TEMPLATE) << Text; }

    // K1 with one drain area of 2 ha and the coefficient 0.5, a pipe to the
    // outfall K2; the design rain in use and a time step of a minute.
    void OpenDesignRainNet()
    {
        OpenSwmm({Node("K1", 0, 0, 101, 99, "", 0, 0, false, 0, ""),
                  Node("K2", 1, 0, 100, 98, "?", 0, 0, false, 0, "")},
                 {{"STEST.DBF", kPipeFields, {"('K1', 'K2', 1, 2, 0, 1, 0.07, 300, 0, 50, 0, 0, 1.5, 0, 0, '', 0, 0)"}},
                  {TypeFile(FLAMNGR), "KNOTENNO N(8,0); AREA N(8,3); PSI N(6,3)", {"(1, 2, 0.5)"}}},
                 kNodeFields);
        if (HasFatalFailure())
            return;
        mNetz->GenData()->DELTAT = 60;
        mNetz->GenData()->USEULER = 1;
    }

    // The card file's lines from the first one beginning with Tag up to
    // the next empty line.
    static std::vector<std::string> Block(const std::string& File, const std::string& Tag)
    {
        std::vector<std::string> lines;
        std::istringstream in(File);
        bool inside = false;
        for (std::string line; std::getline(in, line);) {
            if (!inside && line.rfind(Tag, 0) == 0)
                inside = true;
            if (inside && line.empty())
                break;
            if (inside)
                lines.push_back(line);
        }
        return lines;
    }

    fs::path mProg;
    int mSavedLanguage = 0;
    char mSavedUser[sizeof gApplSetup.CurrentUserName] = {};
};

// The whole card file of a network with every card: the template's two
// A1 lines and its B0 line give way to this network's titles and B0 card
// at the first A1's place, the placeholders are filled (3600 s / 7 s + 0.5
// gives 514 steps), the lists count and name the marked objects; a zero
// conduit offset becomes 0.001, a missing roughness the default, 1.5 mm
// Manning's 0.0132 and a blank, a short conduit the least length; the
// bolted cover gives 1000, the weir's top its height plus top; only K2's
// own storage area makes an E1 card; the outfall with a water level gets
// boundary 2; without drain areas K1 is 0 and the K3 cards hold the six
// times of the block rain alone.
TEST_F(Swmm4CardsTest, TheCardFileHoldsTheHeaderListsAndEveryCard)
{
    OpenNet4();
    ASSERT_FALSE(HasFatalFailure());
    WriteTemplate("SW 1 0 1\nA1 'first'\n  B1 <NTCYC> <DELT> 0 <INTER> <JNTER> 1\n\tA1 'second'\n  B0 9 9\n"
                  "B2 <AMEN> <ITMAX> <SURTOL> <NEQUAL>\n");
    gLanguage = 0;
    ASSERT_EQ(0, PrepareSWMM4Input()) << TraceNow();
    const std::string expected =
        "SW 1 0 1\n"
        "A1  'Netz: TEST  Benutzer: Planer'\n"
        "A1  'Regenwassernetz Nord'\n"
        "*  ISOL KSUPER\n"
        "B0  2  1\n"
        "  B1    514  7.00 0    12     34 1\n"
        "B2  1.00  30   5   1\n"
        "\n"
        "* NHPRT NQPRT NPLT LPLT NJSW\n"
        "B3 2 1 2 1 0\n"
        "*   PRINT HEADS\n"
        "B4 '1' '2'\n"
        "*   PRINT FLOWS\n"
        "B5 '1'\n"
        "*   PLOT HEADS\n"
        "B6 '2' '4'\n"
        "*   PLOT FLOWS\n"
        "B7 '2'\n"
        "\n"
        "\n"
        "*   CONDUIT DATA\n"
        "*   NCOND     NJ1    NJ2   QO  NKLASS AFULL DEEP WIDE LEN   ZP1  ZP2  ROUGH STHETA SPHI\n"
        "C1 '1' '1' '2' 0.010 1 0.0707 0.3000 0.0000 50.00 0.001 0.200 0.0132  0.00 0.00\n"
        "C1 '2' '2' '3' 0.000 4 0.9600 0.8000 1.2000 10.000 0.100 0.001 0.0132  1.00 2.00\n"
        "\n"
        "*    JUNCTION DATA\n"
        "*    JUN   GRELEV   Z  QINST  Y\n"
        "D1 '1' 101.000 99.000 0.500 0.100 10.000 20.000 0\n"
        "D1 '2' 100.500 98.500 0.500 0.100 30.000 40.000 0 1000\n"
        "D1 '3' 100.000 98.000 0.500 0.100 50.000 60.000 0\n"
        "D1 '4' 100.000 97.500 0.500 0.100 70.000 80.000 0\n"
        "\n"
        "E1 '2' 100.000000 5.000000 0\n"
        "\n"
        "*   ORFICE DATA\n"
        "*   NJ1    NJ2   NKLASS AORIF CORIF ZP\n"
        "F1 '2' '4' 1 0.7854 0.600 0.200\n"
        "\n"
        "*   WEIR DATA\n"
        "*   NJ1    NJ2   KWEIR YCREST YTOP WLEN COEF\n"
        "G1 '2' '1' 1 0.500 0.75 2.000 1.800\n"
        "\n"
        "*   PUMP DATA\n"
        "*   IPTYP     NJ1    NJ2   PRATE1 PRATE2 PRATE3 VRATE1 VRATE2 VRATE3 VWELL PON POFF\n"
        "H1 1 '1' '2' 0.100 0.200 0.300 1.000 2.000 3.000 10.000 1.500 0.500\n"
        "\n"
        "I1 '3' 2\n"
        "I1 '4' 1\n"
        "\n"
        "J1 1\n"
        "J1 2\n"
        "J2 98.50\n"
        "\n"
        "K1 0\n"
        "K3 0.000\n"
        "K3 0.083\n"
        "K3 0.167\n"
        "K3 0.667\n"
        "K3 0.750\n"
        "K3 1.033\n"
        "\n"
        "$ENDPROGRAM\n";
    EXPECT_EQ(expected, WorkFile(SWMM4_CARD_FILE));
}

// With the English library the roughness goes out as it is kept, the
// network's default for a conduit without its own.
TEST_F(Swmm4CardsTest, TheEnglishLibraryKeepsTheRoughness)
{
    OpenNet4();
    ASSERT_FALSE(HasFatalFailure());
    WriteTemplate("A1 'x'\n");
    gLanguage = 1;
    ASSERT_EQ(0, PrepareSWMM4Input()) << TraceNow();
    const std::vector<std::string> expected = {
        "C1 '1' '1' '2' 0.010 1 0.0707 0.3000 0.0000 50.00 0.001 0.200 1.500 0.00 0.00",
        "C1 '2' '2' '3' 0.000 4 0.9600 0.8000 1.2000 10.000 0.100 0.001 1.500 1.00 2.00"};
    EXPECT_EQ(expected, Block(WorkFile(SWMM4_CARD_FILE), "C1"));
}

// Twelve nodes with drain areas: K1 says 10, K2 names the twelve nodes on
// two cards (10 and 2), and each K3 card carries one value per node, the
// eleventh on a further line; the values are the nodes' runoff series at
// the block rain's columns, and 0 where the step reaches the end.
TEST_F(Swmm4CardsTest, TwelveDrainAreaNodesFillTheInflowCards)
{
    std::vector<std::string> nodes;
    std::vector<std::string> pipes;
    std::vector<std::string> areas;
    for (int n = 1; n <= 13; ++n) {
        const std::string name = "K" + std::to_string(n);
        nodes.push_back(Node(name.c_str(), n, 0, 110 - n, 108 - n, n == 13 ? "?" : "", 0, 0, false, 0, ""));
        if (n < 13)
            pipes.push_back("('" + name + "', 'K" + std::to_string(n + 1) + "', " + std::to_string(n) + ", " +
                            std::to_string(n + 1) + ", 0, 1, 0.07, 300, 0, 50, 0, 0, 1.5, 0, 0, '', 0, 0)");
        if (n < 13)
            areas.push_back("(" + std::to_string(n) + ", " + std::to_string(n) + ", 0.5)");
    }
    OpenSwmm(nodes,
             {{"STEST.DBF", kPipeFields, pipes}, {TypeFile(FLAMNGR), "KNOTENNO N(8,0); AREA N(8,3); PSI N(6,3)", areas}},
             kNodeFields);
    ASSERT_FALSE(HasFatalFailure());
    GenFileParams& gen = *mNetz->GenData();
    gen.DELTAT = 60;
    gen.BERZEIT = 60;
    gen.STREGT = 10;
    gen.ENDREGT = 40;
    gen.TV = 5;
    gen.REGSP = 100;
    gen.REGHN = 1;
    ASSERT_EQ(0, CheckSWMMDirs());
    WriteTemplate("A1 'x'\n");
    ASSERT_EQ(0, PrepareSWMM4Input()) << WorkFile(SWMM_FINDINGS_FILE) << TraceNow();
    std::vector<std::vector<float>> series(12, std::vector<float>(RUNOFF_STEPS));
    for (int n = 1; n <= 12; ++n)
        ASSERT_EQ(0, NodeRunoffSeries(n, series[size_t(n - 1)].data(), nullptr));
    EXPECT_GT(series[11][2], series[11][0]);
    const char* times[] = {"0.000", "0.083", "0.167", "0.667", "0.750", "1.033"};
    const int columns[] = {0, 1, 2, 3, 4, 4};
    std::vector<std::string> expected = {"K1 10", "K2 '1' '2' '3' '4' '5' '6' '7' '8' '9' '10'", "K2 '11' '12'"};
    for (int i = 0; i < 6; ++i) {
        std::string first = std::string("K3 ") + times[i];
        std::string second;
        for (int k = 0; k < 12; ++k) {
            char value[32];
            std::snprintf(value, sizeof value, " %f", double(series[size_t(k)][size_t(columns[i])]));
            (k < 10 ? first : second) += value;
        }
        expected.push_back(first);
        expected.push_back(second);
    }
    EXPECT_EQ(expected, Block(WorkFile(SWMM4_CARD_FILE), "K1"));
}

// With the design rain the K3 cards come in pairs, the start and the end
// of each step of the series (15 min steps over 60 min), the last pair at
// the end of the calculation time with zeros. One area of 2 ha with the
// coefficient 0.5 under 3, 6, 9 and 12 mm in 15 min gives depth / 900 s *
// 10 l/s per ha and mm.
TEST_F(Swmm4CardsTest, TheDesignRainGivesTwoCardsPerStep)
{
    OpenDesignRainNet();
    ASSERT_FALSE(HasFatalFailure());
    GenFileParams& gen = *mNetz->GenData();
    gen.BERZEIT = 60;
    gen.EulerInterval = 15;
    const float depths[] = {3, 6, 9, 12};
    std::copy(std::begin(depths), std::end(depths), gen.EulerDepths);
    ASSERT_EQ(0, CheckSWMMDirs());
    WriteTemplate("A1 'x'\n");
    ASSERT_EQ(0, PrepareSWMM4Input()) << WorkFile(SWMM_FINDINGS_FILE) << TraceNow();
    const std::vector<std::string> expected = {
        "K1 1",           "K2 '1'",         "K3 0.000 0.033333", "K3 0.251 0.033333", "K3 0.250 0.066667",
        "K3 0.501 0.066667", "K3 0.500 0.100000", "K3 0.751 0.100000", "K3 0.750 0.133333", "K3 1.001 0.133333",
        "K3 1.000 0.000000", "K3 1.001 0.000000"};
    EXPECT_EQ(expected, Block(WorkFile(SWMM4_CARD_FILE), "K1"));
}

// A cascade step that single precision does not hold exactly (a tenth of
// 3 min) still fits a whole number of times into the calculation time:
// the ten steps of the series each get their pair of cards with their
// value, and the pair at the end its zeros.
TEST_F(Swmm4CardsTest, EveryStepOfTheSeriesHasItsCardsWhateverTheStepsDecimals)
{
    OpenDesignRainNet();
    ASSERT_FALSE(HasFatalFailure());
    GenFileParams& gen = *mNetz->GenData();
    gen.BERZEIT = 3;
    gen.SPKASKADE = 1;
    gen.EulerInterval = 3;
    gen.EulerDepths[0] = 6;
    ASSERT_EQ(0, CheckSWMMDirs());
    WriteTemplate("A1 'x'\n");
    ASSERT_EQ(0, PrepareSWMM4Input()) << WorkFile(SWMM_FINDINGS_FILE) << TraceNow();
    std::vector<float> series(RUNOFF_STEPS);
    ASSERT_EQ(0, NodeRunoffSeries(1, series.data(), nullptr));
    const std::vector<std::string> cards = Block(WorkFile(SWMM4_CARD_FILE), "K3");
    ASSERT_EQ(22u, cards.size());
    for (size_t i = 0; i < 10; ++i) {
        char value[32];
        std::snprintf(value, sizeof value, " %f", double(series[i]));
        EXPECT_NE(0, series[i]) << i;
        EXPECT_TRUE(cards[2 * i].ends_with(value) && cards[2 * i + 1].ends_with(value)) << i << ": " << cards[2 * i];
    }
    EXPECT_EQ("K3 0.050 0.000000", cards[20]);
}

// A time step that is not positive, and a missing template, stop the
// write with their message and 16, which the user sees with its text.
TEST_F(Swmm4CardsTest, NoTimeStepOrNoTemplateFailsTheWrite)
{
    OpenNet4();
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* what;
        float deltat;
        bool withTemplate;
        std::string message;
    };
    const Case cases[] = {
        {"time step 0", 0, true, GetStr1(2749)},
        {"negative time step", -5, true, GetStr1(2749)},
        {"no template", 7, false, (mProg / SWMM4_HEADER_TEMPLATE).string()},
    };
    for (const Case& c : cases) {
        fs::remove(mProg / SWMM4_HEADER_TEMPLATE);
        if (c.withTemplate)
            WriteTemplate("A1 'x'\n");
        mNetz->GenData()->DELTAT = c.deltat;
        const size_t before = TraceNow().size();
        EXPECT_EQ(SWMM4_HEADER_FAILED, PrepareSWMM4Input()) << c.what;
        const std::string shown = TraceNow().substr(before);
        EXPECT_NE(shown.find(c.message), std::string::npos) << c.what << "\n" << shown;
        char text[256];
        EXPECT_NE(shown.find(GetImexErrorMessage(SWMM4_HEADER_FAILED, text)), std::string::npos) << c.what;
        EXPECT_EQ(WorkFile(SWMM4_CARD_FILE).find("C1 "), std::string::npos) << c.what;
    }
}

// A network that fails the data check is not written when the user (here
// the unattended answer, the first button) does not take it anyway; the
// findings are kept.
TEST_F(Swmm4CardsTest, FindingsOfTheCheckStopTheWriteUnlessTakenAnyway)
{
    OpenNet4();
    ASSERT_FALSE(HasFatalFailure());
    WriteTemplate("A1 'x'\n");
    mNetz->GenData()->SWMSTPRPRT = 90;
    EXPECT_EQ(-1, PrepareSWMM4Input());
    EXPECT_NE(TraceNow().find(GetStr1(2752)), std::string::npos);
    EXPECT_EQ("", WorkFile(SWMM4_CARD_FILE));
    EXPECT_NE("", WorkFile(SWMM_FINDINGS_FILE));
}

// A card file that cannot be written is no success: one the file system
// stops part way (a size limit), and one that cannot be made at all (a
// directory in its place, the exchange's code 13).
TEST_F(Swmm4CardsTest, ACardFileThatIsNotWrittenFailsThePrepare)
{
    OpenNet4();
    ASSERT_FALSE(HasFatalFailure());
    // A long template makes the card file larger than the element tables,
    // which the data check writes too.
    std::string longTemplate = "A1 'x'\n";
    for (int i = 0; i < 200; ++i)
        longTemplate += "* the installation's comment line\n";
    WriteTemplate(longTemplate);
    ASSERT_EQ(0, PrepareSWMM4Input());
    ASSERT_GT(WorkFile(SWMM4_CARD_FILE).size(), 8000u);
    for (const char* table : {"KTEST.DBF", "STEST.DBF"})
        ASSERT_LT(fs::file_size(mDir / table), 4000u);
    int limited = 0;
    {
        const zlxtest::FileSizeLimit limit(6000);
        limited = PrepareSWMM4Input();
    }
    EXPECT_NE(0, limited);
    fs::remove(gApplSetup.TEMPDir / SWMM4_CARD_FILE);
    fs::create_directories(gApplSetup.TEMPDir / SWMM4_CARD_FILE);
    EXPECT_EQ(IMEX_CANNOT_OPEN, PrepareSWMM4Input());
    char text[256];
    EXPECT_NE(TraceNow().find(GetImexErrorMessage(IMEX_CANNOT_OPEN, text)), std::string::npos);
}

} // namespace
