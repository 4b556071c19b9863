// The online map view's entry points and the decision between the browser
// map and the globe viewer.
#include "SOURCE/maps/OnlineMap.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/maps/BrowserMap.h"
#include "SOURCE/maps/GlobeViewer.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/Zoom.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Timer.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

WebOptions gWebOptions;
int gOnlineMapMode = -1;

namespace {

// A map request made while a network is being read waits until the event
// loop runs again, so that the page's loading never holds up the opening:
// the latest view of that time, and the one-shot timer that asks for it.
struct DeferredMapRequest {
    RCT view{};
    long timerId = XVT_TIMER_ERROR;
};

DeferredMapRequest& Deferred()
{
    static DeferredMapRequest deferred;
    return deferred;
}

bool DeferMapRequest(const RCT& view)
{
    DeferredMapRequest& d = Deferred();
    if (d.timerId == XVT_TIMER_ERROR)
        d.timerId = xvt_timer_create(gMapWindow, 1);
    if (d.timerId == XVT_TIMER_ERROR)
        return false;
    d.view = view;
    return true;
}

void EndDeferredRequest()
{
    DeferredMapRequest& d = Deferred();
    if (d.timerId != XVT_TIMER_ERROR)
        xvt_timer_destroy(d.timerId);
    d.timerId = XVT_TIMER_ERROR;
}

} // namespace

void OnlineMapCreate(WINDOW win)
{
    gMapWindow = win;
    (void)BrowserMapCreate(win);
}

int OnlineMapZoom(const RCT* view, RCT* out)
{
    if (gOnlineMapMode == -1)
        gOnlineMapMode = IsGlobeViewerAvailable() ? 1 : 0;
    if (!gWebOptions.useWebMaps)
        return 0;
    if (gOnlineMapMode == 0 && view && gApplState.ReadingNetz && DeferMapRequest(*view))
        return 0;
    EndDeferredRequest();
    return gOnlineMapMode == 1 ? GlobeMapZoom(view, out) : BrowserMapZoom(view, out);
}

int OnlineMapRunDeferred(long timerId)
{
    const DeferredMapRequest d = Deferred();
    if (d.timerId == XVT_TIMER_ERROR || timerId != d.timerId)
        return 0;
    EndDeferredRequest();
    if (gWebOptions.useWebMaps && BrowserMapZoom(&d.view, nullptr) == 0)
        InvalidateGrafWin();
    return 1;
}

void OnlineMapPaint()
{
    if (gOnlineMapMode == 1)
        GlobeMapPaint();
    else
        BrowserMapPaint();
}

int OnlineMapTimer(long timerId)
{
    return gOnlineMapMode == 1 ? GlobeMapTimer(timerId) : OnlineMapRunDeferred(timerId);
}

void OnlineMapFree()
{
    EndDeferredRequest();
    if (gOnlineMapMode == 1)
        GlobeMapFree();
    else
        BrowserMapFree();
}

void OnlineMapRefresh()
{
    if (gOnlineMapMode == 1) {
        CViewTransform same;
        (void)ReflowWorldView(same, 0);
        return;
    }
    // The map is a picture of the page, not of the screen, so an open
    // dialog cannot come into it and stays where it is.
    (void)OnlineMapZoom(nullptr, nullptr);
}

int IsGlobeViewerMode()
{
    return gOnlineMapMode == 1 ? 1 : 0;
}

int IsOnlineMapShown()
{
    if (!gWebOptions.useWebMaps)
        return 0;
    return gOnlineMapMode == 1 || (gOnlineMapMode == 0 && BrowserMapHasImage()) ? 1 : 0;
}

double ValueAfterKey(const char* text, const char* key)
{
    const char* at = text && key ? std::strstr(text, key) : nullptr;
    if (!at)
        return 0;
    char value[256];
    std::snprintf(value, sizeof value, "%s", at + std::strlen(key));
    if (char* blank = std::strchr(value, ' '))
        *blank = 0;
    return std::strtod(value, nullptr);
}

int MapZoomLevel(double scaleNumber)
{
    double s = 675.75;
    int level = 19;
    while (level > 0 && s * 1.2 <= scaleNumber) {
        s *= 2;
        --level;
    }
    return level;
}

const char* MapTypeName(const WebOptions& options)
{
    if (!options.showMap)
        return "G_SATELLITE_TYPE";
    return options.showImage ? "G_HYBRID_TYPE" : "G_MAP_TYPE";
}

namespace {

void ReplaceAllMapKeys(std::string& line, std::string_view key, const std::string& value)
{
    for (size_t at = line.find(key); at != std::string::npos; at = line.find(key, at + value.size()))
        line.replace(at, key.size(), value);
}

std::string MapNumber(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

std::string ExpandMapLine(std::string_view line, double longitude, double latitude, int zoom, const char* type)
{
    std::string out(line);
    if (out.find('<') == std::string::npos)
        return out;
    ReplaceAllMapKeys(out, "<LngVal>", MapNumber("%.12f", longitude));
    ReplaceAllMapKeys(out, "<LatVal>", MapNumber("%.12f", latitude));
    ReplaceAllMapKeys(out, "<ZoomVal>", std::to_string(zoom));
    ReplaceAllMapKeys(out, "<MapType>", type);
    return out;
}
