// Busbars, connections, infeeds and machines on the recording canvas
// (zoom 1: S(k) = k, one grid cell 32 pixels).
#include "qzv32/model/Bm_Arten.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/PlanScale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using forms::Figure;
using Points = std::vector<forms::Point>;

BMRecord Satz(uint8_t art, int16_t zei1, int16_t spa1, int16_t zei2, int16_t spa2, uint8_t ri)
{
    BMRecord rec;
    BMRecordVorbelegen(art, rec);
    rec.SetZei1(zei1);
    rec.SetSpa1(spa1);
    rec.SetZei2(zei2);
    rec.SetSpa2(spa2);
    rec.SetRi(ri);
    rec.SetName("E1");
    rec.SetKA("K1");
    return rec;
}

class Knoten : public ::testing::Test {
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
        GlobalDaten.BibPfad = "/nonexistent/QZVwin.BIB";
        forms::ResetBoxes();
    }
    void TearDown() override
    {
        Planausgabe = {};
        GlobalDaten = {};
        Planeinstellungen = {};
    }
    std::vector<forms::DrawCall> Von(Figure f) const
    {
        std::vector<forms::DrawCall> calls;
        for (const auto& call : canvas.Calls())
            if (call.figure == f)
                calls.push_back(call);
        return calls;
    }
    forms::TCanvas canvas;
};

TEST_F(Knoten, BusbarsReachTwelveUnitsBeyondTheirEndCells)
{
    struct Fall {
        int16_t zei1, spa1, zei2, spa2;
        uint8_t ri;
        Points linie;
    };
    for (const Fall& f : {Fall{2, 3, 2, 3, 0, {{84, 64}, {108, 64}}},
                          Fall{2, 3, 2, 7, 0, {{84, 64}, {236, 64}}},
                          Fall{2, 3, 2, 3, 1, {{96, 52}, {96, 76}}},
                          Fall{2, 3, 5, 3, 1, {{96, 52}, {96, 172}}}}) {
        canvas.ClearCalls();
        Planeinstellungen.DarstellungDerKnoten = 3;
        TKtn k(Satz(Art::KTN, f.zei1, f.spa1, f.zei2, f.spa2, f.ri));
        k.Zeichnen();
        const auto linien = Von(Figure::Polyline);
        ASSERT_EQ(linien.size(), 1u);
        EXPECT_EQ(linien[0].points, f.linie);
        EXPECT_EQ(linien[0].pen.width, 3);
        EXPECT_EQ(canvas.pen, Zeichenmittel.Stifte[8]);
    }
}

TEST_F(Knoten, BusbarAnswersItsNodeNameAlongItsWholeRun)
{
    TKtn k(Satz(Art::KTN, 5, 3, 5, 9, 0));
    EXPECT_EQ(k.Rec.KB(), "K1");
    EXPECT_EQ(k.KnotenAnPunkt(5, 3)->Text(), "K1");
    EXPECT_EQ(k.KnotenAnPunkt(5, 9)->Text(), "K1");
    EXPECT_FALSE(k.KnotenAnPunkt(5, 10));
    EXPECT_FALSE(k.KnotenAnPunkt(6, 5));
    TKtn v(Satz(Art::KTN, 2, 4, 6, 4, 1));
    EXPECT_TRUE(v.KnotenAnPunkt(4, 4));
    EXPECT_FALSE(v.KnotenAnPunkt(4, 5));
}

TEST_F(Knoten, GeneratorOfAPowerStationUnitNeedsNoLibraryType)
{
    for (uint8_t modell : {2, 3}) {
        TGen g(Satz(Art::GEN, 2, 2, 3, 2, 1));
        g.Rec.SetBib("unbekannt");
        g.Rec.SetU8(BM::Gen::ZGModell, modell);
        EXPECT_TRUE(g.RecBibLaden());
    }
    TGen g(Satz(Art::GEN, 2, 2, 3, 2, 1));
    g.Rec.SetBib("unbekannt");
    EXPECT_FALSE(g.RecBibLaden());
    EXPECT_EQ(g.TypDaten.Name, "???");
}

TEST_F(Knoten, GeneratorListingShowsAnUnknownModelAsZeroAndKeepsIt)
{
    TGen g(Satz(Art::GEN, 2, 2, 3, 2, 1));
    g.Rec.SetU8(BM::Gen::ZGModell, 9);
    std::string zeile;
    g.ListenZeile(zeile);
    EXPECT_NE(zeile.find(" Ein     0   0 "), std::string::npos) << zeile;
    EXPECT_EQ(g.Rec.U8(BM::Gen::ZGModell), 0);
    g.KnotenNrA = 4;
    g.ListenZeile(zeile);
    EXPECT_EQ(zeile.back(), '*');
}

TEST_F(Knoten, OnlyVerticalSingleEndedElementsDrawAConnectionDot)
{
    Planeinstellungen.Anschlusspunkte = 2;
    TGen senkrecht(Satz(Art::GEN, 2, 2, 3, 2, 1));
    senkrecht.Zeichnen();
    const auto kreise = Von(Figure::Ellipse);
    ASSERT_EQ(kreise.size(), 2u); // the dot at the node and the machine
    EXPECT_EQ(kreise[0].points, (Points{{62, 62}, {66, 66}}));
    EXPECT_EQ(kreise[1].points, (Points{{58, 74}, {70, 86}}));

    canvas.ClearCalls();
    TDAM unten(Satz(Art::DAM, 2, 2, 3, 2, 0));
    unten.Zeichnen();
    EXPECT_EQ(Von(Figure::Ellipse)[0].points, (Points{{62, 94}, {66, 98}}));
    EXPECT_EQ(Von(Figure::Text)[0].text, "AM");

    canvas.ClearCalls();
    TGen waagerecht(Satz(Art::GEN, 2, 2, 2, 3, 1));
    waagerecht.Zeichnen();
    ASSERT_EQ(Von(Figure::Ellipse).size(), 1u);
    EXPECT_EQ(Von(Figure::Ellipse)[0].points, (Points{{74, 58}, {86, 70}}));
}

TEST_F(Knoten, InfeedWithoutSwitchIsAFilledSquareOnAPlainStem)
{
    TNtz n(Satz(Art::NTZ, 2, 2, 3, 2, 1));
    ASSERT_EQ(n.Rec.SKA(), 255);
    n.Zeichnen();
    const auto kaesten = Von(Figure::Rectangle);
    ASSERT_EQ(kaesten.size(), 1u);
    EXPECT_EQ(kaesten[0].points, (Points{{60, 76}, {68, 84}}));
    EXPECT_FALSE(kaesten[0].brush.hollow);
    ASSERT_EQ(Von(Figure::Polyline).size(), 1u);
    EXPECT_EQ(Von(Figure::Polyline)[0].points, (Points{{64, 64}, {64, 76}}));

    canvas.ClearCalls();
    n.Rec.SetSKA(0);
    n.Zeichnen();
    EXPECT_TRUE(Von(Figure::Rectangle).back().brush.hollow);
}

TEST_F(Knoten, LoadNodeWithoutLoadShowsItsNameOnly)
{
    Planeinstellungen.BeschriftungAmKnoten = 2;
    TKtn k(Satz(Art::KTN, 2, 3, 2, 3, 0));
    k.Beschriftung[0] = "K1";
    k.Sichtbar();
    k.Beschriften();
    ASSERT_EQ(Von(Figure::Text).size(), 1u);
    EXPECT_EQ(Von(Figure::Text)[0].points[0], (forms::Point{96 + 14, 64 - 3}));

    canvas.ClearCalls();
    k.Rec.SetU8(BM::Ktn::KpTyp, 2);
    k.Rec.SetF32(BM::Ktn::USlack, 110);
    k.Beschriften();
    const auto texte = Von(Figure::Text);
    ASSERT_EQ(texte.size(), 3u);
    EXPECT_EQ(texte[1].text, "110.000000 kV  ");
    EXPECT_EQ(texte[2].text, "0.000000 grd");
    EXPECT_EQ(texte[0].points[0].y, 64 - 8);
}

TEST_F(Knoten, SingleEndedElementsSwitchOffAndColourByTheirNode)
{
    TNtz n(Satz(Art::NTZ, 2, 2, 3, 2, 1));
    n.FarbeSetzen();
    EXPECT_EQ(n.EbeneA, 8);
    n.KnotenNrA = 1;
    n.KnotenUnA = 110;
    n.FarbeSetzen();
    EXPECT_EQ(n.EbeneA, 5);
    n.KnotenNrA = 0;
    n.Abschalten();
    EXPECT_EQ(n.Rec.SKA(), 0);

    TGen unten(Satz(Art::GEN, 2, 2, 3, 2, 0));
    unten.Rec.SetKB("KB");
    EXPECT_FALSE(unten.KnotenAnPunkt(2, 2));
    EXPECT_EQ(unten.KnotenAnPunkt(3, 2)->Text(), "KB");
}

TEST_F(Knoten, AsynchronousMachinePowerNeedsAVoltageAtItsNode)
{
    TDAM m(Satz(Art::DAM, 2, 2, 3, 2, 1));
    m.TypDaten.Kind = 3;
    *m.TypDaten.Feld("Ur") = 0.4f;
    *m.TypDaten.Feld("Ir") = 0.1f;
    *m.TypDaten.Feld("cos") = 0.85f;
    *m.TypDaten.Feld("eta") = 0.9f;
    EXPECT_EQ(m.Wirkleistung(), 0);
    m.KnotenUnA = 0.4f;
    EXPECT_NEAR(m.Wirkleistung(), std::sqrt(3.0) * 0.4 * 0.1 * 0.85 * 0.9, 1e-6);
    std::string zeile;
    m.ListenZeile(zeile);
    EXPECT_NE(zeile.find("  0.053 "), std::string::npos) << zeile;
}

} // namespace
