// The configuration files' type made known to the desktop: the Linux form
// of the association of ".KNF" with the program.
#pragma once

#include <string>
#include <string_view>

// The MIME type of configuration files.
inline constexpr std::string_view kKnfMimeType = "application/x-zolvex-konfig";

// Writes, below the user's data directory ($XDG_DATA_HOME or
// ~/.local/share), the MIME package "mime/packages/zolvex-knf.xml" (type
// "ZOLVEX-Konfigurationsdatei" for *.KNF in any case) and the desktop entry
// "applications/zolvex-knf.desktop" that opens such a file with the running
// program and " /K=%f". Gives 0, or the errno value of the first file that
// cannot be written. Without the program's own path the desktop entry is
// left out and the result is 0. The desktop takes the type over at its
// next update of the MIME database.
int RegisterKnfFileType();

// The program path as one argument of a desktop entry's Exec line: quoted
// when it holds a reserved sign, with the entry's own escapes.
std::string DesktopExecArgument(std::string_view path);
