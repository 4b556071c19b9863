// The transient gas card file MEROXA.NET over a real gas network: the
// order of its blocks, the columns of its lines, the norm profiles and the
// time table; the simulation program zlxmrx reads the file back, and no
// card of the element and parameter blocks may fail its card reader.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcctl/AbverMess.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/calcctl/MessDataTime.h"
#include "SOURCE/catalogs/ProfileRecord.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/extcalc/MeroxaCardFile.h"
#include "SOURCE/extcalc/MeroxaNet.h"
#include "SOURCE/extcalc/MeroxaOut.h"
#include "SOURCE/extcalc/MeroxaRun.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/shell/StatusMessages.h"
#include "tests/loadprof/ProfileCatalogue.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kMrxNodeFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); FSTATUS C(2); "
                                       "DSTATUS C(2); GEOH N(8,1); PMESS N(10,3); PRECH N(10,3); ZOLVEXID C(24)";
constexpr const char* kMrxPipeFields =
    "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); TYP C(10); DM N(6,0); RORL N(10,1); RAU N(6,3); "
    "ZETA N(6,2)";
constexpr const char* kMrxRegFields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0); "
                                      "RNAM C(12); SYMBOL N(2,0); PMESS N(8,0); QSOLL N(8,0); RTYP C(1); "
                                      "RSTATUS C(1); AKTIV L; ZOLVEXID C(24)";
constexpr const char* kMrxLinkFields =
    "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0); EIN L; AUF L; ZOLVEXID C(24)";
constexpr const char* kMrxEventFields =
    "CLIENTID C(60); CLIENTTYP N(4,0); CLIENTNO N(8,0); FIELD C(30); VALUE C(40); TIME C(20)";
constexpr const char* kMrxAbnFields = "KNAM C(20); KNONUM N(8,0); PROFIL C(10); VERBRAUCH N(10,0); ZOLVEXID C(24)";
constexpr const char* kMrxPointFields = "CLIENTID C(24); CLIENTTYP N(4,0); CLIENTNO N(8,0); MESSPUNKT C(20); "
                                        "VALUETYP C(2); AKTIVSTAT L; AKTIV L; ISFUTURE C(2); VALUE N(10,3); "
                                        "XRECHTS N(12,3); YHOCH N(12,3)";
constexpr const char* kMrxArchiveFields = "MESSPUNKT C(20); TIME C(20); VALUE N(12,3)";
constexpr const char* kMrxParamFields = "MEDI C(1); OPTNMETER L; DELXORT N(10,1)";

std::string MrxNode(const std::string& Name, double X, const std::string& DStatus, double GeoH, double PMess,
                    double PRech = 0)
{
    return "('" + Name + "', " + std::to_string(X) + ", 0, 0, '', '" + DStatus + "', " + std::to_string(GeoH) +
           ", " + std::to_string(PMess) + ", " + std::to_string(PRech) + ", 'Z" + Name + "')";
}

// The compressor-type catalogue the balancing reads, without types.
void MrxCompressorTypes()
{
    std::filesystem::create_directories(gApplSetup.MASTERDir);
    zlxtest::WriteDbfTables(gApplSetup.MASTERDir, {{"PUMTABLE.DBF", "NAME C(10)", {}}});
}

// The balancing's catalogues: HAUSHALT takes the daily curve 1 at 06:00
// and 3 at 18:00, interpolated across midnight (a second profile HAUS would
// share its cut name in the card file); no compressor types.
void MrxBalancingProfiles()
{
    char path[512] = {};
    GetTypeTableFileName(PROFILE_TABLE, path);
    ASSERT_TRUE(path[0]);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    zlxtest::WriteProfileCatalogue({zlxtest::Row("'HAUSHALT', 'Tagesgang', '', False, 0, 0, 0, 0, 0, 0, 0, 0, '', '', '', "
                                                 "'', 0, False, 0, '', '', 0, 0, 0, 0, True, False, 0, 1, 0",
                                                 {"1", "3"}, {"6", "18"})});
    MrxCompressorTypes();
}

// The daily curve of MrxBalancingProfiles at hour H, worked out apart.
double MrxCurve(double H)
{
    if (H >= 6 && H <= 18)
        return 1 + (H - 6) * 2 / 12;
    const double x = H >= 18 ? H : H + 24;
    return 3 - (x - 18) * 2 / 12;
}

class MeroxaNetTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedTemp = gApplSetup.TEMPDir;
        mWork = mScratch.path() / "Temp";
        std::filesystem::create_directories(mWork);
        gApplSetup.TEMPDir = mWork;
        gNoMessageDlog = 1;
        BuildTypeTableList();
    }
    void TearDown() override
    {
        DeleteTypeTableList();
        gNoMessageDlog = 0;
        gApplSetup.TEMPDir = mSavedTemp;
        ElementsFixture::TearDown();
    }

    // K1 (pressure given, 5 bar) - pipe - K2 - valve - K3 - pipe without
    // diameter and length - K4 - pipe - K5 - compressor - K7; the
    // regulator REG 1 feeds K3 from K6, which nothing else reaches. Two
    // consumers on K5 (the second without profile), one with a long
    // profile name on K4.
    void OpenGas(double DelxOrt, bool Links = true, std::vector<std::string> Events = {},
                 std::vector<zlxtest::DbfSpec> More = {})
    {
        std::vector<std::string> nodes = {MrxNode("K1", 0, "!", 120, 5, 5),  MrxNode("K2", 100, "", 95, 0, 4),
                                          MrxNode("K3", 200, "", 95, 0, 4),  MrxNode("K4", 300, "", 110.5, 0, 4),
                                          MrxNode("K5", 400, "", 130, 0, 3), MrxNode("K6", 500, "", 100, 0),
                                          MrxNode("K7", 600, "", 100, 0, 3)};
        std::vector<zlxtest::DbfSpec> tables = {
            {"GTEST.DBF", kMrxParamFields, {"('G', True, " + std::to_string(DelxOrt) + ")"}},
            {"STEST.DBF", kMrxPipeFields,
             {"('K1', 'K2', 1, 2, '', 300, 1500, 0.1, 0.5)", "('K3', 'K4', 3, 4, '', 0, 0, 0.1, 0)",
              "('K4', 'K5', 4, 5, '', 200, 1200, 0.1, 0)"}},
            {"ATEST.DBF", kMrxAbnFields,
             {"('K5', 5, 'HAUS', 24, 'ZA1')", "('K5', 5, '', 12, 'ZA2')", "('K4', 4, 'HAUSHALT', 48, 'ZA3')"}}};
        // Without links the element tables are there and empty.
        using Rows = std::vector<std::string>;
        tables.push_back({"RTEST.DBF", kMrxRegFields,
                          Links ? Rows{"('K6', 'K3', 6, 3, 0, 'REG 1', 1, 4, 3600, 'P', '', True, 'ZR1')"} : Rows{}});
        tables.push_back({"VTEST.DBF", kMrxLinkFields, Links ? Rows{"('K2', 'K3', 2, 3, 0, False, True, 'ZV1')"} : Rows{}});
        tables.push_back({"PTEST.DBF", kMrxLinkFields, Links ? Rows{"('K5', 'K7', 5, 7, 0, True, False, 'ZP1')"} : Rows{}});
        tables.push_back({"TTEST.EVT", kMrxEventFields, Events});
        for (auto& t : More)
            tables.push_back(std::move(t));
        OpenNet('G', nodes, {}, tables, mNodeFields.c_str());
        if (HasFatalFailure())
            return;
        GenFileParams& g = *mNetz->GenData();
        g.RHON = 0.84f;
        g.KPAR = -0.00216f;
        g.PATM = 1;
        g.ETA = 11;
        g.TEMP = 12;
        g.MINLEN = 12.5f;
        g.QELALEN = 24;
        g.TOLP = 0.01f;
        g.KANF = 25;
        g.IMAX = 6;
        g.QELASTEP = 100;
        std::snprintf(g.DMText, sizeof g.DMText, "%s", "150");
        std::snprintf(g.RORLText, sizeof g.RORLText, "%s", "100");
        std::snprintf(g.RAUText, sizeof g.RAUText, "%s", "0.1");
    }

    // The gas network with a pressure measuring point on the regulator,
    // archived at 1:00 (4.5) and 3:00 (3.8), its nodes marked; with
    // Balancing the catalogues the balancing needs.
    void OpenMeasuredRegulator(bool Balancing)
    {
        OpenGas(0, true, {},
                {{"MTEST.TYP", kMrxPointFields, {"('ZR1', 7, 1, 'MP2', 'P', True, True, '', 4.2, 0, 0)"}},
                 {"MTEST.DAT", kMrxArchiveFields, {"('MP2', '1:00', 4.5)", "('MP2', '3:00', 3.8)"}}});
        if (Balancing && !HasFatalFailure())
            MrxBalancingProfiles();
        MarkMEROXANodes();
    }

    // The consumption-profile catalogue with one record per name, every
    // hour at Factor, all with the yearly operating hours YearSum.
    void Profiles(const std::vector<std::pair<std::string, double>>& Rows, int YearSum = 0)
    {
        char path[512] = {};
        GetTypeTableFileName(PROFILE_TABLE, path);
        ASSERT_TRUE(path[0]);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::vector<std::string> rows;
        for (const auto& [name, factor] : Rows) {
            std::vector<std::string> values, hours;
            for (int h = 0; h < 24; ++h) {
                values.push_back(std::to_string(factor));
                hours.push_back(std::to_string(h));
            }
            rows.push_back(zlxtest::Row("'" + name + "', '', '', False, 0, 0, 0, 0, 0, 0, 0, 0, '', '', '', '', 0, "
                                                     "False, " +
                                            std::to_string(YearSum) +
                                            ", '', '', 0, 0, 0, 0, False, False, 0, 0, 0",
                                        values, hours));
        }
        zlxtest::WriteProfileCatalogue(rows);
    }

    std::string Card()
    {
        std::ifstream in(mWork / "MEROXA.NET", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static std::vector<std::string> Lines(const std::string& Text)
    {
        std::vector<std::string> lines;
        std::istringstream in(Text);
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        return lines;
    }

    // The data lines of the block opened by Key (up to its blank line).
    static std::vector<std::string> Block(const std::string& Text, const std::string& Key, int Which = 0)
    {
        const std::vector<std::string> lines = Lines(Text);
        std::vector<std::string> out;
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == Key && Which-- == 0) {
                for (size_t k = i + 1; k < lines.size() && !lines[k].empty(); ++k)
                    out.push_back(lines[k]);
                return out;
            }
        ADD_FAILURE() << Key << " missing in\n" << Text;
        return out;
    }

    // The block keys in file order.
    static std::vector<std::string> Keys(const std::string& Text)
    {
        std::vector<std::string> keys;
        for (const std::string& l : Lines(Text))
            if (l.size() == 4 && l[0] == '/')
                keys.push_back(l);
        return keys;
    }

    // zlxmrx run on the card file in the work directory; its log.
    std::string RunSimulation()
    {
        std::string out;
        zlxtest::RunCapture({"/bin/sh", "-c", "cd \"$0\" && \"$1\"", mWork.string(), ZLX_MRX_EXE}, out);
        std::ifstream in(mWork / "MEROXA.LOG", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path mSavedTemp;
    std::filesystem::path mWork;
    std::string mNodeFields = kMrxNodeFields;
};

TEST_F(MeroxaNetTest, WritesBlocksInOrderWithTheirColumns)
{
    OpenGas(5000);
    Profiles({{"HAUS", 1.5}});
    MarkMEROXANodes();
    ASSERT_EQ(0, WriteMEROXANet());
    const std::string card = Card();
    EXPECT_EQ((std::vector<std::string>{"/GAD", "/ROR", "/REG", "/KOM", "/VEN", "/RED", "/NPV", "/GEO", "/QPV",
                                        "/PVL", "/QVL", "/RKV", "/ANF", "/SIM", "/END"}),
              Keys(card))
        << card;
    EXPECT_EQ((std::vector<std::string>{"RHON         0.8400", "BKOM        -2.1600", "PATM         1.0000",
                                        "ETA         11.0000", "KNPV         1.0000", "KLAM         0.0000",
                                        "TEMP        12.0000"}),
              Block(card, "/GAD"));
    // The pipe without diameter and length takes the default diameter
    // (left-aligned) and the least length; the roughness ends where the
    // reader's field ends.
    EXPECT_EQ((std::vector<std::string>{"   1    2   300    1500.00.100    0.50",
                                        "   3    4 150        12.50.100    0.00",
                                        "   4    5   200    1200.00.100    0.00"}),
              Block(card, "/ROR"))
        << card;
    // The regulator fed from the isolated K6: no inlet node, a least
    // pressure difference 0; K1 is a pressure node.
    // Its set flow of 3600 Nm3/h is 3.6 thousand.
    EXPECT_EQ((std::vector<std::string>{"   3      P     4.0  3.6000    0.00", "   1      P 5.00000"}),
              Block(card, "/REG"));
    EXPECT_EQ((std::vector<std::string>{"   5    7 Q"}), Block(card, "/KOM"));
    EXPECT_EQ((std::vector<std::string>{"   2    3 O"}), Block(card, "/VEN"));
    // The isolated K6 is left out.
    EXPECT_EQ((std::vector<std::string>{"   1 120.0", "   2  95.0", "   3  95.0", "   4 110.5", "   5 130.0",
                                        "   7 100.0"}),
              Block(card, "/GEO"));
    // The consumptions per hour become daily quantities in 1000 Nm3:
    // 24 Nm3/h is 0.576.
    EXPECT_EQ((std::vector<std::string>{"   5  HAUS    0.5760", "   5 +_K!_    0.2880", "   4  HAUS    1.1520"}),
              Block(card, "/QPV"));
    const auto npv = Block(card, "/NPV");
    ASSERT_EQ(4u, npv.size());
    EXPECT_EQ("HAUS1 1.50 1.50 1.50 1.50 1.50 1.50 1.50 1.50 1.50 1.50 1.50 1.50", npv[0]);
    EXPECT_EQ("_K!_1 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00", npv[2]);
    EXPECT_EQ("_K!_2 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00", npv[3]);
    const auto red = Block(card, "/RED");
    // Start and length hh.mm, the step of 100 minutes 1 h 40 min.
    for (const char* line : {"TANF         0.0000", "TEND      2400.0000", "DELT       140.0000", "ZEPS         0.0100",
                             "DELX      5000.0000"})
        EXPECT_NE(red.end(), std::find(red.begin(), red.end(), line)) << line << "\n" << card;
    EXPECT_EQ("VERS         7.01", red.back());
}

TEST_F(MeroxaNetTest, SimulationReadsEveryElementCard)
{
    OpenGas(0, true, {},
            {{"MTEST.TYP", kMrxPointFields, {"('ZA3', 5, 3, 'MP1', 'F', True, True, '', 0, 0, 0)"}},
             {"MTEST.DAT", kMrxArchiveFields, {"('MP1', '0:30', 1000)", "('MP1', '2:00', 2000)"}}});
    Profiles({{"HAUS", 1.5}});
    // The balancing runs at the time points.
    ASSERT_NO_FATAL_FAILURE(MrxCompressorTypes());
    MarkMEROXANodes();
    ASSERT_EQ(0, WriteMEROXANet());
    const std::string log = RunSimulation();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(std::string::npos, log.find("NICHT LESBAR")) << log;
    EXPECT_EQ(std::string::npos, log.find("DATEIENDE")) << log;
    EXPECT_EQ(std::string::npos, log.find("BLANK-KARTE FEHLTE")) << log;
    // What the reader took: diameter, least length and roughness of a
    // pipe; set pressure, flow and least difference of the regulator; the
    // pressure node; the consumption of a further consumer; the hourly
    // flows of a consumer.
    for (const char* echo : {"    3    4   .15000E+03   .12500E+02   .10000E+00",
                             "    3      P   .40000E+01   .36000E+01   .00000E+00",
                             "    1      P   .50000E+01   .00000E+00   .00000E+00", "    5 +_K!_  .288",
                             "    4     0 1.00     1.00     2.00", "    4  1200 2.00     2.00"})
        EXPECT_NE(std::string::npos, log.find(echo)) << echo << "\n" << log;
}

TEST_F(MeroxaNetTest, WithoutValvesCompressorsAndRegulatorsTheBlocksFollowThePipes)
{
    OpenGas(0, false);
    MarkMEROXANodes();
    ASSERT_EQ(0, WriteMEROXANet());
    const std::string card = Card();
    EXPECT_EQ((std::vector<std::string>{"/GAD", "/ROR", "/REG", "/RED", "/NPV", "/REG", "/KOM", "/VEN", "/GEO",
                                        "/QPV", "/PVL", "/QVL", "/RKV", "/ANF", "/SIM", "/END"}),
              Keys(card))
        << card;
    EXPECT_NE(std::string::npos, card.find("\n\n/REG\n   1      P 5.00000\n\n/RED\n")) << card;
    EXPECT_NE(std::string::npos, card.find("\n\n/REG\n\n/KOM\n\n/VEN\n\n/GEO\n")) << card;
    // Without a catalogue the default profile is still there; without a
    // DELXORT no DELX line.
    EXPECT_EQ(2u, Block(card, "/NPV").size());
    for (const std::string& l : Block(card, "/RED"))
        EXPECT_NE(0u, l.rfind("DELX", 0)) << l;
}

TEST_F(MeroxaNetTest, FurtherConsumerMarkFollowsDeletion)
{
    OpenGas(0);
    MarkMEROXANodes();
    ASSERT_EQ(0, WriteMEROXANet());
    EXPECT_EQ("   5 +_K!_    0.2880", Block(Card(), "/QPV").at(1));
    mNetz->Obj(ABNMNGR)->GetObj(1)->SetDeleted(1);
    MarkMEROXANodes();
    ASSERT_EQ(0, WriteMEROXANet());
    const auto qpv = Block(Card(), "/QPV");
    for (const std::string& l : qpv)
        EXPECT_EQ(std::string::npos, l.find('+')) << l;
    EXPECT_NE(qpv.end(), std::find(qpv.begin(), qpv.end(), "   5  _K!_    0.2880")) << Card();
}

TEST_F(MeroxaNetTest, ConsumerMarkOfAnotherPassLosesNoConsumer)
{
    OpenGas(0);
    mNetz->Obj(ABNMNGR)->GetObj(3)->mState |= MEROXAMARK_2;
    MarkMEROXANodes();
    ASSERT_EQ(0, WriteMEROXANet());
    EXPECT_EQ(3u, Block(Card(), "/QPV").size()) << Card();
}

TEST_F(MeroxaNetTest, IsolatedNodesAreMarked)
{
    OpenGas(0);
    MarkMEROXANodes();
    EXPECT_TRUE(IsMEROXAIsolatedNode(6));
    for (int32_t n : {1, 2, 3, 4, 5, 7})
        EXPECT_FALSE(IsMEROXAIsolatedNode(n)) << n;
    EXPECT_FALSE(IsMEROXAIsolatedNode(0));
    EXPECT_FALSE(IsMEROXAIsolatedNode(99));
}

TEST_F(MeroxaNetTest, ProfileNamesCutToOneNameFailTheWrite)
{
    OpenGas(0);
    Profiles({{"HAUS1", 1}, {"HAUS2", 2}});
    MarkMEROXANodes();
    EXPECT_EQ(-1, WriteMEROXANet());
    EXPECT_FALSE(std::filesystem::exists(mWork / "MEROXA.NET"));
}

TEST_F(MeroxaNetTest, LongProfileNameIsCutInTheNormProfiles)
{
    OpenGas(0);
    Profiles({{"HAUSHALT", 0.5}});
    MarkMEROXANodes();
    ASSERT_EQ(0, WriteMEROXANet());
    const auto npv = Block(Card(), "/NPV");
    ASSERT_EQ(4u, npv.size());
    EXPECT_EQ("HAUS1 0.50 0.50 0.50 0.50 0.50 0.50 0.50 0.50 0.50 0.50 0.50 0.50", npv[0]);
    EXPECT_EQ("HAUS2 0.50 0.50 0.50 0.50 0.50 0.50 0.50 0.50 0.50 0.50 0.50 0.50", npv[1]);
}

// The norm profile is the daily curve the balancing reads from the same
// catalogue record: its points at 6:00 and 18:00, interpolated over
// midnight, give the factor of every full hour (hour 24 is midnight).
TEST_F(MeroxaNetTest, NormProfileIsTheBalancingsDailyCurve)
{
    OpenGas(0);
    ASSERT_NO_FATAL_FAILURE(MrxBalancingProfiles());
    MarkMEROXANodes();
    ASSERT_EQ(0, WriteMEROXANet());
    const auto npv = Block(Card(), "/NPV");
    ASSERT_EQ(4u, npv.size());
    std::string first = "HAUS1", second = "HAUS2";
    char factor[16];
    for (int h = 6; h <= 17; ++h) {
        std::snprintf(factor, sizeof factor, "%5.2f", MrxCurve(h));
        first += factor;
    }
    for (int h : {18, 19, 20, 21, 22, 23, 0, 1, 2, 3, 4, 5}) {
        std::snprintf(factor, sizeof factor, "%5.2f", MrxCurve(h));
        second += factor;
    }
    EXPECT_EQ(first, npv[0]);
    EXPECT_EQ(second, npv[1]);
}

TEST_F(MeroxaNetTest, NormProfileIsScaledByItsYearlySum)
{
    OpenGas(0);
    Profiles({{"HEIZ", 0.5}}, 4380);
    MarkMEROXANodes();
    ASSERT_EQ(0, WriteMEROXANet());
    EXPECT_EQ("HEIZ1 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00", Block(Card(), "/NPV").at(0));
}

// The hour factor is the balancing's: the curve times the record's scale
// (FAKTOR, when not 0), and times 24 when its hourly values are shares of
// the day that add up to one (SUMM100PNT).
TEST_F(MeroxaNetTest, NormProfileTakesTheScaleAndTheDailyShares)
{
    struct Case {
        const char* Name;
        const char* Value;
        const char* Sum100;
        const char* Scale;
        const char* Line;
    };
    const std::vector<Case> cases = {
        {"SCAL", "0.5", "False", "2", "SCAL1 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00 1.00"},
        {"DAYS", "0.05", "True", "0", "DAYS1 1.20 1.20 1.20 1.20 1.20 1.20 1.20 1.20 1.20 1.20 1.20 1.20"},
        {"BOTH", "0.025", "True", "2", "BOTH1 1.20 1.20 1.20 1.20 1.20 1.20 1.20 1.20 1.20 1.20 1.20 1.20"},
        {"NONE", "0.75", "False", "0", "NONE1 0.75 0.75 0.75 0.75 0.75 0.75 0.75 0.75 0.75 0.75 0.75 0.75"},
    };
    OpenGas(0);
    char path[512] = {};
    GetTypeTableFileName(PROFILE_TABLE, path);
    ASSERT_TRUE(path[0]);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<std::string> rows;
    for (const Case& c : cases)
        rows.push_back(zlxtest::Row(std::string("'") + c.Name +
                                        "', '', '', False, 0, 0, 0, 0, 0, 0, 0, 0, '', '', '', '', 0, False, 0, '', "
                                        "'', 0, 0, 0, 0, False, " +
                                        c.Sum100 + ", 0, " + c.Scale + ", 0",
                                    {c.Value, c.Value}, {"6", "18"}));
    ASSERT_NO_FATAL_FAILURE(zlxtest::WriteProfileCatalogue(rows));
    MarkMEROXANodes();
    ASSERT_EQ(0, WriteMEROXANet());
    const auto npv = Block(Card(), "/NPV");
    ASSERT_EQ(2 * cases.size() + 2, npv.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].Line, npv[2 * i]) << cases[i].Name;
}

TEST_F(MeroxaNetTest, TimeTableHoldsTheEventsOfEachTimePoint)
{
    // A pressure set point at midnight, a regulator's pressure 0 and flow
    // 150 at 5:00 (only the flow is written; its inlet is isolated), a
    // valve opened at 22:00, and an event on a field a node does not set.
    OpenGas(0, true,
            {"('ZK1', 1, 1, 'PMESS', '4.5', '0:00')", "('ZR1', 7, 1, 'PMESS', '0', '5:00')",
             "('ZR1', 7, 1, 'QSOLL', '150', '5:00')", "('ZV1', 4, 1, 'AUF', 'J', '22:00')",
             "('ZK2', 1, 2, 'PMESS', '3', '5:00')"});
    mNetz->GenData()->ZEITVON = 6;
    // The balancing runs at the time points.
    ASSERT_NO_FATAL_FAILURE(MrxBalancingProfiles());
    MarkMEROXANodes();
    ASSERT_EQ(0, WriteMEROXANet());
    const std::string card = Card();
    EXPECT_EQ((std::vector<std::string>{"INT         2400.000", "S       1 P    4.500 89999998", "INT          500.000",
                                        "S       3 Q    0.000    0.150", "INT         2200.000",
                                        "V       3 O    0.000    0.000"}),
              Block(card, "/SIM"))
        << card;
}

TEST_F(MeroxaNetTest, MeasuredValuesGiveHourlyFlowsAndRegulatorLines)
{
    // A flow measuring point on the consumer of K4 with values at 0:30
    // and 2:00, a pressure measuring point on the regulator.
    OpenGas(0, true, {},
            {{"MTEST.TYP", kMrxPointFields,
              {"('ZA3', 5, 3, 'MP1', 'F', True, True, '', 0, 0, 0)",
               "('ZR1', 7, 1, 'MP2', 'P', True, True, '', 4.2, 0, 0)"}},
             {"MTEST.DAT", kMrxArchiveFields, {"('MP1', '0:30', 1000)", "('MP1', '2:00', 2000)"}}});
    // The balancing runs at the time points.
    ASSERT_NO_FATAL_FAILURE(MrxBalancingProfiles());
    MarkMEROXANodes();
    ASSERT_EQ(0, WriteMEROXANet());
    const std::string card = Card();
    std::string first = "   4  0000   1.000   1.000";
    for (int h = 2; h < 12; ++h)
        first += "   2.000";
    std::string second = "   4  1200";
    for (int h = 12; h < 24; ++h)
        second += "   2.000";
    EXPECT_EQ((std::vector<std::string>{first, second}), Block(card, "/QPR")) << card;
    EXPECT_EQ((std::vector<std::string>{"INT           30.000", "S       3 P    4.200 89999998", "INT          200.000",
                                        "S       3 P    4.200 89999998"}),
              Block(card, "/SIM"))
        << card;
}

TEST_F(MeroxaNetTest, TimeTableWithoutEventsIsEmpty)
{
    OpenGas(0);
    MarkMEROXANodes();
    ASSERT_EQ(0, WriteMEROXANet());
    const std::string card = Card();
    EXPECT_EQ(card.size() - std::string("/SIM\n\n\n/END\n").size(), card.find("/SIM\n\n\n/END\n")) << card;
}

double MrxInflow(CKnoObj* Node)
{
    CFldRef inflow("ZUFLUSS");
    return Node->dGetFld(inflow);
}

// A pressure measuring point on the regulator with archived values at 1:00
// and 3:00 writes each value at its own time point, and the consumptions
// of the network follow the time points: after the write the consumer of
// K4 (48 with HAUSHALT) holds its consumption of 3:00.
TEST_F(MeroxaNetTest, MeasuredRegulatorValueAndConsumptionsFollowEachTimePoint)
{
    ASSERT_NO_FATAL_FAILURE(OpenMeasuredRegulator(true));
    ASSERT_EQ(0, WriteMEROXANet());
    const std::string card = Card();
    EXPECT_EQ((std::vector<std::string>{"INT          100.000", "S       3 P    4.500 89999998", "INT          300.000",
                                        "S       3 P    3.800 89999998"}),
              Block(card, "/SIM"))
        << card;
    EXPECT_NEAR(-48 * MrxCurve(3), MrxInflow(Kno(4)), 1e-3);
    EXPECT_EQ(MESSMODE_BALANCING, MessDataMode()) << "the mode is restored after each time point";
}

// A time point the balancing cannot set the network to (no profile
// catalogue) fails the write; the time table ends there.
TEST_F(MeroxaNetTest, ATimePointTheBalancingCannotSetFailsTheWrite)
{
    ASSERT_NO_FATAL_FAILURE(OpenMeasuredRegulator(false));
    char path[512] = {};
    GetTypeTableFileName(PROFILE_TABLE, path);
    std::filesystem::remove(path);
    EXPECT_EQ(-1, WriteMEROXANet());
    EXPECT_EQ((std::vector<std::string>{"INT          100.000"}), Block(Card(), "/SIM"));
    EXPECT_EQ(MESSMODE_BALANCING, MessDataMode());
}

// The network set to a time of day in the time-table mode: the consumers
// take their consumption of that hour, the measuring point its value of
// the last archived time not later (the first value before all of them),
// and the loaded values stay for the next time.
TEST_F(MeroxaNetTest, TheNetworkIsSetToATimeOfDay)
{
    ASSERT_NO_FATAL_FAILURE(OpenMeasuredRegulator(true));
    ASSERT_EQ(0, MEROXALoadMeasures());
    CGraficObjwDB* point = MEROXALiveObj(MEASUREPOINTSMNGR, 1);
    ASSERT_NE(nullptr, point);
    const int saved = SetMessDataMode(MESSMODE_TIMETABLE);
    const std::vector<std::pair<int, double>> cases = {{0, 4.5}, {2, 4.5}, {3, 3.8}, {12, 3.8}, {1, 4.5}};
    for (const auto& [hour, value] : cases) {
        CTTime t;
        t.SetRel(0, hour, 30, 0);
        ASSERT_EQ(0, SetMessDataTime(t)) << hour;
        EXPECT_NEAR(value, MessValue(point), 1e-9) << hour;
        EXPECT_NEAR(-48 * MrxCurve(hour + 0.5), MrxInflow(Kno(4)), 1e-3) << hour;
        EXPECT_EQ(2u, GetMessDataList().size()) << hour;
    }
    (void)SetMessDataMode(saved);
    MEROXADropMeasures();
}

// The preparation hook on the real network: the balancing at the start
// time, the card file in the calculation's work directory; the built-in
// exchange writes the card file and starts no script; the results read
// back from a file made from the network leave out the isolated K6, whose
// count the header must then carry.
TEST_F(MeroxaNetTest, PreparationWritesTheCardFileThatTheResultsFollow)
{
    OpenGas(0);
    const std::filesystem::path savedBase = gApplSetup.ZOLVEXDir;
    gApplSetup.ZOLVEXDir = mScratch.path() / "prog";
    const std::filesystem::path program = gApplSetup.ZOLVEXDir / "MEROXA";
    std::filesystem::create_directories(program);
    std::ofstream(program / "ZlxROXA.sh") << "#!/bin/sh\ntouch started.txt\nrm -f Calc.Mem\n";
    std::filesystem::permissions(program / "ZlxROXA.sh", std::filesystem::perms::owner_all);
    // The balancing runs at the start hour.
    ASSERT_NO_FATAL_FAILURE(MrxBalancingProfiles());
    EXPECT_EQ(0, MEROXAPrepare());
    EXPECT_EQ(CalcTempDir(), MeroxaWorkDir());
    EXPECT_NE(std::string::npos, Card().find("\n/END\n")) << "the card file is in the work directory";
    std::filesystem::remove(mWork / "MEROXA.NET");
    (void)BuiltinImex("$MEROXA", 0, 0);
    EXPECT_TRUE(std::filesystem::exists(mWork / "MEROXA.NET"));
    EXPECT_FALSE(std::filesystem::exists(mWork / "started.txt"));
    gApplSetup.ZOLVEXDir = savedBase;

    const std::filesystem::path master = gApplSetup.MASTERDir / "DEFAULT";
    std::filesystem::create_directories(master);
    zlxtest::WriteDbfTables(
        master, {{"KNORES.DBF", "CLIENTID C(24); CLIENTTYP N(4,0); CLIENTNO N(8,0); TIME C(8); ZUFLUSS N(12,4); "
                                "PRECH N(10,4)", {}},
                 {"LEIRES.DBF", "CLIENTID C(24); CLIENTTYP N(4,0); CLIENTNO N(8,0); TIME C(8); FLUSS N(12,4); "
                                "VM N(10,4)", {}}});
    auto results = [this](int Nodes) {
        char counts[80];
        std::snprintf(counts, sizeof counts, " Anzahl Knoten und Strecken:%9d%9d\r\n", Nodes, 3);
        std::string text = std::string("\r\n MEROXA\r\n") + counts + " \r\n";
        for (int i = 0; i < 6; ++i)
            text += " Zeile\r\n";
        text += "  0.1E+03 -0.1E+03  0.0E+00  0.5E+04\r\n";
        text += "   1.000 1.1 1.2 1.3 1.4 1.5 1.7\r\n   1.000 -1 -2 -3 -4 -5 -7\r\n";
        text += "   1.000 10 20 30\r\n   1.000 0.1 0.2 0.3\r\n";
        std::ofstream(mWork / "MEROXA.OUT", std::ios::binary) << text;
        return ReadMEROXAOut((mWork / "MEROXA.OUT").c_str());
    };
    EXPECT_EQ(-1, results(7)) << "the isolated node has no results";
    ASSERT_EQ(0, results(6));
    CFldRef pressure("PRECH");
    EXPECT_NEAR(1.5, Kno(5)->dGetFld(pressure), 1e-6);
    EXPECT_NEAR(1.7, Kno(7)->dGetFld(pressure), 1e-6) << "K7 follows K5: K6 is left out";
    EXPECT_EQ(0, Kno(6)->dGetFld(pressure));
    std::filesystem::remove(master / "KNORES.DBF");
    std::filesystem::remove(master / "LEIRES.DBF");
}

// The generator's gas sample network: its card file has the valve, the
// regulator with its outlet pressure, the hourly profile and the main
// program's pressures as the start state, and zlxmrx reads it without a
// card error up to the initial-state block.
TEST_F(MeroxaNetTest, GasSampleNetworkCardFileIsReadUpToTheInitialState)
{
    OpenGas(0);
    mNetz->CloseNetwork();
    const std::filesystem::path gas = mScratch.path() / "GAS";
    const std::filesystem::path maker = zlxtest::SourceDir() / "tests/data/make_sample_network.py";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, maker.string(), gas.string(), "--gas"}, out)) << out;
    ASSERT_EQ(0, mNetz->OpenNetwork("GAS", gas, 0));
    MarkMEROXANodes();
    ASSERT_EQ(0, WriteMEROXANet());
    const std::string card = Card();
    EXPECT_EQ((std::vector<std::string>{"   6    4 P   2.000  0.0000", "   1      P 4.00000"}), Block(card, "/REG"));
    EXPECT_EQ((std::vector<std::string>{"   2    3 O"}), Block(card, "/VEN"));
    // 600 and 320 Nm3/h are 14.4 and 7.68 thousand Nm3 per day.
    EXPECT_EQ((std::vector<std::string>{"   5  _K!_   14.4000", "   7  HSTD    7.6800"}), Block(card, "/QPV"));
    const std::vector<std::string> profile = Block(card, "/NPV");
    ASSERT_FALSE(profile.empty());
    EXPECT_EQ(0u, profile[0].find("HSTD1 1.00 1.40")) << "the factor of the start hour is 1" << card;
    const std::vector<std::string> red = Block(card, "/RED");
    EXPECT_NE(red.end(), std::find(red.begin(), red.end(), "DELT         5.0000")) << card;
    // The simulation finds the steady state and ends its day without an
    // error and with a closed balance.
    const std::string log = RunSimulation();
    ASSERT_NE(std::string::npos, log.find("/ANF")) << log;
    EXPECT_EQ(std::string::npos, log.find("FEHLER")) << log;
    EXPECT_EQ(std::string::npos, log.find("TAGESSUMME")) << log;
    EXPECT_EQ(std::string::npos, log.find("KONVERGIERT NICHT")) << log;
    EXPECT_NE(std::string::npos, log.find("Relativer Fehler              =            .00 %")) << log;
}

// Parameters below the usual four decimals and start pressures kept
// without decimals reach the simulation with their values; the step of 5
// minutes is 5 minutes there.
TEST_F(MeroxaNetTest, SmallParametersAndWholeStartPressuresKeepTheirValues)
{
    mNodeFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); FSTATUS C(2); DSTATUS C(2); "
                  "GEOH N(8,1); PMESS N(10,3); PRECH N(10,0); ZOLVEXID C(24)";
    OpenGas(0);
    GenFileParams& g = *mNetz->GenData();
    g.TOLP = 1e-5f;
    g.PATM = 1.01325f;
    g.QELASTEP = 5;
    MarkMEROXANodes();
    ASSERT_EQ(0, WriteMEROXANet());
    const std::string card = Card();
    const std::vector<std::string> red = Block(card, "/RED");
    EXPECT_NE(red.end(), std::find(red.begin(), red.end(), "ZEPS        0.00001")) << card;
    EXPECT_NE(red.end(), std::find(red.begin(), red.end(), "DELT         5.0000")) << card;
    const std::vector<std::string> gad = Block(card, "/GAD");
    EXPECT_NE(gad.end(), std::find(gad.begin(), gad.end(), "PATM        1.01325")) << card;
    const std::vector<std::string> anf = Block(card, "/ANF");
    ASSERT_EQ(6u, anf.size()) << card;
    // With its point the pressure is read in bar, not in hundredths.
    EXPECT_EQ("   1      5.0", anf[0]);
    const std::string log = RunSimulation();
    for (const char* echo : {" ZEPS  .10000E-04", " DELT  5.0000"})
        EXPECT_NE(std::string::npos, log.find(echo)) << echo << "\n" << log;
}

// The read hook warns of the steps that the listing counts as having missed
// the set accuracy, and only when the listing has that line, and of an
// initial state that the simulation counts as not steady.
TEST_F(MeroxaNetTest, ReadingWarnsOfStepsThatMissedTheAccuracy)
{
    OpenGas(0);
    const std::filesystem::path savedBase = gApplSetup.ZOLVEXDir;
    gApplSetup.ZOLVEXDir = mScratch.path() / "prog";
    std::filesystem::create_directories(gApplSetup.ZOLVEXDir / "MEROXA");
    ASSERT_NO_FATAL_FAILURE(MrxBalancingProfiles());
    ASSERT_EQ(0, MEROXAPrepare());
    gApplSetup.ZOLVEXDir = savedBase;
    const std::string end = " Laufzeit:   1.00 Sek.; je Knoten und Zeitschritt:     .00100 Sek.\r\n";
    const std::string missed =
        "\r\n ACHTUNG: In     3 Rechenschritten wurde die vorgegebene Genauigkeit ZEPS nicht erreicht\r\n";
    for (const bool withLine : {false, true}) {
        std::ofstream(mWork / "MEROXA.PRN", std::ios::binary) << end + (withLine ? missed : "");
        gMaxMsgClass = 0;
        (void)MEROXAReadResults();
        EXPECT_EQ(withLine, gMaxMsgClass >= STATUS_WARNING) << withLine;
    }
    // The simulation's own listing of an initial state that ended its passes
    // without converging (100 km of pipe, two passes) is a warning too.
    const auto pipe = [](const char* line) { return std::string(line) + "\r\n"; };
    std::string cards;
    for (const char* line : {"/GAD", "AKOM         1.0000", "BKOM         0.0000", "", "/KNO", "K2", "",
                             "/ROR", "K1   K2     600  100000.00.100", "", "/REG", "K1        P  40.000", "",
                             "/RED", "TEND      0000.1000", "DELT      0000.0100", "KANF         2.0000", "",
                             "/QPR"})
        cards += pipe(line);
    for (const char* hour : {"0000", "1200"}) {
        cards += std::string("K2    ") + hour;
        for (int i = 0; i < 12; ++i)
            cards += "  42.857";
        cards += "\r\n";
    }
    for (const char* line : {"", "/ANF", "K1   40.00", "K2   39.00", "", "/SIM", "", "/END"})
        cards += pipe(line);
    std::ofstream(mWork / "MEROXA.NET", std::ios::binary) << cards;
    const std::string log = RunSimulation();
    ASSERT_NE(std::string::npos, log.find("stationaere Berechnung nicht konvergiert")) << log;
    ASSERT_EQ(std::string::npos, log.find("Genauigkeit ZEPS nicht erreicht")) << log;
    gMaxMsgClass = 0;
    (void)MEROXAReadResults();
    EXPECT_GE(gMaxMsgClass, STATUS_WARNING);
}

// dBASE III node table of Count nodes written byte by byte: the table
// writer of the fixture takes too long for this many rows.
void MrxWriteManyNodes(const std::filesystem::path& File, int Count)
{
    const char* script = R"(
import struct, sys
path, count = sys.argv[1], int(sys.argv[2])
fields = [(b'KNAM', b'C', 10, 0), (b'XRECHTS', b'N', 12, 3), (b'YHOCH', b'N', 12, 3)]
size = 1 + sum(f[2] for f in fields)
with open(path, 'wb') as f:
    f.write(struct.pack('<BBBBIHH20x', 3, 126, 1, 1, count, 32 + 32 * len(fields) + 1, size))
    for name, typ, width, dec in fields:
        f.write(struct.pack('<11sc4xBB14x', name, typ, width, dec))
    f.write(b'\r')
    for i in range(count):
        f.write(b' ' + ('N%d' % i).ljust(10).encode() + ('%12.3f' % i).encode() + ('%12.3f' % 0).encode())
    f.write(b'\x1a')
)";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, File.string(), std::to_string(Count)}, out))
        << out;
}

TEST_F(MeroxaNetTest, MoreNodesThanFourHexDigitsFailTheWrite)
{
    OpenGas(0);
    mNetz->CloseNetwork();
    MrxWriteManyNodes(mDir / "KTEST.DBF", 65536);
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    ASSERT_EQ(65536, mNetz->Obj(KNOMNGR)->Count());
    MarkMEROXANodes();
    EXPECT_EQ(-1, WriteMEROXANet());
    EXPECT_FALSE(std::filesystem::exists(mWork / "MEROXA.NET"));
}

TEST(MeroxaLines, NodeNumbersAndEventLines)
{
    EXPECT_EQ("  FF", MEROXANodeText(255));
    EXPECT_EQ("FFFF", MEROXANodeText(65535));
    EXPECT_EQ("   1", MEROXANodeText(1));
    EXPECT_EQ("    ", MEROXANodeText(0));
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "meroxa-event-line.txt";
    std::FILE* f = std::fopen(file.c_str(), "w");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(0, WriteSimEventLine(f, "  1A", 'R', 'P', double(9e10f), 4.5));
    EXPECT_EQ(0, WriteSimEventLine(f, "  1A", 'V', 'O', 0, 0));
    std::fclose(f);
    std::ifstream in(file);
    std::string pressure, valve;
    std::getline(in, pressure);
    std::getline(in, valve);
    std::filesystem::remove(file);
    EXPECT_EQ("R      1A P    4.500 89999998", pressure);
    EXPECT_EQ("89999998", pressure.substr(21, 8));
    EXPECT_EQ("V      1A O    0.000    0.000", valve);
}

TEST(MeroxaLines, NumbersOfTheCardColumns)
{
    // Seconds as hhmm.ss.
    const std::vector<std::pair<double, double>> clock = {{300, 5}, {90, 1.3}, {3600, 100}, {6000, 140},
                                                          {86400, 2400}, {0, 0}, {-300, -5}};
    for (const auto& [seconds, value] : clock)
        EXPECT_NEAR(value, MEROXAClockValue(seconds), 1e-9) << seconds;
    // Parameter values: four decimals, more where the value needs them.
    const std::vector<std::pair<double, std::string>> params = {
        {0.01f, "         0.0100"}, {1e-5f, "        0.00001"}, {1.01325f, "        1.01325"},
        {2400, "      2400.0000"}, {0, "         0.0000"}, {-2.16, "        -2.1600"}, {1e-12, "   0.0000000000"}};
    for (const auto& [value, text] : params)
        EXPECT_EQ(text, MEROXAParamValueText(value)) << value;
    // A number with its point in its columns, fewer decimals when wide.
    EXPECT_EQ("   14.4000", MEROXAPointNumberText(14.4, 10, 4));
    EXPECT_EQ("123456.789", MEROXAPointNumberText(123456.789, 10, 4));
    EXPECT_EQ("12345678.9", MEROXAPointNumberText(12345678.9, 10, 4));
    EXPECT_EQ("     4.0", MEROXAPointNumberText(4, 8, 1));
    EXPECT_NEAR(14.4, MEROXADailyQuantity(600), 1e-12);
}

TEST(MeroxaLines, HourlyValuesKeepTheLastValueUpToEachHour)
{
    auto at = [](int H, int M, double V) {
        MEROXAMeasureValue v;
        v.Time.SetRel(0, H, M, 0);
        v.Value = V;
        return v;
    };
    const std::vector<MEROXAMeasureValue> values = {at(0, 30, 100), at(2, 0, 200)};
    const std::vector<double> hours = MEROXAHourlyValues(values, false);
    ASSERT_EQ(24u, hours.size());
    EXPECT_EQ(100, hours[0]);
    EXPECT_EQ(100, hours[1]);
    for (size_t h = 2; h < 24; ++h)
        EXPECT_EQ(200, hours[h]) << h;
    // In next-hour mode a value at the full hour counts from the next one.
    const std::vector<double> next = MEROXAHourlyValues(values, true);
    EXPECT_EQ(100, next[2]);
    EXPECT_EQ(200, next[3]);
    EXPECT_TRUE(MEROXAHourlyValues({}, false).empty());
}

} // namespace
