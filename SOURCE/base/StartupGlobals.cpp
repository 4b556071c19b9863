// The base services' objects that are built before main.
#include "SOURCE/base/StartupGlobals.h"

CMultiThreader gIDCollectThreader(0);
CMultiThreader gMultiThreader2(0);
CMultiThreader gMeasureApplThreader(0);
CMultiThreader gVOSKReadThreader(0);

CTTime gDlgTime;
CTTime gCalcTime;

CWRect gOnlineMapRect(World);
CWRect gNetExtentRect(World);
CWRect gHeightIntRect(World);
double gHeightIntValue = 0;
CWRect gDevRect(GSS);
CWRect gSubWinRect(XVT);
