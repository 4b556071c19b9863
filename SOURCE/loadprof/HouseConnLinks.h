// The links of the house-connection network and the walk through them:
// house pipes between house nodes, houses, meters and pipe connections,
// and for every house, meter or house node the node of the main network
// that supplies it.
#pragma once

#include "SOURCE/netmodel/KnoConList.h"

#include <cstdint>

class CCoreGraficObj;
class CLeiObj;
class CHConObj;

// Marks on the state word of main-network nodes that the links set: one
// pipe ends at the node, two or more pipes end there.
inline constexpr uint32_t HCONLINK_ONEPIPE = 0x2000;
inline constexpr uint32_t HCONLINK_JUNCTION = 0x4000;
// The deepest walk: a supplying node behind more house nodes is not found.
inline constexpr int kHouseConnMaxDepth = 50;

class CHouseConnLinks {
public:
    // Builds the house pipes at every house node, house and meter, in this
    // order; a list that cannot be built is an internal error naming the
    // call, and nothing after it is done. Then marks the main-network
    // nodes by the number of pipes ending there. Mode 0 is the choice of
    // the calculation's results, mode 1 that of the consumption
    // distribution (PipeConnNode).
    explicit CHouseConnLinks(int mode);

    // Whether all three lists were built.
    bool IsBuilt() const { return mPipeLinks.IsBuilt() && mHALinks.IsBuilt() && mMeterLinks.IsBuilt(); }

    // The main-network node that supplies a house, meter or house node;
    // null when none is reached.
    CCoreGraficObj* SupplyingNodeOf(CCoreGraficObj* start);
    // 1 when the house pipe may not be walked from `from`: missing
    // (internal error), inactive, shut off by a fitting on it, or against
    // its direction mark (1: not from its start, 2: not from its end).
    int IsBlockedHousePipe(CLeiObj* pipe, CCoreGraficObj* from);
    // The end node of the connection's pipe that the connection belongs
    // to; null when neither end is open to it or the connection is missing
    // (internal error).
    CCoreGraficObj* PipeConnNode(CHConObj* con);

    int mMode = 0;
    CKnoConList mPipeLinks;
    CKnoConList mHALinks;
    CKnoConList mMeterLinks;

private:
    bool BuildLists();
    void MarkNodeEnds();
    // The list of house pipes at objects of o's type; null for other types.
    CKnoConList* ListFor(CCoreGraficObj* o);
    // One step of the walk from o, coming from `from`, at `depth`; with
    // `through` that pipe alone is walked.
    CCoreGraficObj* Walk(CCoreGraficObj* o, CCoreGraficObj* from, int depth, CLeiObj* through);
    // The walk on behind pipe connection t, reached from o through `walked`.
    CCoreGraficObj* BeyondConnection(CHConObj* t, CCoreGraficObj* o, int depth, CLeiObj* walked);
};
