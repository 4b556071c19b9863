// The overview map's network drawing and its recorded picture.
#include "SOURCE/views/MapWinPict.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/views/MapWin.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <cmath>

PICTURE gMapPict = nullptr;

namespace {

constexpr char kSrc[] = "KYXMAP";
constexpr int32_t kLargeNetworkNodes = 5000;
// A colour that would vanish on the white map is drawn light grey.
constexpr COLOR kLightGrey = XVT_MAKE_COLOR(0xEE, 0xEE, 0xEE);

// What the picture was recorded for.
struct Recorded {
    RCT rect{};
    double scaleX = 0;
    double scaleY = 0;
    int32_t nodes = -1;
};
Recorded sRecorded;

CKyxObjArr* Mngr(uint16_t index)
{
    return IsNetworkOpen() && index <= gNetzMngr->mMaxObj ? gNetzMngr->Obj(index) : nullptr;
}

int32_t NodeCount()
{
    const CKyxObjArr* nodes = Mngr(KNOMNGR);
    return nodes ? nodes->Count() : 0;
}

double MapScaleX() { return gWorldView.Scalx * double(gMapGeom.MapFx); }
double MapScaleY() { return gWorldView.Scaly * double(gMapGeom.MapFy); }

// Within 5 % of the scale at recording.
bool NearScale(double recorded, double current)
{
    const double tolerance = std::fabs(current) * 0.05;
    return recorded >= current - tolerance && recorded < current + tolerance;
}

bool SameRect(const RCT& a, const RCT& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

bool Reusable(const RCT& client)
{
    return gMapPict && SameRect(client, sRecorded.rect) && NearScale(sRecorded.scaleX, MapScaleX())
           && NearScale(sRecorded.scaleY, MapScaleY()) && sRecorded.nodes == NodeCount();
}

// The map position (GSS of the drawing window) of a point of the main
// view, truncated.
PNT MapPoint(double x, double y, int ox, int oy)
{
    const int mx = int(ox + (x - gMapGeom.Bx1) * double(gMapGeom.MapFx));
    const int my = int(oy + (y - gMapGeom.By1) * double(gMapGeom.MapFy));
    return PNT{short(std::clamp(my, -32768, 32767)), short(std::clamp(mx, -32768, 32767))};
}

void SetMapPen(WINDOW win, int32_t colour)
{
    COLOR c = COLOR(colour);
    if (XVT_COLOR_EQUAL(c, COLOR_WHITE))
        c = kLightGrey;
    SetWinPen(win, c, 1, P_SOLID);
}

int32_t ColourOf(CCoreGraficObj* obj)
{
    auto* drawn = dynamic_cast<CDrawGraficObj*>(obj);
    return drawn ? drawn->ColorValue() : int32_t(COLOR_BLACK);
}

bool PartShown(CStrObj* pipe)
{
    auto* kni = dynamic_cast<CStrKniObj*>(pipe);
    return !kni || kni->CountKnis() > 0 || kni->IsPartVisible(0, nullptr);
}

// Every visible pipe as straight segments from its start over its bends
// to its end; the parts that are not drawn are left out.
void DrawPipes(WINDOW win, int ox, int oy)
{
    CKyxObjArr* pipes = Mngr(LEIMNGR);
    for (int32_t n = 1; pipes && n <= pipes->Count(); ++n) {
        auto* pipe = dynamic_cast<CStrObj*>(pipes->GetObj(n));
        if (!pipe || !pipe->IsVisible() || !PartShown(pipe))
            continue;
        SetMapPen(win, ColourOf(pipe));
        ForEachDrawnPart(pipe, [&](int part, CKniObj* bend) {
            StrPartGeom rec{};
            StrPartSelect(&rec, pipe, part, bend);
            const PNT line[2] = {MapPoint(rec.mX1d, rec.mY1d, ox, oy), MapPoint(rec.mX2d, rec.mY2d, ox, oy)};
            HcDevDrawPolyline(win, 2, line);
            return true;
        });
    }
}

// Every visible node as a horizontal line one unit long.
void DrawNodes(WINDOW win, int ox, int oy)
{
    CKyxObjArr* nodes = Mngr(KNOMNGR);
    for (int32_t n = 1; nodes && n <= nodes->Count(); ++n) {
        auto* node = dynamic_cast<CFreeMoveObj*>(nodes->GetObj(n));
        const CWorldPoint* p = node && node->IsVisible() ? node->Pos() : nullptr;
        if (!p)
            continue;
        SetMapPen(win, ColourOf(node));
        PNT line[2] = {MapPoint(p->x, p->y, ox, oy), {}};
        line[1] = PNT{line[0].v, short(line[0].h + 1)};
        HcDevDrawPolyline(win, 2, line);
    }
}

void DrawNetwork(WINDOW win, int ox, int oy)
{
    if (IsLargeNetwork())
        DrawNodes(win, ox, oy);
    else
        DrawPipes(win, ox, oy);
}

void DestroyPict()
{
    if (!gMapPict)
        return;
    xvt_pict_unlock(gMapPict);
    xvt_pict_destroy(gMapPict);
    gMapPict = nullptr;
}

// Records the drawing into a new picture and replays it; false when no
// picture could be had (the caller then draws directly).
bool RecordAndReplay(WINDOW win, const RCT& client, int ox, int oy)
{
    DestroyPict();
    if (!xvt_dwin_open_pict(win, &client)) {
        AssertFailed("Unable to create Picture", kSrc, __LINE__);
        return false;
    }
    sRecorded = Recorded{client, MapScaleX(), MapScaleY(), -1};
    TraceMsg(1, "Drawing Map\n");
    // Nothing is cleared into the picture: what it does not draw stays
    // transparent, so the replay keeps the marked view under the network.
    DrawNetwork(win, ox, oy);
    gMapPict = xvt_dwin_close_pict(win);
    if (!gMapPict) {
        AssertFailed("Didn't Get Picture", kSrc, __LINE__);
        return false;
    }
    xvt_dwin_draw_pict(win, gMapPict, &client);
    sRecorded.nodes = NodeCount();
    return true;
}

} // namespace

bool IsLargeNetwork()
{
    return NodeCount() > kLargeNetworkNodes;
}

void DrawMapNetwork(WINDOW win, int ox, int oy, int direct)
{
    const bool cached = !direct && gWorldView.Scalx != 0 && gWorldView.Scaly != 0;
    RCT client{};
    xvt_vobj_get_client_rect(win, &client);
    if (cached && Reusable(client)) {
        TraceMsg(1, "Map reused\n");
        xvt_dwin_draw_pict(win, gMapPict, &client);
        return;
    }
    const double start = GetLocalTimeMs();
    if (!cached || !RecordAndReplay(win, client, ox, oy))
        DrawNetwork(win, ox, oy);
    TraceMsg(1, "DrawMap %lf Millisekunden;\n", GetLocalTimeMs() - start);
}

int FreeMapWinPict()
{
    if (!gMapPict) {
        TraceMsg(2, "FreeMapWinPict: no map picture is held\n");
        return 0;
    }
    DestroyPict();
    gSubWinMgr.UpdateSubs(MAPWIN);
    return 1;
}

void FreeMapPictIfSize(int kind)
{
    const bool large = IsLargeNetwork();
    if ((kind == 1 && large) || (kind == 2 && !large))
        (void)FreeMapWinPict(); // whether one was held does not matter here
}
