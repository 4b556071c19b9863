// The online map view: with useWebMaps on, the main graphic window shows
// the network's surroundings under the plan and follows every change of
// view. The browser map loads a local page built from the template
// "GlSource.html" into the embedded browser, reads the map's bounds from
// the page's element "coords" and keeps the rendered page as the map
// image; the globe viewer is the other implementation (GlobeViewer.h).
// Which one serves is decided once, at the first map request.
#pragma once

#include "SOURCE/maps/GlobeViewer.h"
#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

struct WebOptions {
    int32_t useWebMaps = 0; // the online map is on
    // What the map shows (map, aerial image, in grey) and its contrast and
    // brightness in per cent; the globe view's height scale.
    int32_t showMap = 1;
    int32_t showImage = 0;
    int32_t showGrey = 1;
    int32_t contrast = 50;
    int32_t brightness = 65;
    float FlightHeightScale = 100.0f;
    int32_t MapProviderIndex = 0;
    // Elevations imported from an online provider: only for the current
    // view, which provider, the grid width in metres, removing those
    // imported before.
    int32_t ElvImportCurrentView = 0;
    int32_t ElvProviderIndex = 0;
    float ElevationGridWidth = 100.0f;
    int32_t RemoveImportedElevs = 0;
    // The tile caches in memory and on disk (MB) and their age limit.
    int32_t RAMCacheMB = 100;
    int32_t DiskCacheMB = 1000;
    int32_t FilesExpireDays = 180;
};
extern WebOptions gWebOptions;

// -1 undecided (at the start), 0 the browser map, 1 the globe viewer.
extern int gOnlineMapMode;

// The entry points of the graphic window. OnlineMapZoom takes the view
// rectangle (view coordinates, as the window derives it from its graphic
// part) or null for the previous request, and gives the world rectangle of
// the map to out (window coordinates) when asked: 0, -1 when the map could
// not be made. Nothing happens while useWebMaps is off.
void OnlineMapCreate(WINDOW win);
int OnlineMapZoom(const RCT* view, RCT* out);
void OnlineMapPaint();
// A view asked for while a network is being read is kept and asked for by
// a timer of the map window once the event loop runs again.
// The timer events: the globe viewer's, or the deferred request's (1 when
// it was that timer); 0 for any other timer.
int OnlineMapTimer(long timerId);
int OnlineMapRunDeferred(long timerId);
// When the network is closed: the map image goes.
void OnlineMapFree();
// After the map options changed: the map is requested again.
void OnlineMapRefresh();
// 1 while the globe viewer serves.
int IsGlobeViewerMode();
// 1 while the online map lies behind the network: maps on and the globe
// viewer serving, or the browser map holding a map image.
int IsOnlineMapShown();

// The browser map.
int BrowserMapCreate(WINDOW win);
int BrowserMapZoom(const RCT* view, RCT* out);
int BrowserMapRead(RCT* out);
void BrowserMapPaint();

// The number behind key in text, read up to the next blank; 0 when the
// key is missing.
double ValueAfterKey(const char* text, const char* key);
// The zoom level (19 .. 0) of a view of scale 1:scaleNumber: from 675.75
// at level 19, each level doubling the scale.
int MapZoomLevel(double scaleNumber);
// The map type the page gets for the options.
const char* MapTypeName(const WebOptions& options);
// One template line with its place holders replaced (only in lines that
// hold a '<'): "<LngVal>", "<LatVal>" ("%.12f"), "<ZoomVal>", "<MapType>".
std::string ExpandMapLine(std::string_view line, double longitude, double latitude, int zoom, const char* type);
