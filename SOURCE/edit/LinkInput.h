// What the link input offers beside its modes: copying a template link's
// fields into a new one, and the identifier a copy takes.
#pragma once

class CGraficObjwDB;

// Copies every field of templ into obj except the identifying fields (and
// a pipe's STRANGNR). Both must be of one manager; else an assertion and
// nothing is copied.
void CopyObjFields(CGraficObjwDB* obj, CGraficObjwDB* templ);
// The first free ZOLVEX ID after id by letter suffixes ("X" -> "X-A",
// "X-B" ...; "X-Y" -> "X-Z" -> "X-Z-A") within width bytes, written into
// out (width + 1 bytes); false when none fits.
bool NextFreeZolvexID(const char* id, int width, char* out);
