// The clipboard by named format: "TEXT" (Windows-1252 text) or a program
// format such as "ZOLV". Used open -> put or get -> close within one call.
// Headless it lives in memory; the GTK backend uses the desktop clipboard.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view CB_TEXT = "TEXT";

// Opens the clipboard; writing empties it. False when it is already open.
bool xvt_cb_open(bool for_writing);
// Puts the bytes under `format`; false unless opened for writing.
bool xvt_cb_put_data(std::string_view format, std::string_view bytes);
// The bytes under `format`; empty when absent or not opened for reading.
std::optional<std::string> xvt_cb_get_data(std::string_view format);
// Closes it; what was put becomes visible to readers (and other programs).
void xvt_cb_close();
// Whether the clipboard holds `format`; needs no open.
bool xvt_cb_has_format(std::string_view format);
