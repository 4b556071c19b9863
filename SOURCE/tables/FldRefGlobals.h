// The field references that exist before main: the change-date and user
// columns, the record-number pseudo column, the consumption distribution's
// "*" and two empty references, each with column number 0 until resolved.
#pragma once

#include "SOURCE/tables/CFldRef.h"

extern CFldRef gFldRefLastModi;  // "LASTMODI"
extern CFldRef gFldRefUserName;  // "USERNAME"
extern CFldRef gFldRefRecNo;     // "!RECNO"
extern CFldRef gFldRefAll;       // "*"
extern CFldRef gFldRefEmpty1;
extern CFldRef gFldRefEmpty2;
