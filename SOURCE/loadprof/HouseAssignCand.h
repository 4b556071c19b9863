// One candidate of the house assignment and the test whether it may take
// an end of the house connection being assigned; the assignment's options
// that the test reads.
#pragma once

#include "SOURCE/netmodel/ObjRef.h"
#include "SOURCE/objects/WorldPoint.h"

#include <cstdint>

class CCoreGraficObj;
class CKnoLink;

// State bit of houses and pipe connections that an assignment run has
// already connected (the house-assignment mark).
inline constexpr uint32_t OBJSTATE_HOUSEASSIGNED = 0x1000;

// Element types the candidate test knows.
inline constexpr uint16_t HASGN_TYP_PIPE = 2;
inline constexpr uint16_t HASGN_TYP_HOUSE = 8;
inline constexpr uint16_t HASGN_TYP_PIPECON = 35;

// Options of the house assignment (saved with the other options by name).
struct OptnAssign2 {
    int32_t ConnectHouseToHouse = 0;
    int16_t MultipleHAConnect = 0;
    // House nodes joined to each other, the largest offset at which a house
    // node is made (world units), connections between houses allowed,
    // parallel pipes accepted, house nodes taken over.
    int16_t InterConnectHKno = 0;
    float MaxHKnoCreateOff = 0.1f;
    int16_t EnableConnectHAToHA = 0;
    int16_t AcceptParallelPipes = 0;
    int16_t TranferHAKnos = 0;
};
extern OptnAssign2 gOptnAssign2;

// 1 when Link is linked and its target object is of element type Typ (the
// index of the target's manager, not its class code).
int IsLinkedToType(const CKnoLink* Link, int Typ);

// The object a nearest-object search of the assignment found.
class CHAsgnCand {
public:
    // 1 when the candidate may take an end of a house pipe whose other
    // end has the link End.
    int IsAcceptable(const CKnoLink* End) const;

    double mDist = 0;
    int32_t mFound = 0;      // 0: nothing found
    uint16_t mTyp = 0;       // element type of the found object
    CCoreGraficObj* mObj = nullptr;
    float mPos = 0;          // the hit's position in percent along a pipe
    CWorldPoint mHit;        // the hit point
    CObjRef mRef;            // the found object by type and number
};

// 1 when A is found and B is not found or farther than A.
int Beats(const CHAsgnCand& A, const CHAsgnCand& B);

// The six candidates of one end e of a house pipe, o its other end: the
// nearest main pipe, house and house node to e's point and to o's point.
struct EndCands {
    CHAsgnCand P, P2; // main pipe near e, near o
    CHAsgnCand H, H2; // house
    CHAsgnCand N, N2; // house node
};

// What an end is tied to, as far as the candidates decide it.
enum class EndTarget {
    Leave,     // left free: the other end is the one near that object
    MainPipe,  // a pipe connection on the main pipe P
    HouseNode, // the house node N
    House,     // the house H
    Further,   // none of them: splitting and creation decide
};

// The choice for end e with the link of its other end: a main pipe that
// passes the candidate test and beats both the house and the house node;
// else the house node when it passes and beats the house (unless o is
// tied to it already or joined to it, OtherAtN); else the house when it
// passes and beats the house node. While o is free, an object nearer to
// o than to e is left for o.
EndTarget ChooseEndTarget(const EndCands& C, const CKnoLink* Other, int OtherAtN);
