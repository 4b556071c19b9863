// The grading dialog's windows, menu entries and buttons.
#include "qzv32/app/Distanzschutz.h"

#include "platform/forms/Laufeingabe.h"
#include "qzv32/shell/MainForm.h"
#include "platform/forms/MessageBox.h"
#include "qzv32/model/Header.h"
#include "qzv32/grading/Vantoril_Staffelplan.h"

#include <algorithm>

namespace {

using D = TVantoril_Dialog;

// The buttons of lines 1..5 on "Leitungsdaten".
void LeitungsKnoepfe(std::vector<TDialogBefehl>& k)
{
    for (int n = 1; n <= 5; ++n) {
        const std::string l = std::to_string(n);
        k.push_back({"BTN_LTG" + l, n < 5 ? "Leitung " + l : "Leitung M", [n](D& d) { d.BTN_LTGClick(n); }});
        k.push_back({"BTN_L" + l + "_fiktiv", "Parallel / Reihe", [n](D& d) { d.BTN_L_fiktivClick(n); }});
        k.push_back({"Btn_DEL_L" + l, "Entf", [n](D& d) { d.Btn_DEL_LClick(n); }});
        if (n < 5)
            k.push_back({"BTN_L" + l + "mitL5", "MR", [n](D& d) { d.BTN_LmitL5Click(n); }});
    }
}

} // namespace

const std::vector<TDialogBefehl>& DistanzschutzMenues()
{
    static const std::vector<TDialogBefehl> menues = {
        {"UeDateiAnlegen", "Datei|\xDC" "bergabedatei \xF6" "ffnen", [](D& d) { d.UeDateiAnlegen(); }},
        {"Anbergabedateianfgen1", "Datei|An \xDC" "bergabedatei anf\xFC" "gen",
         [](D& d) { d.Anbergabedateianfgen1Click(); }},
        {"bergabedateianzeigen1", "Datei|\xDC" "bergabedatei anzeigen", [](D& d) { d.bergabedateianzeigen1Click(); }},
        {"Musterdateiffnen1", "Datei|Staffelmuster-Bibliothek \xF6" "ffnen", [](D& d) { d.Musterdateiffnen1Click(); }},
        {"Staffelstrangladen1", "Datei|Staffelstrang laden", [](D& d) { d.Staffelstrangladen1Click(); }},
        {"Staffelstrangspeichern", "Datei|Staffelstrang speichern", [](D& d) { d.StaffelstrangspeichernClick(); }},
        {"Dialogseitedrucken1", "Extras|Dialogseite drucken", [](D& d) { d.Dialogseitedrucken1Click(); }},
        {"RV_WEA_Info", "Extras|Rechenvorschrift mit KA zeigen", [](D& d) { d.RV_WEA_InfoClick(); }},
        {"DialogseitealsFormularwmf1", "Extras|Dialogseite als \"Formular.svg\"",
         [](D& d) { d.DialogseitealsFormularwmf1Click(); }},
        {"Voreinstellungen", "Vorgaben|Vorgaben VANTORIL", [](D& d) { d.VoreinstellungenClick(); }},
    };
    return menues;
}

const std::vector<TDialogBefehl>& DistanzschutzKnoepfe()
{
    static const std::vector<TDialogBefehl> knoepfe = [] {
        std::vector<TDialogBefehl> k = {
            {"BTN_Staffelmuster_Erkennen", "Staffelmuster erkennen", [](D& d) { d.BTN_Staffelmuster_ErkennenClick(); }},
            {"Btn_Staffelmuster_setzen", "Staffelmuster setzen", [](D& d) { d.Btn_Staffelmuster_setzenClick(); }},
        };
        LeitungsKnoepfe(k);
        const std::vector<TDialogBefehl> rest = {
            {"BZmitBibVergleichen", "Z mit aktueller Biblithek vergleichen", [](D& d) { d.BZmitBibVergleichenClick(); }},
            {"Button1", "w", [](D& d) { d.Mit_WEA_rechnen(); }},
            {"BTN_MusterSpeichern", "Muster speichern", [](D& d) { d.BTN_MusterSpeichernClick(); }},
            {"BTN_MusterLaden", "Muster laden", [](D& d) { d.BTN_MusterLadenClick(); }},
            {"Btn_MusterAnzeigen", "Muster anzeigen", [](D& d) { d.Btn_MusterAnzeigenClick(); }},
            {"BTN_MusterLoeschen", "Muster l\xF6schen", [](D& d) { d.BTN_MusterLoeschenClick(); }},
            {"BTN_Wandler_uebernehmen", "\xDC" "bernehmen", [](D& d) { d.Uegesamt_ausrechnen(); }},
            {"BTN_Aenderungen", "\xC4nderungen \xFC" "bernehmen", [](D& d) { d.BTN_AenderungenClick(); }},
            {"BtnKommentareloeschen", "alle 8 Zeilen l\xF6schen", [](D& d) { d.BtnKommentareloeschenClick(); }},
            {"BTN_Erd_7SA511", "Berechnen", [](D& d) { d.BTN_Erd_7SA511Click(); }},
            {"BTN_Staffelplan", "Staffelplan", [](D& d) { d.BTN_StaffelplanClick(); }},
            {"BTN_Standards", "Alles zur\xFC" "cksetzen", [](D& d) { d.BTN_StandardsClick(); }},
            {"BTN_SDtrukturtest", "Strukturtest", [](D& d) { d.BTN_SDtrukturtestClick(); }},
            {"BTN_Hilfe", "&Hilfe", [](D& d) { d.BTN_HilfeClick(); }},
            {"Button2", "Ende", [](D& d) { d.Button2Click(); }},
        };
        k.insert(k.end(), rest.begin(), rest.end());
        return k;
    }();
    return knoepfe;
}

const TDialogBefehl* KnopfSuchen(std::string_view name, std::string& grund)
{
    const std::string gesucht = forms::TitelVergleich(name);
    const auto& knoepfe = DistanzschutzKnoepfe();
    for (const TDialogBefehl& k : knoepfe)
        if (forms::TitelVergleich(k.Name) == gesucht)
            return &k;
    const TDialogBefehl* gefunden = nullptr;
    std::string namen;
    for (const TDialogBefehl& k : knoepfe)
        if (forms::TitelVergleich(k.Titel) == gesucht) {
            namen += (namen.empty() ? "" : ", ") + k.Name;
            if (!gefunden)
                gefunden = &k;
        }
    if (namen.find(',') != std::string::npos) {
        grund = "several buttons have this title; name one: " + namen;
        return nullptr;
    }
    if (!gefunden)
        grund = "the dialog has no such button";
    return gefunden;
}

TDistanzschutz::TDistanzschutz(TMainForm& form) : mForm(form)
{
    mForm.Zusatzbefehle["&Schutz|Distanzschutz"] = [this] { Oeffnen(); };
    // The grading report's page on its own, in its preview.
    mForm.Zusatzbefehle["&Fenster|Report Fenster anzeigen"] = [this] {
        TQRStaffelplan bericht;
        const std::filesystem::path pdf = mForm.TemporaereDatei();
        if (pdf.empty() || !bericht.Vorschau(pdf))
            MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 16, pdf.string());
    };
}

TDistanzschutz::~TDistanzschutz()
{
    mForm.Zusatzbefehle.erase("&Schutz|Distanzschutz");
    mForm.Zusatzbefehle.erase("&Fenster|Report Fenster anzeigen");
}

TVantoril_Dialog* TDistanzschutz::Oeffnen()
{
    if (!mForm.PlanFenster)
        return nullptr;
    auto dialog = std::make_unique<TVantoril_Dialog>();
    TMainForm& form = mForm;
    dialog->PlanNeuZeichnen = [&form] { form.AllePlaeneNeuZeichnen(); };
    dialog->EditorZeigen = [&form](const std::filesystem::path& datei) { form.Im_Editor_Anzeigen(datei); };
    mDialoge.push_back({std::move(dialog), mForm.PlanFenster});
    if (Geoeffnet)
        Geoeffnet(*mDialoge.back().dialog);
    return mDialoge.back().dialog.get();
}

TVantoril_Dialog* TDistanzschutz::Aktiv() const
{
    for (auto it = mDialoge.rbegin(); it != mDialoge.rend(); ++it)
        if (it->dialog->Offen)
            return it->dialog.get();
    return nullptr;
}

std::vector<TVantoril_Dialog*> TDistanzschutz::Dialoge() const
{
    std::vector<TVantoril_Dialog*> offen;
    for (const Eintrag& e : mDialoge)
        offen.push_back(e.dialog.get());
    return offen;
}

void TDistanzschutz::Aufraeumen()
{
    const auto& plaene = mForm.Plaene();
    const auto geht = [&](const Eintrag& e) {
        return !e.dialog->Offen
               || std::none_of(plaene.begin(), plaene.end(), [&](const auto& p) { return p.get() == e.besitzer; });
    };
    for (const Eintrag& e : mDialoge)
        if (geht(e) && Schliessen)
            Schliessen(*e.dialog);
    std::erase_if(mDialoge, geht);
}
