#include "SOURCE/shell/PrintRec.h"

CPrintRec* gGrafPrinter = nullptr;
CPrintRec* gEdiPrinter = nullptr;
