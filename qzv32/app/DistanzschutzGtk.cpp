// The grading dialog's pages and the grading-plan windows on GTK.
#include "qzv32/app/DistanzschutzGtk.h"

#include <string>

namespace {

using forms::gtk::Feld;
using forms::gtk::Formularseite;
using D = TVantoril_Dialog;

const char* const kRelaisNamen[6] = {"1A", "2A", "3A", "1B", "2B", "3B"};

// The dialog's button of that control name, bound to `d`.
Feld Knopf(D& d, std::string_view name, bool neueZeile = false)
{
    std::string grund;
    const TDialogBefehl* k = KnopfSuchen(name, grund);
    Feld f = forms::gtk::Knopf(k->Titel, [&d, k] { k->Aktion(d); });
    f.NeueZeile = neueZeile;
    return f;
}

template <class T>
Feld Steuer(std::string beschriftung, T* steuer, std::function<void()> aktion = {}, bool neueZeile = false)
{
    Feld f;
    f.Beschriftung = std::move(beschriftung);
    f.Steuer = steuer;
    f.Aktion = std::move(aktion);
    f.NeueZeile = neueZeile;
    return f;
}

Formularseite Leitungsdaten(D& d)
{
    Formularseite s{"Leitungsdaten", {}};
    auto& f = s.Felder;
    f.push_back(Steuer("", &d.RGStaffelmuster, [&d] { d.RGStaffelmusterExit(); }, true));
    f.push_back(Steuer("", &d.RGStaffelrichtungx, [&d] { d.RGStaffelrichtungxExit(); }));
    f.push_back(Knopf(d, "BTN_Staffelmuster_Erkennen"));
    f.push_back(Knopf(d, "Btn_Staffelmuster_setzen"));
    f.push_back(Steuer("Bild:", &d.LMetaname));
    for (int n = 1; n <= 5; ++n) {
        const std::string l = std::to_string(n);
        TLeitungsFelder& ltg = d.Ltg[size_t(n)];
        f.push_back(Knopf(d, "BTN_LTG" + l, true));
        f.push_back(Knopf(d, "BTN_L" + l + "_fiktiv"));
        f.push_back(Knopf(d, "Btn_DEL_L" + l));
        if (n < 5)
            f.push_back(Knopf(d, "BTN_L" + l + "mitL5"));
        f.push_back(Steuer("A", &ltg.StationA));
        f.push_back(Steuer("B", &ltg.StationB));
        f.push_back(Steuer("Name", &ltg.NameLTG));
        if (n < 5) {
            f.push_back(Steuer("UW A", &ltg.UWA));
            f.push_back(Steuer("UW B", &ltg.UWB));
            f.push_back(Steuer("fiktiv", &ltg.Fiktiv));
        }
        if (n < 4)
            f.push_back(Steuer("WEA", &ltg.WEA, [&d, n] { d.EWEA_LExit(n); }));
    }
    for (int n = 1; n <= 5; ++n) {
        TLeitungsFelder& ltg = d.Ltg[size_t(n)];
        forms::TEdit* r = &ltg.R;
        forms::TEdit* x = &ltg.X;
        f.push_back(Steuer("Name", &ltg.N, {}, true));
        f.push_back(Steuer("R/Ohm", r, [&d, r] { d.EL1RExit(*r); }));
        f.push_back(Steuer("X/Ohm", x, [&d, x] { d.EL1RExit(*x); }));
        f.push_back(Steuer("Z/Ohm", &ltg.Z));
        f.push_back(Steuer("Z/%", &ltg.Zp));
        if (n < 5)
            f.push_back(Steuer("dZBib/%", &ltg.dZBib));
    }
    f.push_back(Knopf(d, "BZmitBibVergleichen", true));
    return s;
}

Formularseite Rechenvorschrift(D& d)
{
    Formularseite s{"Rechenvorschrift", {}};
    auto& f = s.Felder;
    for (int r = 0; r < 6; ++r)
        f.push_back(Steuer("", &d.BerR[size_t(r)], [&d, r] { d.BerRClick(r); }, r == 0 || r == 3));
    for (int i = 0; i < TRechenvorschrift::kFaktoren; ++i)
        f.push_back(Steuer(TRechenvorschrift::FaktorName(i), &d.Faktor[size_t(i)], {}, i % 7 == 0));
    f.push_back(Steuer("", &d.RGMitWea, [&d] { d.RGMitWeaClick(); }, true));
    f.push_back(Knopf(d, "Button1"));
    f.push_back(Steuer("aktuelle Staffelmuster-Bibliothek:", &d.LabelSTAMU));
    f.push_back(Steuer("Name", &d.MuName, {}, true));
    f.push_back(Knopf(d, "BTN_MusterSpeichern"));
    f.push_back(Steuer("", &d.ComboBoxMuster));
    f.push_back(Knopf(d, "BTN_MusterLaden"));
    f.push_back(Knopf(d, "Btn_MusterAnzeigen"));
    f.push_back(Knopf(d, "BTN_MusterLoeschen"));
    return s;
}

Formularseite Wandler(D& d)
{
    Formularseite s{"Wandler", {}};
    auto& f = s.Felder;
    for (int r = 0; r < 6; ++r) {
        TRelaisFelder& rel = d.RelaisFeld[size_t(r)];
        f.push_back(Steuer(std::string("Relais ") + kRelaisNamen[r] + " Sp.-Wandler", &rel.UWandler,
                           [&d, r] { d.CBIWndChange(r); }, true));
        f.push_back(Steuer("Str.-Wandler", &rel.IWandler, [&d, r] { d.CBIWndChange(r); }));
        f.push_back(Steuer("Freier Wandler", &rel.FreierWandler));
        f.push_back(Steuer("", &rel.LUe));
        f.push_back(Steuer("", &rel.LUe1A));
        f.push_back(Steuer("Station", &rel.EKp));
    }
    f.push_back(Knopf(d, "BTN_Wandler_uebernehmen", true));
    return s;
}

Formularseite RelaisZeiten(D& d)
{
    Formularseite s{"Relais & Zeiten", {}};
    auto& f = s.Felder;
    const auto verlassen = [&d] { d.TabRelaisExit(); };
    for (int r = 0; r < 6; ++r) {
        TRelaisFelder& rel = d.RelaisFeld[size_t(r)];
        f.push_back(Steuer(std::string("Relais ") + kRelaisNamen[r], &rel.RelaisTyp, verlassen, true));
        f.push_back(Steuer("", &rel.InRechnung, [&d] { d.CBRLiExit(); }));
        f.push_back(Steuer("RLi / Ohm", &rel.RLi, [&d] { d.EDRLiExit(); }));
        for (int t = 0; t < 5; ++t)
            f.push_back(Steuer("t" + std::to_string(t + 1) + "/ s", &rel.Zeit[size_t(t)], verlassen));
        f.push_back(Steuer("Station", &rel.ERKp));
    }
    f.push_back(Steuer("", &d.RGRit4DSRA, verlassen, true));
    f.push_back(Steuer("", &d.RGRit5DSRA, verlassen));
    f.push_back(Steuer("", &d.RGRit4DSRB, verlassen));
    f.push_back(Steuer("", &d.RGRit5DSRB, verlassen));
    return s;
}

std::vector<Formularseite> Seiten(D& d)
{
    std::vector<Formularseite> seiten = {Leitungsdaten(d), Rechenvorschrift(d), Wandler(d), RelaisZeiten(d)};
    seiten.push_back({"Ergebnisse",
                      {Steuer("", &d.ErgGridpri), Steuer("", &d.ErgGridsek, {}, true),
                       Steuer("", &d.Stationsgeraden, {}, true), Steuer("", &d.RadioGroupAuf_Plan, {}, true)}});
    seiten.push_back({"Einstellblatt",
                      {Steuer("", &d.SGEinstellblatt), Steuer("", &d.RadioGroupMaster, [&d] { d.RadioGroupMasterClick(); }, true),
                       Knopf(d, "BTN_Aenderungen")}});
    Formularseite bemerkungen{"Bemerkungen", {}};
    for (size_t i = 0; i < d.Info.size(); ++i)
        bemerkungen.Felder.push_back(Steuer("", &d.Info[i], [&d] { d.TabSheet5Exit(); }, true));
    bemerkungen.Felder.push_back(Knopf(d, "BtnKommentareloeschen", true));
    bemerkungen.Felder.push_back(Steuer("gespeichert am:", &d.EGespeichert, {}, true));
    bemerkungen.Felder.push_back(Steuer("Datei:", &d.ESSName));
    bemerkungen.Felder.push_back(Steuer("Version:", &d.EVersion, {}, true));
    bemerkungen.Felder.push_back(Steuer("Bearbeiter:", &d.EVantoBearbeiter, [&d] { d.TabSheet5Exit(); }));
    bemerkungen.Felder.push_back(Steuer("berechnet am:", &d.EBerechnet));
    bemerkungen.Felder.push_back(Steuer("", &d.EHinweis, {}, true));
    seiten.push_back(std::move(bemerkungen));
    seiten.push_back({"Erdschluss",
                      {Steuer("Ie in A", &d.EDie), Steuer("", &d.RGErd_Wandler, {}, true),
                       Steuer("Einstellwert Ir", &d.Ed_Einstellwert_Ir, {}, true), Knopf(d, "BTN_Erd_7SA511")}});
    return seiten;
}

// The dialog's menus as its menu bar shows them.
std::vector<forms::gtk::Menue> Menues()
{
    std::vector<forms::gtk::Menue> menues;
    for (const TDialogBefehl& m : DistanzschutzMenues()) {
        const size_t strich = m.Titel.find('|');
        const std::string titel = m.Titel.substr(0, strich);
        if (menues.empty() || menues.back().Titel != titel)
            menues.push_back({titel, {}});
        menues.back().Befehle.push_back(m.Titel.substr(strich + 1));
    }
    return menues;
}

// The grading-plan window's menu bar: its commands, each an entry.
std::vector<forms::gtk::Menue> PlanMenues()
{
    std::vector<forms::gtk::Menue> menues;
    for (const char* titel : {"Formularseite drucken", "Z -", "Z+", "t -", "t +", "Ausgeben", "Schrift  -",
                              "Schrift +", "dx -", "dx +", "dy -", "dy +", "x0 -", "x0 +", "Auto"})
        menues.push_back({titel, {}});
    return menues;
}

} // namespace

std::unique_ptr<forms::gtk::TFormular> DistanzschutzFormular(TVantoril_Dialog& d)
{
    std::vector<Feld> unten;
    for (const char* name : {"BTN_Staffelplan", "BTN_Standards", "BTN_SDtrukturtest", "BTN_Hilfe", "Button2"})
        unten.push_back(Knopf(d, name));
    auto fenster = std::make_unique<forms::gtk::TFormular>(
        "Berechnung der Einstellwerte f\xFCr Distanzschutzrelais", Menues(), Seiten(d), std::move(unten));
    fenster->Befehl = [&d](const std::string& befehl) {
        for (const TDialogBefehl& m : DistanzschutzMenues())
            if (m.Titel == befehl)
                m.Aktion(d);
    };
    return fenster;
}

TDistanzschutzFenster::TDistanzschutzFenster(TDistanzschutz& schutz, std::function<void()> danach)
    : mSchutz(schutz), mDanach(std::move(danach))
{
    mSchutz.Geoeffnet = [this](TVantoril_Dialog&) { Abgleichen(); };
}

TDistanzschutzFenster::~TDistanzschutzFenster()
{
    mSchutz.Geoeffnet = nullptr;
}

void TDistanzschutzFenster::Nachher()
{
    // A command may have ended its own dialog: the windows follow once
    // the command's handler has returned.
    if (mVorgemerkt)
        return;
    mVorgemerkt = true;
    forms::gtk::Spaeter([this] {
        mVorgemerkt = false;
        mSchutz.Aufraeumen();
        Abgleichen();
        if (mDanach)
            mDanach();
    });
    Abgleichen();
}

void TDistanzschutzFenster::Abgleichen()
{
    if (mImGange)
        return;
    mImGange = true;
    const std::vector<TVantoril_Dialog*> dialoge = mSchutz.Dialoge();
    const auto offen = [&](const TVantoril_Dialog* d) { return std::find(dialoge.begin(), dialoge.end(), d) != dialoge.end(); };
    std::erase_if(mFenster, [&](const auto& e) { return !offen(e.first); });
    std::map<const TStaffelplanForm*, Plan> plaene;
    for (TVantoril_Dialog* d : dialoge) {
        auto& fenster = mFenster[d];
        if (!fenster) {
            fenster = DistanzschutzFormular(*d);
            fenster->NachAktion = [this] { Nachher(); };
            fenster->Geschlossen = [d] { d->Button2Click(); };
            fenster->Anzeigen();
        }
        fenster->Auffrischen();
        for (const auto& p : d->Staffelplaene) {
            auto alt = mPlaene.find(p.get());
            if (alt != mPlaene.end()) {
                plaene[p.get()] = std::move(alt->second);
                plaene[p.get()].fenster->Auffrischen();
                continue;
            }
            Plan neu;
            neu.seite = std::make_unique<forms::gtk::Zeichenseite>();
            TStaffelplanForm* plan = p.get();
            neu.seite->Breite = plan->PlanBreite;
            neu.seite->Hoehe = plan->PlanHoehe;
            neu.seite->Zeichnen = [plan](forms::TCanvas& c, int, int, int, int) { c = *plan->Planbox; };
            Feld flaeche;
            flaeche.Steuer = neu.seite.get();
            neu.fenster = std::make_unique<forms::gtk::TFormular>(
                plan->Caption, PlanMenues(), std::vector<Formularseite>{{"Staffelplan", {flaeche}}},
                std::vector<Feld>{});
            neu.fenster->Befehl = [plan](const std::string& titel) { plan->Menue(titel); };
            neu.fenster->NachAktion = [this] { Nachher(); };
            neu.fenster->Anzeigen();
            plaene[plan] = std::move(neu);
        }
    }
    mPlaene = std::move(plaene);
    mImGange = false;
}

forms::gtk::TFormular* TDistanzschutzFenster::Fenster(const TVantoril_Dialog& d) const
{
    const auto it = mFenster.find(&d);
    return it == mFenster.end() ? nullptr : it->second.get();
}

forms::gtk::TFormular* TDistanzschutzFenster::PlanFenster(const TStaffelplanForm& p) const
{
    const auto it = mPlaene.find(&p);
    return it == mPlaene.end() ? nullptr : it->second.fenster.get();
}
