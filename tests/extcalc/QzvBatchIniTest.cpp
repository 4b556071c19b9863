// The control file of the electrical program over a real electrical
// network: keys and values read back by Python's configparser, the fault
// node taken from the selection with its ISSHORT marks, and a file that
// cannot be written.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/extcalc/QzvBatchIni.h"
#include "SOURCE/extcalc/QzvExchangeDir.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

class QzvBatchIniTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedTemp = gApplSetup.TEMPDir;
        mSavedLanguage = gLanguage;
        mExchange = mScratch.path() / "Temp";
        std::filesystem::create_directories(mExchange);
        gApplSetup.TEMPDir = mExchange;
        QzvSetExchangeDir();
    }
    void TearDown() override
    {
        gApplSetup.TEMPDir = mSavedTemp;
        gLanguage = mSavedLanguage;
        QzvSetExchangeDir();
        ElementsFixture::TearDown();
    }

    // Nodes K1 .. K4, K2 and K4 with ISSHORT set.
    void OpenElectric()
    {
        OpenNet('E',
                {"('K1', 0, 0, False)", "('K2', 10, 0, True)", "('K3', 20, 0, False)", "('K4', 30, 0, True)"}, {},
                {}, "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ISSHORT L");
    }

    int Short(int n) { return Kno(n)->GetLogical(KNOFLDISSHORT); }

    // The file's keys by "section/key", as configparser reads them.
    std::map<std::string, std::string> ReadIni()
    {
        const char* script = R"(
import sys, configparser
c = configparser.ConfigParser(interpolation=None)
c.optionxform = str
c.read(sys.argv[1], encoding='cp1252')
for s in c.sections():
    for k, v in c.items(s):
        print(s + '/' + k + '=' + repr(v))
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (mExchange / "QZVBatch.ini").string()}, out))
            << out;
        std::map<std::string, std::string> keys;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            if (const auto eq = line.find('='); eq != std::string::npos)
                keys[line.substr(0, eq)] = line.substr(eq + 1);
        return keys;
    }

    std::string FileText()
    {
        std::ifstream in(mExchange / "QZVBatch.ini", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path mSavedTemp;
    std::filesystem::path mExchange;
    int mSavedLanguage = 0;
};

TEST_F(QzvBatchIniTest, LoadFlowWithoutSelectionGivesTheDocumentedFile)
{
    OpenElectric();
    GenFileParams& gen = *mNetz->GenData();
    gen.CALCSHORT = 1;
    gen.POWERVERF = 3;
    gen.ZIELSHORT = 0;
    gen.QZVREPORT = 0;
    gen.IPSICHER15 = 0;
    gen.SPANNTOL6 = 0;
    gLanguage = 0;
    ASSERT_EQ(0, QzvWriteBatchIni());
    EXPECT_EQ("[QZVWIN Steuerung]\nBatchmodus=1\nVersion=1.0.2\nFehler_zeigen=0\nFehlerknoten=\n"
              "VerfahrenPower=GauSei\nFehlerShort= \nZielShort=\nZielQZVBatch=Power_Bilanz\n"
              "AusgabeQZVBatch=AlsFile\nQZV_in_Deutsch=1\nip_mit_Sicherheit=0\nSpannungstoleranz_gross=0\n"
              "[Netzuebergabe]\nTextfile=ZolvQZV.TXT\nBibliothek=ZolvQZV.BIB\n[Erguebergabe]\n"
              "ExportShort=ShortData.txt\nErgPower=Power.txt\nErgShort=Short.txt\nProtokoll=Messages.txt\n",
              FileText());
    const auto keys = ReadIni();
    EXPECT_EQ("'Power_Bilanz'", keys.at("QZVWIN Steuerung/ZielQZVBatch"));
    EXPECT_EQ("'ZolvQZV.BIB'", keys.at("Netzuebergabe/Bibliothek"));
    EXPECT_EQ("'Messages.txt'", keys.at("Erguebergabe/Protokoll"));
    // No node selected: every ISSHORT mark goes.
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(0, Short(n)) << n;
}

TEST_F(QzvBatchIniTest, ShortCircuitTakesTheFirstSelectedNodeAndTheValueTexts)
{
    OpenElectric();
    GenFileParams& gen = *mNetz->GenData();
    gen.CALCSHORT = 5;
    gen.ZIELSHORT = 2;
    gen.ZIELSHORT2 = 3;
    gen.POWERVERF = 7; // outside the list
    gen.QZVREPORT = 1;
    gen.IPSICHER15 = 15;
    gen.SPANNTOL6 = 6;
    gLanguage = 1;
    Kno(3)->SetSelected(1);
    Kno(4)->SetSelected(1);
    ASSERT_EQ(0, QzvWriteBatchIni());
    const auto keys = ReadIni();
    EXPECT_EQ("'K3'", keys.at("QZVWIN Steuerung/Fehlerknoten"));
    EXPECT_EQ("'Dreipol'", keys.at("QZVWIN Steuerung/FehlerShort")); // configparser strips the blank
    EXPECT_NE(std::string::npos, FileText().find("FehlerShort= Dreipol\n"));
    EXPECT_EQ("'Groesste'", keys.at("QZVWIN Steuerung/ZielShort"));
    EXPECT_EQ("'Short_Zweige'", keys.at("QZVWIN Steuerung/ZielQZVBatch"));
    EXPECT_EQ("''", keys.at("QZVWIN Steuerung/VerfahrenPower"));
    EXPECT_EQ("'1'", keys.at("QZVWIN Steuerung/Fehler_zeigen"));
    EXPECT_EQ("'AlsQReport'", keys.at("QZVWIN Steuerung/AusgabeQZVBatch"));
    EXPECT_EQ("'0'", keys.at("QZVWIN Steuerung/QZV_in_Deutsch"));
    EXPECT_EQ("'15'", keys.at("QZVWIN Steuerung/ip_mit_Sicherheit"));
    EXPECT_EQ("'6'", keys.at("QZVWIN Steuerung/Spannungstoleranz_gross"));
    // The fault node gets ISSHORT, the second selected node and the others
    // lose it.
    EXPECT_EQ(0, Short(1));
    EXPECT_EQ(0, Short(2));
    EXPECT_EQ(1, Short(3));
    EXPECT_EQ(0, Short(4));
}

TEST_F(QzvBatchIniTest, LoadFlowKeepsTheSelectedNodesMark)
{
    OpenElectric();
    mNetz->GenData()->CALCSHORT = 1;
    Kno(4)->SetSelected(1);
    ASSERT_EQ(0, QzvWriteBatchIni());
    EXPECT_EQ("'K4'", ReadIni().at("QZVWIN Steuerung/Fehlerknoten"));
    EXPECT_EQ(0, Short(2));
    EXPECT_EQ(1, Short(4));
}

TEST_F(QzvBatchIniTest, FaultNodeSearchModes)
{
    OpenElectric();
    Kno(1)->SetSelected(1);
    char name[32] = "old";
    int32_t objNo = 0;
    // Mode 0 changes nothing.
    EXPECT_EQ(1, QzvFindFaultNode(name, int(sizeof name), &objNo, 0));
    EXPECT_STREQ("K1", name);
    EXPECT_EQ(1, objNo);
    EXPECT_EQ(1, Short(2));
    EXPECT_EQ(1, Short(4));
    Kno(1)->SetSelected(0);
    EXPECT_EQ(0, QzvFindFaultNode(name, int(sizeof name), nullptr, 0));
    EXPECT_STREQ("", name);
}

TEST_F(QzvBatchIniTest, AFileThatCannotBeWrittenChangesNothing)
{
    OpenElectric();
    mNetz->GenData()->CALCSHORT = 2;
    Kno(1)->SetSelected(1);
    // A directory in the file's place.
    std::filesystem::create_directories(mExchange / "QZVBatch.ini" / "x");
    EXPECT_EQ(-1, QzvWriteBatchIni());
    EXPECT_EQ(0, Short(1));
    EXPECT_EQ(1, Short(2));
    EXPECT_EQ(1, Short(4));
}

} // namespace
