// The program's settings record.
#include "qzv32/model/Einstellungen.h"

TProgrammeinstellungen Programmeinstellungen;
