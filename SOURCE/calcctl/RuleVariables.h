// Rule variables: an expression of a control rule reads a field of an
// object as "<object name>.<FIELD>" (blanks of the name written as "§", a
// numeric name prefixed "Z§") or a general network parameter as
// "NETWORK_PARAMS.<FIELD>". The names found are kept in a cache of the
// open network, stored in its list file.
#pragma once

#include "SOURCE/netmodel/NameHash.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CClientIDEx;
class CGraficObjwDB;

// The element type of the network's list file.
inline constexpr uint16_t kNameIndexFileType = 100;

// Object names already found: name to manager index and object number.
// Used on the program's thread only.
extern CAVLSet ObjectNameCache;

// Upper case of one code page 1252 character (also the accented letters
// and š, œ, ž, ÿ).
unsigned char UpperCharCP1252(unsigned char c);
// UpperCharCP1252 over text in place; gives text.
char* UpperCaseCP1252(char* text);

// The node of that name. The compiler turns a whole expression to upper
// case, so a node whose name holds small letters is not in the node index
// under the variable's spelling: the nodes are then compared by name
// without regard to case. Null when none has it.
CGraficObjwDB* FindNodeAnyCase(const std::string& name);

// Fills ref from a variable name. "ELSE", a name of more than 255
// characters or an object that is not found leave it without object; a
// field part of 30 or more characters leaves it without field.
void ResolveVariableName(const char* name, CClientIDEx& ref);

// The variable name of field fldNo (0: none) of object arrNo of manager
// typ into buf (size bytes): empty for manager 0, "NETWORK_PARAMS" for
// manager 12. Null when the type has no table or name field, the object
// does not exist or the name does not fit.
char* MakeVariableName(uint16_t typ, int32_t arrNo, int16_t fldNo, char* buf, size_t size);

// Writes (write 1) or reads (0) the cache in the open network's list file;
// an empty cache deletes the file. 0, or -1 when nothing was read or the
// file was not written.
[[nodiscard]] int SaveLoadObjectNameCache(int write);
