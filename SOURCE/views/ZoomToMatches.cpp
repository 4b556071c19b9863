// Zooming to the objects a matcher accepts: each is selected and its view
// rectangle joins the rectangle the view zooms to.
#include "SOURCE/views/ZoomToMatches.h"

#include "SOURCE/draw/DevRects.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/GraficObjwRect.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/Zoom.h"

#include <algorithm>

int CMatchesSelection::Matches(CCoreGraficObj* obj)
{
    auto* draw = dynamic_cast<CDrawGraficObj*>(obj);
    return draw && draw->Selected() ? 1 : 0;
}

namespace {

bool Visited(const CCoreGraficObj* obj, int flags)
{
    if ((flags & ZOOMMATCH_SKIP_DELETED) && obj->IsDeleted())
        return false;
    return !(flags & ZOOMMATCH_SKIP_HIDDEN) || obj->IsShown();
}

} // namespace

int ZoomToMatches(CKyxObjEntryMatcher& matcher, int keepSelection, int flags)
{
    if (!IsNetworkOpen())
        return 0;
    if (!keepSelection) {
        gNetzMngr->SelectAll(1, 0, 1, 0);
        InvalidateGrafWin();
    }
    int matched = 0;
    float extent[4] = {};
    for (int typ = 1; typ <= gNetzMngr->mMaxObj && typ < int(gNetzMngr->mObjects.size()); ++typ) {
        CKyxObjArr* arr = gNetzMngr->mObjects[size_t(typ)];
        if (!arr || arr->Count() <= 0)
            continue;
        for (int32_t n = 1; n <= arr->Count(); ++n) {
            CCoreGraficObj* obj = arr->GetObj(n);
            if (!obj || !Visited(obj, flags) || !matcher.Matches(obj))
                continue;
            if (auto* draw = dynamic_cast<CDrawGraficObj*>(obj))
                draw->SetSelected(1);
            float rect[4] = {};
            if (auto* withRect = dynamic_cast<CGraficObjwRect*>(obj))
                withRect->Rect(rect);
            if (matched++ == 0)
                std::copy(rect, rect + 4, extent);
            else
                UnionFloatRect(extent, rect);
        }
    }
    if (matched > 0) {
        gNetzMngr->UpdateSelection();
        (void)ZoomToWorldCoords(extent[0], extent[1], extent[2], extent[3], 0);
    }
    return matched;
}

void ZoomToSelection()
{
    CMatchesSelection selected;
    ZoomToMatches(selected, 1, ZOOMMATCH_SKIP_DELETED | ZOOMMATCH_SKIP_HIDDEN);
}
