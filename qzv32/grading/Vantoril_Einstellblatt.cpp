// The settings sheet of the grading dialog: one row for every calculated
// relay with what is set on the device, on the secondary side of its
// transformers and, for the relay types that need it, on the device's own
// scales; its display and edit modes; and the output of the visible
// dialog page as a picture and on the printer.
#include "qzv32/grading/Vantoril_Dialog.h"

#include "platform/forms/CairoBild.h"
#include "platform/forms/MessageBox.h"
#include "platform/os/Dirs.h"
#include "qzv32/grading/Vantoril_Staffelplan.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/Optionen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr int kSpalten = 33;
constexpr int kZeilen = 8;
constexpr int kTrennhoehe = 5;

constexpr std::array<const char*, kSpalten> kKopf = {
    "Station", "Strecke", "R.Typ", "Z/ZK", "RL",  "Zp1", "Zp2", "Zp3", "SPW", "IW",  "\xFC" "W",
    "Zs1",     "Zs2",     "Zs3",   "Rs1",  "Xs1", "Rs2", "Xs2", "Rs3", "Xs3", "Z/C", "r1",
    "r2",      "r3",      "t1",    "t2",   "t3",  "t>",  "t<>", "KU",  "R1B", "X1B", "Ie"};

constexpr std::array<const char*, 9> kRelaisKurz = {"SD 14",     "SD 36 ", "7SA511", "PD531 ", "R1KZ4a(K)",
                                                    "R1KZ4a(Z)", "P433",   "7SA611", "P439 "};
constexpr std::array<const char*, 4> kSpannungswandlerKurz = {"20|01", "15|01", "10|01", "30|01"};

enum Spalte {
    cStation, cStrecke, cTyp, cZK, cRL, cZp1, cZp2, cZp3, cSPW, cIW, cUe, cZs1, cZs2, cZs3,
    cRs1, cXs1, cRs2, cXs2, cRs3, cXs3, cZC, cR1, cR2, cR3, cT1, cT2, cT3, cT4, cT5, cKU,
    cR1B, cX1B, cIe
};

std::string Zahl(long double wert)
{
    return FormatFloat("#0.00", wert);
}

// A quotient of the sheet: a ratio of 0 (or a result that is no number)
// is a fault of the row.
long double Teilen(long double a, long double b)
{
    const long double q = a / b;
    if (b == 0 || !std::isfinite(q))
        throw std::domain_error("ratio");
    return q;
}

// The secondary magnitude of a primary R, X pair at ratio ue, formed from
// single reals.
long double Sekundaer(long double r, long double x, long double ue)
{
    return ZBetrag(float(Teilen(r, ue)), float(Teilen(x, ue)));
}

// The range of an "SD 14" with three zones of secondary impedance zs:
// columns 20 to 23 (r3 only with a third zone), or nothing when no range
// fits.
void BereichWaehlen(forms::TStringGrid& g, int row, const std::array<long double, 3>& zs, bool mitZone3)
{
    static constexpr long double kVorwaerts[] = {1.0L, 4.0L, 0.5L};
    static constexpr long double kRueckwaerts[] = {0.5L, 4.0L, 1.0L};
    struct Regel {
        const long double* Bereiche;
        bool Zone[3]; // the zones that must fit
    };
    static constexpr Regel kRegeln[] = {{kVorwaerts, {true, true, true}},
                                        {kVorwaerts, {true, true, false}},
                                        {kVorwaerts, {true, false, false}},
                                        {kRueckwaerts, {false, true, true}}};
    const auto passt = [](long double r) { return 0.1L <= r && r <= 2.5L; };
    for (const Regel& regel : kRegeln)
        for (int b = 0; b < 3; ++b) {
            const long double c = regel.Bereiche[b];
            const std::array<long double, 3> r = {zs[0] / c, zs[1] / c, zs[2] / c};
            bool gut = true;
            for (int z = 0; z < 3; ++z)
                gut = gut && (!regel.Zone[z] || passt(r[size_t(z)]));
            if (!gut)
                continue;
            g.Cell(cZC, row) = Zahl(c);
            for (int z = 0; z < 3; ++z) {
                const std::string stern = regel.Zone[z] || passt(r[size_t(z)]) ? "" : "*";
                if (z < 2 || mitZone3)
                    g.Cell(cR1 + z, row) = stern + Zahl(r[size_t(z)]);
            }
            return;
        }
}

// The setting values of an "R1KZ4a" in circle (kreis) or impedance form.
void R1KZ4aWerte(forms::TStringGrid& g, int row, const TStaffelLeitung& l, const TStaffelRelais& r,
                 long double ue, bool kreis)
{
    const auto K = [kreis](long double R, long double X) -> long double {
        if (kreis)
            return R > 0 ? R + X * X / R : 0;
        return 2 * std::sqrt(R * R + X * X);
    };
    const long double RL = l.RL, XL = l.XL;
    const long double KL = kreis ? (RL > 0 ? 1.2L * (XL * XL / RL + RL) : 0) : 1.2L * 2 * std::sqrt(RL * RL + XL * XL);
    const std::array<long double, 3> Kz = {K(r.R1, r.X1), K(r.R2, r.X2), K(r.R3, r.X3)};
    std::array<long double, 4> a{};
    const auto rechnen = [&](long double c) {
        a[0] = Teilen(Teilen(Kz[0], ue), c) - 1;
        a[1] = Teilen(Teilen(Kz[1], ue), c) - a[0] - 1;
        a[2] = Teilen(Teilen(Kz[2], ue), c) - a[0] - a[1] - 1;
        a[3] = Teilen(Teilen(KL, ue), c) - a[0] - 1;
    };
    static constexpr long double kFaktor[] = {1.0L, 0.1L, 0.2L, 0.5L, 1.0L, 2.0L, 5.0L, 10.0L, 1.0L};
    const auto imBereich = [](long double v) { return 1 <= v && v <= 7.3L; };
    long double c = kFaktor[8];
    if (FaktorR1KZ4a >= 1 && FaktorR1KZ4a <= 7) {
        c = kFaktor[FaktorR1KZ4a];
        rechnen(c);
    } else {
        // "Auto", and any choice outside the list: the first factor with
        // every value in the device's range, else the last one tried.
        for (long double f : kFaktor) {
            c = f;
            rechnen(c);
            if (imBereich(a[0]) && imBereich(a[1]) && imBereich(a[3]) && (imBereich(a[2]) || a[2] <= 0))
                break;
        }
    }
    const std::string marke = a[0] < 1 ? "!" : "";
    g.Cell(cZC, row) = marke + Zahl(c);
    for (int z = 0; z < 3; ++z)
        g.Cell(cR1 + z, row) = marke + Zahl(a[size_t(z)]);
    g.Cell(cKU, row) = Zahl(a[3]);
}

// Fills one row of the sheet from a line and the relay at its end A
// (relaisA) or B; a fault leaves the rest of the row empty.
void NeueZeile(forms::TStringGrid& g, int row, const TStaffelLeitung& l, const TStaffelRelais& r, bool relaisA)
{
    try {
        const int typ = r.RelaisTyp;
        const bool bekannt = typ >= 0 && typ < int(kRelaisKurz.size());
        const long double ue = typ == 1 || typ == 2 ? r.Ue1A : r.Ue;
        const long double RLv = r.MitRL ? r.RLi : 0;
        const bool zone3 = r.Z2 < r.Z3;
        g.Cell(cStation, row) = relaisA ? l.KPA : l.KPB;
        g.Cell(cStrecke, row) = l.NameLTG;
        g.Cell(cTyp, row) = bekannt ? kRelaisKurz[size_t(typ)] : "";
        g.Cell(cZK, row) = Zahl(ZBetrag(l.RL, l.XL));
        if (r.MitRL)
            g.Cell(cRL, row) = Zahl(r.RLi);
        g.Cell(cZp1, row) = Zahl(r.Z1);
        g.Cell(cZp2, row) = Zahl(r.Z2);
        if (zone3)
            g.Cell(cZp3, row) = Zahl(r.Z3);
        if (r.UWandlerIndex >= 0 && r.UWandlerIndex < int(kSpannungswandlerKurz.size()))
            g.Cell(cSPW, row) = kSpannungswandlerKurz[size_t(r.UWandlerIndex)];
        g.Cell(cIW, row) = FormatFloat("###", r.IWPrim) + "/" + FormatFloat("###", r.IWSek);
        g.Cell(cUe, row) = Zahl(ue);
        const std::array<long double, 3> zs = {Sekundaer(r.R1, r.X1, ue), Sekundaer(r.R2, r.X2, ue),
                                               Sekundaer(r.R3, r.X3, ue)};
        g.Cell(cZs1, row) = Zahl(zs[0]);
        g.Cell(cZs2, row) = Zahl(zs[1]);
        if (zone3)
            g.Cell(cZs3, row) = Zahl(zs[2]);
        g.Cell(cRs1, row) = Zahl(Teilen(r.R1 + RLv, ue));
        g.Cell(cXs1, row) = Zahl(Teilen(r.X1, ue));
        g.Cell(cRs2, row) = Zahl(Teilen(r.R2 + RLv, ue));
        g.Cell(cXs2, row) = Zahl(Teilen(r.X2, ue));
        if (zone3) {
            g.Cell(cRs3, row) = Zahl(Teilen(r.R3 + RLv, ue));
            g.Cell(cXs3, row) = Zahl(Teilen(r.X3, ue));
        }
        if (typ == 0)
            BereichWaehlen(g, row, zs, zone3);
        g.Cell(cT1, row) = Zahl(r.T1);
        if (r.T1 < r.T2)
            g.Cell(cT2, row) = Zahl(r.T2);
        if (r.T2 < r.T3 && zone3)
            g.Cell(cT3, row) = Zahl(r.T3);
        g.Cell(cT4, row) = Zahl(r.T4);
        g.Cell(cT5, row) = Zahl(r.T5);
        if (typ == 4 || typ == 5)
            R1KZ4aWerte(g, row, l, r, ue, typ == 4);
        else
            g.Cell(cKU, row) = Zahl(1.2L * Sekundaer(l.RL, l.XL, ue));
        if (typ == 2 || typ == 7) {
            g.Cell(cR1B, row) = Zahl(Teilen(1.2L * l.RL + RLv, ue));
            g.Cell(cX1B, row) = Zahl(Teilen(1.2L * l.XL, ue));
            g.Cell(cIe, row) = Zahl(Strang.EinstellwertIr);
        }
    } catch (const std::exception&) {
        MeldungAusgeben("Exception in TStaffeldialog_01: NeueZeile", kMeldungFehler, forms::Btn::OK, 0, 0, "");
    }
}

// The grid's font height in pixels for a size in points (96 per inch).
int Schrifthoehe(int punkte)
{
    return -int(std::lround(punkte * 96.0 / 72.0));
}

// Font size and column widths by the texts, row height by one text.
void Einpassen(forms::TStringGrid& g)
{
    switch (Optionen.StandardSchrift) {
    case 0:
        g.FontSize = 6;
        break;
    case 1:
    case 2:
        g.FontSize = 8;
        break;
    default:
        break;
    }
    forms::TCanvas mass;
    mass.font.height = Schrifthoehe(g.FontSize);
    for (int col = 0; col < g.ColCount; ++col) {
        int breite = g.DefaultColWidth;
        for (int row = 0; row < g.RowCount; ++row)
            breite = std::max(breite, mass.TextWidth(g.Cell(col, row)) + 2);
        g.ColWidths[size_t(col)] = breite;
    }
    g.DefaultRowHeight = std::abs(mass.font.height);
    std::fill(g.RowHeights.begin(), g.RowHeights.end(), g.DefaultRowHeight);
}

} // namespace

void TVantoril_Dialog::Datenin_SGEinstellblatt()
{
    forms::TStringGrid& g = SGEinstellblatt;
    try {
        for (auto& spalte : g.Cells)
            std::fill(spalte.begin(), spalte.end(), std::string());
        g.Options = forms::goFixedVertLine | forms::goFixedHorzLine | forms::goVertLine | forms::goHorzLine |
                    forms::goColSizing;
        g.Groesse(kSpalten, 1);
        for (int col = 0; col < kSpalten; ++col)
            g.Cell(col, 0) = kKopf[size_t(col)];
        const auto anhaengen = [&](TStaffelLeitung& l, TStaffelRelais& r, bool relaisA) {
            g.Groesse(kSpalten, g.RowCount + 1);
            NeueZeile(g, g.RowCount - 1, l, r, relaisA);
        };
        for (int n = 1; n <= 3; ++n)
            if (BerR[size_t(n - 1)].Checked())
                anhaengen(Leitung(n), Leitung(n).RelaisA, true);
        g.Groesse(kSpalten, g.RowCount + 1);
        const int trenner = g.RowCount - 1;
        g.Cell(0, trenner) = "..";
        for (int n = 1; n <= 3; ++n)
            if (BerR[size_t(n + 2)].Checked())
                anhaengen(Leitung(n), Leitung(n).RelaisB, false);
        g.FixedRows = 1;
        g.Col = 0;
        g.Groesse(kSpalten, kZeilen);
        g.Row = trenner;
        Einpassen(g);
        g.RowHeights[size_t(trenner)] = kTrennhoehe;
    } catch (const std::exception&) {
        MeldungAusgeben("Exception in TStaffeldialog_01.Datenin_SGEinstellblatt", kMeldungFehler, forms::Btn::OK,
                        0, 0, "");
    }
}

void TVantoril_Dialog::RadioGroupMasterClick()
{
    forms::TStringGrid& g = SGEinstellblatt;
    switch (RadioGroupMaster.ItemIndex) {
    case 0:
        g.Options = forms::goFixedVertLine | forms::goFixedHorzLine | forms::goVertLine | forms::goHorzLine |
                    forms::goColSizing | forms::goColMoving | forms::goThumbTracking;
        g.FixedRows = 1;
        return;
    case 1:
        g.Options = forms::goVertLine | forms::goHorzLine | forms::goColSizing | forms::goEditing |
                    forms::goAlwaysShowEditor | forms::goThumbTracking;
        g.FixedRows = 0;
        return;
    default:
        return;
    }
}

void TVantoril_Dialog::BTN_AenderungenClick()
{
    Erggridmeta();
}

// The page control as it shows itself: the row of tabs with the active one
// raised, and below it the page's grids.
forms::TCanvas TVantoril_Dialog::SeiteMalen(int& breite, int& hoehe) const
{
    static constexpr const char* kSeiten[] = {"Leitungsdaten", "Rechenvorschrift", "Wandler",   "Relais & Zeiten",
                                              "Ergebnisse",    "Einstellblatt",    "Bemerkungen", "Erdschluss"};
    forms::TCanvas c;
    c.font = {"arial", Schrifthoehe(8), forms::kBlack};
    constexpr int kReiter = 20;
    int x = 0;
    for (int i = 0; i < int(std::size(kSeiten)); ++i) {
        const int w = c.TextWidth(kSeiten[i]) + 12;
        const bool aktiv = i == int(ActivePage);
        c.brush = {aktiv ? forms::kWhite : 0xC0C0C0u};
        c.Rectangle(x, aktiv ? 0 : 2, x + w, kReiter);
        c.TextOut(x + 6, 4, kSeiten[i]);
        x += w;
    }
    breite = x;
    hoehe = kReiter;
    std::vector<const forms::TStringGrid*> grids;
    if (ActivePage == VantorilSeite::Ergebnisse)
        grids = {&ErgGridpri, &ErgGridsek};
    else if (ActivePage == VantorilSeite::Einstellblatt)
        grids = {&SGEinstellblatt};
    for (const forms::TStringGrid* g : grids) {
        GridMalen(*g, c, hoehe + 4);
        breite = std::max(breite, Ausdehnung(g->ColWidths, g->GridLineWidth));
        hoehe += 4 + Ausdehnung(g->RowHeights, g->GridLineWidth);
    }
    return c;
}

void TVantoril_Dialog::DialogseitealsFormularwmf1Click()
{
    const fs::path datei = os::TempDir() / "Formular.svg";
    std::error_code ec;
    fs::remove(datei, ec);
    int breite = 0, hoehe = 0;
    const forms::TCanvas seite = SeiteMalen(breite, hoehe);
    if (!forms::SaveAsSvg(seite, breite, hoehe, datei))
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 16, datei.string());
}

void TVantoril_Dialog::Dialogseitedrucken1Click()
{
    int breite = 0, hoehe = 0;
    auto seite = std::make_shared<forms::TCanvas>(SeiteMalen(breite, hoehe));
    BildDrucken(seite, breite, hoehe);
}
