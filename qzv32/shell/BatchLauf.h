// What the batch runs share with the start-up: the keyword of the exchange
// file run, the control file's section and its yes/no keys.
#pragma once

#include "platform/os/IniFile.h"

#include <string_view>

inline constexpr std::string_view kCsvKennung = "ZLXCSV_01";
inline constexpr std::string_view kSteuerung = "QZVWIN Steuerung";

// A yes/no key of a settings file: a whole number, true when not 0; a
// missing key or one that is not a number gives `standard`.
bool IniBool(const os::IniFile& ini, std::string_view section, std::string_view key,
             bool standard);
