// The house assignment: every free end of a house pipe is tied to the
// nearest suitable object, a main pipe (through a pipe connection), a
// house node or a house, creating pipe connections, house nodes and houses
// where needed and splitting a house pipe where another ends on it; and
// the conversion of house nodes on main pipes or at houses into pipe
// connections and houses.
#pragma once

#include "SOURCE/loadprof/HouseAssignCand.h"
#include "SOURCE/netmodel/QuadMap.h"

#include <cstdint>

class CDbObj;
class CFldMap;
class CGraficObjwDB;
class CMoveableObj;
class CStrObj;

// The assignment context: the spatial indexes the assignment dialog
// builds (not owned), the index of pipe connections the run builds, and
// the counters of a run.
struct CHouseAssign {
    CQuadMap* Pipes = nullptr;      // main pipes (2)
    CQuadMap* Houses = nullptr;     // houses (8); new houses are entered
    CQuadMap* HouseNodes = nullptr; // house nodes (37); new ones are entered
    CQuadMap* SplitPipes = nullptr; // house pipes (38) to split
    CQuadMap* EndPipes = nullptr;   // house pipes (38) near ends
    CQuadMap PipeCons;              // pipe connections (35) to reuse
    int32_t Tied = 0;
    int32_t HousesCreated = 0;
    int32_t PipeConsCreated = 0;
    int32_t HouseNodesCreated = 0;
    int32_t FreePipes = 0;
    int32_t Passes = 0;
};

// Ties the free ends of all house pipes, in passes while a pass changed
// something and ConnectHouseToHouse or InterConnectHKno is set; the
// summary goes to the assignment log. 0, or -1 when a manager cannot be
// prepared, an object cannot be created or the user cancels.
int AssignHousePipes(CHouseAssign& Ctx);
// Ties end End (0 start, 1 end) of Pipe, at point P, its other end at Q:
// 1 when tied, 0 when left free, -1 on failure or the error of a split.
int ConnectHousePipeEnd(CHouseAssign& Ctx, CStrObj* Pipe, int End, const CWorldPoint& P, const CWorldPoint& Q);
// Ties the end to Target: the link written, the pipe's entry in the
// splitting index renewed, the log line with the distance, the bend at
// that end refreshed when the end had no own position, the tie counted and
// the target marked as used. 1, or -1 when the link cannot be written.
int ConnectEnd(CHouseAssign& Ctx, CStrObj* Pipe, CMoveableObj* Target, int End, int NoOwnPos, double Dist);
// The near end of house pipe Near (within MaxHysPipesOffset) receives a
// new house node (InterConnectHKno) or house, and End of Pipe is tied to
// it: 1 when tied, 0 when no end qualifies, -1 on failure.
int ConnectToNearHousePipe(CHouseAssign& Ctx, CStrObj* Pipe, int End, int NoOwnPos, CStrObj* Near);
// A new object of type Typ at Point (grid snapping off while it is
// placed); with a source object its address fields are copied through the
// field maps, its own LAYER kept. Logged; a new house node joins the
// connection list. Null when it cannot be placed (it is taken out again)
// or a source is given without table or map.
CMoveableObj* CreateAssignObject(const CWorldPoint& Point, int Typ, CGraficObjwDB* Source, CDbObj* SourceTable,
                                 CFldMap* SourceMap);
// A house at Point with the record of house pipe Pipe as its source,
// entered into the house index and counted.
CMoveableObj* CreateHouseForPipeEnd(CHouseAssign& Ctx, const CWorldPoint& Point, CStrObj* Pipe);
// Turns house nodes on main pipes into pipe connections, house nodes at
// houses into houses and main nodes that carry only house pipes into house
// nodes; text 3826 with the count. 0, or -1.
int ConvertHouseNodes(CQuadMap* Pipes, CQuadMap* Houses);
