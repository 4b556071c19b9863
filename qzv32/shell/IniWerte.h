// Values of the program's settings files and control files: the keyword
// of the exchange file run, the control file's section, and yes/no and
// whole-number keys.
#pragma once

#include "platform/os/IniFile.h"

#include <cstdint>
#include <string_view>

inline constexpr std::string_view kCsvKennung = "ZLXCSV_01";
inline constexpr std::string_view kSteuerung = "QZVWIN Steuerung";

// A whole-number key; a missing key or one that is not a number gives
// `standard`.
int32_t IniInt(const os::IniFile& ini, std::string_view section, std::string_view key,
               int32_t standard);
// A yes/no key: a whole number, true when not 0; otherwise `standard`.
bool IniBool(const os::IniFile& ini, std::string_view section, std::string_view key,
             bool standard);
