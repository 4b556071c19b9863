// Helpers of the element classes.
#include "qzv32/model/Bm_Hilfen.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/BMRecord.h"
#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/Text_Lib.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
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

char DezimalTrenner = '.';

namespace {

// One conversion of a printf format, its argument already taken.
template <class T>
std::string Einzeln(const std::string& spec, T wert)
{
    const int n = std::snprintf(nullptr, 0, spec.c_str(), wert);
    std::string text(size_t(n > 0 ? n : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, spec.c_str(), wert);
    return text;
}

} // namespace

std::string Fmt(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string out;
    for (const char* p = format; *p;) {
        if (*p != '%' || p[1] == '%') {
            out += *p;
            p += *p == '%' ? 2 : 1;
            continue;
        }
        std::string spec(1, *p++);
        while (*p && std::strchr("-+ #0123456789.*hlzjt", *p)) {
            if (*p == '*')
                spec += std::to_string(va_arg(args, int));
            else if (!std::strchr("hlzjt", *p))
                spec += *p;
            ++p;
        }
        if (!*p) {
            out += spec;
            break;
        }
        const char art = *p++;
        spec += art;
        if (std::strchr("fFeEgG", art)) {
            std::string zahl = Einzeln(spec, va_arg(args, double));
            std::replace(zahl.begin(), zahl.end(), '.', DezimalTrenner);
            out += zahl;
        } else if (std::strchr("di", art)) {
            out += Einzeln(spec, va_arg(args, int));
        } else if (std::strchr("uxXoc", art)) {
            out += Einzeln(spec, va_arg(args, unsigned));
        } else {
            out += Einzeln(spec, va_arg(args, const char*));
        }
    }
    va_end(args);
    return out;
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
