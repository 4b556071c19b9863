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

#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool Ausfuehrbar(const fs::path& datei)
{
    std::error_code ec;
    return fs::is_regular_file(datei, ec) && ::access(datei.c_str(), X_OK) == 0;
}

} // namespace

std::optional<fs::path> ExternerEditorPfad()
{
    const std::string& name = Optionen.ExternerEditor;
    if (name.empty())
        return std::nullopt;
    if (name.find('/') != std::string::npos)
        return Ausfuehrbar(name) ? std::optional<fs::path>(name) : std::nullopt;
    const char* suchpfad = std::getenv("PATH");
    for (std::string_view rest = suchpfad ? suchpfad : ""; !rest.empty();) {
        const size_t ende = std::min(rest.find(':'), rest.size());
        const fs::path ordner(rest.substr(0, ende));
        rest.remove_prefix(std::min(ende + 1, rest.size()));
        if (!ordner.empty() && Ausfuehrbar(ordner / name))
            return ordner / name;
    }
    return std::nullopt;
}

bool ExternerEditorStarten(const fs::path& datei, int32_t meldung)
{
    const auto editor = ExternerEditorPfad();
    if (!editor) {
        MeldungAusgeben((GlobalDaten.QZVinDeutsch ? "Editor nicht gefunden: " : "Editor not found: ")
                            + Optionen.ExternerEditor,
                        kMeldungFehler, forms::Btn::OK, 0, 0, "");
        return false;
    }
    if (os::StartProcess({editor->string(), datei.string()}, {}) < 0) {
        MeldungAusgeben("", kMeldungFehler, forms::Btn::OK, 0, meldung,
                        Optionen.ExternerEditor + " " + datei.string());
        return false;
    }
    return true;
}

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
        } else {
            (void)ExternerEditorStarten(datei, 5);
        }
    }
    MeldungAusgeben("TMainForm.Im_Editor_Anzeigen", kMeldungInfo, 0, 0, 2, "");
    return true;
}
