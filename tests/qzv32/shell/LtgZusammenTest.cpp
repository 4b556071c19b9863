// Line sections merged into a fictitious line from lines marked in the
// plan (series at either end, parallel either way round, a line that does
// not fit, names in any case), checked against Python's cmath; and the
// output choice's element kinds and format.
#include "qzv32/shell/LTG_Zus_fassen.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/BMRecord.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Bm_class.h"
#include "qzv32/model/PlanFensterDaten.h"
#include "qzv32/shell/FAusgabeAnwahl.h"
#include "qzv32/shell/Hauptfenster.h"
#include "qzv32/shell/MainForm.h"
#include "qzv32/shell/Optionen.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <complex>
#include <sstream>

namespace {

class LtgZusammen : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        Optionen = {};
        forms::ResetBoxes();
        PlanListe.FreeAllBM();
        PlanFensterDaten = {};
    }
    void TearDown() override
    {
        PlanListe.FreeAllBM();
        PlanFensterDaten = {};
        GlobalDaten = {};
        forms::ResetBoxes();
    }
    // A plan line on its own row with its type data per km; marks it.
    void Markiert(const char* a, const char* b, float km, float r, float x, uint8_t systeme = 1)
    {
        BMRecord rec;
        BMRecordVorbelegen(Art::LTG, rec);
        rec.SetTyp(Art::LTG);
        const int16_t zeile = int16_t(2 * PlanListe.Count() + 1);
        rec.SetZei1(zeile);
        rec.SetZei2(zeile);
        rec.SetSpa1(1);
        rec.SetSpa2(4);
        rec.SetName(std::string(a) + b);
        rec.SetKA(a);
        rec.SetKB(b);
        rec.SetBib("TYP-1");
        rec.SetF32(BM::Ltg::L, km);
        rec.SetU8(BM::Ltg::Anzahl, systeme);
        auto bm = NeuesBetriebsmittel(rec);
        BibRecInit(kBibLeitung, bm->TypDaten);
        bm->TypDaten.Name = "TYP-1";
        *bm->TypDaten.Feld("R1") = r;
        *bm->TypDaten.Feld("X1") = x;
        PlanListe.AddBM(std::move(bm));
        PlanFensterDaten.LetzteMarkierung = {zeile, 1, zeile, 4};
    }
    std::string LetzteBox() const
    {
        return forms::ShownBoxes().empty() ? std::string() : forms::ShownBoxes().back().text;
    }
};

// Python's cmath: the series sum and the parallel combination.
std::complex<double> Orakel(const char* ausdruck)
{
    std::string aus;
    EXPECT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c",
                                   std::string("import cmath\nz=") + ausdruck + "\nprint(repr(z.real), repr(z.imag))"},
                                  aus),
              0)
        << aus;
    std::istringstream zahlen(aus);
    double re = 0, im = 0;
    zahlen >> re >> im;
    return {re, im};
}

TEST_F(LtgZusammen, LinesJoinInSeriesOrInParallel)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    TLTG_Zusammen f;
    EXPECT_EQ(f.R_neu.Text, "R_neu"); // each edit shows its name until filled
    Markiert("A", "B", 2, 0.2f, 0.4f);
    f.BtnBeginnenClick();
    EXPECT_EQ(f.Name_neu.Text, "NeuerName");
    EXPECT_EQ(f.Name_ge.Text, "AB");
    EXPECT_FLOAT_EQ(f.Fiktiv.R, 0.4f);

    // B-C: series at end B ("Kn1"/"KN1" alike: b is B).
    Markiert("b", "C", 3, 0.1f, 0.3f);
    f.BtnNaechsteLeitungClick();
    EXPECT_EQ(LetzteBox(), "Reihenschaltung L1-> LNeu ");
    EXPECT_EQ(f.Fiktiv.KA + "-" + f.Fiktiv.KB, "A-C");
    auto z = Orakel("complex(0.4,0.8)+complex(0.3,0.9)");
    EXPECT_NEAR(f.Fiktiv.R, z.real(), 1e-6);
    EXPECT_NEAR(f.Fiktiv.X, z.imag(), 1e-6);

    // D-A: series at end A.
    Markiert("D", "a", 1, 0.5f, 0.5f);
    f.BtnNaechsteLeitungClick();
    EXPECT_EQ(LetzteBox(), "Reihenschaltung LNeu ->L1 ");
    EXPECT_EQ(f.Fiktiv.KA + "-" + f.Fiktiv.KB, "D-C");

    // C-D, the other way round: parallel.
    const float r = f.Fiktiv.R, x = f.Fiktiv.X;
    Markiert("C", "D", 1, 0.7f, 1.7f);
    f.BtnNaechsteLeitungClick();
    EXPECT_EQ(LetzteBox(), "Parallelschaltung LNeu ->L1 ");
    z = Orakel(("a=complex(" + std::to_string(r) + "," + std::to_string(x) + ")\nb=complex(0.7,1.7)\nz=a*b/(a+b)").c_str());
    EXPECT_NEAR(f.Fiktiv.R, z.real(), 1e-5);
    EXPECT_NEAR(f.Fiktiv.X, z.imag(), 1e-5);

    // E-F fits nowhere: nothing changes.
    const auto vorher = f.Fiktiv;
    Markiert("E", "F", 1, 1, 1);
    f.BtnNaechsteLeitungClick();
    EXPECT_EQ(LetzteBox(), "Gew\xE4hlte LTG pa\xDFt nicht ");
    EXPECT_EQ(f.Fiktiv.KA, vorher.KA);
    EXPECT_FLOAT_EQ(f.Fiktiv.R, vorher.R);
}

TEST_F(LtgZusammen, TwoEqualLinesInParallelHalveAndBadMarksChangeNothing)
{
    TLTG_Zusammen f;
    f.BtnNaechsteLeitungClick();
    EXPECT_EQ(LetzteBox(), "Ein Element mu\xDF markiert sein");
    Markiert("A", "B", 2, 0.2f, 0.4f);
    f.BtnBeginnenClick();
    Markiert("B", "A", 2, 0.2f, 0.4f);
    f.BtnNaechsteLeitungClick();
    EXPECT_FLOAT_EQ(f.Fiktiv.R, 0.2f);
    EXPECT_FLOAT_EQ(f.Fiktiv.X, 0.4f);
    // A line without systems has no impedance: refused, nothing changes.
    Markiert("A", "B", 2, 0.2f, 0.4f, 0);
    f.BtnNaechsteLeitungClick();
    EXPECT_EQ(LetzteBox().substr(0, 21), "Leitung ohne Systeme:");
    EXPECT_FLOAT_EQ(f.Fiktiv.R, 0.2f);
    f.FormClose();
    EXPECT_EQ(LetzteBox(), " fiktive Leitung nicht speichert");
    EXPECT_FALSE(f.Visible);
}

TEST(FAusgabeWahl, TheTickedKindsAndTheFormat)
{
    GlobalDaten = {};
    Optionen = {};
    Programmeinstellungen = {};
    TFAusgabe f;
    EXPECT_EQ(f.AusgabeBMArten(), 9599u); // every box ticked
    for (const auto& [box, bits] : f.Arten())
        box->SetChecked(false);
    f.CBTRA.SetChecked(true);
    f.CBLTG.SetChecked(true);
    EXPECT_EQ(f.AusgabeBMArten(), 3u);
    f.RG_BMWahl.ItemIndex = 1;
    f.RGCSVkonform.ItemIndex = 3;
    f.Button1Click();
    EXPECT_EQ(Programmeinstellungen.ListenFilter, 1);
    EXPECT_TRUE(Programmeinstellungen.ListenArten[0]);
    EXPECT_TRUE(Programmeinstellungen.ListenArten[1]);
    EXPECT_FALSE(Programmeinstellungen.ListenArten[2]);
    EXPECT_FALSE(Programmeinstellungen.ListenArten[13]);
    EXPECT_TRUE(Programmeinstellungen.ListenArten[7]); // no box: as it was
    EXPECT_EQ(Optionen.AusgabeArt, 3);
    EXPECT_EQ(Optionen.BerichtTitel, "Ausgabe der Netzdaten");
    GlobalDaten = {};
    Optionen = {};
    Programmeinstellungen = {};
}

// The main window keeps one output choice: what the user ticked stays for
// the next listing; the close box keeps the kinds and format taken last,
// only the element choice follows at once.
TEST(FAusgabeWahl, TheChoiceStaysThroughTheRun)
{
    GlobalDaten = {};
    Optionen = {};
    Programmeinstellungen = {};
    zlxtest::ScratchDir dir;
    Optionen.Arbeitsverzeichnis = dir.path();
    TMainForm form({dir.path(), dir.path(), {}, dir.path()});
    std::vector<bool> trafoBeimOeffnen;
    int runde = 0;
    TFAusgabe::Benutzer = [&](TFAusgabe& f) {
        trafoBeimOeffnen.push_back(f.CBTRA.Checked());
        if (runde++ == 0) {
            f.CBTRA.SetChecked(false);
            f.RGCSVkonform.ItemIndex = 1;
            f.Button1Click();
            return;
        }
        f.RGCSVkonform.ItemIndex = 0;
        f.CBLTG.SetChecked(false);
        f.RG_BMWahl.ItemIndex = 2;
        f.RG_BMWahlExit(); // then the close box
    };
    BefehlAusfuehren(form, "&Datei|Netzdaten ausgeben ...");
    EXPECT_EQ(form.FAusgabe.ModalResult, 1);
    EXPECT_FALSE(Programmeinstellungen.ListenArten[0]);
    BefehlAusfuehren(form, "&Datei|Netzdaten ausgeben ...");
    TFAusgabe::Benutzer = nullptr;
    EXPECT_EQ(trafoBeimOeffnen, (std::vector<bool>{true, false}));
    EXPECT_EQ(form.FAusgabe.ModalResult, 0);
    EXPECT_EQ(Optionen.AusgabeArt, 1);                    // the format taken last
    EXPECT_TRUE(Programmeinstellungen.ListenArten[1]);    // "LTG" untick not taken
    EXPECT_EQ(Programmeinstellungen.ListenFilter, 2);     // the element choice at once
    GlobalDaten = {};
    Optionen = {};
    Programmeinstellungen = {};
}

} // namespace
