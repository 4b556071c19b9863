// The return-network construction: for the supply side of a network it
// creates the return nodes (displaced by a fixed offset, named by the
// return tag), heat exchangers between supply and return nodes, copies of
// the pipes and valves between supply nodes with their bends and in-line
// objects, and flow measurement points at the new exchangers.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class CCoreGraficObj;
class CGraficObjwDB;
class CKyxObjArr;
class CMoveableObj;
class CStrObj;
class CWorldPoint;

// Node names (upper case) to record numbers, for one run.
using ConRuNameMap = std::map<std::string, int32_t>;

// The layer numbers the dialog looked up from the layer names; a run
// started otherwise uses those set last.
extern uint16_t gConRuSupplyProject;
extern uint16_t gConRuReturnProject;

// The whole construction with gConRuOptions; messages say what stopped it.
void BuildReturnNetwork();
// Looks up the supply and return layer numbers by the option's layer
// names (0 when a name is not found).
void LookUpConRuProjects();

// 1 when the object is a supply object: its SUPPLY field, or its name
// begins with the supply tag (case-insensitive; an empty tag matches all).
int IsSupplyObj(CGraficObjwDB* obj);
// The return name of a supply name: the supply tag at its start replaced
// by the return tag, else the return tag put in front; a result longer
// than width is cut and made unique among the node names.
std::string MakeReturnName(const std::string& name, int width);
// Finds (by the return name in the map) or creates the return node of
// supply node K at K's position + offset; counter grows for a new one.
// The return name goes to outName when given. Null when none could be
// made.
CMoveableObj* CreateReturnNode(CMoveableObj* K, const CWorldPoint& offset, ConRuNameMap& names, int& counter,
                               std::string* outName);
// Copies the links of manager L (2 pipes, 4 valves) that join two supply
// nodes into the return network; 0, or -1 when a copy could not be made.
int CopyLinks(CKyxObjArr* L, ConRuNameMap& names, const CWorldPoint& offset);
// Creates the copy of link S between A' and B' with its bends and in-line
// objects; 0 or -1.
int CopyLinkWithDeps(CStrObj* S, CMoveableObj* A, CMoveableObj* B, const CWorldPoint& offset);
// A copy of the link between its own two nodes, displaced by offset
// (view coordinates), with the layer assignment of the return network
// off; 0 or -1.
int CopyLinkParallel(CStrObj* S, const CWorldPoint& offset);
// The offset of the return network in view coordinates.
CWorldPoint ConRuViewOffset();
