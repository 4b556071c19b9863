// The branch element classes on the recording canvas (zoom 1: S(k) = k, one
// grid cell 32 pixels): symbols, switching off, voltage-level classes,
// labels and listing lines.
#include "qzv32/model/Bm_Arten.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/calc/MathLib.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/PlanScale.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using forms::Figure;
using Points = std::vector<forms::Point>;

BMRecord Zweig(uint8_t art, int16_t zei1, int16_t spa1, int16_t zei2, int16_t spa2)
{
    BMRecord rec;
    BMRecordVorbelegen(art, rec);
    rec.SetZei1(zei1);
    rec.SetSpa1(spa1);
    rec.SetZei2(zei2);
    rec.SetSpa2(spa2);
    rec.SetRi(1);
    rec.SetName("Z1");
    rec.SetKA("A");
    rec.SetKB("B");
    return rec;
}

class Zweige : public ::testing::Test {
protected:
    void SetUp() override
    {
        Zoomfaktor = 1.0L;
        ZoomTabelleSetzen();
        Planausgabe = {};
        Planausgabe.Canvas = &canvas;
        Planausgabe.Modus = 2;
        Planeinstellungen = {};
        Zeichenmittel = {};
        for (size_t i = 0; i < 16; ++i) {
            Zeichenmittel.Stifte[i] = {forms::Color(0x10 * i + 1), forms::PenStyle::Solid, 1};
            Zeichenmittel.Pinsel[i] = {forms::Color(0x10 * i + 1), false};
        }
        GlobalDaten = {};
        forms::ResetBoxes();
    }
    void TearDown() override
    {
        Planausgabe = {};
        GlobalDaten = {};
        Planeinstellungen = {};
    }
    size_t Anzahl(Figure f) const
    {
        size_t n = 0;
        for (const auto& call : canvas.Calls())
            n += call.figure == f;
        return n;
    }
    forms::TCanvas canvas;
};

TEST(Komplex, MagnitudeOfRealAndImaginaryPart)
{
    EXPECT_DOUBLE_EQ(double(KomplexBetrag({3, 4})), 5.0);
    EXPECT_NEAR(double(KomplexBetrag({100000, 100000})), 141421.356, 1e-3);
    EXPECT_EQ(KomplexBetrag({0, 0}), 0);
}

TEST_F(Zweige, HorizontalTransformerWithoutSwitchesIsOneStraightLineWithTwoCircles)
{
    TTra t(Zweig(Art::TRA, 2, 2, 2, 4));
    t.Zeichnen();
    EXPECT_EQ(Anzahl(Figure::Rectangle), 0u);
    EXPECT_EQ(Anzahl(Figure::Ellipse), 2u + 2u); // two circles and two connection dots
    // Every line lies on the row and together they cover X1..X2 apart from
    // the circles.
    int32_t links = 1 << 30, rechts = -1;
    for (const auto& call : canvas.Calls()) {
        if (call.figure != Figure::Polyline)
            continue;
        for (const auto& p : call.points) {
            EXPECT_EQ(p.y, 64);
            links = std::min(links, p.x);
            rechts = std::max(rechts, p.x);
        }
    }
    EXPECT_EQ(links, 64);
    EXPECT_EQ(rechts, 128);
    canvas.ClearCalls();
    t.Rec.SetSKA(1);
    t.Rec.SetSKB(0);
    t.Zeichnen();
    ASSERT_EQ(Anzahl(Figure::Rectangle), 2u);
}

TEST_F(Zweige, SpecialLineColoursOverrideTheColouringAlsoInBlackAndWhite)
{
    GlobalDaten.KnotenlisteGueltig = 1;
    struct Fall {
        int32_t sonderfarbe;
        Farbmodus modus;
        int stift;
    };
    for (const Fall f : {Fall{0, Farbmodus::Spannungsebenen, 3}, {1, Farbmodus::Spannungsebenen, 9},
                         {6, Farbmodus::SchwarzWeiss, 14}, {7, Farbmodus::Spannungsebenen, 3},
                         {7, Farbmodus::SchwarzWeiss, 0}, {3, Farbmodus::SchwarzWeiss, 11}}) {
        Planeinstellungen.Farbe = f.modus;
        TLtg l(Zweig(Art::LTG, 2, 2, 4, 2));
        l.EbeneA = l.EbeneB = 3;
        l.Rec.SetI32(BM::Ltg::Sonderfarbe, f.sonderfarbe);
        canvas.ClearCalls();
        l.Zeichnen();
        ASSERT_FALSE(canvas.Calls().empty());
        for (const auto& call : canvas.Calls())
            EXPECT_EQ(call.pen.color, Zeichenmittel.Stifte[size_t(f.stift)].color)
                << "special colour " << f.sonderfarbe;
    }
}

TEST_F(Zweige, SwitchingOffUnfedBranches)
{
    TLtg l(Zweig(Art::LTG, 2, 2, 4, 2));
    l.Rec.SetSKA(1);
    l.Rec.SetSKB(0);
    l.Abschalten();
    EXPECT_EQ(l.Rec.SKA(), 0);
    EXPECT_EQ(l.Rec.SKB(), 0);

    TTra t(Zweig(Art::TRA, 2, 2, 4, 2));
    t.KnotenNrA = 1;
    t.Abschalten();
    EXPECT_EQ(t.Rec.SKA(), 255);
    t.KnotenNrA = 0;
    t.Abschalten();
    EXPECT_EQ(t.Rec.SKA(), 0);
    EXPECT_EQ(t.Rec.SKB(), 255);
}

TEST_F(Zweige, TransformerListingMarksOnlyFullyNumberedClosedBranches)
{
    TTra t(Zweig(Art::TRA, 2, 2, 4, 2));
    t.Rec.SetBib("T 1");
    t.KnotenNrA = 1;
    std::string zeile;
    t.ListenZeile(zeile);
    EXPECT_EQ(zeile.back(), ' ');
    EXPECT_NE(zeile.find(" Ein Ein "), std::string::npos);
    EXPECT_NE(zeile.find(" nein "), std::string::npos);
    t.KnotenNrB = 2;
    t.ListenZeile(zeile);
    EXPECT_EQ(zeile.back(), '*');
    GlobalDaten.CSVkonform = 1;
    t.ListenZeile(zeile);
    EXPECT_NE(zeile.find("\"T 1\""), std::string::npos);
}

TEST_F(Zweige, CouplerBetweenLevelsOpensAndDrawsAnEmptyBox)
{
    Tkup k(Zweig(Art::KUP, 2, 2, 2, 6));
    k.Rec.SetSKA(1);
    k.KnotenNrA = 1;
    k.KnotenNrB = 2;
    k.KnotenUnA = 10;
    k.KnotenUnB = 110;
    GlobalDaten.KnotenlisteGueltig = 1;
    k.FarbeSetzen();
    EXPECT_EQ(k.Rec.SKA(), 0);
    EXPECT_EQ(k.EbeneA, 8);
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(forms::ShownBoxes()[0].kind, forms::BoxKind::Error);
    EXPECT_NE(forms::ShownBoxes()[0].text.find("Kup: Z1"), std::string::npos);
    k.Zeichnen();
    // The switch box sits midway: column 4 is 128 pixels.
    bool kasten = false;
    for (const auto& call : canvas.Calls())
        if (call.figure == Figure::Rectangle) {
            kasten = true;
            EXPECT_TRUE(call.brush.hollow);
            EXPECT_EQ(call.points, (Points{{126, 62}, {130, 66}}));
        }
    EXPECT_TRUE(kasten);
}

TEST_F(Zweige, OpenCouplerLabelsItsImpedanceInKiloOhm)
{
    Planeinstellungen.KupplungenMitText = true;
    Planeinstellungen.BeschriftungAmKnoten = 3;
    Tkup k(Zweig(Art::KUP, 2, 2, 2, 6));
    k.Rec.SetSKA(0);
    k.Beschriftung[0] = "Z1";
    k.Sichtbar();
    k.Beschriften();
    EXPECT_EQ(k.Beschriftung[1], "141 kOhm");
    Planeinstellungen.KupplungenMitText = false;
    canvas.ClearCalls();
    k.Beschriften();
    EXPECT_TRUE(canvas.Calls().empty());
}

TEST_F(Zweige, LineImpedanceLabelFromItsTypeData)
{
    Planeinstellungen.BeschriftungAmKnoten = 3;
    TLtg l(Zweig(Art::LTG, 2, 2, 4, 2));
    l.TypDaten.Kind = 1;
    *l.TypDaten.Feld("R1") = 0.3f;
    *l.TypDaten.Feld("X1") = 0.4f;
    l.Rec.SetF32(BM::Ltg::L, 2.0f);
    l.Rec.SetU8(BM::Ltg::Anzahl, 2);
    l.Sichtbar();
    l.Beschriften();
    EXPECT_EQ(l.Beschriftung[1], "0.500 Ohm");
    l.Rec.SetU8(BM::Ltg::Anzahl, 0);
    l.Beschriften();
    EXPECT_EQ(l.Beschriftung[1], "0.000 Ohm");
}

TEST_F(Zweige, ReactorJoiningTwoLevelsOpensBothSwitches)
{
    TDro d(Zweig(Art::DRO, 2, 2, 4, 2));
    d.KnotenNrA = 1;
    d.KnotenNrB = 2;
    d.KnotenUnA = 0.4f;
    d.KnotenUnB = 20;
    d.FarbeSetzen();
    EXPECT_EQ(d.Rec.SKA(), 0);
    EXPECT_EQ(d.Rec.SKB(), 0);
    // A line between levels only informs and stays closed.
    TLtg l(Zweig(Art::LTG, 2, 2, 4, 2));
    l.KnotenNrA = 1;
    l.KnotenNrB = 2;
    l.KnotenUnA = 0.4f;
    l.KnotenUnB = 20;
    l.FarbeSetzen();
    EXPECT_EQ(l.Rec.SKA(), 255);
    EXPECT_EQ(l.EbeneA, 1);
    EXPECT_EQ(l.EbeneB, 3);
    EXPECT_NE(forms::ShownBoxes().back().text.find("LTG: Z10.40  20.00"), std::string::npos);
}

TEST_F(Zweige, ThreeWindingTransformerOffersItsThirdNode)
{
    BMRecord rec = Zweig(Art::DTR, 2, 2, 3, 2);
    rec.SetText(BM::Dtr::KpC, "C");
    TDTr d(rec);
    EXPECT_EQ(d.KnotenAnPunkt(3, 3)->Text(), "C");
    EXPECT_FALSE(d.KnotenAnPunkt(2, 3));
    d.Rec.SetRi(0);
    EXPECT_EQ(d.KnotenAnPunkt(2, 3)->Text(), "C");
    EXPECT_EQ(d.KnotenAnPunkt(2, 2)->Text(), "A");
    d.KnotenNrC = 3;
    d.KnotenUnC = 0.4f;
    d.FarbeSetzen();
    EXPECT_EQ(d.EbeneC, 1);
}

} // namespace
