// Fixture for the newer storm-water model's results over a real storm-water
// network: the node, link, pump, tank and drain-area tables with their
// result fields, the result tables with one record of an earlier run and
// their masters, a hand-written input file of the same network for SWMM
// 5.2.4, and the readers of what python3-dbfread, the engine's output
// library and the struct writer of the published layout give.
#pragma once

#include "tests/extcalc/SwmmFixture.h"
#include "tests/extcalc/SwmmOracle.h"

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
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

inline constexpr const char* kSw5ResultCols = "N(14,4)";

// Numeric result columns, each with kSw5ResultCols.
inline std::string Sw5ResultFields(const std::string& Lead, std::initializer_list<const char*> Names)
{
    std::string f = Lead;
    for (const char* n : Names)
        f += std::string("; ") + n + " " + kSw5ResultCols;
    return f;
}

inline const std::string kSw5NodeFields =
    Sw5ResultFields("KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); FSTATUS C(2); GEOH N(10,3); INVERT N(10,3); "
                 "ASTORE N(10,3)",
                 {"WMAX", "WMAXNN", "TSURCHARGE", "MAXSCHARGE", "MINWASSGOK", "TFLOOD", "MAXFLODINT", "FLOODVOL",
                  "MAXINFLOWD", "MAXINFTOTL", "OUTFREQ", "OUTAVGFLOW", "OUTMAXFLOW", "OUTVOLTOTL", "WSTAND",
                  "WSTANDNN", "VOLUME", "LATFLOW", "INFLOW", "OVERFLOW"});
inline const std::string kSw5PipeFields =
    Sw5ResultFields("ANFNAM C(20); ENDNAM C(20); ZOLVEXID C(20)",
                 {"MAXFLOW", "MAXVELOC", "DESFLOWREL", "DESFILLREL", "AFULL", "DESFLOW", "DESVELOC", "DEPTH",
                  "FROUDE", "CAPACITY"});
inline const std::string kSw5ValveFields = Sw5ResultFields("ANFNAM C(20); ENDNAM C(20); ZOLVEXID C(20)",
                                              {"MAXFLOW", "DESFILLREL", "MAXVELOC", "DEPTH", "CAPACITY"});
inline const std::string kSw5PumpFields =
    Sw5ResultFields("ANFNAM C(20); ENDNAM C(20); ZOLVEXID C(20); NKLASS N(4,0)", {"AVGFLOW", "TOTALVOL"});
inline const std::string kSw5TankFields = Sw5ResultFields(
    "KNAM C(20); ZOLVEXID C(20)", {"AVGFILLM3", "AVGFILL00", "MAXFILLM3", "MAXFILL00", "MAXOUTFLW"});
inline const std::string kSw5AreaFields =
    Sw5ResultFields("ZOLVEXID C(20); KNOTENNO N(8,0)",
                 {"TOTLPERCPT", "TOTLINFILT", "TOTLOUTFLW", "TOTLOUTFL3", "OUTFLWPEAK", "RUNCOEFF", "RUNOFF"});
inline const std::string kSw5NodeResultFields =
    Sw5ResultFields("CLIENTID C(24); CLIENTTYP N(4,0); CLIENTNO N(8,0); TIME C(14)",
                    {"WSTAND", "WSTANDNN", "VOLUME", "LATFLOW", "INFLOW", "OVERFLOW", "GEOH", "INVERT"});
inline const std::string kSw5LinkResultFields =
    Sw5ResultFields("CLIENTID C(24); CLIENTTYP N(4,0); CLIENTNO N(8,0); TIME C(14)",
                    {"FLUSS", "VM", "DEPTH", "FROUDE", "CAPACITY"});
inline const std::string kSw5AreaResultFields =
    Sw5ResultFields("CLIENTID C(24); CLIENTTYP N(4,0); CLIENTNO N(8,0); TIME C(14)", {"LOSSES", "RUNOFF"});

// The nodes in table order (the outfall O1 before "J 3", so that the report
// order breaks the table order); X9 is not in the engine's network.
inline const std::vector<std::string> kSw5NodeNames = {"J1", "J2", "O1", "J 3", "O2", "ST1", "SN", "X9"};

inline std::string Sw5NodeRow(const std::string& Name, double Ground, double Invert, const char* Status = "",
                    double Store = 0, double Old = 0)
{
    char row[256];
    std::snprintf(row, sizeof row, "('%s', 0, 0, '%s', %g, %g, %g) + (%g,) * 20", Name.c_str(), Status, Ground,
                  Invert, Store, Old);
    return row;
}

inline std::string Sw5LinkRow(const char* From, const char* To, const char* Id, const char* Rest)
{
    return std::string("('") + From + "', '" + To + "', '" + Id + "', " + Rest + ")";
}

// The "|" separated cells of a line, and those from From on as numbers.
inline std::vector<double> Sw5Cells(const std::string& Line, size_t From, std::vector<std::string>& Cells)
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
inline constexpr const char* kSw5SwmmInput = R"([TITLE]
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
    // the node results and the archive mark set) and their masters; J3 and
    // St1 are the names of the fourth and sixth node (St1 the tank's).
    void OpenResultsNet(const std::string& J3 = "J 3", const std::string& St1 = "ST1")
    {
        const std::vector<zlxtest::DbfSpec> results = {
            {"KNORES.DBF", kSw5NodeResultFields, {}},
            {"LEIRES.DBF", kSw5LinkResultFields, {}},
            {"RESFLA.DBF", kSw5AreaResultFields, {}},
            {"RESRUCK.DBF", kSw5LinkResultFields, {}},
        };
        const std::filesystem::path master = gApplSetup.MASTERDir / "DEFAULT";
        std::filesystem::create_directories(master);
        zlxtest::WriteDbfTables(master, results);
        if (HasFatalFailure())
            return;
        OpenNet('S',
                {Sw5NodeRow("J1", 104, 102), Sw5NodeRow("J2", 103, 101), Sw5NodeRow("O1", 99, 98, "?"),
                 Sw5NodeRow(J3, 101.5, 100.5), Sw5NodeRow("O2", 99, 98, "?"), Sw5NodeRow(St1, 103, 100, "", 50),
                 Sw5NodeRow("SN", 103, 100, "", 20), Sw5NodeRow("X9", 110, 108, "", 0, 9)},
                {},
                {{"STEST.DBF", kSw5PipeFields,
                  {Sw5LinkRow("J1", "J2", "C1", "0, 0, 0, 0, 0, 0, 0, 0, 0, 0"),
                   Sw5LinkRow("J2", J3.c_str(), "C 2", "0, 0, 0, 0, 0, 0, 0, 0, 0, 0"),
                   Sw5LinkRow(J3.c_str(), St1.c_str(), "C3", "0, 0, 0, 0, 0, 0, 0, 0, 0, 0"),
                   Sw5LinkRow("J2", "SN", "C4", "0, 0, 0, 0, 0, 0, 0, 0, 0, 0"),
                   Sw5LinkRow("X9", "J1", "C5", "0, 0, 0, 0, 0, 0, 7.5, 0, 0, 0")}},
                 {"RTEST.DBX", kSw5ValveFields, {Sw5LinkRow(St1.c_str(), "O1", "V1", "0, 0, -1, 0, 0")}},
                 {"PTEST.DBF", kSw5PumpFields, {Sw5LinkRow("SN", "O2", "P1", "1, 0, 0")}},
                 {"BTEST.DBF", kSw5TankFields, {"('" + St1 + "', 'T1', 0, 0, 0, 0, 0)"}},
                 {"1TEST.DBF", kSw5AreaFields, {"('S1', 1, 0, 0, 0, 0, 0, 0, 0.42)"}},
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

    // SWMM 5.2.4 on the input (that above unless given), its report and
    // results in the work directory under the names the read hook reads.
    void RunEngine(const std::string& Input = kSw5SwmmInput)
    {
        std::string out;
        ASSERT_EQ(0, zlxtest::BuildSwmmOracle(out)) << out;
        const std::string runswmm = zlxtest::SwmmOracleProgram();
        const std::filesystem::path inp = SwmmWorkDir() / "net.inp";
        std::ofstream(inp) << Input;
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
