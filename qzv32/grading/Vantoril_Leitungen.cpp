// Strand lines from the network plan: the line marked last in the plan is
// taken into a strand line or the memory line, or joined with one in
// series or in parallel (a fictive line); the memory line is joined with a
// strand line; deleting a strand line releases the grading marks of its
// plan lines; the structure test checks the chain of stations.
#include "qzv32/grading/Vantoril_Dialog.h"
#include "qzv32/grading/Vantoril_Saetze.h"

#include "qzv32/model/BMRecord.h"
#include "qzv32/model/Bm_class.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/LTG_Zus_fassen.h"
#include "qzv32/shell/Optionen.h"
#include "qzv32/shell/fenster.h"

#include <complex>
#include <optional>

namespace {

using vantoril::Box;
using vantoril::GleicherName;
using Komplex = std::complex<long double>;

constexpr size_t kNamensLaenge = 16;

// Station names: "equal" ignores the case of ASCII letters.
bool Gleich(std::string_view a, std::string_view b)
{
    return GleicherName(a, b);
}

void Warnung(std::string_view text)
{
    Box(forms::BoxKind::Warning, text);
}

void Hinweis(std::string_view text)
{
    Box(forms::BoxKind::Information, text);
}

Komplex Impedanz(const TStaffelLeitung& l)
{
    return {l.RL, l.XL};
}

void ImpedanzSetzen(TStaffelLeitung& l, Komplex z)
{
    l.RL = float(z.real());
    l.XL = float(z.imag());
}

// How a line with stations a-b and impedance z joins a strand line.
struct Partner {
    std::string a, b;
    Komplex z;
    std::string name;
};

void FiktivBenennen(TStaffelLeitung& l)
{
    const std::string fiktiv = Optionen.FiktiveLeitung.substr(0, kNamensLaenge);
    l.NameLTG = fiktiv;
    l.NameBib = fiktiv;
}

// The first of the plan line's joins that fits; the record is the copy
// to change. False when none fits.
bool PlanVerbinden(TStaffelLeitung& l, const Partner& p)
{
    const std::string da = l.KPA, db = l.KPB;
    std::optional<std::pair<const char*, std::pair<std::string, std::string>>> fall;
    bool parallel = false;
    if (Gleich(p.b, da) && !Gleich(p.a, db))
        fall = {{"Reihenschaltung LQZV-> LSCH ", {p.a, db}}};
    else if (Gleich(db, p.a) && !Gleich(da, p.b))
        fall = {{"Reihenschaltung LSCH ->LQZV", {da, p.b}}};
    else if (Gleich(db, p.b) && !Gleich(da, p.a))
        fall = {{"Reihenschaltung LausQZV ->LSchutz", {p.a, da}}};
    else if (Gleich(da, p.a) && !Gleich(db, p.b))
        fall = {{"Reihenschaltung LausQZV ->LSchutz", {p.b, db}}};
    else if ((Gleich(da, p.a) && Gleich(db, p.b)) || (Gleich(da, p.b) && Gleich(db, p.a))) {
        fall = {{"Parallelschaltung LSCH II LQZV ", {p.a, p.b}}};
        parallel = true;
    }
    if (!fall)
        return false;
    Hinweis(fall->first);
    l.KPA = fall->second.first;
    l.KPB = fall->second.second;
    ImpedanzSetzen(l, parallel ? Parallelschaltung(Impedanz(l), p.z) : Impedanz(l) + p.z);
    l.AUS += (parallel ? "//" : "--") + p.name;
    FiktivBenennen(l);
    return true;
}

// The memory line's joins: series at either end or parallel.
bool SpeicherVerbinden(TStaffelLeitung& l, const TStaffelLeitung& m)
{
    const std::string da = l.KPA, db = l.KPB;
    const std::string& ma = m.KPA;
    const std::string& mb = m.KPB;
    bool parallel = false;
    if (Gleich(mb, da) && !Gleich(ma, db)) {
        Hinweis("Reihenschaltung LQZV-> LSCH ");
        l.KPA = ma;
    } else if (Gleich(db, ma) && !Gleich(da, mb)) {
        Hinweis("Reihenschaltung LSCH ->LQZV");
        l.KPB = mb;
    } else if ((Gleich(da, ma) && Gleich(db, mb)) || (Gleich(da, mb) && Gleich(db, ma))) {
        Hinweis("Parallelschaltung LSCH II LQZV ");
        l.KPA = ma;
        l.KPB = mb;
        parallel = true;
    } else {
        return false;
    }
    ImpedanzSetzen(l, parallel ? Parallelschaltung(Impedanz(l), Impedanz(m)) : Impedanz(l) + Impedanz(m));
    l.AUS += (parallel ? "//" : "--") + m.AUS;
    FiktivBenennen(l);
    return true;
}

uint8_t StatusNachBetrag(const TStaffelLeitung& l, uint8_t klein, uint8_t gross)
{
    return std::abs(Impedanz(l)) >= 1.0L ? gross : klein;
}

// Two station names that are both given and differ.
bool PassenNicht(std::string_view a, std::string_view b)
{
    return !a.empty() && !b.empty() && !Gleich(a, b);
}

} // namespace

void TVantoril_Dialog::ZeigerNormal()
{
    PlanEingabeZuruecksetzen();
    if (PlanNeuZeichnen)
        PlanNeuZeichnen();
}

void TVantoril_Dialog::LeitungHolen(TStaffelLeitung& Ltg)
{
    TBetriebsmittel* bm = MarkierteLeitung();
    if (!bm)
        return;
    LeitungInit(Ltg);
    bm->StaffelMarke = 1;
    ZeigerNormal();
    const BibRecord typ = TypProKm(*bm);
    Ltg.KPA = bm->Rec.KA();
    Ltg.KPB = bm->Rec.KB();
    Ltg.NameLTG = bm->Rec.Name();
    Ltg.NameBib = bm->Rec.Bib();
    Ltg.Anz = Systeme(*bm);
    Ltg.linkm = bm->Rec.F32(BM::Ltg::L);
    Ltg.RBib = typ.Wert("R1");
    Ltg.XBib = typ.Wert("X1");
    Ltg.RL = Ltg.RBib * Ltg.linkm / float(Ltg.Anz);
    Ltg.XL = Ltg.XBib * Ltg.linkm / float(Ltg.Anz);
    Ltg.AUS = Ltg.NameLTG;
    Ltg.Status = StatusNachBetrag(Ltg, 1, 2);
}

void TVantoril_Dialog::LeitungKombinieren(TStaffelLeitung& Ltg)
{
    TBetriebsmittel* bm = MarkierteLeitung();
    if (!bm)
        return;
    TStaffelLeitung kopie = Ltg;
    if (!PlanVerbinden(kopie, {bm->Rec.KA(), bm->Rec.KB(), LeitungsImpedanz(*bm), bm->Rec.Name()})) {
        Warnung("Gew\xE4hlte LTG pa\xDFt nicht ");
        return;
    }
    Ltg = kopie;
    bm->StaffelMarke = 1;
    ZeigerNormal();
    Ltg.Status = StatusNachBetrag(Ltg, 3, 4);
}

bool TVantoril_Dialog::LeitungMitMKombinieren(TStaffelLeitung& Ltg)
{
    if (std::abs(Impedanz(Ltg5)) < 1e-6L) {
        Warnung("L5 mu\xDF gew\xE4hlt sein");
        return true;
    }
    TStaffelLeitung kopie = Ltg;
    if (!SpeicherVerbinden(kopie, Ltg5)) {
        Warnung("Gew\xE4hlte LTG pa\xDFt nicht ");
        return true;
    }
    Ltg = kopie;
    Ltg.Status = StatusNachBetrag(Ltg, 3, 4);
    return false;
}

void TVantoril_Dialog::LeitungMark_Aus(const TStaffelLeitung& Ltg)
{
    for (int32_t i = 0; i < PlanListe.Count(); ++i) {
        TBetriebsmittel& bm = *PlanListe.GetBM(i);
        if (bm.Rec.Typ() == Art::LTG && NameImAnzeigenamen(Ltg.AUS, bm.Rec.Name()))
            bm.StaffelMarke = 0;
    }
    ZeigerNormal();
}

void TVantoril_Dialog::BTN_LTGClick(int n)
{
    LeitungHolen(Leitung(n));
    if (n <= 4)
        Ltg[size_t(n)].Fiktiv.SetChecked(false);
    DatenInLtgGrid();
}

void TVantoril_Dialog::BTN_L_fiktivClick(int n)
{
    LeitungKombinieren(Leitung(n));
    if (n <= 2)
        Info[size_t(n - 1)].Text = Leitung(n).AUS;
    if (n <= 4)
        Ltg[size_t(n)].Fiktiv.SetChecked(true);
    DatenInLtgGrid();
}

void TVantoril_Dialog::Btn_DEL_LClick(int n)
{
    LeitungMark_Aus(Leitung(n));
    LeitungInit(Leitung(n));
    if (n <= 4)
        Ltg[size_t(n)].Fiktiv.SetChecked(false);
    DatenInLtgGrid();
}

void TVantoril_Dialog::BTN_LmitL5Click(int n)
{
    const bool nichts = LeitungMitMKombinieren(Leitung(n));
    Ltg[size_t(n)].Fiktiv.SetChecked(!nichts);
    DatenInLtgGrid();
}

void TVantoril_Dialog::BTN_SDtrukturtestClick()
{
    bool ok = true;
    if (PassenNicht(Ltg1.KPB, Ltg2.KPA)) {
        Hinweis("KB von LTG 1- und KA von LTG 2 passen nicht zusammen");
        ok = false;
    }
    if (PassenNicht(Ltg2.KPB, Ltg3.KPA)) {
        Hinweis("KB von LTG 2 und KA von LTG 3 passen nicht zusammen");
        ok = false;
    }
    if (PassenNicht(Ltg3.KPB, Ltg4.KPA)) {
        Hinweis("KB von LTG 3 und KA von LTG4 passen nicht zusammen, KA und KB von LTG4 werden "
             "getauscht");
        std::swap(Ltg4.KPA, Ltg4.KPB);
        if (!Ltg3.KPB.empty() && !Ltg4.KPA.empty())
            ok = ok && Gleich(Ltg3.KPB, Ltg4.KPA);
    }
    if (!ok)
        Hinweis("Eventuell sind Knotennamen vertaucht (Rechnung aber m\xF6glich)");
    DatenInLtgGrid();
}
