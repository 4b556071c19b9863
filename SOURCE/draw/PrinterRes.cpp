// The resolution of the current printer.
#include "SOURCE/draw/PrinterRes.h"

int32_t gPrinterDpi = 300;
