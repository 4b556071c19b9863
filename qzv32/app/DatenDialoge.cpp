// The plan's element dialogs as named controls: the shared controls of a
// data dialog (name, nodes, switches, type list with its library button)
// and the fields of its element kind on a page of their own.
#include "qzv32/app/DatenDialoge.h"

#include "qzv32/model/BibDlg.h"
#include "qzv32/model/DLGNotiz.h"
#include "qzv32/model/DatDlg.h"
#include "qzv32/model/DatDlgKnoten.h"
#include "qzv32/model/PQForm.h"

#include <string>

namespace {

using forms::gtk::Feld;
using forms::gtk::Formularseite;

// A number field of a data dialog, checked on leaving it.
Feld Zahl(TDatDlg& d, const char* name, const char* beschriftung, forms::TEdit& e)
{
    forms::TEdit* feld = &e;
    return Steuerfeld(name, beschriftung, feld, [&d, feld] { d.FTest(*feld); });
}

Formularseite Allgemein(TDatDlg& d)
{
    Formularseite s{"Allgemein", {}};
    auto& f = s.Felder;
    f.push_back(Steuerfeld("NEName", "Name:", &d.NEName));
    f.push_back(Steuerfeld("AKName", "Knoten A:", &d.AKName));
    if (d.EKName.Visible)
        f.push_back(Steuerfeld("EKName", "Knoten B:", &d.EKName));
    if (d.S1.Visible)
        f.push_back(Steuerfeld("S1", "", &d.S1));
    if (d.S2.Visible)
        f.push_back(Steuerfeld("S2", "", &d.S2, {}, false));
    if (d.BibKind) {
        f.push_back(Steuerfeld("BibList", "Typ:", &d.BibList));
        f.push_back(Knopffeld("BibBtn", "Bibliothek", [&d] { d.BibliothekClick(); }));
    }
    return s;
}

Formularseite Zweig(TDatDlg& d)
{
    Formularseite s{"Daten", {}};
    auto& f = s.Felder;
    if (auto* t = dynamic_cast<TDatDlgTra*>(&d)) {
        f = {Zahl(d, "Euak", "Netznennspannung A in kV:", t->Euak),
             Zahl(d, "Euek", "Netznennspannung B in kV:", t->Euek),
             Zahl(d, "Eidtra", "ID (Oberspannung) in kA:", t->Eidtra),
             Zahl(d, "EKTRA", "Korrekturfaktor (0.00: VDE):", t->EKTRA),
             Steuerfeld("CBo", "Erdung", &t->CBo, [t] { t->CBoClick(); }),
             Zahl(d, "EOR", "R OS in Ohm:", t->EOR), Zahl(d, "EOX", "X OS in Ohm:", t->EOX),
             Steuerfeld("CBU", "", &t->CBU, [t] { t->CBUClick(); }),
             Zahl(d, "EUR", "R US in Ohm:", t->EUR), Zahl(d, "EUX", "X US in Ohm:", t->EUX),
             Steuerfeld("RModell", "", &t->RModell)};
    } else if (auto* t = dynamic_cast<TDatDlgDTR*>(&d)) {
        f = {Steuerfeld("TKName", "Knoten C:", &t->TKName),
             Zahl(d, "Euak", "Nennspannung A in kV:", t->Euak), Zahl(d, "Euek", "Nennspannung B in kV:", t->Euek),
             Zahl(d, "EutK", "Nennspannung C in kV:", t->EutK), Zahl(d, "EidDTR", "ID in kA:", t->EidDTR),
             Steuerfeld("CBSPEOS", "Erdung", &t->CBSPEOS), Zahl(d, "ERMEOS", "R OS in Ohm:", t->ERMEOS),
             Zahl(d, "EXMEOS", "X OS in Ohm:", t->EXMEOS), Steuerfeld("CBSPEUS", "", &t->CBSPEUS),
             Zahl(d, "ERMEUS", "R US in Ohm:", t->ERMEUS), Zahl(d, "EXMEUS", "X US in Ohm:", t->EXMEUS),
             Steuerfeld("RModell", "", &t->RModell)};
    } else if (auto* l = dynamic_cast<TDatDlgLtg*>(&d)) {
        f = {Zahl(d, "Elltg", "L\xE4nge in km:", l->Elltg), Zahl(d, "Eidltg", "ID in kA:", l->Eidltg),
             Zahl(d, "Eanzpltg", "Anzahl paralleler Systeme:", l->Eanzpltg),
             Steuerfeld("RModell", "", &l->RModell), Steuerfeld("RGLTGFlag", "", &l->RGLTGFlag, {}, false)};
    } else if (auto* r = dynamic_cast<TDatDlgDro*>(&d)) {
        f = {Zahl(d, "Eiddro", "Zul\xE4ssiger Dauerstrom in kA:", r->Eiddro)};
    } else if (auto* k = dynamic_cast<TDatDlgKup*>(&d)) {
        f = {Zahl(d, "EZaufr", "Impedanz (Kupplung offen) R:", k->EZaufr), Zahl(d, "EZaufx", "X:", k->EZaufx),
             Zahl(d, "EZzur", "Impedanz (Kupplung geschlossen) R:", k->EZzur), Zahl(d, "EZzux", "X:", k->EZzux),
             Steuerfeld("RG_Pos", "", &k->RG_Pos)};
    }
    return s;
}

Formularseite Einpolig(TDatDlg& d)
{
    Formularseite s{"Daten", {}};
    auto& f = s.Felder;
    if (auto* k = dynamic_cast<TDatDlgKtn*>(&d)) {
        f = {Steuerfeld("RTypKP", "", &k->RTypKP, [k] { k->RTypKPClick(); }),
             Zahl(d, "Euslack", "Slack: U in kV:", k->Euslack),
             Zahl(d, "Edeltaslack", "Winkel in Grad:", k->Edeltaslack),
             Zahl(d, "Eugenkp", "Generatorknoten: U in kV:", k->Eugenkp),
             Zahl(d, "Epgenkp", "P in MW:", k->Epgenkp), Zahl(d, "Eplaskp", "Lastknoten: P in MW:", k->Eplaskp),
             Zahl(d, "Eqlaskp", "Q in Mvar:", k->Eqlaskp), Zahl(d, "Eexpplaskp", "Exponent (p):", k->Eexpplaskp),
             Zahl(d, "Eexpqlaskp", "Exponent (q):", k->Eexpqlaskp),
             Knopffeld("BtnPQ", "P && Q", [k] { k->BtnPQClick(); }, true)};
    } else if (auto* n = dynamic_cast<TDatDlgNtz*>(&d)) {
        f = {Zahl(d, "EUnNtz", "Netz-Nennspannung in kV:", n->EUnNtz),
             Zahl(d, "ESk2Ntz", "Kurzschlu\xDFleistung in MVA:", n->ESk2Ntz),
             Zahl(d, "ER1X1Ntz", "RQ/ XQ in p.u.:", n->ER1X1Ntz),
             Steuerfeld("CBSpeNtz", "", &n->CBSpeNtz, [n] { n->CBSpeNtzClick(); }),
             Zahl(d, "ER0R1Ntz", "R0/R1:", n->ER0R1Ntz), Zahl(d, "EX0X1Ntz", "X0/X1:", n->EX0X1Ntz),
             Steuerfeld("RModell", "", &n->RModell)};
    } else if (auto* g = dynamic_cast<TDatDlgGen*>(&d)) {
        f = {Steuerfeld("RGZGen", "", &g->RGZGen, [g] { g->RGZGenClick(); }),
             Zahl(d, "EXGDIN", "XG in Ohm:", g->EXGDIN), Zahl(d, "ERGDIN", "RG in Ohm:", g->ERGDIN),
             Steuerfeld("CBE", "", &g->CBE, [g] { g->CBEClick(); }), Zahl(d, "XME", "XME in Ohm:", g->XME),
             Zahl(d, "RME", "RME in Ohm:", g->RME), Steuerfeld("CBW", "", &g->CBW),
             Steuerfeld("RModell", "", &g->RModell)};
    } else if (auto* m = dynamic_cast<TDatDlgDam*>(&d)) {
        f = {Steuerfeld("RModell", "", &m->RModell),
             Zahl(d, "EditAuslastung", "Auslastung AM / p.u.:", m->EditAuslastung),
             Steuerfeld("RadioBetrieb", "", &m->RadioBetrieb), Steuerfeld("RLastAbW", "", &m->RLastAbW),
             Zahl(d, "EditUAusAM", "Uaus / p.u.:", m->EditUAusAM), Zahl(d, "EditTausAM", "taus / s:", m->EditTausAM),
             Steuerfeld("RWiederZU", "", &m->RWiederZU), Zahl(d, "EditUWzuAM", "Uwzu / p.u.:", m->EditUWzuAM),
             Zahl(d, "EditTWzuAM", "twzu / s:", m->EditTWzuAM), Steuerfeld("CheckVorgange", "", &m->CheckVorgange),
             Steuerfeld("CBErgAM", "", &m->CBErgAM), Steuerfeld("EditPr", "Pr / MW:", &m->EditPr),
             Steuerfeld("EditQR", "Qr / Mvar:", &m->EditQR)};
    }
    return s;
}

} // namespace

TDialogAufbau Aufbau(TDatDlg& d)
{
    TDialogAufbau a{d.Caption, {Allgemein(d)}, {}};
    Formularseite daten = Zweig(d);
    if (daten.Felder.empty())
        daten = Einpolig(d);
    if (!daten.Felder.empty())
        a.Seiten.push_back(std::move(daten));
    a.Unten = {Knopffeld("OKBtn", "OK", [&d] { d.OKBtnClick(); }),
               Knopffeld("CancelBtn", "Abbrechen", [&d] { d.CancelBtnClick(); }),
               Knopffeld("HelpBtn", "&Hilfe", [&d] { d.HelpBtnClick(); })};
    return a;
}

TDialogAufbau Aufbau(TBibDlg& d)
{
    Formularseite s{"Typ", {Steuerfeld("BibList", "Typ:", &d.BibList, [&d] { d.BibListChange(); })}};
    for (std::string_view name : d.FeldNamen()) {
        forms::TEdit* feld = d.Feld(name);
        s.Felder.push_back(Steuerfeld(std::string(name), std::string(d.Beschriftung(name)), feld,
                                      [&d, feld] { d.FTest(*feld); }));
    }
    if (auto* t = dynamic_cast<TBibDlgTra*>(&d)) {
        s.Felder.push_back(Steuerfeld("RK", "", &t->RK));
        s.Felder.push_back(Steuerfeld("RY", "", &t->RY, {}, false));
    } else if (auto* t = dynamic_cast<TBibDlgDTR*>(&d)) {
        s.Felder.push_back(Steuerfeld("RKern", "", &t->RKern));
        s.Felder.push_back(Steuerfeld("RSG", "", &t->RSG, {}, false));
    } else if (auto* m = dynamic_cast<TBibDlgDam*>(&d)) {
        s.Felder.push_back(Knopffeld("BTN_Standard", "Standard", [m] { m->BTN_StandardClick(); }, true));
    }
    return {d.Caption,
            {std::move(s)},
            {Knopffeld("OKBtn", "OK", [&d] { d.OKBtnClick(); }),
             Knopffeld("CancelBtn", "Abbrechen", [&d] { d.CancelBtnClick(); }),
             Knopffeld("SaveBtn", "Speichern", [&d] { d.SaveBtnClick(); }),
             Knopffeld("HelpBtn", "&Hilfe", [&d] { d.HelpBtnClick(); })}};
}

TDialogAufbau Aufbau(TFDLGNotiz& d)
{
    Formularseite s{"Notiz", {Steuerfeld("NEName", "Name:", &d.NEName)}};
    for (size_t i = 0; i < d.Edit.size(); ++i) {
        forms::TEdit* zeile = &d.Edit[i];
        s.Felder.push_back(Steuerfeld("Edit" + std::to_string(i + 1), "Zeile " + std::to_string(i + 1) + ":",
                                      zeile, [zeile] { TFDLGNotiz::Tippen(*zeile, zeile->Text); }));
    }
    return {std::string(TFDLGNotiz::kTitel),
            {std::move(s)},
            {Knopffeld("OK", "OK", [&d] { d.OKClick(); }),
             Knopffeld("AlleLoeschen", "Alle l\xF6schen", [&d] { d.AlleLoeschenClick(); }),
             Knopffeld("ESC", "ESC", [&d] { d.ESCClick(); })}};
}

TDialogAufbau Aufbau(TPQForm& d)
{
    auto zahl = [&d](const char* name, const char* beschriftung, forms::TEdit& e) {
        forms::TEdit* feld = &e;
        return Steuerfeld(name, beschriftung, feld, [&d, feld] { d.FTest(*feld); });
    };
    Formularseite strom{"P && Q aus Knotenstrom",
                        {zahl("EditI", "I in A:", d.EditI), zahl("EditU", "U in kV:", d.EditU),
                         zahl("EditCosI", "cos phi:", d.EditCosI),
                         Knopffeld("BerechneStrom", "Berechne P && Q", [&d] { d.BerechneAusStromClick(); }, true)}};
    Formularseite schein{"P && Q aus Scheinleistung",
                         {zahl("EditS", "S in kVA:", d.EditS), zahl("EditCosS", "cos phi:", d.EditCosS),
                          Knopffeld("BerechneSchein", "Berechne P && Q",
                                    [&d] { d.BerechneAusScheinleistungClick(); }, true)}};
    Formularseite ergebnis{"Ergebnis",
                           {Steuerfeld("RGRichtung", "", &d.RGRichtung), Steuerfeld("RGArt", "", &d.RGArt, {}, false),
                            Steuerfeld("EditP", "P in MW:", &d.EditP), Steuerfeld("EditQ", "Q in Mvar:", &d.EditQ)}};
    return {TPQForm::Caption,
            {std::move(strom), std::move(schein), std::move(ergebnis)},
            {Knopffeld("Uebernehmen", "\xDC" "bernehmen", [&d] { d.UebernehmenClick(); }),
             Knopffeld("Abbrechen", "Abbrechen", [&d] { d.AbbrechenClick(); })}};
}
