// The report pack and the report number texts: numbers by their size and
// the zero limit, the thermal current, labels placed in text columns, and
// a PDF that cannot be written.
#include "qzv32/shell/QZVQR_Data01.h"
#include "qzv32/shell/QZVQR_Standard.h"

#include "platform/forms/QuickRep.h"
#include "qzv32/calc/MathLib.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Bericht, NumbersFollowTheirSizeAndTheZeroLimit)
{
    const double vorher = NullSchwelleKurz;
    struct Fall {
        double grenze, x;
        const char* text;
    };
    for (const Fall& f : {Fall{0.001, 0.0005, "0.00"}, Fall{0.001, 0.0012, "     0.001"},
                          Fall{0.001, 5, "     5.000"}, Fall{0.001, 999, "    999.00"},
                          Fall{0.001, 1000, "    1000.0"}, Fall{0.001, -12.5, "    -12.50"},
                          Fall{0.0001, 0.0005, "    0.0005"}, Fall{0.001, 0, "0.00"},
                          Fall{0.001, NAN, "0.00"}}) {
        NullSchwelleKurz = f.grenze;
        EXPECT_EQ(BerichtZahl(f.x), f.text) << f.x;
    }
    NullSchwelleKurz = vorher;
}

TEST(Bericht, TheThermalCurrent)
{
    EXPECT_EQ(IthText(1.0, 2.0, 0.5, 10), "....");
    EXPECT_EQ(IthText(1.0, 2.5, 0.5, 10), "....");
    EXPECT_EQ(IthText(1.0, 0.5, 0.5, 10), "....");
    // m for kappa 1.8 and Tk 0.5 s after IEC 60909: L = ln 0.8.
    const double L = std::log(0.8), m = (std::exp(100 * L) - 1) / (50 * L);
    char text[32];
    std::snprintf(text, sizeof text, "%10.2f", 10 * std::sqrt(m + 1.0));
    EXPECT_EQ(IthText(1.0, 1.8, 0.5, 10), text);
}

TEST(Bericht, LabelsTakeTheirColumnsAndNeverOverlap)
{
    forms::TQRBand band;
    band.Add(forms::Beschriftung("a", "Name", 0, 20));
    band.Add(forms::Beschriftung("b", "12.5", 20, 10, 0, forms::Ausrichtung::Rechts));
    band.Add(forms::Beschriftung("c", "langer Text", 26, 10));
    band.Add(forms::Beschriftung("d", "zweite", 4, 10, 4));
    band.Add(forms::Beschriftung("e", "", 60, 10));
    const auto zeilen = forms::BandZeilen(band, "1", "");
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0], "Name       12.5 langer Text");
    EXPECT_EQ(zeilen[1], "  zweite");
}

class Leer : public forms::TQuickRep {
public:
    Leer()
    {
        PageHeader.Add(forms::Beschriftung("s", "Seite ", 0, 20)).Data = forms::Systemwert::Seite;
        Detail.Add(forms::Beschriftung("z", "", 0, 20));
        Detail.Height = 100;
    }
    int Zeilen = 0;

protected:
    bool QuickRepNeedData() override
    {
        if (Zeilen == 0)
            return false;
        Detail.Label("z").Caption = "Zeile " + std::to_string(Zeilen--);
        return true;
    }
};

TEST(Bericht, PagesBreakAndAFailedPdfIsReported)
{
    zlxtest::ScratchDir dir;
    Leer ohne;
    EXPECT_EQ(ohne.AlsText(), "Seite 1\r\n");
    Leer drei;
    drei.Zeilen = 3;
    EXPECT_EQ(drei.AlsText(), "Seite 1\r\nZeile 3\r\nZeile 2\r\n\f\r\nSeite 2\r\nZeile 1\r\n");
    drei.Zeilen = 3;
    EXPECT_TRUE(drei.AlsPdfSpeichern(dir / "r.pdf"));
    EXPECT_EQ(zlxtest::ScratchDir::read(dir / "r.pdf").substr(0, 5), "%PDF-");
    std::filesystem::create_directories(dir / "d.pdf");
    EXPECT_FALSE(drei.AlsPdfSpeichern(dir / "d.pdf"));
    EXPECT_FALSE(drei.AlsPdfSpeichern(dir / "fehlt" / "r.pdf"));
    EXPECT_FALSE(drei.AlsTextExportieren(dir / "fehlt" / "r.txt"));
}

TEST(Bericht, ADataLineFillsTenCells)
{
    EXPECT_EQ(DatenZellen("L1 K1 K2"), (std::array<std::string, 10>{"...", "...", "...", "...", "...",
                                                                   "...", "...", "...", "...", "..."}));
    const auto neun = DatenZellen("L1 K1 K2 Kabel LTG ein ein 20 20");
    EXPECT_EQ(neun[0], "L1");
    EXPECT_EQ(neun[8], "20");
    EXPECT_EQ(neun[9], "");
    EXPECT_EQ(DatenZellen("L1 K1 K2 Kabel LTG ein ein 20 20 *")[9], "*");
    const auto elf = DatenZellen("L1 K1 K2 Kabel LTG ein ein 20 20 * x");
    EXPECT_EQ(elf[8], "20");
    EXPECT_EQ(elf[9], "");
}

TEST(Bericht, TheElementDataReportOfAnEmptyPlanHasItsHeadersAndNoRow)
{
    TQR_Data01 bericht;
    const std::string text = bericht.AlsText();
    EXPECT_NE(text.find("Ausgabe der Netzstruktur"), std::string::npos) << text;
    EXPECT_NE(text.find("Betriebsmittelname"), std::string::npos);
    EXPECT_NE(text.find("Data_01"), std::string::npos);
    EXPECT_EQ(text.find("..."), std::string::npos);
}

} // namespace
