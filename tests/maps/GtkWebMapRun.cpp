// The WebKitGTK engine of the browser host under a virtual X server: a
// local page whose script fills its "coords" element loads to complete,
// the element's outer HTML is read back (a missing id and an id that tries
// to end the script's string give nothing), the snapshot is a PNG of the
// view's size in the page's colour, the installation's offline map page
// gives the corners around its centre, and an "app:" address is handed to the
// host's translation instead of being loaded. Then the same through the
// browser host in a kit window: the page is read back in the program's
// code page, and the "app:" address reaches the window as the host's
// message. Only local pages are loaded. Exit status 0, 1 on a failed check.
#include "SOURCE/maps/BrowserHost.h"
#include "SOURCE/maps/OnlineMap.h"
#include "platform/imaging/Raster.h"
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Timer.h"
#include "platform/kit/Window.h"
#include "platform/kit/gtk/GtkBackend.h"
#include "platform/web/WebMapProvider.h"
#include "platform/web/gtk/WebKitProvider.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 320;
constexpr int kHeight = 200;
// A web process that starts on a machine under heavy load may take long.
constexpr auto kPatience = std::chrono::seconds(120);

int gFailures = 0;

void Check(bool ok, const std::string& what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    std::fflush(stdout);
    if (!ok)
        ++gFailures;
}

void WritePage(const fs::path& path, const std::string& body)
{
    std::ofstream(path, std::ios::binary)
        << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
           "<style>html,body{margin:0;height:100%;background:#0080ff}</style></head>\n<body>"
        << body << "</body></html>\n";
}

// Pumps the engine until done says so or the patience is used up.
template <class Done>
bool PumpUntil(web::WebMapProvider& browser, Done done)
{
    const auto start = Clock::now();
    while (!done()) {
        if (Clock::now() - start > kPatience)
            return false;
        browser.Pump(100);
    }
    return true;
}

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void CheckCoordsPage(web::WebMapProvider& browser, const fs::path& dir)
{
    const fs::path page = dir / "map.html";
    WritePage(page, "<div id=\"coords\">none</div>\n"
                    "<script>document.getElementById('coords').textContent="
                    "'x1=8.5 y1=49.25 x2=8.75 y2=49.5 \\u00e9';</script>\n");
    const auto start = Clock::now();
    Check(browser.LoadPage(page), "the local page is taken");
    Check(!browser.LoadPage(dir / "missing.html"), "a missing page is refused");
    const bool complete = PumpUntil(browser, [&] { return browser.ReadyState() == web::kReadyComplete; });
    Check(complete && !browser.IsBusy(), "the page completed after " + std::to_string(Seconds(start)) + " s");
    if (!complete)
        return;

    const auto coords = browser.OuterHtml("coords");
    const std::string expected = "<div id=\"coords\">x1=8.5 y1=49.25 x2=8.75 y2=49.5 \xc3\xa9</div>";
    Check(coords && *coords == expected, "coords read back as " + coords.value_or("nothing"));
    Check(!browser.OuterHtml("nothere"), "a missing id gives nothing");
    Check(!browser.OuterHtml("x\")||document.body;//"), "an id cannot add to the script");

    const fs::path png = dir / "map.png";
    Check(browser.Snapshot(png), "the snapshot is written");
    img::Raster shot;
    const bool loaded = img::LoadRaster(png.string(), shot) == img::kSuccess;
    Check(loaded && shot.Width == kWidth && shot.Height == kHeight && shot.Channels == 3,
          "the snapshot is " + std::to_string(shot.Width) + " x " + std::to_string(shot.Height));
    if (loaded && shot.Channels == 3) {
        const std::size_t at = (std::size_t(kHeight - 5) * kWidth + kWidth / 2) * 3;
        const int r = shot.Pixels[at], g = shot.Pixels[at + 1], b = shot.Pixels[at + 2];
        Check(r < 16 && g > 112 && g < 144 && b > 240,
              "the page's colour in the snapshot: " + std::to_string(r) + " " + std::to_string(g) + " " +
                  std::to_string(b));
    }
    Check(!browser.Snapshot(dir / "no" / "such" / "dir.png"), "a snapshot that cannot be written is refused");
}

// The installation's offline map page, filled in as a map request fills
// it: its "coords" element holds the corners of a view of the page's size
// around the centre, at the zoom level's scale (256 pixels for the whole
// earth at level 0).
void CheckShippedTemplate(web::WebMapProvider& browser, const fs::path& dir)
{
    const double lng = 9.9865, lat = 50.99;
    const int zoom = 15;
    std::ifstream in(ZLX_MAP_TEMPLATE, std::ios::binary);
    const fs::path page = dir / "GlView.html";
    {
        std::ofstream out(page, std::ios::binary);
        std::string line;
        while (std::getline(in, line))
            out << ExpandMapLine(line, lng, lat, zoom, "G_MAP_TYPE") << '\n';
    }
    Check(browser.LoadPage(page), "the shipped template's page is taken");
    const bool complete = PumpUntil(browser, [&] { return browser.ReadyState() == web::kReadyComplete; });
    Check(complete, "the shipped template's page completed");
    const std::string coords = browser.OuterHtml("coords").value_or("");
    const double x1 = ValueAfterKey(coords.c_str(), "x1="), x2 = ValueAfterKey(coords.c_str(), "x2=");
    const double y1 = ValueAfterKey(coords.c_str(), "y1="), y2 = ValueAfterKey(coords.c_str(), "y2=");
    const double span = kWidth * 360.0 / (256.0 * (1 << zoom));
    Check(x1 < lng && lng < x2 && y1 < lat && lat < y2 && std::abs((x2 - x1) / span - 1) < 0.01,
          "the shipped template's corners around the centre: " + coords);
    Check(browser.Snapshot(dir / "GlView.png"), "the shipped template's page is captured");
}

void CheckAppProtocol(web::WebMapProvider& browser, const fs::path& dir)
{
    std::string asked;
    browser.mTranslateUrl = [&asked](std::string_view url) -> std::optional<std::string> {
        if (url.substr(0, 4) != "app:")
            return std::nullopt;
        asked = std::string(url);
        return std::string("about:blank");
    };
    const fs::path page = dir / "app.html";
    WritePage(page, "<script>window.onload=function(){location.href='app:7';};</script>\n");
    Check(browser.LoadPage(page), "the page with the app address is taken");
    const bool translated = PumpUntil(browser, [&] { return !asked.empty(); });
    Check(translated && asked == "app:7", "the host was asked for \"" + asked + "\"");
    browser.mTranslateUrl = nullptr;
}

// The browser host's part, run from the host window's first tick.
struct HostRun {
    fs::path dir;
    long appNumber = -1;
    bool done = false;
};
HostRun gHost;

void CheckHost(WINDOW win)
{
    const fs::path page = gHost.dir / "host.html";
    WritePage(page, "<div id=\"coords\">x1=1 y1=2 x2=3 y2=4 \u00e9</div>\n"
                    "<a id=\"go\" href=\"app:12\">go</a>\n");
    Check(CreateBrowserSite(win, RCT{0, 0, kHeight, kWidth}) != nullptr, "the host makes its browser");
    Check(LoadBrowserFile(win, page.string().c_str()) == 0, "the host loads the page");
    const int waited = WaitBrowserState(win, web::kReadyComplete, 120000, gBrowserHandle);
    Check(waited == 0, "the host's page completed (" + std::to_string(waited) + ")");
    char buf[256] = "unchanged";
    const int read = ReadElementHtml(win, "coords", buf, sizeof buf);
    Check(read == 1 && std::strcmp(buf, "<div id=\"coords\">x1=1 y1=2 x2=3 y2=4 \xe9</div>") == 0,
          std::string("the host read coords in the program's code page: ") + buf);
    std::strcpy(buf, "unchanged");
    Check(ReadElementHtml(win, "nothere", buf, sizeof buf) == 0 && std::strcmp(buf, "unchanged") == 0,
          "a missing id leaves the buffer alone");

    // A page that goes to an "app:" address once loaded: the host's
    // message reaches the window, and the page is not left.
    const fs::path app = gHost.dir / "host-app.html";
    WritePage(app, "<script>window.onload=function(){location.href='app:12';};</script>\n");
    Check(LoadBrowserFile(win, app.string().c_str()) == 0, "the host loads the page with the app address");
    const auto start = Clock::now();
    while (gHost.appNumber == -1 && Clock::now() - start < kPatience) {
        xvt_app_process_pending_events();
        if (gBrowserHandle)
            gBrowserHandle->browser->Pump(100);
    }
    Check(gHost.appNumber == 12, "the window got the host's message for " + std::to_string(gHost.appNumber));
    gHost.done = true;
}

long HostHandler(WINDOW, EVENT* ev)
{
    if (ev->type == E_USER && ev->v.user.id == BROWSER_MSG_APP)
        gHost.appNumber = long(reinterpret_cast<intptr_t>(ev->v.user.ptr));
    return 0;
}

long HostTaskHandler(WINDOW, EVENT* ev)
{
    if (ev->type != E_CREATE)
        return 0;
    const auto screen = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
    const RCT rct{100, 100, 100 + kHeight, 100 + kWidth};
    const WINDOW win = xvt_win_create(W_DOC, &rct, "Map", 0, screen, 0, EM_ALL, &HostHandler, 0);
    CheckHost(win);
    FreeBrowserSite();
    xvt_app_destroy();
    return 0;
}

} // namespace

int main()
{
    if (!kit::UseGtkBackend()) {
        std::printf("FAILED: GTK cannot open the display\n");
        return 1;
    }
    if (!web::UseWebKitProvider()) {
        std::printf("FAILED: the program has no WebKitGTK engine\n");
        return 1;
    }
    const fs::path dir = fs::temp_directory_path() / ("zlx-webmap-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::unique_ptr<web::WebMapProvider> browser = web::MakeProvider();
        Check(browser != nullptr, "the engine starts");
        if (browser) {
            Check(browser->ReadyState() == web::kReadyUninitialized, "nothing loaded yet");
            browser->Resize(kWidth, kHeight);
            CheckCoordsPage(*browser, dir);
            CheckShippedTemplate(*browser, dir);
            CheckAppProtocol(*browser, dir);
        }
    }
    gHost.dir = dir;
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    Check(xvt_app_create(0, nullptr, 0, &HostTaskHandler, &config) != 0 && gHost.done, "the host's run ended");
    std::error_code ec;
    fs::remove_all(dir, ec);
    std::printf("%s\n", gFailures ? "GTK web map: FAILED" : "GTK web map: all checks passed");
    return gFailures ? 1 : 0;
}
