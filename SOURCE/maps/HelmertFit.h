// The Helmert fit of the coordinate transformation: a four-parameter
// similarity transformation x' = a x + b y + xOff, y' = a y - b x + yOff
// fitted by least squares to the pairs of a Helmert point list. The steps
// run in this order, each writes its part of the adjustment report to the
// trace file (level 1) and gives 0.
#pragma once

struct CHelmPointList;

// The pairs with their sums, and the centroids (into entry 0 of the source
// and target arrays) and the pairs reduced to them.
int HelmertCentroids(CHelmPointList& list);
// The factors a, b and the shift, into the list's transformation, with the
// check sum. The shift is worked out from the factors as the record keeps
// them, so that the record maps the centroid exactly onto its target.
int HelmertParameters(CHelmPointList& list);
// The pairs transformed (the targets then hold their images), the
// residuals and the mean errors. With two pairs the mean errors have no
// degree of freedom and read "n/a".
int HelmertResiduals(CHelmPointList& list);
