// Finding a reference to a network object in a text: an element type's
// name followed by an object number ("Knoten 17", "Leitung Nr. 4").
#pragma once

// Room a caller gives FindObjRefInText for the reference it writes.
inline constexpr int OBJREF_BUFSIZE = 64;

// Finds the first reference in `text`; 0 when there is none or no network
// is open. With `buffer` (OBJREF_BUFSIZE bytes) the reference is written
// as "%s %d" from the type's ID tag and the number; without, the object is
// shown (`show` and `editor` say how). 1 when a reference was found. While
// it runs, the network's handles are locked.
int FindObjRefInText(const char* text, int show, int editor, char* buffer);
