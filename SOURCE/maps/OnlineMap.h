// The online map shown under the network (the coupling with the globe
// viewer).
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>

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

// Shows the online map for the network's current border. No map viewer
// exists on this system: -1 and a trace line.
int RefreshOnlineMap();
// 1 when the online-map module has found that its globe viewer can be
// created. The viewer's COM server does not exist on this system: 0.
int IsGlobeViewerAvailable();

// Set while the online map is shown behind the network; the map cannot be
// shown on this system, so it stays 0.
extern int gOnlineMapMode;

// The online map's part of the graphic window. Without a map they draw
// nothing and say so in the trace file: following a view change (the old
// and new GSS rectangles), attaching to the graphic window on its create
// event, a timer tick (0: not the map's timer) and the background of a
// paint pass. The map's labelled grid is DrawLatitudeLines (GeoNetwork.h).
void OnlineMapViewChanged(const RCT* oldView, const RCT* newView);
void OnlineMapAttach(WINDOW win);
int OnlineMapTimer(long timerId);
void OnlineMapDrawBackground(WINDOW win);
