// The newer storm-water model's results over a real storm-water network:
// SWMM 5.2.4 runs a hand-written input file of the same network, and the
// read hook takes its report and binary results into the elements and the
// result tables, which python3-dbfread reads back. The report's values are
// checked against the report's own rows, the result records against what
// the engine's output library reads from the same file. Damaged binary
// files come from a struct writer of the published layout.
#include "tests/extcalc/SwmmFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcrun/QelaNavigator.h"
#include "SOURCE/extcalc/Swmm5Results.h"
#include "SOURCE/extcalc/SwmmModelFiles.h"
#include "SOURCE/extcalc/SwmmRun.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr const char* kSw5ResultCols = "N(14,4)";

// Numeric result columns, each with kSw5ResultCols.
std::string Sw5ResultFields(const std::string& Lead, std::initializer_list<const char*> Names)
{
    std::string f = Lead;
    for (const char* n : Names)
        f += std::string("; ") + n + " " + kSw5ResultCols;
    return f;
}

const std::string kSw5NodeFields =
    Sw5ResultFields("KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); FSTATUS C(2); GEOH N(10,3); INVERT N(10,3); "
                 "ASTORE N(10,3)",
                 {"WMAX", "WMAXNN", "TSURCHARGE", "MAXSCHARGE", "MINWASSGOK", "TFLOOD", "MAXFLODINT", "FLOODVOL",
                  "MAXINFLOWD", "MAXINFTOTL", "OUTFREQ", "OUTAVGFLOW", "OUTMAXFLOW", "OUTVOLTOTL", "WSTAND",
                  "WSTANDNN", "VOLUME", "LATFLOW", "INFLOW", "OVERFLOW"});
const std::string kSw5PipeFields =
    Sw5ResultFields("ANFNAM C(20); ENDNAM C(20); ZOLVEXID C(20)",
                 {"MAXFLOW", "MAXVELOC", "DESFLOWREL", "DESFILLREL", "AFULL", "DESFLOW", "DESVELOC", "DEPTH",
                  "FROUDE", "CAPACITY"});
const std::string kSw5ValveFields = Sw5ResultFields("ANFNAM C(20); ENDNAM C(20); ZOLVEXID C(20)",
                                              {"MAXFLOW", "DESFILLREL", "MAXVELOC", "DEPTH", "CAPACITY"});
const std::string kSw5PumpFields =
    Sw5ResultFields("ANFNAM C(20); ENDNAM C(20); ZOLVEXID C(20); NKLASS N(4,0)", {"AVGFLOW", "TOTALVOL"});
const std::string kSw5TankFields = Sw5ResultFields(
    "KNAM C(20); ZOLVEXID C(20)", {"AVGFILLM3", "AVGFILL00", "MAXFILLM3", "MAXFILL00", "MAXOUTFLW"});
const std::string kSw5AreaFields =
    Sw5ResultFields("ZOLVEXID C(20); KNOTENNO N(8,0)",
                 {"TOTLPERCPT", "TOTLINFILT", "TOTLOUTFLW", "TOTLOUTFL3", "OUTFLWPEAK", "RUNCOEFF"});
const std::string kSw5NodeResultFields =
    Sw5ResultFields("CLIENTID C(24); CLIENTTYP N(4,0); CLIENTNO N(8,0); TIME C(14)",
                 {"WSTAND", "WSTANDNN", "VOLUME", "LATFLOW", "INFLOW", "OVERFLOW", "GEOH", "INVERT"});
const std::string kSw5LinkResultFields = Sw5ResultFields("CLIENTID C(24); CLIENTTYP N(4,0); CLIENTNO N(8,0); TIME C(14)",
                                                   {"FLUSS", "VM", "DEPTH", "FROUDE", "CAPACITY"});
const std::string kSw5AreaResultFields =
    Sw5ResultFields("CLIENTID C(24); CLIENTTYP N(4,0); CLIENTNO N(8,0); TIME C(14)", {"LOSSES", "RUNOFF"});

// The nodes in table order (the outfall O1 before "J 3", so that the report
// order breaks the table order); X9 is not in the engine's network.
const std::vector<std::string> kSw5NodeNames = {"J1", "J2", "O1", "J 3", "O2", "ST1", "SN", "X9"};

std::string Sw5NodeRow(const std::string& Name, double Ground, double Invert, const char* Status = "",
                    double Store = 0, double Old = 0)
{
    char row[256];
    std::snprintf(row, sizeof row, "('%s', 0, 0, '%s', %g, %g, %g) + (%g,) * 20", Name.c_str(), Status, Ground,
                  Invert, Store, Old);
    return row;
}

std::string Sw5LinkRow(const char* From, const char* To, const char* Id, const char* Rest)
{
    return std::string("('") + From + "', '" + To + "', '" + Id + "', " + Rest + ")";
}

// The "|" separated cells of a line, and those from From on as numbers.
std::vector<double> Sw5Cells(const std::string& Line, size_t From, std::vector<std::string>& Cells)
{
    Cells.clear();
    std::istringstream row(Line);
    for (std::string cell; std::getline(row, cell, '|');)
        Cells.push_back(cell);
    Cells.resize(std::max(Cells.size(), From));
    std::vector<double> values;
    for (size_t i = From; i < Cells.size(); ++i)
        values.push_back(std::atof(Cells[i].c_str()));
    return values;
}

// The engine's input of the network above: blanks of names as "$", the
// one-way valve written as conduit with a flap, the tank's storage unit
// named by its node, an ideal pump.
constexpr const char* kSw5SwmmInput = R"([TITLE]
storm-water fixture

[OPTIONS]
FLOW_UNITS LPS
INFILTRATION HORTON
FLOW_ROUTING DYNWAVE
START_DATE 06/01/2024
START_TIME 00:00:00
REPORT_START_DATE 06/01/2024
REPORT_START_TIME 00:00:00
END_DATE 06/01/2024
END_TIME 02:00:00
WET_STEP 00:01:00
DRY_STEP 00:05:00
ROUTING_STEP 00:00:05
REPORT_STEP 00:05:00

[RAINGAGES]
RG1 INTENSITY 0:05 1.0 TIMESERIES TS1

[SUBCATCHMENTS]
S1 RG1 J1 2.0 80 200 1.0 0

[SUBAREAS]
S1 0.013 0.1 1.0 5.0 25 OUTLET

[INFILTRATION]
S1 50 5 4 7 0

[JUNCTIONS]
J1 102.0 2.0 0 0 0
J2 101.0 2.0 0 0 0
J$3 100.5 1.0 0 0 0

[OUTFALLS]
O1 98.0 FREE NO
O2 98.0 FREE NO

[STORAGE]
ST1 100.0 3.0 0 FUNCTIONAL 0 0 50 0 0
SN 100.0 3.0 0 FUNCTIONAL 0 0 20 0 0

[CONDUITS]
C1 J1 J2 100 0.013 0 0 0 0
C$2 J2 J$3 100 0.013 0 0 0 0
C3 J$3 ST1 50 0.013 0 0 0 0
C4 J2 SN 50 0.013 0.2 0 0 0
V1 ST1 O1 30 0.013 0 0 0 0

[PUMPS]
P1 SN O2 * ON 0 0

[XSECTIONS]
C1 CIRCULAR 0.6 0 0 0 1
C$2 CIRCULAR 0.5 0 0 0 1
C3 CIRCULAR 0.25 0 0 0 1
C4 CIRCULAR 0.2 0 0 0 1
V1 CIRCULAR 0.4 0 0 0 1

[LOSSES]
V1 0 0 0 YES

[TIMESERIES]
TS1 0:00 0
TS1 0:05 120
TS1 0:30 120
TS1 0:35 0

[REPORT]
INPUT YES
CONTROLS NO
NODES ALL
LINKS ALL
SUBCATCHMENTS ALL

[COORDINATES]
J1 0 0
J2 100 0
J$3 200 0
O1 300 0
O2 150 100
ST1 250 0
SN 150 50
)";

class Swmm5ResultsTest : public SwmmFixture {
protected:
    // The network, its result tables (with one record of an earlier run in
    // the node results and the archive mark set) and their masters.
    void OpenResultsNet()
    {
        const std::vector<zlxtest::DbfSpec> results = {
            {"KNORES.DBF", kSw5NodeResultFields, {}},
            {"LEIRES.DBF", kSw5LinkResultFields, {}},
            {"RESFLA.DBF", kSw5AreaResultFields, {}},
            {"RESRUCK.DBF", kSw5LinkResultFields, {}},
        };
        const fs::path master = gApplSetup.MASTERDir / "DEFAULT";
        fs::create_directories(master);
        zlxtest::WriteDbfTables(master, results);
        if (HasFatalFailure())
            return;
        OpenNet('S',
                {Sw5NodeRow("J1", 104, 102), Sw5NodeRow("J2", 103, 101), Sw5NodeRow("O1", 99, 98, "?"),
                 Sw5NodeRow("J 3", 101.5, 100.5), Sw5NodeRow("O2", 99, 98, "?"), Sw5NodeRow("ST1", 103, 100, "", 50),
                 Sw5NodeRow("SN", 103, 100, "", 20), Sw5NodeRow("X9", 110, 108, "", 0, 9)},
                {},
                {{"STEST.DBF", kSw5PipeFields,
                  {Sw5LinkRow("J1", "J2", "C1", "0, 0, 0, 0, 0, 0, 0, 0, 0, 0"),
                   Sw5LinkRow("J2", "J 3", "C 2", "0, 0, 0, 0, 0, 0, 0, 0, 0, 0"),
                   Sw5LinkRow("J 3", "ST1", "C3", "0, 0, 0, 0, 0, 0, 0, 0, 0, 0"),
                   Sw5LinkRow("J2", "SN", "C4", "0, 0, 0, 0, 0, 0, 0, 0, 0, 0"),
                   Sw5LinkRow("X9", "J1", "C5", "0, 0, 0, 0, 0, 0, 7.5, 0, 0, 0")}},
                 {"RTEST.DBX", kSw5ValveFields, {Sw5LinkRow("ST1", "O1", "V1", "0, 0, -1, 0, 0")}},
                 {"PTEST.DBF", kSw5PumpFields, {Sw5LinkRow("SN", "O2", "P1", "1, 0, 0")}},
                 {"BTEST.DBF", kSw5TankFields, {"('ST1', 'T1', 0, 0, 0, 0, 0)"}},
                 {"1TEST.DBF", kSw5AreaFields, {"('S1', 1, 0, 0, 0, 0, 0, 0)"}},
                 {"KTEST.RLT", kSw5NodeResultFields, {"('OLD', 1, 1, '202001010000', 1, 1, 1, 1, 1, 1, 1, 1)"}},
                 {"STEST.RLT", kSw5LinkResultFields, {}},
                 {"FTEST.RLT", kSw5AreaResultFields, {}},
                 {"QTEST.RLT", kSw5LinkResultFields, {}}},
                kSw5NodeFields.c_str());
        if (HasFatalFailure())
            return;
        for (uint16_t mngr : {PUMMNGR, RUCKMNGR})
            LinkByName(mngr);
        for (uint16_t t : {63, 64, 89, 99})
            ASSERT_EQ(0, PrepareMngr(t, 1, 0, 0, nullptr)) << t;
        GenFileParams& gen = *mNetz->GenData();
        gen.USESWMM5 = 1;
        gen.USELPERSEC = 1;
        gen.ARCHRESULT = 1;
        MakeSwmmDir();
        ASSERT_EQ(0, CheckSWMMDirs());
    }

    // SWMM 5.2.4 on the input above, its report and results in the work
    // directory under the names the read hook reads.
    void RunEngine()
    {
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({"/bin/sh", ZLX_ORACLE_SCRIPT, ZLX_ORACLE_DIR}, out)) << out;
        const std::string runswmm = std::string(ZLX_ORACLE_DIR) + "/swmm-5.2.4/build/bin/runswmm";
        const fs::path inp = SwmmWorkDir() / "net.inp";
        std::ofstream(inp) << kSw5SwmmInput;
        ASSERT_EQ(0, zlxtest::RunCapture({runswmm, inp.string(), Work("ZOLVSWMM.rpt"), Work("SWMM5OUT.out")}, out))
            << out;
        mReport = zlxtest::ScratchDir::read(Work("ZOLVSWMM.rpt"));
    }

    static std::string Work(const char* Name) { return (SwmmWorkDir() / Name).string(); }

    // Column Column of the row of Name in the report table under Title,
    // the columns split at blanks.
    std::string ReportCell(const char* Title, const char* Name, int Column) const
    {
        const size_t table = mReport.find(Title);
        std::istringstream lines(mReport.substr(table == std::string::npos ? mReport.size() : table));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream cells(line);
            std::vector<std::string> c{std::istream_iterator<std::string>(cells), {}};
            if (!c.empty() && c[0] == Name)
                return int(c.size()) > Column ? c[size_t(Column)] : "";
        }
        return "";
    }
    double ReportNum(const char* Title, const char* Name, int Column) const
    {
        return std::atof(ReportCell(Title, Name, Column).c_str());
    }

    // The rows of a table of the network as python3-dbfread reads them, one
    // line per record with the columns separated by "|".
    std::string Rows(uint16_t Typ, const char* Columns)
    {
        (void)mNetz->Flush();
        const std::string script = std::string("import sys\nfrom dbfread import DBF\n"
                                               "for r in DBF(sys.argv[1], encoding='cp1252'):\n"
                                               "    print('|'.join(str(r[c]).strip() for c in '") +
                                   Columns + "'.split()))\n";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, mNetz->NetFilePath(Typ).string()}, out))
            << out;
        return out;
    }
    // One column of element No of a table.
    double Value(uint16_t Typ, int No, const char* Column)
    {
        std::istringstream rows(Rows(Typ, Column));
        std::string row;
        for (int n = 0; n < No; ++n)
            std::getline(rows, row);
        return row == "None" ? std::nan("") : std::atof(row.c_str());
    }

    // The values of every period as the engine's output library reads
    // them: by "kind|name" and stamp, the values of the object.
    std::map<std::string, std::map<std::string, std::vector<double>>> LibraryValues()
    {
        const std::string lib = std::string(ZLX_ORACLE_DIR) + "/swmm-5.2.4/build/lib/libswmm-output.so";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, Sw5Script(), "read", lib, Work("SWMM5OUT.out")}, out))
            << out;
        std::map<std::string, std::map<std::string, std::vector<double>>> values;
        std::istringstream lines(out);
        std::vector<std::string> cells;
        for (std::string line; std::getline(lines, line);) {
            const std::vector<double> v = Sw5Cells(line, 4, cells);
            values[cells[1] + "|" + cells[3]][cells[0]] = v;
        }
        return values;
    }

    // The records of a result table by "CLIENTNO|TIME", with the columns.
    std::map<std::string, std::vector<double>> Records(uint16_t Typ, const std::string& Columns)
    {
        std::map<std::string, std::vector<double>> records;
        std::istringstream lines(Rows(Typ, ("CLIENTNO TIME " + Columns).c_str()));
        std::vector<std::string> cells;
        for (std::string line; std::getline(lines, line);) {
            const std::vector<double> v = Sw5Cells(line, 2, cells);
            records[cells[0] + "|" + cells[1]] = v;
        }
        return records;
    }

    static std::string Sw5Script() { return (zlxtest::SourceDir() / "tests/extcalc/swmm5_out.py").string(); }

    // A file of the published layout from the struct writer.
    std::string WriteOut(const std::string& Spec)
    {
        const std::string path = Work("SWMM5OUT.out");
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, Sw5Script(), "write", path, Spec}, out)) << out;
        return path;
    }

    std::string mReport;
};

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

// The read hook takes the report, then the binary results: one record per
// node, link and drain area and period, as the engine's output library
// reads them from the same file, in the result table of each element's
// type (the one-way valve's in its own); the earlier run's records and the
// archive mark are gone, the nodes keep the last period's values, and the
// simulation shows the first period.
TEST_F(Swmm5ResultsTest, TheReadHookTakesTheEngineResultsIntoTheResultTables)
{
    OpenResultsNet();
    ASSERT_FALSE(HasFatalFailure());
    RunEngine();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(0, ReadSWMMResults()) << TraceNow();
    const auto library = LibraryValues();
    ASSERT_FALSE(library.empty());
    const size_t periods = library.at("1|J1").size();
    EXPECT_EQ(24u, periods) << "two hours in steps of five minutes";
    EXPECT_EQ(0, mNetz->GenData()->ARCHRESULT);

    const auto nodes = Records(63, "WSTAND WSTANDNN VOLUME LATFLOW INFLOW OVERFLOW GEOH");
    EXPECT_EQ(periods * 7, nodes.size()) << "the earlier record is gone, X9 has none";
    for (size_t n = 0; n < 7; ++n) {
        std::string name = kSw5NodeNames[n];
        std::replace(name.begin(), name.end(), ' ', '$');
        for (const auto& [time, v] : library.at("1|" + name)) {
            const auto rec = nodes.find(std::to_string(n + 1) + "|" + time);
            ASSERT_NE(nodes.end(), rec) << name << " " << time;
            for (size_t i = 0; i < 6; ++i)
                EXPECT_NEAR(v[i], rec->second[i], 1e-4 + 1e-6 * std::fabs(v[i])) << name << " " << time << " " << i;
        }
    }
    EXPECT_EQ(104, nodes.begin()->second[6]) << "J1's ground height";
    const std::string last = library.at("1|J1").rbegin()->first;
    EXPECT_NEAR(library.at("1|J$3").at(last)[1], Value(KNOMNGR, 4, "WSTANDNN"), 1e-4);
    EXPECT_NEAR(library.at("1|J1").at(last)[4], Value(KNOMNGR, 1, "INFLOW"), 1e-4);

    const auto pipes = Records(64, "FLUSS VM DEPTH CAPACITY FROUDE");
    EXPECT_EQ(periods * 4, pipes.size()) << "C1 to C4; the valve and the pump elsewhere";
    const std::vector<std::string> pipeNames = {"C1", "C$2", "C3", "C4"};
    for (size_t n = 0; n < pipeNames.size(); ++n)
        for (const auto& [time, v] : library.at("2|" + pipeNames[n])) {
            const auto& rec = pipes.at(std::to_string(n + 1) + "|" + time);
            EXPECT_NEAR(v[0], rec[0], 1e-4) << pipeNames[n] << " " << time;
            EXPECT_NEAR(v[2], rec[1], 1e-4);
            EXPECT_NEAR(v[1], rec[2], 1e-4);
            EXPECT_NEAR(v[4], rec[3], 1e-4);
            EXPECT_EQ(0, rec[4]) << "the engine writes the volume where an older one wrote the Froude number";
        }
    const auto valves = Records(99, "FLUSS DEPTH");
    EXPECT_EQ(periods, valves.size());
    EXPECT_NEAR(library.at("2|V1").at(last)[0], valves.at("1|" + last)[0], 1e-4);

    const auto areas = Records(89, "LOSSES RUNOFF");
    EXPECT_EQ(periods, areas.size());
    for (const auto& [time, v] : library.at("0|S1")) {
        EXPECT_NEAR(v[2] + v[3], areas.at("1|" + time)[0], 1e-4) << "evaporation and infiltration, " << time;
        EXPECT_NEAR(v[4], areas.at("1|" + time)[1], 1e-4) << time;
    }
    char text[64];
    EXPECT_STREQ("01.06.2024 00:05", gQelaShowTime.FormatLocal(text, sizeof text, 4));
}

// A file of the older layout (six drain-area and fourteen system values)
// without drain areas: the names with "$" for blanks match, the valve's
// records go to its own table, the fourth link value is the Froude number,
// bytes shorter than a period after the last one are the closing records,
// and a wrong magic number at the end is told about without failing.
TEST_F(Swmm5ResultsTest, AFileOfThePublishedLayoutIsReadPeriodByPeriod)
{
    OpenResultsNet();
    ASSERT_FALSE(HasFatalFailure());
    const std::string periods =
        R"("periods": [{"date": 45444.00347222222, "values": [[0.5, 100.5, 0, 0, 1, 0], [0.25, 101, 0, 0, 2, 0],
                                                               [0.75, 99, 0, 0, 3, 0], [1, 101.5, 2, 3, 4, 5],
                                                               [3.5, 0, 0, 0, 1.5], [4.5, 0.1, 0.2, 0.3, 0.4]]},
                       {"date": 45444.00694444444, "values": [[0.5, 100.5, 0, 0, 1, 0], [0.25, 101, 0, 0, 2, 0],
                                                               [0.75, 99, 0, 0, 3, 0], [2, 102.5, 2, 3, 4, 5],
                                                               [7, 0.5, 0.25, 0.125, 0.75], [9, 0.1, 0.2, 0.3, 0.4]]}])";
    for (const char* end : {R"("end_magic": 516114522, "trailing": 10)", R"("end_magic": 7)"}) {
        const std::string spec = std::string(R"({"names": [[], ["J1", "J2", "O1", "J$3"], ["C1", "V1"], []],
                                                 "vars": [6, 6, 5, 14], )") +
                                 periods + ", " + end + "}";
        const size_t before = TraceNow().size();
        ASSERT_EQ(0, ImportSWMM5Out(WriteOut(spec).c_str())) << TraceNow().substr(before);
        const bool badEnd = std::string(end).find("516114522") == std::string::npos;
        EXPECT_EQ(badEnd, TraceNow().find("Not a valid SWMM5-File (magicNo at End = 7)", before) != std::string::npos);
        const auto nodes = Records(63, "WSTAND WSTANDNN OVERFLOW");
        EXPECT_EQ(8u, nodes.size());
        EXPECT_EQ((std::vector<double>{1, 101.5, 5}), nodes.at("4|202406010005")) << "J 3";
        EXPECT_EQ((std::vector<double>{2, 102.5, 5}), nodes.at("4|202406010010"));
        const auto pipes = Records(64, "FLUSS CAPACITY FROUDE");
        EXPECT_EQ(2u, pipes.size());
        EXPECT_EQ((std::vector<double>{7, 0.75, 0.125}), pipes.at("1|202406010010"));
        const auto valves = Records(99, "FLUSS VM");
        EXPECT_EQ(2u, valves.size());
        EXPECT_EQ((std::vector<double>{9, 0.2}), valves.at("1|202406010010"));
        EXPECT_EQ("", Rows(89, "CLIENTNO"));
        EXPECT_EQ(2, Value(KNOMNGR, 4, "WSTAND"));
        EXPECT_EQ(0.125, Value(LEIMNGR, 1, "FROUDE"));
    }
}

// A name the network does not know is warned about (text 3488) before
// anything is deleted: cancel keeps the earlier results, going on reads
// the file with its records left without an element.
TEST_F(Swmm5ResultsTest, AnUnknownNameIsAskedAboutFirst)
{
    OpenResultsNet();
    ASSERT_FALSE(HasFatalFailure());
    const std::string spec = R"({"names": [[], ["J1", "ZZ"], [], []], "vars": [8, 6, 5, 15],
                                 "periods": [{"date": 45444.0034722, "values": [[1, 2, 3, 4, 5, 6], [7, 8, 9, 10, 11, 12]]}]})";
    const std::string path = WriteOut(spec);
    const std::string warning = Formatted(3488, "ZZ");
    // Someone is there to answer.
    struct Attended {
        int batch = gBatchMode.exchange(0);
        int unattended = gUnattendedRun.exchange(0);
        ~Attended()
        {
            gBatchMode = batch;
            gUnattendedRun = unattended;
            kit::ClearScriptedAnswers();
        }
    } attended;
    kit::PushScriptedAnswer(1);
    size_t before = TraceNow().size();
    EXPECT_EQ(-1, ImportSWMM5Out(path.c_str()));
    EXPECT_NE(TraceNow().find(warning, before), std::string::npos);
    EXPECT_EQ("OLD|202001010000\n", Rows(63, "CLIENTID TIME"));
    kit::PushScriptedAnswer(0);
    before = TraceNow().size();
    EXPECT_EQ(0, ImportSWMM5Out(path.c_str()));
    EXPECT_NE(TraceNow().find(warning, before), std::string::npos);
    EXPECT_EQ("1|202406010005|1.0\nNone|202406010005|7.0\n", Rows(63, "CLIENTNO TIME WSTAND"));
}

// A drain-area name that names an element of another type is an internal
// error, told once for the object and not once per period; its values are
// left out.
TEST_F(Swmm5ResultsTest, ANameOfAnotherTypeIsToldOnce)
{
    OpenResultsNet();
    ASSERT_FALSE(HasFatalFailure());
    const std::string spec = R"({"names": [["C1"], [], [], []], "vars": [8, 6, 5, 15],
                                 "periods": [{"date": 45444.0034722, "values": [[1, 2, 3, 4, 5, 6, 7, 8]]},
                                             {"date": 45444.0069444, "values": [[1, 2, 3, 4, 5, 6, 7, 8]]}]})";
    const size_t before = TraceNow().size();
    EXPECT_EQ(0, ImportSWMM5Out(WriteOut(spec).c_str()));
    const std::string trace = TraceNow().substr(before);
    const char* report = "*** Internal Error: \"resObj->Typ == parentTyp || resObj->Typ == 0\"";
    const size_t first = trace.find(report);
    EXPECT_NE(std::string::npos, first);
    EXPECT_EQ(std::string::npos, trace.find(report, first + 1)) << trace;
    EXPECT_EQ("", Rows(89, "CLIENTNO"));
}

// The file dialog starts at the work directory's results and imports the
// file chosen; a cancelled dialog imports nothing.
TEST_F(Swmm5ResultsTest, TheFileDialogImportsTheChosenFile)
{
    OpenResultsNet();
    ASSERT_FALSE(HasFatalFailure());
    const std::string chosen = (mScratch.path() / "picked.out").string();
    fs::rename(WriteOut(R"({"names": [[], ["J1"], [], []], "vars": [8, 6, 5, 15],
                            "periods": [{"date": 45444.0034722, "values": [[1, 2, 3, 4, 5, 6]]}]})"),
               chosen);
    (void)kit::TakeFileDialogRequests();
    kit::PushFileDialogAnswer(FL_CANCELLED);
    EXPECT_NE(0, ImportSWMM5OutDlog());
    EXPECT_EQ("OLD|202001010000\n", Rows(63, "CLIENTID TIME"));
    kit::PushFileDialogAnswer(FL_CHOSEN, {chosen});
    EXPECT_EQ(0, ImportSWMM5OutDlog());
    EXPECT_EQ("1|202406010005|1.0\n", Rows(63, "CLIENTNO TIME WSTAND"));
    const std::vector<kit::FileDialogRequest> asked = kit::TakeFileDialogRequests();
    ASSERT_EQ(2u, asked.size());
    EXPECT_EQ("Locate SWMM5 OUT-file", asked[1].title);
    EXPECT_EQ(SwmmWorkDir(), fs::path(asked[0].dir));
    kit::ClearFileDialogAnswers();
}

// Damaged files are refused before anything is deleted: the earlier run's
// record and the archive mark stay, and nothing is read past the end.
TEST_F(Swmm5ResultsTest, DamagedFilesAreRefusedBeforeTheEarlierResultsGo)
{
    OpenResultsNet();
    ASSERT_FALSE(HasFatalFailure());
    const std::string names = R"("names": [[], ["J1", "J2"], ["C1"], []], )";
    const std::string vars = R"("vars": [6, 6, 5, 14], )";
    const std::string period = R"("periods": [{"date": 45444.0034722, "values": [[1, 2, 3, 4, 5, 6], [1, 2, 3, 4, 5, 6], [1, 2, 3, 4, 5]]}])";
    const std::string good = names + vars + period;
    const std::string longName(255, 'J');
    struct Case {
        std::string spec;
        const char* why;
        const char* message;
    } cases[] = {
        {good + R"(, "magic": 1234)", "a wrong magic number", "Not a valid SWMM5-File (magicNo = 1234)"},
        {good + R"(, "truncate": 40)", "cut inside the names", "names"},
        {good + R"(, "truncate": 20)", "cut inside the opening records", "opening records"},
        {good + R"(, "count_override": {"1": 100000000})", "a node count beyond the file", "more names"},
        {good + R"(, "count_override": {"2": -1})", "a negative link count", "negative"},
        {good + R"(, "name_length_override": {"1:0": 1000000})", "a name length beyond the file", "name length"},
        {R"("names": [[], ["J1", ")" + longName + R"("], ["C1"], []], )" + vars + period, "a 255-character name",
         "name length of 255"},
        {names + R"("vars": [6, 16, 5, 14], )" + period, "16 values per node", "16 values per object"},
        {names + vars + R"("periods": [{"date": -693594.5, "values": [[1, 2, 3, 4, 5, 6], [1, 2, 3, 4, 5, 6], [1, 2, 3, 4, 5]]}])",
         "a period of year 0", "period 1 has no valid date"},
        {names + vars + R"("periods": [{"date": NaN, "values": [[1, 2, 3, 4, 5, 6], [1, 2, 3, 4, 5, 6], [1, 2, 3, 4, 5]]}])",
         "a period without a date", "period 1 has no valid date"},
        {good + R"(, "props": [1, 3, 100])", "a property count beyond its limit", "property block"},
    };
    for (const Case& c : cases) {
        const size_t before = TraceNow().size();
        EXPECT_EQ(-1, ImportSWMM5Out(WriteOut("{" + c.spec + "}").c_str())) << c.why;
        EXPECT_NE(TraceNow().find(c.message, before), std::string::npos) << c.why << TraceNow().substr(before);
        EXPECT_EQ("OLD|202001010000\n", Rows(63, "CLIENTID TIME")) << c.why;
        EXPECT_EQ(1, mNetz->GenData()->ARCHRESULT) << c.why;
    }
    EXPECT_EQ(-1, ImportSWMM5Out(Work("missing.out").c_str()));
    EXPECT_EQ("OLD|202001010000\n", Rows(63, "CLIENTID TIME"));
    // The sound file of the same names is read.
    EXPECT_EQ(0, ImportSWMM5Out(WriteOut("{" + good + "}").c_str())) << TraceNow();
    EXPECT_EQ("1|202406010005\n2|202406010005\n", Rows(63, "CLIENTNO TIME"));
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

// The engine's decoding of period dates against Python's calendar (days
// since 30 December 1899), and the time text of a period rounded up to
// midnight.
TEST(Swmm5DatesTest, PeriodDatesDecodeAsTheCalendarHasThem)
{
    const std::string script = "import datetime\nfor d in (-693593, -1, 0, 1, 59, 60, 61, 36526, 45351, 45352, 2958465):\n"
                               "    t = datetime.datetime(1899, 12, 30) + datetime.timedelta(days=d)\n"
                               "    print(d, t.year, t.month, t.day)\n";
    std::string out;
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out)) << out;
    std::istringstream lines(out);
    int count = 0;
    for (double d = 0; lines >> d;) {
        int year = 0, month = 0, day = 0, y = 0, m = 0, dd = 0;
        lines >> year >> month >> day;
        DecodeSWMM5Date(d + 0.75, y, m, dd);
        EXPECT_EQ(year * 10000 + month * 100 + day, y * 10000 + m * 100 + dd) << d;
        ++count;
    }
    EXPECT_EQ(11, count);
    int y = 9, m = 0, d = 0;
    DecodeSWMM5Date(-693594.5, y, m, d);
    EXPECT_EQ(0, y);
    int h = 0, min = 0, s = 0;
    DecodeSWMM5Time(45444.0034722, h, min, s);
    EXPECT_EQ(5, min);
    EXPECT_EQ(0, s);
}

} // namespace
