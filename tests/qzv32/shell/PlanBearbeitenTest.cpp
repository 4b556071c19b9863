// The plan window's mouse and Bearbeiten menu on a small plan: two
// horizontal busbars joined by a vertical line. Clicks go in as pixels at
// zoom 1 (32 pixels per grid cell).
#include "qzv32/shell/fenster.h"

#include "platform/forms/Canvas.h"
#include "platform/forms/MessageBox.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Bm_class.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/Optionen.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class PlanBearbeiten : public ::testing::Test {
protected:
    void SetUp() override
    {
        Aufraeumen();
        GlobalDaten.QZVinDeutsch = 1;
        ASSERT_TRUE(PlanListe.TextNetzLesen(dir.write(
            "netz.txt", "Typ=Info,Kennung=QZV32_TextFileFormat,TextFileVersion=1\r\n"
                        "Typ=KTN,Name=K1,KA=K1,Zei1=2,Spa1=2,Zei2=2,Spa2=4\r\n"
                        "Typ=KTN,Name=K2,KA=K2,Zei1=6,Spa1=2,Zei2=6,Spa2=4\r\n"
                        "Typ=LTG,Name=L1,KA=K1,KB=K2,Bib=x,SKA=1,SKB=1,Zei1=3,Spa1=3,Zei2=5,"
                        "Spa2=3,L/km=1\r\n")));
        Optionen.NetzGeaendert = false;
    }
    void TearDown() override { Aufraeumen(); }
    static void Aufraeumen()
    {
        PlanEingabeZuruecksetzen();
        RueckgaengigVergessen();
        MarkierListe.FreeAllBM();
        KopierListe.FreeAllBM();
        PlanListe.FreeAllBM();
        PlanFensterDaten.LetzteMarkierung = {};
        GlobalDaten = {};
        forms::ResetBoxes();
    }
    // A click at grid point (row, col), moved by (dx, dy) pixels.
    void Klick(int32_t zeile, int32_t spalte, uint8_t shift = Umschalt::Links, int32_t dx = 0,
               int32_t dy = 0)
    {
        plan.FormMouseDown(TMausTaste::Links, shift, spalte * 32 + dx, zeile * 32 + dy);
    }
    static std::vector<std::string> Markiert()
    {
        std::vector<std::string> namen;
        for (int32_t i = 0; i < MarkierListe.Count(); ++i)
            namen.push_back(MarkierListe.GetBM(i)->Rec.Name());
        return namen;
    }
    static std::vector<std::string> Plan()
    {
        std::vector<std::string> namen;
        for (int32_t i = 0; i < PlanListe.Count(); ++i) {
            const BMRecord& r = PlanListe.GetBM(i)->Rec;
            namen.push_back(r.Name() + "@" + std::to_string(r.Zei1()) + "," + std::to_string(r.Spa1())
                            + "-" + std::to_string(r.Zei2()) + "," + std::to_string(r.Spa2()));
        }
        return namen;
    }
    using V = std::vector<std::string>;
    zlxtest::ScratchDir dir;
    TWinPlan plan;
};

TEST(PlanMaus, PixelsGoToTheNearerGridPointAndToleranceFollowsZoom)
{
    TWinPlan plan;
    EXPECT_EQ(plan.MausZuRaster(48, 80).Spalte, 2); // 1.5 -> 2
    EXPECT_EQ(plan.MausZuRaster(48, 80).Zeile, 2);  // 2.5 -> 2
    EXPECT_EQ(plan.MausZuRaster(47, 81).Spalte, 1);
    EXPECT_EQ(plan.MausZuRaster(47, 81).Zeile, 3);
    const struct {
        long double zoom;
        int32_t toleranz;
    } faelle[] = {{1.0L, 5}, {0.5L, 4}, {3.0L, 10}, {1.5L, 8}};
    for (const auto& f : faelle) {
        plan.ZoomSetzen(f.zoom);
        EXPECT_EQ(plan.Toleranz(), f.toleranz) << double(f.zoom);
    }
}

TEST_F(PlanBearbeiten, ClicksMarkAloneToggleWithCtrlAndKeepOnEmptySpace)
{
    Klick(2, 3, Umschalt::Links, 3, -3); // near the busbar's grid point
    EXPECT_EQ(Markiert(), V{"K1"});
    Klick(4, 3);
    EXPECT_EQ(Markiert(), V{"L1"});
    Klick(6, 4, Umschalt::Links | Umschalt::Ctrl);
    EXPECT_EQ(Markiert(), (V{"L1", "K2"}));
    Klick(4, 3, Umschalt::Links | Umschalt::Ctrl, 0, 12); // on the line, below the point
    EXPECT_EQ(Markiert(), V{"K2"});
    EXPECT_EQ(PlanListe.GetBM(2)->Markiert, 0);
    Klick(10, 10);
    EXPECT_EQ(Markiert(), V{"K2"});
    Klick(6, 3);
    EXPECT_EQ(Markiert(), V{"K2"});
    Klick(0, 3);
    EXPECT_EQ(Markiert(), V{"K2"});
}

TEST_F(PlanBearbeiten, ShiftClickMarksTheRangeFromTheLastMarkedElement)
{
    Klick(2, 2);
    Klick(6, 4, Umschalt::Links | Umschalt::Shift);
    EXPECT_EQ(Markiert(), (V{"K1", "L1", "K2"}));
    Klick(6, 2);
    Klick(2, 2, Umschalt::Links | Umschalt::Shift); // above the element marked last
    EXPECT_TRUE(Markiert().empty());
    EXPECT_EQ(PlanFensterDaten.LetzteMarkierung.Zei1, 6);
}

TEST_F(PlanBearbeiten, DeleteAsksAndUndoAfterTwoDeletionsRestoresOnlyTheSecond)
{
    Klick(2, 2);
    plan.Lschen1Click(false); // no input focus
    forms::QueueAnswer(forms::Res::No);
    plan.Lschen1Click(true);
    EXPECT_EQ(PlanListe.Count(), 3);
    EXPECT_FALSE(Optionen.NetzGeaendert);
    forms::QueueAnswer(forms::Res::Yes);
    plan.Lschen1Click(true);
    ASSERT_EQ(forms::ShownBoxes().size(), 2u);
    EXPECT_EQ(forms::ShownBoxes().back().text, "BM im Netzplan wirklich l\xF6schen ?");
    Klick(6, 2);
    forms::QueueAnswer(forms::Res::Yes);
    plan.Lschen1Click(true);
    EXPECT_EQ(Plan(), V{"L1@3,3-5,3"});
    EXPECT_TRUE(Optionen.NetzGeaendert);
    EXPECT_TRUE(PlanEingabe.RueckgaengigAn);
    plan.Rckgngig1Click();
    EXPECT_EQ(Plan(), (V{"L1@3,3-5,3", "K2@6,2-6,4"}));
    EXPECT_FALSE(PlanEingabe.RueckgaengigAn);
    plan.Rckgngig1Click(); // one level only
    EXPECT_EQ(PlanListe.Count(), 2);
}

TEST_F(PlanBearbeiten, CutKeepsACopyAndUndoPutsTheElementBack)
{
    Klick(4, 3);
    plan.Ausschneiden1Click();
    EXPECT_EQ(Plan(), (V{"K1@2,2-2,4", "K2@6,2-6,4"}));
    ASSERT_EQ(KopierListe.Count(), 1);
    EXPECT_TRUE(PlanEingabe.EinfuegenAn);
    EXPECT_TRUE(MarkierListe.Count() == 0);
    plan.Rckgngig1Click();
    EXPECT_EQ(Plan(), (V{"K1@2,2-2,4", "K2@6,2-6,4", "L1@3,3-5,3"}));
}

TEST_F(PlanBearbeiten, PasteOfSeveralCopiesIsRefusedWholeWhenItCoversAnElementEnd)
{
    Klick(2, 2);
    Klick(4, 3, Umschalt::Links | Umschalt::Ctrl);
    plan.Kopieren1Click();
    plan.Einfgen1Click();
    EXPECT_TRUE(PlanEingabe.KopienWarten);
    Klick(5, 1); // the block (5,1)-(8,3) would cover K2's start at (6,2)
    ASSERT_EQ(forms::ShownBoxes().size(), 1u);
    EXPECT_EQ(forms::ShownBoxes().back().text.rfind("Einf\xFCgen eines BM an dieser Stelle", 0),
              0u)
        << forms::ShownBoxes().back().text;
    EXPECT_EQ(PlanListe.Count(), 3);
    plan.Einfgen1Click();
    Klick(10, 10);
    EXPECT_EQ(Plan(), (V{"K1@2,2-2,4", "K2@6,2-6,4", "L1@3,3-5,3", "K1@10,10-10,12",
                         "L1@11,11-13,11"}));
    EXPECT_EQ(MarkierListe.Count(), 2);
    EXPECT_EQ(PlanEingabe.RueckgaengigArt, 2);
    plan.Rckgngig1Click();
    EXPECT_EQ(PlanListe.Count(), 3);
    EXPECT_EQ(MarkierListe.Count(), 0);
}

TEST_F(PlanBearbeiten, PasteOfOneCopyArmsAnInsertionOfItsKind)
{
    Klick(4, 3);
    plan.Kopieren1Click();
    plan.Einfgen1Click();
    EXPECT_TRUE(PlanEingabe.EinsetzModus);
    EXPECT_FALSE(PlanEingabe.KopienWarten);
    EXPECT_EQ(PlanFensterDaten.Werkzeug, Art::LTG);
    EXPECT_EQ(PlanFensterDaten.Vorlage.Name(), "L1");
    plan.FormMouseDown(TMausTaste::Rechts, Umschalt::Rechts, 0, 0);
    EXPECT_FALSE(PlanEingabe.EinsetzModus);
    EXPECT_EQ(PlanFensterDaten.Werkzeug, -1);
}

TEST_F(PlanBearbeiten, InsertedColumnMovesLaterPartsAndUndoMovesThemBack)
{
    PlanEingabe.Mausmodus = 9;
    Klick(1, 3);
    EXPECT_EQ(Plan(), (V{"K1@2,2-2,5", "K2@6,2-6,5", "L1@3,3-5,3"}));
    EXPECT_EQ(PlanEingabe.Mausmodus, 0);
    plan.Rckgngig1Click();
    EXPECT_EQ(Plan(), (V{"K1@2,2-2,4", "K2@6,2-6,4", "L1@3,3-5,3"}));
    PlanEingabe.Mausmodus = 10;
    Klick(3, 1);
    EXPECT_EQ(Plan(), (V{"K1@2,2-2,4", "K2@7,2-7,4", "L1@3,3-6,3"}));
    plan.Rckgngig1Click();
    EXPECT_EQ(Plan(), (V{"K1@2,2-2,4", "K2@6,2-6,4", "L1@3,3-5,3"}));
}

TEST_F(PlanBearbeiten, ShiftCommandsMoveMarkedElementsAndRefuseLeavingTheGrid)
{
    Klick(4, 3);
    EXPECT_TRUE(plan.BMZeilehochClick());
    EXPECT_EQ(Plan()[2], "L1@2,3-4,3");
    EXPECT_TRUE(plan.BmEndeZeilePlusClick());
    EXPECT_EQ(Plan()[2], "L1@2,3-5,3");
    EXPECT_TRUE(Optionen.NetzGeaendert);
    Klick(2, 2);
    EXPECT_TRUE(plan.BMAnfangZeilePlusClick()); // a horizontal busbar: its start column
    EXPECT_EQ(Plan()[0], "K1@2,1-2,4");
    PlanListe.GetBM(0)->Rec.SetSpa2(32767);
    EXPECT_FALSE(plan.BmnachrechtsClick());
    EXPECT_EQ(Plan()[0], "K1@2,1-2,32767");
    EXPECT_FALSE(plan.BildSpaltenachrechtsClick());
    EXPECT_TRUE(plan.BildeineZeilenachuntenClick());
    EXPECT_EQ(Plan()[1], "K2@7,2-7,4");
}

// The number of grid dots (two-point lines one pixel high in the grid's
// colour) on a canvas.
constexpr int32_t kRasterfarbe = 0x123456;

size_t Rasterpunkte(const forms::TCanvas& c)
{
    return size_t(std::count_if(c.Calls().begin(), c.Calls().end(), [](const forms::DrawCall& d) {
        return d.figure == forms::Figure::Polyline && d.points.size() == 2
               && d.pen.color == forms::Color(kRasterfarbe)
               && d.points[0].x == d.points[1].x && d.points[1].y == d.points[0].y + 1;
    }));
}

TEST_F(PlanBearbeiten, PaintDrawsGridElementsAndMarkingButNoGridAtSmallZoom)
{
    Optionen.RasterDarstellen = true;
    Optionen.Rasterfarbe = kRasterfarbe;
    Klick(2, 2);
    forms::TCanvas c;
    plan.FormPaint(c, 0, 0, 320, 320);
    EXPECT_EQ(Rasterpunkte(c), 11u * 11u); // grid points 0..10 in both directions
    const size_t gesamt = c.Calls().size();
    EXPECT_GT(gesamt, 1u + 121u + 4u);
    const auto markierung = std::count_if(c.Calls().begin(), c.Calls().end(), [](const auto& d) {
        return d.figure == forms::Figure::Rectangle && d.brush == Zeichenmittel.AuswahlPinsel
               && !(d.brush == Zeichenmittel.Weiss);
    });
    EXPECT_GE(markierung, 4);
    const struct {
        long double zoom;
        bool raster;
    } faelle[] = {{0.2L, false}, {0.21L, true}};
    for (const auto& f : faelle) {
        plan.ZoomSetzen(f.zoom);
        forms::TCanvas k;
        plan.FormPaint(k, 0, 0, 320, 320);
        EXPECT_EQ(Rasterpunkte(k) > 0, f.raster) << double(f.zoom);
    }
    Optionen.RasterDarstellen = false;
    forms::TCanvas ohne;
    plan.FormPaint(ohne, 0, 0, 320, 320);
    EXPECT_EQ(Rasterpunkte(ohne), 0u);
    for (const auto& b : forms::ShownBoxes())
        ADD_FAILURE() << b.text;
    Optionen.RasterDarstellen = true;
    Optionen.Rasterfarbe = 0;
}

TEST_F(PlanBearbeiten, RubberBandZoomFillsTheWidthAndScrollsToItsCorner)
{
    plan.ClientGroesseSetzen(640, 480);
    const struct {
        int32_t x1, y1, x2, y2;
    } baender[] = {{100, 50, 420, 210}, {420, 210, 100, 50}}; // drawn right-down, left-up
    for (const auto& b : baender) {
        plan.ZoomSetzen(1.0L);
        PlanEingabe.Mausmodus = 3;
        plan.FormMouseMove(Umschalt::Links, b.x1, b.y1);
        plan.FormMouseMove(Umschalt::Links, b.x2, b.y2);
        EXPECT_TRUE(PlanEingabe.GummibandAktiv);
        plan.FormMouseUp();
        EXPECT_EQ(PlanEingabe.Mausmodus, 4);
        EXPECT_EQ(PlanEingabe.Gummiband, (std::array<int32_t, 4>{100, 50, 420, 210}));
        Klick(1, 1);
        EXPECT_EQ(plan.Massstab(), 2.0L);
        EXPECT_EQ(plan.Horz().Position, 200);
        EXPECT_EQ(plan.Vert().Position, 100);
        EXPECT_EQ(PlanEingabe.Mausmodus, 0);
    }
    PlanEingabe.Mausmodus = 3; // a click without a drawn band zooms nothing
    plan.FormMouseMove(Umschalt::Links, 10, 10);
    plan.FormMouseUp();
    EXPECT_EQ(PlanEingabe.Mausmodus, 3);
}

// What the drag draws over the plan: the band as it is drawn (either
// direction) and the insertion's line to the grid point under the mouse;
// nothing once the band is released.
TEST_F(PlanBearbeiten, TheDragIsDrawnOverThePlan)
{
    plan.ZoomSetzen(1.0L);
    PlanEingabe.Mausmodus = 3;
    plan.FormMouseMove(Umschalt::Links, 420, 210);
    plan.FormMouseMove(Umschalt::Links, 100, 50);
    forms::TCanvas band;
    plan.UeberlagerungZeichnen(band);
    ASSERT_EQ(band.Calls().size(), 1u);
    EXPECT_EQ(band.Calls()[0].figure, forms::Figure::Rectangle);
    EXPECT_EQ(band.Calls()[0].points, (std::vector<forms::Point>{{100, 50}, {420, 210}}));
    EXPECT_TRUE(band.Calls()[0].brush.hollow);
    plan.FormMouseUp();
    forms::TCanvas danach;
    plan.UeberlagerungZeichnen(danach);
    EXPECT_TRUE(danach.Calls().empty());

    PlanEingabeZuruecksetzen();
    plan.EinsetzenStarten(Art::LTG);
    Klick(3, 10);
    ASSERT_TRUE(PlanEingabe.ZweiterPunktErwartet);
    plan.FormMouseMove(0, 10 * 32 + 3, 6 * 32 - 4);
    forms::TCanvas linie;
    plan.UeberlagerungZeichnen(linie);
    ASSERT_EQ(linie.Calls().size(), 1u);
    EXPECT_EQ(linie.Calls()[0].figure, forms::Figure::Polyline);
    EXPECT_EQ(linie.Calls()[0].points, (std::vector<forms::Point>{{320, 96}, {320, 192}}));
}

TEST_F(PlanBearbeiten, WheelScrollsOneCellWithinTheRange)
{
    PlanFensterDaten.MaxZeile = PlanFensterDaten.MaxSpalte = 6;
    plan.ScrollbereichSetzen(6, 6); // 8 rows, 10 columns of 32 pixels
    plan.FormMouseWheel(true, 0);
    EXPECT_EQ(plan.Vert().Position, 32);
    plan.FormMouseWheel(true, Umschalt::Links);
    EXPECT_EQ(plan.Horz().Position, 32);
    for (int i = 0; i < 10; ++i)
        plan.FormMouseWheel(true, Umschalt::Rechts);
    EXPECT_EQ(plan.Vert().Position, 224); // 256 would reach the range
    plan.FormMouseWheel(true, Umschalt::Links | Umschalt::Rechts);
    EXPECT_EQ(plan.Horz().Position, 32 + 320 / 15);
    EXPECT_EQ(plan.Vert().Position, 224 + 256 / 30);
    plan.FormMouseWheel(false, Umschalt::Links);
    EXPECT_EQ(plan.Horz().Position, 21);
    plan.FormMouseWheel(false, Umschalt::Links);
    EXPECT_EQ(plan.Horz().Position, 0);
}

TEST_F(PlanBearbeiten, CursorFollowsTheMouseModeAndTheArmedInsertion)
{
    const struct {
        uint8_t modus;
        int32_t cursor;
    } faelle[] = {{0, 0}, {1, 2}, {2, 3}, {3, 1}, {5, 1}, {9, 1}, {10, 1}};
    for (const auto& f : faelle) {
        PlanEingabe.Mausmodus = f.modus;
        EXPECT_EQ(TWinPlan::CursorNummer(), f.cursor) << int(f.modus);
    }
    PlanEingabe.Mausmodus = 0;
    plan.KupplungEinfuegen();
    EXPECT_EQ(TWinPlan::CursorNummer(), 1);
}

} // namespace
