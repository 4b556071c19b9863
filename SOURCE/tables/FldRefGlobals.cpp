// The field references built before main.
#include "SOURCE/tables/FldRefGlobals.h"

CFldRef gFldRefLastModi("LASTMODI", 0);
CFldRef gFldRefUserName("USERNAME", 0);
CFldRef gFldRefRecNo("!RECNO", 0);
CFldRef gFldRefAll("*", 0);
CFldRef gFldRefEmpty1;
CFldRef gFldRefEmpty2;
