// Message texts 1 to 67, quoted exactly with their blanks at both ends.
// Kept as UTF-8 here and handed out in Windows-1252, as the program's texts
// are held.
#include "qzv32/model/MessageTable.h"

#include "platform/os/CodePage.h"

#include <string_view>

namespace {

struct Meldung {
    int32_t nr;
    std::string_view deutsch;
    std::string_view englisch;
};

constexpr Meldung kMeldungen[] = {
    {1, "Begin: ", "Start: "},
    {2, "Ende : ", "Stop : "},
    {3, "Schwerer Fehler: ", "Critical Error: "},
    {4, "Gefunden: ", "Found: "},
    {5, "Datei existiert nicht: ", "File not exists: "},
    {6, "Kein Netz gefunden ", "There is no electrical network "},
    {7, "Knotenliste existiert nicht ", "List of nodes not exists "},
    {8, "Bibliothek nicht geladen  ", "Library not exists "},
    {9, "Kein Slack definiert ", "No slack is defined "},
    {10, "Mehr als ein Slack nicht möglich", " More than one slack not possible"},
    {11, "Berechnung der Admittanz für: ", "Calculation of admittance for: "},
    {12, "Spannung am Knoten ist 0 kV, Knoten: ", "Nodal voltage 0 kV, node: "},
    {13, "Keine Konvergenz des Berechnungsverfahrens", "No convergence of solution method"},
    {14, "bei Aufbau der Knotendaten", " Calculation of node data"},
    {15, "bei Aufbau der Knotenmatrix (Mitsystem)", " Formulation of node matrix (positive sequence system)"},
    {16, "Ergebnisdatei läßt sich nicht öffnen !", "Cannot access file for results !"},
    {17, "Direkte Lösung: mindestens 3 Netzknoten erforderlich", "Z-Bus algorithm: minimal 3 nodes forced"},
    {18, "Kein Speicherplatz für dynamische Variable mehr", "No memory for dynamic variables"},
    {19, "Anzahl max. Iterationen erreicht", "Number of max. iterations reached"},
    {20, "Bm nicht in Bibliothek", "Power system element not found in library "},
    {21, " numerischer Fehler (z.B. Division durch 0), Daten prüfen! ", "Numerical error (e.g. division by 0), check data! "},
    {22, " Berechnung der Admittanz (Nullsystem) für: ", " Calculation of admittance (zero sequence system) for element: "},
    {23, " mehr als ein Knotenpunkt markiert ", " More then one node marked "},
    {24, " Fehlerstelle nicht markiert ", " Fault node not marked "},
    {25, " Fehlerstelle nicht im aktiven Netz (Knotenliste) ", " Fault node not in active Network (list of nodes) "},
    {26, " Diagonalelement im Nullsystem = Null, Rechnung bedingt möglich", " Diagonal element (zero sequence system) = 0, calculation possible"},
    {27, " Diagonalelement im Mitsystem = Null, Rechnung nicht möglich", " Diagonal element (positive sequence system) = 0, calculation not possible "},
    {28, " Fehler bei Dreiecksfaktorisierung der Knotenmatrix (Mitsystem)", " Triangular factorisation of node matrix (positive sequence system)"},
    {29, " Fehler bei Dreiecksfaktorisierung der Knotenmatrix (Nullsystem)", " Triangular factorisation of node matrix (zero sequence system)"},
    {30, "Aufbau Knotenliste: Kein aktives Netz, kein aktiver TRA", "Formulation of node list: no active supply / transformer :"},
    {31, "Aufbau Knotenliste: Es existieren aktive BM in einem isolierten Teilnetz", "Formulation of node list: there are power system elements in insulated  network areas"},
    {32, "Aufbau Knotenliste: Zu viele Knotenpunkte, Konfiguration siehe QZVWIN.INI", "Formulation of node list: too many nodes, configuration see QZVWIN.INI"},
    {33, "Aufbau Knotenliste: Netznennspannung = Null", " Formulation of node list: nominal Voltage = 0"},
    {34, "Knoten kurzgeschlossen: KA=KB, KB=KC oder KA=KC!", "Two nodes shorted: KA=KB, KB=KC or KA=KC!"},
    {35, "Knoten werden ohne Betriebsmittel verbunden", " Two nodes connected without power system elements"},
    {36, "Verschiedene Spannungsebenen werden verbunden", "Various voltage areas connected"},
    {37, "SHORT: Fehler bei Berechnung der Ergebnisse", "SHORT: Error in calculation of results"},
    {38, "Aufbau der Knotenmatrix (Nullsystem)", "Formulation of node matrix (zero sequence system)"},
    {39, "System verweigert Zugriff (Schreibschutz) auf", "System denies access to File: "},
    {40, "Berechnung abgebrochen", "Calculation stopped"},
    {41, "Netznennspannungen nicht eingetragen, BM abgeschaltet ", "Nominal voltage not found, element disconnected "},
    {42, "Spannung weicht um mehr als 20% von Spannung in Knotenliste ab", "Voltage differs more than 20%  from nominal voltage in node list"},
    {43, "uk oder Nennstrom =0!, BM abgeschaltet ", "uk or Ir=0!, element disconnected "},
    {44, "Sk' oder Un=0!, BM abgeschaltet ", "Sk' or Un=0!, element disconnected "},
    {45, "Sr, Ur(OS), Ur(US) oder uk=0!, Trafo abgeschaltet ", "Sr, Ur(OS), Ur(US) or uk=0!, transformer disconnected "},
    {46, "Dreieckswicklung kann nicht geerdet werden, Fehler wird korrigiert ", "It is not possible to connect triangular windings to earth, mistake corrected! "},
    {47, "Erdung nur für Sternwicklung vorgesehen, Fehler wird korrigiert ", " It's only possible to connect star windings to earth, mistake corrected! "},
    {48, "BM hat kein Nullsystem  ", "Element has no zero sequence system "},
    {49, "Länge <=0, Anzahl >1 oder X1'=0 ", "Length <=0, number <1 or X1'=0 "},
    {50, "AM (Asynchronmaschine) : Ur, Ir oder Ia <=0 ! , BM abgeschaltet ", "AM (induction motor) : Ur, Ir or Ia <=0 !, machine disconnected "},
    {51, "Sr,Ur,xd2 oder XG <= 0, BM abgeschaltet", "Generator: xd2, Vr, XG <= 0, machine disconnected "},
    {52, "Spannung am Generatorknoten = 0, keine Rechnung !", "Voltage (P-V-node)= 0, no calculation !"},
    {53, "Spannung am Slackknoten = 0, keine Rechnung !", "Voltage (slack)= 0, no calculation !"},
    {54, "Diese Datei existiert bereits", "File already exists"},
    {55, "Diese Datei existiert bereits, überschreiben ? ", "File already exists, overwrite ? "},
    {58, "Versionskonflikt im Batchbetrieb", "Version conflict (Batch)"},
    {59, "Netzplan nicht gespeichert, jetzt speichern unter:", "Network not saved, save? "},
    {60, "QZV wird beendet / Änderungen werden nach Aufruf von QZV wirksam. Beenden ?", "QZV32 will be closed / changes will effect after restart QZV32. Continue ?"},
    {61, "Einfügen eines BM an dieser Stelle nicht möglich !", "It is not possible to insert an element at this place!"},
    {62, "Änderungen wurden nicht gespeichert, jetzt speichern ?", "Changes are not saved. Save now?"},
    {64, "VDE-Korrekturfaktor außerhalb 0.9 > K > 1.10 !, Trafo abgeschaltet ", "Impedancefactor out of range 0.9 > K > 1.10 !, Trafo disconnected "},
    {65, "Fehler in der Bibliothek, Anzahl der Spalten stimmt nicht ! ", "Error in libary, in number of data! "},
    {66, "Die Staffelmuster-Datei konnte nicht erzeugt werden. Eventuell fehlen Schreibrechte !  ", ""},
    {67, "Verzeichnis für ini-Datei existiert nicht", "Directory for ini-File not found"},
};

} // namespace

std::string MeldungsText(int32_t Nr, bool deutsch)
{
    for (const auto& m : kMeldungen)
        if (m.nr == Nr)
            return os::Utf8ToCp1252(deutsch ? m.deutsch : m.englisch);
    return {};
}
