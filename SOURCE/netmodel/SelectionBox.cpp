// The network's selection by area and under the cursor: selecting inside
// a box or a lasso, the cursor over the selection and the selection's
// bounding rectangle.
#include "SOURCE/netmodel/NetzManager.h"

#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/SelectionMngrs.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"

namespace {

// The selection handle reaches this many drawing units beyond an object
// (the margin of the selection mark).
constexpr int kSelHandleUnits = 3;

bool HasSelection(const CNetzManager& netz, int i)
{
    const CKyxObjArr* mngr = SelMngr(netz, i);
    return mngr && mngr->SelectCount() > 0;
}

// Whether manager mngr offers its selection's cursor on draw level level.
bool TakesPartInCursor(const CKyxObjArr* mngr, int level)
{
    const CElementDesc* desc = mngr ? mngr->Desc() : nullptr;
    if (!desc || !desc->HasObjects() || desc->IsNotSelectable() || mngr->SelectCount() == 0)
        return false;
    return desc->SearchLevel() == level || (desc->SearchLevel() == 0 && level == 1);
}

} // namespace

void CNetzManager::SelectBox(double x1, double y1, double x2, double y2)
{
    const double start = GetLocalTimeMs();
    int box[4];
    MakeSelectBoxFromCorners(box, CWorldPoint(x1, y1), CWorldPoint(x2, y2));
    for (int i = 1; i <= mMaxObj; ++i)
        if (CKyxObjArr* mngr = SelMngr(*this, i); TakesAreaSelection(mngr))
            mngr->SelectInBox(box[2], box[0], box[3], box[1], -1, -1);
    UpdateSelection();
    const double secs = (GetLocalTimeMs() - start) / 1000.0;
    TraceMsg(1, "CNetzManager::SelectBox %f.3 Secs\n", secs);
}

void CNetzManager::SelectLasso(const int* px, const int* py, int count, int l, int t, int r, int b,
                               int byColumns)
{
    for (int i = 1; i <= mMaxObj; ++i)
        if (CKyxObjArr* mngr = SelMngr(*this, i); TakesAreaSelection(mngr))
            mngr->SelectInPolygon(px, py, l, t, r, b, count, byColumns);
    UpdateSelection();
}

int CNetzManager::SelectionCursor(const CWorldPoint& point)
{
    if (gOptn.PicReadOnly && (HasSelection(*this, PICMNGR) || HasSelection(*this, PICTPOINTMNGR)))
        return 0;
    CWorldPoint pos = point;
    for (int level = mMaxObj; level >= 0; --level)
        for (int i = mMaxObj; i >= 1; --i) {
            CKyxObjArr* mngr = SelMngr(*this, i);
            if (!TakesPartInCursor(mngr, level))
                continue;
            if (const int cursor = mngr->HitSelected(&pos))
                return cursor;
        }
    return 0;
}

void CNetzManager::SelectionRect(RCT& out)
{
    int rect[4] = {32766, 32766, -32766, -32766};
    for (int i = 1; i <= mMaxObj; ++i)
        if (HasSelection(*this, i))
            mObjects[size_t(i)]->GetSelExtent(rect);
    const int dx = 2 * kSelHandleUnits * gSize.UnitX;
    const int dy = 2 * kSelHandleUnits * gSize.UnitY;
    out.top = rect[0] - dy;
    out.left = rect[1] - dx;
    out.bottom = rect[2] + dy;
    out.right = rect[3] + dx;
}
