// Letting the objects that hang on a moved or changed object follow it.
#pragma once

class CKyxDrawObj;

// Every object of a type whose parent types include the parent's manager
// (directly or further up) and that depends on the parent updates itself
// from it; the shared part geometry of links is forgotten first. -1 for no
// parent, 0 when no object depends on it. The element classes cannot yet
// update themselves from their parent: when dependents are found they are
// left as they are, a trace line says so and the result is -1.
int UpdateChildObjs(CKyxDrawObj* parent);
