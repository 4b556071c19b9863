// The grading calculation: the rule and grading times of a pattern, the
// current and voltage transformers of the six relays, the zone reaches of
// each relay (primary and secondary), the result grids, the station table
// and marks of the grading plan, and the picture of the chosen result grid.
#include "qzv32/grading/Vantoril_Dialog.h"

#include "platform/forms/Canvas.h"
#include "platform/forms/CairoBild.h"
#include "platform/os/Dirs.h"
#include "platform/os/NumberFormat.h"
#include "platform/forms/MessageBox.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/Optionen.h"

#include <cmath>
#include <numeric>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

void Fehler(std::string_view text, int32_t nr = 0)
{
    MeldungAusgeben(text, kMeldungFehler, forms::Btn::OK, 0, nr, "");
}

// A command whose window or step is not part of the program yet says so.
void NichtVorhanden(std::string_view was)
{
    MeldungAusgeben(std::string(GlobalDaten.QZVinDeutsch
                                    ? "In diesem Programmstand noch nicht vorhanden: "
                                    : "Not available in this version: ")
                        + std::string(was),
                    kMeldungInfo, forms::Btn::OK, 0, 0, "");
}

// A ratio of the transformers, or 0 when one of its values is not positive
// (no secondary values can be formed from it).
long double Verhaeltnis(long double zaehler, long double nenner)
{
    const long double v = zaehler / nenner;
    return zaehler > 0 && nenner > 0 && std::isfinite(v) ? v : 0;
}

// The text as a current in A, without its blanks; `ersatz` when it is no number.
long double Strom(std::string text, long double ersatz)
{
    std::erase(text, ' ');
    double wert = 0;
    return os::ParseNumberC(text, wert) ? wert : ersatz;
}

std::string Zahl(long double wert)
{
    return FormatFloat(ZahlMaske, wert);
}

long double Betrag(long double r, long double x)
{
    return std::hypot(r, x);
}

std::string Kurz(const std::string& text)
{
    return text.substr(0, 15);
}

struct ZonenRX {
    long double r1, x1, r2, x2, r3, x3;
};

void Zonen(TStaffelRelais& rel, const ZonenRX& z)
{
    rel.R1 = z.r1;
    rel.X1 = z.x1;
    rel.R2 = z.r2;
    rel.X2 = z.x2;
    rel.R3 = z.r3;
    rel.X3 = z.x3;
}

void Sekundaer(TStaffelRelais& rel)
{
    rel.Z1 = Betrag(rel.R1, rel.X1);
    rel.Z2 = Betrag(rel.R2, rel.X2);
    rel.Z3 = Betrag(rel.R3, rel.X3);
    const bool ok = rel.Ue > 0;
    rel.Z1sek = ok ? rel.Z1 / rel.Ue : 0;
    rel.Z2sek = ok ? rel.Z2 / rel.Ue : 0;
    rel.Z3sek = ok ? rel.Z3 / rel.Ue : 0;
}

// Paints a grid's cells as the picture of its window.
void GridMalen(const forms::TStringGrid& g, forms::TCanvas& c)
{
    c.pen = {};
    c.brush = {0xFFFFFF};
    int y = 0;
    for (int row = 0; row < g.RowCount; ++row) {
        int x = 0;
        const int h = g.RowHeights[size_t(row)];
        for (int col = 0; col < g.ColCount; ++col) {
            const int w = g.ColWidths[size_t(col)];
            c.brush = {row < 2 || col == 0 ? 0xC0C0C0u : 0xFFFFFFu};
            c.Rectangle(x, y, x + w + g.GridLineWidth, y + h + g.GridLineWidth);
            c.TextOut(x + 2, y + 2, g.Cell(col, row));
            x += w + g.GridLineWidth;
        }
        y += h + g.GridLineWidth;
    }
}

int Ausdehnung(const std::vector<int>& teile, int linie)
{
    return (int(teile.size()) + 2) * linie + std::accumulate(teile.begin(), teile.end(), 0);
}

} // namespace

void WandlerRechnen(int IWahl, int UWahl, TStaffelRelais& Relais, const std::string& Text)
{
    if (IWahl < 0 || IWahl > 3 || UWahl < 0 || UWahl > 3)
        throw std::out_of_range("transformer choice");
    static constexpr long double kPrimaer[] = {200, 250, 500};
    long double prim = 0, sek = 5;
    if (IWahl < 3) {
        prim = kPrimaer[IWahl];
    } else {
        const size_t strich = Text.find('\\');
        prim = Strom(strich == std::string::npos ? std::string() : Text.substr(0, strich), 600);
        sek = Strom(strich == std::string::npos ? Text : Text.substr(strich + 1), 5);
    }
    Relais.FreierWandler = Text;
    Relais.IWandlerIndex = IWahl;
    Relais.IWPrim = prim;
    Relais.IWSek = sek;
    Relais.UWandlerIndex = UWahl;
    Relais.UWPrim = UWandlerPrimKV[size_t(UWahl)];
    Relais.UWSek = UWandlerSekKV[size_t(UWahl)];
    const long double u = Verhaeltnis(Relais.UWPrim, Relais.UWSek);
    Relais.Ue = u > 0 ? Verhaeltnis(u, Verhaeltnis(prim, sek)) : 0;
    Relais.Ue1A = u > 0 ? Verhaeltnis(u, prim) : 0;
}

void TVantoril_Dialog::SetzeRechenvorschrift(int Muster)
{
    InfoAusgeben("Begin: TVantoril_Dialog.SetzeRechenvorschrift:");
    Berechnet = false;
    if (Muster < 0 || Muster > 9)
        return;
    Strang.Rechenvorschrift = StandardRechenvorschrift[size_t(Muster <= 1 ? 0 : Muster - 1)];
}

void TVantoril_Dialog::SetzeStaffelzeiten(int Muster)
{
    Berechnet = false;
    if (Muster < 1)
        return;
    const auto& t = Optionen.Staffelzeit;
    for (int r = 0; r < 6; ++r) {
        TStaffelRelais& rel = Relais(r);
        rel.T1 = t[0] / 1000.0L;
        rel.T2 = t[1] / 1000.0L;
        rel.T3 = t[2] / 1000.0L;
        rel.T4 = t[3] / 1000.0L;
        rel.T5 = t[4] / 1000.0L;
    }
    // Relays whose zone 3 is graded with the time of zone 2 (1A..3A, 1B..3B
    // as relays 0..5).
    std::vector<int> kurz;
    switch (Muster) {
    case 1: case 2: case 3: case 6: kurz = {2, 3}; break;
    case 4: case 5: case 9: kurz = {3}; break;
    case 7: case 8: kurz = {1, 3}; break;
    default: break;
    }
    for (int r : kurz)
        Relais(r).T3 = Relais(r).T2;
}

void TVantoril_Dialog::SetzeStaffelrichtung(int)
{
    InfoAusgeben("Begin: TVantoril_Dialog.SetzeStaffelrichtung:");
}

void TVantoril_Dialog::Uegesamt_ausrechnen()
{
    try {
        for (int r : {0, 3, 1, 4, 2, 5}) {
            TRelaisFelder& f = RelaisFeld[size_t(r)];
            TStaffelRelais& rel = Relais(r);
            WandlerRechnen(f.IWandler.ItemIndex, f.UWandler.ItemIndex, rel, f.FreierWandler.Text);
            f.LUe.Caption = rel.Ue > 0 ? os::FormatNumberC(double(rel.Ue), 4) : "--.--";
            f.LUe1A.Caption = rel.Ue1A > 0 ? os::FormatNumberC(double(rel.Ue1A), 4) : "--.--";
        }
    } catch (const std::exception&) {
        Fehler("TStaffeldialog_01.Uegesamt_ausrechnen");
    }
    BtnUebernehmen.Enabled = false;
}

void TVantoril_Dialog::BerechneMuster(TRechenvorschrift Regel)
{
    try {
        const long double ra = Ltg1.RL, xa = Ltg1.XL, rb = Ltg2.RL, xb = Ltg2.XL, rc = Ltg3.RL,
                          xc = Ltg3.XL, rd = Ltg4.RL, xd = Ltg4.XL;
        auto strecke = [](TStaffelLeitung& l, long double r0, long double x0, long double r,
                          long double x) {
            l.RA = float(r0);
            l.XA = float(x0);
            l.RB = float(r0 + r);
            l.XB = float(x0 + x);
        };
        strecke(Ltg1, 0, 0, ra, xa);
        strecke(Ltg2, ra, xa, rb, xb);
        strecke(Ltg3, ra + rb, xa + xb, rc, xc);
        strecke(Ltg4, ra + rb + rc, xa + xb + xc, rd, xd);
        const TRechenvorschrift& f = Regel;
        // Each reach applied to the R parts and the X parts alike.
        auto rx = [&](auto formel) {
            const auto r = formel(ra, rb, rc, rd), x = formel(xa, xb, xc, xd);
            return ZonenRX{r[0], x[0], r[1], x[1], r[2], x[2]};
        };
        using Z3 = std::array<long double, 3>;
        Zonen(Ltg1.RelaisA, rx([&](auto a, auto b, auto c, auto) {
                  return Z3{f.F1A11 * a, f.F1A21 * (a + f.F1A22 * b),
                            f.F1A31 * (a + f.F1A32 * (b + f.F1A33 * c))};
              }));
        Zonen(Ltg1.RelaisB, rx([&](auto a, auto, auto, auto) {
                  return Z3{f.F1B11 * a, f.F1B21 * a, f.F1B31 * a};
              }));
        if (std::isnan(TextZuSingle(Faktor[6].Text, NAN)))
            MeldungAusgeben("Eingabefehler in Rechenvorschrift", kMeldungWarnung, forms::Btn::OK,
                            0, 0, "");
        Zonen(Ltg2.RelaisA, rx([&](auto, auto b, auto c, auto d) {
                  return Z3{f.F2A11 * b, f.F2A21 * (b + f.F2A22 * c), f.F2A31 * (b + f.F2A32 * (c + d))};
              }));
        Zonen(Ltg2.RelaisB, rx([&](auto a, auto b, auto, auto) {
                  return Z3{f.F2B11 * b, f.F2B21 * (b + f.F2B22 * a), f.F2B31 * (b + f.F2B32 * a)};
              }));
        Zonen(Ltg3.RelaisA, rx([&](auto, auto, auto c, auto d) {
                  return Z3{f.F3A11 * c, f.F3A21 * (c + d), f.F3A31 * (c + d)};
              }));
        Zonen(Ltg3.RelaisB, rx([&](auto a, auto b, auto c, auto) {
                  return Z3{f.F3B11 * c, f.F3B21 * (c + f.F3B22 * b),
                            f.F3B31 * (c + f.F3B32 * (b + f.F3B33 * a))};
              }));
        for (int r = 0; r < 6; ++r)
            Sekundaer(Relais(r));
        // Rows 2..4 the relays at end A, 6..8 those at end B.
        auto zeilen = [&](auto zeile) {
            for (int r = 0; r < 6; ++r) {
                const TStaffelLeitung& l = RelaisLeitung(r);
                if (r < 3 ? l.BerechnenA : l.BerechnenB)
                    (this->*zeile)(l, Relais(r), r < 3 ? 2 + r : 3 + r, r < 3 ? " A" : " B");
            }
        };
        zeilen(&TVantoril_Dialog::ErgprinZeile);
        zeilen(&TVantoril_Dialog::ErgsekinZeile);
    } catch (const std::exception&) {
        Fehler("Exception: TStaffeldialog_01.BerechneMuster", 21);
    }
}

void TVantoril_Dialog::ErgprinZeile(const TStaffelLeitung& Ltg, const TStaffelRelais& Relais,
                                    int Zeile, std::string_view Zusatz)
{
    try {
        ErgGridpri.Cell(0, Zeile) = Ltg.NameLTG + std::string(Zusatz);
        const long double werte[9] = {Relais.Z1, Relais.X1, Relais.R1, Relais.Z2, Relais.X2,
                                      Relais.R2, Relais.Z3, Relais.X3, Relais.R3};
        for (int i = 0; i < 9; ++i)
            ErgGridpri.Cell(1 + i, Zeile) = Zahl(werte[i]);
    } catch (const std::exception&) {
        Fehler("TStaffeldialog_01: ErgprinZeile");
    }
}

void TVantoril_Dialog::ErgsekinZeile(const TStaffelLeitung& Ltg, const TStaffelRelais& Relais,
                                     int Zeile, std::string_view Zusatz)
{
    try {
        ErgGridsek.Cell(0, Zeile) = Ltg.NameLTG + std::string(Zusatz);
        const long double r[3] = {Relais.R1, Relais.R2, Relais.R3};
        const long double x[3] = {Relais.X1, Relais.X2, Relais.X3};
        for (int n = 0; n < 3; ++n) {
            // Without a transformer ratio there is no secondary value.
            if (!(Relais.Ue > 0)) {
                for (int k = 0; k < 3; ++k)
                    ErgGridsek.Cell(1 + 3 * n + k, Zeile) = "--.--";
                continue;
            }
            const long double rs = (r[n] + (Relais.MitRL ? Relais.RLi : 0)) / Relais.Ue;
            const long double xs = x[n] / Relais.Ue;
            ErgGridsek.Cell(1 + 3 * n, Zeile) = Zahl(Betrag(rs, xs));
            ErgGridsek.Cell(2 + 3 * n, Zeile) = Zahl(xs);
            ErgGridsek.Cell(3 + 3 * n, Zeile) = Zahl(rs);
        }
    } catch (const std::exception&) {
        Fehler("TStaffeldialog_01: ErgsekinZeile");
    }
}

void TVantoril_Dialog::Schutz_Berechnen(TRechenvorschrift Regel)
{
    Berechnet = false;
    try {
        const double jetzt = JetztAlsDatumszahl();
        Strang.BerechnetAm = float(jetzt);
        EBerechnet.Text = DatumUmZeit(std::floor(jetzt), jetzt - std::floor(jetzt));
        auto& marken = Stationsmarken;
        marken[0].fill(TStationsmarke{false, 0, "??", ""});
        marken[2] = marken[0];
        for (auto* g : {&ErgGridpri, &ErgGridsek})
            for (int col = 0; col < g->ColCount; ++col)
                for (int row = 2; row < g->RowCount; ++row)
                    g->Cell(col, row) = " ";
        BerechneMuster(Regel);
        for (int n = 1; n <= 4; ++n) {
            const TStaffelLeitung& l = Leitung(n);
            Stationsgeraden.Cell(2 * n - 1, 0) = l.NameLTG;
            Stationsgeraden.Cell(2 * n - 1, 1) = l.KPA;
            Stationsgeraden.Cell(2 * n, 1) = l.KPB;
            Stationsgeraden.Cell(2 * n - 1, 2) = Zahl(Betrag(l.RA, l.XA));
            Stationsgeraden.Cell(2 * n, 2) = Zahl(Betrag(l.RB, l.XB));
        }
        Stationsgeraden.Cell(0, 2) = "Z Station";
        // Row 1: the start of the strand and the ends of lines 1 to 4.
        const float z[5] = {float(Betrag(Ltg1.RA, Ltg1.XA)), float(Betrag(Ltg2.RA, Ltg2.XA)),
                            float(Betrag(Ltg2.RB, Ltg2.XB)), float(Betrag(Ltg3.RB, Ltg3.XB)),
                            float(Betrag(Ltg4.RB, Ltg4.XB))};
        const std::string station[5] = {Ltg1.KPA, Ltg1.KPB, Ltg2.KPB, Ltg3.KPB, Ltg4.KPB};
        const std::string leitung[5] = {Ltg1.NameLTG, Ltg2.NameLTG, Ltg3.NameLTG, Ltg4.NameLTG, ""};
        for (size_t i = 0; i < 5; ++i) {
            const bool gueltig = i == 0 ? true : i == 1 ? z[1] > 0 : z[i] > z[i - 1];
            marken[0][i] = {gueltig, z[i], Kurz(station[i]), Kurz(leitung[i])};
        }
        // Row 2: the customer installations of lines 1 to 3.
        marken[1] = marken[0];
        for (int n = 1; n <= 3; ++n) {
            const TStaffelLeitung& l = Leitung(n);
            TStationsmarke& m = marken[1][size_t(n - 1)];
            m.Z = float(Betrag(l.RL, l.XL) * l.WEA + m.Z);
            m.Station = "KA";
            m.Gueltig = l.WEA < 1.0f;
        }
        // Row 3: the stations without line names.
        for (size_t i = 0; i < 5; ++i) {
            marken[2][i] = marken[0][i];
            marken[2][i].Leitung.clear();
        }
        marken[2][0].Gueltig = true;
        Erggridmeta();
        Berechnet = true;
    } catch (const std::exception&) {
        Fehler("TStaffeldialog_01.BTN_BerechneClick");
    }
}

void TVantoril_Dialog::Staffelplan_Erstellen()
{
    RechenvorschriftHolen();
    Uegesamt_ausrechnen();
    if (RGMitWea.ItemIndex != 0) {
        // The rule with customer installation is derived by the rule
        // page's handlers, which this program does not have yet.
        NichtVorhanden("Rechenvorschrift mit Kundenanlage");
        return;
    }
    Schutz_Berechnen(Strang.Rechenvorschrift);
    const TRechenvorschrift& r = Strang.Rechenvorschrift;
    const bool a = r.BerR1A || r.BerR2A || r.BerR3A, b = r.BerR1B || r.BerR2B || r.BerR3B;
    if (a || b)
        Strang.Staffelrichtung = a && b ? 2 : b ? 1 : 0;
    NichtVorhanden("Staffelplan");
}

void TVantoril_Dialog::BTN_StaffelplanClick()
{
    DatenAusLtgGrid();
    DatenInLtgGrid();
    Staffelplan_Erstellen();
    BtnUebernehmen.Enabled = false;
    Btn_Staffelmuster_setzen.Enabled = false;
}

void TVantoril_Dialog::Erggridmeta()
{
    ErgGridDatei = os::TempDir() / "Erggrid.svg";
    std::error_code ec;
    fs::remove(ErgGridDatei, ec);
    const int breite = SGEinstellblatt.Width;
    SGEinstellblatt.Width = Ausdehnung(SGEinstellblatt.ColWidths, SGEinstellblatt.GridLineWidth);
    SGEinstellblatt.Height = Ausdehnung(SGEinstellblatt.RowHeights, SGEinstellblatt.GridLineWidth);
    EinstellblattSeitenverhaeltnis = float(SGEinstellblatt.Width) / float(SGEinstellblatt.Height);
    const int wahl = RadioGroupAuf_Plan.ItemIndex;
    const forms::TStringGrid& g = wahl == 1 ? ErgGridpri : wahl == 2 ? ErgGridsek : SGEinstellblatt;
    forms::TCanvas bild;
    GridMalen(g, bild);
    if (!forms::SaveAsSvg(bild, Ausdehnung(g.ColWidths, g.GridLineWidth),
                          Ausdehnung(g.RowHeights, g.GridLineWidth), ErgGridDatei))
        ErgGridDatei.clear();
    SGEinstellblatt.Width = breite;
}
