// The start picture: the bitmap ZOLVEX.png of the resource directory,
// copied centred into the cleared graphic window.
#include "SOURCE/views/GrafWinSplash.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MemoryStatus.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WRect.h"
#include "platform/kit/Draw.h"
#include "platform/kit/DrawBitmap.h"
#include "platform/kit/Window.h"
#include "res/Bundle.h"

#include <cstdio>
#include <string>

int gSplashLoaded = 0;

namespace {

constexpr int kTxtVersionLine = 1370;
constexpr long kKitVersion = 50800;
constexpr int kBottomGap = 35;
constexpr int kTextLeft = 10;

kit::BitmapPtr sSplash;

RCT ReadClientRect(WINDOW win)
{
    RCT client{};
    xvt_vobj_get_client_rect(win, &client);
    gApplWin.KyxWinRct = KitRct{client.top, client.left, client.bottom, client.right};
    return client;
}

std::string VersionLine()
{
    char line[512];
    std::snprintf(line, sizeof line, GetStr1(kTxtVersionLine), gVersionText, gBuildDateText);
    std::string text = line;
    std::snprintf(line, sizeof line, " XVT Vers %ld", kKitVersion);
    text += line;
    if (gThreadCount >= 0) {
        std::snprintf(line, sizeof line, " /ThreadCount=%d", gThreadCount);
        text += line;
    }
    if (gApplSetup.LowMem)
        text += " /LowMem";
    return text;
}

void DrawVersionLines(WINDOW win, const RCT& client)
{
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(win, &leading, &ascent, &descent);
    const int h = ascent + descent + 1;
    const int y0 = client.bottom - kBottomGap;
    xvt_dwin_set_fore_color(win, COLOR_BLACK);
    xvt_dwin_draw_text(win, kTextLeft, y0 - h, VersionLine().c_str(), -1);
    char memory[256] = "";
    xvt_dwin_draw_text(win, kTextLeft, y0, GetMemoryStatusStr(memory), -1);
}

} // namespace

int LoadSplash()
{
    const WINDOW win = gApplWin.GrafWin;
    if (!win)
        return 0;
    ReadClientRect(win);
    sSplash = kit::LoadPngBitmap(res::BundleRoot() / "ZOLVEX.png");
    if (!sSplash) {
        TraceMsg(0, "LoadSplash: the start bitmap ZOLVEX.png cannot be read\n");
        xvt_dwin_clear(win, COLOR_WHITE);
        return 0;
    }
    gSplashLoaded = 1;
    DrawSplash();
    return 1;
}

void DrawSplash()
{
    const WINDOW win = gApplWin.GrafWin;
    if (!win)
        return;
    xvt_dwin_clear(win, COLOR_WHITE);
    const RCT client = ReadClientRect(win);
    if (gSplashLoaded && sSplash) {
        const int x = client.right / 2 - kit::BitmapWidth(*sSplash) / 2;
        const int y = client.bottom / 2 - kit::BitmapHeight(*sSplash) / 2;
        kit::DrawBitmap(win, *sSplash, x, y);
    }
    if (gTraceLevel > 0)
        DrawVersionLines(win, client);
}

void FreeSplash()
{
    if (!gSplashLoaded)
        return;
    sSplash.reset();
    gSplashLoaded = 0;
}
