// The element manager related to an element type by class code: the
// type's own manager, a parent of that class, or for bends the pipes and
// the pipe valves they lead to.
#pragma once

class CKyxObjArr;

// The manager related to mngr by the class code, or null (an internal
// error names the code unless silent).
CKyxObjArr* RelatedMngrByClass(CKyxObjArr* mngr, int classCode, int silent);
