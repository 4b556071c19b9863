// The field definitions file and the field long-text file of the master
// directory, read once while the element type table is built: per element
// type a list of default field definitions, completed from the type's
// static field records, the DEFAULT section (type 0) and the definitions of
// a related type.
//
// Definitions file: "$SECTION <ID tag>" (DEFAULT for type 0) starts a
// section, "$GROUPNAME,<index>,<name>" names a field-list group, every other
// line of a section is one definition of comma-separated columns: name,
// type letter, length, decimals, unit, description, short label, limit pair
// number, scenario class words, option words. "//" starts a comment line.
// Long-text file: "$SECTION" lines as above, then lines "<name> <text>".
#pragma once

#include "SOURCE/tables/DefaultFldDef.h"

#include <filesystem>

class CElementMngr;

// The most definitions one section may hold.
inline constexpr int MAXFLDDEFS = 512;

// The whole loading sequence over every element type; gives 0.
int LoadFieldDefinitions(CElementMngr* Mngr);
// The definition list of a type (ended by an empty name), or null; the
// rectangles, ovals, arcs and measurements (24, 26, 28, 52) use the list of
// the polygons (20).
CDefaultFldDef* GetDefaultFldDefs(int Typ);

// The two readers, for the file paths given. 0, or -1 when the file cannot
// be opened (reported to the user).
int ReadFieldDefFile(CElementMngr* Mngr, const std::filesystem::path& Path);
int ReadFieldLongTextFile(CElementMngr* Mngr, const std::filesystem::path& Path);
