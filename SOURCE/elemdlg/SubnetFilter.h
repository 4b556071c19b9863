// The sub-network filter: the user chooses which sub-networks (the NETZNR
// number every object carries) are shown, and the objects of the others
// are hidden through their state bit OBJSTATE_STATEHIDDEN.
#pragma once

#include <cstdint>
#include <vector>

// The check list of the sub-networks 0 .. N of the last calculation, each
// with its object count; the states (new numbers shown) are written back
// on OK. 1 when it ended with OK, else 0 (also
// without an open network).
int SubnetChooser();
// Hides the objects whose sub-network is switched off and shows the rest;
// a number below 0 or beyond the state array is always shown. 0, or -1
// when a NETZNR column could not be cached (the pass then stops there).
int ApplySubnetFilter();
// The number of objects the sub-network filter hides, over the element
// types with graphic objects.
int32_t CountSubnetHiddenObjects();

// The number of objects per sub-network 0 .. maxNo, over the element types
// with graphic objects and a NETZNR column; numbers outside are not
// counted.
std::vector<int32_t> CountObjectsPerSubnet(int32_t maxNo);
// The states of the open network's sub-networks by number (1 shown, 0
// hidden); numbers beyond the array are shown. Another network starts
// with an empty array.
std::vector<int32_t>& SubnetStateArray();
// Grows the state array to max(its length, maxNo + 1): new entries 1,
// existing ones kept.
void GrowSubnetStates(std::vector<int32_t>& states, int32_t maxNo);
