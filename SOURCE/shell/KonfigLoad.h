// Loading configuration files: the medium's configuration and a network's
// own configuration file, taken when a network is opened.
#pragma once

#include <filesystem>

// The parts of a configuration file to load (the parts dialog's choice).
extern int gKnfLoadParts;

// Loads the configuration file Spec with the parts Parts. 0, or -1 when
// it was not loaded (the reason is logged).
int LoadKonfigEntry(const std::filesystem::path& Spec, int Parts);
// Reads (Write 0) or writes the configuration of medium Letter. 0, or -1
// when nothing was read or written (the reason is logged).
[[nodiscard]] int ReadWriteIni(int Write, char Letter);
