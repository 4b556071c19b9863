// The picture of an open network: its nodes, pipes and consumers drawn
// through the output device on a headless kit window fitted to the nodes'
// extent and saved as PNG. The view is put back afterwards (world view, border and
// window rectangle as they were), so that closing the network writes the
// same graphic file as without the picture.
#include "SOURCE/tools/NetPicture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>

namespace {

// The margin around the nodes, as a share of their extent, which leaves
// room for the node symbols at the border.
constexpr double kMargin = 0.15;

long IgnoreEvents(WINDOW, EVENT*)
{
    return 0;
}

// The view rectangle of the nodes' positions; false without a node.
bool NodeExtent(CNetzManager& netz, CWRect* out)
{
    CKyxObjArr* knos = netz.Obj(KNOMNGR);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool any = false;
    for (int32_t n = 1; knos && n <= knos->Count(); ++n) {
        auto* kno = dynamic_cast<CCorePntObj*>(knos->GetObj(n));
        if (!kno || kno->IsDeleted())
            continue;
        const double x = kno->mPos.x, y = kno->mPos.y;
        x1 = any ? std::min(x1, x) : x;
        y1 = any ? std::min(y1, y) : y;
        x2 = any ? std::max(x2, x) : x;
        y2 = any ? std::max(y2, y) : y;
        any = true;
    }
    // A single node or a straight row still gets an area to fit.
    const double w = std::max(x2 - x1, 1.0), h = std::max(y2 - y1, 1.0);
    out->Set(x1 - kMargin * w, y1 - kMargin * h, x1 + (1 + kMargin) * w, y1 + (1 + kMargin) * h, GSS);
    return any;
}

// Draws every shown object of mngr with its own tools.
void DrawShownObjects(CKyxObjArr* mngr)
{
    for (int32_t n = 1; mngr && n <= mngr->Count(); ++n) {
        auto* obj = dynamic_cast<CKyxDrawObj*>(mngr->GetObj(n));
        if (!obj || obj->IsDeleted() || !obj->IsShown())
            continue;
        obj->SetupDrawTools();
        obj->DrawShape(0);
    }
}

// Restores the view state the picture changed when it goes out of scope.
class CViewStateKeeper {
public:
    explicit CViewStateKeeper(CNetzManager& netz)
        : mNetz(netz), mWorld(gWorldView), mBorder(netz.Data()->Border), mApplWin(gApplWin),
          mArea(gCurViewArea), mSize(gSize), mOutDev(gModes.OutDev), mDrawWin(gDrawWin)
    {
    }
    ~CViewStateKeeper()
    {
        if (mFit) {
            CViewTransform back = mFitScale;
            back.Invert();
            mNetz.SetNewPositions(back);
        }
        gWorldView = mWorld;
        mNetz.Data()->Border = mBorder;
        gApplWin = mApplWin;
        gCurViewArea = mArea;
        gSize = mSize;
        gModes.OutDev = mOutDev;
        gDrawWin = mDrawWin;
        ResetStrPartCache();
    }
    CViewStateKeeper(const CViewStateKeeper&) = delete;
    CViewStateKeeper& operator=(const CViewStateKeeper&) = delete;
    void Fitted(const CViewTransform& t)
    {
        mFit = true;
        mFitScale = t;
    }

private:
    CNetzManager& mNetz;
    CViewTransform mWorld;
    CWRect mBorder;
    ApplWin mApplWin;
    CViewArea mArea;
    SizeRec mSize;
    int mOutDev;
    WINDOW mDrawWin;
    bool mFit = false;
    CViewTransform mFitScale;
};

} // namespace

int DrawNetworkPicture(CNetzManager& netz, const std::filesystem::path& file, int width, int height)
{
    CWRect extent{GSS};
    if (!NodeExtent(netz, &extent)) {
        std::fprintf(stderr, "netinfo: the network has no nodes to draw\n");
        return -1;
    }
    XVT_CONFIG config;
    config.taskwin_title = "netinfo";
    if (!xvt_app_create(0, nullptr, 0, IgnoreEvents, &config)) {
        std::fprintf(stderr, "netinfo: the headless window system cannot be started\n");
        return -1;
    }
    int result = -1;
    {
        CViewStateKeeper keep(netz);
        const RCT rct{0, 0, height, width};
        WINDOW win = xvt_win_create(W_DOC, &rct, "SAMPLE", 0, NULL_WIN, 0, EM_ALL, IgnoreEvents, 0);
        if (win != NULL_WIN) {
            RCT client{};
            xvt_vobj_get_client_rect(win, &client);
            const int w = client.right - client.left;
            const int h = client.bottom - client.top;
            CWRect target{GSS};
            target.Set(0, 0, w, h, GSS);
            CViewTransform fit;
            if (fit.FitRect(extent, target) == 0) {
                netz.SetNewPositions(fit);
                keep.Fitted(fit);
                // The picture's window is the whole drawing area: GSS y
                // turns over at its height.
                gApplWin.WinRect.Set(0, 0, w, h, GSS);
                gApplWin.GSSyMax = h;
                gCurViewArea = CViewArea{0, 0, double(w), double(h)};
                gModes.OutDev = 1;
                gDrawWin = win;
                CalcSymbolSizes(w);
                netz.SetVisibles();
                xvt_dwin_clear(win, 0xFFFFFF);
                ResetStrPartCache();
                // Pipes and the consumers' lines first, so that the nodes
                // lie on top of their ends.
                for (uint16_t m : {LEIMNGR, ABNMNGR, KNOMNGR})
                    DrawShownObjects(netz.Obj(m));
                result = kit::SaveWindowPng(win, file) ? 0 : -1;
                if (result != 0)
                    std::fprintf(stderr, "netinfo: the picture %s cannot be written\n", file.c_str());
            }
            xvt_vobj_destroy(win);
        }
    }
    xvt_app_destroy();
    return result;
}
