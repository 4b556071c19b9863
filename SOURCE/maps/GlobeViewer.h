// The globe viewer: the second implementation of the online map view,
// which drives a globe application over COM. That application and COM do
// not exist on this system: the viewer is never available, the test for it
// stays silent, and every operation that needs the application reports
// that it is not there (text 3646). The camera height that
// the viewer would take for a view is worked out all the same.
#pragma once

#include "platform/kit/KitTypes.h"

// Connects to the application: the application interface, or null after
// text 3646 (always null here).
void* GlobeConnect();
// 1 when the application can be connected to; else 0, without a message.
int IsGlobeViewerAvailable();
// The camera height in metres for a view of scale 1:scaleNumber: half the
// scale number, times flightHeightScale / 100 unless that is 0.
double GlobeCameraHeight(double scaleNumber, double flightHeightScale);
// Positions the camera over the view and captures the application's
// picture: -1 without the application.
int GlobeMapZoom(const RCT* view, RCT* out);
// The progress timer: 0 for another timer, else -1 without the
// application.
int GlobeMapTimer(long timerId);
// Draws the captured picture; without one nothing.
void GlobeMapPaint();
// Deletes the captured picture.
void GlobeMapFree();
