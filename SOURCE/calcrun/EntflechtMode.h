// The untangling tool lent to the graphic editor: a standard mode over the
// nodes that places, one after the other, the nodes whose record holds no
// position (both coordinates 0) at the points the user clicks. Dragging
// and the double click stay those of the standard mode.
#pragma once

#include "SOURCE/edit/FixedModes.h"

#include <cstddef>
#include <cstdint>

class CKnoObj;

class CEntflechtMode : public CStandardMode {
public:
    using CStandardMode::CStandardMode;

    // Finds the first unplaced node; without one -1 (the mode is not
    // entered).
    int StartMode() override;
    // Places the current node at the pressed point, redraws it, lets its
    // links and dependent objects follow and writes its position into its
    // record; the press begins the standard mode's drag of the node.
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    // Ends a drag as the standard mode does, then goes on with the next
    // unplaced node; after the last one the standard mode.
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;
    // Text 1414 with the current node's name (empty without one).
    char* StatusText(char* buffer, size_t length) override;

    // The object number of the node being placed; 0 for none.
    int32_t mCurKnoNo = 0;

private:
    CKnoObj* CurKno() const;
    // The trace line with the node and the status text that asks for it.
    void TraceNext();
};

// The first unplaced node with an object number from `from` on; without
// one message 1685 and 0.
int32_t FindNextUnplacedNode(int32_t from);

// Moves the node to pnt as its own move does: the links and objects that
// hang on it follow and write their records, and its position is written
// into its record (false, with a log line, when that failed). A display
// class above 0 is given to the node with its new place.
bool MoveKnoWithDependents(CKnoObj* kno, const CWorldPoint& pnt, int displayClass = 0);

// Moves every node onto the nearest point of the drawing grid and writes
// its position into its record, after the user agreed (and agreed once
// more while the schematic display is off). A grid width that is not
// positive only says so (message 1415). The number of nodes moved, or -1
// when nothing was done.
int SnapAllNodesToGrid();
