// The load flow's equation store and its sparse factorisation: minimum-
// degree elimination in place on the entry list, fill-ins merged with the
// entries they meet, then forward and backward substitution over the
// factor entries in elimination order.
#include "qzv32/calc/GS_Power.h"

#include "platform/forms/MessageBox.h"
#include "platform/os/NumberFormat.h"
#include "qzv32/model/Header.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

std::unique_ptr<TGS_Power> PowerSpeicher;

TKomplex operator+(const TKomplex& a, const TKomplex& b) { return {a.re + b.re, a.im + b.im}; }
TKomplex operator-(const TKomplex& a, const TKomplex& b) { return {a.re - b.re, a.im - b.im}; }
TKomplex operator*(const TKomplex& a, const TKomplex& b)
{
    return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}
TKomplex operator*(long double a, const TKomplex& b) { return {a * b.re, a * b.im}; }
TKomplex operator/(const TKomplex& a, const TKomplex& b)
{
    TKomplex z;
    KomplexDivision(a, b, z);
    return z;
}
TKomplex Konj(const TKomplex& a) { return {a.re, -a.im}; }

bool Endlich(const TKomplex& a)
{
    return std::isfinite(a.re) && std::isfinite(a.im);
}

TKomplex Quotient(const TKomplex& a, const TKomplex& b)
{
    if (b.re * b.re + b.im * b.im == 0)
        throw std::domain_error("division by zero");
    const TKomplex z = a / b;
    if (!Endlich(z))
        throw std::domain_error("overflow");
    return z;
}

void TKnotenPower::SetName(std::string_view name)
{
    Name.fill(0);
    std::memcpy(Name.data(), name.data(), std::min<size_t>(name.size(), 16));
}

void TGS_Power::Init(bool Anlegen)
{
    if (!Anlegen) {
        Yik1Power = {};
        Ykk1Power = {};
        Uk1Power = {};
        Sk1Power = {};
        KnotenPower = {};
        return;
    }
    Yik1Power.assign(size_t(kMaxZweige) + 1, TZweigY{});
    Ykk1Power.assign(size_t(kMaxKnoten) + 1, TKomplex{});
    Uk1Power.assign(size_t(kMaxKnoten) + 1, TKomplex{});
    Sk1Power.assign(size_t(kMaxKnoten) + 1, TKomplex{});
    KnotenPower.assign(size_t(kMaxKnoten), TKnotenPower{});
    InfoAusgeben("Speicherplatz Struktur bei 5000 in kByte:" + os::FormatC("%8.3f", 2089.844));
    InfoAusgeben("Speicherplatz Power allg. in kByte:" + os::FormatC("%8.3f", 2754.094));
}

int32_t TGS_Power::SlackKnoten() const
{
    for (int32_t k = 1; k <= NPower; ++k)
        if (Knoten(k).Knotentyp == 2)
            return k;
    return NPower;
}

void ZweigEintragSuchen(int32_t ka, int32_t kb, int32_t& MPower, std::vector<TZweigY>& Yik1Power,
                        int32_t& Index, int32_t& MaxZwPower)
{
    bool gefunden = false;
    int32_t i = 1;
    do {
        const TZweigY& e = Yik1Power.at(size_t(i));
        if ((e.Zeile == ka && e.Spalte == kb) || (e.Zeile == kb && e.Spalte == ka)) {
            Index = i;
            gefunden = true;
        }
        ++i;
    } while (!gefunden && i <= MPower);
    if (!gefunden) {
        if (MPower >= kMaxZweige)
            throw std::out_of_range("more than 45000 branch entries");
        ++MPower;
        Index = MPower;
    }
    ++MaxZwPower;
}

namespace {

constexpr int32_t kEliminiert = 2000, kNachbar = 20000;

// The elimination's work: node degrees (eliminated nodes carry +2000,
// neighbours of the pivot +20000 while they are collected), the pivot's
// row values and the active part Anfang..Ende-1 of the entry list.
struct Elimination {
    std::vector<TKomplex>& d;
    std::vector<TZweigY>& liste;
    int32_t n;
    std::vector<int32_t> grad;
    std::vector<TKomplex> t;
    std::vector<int32_t> nachbarn;
    int32_t anfang = 1, ende = 1;

    TZweigY& Eintrag(int32_t i) { return liste.at(size_t(i)); }

    int32_t Pivot() const
    {
        int32_t m = 1;
        for (int32_t v = 2; v <= n; ++v)
            if (grad[size_t(v)] < grad[size_t(m)])
                m = v;
        return m;
    }

    // Moves the pivot's g entries to the front of the active list, turned so
    // that Zeile is m, and marks their other nodes.
    void ZeileHolen(int32_t m, int32_t g)
    {
        int32_t gefunden = 0;
        for (int32_t j = anfang; j < ende && gefunden < g; ++j) {
            TZweigY& e = Eintrag(j);
            if (e.Zeile != m && e.Spalte != m)
                continue;
            if (e.Spalte == m)
                std::swap(e.Zeile, e.Spalte);
            const int32_t v = e.Spalte;
            grad[size_t(v)] += g + kNachbar - 2;
            t.at(size_t(v)) = e.Y;
            Eintrag(0) = Eintrag(anfang);
            Eintrag(anfang) = Eintrag(j);
            Eintrag(j) = Eintrag(0);
            ++anfang;
            ++gefunden;
        }
    }

    void NachbarnAktualisieren(const TKomplex& p, int32_t g)
    {
        nachbarn.clear();
        for (int32_t v = 1; v <= n && int32_t(nachbarn.size()) < g; ++v) {
            if (grad[size_t(v)] < kNachbar)
                continue;
            nachbarn.push_back(v);
            grad[size_t(v)] -= kNachbar;
            d.at(size_t(v)) = d.at(size_t(v)) - p * t[size_t(v)] * t[size_t(v)];
        }
    }

    // Appends the fill entries of every pair of neighbours and merges them
    // with the active entries of the same pair.
    void Auffuellen(const TKomplex& p)
    {
        int32_t neuEnde = ende;
        for (size_t i = 0; i < nachbarn.size(); ++i)
            for (size_t j = i + 1; j < nachbarn.size(); ++j) {
                if (neuEnde > kMaxZweige)
                    throw std::length_error("more than 45000 factor entries");
                const int32_t a = nachbarn[i], b = nachbarn[j];
                Eintrag(neuEnde++) = {a, b, TKomplex{} - p * t[size_t(a)] * t[size_t(b)]};
            }
        const int32_t altEnde = ende;
        for (int32_t alt = anfang; alt < altEnde; ++alt) {
            TZweigY& e = Eintrag(alt);
            for (int32_t k = altEnde; k < neuEnde; ++k) {
                TZweigY& f = Eintrag(k);
                if (f.Zeile != e.Zeile || f.Spalte != e.Spalte)
                    continue;
                e.Y = e.Y + f.Y;
                --grad[size_t(e.Zeile)];
                --grad[size_t(e.Spalte)];
                if (neuEnde - altEnde == 1)
                    return; // the only new entry merged: ende stays
                f = Eintrag(neuEnde - 1);
                --neuEnde;
                break;
            }
        }
        ende = neuEnde;
    }

    void Schritt()
    {
        const int32_t m = Pivot();
        const int32_t g = grad[size_t(m)];
        if (g != 0) {
            const TKomplex p = Quotient({1, 0}, d.at(size_t(m)));
            ZeileHolen(m, g);
            NachbarnAktualisieren(p, g);
            if (g > 1)
                Auffuellen(p);
        }
        grad[size_t(m)] += kEliminiert;
    }
};

} // namespace

void DreiecksformRechnen(int32_t& Eintraege, int32_t AnzahlZweige,
                         std::vector<TKomplex>& Diagonale, std::vector<TZweigY>& Liste, int32_t n)
{
    if (n > kMaxKnoten || AnzahlZweige > kMaxZweige)
        throw std::out_of_range("matrix beyond the store's capacity");
    Elimination e{Diagonale, Liste, n, std::vector<int32_t>(size_t(n) + 1, 0),
                  std::vector<TKomplex>(size_t(n) + 1), {}};
    for (int32_t j = 1; j <= AnzahlZweige; ++j) {
        TZweigY& z = e.Eintrag(j);
        ++e.grad.at(size_t(z.Zeile));
        ++e.grad.at(size_t(z.Spalte));
        if (z.Spalte < z.Zeile)
            std::swap(z.Zeile, z.Spalte);
    }
    e.ende = AnzahlZweige + 1;
    for (int32_t schritt = 0; schritt < n; ++schritt)
        e.Schritt();
    Eintraege = e.ende - 1;
}

void SubstitutionRechnen(int32_t Eintraege, std::vector<TKomplex>& Rechts,
                         const std::vector<TKomplex>& Diagonale, const std::vector<TZweigY>& Liste)
{
    auto r = [&](int32_t k) -> TKomplex& { return Rechts.at(size_t(k)); };
    for (int32_t j = 1; j <= Eintraege; ++j) {
        const TZweigY& e = Liste.at(size_t(j));
        r(e.Spalte) = r(e.Spalte) - Quotient(e.Y, Diagonale.at(size_t(e.Zeile))) * r(e.Zeile);
    }
    for (int32_t j = Eintraege; j >= 1; --j) {
        const TZweigY& e = Liste.at(size_t(j));
        r(e.Zeile) = r(e.Zeile) - Quotient(e.Y, Diagonale.at(size_t(e.Spalte))) * r(e.Spalte);
    }
}

void DiagonaleTeilen(int32_t n, std::vector<TKomplex>& Rechts, const std::vector<TKomplex>& Diagonale)
{
    for (int32_t i = 1; i <= n; ++i)
        Rechts.at(size_t(i)) = Quotient(Rechts.at(size_t(i)), Diagonale.at(size_t(i)));
}

bool Dreiecksform(int32_t& Eintraege, int32_t AnzahlZweige, std::vector<TKomplex>& Diagonale,
                  std::vector<TZweigY>& Liste, int32_t n)
{
    Eintraege = 0;
    try {
        DreiecksformRechnen(Eintraege, AnzahlZweige, Diagonale, Liste, n);
        return true;
    } catch (const std::length_error&) {
        // The network needs more factor entries than the store holds: a
        // limit of the store, not a numerical fault.
        Eintraege = 0;
        MeldungAusgeben("Dreiecksform: mehr als " + std::to_string(kMaxZweige)
                            + " Faktoreintr\xE4ge (Grenze des Speichers)",
                        kMeldungWarnung, forms::Btn::OK, 0, 0, "");
        return false;
    } catch (const std::exception&) {
        Eintraege = 0;
        MeldungAusgeben("Gleitkommafehler in Dreiecksform", kMeldungWarnung, forms::Btn::OK, 0, 0,
                        "");
        return false;
    }
}

bool AbAufrechnen(int32_t n, int32_t Eintraege, std::vector<TKomplex>& Rechts,
                  const std::vector<TKomplex>& Diagonale, const std::vector<TZweigY>& Liste)
{
    bool ok = true;
    try {
        SubstitutionRechnen(Eintraege, Rechts, Diagonale, Liste);
    } catch (const std::exception&) {
        MeldungAusgeben("Numerischer Fehler  Ab- und Aufrechnen an Y-Dreieck / Teil A",
                        kMeldungWarnung, forms::Btn::OK, 0, 0, "");
        ok = false;
    }
    try {
        DiagonaleTeilen(n, Rechts, Diagonale);
    } catch (const std::exception&) {
        MeldungAusgeben("Numerischer Fehler Ab- und Aufrechnen an Y-Dreieck", kMeldungWarnung,
                        forms::Btn::OK, 0, 0, "");
        ok = false;
    }
    return ok;
}
