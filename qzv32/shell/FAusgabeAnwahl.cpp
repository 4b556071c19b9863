// The output choice form.
#include "qzv32/shell/FAusgabeAnwahl.h"

#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/Optionen.h"

TFAusgabe::TFAusgabe()
{
    RG_BMWahl.Caption = "Betriebsmittel w\xE4hlen";
    RG_BMWahl.Items = {"Alle BM", "markierte BM", "aktive BM"};
    RG_BMWahl.ItemIndex = 0;
    RGCSVkonform.Caption = "Textformat";
    RGCSVkonform.Items = {"Text  (1.23 && K 011)", "CSV  (1,23 && \"K 011\")",
                          "QZV-Report Hochformat", "QZV-Report Querformat"};
    RGCSVkonform.ItemIndex = 0;
    const std::pair<forms::TCheckBox*, const char*> boxen[] = {
        {&CBNetz, "Einspeisung"}, {&CBASY, "Asynchron"}, {&CBSYN, "Synchron"}, {&CBTRA, "Trafo"}, {&CBLTG, "LTG"},
        {&CBDRO, "DRO"}, {&CDTR, "DTR"}, {&CBKTN, "Sammelschiene"}, {&CBKUP, "KUP"}};
    for (const auto& [box, caption] : boxen) {
        box->Caption = caption;
        box->SetChecked(true);
    }
}

std::function<void(TFAusgabe&)> TFAusgabe::Benutzer;

void TFAusgabe::ShowModal()
{
    ModalResult = 0;
    if (Benutzer)
        Benutzer(*this);
    else
        Button1Click();
}

std::vector<std::pair<forms::TCheckBox*, uint32_t>> TFAusgabe::Arten() const
{
    auto& f = const_cast<TFAusgabe&>(*this);
    return {{&f.CBNetz, 64}, {&f.CBASY, 8},  {&f.CBSYN, 48},   {&f.CBTRA, 1},  {&f.CBLTG, 2},
            {&f.CBDRO, 4},   {&f.CDTR, 8192}, {&f.CBKTN, 1024}, {&f.CBKUP, 256}};
}

uint32_t TFAusgabe::AusgabeBMArten() const
{
    uint32_t arten = 0;
    for (const auto& [box, bits] : Arten())
        if (box->Checked())
            arten += bits;
    return arten;
}

void TFAusgabe::RG_BMWahlExit()
{
    if (RG_BMWahl.ItemIndex >= 0 && RG_BMWahl.ItemIndex <= 2)
        Programmeinstellungen.ListenFilter = RG_BMWahl.ItemIndex;
}

void TFAusgabe::Button1Click()
{
    RG_BMWahlExit();
    // The kinds of a box follow it; kinds without a box stay as they are.
    auto& liste = Programmeinstellungen.ListenArten;
    for (const auto& [box, bits] : Arten())
        for (size_t k = 0; k < liste.size(); ++k)
            if (bits >> k & 1u)
                liste[k] = box->Checked();
    Optionen.AusgabeArt = RGCSVkonform.ItemIndex;
    GlobalDaten.CSVkonform = RGCSVkonform.ItemIndex;
    if (RGCSVkonform.ItemIndex > 1)
        Optionen.BerichtTitel = "Ausgabe der Netzdaten";
    ModalResult = 1;
}
