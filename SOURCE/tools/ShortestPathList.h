// The nodes that the shortest-path tool collects one after the other: an
// object reference list that its mode holds, shown as a chooser (no OK and
// Cancel editing of its own).
#pragma once

#include "SOURCE/conflists/ObjectRefList.h"

class CFindShortestPathList : public CObjectRefList {
public:
    // A list of this name (the tool gives it text 20303).
    explicit CFindShortestPathList(const char* Name) : CObjectRefList(Name, 0) {}
};
