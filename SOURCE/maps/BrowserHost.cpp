// The browser host over the registered web provider.
#include "SOURCE/maps/BrowserHost.h"

#include "platform/kit/App.h"
#include "platform/kit/Cp1252.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "platform/web/WebMapProvider.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>

BrowserHandle gBrowserHandle = nullptr;

namespace {

constexpr int kBrowserStepMs = 10;
constexpr int kBrowserBusySteps = 300;
constexpr int kBrowserCompleteMs = 200;

std::unique_ptr<BrowserSite>& SiteOwner()
{
    static std::unique_ptr<BrowserSite> site;
    return site;
}

bool HostAlive(WINDOW host)
{
    return host != NULL_WIN && xvt_vobj_is_valid(host);
}

// The program's browser, when the host window still exists.
web::WebMapProvider* BrowserOf(WINDOW host)
{
    return HostAlive(host) && gBrowserHandle ? gBrowserHandle->browser.get() : nullptr;
}

void PostAppMessage(WINDOW host, long number)
{
    kit::PostToGuiThread([host, number] {
        if (!HostAlive(host))
            return;
        EVENT ev = MakeEvent(E_USER);
        ev.v.user.id = BROWSER_MSG_APP;
        ev.v.user.ptr = reinterpret_cast<void*>(static_cast<intptr_t>(number));
        xvt_win_dispatch_event(host, &ev);
    });
}

long AppNumber(std::string_view rest)
{
    size_t i = 0;
    while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t'))
        ++i;
    long number = 0;
    for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i)
        number = number * 10 + (rest[i] - '0');
    return number;
}

} // namespace

BrowserHandle CreateBrowserSite(WINDOW host, const RCT& rect)
{
    if (!HostAlive(host))
        return nullptr;
    auto site = std::make_unique<BrowserSite>();
    site->browser = web::MakeProvider();
    if (!site->browser)
        return nullptr;
    site->window = host;
    site->browser->mTranslateUrl = [host](std::string_view url) -> std::optional<std::string> {
        std::string out;
        if (BrowserTranslateUrl(host, url, &out) == 0)
            return out;
        return std::nullopt;
    };
    SiteOwner() = std::move(site);
    gBrowserHandle = SiteOwner().get();
    (void)PlaceBrowser(host, 1, rect);
    return gBrowserHandle;
}

void FreeBrowserSite()
{
    gBrowserHandle = nullptr;
    SiteOwner().reset();
}

int PlaceBrowser(WINDOW host, int show, const RCT& rect)
{
    web::WebMapProvider* browser = BrowserOf(host);
    if (!browser)
        return -1;
    RCT& place = gBrowserHandle->place;
    if (show) {
        place = rect;
        browser->Resize(rect.right - rect.left, rect.bottom - rect.top);
        return 0;
    }
    const int32_t w = place.right - place.left;
    const int32_t h = place.bottom - place.top;
    place = RCT{-h, -w, 0, 0};
    return 0;
}

int LoadBrowserFile(WINDOW host, const char* path)
{
    web::WebMapProvider* browser = BrowserOf(host);
    if (!browser)
        return -5;
    if (!path || !*path)
        return -6;
    if (!browser->LoadPage(std::filesystem::path(kit::detail::Cp1252ToUtf8(path))))
        return -6;
    for (int step = 0; step < kBrowserBusySteps && browser->IsBusy(); ++step)
        browser->Pump(kBrowserStepMs);
    return 0;
}

int WaitBrowserState(WINDOW host, int wanted, int limitMs, BrowserHandle handle)
{
    web::WebMapProvider* browser = HostAlive(host) && handle ? handle->browser.get() : nullptr;
    if (!browser)
        return -2;
    const auto start = std::chrono::steady_clock::now();
    while (browser->ReadyState() < wanted) {
        xvt_app_process_pending_events();
        if (!HostAlive(host))
            return -2;
        if (browser->ReadyState() >= wanted)
            return 0;
        browser->Pump(kBrowserStepMs);
        const auto spent = std::chrono::steady_clock::now() - start;
        if (limitMs > 0 && spent >= std::chrono::milliseconds(limitMs))
            return -1;
    }
    return 0;
}

int ShowBrowserFile(WINDOW host, const char* path)
{
    if (LoadBrowserFile(host, path) != 0)
        return 0;
    return WaitBrowserState(host, web::kReadyComplete, kBrowserCompleteMs, gBrowserHandle) == 0 ? 1 : 0;
}

int ReadElementHtml(WINDOW host, const char* id, char* buf, std::size_t size)
{
    web::WebMapProvider* browser = BrowserOf(host);
    if (!browser || !id || !buf || size == 0 || browser->ReadyState() < web::kReadyLoading)
        return 0;
    const std::optional<std::string> html = browser->OuterHtml(kit::detail::Cp1252ToUtf8(id));
    if (!html)
        return 0;
    const std::string text = kit::detail::Utf8ToCp1252(*html);
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(buf, text.data(), n);
    buf[n] = 0;
    return 1;
}

int BrowserTranslateUrl(WINDOW host, std::string_view url, std::string* out)
{
    if (url.size() < 4 || !out)
        return 1;
    for (size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != "app:"[i])
            return 1;
    *out = "about:blank";
    PostAppMessage(host, AppNumber(url.substr(4)));
    return 0;
}
