// Drawing the whole plan: pens by colour mode with the correction of a
// negative colour, the offsets past crossed busbars, the drawing order and
// the label lines.
#include "qzv32/model/ListePlan.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/PlanScale.h"

#include <gtest/gtest.h>

namespace {

class PlanZeichnen : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        Planeinstellungen = {};
        Zeichenmittel = {};
        Zoomfaktor = 1.0L;
        ZoomTabelleSetzen();
        Planausgabe = {};
        Planausgabe.Canvas = &canvas;
        Planausgabe.Modus = 2;
        forms::ResetBoxes();
    }
    void TearDown() override
    {
        Planausgabe = {};
        Planeinstellungen = {};
        Zeichenmittel = {};
        GlobalDaten = {};
        forms::ResetBoxes();
    }
    TBetriebsmittel& Neu(uint8_t art, int16_t z1, int16_t s1, int16_t z2, int16_t s2,
                         uint8_t ri = 1, const char* name = "E")
    {
        BMRecord rec;
        BMRecordVorbelegen(art, rec);
        rec.SetZei1(z1);
        rec.SetSpa1(s1);
        rec.SetZei2(z2);
        rec.SetSpa2(s2);
        rec.SetRi(ri);
        rec.SetName(name);
        rec.SetKA(name);
        return *plan.GetBM(plan.AddBM(NeuesBetriebsmittel(rec)));
    }

    forms::TCanvas canvas;
    TListPlan plan;
};

TEST_F(PlanZeichnen, ANegativeLevelColourBecomesRedAfterOneWarning)
{
    Planeinstellungen.Zeichenfarben[3] = -1;
    plan.PlanZeichnen();
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(forms::ShownBoxes()[0].text,
              "Stift l\xE4\xDFt sich nicht erzeugen, Zeichenfarben pr\xFC" "fen!");
    EXPECT_EQ(forms::ShownBoxes()[0].kind, forms::BoxKind::Warning);
    EXPECT_EQ(Planeinstellungen.Zeichenfarben[3], 255);
    EXPECT_EQ(Zeichenmittel.Stifte[3].color, 255u);
    plan.PlanZeichnen(); // corrected once
    EXPECT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(Zeichenmittel.Stifte[8].style, forms::PenStyle::Dot);
    EXPECT_EQ(Zeichenmittel.Stifte[9].color, forms::Color(Planeinstellungen.Zeichenfarben[17]));
    EXPECT_EQ(Zeichenmittel.Stifte[14].width, 1);
}

TEST_F(PlanZeichnen, ColourModesChooseThePens)
{
    Planeinstellungen.Farbe = Farbmodus::SchwarzWeiss;
    Planeinstellungen.Zeichenfarben[0] = 0x123456;
    plan.PlanZeichnen();
    for (size_t i = 0; i <= 7; ++i)
        EXPECT_EQ(Zeichenmittel.Stifte[i].color, 0x123456u) << i;

    Planeinstellungen.Farbe = Farbmodus::Ergebnisse;
    for (size_t i = 0; i < 16; ++i) {
        Planeinstellungen.Ergebnisskalen[0][i] = forms::Color(0x100 + i);
        Planeinstellungen.Ergebnisskalen[1][i] = forms::Color(0x200 + i);
    }
    Planeinstellungen.PowerSkala = {true, false};
    Planeinstellungen.ShortSkala = {false, true};
    GlobalDaten.ErgebnissePowerGueltig = 1;
    plan.PlanZeichnen();
    EXPECT_EQ(Zeichenmittel.Stifte[5].color, 0x105u);
    GlobalDaten.ErgebnisseShortGueltig = 1; // the second scale is applied after the first
    plan.PlanZeichnen();
    EXPECT_EQ(Zeichenmittel.Stifte[5].color, 0x205u);
    GlobalDaten.ErgebnissePowerGueltig = GlobalDaten.ErgebnisseShortGueltig = 0;
    plan.PlanZeichnen();
    EXPECT_EQ(Zeichenmittel.Stifte[5].color, 0x123456u);
}

TEST_F(PlanZeichnen, LinesMovePastTheBusbarsTheyCross)
{
    struct Fall {
        std::vector<int16_t> schienen; // rows of the busbars in list order
        int16_t bis;                   // the line's last row
        int32_t versatz;
    };
    const Fall faelle[] = {{{5, 6}, 9, 2},    {{6, 5}, 9, 2},   {{5, 7, 6}, 9, 2},
                           {{5, 6, 7}, 9, 3}, {{5, 6}, 6, 1},   {{6}, 9, 0},
                           {{7, 5, 6}, 9, 2}, {{}, 9, 0}};
    for (const auto& f : faelle) {
        plan.FreeAllBM();
        for (int16_t z : f.schienen)
            Neu(Art::KTN, z, 2, z, 6, 0);
        TBetriebsmittel& ltg = Neu(Art::LTG, 4, 4, f.bis, 4);
        plan.PlanZeichnen();
        EXPECT_EQ(ltg.VersatzZeilen, f.versatz) << testing::PrintToString(f.schienen);
        EXPECT_EQ(ltg.SymbolVersatzY, f.versatz * S(32));
        EXPECT_EQ(ltg.VersatzSpalten, 0);
    }
    plan.FreeAllBM();
    Neu(Art::KTN, 1, 3, 5, 3, 1); // vertical busbars in columns 3 and 4
    Neu(Art::KTN, 2, 4, 4, 4, 1);
    Neu(Art::KTN, 3, 2, 3, 8, 0); // a horizontal one does not count
    TBetriebsmittel& tra = Neu(Art::TRA, 3, 2, 3, 8, 0);
    TBetriebsmittel& kup = Neu(Art::KUP, 3, 2, 3, 8, 0);
    plan.PlanZeichnen();
    EXPECT_EQ(tra.VersatzSpalten, 2);
    EXPECT_EQ(tra.SymbolVersatzX, 2 * S(32));
    EXPECT_EQ(kup.VersatzSpalten, 0); // only transformers and lines move
}

TEST_F(PlanZeichnen, BusbarsLieUnderTheOtherElements)
{
    Planeinstellungen.DarstellungDerKnoten = 5;
    Neu(Art::LTG, 2, 3, 6, 3);
    Neu(Art::KTN, 2, 2, 2, 6, 0);
    canvas.pen = {0x777777, forms::PenStyle::Solid, 7};
    plan.PlanZeichnen();
    ASSERT_FALSE(canvas.Calls().empty());
    EXPECT_EQ(canvas.Calls()[0].pen.width, 5); // the busbar's line comes first
    EXPECT_EQ(canvas.pen.width, 7); // the caller's pen is back
    EXPECT_EQ(canvas.pen.color, 0x777777u);
}

TEST_F(PlanZeichnen, LabelLinesTakeTheFirstCharactersOfTheName)
{
    Planeinstellungen.AnzahlDerZeichen = 3;
    TBetriebsmittel& tra = Neu(Art::TRA, 2, 3, 6, 3, 1, "TRAFO1");
    TBetriebsmittel& ktn = Neu(Art::KTN, 2, 2, 2, 6, 0, "SCHIENE");
    tra.Beschriftung[3] = "alt";
    plan.BeschriftungZeichnen();
    EXPECT_EQ(tra.Beschriftung[0], "TRA");
    EXPECT_EQ(tra.Beschriftung[3], "");
    EXPECT_EQ(ktn.Beschriftung[0], "SCH");

    // Results shown in branch-result mode stay; the name line is renewed.
    Planeinstellungen.BeschriftungAmKnoten = 5;
    GlobalDaten.ErgebnissePowerGueltig = 1;
    tra.Beschriftung[3] = "1.5 kA";
    plan.BeschriftungZeichnen();
    EXPECT_EQ(tra.Beschriftung[3], "1.5 kA");

    Planeinstellungen.BeschriftungAmKnoten = 0;
    tra.Beschriftung[0] = "x";
    plan.BeschriftungZeichnen();
    EXPECT_EQ(tra.Beschriftung[0], "x"); // mode 0 draws no labels
}

} // namespace
