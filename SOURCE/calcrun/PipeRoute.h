// Pipe routes: the pipes of the network grouped into chains that count as
// one line, each pipe's route number in TRASSE (0: on no counted route).
// Two procedures: the pipe walk, which runs from pipe to pipe while the
// next pipe is unambiguous and of similar diameter, and the uniform
// diameter, which classes the pipes by the amount of their flow (after a
// calculation with one diameter for all pipes and valves, or from the
// results there are) and chains and cuts each class into routes. Both
// number the routes by ascending length; routes below the minimum length
// get 0.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

#include <cstdint>
#include <map>
#include <vector>

class CCoreGraficObj;
class CKnoConList;
class CKnoObj;

// Route length (metres) to route number; equal lengths in the order of
// insertion.
using RouteTable = std::multimap<double, int>;

// The route mark in a pipe's state word: the pipe belongs to a route of
// the current run. Dead-end pipes left out of the walk carry
// OBJSTATE_AUXBIT1 (0x100). Both stay after a run.
inline constexpr uint32_t ROUTEMARK = 0x200;

// The default flow bounds that fill an empty bound list.
inline constexpr double kDefaultRouteFlowBounds[] = {10000, 5000, 1000, 500, 100, 50, 10, 1};

// The working route numbers of one run, by pipe number; written to TRASSE
// by the renumbering.
struct RouteNumbers {
    std::vector<int32_t> route;
};

// Dialog 231: minimum and maximum length, the walk's options, the
// procedure (radio group 6001-6003) and the diameter of the uniform
// diameter (4001, spin 4002); 100 opens the flow-bound list; OK runs the
// chosen procedure.
class CTrassenDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 231;
    static constexpr int VAR_DLOG_NO = 53;
    static constexpr int CTL_DIAMETER = 4001;
    static constexpr int CTL_DIAMETER_SPIN = 4002;
    static constexpr int CTL_WALK = 6001;
    static constexpr int CTL_UNIFORM_CALC = 6002;
    static constexpr int CTL_UNIFORM_RESULTS = 6003;
    static constexpr int CTL_FLOW_BOUNDS = 100;

    CTrassenDlog();
    const int* VarList() override;
    long EventHandler(WINDOW win, EVENT* ev) override;
    // Runs the chosen procedure once the dialog has closed with OK.
    void AfterDialog() override;

private:
    void SetEnabledStates(WINDOW win);

    int mRunPending = 0;
    double mDiameter = 0;
};

// The pipe walk over all pipes: 0, or -1 when it could not start or a
// route number could not be written.
int PipeWalk();
// The uniform diameter with diameter d; fromResults skips the calculation
// and takes the flows there are. 0, or -1 when it ended without routes
// (missing field map, failed calculation: message 1954) or a route number
// could not be written.
int UniformDiameter(double d, int fromResults);
// One walk from link across the node that is not fromNode and on, as far
// as the next pipe is unambiguous. Pipes reached get the route mark and
// route number r; their lengths go into L and their numbers onto list.
// 0 when the walk ended normally, -1 after an internal error.
int WalkRoute(RouteNumbers& run, CCoreGraficObj* link, CCoreGraficObj* fromNode, int& r, double& L,
              CKnoConList& valves, std::vector<int32_t>& list);
// Numbers the routes of the table by ascending length (1, 2, ...; below
// TraMinLen 0) and writes TRASSE of every pipe: the new number of its
// route when it carries the route mark, else 0. The table keeps the
// counted routes only. 0, or -1 when a record could not be written.
int RenumberRoutes(RouteNumbers& run, RouteTable& table);
// Message 3650 (route count, 1, the longest length grouped) and the
// refresh of styles and views.
void ReportRoutes(const RouteTable& table);
