// Cross-reference definitions: how the records of one element table refer
// to the records of another (a pipe to its start and end nodes, a consumer
// to its pipe), and the builders of the usual definition lists that the
// element descriptions hand to their template tables.
#pragma once

#include "SOURCE/tables/IndexDef.h"

#include <cstdint>

class CFldMap;
class CKyxDbObj;

struct xRefDef {
    // Type name of the other element manager ("PIPE", "NODE", ...); an
    // empty tag ends a list.
    char OtherMngrIDTag[16] = {};
    // The other table's index; RecNoRef 1: the key field holds the
    // referenced record's number plus 1 and no index is used.
    IndexDef OtherIndex;
    // This table's key fields; for record-number references the first
    // auxiliary reference is the manager field (a value not 0 names the
    // manager whose table the record really refers to).
    IndexDef OurIndex;
    char DescPrefix[32] = {};
    char NamePrefix[32] = {};
    // Found at set-up; 0 when the manager is unknown.
    int16_t OtherMngrTempIndex = 0;
    // Number of fields before this reference's block; set with the field map.
    int16_t FirstFld = 0;
    // The other manager's table; not owned.
    CKyxDbObj* DB = nullptr;

    bool IsEnd() const { return OtherMngrIDTag[0] == 0; }
};

// Number of definitions before the empty tag (0 for a null list).
int CountXRefDefs(const xRefDef* List);

// The reference of an in-line element to its pipe: tag "HOUSEPIPE" with the
// house flag, else "PIPE"; key field SNUM, manager field CLIENTTYP, both
// prefixes "S". The list (one definition and the end) lives in a buffer of
// the builder that the next call on the same thread overwrites: hand it to
// the table constructor at once, which copies it.
const xRefDef* MakePipeXRefs(CFldMap& FldMap, int House);
// The references to nodes: tag "HOUSENODE" with the house flag, else
// "NODE". Single: one definition over field-map entry 13 (ANFNR or KNONUM),
// prefixes "K". Otherwise two: entry 13 with prefixes "A" and ENDNR with
// prefixes "B". Same buffer rule as MakePipeXRefs.
const xRefDef* MakeNodeXRefs(CFldMap& FldMap, int House, int Single);
