// The grading calculation: zone reaches against the rules computed apart
// with Python's cmath, secondary values with the arc resistance, grading
// times of a pattern, the transformers, the station marks of a short
// strand, the grading direction and the result picture.
#include "qzv32/grading/Vantoril_Dialog.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/Optionen.h"
#include "tests/qzv32/calc/MeldungenUndZeilen.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using qzvtest::Gemeldet;

class Staffelung : public ::testing::Test {
protected:
    void SetUp() override
    {
        Optionen = {};
        GlobalDaten = {};
        forms::ResetBoxes();
    }
    void TearDown() override { Optionen = {}; }

    // The lines' impedances, shown on the line page as a user enters them.
    static void Strecke(TVantoril_Dialog& d, std::initializer_list<std::pair<float, float>> z)
    {
        int n = 1;
        for (auto [r, x] : z) {
            Leitung(n).RL = r;
            Leitung(n).XL = x;
            ++n;
        }
        d.DatenInLtgGrid();
    }
};

// Four lines of 3 + j4 ohm with the rule of pattern 1: the relay at line 1
// end A reaches 4.5, 8.075 and 11.114 ohm.
TEST_F(Staffelung, TheZoneReachesOfFourEqualLines)
{
    TVantoril_Dialog d;
    Strecke(d, {{3, 4}, {3, 4}, {3, 4}, {3, 4}});
    d.BTN_StaffelplanClick();
    EXPECT_TRUE(Berechnet);
    EXPECT_NEAR(double(Ltg1.RelaisA.Z1), 4.5, 1e-6);
    EXPECT_NEAR(double(Ltg1.RelaisA.Z2), 8.075, 1e-6);
    EXPECT_NEAR(double(Ltg1.RelaisA.Z3), 0.85 * (5 + 0.85 * (5 + 0.9 * 5)), 1e-6);
    EXPECT_EQ(d.ErgGridpri.Cell(7, 2), "11.114");
    EXPECT_EQ(d.ErgGridpri.Cell(0, 2), "LTG_1 A");
    EXPECT_EQ(d.ErgGridpri.Cell(1, 6), "4.500");
    EXPECT_EQ(d.Stationsgeraden.Cell(8, 2), "20.000");
    EXPECT_FLOAT_EQ(Ltg4.RA, 9);
    // The grading plan window is not part of the program yet and says so.
    EXPECT_TRUE(Gemeldet("Staffelplan"));
}

// Every relay and zone of an uneven strand under every built-in rule
// equals the reaches computed apart with complex numbers.
TEST_F(Staffelung, AllReachesEqualTheRulesComputedApart)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    zlxtest::ScratchDir dir;
    TVantoril_Dialog d;
    Strecke(d, {{1.2f, 3.1f}, {0.4f, 0.9f}, {2.5f, 1.5f}, {0.75f, 2.25f}});
    for (int eintrag = 0; eintrag < 9; ++eintrag) {
        SCOPED_TRACE(eintrag);
        const TRechenvorschrift& regel = StandardRechenvorschrift[size_t(eintrag)];
        d.BerechneMuster(regel);
        std::string text;
        for (int n = 1; n <= 4; ++n)
            text += "L " + std::to_string(n) + " " + std::to_string(Leitung(n).RL) + " "
                + std::to_string(Leitung(n).XL) + "\n";
        for (int i = 0; i < TRechenvorschrift::kFaktoren; ++i)
            text += std::string("F ") + TRechenvorschrift::FaktorName(i) + " "
                + std::to_string(regel.Faktor(i)) + "\n";
        std::string aus;
        ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython,
                                       zlxtest::SourceDir().string() + "/tests/qzv32/check_grading.py",
                                       dir.write("strang.txt", text).string()},
                                      aus),
                  0);
        std::istringstream zeilen(aus);
        std::string relais;
        int zone = 0, gelesen = 0;
        double r = 0, x = 0, z = 0;
        while (zeilen >> relais >> zone >> r >> x >> z) {
            const int nr = (relais[0] - '1') + (relais[1] == 'B' ? 3 : 0);
            const TStaffelRelais& rel = TVantoril_Dialog::Relais(nr);
            const long double rr[] = {rel.R1, rel.R2, rel.R3}, xx[] = {rel.X1, rel.X2, rel.X3},
                              zz[] = {rel.Z1, rel.Z2, rel.Z3};
            EXPECT_NEAR(double(rr[zone - 1]), r, 1e-5) << relais << zone;
            EXPECT_NEAR(double(xx[zone - 1]), x, 1e-5) << relais << zone;
            EXPECT_NEAR(double(zz[zone - 1]), z, 1e-5) << relais << zone;
            ++gelesen;
        }
        EXPECT_EQ(gelesen, 18);
    }
}

TEST_F(Staffelung, SecondaryValuesTakeTheArcResistanceInTheGridOnly)
{
    TVantoril_Dialog d;
    Strecke(d, {{3, 4}, {3, 4}, {3, 4}, {3, 4}});
    Ltg1.RelaisA.MitRL = true;
    Ltg1.RelaisA.RLi = 2.0L;
    d.RechenvorschriftHolen(); // all six relays calculated
    d.Schutz_Berechnen(Strang.Rechenvorschrift);
    // Zone 1: R = 2.7, X = 3.6 ohm, Ue = 4 (250/5 A, 20/0.1 kV).
    EXPECT_NEAR(double(Ltg1.RelaisA.R1), 2.7, 1e-6);
    EXPECT_EQ(d.ErgGridsek.Cell(3, 2), "1.175");
    EXPECT_EQ(d.ErgGridsek.Cell(2, 2), "0.900");
    EXPECT_EQ(d.ErgGridsek.Cell(1, 2), "1.480");
    EXPECT_NEAR(double(Ltg1.RelaisA.Z1sek), 1.125, 1e-6);
    EXPECT_EQ(d.ErgGridsek.Cell(1, 6), "1.125"); // end B without the arc
}

// Free transformer texts, and a ratio that cannot be formed: no secondary
// values and "--.--" instead of a division by zero.
TEST_F(Staffelung, TheTransformersOfARelay)
{
    struct Fall {
        int iwahl;
        const char* text;
        long double prim, sek, ue;
    };
    // Ue = (20 kV / 0.1 kV) / (primary / secondary), the 0.1 in single precision.
    const Fall faelle[] = {{0, "", 200, 5, 5},
                           {1, "", 250, 5, 4},
                           {2, "", 500, 5, 2},
                           {3, " 800 \\ 1 ", 800, 1, 0.25L},
                           {3, "abc\\5", 600, 5, 200 / 120.0L},
                           {3, "600", 600, 600, 200},
                           {3, "0\\5", 0, 5, 0},
                           {3, "600\\", 600, 5, 200 / 120.0L}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        TStaffelRelais rel;
        WandlerRechnen(f.iwahl, 0, rel, f.text);
        EXPECT_DOUBLE_EQ(double(rel.IWPrim), double(f.prim));
        EXPECT_DOUBLE_EQ(double(rel.IWSek), double(f.sek));
        EXPECT_NEAR(double(rel.Ue), double(f.ue), 1e-6 * double(f.ue));
        EXPECT_EQ(rel.FreierWandler, f.text);
        EXPECT_TRUE(std::isfinite(double(rel.Ue1A)));
    }
    TStaffelRelais rel;
    WandlerRechnen(1, 2, rel, "");
    EXPECT_DOUBLE_EQ(double(rel.UWPrim), 10);
    EXPECT_NEAR(double(rel.Ue1A), 0.4, 1e-7);
    EXPECT_THROW(WandlerRechnen(1, 4, rel, ""), std::out_of_range);

    TVantoril_Dialog d;
    Strecke(d, {{3, 4}, {3, 4}});
    d.RelaisFeld[0].IWandler.ItemIndex = 3;
    d.RelaisFeld[0].FreierWandler.Text = "0\\5";
    d.BTN_StaffelplanClick();
    EXPECT_EQ(d.RelaisFeld[0].LUe.Caption, "--.--");
    EXPECT_EQ(d.RelaisFeld[3].LUe.Caption, "4.0000");
    for (int c = 1; c <= 9; ++c)
        EXPECT_EQ(d.ErgGridsek.Cell(c, 2), "--.--") << c;
    EXPECT_EQ(d.ErgGridpri.Cell(1, 2), "4.500");
    EXPECT_EQ(Ltg1.RelaisA.Z1sek, 0);
}

TEST_F(Staffelung, PatternsSetTheirRuleAndGradingTimes)
{
    TVantoril_Dialog d;
    d.SetzeStaffelzeiten(4);
    for (int r = 0; r < 6; ++r)
        EXPECT_DOUBLE_EQ(double(TVantoril_Dialog::Relais(r).T3), r == 3 ? 0.7 : 1.2) << r;
    d.SetzeStaffelzeiten(8);
    EXPECT_DOUBLE_EQ(double(Ltg2.RelaisA.T3), 0.7);
    Ltg1.RelaisA.T1 = 9;
    d.SetzeStaffelzeiten(0);
    EXPECT_DOUBLE_EQ(double(Ltg1.RelaisA.T1), 9);
    d.SetzeStaffelzeiten(12);
    EXPECT_DOUBLE_EQ(double(Ltg1.RelaisA.T1), 0.1);
    EXPECT_DOUBLE_EQ(double(Ltg1.RelaisB.T3), 1.2);

    d.SetzeRechenvorschrift(6); // entry 5
    EXPECT_TRUE(Strang.Rechenvorschrift.BerR3A);
    EXPECT_FLOAT_EQ(Strang.Rechenvorschrift.F1A33, 1.2f);
    d.SetzeRechenvorschrift(10);
    EXPECT_FLOAT_EQ(Strang.Rechenvorschrift.F1A33, 1.2f);
    d.SetzeRechenvorschrift(1);
    EXPECT_FLOAT_EQ(Strang.Rechenvorschrift.F1A33, 0.9f);
}

TEST_F(Staffelung, AShortStrandMarksOnlyItsStations)
{
    TVantoril_Dialog d;
    Strecke(d, {{3, 4}, {6, 8}});
    Ltg2.WEA = 0.5f;
    d.Schutz_Berechnen(Strang.Rechenvorschrift);
    const auto& m = Stationsmarken;
    EXPECT_TRUE(m[0][0].Gueltig);
    EXPECT_TRUE(m[0][1].Gueltig);
    EXPECT_FLOAT_EQ(m[0][1].Z, 5);
    EXPECT_TRUE(m[0][2].Gueltig);
    EXPECT_FLOAT_EQ(m[0][2].Z, 15);
    for (size_t i : {3u, 4u}) {
        EXPECT_FLOAT_EQ(m[0][i].Z, 15) << i;
        EXPECT_FALSE(m[0][i].Gueltig) << i;
    }
    EXPECT_EQ(m[0][1].Station, "K2");
    EXPECT_EQ(m[0][1].Leitung, "LTG_2");
    // The customer installation halfway along line 2.
    EXPECT_EQ(m[1][1].Station, "KA");
    EXPECT_FLOAT_EQ(m[1][1].Z, 10);
    EXPECT_TRUE(m[1][1].Gueltig);
    EXPECT_FALSE(m[1][0].Gueltig);
    EXPECT_EQ(m[2][1].Leitung, "");
    EXPECT_EQ(m[2][1].Station, "K2");
    EXPECT_TRUE(Berechnet);
}

TEST_F(Staffelung, TheDirectionFollowsTheCalculatedRelays)
{
    struct Fall {
        std::array<bool, 6> an;
        int32_t vorher, danach;
    };
    const Fall faelle[] = {{{false, false, false, true, false, false}, 2, 1},
                           {{true, false, false, false, false, false}, 2, 0},
                           {{false, true, false, false, true, false}, 0, 2},
                           {{false, false, false, false, false, false}, 0, 0},
                           {{false, false, false, false, false, false}, 1, 1}};
    for (const Fall& f : faelle) {
        TVantoril_Dialog d;
        Strecke(d, {{3, 4}, {3, 4}, {3, 4}});
        for (int r = 0; r < 6; ++r)
            d.BerR[size_t(r)].SetChecked(f.an[size_t(r)]);
        Strang.Staffelrichtung = f.vorher;
        d.Staffelplan_Erstellen();
        EXPECT_EQ(Strang.Staffelrichtung, f.danach);
        // Rows of relays that are not calculated stay blank.
        EXPECT_EQ(d.ErgGridpri.Cell(1, 2), f.an[0] ? "4.500" : " ");
    }
}

TEST_F(Staffelung, AFactorTextThatIsNoNumberIsReportedAndTheRuleUsed)
{
    TVantoril_Dialog d;
    Strecke(d, {{3, 4}, {3, 4}, {3, 4}});
    d.Faktor[6].Text = "x";
    d.BerechneMuster(Strang.Rechenvorschrift);
    EXPECT_TRUE(Gemeldet("Eingabefehler in Rechenvorschrift"));
    EXPECT_NEAR(double(Ltg2.RelaisA.Z1), 4.5, 1e-6);
}

TEST_F(Staffelung, TheResultGridPictureIsWritten)
{
    TVantoril_Dialog d;
    Strecke(d, {{3, 4}, {3, 4}});
    d.RadioGroupAuf_Plan.ItemIndex = 2;
    d.BTN_StaffelplanClick();
    ASSERT_FALSE(d.ErgGridDatei.empty());
    EXPECT_EQ(d.ErgGridDatei.filename(), "Erggrid.svg");
    EXPECT_GT(std::filesystem::file_size(d.ErgGridDatei), 1000u);
    const auto& g = d.SGEinstellblatt;
    EXPECT_FLOAT_EQ(EinstellblattSeitenverhaeltnis,
                    float(14 + 12 * 64) / float(10 + 8 * 24));
    EXPECT_EQ(g.Width, 0); // set back after the picture
    std::filesystem::remove(d.ErgGridDatei);
}

} // namespace
