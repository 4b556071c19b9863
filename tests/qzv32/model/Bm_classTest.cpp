// The element base class: grid to screen, visibility per output mode, pen
// choice, selection marks and the node name at a point.
#include "qzv32/model/Bm_class.h"

#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/PlanScale.h"

#include <gtest/gtest.h>

namespace {

using Points = std::vector<forms::Point>;

BMRecord Leitung(int16_t zei1, int16_t spa1, int16_t zei2, int16_t spa2)
{
    BMRecord rec;
    BMRecordVorbelegen(Art::LTG, rec);
    rec.SetZei1(zei1);
    rec.SetSpa1(spa1);
    rec.SetZei2(zei2);
    rec.SetSpa2(spa2);
    rec.SetKA("A");
    rec.SetKB("B");
    return rec;
}

class Element : public ::testing::Test {
protected:
    void SetUp() override
    {
        Zoomfaktor = 1.0L;
        ZoomTabelleSetzen();
        Planausgabe = {};
        Planausgabe.Canvas = &canvas;
        Planeinstellungen = {};
        Zeichenmittel = {};
        GlobalDaten = {};
    }
    void TearDown() override
    {
        Planausgabe = {};
        GlobalDaten = {};
    }
    forms::TCanvas canvas;
};

TEST_F(Element, ScreenPointsAndVisibilityPerOutputMode)
{
    TBetriebsmittel e(Leitung(2, 3, 2, 5));
    Planausgabe.Modus = 1;
    Planausgabe.Links = 0;
    Planausgabe.Oben = 0;
    Planausgabe.Rechts = 200;
    Planausgabe.Unten = 200;
    EXPECT_TRUE(e.Sichtbar());
    EXPECT_EQ(e.X1, 96);
    EXPECT_EQ(e.Y1, 64);
    EXPECT_EQ(e.X2, 160);
    EXPECT_EQ(e.Y2, 64);
    struct Case {
        int32_t links, oben, rechts, unten;
        bool sichtbar;
    };
    for (const Case c : {Case{96, 0, 200, 200, false}, {0, 64, 200, 200, false},
                         {0, 0, 96, 200, false}, {0, 0, 200, 64, false}, {95, 63, 97, 65, true}}) {
        Planausgabe.Links = c.links;
        Planausgabe.Oben = c.oben;
        Planausgabe.Rechts = c.rechts;
        Planausgabe.Unten = c.unten;
        EXPECT_EQ(e.Sichtbar(), c.sichtbar) << c.links << " " << c.oben << " " << c.rechts;
    }

    Planausgabe.Modus = 0;
    Planausgabe.SichtLinks = 185; // X2 + S(25) = 185 still reaches it
    Planausgabe.SichtRechts = 400;
    Planausgabe.SichtOben = 0;
    Planausgabe.SichtUnten = 400;
    EXPECT_TRUE(e.Sichtbar());
    Planausgabe.SichtLinks = 186;
    EXPECT_FALSE(e.Sichtbar());
    Planausgabe.Modus = 2;
    EXPECT_TRUE(e.Sichtbar());
}

TEST_F(Element, PensFollowTheColouring)
{
    TBetriebsmittel e(Leitung(1, 1, 1, 3));
    e.EbeneA = 3;
    e.EbeneB = 5;
    e.ErgebnisFarbe = 12;
    struct Case {
        Farbmodus farbe;
        uint8_t gueltig;
        int32_t a, b;
    };
    for (const Case c : {Case{Farbmodus::Spannungsebenen, 0, 8, 8},
                         {Farbmodus::Spannungsebenen, 1, 3, 5},
                         {Farbmodus::Ergebnisse, 1, 12, 12},
                         {Farbmodus::Ergebnisse, 0, 8, 8},
                         {Farbmodus::SchwarzWeiss, 1, 0, 0}}) {
        Planeinstellungen.Farbe = c.farbe;
        GlobalDaten.KnotenlisteGueltig = c.gueltig;
        EXPECT_FALSE(e.Zeichnen());
        EXPECT_EQ(e.StiftA, c.a);
        EXPECT_EQ(e.StiftB, c.b);
    }
}

TEST_F(Element, SelectionMarks)
{
    TBetriebsmittel waagerecht(Leitung(1, 1, 1, 3));
    Planausgabe.Modus = 2;
    waagerecht.Sichtbar();
    waagerecht.Markieren(true, 0.5); // below 4 the marks keep their least size
    EXPECT_EQ(waagerecht.Markiert, 1);
    const auto& calls = canvas.Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].points, (Points{{32 - 12, 32 - 8}, {32 - 8, 32 - 4}}));
    EXPECT_EQ(calls[3].points, (Points{{96 + 8, 32 + 4}, {96 + 12, 32 + 8}}));
    EXPECT_EQ(calls[0].brush, Zeichenmittel.AuswahlPinsel);
    EXPECT_EQ(canvas.pen, Zeichenmittel.SchwarzerStift);
    EXPECT_TRUE(canvas.brush.hollow);

    canvas.ClearCalls();
    TBetriebsmittel senkrecht(Leitung(1, 2, 3, 2));
    senkrecht.Sichtbar();
    senkrecht.Markieren(false, 2.0);
    EXPECT_EQ(senkrecht.Markiert, 0);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].points, (Points{{64 - 16, 32 + 8}, {64 - 8, 32 + 16}}));
    EXPECT_EQ(calls[2].points, (Points{{64 - 16, 96 - 16}, {64 - 8, 96 - 8}}));
    EXPECT_EQ(calls[0].brush, Zeichenmittel.Weiss);
    EXPECT_EQ(calls[0].pen, Zeichenmittel.WeisserStift);
}

TEST_F(Element, BaseOperationsAndNodeNames)
{
    TBetriebsmittel e(Leitung(1, 1, 1, 3));
    EXPECT_EQ(e.Bearbeiten(), 0);
    EXPECT_EQ(e.Abschalten(), 0);
    EXPECT_FALSE(e.FarbeSetzen());
    EXPECT_TRUE(e.RecBibLaden());
    EXPECT_EQ(e.DatenSchreiben(), 0);
    std::string zeile = "x";
    e.ListenZeile(zeile);
    EXPECT_EQ(zeile, "");
    for (const auto& z : e.Beschriftung)
        EXPECT_EQ(z, "");

    auto a = e.KnotenAnPunkt(1, 1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Text(), "A");
    e.Rec.SetKA("A2"); // the answer refers to the field, not a copy
    EXPECT_EQ(a->Text(), "A2");
    EXPECT_EQ(e.KnotenAnPunkt(1, 3)->Text(), "B");
    EXPECT_FALSE(e.KnotenAnPunkt(1, 2));

    TBetriebsmittel zelle(Leitung(4, 4, 4, 4));
    EXPECT_EQ(zelle.KnotenAnPunkt(4, 4)->Text(), "A");
}

} // namespace

namespace {

TEST_F(Element, LabelBlocks)
{
    canvas.font.height = -10; // headless: 5 pixels per character
    Planeinstellungen.RahmenumSchrift = true;
    TBetriebsmittel e(Leitung(1, 1, 1, 3));
    Planausgabe.Modus = 2;
    e.Sichtbar();
    e.VersatzSpalten = 1;
    e.Beschriftung = {"T1", "", "20 kV", "", ""};
    e.BeschriftungsBlock(2, 3);
    const auto& calls = canvas.Calls();
    ASSERT_EQ(calls.size(), 3u);
    // Left 32 + 32 + 2, top 32 + 3; one data line: bottom 35 + 2 x (-10) + (-5).
    EXPECT_EQ(calls[0].points, (Points{{66, 35}, {66 + 25 + 1, 10}}));
    EXPECT_EQ(calls[1].points, (Points{{66, 35}}));
    EXPECT_EQ(calls[2].points, (Points{{66, 25}}));

    // A vertical element with its name alone moves up one line.
    canvas.ClearCalls();
    Planeinstellungen.RahmenumSchrift = false;
    TBetriebsmittel senkrecht(Leitung(1, 2, 3, 2));
    senkrecht.Sichtbar();
    senkrecht.Beschriftung = {"K", "", "", "", ""};
    senkrecht.BeschriftungsBlock(0, 0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].points, (Points{{64, 22}}));
}

} // namespace
