// What the parts of the EPANET export share while one file is written:
// which nodes are left out of the node sections and which are written as
// reservoirs (the export's own lists, not marks on the objects), and the
// helpers that read element values.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class CGraficObjwDB;
class CKyxObjArr;

namespace epa {

// Objects of manager Mngr, null when the network has none.
CKyxObjArr* Mngr(uint16_t Mngr);
// Object No (from 1) of manager Mngr, null when missing or deleted.
CGraficObjwDB* LiveObj(uint16_t Mngr, int32_t No);
int32_t CountOf(uint16_t Mngr);
// A column as number (0 when the table lacks it) and as trimmed text.
double Num(CGraficObjwDB& Obj, const char* Field);
std::string Text(CGraficObjwDB& Obj, const char* Field);
bool HasColumn(CGraficObjwDB& Obj, const char* Field);
// An identifier as outside programs read it: trimmed, blanks and commas
// as "$".
std::string OutsideId(std::string Id);
std::string Upper(std::string Text);
// The node name of a node object.
std::string NodeName(CGraficObjwDB& Node);
// Text Id of the language library, empty when the library has none.
const char* TextOrEmpty(int Id);
// Numbers as the file writes them: six decimals at most, in the C locale.
std::string Number(double Value);

// Bar to metres of water column.
inline constexpr double kBarToMetres = 10.197162129779283;
// The medium's kinematic viscosity (ETA in 1e-6 Pa s over RHON) relative
// to the engine's water at 20 degrees (1.1e-5 ft2/s), and its density
// relative to 1000 kg/m3; 1 each without the parameters.
double RelativeViscosity();
double SpecificGravity();

struct Marks {
    // Per node (index number - 1): left out of the junctions, written as
    // reservoir; per regulator: left out of the valves; per pipe: left
    // out of the pipes' biological data.
    std::vector<bool> skipNode, reservoir, skipRegulator, skipBioPipe;
    // Per node: a tank stands at it.
    std::vector<bool> tankNode;
    // The reservoir pressure in bar of a node, its own PMESS unless a
    // feeding regulator gives its own.
    std::vector<double> feedPress;
    // Per node: the inflow its demand line writes. Where consumers or
    // meters carry the consumptions (their table holds the consumption
    // column) the node's own inflow, which a balancing filled from them,
    // would count them twice: it is then only the pipes' line loads.
    std::vector<double> inflow;
    bool hasTanks = false, hasConsumers = false, hasMeters = false;
};

Marks ComputeMarks();

} // namespace epa

// What follows the element sections of a file whose node and regulator
// choices are M: "[VERTICES]", "[CONTROLS]", "[MIXING]", the curves, the
// patterns and the rules.
void WriteEpaTrailer(std::FILE* File, const epa::Marks& M);
// The control rules as "[RULES]", nothing without rules; a rule the
// engine cannot read is written as comments. 0.
int WriteEpaRules(std::FILE* File, const epa::Marks& M);
