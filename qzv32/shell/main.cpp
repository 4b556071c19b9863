// qzv32: the electrical-network program. So far it starts, sets up its
// protocol, language and element library, reports them with the library's
// entries per kind, begins a batch run when its command line asks for one
// and ends. A batch run prints the node list of the network it read (name,
// type and number of every node), calculates, and ends with the status 0
// when it calculated, else 2 (Calc.Err then lies beside Calc.Mem). An
// interactive start plays the run input that ZLX_FORMS_INPUT names over
// one plan window before it ends (qzv32/app/Laufeingabe.h). Usage:
// qzv32 [control file | ZLXCSV_01 exchange file]
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/model/TextFileZugriff.h"
#include "qzv32/shell/MainForm.h"
#include "qzv32/shell/Hauptfenster.h"
#include "qzv32/shell/Optionen.h"
#include "qzv32/model/Einstellungen.h"

#include "platform/forms/gtk/Dialoge.h"
#include "platform/forms/gtk/Drucken.h"
#include "qzv32/app/Distanzschutz.h"
#include "qzv32/app/DistanzschutzGtk.h"
#include "qzv32/app/Laufeingabe.h"
#include "qzv32/app/ShellFensterGtk.h"

#include "platform/os/CodePage.h"
#include "platform/os/Dirs.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string_view>

namespace {

// Plays the run input, when there is one; the number of lines that could
// not be done.
int LaufeingabeAbspielen(TMainForm& form, TDistanzschutz& schutz)
{
    const auto quelle = forms::LaufeingabeQuelle();
    if (!quelle)
        return 0;
    forms::TLaufeingabe eingabe;
    const auto dialoge = LaufeingabeEintragen(eingabe, form, schutz);
    if (*quelle == "-")
        return eingabe.Abspielen(std::cin, stdout);
    std::ifstream datei(*quelle);
    if (!datei) {
        std::fprintf(stderr, "qzv32: the run input %s cannot be read\n", quelle->c_str());
        return 1;
    }
    return eingabe.Abspielen(datei, stdout);
}

} // namespace

int main(int argc, char** argv)
{
    StartUmgebung umgebung{os::ExecutableDir(), os::AppDataDir(), {argv + 1, argv + argc},
                           os::ConfigDir()};
    TMainForm form(std::move(umgebung));
    if (!form.IniProgramm()) {
        std::fprintf(stderr, "qzv32: the folder %s cannot be created\n",
                     form.QzvOrdner().c_str());
        return 1;
    }
    const auto& g = GlobalDaten;
    std::printf("Protokoll: %s\n", os::Cp1252ToUtf8(g.ProtokollDatei).c_str());
    std::printf("Sprache: %s\n", g.QZVinDeutsch ? "Deutsch" : "English");
    std::printf("Bibliothek: %s\n", os::Cp1252ToUtf8(g.BibPfad).c_str());
    for (const BibArt* art : BibArtenInDateiOrdnung()) {
        forms::TComboBox names;
        BibNamenLaden(art->kind, names);
        std::printf("  %.*s: %zu\n", int(art->key.size()), art->key.data(), names.Items.size());
    }
    std::printf("BatchModus: %d\n", g.BatchModus);
    if (g.BatchModus == 0) {
        // The interactive start shows the options it took; asked for
        // windows (ZLX_KIT=gtk) with a display, the main window stays open
        // until the user closes it.
        std::fputs(os::Cp1252ToUtf8(OptionenText()).c_str(), stdout);
        TDistanzschutz schutz(form);
        int fehler = 0;
        const char* kit = std::getenv("ZLX_KIT");
        if (kit && std::string_view(kit) == "gtk" && forms::gtk::Starten()) {
            forms::gtk::DruckwegeEinrichten();
            forms::gtk::THauptfenster fenster(kProgrammTitel, kHauptBreite, kHauptHoehe,
                                              HauptMenues(), HauptWerkzeuge());
            TFensterAbgleich abgleich(fenster, form);
            TShellFenster dialogFenster(form, [&abgleich] { abgleich(); });
            fenster.Befehl = [&](const std::string& befehl) {
                if (!BefehlAusfuehren(form, befehl)) {
                    fenster.Schliessen();
                    return;
                }
                abgleich();
                dialogFenster.Abgleichen();
            };
            form.Statuszeile = kBanner;
            form.NetzDatei = Programmeinstellungen.NetzDatei;
            form.AddWindow();
            abgleich();
            TDistanzschutzFenster schutzFenster(schutz, [&abgleich] { abgleich(); });
            fehler = LaufeingabeAbspielen(form, schutz);
            schutz.Aufraeumen();
            schutzFenster.Abgleichen();
            dialogFenster.Abgleichen();
            abgleich();
            // From here on the user answers: messages and choosers show.
            forms::gtk::DialogwegeEinrichten();
            fenster.Zeigen();
        } else if (forms::LaufeingabeQuelle()) {
            form.AddWindow();
            fehler = LaufeingabeAbspielen(form, schutz);
        }
        return form.FormClose() && fehler == 0 ? 0 : 1;
    }
    const bool ok = g.BatchModus == 1 ? form.CsvBatchLauf() : form.SteuerdateiBatchLauf();
    if (form.NetzGelesen)
        std::fputs(os::Cp1252ToUtf8(KnotenlisteText()).c_str(), stdout);
    const int status = form.BatchBeenden(ok);
    if (status != 0)
        std::fprintf(stderr, "qzv32: the batch run calculated nothing or could not write its "
                             "files (see the protocol and Calc.Err)\n");
    return status;
}
