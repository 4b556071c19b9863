// Helpers shared by the pipe-dependent objects, the bends and the links
// with bends: columns by name, and the typed views of chain members.
#pragma once

#include <cstdint>

class CCoreGraficObj;
class CDbObj;
class CGraficObjwDB;
class CKniObj;
class CStrDepObj;

// The column of that name in obj's table (0: none, or no table).
int16_t ObjCol(CGraficObjwDB* obj, const char* name);
// The column of that name in table (0: none, or no table).
int16_t TableCol(CDbObj* table, const char* name);
// obj as a pipe-dependent object or a bend; null for anything else.
CStrDepObj* AsStrDep(CCoreGraficObj* obj);
CKniObj* AsKni(CCoreGraficObj* obj);
