// The load-flow driver, the direct method and the result file on a small
// 20 kV network: slack K1 fed by an infeed, load nodes K2 and K3 on two
// lines. What the driver refuses, how the direct method counts and stops,
// and the line structure of Power.txt that the main program reads back.
#include "qzv32/calc/ListePower.h"
#include "qzv32/calc/PowerOptionen.h"

#include "platform/forms/MessageBox.h"
#include "tests/qzv32/calc/MeldungenUndZeilen.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "platform/os/NumberFormat.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Zeilen(const fs::path& datei)
{
    std::ifstream in(datei, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return qzvtest::CrLfZeilen(s.str());
}

using qzvtest::Gemeldet;

class Lastfluss : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        Programmeinstellungen = {};
        PowerOptionen = {};
        VerfahrenPower = 0;
        forms::ResetBoxes();
        PlanListe.FreeAllBM();
        GlobalDaten.BibliothekGeladen = 1;
    }
    void TearDown() override
    {
        PlanListe.FreeAllBM();
        GlobalDaten = {};
        PowerOptionen = {};
    }

    TBetriebsmittel& Neu(uint8_t art, const std::string& name, const std::string& ka,
                         const std::string& kb = "")
    {
        BMRecord rec;
        BMRecordVorbelegen(art, rec);
        rec.SetName(name);
        rec.SetKA(ka);
        rec.SetKB(kb);
        return *PlanListe.GetBM(PlanListe.AddBM(NeuesBetriebsmittel(rec)));
    }
    TBetriebsmittel& Last(const std::string& k, float p, float q)
    {
        auto& e = Neu(Art::KTN, k, k);
        e.Rec.SetF32(BM::Ktn::PLastKp, p);
        e.Rec.SetF32(BM::Ktn::QLastKp, q);
        return e;
    }
    TBetriebsmittel& Leitung(const std::string& name, const std::string& a, const std::string& b)
    {
        auto& e = Neu(Art::LTG, name, a, b);
        e.Rec.SetF32(BM::Ltg::L, 5);
        e.Rec.SetU8(BM::Ltg::Anzahl, 1);
        BibRecInit(kBibLeitung, e.TypDaten);
        *e.TypDaten.Feld("Ur") = 20;
        *e.TypDaten.Feld("R1") = 0.2f;
        *e.TypDaten.Feld("X1") = 0.35f;
        *e.TypDaten.Feld("C1") = 200;
        return e;
    }
    // The slack K1 (20.6 kV), K2 with 4 MW + 2 Mvar, K3 without load.
    void Netz()
    {
        auto& ntz = Neu(Art::NTZ, "N1", "K1");
        ntz.Rec.SetF32(BM::Ntz::UnNTZ, 20);
        auto& slack = Neu(Art::KTN, "K1", "K1");
        slack.Rec.SetU8(BM::Ktn::KpTyp, 2);
        slack.Rec.SetF32(BM::Ktn::USlack, 20.6f);
        Last("K2", 4, 2);
        Last("K3", 0, 0);
        Leitung("L12", "K1", "K2");
        Leitung("Leitung23_langer", "K2", "K3"); // 16 characters
        ASSERT_EQ(PlanListe.Knotenliste_Neu(AnzahlKnoten), 1);
        ASSERT_EQ(AnzahlKnoten, 3);
    }
    bool Batch(const fs::path& datei)
    {
        GlobalDaten.BatchModus = 1;
        Ergpower = datei;
        PowerOptionen.LastflussBilanz = true;
        std::string ergebnis;
        return LastflussBerechnen(ergebnis);
    }

    zlxtest::ScratchDir dir;
};

TEST_F(Lastfluss, TheBalanceRunWritesTheSectionsTheMainProgramReads)
{
    Netz();
    const fs::path datei = dir.write("Power.txt", "");
    ASSERT_TRUE(Batch(datei));
    const auto z = Zeilen(datei);
    ASSERT_GT(z.size(), 40u);
    EXPECT_EQ(z[0], "Ergebnisausgabe Leistungsflussberechnung");
    EXPECT_EQ(z[4], "Anzahl der Knoten: 3,  Anzahl der Zweige: 2");
    EXPECT_EQ(z[5].substr(0, 33), "Verfahren:Direkte L\xF6sung (Z-Bus),");
    EXPECT_EQ(z[22], "");
    // The node section from line 24 (index 23): heading, columns, 3 nodes.
    EXPECT_EQ(z[23].substr(0, 15), "Knotenspannunge");
    EXPECT_EQ(z[26].substr(0, 15), "             K2");
    // The node without load: P, Q and S are 0 while its voltage is printed.
    EXPECT_EQ(z[27].substr(0, 15), "             K3");
    EXPECT_EQ(z[27].substr(15 + 4 * 9), "        0        0        0");
    EXPECT_EQ(z[28], "");
    // Branch powers after one empty line and two headings; the 16-character
    // name is cut to the 15 columns.
    EXPECT_EQ(z[31].substr(0, 20), "            L12 LTG ");
    EXPECT_EQ(z[32].substr(0, 20), "Leitung23_lange LTG ");
    EXPECT_EQ(z[33], "");
    EXPECT_EQ(z[36].substr(z[36].size() - 9), " ....... "); // no rated current
    EXPECT_EQ(z[38], "");
    EXPECT_EQ(z.back(), "---- Ende der Ausgabe ----");
    // The balance's slack power is the load and the line losses.
    const double slack = std::stod(z[10].substr(30));
    EXPECT_GT(slack, 4.0);
    EXPECT_LT(slack, 4.2);
    // The switches after a balance run.
    const auto& o = PowerOptionen;
    EXPECT_TRUE(o.KopfAusgeben);
    EXPECT_TRUE(o.LastflussBilanz);
    EXPECT_FALSE(o.KnotenErgebnisse);
    EXPECT_FALSE(o.ZweigErgebnisse);
    EXPECT_EQ(o.AusgabevarianteZweige, 2);
}

TEST_F(Lastfluss, BatchRunsAppendAndEnglishKeepsTheColumns)
{
    Netz();
    const fs::path datei = dir.write("Power.txt", "vorher\r\n");
    GlobalDaten.QZVinDeutsch = 0;
    ASSERT_TRUE(Batch(datei));
    const auto z = Zeilen(datei);
    EXPECT_EQ(z[0], "vorher");
    EXPECT_EQ(z[1], "Results of load flow calculation");
    EXPECT_EQ(z[25], "           Node    Un/kV     U/kV     U/Un Delta/grd    P/MW   Q/MVar    S/MVA");
}

TEST_F(Lastfluss, TheDirectMethodStopsAfterFiveIterationsOrRunsToItsLimit)
{
    // Bounds that hold from the first iteration: the fifth is the last.
    Netz();
    PowerOptionen.EpsilonPower = 1e-2;
    PowerOptionen.EpsilonMismatch = 1;
    const fs::path datei = dir.write("Power.txt", "");
    ASSERT_TRUE(Batch(datei));
    EXPECT_EQ(Zeilen(datei)[5].substr(Zeilen(datei)[5].size() - 4), "   5");

    PowerOptionen.MaxIterationenAusfuehren = true;
    const fs::path voll = dir.write("Voll.txt", "");
    ASSERT_TRUE(Batch(voll));
    EXPECT_EQ(Zeilen(voll)[5].substr(Zeilen(voll)[5].size() - 4), "  99");

    // A bound that never holds: the run goes to MaxIterDirekt + 1 and fails
    // with message 19; the result file gets the header alone.
    PowerOptionen = {};
    PowerOptionen.EpsilonPower = -1;
    const fs::path nie = dir.write("Nie.txt", "");
    EXPECT_FALSE(Batch(nie));
    const auto z = Zeilen(nie);
    ASSERT_EQ(z.size(), 6u);
    EXPECT_EQ(z[5].substr(z[5].size() - 4), " 101");
    EXPECT_FALSE(LastflussKonvergiert);
}

TEST_F(Lastfluss, AResultFileThatCannotBeWrittenFailsTheRun)
{
    Netz();
    const fs::path ordner = dir / "Power.txt";
    fs::create_directories(ordner); // a directory in the file's place
    GlobalDaten.FehlerZeigen = 1;
    EXPECT_FALSE(Batch(ordner));
    EXPECT_TRUE(LastflussKonvergiert);
    EXPECT_TRUE(Gemeldet("Ergebnisdatei l\xE4\xDFt sich nicht \xF6" "ffnen !"));
}

TEST_F(Lastfluss, TheDriverRefusesWhatItCannotCalculate)
{
    // A line whose node B is not in the node list gets no model.
    Netz();
    auto& offen = Leitung("L9", "K3", "K9");
    offen.Rec.SetSKB(1);
    PlanListe.Knotenliste_Neu(AnzahlKnoten);
    const fs::path datei = dir.write("Power.txt", "");
    EXPECT_TRUE(Batch(datei));

    // A line without reactance: message 49 through message 11, switched off.
    forms::ResetBoxes();
    auto& kaputt = *PlanListe.GetBM(PlanListe.IndexOfBM(&offen) - 1);
    *kaputt.TypDaten.Feld("X1") = 0;
    EXPECT_FALSE(Batch(datei));
    EXPECT_EQ(kaputt.Rec.SKA(), 0);
    EXPECT_EQ(GlobalDaten.KnotenlisteGueltig, 0);
}

// Newton-Raphson wants the slack as node 1: the models' elements swap the
// slack's number and node 1 before the node data are built; the balance
// still takes the slack's power, which equals the direct method's.
TEST_F(Lastfluss, NewtonRaphsonSwapsTheSlackAndNodeOne)
{
    Netz();
    TBetriebsmittel* slack = nullptr;
    TBetriebsmittel* eins = nullptr;
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        TBetriebsmittel* e = PlanListe.GetBM(i);
        if (e->Rec.Typ() == Art::KTN && e->KnotenNrA == 3)
            slack = e;
        if (e->Rec.Typ() == Art::KTN && e->KnotenNrA == 1)
            eins = e;
    }
    ASSERT_TRUE(slack && eins);
    VerfahrenPower = 1;
    GlobalDaten.BibliothekGeladen = 1;
    PowerSpeicher = std::make_unique<TGS_Power>();
    PowerSpeicher->Init(true);
    PowerOptionen.LastflussBilanz = true;
    std::string datei;
    EXPECT_TRUE(StartePower(datei));
    PowerSpeicher.reset();
    EXPECT_EQ(slack->KnotenNrA, 1);
    EXPECT_EQ(eins->KnotenNrA, 3);
    EXPECT_EQ(GlobalDaten.KnotenlisteGueltig, 0); // the next run numbers anew
    const auto nr = Zeilen(datei);
    ASSERT_GT(nr.size(), 10u);
    EXPECT_NE(nr[5].find("NEWTON-RAPHSON"), std::string::npos);

    // The direct method after it: the load-flow command numbers the
    // network anew, the slack last again.
    VerfahrenPower = 0;
    const fs::path direkt = dir.write("Power.txt", "");
    ASSERT_TRUE(Batch(direkt));
    const auto dl = Zeilen(direkt);
    EXPECT_NEAR(std::stod(nr[10].substr(30)), std::stod(dl[10].substr(30)), 1e-3);
    EXPECT_GT(std::stod(nr[10].substr(30)), 4.0);
    EXPECT_EQ(slack->KnotenNrA, 3);
    fs::remove(datei);
}

TEST_F(Lastfluss, ANetworkOfOneNodeHasNoMatrix)
{
    auto& slack = Neu(Art::KTN, "K1", "K1");
    slack.Rec.SetU8(BM::Ktn::KpTyp, 2);
    slack.Rec.SetF32(BM::Ktn::USlack, 20);
    auto& ntz = Neu(Art::NTZ, "N1", "K1");
    ntz.Rec.SetF32(BM::Ntz::UnNTZ, 20);
    PlanListe.Knotenliste_Neu(AnzahlKnoten);
    std::string datei;
    EXPECT_FALSE(LastflussBerechnen(datei));
    EXPECT_TRUE(Gemeldet("bei Aufbau der Knotenmatrix (Mitsystem)"));
    EXPECT_TRUE(datei.empty());
}

// The node matrix of the IEEE 14-bus case as the program stores it equals
// the one numpy builds from the exchange file by the model formulas.
TEST_F(Lastfluss, TheStoredMatrixOfTheIeee14CaseEqualsNumpys)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::string quelle = zlxtest::SourceDir().string();
    const fs::path csv = dir / "QZVData.csv";
    std::string aus;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, quelle + "/tests/data/make_qzv_exchange.py",
                                   csv.string()},
                                  aus),
              0);
    ASSERT_TRUE(PlanListe.NEReadTXT_Zolvex_CSV(csv));
    PowerSpeicher = std::make_unique<TGS_Power>();
    PowerSpeicher->Init(true);
    TListePower liste;
    ASSERT_TRUE(liste.AufbauListePower(PlanListe));
    ASSERT_TRUE(liste.KnotenDatenAufbauen());
    ASSERT_TRUE(liste.YMatPowerAufbauen());
    const TGS_Power& s = *PowerSpeicher;
    std::string dump;
    auto name = [&](int32_t k) { return s.Knoten(k).NameText(); };
    for (int32_t k = 1; k <= s.NPower; ++k)
        dump += os::FormatC("D %s %.19Lg %.19Lg\n", name(k).c_str(), s.Ykk1Power[size_t(k)].re,
                            s.Ykk1Power[size_t(k)].im);
    for (int32_t i = 1; i <= s.MPower; ++i) {
        const TZweigY& e = s.Yik1Power[size_t(i)];
        dump += os::FormatC("E %s %s %.19Lg %.19Lg\n", name(e.Zeile).c_str(),
                            name(e.Spalte).c_str(), e.Y.re, e.Y.im);
    }
    PowerSpeicher.reset();
    const fs::path matrix = dir.write("matrix.txt", dump);
    const int status = zlxtest::RunCapture(
        {zlxtest::kPython, quelle + "/tests/qzv32/check_matrix.py", matrix.string(), csv.string()},
        aus);
    EXPECT_EQ(status, 0) << aus;
    EXPECT_NE(aus.find("14 nodes"), std::string::npos) << aus;
    std::printf("%s", aus.c_str());
}

} // namespace

namespace {

// Gauss-Seidel needs more than its 100 built-in sweeps for the IEEE cases
// under the current bound; with 1000 it reaches the direct method's, numpy's
// and the published solutions of the same exchange files.
TEST_F(Lastfluss, GaussSeidelSolvesTheIeeeCasesLikeTheOtherMethods)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::string quelle = zlxtest::SourceDir().string();
    for (const char* fall : {"ieee14", "ieee30"}) {
        SCOPED_TRACE(fall);
        std::map<std::string, fs::path> ergebnis;
        for (const char* verfahren : {"direkt", "gauss"}) {
            SetUp();
            const fs::path csv = dir / (std::string(verfahren) + "_" + fall + ".csv");
            std::string aus;
            ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython,
                                           quelle + "/tests/data/make_qzv_exchange.py", fall,
                                           csv.string(), verfahren},
                                          aus),
                      0);
            ASSERT_TRUE(PlanListe.NEReadTXT_Zolvex_CSV(csv));
            PowerOptionen.MaxIterGaussSeidel = 1000;
            ergebnis[verfahren] = dir.write(std::string(verfahren) + "_" + fall + ".txt", "");
            ASSERT_TRUE(Batch(ergebnis[verfahren]));
            EXPECT_EQ(VerfahrenPower, std::string(verfahren) == "gauss" ? 2 : 0);
        }
        std::string aus;
        const int status = zlxtest::RunCapture(
            {zlxtest::kPython, quelle + "/tests/qzv32/check_power.py", ergebnis["gauss"].string(),
             (dir / (std::string("gauss_") + fall + ".csv")).string(), "--published", fall,
             "--same-as", ergebnis["direkt"].string()},
            aus);
        EXPECT_EQ(status, 0) << aus;
    }
    VerfahrenPower = 0;
}

} // namespace
