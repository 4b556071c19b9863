// The construction of house-connection pipes: every house that no house
// pipe reaches yet is joined to the nearest pipe by a pipe connection on
// that pipe and a house pipe from there to the house.
#pragma once

// Builds the house pipes within ConstructHousePipesMaxOff of the houses
// and reports how many were made and how many houses found no pipe. 0;
// -1 without houses or pipes, when a type cannot be loaded, the spatial
// index cannot be built or a pipe connection cannot be made (what was
// built so far stays).
int ConstructHousePipes();
