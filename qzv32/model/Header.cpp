// Numbered messages, free protocol lines and the word splitter.
#include "qzv32/model/Header.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/MessageTable.h"
#include "qzv32/model/Protocol.h"

TGlobalDaten GlobalDaten;

namespace {

std::string Kurz(std::string text)
{
    if (text.size() > kKurzText)
        text.resize(kKurzText);
    return text;
}

std::string_view ArtWort(uint8_t Kind, bool deutsch)
{
    switch (Kind) {
    case kMeldungWarnung: return deutsch ? "Warnung " : "Warning ";
    case kMeldungFehler: return deutsch ? "Fehler " : "Error ";
    case kMeldungInfo: return "Info ";
    case kMeldungBestaetigung: return deutsch ? "Best\xE4tigung " : "Confirmation";
    default: return {};
    }
}

forms::BoxKind BoxArt(uint8_t Kind)
{
    return Kind <= kMeldungBestaetigung ? forms::BoxKind(Kind) : forms::BoxKind::Plain;
}

} // namespace

uint16_t MeldungAusgeben(std::string_view Text, uint8_t Kind, uint16_t Buttons, int32_t HelpCtx,
                         int32_t Nr, std::string_view Detail)
{
    const auto& g = GlobalDaten;
    const bool deutsch = g.QZVinDeutsch != 0;
    std::string line = Kurz(MeldungsText(Nr, deutsch) + std::string(Text));
    if (!Detail.empty())
        line = Kurz(line + " > " + std::string(Detail));
    if (g.BatchModus != 0 && g.FehlerZeigen == 0)
        Buttons = 0;
    uint16_t result = 0;
    if (Buttons != 0)
        result = uint16_t(forms::ShowMessageBox(BoxArt(Kind), Buttons, line, HelpCtx));
    ProtokollZeile(std::string(ArtWort(Kind, deutsch)) + line, true);
    return result;
}

void InfoAusgeben(std::string_view Text)
{
    auto& g = GlobalDaten;
    std::array<std::string, 40> words;
    int32_t count = 0;
    WoerterZerlegen(Text, words, count);
    if (count >= 2 && (words[0] == "Fehler" || words[0] == "Warnung")) {
        ++g.FehlerZaehler;
        // An unattended run never waits for a user: the protocol has the line.
        if (g.BatchModus == 0) {
            if (g.FehlerZaehler == kFehlerBoxen)
                forms::ShowMessageBox(forms::BoxKind::Plain, forms::Btn::OK,
                                      "25. Fehler/Warnung weitere Fehler/Warnungen werden nur "
                                      "noch in das Protokoll geschrieben",
                                      0);
            else if (g.FehlerZaehler < kFehlerBoxen)
                forms::ShowMessageBox(forms::BoxKind::Plain, forms::Btn::OK, Text, 0);
        }
    }
    ProtokollZeile(Kurz("Info " + std::string(Text)), false);
}

uint8_t ErgebnisKlasseErmitteln(const std::array<long double, 8>& Grenzen, float x)
{
    for (uint8_t i = 1; i <= 6; ++i)
        if (Grenzen[i] >= x)
            return i;
    return 7;
}

void WoerterZerlegen(std::string_view Text, std::array<std::string, 40>& Words, int32_t& Count)
{
    Count = 0;
    if (Text.empty() || Text == " ")
        return;
    while (!Text.empty() && Text.back() == ' ')
        Text.remove_suffix(1);
    if (Text.size() > 1)
        while (!Text.empty() && Text.front() == ' ')
            Text.remove_prefix(1);
    if (Text.empty() || Text == " ")
        return;
    Count = 1;
    for (auto& w : Words)
        w.clear();
    // Words beyond the 40th are joined to the last one.
    for (size_t p = 0; p < Text.size(); ++p) {
        if (Text[p] != ' ')
            Words[size_t(Count - 1)] += Text[p];
        if (p + 1 < Text.size() && Text[p + 1] == ' ' && Text[p] != ' ' && Count < 40)
            ++Count;
    }
}
