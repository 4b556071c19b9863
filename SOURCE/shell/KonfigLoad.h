// Loading configuration files: the medium's configuration and a user's
// configuration file with a chosen part selection.
#pragma once

#include "SOURCE/shell/KonfigFile.h"

#include <filesystem>

// The parts the user chose last in the parts dialog; all taken at start.
extern KnfPartFlags gKnfLoadParts;
// While set, reading a configuration reads its sub-window list without
// applying it: the open sub-windows stay.
extern int gKnfKeepSubWins;

// Loads the configuration file Path with the part selection Parts: the
// report and import/export lists are asked for before they are replaced,
// ZOLVEX.INI is copied to ZOLVOLD.INI first. 0, or the error of the read.
int LoadKonfigFile(const std::filesystem::path& Path, const KnfPartFlags* Parts);
// LoadKonfigFile, then Spec becomes the current configuration and
// gKonfigLoaded is set. 0 or the error.
int LoadKonfigEntry(const std::filesystem::path& Spec, const KnfPartFlags& Parts);
// Reads (Write 0) or writes the configuration of medium Medium (0: the
// common ZOLVEX.INI, then the master directory's default configuration
// fills the lists still empty). 0 or the error of the configuration file.
[[nodiscard]] int ReadWriteIni(int Write, char Medium);
