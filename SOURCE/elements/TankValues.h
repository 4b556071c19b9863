// What the one-node tank and the two-pole tank share: their level and
// volume columns, the volumes computed from them and the three value
// controls of their dialog 507.
#pragma once

#include "platform/kit/Window.h"

#include <array>

class CFldRef;
class CGraficObjwDB;

struct TankColumns {
    CFldRef& Type;
    CFldRef& Area;
    CFldRef& HMax;
    CFldRef& HStart;
    CFldRef& HIst;
    CFldRef& VolumIst;
    CFldRef& VolumMax;
};

struct TankValueCtl {
    int Id;
    CFldRef* Fld;
};

// Area, maximum level and start level with their controls, in checking
// order.
std::array<TankValueCtl, 3> TankValueCtls(const TankColumns& Cols);

// Writes the current and the largest volume: from the tank type's
// catalogue when a type is given, else area times level. -1 when the
// record could not be written.
int UpdateTankVolumes(CGraficObjwDB& Tank, const TankColumns& Cols);

// A type gives its own dimensions: area and maximum level are locked while
// one is chosen.
void EnableTankAreaAndHeight(WINDOW Win);

// Checks the three value texts and stores them all when every one is
// valid: 0 when stored, else 1.
int StoreTankValues(CGraficObjwDB& Tank, WINDOW Win, const TankColumns& Cols);
