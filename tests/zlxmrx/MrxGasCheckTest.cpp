// The check of the gas network run: the generator's gas network with the
// main program's steady pressures set in its node table, against result
// files of the simulation made by hand: pressure drops that agree or not,
// a balance that closes or not, a run that wrote no time step, and the
// pressures that the main program's reader stored from a result file.
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The main program's steady pressures of the gas network (bar).
const std::vector<double> kMain = {4.0, 3.96228, 3.96227, 3.88562, 3.78595, 2.0, 1.98385};

class MrxGasCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        std::string out;
        const fs::path maker = zlxtest::SourceDir() / "tests/data/make_sample_network.py";
        ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, maker.string(), Net().string(), "--gas"}, out), 0) << out;
        SetPressures(Net(), kMain);
    }
    fs::path Net() const { return mScratch / "GAS"; }

    // Writes the pressures into PRECH of the node table with python3-dbf.
    static void SetPressures(const fs::path& folder, const std::vector<double>& p)
    {
        std::string values;
        for (double v : p)
            values += std::to_string(v) + " ";
        const char* script =
            "import sys, dbf\n"
            "t = dbf.Table(sys.argv[1]); t.open(dbf.READ_WRITE)\n"
            "for r, v in zip(t, sys.argv[2].split()):\n"
            "    with r: r.prech = float(v)\n"
            "t.close()\n";
        std::string out;
        ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script, (folder / "KGAS.DBF").string(), values}, out),
                  0)
            << out;
    }

    // A result file laid out as the main program's reader reads it, with
    // the given pressures at 6:00 and at 7:00.
    fs::path Out(const std::string& name, const std::vector<double>& first, const std::vector<double>& last,
                 bool steps = true) const
    {
        auto row = [](double hours, const std::vector<double>& v) {
            char text[64];
            std::snprintf(text, sizeof text, " %10.3f", hours);
            std::string line = text;
            for (double x : v) {
                std::snprintf(text, sizeof text, " %12.6E", x);
                line += text;
            }
            return line + "\n";
        };
        std::string file = "Ergebnisdatei\nGasnetz\n Knoten, Leitungen: 7 6\n 1 2 3 4 5 6 7\n 1 2 3 4 5 6\nZeile 1\n";
        if (steps) {
            for (const auto& [hours, p] : {std::pair{6.0, first}, std::pair{7.0, last}})
                file += row(hours, p) + row(hours, std::vector<double>(7, 0.0)) +
                        row(hours, std::vector<double>(6, 1.0)) + row(hours, std::vector<double>(6, 2.0)) +
                        "Zeile 1\n";
        }
        return mScratch.write(name, file);
    }
    // A listing with the headings of its node lists, which begin with " *"
    // too, before and after the balance box that the program end writes.
    fs::path Prn(const std::string& relative) const
    {
        const std::string border = " *******************************************************\n";
        return mScratch.write("MEROXA.PRN", " *** KNOTEN ***\n\n *** Leitungen \n\n" + border +
                                                " *        Mengenbilanz im letzten Zeitschritt          *\n" + border +
                                                " * Anfangsvolumen                =          1000. Nm3  *\n" + border +
                                                " * Absoluter Fehler Mengenbilanz =             1. Nm3  *\n\n"
                                                " * Relativer Fehler              =" +
                                                relative + " %    *\n" + border +
                                                "\n Anzahl Knoten:    7;  Zeitschritte:   10\n *** KNOTEN ***\n");
    }
    int Check(const std::vector<std::string>& args, std::string& out) const
    {
        std::vector<std::string> argv = {zlxtest::kPython,
                                         (zlxtest::SourceDir() / "tests/zlxmrx/check_gas_run.py").string(),
                                         Net().string(), "GAS"};
        argv.insert(argv.end(), args.begin(), args.end());
        return zlxtest::RunCapture(argv, out);
    }

    zlxtest::ScratchDir mScratch;
};

// G5 lower by 0.6 % of the drop along G3-G5 fails that pipe and G5-G4;
// 0.2 % passes (also along G5-G4, whose drop is smaller). A balance error
// of exactly 0.1 % fails.
TEST_F(MrxGasCheck, PressureDropsAndBalance)
{
    const double drop = kMain[2] - kMain[4];
    const struct {
        const char* name;
        double offG5;
        const char* relative;
        int status;
        const char* says;
    } cases[] = {
        {"agreeing", 0.0, "            .05", 0, "the steady states agree and the balance closes"},
        {"0.2 % off", 0.002 * drop, "            .05", 0, "the steady states agree"},
        {"0.6 % off", 0.006 * drop, "            .05", 1, "2 pipe pressure drops differ by more than 0.5 %"},
        {"balance 0.1 %", 0.0, "            .10", 1, "the relative balance error 0.10 % is not below 0.1 %"},
        {"balance -0.2 %", 0.0, "           -.20", 1, "is not below 0.1 %"},
    };
    for (const auto& c : cases) {
        std::vector<double> mrx = kMain;
        mrx[4] -= c.offG5;
        const fs::path out = Out("MEROXA.OUT", mrx, mrx);
        std::string text;
        EXPECT_EQ(Check({out.string(), Prn(c.relative).string()}, text), c.status) << c.name << "\n" << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << c.name << "\n" << text;
        EXPECT_NE(text.find("  G3-G5 "), std::string::npos) << text;
        // The box alone, from its title to its closing line.
        EXPECT_NE(text.find("balance box of the simulation:\n *        Mengenbilanz"), std::string::npos)
            << text;
        EXPECT_NE(text.find(" %    *\n *******************************************************\ngas run check:"),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find("KNOTEN"), std::string::npos) << text;
        EXPECT_EQ(text.find("Leitungen"), std::string::npos) << text;
    }
}

// A run that ended before its first time step, and one without a listing
// box, say where they stopped.
TEST_F(MrxGasCheck, RunsThatStoppedEarlySayWhere)
{
    std::string text;
    EXPECT_EQ(Check({Out("MEROXA.OUT", {}, {}, false).string(), Prn("  .05").string()}, text), 2);
    EXPECT_NE(text.find("MEROXA.OUT holds no time step"), std::string::npos) << text;
    const fs::path listing = mScratch.write("MEROXA.PRN", " ACHTUNG: Fehler mit Programmabbruch\n");
    EXPECT_EQ(Check({Out("MEROXA.OUT", kMain, kMain).string(), listing.string()}, text), 1);
    EXPECT_NE(text.find("the listing has no relative balance error"), std::string::npos) << text;
}

// The reader's stored pressures must be those of the last step of the file
// it took in.
TEST_F(MrxGasCheck, ReadBackStoresTheLastStep)
{
    std::vector<double> last = kMain;
    last[6] = 1.97;
    const fs::path out = Out("MEROXA.OUT", kMain, kMain);
    const fs::path readBack = Out("READBACK.OUT", kMain, last);
    const fs::path copy = mScratch / "COPY";
    fs::create_directories(copy);
    fs::copy(Net(), copy, fs::copy_options::recursive);
    SetPressures(copy, last);
    std::string text;
    EXPECT_EQ(Check({out.string(), Prn("  .05").string(), copy.string(), readBack.string()}, text), 0) << text;
    SetPressures(copy, kMain);
    EXPECT_EQ(Check({out.string(), Prn("  .05").string(), copy.string(), readBack.string()}, text), 1) << text;
    EXPECT_NE(text.find("did not store the pressures"), std::string::npos) << text;
}

} // namespace
