#include "SOURCE/shell/RecentViews.h"

#include "SOURCE/base/Trace.h"

void AddRecentView(const CWRect& rect, CCoreGraficObj* movableObject)
{
    TraceMsg(2, "AddRecentView(%g, %g, %g, %g, %s): recent views are not kept yet\n", rect.x1, rect.y1, rect.x2, rect.y2,
             movableObject ? "object" : "no object");
}

void SetRecentViewObject(CCoreGraficObj* movableObject)
{
    TraceMsg(2, "SetRecentViewObject(%s): recent views are not kept yet\n", movableObject ? "object" : "no object");
}

void SaveRecentViews() {}

void RestoreRecentViews() {}
