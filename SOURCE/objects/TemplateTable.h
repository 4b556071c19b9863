// The template table of an element type: the table object made for a type
// from its field descriptions and the cross references of its node or pipe
// columns, and its switch to object mode.
#pragma once

#include <cstdint>
#include <memory>

class CFldMap;
class CKyxDbObj;
struct CDefaultFldDef;
struct StaticFldDesc;

struct xRefDef;

// The cross-reference descriptions of one type. The list lives in the
// builders' per-thread buffer until the template table copies it.
struct TemplateXRefs {
    const xRefDef* List = nullptr;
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
