// What the steps of the consumption distribution share: the records of
// houses and meters read and written by field name, the objects a step
// visits and the names it logs.
#pragma once

#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/tables/CDbObj.h"

#include <cstdint>
#include <functional>
#include <string>

class CCoreGraficObj;
class CQuadMap;
class CWorldPoint;

namespace verbra {

// The object filter of the steps: deleted objects are always skipped;
// VISIT_VISIBLE also skips hidden ones; VISIT_SELECTION visits only the
// selected objects when UseSelection is set and the type has some.
inline constexpr int VISIT_VISIBLE = 0x2;
inline constexpr int VISIT_SELECTION = 0x20;

// The objects of manager Mngr that pass Flags, in object order, each with
// its object number: Visit ends early with the first nonzero result of
// Fn and gives it, else 0.
int Visit(uint16_t Mngr, int Flags, const std::function<int(CCoreGraficObj*, int32_t)>& Fn);
// The number of objects that the selection filter would visit.
int32_t VisitCount(uint16_t Mngr);

// Record N (1-based) of a manager's table, made current for reading and
// writing by field name; a missing field reads as empty and takes no
// value.
class Rec {
public:
    Rec(uint16_t Mngr, int32_t N);
    bool Ok() const { return mDb != nullptr; }
    std::string Text(const char* Field) const;
    double Num(const char* Field) const;
    void Put(const char* Field, const std::string& Value) const;
    void Put(const char* Field, double Value) const;
    // Writes the record and reads it into the object in memory: 0 or -1.
    [[nodiscard]] int Write() const;

private:
    uint16_t mMngr;
    int32_t mN;
    CDbObj* mDb = nullptr;
};

// The position of an object placed by a point; null without one.
const CWorldPoint* PosOf(CCoreGraficObj* Obj);
// The name of a node (its KNAM), trimmed.
std::string NodeName(CCoreGraficObj* Node);
// The identifier name of an object.
std::string IdName(CCoreGraficObj* Obj);
// The nearest object of Index to Pos: the node, and with an index over
// pipes the pipe it was found on. Zone non-empty: only objects of that
// pressure zone. Null when none lies within the index's distance.
CCoreGraficObj* FindNearest(CQuadMap& Index, const CWorldPoint* Pos, const std::string& Zone, CCoreGraficObj** Pipe);

} // namespace verbra
