// The electrical program's exchange over a real electrical network: the
// exchange file QZVData.csv written with the installed field list and split
// by Python's csv module as the program splits it, the field list's
// failures, the prepare hook's modes, the show hook's windows, and the
// electrical program of this tree reading the file, calculating and
// handing its results back to the read hook.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/extcalc/ExtCalcHooks.h"
#include "SOURCE/extcalc/QzvNetText.h"
#include "SOURCE/extcalc/QzvPrepare.h"
#include "SOURCE/extcalc/QzvResults.h"
#include "SOURCE/extcalc/QzvRun.h"
#include "SOURCE/imex/ImexRunOptions.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/AbverStat.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every column the electrical program looks for, by table.
const std::map<std::string, std::vector<std::string>> kQzvNeededColumns = {
    {"NET",
     {"OPTNMETER", "CALCSHORT", "ZIELSHORT", "ZIELSHORT2", "IPSICHER15", "SPANNTOL6", "QZVREPORT", "POWERVERF",
      "SHORTTEMPN", "SHORTTEMPM", "ESHORTKNO", "ESHORTKNAM", "PWRITER", "PWRITERDO", "PWRINDEP"}},
    {"KNO", {"!RECNO", "KNAM", "ISSLACK", "USOLL", "DELTASOLL", "GPSOLL", "PNLAST", "QNLAST", "EXPOP", "EXPOQ"}},
    {"LEI",
     {"!RECNO", "ANFNAM", "ANFNR", "ENDNAM", "ENDNR", "SWITCH1", "SWITCH2", "CABLETYP", "SYSTEME", "RORL", "UN",
      "ID", "R1", "X1", "C1", "R0", "X0", "C0", "TANDELTA"}},
    {"TRA", {"!RECNO", "ANFNAM", "ANFNR", "ENDNAM", "ENDNR", "SWITCH1", "SWITCH2", "TRAFOTYP", "U1", "U2",
             "ID",     "RMEOS",  "XMEOS", "RMEUS",  "XMEUS", "ERDUNGOBEN", "ERDUNGUNTE", "UOS", "UUS", "SR",
             "PVK",    "UK",     "KT",    "SG",     "KERN"}},
    {"INF", {"!RECNO", "KNAM", "KNONUM", "SWITCH1", "UN", "SK", "R1", "SPE", "X0", "R0"}},
};

class QzvExchangeTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mKept = gApplSetup;
        mKeptBatch = gBatchMode;
        mKeptLanguage = gLanguage;
        gBatchMode = 1;
        gApplSetup.ZOLVEXDir = mScratch.path() / "base";
        gApplSetup.TEMPDir = mScratch.path() / "Temp";
        fs::create_directories(gApplSetup.TEMPDir);
        fs::create_directories(QzvProgramDir());
        fs::copy_file(zlxtest::SourceDir() / "res/QZVWIN/ExpFields.csv", QzvProgramDir() / "ExpFields.csv");
        QzvSetExchangeDir();
    }
    void TearDown() override
    {
        gIMEXRunOptions.Reset();
        gBatchMode = mKeptBatch;
        gLanguage = mKeptLanguage;
        gApplSetup = mKept;
        QzvSetExchangeDir();
        ElementsFixture::TearDown();
    }

    // The small electrical network: the 20 kV feed at K1, a line to K2, the
    // transformer K2-K3 to 0.4 kV, a line from K3 to the load at K4.
    void OpenElectric(int CalcShort)
    {
        OpenNet('E',
                {"('K1', 0, 0, 'S', 20, 0, 0, 0, 0, 0, 0)", "('K2', 100, 0, ' ', 0, 0, 0, 0, 0, 0, 0)",
                 "('K3', 200, 0, ' ', 0, 0, 0, 0, 0, 0, 0)", "('K4', 300, 0, ' ', 0, 0, 0, 0.1, 0.03, 0, 0)"},
                {},
                {{"STEST.DBF",
                  "ANFNAM C(20); ANFNR N(8,0); ENDNAM C(20); ENDNR N(8,0); TYP C(10); CABLETYP C(20); "
                  "RORL N(10,1); SYSTEME N(3,0); UN N(8,2); ID N(8,0); R1 N(10,4); X1 N(10,4); C1 N(10,4); "
                  "SWITCH1 C(1); SWITCH2 C(1)",
                  {"('K1', 1, 'K2', 2, 'A', 'NA2XS240', 1000, 1, 20, 300, 0.125, 0.1, 0, '1', '1')",
                   "('K3', 3, 'K4', 4, 'A', 'NA2XS240', 100, 1, 0.4, 200, 0.206, 0.08, 0, '1', '1')"}},
                 {"TTEST.RFO",
                  "ANFNAM C(20); ANFNR N(8,0); ENDNAM C(20); ENDNR N(8,0); TRAFOTYP C(20); UOS N(8,2); "
                  "UUS N(8,2); SR N(8,3); PVK N(8,2); UK N(6,2); SG C(6); KERN C(4); U1 N(8,2); U2 N(8,2); "
                  "KT N(8,4); SWITCH1 C(1); SWITCH2 C(1)",
                  {"('K2', 2, 'K3', 3, 'T1', 20, 0.4, 0.63, 6.5, 4, 'Yy0', 'DSK', 20, 0.4, 1, '1', '1')"}},
                 {"GTEST.DBF", "MEDI C(1); OPTNMETER N(8,0); CALCSHORT N(2,0); QZVREPORT N(2,0); POWERVERF N(2,0)",
                  {"('E', 0, " + std::to_string(CalcShort) + ", 0, 1)"}},
                 {"ITEST.FLW",
                  "KNAM C(20); KNONUM N(8,0); SWITCH1 C(1); SK N(8,1); UN N(8,2); R1 N(8,3); SPE C(1); "
                  "X0 N(8,2); R0 N(8,2)",
                  {"('K1', 1, '1', 500, 20, 0.1, '1', 3, 0.1)"}}},
                "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ISSLACK C(1); USOLL N(10,3); DELTASOLL N(10,3); "
                "GPSOLL N(10,3); PNLAST N(10,3); QNLAST N(10,3); EXPOP N(10,3); EXPOQ N(10,3); "
                "UIST N(10,4); PIST N(10,4)");
        mNetz->GenData()->CALCSHORT = CalcShort;
    }

    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }
    fs::path Exchange() const { return gApplSetup.TEMPDir / QZV_EXCHANGE_FILE; }
    std::string ExchangeBytes() const { return zlxtest::ScratchDir::read(Exchange()); }

    // The exchange file as the electrical program takes it: every blank
    // removed, split at ";" by Python's csv module; "|" joins the fields.
    std::vector<std::vector<std::string>> Rows() const
    {
        const char* script = R"(
import sys, csv
with open(sys.argv[1], encoding='cp1252', newline='') as f:
    for row in csv.reader((l.replace(' ', '') for l in f), delimiter=';'):
        print('|'.join(row))
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, Exchange().string()}, out)) << out;
        std::vector<std::vector<std::string>> rows;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> cols;
            std::istringstream fields(line);
            for (std::string c; std::getline(fields, c, '|');)
                cols.push_back(c);
            rows.push_back(cols);
        }
        return rows;
    }
    // The field-name line of each table ("REM" "FLDNAM<tag>" split by the
    // blanks' removal), by tag.
    std::map<std::string, std::vector<std::string>> FieldNameLines() const
    {
        std::map<std::string, std::vector<std::string>> tables;
        for (const auto& r : Rows())
            if (!r.empty() && r[0].starts_with("REMFLDNAM"))
                tables[r[0].substr(9)] = std::vector<std::string>(r.begin() + 1, r.end());
        return tables;
    }
    int DataLines(const std::string& Tag) const
    {
        int n = 0;
        for (const auto& r : Rows())
            n += !r.empty() && r[0] == Tag;
        return n;
    }
    void FieldList(const std::string& Text) const { std::ofstream(QzvProgramDir() / "ExpFields.csv") << Text; }
    static std::string Field(uint16_t Typ, int32_t No, const char* Name)
    {
        auto* obj = dynamic_cast<CGraficObjwDB*>(gNetzMngr->Obj(Typ)->GetObj(No));
        char text[256] = {};
        std::string s = obj ? obj->GetStr(obj->DB()->FldNo(Name), text) : "?";
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }

    ApplSetup mKept;
    int mKeptBatch = 0;
    int mKeptLanguage = 0;
};

// The installed field list gives the program every table and column it
// needs; each written table ends with the record number and carries one
// data line per element.
TEST_F(QzvExchangeTest, TheExchangeFileHoldsWhatTheElectricalProgramLooksFor)
{
    OpenElectric(1);
    ASSERT_EQ(0, QzvWriteExchangeFile()) << Trace();
    const auto tables = FieldNameLines();
    for (const auto& [tag, needed] : kQzvNeededColumns) {
        ASSERT_TRUE(tables.contains(tag)) << tag << "\n" << ExchangeBytes();
        const std::vector<std::string>& columns = tables.at(tag);
        for (const std::string& c : needed)
            EXPECT_NE(std::find(columns.begin(), columns.end(), c), columns.end()) << tag << " " << c;
        EXPECT_EQ(columns.back(), "!RECNO") << tag;
    }
    EXPECT_EQ(DataLines("NET"), 1);
    EXPECT_EQ(DataLines("KNO"), 4);
    EXPECT_EQ(DataLines("LEI"), 2);
    EXPECT_EQ(DataLines("TRA"), 1);
    EXPECT_EQ(DataLines("INF"), 1);
    const std::vector<std::string>& net = tables.at("NET");
    for (const auto& r : Rows()) {
        if (!r.empty() && r[0] == "NET") {
            EXPECT_EQ(r[1 + (std::find(net.begin(), net.end(), "CALCSHORT") - net.begin())], "1");
        }
    }
}

// A field list without its identifier still writes (2491 shown); a type
// that no line names is not written; a list that cannot be opened fails
// the export with 13. An earlier exchange's delimiter does not reach the
// file: a list without delimiter writes fixed columns.
TEST_F(QzvExchangeTest, TheFieldListDecidesWhatIsWritten)
{
    OpenElectric(1);
    FieldList("FMTSDF\nFELKNO     KNOKNAM      C 20  0\n");
    gIMEXRunOptions.Set(SDF_DELIMITED_AT, 1);
    ASSERT_EQ(0, QzvWriteExchangeFile()) << Trace();
    EXPECT_NE(Trace().find(GetStr1(2491)), std::string::npos);
    int nodes = 0;
    std::istringstream in(ExchangeBytes());
    for (std::string line; std::getline(in, line);) {
        EXPECT_FALSE(line.starts_with("LEI") || line.starts_with("TRA") || line.starts_with("INF")) << line;
        EXPECT_EQ(line.find(';'), std::string::npos) << line;
        nodes += line.starts_with("KNO     K");
    }
    EXPECT_EQ(nodes, 4) << ExchangeBytes();

    fs::remove(QzvProgramDir() / "ExpFields.csv");
    EXPECT_EQ(-1, QzvWriteExchangeFile());
    char message[256];
    EXPECT_NE(Trace().find(GetImexErrorMessage(13, message)), std::string::npos) << Trace();
}

// In batch mode the prepare hook asks nothing: a short circuit passes the
// transformer check of a transformer outside the normal voltages, a load
// flow its balancing pre-run; both write the exchange file.
TEST_F(QzvExchangeTest, ThePrepareHookWritesTheExchangeFileInBothModes)
{
    for (int calcShort : {0, 1}) {
        OpenElectric(calcShort);
        fs::remove(Exchange());
        EXPECT_EQ(0, QzvPrepareCalc()) << calcShort << Trace();
        EXPECT_EQ(DataLines("TRA"), 1) << calcShort;
        mNetz->CloseNetwork();
    }
}

// While an outside run is waited for, its exchange file stays as it is.
TEST_F(QzvExchangeTest, NoExchangeFileIsWrittenWhileAnOutsideRunIsWaitedFor)
{
    OpenElectric(1);
    std::ofstream(Exchange()) << "in use\n";
    const long keptTimer = gCalcTimerId;
    gCalcTimerId = 7;
    EXPECT_EQ(-1, QzvPrepareCalc());
    gCalcTimerId = keptTimer;
    EXPECT_EQ(ExchangeBytes(), "in use\n");
    EXPECT_NE(Trace().find(GetStr1(1230)), std::string::npos);
}

// Errors in the protocol: 1309, the messages window with the balance
// report, and no result file shown. Warnings only: the messages window and
// the load-flow results with the balance report behind them.
TEST_F(QzvExchangeTest, TheShowHookShowsMessagesAndResultsByWhatTheProtocolHolds)
{
    OpenElectric(1);
    // A balancing that counted consumptions writes its report.
    const int32_t keptCount = gAbverStat.mCountB;
    gAbverStat.mCountB = 1;
    const fs::path dir = gApplSetup.TEMPDir;
    std::ofstream(dir / "Power.txt") << "results\n";
    std::ofstream(dir / "Messages.txt") << "start\nFehler: K4 ohne Spannung\n";
    gLanguage = 0;
    EXPECT_EQ(0, QzvShowResults());
    EXPECT_NE(Trace().find(GetStr1(1309)), std::string::npos);
    const std::string errors = zlxtest::ScratchDir::read(dir / "Errors.txt");
    EXPECT_TRUE(errors.starts_with("Fehler: K4 ohne Spannung\n")) << errors;
    EXPECT_GT(errors.size(), std::string("Fehler: K4 ohne Spannung\n").size());
    EXPECT_EQ(zlxtest::ScratchDir::read(dir / "Power.txt"), "results\n");

    std::ofstream(dir / "Messages.txt") << "Warnung: L2\n";
    EXPECT_EQ(0, QzvShowResults());
    EXPECT_EQ(zlxtest::ScratchDir::read(dir / "Errors.txt"), "Warnung: L2\n");
    EXPECT_GT(zlxtest::ScratchDir::read(dir / "Power.txt").size(), std::string("results\n").size());
    EXPECT_EQ(-1, QzvAppendBalance(dir / "no" / "Power.txt"));
    gAbverStat.mCountB = keptCount;
}

// A node with the load mark that the results do not name is counted
// (3022) before it is cleared.
TEST_F(QzvExchangeTest, LoadedNodesWithoutAResultAreCounted)
{
    OpenElectric(1);
    for (int32_t n : {3, 4})
        mNetz->Obj(KNOMNGR)->GetObj(n)->mState |= QZVMARK_LOAD;
    std::string power;
    for (int i = 0; i < 23; ++i)
        power += "header\n";
    std::ofstream(gApplSetup.TEMPDir / "Power.txt") << power << "K4 0.4 0.39 0.98 -2 0.1 0.03 0.11\n\n";
    EXPECT_EQ(0, QzvReadPower(gApplSetup.TEMPDir));
    char text[256];
    std::snprintf(text, sizeof text, GetStr1(3022), 1);
    EXPECT_NE(Trace().find(text), std::string::npos) << Trace();
    EXPECT_EQ(Field(KNOMNGR, 3, "UIST"), "N/A");
}

#ifdef ZLX_QZV32_PROGRAM
// The electrical program of this tree, started by the run hook on what the
// prepare hook wrote: it reads the four nodes, calculates the load flow
// and deletes the completion marker; the read hook takes its voltages.
TEST_F(QzvExchangeTest, TheElectricalProgramCalculatesTheWrittenNetwork)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const fs::path data = mScratch.path() / "qzvdata";
    const fs::path config = mScratch.path() / "qzvconfig";
    fs::create_directories(data);
    fs::create_directories(config);
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, (zlxtest::SourceDir() / "tests/data/make_qzv_library.py").string(),
                                      (config / "QZVwin.BIB").string()},
                                     out))
        << out;
    std::ofstream(config / "QZVWin32.INI") << "[Verzeichnisse]\r\nBibliothek=" << (config / "QZVwin.BIB").string()
                                           << "\r\n";
    const fs::path program = QzvProgramDir() / QZV_PROGRAM;
    // The stand-in runs the program and then notes its status, so that its
    // output is complete when the test reads it.
    std::ofstream(program) << "#!/bin/sh\nXDG_DATA_HOME='" << data.string() << "' XDG_CONFIG_HOME='"
                           << config.string() << "' '" << ZLX_QZV32_PROGRAM
                           << "' \"$@\" >qzv32.out 2>&1\necho $? >qzv32.tmp && mv qzv32.tmp qzv32.status\n";
    fs::permissions(program, fs::perms::owner_all);

    OpenElectric(1);
    ASSERT_EQ(0, QzvPrepareCalc()) << Trace();
    const fs::path marker = gApplSetup.TEMPDir / "Calc.Mem";
    std::ofstream(marker) << "";
    ASSERT_EQ(0, QzvStartCalc()) << Trace();
    const fs::path status = gApplSetup.TEMPDir / "qzv32.status";
    for (int i = 0; i < 1200 && !fs::exists(status); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(zlxtest::ScratchDir::read(status), "0\n");
    const std::string said = zlxtest::ScratchDir::read(gApplSetup.TEMPDir / "qzv32.out");
    ASSERT_FALSE(fs::exists(marker)) << said;
    EXPECT_NE(said.find("Knotenliste: 4 Knoten"), std::string::npos)
        << said << ExchangeBytes() << zlxtest::ScratchDir::read(gApplSetup.TEMPDir / "Messages.txt");
    ASSERT_TRUE(fs::exists(gApplSetup.TEMPDir / "Power.txt")) << said;
    EXPECT_EQ(0, QzvReadResults()) << Trace();
    EXPECT_NEAR(std::stod(Field(KNOMNGR, 1, "UIST")), 20.0, 0.01);
    const double atLoad = std::stod(Field(KNOMNGR, 4, "UIST"));
    EXPECT_LT(atLoad, 0.4);
    EXPECT_GT(atLoad, 0.35);
}
#endif

} // namespace
