// The candidate test of the house assignment: pipes and pipe connections
// take an end that does not hang on a pipe connection yet; a house takes
// it unless that would join two houses or give an already assigned house
// a second connection against the options.
#include "SOURCE/loadprof/HouseAssignCand.h"

#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/KnoLink.h"

OptnAssign2 gOptnAssign2;

int IsLinkedToTyp(const CKnoLink* Link, int Typ)
{
    if (!Link || !Link->IsLinked())
        return 0;
    CCoreGraficObj* Target = Link->TargetObj();
    return Target && int(uint16_t(Target->Typ())) == Typ ? 1 : 0;
}

int CHAsgnCand::IsAcceptable(const CKnoLink* End) const
{
    if (!mFound)
        return 0;
    switch (mTyp) {
    case HASGN_TYP_PIPECON:
    case HASGN_TYP_PIPE:
        return IsLinkedToTyp(End, HASGN_TYP_PIPECON) ? 0 : 1;
    case HASGN_TYP_HOUSE:
        if (!gOptnAssign2.ConnectHouseToHouse && IsLinkedToTyp(End, HASGN_TYP_HOUSE))
            return 0;
        if (!gOptnAssign2.MultipleHAConnect && End && End->IsLinked() && mObj &&
            (mObj->mState & OBJSTATE_HOUSEASSIGNED))
            return 0;
        return 1;
    default:
        return 1;
    }
}
