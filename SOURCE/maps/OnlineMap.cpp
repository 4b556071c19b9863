// The online map view's entry points and the decision between the browser
// map and the globe viewer.
#include "SOURCE/maps/OnlineMap.h"

#include "SOURCE/maps/BrowserMap.h"
#include "SOURCE/maps/GlobeViewer.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/views/Zoom.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

WebOptions gWebOptions;
int gOnlineMapMode = -1;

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
    return gOnlineMapMode == 1 ? GlobeMapZoom(view, out) : BrowserMapZoom(view, out);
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
    return gOnlineMapMode == 1 ? GlobeMapTimer(timerId) : 0;
}

void OnlineMapFree()
{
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
