// How the newer storm-water model's input takes nodes and yes/no fields:
// outfalls, storage nodes and nodes with a tank, the depth and ponded area
// of a node.
#pragma once

#include <string>

class CGraficObjwDB;

// The node's outfall flag is set.
bool IsSwmm5Outfall(CGraficObjwDB& Node);
// ASTORE is not 0 and differs from the network's AMEN.
bool IsSwmm5StorageNode(CGraficObjwDB& Node);
// A tank or generator that is not deleted stands at the node.
bool HasSwmm5Tank(CGraficObjwDB& Node);
// ZTOP when it is not 0, else GEOH - INVERT.
double NodeMaxDepth(CGraficObjwDB& Node);
// 0 for a bolted node, else its SWMAPOND, else the network's.
double NodePondedArea(CGraficObjwDB& Node);

// The field's text begins with one of the program's true letters.
bool Swmm5Yes(CGraficObjwDB& Obj, const char* Field);
// "YES" when Text begins with a true letter, else "NO".
const char* Swmm5YesText(const std::string& Text);
