// The consistency of house connections after a network was read: house
// connections whose relations run in a circle are detached from their
// pipe, and house pipes whose ends close such a circle are unlinked there.
// The place of objects inside pipes once the pipes have their ends.
#pragma once

#include <cstdint>

// Detaches the circular house connections (after reading those whose
// parent was not loaded yet), then checks the ends of every house pipe.
// Repairs is set to the number of repairs made; each is logged (text
// 3839). 0.
int RepairHouseConnections(int32_t& Repairs);

// Places every object inside a pipe of the network that was read before
// its pipe had its end nodes (PlaceOnLinkedPipe); an object whose pipe was
// not read yet is read again first. Nothing is written. The number of
// objects placed.
int PlaceInLineObjects();
