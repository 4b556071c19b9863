// A rubber rectangle on a real GTK window under a virtual X server: drawn
// in XOR it shows on the screen, and erased it leaves the window's screen
// pixels exactly as they were before. Exit status 0, 1 on a failed check,
// 77 without a display.
#include "SOURCE/base/WRect.h"
#include "SOURCE/draw/RubberRect.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Timer.h"
#include "platform/kit/Window.h"
#include "platform/kit/gtk/GtkBackend.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
// Ticks to wait for the screen to show a change before giving up.
constexpr int kPatience = 25;

enum class Step { Before, Drawn, Erased, Done };

struct Run {
    Step step = Step::Before;
    int waited = 0;
    std::vector<COLOR> before;
    std::vector<COLOR> drawn;
    std::vector<COLOR> erased;
    int failures = 0;
    bool ticking = false;
    bool timedOut = false;
};
Run gRun;

void Check(bool ok, const std::string& what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    if (!ok)
        ++gRun.failures;
}

// Coloured bands over white, as the picture below the rubber band.
void PaintPicture(WINDOW win)
{
    xvt_dwin_clear(win, COLOR_WHITE);
    const COLOR colors[] = {XVT_MAKE_COLOR(200, 30, 40), XVT_MAKE_COLOR(20, 140, 60), XVT_MAKE_COLOR(30, 60, 190)};
    CPEN none;
    none.pat = PAT_HOLLOW;
    xvt_dwin_set_cpen(win, &none);
    for (int i = 0; i < 3; ++i) {
        const CBRUSH brush{PAT_SOLID, colors[i]};
        xvt_dwin_set_cbrush(win, &brush);
        const RCT band{0, 20 + 90 * i, kHeight, 80 + 90 * i};
        xvt_dwin_draw_rect(win, &band);
    }
}

bool Grab(WINDOW win, std::vector<COLOR>& px)
{
    int w = 0, h = 0;
    return kit::GrabShownPixels(win, px, w, h) && w == kWidth && h == kHeight;
}

// One tick: take the screen, and move on once it shows what the step
// waits for.
void Tick(WINDOW win)
{
    std::vector<COLOR> shown;
    if (!Grab(win, shown) || ++gRun.waited > kPatience) {
        if (gRun.waited > kPatience)
            Check(false, "the screen did not show the step in time");
        gRun.step = Step::Done;
        return;
    }
    switch (gRun.step) {
    case Step::Before:
        // The picture is on the screen once two grabs agree.
        if (shown != gRun.before) {
            gRun.before = shown;
            return;
        }
        DrawRubberRect(win, 40, 40, 260, 160, 2);
        gRun.step = Step::Drawn;
        break;
    case Step::Drawn:
        if (shown == gRun.before)
            return;
        gRun.drawn = shown;
        EraseRubberRect();
        gRun.step = Step::Erased;
        break;
    case Step::Erased:
        if (shown == gRun.drawn)
            return;
        gRun.erased = shown;
        gRun.step = Step::Done;
        break;
    case Step::Done:
        return;
    }
    gRun.waited = 0;
}

long PictureHandler(WINDOW win, EVENT* ev)
{
    if (ev->type == E_UPDATE) {
        PaintPicture(win);
        if (!gRun.ticking)
            gRun.ticking = xvt_timer_create(win, 100) != XVT_TIMER_ERROR;
    } else if (ev->type == E_TIMER) {
        Tick(win);
        if (gRun.step == Step::Done)
            xvt_app_destroy();
    }
    return 0;
}

long TaskHandler(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CREATE) {
        const auto screen = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
        const RCT rct{100, 100, 100 + kHeight, 100 + kWidth};
        const WINDOW pict = xvt_win_create(W_DOC, &rct, "Rubber", 0, screen, 0, EM_ALL, &PictureHandler, 0);
        gApplWin.GrafWin = pict;
        gApplWin.GSSyMax = kHeight;
        xvt_timer_create(win, 20000);  // guard: end the run if nothing happens
    } else if (ev->type == E_TIMER) {
        gRun.timedOut = true;
        xvt_app_destroy();
    }
    return 0;
}

} // namespace

int main()
{
    if (!kit::UseGtkBackend()) {
        std::printf("no X display (run under Xvfb)\n");
        return 77;
    }
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    if (!xvt_app_create(0, nullptr, 0, &TaskHandler, &config))
        return 1;
    Check(!gRun.timedOut, "the window painted and ticked");
    Check(gRun.before.size() == size_t(kWidth * kHeight), "the window's pixels were taken from the screen");
    Check(!gRun.drawn.empty() && gRun.drawn != gRun.before, "the rubber rectangle showed on the screen");
    Check(gRun.erased == gRun.before, "after erasing the screen shows the picture exactly as before");
    std::printf("%d failed checks\n", gRun.failures);
    return gRun.failures == 0 ? 0 : 1;
}
