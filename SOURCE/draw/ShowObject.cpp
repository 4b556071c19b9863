// Showing an object in the main graphic window: the view fitted to the
// network and then to the object, the pipe selected, the highlight.
#include "SOURCE/draw/ShowObject.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/HiLight.h"
#include "SOURCE/elements/OnStr.h"
#include "SOURCE/maps/OnlineMap.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/KnoLink.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/ScrollBars.h"
#include "SOURCE/views/WinEventMask.h"
#include "SOURCE/views/Zoom.h"

#include <algorithm>


namespace {

constexpr int kPipeType = 1002;
constexpr int kWaitCursor = 4;
constexpr int kDefaultShowScale = 250;

// Handles locked and the wait cursor shown for the time of the call.
class ShowScope {
public:
    ShowScope()
    {
        LockHandles(1);
        SetAllWinsEventMask(-1, kWaitCursor);
    }
    ~ShowScope()
    {
        SetAllWinsEventMask(-1, 0);
        UnLockHandles(1);
    }
    ShowScope(const ShowScope&) = delete;
    ShowScope& operator=(const ShowScope&) = delete;
};

// The scroll handlers' flag set and the online map held still while the
// view moves; both are given back on every way out.
class QuietViewScope {
public:
    QuietViewScope() : mScroll(gScrollInProgress), mWebMaps(gWebOptions.useWebMaps)
    {
        gScrollInProgress = 1;
        gWebOptions.useWebMaps = 0;
    }
    ~QuietViewScope()
    {
        gScrollInProgress = mScroll;
        gWebOptions.useWebMaps = mWebMaps;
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
    if (auto* withRect = dynamic_cast<CGraficObjwRect*>(show))
        withRect->Rect(r);
    if (r[0] == 0 && r[1] == 0 && r[2] == 0 && r[3] == 0)
        return -1;
    if (show->Typ() == kPipeType)
        SelectPipe(show, keepView, r);
    const double u = InMetres() ? 1.0 : 0.001;
    const double d = std::max({std::max(r[2] - r[0], r[3] - r[1]) / 2.0, 0.0001, 10 * u * gWorldView.Scalx});
    const double cx = (r[0] + r[2]) / 2.0;
    const double cy = (r[1] + r[3]) / 2.0;
    if (keepView) {
        const double zoom = saved.Scalx / gWorldView.Scalx;
        const double hw = gApplWin.UseRect.xWidth() / zoom * 0.5;
        const double hh = gApplWin.UseRect.yWidth() / zoom * 0.5;
        return ZoomToWorldCoords(float(cx - hw), float(cy - hh), float(cx + hw), float(cy + hh), 0) < 0 ? -1 : 0;
    }
    if (auto* point = dynamic_cast<CStuffedPntObj*>(show)) {
        ZoomToPointScale(*point->Pos());
        return 0;
    }
    return ZoomToWorldCoords(float(r[0] - d), float(r[1] - d), float(r[2] + d), float(r[3] + d), 0) < 0 ? -1 : 0;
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
    const int keepView = gOptn.ShowObjNoZoom != 0;
    {
        const ShowScope scope;
        const CViewTransform saved = gWorldView;
        int fitted = 0;
        {
            const QuietViewScope quiet;
            fitted = FitObject(ObjectToShow(obj), keepView, saved);
        }
        if (fitted != 0)
            return -1;
        (void)HighLightObject(obj->MngrIndex(), obj->ArrNo());
    }
    if (openEditor)
        TraceMsg(1, "ShowObjectInGrafWin: opening the record in the table editor (%ld) is not available yet\n",
                 editorArg);
    return 0;
}
