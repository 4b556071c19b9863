// The shortest-path mode: every click on a node appends it to the mode's
// list of nodes, shown in a window of its own beside the plan; OK of the
// list finds the paths between consecutive nodes.
#pragma once

#include "SOURCE/edit/OpMode.h"

#include <memory>

class CFindShortestPathList;

class CFindShortestPathMode : public CKnoSearchInputMode {
public:
    CFindShortestPathMode(int mngr, int statusText, int statusText2, int iconId, int cursorId, int hintTextId,
                          int helpId, int flags);
    ~CFindShortestPathMode() override;
    // The node found by the press goes into the list; 0, or -1 without a
    // found node.
    int MouseUp(const CWorldPoint& pnt, EVENT* ev) override;
    // Refused in low-memory mode (message 1198); else the list opens (or
    // comes to the front) in the lower right corner of the task window.
    int StartMode() override;
    // Closes the list window.
    void EndMode() override;

    // The mode's list, made on the first start; null before.
    CFindShortestPathList* List() const { return mList.get(); }

private:
    std::unique_ptr<CFindShortestPathList> mList;
};
