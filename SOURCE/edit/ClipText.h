// Plain text to the clipboard, as the table editor copies cells.
#pragma once

#include <cstddef>

// Puts length bytes of text on the clipboard in text format, its German
// OEM umlauts converted to the Windows code page (with the German texts
// only). 0, or -1 after the internal error of the failing step.
int PutTextOnClipboard(const char* text, size_t length);
