// Windows-1252 <-> UTF-8 for the kit's edges (Pango text, GTK titles, keys
// and the desktop clipboard). Text inside the kit stays Windows-1252.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kit::detail {

// Every byte has a character; the five bytes that Windows-1252 leaves
// undefined map to the control characters of the same number.
std::string Cp1252ToUtf8(std::string_view text);
// Characters without a Windows-1252 byte, and invalid UTF-8, become '?'.
std::string Utf8ToCp1252(std::string_view text);
// The Windows-1252 byte of a Unicode code point, or -1.
int CodepointToCp1252(uint32_t cp);

} // namespace kit::detail
