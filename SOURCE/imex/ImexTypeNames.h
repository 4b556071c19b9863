// The element type names the exchange shows in its progress and messages,
// for any type number a partner file may name.
#pragma once

// Display names of an element type: 0 the caption, 1 the name, 2 the name
// stem; "" for a type the program does not know.
const char* ImexTypeName(short Typ, int Which);
// 1 when the type's table belongs to the network file set.
int ImexIsNetworkFileType(short Typ);
