// Inserting a node into a pipe: the mode that splits a pipe at a clicked
// point, and the two steps it is made of, placing a node on the pipe and
// splitting the pipe at that node, which the link input and the network
// tools use as well.
#pragma once

#include <vector>

#include "SOURCE/edit/OpMode.h"

class CKyxObjArr;
class CMoveableObj;
class CStrObj;

// The pipe-searching base: a press finds the first link of the mode's link
// manager under the pointer and highlights it.
class CLeiSearchMode : public CSearchObjMode {
public:
    using CSearchObjMode::CSearchObjMode;
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
};

// Mode 133: a release on a pipe (or, failing that, a house pipe) asks
// whether to insert a node there and splits the pipe at it.
class CKnoInsertMode : public CLeiSearchMode {
public:
    using CLeiSearchMode::CLeiSearchMode;
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;
    int StartMode() override;
};

// The distance within which a bend next to the new node is dropped by the
// insertion mode's split.
inline constexpr double kSplitBendTolerance = 2.0;

// Loads the objects of a manager and of every manager a split of its links
// touches: its children, the on-pipe types it carries, and for house pipes
// (38) houses and meters, where their tables are open. 0, or -1 when the
// manager itself could not be loaded.
int LoadRelatedMngrs(int mngr);

// Places a new node of manager knoMngr on the pipe at the point and gives
// it, or null when no node could be placed. The node's ground height (and
// for manager 1 its invert level) is interpolated between the pipe's ends.
CMoveableObj* InsertNodeOnLink(const CWorldPoint& pnt, int knoMngr, CStrObj* pipe);

// Splits the pipe at the node, which lies on part `part` of it: the pipe
// ends at the node, a copy runs from the node to the old end, lengths,
// bends and on-pipe objects are divided. A bend within `tolerance` of the
// node is dropped. 0, or -1 when the split could not be made (a node that
// could not be joined by the second pipe is removed again, unless keepNode
// says it is an existing node of the network).
int SplitLeiAtKno(CStrObj* pipe, CKyxObjArr* linkMngr, CMoveableObj* node, int part, double tolerance,
                  int keepNode = 0);

// The managers of the objects that lie on links of manager links (bends
// and in-line objects).
std::vector<CKyxObjArr*> OnPipeMngrs(CKyxObjArr* links);
