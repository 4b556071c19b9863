// Reading, rewriting and listing the element library file.
#include "qzv32/model/TextFileZugriff.h"

#include "platform/forms/CommaText.h"
#include "platform/forms/MessageBox.h"
#include "platform/os/Files.h"
#include "platform/os/NumberFormat.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/Protocol.h"
#include "qzv32/model/Text_Lib.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTrafoSG[] = {"Yd5", "Dy5", "Yy0", "Yz5"};
constexpr std::string_view kDreiwicklerSG[] = {"YYD", "YZD"};
constexpr std::string_view kKern[] = {"DSK", "FSK"};
constexpr size_t kNamenLaenge = 15;
const std::string kStriche(50, '-');

// One line of the file: its text and, for an entry line, its items.
struct BibZeile {
    std::string text;
    std::vector<std::string> items;
    const BibArt* art = nullptr; // set for a line of one of the six keys
};

bool Kommentar(std::string_view line)
{
    return !line.empty() && (line[0] == ';' || line[0] == '/');
}

std::vector<BibZeile> DateiLesen(const fs::path& file)
{
    std::vector<BibZeile> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string text; std::getline(in, text);) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        BibZeile line{text, {}, nullptr};
        if (!text.empty() && !Kommentar(text)) {
            line.items = forms::SplitCommaText(text);
            if (line.items.size() > 2)
                line.art = BibArtVonKey(line.items[0]);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

bool Enthaelt(std::string_view text, std::string_view part)
{
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a))
                   == std::tolower(static_cast<unsigned char>(b));
           })
        != text.end();
}

size_t Pflichtspalten(const BibArt& art)
{
    return size_t(std::count_if(art.spalten.begin(), art.spalten.end(),
                                [](const BibSpalte& s) { return !s.fehlt; }));
}

void CodeLesen(const BibArt& art, const BibSpalte& spalte, const std::string& item, BibRecord& rec)
{
    const bool dreiwickler = art.kind == kBibDreiwickler;
    if (spalte.art == Spalte::KernTyp) {
        rec.Kern = dreiwickler ? BibNameGleich(item, "FSK") : Enthaelt(item, "FSK");
        return;
    }
    if (dreiwickler) {
        rec.SG = BibNameGleich(item, "YZD") ? 1 : 0;
        return;
    }
    rec.SG = 2;
    if (Enthaelt(item, "Yd"))
        rec.SG = 0;
    if (Enthaelt(item, "Dy"))
        rec.SG = 1;
    if (Enthaelt(item, "Yz"))
        rec.SG = 3;
}

// Converts the items of an entry line into Rec; a value that cannot be read
// becomes 0 and is named in the protocol.
void Umwandeln(const BibArt& art, const std::vector<std::string>& items, BibRecord& rec)
{
    for (size_t j = 0; j < art.spalten.size(); ++j) {
        const auto& spalte = art.spalten[j];
        const bool da = j + 2 < items.size();
        if (spalte.art != Spalte::Zahl) {
            if (da)
                CodeLesen(art, spalte, items[j + 2], rec);
            else if (spalte.art == Spalte::KernTyp)
                rec.Kern = uint8_t(*spalte.fehlt);
            else
                rec.SG = int32_t(*spalte.fehlt);
            continue;
        }
        float value = spalte.fehlt.value_or(0.0f);
        if (da && !TextZuSingle(items[j + 2], value, 0.0f))
            MeldungAusgeben("Bibliothek " + std::string(art.key) + " " + items[1] + ", Spalte "
                                + std::string(spalte.name) + ": \"" + items[j + 2]
                                + "\" ist keine Zahl, 0 gesetzt",
                            kMeldungWarnung, 0, 0, 0, "");
        *rec.Feld(spalte.name) = value;
    }
    if (art.kind == kBibLeitung) {
        if (rec.Wert("G1") > 0.00001f)
            *rec.Feld("G1") = 0.0f;
        if (rec.Wert("Id") < 0.0f || rec.Wert("Id") > 20.0f)
            *rec.Feld("Id") = 0.0f;
    }
}

bool NameGilt(const BibZeile& line)
{
    return line.items[1].size() <= kNamenLaenge;
}

std::string Trim(std::string text)
{
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::string NeueZeile(const BibArt& art, const BibRecord& rec, const std::string& name)
{
    std::vector<std::string> items{std::string(art.key), name};
    for (const auto& spalte : art.spalten) {
        if (spalte.art == Spalte::KernTyp) {
            items.emplace_back(kKern[rec.Kern ? 1 : 0]);
        } else if (spalte.art == Spalte::SchaltGruppe) {
            const std::span<const std::string_view> codes =
                art.kind == kBibDreiwickler ? std::span<const std::string_view>(kDreiwicklerSG)
                                            : std::span<const std::string_view>(kTrafoSG);
            const size_t sg = rec.SG >= 0 && size_t(rec.SG) < codes.size() ? size_t(rec.SG)
                                                                            : (art.kind == kBibTrafo ? 2 : 0);
            items.emplace_back(codes[sg]);
        } else {
            items.push_back(Trim(os::FormatC(spalte.format, double(rec.Wert(spalte.name)))));
        }
    }
    return forms::JoinCommaText(items);
}

std::string RechtsBuendig(std::string_view text, int width)
{
    return os::FormatC("%*s", width, std::string(text).c_str());
}

std::string Kopfzeile()
{
    std::string zwei, drei;
    KopfText(2, zwei);
    KopfText(3, drei);
    return zwei + ", " + drei + Systemdatum() + ", " + Systemzeit();
}

std::string BibliothekZeile()
{
    std::string eins;
    KopfText(1, eins);
    return eins + GlobalDaten.BibPfad;
}

void Zeile(std::string& out, std::string_view line)
{
    out += line;
    out += "\r\n";
}

// The new library: every section rebuilt from the old lines; the entry
// `name` of `kind` replaced by `neu` (or left out when `neu` is empty).
// Comment lines stay before the entry they stood before; those after the
// last entry come before the trailer.
std::string NeuAufbauen(const std::vector<BibZeile>& alt, uint8_t kind, std::string_view name,
                        const std::string& neu)
{
    std::vector<std::vector<std::string>> vorEintrag(alt.size());
    std::vector<std::string> offen;
    for (size_t i = 0; i < alt.size(); ++i) {
        if (Kommentar(alt[i].text))
            offen.push_back(alt[i].text);
        else if (alt[i].art)
            vorEintrag[i] = std::exchange(offen, {});
    }
    std::string out;
    Zeile(out, Kopfzeile());
    Zeile(out, BibliothekZeile());
    for (const BibArt* art : BibArtenInDateiOrdnung()) {
        std::string title, headings, dashes, units;
        BibKopfZeilen(art->kind, title, headings, dashes, units);
        Zeile(out, title);
        std::vector<std::string> kopf{art->kind == kBibLeitung ? "TYP" : "Typ"};
        std::vector<std::string> einheiten{"---", "-----------"};
        for (const auto& s : art->spalten) {
            kopf.emplace_back(s.name);
            if (!s.einheit.empty())
                einheiten.emplace_back(s.einheit);
        }
        Zeile(out, forms::JoinCommaText(kopf));
        Zeile(out, forms::JoinCommaText(einheiten));
        Zeile(out, kStriche);
        bool ersetzt = false;
        for (size_t i = 0; i < alt.size(); ++i) {
            if (alt[i].art != art)
                continue;
            for (const auto& c : vorEintrag[i])
                Zeile(out, c);
            if (art->kind == kind && BibNameGleich(alt[i].items[1], name)) {
                if (!neu.empty())
                    Zeile(out, neu);
                ersetzt = true;
            } else {
                Zeile(out, forms::JoinCommaText(alt[i].items));
            }
        }
        if (!ersetzt && art->kind == kind && !neu.empty())
            Zeile(out, neu);
        Zeile(out, "");
        Zeile(out, kStriche);
    }
    for (const auto& c : offen)
        Zeile(out, c);
    Zeile(out, "");
    Zeile(out, "QZV32 Elementbibliothek");
    Zeile(out, "-- Format der Bibliothek -- ");
    Zeile(out, "-- Spaltentrennzeichen: Komma, Tab oder Leerzeichen");
    Zeile(out, "-- Dezimaltrennzeichen: ausschliesslich Punkt, keine Tausenderzeichen, keine Waehrung");
    Zeile(out, "-- Textkennzeichen: --> \" <--, nur erforderlich, wenn Leerzeichen in Zeichenkette "
               "Bsp: \"mein Name\"");
    Zeile(out, "-- \";\" oder \"/\" , wenn Kommentarzeile, Leerzeilen werden uebergangen");
    Zeile(out, "---- Ende Bibliothek ----- ");
    return out;
}

// Rewrites the library: the old content goes to the backup first, the new
// one replaces the library through a temporary file, so neither is ever
// half written.
bool Umspeichern(uint8_t kind, std::string_view name, const std::string& neu)
{
    const fs::path bib = GlobalDaten.BibPfad;
    if (!os::PathExists(bib)) {
        MeldungAusgeben("Bib ex.nicht ", kMeldungFehler, forms::Btn::OK, 0, 0, GlobalDaten.BibPfad);
        return false;
    }
    if (::access(bib.c_str(), W_OK) != 0) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 39, GlobalDaten.BibPfad);
        return false;
    }
    const fs::path backup = fs::path(bib).replace_extension(".bak");
    InfoAusgeben("Bibliothek           : " + bib.string());
    InfoAusgeben("Backup der Bibliothek: " + backup.string());
    const auto alt = DateiLesen(bib);
    std::string altText;
    for (const auto& line : alt)
        Zeile(altText, line.text);
    if (os::WriteFileAtomic(backup, altText) != 0) {
        InfoAusgeben("Bib wurde nicht umbenannt in: " + backup.string());
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 39, backup.string());
        return false;
    }
    InfoAusgeben("Bib.bak exitiert nun: " + backup.string());
    if (os::WriteFileAtomic(bib, NeuAufbauen(alt, kind, name, neu)) != 0) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 39, GlobalDaten.BibPfad);
        return false;
    }
    InfoAusgeben("Ende Umspeichern Bibliothek");
    return true;
}

} // namespace

bool LadeRecBib(std::string_view Name, uint8_t Kind, BibRecord& Rec)
{
    BibRecInit(Kind, Rec);
    const BibArt* art = BibArtVon(Kind);
    if (!art || !os::PathExists(GlobalDaten.BibPfad))
        return false;
    for (const auto& line : DateiLesen(GlobalDaten.BibPfad)) {
        if (line.art != art || !NameGilt(line) || !BibNameGleich(line.items[1], Name))
            continue;
        Rec.Name = line.items[1];
        Rec.Kind = Kind;
        const std::string detail = Kind == kBibGenerator ? std::string(art->meldung) + std::string(Name)
                                                         : std::string(art->meldung) + line.items[1];
        if (line.items.size() < 2 + Pflichtspalten(*art)) {
            MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 65, detail);
            return false;
        }
        try {
            Umwandeln(*art, line.items, Rec);
        } catch (const std::range_error&) {
            MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 65, "GEN: " + line.items[1]);
            return false;
        }
        return true;
    }
    return false;
}

bool SpeichereRecBib(const BibRecord& Rec, uint8_t Kind)
{
    InfoAusgeben("in Bib. speichern KeyPut:" + Rec.Name);
    std::string name = Rec.Name;
    std::replace(name.begin(), name.end(), ',', '?');
    std::replace(name.begin(), name.end(), '.', '?');
    const BibArt* art = BibArtVon(Kind);
    if (name.empty() || !art)
        return false;
    return Umspeichern(Kind, name, NeueZeile(*art, Rec, name));
}

bool BibEintragLoeschen(std::string_view Name, uint8_t Kind)
{
    return Umspeichern(Kind, Name, "");
}

bool BibNamenLaden(uint8_t Kind, forms::TComboBox& Combo)
{
    Combo.Items.clear();
    const BibArt* art = BibArtVon(Kind);
    if (!art || !os::PathExists(GlobalDaten.BibPfad))
        return false;
    bool found = false;
    for (const auto& line : DateiLesen(GlobalDaten.BibPfad)) {
        if (line.art != art)
            continue;
        found = true;
        if (NameGilt(line))
            Combo.Items.push_back(line.items[1]);
    }
    return found;
}

void BibKopfZeilen(uint8_t Kind, std::string& Title, std::string& Headings, std::string& Dashes,
                   std::string& Units)
{
    const BibArt* art = BibArtVon(Kind);
    if (!art)
        return;
    KopfText(1, Title);
    Title += art->titel;
    Headings = RechtsBuendig("Kennzeichen", 15);
    Units = std::string(15, ' ');
    for (const auto& s : art->spalten) {
        Headings += " " + RechtsBuendig(s.name, 8);
        Units += " " + RechtsBuendig(s.einheit, 8);
    }
    Dashes = std::string(15 + 9 * art->spalten.size(), '-');
}

bool BibAusgeben(const fs::path& FileName)
{
    std::string out;
    Zeile(out, Kopfzeile());
    Zeile(out, BibliothekZeile());
    Zeile(out, kStriche);
    Zeile(out, "");
    const bool da = os::PathExists(GlobalDaten.BibPfad);
    const auto lines = da ? DateiLesen(GlobalDaten.BibPfad) : std::vector<BibZeile>{};
    bool erste = true;
    for (uint8_t kind : {kBibLeitung, kBibTrafo, kBibDreiwickler, kBibDrossel, kBibGenerator,
                         kBibAsynchron}) {
        if (!std::exchange(erste, false))
            Zeile(out, "");
        std::string title, headings, dashes, units;
        BibKopfZeilen(kind, title, headings, dashes, units);
        for (const auto& l : {dashes, title, headings, units, dashes})
            Zeile(out, l);
        if (!da)
            continue;
        for (const auto& line : lines) {
            if (!line.art || line.art->kind != kind)
                continue;
            std::string text = RechtsBuendig(line.items[1], 15);
            for (size_t i = 2; i < line.items.size(); ++i)
                text += " " + RechtsBuendig(line.items[i], 8);
            Zeile(out, text);
        }
        Zeile(out, dashes);
    }
    Zeile(out, kStriche);
    Zeile(out, "QZV32 Elementbibliothek");
    Zeile(out, "----Ende Datenausgabe----");
    return os::WriteFileAtomic(FileName, out) == 0;
}
