// The end of a batch run: the error marker Calc.Err when nothing was
// calculated, the completion marker Calc.Mem deleted so that the waiting
// main program goes on, and the protocol copy for the main program.
#include "platform/os/Files.h"
#include "qzv32/model/BatchDaten.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/Protocol.h"
#include "qzv32/shell/MainForm.h"

namespace fs = std::filesystem;

namespace {

// Where the completion marker lies: "../Temp" of the current folder for a
// control file of version 1.0.1, the current folder for 1.0.2 and for the
// exchange file's run; none after a refused control-file version.
std::optional<fs::path> MarkerOrdner()
{
    if (GlobalDaten.BatchModus == 2 && BatchVersion == kVersion101) {
        const fs::path oben = fs::current_path().parent_path();
        const auto temp = os::FindFileNoCase(oben, "Temp");
        return temp ? *temp : oben / "Temp";
    }
    if (GlobalDaten.BatchModus == 1 || BatchVersion == kVersion102)
        return fs::current_path();
    return std::nullopt;
}

void CalcMemLoeschen(const fs::path& ordner)
{
    std::error_code ec;
    const fs::path pfad = ordner / "Calc.Mem";
    if (!fs::is_directory(ordner, ec)) {
        InfoAusgeben("Calc.mem nicht gefunden " + pfad.string());
        return;
    }
    const auto marker = os::FindFileNoCase(ordner, "Calc.Mem");
    if (!marker || fs::is_directory(fs::symlink_status(*marker, ec))) {
        InfoAusgeben(" Calc.mem nicht gefunden " + pfad.string());
        return;
    }
    InfoAusgeben("Gefunden " + marker->string());
    if (fs::remove(*marker, ec))
        InfoAusgeben("Gel\xF6scht " + marker->string());
    else
        InfoAusgeben("Fehler: nicht gel\xF6scht " + marker->string());
}

bool ProtokollKopieren()
{
    if (Protokoll.empty())
        return true;
    return os::WriteFileAtomic(Protokoll, ProtokollKopie()) == 0;
}

// The error marker Calc.Err: its first line says why, the protocol's
// error lines follow.
void FehlerMarkeSchreiben(const fs::path& ordner, const std::string& grund)
{
    const std::string text = grund + "\r\n" + ProtokollKopie(true);
    if (os::WriteFileAtomic(ordner / "Calc.Err", text) != 0)
        InfoAusgeben("Fehler: nicht geschrieben " + (ordner / "Calc.Err").string());
}

std::string KopieFehlt()
{
    return (GlobalDaten.QZVinDeutsch ? "Fehler: Protokoll nicht geschrieben: "
                                     : "Error: protocol not written: ")
           + Protokoll.string();
}

// The status of a run that calculated with parts of the network left out.
constexpr int kStatusTeilweise = 3;

} // namespace

int TMainForm::BatchBeenden(bool berechnet)
{
    if (berechnet && NichtErreicht > 0)
        MeldungAusgeben(GlobalDaten.QZVinDeutsch
                            ? std::to_string(NichtErreicht) + " Teile des Netzes nicht oder ohne ihre Daten berechnet (siehe oben)"
                            : std::to_string(NichtErreicht) + " parts of the network not calculated or without their data (see above)",
                        kMeldungWarnung, 0, 0, 0, "");
    (void)FormClose();
    const auto ordner = MarkerOrdner();
    const fs::path fehlerOrdner = ordner.value_or(fs::current_path());
    // The error marker and the protocol copy are there before the
    // completion marker goes, so the main program never reads them half
    // made; the copy is written again afterwards with the last lines.
    std::error_code ec;
    fs::remove(fehlerOrdner / "Calc.Err", ec); // a failed earlier run's marker
    if (!berechnet)
        FehlerMarkeSchreiben(fehlerOrdner, GlobalDaten.QZVinDeutsch
                                               ? "Fehler: keine Berechnung"
                                               : "Error: nothing was calculated");
    bool kopiert = ProtokollKopieren();
    if (!kopiert && berechnet)
        FehlerMarkeSchreiben(fehlerOrdner, KopieFehlt());
    if (ordner)
        CalcMemLoeschen(*ordner);
    if (!ProtokollKopieren() && kopiert) {
        kopiert = false;
        if (berechnet)
            FehlerMarkeSchreiben(fehlerOrdner, KopieFehlt());
    }
    const bool ok = berechnet && kopiert;
    if (!ok)
        return 2;
    return NichtErreicht > 0 ? kStatusTeilweise : 0;
}
