// The Helmert fit of the coordinate transformation: a four-parameter
// similarity transformation fitted by least squares to the pairs of a
// Helmert point list. The steps run in this order; each gives 0 or an
// error code.
#pragma once

struct CHelmPointList;

// Centroids of the source and target points.
int HelmertCentroids(CHelmPointList& list);
// The transformation's factors and shift, into the list's transformation.
int HelmertParameters(CHelmPointList& list);
// The residuals of the pairs and the mean errors.
int HelmertResiduals(CHelmPointList& list);
