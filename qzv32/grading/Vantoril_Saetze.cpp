// The grading files' records and the dialog's message boxes.
#include "qzv32/grading/Vantoril_Saetze.h"

#include "platform/forms/CommaText.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vantoril {

bool GleicherName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i]))
            != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

namespace {

unsigned char Gross(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 0x20);
    // à..þ without ÷; š, œ, ž and ÿ have their capitals elsewhere.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 0x20);
    switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
    }
}

} // namespace

std::string GrossCp1252(std::string_view text)
{
    std::string gross(text);
    for (char& c : gross)
        c = static_cast<char>(Gross(static_cast<unsigned char>(c)));
    return gross;
}

std::string Wert(const Eintraege& e, std::string_view name)
{
    for (const std::string& eintrag : e) {
        const size_t gleich = eintrag.find('=');
        if (gleich != std::string::npos
            && GleicherName(std::string_view(eintrag).substr(0, gleich), name))
            return eintrag.substr(gleich + 1);
    }
    return {};
}

std::vector<std::string_view> Zeilen(std::string_view text)
{
    std::vector<std::string_view> zeilen;
    size_t anfang = 0;
    while (anfang < text.size()) {
        size_t ende = text.find('\n', anfang);
        if (ende == std::string_view::npos)
            ende = text.size();
        std::string_view zeile = text.substr(anfang, ende - anfang);
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.remove_suffix(1);
        zeilen.push_back(zeile);
        anfang = ende + 1;
    }
    return zeilen;
}

std::vector<Eintraege> Datensaetze(std::string_view text)
{
    std::vector<Eintraege> saetze;
    for (std::string_view zeile : Zeilen(text))
        saetze.push_back(forms::SplitCommaText(zeile));
    return saetze;
}

std::string DateiLesen(const std::filesystem::path& datei)
{
    std::ifstream in(datei, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + datei.string());
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        throw std::runtime_error("cannot read " + datei.string());
    return text;
}

void Box(forms::BoxKind art, std::string_view text)
{
    forms::ShowMessageBox(art, forms::Btn::OK, text, 0);
}

bool JaNein(std::string_view text)
{
    return forms::ShowMessageBox(forms::BoxKind::Confirmation, forms::Btn::Yes | forms::Btn::No,
                                 text, 0)
        == forms::Res::Yes;
}

} // namespace vantoril
