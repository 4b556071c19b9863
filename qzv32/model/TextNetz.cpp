// The text network file: an information line, then one line of key=value
// items per element. Writing replaces the file only once the new one is
// written whole; reading adds the elements only when the whole file could
// be read, and reports every unreadable number that took its default.
#include "qzv32/model/ListePlan.h"

#include "platform/forms/CommaText.h"
#include "platform/forms/MessageBox.h"
#include "platform/os/Files.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ImportVorgaben.h"
#include "qzv32/model/TextNetzFelder.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <strings.h>
#include <unistd.h>

namespace fs = std::filesystem;
using textnetz::Form;
using textnetz::Wenn;

namespace {

constexpr const char* kInfoZeile =
    "Typ=Info,Kennung=QZV32_TextFileFormat,\"DatumVersion=QZVWIN: 25.07.2011\",TextFileVersion=1";
constexpr size_t kZeilenLaenge = 255;

// "#######0.######": at most six decimals, no trailing zeros, no bare point.
std::string Zahl(double wert)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", wert);
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

// ---- Writing ----

class Schreiber {
public:
    std::string text = std::string(kInfoZeile) + "\r\n";

    void Element(TBetriebsmittel& e, const textnetz::Art& art)
    {
        BMRecord& r = e.Rec;
        items = {"Typ=" + std::string(art.name)};
        if (r.Name().size() >= 2)
            Item("Name", r.Name());
        if (art.typ == Art::VER) {
            if (r.KA().size() >= 2)
                Item("KA", r.KA());
        } else {
            if ((art.typ == Art::KTN || art.typ == Art::NTZ) && r.KA().empty())
                r.SetKA(IsoKnotenName());
            Item("KA", Knoten(r.KA()));
        }
        if (art.kopf.kb)
            Item("KB", Knoten(r.KB()));
        if (art.kopf.kpC)
            Item("KpC", Knoten(r.Text(BM::Dtr::KpC)));
        if (art.kopf.bib && r.Bib().size() >= 2)
            Item("Bib", r.Bib());
        if (art.kopf.ska && r.SKA() <= 1)
            Item("SKA", Zahl(r.SKA()));
        if (art.kopf.skb && r.SKB() <= 1)
            Item("SKB", Zahl(r.SKB()));
        Item("Zei1", Zahl(r.Zei1()));
        Item("Spa1", Zahl(r.Spa1()));
        Item("Zei2", Zahl(r.Zei2()));
        Item("Spa2", Zahl(r.Spa2()));
        if (r.Ri() != 0)
            Item("Ri", "1");
        for (const auto& f : art.felder)
            Feld(r, f);
        text += forms::JoinCommaText(items) + "\r\n";
    }

private:
    void Item(std::string_view key, const std::string& wert)
    {
        items.push_back(std::string(key) + "=" + wert);
    }
    std::string Knoten(const std::string& name)
    {
        return name.empty() ? IsoKnotenName() : name;
    }
    std::string IsoKnotenName()
    {
        return ("Kp_Iso_" + std::to_string(zaehler++)).substr(0, 14);
    }
    void Feld(const BMRecord& r, const textnetz::Feld& f)
    {
        switch (f.form) {
        case Form::Marke:
            if (r.U8(f.at) != 0)
                Item(f.key, "1");
            return;
        case Form::Erdung: {
            const uint8_t erdung = r.U8(f.at);
            if (erdung == 0 || erdung == 2)
                Item("ErdungOS", "1");
            if (erdung == 1 || erdung == 2)
                Item("ErdungUS", "1");
            return;
        }
        case Form::KpTyp: {
            const uint8_t typ = r.U8(f.at);
            Item(f.key, typ == 2 ? "Slack" : typ == 1 ? "GenKp" : "LastKp");
            return;
        }
        case Form::Real:
        case Form::Byte: break;
        }
        const double wert = f.form == Form::Real ? double(r.F32(f.at)) : double(r.U8(f.at));
        const bool schreiben = f.wenn == Wenn::Immer || (f.wenn == Wenn::Positiv && wert > 0) ||
                               (f.wenn == Wenn::NichtNull && wert != 0) ||
                               (f.wenn == Wenn::UeberEins && wert > 1) ||
                               (f.wenn == Wenn::NullOderEins && wert <= 1);
        if (schreiben)
            Item(f.key, Zahl(wert));
    }

    std::vector<std::string> items;
    int32_t zaehler = 1;
};

bool GehoertZu(uint8_t typ, const textnetz::Art& art)
{
    return typ == art.typ || (art.typ == Art::GEN && typ == Art::DSM);
}

// ---- Reading ----

struct Zeile {
    std::vector<std::string> items;
    // The value after the first "=" of the first item with that key (case
    // ignored); empty when there is none.
    std::string Wert(std::string_view key) const
    {
        for (const auto& item : items) {
            const size_t gleich = item.find('=');
            const std::string k = item.substr(0, gleich);
            if (k.size() == key.size() && strncasecmp(k.c_str(), key.data(), key.size()) == 0)
                return gleich == std::string::npos ? std::string() : item.substr(gleich + 1);
        }
        return {};
    }
};

// A value that does not fit its field, or an element line cut off, ends
// the reading; the text says which.
struct Lesefehler : std::runtime_error {
    Lesefehler(std::string art, const std::string& wert) : std::runtime_error(wert), art(std::move(art)) {}
    std::string art;
};

class Leser {
public:
    explicit Leser(int32_t nr) : nummer(nr) {}

    BMRecord Element(const Zeile& z, const textnetz::Art& art)
    {
        zeile = &z;
        BMRecord r = art.typ == Art::VER ? BMRecord{} : ImportVorgabe(art.typ);
        r.SetTyp(art.typ);
        r.SetName(z.Wert("Name"));
        r.SetKA(z.Wert("KA"));
        if (art.typ == Art::VER) {
            r.SetSKA(255);
            r.SetSKB(255);
            r.SetKB(r.KA());
        }
        if (art.kopf.kb)
            r.SetKB(z.Wert("KB"));
        if (art.kopf.kpC)
            r.SetText(BM::Dtr::KpC, z.Wert("KpC"));
        if (art.kopf.bibLesen)
            r.SetBib(z.Wert("Bib"));
        if (art.kopf.ska)
            r.SetSKA(Schalter("SKA"));
        if (art.kopf.skb)
            r.SetSKB(Schalter("SKB"));
        r.SetZei1(Raster("Zei1", r.Zei1()));
        r.SetSpa1(Raster("Spa1", r.Spa1()));
        r.SetZei2(Raster("Zei2", r.Zei2()));
        r.SetSpa2(Raster("Spa2", r.Spa2()));
        r.SetRi(z.Wert("Ri").empty() ? 0 : 1);
        for (const auto& f : art.felder)
            Feld(r, f);
        return r;
    }

private:
    void Warnung(std::string_view key, const std::string& wert)
    {
        InfoAusgeben("Warnung Textnetz Zeile " + std::to_string(nummer) + ": " + std::string(key) +
                     "=" + wert + " nicht lesbar, Vorgabe gilt");
    }
    // A whole decimal number; a number outside lo..hi ends the reading.
    std::optional<int64_t> Ganz(std::string_view key, int64_t lo, int64_t hi)
    {
        const std::string wert = zeile->Wert(key);
        if (wert.empty())
            return std::nullopt;
        const char* a = wert.data() + (wert[0] == '+' ? 1 : 0);
        int64_t v = 0;
        const auto [p, ec] = std::from_chars(a, wert.data() + wert.size(), v);
        const bool ganz = p == wert.data() + wert.size();
        if (ec == std::errc::result_out_of_range || (ec == std::errc() && ganz && (v < lo || v > hi)))
            throw Lesefehler("Wert zu gro\xDF ", std::string(key) + "=" + wert);
        if (ec != std::errc() || !ganz) {
            Warnung(key, wert);
            return std::nullopt;
        }
        return v;
    }
    std::optional<float> Reell(std::string_view key)
    {
        const std::string wert = zeile->Wert(key);
        if (wert.empty())
            return std::nullopt;
        const char* a = wert.data() + (wert[0] == '+' ? 1 : 0);
        double v = 0;
        const auto [p, ec] = std::from_chars(a, wert.data() + wert.size(), v);
        if (ec != std::errc() || p != wert.data() + wert.size() || !std::isfinite(float(v))) {
            Warnung(key, wert);
            return std::nullopt;
        }
        return float(v);
    }
    uint8_t Schalter(std::string_view key)
    {
        if (zeile->Wert(key).empty())
            return 255;
        return uint8_t(Ganz(key, 0, 255).value_or(0));
    }
    int16_t Raster(std::string_view key, int16_t vorgabe)
    {
        return int16_t(Ganz(key, INT16_MIN, INT16_MAX).value_or(vorgabe));
    }
    void Feld(BMRecord& r, const textnetz::Feld& f)
    {
        switch (f.form) {
        case Form::Marke: r.SetU8(f.at, zeile->Wert(f.key).empty() ? 0 : 1); return;
        case Form::Erdung: {
            const bool os = !zeile->Wert("ErdungOS").empty();
            const bool us = !zeile->Wert("ErdungUS").empty();
            if (os || us)
                r.SetU8(f.at, os && us ? 2 : os ? 0 : 1);
            return;
        }
        case Form::KpTyp: {
            std::string typ = zeile->Wert(f.key);
            for (char& c : typ)
                c = char(std::toupper(uint8_t(c)));
            if (typ == "SLACK")
                r.SetU8(f.at, 2);
            else if (typ == "GENKP")
                r.SetU8(f.at, 1);
            return;
        }
        case Form::Byte: {
            const auto v = Ganz(f.key, 0, 255);
            if (v)
                r.SetU8(f.at, uint8_t(*v));
            else if (f.vorgabe)
                r.SetU8(f.at, uint8_t(*f.vorgabe));
            return;
        }
        case Form::Real: {
            const auto v = Reell(f.key);
            if (v)
                r.SetF32(f.at, *v);
            else if (f.vorgabe)
                r.SetF32(f.at, *f.vorgabe);
            return;
        }
        }
    }

    int32_t nummer;
    const Zeile* zeile = nullptr;
};

Zeile Zerlegen(std::string text)
{
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    if (text.size() > kZeilenLaenge)
        text.resize(kZeilenLaenge);
    return Zeile{forms::SplitCommaText(text)};
}

const textnetz::Art* ArtVon(const std::string& typ)
{
    for (const auto& art : textnetz::Arten())
        if (art.name == typ)
            return &art;
    return nullptr;
}

} // namespace

bool TListPlan::TextNetzSchreiben(const fs::path& pfad)
{
    if (os::PathExists(pfad) && ::access(pfad.c_str(), W_OK) != 0) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 39, pfad.string());
        return false;
    }
    Schreiber s;
    for (const auto& art : textnetz::Arten())
        for (auto& e : mElemente)
            if (GehoertZu(e->Rec.Typ(), art))
                s.Element(*e, art);
    if (os::WriteFileAtomic(pfad, s.text) != 0) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 39, pfad.string());
        return false;
    }
    return true;
}

bool TListPlan::TextNetzLesen(const fs::path& pfad)
{
    std::ifstream in(pfad, std::ios::binary);
    if (!os::PathExists(pfad) || !in)
        return false;
    std::string text;
    std::getline(in, text);
    const Zeile info = Zerlegen(text);
    if (info.Wert("Typ") != "Info" || info.Wert("Kennung") != "QZV32_TextFileFormat" ||
        info.Wert("TextFileVersion") != "1") {
        MeldungAusgeben("Kein aktuelles QZV32-Textfileformat in : " + pfad.string(),
                        kMeldungBestaetigung, forms::Btn::OK, 0, 0, "");
        return false;
    }
    std::vector<std::unique_ptr<TBetriebsmittel>> neu;
    bool gelesen = false;
    int32_t nummer = 1;
    try {
        while (std::getline(in, text)) {
            ++nummer;
            const Zeile z = Zerlegen(text);
            if (z.items.empty())
                continue;
            gelesen = true;
            const auto* art = ArtVon(z.Wert("Typ"));
            if (!art)
                continue;
            // The writer ends every line; a last element line without its
            // end was cut off (a file copied or written only in part).
            if (in.eof())
                throw Lesefehler("zu wenige Werte", "");
            if (auto bm = NeuesBetriebsmittel(Leser(nummer).Element(z, *art)))
                neu.push_back(std::move(bm));
        }
    } catch (const Lesefehler& fehler) {
        MeldungAusgeben("Textnetz Zeile " + std::to_string(nummer) + ": " + fehler.art,
                        kMeldungFehler, forms::Btn::OK, 0, 0, fehler.what());
        return false;
    }
    for (auto& bm : neu)
        AddBM(std::move(bm));
    PlanNormieren(true);
    Knotenliste_Neu(AnzahlKnoten);
    return gelesen;
}
