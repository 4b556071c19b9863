// Helpers that the shortest-path files share: nodes by number, the
// description of an object and a field as trimmed text.
#pragma once

#include <cstdint>
#include <string>

class CCoreGraficObj;
class CGraficObjwDB;

namespace fweg {

// Node number no of the node manager, or null.
CGraficObjwDB* NodeObj(int32_t no);
// The object's description ("" for null).
std::string Describe(CCoreGraficObj* obj);
// The field of the object's record as text without surrounding blanks.
std::string FieldText(CGraficObjwDB* obj, const char* field);

} // namespace fweg
