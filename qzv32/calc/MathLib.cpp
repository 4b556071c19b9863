// Complex arithmetic, the voltage factor and the number texts.
#include "qzv32/calc/MathLib.h"

#include "platform/os/LocaleInfo.h"
#include "platform/os/NumberFormat.h"

#include <cmath>
#include <ctime>
#include <numbers>

double NullSchwelleAnzeige = 1e-6;
double NullSchwelleKurz = 0.001;
uint8_t SignifikanteStellen = 4;
float SpannungsfaktorC = 1.0f;

void KomplexSetzen(TKomplex& z, long double re, long double im)
{
    z = {re, im};
}

void KomplexAddition(const TKomplex& a, const TKomplex& b, TKomplex& z)
{
    const TKomplex x = a, y = b;
    z = {x.re + y.re, x.im + y.im};
}

void KomplexSubtraktion(const TKomplex& a, const TKomplex& b, TKomplex& z)
{
    const TKomplex x = a, y = b;
    z = {x.re - y.re, x.im - y.im};
}

void KomplexMultiplikation(const TKomplex& a, const TKomplex& b, TKomplex& z)
{
    const TKomplex x = a, y = b;
    z = {x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re};
}

void KomplexDivision(const TKomplex& a, const TKomplex& b, TKomplex& z)
{
    const TKomplex x = a, y = b;
    const long double d = y.re * y.re + y.im * y.im;
    z = {(x.re * y.re + x.im * y.im) / d, (x.im * y.re - x.re * y.im) / d};
}

void KomplexKonjugiert(const TKomplex& a, TKomplex& z)
{
    z = {a.re, -a.im};
}

long double KomplexBetrag(const TKomplex& a)
{
    return std::hypot(a.re, a.im);
}

long double KomplexWinkel(const TKomplex& a)
{
    constexpr long double pi = std::numbers::pi_v<long double>;
    if (KomplexBetrag(a) < 1e-5L)
        return 0;
    if (a.re == 0)
        return a.im > 0 ? pi / 2 : -pi / 2;
    long double phi = std::atan(a.im / a.re);
    // The left half plane; on the negative real axis the angle is pi.
    if (a.re < 0 && a.im >= 0)
        phi += pi;
    if (a.re < 0 && a.im < 0)
        phi -= pi;
    return phi;
}

long double KomplexWinkelGrad(const TKomplex& a)
{
    return KomplexWinkel(a) * 180 / std::numbers::pi_v<long double>;
}

void Parallelschaltung(float& re, float& im, float r1, float x1, float r2, float x2)
{
    const TKomplex z1{r1, x1}, z2{r2, x2};
    TKomplex produkt, summe, z;
    KomplexMultiplikation(z1, z2, produkt);
    KomplexAddition(z1, z2, summe);
    KomplexDivision(produkt, summe, z);
    re = float(z.re);
    im = float(z.im);
}

void DreieckStern(const TKomplex& a, const TKomplex& b, const TKomplex& c, TKomplex& s1,
                  TKomplex& s2, TKomplex& s3)
{
    const TKomplex x = a, y = b, w = c;
    TKomplex summe;
    KomplexAddition(x, y, summe);
    KomplexAddition(summe, w, summe);
    KomplexMultiplikation(x, y, s1);
    KomplexDivision(s1, summe, s1);
    KomplexMultiplikation(x, w, s2);
    KomplexDivision(s2, summe, s2);
    KomplexMultiplikation(y, w, s3);
    KomplexDivision(s3, summe, s3);
}

long double Spannungsfaktor(long double Un, bool Groesste, bool ToleranzGross)
{
    const bool niederspannung = Un <= 1;
    float c;
    if (Groesste)
        c = !niederspannung || ToleranzGross ? 1.1f : 1.05f;
    else
        c = niederspannung ? 0.95f : 1.0f;
    SpannungsfaktorC = c;
    return c;
}

namespace {

std::string Rechtsbuendig(std::string text, int32_t breite)
{
    if (breite > int32_t(text.size()))
        text.insert(0, size_t(breite) - text.size(), ' ');
    return text;
}

// The general format with the significant digits of the setting and an
// exponent of at least two digits.
std::string Allgemein(long double x)
{
    return os::FormatC("%.*LG", int(SignifikanteStellen), x);
}

// Fixed decimals, the last one dropped when it is 0 ("0.000#").
std::string MitOptionalerStelle(long double x, int stellen)
{
    std::string text = os::FormatC("%.*Lf", stellen, x);
    if (text.back() == '0')
        text.pop_back();
    return text;
}

} // namespace

void ZahlFormat(int32_t Breite, std::string& Text, long double x)
{
    const long double b = std::fabs(x);
    std::string text;
    if (b < NullSchwelleAnzeige)
        text = "0";
    else if (b < 1e-4L || b > 1000)
        text = Allgemein(x);
    else if (b < 1)
        text = MitOptionalerStelle(x, 4);
    else if (b < 10)
        text = os::FormatC("%.3Lf", x);
    else
        text = os::FormatC("%.2Lf", x);
    Text = Rechtsbuendig(text, Breite);
}

void ZahlFormatKurz(int32_t Breite, std::string& Text, double x)
{
    const double b = std::fabs(x);
    std::string text;
    if (b < NullSchwelleKurz)
        text = "0";
    else if (b < 1e-4)
        text = MitOptionalerStelle(x, 5);
    else if (b < 0.01)
        text = os::FormatC("%.3f", x);
    else if (b < 10 || b <= 999)
        text = os::FormatC("%.2f", x);
    else
        text = os::FormatC("%.1f", x);
    Text = Rechtsbuendig(text, Breite);
}

void GanzzahlFormat(int32_t n, int32_t Breite, std::string& Text)
{
    Text = Rechtsbuendig(std::to_string(n), Breite);
}

std::string GrossSchreiben(const std::string& s)
{
    std::string text = s;
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return text;
}

std::string DatumZeit()
{
    const std::time_t jetzt = std::time(nullptr);
    std::tm lokal{};
    localtime_r(&jetzt, &lokal);
    char zeit[16];
    std::strftime(zeit, sizeof zeit, "%H:%M:%S", &lokal);
    return os::UserShortDate() + ", " + zeit;
}

std::string OhneNullen(long double x, int stellen)
{
    std::string text = os::FormatC("%.*Lf", stellen, x);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}
