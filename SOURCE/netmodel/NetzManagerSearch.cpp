// Network manager: the search for the objects stacked at a point, which
// steps through them one call after the other from the top draw level
// down, and the snapping of points onto background pictures.
#include "SOURCE/netmodel/NetzManager.h"

#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/shell/OptionVars.h"

#include <algorithm>

namespace {

// The pick distance while pictures are asked for snap points.
constexpr int kSnapPickDistance = 100;

// Widens the pick distance for its lifetime and restores it on every exit.
class PickDistance {
public:
    explicit PickDistance(int Dist) : mX(gPickTolX), mY(gPickTolY) { gPickTolX = gPickTolY = Dist; }
    ~PickDistance()
    {
        gPickTolX = mX;
        gPickTolY = mY;
    }
    PickDistance(const PickDistance&) = delete;
    PickDistance& operator=(const PickDistance&) = delete;

private:
    int mX;
    int mY;
};

// The topmost object of Mngr from number From down to 1 that is shown,
// is hit at Pos and, with SelOnly, is selected; null when none.
CCoreGraficObj* SearchDownFrom(CKyxObjArr& Mngr, const CWorldPoint& Pos, int32_t From, int SelOnly)
{
    for (int32_t n = std::min(From, Mngr.Count()); n >= 1; --n) {
        auto* obj = dynamic_cast<CDrawGraficObj*>(Mngr.GetObj(n));
        if (obj && obj->IsShown() && obj->HitTest(&Pos) && (!SelOnly || obj->Selected()))
            return obj;
    }
    return nullptr;
}

// Whether the search looks at the objects of Mngr on draw level Level.
bool TakesPart(const CKyxObjArr* Mngr, int Level, int SkipFlag7)
{
    const CElementDesc* desc = Mngr ? Mngr->Desc() : nullptr;
    return desc && !desc->IsNotSelectable() && desc->HasObjects() && !(SkipFlag7 && desc->FlagBit7()) &&
           desc->SearchLevel() == Level;
}

} // namespace

CCoreGraficObj* CNetzManager::FindNextObj(const CWorldPoint& Point, int Mode, int SkipFlag7)
{
    CObjSearchState& s = mObjSearch;
    if (!PointsClose(Point, s.Point) || Mode == 1 || s.MngrIndex <= 0) {
        s.Level = mMaxObj;
        s.MngrIndex = mMaxObj;
        s.Remaining = 0;
    }
    s.Point = Point;
    for (int level = s.Level; level >= 0; --level) {
        for (int i = std::min<int>(s.MngrIndex, mMaxObj); i >= 1; --i) {
            CKyxObjArr* mngr = mObjects[size_t(i)];
            if (!TakesPart(mngr, level, SkipFlag7))
                continue;
            s.Level = level;
            s.MngrIndex = i;
            if (s.Remaining == 0)
                s.Remaining = mngr->Count();
            else if (--s.Remaining == 0)
                continue; // every object of this manager has been offered
            if (CCoreGraficObj* hit = SearchDownFrom(*mngr, Point, s.Remaining, Mode)) {
                s.Remaining = hit->ArrNo();
                return hit;
            }
            s.Remaining = 0;
        }
        s.MngrIndex = mMaxObj;
    }
    ResetObjSearch();
    return nullptr;
}

void CNetzManager::ResetObjSearch()
{
    mObjSearch.Point = CWorldPoint(0, 0);
    mObjSearch.Level = mMaxObj;
    mObjSearch.MngrIndex = mMaxObj;
    mObjSearch.Remaining = 0;
}

void CNetzManager::PushObjSearch()
{
    mSavedObjSearch = mObjSearch;
    ResetObjSearch();
}

void CNetzManager::PopObjSearch()
{
    mObjSearch = mSavedObjSearch;
}

int CNetzManager::SnapToPicture(CWorldPoint& Point)
{
    // While searches hit hidden objects, nothing snaps.
    if (gOptnDigi.Active)
        return 0;
    const PickDistance wide(kSnapPickDistance);
    CKyxObjArr* pictures = PICMNGR <= mMaxObj ? mObjects[PICMNGR] : nullptr;
    if (!pictures)
        return 0;
    bool found = false;
    double best = 0;
    CWorldPoint nearest;
    for (int32_t n = 1; n <= pictures->Count(); ++n) {
        auto* picture = dynamic_cast<CPicCoreObj*>(pictures->GetObj(n));
        CWorldPoint onPicture;
        if (!picture || !picture->NearestPoint(Point, onPicture))
            continue;
        const double dist = Point.Dist(onPicture);
        if (!found || dist < best) {
            found = true;
            best = dist;
            nearest = onPicture;
        }
    }
    if (!found)
        return 0;
    Point = nearest;
    return 1;
}
