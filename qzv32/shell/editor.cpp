// The editor window's search, commands and close.
#include "qzv32/shell/editor.h"

#include "qzv32/shell/Zeichenobjekte.h"

#include "platform/forms/Drucker.h"
#include "platform/forms/MessageBox.h"
#include "qzv32/model/Header.h"

#include <array>
#include <vector>

namespace {

// The upper case of code page 1252: ASCII letters, the accented letters
// 0xE0-0xFE (not 0xF7), and s, o-e, z with caron and y with diaeresis.
uint8_t Gross(uint8_t c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return uint8_t(c - 0x20);
    switch (c) {
    case 0x9A:
    case 0x9C:
    case 0x9E:
        return uint8_t(c - 0x10);
    case 0xFF:
        return 0x9F;
    default:
        return c;
    }
}

} // namespace

bool IstWortgrenze(uint8_t c)
{
    return !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
}

bool NaechsterWortanfang(std::string_view puffer, int32_t& pos, int32_t& anzahl, int richtung)
{
    const int32_t n = int32_t(puffer.size());
    auto grenze = [&](int32_t p) { return p < 0 || p >= n || IstWortgrenze(uint8_t(puffer[size_t(p)])); };
    auto ueberspringen = [&](bool trenner) {
        while (anzahl > 0 && grenze(pos) == trenner) {
            pos += richtung;
            --anzahl;
        }
    };
    if (richtung > 0) {
        ueberspringen(false);
        ueberspringen(true);
    } else {
        ueberspringen(true);
        ueberspringen(false);
        if (grenze(pos)) {
            pos -= richtung;
            ++anzahl;
        }
    }
    return anzahl >= 0;
}

std::optional<int32_t> SucheImPuffer(std::string_view puffer, int32_t selStart, int32_t selLength,
                                     std::string_view text, const TFindOptions& o)
{
    const int32_t laenge = int32_t(puffer.size()), t = int32_t(text.size());
    if (laenge <= 0 || t == 0)
        return std::nullopt;
    int richtung = 1;
    int32_t pos = 0, anzahl = 0;
    if (o.Down) {
        pos = selStart + selLength;
        anzahl = laenge - pos - t;
        if (anzahl < 0 || pos + anzahl > laenge)
            return std::nullopt;
    } else {
        richtung = -1;
        pos = selStart - t;
        anzahl = pos;
    }
    if (pos < 0 || pos > laenge)
        return std::nullopt;
    std::array<uint8_t, 256> karte{};
    for (size_t c = 0; c < 256; ++c)
        karte[c] = o.MatchCase ? uint8_t(c) : Gross(uint8_t(c));
    std::string suche(text);
    for (char& c : suche)
        c = char(karte[uint8_t(c)]);
    while (anzahl >= 0) {
        if (o.WholeWord && !NaechsterWortanfang(puffer, pos, anzahl, richtung))
            return std::nullopt;
        if (pos < 0 || pos + t > laenge)
            return std::nullopt;
        bool gleich = true;
        for (int32_t i = 0; i < t && gleich; ++i)
            gleich = karte[uint8_t(puffer[size_t(pos + i)])] == uint8_t(suche[size_t(i)]);
        if (gleich) {
            const bool wortende = pos + t >= laenge || IstWortgrenze(uint8_t(puffer[size_t(pos + t)]));
            if (!o.WholeWord || anzahl == 0 || wortende)
                return pos;
        }
        pos += richtung;
        --anzahl;
    }
    return std::nullopt;
}

bool SucheImText(forms::TMemo& feld, std::string_view text, const TFindOptions& o)
{
    if (text.empty() || feld.Text.empty())
        return false;
    const auto treffer = SucheImPuffer(feld.Text, feld.SelStart, feld.SelLength, text, o);
    if (!treffer)
        return false;
    feld.SelStart = *treffer;
    feld.SelLength = int32_t(text.size());
    return true;
}

bool TEditWin::Execute()
{
    if (!TextWin.LoadFromFile(mDatei))
        return false;
    Caption = mDatei.string();
    TextWin.Modified = false;
    if (EditorSchrift)
        Schrift = *EditorSchrift;
    return true;
}

bool TEditWin::S1Click()
{
    if (mDatei.extension() == ".tmp")
        return SpeichernunterClick();
    if (!TextWin.SaveToFile(mDatei)) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 16, mDatei.string());
        return false;
    }
    TextWin.Modified = false;
    return true;
}

bool TEditWin::Drucken1Click(const std::filesystem::path& druckdatei)
{
    if (!forms::ExecutePrintDialog())
        return false;
    std::vector<std::string> zeilen;
    size_t anfang = 0;
    const std::string& text = TextWin.Text;
    while (anfang < text.size()) {
        size_t ende = text.find('\n', anfang);
        if (ende == std::string::npos)
            ende = text.size();
        std::string zeile = text.substr(anfang, ende - anfang);
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.pop_back();
        zeilen.push_back(std::move(zeile));
        anfang = ende + 1;
    }
    if (forms::TextDrucken(zeilen, Schrift, druckdatei))
        return true;
    MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 16, druckdatei.string());
    return false;
}

bool TEditWin::SpeichernunterClick()
{
    const auto wahl = forms::ExecuteSaveDialog("Textdatei (*.txt)|*.txt", 1, mDatei);
    if (!wahl)
        return false;
    const auto datei = &wahl->FileName;
    if (!TextWin.SaveToFile(*datei)) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 16, datei->string());
        return false;
    }
    Caption = "Edit: " + datei->filename().string();
    mDatei = *datei;
    TextWin.Modified = false;
    return true;
}

void TEditWin::Ausschneiden1Click()
{
    forms::SetClipboardText(TextWin.SelText());
    TextWin.SetSelText("");
}

void TEditWin::Kopieren1Click()
{
    forms::SetClipboardText(TextWin.SelText());
}

void TEditWin::Einfgen1Click()
{
    TextWin.SetSelText(forms::ClipboardText());
}

void TEditWin::NichtGefunden(std::string_view text) const
{
    forms::ShowMessageBox(forms::BoxKind::Plain, forms::Btn::OK,
                          "Text \"" + std::string(text) + "\" nicht gefunden !", 0);
}

bool TEditWin::Find(std::string_view text, const TFindOptions& o)
{
    const std::string_view suche = text.substr(0, std::min<size_t>(text.size(), 255));
    const bool gefunden = SucheImText(TextWin, suche, o);
    if (!gefunden)
        NichtGefunden(suche);
    return gefunden;
}

void TEditWin::Replace(std::string_view text, std::string_view ersatz, const TFindOptions& o)
{
    auto gross = [](std::string s) {
        for (char& c : s)
            c = char(Gross(uint8_t(c)));
        return s;
    };
    if (!text.empty() && gross(TextWin.SelText()) == gross(std::string(text)))
        TextWin.SetSelText(ersatz);
    bool gefunden = SucheImText(TextWin, text, o);
    while (gefunden && o.ReplaceAll) {
        // Searching up, the next search begins before the replacement, so
        // a replacement that holds the find text is not found again.
        const int32_t anfang = TextWin.SelStart;
        TextWin.SetSelText(ersatz);
        if (!o.Down)
            TextWin.SelStart = anfang;
        gefunden = SucheImText(TextWin, text, o);
    }
    if (!gefunden && o.Replace)
        NichtGefunden(text);
}

bool TEditWin::FormClose()
{
    if (!TextWin.Modified)
        return true;
    const uint16_t antwort = MeldungAusgeben("", kMeldungFehler, forms::Btn::Yes | forms::Btn::No,
                                             0, 62, "");
    if (antwort == forms::Res::Yes) {
        (void)SpeichernunterClick();
        return true;
    }
    return antwort != forms::Res::No;
}
