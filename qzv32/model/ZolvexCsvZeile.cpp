// Splitting the lines of the exchange file.
#include "qzv32/model/ZolvexCsv.h"

namespace {

bool Steuerzeichen(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 1 && u <= 31;
}

std::string Zitat(std::string_view z, size_t& p)
{
    std::string feld;
    for (++p; p < z.size(); ++p) {
        if (z[p] != '"') {
            feld += z[p];
            continue;
        }
        if (p + 1 < z.size() && z[p + 1] == '"') {
            feld += '"';
            ++p;
            continue;
        }
        ++p;
        break;
    }
    // What follows the closing quote up to the field's end belongs to it.
    while (p < z.size() && z[p] != ';' && !Steuerzeichen(z[p]))
        feld += z[p++];
    return feld;
}

} // namespace

std::string OhneLeerzeichen(std::string_view zeile)
{
    std::string ohne;
    ohne.reserve(zeile.size());
    for (char c : zeile)
        if (c != ' ')
            ohne += c;
    return ohne;
}

std::vector<std::string> CsvZeileZerlegen(std::string_view z)
{
    std::vector<std::string> felder;
    size_t p = 0;
    while (p < z.size() && Steuerzeichen(z[p]))
        ++p;
    if (p == z.size())
        return felder;
    for (;;) {
        if (p < z.size() && z[p] == '"') {
            felder.push_back(Zitat(z, p));
        } else {
            const size_t anfang = p;
            while (p < z.size() && z[p] != ';' && !Steuerzeichen(z[p]))
                ++p;
            felder.emplace_back(z.substr(anfang, p - anfang));
        }
        bool steuer = false;
        while (p < z.size() && Steuerzeichen(z[p])) {
            ++p;
            steuer = true;
        }
        if (p < z.size() && z[p] == ';') {
            ++p;
            while (p < z.size() && Steuerzeichen(z[p]))
                ++p;
            if (p == z.size()) {
                felder.emplace_back();
                break;
            }
            continue;
        }
        if (p == z.size() || !steuer)
            break;
    }
    return felder;
}
