// The GIS input mode and the step that follows the input of a rectangle or
// polygon: a GIS object of a symbol type is placed like a point object; a
// GIS object without a symbol takes its geometry from the drawing objects
// entered right after it, in the input mode of the type that carries that
// geometry, and returns to its own input mode when the figure is done.
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/views/GrafWinRefresh.h"

namespace {

constexpr double kGisSideMetres = 10.0;
constexpr double kGisSideKm = 0.01;
constexpr int kGisPixelStep = 2;
constexpr uint16_t kGisTypeCode = 1101;

// Opens the table of type typ and loads its objects; -1 when that fails.
int PrepareGisGeometryType(int typ)
{
    if (typ <= 0)
        return 0;
    int loaded = 0;
    if (PrepareMngrLoad(uint16_t(typ), 1, 1, &loaded) != 0)
        return -1;
    if (loaded)
        InvalidateGrafWin();
    return 0;
}

// The GIS object whose group the object belongs to, or null.
CGroupClientObj* GisGroupOf(CCoreGraficObj* obj)
{
    auto* member = dynamic_cast<CGroupSrvr*>(obj);
    auto* group = member ? dynamic_cast<CGroupClientObj*>(member->GroupObj()) : nullptr;
    CKyxObjArr* mngr = group ? group->Manager() : nullptr;
    return mngr && mngr->Desc() && mngr->Desc()->TypeCode() == kGisTypeCode ? group : nullptr;
}

// The input mode a GIS object names as the one to go on with: that of its
// own type. -1 when its type has none.
int GisFollowUpMode(CGroupClientObj& gis)
{
    const CElementDesc* desc = gis.Manager() ? gis.Manager()->Desc() : nullptr;
    const CInputMode* mode = desc ? desc->OpModeIfAny() : nullptr;
    return mode && OpModeAt(mode->ModeNo()) == mode ? mode->ModeNo() : -1;
}

} // namespace

CWorldPoint GisDefaultSecondPoint(const CWorldPoint& pnt)
{
    const double side = gNetzMngr && !gNetzMngr->mLengthInMetres ? kGisSideKm : kGisSideMetres;
    CWorldPoint q;
    q.SetWorld(pnt.WorldX() + side, pnt.WorldY() + side);
    if (q.IntX() == pnt.IntX() || q.IntY() == pnt.IntY())
        q.SetDev(pnt.x + kGisPixelStep, pnt.y + kGisPixelStep);
    return q;
}

int CGisMode::MouseDown(const CWorldPoint&, EVENT* ev)
{
    // The last pointer position is where the press happened; it is also
    // where the placement without a drag ends.
    const CWorldPoint at = mLastPnt;
    mDownPnt = at;
    if (CInputMode::MouseDown(at, ev) != 0)
        return -1;
    CKyxDrawObj* gis = mFoundObj;
    if (auto* rect = dynamic_cast<CRectObj*>(gis))
        (void)rect->CreateFromCorners(at, GisDefaultSecondPoint(at)); // a refusal shows at the release
    CKyxObjArr* mngr = Mngr();
    if (mngr && mngr->Desc() && mngr->Desc()->Bitmap())
        return 0; // a symbol follows the mouse until the release
    if (CInputMode::MouseUp(at, ev) != 0)
        return -1;
    return HandOver(gis, ev);
}

int CGisMode::HandOver(CKyxDrawObj* gis, EVENT* ev)
{
    // The press ends here: the geometry's mode takes it over and receives
    // its release, so this mode keeps no button held and no lock.
    if (mLocked)
        UnLockHandles(1);
    mLocked = mDragging = mButton = 0;
    int no = 0;
    while (no <= MaxOpModes && !(OpModeAt(no) && OpModeAt(no)->mMngr == mGisTyp))
        ++no;
    if (no > MaxOpModes) {
        InternalError("i <= MaxOpModes", no, __FILE__, __LINE__);
        return -1;
    }
    COpMode* geometry = OpModeAt(no);
    if (PrepareGisGeometryType(geometry->mMngr) != 0 || PrepareGisGeometryType(geometry->mMngr2) != 0)
        return -1;
    SetOpMode(no);
    SetCurrentGroup(dynamic_cast<CMoveableObj*>(gis));
    if (gModes.CurMode && gModes.CurOpMode == no && ev)
        (void)gModes.CurMode->MouseHandler(gApplWin.GrafWin, ev);
    return 0;
}

int CInputMode::FollowUpStep()
{
    for (CKyxObjArr* mngr : {Mngr(), Mngr2()}) {
        if (!mngr || !mngr->Desc() || mngr->Desc()->IsPointSrvr() || mngr->Count() <= 0)
            continue;
        CGroupClientObj* gis = GisGroupOf(mngr->GetObj(mngr->Count()));
        const int next = gis ? GisFollowUpMode(*gis) : -1;
        if (next < 0)
            continue;
        (void)gis->MemberMoved();
        SetOpMode(next);
        return 1;
    }
    return 0;
}
