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

    // Finds the first unplaced node; without one message 1685 and -1 (the
    // mode is not entered).
    int StartMode() override;
    // Places the current node at the pressed point, redraws it and writes
    // its position into its record.
    int MouseDown(const CWorldPoint& pnt, EVENT* ev) override;
    // Goes on with the next unplaced node; after the last one message 1685
    // and the standard mode.
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;
    // Text 1414 with the current node's name (empty without one).
    char* StatusText(char* buffer, size_t length) override;

    // The object number of the node being placed; 0 for none.
    int32_t mCurKnoNo = 0;

private:
    CKnoObj* CurKno() const;
    // The first unplaced node behind object number `after`; 0 when none.
    static int32_t NextUnplaced(int32_t after);
};
