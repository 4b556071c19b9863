// Reads the settings that the model uses from the program's settings file:
// the plan's drawing settings, the program's options and the input
// guidance. Keys that are missing or not numbers keep their defaults; a
// value outside its range gives the default.
#include "qzv32/shell/Einstellungen.h"

#include "qzv32/model/Bm_GrafL.h"
#include "qzv32/model/Einstellungen.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/IniWerte.h"

#include <cmath>
#include <string>

namespace {

int32_t ImBereich(int32_t wert, int32_t von, int32_t bis, int32_t sonst)
{
    return wert >= von && wert <= bis ? wert : sonst;
}

void PlanLesen(const os::IniFile& ini)
{
    auto& p = Planeinstellungen;
    p.Schriftgroesse = IniInt(ini, "Netzplan", "Schriftgroesse", 1);
    p.Anschlusspunkte = ImBereich(IniInt(ini, "Netzplan", "Anschlusspunkte", 2), 0, 32, 2);
    p.RahmenumSchrift = IniBool(ini, "Netzplan", "RahmenumSchrift", false);
    p.BeschriftungAmKnoten = ImBereich(IniInt(ini, "Netzplan", "Beschriftung am Knoten", 0), 0, 5, 0);
    p.AnzahlDerZeichen = ImBereich(IniInt(ini, "Beschriftung", "Anzahl der Zeichen", 6), 1, 15, 6);
    p.DarstellungDerKnoten = IniInt(ini, "Spezial", "Darstellung der Knoten", 1);
    const int32_t zehntel = IniInt(ini, "Spezial", "Symbolgr\xF6\xDF" "e Hauptfenster/Arbeitsansicht*10",
                                   int32_t(std::lround(p.Symbolgroesse * 10)));
    if (zehntel > 0)
        p.Symbolgroesse = zehntel / 10.0L;
    for (int n = 1; n <= 6; ++n) {
        long double& kv = p.Spannungsgrenzen[size_t(n - 1)];
        const std::string key = "Spannung_in_Volt_" + std::to_string(n);
        kv = IniInt(ini, "ZeichenFarben", key, int32_t(std::lround(kv * 1000))) / 1000.0L;
    }
}

void ProgrammLesen(const os::IniFile& ini, const std::filesystem::path& anwendungsdaten)
{
    auto& e = Programmeinstellungen;
    e.IsolierteBMAusschalten = IniBool(ini, "Spezial", "Isolierte_BM_ausschalten", false);
    e.KnotennamenAutomatisch = IniBool(ini, "Spezial", "Knotennamen automatisch erzeugen", false);
    e.NEKennzeichnen = IniBool(ini, "Netzplan", "NE Kennzeichnen", false);
    e.KPstattNamen = IniBool(ini, "Ausgaben f\xFCr Knotenpunkte", "KP statt Namen an SS verwenden", true);
    e.Netzverzeichnis = ini.ReadString("Verzeichnisse", "Arbeitsverzeichnis", anwendungsdaten.string());
    if (IniBool(ini, "Verzeichnisse", "Letztes Netz laden", true))
        e.NetzDatei = ini.ReadString("Verzeichnisse", "Letzter Netzplan", "NONAME.EES");
    const int32_t assistent = IniInt(ini, "Assistent Dateneingabe",
                                     "Aus:0,Symm KS:1,unsymm Ks:2,Leistungsflu\xDF:3,Dynamik:4", 0);
    GlobalDaten.AssistentDateneingabe = uint8_t(ImBereich(assistent, 1, 4, 0));
}

} // namespace

void EinstellungenLesen(const os::IniFile& ini, const std::filesystem::path& anwendungsdaten)
{
    PlanLesen(ini);
    ProgrammLesen(ini, anwendungsdaten);
}
