// A top-level window that the window manager moves, under a virtual X
// server: the kit takes the window's new place and the native hook hears
// of the move, so the program can keep companion dialogs beside it.
#include "platform/kit/App.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/Timer.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/Window.h"
#include "platform/kit/gtk/GtkBackend.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr const char* kTitle = "Definition";
constexpr int kNewLeft = 260;
constexpr int kNewTop = 170;

struct MoveRun {
    WINDOW win = NULL_WIN;
    int moves = 0;
    RCT reported{};
    PNT origin{};
    int ticks = 0;
    bool timedOut = false;
};
MoveRun gMove;

int Hook(kit::RawMsg& msg, long*)
{
    if (msg.kind == kit::RawKind::Moved && msg.win == gMove.win && msg.win != NULL_WIN) {
        ++gMove.moves;
        gMove.reported = msg.rect;
    }
    return 1;
}

// The GTK window of the kit window, found by its title.
GtkWindow* NativeWindow()
{
    GList* all = gtk_window_list_toplevels();
    GtkWindow* found = nullptr;
    for (GList* l = all; l; l = l->next) {
        const char* title = gtk_window_get_title(GTK_WINDOW(l->data));
        if (title && std::strcmp(title, kTitle) == 0)
            found = GTK_WINDOW(l->data);
    }
    g_list_free(all);
    return found;
}

long WinHandler(WINDOW, EVENT*) { return 0; }

long TaskHandler(WINDOW win, EVENT* ep)
{
    if (ep->type == E_CREATE) {
        const auto screen = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
        const RCT rct{100, 100, 300, 400};
        gMove.win = xvt_win_create(W_DOC, &rct, kTitle, 0, screen, WSF_CLOSE | WSF_SIZE, EM_ALL, &WinHandler, 0);
        kit::NATIVE_HOOK hook = &Hook;
        xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, reinterpret_cast<long>(hook));
        xvt_timer_create(win, 200);
    } else if (ep->type == E_TIMER) {
        ++gMove.ticks;
        if (gMove.ticks == 2) {
            gMove.moves = 0;
            if (GtkWindow* w = NativeWindow())
                gtk_window_move(w, kNewLeft, kNewTop);
        } else if (gMove.ticks > 2 && (gMove.moves > 0 || gMove.ticks > 30)) {
            gMove.timedOut = gMove.moves == 0;
            const auto screen = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
            gMove.origin = {0, 0};
            xvt_vobj_translate_points(gMove.win, screen, &gMove.origin, 1);
            xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, 0);
            xvt_app_destroy();
        }
    }
    return 0;
}

TEST(GtkMove, AMovedWindowTellsTheHookItsNewPlace)
{
    ASSERT_TRUE(kit::UseGtkBackend()) << "no X display (run under Xvfb)";
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &TaskHandler, &config));
    ASSERT_NE(NULL_WIN, gMove.win);
    EXPECT_FALSE(gMove.timedOut) << "no Moved message reached the hook";
    EXPECT_GE(gMove.moves, 1);
    EXPECT_EQ(kNewLeft, gMove.origin.h) << "the kit's place of the window follows the move";
    EXPECT_EQ(kNewTop, gMove.origin.v);
    EXPECT_LE(gMove.reported.left, kNewLeft) << "the outer rectangle holds the client area";
    EXPECT_LE(gMove.reported.top, kNewTop);
    EXPECT_GE(gMove.reported.right - gMove.reported.left, 300) << "the size stays";
}

} // namespace
