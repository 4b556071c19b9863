// The grading-pattern library (*.SMU): named sets of the six calculate
// boxes and the 28 factors of the rule page, one record a line after an
// information header, in the name=value comma-text records of the grading
// files. Checking or creating the library, choosing another one, listing,
// saving and loading a pattern.
#include "qzv32/grading/Vantoril_Dialog.h"
#include "qzv32/grading/Vantoril_Saetze.h"

#include "platform/forms/CommaText.h"
#include "platform/forms/TextEditor.h"
#include "platform/os/Files.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/Optionen.h"

#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

using vantoril::Box;
using vantoril::Eintraege;
using vantoril::Wert;

constexpr size_t kLang = 255;

const Eintraege& Kopf()
{
    static const Eintraege kopf = {"Typ=Info", "Kennung=QZV32_TextFileFormat",
                                   "DatumVersion=QZVWIN: 25.07.2011",
                                   "TextFileVersion=Staffelmusterdatei"};
    return kopf;
}

bool KopfGueltig(const Eintraege& e)
{
    return Wert(e, "Typ") == "Info" && Wert(e, "Kennung") == "QZV32_TextFileFormat"
        && Wert(e, "TextFileVersion") == "Staffelmusterdatei";
}

fs::path Bibliothek()
{
    return Optionen.StaffelmusterDatei;
}

bool Vorhanden(const fs::path& datei)
{
    return !datei.empty() && os::PathExists(datei) && fs::is_regular_file(datei);
}

// The pattern records of the library, in file order.
std::vector<Eintraege> Muster(const fs::path& datei)
{
    std::vector<Eintraege> muster;
    for (Eintraege& e : vantoril::Datensaetze(vantoril::DateiLesen(datei)))
        if (Wert(e, "Typ") == "STM")
            muster.push_back(std::move(e));
    return muster;
}

// The calculate flag of relay r and the factor indices that follow it in a
// pattern record: relays 1A, 2A, 3A, 1B, 2B, 3B with 6, 5, 3, 3, 5, 6
// factors in the rule's order.
struct Gruppe {
    int Relais, Erster, Anzahl;
};
constexpr Gruppe kGruppen[6] = {{0, 0, 6}, {1, 6, 5}, {2, 11, 3}, {3, 14, 3}, {4, 17, 5}, {5, 22, 6}};

std::string FlagName(int r)
{
    return std::string("BerR") + char('1' + r % 3) + (r < 3 ? "A" : "B");
}

void Fehler(std::string_view text, int32_t nr, std::string_view detail = {})
{
    MeldungAusgeben(text, kMeldungFehler, forms::Btn::OK, 0, nr, detail);
}

} // namespace

void TVantoril_Dialog::MusterDateiTest()
{
    const fs::path datei = Bibliothek();
    try {
        if (Vorhanden(datei)) {
            const std::string text = vantoril::DateiLesen(datei);
            const auto zeilen = vantoril::Zeilen(text);
            const Eintraege kopf =
                zeilen.empty() ? Eintraege{} : forms::SplitCommaText(zeilen.front());
            if (!KopfGueltig(kopf))
                forms::ShowMessageBox(forms::BoxKind::Confirmation, forms::Btn::Yes,
                                      "Kein aktuelles QZVwin-Textfileformat in : " + datei.string(), 0);
        } else if (!datei.empty()) {
            if (os::WriteFileAtomic(datei, forms::JoinCommaText(Kopf()) + "\r\n") != 0)
                throw std::runtime_error("create");
            Box(forms::BoxKind::Information,
                "Staffelmuster-Datei wurde neu initialisiert!:" + datei.string());
        }
    } catch (const std::exception&) {
        Fehler("Exception in TStaffeldialog_01.MusterDateiTest", 66, datei.string());
    }
    if (Vorhanden(datei)) {
        LabelSTAMU.Caption = datei.string();
        Btn_MusterAnzeigenClick();
    } else {
        LabelSTAMU.Caption = "keine Staffelmuster-Datei";
    }
}

void TVantoril_Dialog::Musterdateiffnen1Click()
{
    const auto wahl = forms::ExecuteOpenDialog("Staffelmusterfile|*.smu", 1,
                                               Bibliothek().filename());
    if (!wahl || wahl->FileName.empty())
        return;
    fs::path datei = wahl->FileName;
    if (!datei.has_extension())
        datei += ".smu";
    Optionen.StaffelmusterDatei = datei.string().substr(0, kLang);
    MusterDateiTest();
}

void TVantoril_Dialog::Btn_MusterAnzeigenClick()
{
    if (!Vorhanden(Bibliothek())) {
        Box(forms::BoxKind::Information, "StaMuDatei ex. nicht!");
        return;
    }
    try {
        ComboBoxMuster.Items.clear();
        for (const Eintraege& e : Muster(Bibliothek()))
            ComboBoxMuster.Items.push_back(Wert(e, "Name").substr(0, kLang));
        ComboBoxMuster.ItemIndex = ComboBoxMuster.Items.empty() ? -1 : 0;
        ComboBoxMuster.Text = ComboBoxMuster.Items.empty() ? std::string() : ComboBoxMuster.Items[0];
    } catch (const std::exception&) {
        Box(forms::BoxKind::Information, "except in Btn_MusterAnzeigenClick");
    }
}

void TVantoril_Dialog::BTN_MusterSpeichernClick()
{
    const fs::path datei = Bibliothek();
    if (!Vorhanden(datei)) {
        Box(forms::BoxKind::Information, "Musterdatei ex. nicht!");
        return;
    }
    constexpr std::string_view kFehler = "Exception in TStaffeldialog_01: BTN_MusterSpeichernClick";
    const std::string name = MuName.Text.substr(0, kLang);
    std::string text;
    try {
        text = vantoril::DateiLesen(datei);
        // Names differ by more than the case of their letters, umlauts too.
        const std::string gross = vantoril::GrossCp1252(name);
        for (const Eintraege& e : vantoril::Datensaetze(text))
            if (Wert(e, "Typ") == "STM" && vantoril::GrossCp1252(Wert(e, "Name")) == gross) {
                Box(forms::BoxKind::Information, "Mustername ex schon !!");
                return;
            }
    } catch (const std::exception&) {
        Fehler(kFehler, 0);
        return;
    }
    if (name.size() < 3) {
        Box(forms::BoxKind::Information, "Name zu kurz !");
        return;
    }
    if (vantoril::JaNein("Speichern unter: " + name)) {
        Eintraege e = {"Typ=STM", "Name=" + name};
        for (const Gruppe& g : kGruppen) {
            e.push_back(FlagName(g.Relais) + "=" + (BerR[size_t(g.Relais)].Checked() ? "1" : "0"));
            for (int i = g.Erster; i < g.Erster + g.Anzahl; ++i)
                e.push_back(std::string(TRechenvorschrift::FaktorName(i)) + "=" + Faktor[size_t(i)].Text);
        }
        if (!text.empty() && text.back() != '\n')
            text += "\r\n";
        if (os::WriteFileAtomic(datei, text + forms::JoinCommaText(e) + "\r\n") == 0)
            MuName.Text.clear();
        else
            Fehler(kFehler, 0);
    }
    Btn_MusterAnzeigenClick();
}

void TVantoril_Dialog::BTN_MusterLadenClick()
{
    const fs::path datei = Bibliothek();
    if (!Vorhanden(datei)) {
        Box(forms::BoxKind::Information,
            "Staffelmuster_Datei ex.. nicht, Muster wird nicht geladen!");
        return;
    }
    SetzeRechenvorschrift(0);
    const std::string gewaehlt = ComboBoxMuster.ItemIndex >= 0 ? ComboBoxMuster.Text : std::string();
    if (gewaehlt.empty())
        return;
    for (const Eintraege& e : Muster(datei)) {
        if (Wert(e, "Name") != gewaehlt)
            continue;
        MuName.Text = gewaehlt;
        Box(forms::BoxKind::Information, "Staffelmuster geladen ! : " + gewaehlt);
        RGStaffelmuster.ItemIndex = 0;
        Strang.MusterName = (datei.string() + "-->" + gewaehlt).substr(0, kLang);
        MusterBildLaden(0);
        for (int r : {3, 1, 4, 2, 5})
            RelaisFeld[size_t(r)].Panel.Visible = true;
        for (int r = 0; r < 6; ++r) {
            const bool an = Wert(e, FlagName(r)) == "1";
            if (BerR[size_t(r)].Checked() != an) {
                BerR[size_t(r)].SetChecked(an);
                BerRClick(r);
            }
        }
        for (int i = 0; i < TRechenvorschrift::kFaktoren; ++i) {
            const std::string wert = Wert(e, TRechenvorschrift::FaktorName(i)).substr(0, kLang);
            Faktor[size_t(i)].Text = wert.empty() ? "0.00" : wert;
        }
        return;
    }
}
