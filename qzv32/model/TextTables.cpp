// The bilingual heading and label tables, kept as UTF-8 here and handed out
// in Windows-1252.
#include "qzv32/model/Text_Lib.h"

#include "platform/os/CodePage.h"
#include "qzv32/model/Header.h"

#include <span>

namespace {

struct Zweisprachig {
    std::string_view deutsch;
    std::string_view englisch;
};

constexpr Zweisprachig kKopfTexte[] = {
    {"Netzplan  : ", "Structure: "},
    {"Bibliothek: ", "Library   : "},
    {"PC-Programm Netzberechnung", "PC-Program Network Calculation"},
    {"Systemzeit: ", "Time: "},
    {"Ergebnisausgabe Kurzschlussberechnung (nach DIN VDE 0102, IEC 60909)", "Results of short-circuit calculation according IEC 60909 (DIN VDE 0102)"},
    {"Ergebnisausgabe Leistungsflussberechnung", "Results of load flow calculation"},
    {"Anzahl der Knoten: ", "Number of nodes: "},
    {"Anzahl der Zweige: ", "Number of branchs: "},
    {"Kleinste Kurzschlussströme", "Minimum short-circuit currents"},
    {"Größte Kurzschlussströme", "Maximum short-circuit currents"},
    {"Einpoliger Kurzschluss", "Phase-to-earth fault"},
    {"Zweipoliger Fehler mit Erdberührung", "Two-phase-to-earth fault"},
    {"Zweipoliger Fehler ohne Erdberührung", "Phase-to-phase fault"},
    {"Dreipoliger Kurzschluss", "Three-phase fault"},
    {"Ausgabe der Kurzschlussgrössen an der Kurzschlussstelle", "Short circuit calculation:  results at failure point"},
    {"Spannungen an allen Sammelschienen ", "Voltages at all busbars "},
    {"Knoten", "Node"},
    {"Zweig", "Branch"},
    {"Leiter-Erde Spannungen an allen Sammelschienen", "Values of Phase to earth voltage (all busbars) "},
    {"Ausgabe der Netzzweige", "Results for all links in the system"},
    {"Ausgabe der Zweiggrößen in komplexer Ebene I/kA, U/kV, Z/mOhm", "Results for all links (complex I/kA, U/kV, Z/mOhm)"},
    {"Zweigströme im fehlerbehafteten Leiter", "currents at failure phase of branch "},
    {"Zweigströme in den Leitern L1, L2, L3", "currents at phase L1, L2, L3"},
    {"Fehlerstelle wechselt automatisch zu allen Sammelschienen", "Fault changes automatic to all busbars"},
    {"an allen Sammelschienen ", "at all busbars"},
    {"Fehler an Sammelschiene: ", "Fault at busbar: "},
    {"Datum: ", "Date: "},
    {"Seite: ", "Page: "},
    {"Ströme im Leiter L1", "Current of phase L1"},
    {"Strom  I(L2), wenn I(L2)>I(L3) sonst: I(L3)", "if I(L2)>I(L3) then current of phase L2 else of phase L3"},
    {"Ströme im Leiter L2", "Current of phase L2"},
    {"Ströme im Leiter L1", "Current of phase L1"},
    {"Fehlerort", "Fault point"},
    {"Ausgabe der Netzbilanz", "Balance of network"},
    {"-------- Wirkleistungsbilanz -----------", "-------  Active power balance  -------"},
    {"-------- Blindleistungsbilanz ----------", "-------  Reactive power balance  -----"},
    {"Summe der Einspeisungen(MW)  :", "Active power input(MW):"},
    {"Summe der Einspeisungen(MVar):", "Reactive power input (MVar):"},
    {"            davon Slack(MW)  :", "        Slack-bus (MW):"},
    {"Summe der Abnehmer     (MW)  :", "Activ power consum(MW):"},
    {"Netzverluste           (MW)  :", "Network losses    (MW):"},
    {" aufgen. Blindleistung (MVar):", "Reactive power consum(MVar):"},
    {"   Blindleistungsbedarf(MVar):", "Reactive power needed(MVar):"},
    {"           davon Slack (MVar):", "           Slack-bus (MVar):"},
    {"Jahresverluststunden      (h):", "Operation time per year (h):"},
    {"Jahresverlustarbeit     (MWh):", "Loss energy per year  (MWh):"},
    {"Knotenspannungen und Leistungen nach dem Verbraucherzählpfeilsystem", "operating values of node voltage and power"},
    {"Wirk-, Blind- und Scheinleistungen in den Netzzweigen", "Active, reactiv or apparent power of branches"},
    {"Wirk-, Blind- und Scheinströme in den Netzzweigen (Leiterströme)", "Active, reactiv or apparent currents of branches (phase to earth)"},
    {"", ""},
    {"---- Ende der Ausgabe ----", "---- End of report ----"},
    {"Teilkurzschlussströme", "currents of branches "},
};

constexpr Zweisprachig kDialogTexte[] = {
    {"Ok", "Ok"},
    {"Abbruch", "Cancel"},
    {"Hilfe", "Help"},
    {"Knoten A", "Node A:"},
    {"Knoten B", "Node B:"},
    {"Knoten T", "Node T"},
    {"Name in Bib", "ID in Bib"},
    {"Slack (Potential-Kp)", "slack bus"},
    {"PV-Kp (Generator-Kp)", "voltage controlled (PV) bus"},
    {"PQ-Kp (Last-Kp)", "load (PQ) bus"},
    {"Knotentyp (Kp-Typ)", "Type of node"},
    {"Daten (Slack)", "Data (slack bus)"},
    {"Daten (PQ-Kp)", "Data (PQ bus)"},
    {"Daten (PV-Kp)", "Data (PV bus)"},
    {"Spannungsabhängigkeit Last", "Voltage dependence of loads"},
    {"Wirkleistung", "active Power"},
    {"Blindleistung", "reactive Power"},
    {"Spannung (kV):", "Voltage (kV):"},
    {"P (MW):", "P (MW):"},
    {"Q (MVar):", "Q (MVar):"},
    {"Verfahren:", "Solution method: "},
    {"Iterationen:", "Iterations: "},
    {"", ""},
    {"SPE", "SPE"},
};

bool Nachschlagen(std::span<const Zweisprachig> table, uint8_t Nr, std::string& Buffer)
{
    if (Nr >= table.size())
        return false;
    const auto& t = table[Nr];
    Buffer = os::Utf8ToCp1252(GlobalDaten.QZVinDeutsch ? t.deutsch : t.englisch);
    return true;
}

std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

} // namespace

void KopfText(uint8_t Nr, std::string& Buffer)
{
    Nachschlagen(kKopfTexte, Nr, Buffer);
}

void DialogText(uint8_t Nr, std::string& Buffer)
{
    if (Nachschlagen(kDialogTexte, Nr, Buffer) && GlobalDaten.CSVkonform == 1
        && Buffer.find(' ') != std::string::npos)
        Buffer = Quoted(Buffer);
}

void AnfuehrungSetzen(std::string_view Source, std::string& Target)
{
    if (GlobalDaten.CSVkonform == 1 && Source.find(' ') != std::string_view::npos)
        Target = Quoted(Source);
    else
        Target = std::string(Source);
}
