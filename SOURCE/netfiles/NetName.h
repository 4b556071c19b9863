// The check of a network name.
#pragma once

// 1 when the text is acceptable as a network name, else 0 after a message:
// longer than 31 characters (text 1333), a character of "!?:\/*%" or any
// character outside A-Z, 0-9, "_" and "#" after upper-casing (text 2251).
int CheckNetName(const char* name);
