// Helpers of the element classes.
#include "qzv32/model/Bm_Hilfen.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/BMRecord.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/Text_Lib.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

forms::Color StiftFarbe(int i)
{
    return Zeichenmittel.Stifte[size_t(i) & 15].color;
}

void StiftWaehlen(int i, bool mitPinsel)
{
    Planausgabe.Canvas->pen = Zeichenmittel.Stifte[size_t(i) & 15];
    if (mitPinsel)
        Planausgabe.Canvas->brush = Zeichenmittel.Pinsel[size_t(i) & 15];
}

std::string Fmt(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list kopie;
    va_copy(kopie, args);
    const int n = std::vsnprintf(nullptr, 0, format, kopie);
    va_end(kopie);
    std::vector<char> puffer(size_t(n > 0 ? n : 0) + 1);
    std::vsnprintf(puffer.data(), puffer.size(), format, args);
    va_end(args);
    return std::string(puffer.data());
}

std::string Zeile(std::string text)
{
    if (text.size() > kNamenFeld - 1)
        text.resize(kNamenFeld - 1);
    return text;
}

const char* EinAus(uint8_t schalter)
{
    return Eingeschaltet(schalter) ? "Ein" : "Aus";
}

std::string ListenName(std::string_view name)
{
    std::string ziel;
    AnfuehrungSetzen(name, ziel);
    return ziel;
}

void ListenZeileSetzen(std::string& ziel, std::string text)
{
    if (text.size() > kKurzText)
        text.resize(kKurzText);
    ziel = std::move(text);
}

std::string TypKurz(std::string_view name)
{
    const int32_t n = Planeinstellungen.AnzahlDerZeichen;
    return std::string(name.substr(0, size_t(n > 0 ? n : 0)));
}
