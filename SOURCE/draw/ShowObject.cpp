// Showing an object in the main graphic window: the view fitted to the
// network and then to the object, the pipe selected, the highlight.
#include "SOURCE/draw/ShowObject.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/DevRects.h"
#include "SOURCE/draw/HiLight.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/elements/OnStr.h"
#include "SOURCE/maps/OnlineMap.h"
#include "SOURCE/netfiles/ProjectStates.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KnoLink.h"
#include "SOURCE/objects/LayerAssign.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/NativeMsgHook.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/RecentViews.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/ScrollBars.h"
#include "SOURCE/views/WinEventMask.h"
#include "SOURCE/views/Zoom.h"

#include <algorithm>


namespace {

constexpr int kPipeType = 1002;
constexpr int kMeasuringPointType = 1069;
constexpr int kWaitCursor = 4;
constexpr int kDefaultShowScale = 250;

// The network's handles locked for the time of the call.
class HandleLock {
public:
    HandleLock() { LockHandles(1); }
    ~HandleLock() { UnLockHandles(1); }
    HandleLock(const HandleLock&) = delete;
    HandleLock& operator=(const HandleLock&) = delete;
};

// The wait cursor on every window while the view moves.
class WaitCursor {
public:
    WaitCursor() { SetAllWinsEventMask(-1, kWaitCursor); }
    ~WaitCursor() { SetAllWinsEventMask(-1, 0); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The recent views kept as they are, the scroll handlers' flag set and
// the online map held still while the view moves; all are given back on
// every way out.
class QuietViewScope {
public:
    QuietViewScope() : mScroll(gScrollInProgress), mWebMaps(gWebOptions.useWebMaps)
    {
        SaveRecentViews();
        gScrollInProgress = 1;
        gWebOptions.useWebMaps = 0;
    }
    ~QuietViewScope()
    {
        gScrollInProgress = mScroll;
        gWebOptions.useWebMaps = mWebMaps;
        RestoreRecentViews();
    }
    QuietViewScope(const QuietViewScope&) = delete;
    QuietViewScope& operator=(const QuietViewScope&) = delete;

private:
    int mScroll;
    int32_t mWebMaps;
};

// The object itself, its linked object, or the pipe it lies on.
CCoreGraficObj* ObjectToShow(CCoreGraficObj* obj)
{
    if (auto* link = dynamic_cast<CKnoLink*>(obj); link && link->IsLinked())
        if (CCoreGraficObj* target = link->TargetObj())
            return target;
    if (auto* onPipe = dynamic_cast<CVirtStrDepObj*>(obj); onPipe && onPipe->LeiNo() > 0)
        if (CCoreGraficObj* pipe = onPipe->Lei())
            return pipe;
    return obj;
}

// The world rectangle of an object (zeros for one without).
void WorldRect(CCoreGraficObj* obj, float* r)
{
    if (auto* withRect = dynamic_cast<CGraficObjwRect*>(obj))
        withRect->Rect(r);
}

// A measuring point's rectangle grows to hold the object it belongs to;
// the margin becomes a quarter of the larger side. False when the point
// belongs to no object.
bool AddMeasuredObject(CCoreGraficObj* show, float* r, double* d)
{
    auto* point = dynamic_cast<CMessStellenObj*>(show);
    if (!point || show->Typ() != kMeasuringPointType || !point->mClient.ObjExists())
        return false;
    CCoreGraficObj* client = point->mClient.Obj();
    if (!client)
        return false;
    float other[4] = {};
    WorldRect(ObjectToShow(client), other);
    UnionFloatRect(r, other);
    *d = std::max(r[2] - r[0], r[3] - r[1]) / 4.0;
    return true;
}

int InMetres()
{
    return gNetzMngr && gNetzMngr->mLengthInMetres ? 1 : 0;
}

int ShowScale()
{
    if (gOptn.ShowObjScale > 0)
        return gOptn.ShowObjScale;
    TraceMsg(0, "ShowObjScale %d is not a scale; %d is used\n", int(gOptn.ShowObjScale), kDefaultShowScale);
    return kDefaultShowScale;
}

// A pipe whose end reference names an object of the network (not the
// dummy that an unresolved reference gives).
bool EndResolves(CCoreGraficObj* show)
{
    auto* pipe = dynamic_cast<CStrObj*>(show);
    if (!pipe || !pipe->mEnd.IsLinked())
        return false;
    const CCoreGraficObj* end = pipe->EndKno();
    return end && end->ArrNo() > 0;
}

// Selects the pipe alone; with keepView r becomes its middle point.
void SelectPipe(CCoreGraficObj* pipe, int keepView, float* r)
{
    if (gNetzMngr)
        gNetzMngr->SelectAll(1, 0, 0, 0);
    if (auto* drawable = dynamic_cast<CDrawGraficObj*>(pipe))
        drawable->Select();
    if (gNetzMngr)
        gNetzMngr->UpdateSelection();
    CWorldPoint mid;
    if (keepView && GetPointAtStrPos(&mid, dynamic_cast<CStrObj*>(pipe), 50.0f, 1) == 0) {
        r[0] = r[2] = float(mid.x);
        r[1] = r[3] = float(mid.y);
    }
}

// The point object at 1 : ShowObjScale, the point staying where it is.
void ZoomToPointScale(const CWorldPoint& p)
{
    const double k = InMetres() ? 1000.0 : 1000000.0;
    const double f = double(gSize.PixPerMm) * k / gWorldView.Scalx / ShowScale();
    CViewTransform change;
    change.Scalx = change.Scaly = f;
    change.AxisxOff = -p.x * (1 - 1 / f) - gApplWin.UseRect.Left() / f;
    change.AxisyOff = -p.y * (1 - 1 / f) - gApplWin.UseRect.Bottom() / f;
    (void)ReflowWorldView(change, 0);
}

// Steps from the whole network to the object; 0, or -1 for an object
// without extent.
int FitObject(CCoreGraficObj* show, int keepView, const CViewTransform& saved)
{
    (void)ZoomToBorder(0);
    float r[4] = {};
    WorldRect(show, r);
    if (r[0] == 0 && r[1] == 0 && r[2] == 0 && r[3] == 0)
        return -1;
    if (show->Typ() == kPipeType && EndResolves(show))
        SelectPipe(show, keepView, r);
    const double u = InMetres() ? 1.0 : 0.001;
    double d = std::max({std::max(r[2] - r[0], r[3] - r[1]) / 2.0, 0.0001, 10 * u * gWorldView.Scalx});
    if (keepView) {
        const double cx = (r[0] + r[2]) / 2.0;
        const double cy = (r[1] + r[3]) / 2.0;
        const double zoom = saved.Scalx / gWorldView.Scalx;
        const double hw = gApplWin.UseRect.xWidth() / zoom * 0.5;
        const double hh = gApplWin.UseRect.yWidth() / zoom * 0.5;
        return ZoomToWorldCoords(float(cx - hw), float(cy - hh), float(cx + hw), float(cy + hh), 0) < 0 ? -1 : 0;
    }
    const bool withMeasured = AddMeasuredObject(show, r, &d);
    if (auto* point = dynamic_cast<CStuffedPntObj*>(show); point && !withMeasured) {
        ZoomToPointScale(*point->Pos());
        return 0;
    }
    return ZoomToWorldCoords(float(r[0] - d), float(r[1] - d), float(r[2] + d), float(r[3] + d), 0) < 0 ? -1 : 0;
}

// A hidden project part of the object is shown when the user agrees.
void ShowProject(CCoreGraficObj& obj)
{
    if (CLayerRec(obj).FindLayer())
        MakeProjectVisible(uint16_t(obj.mLayerKey & 0xFFFFu));
}

} // namespace

int ShowObjectInGrafWin(CCoreGraficObj* obj, int /*unused*/, int openEditor, long editorArg)
{
    if (!obj) {
        AssertFailed("theObj", __FILE__, __LINE__);
        return -1;
    }
    if (obj->ArrNo() == 0) {
        AssertFailed("ArrNo = theObj->ArrNo()", __FILE__, __LINE__);
        return -1;
    }
    if (obj->MngrIndex() == 0) {
        AssertFailed("Typ = theObj->MngrIndex()", __FILE__, __LINE__);
        return -1;
    }
    TraceMsg(1, "ShowObjectInGrafWin(%d, %ld)\n", int(obj->MngrIndex()), long(obj->ArrNo()));
    // Holding Ctrl inverts the option.
    const int keepView = IsCtrlDown() != (gOptn.ShowObjNoZoom != 0 ? 1 : 0) ? 1 : 0;
    {
        const HandleLock lock;
        const CViewTransform saved = gWorldView;
        int fitted = 0;
        {
            const WaitCursor wait;
            const QuietViewScope quiet;
            fitted = FitObject(ObjectToShow(obj), keepView, saved);
        }
        if (fitted != 0)
            return -1;
        ShowProject(*obj);
        (void)HighLightObject(obj->MngrIndex(), obj->ArrNo());
    }
    if (openEditor) {
        (void)OpenEdiWin(obj->MngrIndex(), obj->ArrNo() - 1, int(editorArg));
        SetRecentViewObject(obj);
    }
    return 0;
}
