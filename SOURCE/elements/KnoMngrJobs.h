// The worker jobs of the node passes: each runs over a slice of one
// manager's objects. Jobs over nodes write only the nodes of their slice;
// jobs over links change the state words of the links' end nodes, which
// other slices may reach too, only by atomic operations on the whole word.
#pragma once

#include "SOURCE/base/WRect.h"
#include "SOURCE/base/ZOLVEXThread.h"

#include <cstdint>

class CKyxDrawObj;
class CKyxObjArr;
class CLocalIDIndex;

// Clears the shown, linked and active bits of the nodes of the slice.
class CReSetKnoEbenenThread : public CZOLVEXDividedGrafObjThread {
public:
    explicit CReSetKnoEbenenThread(CKyxObjArr* knoMngr);
    CZOLVEXThread* Clone() const override { return new CReSetKnoEbenenThread(*this); }
    void Run() override;
    CKyxObjArr* mKnoMngr;
};

// Marks the end nodes of the links of the slice (a link manager) as
// linked, and shown and active as the links and the view flags ask.
class CSetKnoEbenenThread : public CZOLVEXDividedGrafObjThread {
public:
    CSetKnoEbenenThread(int16_t linkMngr, CKyxObjArr* knoMngr);
    CZOLVEXThread* Clone() const override { return new CSetKnoEbenenThread(*this); }
    void Run() override;
    CKyxObjArr* mKnoMngr;
};

// The shown state and the node's own display class for the nodes of the
// slice, against the visible area grown by half a node symbol.
class CReSetKnoSizeThread : public CZOLVEXDividedGrafObjThread {
public:
    explicit CReSetKnoSizeThread(CKyxObjArr* knoMngr);
    CZOLVEXThread* Clone() const override { return new CReSetKnoSizeThread(*this); }
    void Run() override;
    CKyxObjArr* mKnoMngr;
};

// The link pass of the size pass over the links of the slice: lowers the
// classes of end nodes where a link leaves too little room, and collects
// which room the links had.
class CSetKnoSizeFromStrThread : public CZOLVEXDividedGrafObjThread {
public:
    CSetKnoSizeFromStrThread(int16_t linkMngr, CKyxObjArr* knoMngr);
    CZOLVEXThread* Clone() const override { return new CSetKnoSizeFromStrThread(*this); }
    void Run() override;
    // Each flag of the target becomes 1 when it is 1 here.
    void Merge(CZOLVEXThread* target) override;
    CKyxObjArr* mKnoMngr;
    int32_t mFitsFach = 0;
    int32_t mFitsStnd = 0;
    int32_t mTooShort = 0;
    int32_t mFitsMini = 0;
};

// One class for every node that is not special, hidden, kept by its
// symbol or a bar: the smaller of mMaxClass and its own class.
class CSetAllKnoSizeThread : public CZOLVEXDividedGrafObjThread {
public:
    CSetAllKnoSizeThread(CKyxObjArr* knoMngr, int32_t maxClass);
    CZOLVEXThread* Clone() const override { return new CSetAllKnoSizeThread(*this); }
    void Run() override;
    CKyxObjArr* mKnoMngr;
    int32_t mMaxClass;
};

// The screen area of the shown objects of the slice that depend on the
// target or on which the target depends, each repaint rectangle enlarged
// by 5 units; mFound once any was found.
class CGetTotalUnDrawBoundRectThread : public CZOLVEXDividedGrafObjThread {
public:
    CGetTotalUnDrawBoundRectThread(int16_t mngr, CKyxDrawObj* target);
    CZOLVEXThread* Clone() const override { return new CGetTotalUnDrawBoundRectThread(*this); }
    void Run() override;
    // A found area grows the target's to the union of both.
    void Merge(CZOLVEXThread* target) override;
    CWRect mRect{GSS, 0};
    int32_t mFound = 0;
    CKyxDrawObj* mTarget;
};

// Runs job over its manager on the worker pool and waits: divided over
// the threads, silent, merged into the job itself.
void RunKnoJob(CZOLVEXDividedGrafObjThread& job);

// Orders a float rectangle {a, b, c, d} so that a <= b and c <= d.
void NormalizeFloatRect(float* rect);

// The memory of a local-ID index for the memory report of the object
// arrays: 32 bytes per entry, and for an entry whose text is too long to
// be held in the entry (more than 22 characters) its length + 1.
int64_t LocalIDIndexBytes(const CLocalIDIndex& index);
