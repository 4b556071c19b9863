// The height interpolation: the objects of a target type get a geodetic
// height (GEOH) from the supporting points of a source type around them,
// by the plane through three of them, along the segment between two, or
// from the nearest one; the protocol HiPol.log lists every height.
#pragma once

#include "SOURCE/objects/ObjArrJobs.h"

class CMngrArrNoSet;

// The run with the current gHiPolOptions: the targets, the log-table
// record, the protocol, the loop over the targets and the refresh of the
// windows. Asks before taking the heights from the target type itself.
void RunHeightInterpolation();

// The loop over the target objects (radii in metres, tol in coordinate
// units, minDist in world units): the number of targets left without a
// height, or -1 when a spatial index could not be built or the run was
// cancelled.
int InterpolateHeights(float minDist, float tol, float maxDist, float maxOutsideDist, int searchCount,
                       int sourceMngr, int targetMngr);

// After the view positions changed: the contour lines of the active
// contour-map style are worked out again for the new view. 1 when a
// contour-map style was found.
int ResetHeightInterpolation();

// Matches an object of a set, or the one extra object.
class CIsInArrNoSet : public CKyxObjEntryMatcher {
public:
    CIsInArrNoSet(const CMngrArrNoSet& set, CCoreGraficObj* extra) : mSet(set), mExtra(extra) {}
    int Matches(CCoreGraficObj* obj) override;

private:
    const CMngrArrNoSet& mSet;
    CCoreGraficObj* mExtra;
};

// 1 when obj belongs to the set's manager and its number is in the set.
int SetContains(const CMngrArrNoSet& set, const CCoreGraficObj* obj);
