// The template table of an element type: the table object made for a type
// from its field descriptions and the cross references of its node or pipe
// columns (or those its builder adds), and its switch to object mode.
#pragma once

#include "SOURCE/tables/XRefDef.h"

#include <cstdint>
#include <memory>
#include <vector>

class CFldMap;
class CFldRef;
class CKyxDbObj;
struct CDefaultFldDef;
struct StaticFldDesc;

// The cross-reference descriptions of one type, copied out of the builders'
// per-thread buffers, with the key references that the type's builder adds
// itself. The template table copies both when it is made.
struct TemplateXRefs {
    std::vector<xRefDef> List;
    std::vector<std::unique_ptr<CFldRef>> Keys;

    // Appends the definitions of a builder list (null adds nothing).
    void Append(const xRefDef* Defs);
    // Appends a record-number reference to the type OtherTag over the
    // column KeyColumn, with the two prefixes (at most 31 characters each).
    void AddRecNoRef(const char* OtherTag, const char* KeyColumn, const char* DescPrefix, const char* NamePrefix);
    bool Empty() const { return List.empty(); }
};

// The cross references the type flags ask for: bit 12 the node reference,
// bit 13 the start and end node references, bit 14 the pipe reference (to
// the house types with bit 18). Null when the flags ask for none.
std::unique_ptr<TemplateXRefs> MakeTypeXRefs(CFldMap& FldMap, uint32_t Flags);
// A new template table on the descriptions and cross references (either
// may be null).
std::unique_ptr<CKyxDbObj> MakeTemplateTable(const StaticFldDesc* FldDescs, std::unique_ptr<TemplateXRefs> XRefs);
// Puts the template table of a type with objects into object mode.
void SetTemplateObjMode(CKyxDbObj& DB);
// Sets the template table's static fields from the type's default field
// definitions (ended by an empty name; may be null), rebuilds its field
// layout and clears its field-reference caches.
void SetTemplateStaticFlds(CKyxDbObj& DB, CDefaultFldDef* Defs);
