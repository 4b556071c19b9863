// The program's settings file read at start into the settings the model
// uses (Planeinstellungen, Programmeinstellungen, the input guidance).
#pragma once

#include "platform/os/IniFile.h"

#include <filesystem>

// `anwendungsdaten`: the program's application-data folder, the default
// network folder.
void EinstellungenLesen(const os::IniFile& ini, const std::filesystem::path& anwendungsdaten);
