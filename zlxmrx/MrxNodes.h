// Transient gas simulation: the node table. KNAME holds its nodes in five
// consecutive groups (feed, ordinary, regulator, compressor and valve
// nodes); PMIN, PMAX and all else held per node (heights, height marks,
// profile slots, time functions) move with their names. A node is entered at the end
// of its group, and an ordinary node that becomes a feed node moves to the
// end of the feed group, so a feed node never changes its position.
#pragma once

#include "zlxmrx/MrxData.h"

// The last position of group g (the sum of the group sizes 1..g).
int32_t GroupEnd(const MrxData& d, int32_t group);

// The position of a node in KNAME(1..NKNOT), or 0.
int32_t FindNode(const MrxData& d, const Word& name);

// Enters a new node at the end of its group with its pressure limits and
// returns its position. A full node table or, for a feed node, a full feed
// group is reported once by the limit check and counted; the node is then
// not entered, nothing stored is overwritten, and the result is 0.
int32_t EnterNode(MrxData& d, const Word& name, int32_t group, float pmin, float pmax);

// Moves the ordinary node at a position to the end of the feed group with
// new limits and returns its new position; the ordinary nodes before it
// move up one place. A full feed group is reported as above and leaves the
// node where it is (result 0).
int32_t MoveToFeeds(MrxData& d, int32_t position, float pmin, float pmax);

// Moves the ordinary node at a position to the end of group 1 (feed) or 3
// (regulator) with its own limits and returns its new position; the nodes
// between move one place towards its old one. A full feed group is
// reported as above and leaves the node where it is (result 0).
int32_t MoveFromPipes(MrxData& d, int32_t position, int32_t group);

// The group (1..5) that holds a node position.
int32_t NodeGroup(const MrxData& d, int32_t position);
