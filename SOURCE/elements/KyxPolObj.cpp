// Polylines and polygons: appending the point objects that the polyline
// input mode places to the figure's run.
#include "SOURCE/objects/ElementClasses.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/edit/InputAnchor.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

namespace {

// The table has no columns for another point.
constexpr int kTxtNoPointColumns = 2698;

} // namespace

int CPolObj::AddPoint(CPointSrvrObj* pnt, int silent)
{
    if (!pnt)
        return -1;
    CKyxDbObj* db = HasDB() ? DB() : nullptr;
    if (db && db->HasFile()) {
        CFldRef x = XFldRef(Count());
        CFldRef y = YFldRef(Count());
        if (x.GetFldNoInDB(db) == 0 || y.GetFldNoInDB(db) == 0) {
            MessageDlogTxt(kTxtNoPointColumns);
            return -1;
        }
    }
    const CWorldPoint& p = pnt->mPos;
    if (!silent && Count() > 0)
        if (const CWorldPoint* lastPos = PntPos(Start() + Count() - 1);
            lastPos && lastPos->IntX() == p.IntX() && lastPos->IntY() == p.IntY())
            return -1;
    ++mPntCount;
    if (!silent)
        pnt->UnDraw(0, 0);
    SetLastInputPnt(p.IntX(), p.IntY());
    pnt->mClientNo = ArrNo();
    return 0;
}
