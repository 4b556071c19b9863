// Whole numbers and yes/no values of settings files.
#include "qzv32/shell/IniWerte.h"

#include <charconv>
#include <string>

int32_t IniInt(const os::IniFile& ini, std::string_view section, std::string_view key,
               int32_t standard)
{
    const std::string text = ini.ReadString(section, key, "");
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return standard;
    return value;
}

bool IniBool(const os::IniFile& ini, std::string_view section, std::string_view key,
             bool standard)
{
    return IniInt(ini, section, key, standard ? 1 : 0) != 0;
}
