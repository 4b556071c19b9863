// The nodes that the shortest-path tool collects one after the other: an
// object reference list that its mode holds, shown as a chooser (no OK and
// Cancel editing of its own). Its run finds the shortest path between
// every two consecutive nodes.
#pragma once

#include "SOURCE/conflists/ObjectRefList.h"

class CFindShortestPathList : public CObjectRefList {
public:
    // A list of this name (the tool gives it text 20303).
    explicit CFindShortestPathList(const char* Name) : CObjectRefList(Name, 0) {}
    // The paths between consecutive entries into the routing protocol,
    // which is shown at the end with the class table of all of them; a
    // missing path ends the run. Fewer than two entries: message 3475.
    // 0, or -1 when the run did not come through.
    int Run();
    // At opening the move buttons, Delete and the emptying button (21) are
    // shown, the hint and button texts set and the on-pipe objects
    // prepared; afterwards OK follows the count of two entries.
    void OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo) override;
    // OK runs the paths (the list stays open); 21 empties the list; the
    // rest is the list dialog's own handling.
    long EventHandler(WINDOW Win, EVENT* Ev) override;
    // Closing the list returns to the standard mode.
    int CloseDlog(int Button, int KeepSaveData) override;
    // Closes the window without a change of mode (the mode ends).
    void CloseWindow();
};
