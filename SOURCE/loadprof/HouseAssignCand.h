// One candidate of the house assignment and the test whether it may take
// an end of the house connection being assigned; the assignment's options
// that the test reads.
#pragma once

#include <cstdint>

class CCoreGraficObj;
class CKnoLink;

// State bit of houses and pipe connections that an assignment run has
// already connected (the house-assignment mark).
inline constexpr uint32_t OBJSTATE_HOUSEASSIGNED = 0x1000;

// Type codes the candidate test knows.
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

// 1 when Link is linked and the type of its target object is Typ.
int IsLinkedToTyp(const CKnoLink* Link, int Typ);

// The object a nearest-object search of the assignment found.
class CHAsgnCand {
public:
    // 1 when the candidate may take End (the link of the house connection's
    // end being assigned).
    int IsAcceptable(const CKnoLink* End) const;

    double mDist = 0;
    int32_t mFound = 0;      // 0: nothing found
    uint16_t mTyp = 0;       // type code of the found object
    CCoreGraficObj* mObj = nullptr;
};
