// The assignment to pipes: nodes that touch no pipe are joined to the
// nearest one (its end moved onto the node, or the pipe split at the
// node), on-pipe objects that hang on no pipe are attached to the nearest
// one, house pipes, house nodes and houses are connected, and the bends
// of every pipe are numbered along it. The protocol is Assign.log with
// Assign.err; the summaries end the run as a status e-mail and as the
// network-log record "ZUWEIS".
#pragma once

class CQuadMap;

// The run under gOptnAssign, gOptnAssign2 and gOptnTool.UseSelection (the
// argument is not used). 0, or -1 when a step stopped the run (the steps
// done stay done).
int RunAssignment(int unused);
// The menu command: dialog 203 without undo recording, and the run when
// it ended with OK.
void RunAssignmentDialog();

// Joins every node of manager nodeMngr that touches no pipe of pipeMngr
// to the nearest pipe in index pipes (which follows the pipes the step
// splits). 0, or non-zero when cancelled.
int AssignNodesToPipes(CQuadMap& pipes, int nodeMngr, int pipeMngr);
// Attaches every object of manager objMngr that hangs on no pipe to the
// nearest pipe of pipeMngr in index pipes. 0, or non-zero when cancelled.
int AssignOnPipeObjects(int objMngr, int pipeMngr, CQuadMap& pipes);
// Numbers the bends of every pipe of manager pipeMngr along the pipe,
// nearest first from its start. 0, or non-zero when cancelled.
int SortBendsAlongPipes(int pipeMngr);
