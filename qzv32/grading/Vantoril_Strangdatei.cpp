// The strand file: one strand of the grading dialog (its lines and relays,
// the calculation rule, the remarks and the transformer choices) as a text
// file of name=value records, one record a line in comma-text form, each
// ended by CR LF. The first entry of a record, Typ, tells its kind.
#include "qzv32/grading/Vantoril_Dialog.h"

#include "platform/forms/CommaText.h"
#include "platform/forms/TextEditor.h"
#include "platform/os/Files.h"
#include "platform/os/NumberFormat.h"
#include "qzv32/model/BMRecord.h"
#include "qzv32/model/Bm_class.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/Text_Lib.h"
#include "qzv32/shell/Optionen.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

using Eintraege = std::vector<std::string>;

constexpr std::string_view kFilter = "Staffelfile|*.ssg";
constexpr size_t kNamensLaenge = 16;

// A number with at least `min` and at most `max` decimals.
std::string Dezimal(double wert, int min, int max)
{
    std::string text = os::FormatNumberC(wert, max);
    const size_t punkt = text.find('.');
    if (punkt == std::string::npos)
        return text;
    while (text.size() > punkt + 1 + size_t(min) && text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

std::string Ganz(int32_t wert)
{
    return std::to_string(wert);
}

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

// The value of the first entry named `name` (any case); empty when missing.
std::string Wert(const Eintraege& e, std::string_view name)
{
    for (const std::string& eintrag : e) {
        const size_t gleich = eintrag.find('=');
        if (gleich != std::string::npos && GleicherName(std::string_view(eintrag).substr(0, gleich), name))
            return eintrag.substr(gleich + 1);
    }
    return {};
}

std::optional<int32_t> Ganzzahl(std::string_view text)
{
    constexpr int32_t kKeine = INT32_MIN;
    const int32_t wert = TextZuIntDef(text, kKeine);
    if (wert == kKeine && TextZuIntDef(text, 0) == 0)
        return std::nullopt;
    return wert;
}

// The tolerant conversion into a float; the current value when it fails
// or the number lies beyond a float's range.
void Tolerant(const std::string& text, float& wert)
{
    long double v = 0;
    if (!text.empty() && StrZuReal(text, v) && std::fabs(v) <= FLT_MAX)
        wert = float(v);
}
void Tolerant(const std::string& text, long double& wert)
{
    if (!text.empty())
        StrZuReal(text, wert);
}

// The conversion that takes the first comma as decimal point; stored only
// when it succeeds.
void MitKomma(const std::string& text, long double& wert)
{
    long double v = 0;
    int32_t fehler = 0;
    if (text.empty())
        return;
    TextZuExtended(text, v, fehler);
    if (fehler == 0)
        wert = v;
}

void GanzzahlWenn(const std::string& text, int32_t& wert)
{
    if (const auto v = Ganzzahl(text))
        wert = *v;
}

std::string Name16(const std::string& text, const std::string& bisher)
{
    return text.empty() ? bisher : text.substr(0, kNamensLaenge);
}

void Warnung(std::string_view was, int32_t wert, int32_t ersatz)
{
    InfoAusgeben("Warnung Staffelstrang: " + std::string(was) + " = " + std::to_string(wert)
                 + " ist ung\xFCltig, ersetzt durch " + std::to_string(ersatz));
}

// An index outside min..max becomes `ersatz`, with a protocol warning.
void Begrenzen(std::string_view was, int32_t& wert, int32_t min, int32_t max, int32_t ersatz)
{
    if (wert >= min && wert <= max)
        return;
    Warnung(was, wert, ersatz);
    wert = ersatz;
}

void Eintrag(Eintraege& e, std::string_view name, const std::string& wert)
{
    e.push_back(std::string(name) + "=" + wert);
}

std::string Zeile(const Eintraege& e)
{
    return forms::JoinCommaText(e) + "\r\n";
}

// The relay keys of one end ("RA" or "RB") of a line record.
void RelaisSchreiben(Eintraege& e, std::string_view ende, const TStaffelRelais& r)
{
    const std::string p(ende);
    if (r.MitRL)
        Eintrag(e, p + "MitRL", "1");
    Eintrag(e, p + "RLi", FormatFloat("#0.00", r.RLi));
    const long double t[5] = {r.T1, r.T2, r.T3, r.T4, r.T5};
    for (int i = 0; i < 5; ++i)
        Eintrag(e, p + "T" + std::to_string(i + 1), FormatFloat("#0.00", t[i]));
    Eintrag(e, p + "RiT4", Ganz(r.RiT4));
    Eintrag(e, p + "RiT5", Ganz(r.RiT5));
}

// Relay A is read with the tolerant conversion, relay B with the
// comma-accepting one; both read 1,5 as 1.5.
void RelaisLesen(const Eintraege& e, std::string_view ende, TStaffelRelais& r)
{
    const std::string p(ende);
    const bool a = ende == "RA";
    auto zahl = [&](const std::string& text, long double& wert) {
        a ? Tolerant(text, wert) : MitKomma(text, wert);
    };
    r.MitRL = Wert(e, p + "MitRL") == "1";
    zahl(Wert(e, p + "RLi"), r.RLi);
    long double* t[5] = {&r.T1, &r.T2, &r.T3, &r.T4, &r.T5};
    for (int i = 0; i < 5; ++i)
        zahl(Wert(e, p + "T" + std::to_string(i + 1)), *t[i]);
    GanzzahlWenn(Wert(e, p + "RiT4"), r.RiT4);
    GanzzahlWenn(Wert(e, p + "RiT5"), r.RiT5);
}

// The relays in the order of the REL record's keys: 1A 1B 2A 2B 3A 3B.
constexpr int kRelNr[6] = {0, 3, 1, 4, 2, 5};
std::string RelName(int r)
{
    return std::to_string(r % 3 + 1) + (r < 3 ? "A" : "B");
}

// The factors of relay end A (0) or B (1) per line: the flag's relay and
// the factor indices of TRechenvorschrift.
struct FaktorGruppe {
    int Relais, Erster, Anzahl;
};
constexpr FaktorGruppe kGruppen[2][3] = {{{0, 0, 6}, {1, 6, 5}, {2, 11, 3}},
                                         {{3, 14, 3}, {4, 17, 5}, {5, 22, 6}}};

std::vector<Eintraege> Datensaetze(std::string_view text)
{
    std::vector<Eintraege> saetze;
    size_t anfang = 0;
    while (anfang < text.size()) {
        size_t ende = text.find('\n', anfang);
        if (ende == std::string_view::npos)
            ende = text.size();
        std::string_view zeile = text.substr(anfang, ende - anfang);
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.remove_suffix(1);
        saetze.push_back(forms::SplitCommaText(zeile));
        anfang = ende + 1;
    }
    return saetze;
}

std::string Typ(const Eintraege& e)
{
    return Wert(e, "Typ");
}

// The line number of a record "LTGn" or "LnAus" (n 1..4), else 0.
int LeitungsNr(const std::string& typ, std::string_view vorne, std::string_view hinten)
{
    if (typ.size() != vorne.size() + 1 + hinten.size() || typ.compare(0, vorne.size(), vorne) != 0
        || typ.compare(vorne.size() + 1, hinten.size(), hinten) != 0)
        return 0;
    const char n = typ[vorne.size()];
    return n >= '1' && n <= '4' ? n - '0' : 0;
}

} // namespace

bool NameImAnzeigenamen(std::string_view AUS, std::string_view Name)
{
    if (Name.empty())
        return false;
    size_t anfang = 0;
    while (anfang <= AUS.size()) {
        size_t ende = std::min(AUS.find("--", anfang), AUS.find("//", anfang));
        if (ende == std::string_view::npos)
            ende = AUS.size();
        if (GleicherName(AUS.substr(anfang, ende - anfang), Name))
            return true;
        anfang = ende + 2;
    }
    return false;
}

void StrangImPlanMarkieren(TListPlan& Plan)
{
    if (Plan.Count() <= 3)
        return;
    for (int32_t i = 0; i < Plan.Count(); ++i) {
        TBetriebsmittel& bm = *Plan.GetBM(i);
        if (bm.Rec.Typ() != Art::LTG)
            continue;
        for (int n = 1; n <= 4; ++n)
            if (NameImAnzeigenamen(Leitung(n).AUS, bm.Rec.Name()))
                bm.StaffelMarke = 2;
    }
}

bool TVantoril_Dialog::StrangLeitungSchreiben(const TStaffelLeitung& Ltg, std::string_view Typ,
                                              bool Fiktiv, std::vector<std::string>& e)
{
    e.clear();
    if (Ltg.Status == 0)
        return false;
    Eintrag(e, "Typ", std::string(Typ));
    Eintrag(e, "KPA", Ltg.KPA);
    Eintrag(e, "KPB", Ltg.KPB);
    Eintrag(e, "NameLTG", Ltg.NameLTG);
    Eintrag(e, "NameBib", Ltg.NameBib);
    const std::pair<const char*, float> reelle[] = {
        {"RL", Ltg.RL}, {"XL", Ltg.XL}, {"RBib", Ltg.RBib}, {"XBib", Ltg.XBib}, {"linkm", Ltg.linkm}};
    for (const auto& [name, wert] : reelle)
        if (wert > 0)
            Eintrag(e, name, Dezimal(wert, 1, 5));
    if (Ltg.Anz > 0)
        Eintrag(e, "Anz", Ganz(Ltg.Anz));
    if (Ltg.WEA > 0 && Ltg.WEA < 1)
        Eintrag(e, "WEA", Dezimal(Ltg.WEA, 1, 2));
    if (Fiktiv)
        Eintrag(e, "FIKTIV", "1");
    RelaisSchreiben(e, "RA", Ltg.RelaisA);
    RelaisSchreiben(e, "RB", Ltg.RelaisB);
    return true;
}

std::string TVantoril_Dialog::StrangDateiSchreiben(double Jetzt) const
{
    std::string text;
    const double tag = std::floor(Jetzt);
    text += Zeile({"Typ=Info0", "SchutzVersion=" + Ganz(kSchutzVersion),
                   "Datum=" + Ganz(int32_t(tag)), "Zeit=" + os::FormatC("%6.4f", Jetzt - tag),
                   "Bearbeiter=" + Strang.Bearbeiter});
    for (size_t i = 0; i < InfoText.size(); ++i)
        text += Zeile({"Typ=Info" + std::to_string(i + 1), "Text=" + InfoText[i]});
    for (int n = 1; n <= 4; ++n)
        text += Zeile({"Typ=L" + std::to_string(n) + "Aus", "AUS=" + Leitung(n).AUS});
    text += Zeile({"Typ=Erdung", "IeinA=" + Dezimal(Strang.IeinA, 2, 4),
                   "Wandler=" + Ganz(Strang.Wandler)});
    for (int ende = 0; ende < 2; ++ende) {
        Eintraege e{ende == 0 ? "Typ=STMA" : "Typ=STMB"};
        if (ende == 0) {
            Eintrag(e, "Name", Strang.MusterName);
            Eintrag(e, "Musterindex", Ganz(Strang.Musterindex));
        }
        for (const FaktorGruppe& g : kGruppen[ende]) {
            Eintrag(e, "BerR" + RelName(g.Relais), BerR[size_t(g.Relais)].Checked() ? "1" : "0");
            for (int i = g.Erster; i < g.Erster + g.Anzahl; ++i)
                Eintrag(e, TRechenvorschrift::FaktorName(i), Faktor[size_t(i)].Text);
        }
        text += Zeile(e);
    }
    for (int n = 1; n <= 4; ++n) {
        Eintraege e;
        if (StrangLeitungSchreiben(Leitung(n), "LTG" + std::to_string(n),
                                   Ltg[size_t(n)].Fiktiv.Checked(), e))
            text += Zeile(e);
    }
    Eintraege rel{"Typ=REL"};
    for (int r : kRelNr)
        Eintrag(rel, "RL" + RelName(r), Ganz(Relais(r).RelaisTyp));
    for (int r = 0; r < 6; ++r)
        Eintrag(rel, "WL" + RelName(r), Ganz(Relais(r).IWandlerIndex));
    for (int r : kRelNr)
        Eintrag(rel, "SpW" + RelName(r), Ganz(Relais(r).UWandlerIndex));
    for (int r = 0; r < 6; ++r)
        if (Relais(r).IWandlerIndex == 3)
            Eintrag(rel, "W" + RelName(r), Relais(r).FreierWandler);
    text += Zeile(rel);
    return text;
}

bool TVantoril_Dialog::StrangLeitungLesen(const std::vector<std::string>& e, TStaffelLeitung& L)
{
    L.KPA = Name16(Wert(e, "KPA"), L.KPA);
    L.KPB = Name16(Wert(e, "KPB"), L.KPB);
    L.NameLTG = Name16(Wert(e, "NameLTG"), L.NameLTG);
    L.NameBib = Name16(Wert(e, "NameBib"), L.NameBib);
    Tolerant(Wert(e, "RL"), L.RL);
    Tolerant(Wert(e, "XL"), L.XL);
    L.RBib = TextZuSingle(Wert(e, "RBib"), 0);
    L.XBib = TextZuSingle(Wert(e, "XBib"), 0);
    L.linkm = TextZuSingle(Wert(e, "linkm"), 0);
    L.Anz = TextZuGanzzahl(Wert(e, "Anz"), 0);
    // Without the whole type data the line is its own type: one system of
    // 1 km whose per-km values are the line's, so that RL = RBib·linkm/Anz.
    if (L.RBib <= 0 || L.XBib <= 0 || L.linkm <= 0 || L.Anz <= 0) {
        L.RBib = L.RL;
        L.XBib = L.XL;
        L.linkm = 1;
        L.Anz = 1;
    }
    L.WEA = TextZuSingle(Wert(e, "WEA"), 1.0L);
    const bool fiktiv = Wert(e, "FIKTIV") == "1";
    L.Status = fiktiv ? 4 : 2;
    RelaisLesen(e, "RA", L.RelaisA);
    RelaisLesen(e, "RB", L.RelaisB);
    return fiktiv;
}

void TVantoril_Dialog::StrangDateiLesen(std::string_view Text)
{
    const std::vector<Eintraege> saetze = Datensaetze(Text);
    // Remarks, date, time, version and editor.
    Strang.SchutzVersion = 0;
    for (const Eintraege& e : saetze) {
        const std::string typ = Typ(e);
        if (typ == "Info0") {
            if (const auto d = Ganzzahl(Wert(e, "Datum")))
                Strang.Datum = float(*d);
            Tolerant(Wert(e, "Zeit"), Strang.Zeit);
            Strang.SchutzVersion = Ganzzahl(Wert(e, "SchutzVersion")).value_or(0);
            Strang.Bearbeiter = Wert(e, "Bearbeiter");
        } else if (typ.size() == 5 && typ.compare(0, 4, "Info") == 0 && typ[4] >= '1'
                   && typ[4] <= '8') {
            InfoText[size_t(typ[4] - '1')] = Wert(e, "Text");
        }
    }
    for (const Eintraege& e : saetze)
        if (Typ(e) == "Erdung") {
            const std::string ein = Wert(e, "IeinA");
            long double v = 0;
            if (!ein.empty() && ZahlLesen(ein, v) == 0 && std::fabs(v) <= FLT_MAX)
                Strang.IeinA = float(v);
            if (Ganzzahl(Wert(e, "Wandler")) == 0)
                Strang.Wandler = 0;
        }
    // The pattern's name and number; a negative number, reported once, is 0.
    auto muster = [](const Eintraege& e, bool melden) {
        Strang.MusterName = Wert(e, "Name");
        if (Strang.MusterName.empty())
            Strang.MusterName = "???";
        Strang.Musterindex = Ganzzahl(Wert(e, "Musterindex")).value_or(0);
        if (melden)
            Begrenzen("Musterindex", Strang.Musterindex, 0, INT32_MAX, 0);
        Strang.Musterindex = std::max(Strang.Musterindex, 0);
    };
    for (const Eintraege& e : saetze)
        if (Typ(e) == "STMA")
            muster(e, true);
    TRechenvorschrift& regel = Strang.Rechenvorschrift;
    for (int r = 0; r < 6; ++r)
        regel.Berechnen(r) = false;
    for (const Eintraege& e : saetze) {
        const std::string typ = Typ(e);
        if (const int n = LeitungsNr(typ, "LTG", "")) {
            Ltg[size_t(n)].Fiktiv.SetChecked(StrangLeitungLesen(e, Leitung(n)));
        } else if (typ == "STMA" || typ == "STMB") {
            const int ende = typ == "STMA" ? 0 : 1;
            if (ende == 0)
                muster(e, false);
            for (const FaktorGruppe& g : kGruppen[ende]) {
                regel.Berechnen(g.Relais) = Wert(e, "BerR" + RelName(g.Relais)) == "1";
                for (int i = g.Erster; i < g.Erster + g.Anzahl; ++i)
                    regel.Faktor(i) = TextZuSingle(Wert(e, TRechenvorschrift::FaktorName(i)),
                                                   regel.Faktor(i));
            }
        } else if (typ == "REL") {
            for (int r = 0; r < 6; ++r) {
                TStaffelRelais& rel = Relais(r);
                const std::string name = RelName(r);
                const int32_t typ = rel.RelaisTyp, wandler = rel.IWandlerIndex;
                GanzzahlWenn(Wert(e, "RL" + name), rel.RelaisTyp);
                Begrenzen("RL" + name, rel.RelaisTyp, -1,
                          int32_t(forms::SplitCommaText(RelaisTypen).size()) - 1, typ);
                GanzzahlWenn(Wert(e, "WL" + name), rel.IWandlerIndex);
                Begrenzen("WL" + name, rel.IWandlerIndex, 0, 3, wandler);
                rel.UWandlerIndex =
                    TextZuGanzzahl(Wert(e, "SpW" + name), Optionen.StandardSpannWandler);
                Begrenzen("SpW" + name, rel.UWandlerIndex, 0, 3, Optionen.StandardSpannWandler);
                const std::string frei = Wert(e, "W" + name);
                if (rel.IWandlerIndex == 3 && !frei.empty())
                    rel.FreierWandler = frei;
            }
        }
    }
    // Directions outside forward, backward, undirected: t4 forward, t5
    // undirected.
    for (int n = 1; n <= 4; ++n)
        for (TStaffelRelais* r : {&Leitung(n).RelaisA, &Leitung(n).RelaisB}) {
            const std::string wo = "LTG" + std::to_string(n) + (r == &Leitung(n).RelaisA ? " A" : " B");
            Begrenzen("RiT4 " + wo, r->RiT4, 0, 2, 0);
            Begrenzen("RiT5 " + wo, r->RiT5, 0, 2, 2);
        }
    for (int n = 1; n <= 4; ++n)
        Leitung(n).AUS = Leitung(n).NameLTG;
    for (const Eintraege& e : saetze)
        if (const int n = LeitungsNr(Typ(e), "L", "Aus")) {
            const std::string aus = Wert(e, "AUS");
            if (!aus.empty())
                Leitung(n).AUS = aus;
        }
}

void TVantoril_Dialog::StaffelstrangspeichernClick()
{
    try {
        const auto wahl = forms::ExecuteSaveDialog(kFilter);
        if (!wahl)
            return;
        std::filesystem::path datei = wahl->FileName;
        if (!datei.has_extension())
            datei += ".ssg";
        if (os::WriteFileAtomic(datei, StrangDateiSchreiben(JetztAlsDatumszahl())) != 0)
            throw std::runtime_error("write");
    } catch (const std::exception&) {
        InfoAusgeben("Exeption in: StaffelStrangSpeichernClick");
    }
}

void TVantoril_Dialog::Staffelstrangladen1Click()
{
    try {
        Standards(false);
        if (const auto wahl = forms::ExecuteOpenDialog(kFilter)) {
            StrangDateiName = wahl->FileName.string();
            InfoAusgeben("Staffelstrangladen1Click (File_ok) File:" + StrangDateiName);
            std::ifstream in(wahl->FileName, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            if (!in)
                throw std::runtime_error("read");
            StrangDateiLesen(text.str());
            for (int r = 0; r < 6; ++r) {
                TStaffelLeitung& l = RelaisLeitung(r);
                (r < 3 ? l.BerechnenA : l.BerechnenB) = Strang.Rechenvorschrift.Berechnen(r);
            }
            DateninDialog();
            StrangImPlanMarkieren(PlanListe);
        }
    } catch (const std::exception&) {
        InfoAusgeben("Exeption in: Staffelstrangladen1Click-Pos1");
    }
    try {
        StatusPanel0 = StrangDateiName;
        Uegesamt_ausrechnen();
        Btn_Staffelmuster_setzen.Enabled = false;
        BtnUebernehmen.Enabled = false;
        Staffelplan_Erstellen();
    } catch (const std::exception&) {
        InfoAusgeben("Exeption in: Staffelstrangladen1Click-Pos2");
    }
}
