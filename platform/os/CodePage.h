// Conversion between the program's texts (Windows-1252 bytes; the OEM code
// page 850 where a file holds DOS texts) and UTF-8, used only at the edges:
// the GUI, the terminal and our own UTF-8 files. Done with glibc's iconv.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace os {

// Every byte has a character: the five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same
// number, as Windows converts them, so no byte is lost.
std::string Cp1252ToUtf8(std::string_view text);
// A character that Windows-1252 cannot hold, and every byte of invalid
// UTF-8, becomes '?'.
std::string Utf8ToCp1252(std::string_view text);
// The same, but empty when some character cannot be converted exactly
// (for texts that must not change, such as the language bundles).
std::optional<std::string> Utf8ToCp1252Exact(std::string_view text);

std::string Cp850ToUtf8(std::string_view text);
// A character that code page 850 cannot hold becomes '?'.
std::string Utf8ToCp850(std::string_view text);

} // namespace os
