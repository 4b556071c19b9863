// Topology of the solver's network: the per-node lists of incident link
// ends, the numbering and calculation order of the sub-networks, sums
// around a node and the numbering of the roughness-estimation groups.
// Every array is indexed from 1 (element 0 unused).
//
// With S slots, link end j (1 <= j <= S) is link j seen from its from-node
// and j + S the same link seen from its to-node; the next array has 2 S
// entries, a node's head 0 means an empty list. Ends of parallel links
// (links to the same neighbour) stand next to each other in a list.
#pragma once

#include <cstdint>

// The incidence lists and what they are built from.
struct IncidenceArrays {
    int32_t slots = 0;               // S
    const int16_t* sni = nullptr;    // link flags
    const int16_t* sni2 = nullptr;   // second link flag word (null: none)
    const int32_t* knoa = nullptr;   // from-node per slot
    const int32_t* knob = nullptr;   // to-node per slot
    int32_t* head = nullptr;         // per node
    int32_t* degree = nullptr;       // per node
    int32_t* next = nullptr;         // 2 S entries
};

// Builds the lists of links first..last: a link with a bit of `mask` in
// its flags or of `mask2` in its second flag word is left out; otherwise
// both end nodes' degrees grow and both ends are inserted. Heads and
// degrees are the caller's to clear.
void berinzid(int32_t first, int32_t last, IncidenceArrays& a, int16_t mask, int16_t mask2);

// The node at the far end of a link end.
int32_t beranderesende(int32_t entry, int32_t slots, const int32_t* knoa, const int32_t* knob);

// Moves `elem` from the source list to the end of the target list; both
// lists are doubly linked over `next` and `prev` (0 = end).
void berlistmove(int32_t& targetHead, int32_t& targetTail, int32_t& sourceHead, int32_t& sourceTail,
                 int32_t elem, int32_t* next, int32_t* prev);

// The sum of the link values around a node (a negative head counts by its
// absolute value); in a time-dependent gas run the node's own value too.
double berknotsumme(int32_t node, const double* linkValues, const double* nodeValues,
                    const int32_t* head, const int32_t* next, int32_t slots);

// The arrays of the sub-network numbering.
struct SubnetArrays {
    int32_t nodes = 0;                  // solver nodes
    int32_t links = 0;                  // links 1 .. links
    int32_t reportNodes = 0;            // network nodes named in the isolation report
    IncidenceArrays inc;                // sni, sni2, knoa, knob, head, degree, next
    int16_t* kni = nullptr;             // node flags
    int16_t* sni = nullptr;             // link flags (the same as inc.sni)
    int16_t* sni2 = nullptr;            // second link flag word
    int16_t* nodeNet = nullptr;         // sub-network per node (-1 not reached, 0 isolated)
    int16_t* linkNet = nullptr;         // sub-network per link (-1 excluded)
    double* linkValue = nullptr;        // 0 excluded, -1 otherwise
    int32_t* nodeNext = nullptr;        // node chains of the traversal and of each sub-network
    int32_t* nodePrev = nullptr;
    // Per sub-network (1 .. netm).
    int32_t* netNodes = nullptr;
    int32_t* netLinks = nullptr;
    int32_t* netHead = nullptr;
    int32_t* netTail = nullptr;
    int32_t* netOrder = nullptr;        // position -> sub-network
    // Per regulator (1 .. regulator count): inlet and outlet sub-network.
    int16_t* regIn = nullptr;
    int16_t* regOut = nullptr;
    // Results.
    int32_t netCount = 0;
    int32_t isolatedCount = 0;
    int32_t isolatedHead = 0;
    int32_t isolatedTail = 0;
};

// Numbers the sub-networks and orders them for the calculation.
// status: 0 done; 3 more sub-networks than netm (texts 15113, data-file
// error flag); 4 a regulator with an inconsistent inlet side; 5 regulators
// forming a cycle of sub-networks in a time-dependent gas run. Links with
// any bit of `mask` in their flag word separate sub-networks: closed and
// separating links (9) unless the caller names more (the start values of
// heat networks also separate at closing elements, condensate links and
// heat generators).
void berteilnetz(int32_t& status, SubnetArrays& a, int16_t mask = 0x9);

// Numbers the roughness-estimation groups present in the links of
// sub-network `subnet`: group g counts a link whose group number (groupOfLink) is
// positive and whose value in linkValue is not 0. groupCount gets the
// consecutive numbers 1, 2, ... of the groups present (0 for absent
// groups, index 1 .. maxGroup); the solver cell of the group count is set.
void berrauhgruppen(int32_t subnet, const SubnetArrays& a, const float* groupOfLink, const double* linkValue,
                    int32_t maxGroup, int32_t* groupCount, int32_t* groupNumber);

// Listings to BER.LOG: the link ends (link, its two next entries and end
// nodes), the node heads and degrees, and the order of positions.
void berlistlinks(int32_t first, int32_t last, const IncidenceArrays& a);
void berlistnodes(int32_t first, int32_t last, const IncidenceArrays& a);
void berlistlinks2(int32_t first, int32_t last, const int32_t* atPos, const int32_t* degree);
