// The state of a clipboard paste that the objects read.
#pragma once

// Set while a clipboard paste runs.
extern int gPasting;
// Identifiers changed while pasting (reported after the paste).
extern int gPasteRenamedIDs;
