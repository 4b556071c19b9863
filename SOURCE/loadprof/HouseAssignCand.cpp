// The candidate test of the house assignment: pipes and pipe connections
// take an end that does not hang on a pipe connection yet; a house takes
// it unless that would join two houses or give an already assigned house
// a second connection against the options.
#include "SOURCE/loadprof/HouseAssignCand.h"

#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/KnoLink.h"

OptnAssign2 gOptnAssign2;

int IsLinkedToType(const CKnoLink* Link, int Typ)
{
    if (!Link || !Link->IsLinked())
        return 0;
    CCoreGraficObj* Target = Link->TargetObj();
    return Target && Target->MngrIndex() == Typ ? 1 : 0;
}

int CHAsgnCand::IsAcceptable(const CKnoLink* End) const
{
    if (!mFound)
        return 0;
    switch (mTyp) {
    case HASGN_TYP_PIPECON:
    case HASGN_TYP_PIPE:
        return IsLinkedToType(End, HASGN_TYP_PIPECON) ? 0 : 1;
    case HASGN_TYP_HOUSE:
        if (!gOptnAssign2.ConnectHouseToHouse && IsLinkedToType(End, HASGN_TYP_HOUSE))
            return 0;
        if (!gOptnAssign2.MultipleHAConnect && End && End->IsLinked() && mObj &&
            (mObj->mState & OBJSTATE_HOUSEASSIGNED))
            return 0;
        return 1;
    default:
        return 1;
    }
}

int Beats(const CHAsgnCand& A, const CHAsgnCand& B)
{
    return A.mFound && (!B.mFound || B.mDist > A.mDist) ? 1 : 0;
}

EndTarget ChooseEndTarget(const EndCands& C, const CKnoLink* Other, int OtherAtN)
{
    const bool otherFree = !Other || !Other->IsLinked();
    if (C.P.IsAcceptable(Other) && Beats(C.P, C.H) && Beats(C.P, C.N))
        return otherFree && Beats(C.P2, C.P) ? EndTarget::Leave : EndTarget::MainPipe;
    if (C.N.IsAcceptable(Other) && Beats(C.N, C.H) && !OtherAtN)
        return otherFree && Beats(C.N2, C.N) ? EndTarget::Leave : EndTarget::HouseNode;
    if (C.H.IsAcceptable(Other) && Beats(C.H, C.N))
        return otherFree && (Beats(C.H2, C.H) || Beats(C.P2, C.P)) ? EndTarget::Leave : EndTarget::House;
    return EndTarget::Further;
}
