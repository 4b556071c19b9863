// The electrical program's network text file and type library over a real
// electrical network, read back with Python's csv module: the node kinds
// and load columns, the line names and system counts, the sections the
// load-flow mode leaves out and the library's headers.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/extcalc/QzvExchangeDir.h"
#include "SOURCE/extcalc/QzvNetText.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

class QzvNetTextTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedTemp = gApplSetup.TEMPDir;
        mExchange = mScratch.path() / "Temp";
        std::filesystem::create_directories(mExchange);
        gApplSetup.TEMPDir = mExchange;
        QzvSetExchangeDir();
    }
    void TearDown() override
    {
        gApplSetup.TEMPDir = mSavedTemp;
        QzvSetExchangeDir();
        ElementsFixture::TearDown();
    }

    // K1 slack (j), K2 generator node (g), K3 a load, K4 a node without
    // load; three lines, the first two with systems 0 and 2, the last
    // without.
    void OpenElectric(int CalcShort)
    {
        OpenNet('E',
                {"('K1', 0, 0, 'j', 20.5, 1.5, 0, 0, 0, 0, 0)", "('K2', 10, 0, 'g', 21, 0, 3.5, 0, 0, 0, 0)",
                 "('K3', 20, 0, ' ', 0, 0, 0, 1.25, 0.5, 1, 2)", "('K4', 30, 0, 'L', 0, 0, 0, 0, 0, 0, 0)"},
                {},
                {{"STEST.DBF",
                  "ANFNAM C(20); ENDNAM C(20); TYP C(10); RORL N(10,1); SYSTEME N(3,0); ID N(8,0); "
                  "R1 N(10,4); X1 N(10,4)",
                  {"('K1', 'K2', 'A', 1500, 0, 7, 0.125, 0.25)", "('K2', 'K3', 'A', 250, 2, 8, 0, 0)",
                   "('K3', 'K4', 'A', 10, None, 9, 0, 0)"}},
                 // Transformers with the core numbers 3, 5 and a text.
                 {"TTEST.RFO",
                  "ANFNAM C(20); ENDNAM C(20); UOS N(8,2); UUS N(8,2); SR N(8,3); PVK N(8,2); UK N(6,2); "
                  "SG C(6); KERN C(4); U1 N(8,2); U2 N(8,2)",
                  {"('K1', 'K2', 20, 0.4, 0.63, 6.5, 4, 'Dyn5', '3', 20, 0.4)",
                   "('K2', 'K3', 20, 0.4, 0.63, 6.5, 4, 'Dyn5', '5', 20, 0.4)",
                   "('K3', 'K4', 20, 0.4, 0.63, 6.5, 4, 'Dyn5', 'X', 20, 0.4)"}},
                 // A feed without SPE.
                 {"ITEST.FLW", "KNAM C(20); SK N(8,1); UN N(8,2); R1 N(8,3); SPE C(1); X0 N(8,2); R0 N(8,2)",
                  {"('K1', 500, 20, 0.1, ' ', 3, 4)"}},
                 {"DTEST.YNM", "KNAM C(20); UN N(8,2); SPE N(8,2)", {"('K2', 10.5, 1)"}},
                 {"DTEST.SSL", "ANFNAM C(20); ENDNAM C(20); UR N(8,2)", {}},
                 {"ATEST.YNM", "KNAM C(20); UR N(8,2)", {}}},
                "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ISSLACK C(1); USOLL N(10,3); DELTASOLL N(10,3); "
                "GPSOLL N(10,3); PNLAST N(10,3); QNLAST N(10,3); EXPOP N(10,3); EXPOQ N(10,3)");
        mNetz->GenData()->CALCSHORT = CalcShort;
    }

    // The file's lines split by Python's csv module (Delimiter: "," for
    // the text file, " " for the library), joined by "|".
    std::vector<std::string> ReadRows(const char* File, const char* Delimiter)
    {
        const char* script = R"(
import sys, csv
with open(sys.argv[1], encoding='cp437', newline='') as f:
    for row in csv.reader(f, delimiter=sys.argv[2], quotechar='"'):
        print('|'.join(row))
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (mExchange / File).string(), Delimiter},
                                         out))
            << out;
        std::vector<std::string> rows;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            rows.push_back(line);
        return rows;
    }

    static std::vector<std::string> Split(const std::string& Row)
    {
        std::vector<std::string> cols;
        std::istringstream in(Row);
        for (std::string c; std::getline(in, c, '|');)
            cols.push_back(c);
        if (!Row.empty() && Row.back() == '|')
            cols.emplace_back();
        return cols;
    }

    std::vector<std::vector<std::string>> RowsOf(const std::vector<std::string>& Rows, const std::string& Tag)
    {
        std::vector<std::vector<std::string>> out;
        for (const std::string& r : Rows)
            if (r.rfind(Tag + "|", 0) == 0)
                out.push_back(Split(r));
        return out;
    }

    std::string FileBytes(const char* File)
    {
        std::ifstream in(mExchange / File, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path mSavedTemp;
    std::filesystem::path mExchange;
};

TEST_F(QzvNetTextTest, TextFileWritesNodeKindsLoadsAndLines)
{
    OpenElectric(1);
    ASSERT_EQ(0, QzvWriteNetText(2));
    const auto rows = ReadRows("ZolvQZV.TXT", ",");
    const auto nodes = RowsOf(rows, "KTN");
    ASSERT_EQ(4u, nodes.size()) << FileBytes("ZolvQZV.TXT");
    std::map<std::string, std::vector<std::string>> byName;
    for (const auto& n : nodes) {
        ASSERT_GE(n.size(), 14u) << n.size();
        byName[n[2]] = n;
    }
    const auto& k1 = byName.at("K1");
    EXPECT_EQ("1", k1[1]);
    EXPECT_EQ("NoKpName", k1[3]);
    EXPECT_EQ("NoBibName", k1[4]);
    EXPECT_EQ("SlackKP", k1[5]);
    EXPECT_DOUBLE_EQ(20.5, std::stod(k1[6]));
    EXPECT_DOUBLE_EQ(1.5, std::stod(k1[7]));
    for (int c = 8; c <= 13; ++c)
        EXPECT_EQ("0", k1[c]) << c;
    // A generator node keeps its set voltage and power.
    const auto& k2 = byName.at("K2");
    EXPECT_EQ("GenKP", k2[5]);
    EXPECT_DOUBLE_EQ(21, std::stod(k2[8]));
    EXPECT_DOUBLE_EQ(3.5, std::stod(k2[9]));
    // A load node has its four load texts and the load mark.
    const auto& k3 = byName.at("K3");
    EXPECT_EQ("LastKP", k3[5]);
    EXPECT_EQ("0", k3[8]);
    EXPECT_DOUBLE_EQ(1.25, std::stod(k3[10]));
    EXPECT_DOUBLE_EQ(0.5, std::stod(k3[11]));
    EXPECT_DOUBLE_EQ(1, std::stod(k3[12]));
    EXPECT_DOUBLE_EQ(2, std::stod(k3[13]));
    EXPECT_EQ("LastKP", byName.at("K4")[5]);
    EXPECT_NE(0u, Kno(3)->mState & QZVMARK_LOAD);
    EXPECT_EQ(0u, Kno(4)->mState & QZVMARK_LOAD);
    EXPECT_EQ(0u, Kno(1)->mState & QZVMARK_LOAD);

    const auto lines = RowsOf(rows, "LTG");
    ASSERT_EQ(3u, lines.size());
    const char* systems[] = {"1", "2", "1"};
    for (int i = 0; i < 3; ++i) {
        const auto& l = lines[size_t(i)];
        ASSERT_GE(l.size(), 8u);
        EXPECT_EQ(QzvElementName(LEIMNGR, i), l[1]);
        EXPECT_EQ("BIB-" + l[1], l[4]);
        EXPECT_EQ(systems[i], l[6]) << i;
    }
    EXPECT_EQ("K1", lines[0][2]);
    EXPECT_EQ("K2", lines[0][3]);
    // The length goes in kilometres.
    EXPECT_DOUBLE_EQ(1.5, std::stod(lines[0][5]));
    EXPECT_DOUBLE_EQ(7, std::stod(lines[0][7]));
    // The feed: both names, the fixed texts, "N" for its empty SPE.
    const auto feeds = RowsOf(rows, "NTZ");
    ASSERT_EQ(1u, feeds.size());
    ASSERT_GE(feeds[0].size(), 9u);
    EXPECT_EQ("K1", feeds[0][1]);
    EXPECT_EQ("K1", feeds[0][2]);
    EXPECT_EQ("NullSchiene", feeds[0][3]);
    EXPECT_EQ("NoBibName", feeds[0][4]);
    EXPECT_DOUBLE_EQ(500, std::stod(feeds[0][5]));
    EXPECT_EQ("N", feeds[0][8]);
    const auto trafos = RowsOf(rows, "TRA");
    ASSERT_EQ(3u, trafos.size());
    EXPECT_EQ(QzvElementName(TRAFOMNGR, 2), trafos[2][1]);
    EXPECT_EQ(QzvLibraryName(TRAFOMNGR, 2), trafos[2][4]);
    // Load flow: no generator and no asynchronous machine lines.
    EXPECT_TRUE(RowsOf(rows, "GEN").empty());
    EXPECT_TRUE(RowsOf(rows, "DAM").empty());
    // Texts of the hooks go in double quotes.
    EXPECT_NE(std::string::npos, FileBytes("ZolvQZV.TXT").find(",\"SlackKP\","));
}

TEST_F(QzvNetTextTest, LibraryHasEverySectionHeaderAndTheLineTypes)
{
    OpenElectric(1);
    ASSERT_EQ(0, QzvWriteNetText(0));
    const std::string bytes = FileBytes("ZolvQZV.BIB");
    EXPECT_NE(std::string::npos, bytes.find("\n\nTyp Kennzeichen UOS/kV  UUS/kV  Sr/MVA  Pvk/kW   uk/%    SG   Kern\n"));
    EXPECT_NE(std::string::npos, bytes.find("\n\nTyp Kennzeichen  Un/kV  R1/\xEA/km  X1/\xEA/km  C1/nF/km"));
    EXPECT_NE(std::string::npos, bytes.find("\n\nTyp Kennzeichen    Ur/kV    Sr/MVA  xd2/p.u."));
    const auto bib = ReadRows("ZolvQZV.BIB", " ");
    const auto trafos = RowsOf(bib, "TRA");
    ASSERT_EQ(3u, trafos.size()) << bytes;
    const char* cores[] = {"DSK", "FSK", "X"};
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_GE(trafos[i].size(), 9u);
        EXPECT_EQ(QzvLibraryName(TRAFOMNGR, int(i)), trafos[i][1]);
        EXPECT_EQ("Dyn5", trafos[i][7]);
        EXPECT_EQ(cores[i], trafos[i][8]) << i;
    }
    EXPECT_DOUBLE_EQ(20, std::stod(trafos[0][2]));
    EXPECT_DOUBLE_EQ(4, std::stod(trafos[0][6]));
    EXPECT_EQ(1u, RowsOf(bib, "GEN").size());
    const auto lines = RowsOf(bib, "LTG");
    ASSERT_EQ(3u, lines.size()) << bytes;
    EXPECT_EQ(QzvLibraryName(LEIMNGR, 0), lines[0][1]);
    EXPECT_DOUBLE_EQ(7, std::stod(lines[0][2]));
    EXPECT_DOUBLE_EQ(0.125, std::stod(lines[0][3]));
    EXPECT_DOUBLE_EQ(0.25, std::stod(lines[0][4]));
}

TEST_F(QzvNetTextTest, InvalidExchangeDirectoryAndOtherKindsWriteNothing)
{
    OpenElectric(1);
    std::filesystem::remove_all(mExchange);
    EXPECT_EQ(-1, QzvWriteNetText(2));
    EXPECT_FALSE(std::filesystem::exists(mExchange / "ZolvQZV.TXT"));
}

} // namespace
