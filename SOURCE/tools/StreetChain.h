// The house numbers missing on the pipes of a street, filled along the
// street: the pipes of one street are chained into runs (through their
// nodes, then by the nearest free ends), and every side without numbers
// gets numbers interpolated between the nearest known numbers along its
// run, or spread over the range of the street's meters by length. Filled
// numbers are written back in parentheses, so that the next run fills
// them anew.
#pragma once

#include "SOURCE/tools/StreetIndex.h"

#include <vector>

class CStrObj;

// One pipe of a street in its run: its record (owned by the street
// index), the pipe, its length, whether it is chained, and the links
// joined at its end (Next) and at its start (Prev), -1 for none.
struct CLeiChainLink {
    CLeiHausNoRec* Rec = nullptr;
    CStrObj* Pipe = nullptr;
    double Length = 0;
    int Connected = 0;
    int mNext = -1;
    int mPrev = -1;

    // The neighbours in the direction of the run.
    int Next() const { return Rec->Inverted ? mPrev : mNext; }
    int Prev() const { return Rec->Inverted ? mNext : mPrev; }
};

// Fills the numbers of every street of Index that has meters, from the
// range of its meters' house numbers: the number of pipe sides (or pipes)
// filled, or -1 when a filled number cannot be written.
int CompleteStreetHausNos(CStreetIndex& Index);
// Chains the pipes of one street and fills their missing numbers within
// Range (the least and greatest house number of the street's meters): the
// number of pipe sides (or pipes) filled, -1 when a write fails.
int ChainStreetPipes(std::vector<CLeiChainLink>& Links, int Range[2]);
