// The flushing plan: the water network handed to the flushing optimiser,
// a separate program in the subdirectory ZIRWANA of the program directory.
// The optimiser runs as an outside calculation: a static medium entry is
// put in force for the run, whose hooks write one line per pipe into
// ZIRWANA_IN.CSV, start the optimiser's script and, once Calc.Mem is gone,
// read each pipe's flushing frequency from ZIRWANA_OUT.CSV into FLSHFREQ.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

struct MediumDef;

// The exchange files in the temporary directory.
inline constexpr const char* kZirwanaInFile = "ZIRWANA_IN.CSV";
inline constexpr const char* kZirwanaOutFile = "ZIRWANA_OUT.CSV";
// The optimiser's directory below the program directory and its start
// script there, which takes the base-data path and the paths of the input,
// the output and Calc.Mem as its four arguments and removes Calc.Mem when
// the output is written.
inline constexpr const char* kZirwanaDir = "ZIRWANA";
inline constexpr const char* kZirwanaScript = "ZIRWANA_zolvex.sh";

// The medium entry of the run: text 20470, medium 'W', key word "ZIRWANA",
// the three hooks below, and no reloading of the node records at the end.
const MediumDef& ZirwanaMediumDef();

// The optimiser's directory, looked up without regard to case and never
// created; none when the program directory has no such subdirectory.
std::optional<std::filesystem::path> FindZirwanaDir();
// 1 when the optimiser's directory is missing, else 0.
int ZirwanaDirMissing();

// Puts the medium entry in force and runs the network's calculation; the
// entry is removed again when the run does not start. CalcNetwork's
// result.
int RunFlushingPlan();

// The hooks, 0 on success. WriteZirwanaInput: one line per pipe that is
// neither deleted nor hidden, "id;DM;FLSHTRUEB;FLSHMANGAN;VM" with six
// decimals; an identifier holding ";", a quote or blanks at its ends is
// quoted. StartZirwana: the script started by argument vector, watched
// until it ends. ReadZirwanaResults: field 6 of every output line whose
// field 1 names a pipe becomes its FLSHFREQ; lines whose field 6 is no
// number are passed over.
int32_t WriteZirwanaInput();
int32_t StartZirwana();
int32_t ReadZirwanaResults();
