// Drawing the preview of a point transformation.
#include "SOURCE/objects/TransformDrawer.h"

#include "SOURCE/objects/PointTransform.h"
#include "SOURCE/objects/WorldPoint.h"
#include "platform/kit/KitConst.h"

#include <array>

CTransformDrawer::CTransformDrawer(WINDOW dlg, int ctlId, const CPointTransform* trans, const int* disabled)
    : CPortableGDI(dlg, ctlId), mTrans(trans), mDisabled(disabled)
{
}

void CTransformDrawer::LineTo(int x, int y, COLOR color)
{
    const int bottom = GetClientRect().bottom;
    DrawLine(mPenX, bottom - mPenY, x, bottom - y, color, 1);
    mPenX = x;
    mPenY = y;
}

void CTransformDrawer::Draw()
{
    const RCT r = GetClientRect();
    SetClip(nullptr);
    if (!mTrans || (mDisabled && *mDisabled)) {
        DrawRect(r, COLOR_LTGRAY, 1);
        return;
    }
    const int w = (r.right - r.left) * 4 / 10;
    const int h = (r.bottom - r.top) * 4 / 10;
    std::array<CWorldPoint, 4> p{CWorldPoint(r.left + w, r.bottom - h), CWorldPoint(r.left + w, r.top + h),
                                 CWorldPoint(r.right - w, r.top + h), CWorldPoint(r.right - w, r.bottom - h)};
    // The rectangle, each corner moved to its image once it is drawn.
    mPenX = p[3].IntX();
    mPenY = p[3].IntY();
    for (CWorldPoint& corner : p) {
        LineTo(corner.IntX(), corner.IntY(), COLOR_LTGRAY);
        CWorldPoint shift;
        corner += *TransformPoint(&shift, corner, *mTrans);
    }
    // The image of the rectangle.
    mPenX = p[3].IntX();
    mPenY = p[3].IntY();
    for (const CWorldPoint& corner : p)
        LineTo(corner.IntX(), corner.IntY(), COLOR_RED);
}
