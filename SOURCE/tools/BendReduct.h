// Bend reduction: the bends of every link of one link manager that start a
// short segment running on in nearly the same direction, and the bends
// that coincide with the point before them, are deleted.
#pragma once

#include <vector>

class CKyxObjArr;
class CStrKniObj;

// The direction of the segment from (x1, y1) to (x2, y2) on a scale of 0
// to 360 that grows with the true direction (0 along +x, 90 along +y) but
// is not proportional to it.
float PseudoAngle(double x1, double y1, double x2, double y2);

class CKniReducer {
public:
    // Over the links of manager linkMngr (2 or 38); maxDist in world
    // units, maxAngle on the pseudo-angle scale.
    CKniReducer(int linkMngr, float maxDist, float maxAngle);
    // Reduces the bends of every link (two passes each) and reports the
    // count. 0.
    int Run();
    // One pass over the bends of the current link: pass 1 compares every
    // second segment only and keeps coinciding points, pass 0 compares
    // every segment and removes coinciding points. 1 without a current
    // link, else 0.
    int ReduceStr(int pass);
    // Steps to the next link; 1 while there is one.
    int NextStr();
    int RemovalCount() const { return mRemoved; }

private:
    void Remove(class CKniObj* bend);

    float mMaxDist;
    float mMaxAngle;
    int mRemoved = 0;
    CKyxObjArr* mLinks = nullptr;
    int mNo = 0;
    CStrKniObj* mCur = nullptr;
};
