// Showing a text file from the main window: the program's editor window or
// the user's external editor, never in a batch run.
#include "platform/forms/MessageBox.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/MainForm.h"
#include "qzv32/shell/Optionen.h"

bool TMainForm::Im_Editor_Anzeigen(const std::filesystem::path& datei)
{
    MeldungAusgeben("TMainForm.Im_Editor_Anzeigen", kMeldungInfo, 0, 0, 1, datei.string());
    if (GlobalDaten.BatchModus == 0 && os::PathExists(datei)) {
        const bool bericht = Optionen.AusgabeArt == 2 || Optionen.AusgabeArt == 3;
        if (bericht) {
            InfoAusgeben(GlobalDaten.QZVinDeutsch
                             ? "Warnung: die Berichtsvorschau ist in diesem Programmstand nicht "
                               "enthalten, der Text steht im Editor"
                             : "Warning: the report preview is not part of this version, the "
                               "text is shown in the editor");
            Optionen.AusgabeArt = 0;
        }
        if (Optionen.InternerEditor || bericht) {
            auto fenster = std::make_unique<TEditWin>(datei);
            if (fenster->Execute())
                mEditoren.push_back(std::move(fenster));
            else
                MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 5, datei.string());
        } else if (os::StartProcess({Optionen.ExternerEditor, datei.string()}, {}) < 0) {
            MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 5,
                            Optionen.ExternerEditor + " " + datei.string());
        }
    }
    MeldungAusgeben("TMainForm.Im_Editor_Anzeigen", kMeldungInfo, 0, 0, 2, "");
    return true;
}
