// The settings of a batch calculation that the main program's exchange file
// hands over (its NET row) and the result files of the run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// 0 short circuit at all nodes, 1 at one node with the voltages at all
// others, 2 at one node with the branch currents, 3 load flow.
extern uint8_t ZielQZVBatch;
// 0 single-phase, 1 two-phase with earth, 2 two-phase without earth, 3 three-phase.
extern uint8_t FehlerShort;
// 1 largest, 0 smallest fault currents.
extern uint8_t ZielShort;
// The factor on the peak current ip in meshed networks: 1.0 or 1.15.
extern float ip_mit_Sicherheit;
// Voltage tolerance of low-voltage networks: true 10 %, false 6 %.
extern bool Spannungstoleranz_gross;
// The fault node's name (16 characters).
extern std::string Fehlerknoten;
// Results as files (true) or as a report.
extern bool AusgabeQZVBatch;
// 0 direct solution, 1 Newton-Raphson, 2 Gauss-Seidel.
extern uint8_t VerfahrenPower;
// The control file's network is in this program's own text format.
extern bool BatchfuerQZVTextFile;
// The batch run's result files: load flow, short-circuit export,
// short-circuit results and the protocol copy.
extern std::filesystem::path Ergpower, ExportShort, ErgShort, Protokoll;
// The control file's "Version" ("1.0.1" or "1.0.2"); empty in an exchange
// file's run.
extern std::string BatchVersion;
inline constexpr std::string_view kVersion101 = "1.0.1", kVersion102 = "1.0.2";
// The exchange file of the batch run, named in the result files' headers.
extern std::filesystem::path Austauschdatei;

// The settings before a batch run reads its file.
void BatchEinstellungenZuruecksetzen();
