// Showing a text file from the main window: the program's editor window or
// the user's external editor, or the printed line report in its preview;
// never in a batch run.
#include "platform/forms/MessageBox.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/MainForm.h"
#include "qzv32/shell/Optionen.h"
#include "qzv32/shell/QZVQR_Zeilen.h"

namespace fs = std::filesystem;

void TMainForm::ZeilenberichtZeigen(const std::filesystem::path& datei, bool quer)
{
    TQuickReportQZV_Zeilen bericht;
    bericht.Page.Landscape = quer;
    bericht.Page.LeftMargin = quer ? 10 : 30;
    bericht.Page.TopMargin = quer ? 30 : 10;
    bericht.SchriftSetzen(Optionen.ReportSchriftgroesse, Optionen.ReportSchriftgroesse + 8);
    const fs::path pdf = TemporaereDatei();
    if (!bericht.ZeilenLaden(datei) || pdf.empty() || !bericht.Vorschau(pdf))
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, 16,
                        pdf.empty() ? datei.string() : pdf.string());
}

bool TMainForm::Im_Editor_Anzeigen(const std::filesystem::path& datei)
{
    MeldungAusgeben("TMainForm.Im_Editor_Anzeigen", kMeldungInfo, 0, 0, 1, datei.string());
    if (GlobalDaten.BatchModus == 0 && os::PathExists(datei)) {
        if (Optionen.AusgabeArt == 2 || Optionen.AusgabeArt == 3) {
            ZeilenberichtZeigen(datei, Optionen.AusgabeArt == 3);
            Optionen.AusgabeArt = 0;
        } else if (Optionen.InternerEditor) {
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
