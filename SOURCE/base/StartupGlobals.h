// The shared objects of the base services that exist before main and live
// until after it: the worker pools that start only on demand, the time
// values of the dialogs and the calculation, and the typed rectangles of the
// online maps, the network extent, the height interpolation, the output
// devices and the sub-window manager. The general and the measurement pool
// are in MultiThreader.h, the log sections' time in LogFile.h, the critical
// sections in CritSections.h.
#pragma once

#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/WRect.h"

// Worker pools built with no threads; their users start them.
extern CMultiThreader gIDCollectThreader;   // the identifier collection
extern CMultiThreader gMultiThreader2;      // layers, field caches, network reading
extern CMultiThreader gMeasureApplThreader; // the measurement application
extern CMultiThreader gVOSKReadThreader;    // the dynamic-simulation result reader

// Times of the dialog framework and of the calculation, all parts 0.
extern CTTime gDlgTime;
extern CTTime gCalcTime;

// World rectangles, zero.
extern CWRect gOnlineMapRect;
extern CWRect gNetExtentRect;
extern CWRect gHeightIntRect;
// The value that goes with the height interpolation's rectangle.
extern double gHeightIntValue;
// The output devices' rectangle (view coordinates) and the sub-window
// manager's (window coordinates), zero.
extern CWRect gDevRect;
extern CWRect gSubWinRect;
