// Profile points entered on an open network as the plan's input mode
// enters them, and the notes the trace file holds.
#pragma once

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CFldRef.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

// A profile point entered at p (on a node it takes the node's height,
// elsewhere geoH) with that height relative to the ground; null when it
// could not be made.
inline CZlxlsPntObj* EnterProfilePoint(CNetzManager& netz, const CWorldPoint& p, double geoRel, double geoH = 0.0)
{
    auto* pnt = dynamic_cast<CZlxlsPntObj*>(netz.Obj(SUPPORTMNGR)->AddObjects(1));
    EXPECT_NE(nullptr, pnt);
    if (!pnt)
        return nullptr;
    EXPECT_EQ(0, pnt->NewMouseDown(&p));
    EXPECT_EQ(0, pnt->NewMouseMove(&p));
    pnt->SetDouble(SUPFLDGEOREL, geoRel);
    if (!pnt->IsOnOther()) {
        CFldRef height("GEOH");
        pnt->SetDouble(height, geoH);
    }
    EXPECT_GE(pnt->FlushRec(), 0);
    return pnt;
}

// The notes (message dialogs) the trace text holds.
inline size_t CountMessages(const std::string& trace)
{
    size_t n = 0;
    for (size_t at = trace.find("==>> MessageDlog:"); at != std::string::npos;
         at = trace.find("==>> MessageDlog:", at + 1))
        ++n;
    return n;
}
