// The main program's network text file: one line per element, its kind tag
// first, then its values by position. The elements of a kind stand in
// consecutive grid columns. A file that cannot be read whole adds nothing;
// every unreadable number that keeps its default is reported.
#include "qzv32/model/ListePlan.h"

#include "platform/forms/CommaText.h"
#include "platform/forms/MessageBox.h"
#include "qzv32/model/Bm_Arten.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ImportVorgaben.h"
#include "qzv32/model/Text_Lib.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <stdexcept>
#include <strings.h>

namespace {

constexpr const char* kKopf = "TListPlan.NEReadTXT_ZOLVEX_TXT";

struct Lesefehler : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Zeile {
public:
    Zeile(std::vector<std::string> items, int32_t nummer, BMRecord& rec)
        : items(std::move(items)), nummer(nummer), r(rec)
    {
    }

    size_t Anzahl() const { return items.size(); }
    void Mindestens(size_t n) const
    {
        if (items.size() < n)
            throw Lesefehler("zu wenige Werte");
    }
    const std::string& Item(size_t i) const { return items[i]; }
    void Text(size_t i, size_t at) { r.SetText(at, items[i]); }
    bool Ja(size_t i) const { return IstJa(items[i]); }
    void Schalter(size_t i, size_t at) { r.SetU8(at, Ja(i) ? 1 : 0); }
    void Reell(size_t i, size_t at)
    {
        double v = 0;
        const std::string& w = items[i];
        const char* a = w.data() + (!w.empty() && w[0] == '+' ? 1 : 0);
        const auto [p, ec] = std::from_chars(a, w.data() + w.size(), v);
        if (ec == std::errc() && p == w.data() + w.size() && std::isfinite(float(v)))
            r.SetF32(at, float(v));
        else
            Warnung(i);
    }
    void Byte(size_t i, size_t at)
    {
        int64_t v = 0;
        const std::string& w = items[i];
        const auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (ec == std::errc() && p == w.data() + w.size() && v >= 0 && v <= 255)
            r.SetU8(at, uint8_t(v));
        else if (ec == std::errc() && p == w.data() + w.size())
            throw Lesefehler("Wert zu gro\xDF: " + w);
        else
            Warnung(i);
    }

private:
    void Warnung(size_t i)
    {
        InfoAusgeben("Warnung Netztext Zeile " + std::to_string(nummer) + " Wert " +
                     std::to_string(i) + ": " + items[i] + " nicht lesbar, Vorgabe gilt");
    }

    std::vector<std::string> items;
    int32_t nummer;
    BMRecord& r;
};

void Erdung(Zeile& z, size_t oben, size_t at, BMRecord& r)
{
    if (z.Ja(oben))
        r.SetU8(at, 0);
    if (z.Ja(oben + 1))
        r.SetU8(at, z.Ja(oben) ? 2 : 1);
}

void Tra(Zeile& z, BMRecord& r)
{
    namespace T = BM::Tra;
    z.Mindestens(16);
    z.Text(1, 9), z.Text(2, 26), z.Text(3, 43), z.Text(4, 60);
    z.Reell(5, T::UnKA), z.Reell(6, T::UnKB), z.Reell(7, T::Id);
    Erdung(z, 8, T::Erdung, r);
    z.Reell(10, T::RMEOS), z.Reell(11, T::XMEOS), z.Reell(12, T::RMEUS), z.Reell(13, T::XMEUS);
    z.Schalter(14, 77), z.Schalter(15, 78);
    if (z.Anzahl() == 17)
        z.Reell(16, T::KKorr);
}

void Dtr(Zeile& z, BMRecord& r)
{
    namespace D = BM::Dtr;
    z.Mindestens(18);
    z.Text(1, 9), z.Text(2, 26), z.Text(3, 43), z.Text(4, D::KpC), z.Text(5, 60);
    z.Reell(6, D::UnKA), z.Reell(7, D::UnKB), z.Reell(8, D::UnKC), z.Reell(9, D::Id);
    Erdung(z, 10, D::Erdung, r);
    z.Reell(12, D::RMEOS), z.Reell(13, D::XMEOS), z.Reell(14, D::RMEUS), z.Reell(15, D::XMEUS);
    z.Schalter(16, 77), z.Schalter(17, 78);
    // Each correction factor is taken only from a line that ends with it.
    const std::array<size_t, 3> kkorr{D::KKorr1, D::KKorr2, D::KKorr3};
    for (size_t i = 18; i <= 20; ++i)
        if (z.Anzahl() == i + 1)
            z.Reell(i, kkorr[i - 18]);
}

void Ltg(Zeile& z, BMRecord&)
{
    z.Mindestens(8);
    z.Text(1, 9), z.Text(2, 26), z.Text(3, 43), z.Text(4, 60);
    z.Reell(5, BM::Ltg::L), z.Byte(6, BM::Ltg::Anzahl), z.Reell(7, BM::Ltg::Id);
    if (z.Anzahl() >= 9)
        z.Schalter(8, 77);
    if (z.Anzahl() == 10)
        z.Schalter(9, 78);
}

void Dro(Zeile& z, BMRecord&)
{
    z.Mindestens(8);
    z.Text(1, 9), z.Text(2, 26), z.Text(3, 43), z.Text(4, 60);
    z.Reell(5, BM::Dro::Id), z.Schalter(6, 77), z.Schalter(7, 78);
}

void Ntz(Zeile& z, BMRecord& r)
{
    namespace N = BM::Ntz;
    z.Mindestens(9);
    z.Text(0, 9), z.Text(1, 26);
    r.SetKB(""), r.SetBib("");
    z.Reell(5, N::Sk2NTZ), z.Reell(6, N::UnNTZ), z.Reell(7, N::R1X1NTZ), z.Schalter(8, N::SPENTZ);
    if (z.Ja(8) && (z.Anzahl() == 11 || z.Anzahl() == 12))
        z.Reell(9, N::R0R1NTZ), z.Reell(10, N::X0X1NTZ);
    if (z.Anzahl() == 12)
        z.Schalter(11, 77);
}

void Ktn(Zeile& z, BMRecord& r)
{
    namespace K = BM::Ktn;
    z.Mindestens(14);
    z.Text(1, 9), z.Text(2, 26), z.Text(2, 43);
    r.SetBib(" ");
    const std::string& typ = z.Item(5);
    r.SetU8(K::KpTyp, strcasecmp(typ.c_str(), "SLACKKP") == 0 ? 2
                      : strcasecmp(typ.c_str(), "GENKP") == 0 ? 1
                                                               : 0);
    for (size_t i = 6; i <= 13; ++i)
        z.Reell(i, K::USlack + 4 * (i - 6));
}

void Dam(Zeile& z, BMRecord& r)
{
    z.Mindestens(6);
    z.Text(1, 9), z.Text(2, 26), z.Text(4, 60), z.Schalter(5, 77);
    r.SetKB("");
}

void Gen(Zeile& z, BMRecord& r)
{
    z.Mindestens(9);
    z.Text(1, 9), z.Text(2, 26), z.Text(4, 60);
    r.SetKB("");
    z.Schalter(5, BM::Gen::Gen_geerdet);
    if (z.Ja(5))
        z.Reell(6, BM::Gen::RMEGen), z.Reell(7, BM::Gen::XMEGen);
    z.Schalter(8, 77);
    r.SetU8(BM::Gen::ZGModell, 0);
}

struct Leser {
    const char* tag;
    uint8_t art;
    void (*lesen)(Zeile&, BMRecord&);
};

constexpr std::array<Leser, 8> kLeser{{{"LTG", Art::LTG, Ltg},
                                       {"TRA", Art::TRA, Tra},
                                       {"NTZ", Art::NTZ, Ntz},
                                       {"KTN", Art::KTN, Ktn},
                                       {"DAM", Art::DAM, Dam},
                                       {"GEN", Art::GEN, Gen},
                                       {"DRO", Art::DRO, Dro},
                                       {"DTR", Art::DTR, Dtr}}};

} // namespace

bool TListPlan::NEReadTXT_ZOLVEX_TXT(const std::filesystem::path& pfad)
{
    MeldungAusgeben(kKopf, kMeldungInfo, 0, 0, 1, "");
    std::ifstream in(pfad, std::ios::binary);
    if (!in) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 5, pfad.string());
        return false;
    }
    std::vector<std::unique_ptr<TBetriebsmittel>> neu;
    std::map<uint8_t, int32_t> spalten; // lines and reactors share one counter
    uint8_t letzte = Art::AUS;
    int32_t nummer = 0;
    bool ok = true;
    std::string tag;
    try {
        for (std::string text; std::getline(in, text);) {
            ++nummer;
            auto items = forms::SplitCommaText(text);
            letzte = Art::AUS;
            tag = items.empty() ? "" : items[0];
            if (items.size() <= 3)
                continue;
            for (const Leser& l : kLeser) {
                if (strcasecmp(tag.c_str(), l.tag) != 0)
                    continue;
                letzte = l.art;
                BMRecord rec = ImportVorgabe(l.art);
                const int32_t spalte = rec.Spa1() + spalten[l.art == Art::DRO ? Art::LTG : l.art]++;
                if (spalte > INT16_MAX)
                    throw Lesefehler("Spalte zu gro\xDF");
                rec.SetSpa1(int16_t(spalte));
                rec.SetSpa2(int16_t(spalte));
                Zeile z(std::move(items), nummer, rec);
                l.lesen(z, rec);
                if (auto bm = NeuesBetriebsmittel(rec))
                    neu.push_back(std::move(bm));
                break;
            }
        }
        if (in.bad())
            throw Lesefehler("Lesefehler");
    } catch (const Lesefehler& fehler) {
        MeldungAusgeben("TListPlan.NEReadTXT_ZOLVEX", kMeldungFehler, forms::Btn::OK, 0, 6,
                        tag + " (Zeile " + std::to_string(nummer) + ": " + fehler.what() + ")");
        neu.clear();
        ok = false;
    }
    for (auto& bm : neu)
        AddBM(std::move(bm));
    PlanNormieren(true);
    Knotenliste_Neu(AnzahlKnoten);
    MeldungAusgeben(kKopf, kMeldungInfo, 0, 0, 2, ArtName(letzte));
    return ok;
}
