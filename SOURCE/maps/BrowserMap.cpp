// The browser map: the map page built from its template for the view, its
// loading into the embedded browser, the map's bounds read back from the
// page, the rendered page kept as the map image, and its painting.
#include "SOURCE/maps/BrowserMap.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/maps/BrowserHost.h"
#include "SOURCE/maps/GeoNetwork.h"
#include "SOURCE/maps/OnlineMap.h"
#include "SOURCE/maps/RasterImage.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/views/StatusBar.h"
#include "PYLOS/Pylos.h"
#include "platform/imaging/Raster.h"
#include "platform/kit/App.h"
#include "platform/kit/Window.h"
#include "platform/web/WebMapProvider.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

WINDOW gMapWindow = NULL_WIN;
CWRect gBrowserMapRect(World);

namespace {

constexpr size_t kMapLineMax = 512;
constexpr size_t kMapCoordsMax = 512;
// "The map template ... cannot be opened. The online map is switched off."
constexpr int kTxtNoTemplate = 3811;
// "The online map could not be captured in time; it is not shown."
constexpr int kTxtNoCapture = 3853;

struct BrowserMapState {
    double longitude = 0;
    double latitude = 0;
    int zoom = 0;
    RCT browserRect{};
    std::unique_ptr<CRasterImage> image;
};

BrowserMapState& MapState()
{
    static BrowserMapState state;
    return state;
}

bool MapNetInMetres()
{
    return gNetzMngr && gNetzMngr->mLengthInMetres;
}

// The scale number N (1:N) of the view.
double BrowserViewScale()
{
    return gGeoNetwork ? GeoViewScale() : MapScaleNumber();
}

// The centre of the view in longitude and latitude.
void MapViewCentre(const RCT& view, BrowserMapState& s)
{
    CWRect r(GSS);
    r.Set(view.left, view.bottom, view.right, view.top, GSS);
    (void)r.Convert(World, gApplWin.GSSyMax);
    const double cx = (r.Left() + r.Right()) / 2;
    const double cy = (r.Bottom() + r.Top()) / 2;
    if (gGeoNetwork) {
        s.longitude = cx / 1000;
        s.latitude = cy / 1000;
        return;
    }
    // The coordinate system first: it sets the zone the conversion uses.
    const int sys = GetMapCoordSys();
    int32_t zone = gMapZone;
    (void)PylosConvertToLL(cx, cy, sys, &zone, s.longitude, s.latitude);
    gMapZone = zone;
}

// A missing template cannot appear while the program runs: it is told once,
// and the online map is switched off so that no later view asks again.
void ReportMissingTemplate(const std::filesystem::path& source)
{
    static bool told = false;
    gWebOptions.useWebMaps = 0;
    TraceMsg(0, "The map template cannot be opened: \"%s\"; online maps are switched off\n", source.string().c_str());
    if (told)
        return;
    told = true;
    MessageDlog(GetStr1(kTxtNoTemplate), source.string().c_str());
}

// A world rectangle in window coordinates: through the drawing space, the
// only type window coordinates are made from.
KitRct WorldToWindow(CWRect r)
{
    KitRct k{};
    if (r.Convert(GSS, gApplWin.GSSyMax) == 0 && r.Convert(XVT, gApplWin.GSSyMax) == 0)
        (void)r.GetXvtRct(&k, XVT);
    return k;
}

// The page for the request: the template line by line with its place
// holders replaced. -1 after the file error when one cannot be opened.
int WriteMapPage(const BrowserMapState& s)
{
    const std::filesystem::path source = BrowserMapTemplatePath();
    const std::filesystem::path page = BrowserMapPagePath();
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        ReportMissingTemplate(source);
        return -1;
    }
    std::ofstream out(page, std::ios::binary | std::ios::trunc);
    if (!out) {
        ReportFileError("The map page cannot be written", page.string().c_str());
        return -1;
    }
    const char* type = MapTypeName(gWebOptions);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() > kMapLineMax)
            line.resize(kMapLineMax);
        out << ExpandMapLine(line, s.longitude, s.latitude, s.zoom, type) << '\n';
    }
    out.flush();
    if (!out) {
        ReportFileError("The map page cannot be written", page.string().c_str());
        return -1;
    }
    return 0;
}

// The map's corners from the page's "coords" element into rect (world);
// false when the page does not give them.
bool ReadMapBounds(CWRect& rect)
{
    char html[kMapCoordsMax] = {};
    if (!ReadElementHtml(gMapWindow, "coords", html, sizeof html)) {
        TraceMsg(0, "Unable to Get Browser coordinates\n");
        return false;
    }
    std::string text(html);
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    const double x1 = ValueAfterKey(text.c_str(), "x1=");
    const double y1 = ValueAfterKey(text.c_str(), "y1=");
    const double x2 = ValueAfterKey(text.c_str(), "x2=");
    const double y2 = ValueAfterKey(text.c_str(), "y2=");
    if (gGeoNetwork) {
        double e = 0, n = 0;
        (void)PylosConvertFromLL((x1 + x2) / 2, (y1 + y2) / 2, e, n, 3, gMapZone, 1);
        rect.Set(1000 * x1, 1000 * y1, 1000 * x2, 1000 * y2, World);
        return true;
    }
    const int sys = GetMapCoordSys();
    int zone = gMapZone;
    double ex1 = 0, ny1 = 0, ex2 = 0, ny2 = 0;
    (void)PylosConvertFromLL(x1, y1, ex1, ny1, sys, zone, 0);
    (void)PylosConvertFromLL(x2, y2, ex2, ny2, sys, zone, 0);
    rect.Set(ex1, ny1, ex2, ny2, World);
    return true;
}

// The caller's rectangle: the map's, shifted by the network's web offsets
// (given in metres) and in window coordinates.
void MapOutRect(const CWRect& map, RCT* out)
{
    if (!out)
        return;
    CWRect shifted = map;
    const GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    if (gen) {
        const double unit = MapNetInMetres() ? 1.0 : 0.001;
        shifted.Offset(-gen->WEBOFFX * unit, -gen->WEBOFFY * unit, World);
    }
    const KitRct k = WorldToWindow(shifted);
    *out = RCT{k.top, k.left, k.bottom, k.right};
}

// The rendered page becomes the map image.
void CaptureMapImage(BrowserMapState& s)
{
    if (!gBrowserHandle || !gBrowserHandle->browser)
        return;
    const std::filesystem::path png = BrowserMapPagePath().replace_extension(".png");
    if (!gBrowserHandle->browser->Snapshot(png)) {
        TraceMsg(0, "The online map's page could not be captured\n");
        StatusBarText(0, "%s", GetStr1(kTxtNoCapture));
        s.image.reset();
        return;
    }
    auto image = std::make_unique<CRasterImage>();
    if (image->Load(png.string().c_str(), 0, 0) != img::kSuccess || !image->FileLoaded()) {
        TraceMsg(0, "The online map's picture %s could not be read\n", png.string().c_str());
        return;
    }
    s.image = std::move(image);
}

} // namespace

std::filesystem::path BrowserMapPagePath()
{
    return gApplSetup.TEMPDir / "GlView.html";
}

std::filesystem::path BrowserMapTemplatePath()
{
    return gApplSetup.APPLDir / "GlSource.html";
}

int BrowserMapCreate(WINDOW win)
{
    RCT client{};
    xvt_vobj_get_client_rect(win, &client);
    BrowserMapState& s = MapState();
    s.browserRect = RCT{0, 0, client.bottom, client.right};
    gMapWindow = win;
    if (!CreateBrowserSite(win, s.browserRect)) {
        TraceMsg(0, "BrowserMapCreate: no web browser is available on this system; no online map\n");
        return -1;
    }
    (void)PlaceBrowser(win, 0, s.browserRect);
    return 0;
}

int BrowserMapZoom(const RCT* view, RCT* out)
{
    // Without a browser no page can be shown: nothing is written.
    if (!gBrowserHandle) {
        TraceMsg(0, "BrowserMapZoom: no web browser is available on this system; no online map\n");
        return -1;
    }
    BrowserMapState& s = MapState();
    if (view) {
        MapViewCentre(*view, s);
        s.zoom = MapZoomLevel(BrowserViewScale());
    }
    if (WriteMapPage(s) != 0)
        return -1;
    StatusBarText(0, "Waiting for Online Maps... x=%f, y=%f [Scale %d Zone %d]", s.longitude, s.latitude, s.zoom,
                  gMapZone);
    CloseStatusWin(0);
    (void)PlaceBrowser(gMapWindow, 1, s.browserRect);
    xvt_app_process_pending_events();
    const std::string page = BrowserMapPagePath().string();
    if (!ShowBrowserFile(gMapWindow, page.c_str()))
        TraceMsg(1, "BrowserMapZoom: the map page was not complete in time; it is taken as it is\n");
    return BrowserMapRead(out);
}

int BrowserMapRead(RCT* out)
{
    BrowserMapState& s = MapState();
    CWRect map(World);
    if (ReadMapBounds(map)) {
        gBrowserMapRect = map;
        MapOutRect(map, out);
    }
    CaptureMapImage(s);
    (void)PlaceBrowser(gMapWindow, 0, s.browserRect);
    return 0;
}

void BrowserMapPaint()
{
    BrowserMapState& s = MapState();
    if (!gWebOptions.useWebMaps || !s.image || !s.image->FileLoaded() || gMapWindow == NULL_WIN)
        return;
    const KitRct kit = WorldToWindow(gBrowserMapRect);
    const int rect[4] = {kit.left, kit.top, kit.right, kit.bottom};
    (void)s.image->Paint(gMapWindow, rect, 0);
}

void BrowserMapFree()
{
    MapState().image.reset();
}

int BrowserMapHasImage()
{
    return MapState().image && MapState().image->FileLoaded() ? 1 : 0;
}
