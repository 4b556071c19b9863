// Grading patterns: recognising the pattern of the strand from its lines
// and their fictive boxes (with the rule, times and directions it brings),
// the pattern picture, and deleting a named pattern from the pattern
// library (through a backup of the old file).
#include "qzv32/grading/Vantoril_Dialog.h"
#include "qzv32/grading/Vantoril_Saetze.h"

#include "platform/forms/CommaText.h"
#include "platform/os/Files.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/Optionen.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using vantoril::Box;
using vantoril::Wert;

// The pattern of a strand by the lines present (L1..L4) and the fictive
// boxes of lines 1 to 3 (F1..F3); 0 when the shape is none of the nine.
int MusterVon(const bool L[5], const bool F[4])
{
    if (L[1] && !L[2] && !L[3] && !L[4])
        return 9;
    if (!L[1] || !L[2] || F[1])
        return 0;
    if (L[3] && !L[4] && !F[2] && !F[3])
        return 1;
    if (L[3] && L[4])
        return !F[2] && !F[3] ? 2 : !F[2] && F[3] ? 3 : F[2] && !F[3] ? 6 : 0;
    if (L[3])
        return !F[2] && F[3] ? 4 : F[2] && F[3] ? 5 : F[2] && !F[3] ? 6 : 0;
    if (!L[4])
        return !F[2] ? 7 : 8;
    return 0;
}

} // namespace

void TVantoril_Dialog::BTN_Staffelmuster_ErkennenClick()
{
    for (int n = 1; n <= 3; ++n)
        Leitung(n).WEA = TextZuSingle(Ltg[size_t(n)].WEA.Text, 1.0L);
    bool L[5] = {}, F[4] = {};
    for (int n = 1; n <= 4; ++n)
        L[n] = Leitung(n).Status != 0;
    for (int n = 1; n <= 3; ++n)
        F[n] = Ltg[size_t(n)].Fiktiv.Checked();
    const bool nurLinie1 = L[1] && !L[2] && !L[3] && !L[4];
    if (!nurLinie1)
        Ltg1.BerechnenA = Ltg1.BerechnenB = false;
    const int p = MusterVon(L, F);
    if (p == 0)
        Box(forms::BoxKind::Information,
            "Vantoril hat kein Muster erkannt, bitte freie Rechnevorschrift nutzen");
    RGMitWea.ItemIndex = 0;
    for (int n = 1; n <= 3; ++n)
        if (Leitung(n).WEA > 0 && Leitung(n).WEA < 1)
            RGMitWea.ItemIndex = 1;
    Strang.Musterindex = p;
    SetzeRechenvorschrift(p);
    SetzeStaffelzeiten(p);
    SetzeStaffelrichtung(p);
    MusterBildLaden(p);
    RechenvorschriftAnzeigen(Strang.Rechenvorschrift, true);
    for (int r = 0; r < 6; ++r) {
        const TStaffelRelais& rel = Relais(r);
        const long double t[5] = {rel.T1, rel.T2, rel.T3, rel.T4, rel.T5};
        for (size_t i = 0; i < 5; ++i)
            RelaisFeld[size_t(r)].Zeit[i].Text = FormatFloat("0.00", t[i]);
    }
    RGRit4DSRA.ItemIndex = Ltg1.RelaisA.RiT4;
    RGRit5DSRA.ItemIndex = Ltg1.RelaisA.RiT5;
    RGRit4DSRB.ItemIndex = Ltg1.RelaisB.RiT4;
    RGRit5DSRB.ItemIndex = Ltg1.RelaisB.RiT5;
    Btn_Staffelmuster_setzen.Enabled = false;
}

void TVantoril_Dialog::MusterBildLaden(int Muster)
{
    LMetaname.Caption = "kein Bild gefunden !";
    Bild = {};
    // The pictures are drawings of our own, SVG or PNG, in the program's
    // folder; a pattern of the library has the picture of its name.
    const std::string stamm = Muster >= 0 && Muster <= 9
        ? "Muster_0" + std::to_string(Muster)
        : MuName.Text;
    const fs::path ordner = Optionen.ProgrammVerzeichnis;
    MusterBildDatei = (ordner / (stamm + ".svg")).string();
    for (const char* endung : {".svg", ".png"}) {
        const fs::path datei = ordner / (stamm + endung);
        if (!stamm.empty() && os::PathExists(datei) && fs::is_regular_file(datei)) {
            MusterBildDatei = datei.string();
            LMetaname.Caption = MusterBildDatei;
            Bild = {true, datei};
            return;
        }
    }
}

void TVantoril_Dialog::BTN_MusterLoeschenClick()
{
    const fs::path datei = Optionen.StaffelmusterDatei;
    if (datei.empty() || !os::PathExists(datei)) {
        Box(forms::BoxKind::Information, "Musterdatei ex. nicht!");
        return;
    }
    const std::string name = ComboBoxMuster.Text;
    if (!vantoril::JaNein("L\xF6schen von: " + name))
        return;
    fs::path sicherung = datei;
    sicherung.replace_extension(".bak");
    std::error_code ec;
    if (fs::exists(sicherung, ec)) {
        InfoAusgeben("altes Backup ex. und wird gel\xF6scht: " + sicherung.string());
        if (fs::remove(sicherung, ec))
            InfoAusgeben("altes Backup: " + sicherung.string() + " gel\xF6scht");
    }
    fs::rename(datei, sicherung, ec);
    if (ec) {
        InfoAusgeben("Fehler bei Umbenennen: " + sicherung.string());
        return;
    }
    try {
        const std::string alt = vantoril::DateiLesen(sicherung);
        std::string neu;
        for (std::string_view zeile : vantoril::Zeilen(alt)) {
            const vantoril::Eintraege e = forms::SplitCommaText(zeile);
            if (Wert(e, "Typ") == "STM" && Wert(e, "Name") == name)
                continue;
            neu.append(zeile).append("\r\n");
        }
        if (os::WriteFileAtomic(datei, neu) != 0)
            throw std::runtime_error("write");
    } catch (const std::exception&) {
        // The library stays as it was: the backup takes its name again.
        fs::rename(sicherung, datei, ec);
        InfoAusgeben("Fehler beim Schreiben: " + datei.string());
    }
    Btn_MusterAnzeigenClick();
}
