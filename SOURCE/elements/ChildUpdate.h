// Letting the objects that hang on a moved or changed object follow it.
#pragma once

class CKyxDrawObj;

// The shared part geometry of links is forgotten, then every object of a
// type whose parent types include the parent's manager (directly or
// further up) and that depends on the parent is told that its position
// changed: it takes its ends and points from the parent again and writes
// them into its record. -1 for no parent, else 0.
int UpdateChildObjs(CKyxDrawObj* parent);
