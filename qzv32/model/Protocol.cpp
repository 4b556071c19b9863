// Appending to the protocol file, with the round of 100 lines kept in the
// companion file instead of being thrown away.
#include "qzv32/model/Protocol.h"

#include "platform/os/Files.h"
#include "platform/os/LocaleInfo.h"
#include "qzv32/model/Header.h"

#include <ctime>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A line whose kind word or first text word says warning or error.
bool IstFehlerZeile(std::string_view line)
{
    std::array<std::string, 40> words;
    int32_t count = 0;
    WoerterZerlegen(line.substr(0, std::min(line.size(), kKurzText)), words, count);
    for (int32_t i = 0; i < std::min(count, 2); ++i)
        for (std::string_view w : {"Fehler", "Warnung", "Error", "Warning"})
            if (words[size_t(i)] == w)
                return true;
    return false;
}

// The companion file becomes its own warning and error lines followed by
// every line of the finished round. False when it could not be written;
// the protocol is then not begun anew, so no line is lost.
bool RundeSichern(const fs::path& protokoll)
{
    const fs::path vorgaenger = ProtokollVorgaenger(protokoll);
    std::string kept;
    std::istringstream old(ReadAll(vorgaenger));
    for (std::string line; std::getline(old, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (IstFehlerZeile(line))
            kept += line + "\r\n";
    }
    return os::WriteFileAtomic(vorgaenger, kept + ReadAll(protokoll)) == 0;
}

} // namespace

std::string ProtokollKopie(bool nurFehler)
{
    const fs::path protokoll = GlobalDaten.ProtokollDatei;
    if (protokoll.empty())
        return {};
    std::string kopie;
    auto zeilen = [&](const fs::path& datei, bool fehlerzeilen) {
        std::istringstream text(ReadAll(datei));
        for (std::string line; std::getline(text, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!fehlerzeilen || IstFehlerZeile(line))
                kopie += line.substr(0, kKurzText) + "\r\n";
        }
    };
    zeilen(ProtokollVorgaenger(protokoll), true);
    zeilen(protokoll, nurFehler);
    return kopie;
}

fs::path ProtokollVorgaenger(const fs::path& protokoll)
{
    return fs::path(protokoll.string() + ".1");
}

std::string Systemdatum()
{
    return os::UserShortDate();
}

std::string Systemzeit()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char time[16];
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
    return time;
}

std::string ProtokollZeitstempel()
{
    return Systemdatum() + " " + Systemzeit();
}

void ProtokollZeile(std::string_view line, bool mitZeit)
{
    auto& g = GlobalDaten;
    const fs::path file = g.ProtokollDatei;
    if (!g.ProtokollAktiv || g.ProtokollDatei.empty() || !os::PathExists(file))
        return;
    auto mode = std::ios::binary | std::ios::app;
    if (g.ProtokollZaehler >= kProtokollZeilen && RundeSichern(file)) {
        g.ProtokollZaehler = 0;
        mode = std::ios::binary | std::ios::trunc;
    }
    std::ofstream out(file, mode);
    if (!out)
        return;
    out << line;
    if (mitZeit)
        out << "  " << ProtokollZeitstempel();
    out << "\r\n";
    out.close();
    if (out)
        ++g.ProtokollZaehler;
}
