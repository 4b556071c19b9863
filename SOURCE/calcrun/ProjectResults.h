// What the network elements read of the calculation: whether the
// time-dependent simulation runs, and the results a calculation leaves
// for a project (sub-network).
#pragma once

#include <cstdint>

// 1 while the time-dependent simulation runs (0 during its start-state
// calculation), else 0.
extern int gQelaActive;

// The value of "SUMZUFLUSS", "GESMENGE" or "VIOLATX" (the lower and upper
// bound violations together) of the project with that ID into out, as its
// record keeps it from the last calculation: 1. An unknown project or
// another field gives out 0 and 0.
int GetProjectCalcValue(int projectID, const char* fieldName, double* out);

struct CCalcData;
class CCoreGraficObj;

// Clears the calculation statistics of every project of the open network.
void ClearProjectResults();
// Credits a flow (negative: a withdrawal) in sub-network SubNet to project
// ProjectId for Obj: a node always counts, another object only with a
// flow, when isolated or with a violation mark. Nothing without object,
// project ID or project record.
void AddProjectFlow(double Flow, int16_t SubNet, CCoreGraficObj* Obj, int ProjectId, int Isolated);
// The project statistics of the nodes after the results came back: each
// solver node counts once, for the project of the first link in link
// order that reaches it. Skipped during a time-dependent run, a fire-flow
// run and a batch run.
void CollectProjectNodeFlows(CCalcData& Cd);
// Nodes without supply: their count, withdrawal and sub-networks as one
// status-log entry (text 3823).
void ReportUnsuppliedNodes(CCalcData& Cd);
