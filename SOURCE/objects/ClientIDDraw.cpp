// The dotted connection line that shows a client identifier: from the box
// of the referring object to the box of the referenced one, leaving each
// box on its facing side.
#include "SOURCE/base/Assert.h"
#include "SOURCE/draw/DevLines.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/elements/LinkGeometry.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/styles/ColorTable.h"

namespace {

constexpr int kDotted = 2;
constexpr int kSolid = 1;

// A point object's box: its position and symbol half-sizes.
CConnectBox PointBox(CCorePntObj* obj)
{
    return {obj->mPos.IntX(), obj->mPos.IntY(), obj->SymWidth() / 2, obj->SymHeight() / 2};
}

// Any other object's box: the middle of its device rectangle with half
// (start box) or full (end box) width and height as offsets.
CConnectBox RectBox(CGraficObjwDB* obj, int divisor)
{
    int r[4] = {};
    obj->DevRect(r);
    return {r[0] / 2 + r[2] / 2, r[1] / 2 + r[3] / 2, (r[2] - r[0]) / divisor, (r[3] - r[1]) / divisor};
}

} // namespace

void CClientID::DrawLink(CKyxDrawObj* fromObj, int colourIndex, int keepPen)
{
    if (!fromObj || !ObjExists())
        return;
    CGraficObjwDB* target = Obj();
    if (!target)
        return;
    if (!keepPen) {
        gDrawState.ColorIndex = int16_t(colourIndex);
        gDrawState.ColorValue = GetRowColor(colourIndex);
        SetDrawPen(1, 0, gDrawState.ColorValue);
    }
    HcDevSetPenPattern(NULL_WIN, kDotted);

    CConnectBox from;
    if (auto* pnt = dynamic_cast<CCorePntObj*>(fromObj)) {
        from = PointBox(pnt);
    } else if (fromObj->Manager() && fromObj->Manager()->IsStrek()) {
        AssertFailed("! fromObj->Manager()->IsStrek()", __FILE__, __LINE__);
        HcDevSetPenPattern(NULL_WIN, kSolid);
        return;
    } else {
        from = RectBox(fromObj, 2);
    }

    CConnectBox to;
    if (target->Manager() && target->Manager()->IsStrek()) {
        if (StrNearestPoint(target, from.x, from.y, &to.x, &to.y) < 0) {
            HcDevSetPenPattern(NULL_WIN, kSolid);
            return;
        }
    } else if (auto* pnt = dynamic_cast<CCorePntObj*>(target)) {
        to = PointBox(pnt);
    } else {
        to = RectBox(target, 1);
    }

    ConnectBoxes(from, to);
    DrawDevRect(from.x, from.y, to.x, to.y);
    HcDevSetPenPattern(NULL_WIN, kSolid);
}
