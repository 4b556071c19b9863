// The browser host: a web browser placed in a native child window of the
// program, loading local HTML files and reading values back out of the
// loaded page. The browser engine is the registered web provider; the host
// keeps one site per embedded browser, which owns the provider and is
// freed with it. Every operation takes the host window and fails without
// touching the browser when that window no longer exists.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace web {
class WebMapProvider;
}

// The message the "app:" protocol posts to the host window (an E_USER
// event with this id; the number behind "app:" travels in v.user.ptr).
inline constexpr long BROWSER_MSG_APP = 0x8000;

// One embedded browser: the engine, the host window and where the browser
// lies in it (left, top, right, bottom).
struct BrowserSite {
    std::unique_ptr<web::WebMapProvider> browser;
    WINDOW window = NULL_WIN;
    RCT place{};
};
using BrowserHandle = BrowserSite*;

// The map view's browser (null while none was created).
extern BrowserHandle gBrowserHandle;

// Creates the browser in host at rect and makes it the program's browser:
// its handle, or null when there is no host window or no browser engine
// (nothing is kept then). A browser made before is replaced.
BrowserHandle CreateBrowserSite(WINDOW host, const RCT& rect);
// Frees the program's browser and its site.
void FreeBrowserSite();
// With show set the browser takes rect; with show 0 it keeps its width w
// and height h and moves to left -w, top -h, out of view. 0, or -1 without
// a browser.
int PlaceBrowser(WINDOW host, int show, const RCT& rect);
// Navigates to the local file path (program text), then waits in steps of
// 10 ms until the browser is no longer busy, at most 300 steps. 0; -5
// without a browser; -6 when the path is empty or not a text the browser
// takes.
int LoadBrowserFile(WINDOW host, const char* path);
// Waits until the page reaches the ready state wanted, handling the
// program's pending events meanwhile: 0 once it is reached, -1 after the
// time limit in ms (0: none), -2 when the host window is gone or there is
// no browser.
int WaitBrowserState(WINDOW host, int wanted, int limitMs, BrowserHandle handle);
// LoadBrowserFile, then WaitBrowserState for the complete page with 200
// ms: 1 when the page is complete, else 0.
int ShowBrowserFile(WINDOW host, const char* path);
// The outer HTML of the loaded page's element with that id or name, in the
// program's code page, copied into buf (size bytes, cut and terminated):
// 1; 0 when the page, the element or the text is missing (buf unchanged).
int ReadElementHtml(WINDOW host, const char* id, char* buf, std::size_t size);
// The "app:" protocol: a URL whose first 4 characters are "app:" in any
// case is not loaded; out becomes "about:blank", the number behind the
// colon (blanks and tabs skipped, digits up to another character, none
// give 0) is posted to the host window with BROWSER_MSG_APP, and the
// result is 0. Every other URL is left alone: 1.
int BrowserTranslateUrl(WINDOW host, std::string_view url, std::string* out);
