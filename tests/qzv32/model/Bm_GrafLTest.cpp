// Drawing primitives on the recording canvas, compared with positions
// computed by hand (zoom 1: S(k) = k).
#include "qzv32/model/Bm_GrafL.h"

#include "qzv32/model/PlanScale.h"

#include <gtest/gtest.h>

namespace {

using forms::Figure;
using forms::Point;
using Points = std::vector<Point>;

class Grafik : public ::testing::Test {
protected:
    void SetUp() override
    {
        Zoomfaktor = 1.0L;
        ZoomTabelleSetzen();
        Planausgabe = {};
        Planausgabe.Canvas = &canvas;
        Planeinstellungen = {};
        Zeichenmittel = {};
        for (size_t i = 0; i < 16; ++i) {
            Zeichenmittel.Stifte[i] = {forms::Color(0x10 * i), forms::PenStyle::Solid, 1};
            Zeichenmittel.Pinsel[i] = {forms::Color(0x10 * i), false};
        }
        Zeichenmittel.Stifte[8].style = forms::PenStyle::Dot;
    }
    void TearDown() override
    {
        Zoomfaktor = 1.0L;
        ZoomTabelleSetzen();
        Planausgabe = {};
    }
    const std::vector<forms::DrawCall>& Calls() const { return canvas.Calls(); }

    forms::TCanvas canvas;
};

TEST_F(Grafik, SwitchStatesOnAVerticalStem)
{
    SchalterAb(255, 0x0000FF, 10, 0, 40);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].figure, Figure::Polyline);
    EXPECT_EQ(Calls()[0].points, (Points{{10, 0}, {10, 40}}));

    canvas.ClearCalls();
    SchalterAb(0, 0x0000FF, 10, 0, 40);
    ASSERT_EQ(Calls().size(), 3u);
    EXPECT_EQ(Calls()[0].points, (Points{{10, 0}, {10, 3}}));
    EXPECT_EQ(Calls()[1].figure, Figure::Rectangle);
    EXPECT_EQ(Calls()[1].points, (Points{{8, 3}, {12, 7}}));
    EXPECT_TRUE(Calls()[1].brush.hollow);
    EXPECT_EQ(Calls()[2].points, (Points{{10, 7}, {10, 40}}));

    canvas.ClearCalls();
    SchalterAuf(1, 0x0000FF, 10, 40, 0);
    ASSERT_EQ(Calls().size(), 3u);
    EXPECT_EQ(Calls()[1].points, (Points{{8, 37}, {12, 33}}));
    EXPECT_EQ(Calls()[1].brush, (forms::Brush{0x0000FF, false}));
    EXPECT_NE(canvas.brush, (forms::Brush{0x0000FF, false})); // the switch's brush is gone
    EXPECT_EQ(Calls()[2].points, (Points{{10, 33}, {10, 0}}));
}

TEST_F(Grafik, SwitchBoxFilledInTheElementsPen)
{
    struct Case {
        uint8_t zustand;
        bool hohl;
    };
    for (const Case c : {Case{0, true}, {1, false}, {255, true}}) {
        canvas.ClearCalls();
        Schalterkasten(c.zustand, 5, 6, 3);
        ASSERT_EQ(Calls().size(), 1u);
        EXPECT_EQ(Calls()[0].points, (Points{{5, 6}, {9, 10}}));
        EXPECT_EQ(Calls()[0].brush.hollow, c.hohl) << int(c.zustand);
        EXPECT_EQ(Calls()[0].pen, Zeichenmittel.Stifte[3]);
        if (!c.hohl) {
            EXPECT_EQ(Calls()[0].brush, Zeichenmittel.Pinsel[3]);
        }
    }
}

TEST_F(Grafik, HorizontalSwitchFigures)
{
    SchalterRechts(1, 0x00FF00, 0, 50, 32);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].figure, Figure::Polygon);
    EXPECT_EQ(Calls()[0].points, (Points{{0, 50}, {4, 50}, {4, 51}, {6, 51}, {6, 50}, {32, 50},
                                         {6, 50}, {6, 49}, {4, 49}, {4, 50}}));
    EXPECT_EQ(Calls()[0].brush, (forms::Brush{0x00FF00, false}));
    canvas.ClearCalls();
    SchalterLinks(0, 0x00FF00, 0, 50, 32);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].figure, Figure::Polyline);
    EXPECT_EQ(Calls()[0].points, (Points{{0, 50}, {26, 50}, {26, 51}, {28, 51}, {28, 50}, {32, 50},
                                         {28, 50}, {28, 49}, {26, 49}, {26, 50}}));
    canvas.ClearCalls();
    SchalterLinks(255, 0, 0, 50, 32);
    EXPECT_EQ(Calls()[0].points, (Points{{0, 50}, {32, 50}}));
}

TEST_F(Grafik, ConnectionDots)
{
    canvas.pen = Zeichenmittel.Stifte[9];
    Planeinstellungen.Anschlusspunkte = 0;
    AnschlussPaar(0, 0, 10, 10, 1, 2);
    AnschlussPunkt(0, 0, 1);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(canvas.pen, Zeichenmittel.Stifte[9]);

    Planeinstellungen.Anschlusspunkte = 2;
    AnschlussPaar(0, 0, 10, 10, 1, 2);
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[0].points, (Points{{-2, -2}, {2, 2}}));
    EXPECT_EQ(Calls()[0].pen, Zeichenmittel.Stifte[1]);
    EXPECT_EQ(Calls()[0].brush, Zeichenmittel.Pinsel[1]);
    EXPECT_EQ(Calls()[1].points, (Points{{8, 8}, {12, 12}}));
    EXPECT_EQ(Calls()[1].brush, Zeichenmittel.Pinsel[2]);
    EXPECT_EQ(canvas.pen, Zeichenmittel.Stifte[1]);
    EXPECT_TRUE(canvas.brush.hollow);
}

TEST_F(Grafik, TransformersAndMachines)
{
    TrafoSenkrecht(20, 0, 1, 2);
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[0].points, (Points{{16, 10}, {24, 18}}));
    EXPECT_EQ(Calls()[1].points, (Points{{16, 14}, {24, 22}}));
    EXPECT_EQ(Calls()[1].pen, Zeichenmittel.Stifte[2]);
    EXPECT_TRUE(Calls()[0].brush.hollow);
    canvas.ClearCalls();
    TrafoWaagerecht(0, 20, 1, 2);
    EXPECT_EQ(Calls()[0].points, (Points{{0, 16}, {8, 24}}));
    EXPECT_EQ(Calls()[1].points, (Points{{4, 16}, {12, 24}}));

    canvas.ClearCalls();
    Maschine2(100, 0, "AM");
    ASSERT_EQ(Calls().size(), 2u);
    EXPECT_EQ(Calls()[0].points, (Points{{94, 10}, {106, 22}}));
    EXPECT_EQ(Calls()[1].points, (Points{{95, 12}}));
    EXPECT_EQ(Calls()[1].text, "AM");

    struct Case {
        long double zoom;
        size_t calls;
    };
    for (const Case c : {Case{0.3L, 1}, {0.31L, 2}, {0.2L, 1}}) {
        Zoomfaktor = c.zoom;
        ZoomTabelleSetzen();
        canvas.ClearCalls();
        Maschine1(100, 0, "G");
        EXPECT_EQ(Calls().size(), c.calls) << double(c.zoom);
    }
}

TEST_F(Grafik, FramesAndLabelLines)
{
    Rahmen(0, 0, 10, 10);
    EXPECT_EQ(Calls()[0].points, (Points{{0, 0}, {10, 12}}));
    EXPECT_EQ(Calls()[0].brush, Zeichenmittel.Weiss);
    EXPECT_TRUE(canvas.brush.hollow);

    canvas.ClearCalls();
    canvas.font.height = -10;
    const std::array<std::string, 5> zeilen{"T1", "", "20 kV", "", "x"};
    EXPECT_EQ(Beschriftungszeilen(5, 100, zeilen), 3);
    ASSERT_EQ(Calls().size(), 3u);
    EXPECT_EQ(Calls()[1].points, (Points{{5, 90}}));
    EXPECT_EQ(Calls()[2].points, (Points{{5, 80}}));
    EXPECT_EQ(Calls()[2].text, "x");
}

TEST_F(Grafik, LabelFontHeight)
{
    // S(3) = 3 at zoom 1: (3 + 1 - 2) x 96 / 72 = 2.67 -> -3.
    EXPECT_EQ(BeschriftungsHoehe(1, 96), -3);
    EXPECT_EQ(BeschriftungsHoehe(9, 72), -10);
    EXPECT_EQ(BeschriftungsHoehe(-1, 96), -1); // never below 1 in magnitude
    Zoomfaktor = 2.0L;
    ZoomTabelleSetzen();
    EXPECT_EQ(BeschriftungsHoehe(2, 72), -6);
}

TEST_F(Grafik, VoltageLevelClasses)
{
    const auto& grenzen = Planeinstellungen.Spannungsgrenzen;
    struct Case {
        float u;
        int klasse;
    };
    for (const Case c : {Case{0.4f, 1}, {1.0f, 1}, {1.0001f, 2}, {16.0f, 2}, {20.0f, 3},
                         {110.0f, 5}, {220.0f, 6}, {220.5f, 7}, {400.0f, 7}})
        EXPECT_EQ(Spannungsebene(grenzen, c.u), c.klasse) << c.u;
}

} // namespace
