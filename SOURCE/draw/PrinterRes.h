// The resolution of the printer the current print job draws on.
#pragma once

#include <cstdint>

// Dots per inch of the printer; set when a print job starts.
extern int32_t gPrinterDpi;
