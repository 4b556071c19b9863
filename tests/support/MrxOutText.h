// The result file MEROXA.OUT of the transient gas simulation as the
// simulation writes it, for tests of its reader: the head and the value
// lines, each line ending in CR LF.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace zlxtest {

// A value line in the simulation's columns: the time in ten columns with
// three decimals, each value in 13 columns in exponent form.
inline std::string MrxOutLine(double Time, const std::vector<double>& Values, const char* Tail = "\r\n")
{
    char text[64];
    std::snprintf(text, sizeof text, " %10.3f", Time);
    std::string line = text;
    for (const double v : Values) {
        std::snprintf(text, sizeof text, " %12.6E", v);
        line += text;
    }
    return line + Tail;
}

// The head the simulation writes for a card file without node or pipe
// lists: an empty line 4, the five headings, a blank line and the first
// step's totals line.
inline std::string MrxOutHead(int Nodes, int Pipes)
{
    char counts[80];
    std::snprintf(counts, sizeof counts, " Anzahl Knoten und Strecken:%9d%9d\r\n", Nodes, Pipes);
    return std::string("\r\n MEROXA Zeitreihen-Ausgabe        Datum: 03.04.2026          Zeit:  9:05:07\r\n") +
           counts +
           " \r\n"
           " Zeile 1: Ortssummen Zufluss, Abfluss, Saldo; Volumen\r\n"
           " Zeile 2: Druecke\r\n"
           " Zeile 3: Zufluesse\r\n"
           " Zeile 4: Durchfluesse\r\n"
           " Zeile 5: Geschwindigkeiten\r\n"
           " \r\n"
           "  0.100000E+03 -0.100000E+03  0.000000E+00  0.500000E+04\r\n";
}

} // namespace zlxtest
