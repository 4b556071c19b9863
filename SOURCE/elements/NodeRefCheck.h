// Checks of stored node references and the placing of a point on a bar:
// what the node links ask of the node and link classes.
#pragma once

#include "SOURCE/objects/WorldPoint.h"

#include <cstdint>

class CKyxObjArr;

// A stored reference refNo of object objNo of manager mngr into the
// objects of refMngr: beyond refMngr's count it is reset to 0 and reported
// in the trace file. 1 when it was reset, else 0.
int ValidateObjRef(int mngr, int32_t objNo, int32_t& refNo, const CKyxObjArr* refMngr);

// One straight part of a link or bar, from a to b.
struct CStrPart {
    CWorldPoint a;
    CWorldPoint b;
};

// Moves p onto the part: clamped to the part's box, then placed on the
// part as far from its start as the clamped point lies along it.
void StrPartClampPoint(const CStrPart& part, CWorldPoint& p);
