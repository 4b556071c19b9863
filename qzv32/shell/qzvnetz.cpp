// qzvnetz: the network files of an imported exchange file. It reads the
// main program's exchange file as the batch run does, saves the network
// beside it with the main window's save command as "VonZOLVEX.ees" and as
// "VonZOLVEX.txt", opens each again and prints the node list of all three
// networks. Status 0 when both files were written and read back with the
// node list of the import, 1 otherwise. Usage: qzvnetz <exchange file>
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/MainForm.h"

#include "platform/os/CodePage.h"
#include "platform/os/Dirs.h"

#include <cstdio>
#include <string>

namespace {

void Drucken(const char* titel, const std::string& liste)
{
    std::printf("%s\n%s", titel, os::Cp1252ToUtf8(liste).c_str());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qzvnetz <exchange file>\n");
        return 1;
    }
    TMainForm form({os::ExecutableDir(), os::AppDataDir(), {}, os::ConfigDir()});
    if (!form.IniProgramm()) {
        std::fprintf(stderr, "qzvnetz: the folder %s cannot be created\n", form.QzvOrdner().c_str());
        return 1;
    }
    GlobalDaten.BatchModus = 1; // unattended: messages go to the protocol
    const std::filesystem::path austausch = argv[1];
    if (!PlanListe.NEReadTXT_Zolvex_CSV(austausch)) {
        std::fprintf(stderr, "qzvnetz: %s could not be read\n", argv[1]);
        return 1;
    }
    const std::string import = KnotenlisteText();
    Drucken("Import:", import);
    bool gleich = true;
    for (const char* name : {"VonZOLVEX.ees", "VonZOLVEX.txt"}) {
        form.NetzDatei = austausch.parent_path() / name;
        if (!form.SpeichernClick()) {
            std::fprintf(stderr, "qzvnetz: %s could not be saved\n", name);
            return 1;
        }
    }
    for (const char* name : {"VonZOLVEX.ees", "VonZOLVEX.txt"}) {
        if (!form.NetzOeffnen(austausch.parent_path() / name)) {
            std::fprintf(stderr, "qzvnetz: %s could not be read back\n", name);
            return 1;
        }
        const std::string liste = KnotenlisteText();
        Drucken(name, liste);
        gleich = gleich && liste == import;
    }
    std::printf("Protokoll: %s\n", os::Cp1252ToUtf8(GlobalDaten.ProtokollDatei).c_str());
    if (!gleich)
        std::fprintf(stderr, "qzvnetz: a network read back has another node list\n");
    return gleich ? 0 : 1;
}
