// Tooltip anchors. View coordinates have y upwards; the window's kit
// coordinates y downwards from gApplWin.GSSyMax.
#include "SOURCE/views/HintAnchor.h"

#include "SOURCE/base/WRect.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/VobjPoints.h"

namespace {

constexpr int16_t kPipeType = 1002;

// The view point of the mouse.
CWorldPoint MouseView(WINDOW win, PNT screen)
{
    const auto screenWin = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
    if (win != NULL_WIN)
        xvt_vobj_translate_points(screenWin, win, &screen, 1);
    return CWorldPoint(int(screen.h), gApplWin.GSSyMax - int(screen.v));
}

// The point of the link nearest to the mouse: over all parts of a pipe,
// the foot point on the link bound as one part for other links.
CWorldPoint NearestOnLink(CStrObj* link, const CWorldPoint& mouse)
{
    StrPartGeom rec{};
    CWorldPoint foot = mouse;
    if (link->Typ() == kPipeType) {
        int part = 0;
        StrPartNearestPos(&rec, link, mouse, &part, &foot);
    } else {
        StrPartSetStr(&rec, link, 1);
        StrPartDistToPoint(&rec, mouse, &foot);
    }
    return foot;
}

} // namespace

PNT HintAnchorKit(CKyxDrawObj* obj, WINDOW win, PNT mouseScreen)
{
    int center[2] = {0, 0};
    obj->Center(center);
    CWorldPoint anchor(center[0], center[1]);
    const CKyxObjArr* mngr = obj->Manager();
    if (auto* link = dynamic_cast<CStrObj*>(obj); link && mngr && mngr->IsStrek())
        anchor = NearestOnLink(link, MouseView(win, mouseScreen));
    return PNT{gApplWin.GSSyMax - anchor.IntY(), anchor.IntX()};
}
