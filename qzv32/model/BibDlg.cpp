// The library dialogs' shared design, and the dialogs of transformers,
// lines, reactors and three-winding transformers.
#include "qzv32/model/BibDlg.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/Hilfe.h"
#include "qzv32/model/Text_Lib.h"
#include "qzv32/model/TextFileZugriff.h"

#include <algorithm>

std::function<void(TBibDlg&)> TBibDlg::Benutzer;

TBibDlg::TBibDlg(std::string caption, uint8_t kind, int32_t hilfe, int namenLaenge,
                 Unbekannt unbekannt)
    : Caption(std::move(caption)), Kind(kind), HilfeKontext(hilfe), NamenLaenge(namenLaenge),
      NichtGefunden(unbekannt)
{
    BibRecInit(Kind, Rec);
}

void TBibDlg::NameSetzen(std::string_view name)
{
    Name = std::string(name.substr(0, kKurzText));
    BibName = Name.substr(0, 16);
}

void TBibDlg::Setup(std::string_view name)
{
    NameSetzen(name);
}

int TBibDlg::ShowModal()
{
    FormShow();
    ModalResult = 0;
    if (Benutzer)
        Benutzer(*this);
    if (ModalResult == 0)
        CancelBtnClick();
    return ModalResult;
}

void TBibDlg::FormShow()
{
    BibList.MaxLength = NamenLaenge;
    BibNamenLaden(Kind, BibList);
    BibRecInit(Kind, Rec);
    BibList.Waehlen(Name);
    FormUpdate();
    NachShow();
}

void TBibDlg::FormUpdate()
{
    const bool gefunden = LadeRecBib(BibName, Kind, Rec);
    if (!gefunden && NichtGefunden == Unbekannt::NeuerDTR) {
        Rec = {};
        Rec.Name = "Neuer_DTR";
        Rec.Kind = Kind;
    }
    if (gefunden || NichtGefunden != Unbekannt::FelderBleiben)
        Anzeigen();
    Sperren();
}

void TBibDlg::BibListChange()
{
    if (!Name.empty() && BibList.Text.empty()) {
        BibRecord vorhanden;
        if (LadeRecBib(BibName, Kind, vorhanden)
            && MeldungAusgeben("Bibliothekseintrag " + Name + " l\xF6schen ?",
                               kMeldungBestaetigung, forms::Btn::Yes | forms::Btn::No, 0, 0, "")
                == forms::Res::Yes)
            BibEintragLoeschen(BibName, Kind);
    }
    NameSetzen(std::string_view(BibList.Text).substr(0, ListenNamenTeil));
    FormUpdate();
}

void TBibDlg::FTest(forms::TEdit& feld)
{
    ZahlPruefen(feld);
}

void TBibDlg::Anzeigen()
{
    for (const auto& w : Werte)
        ZahlInEdit(*w.edit, Rec.Wert(w.feld));
}

void TBibDlg::Einlesen()
{
    for (const auto& w : Werte)
        if (float* f = Rec.Feld(w.feld))
            *f = float(EditZahl(*w.edit));
}

void TBibDlg::Zeigen(forms::TRadioGroup& gruppe, int32_t wert)
{
    gruppe.ItemIndex = wert >= 0 && size_t(wert) < gruppe.Items.size() ? int(wert) : -1;
}

void TBibDlg::SaveBtnClick()
{
    Einlesen();
    Pruefen();
    Rec.Name = BibName;
    if (DarfSpeichern())
        SpeichereRecBib(Rec, Kind);
    BibNamenLaden(Kind, BibList);
    BibList.Waehlen(Name);
    GlobalDaten.KnotenlisteGueltig = 0;
}

void TBibDlg::OKBtnClick()
{
    SaveBtnClick();
    ModalResult = 1;
}

void TBibDlg::CancelBtnClick()
{
    ModalResult = 2;
}

void TBibDlg::HelpBtnClick()
{
    if (HilfeKontext != 0)
        HilfeZeigen(HilfeKontext);
}

std::vector<std::string_view> TBibDlg::FeldNamen() const
{
    std::vector<std::string_view> namen;
    for (const auto& w : Werte)
        namen.push_back(w.control);
    return namen;
}

forms::TEdit* TBibDlg::Feld(std::string_view control)
{
    for (const auto& w : Werte)
        if (w.control == control)
            return w.edit;
    return nullptr;
}

std::string_view TBibDlg::Beschriftung(std::string_view control) const
{
    for (const auto& w : Werte)
        if (w.control == control)
            return w.label;
    return {};
}

namespace {

// Core types and vector groups of the transformers' radio groups.
const std::vector<std::string> kKernbauart = {"Dreischenkelkern", "F\xFCnfschenkelkern oder Bank"};

bool GruppenGesperrt()
{
    return GlobalDaten.AssistentDateneingabe == 1 || GlobalDaten.AssistentDateneingabe == 3;
}

} // namespace

// Two-winding transformer.

TBibDlgTra::TBibDlgTra()
    : TBibDlg("Transformator - Bibliotheksdaten", kBibTrafo, 921, 15, Unbekannt::FelderBleiben)
{
    Werte = {{"UrOS", "Eurostra", &Eurostra, "Oberspannung in kV:"},
             {"UrUS", "Eurustra", &Eurustra, "Unterspannung in kV:"},
             {"Sr", "Esrtra", &Esrtra, "Scheinleistung in MVA:"},
             {"uk", "Euktra", &Euktra, "Kurzschlu\xDF" "spannung in %:"},
             {"Pvk", "Epvktra", &Epvktra, "Kupferverluste in kW:"}};
    RK = {"Kernbauart ", kKernbauart};
    RY = {"Schaltgruppe ", {"Yd5", "Dy5", "Yy0", "Yz5"}};
}

void TBibDlgTra::Anzeigen()
{
    TBibDlg::Anzeigen();
    Zeigen(RK, Rec.Kern);
    Zeigen(RY, Rec.SG);
}

void TBibDlgTra::Einlesen()
{
    TBibDlg::Einlesen();
    if (RK.ItemIndex >= 0)
        Rec.Kern = uint8_t(RK.ItemIndex);
    if (RY.ItemIndex >= 0)
        Rec.SG = RY.ItemIndex;
}

void TBibDlgTra::Pruefen()
{
    float& uk = *Rec.Feld("uk");
    uk = float(BereichPruefen("uk", uk, 1, 30, 5));
}

void TBibDlgTra::Sperren()
{
    RK.Enabled = RY.Enabled = !GruppenGesperrt();
}

// Line or cable.

TBibDlgLtg::TBibDlgLtg()
    : TBibDlg("Leitung - Bibliotheksdaten", kBibLeitung, 924, 16, Unbekannt::FelderBleiben)
{
    Werte = {{"R1", "Er1ltg", &Er1ltg, "R1 in Ohm/km:"},
             {"X1", "Ex1ltg", &Ex1ltg, "X1 in Ohm/km:"},
             {"C1", "Ec1ltg", &Ec1ltg, "C1 in nF/km:"},
             {"R0", "Er0ltg", &Er0ltg, "R0 in Ohm/km:"},
             {"X0", "Ex0ltg", &Ex0ltg, "X0 in Ohm/km:"},
             {"C0", "Ec0ltg", &Ec0ltg, "C0 in nF/km:"},
             {"tandel", "Etan", &Etan, "tan delta (stromunabh\xE4ngige Verluste) :"},
             {"Id", "Edit_Id", &Edit_Id, "zul. Daustrom (kA ) :"}};
    FormCreate();
}

void TBibDlgLtg::FormCreate()
{
    BibList.MaxLength = 16;
    ListenNamenTeil = 16;
}

void TBibDlgLtg::Sperren()
{
    const uint8_t modus = GlobalDaten.AssistentDateneingabe;
    for (auto* e : {&Er1ltg, &Ex1ltg, &Ec1ltg, &Er0ltg, &Ex0ltg, &Ec0ltg})
        e->Enabled = true;
    if (modus == 1 || modus == 2)
        Ec1ltg.Enabled = false;
    if (modus == 1 || modus == 3)
        Er0ltg.Enabled = Ex0ltg.Enabled = Ec0ltg.Enabled = false;
}

bool TBibDlgLtg::DarfSpeichern()
{
    return NamePruefen(BibName);
}

// Reactor.

TBibDlgDro::TBibDlgDro()
    : TBibDlg("Drosselspule - Bibliothek", kBibDrossel, 923, 15, Unbekannt::FelderBleiben)
{
    Werte = {{"Ur", "EUrdro", &EUrdro, "Spannung in kV:"},
             {"Ir", "EIrdro", &EIrdro, "Strom in kA:"},
             {"uk", "EukDro", &EukDro, "Kurzschlu\xDF" "spannung in %:"},
             {"rx", "Erxdro", &Erxdro, "R-X-Verh\xE4ltnis:"}};
}

// Three-winding transformer.

TBibDlgDTR::TBibDlgDTR()
    : TBibDlg("Dreiwicklungs-Transformator - Bibliotheksdaten", kBibDreiwickler, 0, 15,
              Unbekannt::NeuerDTR)
{
    Werte = {{"UrOS", "Euros", &Euros, "Oberspannung"},
             {"UrUS", "Eurus", &Eurus, "Unterspannung"},
             {"UrTS", "EurMS", &EurMS, "Mittelspannung"},
             {"Sr1", "ESrOSUS", &ESrOSUS, "Wicklung OS/US"},
             {"Sr2", "ESRUSMS", &ESRUSMS, "Wicklung US/MS"},
             {"Sr3", "ESrOSMS", &ESrOSMS, "Wicklung OS/MS"},
             {"uk1", "EUKOSUS", &EUKOSUS, "Wicklung OS/US"},
             {"uk2", "EUKUSMS", &EUKUSMS, "Wicklung US/MS"},
             {"uk3", "EukOSMS", &EukOSMS, "Wicklung OS/MS"},
             {"Pvk1", "EpvkOSUS", &EpvkOSUS, "Wicklung OS/US"},
             {"Pvk2", "EPVKUSMS", &EPVKUSMS, "Wicklung US/MS"},
             {"Pvk3", "EPvkOSMS", &EPvkOSMS, "Wicklung OS/MS"}};
    RKern = {"Kernbauart ", kKernbauart};
    RSG = {"Schaltgruppe ", {"YYD", "YZD"}};
}

void TBibDlgDTR::Anzeigen()
{
    TBibDlg::Anzeigen();
    // A stored value of 2 or more leaves the group as it was.
    if (Rec.Kern < 2)
        RKern.ItemIndex = Rec.Kern;
    if (Rec.SG >= 0 && Rec.SG < 2)
        RSG.ItemIndex = Rec.SG;
}

void TBibDlgDTR::Einlesen()
{
    TBibDlg::Einlesen();
    if (RKern.ItemIndex >= 0)
        Rec.Kern = uint8_t(RKern.ItemIndex);
    if (RSG.ItemIndex >= 0)
        Rec.SG = RSG.ItemIndex;
}

void TBibDlgDTR::Sperren()
{
    RKern.Enabled = RSG.Enabled = !GruppenGesperrt();
}

std::unique_ptr<TBibDlg> NeuerBibDlg(uint8_t kind)
{
    switch (kind) {
    case kBibTrafo: return std::make_unique<TBibDlgTra>();
    case kBibLeitung: return std::make_unique<TBibDlgLtg>();
    case kBibDrossel: return std::make_unique<TBibDlgDro>();
    case kBibAsynchron: return std::make_unique<TBibDlgDam>();
    case kBibGenerator: return std::make_unique<TBibDlgGen>();
    case kBibDreiwickler: return std::make_unique<TBibDlgDTR>();
    default: return nullptr;
    }
}
