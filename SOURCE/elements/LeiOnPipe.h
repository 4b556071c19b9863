// The objects that lie on a pipe, found through the pipe's chain heads:
// its fittings (class 1011 and the classes built on it) and the objects of
// one dependent manager.
#pragma once

#include "SOURCE/objects/ElementClasses.h"

#include <vector>

// The fittings on pipe, in their manager's order; none while the pipe
// keeps no head of on-pipe objects.
std::vector<CHysObj*> OnPipeFittings(CLeiObj* pipe);
// The objects of manager mngrIndex that lie on pipe and are not deleted.
std::vector<CStrDepObj*> DepObjectsOf(CLeiObj* pipe, int mngrIndex);
