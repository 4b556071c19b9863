// Operations over the objects related to an object through the parent
// types of the element types.
#pragma once

class CCoreGraficObj;
class CKyxDrawObj;
class CKyxObjArr;
class CWorldPoint;
class CWRect;
struct StrPartGeom;

// Widens rect by the value texts of links: only while value texts are
// shown and the manager's type is a link type; the room follows from the
// entries of the table's plot-field list and the value-text size.
void AddDataBoxSpace(int mngr, CWRect& rect);

// Marks the area of obj and of every shown object related to it (by the
// parent types, either way round) for redrawing in the main graphic window
// and drops the window's recorded picture. Nothing while a network is
// opened or read in bulk. -1 for no object, else 0.
int InvalidateLinkedArea(CKyxDrawObj* obj);

// Deletes, each after its own confirmation, every object of the managers
// that name the parent's manager directly as parent and refer to it. The
// first refused or failed one shows text 2694 and gives -1 (the parent must
// stay); the ones deleted before it stay deleted, and the log says how
// many. 0 for no parent or when all went.
int DeleteChildObjs(CKyxDrawObj* parent);

// The first object of a child manager found at pos that refers to parent,
// or null.
CKyxDrawObj* FindChildAt(CKyxDrawObj* parent, const CWorldPoint& pos);

// The link ends and node links that sit on the moved bus follow it: their
// own points shift by offset (clamped onto the bar) and are written into
// their records. -1 for no bus, else 0.
int RefitChildLinks(CKyxDrawObj* bus, const CWorldPoint& offset);

// The manager related to mngr for a type code when it is not a parent:
// from the bend manager 1002 leads to manager 2 and 1011 to manager 11;
// otherwise the first manager of that type code (any for 0) naming mngr
// directly as parent. Null when none.
CKyxObjArr* GetChildMngrArr(CKyxObjArr* mngr, int typeCode, int flag);
// The parent manager of the type code from mngr's element type, else the
// child manager above. The node manager for no manager.
CKyxObjArr* GetRelatedMngrArr(CKyxObjArr* mngr, int typeCode, int flag);

// The valve symbol in the gap of the part in rec: two triangles meeting in
// the middle, a line along the axis when open, both filled when shut.
int DrawValveSymbol(StrPartGeom* rec, int open);
