// The grading-plan window: its scales and settings, the axes, the station
// marks, the staircases with their arrows and zone labels, the menu
// commands, the print and the hand-over to the grading report.
#include "qzv32/grading/Vantoril_Staffelplan.h"

#include "platform/forms/CairoBild.h"
#include "platform/forms/Drucker.h"
#include "platform/os/Dirs.h"
#include "platform/forms/MessageBox.h"
#include "platform/os/Files.h"
#include "platform/os/TempFile.h"
#include "qzv32/model/Header.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

namespace fs = std::filesystem;

float ZMassstab = 1.0f;
float TMassstab = 1.0f;
int32_t Halbhoehe = 0;
int32_t ZAchsLaenge = 0;
int32_t Schriftgrad = -10;
int32_t ZSchritt = 1;
int32_t TSchritt = 1;

namespace {

constexpr forms::Color kBlau = 0xFF0000, kRot = 0x0000FF, kGruen = 0x008000, kLila = 0x800080,
                       kMaroon = 0x000080;
constexpr int32_t kZellbreite = 100;
// The pattern picture's side in the report's drawing.
constexpr int32_t kMusterBild = 100;

int32_t Runden(double x)
{
    return int32_t(std::lround(x));
}

// A number in fixed notation with one decimal and at most three
// significant digits; beyond three digits before the point it is shown in
// scientific notation.
std::string Fest1(double wert)
{
    char text[32];
    const double betrag = std::fabs(wert);
    if (betrag >= 1000) {
        std::snprintf(text, sizeof text, "%.2E", wert);
        return text;
    }
    const int vorne = betrag < 1 ? 1 : int(std::floor(std::log10(betrag))) + 1;
    const double teil = std::pow(10.0, std::min(1, 3 - vorne));
    // The decimal digits as written, not the nearest binary value: 0.95
    // rounds up.
    const double gerundet = std::round(wert * teil + std::copysign(1e-9, wert)) / teil;
    std::snprintf(text, sizeof text, "%.1f", gerundet == 0 ? 0.0 : gerundet);
    return text;
}

} // namespace

long double ZBetrag(float a, float b)
{
    return std::sqrt(static_cast<long double>(a) * a + static_cast<long double>(b) * b);
}

TStaffelplanForm::TStaffelplanForm() : Planbox(std::make_shared<forms::TCanvas>())
{
    Stiftfarbe = {kBlau, kRot, kGruen, kLila, forms::kBlack};
    Stiftstil = {forms::PenStyle::Dash, forms::PenStyle::Dot, forms::PenStyle::DashDot,
                 forms::PenStyle::DashDotDot, forms::PenStyle::Solid};
    Zeichenflaeche = Planbox.get();
    FormCreate();
}

int32_t TStaffelplanForm::Pixel(double cm)
{
    return Runden(kPPI * cm / 2.54);
}

void TStaffelplanForm::FormCreate()
{
    PlanHoehe = Pixel(10);
    PlanBreite = Pixel(18);
    UrsprungX = Pixel(0.8);
    UrsprungY = Pixel(5);
    ClientWidth = PlanBreite;
    ClientHeight = PlanHoehe;
    HorzScrollBar = {PlanBreite, PlanBreite - ClientWidth, 10, true};
    VertScrollBar = {PlanHoehe, PlanHoehe - ClientHeight, 10, true};
    ZMassstab = 1;
    TMassstab = 1;
    ZVersatz = -1;
    Halbhoehe = PlanHoehe / 2 - 2 * UrsprungX;
    ZAchsLaenge = PlanBreite - 2 * UrsprungX;
}

void TStaffelplanForm::MusterBildSetzen(const fs::path& datei)
{
    MusterBildDatei = datei.string();
    Bild.Datei = datei;
    Bild.Visible = !datei.empty() && os::PathExists(datei);
    Bild.Left = ClientWidth - 200;
    Bild.Top = 2;
}

void TStaffelplanForm::GridBildSetzen(const fs::path& datei, std::shared_ptr<const forms::TCanvas> bild,
                                      int breite, int hoehe)
{
    GridBildDatei = datei.string();
    mGridBild = std::move(bild);
    mGridBreite = breite;
    mGridHoehe = hoehe;
}

void TStaffelplanForm::PlanNeuZeichnen()
{
    Planbox->ClearCalls();
    Planbox->pen = {forms::kWhite};
    Planbox->brush = {forms::kWhite};
    Planbox->Rectangle(0, 0, PlanBreite, PlanHoehe);
    Zeichenflaeche = Planbox.get();
    PlanZeichnen();
}

int32_t TStaffelplanForm::ZPixel(float z) const
{
    return UrsprungX + Runden((z - ZVersatz) * PixelProOhm);
}

void TStaffelplanForm::Zelle(int32_t x, int32_t y, std::string_view text, int32_t breite)
{
    Zeichenflaeche->TextRect(x, y, x + breite, y + mSchrifthoehe, x, y, text);
}

void TStaffelplanForm::PlanZeichnen()
{
    forms::TCanvas& c = *Zeichenflaeche;
    const int32_t x0 = UrsprungX, y0 = UrsprungY, g = Halbhoehe;
    // A scale so coarse that a centimetre holds less than one pixel per
    // unit still draws with one pixel per unit instead of dividing by 0.
    PixelProOhm = std::max(1, Runden(kPPI / 2.54 / ZMassstab));
    PixelProSekunde = std::max(1, Runden(kPPI / 2.54 / TMassstab));
    ZMax = Runden(double(PlanBreite - 2 * x0) / PixelProOhm + ZVersatz);
    TMax = g / PixelProSekunde;
    c.pen = {forms::kBlack, forms::PenStyle::Solid, 1};
    // The axes are labelled in the size the surface's font still has.
    c.font.name = "arial";
    c.font.color = forms::kBlack;
    ZAchseZeichnen();
    TAchseZeichnen();
    c.font.height = -(kPPI * -Schriftgrad / 72);
    mSchrifthoehe = std::abs(c.font.height);
    // Measured as the picture draws it, so that a value fits its cell.
    mZellbreite = forms::TextBreite(c.font, FormatFloat(ZahlMaske, 0.0011L));
    const int32_t h = mSchrifthoehe;
    const int richtung = Strang.Staffelrichtung;
    const bool oben = richtung == 0 || richtung == 2, unten = richtung == 1 || richtung == 2;
    StaffelX = 10 + Runden(ZVersatz);
    if (oben) {
        Zelle(StaffelX, y0 - g - 4 * h, "Z1:");
        Zelle(StaffelX, y0 - g - 3 * h, "Z2:");
        Zelle(StaffelX, y0 - g - 2 * h, "Z3:");
        Zelle(StaffelX, y0 - g - h, "Station:");
    }
    if (unten) {
        const int32_t g2 = g + 2;
        Zelle(StaffelX, y0 + g2, "Station");
        Zelle(StaffelX, y0 + g2 + h, "Z1:");
        Zelle(StaffelX, y0 + g2 + 2 * h, "Z2:");
        Zelle(StaffelX, y0 + g2 + 3 * h, "Z3:");
    }
    c.brush = {forms::kWhite};
    const auto gepunktet = [&](size_t i) {
        c.pen = {Stiftfarbe[i], forms::PenStyle::Dot, 1};
        c.font.color = Stiftfarbe[i];
    };
    // A station's dotted line above the axis with its name; gives its x.
    const auto stationslinie = [&](const TStationsmarke& m, size_t i) {
        gepunktet(i);
        const int32_t x = ZPixel(m.Z);
        const forms::Point linie[] = {{x, y0 - g}, {x, y0}};
        c.Polyline(linie);
        Zelle(x, y0 - g - h, m.Station);
        return x;
    };
    for (size_t i = 0; i < 5; ++i) {
        const TStationsmarke& m = Stationsmarken[0][i];
        if (!m.Gueltig)
            continue;
        const int32_t x = stationslinie(m, i);
        Zelle(x + 2, y0 - g + 2, m.Leitung);
        if (unten) {
            Zelle(x + 2, y0 + g - h - 2, m.Leitung);
            if (i > 0)
                Zelle(x, y0 + g + 2, m.Station);
        }
    }
    for (size_t i = 0; i < 3; ++i) {
        if (Stationsmarken[1][i].Gueltig)
            stationslinie(Stationsmarken[1][i], i);
    }
    if (unten)
        for (size_t i = 0; i < 5; ++i) {
            if (!Stationsmarken[2][i].Gueltig)
                continue;
            gepunktet(i);
            const int32_t x = ZPixel(Stationsmarken[0][i].Z);
            const forms::Point linie[] = {{x, y0}, {x, y0 + g}};
            c.Polyline(linie);
        }
    c.pen = {forms::kBlack, forms::PenStyle::Solid, 1};
    c.font.color = forms::kBlack;
    for (int n = 1; n <= 3; ++n) {
        const TStaffelLeitung& l = Leitung(n);
        if (oben && l.BerechnenA)
            StaffelZeichnen(l, l.RelaisA, n, +1);
    }
    for (int n = 1; n <= 3; ++n) {
        const TStaffelLeitung& l = Leitung(n);
        if (unten && l.BerechnenB)
            StaffelZeichnen(l, l.RelaisB, n + 1, -1);
    }
}

void TStaffelplanForm::ZAchseZeichnen()
{
    forms::TCanvas& c = *Zeichenflaeche;
    const int32_t x0 = UrsprungX, y0 = UrsprungY, g = Halbhoehe, W = PlanBreite;
    const forms::PenStyle vorher = c.pen.style;
    c.pen.style = forms::PenStyle::Solid;
    const forms::Point achse[] = {{x0, y0}, {W - x0, y0}};
    c.Polyline(achse);
    c.pen.style = forms::PenStyle::Dot;
    const forms::Point oben[] = {{x0, y0 - g}, {W - x0, y0 - g}};
    const forms::Point unten[] = {{x0, y0 + g}, {W - x0, y0 + g}};
    c.Polyline(oben);
    c.Polyline(unten);
    c.pen.style = vorher;
    const int32_t schritt = std::max(1, ZSchritt);
    for (int32_t p = schritt; p * PixelProOhm <= ZAchsLaenge; p += schritt) {
        const int32_t x = x0 + p * PixelProOhm;
        const forms::Point strich[] = {{x, y0 - 5}, {x, y0 + 5}};
        c.Polyline(strich);
        const int32_t xh = x0 + (p - schritt / 2) * PixelProOhm;
        const forms::Point halb[] = {{xh, y0}, {xh, y0 + 3}};
        c.Polyline(halb);
        const bool letzter = ZMax - ZVersatz - schritt <= p && p < ZMax - ZVersatz;
        c.TextOut(x - 10, y0 + 10, letzter ? "Z/Ohm" : Fest1(p + ZVersatz));
    }
}

void TStaffelplanForm::TAchseZeichnen()
{
    forms::TCanvas& c = *Zeichenflaeche;
    const int32_t x0 = UrsprungX, y0 = UrsprungY, g = Halbhoehe, W = PlanBreite;
    const forms::PenStyle vorher = c.pen.style;
    c.pen.style = forms::PenStyle::Solid;
    const forms::Point achse[] = {{x0, y0 - g}, {x0, y0 + g}};
    c.Polyline(achse);
    c.pen.style = forms::PenStyle::Dot;
    const forms::Point rand[] = {{W - x0, y0 - g}, {W - x0, y0 + g}};
    c.Polyline(rand);
    c.pen.style = vorher;
    const int32_t schritt = std::max(1, TSchritt);
    for (int32_t p = -TMax; p <= TMax; p += schritt) {
        const int32_t y = y0 - p * PixelProSekunde;
        const forms::Point strich[] = {{x0 - 5, y}, {x0 + 5, y}};
        c.Polyline(strich);
        if (p > -TMax) {
            const int32_t yh = y0 - Runden(double(p - schritt / 2) * PixelProSekunde);
            const forms::Point halb[] = {{x0 - 3, yh}, {x0, yh}};
            c.Polyline(halb);
        }
        const bool letzter = TMax - schritt <= p && p < TMax;
        c.TextOut(x0 - 25, y - 10, letzter ? "t/ s" : Fest1(std::abs(p)));
    }
}

void TStaffelplanForm::StaffelZeichnen(const TStaffelLeitung& Ltg, const TStaffelRelais& Relais, int k,
                                       int d)
{
    forms::TCanvas& c = *Zeichenflaeche;
    const size_t i = size_t(std::clamp(k, 1, 5) - 1);
    c.pen.color = Stiftfarbe[i];
    c.font.color = Stiftfarbe[i];
    c.pen.style = Stiftstil[i];
    const int32_t y0 = UrsprungY;
    const float zs = float(d > 0 ? ZBetrag(Ltg.RA, Ltg.XA) : ZBetrag(Ltg.RB, Ltg.XB));
    const int32_t xs = ZPixel(zs);
    StaffelX = xs;
    StaffelY = y0;
    const auto X = [&](long double z) { return xs + Runden(double(z) * PixelProOhm * d); };
    const auto Y = [&](long double t) { return y0 - Runden(double(t) * PixelProSekunde * d); };
    const TStaffelRelais& r = Relais;
    const forms::Point treppe[] = {{xs, y0},           {xs, Y(r.T1)},       {X(r.Z1), Y(r.T1)},
                                   {X(r.Z1), Y(r.T2)}, {X(r.Z2), Y(r.T2)},  {X(r.Z2), Y(r.T3)},
                                   {X(r.Z3), Y(r.T3)}, {X(r.Z3), Y(r.T3)},  {X(r.Z3), Y(r.T3)},
                                   {X(r.Z3), Y(r.T4)}, {X(r.Z3), Y(r.T5)}};
    c.Polyline(treppe);
    Pfeile(X(r.Z3), Y(r.T4), r.RiT4, d);
    Pfeile(X(r.Z3), Y(r.T5), r.RiT5, d);
    const int32_t h = mSchrifthoehe;
    const long double zonen[] = {r.Z1, r.Z2, r.Z3};
    for (int z = 0; z < 3; ++z) {
        const int32_t y = d > 0 ? y0 - Halbhoehe - (4 - z) * h : y0 + Halbhoehe + 2 + (z + 1) * h;
        Zelle(xs, y, FormatFloat(ZahlMaske, zonen[z]), mZellbreite);
    }
    c.pen.style = forms::PenStyle::Solid;
}

void TStaffelplanForm::Pfeile(int32_t x, int32_t y, int32_t richtung, int d)
{
    forms::TCanvas& c = *Zeichenflaeche;
    const auto linie = [&](int32_t x1, int32_t x2) {
        const forms::Point p[] = {{x1, y}, {x2, y}};
        c.Polyline(p);
    };
    switch (richtung) {
    case 2:
        linie(x - 10, x + 10);
        PfeilZeichnen(x + 10, y, 1);
        PfeilZeichnen(x - 10, y, -1);
        return;
    case 0:
        linie(x, x + 10 * d);
        PfeilZeichnen(x + 10 * d, y, d);
        return;
    case 1:
        linie(x, x - 10 * d);
        PfeilZeichnen(x - 10 * d, y, -d);
        return;
    default:
        return;
    }
}

void TStaffelplanForm::PfeilZeichnen(int x, int y, int d)
{
    forms::TCanvas& c = *Zeichenflaeche;
    c.brush = {c.pen.color};
    const forms::Point spitze[] = {{x, y + 3}, {x + 12 * d, y}, {x, y - 3}};
    c.Polygon(spitze);
    c.brush = {forms::kWhite};
}

void TStaffelplanForm::Z1Click()
{
    ZMassstab = std::max(0.05f, ZMassstab - 0.05f);
    PlanNeuZeichnen();
}

void TStaffelplanForm::Z2Click()
{
    ZMassstab += 0.05f;
    ZVersatz -= 0.05f;
    PlanNeuZeichnen();
}

void TStaffelplanForm::t1Click()
{
    TMassstab -= 0.15f;
    if (TMassstab < 0.2f)
        TMassstab = 0.2f;
    PlanNeuZeichnen();
}

void TStaffelplanForm::t2Click()
{
    TMassstab += 0.15f;
    PlanNeuZeichnen();
}

void TStaffelplanForm::Schrift1Click()
{
    Schriftgrad = std::min(-3, Schriftgrad + 1);
    PlanNeuZeichnen();
}

void TStaffelplanForm::Schrift2Click()
{
    Schriftgrad = std::max(-20, Schriftgrad - 1);
    PlanNeuZeichnen();
}

void TStaffelplanForm::dx1Click()
{
    ZSchritt = std::max(1, ZSchritt - 1);
    PlanNeuZeichnen();
}

void TStaffelplanForm::dx2Click()
{
    ++ZSchritt;
    PlanNeuZeichnen();
}

void TStaffelplanForm::dy1Click()
{
    TSchritt = std::max(1, TSchritt - 1);
    PlanNeuZeichnen();
}

void TStaffelplanForm::dy2Click()
{
    ++TSchritt;
    PlanNeuZeichnen();
}

void TStaffelplanForm::x01Click()
{
    ZVersatz += 0.05f;
    PlanNeuZeichnen();
}

void TStaffelplanForm::x02Click()
{
    ZVersatz -= 0.05f;
    PlanNeuZeichnen();
}

void TStaffelplanForm::Auto_01Click()
{
    ZVersatz = -1;
    float m = 0;
    for (const TStationsmarke& s : Stationsmarken[0])
        if (s.Gueltig)
            m = std::max(m, s.Z);
    const double b = 1.2 * m;
    struct Stufe {
        double Ab, Bis;
        float Massstab, Versatz;
    };
    static constexpr Stufe kStufen[] = {{8, 12, 0.75f, -1},  {5, 8, 0.5f, -1},
                                        {2, 5, 0.375f, -0.5f}, {1, 2, 0.25f, -0.5f},
                                        {0.1, 1, 0.125f, -0.5f}};
    ZMassstab = 1;
    for (const Stufe& s : kStufen)
        if (s.Ab <= b && b < s.Bis) {
            ZMassstab = s.Massstab;
            ZVersatz = s.Versatz;
        }
    PlanNeuZeichnen();
}

void TStaffelplanForm::DruckenClick()
{
    if (forms::ExecutePrintDialog())
        BildDrucken(Planbox, PlanBreite, PlanHoehe);
}

void BildDrucken(std::shared_ptr<const forms::TCanvas> bild, int breite, int hoehe)
{
    const auto pdf = os::MakeUniqueTempFile(os::TempDir(), "QZV");
    if (!pdf || !forms::AuftragDrucken(forms::BildAuftrag(std::move(bild), breite, hoehe), *pdf))
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 16,
                        pdf ? pdf->string() : os::TempDir().string());
}

void TStaffelplanForm::Ausgeben1Click()
{
    const fs::path datei = os::TempDir() / "Staffel.svg";
    std::error_code ec;
    fs::remove(datei, ec);
    auto bild = std::make_shared<forms::TCanvas>();
    Zeichenflaeche = bild.get();
    PlanZeichnen();
    Zeichenflaeche = Planbox.get();
    const bool gespeichert = forms::SaveAsSvg(*bild, PlanBreite, PlanHoehe, datei);
    TQRStaffelplan bericht;
    if (gespeichert) {
        bild->pen = {kMaroon, forms::PenStyle::Solid, 2};
        bild->brush = {forms::kWhite, true};
        bild->Rectangle(0, 0, PlanBreite, PlanHoehe);
        forms::TQRImage& plan = bericht.PrintImage();
        plan.Bild = bild;
        plan.BildBreite = PlanBreite;
        plan.BildHoehe = PlanHoehe;
    }
    if (!MusterBildDatei.empty() && os::PathExists(MusterBildDatei)) {
        auto muster = std::make_shared<forms::TCanvas>();
        muster->StretchDraw(0, 0, kMusterBild, kMusterBild, MusterBildDatei);
        muster->pen = {kRot, forms::PenStyle::Solid, 1};
        muster->brush = {forms::kWhite, true};
        muster->Rectangle(0, 0, kMusterBild, kMusterBild);
        forms::TQRImage& bildfeld = bericht.StaffelQRImage();
        bildfeld.Bild = muster;
        bildfeld.BildBreite = bildfeld.BildHoehe = kMusterBild;
    }
    if (mGridBild && !GridBildDatei.empty() && os::PathExists(GridBildDatei)) {
        forms::TQRImage& grid = bericht.QRGridimage();
        grid.Bild = mGridBild;
        grid.BildBreite = mGridBreite;
        grid.BildHoehe = mGridHoehe;
    }
    forms::TQRBand& band = bericht.Detail;
    band.Label("QRLMuster").Caption = Strang.MusterName;
    band.Label("QRLSSG").Caption = StrangDateiName;
    for (size_t i = 0; i < InfoText.size(); ++i)
        band.Label("QRL_Info" + std::to_string(i + 1)).Caption = InfoText[i];
    const auto pdf = os::MakeUniqueTempFile(os::TempDir(), "QZV");
    if (pdf && bericht.Vorschau(*pdf)) {
        BerichtDatei = *pdf;
        return;
    }
    MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 16, pdf ? pdf->string() : os::TempDir().string());
}

bool TStaffelplanForm::Menue(std::string_view titel)
{
    const auto ohneRand = [](std::string_view t) {
        const size_t a = t.find_first_not_of(' ');
        return a == std::string_view::npos ? std::string_view() : t.substr(a, t.find_last_not_of(' ') - a + 1);
    };
    using Befehl = void (TStaffelplanForm::*)();
    static const std::pair<std::string_view, Befehl> kMenue[] = {
        {"Formularseite drucken", &TStaffelplanForm::DruckenClick},
        {"Z -", &TStaffelplanForm::Z1Click},
        {"Z+", &TStaffelplanForm::Z2Click},
        {"t -", &TStaffelplanForm::t1Click},
        {"t +", &TStaffelplanForm::t2Click},
        {"Ausgeben", &TStaffelplanForm::Ausgeben1Click},
        {"Schrift  -", &TStaffelplanForm::Schrift1Click},
        {"Schrift +", &TStaffelplanForm::Schrift2Click},
        {"dx -", &TStaffelplanForm::dx1Click},
        {"dx +", &TStaffelplanForm::dx2Click},
        {"dy -", &TStaffelplanForm::dy1Click},
        {"dy +", &TStaffelplanForm::dy2Click},
        {"x0 -", &TStaffelplanForm::x01Click},
        {"x0 +", &TStaffelplanForm::x02Click},
        {"Auto", &TStaffelplanForm::Auto_01Click},
    };
    for (const auto& [name, befehl] : kMenue)
        if (name == ohneRand(titel)) {
            (this->*befehl)();
            return true;
        }
    return false;
}

TQRStaffelplan::TQRStaffelplan()
{
    Bericht("S01", 20, 15, 15, 15);
    Page.Paper = forms::Papier::A4;
    Page.Landscape = true;
    Title.Enabled = false;
    const auto bild = [](std::string name, double left, double top, double width, double height) {
        forms::TQRImage i;
        i.Name = std::move(name);
        i.Left = left;
        i.Top = top;
        i.Width = width;
        i.Height = height;
        i.Stretch = true;
        return i;
    };
    // The plan at its size of 18 x 10 cm; the pattern at its right, the
    // result table below it.
    Detail.Images = {bild("PrintImage", 0, 0, 180, 100), bild("StaffelQRImage", 190, 0, 60, 60),
                     bild("QRGridimage", 0, 102, 180, 36)};
    Detail.Add(forms::Beschriftung("QRLabelSSG", "Staffelstrang:", 190, 75, 64));
    Detail.Add(forms::Beschriftung("QRLSSG", "", 190, 75, 68));
    Detail.Add(forms::Beschriftung("QRLabelMuster", "Staffelmuster (vor Speichern):", 190, 75, 74));
    Detail.Add(forms::Beschriftung("QRLMuster", "", 190, 75, 78));
    for (int i = 1; i <= 8; ++i)
        Detail.Add(forms::Beschriftung("QRL_Info" + std::to_string(i), "", 190, 75, 84 + 4.5 * i));
}

void TQRStaffelplan::QuickRepBeforePrint()
{
    TQuickReportQZV32::QuickRepBeforePrint();
    PageHeader.Label("QRLPro").Caption += ": Distanzschutzeinstellung";
    Title.Enabled = false;
    Detail.Height = Page.Length() - Page.TopMargin - Page.BottomMargin - PageHeader.Height - PageFooter.Height;
    mGedruckt = false;
}

bool TQRStaffelplan::QuickRepNeedData()
{
    if (mGedruckt)
        return false;
    mGedruckt = true;
    return true;
}
