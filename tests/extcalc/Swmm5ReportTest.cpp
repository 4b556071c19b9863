// The newer storm-water model's report read into the elements: SWMM 5.2.4
// runs a hand-written input file of the fixture's network, and the values
// the read hook takes from its report are checked against the report's own
// rows as python3-dbfread reads the element tables back; the opening lines,
// short reports and unknown rows from edited copies of that report, the ";"
// separated layout from a hand-written one.
#include "tests/extcalc/Swmm5Fixture.h"

#include <cstring>
#include <utility>

namespace {

// The report's summary tables go into the elements: node, link, pump,
// storage and drain-area values from their rows (volumes times 1000), the
// one-way valve's flow into its own table (not its directly named
// fields), the storage node without a tank passed over, a value of an
// element the engine did not calculate emptied, and the full-flow
// velocity from the cross-sections where there is a full area.
TEST_F(Swmm5ResultsTest, TheEngineReportFillsTheResultFields)
{
    OpenResultsNet();
    ASSERT_FALSE(HasFatalFailure());
    RunEngine();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(0, ReadSWMM5Report()) << TraceNow();
    const char* depth = "Node Depth Summary";
    EXPECT_NEAR(ReportNum(depth, "J1", 3), Value(KNOMNGR, 1, "WMAX"), 1e-4);
    EXPECT_NEAR(ReportNum(depth, "J$3", 4), Value(KNOMNGR, 4, "WMAXNN"), 1e-4) << "J 3 after O1";
    EXPECT_NEAR(ReportNum(depth, "ST1", 3), Value(KNOMNGR, 6, "WMAX"), 1e-4);
    EXPECT_TRUE(std::isnan(Value(KNOMNGR, 8, "WMAX"))) << "X9's value of an earlier run is gone";
    EXPECT_NEAR(ReportNum("Node Surcharge Summary", "J$3", 2), Value(KNOMNGR, 4, "TSURCHARGE"), 1e-4);
    EXPECT_NEAR(ReportNum("Node Flooding Summary", "J$3", 2), Value(KNOMNGR, 4, "MAXFLODINT"), 1e-4);
    EXPECT_NEAR(1000 * ReportNum("Node Flooding Summary", "J$3", 5), Value(KNOMNGR, 4, "FLOODVOL"), 1e-3);
    EXPECT_GT(Value(KNOMNGR, 4, "FLOODVOL"), 0);
    EXPECT_NEAR(ReportNum("Node Inflow Summary", "J2", 3), Value(KNOMNGR, 2, "MAXINFTOTL"), 1e-4);
    EXPECT_NEAR(ReportNum("Outfall Loading Summary", "O1", 3), Value(KNOMNGR, 3, "OUTMAXFLOW"), 1e-4);
    EXPECT_NEAR(1000 * ReportNum("Outfall Loading Summary", "O2", 4), Value(KNOMNGR, 5, "OUTVOLTOTL"), 1e-3);

    const char* links = "Link Flow Summary";
    EXPECT_NEAR(ReportNum(links, "C$2", 2), Value(LEIMNGR, 2, "MAXFLOW"), 1e-4);
    EXPECT_NEAR(ReportNum(links, "C3", 5), Value(LEIMNGR, 3, "MAXVELOC"), 1e-4);
    EXPECT_NEAR(ReportNum(links, "C3", 6), Value(LEIMNGR, 3, "DESFLOWREL"), 1e-4);
    EXPECT_NEAR(ReportNum(links, "C1", 7), Value(LEIMNGR, 1, "DESFILLREL"), 1e-4);
    EXPECT_NEAR(ReportNum(links, "V1", 2), Value(RUCKMNGR, 1, "MAXFLOW"), 1e-4);
    EXPECT_NEAR(ReportNum(links, "V1", 7), Value(RUCKMNGR, 1, "DESFILLREL"), 1e-4);
    EXPECT_EQ(-1, Value(RUCKMNGR, 1, "MAXVELOC")) << "a directly named pipe field";

    const char* sections = "Cross Section Summary";
    EXPECT_NEAR(ReportNum(sections, "C1", 3), Value(LEIMNGR, 1, "AFULL"), 1e-4);
    EXPECT_NEAR(ReportNum(sections, "C1", 7), Value(LEIMNGR, 1, "DESFLOW"), 1e-4);
    EXPECT_NEAR(ReportNum(sections, "C1", 7) / ReportNum(sections, "C1", 3) / 1000, Value(LEIMNGR, 1, "DESVELOC"),
                1e-4);
    EXPECT_EQ(7.5, Value(LEIMNGR, 5, "DESVELOC")) << "no full area";

    EXPECT_NEAR(ReportNum("Pumping Summary", "P1", 4), Value(PUMMNGR, 1, "AVGFLOW"), 1e-4);
    EXPECT_NEAR(1000 * ReportNum("Pumping Summary", "P1", 6), Value(PUMMNGR, 1, "TOTALVOL"), 1e-3);
    EXPECT_GT(Value(PUMMNGR, 1, "TOTALVOL"), 0);

    const char* storage = "Storage Volume Summary";
    EXPECT_NEAR(1000 * ReportNum(storage, "ST1", 1), Value(BEHMNGR, 1, "AVGFILLM3"), 1e-3);
    EXPECT_NEAR(1000 * ReportNum(storage, "ST1", 5), Value(BEHMNGR, 1, "MAXFILLM3"), 1e-3);
    EXPECT_NEAR(ReportNum(storage, "ST1", 6), Value(BEHMNGR, 1, "MAXFILL00"), 1e-4);
    EXPECT_NEAR(ReportNum(storage, "ST1", 9), Value(BEHMNGR, 1, "MAXOUTFLW"), 1e-4);
    EXPECT_GT(Value(BEHMNGR, 1, "MAXFILLM3"), 0);

    const char* areas = "Subcatchment Runoff Summary";
    EXPECT_NEAR(ReportNum(areas, "S1", 1), Value(FLAMNGR, 1, "TOTLPERCPT"), 1e-4);
    EXPECT_NEAR(ReportNum(areas, "S1", 7), Value(FLAMNGR, 1, "TOTLOUTFLW"), 1e-4);
    EXPECT_NEAR(1000 * ReportNum(areas, "S1", 8), Value(FLAMNGR, 1, "TOTLOUTFL3"), 1e-3);
    EXPECT_NEAR(ReportNum(areas, "S1", 10), Value(FLAMNGR, 1, "RUNCOEFF"), 1e-4);
    EXPECT_EQ(TraceNow().find("Nodename mismatch"), std::string::npos);
}

// The input file writes a comma of a name as "$", which the engine gives
// back: both readers find "J 3," under "J$3$", in the report out of the
// network's order, and the report finds the tank of "ST 1," under "ST$1$".
TEST_F(Swmm5ResultsTest, ANameWithACommaIsReadBackUnderItsWrittenForm)
{
    OpenResultsNet("J 3,", "ST 1,");
    ASSERT_FALSE(HasFatalFailure());
    std::string input = kSw5SwmmInput;
    for (const auto& [from, to] : {std::pair{"J$3", "J$3$"}, std::pair{"ST1", "ST$1$"}})
        for (size_t at = 0; (at = input.find(from, at)) != std::string::npos; at += std::strlen(to))
            input.replace(at, std::strlen(from), to);
    RunEngine(input);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(0, ReadSWMM5Report()) << TraceNow();
    EXPECT_NEAR(ReportNum("Node Depth Summary", "J$3$", 4), Value(KNOMNGR, 4, "WMAXNN"), 1e-4);
    EXPECT_GT(Value(KNOMNGR, 4, "WMAXNN"), 0);
    EXPECT_NEAR(1000 * ReportNum("Storage Volume Summary", "ST$1$", 5), Value(BEHMNGR, 1, "MAXFILLM3"), 1e-3);
    EXPECT_GT(Value(BEHMNGR, 1, "MAXFILLM3"), 0);
    EXPECT_EQ(TraceNow().find("Nodename mismatch"), std::string::npos);
    ASSERT_EQ(0, ImportSWMM5Out(Work("SWMM5OUT.out").c_str())) << TraceNow();
    const auto nodes = Records(63, "WSTANDNN");
    auto periodsOf = [&](const std::string& No) {
        return std::count_if(nodes.begin(), nodes.end(),
                             [&](const auto& r) { return r.first.rfind(No + "|", 0) == 0; });
    };
    EXPECT_GT(periodsOf("1"), 0);
    EXPECT_EQ(periodsOf("1"), periodsOf("4")) << "the records of J 3, carry its reference";
}

// Whether the run counts: an error among the opening lines stops the
// reading, as do a report of 30 lines or fewer and one without analysis
// options (the values read stay); a row whose element cannot be found
// stops it with the message, and the full-flow velocities are still
// computed.
TEST_F(Swmm5ResultsTest, TheReportDecidesWhetherTheRunCounts)
{
    OpenResultsNet();
    ASSERT_FALSE(HasFatalFailure());
    RunEngine();
    ASSERT_FALSE(HasFatalFailure());
    const std::string report = mReport;
    auto lines = [&](size_t Count) {
        size_t at = 0;
        for (size_t n = 0; n < Count && at != std::string::npos; ++n)
            at = report.find('\n', at + 1);
        return report.substr(0, at + 1);
    };
    auto replaced = [&](const std::string& From, const std::string& To, const char* After = "") {
        std::string text = report;
        const size_t at = text.find(From, text.find(After));
        EXPECT_NE(std::string::npos, at) << From;
        return at == std::string::npos ? text : text.replace(at, From.size(), To);
    };
    struct Case {
        std::string text;
        int result;
        bool depthsRead;
        const char* why;
    } cases[] = {
        {report, 0, true, "the engine's report"},
        {lines(2) + "  ERROR 317: the run failed\n" + report.substr(lines(2).size()), -1, false,
         "an error in line 3"},
        {lines(30), -1, false, "30 lines"},
        {replaced("Analysis Options", "Analysis"), -1, true, "no analysis options"},
        {replaced("\n  J2                   JUNCTION", "\n  ZZ                   JUNCTION", "Node Depth Summary"), -1,
         true, "an unknown node"},
    };
    for (const Case& c : cases) {
        std::ofstream(Work("ZOLVSWMM.rpt"), std::ios::binary) << c.text;
        const size_t before = TraceNow().size();
        EXPECT_EQ(c.result, ReadSWMM5Report()) << c.why;
        EXPECT_EQ(c.depthsRead, !std::isnan(Value(KNOMNGR, 1, "WMAX"))) << c.why;
        EXPECT_EQ(c.why == std::string("an unknown node"),
                  TraceNow().find("Nodename mismatch in file " + Work("ZOLVSWMM.rpt"), before) != std::string::npos)
            << c.why;
        EXPECT_GT(Value(LEIMNGR, 1, "DESVELOC"), 0) << c.why;
    }
    EXPECT_NE(TraceNow().find("\n  ZZ                   JUNCTION"), std::string::npos);
    EXPECT_NE(TraceNow().find("Expected J2"), std::string::npos);
    std::filesystem::remove(Work("ZOLVSWMM.rpt"));
    EXPECT_EQ(-1, ReadSWMM5Report());
}

// An input the engine refuses: its report names the error among its
// opening lines, and the run does not count.
TEST_F(Swmm5ResultsTest, AnInputTheEngineRefusesDoesNotCount)
{
    OpenResultsNet();
    ASSERT_FALSE(HasFatalFailure());
    std::string input = kSw5SwmmInput;
    input.insert(input.find("FLOW_UNITS"), "USE_CSV_FORMAT YES\n");
    RunEngine(input);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(std::string::npos, mReport.find("ERROR 205")) << mReport;
    EXPECT_EQ(-1, ReadSWMM5Report());
    EXPECT_NE(TraceNow().find("the engine reported an error in line"), std::string::npos);
}

// The report layout with ";" separated columns: the drain-area and storage
// tables without the pervious, impervious and exfiltration columns.
TEST_F(Swmm5ResultsTest, ASemicolonReportIsReadByItsColumns)
{
    OpenResultsNet();
    ASSERT_FALSE(HasFatalFailure());
    std::string text = "\n  STORM WATER MODEL\n\n  ****************\n  Analysis Options\n  ****************\n";
    for (int i = 0; i < 30; ++i)
        text += "  option line\n";
    const std::string dashes = "  ------------------------------------------\n";
    text += "  Subcatchment Runoff Summary\n" + dashes + "  Subcatchment;Precip;Runon;Evap;Infil;Runoff\n" + dashes +
            "  S1;10.00;0.00;0.00;2.00;7.31;0.15;163.89;0.731\n\n";
    text += "  Storage Volume Summary\n" + dashes + "  Storage Unit;Volume;Pcnt;Loss;Volume\n" + dashes +
            "  ST1;0.002;1.4;0.0;0.005;3.4;0;00:39;78.12\n  SN;0.0;0.0;0.0;0.0;0.0;0;00:00;1.5\n\n";
    std::ofstream(Work("ZOLVSWMM.rpt"), std::ios::binary) << text;
    ASSERT_EQ(0, ReadSWMM5Report()) << TraceNow();
    EXPECT_EQ(2, Value(FLAMNGR, 1, "TOTLINFILT"));
    EXPECT_EQ(7.31, Value(FLAMNGR, 1, "TOTLOUTFLW"));
    EXPECT_EQ(150, Value(FLAMNGR, 1, "TOTLOUTFL3"));
    EXPECT_EQ(163.89, Value(FLAMNGR, 1, "OUTFLWPEAK"));
    EXPECT_EQ(0.731, Value(FLAMNGR, 1, "RUNCOEFF"));
    EXPECT_EQ(2, Value(BEHMNGR, 1, "AVGFILLM3"));
    EXPECT_EQ(5, Value(BEHMNGR, 1, "MAXFILLM3"));
    EXPECT_EQ(3.4, Value(BEHMNGR, 1, "MAXFILL00"));
    EXPECT_EQ(78.12, Value(BEHMNGR, 1, "MAXOUTFLW"));
}

TEST(Swmm5ReportColumnTest, ColumnsSplitAtSemicolonsOrBlankRuns)
{
    const struct {
        const char* line;
        int column;
        const char* text;
    } cases[] = {
        {"  J1                   JUNCTION     0.06", 0, "J1"}, {"  J1                   JUNCTION     0.06", 2, "0.06"},
        {"  J1   JUNCTION", 2, ""},  {"  S1; 10.00 ;;0.5", 1, "10.00"}, {"  S1; 10.00 ;;0.5", 2, ""},
        {"  S1; 10.00 ;;0.5", 3, "0.5"}, {"  S1; 10.00 ;;0.5", 4, ""},   {"", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, SwmmReportColumn(c.line, c.column)) << c.line << " " << c.column;
}

} // namespace
