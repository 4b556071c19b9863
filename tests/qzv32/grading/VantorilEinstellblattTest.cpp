// The settings sheet: its rows for the calculated relays, the cells that
// depend on a third zone and on the grading times, the ranges of an
// "SD 14", the setting values of the "R1KZ4a" types against the same rules
// computed apart in Python, a row whose ratio is 0, the grid's font and
// column widths, its two modes and the output of the dialog page.
#include "qzv32/grading/Vantoril_Dialog.h"

#include "platform/forms/Drucker.h"
#include "platform/forms/MessageBox.h"
#include "platform/os/Dirs.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/Optionen.h"
#include "tests/qzv32/calc/MeldungenUndZeilen.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qzvtest::Gemeldet;

enum { cStation = 0, cStrecke = 1, cTyp = 2, cZK = 3, cRL = 4, cZp3 = 7, cIW = 9, cUe = 10, cZs1 = 11,
       cZs3 = 13, cRs1 = 14, cRs3 = 18, cXs3 = 19, cZC = 20, cR1 = 21, cR2 = 22, cR3 = 23, cT1 = 24,
       cT2 = 25, cT3 = 26, cT5 = 28, cKU = 29, cR1B = 30, cX1B = 31, cIe = 32 };

class Einstellblatt : public ::testing::Test {
protected:
    void SetUp() override
    {
        Optionen = {};
        GlobalDaten = {};
        forms::ResetBoxes();
        for (int n = 1; n <= 5; ++n)
            LeitungInit(Leitung(n));
        FaktorR1KZ4a = 0;
        Strang.EinstellwertIr = 0;
    }
    void TearDown() override { Optionen = {}; }

    // Line n from KA to KB with 3 + j4 ohm and a relay at its end A of
    // zones 2+j1, 4+j2, 6+j3 ohm at ratio 1, grading times 0.1 ... 0.5 s.
    static TStaffelRelais& Relais(int n, bool a = true)
    {
        TStaffelLeitung& l = Leitung(n);
        l.KPA = "KA" + std::to_string(n);
        l.KPB = "KB" + std::to_string(n);
        l.NameLTG = "L" + std::to_string(n);
        l.RL = 3;
        l.XL = 4;
        TStaffelRelais& r = a ? l.RelaisA : l.RelaisB;
        r.R1 = 2, r.X1 = 1, r.R2 = 4, r.X2 = 2, r.R3 = 6, r.X3 = 3;
        r.Z1 = 2.236L, r.Z2 = 4.472L, r.Z3 = 6.708L;
        r.T1 = 0.1L, r.T2 = 0.2L, r.T3 = 0.3L, r.T4 = 0.4L, r.T5 = 0.5L;
        r.Ue = r.Ue1A = 1;
        r.IWPrim = 600, r.IWSek = 5;
        return r;
    }
    static std::vector<std::string> Zeile(const TVantoril_Dialog& d, int row)
    {
        std::vector<std::string> z;
        for (int col = 0; col < d.SGEinstellblatt.ColCount; ++col)
            z.push_back(d.SGEinstellblatt.Cell(col, row));
        return z;
    }
};

// Without a calculated relay: the heading, the separator in row 1 and six
// empty rows; with relay B of line 2 only, that relay follows the
// separator, which is the current row and 5 pixels high.
TEST_F(Einstellblatt, RowsOfTheCalculatedRelaysAroundTheSeparator)
{
    TVantoril_Dialog d;
    for (auto& b : d.BerR)
        b.SetChecked(false);
    d.Datenin_SGEinstellblatt();
    const forms::TStringGrid& g = d.SGEinstellblatt;
    ASSERT_EQ(g.ColCount, 33);
    ASSERT_EQ(g.RowCount, 8);
    EXPECT_EQ(g.Cell(0, 0), "Station");
    EXPECT_EQ(g.Cell(10, 0), "\xFC" "W");
    EXPECT_EQ(g.Cell(32, 0), "Ie");
    EXPECT_EQ(g.Cell(0, 1), "..");
    EXPECT_EQ(g.Row, 1);
    EXPECT_EQ(g.FixedRows, 1);
    for (int row = 2; row < 8; ++row)
        for (int col = 0; col < 33; ++col)
            EXPECT_EQ(g.Cell(col, row), "") << col << "," << row;

    Relais(2, false).RelaisTyp = 3;
    d.BerR[4].SetChecked(true);
    d.Datenin_SGEinstellblatt();
    EXPECT_EQ(g.Cell(0, 1), "..");
    EXPECT_EQ(g.Cell(cStation, 2), "KB2");
    EXPECT_EQ(g.Cell(cStrecke, 2), "L2");
    EXPECT_EQ(g.Cell(cTyp, 2), "PD531 ");
    EXPECT_EQ(g.Cell(cZK, 2), "5.00");
    EXPECT_EQ(g.Row, 1);
    EXPECT_EQ(g.RowHeights[1], 5);
    for (int col = 0; col < 33; ++col)
        EXPECT_EQ(g.Cell(col, 3), "") << col;

    // Relays A come first, in line order, then the separator, then B.
    Relais(3).RelaisTyp = 6;
    Relais(1).RelaisTyp = 8;
    d.BerR[0].SetChecked(true);
    d.BerR[2].SetChecked(true);
    d.Datenin_SGEinstellblatt();
    EXPECT_EQ(g.Cell(cStation, 1), "KA1");
    EXPECT_EQ(g.Cell(cStation, 2), "KA3");
    EXPECT_EQ(g.Cell(0, 3), "..");
    EXPECT_EQ(g.Cell(cStation, 4), "KB2");
    EXPECT_EQ(g.Row, 3);
}

// The cells of one relay row as the sheet's table gives them, for the
// cases that leave cells out.
TEST_F(Einstellblatt, CellsOfARow)
{
    struct Fall {
        const char* Was;
        std::function<void(TStaffelRelais&)> Setzen;
        std::vector<std::pair<int, std::string>> Zellen;
    };
    const Fall faelle[] = {
        {"SD 14 with three zones",
         [](TStaffelRelais& r) { r.RelaisTyp = 0; },
         {{cTyp, "SD 14"}, {cZp3, "6.71"}, {cIW, "600/5"}, {cUe, "1.00"}, {cZs1, "2.24"},
          {cZs3, "6.71"}, {cRs1, "2.00"}, {cRs3, "6.00"}, {cXs3, "3.00"}, {cT2, "0.20"}, {cT3, "0.30"},
          {cT5, "0.50"}, {cKU, "6.00"}, {cR1B, ""}, {cRL, ""}}},
        {"no third zone",
         [](TStaffelRelais& r) { r.Z3 = r.Z2; },
         {{cZp3, ""}, {cZs3, ""}, {cRs3, ""}, {cXs3, ""}, {cT3, ""}, {cT2, "0.20"}, {cR3, ""}}},
        {"t1 not below t2",
         [](TStaffelRelais& r) { r.T2 = r.T1; },
         {{cT2, ""}, {cT3, "0.30"}}},
        {"the arc resistance in the secondary R",
         [](TStaffelRelais& r) { r.MitRL = true, r.RLi = 0.5L, r.Ue = 2; },
         {{cRL, "0.50"}, {cUe, "2.00"}, {cRs1, "1.25"}, {cZs1, "1.12"}}},
        {"600/1",
         [](TStaffelRelais& r) { r.IWPrim = 600, r.IWSek = 1; },
         {{cIW, "600/1"}}},
        {"7SA511 with the 1 A ratio, before the earth fault was set",
         [](TStaffelRelais& r) { r.RelaisTyp = 2, r.Ue1A = 2, r.MitRL = true, r.RLi = 1; },
         {{cTyp, "7SA511"}, {cUe, "2.00"}, {cR1B, "2.30"}, {cX1B, "2.40"}, {cIe, "0.00"}, {cZC, ""}}},
        {"7SA611 with the earth-fault setting",
         [](TStaffelRelais& r) { r.RelaisTyp = 7, Strang.EinstellwertIr = 0.004167f; },
         {{cTyp, "7SA611"}, {cR1B, "3.60"}, {cX1B, "4.80"}, {cIe, "0.00"}}},
        {"SD 36 with the 1 A ratio",
         [](TStaffelRelais& r) { r.RelaisTyp = 1, r.Ue1A = 4; },
         {{cTyp, "SD 36 "}, {cUe, "4.00"}, {cKU, "1.50"}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Was);
        SetUp();
        TVantoril_Dialog d;
        for (auto& b : d.BerR)
            b.SetChecked(false);
        d.BerR[0].SetChecked(true);
        TStaffelRelais& r = Relais(1);
        r.RelaisTyp = 3;
        f.Setzen(r);
        d.Datenin_SGEinstellblatt();
        for (const auto& [col, text] : f.Zellen)
            EXPECT_EQ(d.SGEinstellblatt.Cell(col, 1), text) << "column " << col;
        EXPECT_FALSE(Gemeldet("Exception"));
    }
}

// The range of an "SD 14": the first rule that finds one decides; a zone
// out of its range is starred.
TEST_F(Einstellblatt, TheRangeOfAnSD14)
{
    struct Fall {
        long double Zs1, Zs2, Zs3;
        bool Zone3;
        const char *C, *R1, *R2, *R3;
    };
    const Fall faelle[] = {
        {0.06L, 0.2L, 2.0L, true, "0.50", "0.12", "0.40", "*4.00"},   // rule 2, third range
        {0.06L, 0.2L, 2.0L, false, "0.50", "0.12", "0.40", ""},       // no third zone
        {0.5L, 1.0L, 2.0L, true, "1.00", "0.50", "1.00", "2.00"},     // rule 1, first range
        {2.0L, 9.0L, 10.0L, true, "4.00", "0.50", "2.25", "2.50"},    // rule 1, second range
        {0.2L, 3.0L, 20.0L, true, "1.00", "0.20", "*3.00", "*20.00"}, // rule 3
        {0.02L, 1.0L, 1.2L, true, "0.50", "*0.04", "2.00", "2.40"},   // rule 4, reversed order
        {0.01L, 0.02L, 40.0L, true, "", "", "", ""},                  // no range fits
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(double(f.Zs1)) + " " + std::to_string(double(f.Zs2)) + " "
                     + std::to_string(double(f.Zs3)));
        TVantoril_Dialog d;
        for (auto& b : d.BerR)
            b.SetChecked(false);
        d.BerR[0].SetChecked(true);
        TStaffelRelais& r = Relais(1);
        r.RelaisTyp = 0;
        r.R1 = f.Zs1, r.R2 = f.Zs2, r.R3 = f.Zs3, r.X1 = r.X2 = r.X3 = 0;
        r.Z3 = f.Zone3 ? 7 : r.Z2;
        d.Datenin_SGEinstellblatt();
        const forms::TStringGrid& g = d.SGEinstellblatt;
        EXPECT_EQ(g.Cell(cZC, 1), f.C);
        EXPECT_EQ(g.Cell(cR1, 1), f.R1);
        EXPECT_EQ(g.Cell(cR2, 1), f.R2);
        EXPECT_EQ(g.Cell(cR3, 1), f.R3);
    }
}

// The setting values of both "R1KZ4a" forms under every factor choice
// equal the same rules computed apart in Python; "r3" does not depend on
// a third zone; a first value below 1 marks the four cells with "!".
TEST_F(Einstellblatt, R1KZ4aValuesEqualTheRulesComputedApart)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::string skript = R"PY(
import math, sys
def fmt(v):
    s = "%.2f" % (math.floor(abs(v) * 100 + 0.5 + 1e-9) / 100)
    return ("-" if v < 0 and s != "0.00" else "") + s
typ, faktor, ue, rl, xl = int(sys.argv[1]), int(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4]), float(sys.argv[5])
zonen = [(float(sys.argv[6 + 2 * i]), float(sys.argv[7 + 2 * i])) for i in range(3)]
if typ == 4:
    K = [r + x * x / r if r > 0 else 0.0 for r, x in zonen]
    KL = 1.2 * (xl * xl / rl + rl) if rl > 0 else 0.0
else:
    K = [2 * math.hypot(r, x) for r, x in zonen]
    KL = 1.2 * 2 * math.hypot(rl, xl)
def werte(c):
    a1 = K[0] / ue / c - 1
    a2 = K[1] / ue / c - a1 - 1
    a3 = K[2] / ue / c - a1 - a2 - 1
    a4 = KL / ue / c - a1 - 1
    return a1, a2, a3, a4
liste = [1.0, 0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 1.0]
ok = lambda v: 1 <= v <= 7.3
if 1 <= faktor <= 7:
    c = liste[faktor]
else:
    for c in liste:
        a1, a2, a3, a4 = werte(c)
        if ok(a1) and ok(a2) and ok(a4) and (ok(a3) or a3 <= 0):
            break
a1, a2, a3, a4 = werte(c)
m = "!" if a1 < 1 else ""
print(m + fmt(c), m + fmt(a1), m + fmt(a2), m + fmt(a3), fmt(a4), sep="|")
)PY";
    zlxtest::ScratchDir dir;
    const std::string pfad = dir.write("r1kz4a.py", skript).string();
    struct Fall {
        int Typ, Faktor;
        long double Ue, R1, X1, R2, X2, R3, X3;
        bool Zone3;
    };
    const Fall faelle[] = {
        {4, 0, 1, 2, 1, 4, 2, 6, 3, true},      {5, 0, 1, 2, 1, 4, 2, 6, 3, true},
        {4, 0, 0.5L, 1, 3, 3, 4, 5, 5, false},  {5, 0, 0.25L, 1, 3, 3, 4, 5, 5, true},
        {4, 3, 1, 2, 1, 4, 2, 6, 3, true},      {5, 7, 1, 2, 1, 4, 2, 6, 3, true},
        {4, 0, 1, 0, 1, 4, 2, 6, 3, true},      {5, 1, 2, 0.3L, 0.4L, 0.5L, 1, 2, 2, true},
        {4, 0, 1, 50, 10, 80, 20, 90, 30, true}, // no factor passes: the last one tried
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.Typ) + " factor " + std::to_string(f.Faktor) + " R1 "
                     + std::to_string(double(f.R1)));
        TVantoril_Dialog d;
        for (auto& b : d.BerR)
            b.SetChecked(false);
        d.BerR[0].SetChecked(true);
        FaktorR1KZ4a = f.Faktor;
        TStaffelRelais& r = Relais(1);
        r.RelaisTyp = f.Typ;
        r.Ue = f.Ue;
        r.R1 = f.R1, r.X1 = f.X1, r.R2 = f.R2, r.X2 = f.X2, r.R3 = f.R3, r.X3 = f.X3;
        r.Z3 = f.Zone3 ? 9 : r.Z2;
        d.Datenin_SGEinstellblatt();
        std::vector<std::string> args = {zlxtest::kPython, pfad, std::to_string(f.Typ), std::to_string(f.Faktor)};
        for (long double v : {f.Ue, 3.0L, 4.0L, f.R1, f.X1, f.R2, f.X2, f.R3, f.X3}) {
            std::ostringstream s;
            s.precision(17);
            s << double(v);
            args.push_back(s.str());
        }
        std::string aus;
        ASSERT_EQ(zlxtest::RunCapture(args, aus), 0) << aus;
        const forms::TStringGrid& g = d.SGEinstellblatt;
        const std::string erhalten = g.Cell(cZC, 1) + "|" + g.Cell(cR1, 1) + "|" + g.Cell(cR2, 1) + "|"
                                     + g.Cell(cR3, 1) + "|" + g.Cell(cKU, 1) + "\n";
        EXPECT_EQ(erhalten, aus);
        if (f.R1 == 0) {
            EXPECT_EQ(g.Cell(cR1, 1).substr(0, 1), "!");
        }
    }
}

// A ratio of 0 is a fault of its row: reported, the row filled up to the
// ratio and empty after it, the next relay's row filled whole.
TEST_F(Einstellblatt, ARatioOfZeroLeavesTheRestOfItsRowEmpty)
{
    TVantoril_Dialog d;
    for (auto& b : d.BerR)
        b.SetChecked(false);
    d.BerR[0].SetChecked(true);
    d.BerR[1].SetChecked(true);
    Relais(1).Ue = 0;
    Relais(2);
    d.Datenin_SGEinstellblatt();
    EXPECT_TRUE(Gemeldet("Exception in TStaffeldialog_01: NeueZeile"));
    const auto eins = Zeile(d, 1), zwei = Zeile(d, 2);
    EXPECT_EQ(eins[cStation], "KA1");
    EXPECT_EQ(eins[cUe], "0.00");
    for (int col = cZs1; col < 33; ++col)
        EXPECT_EQ(eins[size_t(col)], "") << col;
    EXPECT_EQ(zwei[cStation], "KA2");
    EXPECT_EQ(zwei[cT5], "0.50");
    EXPECT_EQ(d.SGEinstellblatt.Cell(0, 3), "..");
}

// Font size by the presets, column widths by the widest text (at least
// the default), the row height by one text; the two modes of the sheet.
TEST_F(Einstellblatt, FontWidthsAndModes)
{
    struct Fall {
        int Schrift, Punkte;
    };
    for (const Fall f : {Fall{0, 6}, Fall{1, 8}, Fall{2, 8}}) {
        SCOPED_TRACE(f.Schrift);
        Optionen.StandardSchrift = f.Schrift;
        TVantoril_Dialog d;
        Relais(1).RelaisTyp = 4;
        d.Datenin_SGEinstellblatt();
        const forms::TStringGrid& g = d.SGEinstellblatt;
        EXPECT_EQ(g.FontSize, f.Punkte);
        forms::TCanvas mass;
        mass.font.height = f.Punkte == 6 ? -8 : -11;
        for (int col = 0; col < 33; ++col) {
            int breite = 64;
            for (int row = 0; row < 8; ++row)
                breite = std::max(breite, mass.TextWidth(g.Cell(col, row)) + 2);
            EXPECT_EQ(g.ColWidths[size_t(col)], breite) << col;
        }
        EXPECT_EQ(g.RowHeights[0], f.Punkte == 6 ? 8 : 11);
    }
    TVantoril_Dialog d;
    d.Datenin_SGEinstellblatt();
    forms::TStringGrid& g = d.SGEinstellblatt;
    d.RadioGroupMaster.ItemIndex = 1;
    d.RadioGroupMasterClick();
    EXPECT_EQ(g.FixedRows, 0);
    EXPECT_TRUE(g.Options & forms::goEditing);
    EXPECT_TRUE(g.Options & forms::goAlwaysShowEditor);
    d.RadioGroupMaster.ItemIndex = 3;
    d.RadioGroupMasterClick();
    EXPECT_EQ(g.FixedRows, 0);
    d.RadioGroupMaster.ItemIndex = 0;
    d.RadioGroupMasterClick();
    EXPECT_EQ(g.FixedRows, 1);
    EXPECT_FALSE(g.Options & forms::goEditing);
    EXPECT_TRUE(g.Options & forms::goColMoving);
}

// "Änderungen übernehmen" draws the sheet as edited into the result
// picture; the dialog page goes to "Formular.svg" and to the printer.
TEST_F(Einstellblatt, EditedSheetAndDialogPageAsPictures)
{
    zlxtest::ScratchDir dir;
    setenv("TMPDIR", dir.path().c_str(), 1);
    TVantoril_Dialog d;
    d.Datenin_SGEinstellblatt();
    d.RadioGroupAuf_Plan.ItemIndex = 0;
    d.SGEinstellblatt.Cell(1, 3) = "von Hand";
    d.BTN_AenderungenClick();
    ASSERT_TRUE(d.ErgGridBild);
    bool gefunden = false;
    for (const auto& call : d.ErgGridBild->Calls())
        gefunden = gefunden || call.text == "von Hand";
    EXPECT_TRUE(gefunden);

    // The page control draws its tabs, the active one raised, and the
    // active page's grid below them; other pages show no grid.
    d.ActivePage = VantorilSeite::Einstellblatt;
    int breite = 0, hoehe = 0;
    const forms::TCanvas seite = d.SeiteMalen(breite, hoehe);
    int raised = 0, texte = 0;
    for (const auto& call : seite.Calls()) {
        if (call.figure == forms::Figure::Rectangle && call.points[0].y == 0)
            ++raised;
        texte += call.text == "von Hand" || call.text == "Einstellblatt";
    }
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(texte, 2);
    EXPECT_GE(breite, d.SGEinstellblatt.ColWidths[0] * 2);
    EXPECT_GT(hoehe, 20 + 8 * 5);
    d.ActivePage = VantorilSeite::Bemerkungen;
    int leerBreite = 0, leerHoehe = 0;
    EXPECT_EQ(d.SeiteMalen(leerBreite, leerHoehe).Calls().size(), 8u * 2);
    EXPECT_EQ(leerHoehe, 20);
    d.ActivePage = VantorilSeite::Einstellblatt;
    d.DialogseitealsFormularwmf1Click();
    const auto svg = os::TempDir() / "Formular.svg";
    ASSERT_TRUE(std::filesystem::exists(svg));
    std::ifstream in(svg);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("<svg"), std::string::npos);

    forms::ResetPrinter();
    d.Dialogseitedrucken1Click();
    EXPECT_EQ(forms::PrintedFiles().size(), 1u);
    unsetenv("TMPDIR");
}

} // namespace
