// Protocol lines of numbers.
#include "qzv32/model/MathProtokoll.h"

#include "qzv32/model/Header.h"

#include <string>

void KomplexProtokollieren(const TKomplex& a, std::string_view Text)
{
    std::string winkel;
    ZahlFormat(10, winkel, KomplexWinkel(a));
    InfoAusgeben(std::string(Text) + " re: " + OhneNullen(a.re, 6) + " im: " + OhneNullen(a.im, 6)
                 + " BETR: " + OhneNullen(KomplexBetrag(a), 6) + " phi(rad): " + winkel);
}

void ZahlProtokollieren(std::string_view Text, long double x)
{
    InfoAusgeben(std::string(Text) + ": " + OhneNullen(x, 9));
}
