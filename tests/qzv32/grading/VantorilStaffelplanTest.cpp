// The grading-plan window: its sizes, the automatic scale, the menu
// commands and their limits, the staircases with their arrows and zone
// labels, the halves drawn by the grading direction, and the report,
// whose PDF pdftotext reads and pdftoppm renders.
#include "qzv32/grading/Vantoril_Dialog.h"

#include "platform/forms/CairoBild.h"
#include "platform/forms/Drucker.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/QuickRep.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/Optionen.h"
#include "tests/qzv32/calc/MeldungenUndZeilen.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using forms::DrawCall;
using forms::Figure;
using forms::Point;

class Staffelplan : public ::testing::Test {
protected:
    void SetUp() override
    {
        Optionen = {};
        GlobalDaten = {};
        forms::ResetBoxes();
        for (int n = 1; n <= 5; ++n)
            LeitungInit(Leitung(n));
        for (auto& reihe : Stationsmarken)
            reihe.fill(TStationsmarke{});
        Strang.Staffelrichtung = 0;
        ZahlMaske = "#0.00";
        Schriftgrad = -10;
        ZSchritt = TSchritt = 1;
    }

    static std::vector<DrawCall> Von(const forms::TCanvas& c, Figure f)
    {
        std::vector<DrawCall> v;
        std::copy_if(c.Calls().begin(), c.Calls().end(), std::back_inserter(v),
                     [f](const DrawCall& d) { return d.figure == f; });
        return v;
    }
    static const DrawCall* Text(const forms::TCanvas& c, std::string_view text)
    {
        for (const DrawCall& d : c.Calls())
            if (d.figure == Figure::Text && d.text == text)
                return &d;
        return nullptr;
    }
    static void Marke(size_t i, float z, std::string station, std::string leitung)
    {
        Stationsmarken[0][i] = {true, z, station, leitung};
        Stationsmarken[2][i] = {true, z, station, ""};
    }
};

// The sizes of a new window at 96 pixels per inch, and the settings that
// a new window resets or keeps.
TEST_F(Staffelplan, ANewWindowSizesThePlanInCentimetres)
{
    ZMassstab = 3;
    TMassstab = 2;
    Schriftgrad = -7;
    ZSchritt = 4;
    TStaffelplanForm f;
    EXPECT_EQ(f.PlanHoehe, 378);
    EXPECT_EQ(f.PlanBreite, 680);
    EXPECT_EQ(f.UrsprungX, 30);
    EXPECT_EQ(f.UrsprungY, 189);
    EXPECT_EQ(Halbhoehe, 378 / 2 - 60);
    EXPECT_EQ(ZAchsLaenge, 620);
    EXPECT_EQ(f.ClientWidth, 680);
    EXPECT_EQ(f.ClientHeight, 378);
    EXPECT_EQ(f.HorzScrollBar.Range, 680);
    EXPECT_EQ(f.HorzScrollBar.Increment, 10);
    EXPECT_TRUE(f.VertScrollBar.Visible);
    EXPECT_EQ(ZMassstab, 1.0f);
    EXPECT_EQ(TMassstab, 1.0f);
    EXPECT_EQ(f.ZVersatz, -1.0f);
    EXPECT_EQ(Schriftgrad, -7);
    EXPECT_EQ(ZSchritt, 4);
    EXPECT_EQ(f.Caption, "StaffelplanForm");
    EXPECT_TRUE(f.StaysOnTop);
}

// "Auto" by the longest station distance; without a valid mark the axis
// starts at -1 ohm and the first labelled tick reads "0.0".
TEST_F(Staffelplan, AutoScalesByTheLongestStationDistance)
{
    struct Fall {
        bool Gueltig;
        float Z;
        float Massstab, Versatz;
    };
    const Fall faelle[] = {{false, 50, 1, -1},   {true, 10, 1, -1},       {true, 9.9f, 0.75f, -1},
                           {true, 5, 0.5f, -1},  {true, 3, 0.375f, -0.5f}, {true, 1, 0.25f, -0.5f},
                           {true, 0.5f, 0.125f, -0.5f}, {true, 0.05f, 1, -1}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Z);
        Stationsmarken[0][0] = {true, 0, "A", ""};
        Stationsmarken[0][3] = {fall.Gueltig, fall.Z, "B", ""};
        TStaffelplanForm f;
        f.ZVersatz = 3;
        f.Auto_01Click();
        EXPECT_EQ(ZMassstab, fall.Massstab);
        EXPECT_EQ(f.ZVersatz, fall.Versatz);
    }
    Stationsmarken[0].fill(TStationsmarke{});
    TStaffelplanForm f;
    f.Auto_01Click();
    EXPECT_EQ(f.PixelProOhm, 38);
    EXPECT_EQ(f.ZMax, 15); // round(620 / 38 - 1)
    const DrawCall* erster = Text(*f.Planbox, "0.0");
    ASSERT_NE(erster, nullptr);
    EXPECT_EQ(erster->points[0], (Point{30 + 38 - 10, 189 + 10}));
    // The tick before the axis's end is named instead of numbered.
    const DrawCall* name = Text(*f.Planbox, "Z/Ohm");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->points[0].x, 30 + 15 * 38 - 10);
    EXPECT_NE(Text(*f.Planbox, "t/ s"), nullptr);
}

// Each menu command and its limit, run by the menu's titles.
TEST_F(Staffelplan, MenuCommandsAndTheirLimits)
{
    TStaffelplanForm f;
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(f.Menue("  Z -  "));
    EXPECT_FLOAT_EQ(ZMassstab, 0.05f);
    for (int i = 0; i < 20; ++i)
        f.Menue("  t -  ");
    EXPECT_FLOAT_EQ(TMassstab, 0.2f);
    f.Menue("  t +  ");
    EXPECT_FLOAT_EQ(TMassstab, 0.35f);
    const float versatz = f.ZVersatz;
    f.Menue("  Z+  ");
    EXPECT_FLOAT_EQ(ZMassstab, 0.1f);
    EXPECT_FLOAT_EQ(f.ZVersatz, versatz - 0.05f);
    f.Menue("  x0 -  ");
    EXPECT_FLOAT_EQ(f.ZVersatz, versatz);
    f.Menue("  x0 +");
    EXPECT_FLOAT_EQ(f.ZVersatz, versatz - 0.05f);

    Schriftgrad = -4;
    f.Menue("Schrift  -");
    f.Menue("Schrift  -");
    EXPECT_EQ(Schriftgrad, -3);
    Schriftgrad = -20;
    f.Menue("Schrift +");
    EXPECT_EQ(Schriftgrad, -20);
    f.Menue("  dx -");
    EXPECT_EQ(ZSchritt, 1);
    for (int i = 0; i < 30; ++i)
        f.Menue("  dx +");
    EXPECT_EQ(ZSchritt, 31);
    f.Menue("  dy +");
    f.Menue("  dy -");
    f.Menue("  dy -");
    EXPECT_EQ(TSchritt, 1);
    EXPECT_FALSE(f.Menue("Beenden"));

    // A scale far coarser than a pixel per unit still draws.
    ZMassstab = 500;
    TMassstab = 500;
    f.PlanNeuZeichnen();
    EXPECT_EQ(f.PixelProOhm, 1);
    EXPECT_EQ(f.PixelProSekunde, 1);
}

// The staircase of relay A of line 1 and of relay B of line 2 point by
// point, their colours, pens and zone labels; the arrows of t4 and t5.
TEST_F(Staffelplan, StaircasesRunFromTheirStations)
{
    Strang.Staffelrichtung = 2;
    Ltg1.BerechnenA = true;
    Ltg1.RA = 0.6f, Ltg1.XA = 0.8f; // 1 ohm from the start
    TStaffelRelais& a = Ltg1.RelaisA;
    a.Z1 = 2, a.Z2 = 4, a.Z3 = 6.5L, a.T1 = 0.1L, a.T2 = 0.5L, a.T3 = 1, a.T4 = 1.5L, a.T5 = 2;
    a.RiT4 = 0, a.RiT5 = 2;
    Ltg2.BerechnenB = true;
    Ltg2.RB = 3, Ltg2.XB = 4; // 5 ohm
    TStaffelRelais& b = Ltg2.RelaisB;
    b.Z1 = 1, b.Z2 = 2, b.Z3 = 3, b.T1 = 0.2L, b.T2 = 0.4L, b.T3 = 0.6L, b.T4 = 0.8L, b.T5 = 1;
    b.RiT4 = 1, b.RiT5 = 5;
    TStaffelplanForm f;
    f.PlanNeuZeichnen();
    const int x0 = 30, y0 = 189, ppo = 38, pps = 38;
    const auto treppen = [&] {
        std::vector<DrawCall> v;
        for (const DrawCall& d : Von(*f.Planbox, Figure::Polyline))
            if (d.points.size() == 11)
                v.push_back(d);
        return v;
    }();
    ASSERT_EQ(treppen.size(), 2u);
    const int xa = x0 + 2 * ppo; // (1 - (-1)) x 38
    const auto Xa = [&](double z) { return xa + int(std::lround(z * ppo)); };
    const auto Ya = [&](double t) { return y0 - int(std::lround(t * pps)); };
    const std::vector<Point> obere = {{xa, y0},          {xa, Ya(0.1)},       {Xa(2), Ya(0.1)}, {Xa(2), Ya(0.5)},
                                      {Xa(4), Ya(0.5)},  {Xa(4), Ya(1)},      {Xa(6.5), Ya(1)}, {Xa(6.5), Ya(1)},
                                      {Xa(6.5), Ya(1)},  {Xa(6.5), Ya(1.5)},  {Xa(6.5), Ya(2)}};
    EXPECT_EQ(treppen[0].points, obere);
    EXPECT_EQ(treppen[0].pen.color, 0xFF0000u); // blue
    EXPECT_EQ(treppen[0].pen.style, forms::PenStyle::Dash);
    const int xb = x0 + 6 * ppo;
    const auto Xb = [&](double z) { return xb - int(std::lround(z * ppo)); };
    const auto Yb = [&](double t) { return y0 + int(std::lround(t * pps)); };
    EXPECT_EQ(treppen[1].points.front(), (Point{xb, y0}));
    EXPECT_EQ(treppen[1].points[2], (Point{Xb(1), Yb(0.2)}));
    EXPECT_EQ(treppen[1].points.back(), (Point{Xb(3), Yb(1)}));
    EXPECT_EQ(treppen[1].pen.color, 0x008000u); // green: relay B of line 2
    EXPECT_EQ(treppen[1].pen.style, forms::PenStyle::DashDot);

    // Arrows: t4 of A forward (one, to the right), t5 of A undirected
    // (two), t4 of B backward (one, pointing right as B runs leftwards),
    // t5 of B direction 5 (none).
    const auto pfeile = Von(*f.Planbox, Figure::Polygon);
    ASSERT_EQ(pfeile.size(), 4u);
    EXPECT_EQ(pfeile[0].points, (std::vector<Point>{{Xa(6.5) + 10, Ya(1.5) + 3}, {Xa(6.5) + 22, Ya(1.5)},
                                                    {Xa(6.5) + 10, Ya(1.5) - 3}}));
    EXPECT_EQ(pfeile[1].points[1], (Point{Xa(6.5) + 22, Ya(2)}));
    EXPECT_EQ(pfeile[2].points[1], (Point{Xa(6.5) - 22, Ya(2)}));
    EXPECT_EQ(pfeile[3].points[1], (Point{Xb(3) + 22, Yb(0.8)}));
    EXPECT_EQ(pfeile[0].brush.color, 0xFF0000u);

    // Zone labels: above for A from the start of the label rows, below for B.
    const int h = 13, g = 129;
    const DrawCall* z3 = Text(*f.Planbox, "6.50");
    ASSERT_NE(z3, nullptr);
    EXPECT_EQ(z3->points[0], (Point{xa, y0 - g - 2 * h}));
    const DrawCall* b1 = Text(*f.Planbox, "1.00");
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(b1->points[0], (Point{xb, y0 + g + 2 + h}));
    // The value cell is as wide as "0.00" and clips a longer text.
    a.Z1 = 12345.678L;
    f.PlanNeuZeichnen();
    const DrawCall* lang = Text(*f.Planbox, "12345.68");
    ASSERT_NE(lang, nullptr);
    ASSERT_EQ(lang->points.size(), 3u);
    forms::Font schrift = lang->font;
    EXPECT_EQ(lang->points[2].x - lang->points[1].x, forms::TextBreite(schrift, "0.00"));
    EXPECT_LT(forms::TextBreite(schrift, "0.00"), forms::TextBreite(schrift, "12345.68"));
}

// The grading direction chooses the halves; the axes, their labels and
// the dotted border lines are drawn in every case.
TEST_F(Staffelplan, TheDirectionChoosesTheHalves)
{
    Ltg1.BerechnenA = Ltg1.BerechnenB = true;
    Ltg1.RelaisA.Z1 = Ltg1.RelaisB.Z1 = 1;
    Ltg1.RelaisA.T1 = Ltg1.RelaisB.T1 = 0.5L;
    // No arrows: their lines are horizontal too.
    Ltg1.RelaisA.RiT4 = Ltg1.RelaisA.RiT5 = Ltg1.RelaisB.RiT4 = Ltg1.RelaisB.RiT5 = 5;
    Marke(0, 0, "S1", "L1");
    Marke(1, 2, "S2", "L2");
    for (int richtung : {0, 1, 2}) {
        SCOPED_TRACE(richtung);
        Strang.Staffelrichtung = richtung;
        TStaffelplanForm f;
        f.PlanNeuZeichnen();
        const int y0 = 189, g = 129;
        int oben = 0, unten = 0, gepunktet = 0;
        for (const DrawCall& d : Von(*f.Planbox, Figure::Polyline)) {
            if (d.points.size() == 11)
                (d.points[1].y < y0 ? oben : unten)++;
            if (d.pen.style == forms::PenStyle::Dot && d.points[0].y == d.points[1].y)
                ++gepunktet;
        }
        EXPECT_EQ(oben, richtung != 1 ? 1 : 0);
        EXPECT_EQ(unten, richtung != 0 ? 1 : 0);
        EXPECT_EQ(gepunktet, 2) << "the dotted lines above and below";
        EXPECT_NE(Text(*f.Planbox, "0.0"), nullptr);
        EXPECT_EQ(Text(*f.Planbox, "Z1:") != nullptr, true);
        const DrawCall* station = Text(*f.Planbox, "Station");
        EXPECT_EQ(station != nullptr, richtung != 0);
        if (station) {
            EXPECT_EQ(station->points[0].y, y0 + g + 2);
        }
        EXPECT_EQ(Text(*f.Planbox, "Station:") != nullptr, richtung != 1);
        // Station S2 is named below too, S1 (the first mark) only above.
        int s2 = 0, s1 = 0;
        for (const DrawCall& d : Von(*f.Planbox, Figure::Text)) {
            s2 += d.text == "S2";
            s1 += d.text == "S1";
        }
        EXPECT_EQ(s2, richtung == 0 ? 1 : 2);
        EXPECT_EQ(s1, 1);
    }
}

// The dialog's plan command opens a window that scaled itself; "Ausgeben"
// writes "Staffel.svg" and shows the report, whose PDF holds the station
// and zone texts, the report code and the title's addition, with the
// result table; the form prints through the print dialog.
TEST_F(Staffelplan, TheDialogOpensThePlanAndTheReportShowsIt)
{
    ZLX_REQUIRE_ORACLE("/usr/bin/pdftotext");
    ZLX_REQUIRE_ORACLE("/usr/bin/pdftoppm");
    ZLX_REQUIRE_ORACLE("/usr/bin/pdfimages");
    zlxtest::ScratchDir dir;
    setenv("TMPDIR", dir.path().c_str(), 1);
    TVantoril_Dialog d;
    for (int n = 1; n <= 4; ++n) {
        Leitung(n).RL = 0.3f;
        Leitung(n).XL = 0.4f;
    }
    d.DatenInLtgGrid();
    // A pattern picture as a PNG file.
    forms::TCanvas muster;
    muster.brush = {0x0000FF};
    muster.Rectangle(0, 0, 50, 50);
    ASSERT_TRUE(forms::SaveAsPng(muster, 50, 50, dir / "Muster_01.png"));
    d.MusterBildDatei = (dir / "Muster_01.png").string();
    InfoText[0] = "Bemerkung eins";
    StrangDateiName = "Strang.ssg";
    Strang.MusterName = "M 01";
    d.BTN_StaffelplanClick();
    TStaffelplanForm* plan = d.Staffelplan();
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(plan->Visible);
    // The longest distance is 2 ohm: b = 2.4 gives 0.375 ohm per cm.
    EXPECT_FLOAT_EQ(ZMassstab, 0.375f);
    EXPECT_FLOAT_EQ(plan->ZVersatz, -0.5f);
    EXPECT_EQ(plan->GridBildDatei, d.ErgGridDatei.string());
    EXPECT_TRUE(plan->Bild.Visible);
    EXPECT_EQ(plan->Bild.Left, 680 - 200);
    EXPECT_EQ(plan->Bild.Top, 2);
    EXPECT_FALSE(qzvtest::Gemeldet("Staffelplan"));
    d.BTN_StaffelplanClick();
    EXPECT_EQ(d.Staffelplaene.size(), 2u);
    EXPECT_NE(d.Staffelplan(), plan);
    plan = d.Staffelplan();

    forms::ResetShownPreviews();
    ASSERT_TRUE(plan->Menue("Ausgeben"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Staffel.svg"));
    ASSERT_EQ(forms::ShownPreviews().size(), 1u);
    const std::filesystem::path pdf = forms::ShownPreviews().front();
    std::string text;
    ASSERT_EQ(zlxtest::RunCapture({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"}, text), 0);
    for (const char* teil : {"Distanzschutzeinstellung", "S01", "Staffelstrang:", "Strang.ssg", "M 01",
                             "Bemerkung eins", "LTG_1", "Z/Ohm", "0.450"})
        EXPECT_NE(text.find(teil), std::string::npos) << teil << "\n" << text;
    // The pattern picture is the report's one raster image.
    std::string bilder;
    ASSERT_EQ(zlxtest::RunCapture({"/usr/bin/pdfimages", "-list", pdf.string()}, bilder), 0);
    EXPECT_NE(bilder.find(" 50    50 "), std::string::npos) << bilder;
    std::string aus;
    ASSERT_EQ(zlxtest::RunCapture({"/usr/bin/pdftoppm", "-png", "-r", "30", "-f", "1", "-l", "1", pdf.string(),
                                   (dir.path() / "seite").string()},
                                  aus),
              0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "seite-1.png"));

    forms::ResetPrinter();
    forms::QueuePrintDialogAnswer(false);
    plan->Menue("Formularseite drucken");
    EXPECT_TRUE(forms::PrintedFiles().empty());
    forms::QueuePrintDialogAnswer(true);
    plan->Menue("Formularseite drucken");
    EXPECT_EQ(forms::PrintedFiles().size(), 1u);
    unsetenv("TMPDIR");
}

TEST(StaffelplanZahlen, ZBetragOfTwoSingles)
{
    EXPECT_EQ(ZBetrag(3, 4), 5.0L);
    EXPECT_EQ(ZBetrag(0, 0), 0.0L);
    EXPECT_NEAR(double(ZBetrag(0.1f, 0.2f)), 0.2236068, 1e-6);
}

} // namespace
