// Child windows as real GTK windows under a virtual X server: a panel
// window of the task window lies in its client area and is no window of
// the screen, while a chart window is a top-level window of its own with
// its title (checked with xdotool, xwininfo and xprop); a slider control
// is a real scale with its tip as a pop-up window; a popup menu is
// answered (with xdotool keys) before its call returns; a legend asking for
// a vertical bar gets a native one that scrolls it; scroll-bar controls of
// a drawing window show over it while inside it and send E_CONTROL to it,
// and stay hidden while parked outside; a pointer trap is a
// GDK grab until released; the middle button and the wheel over the map
// reach the pre-dispatch hook as raw messages of the map's window before
// GTK handles them; with the program's own hook the middle button in the
// graphic window starts the panning mode and is consumed, and the wheel
// over a window with a vertical bar scrolls it a line per turn; the font
// chooser is GTK's, shown with its title and answered with the font it
// started from. Exit
// status 0, 1 on a failed check, 77 without a display.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/NativeMsgHook.h"
#include "SOURCE/views/ResultTextWin.h"
#include "SOURCE/views/HintWindow.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/FontDialog.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Menu.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/ScrollBar.h"
#include "platform/kit/Slider.h"
#include "platform/kit/Timer.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"
#include "platform/kit/gtk/GtkBackend.h"
#include "platform/kit/gtk/GtkToolTip.h"
#include "platform/os/Process.h"
#include "tests/support/Oracle.h"

#include <gtk/gtk.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// 1 while a popup of the map is being answered; the state the chosen
// command found.
int gInPopup = 0;
int gCommandInPopup = -1;
// The scroll events the windows received.
std::vector<std::string> gScrolls;
// The mouse presses and releases the windows received ("d<button>",
// "u<button>").
std::vector<std::string> gButtons;

class CRunWin : public CKyxChildWin {
public:
    CRunWin(int type, int kind, int flags) : CKyxChildWin(0, kind, flags, 0), mType(type) {}
    int WinType() const override { return mType; }
    long EventHandler(EVENT* ev, WINDOW win) override
    {
        if (ev->type == E_COMMAND && ev->v.cmd.tag == 20206) {
            gCommandInPopup = gInPopup;
            return 0;
        }
        if (ev->type == E_MOUSE_DOWN || ev->type == E_MOUSE_UP) {
            gButtons.push_back((ev->type == E_MOUSE_DOWN ? "d" : "u") + std::to_string(ev->v.mouse.button));
            return 0;
        }
        if (ev->type == E_VSCROLL || ev->type == E_HSCROLL) {
            gScrolls.push_back((ev->type == E_VSCROLL ? "v" : "h") + std::to_string(ev->v.scroll.what));
            return 0;
        }
        if (ev->type == E_CONTROL && (ev->v.ctl.ci.type == WC_HSCROLL || ev->v.ctl.ci.type == WC_VSCROLL)) {
            gScrolls.push_back("c" + std::to_string(ev->v.ctl.id) + ":" + std::to_string(ev->v.ctl.ci.v.scroll.what) +
                               ":" + std::to_string(ev->v.ctl.ci.v.scroll.pos));
            return 0;
        }
        return CKyxChildWin::EventHandler(ev, win);
    }

private:
    int mType;
};

int gFailures = 0;
// The file that xdotool's helper writes when it saw the font chooser.
std::string gFontMark;
CKyxChildWin* gMap = nullptr;
CKyxChildWin* gChart = nullptr;
CKyxChildWin* gLegend = nullptr;

void Check(bool ok, const std::string& what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAIL", what.c_str());
    gFailures += ok ? 0 : 1;
}

std::string Run(const std::vector<std::string>& argv, int* status = nullptr)
{
    std::string out;
    const int rc = zlxtest::RunCapture(argv, out);
    if (status)
        *status = rc;
    return out;
}

CKyxChildWin* OpenWin(int type, int kind, int flags, const char* title, const RCT& rect)
{
    CKyxChildWin* win = gSubWinMgr.AddSub(std::make_unique<CRunWin>(type, kind, flags), 1);
    std::snprintf(win->mTitle, sizeof win->mTitle, "%s", title);
    win->SetKitRect(rect);
    win->Open();
    return win;
}

void FindScrollBars(GtkWidget* widget, gpointer found)
{
    if (GTK_IS_SCROLLBAR(widget))
        static_cast<std::vector<GtkWidget*>*>(found)->push_back(widget);
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), FindScrollBars, found);
}

// The legend asks for a vertical bar: a native one beside it, none of the
// kit's flags, and moving it scrolls the legend.
void CheckPanelScrollBar()
{
    Check(gLegend && gLegend->IsOpen(), "the legend is open");
    if (!gLegend || !gLegend->IsOpen())
        return;
    Check((kit::GetWindowFlags(gLegend->mWin) & (WSF_HSCROLL | WSF_VSCROLL)) == 0, "the legend has no kit scroll flags");
    std::vector<GtkWidget*> bars;
    GList* tops = gtk_window_list_toplevels();
    for (GList* t = tops; t; t = t->next)
        FindScrollBars(GTK_WIDGET(t->data), &bars);
    g_list_free(tops);
    Check(bars.size() == 1, "one native scroll bar (" + std::to_string(bars.size()) + ")");
    if (bars.size() != 1)
        return;
    Check(gtk_orientable_get_orientation(GTK_ORIENTABLE(bars[0])) == GTK_ORIENTATION_VERTICAL, "it is vertical");
    gboolean handled = FALSE;
    g_signal_emit_by_name(bars[0], "change-value", GTK_SCROLL_STEP_FORWARD, 5.0, &handled);
    xvt_app_process_pending_events();
    Check(gScrolls == std::vector<std::string>{"v" + std::to_string(SC_LINE_DOWN)}, "a step of the bar scrolls the legend");
}

std::vector<GtkWidget*> AllScrollBars()
{
    std::vector<GtkWidget*> bars;
    GList* tops = gtk_window_list_toplevels();
    for (GList* t = tops; t; t = t->next)
        FindScrollBars(GTK_WIDGET(t->data), &bars);
    g_list_free(tops);
    return bars;
}

GtkWidget* BarOf(GtkOrientation orientation, const std::vector<GtkWidget*>& bars)
{
    for (GtkWidget* bar : bars)
        if (gtk_orientable_get_orientation(GTK_ORIENTABLE(bar)) == orientation)
            return bar;
    return nullptr;
}

void Settle()
{
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
}

// Scroll-bar controls of the map (a drawing window): the one inside shows
// the kit's range, thumb and position and reports the user's moves to the
// map; the one parked at negative coordinates is hidden until it is moved
// into the window.
void CheckScrollControls()
{
    const std::vector<GtkWidget*> before = AllScrollBars();
    const RCT inside{200, 10, 216, 210};
    const RCT parked{0, -120, 200, -100};
    const WINDOW h = xvt_ctl_create(WC_HSCROLL, &inside, "", gMap->mWin, 0, 1001);
    const WINDOW v = xvt_ctl_create(WC_VSCROLL, &parked, "", gMap->mWin, 0, 1002);
    Check(h != NULL_WIN && v != NULL_WIN, "both scroll-bar controls are created");
    xvt_sbar_set_range(h, HVSCROLL, 0, 32767);
    xvt_sbar_set_proportion(h, HVSCROLL, 1000);
    xvt_sbar_set_pos(h, HVSCROLL, 5000);
    Settle();
    std::vector<GtkWidget*> added;
    for (GtkWidget* bar : AllScrollBars())
        if (std::find(before.begin(), before.end(), bar) == before.end())
            added.push_back(bar);
    Check(added.size() == 2, "two GTK bars for the controls (" + std::to_string(added.size()) + ")");
    GtkWidget* hb = BarOf(GTK_ORIENTATION_HORIZONTAL, added);
    GtkWidget* vb = BarOf(GTK_ORIENTATION_VERTICAL, added);
    if (!hb || !vb)
        return;
    Check(gtk_widget_is_visible(hb), "the control inside the map is shown");
    Check(!gtk_widget_is_visible(vb), "the control parked outside is hidden");
    GtkAdjustment* adj = gtk_range_get_adjustment(GTK_RANGE(hb));
    Check(gtk_adjustment_get_value(adj) == 5000 && gtk_adjustment_get_page_size(adj) == 1000 &&
              gtk_adjustment_get_upper(adj) == 32767,
          "the bar shows the control's position, thumb and range");
    // Placed at the control's rectangle in the container that lies over
    // the map's own area.
    GtkWidget* box = gtk_widget_get_parent(hb);
    int x = -1, y = -1, w = -1, hh = -1;
    GtkWidget* holder = gtk_widget_get_parent(box);
    if (holder && GTK_IS_FIXED(holder))
        gtk_container_child_get(GTK_CONTAINER(holder), box, "x", &x, "y", &y, nullptr);
    gtk_widget_get_size_request(box, &w, &hh);
    GtkWidget* layered = holder ? gtk_widget_get_parent(holder) : nullptr;
    Check(layered && GTK_IS_OVERLAY(layered), "the bar lies on the layer over the map's area");
    Check(w == 200 && hh == 16, "the bar has the control's size (" + std::to_string(w) + " x " + std::to_string(hh) + ")");
    Check(x == 10 && y == 200,
          "the bar lies at the control's place in the map (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    gScrolls.clear();
    gboolean handled = FALSE;
    g_signal_emit_by_name(hb, "change-value", GTK_SCROLL_JUMP, 1234.0, &handled);
    xvt_app_process_pending_events();
    Check(gScrolls == std::vector<std::string>{"c1001:" + std::to_string(SC_THUMB) + ":1234"},
          "moving the bar sends the map E_CONTROL of control 1001");
    const RCT shown{0, 280, 200, 296};
    xvt_vobj_move(v, &shown);
    Settle();
    Check(gtk_widget_is_visible(vb), "moved into the map, the parked control shows");
    xvt_vobj_destroy(h);
    xvt_vobj_destroy(v);
    Settle();
    Check(AllScrollBars().size() == before.size(), "destroyed controls leave no GTK bar");
}

void CheckRawInput();
void CheckSlider();
void CheckHookActs();
void CheckFontChooser();
void CheckTextWindow();
void CheckToolTip();

void CheckWindows()
{
    const WINDOW task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    Check(gMap && gMap->IsOpen() && gChart && gChart->IsOpen(), "both windows open");
    if (gFailures)
        return;
    RCT client{}, outer{};
    xvt_vobj_get_client_rect(task, &client);
    xvt_vobj_get_outer_rect(gMap->mWin, &outer);
    Check(xvt_vobj_get_parent(gMap->mWin) == task, "the map is a child of the task window");
    Check(outer.left >= client.left && outer.top >= client.top && outer.right <= client.right &&
              outer.bottom <= client.bottom,
          "the map lies in the task window's client area");

    int status = 0;
    Run({"xdotool", "search", "--name", "^ZLX map$"}, &status);
    Check(status != 0, "no window of the screen carries the map's title");
    const std::string ids = Run({"xdotool", "search", "--name", "^ZLX chart$"}, &status);
    Check(status == 0 && !ids.empty(), "the chart is a window of the screen with its title");
    if (ids.empty())
        return;
    const std::string id = ids.substr(0, ids.find('\n'));
    const std::string info = Run({"xwininfo", "-children", "-id", id});
    Check(info.find("Parent window id:") != std::string::npos && info.find("(the root window)") != std::string::npos,
          "the chart's parent is the root window");
    const std::string name = Run({"xprop", "-id", id, "WM_NAME"});
    Check(name.find("\"ZLX chart\"") != std::string::npos, "xprop names the chart: " + name);

    // A popup is answered before the call returns, so the command finds
    // the caller's state (the place for its dialog) still set.
    std::string error;
    os::StartProcess({"sh", "-c", "sleep 0.5; xdotool key Down Return; sleep 3; xdotool key Escape 2>/dev/null"}, {}, &error);
    MENU_ITEM items[2] = {{20206, const_cast<char*>("Zoom"), 0, MENU_FLAG_ENABLED, nullptr}, {}};
    gInPopup = 1;
    xvt_menu_popup(items, gMap->mWin, PNT{20, 20});
    xvt_app_process_pending_events();
    gInPopup = 0;
    Check(gCommandInPopup == 1, "the popup's command arrives while the caller's state holds (" +
                                    std::to_string(gCommandInPopup) + ")");

    CheckPanelScrollBar();
    CheckScrollControls();
    CheckSlider();
    CheckRawInput();
    CheckHookActs();
    CheckFontChooser();
    CheckTextWindow();
    CheckToolTip();

    // A press traps the pointer in the window until the release.
    GdkDisplay* display = gdk_display_get_default();
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
    xvt_win_trap_pointer(gMap->mWin);
    Check(gdk_display_device_is_grabbed(display, pointer), "a trap grabs the pointer");
    xvt_win_release_pointer();
    gdk_display_sync(display);
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
    Check(!gdk_display_device_is_grabbed(display, pointer), "the release ends the grab");
}

std::vector<kit::RawMsg> gRaw;

int RecordRaw(kit::RawMsg& msg, long*)
{
    if (msg.kind == kit::RawKind::MButtonDown || msg.kind == kit::RawKind::Wheel)
        gRaw.push_back(msg);
    return 1;
}

// xdotool presses the middle button and turns the wheel away from and
// towards the user over the map.
void CheckRawInput()
{
    kit::NATIVE_HOOK hook = &RecordRaw;
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, reinterpret_cast<long>(hook));
    int status = 0;
    const std::string task = Run({"xdotool", "search", "--name", "^ZOLVEX$"}, &status);
    const std::string id = task.substr(0, task.find('\n'));
    Run({"xdotool", "mousemove", "--sync", "--window", id, "750", "180", "click", "2", "click", "4", "click", "5"},
        &status);
    Check(status == 0, "xdotool moved the pointer over the map and clicked");
    gdk_display_sync(gdk_display_get_default());
    for (int round = 0; round < 50 && gRaw.size() < 3; ++round) {
        g_usleep(20000);
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
    }
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, 0);
    Check(gRaw.size() == 3, "the hook saw the middle button and two wheel turns (" + std::to_string(gRaw.size()) + ")");
    if (gRaw.size() != 3)
        return;
    Check(gRaw[0].kind == kit::RawKind::MButtonDown && gRaw[0].win == gMap->mWin, "the middle button in the map");
    Check(gRaw[1].delta == kit::WHEEL_NOTCH && gRaw[2].delta == -kit::WHEEL_NOTCH, "away from, then towards the user");
    Check(gRaw[1].win == gMap->mWin && gRaw[1].screen.h == gRaw[0].screen.h && gRaw[1].screen.v == gRaw[0].screen.v,
          "the wheel at the pointer over the map");
}

std::vector<kit::RawMsg> gSliderRaw;

int RecordSlider(kit::RawMsg& msg, long* result)
{
    if (msg.kind != kit::RawKind::VScroll)
        return 1;
    gSliderRaw.push_back(msg);
    *result = 1;
    return 0;
}

void FindScales(GtkWidget* widget, gpointer found)
{
    if (GTK_IS_SCALE(widget))
        static_cast<std::vector<GtkWidget*>*>(found)->push_back(widget);
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), FindScales, found);
}

std::vector<GtkWidget*> AllScales()
{
    std::vector<GtkWidget*> scales;
    GList* tops = gtk_window_list_toplevels();
    for (GList* t = tops; t; t = t->next)
        FindScales(GTK_WIDGET(t->data), &scales);
    g_list_free(tops);
    return scales;
}

// The visible pop-up window whose label shows `text`.
bool TipShown(const std::string& text)
{
    bool shown = false;
    GList* tops = gtk_window_list_toplevels();
    for (GList* t = tops; t; t = t->next) {
        GtkWidget* top = GTK_WIDGET(t->data);
        if (gtk_window_get_window_type(GTK_WINDOW(top)) != GTK_WINDOW_POPUP || !gtk_widget_get_visible(top))
            continue;
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(top));
        shown |= child && GTK_IS_LABEL(child) && text == gtk_label_get_text(GTK_LABEL(child));
    }
    g_list_free(tops);
    return shown;
}

// A slider control of the map is a real vertical scale over it that shows
// the kit's range and position; moving it reaches the hook as the map's
// raw scroll with the slider's code, new position and id, and its tip is a
// pop-up window with the text.
void CheckSlider()
{
    const RCT strip{0, 280, 250, 287};
    const WINDOW slider = xvt_ctl_create(WC_SLIDER, &strip, "", gMap->mWin, 0, 100);
    Check(slider != NULL_WIN, "the slider control is created");
    kit::SliderSetRange(slider, 0, 100);
    kit::SliderSetPos(slider, 36);
    Settle();
    const std::vector<GtkWidget*> scales = AllScales();
    Check(scales.size() == 1, "one GtkScale for the slider (" + std::to_string(scales.size()) + ")");
    if (scales.size() != 1) {
        xvt_vobj_destroy(slider);
        return;
    }
    GtkWidget* scale = scales[0];
    GtkAdjustment* adj = gtk_range_get_adjustment(GTK_RANGE(scale));
    Check(gtk_orientable_get_orientation(GTK_ORIENTABLE(scale)) == GTK_ORIENTATION_VERTICAL &&
              gtk_widget_is_visible(scale),
          "the scale is vertical and shown over the map");
    Check(gtk_adjustment_get_value(adj) == 36 && gtk_adjustment_get_upper(adj) == 100,
          "the scale shows the slider's position and range");
    kit::NATIVE_HOOK hook = &RecordSlider;
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, reinterpret_cast<long>(hook));
    gboolean handled = FALSE;
    g_signal_emit_by_name(scale, "change-value", GTK_SCROLL_STEP_FORWARD, 37.0, &handled);
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, 0);
    Check(gSliderRaw.size() == 1 && gSliderRaw[0].win == gMap->mWin && gSliderRaw[0].key == kit::SLIDER_LINE_DOWN &&
              gSliderRaw[0].delta == 37 && gSliderRaw[0].command == 100,
          "a step of the scale reaches the hook as the map's scroll");
    Check(gtk_adjustment_get_value(adj) == 37, "the scale shows the slider's new position");
    kit::SliderShowTip(slider, "1:648");
    Settle();
    Check(TipShown("1:648"), "the tip is a pop-up window with its text");
    kit::SliderCloseTip(slider);
    Settle();
    Check(!TipShown("1:648"), "the closed tip is hidden");
    xvt_vobj_destroy(slider);
    Settle();
    Check(AllScales().empty(), "the destroyed slider leaves no scale");
}

// Runs the pending GTK events until `done` holds or a second passed.
template <class Done>
void SettleUntil(Done done)
{
    gdk_display_sync(gdk_display_get_default());
    for (int round = 0; round < 50 && !done(); ++round) {
        g_usleep(20000);
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
    }
}

// The program's own hook acts on what xdotool does: the middle button in
// the graphic window (the map stands for it) switches to the panning mode
// 135 and reaches the window as a press of the primary button, the
// release ends the mode; the wheel over the legend, which has a vertical
// bar, scrolls it a line up, then a line down.
void CheckHookActs()
{
    for (int mode : {0, 135})
        gModes.OpModes[size_t(mode)] = std::make_unique<COpMode>(0, 0, 0, 0, 0, 0, 0, 0);
    SetOpMode(0);
    auto netz = std::make_unique<CNetzManager>();
    netz->mIsOpen = 1;
    gNetzMngr = netz.get();
    gApplWin.GrafWin = gMap->mWin;
    InstallNativeMsgHook();
    ResetNativeMsgHookState();
    gButtons.clear();
    gScrolls.clear();
    int status = 0;
    const std::string task = Run({"xdotool", "search", "--name", "^ZOLVEX$"}, &status);
    const std::string id = task.substr(0, task.find('\n'));
    Run({"xdotool", "mousemove", "--sync", "--window", id, "750", "180", "mousedown", "2"}, &status);
    SettleUntil([] { return gModes.CurOpMode == 135; });
    Check(gModes.CurOpMode == 135, "the middle button in the graphic window starts mode 135");
    Check(gButtons == std::vector<std::string>{"d" + std::to_string(MOUSE_BUTTON_PRIMARY)},
          "the window got one press of the primary button, the middle one was consumed");
    Run({"xdotool", "mouseup", "2"}, &status);
    SettleUntil([] { return gModes.CurOpMode == 0; });
    Check(gModes.CurOpMode == 0, "the release ends the panning mode");
    Run({"xdotool", "mousemove", "--sync", "--window", id, "750", "430", "click", "4", "click", "5"}, &status);
    SettleUntil([] { return gScrolls.size() >= 2; });
    const std::vector<std::string> lines{"v" + std::to_string(SC_LINE_UP), "v" + std::to_string(SC_LINE_DOWN)};
    Check(gScrolls.size() >= 2 && std::vector<std::string>(gScrolls.begin(), gScrolls.begin() + 2) == lines,
          "the wheel scrolls the legend a line up, then down (" + std::to_string(gScrolls.size()) + " events)");
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, 0);
    gApplWin.GrafWin = NULL_WIN;
    gNetzMngr = nullptr;
    DeleteOpModes();
}

// xdotool finds the chooser by its title and accepts it with Return: the
// font comes back as it went in.
void CheckFontChooser()
{
    std::string error;
    os::StartProcess({"sh", "-c",
                      "id=$(xdotool search --sync --name '^ZLX font$' | head -n 1); echo shown >\"$0\"; "
                      "sleep 0.5; xdotool windowfocus --sync \"$id\" key Return",
                      gFontMark},
                     {}, &error);
    kit::FontChoice choice;
    choice.family = "DejaVu Sans";
    choice.tenths = 140;
    choice.bold = true;
    const int answer = kit::ChooseFontNative(gMap->mWin, "ZLX font", choice);
    Check(answer == 1, "the chooser was accepted (" + std::to_string(answer) + ")");
    Check(choice.family == "DejaVu Sans" && choice.tenths == 140 && choice.bold && !choice.italic,
          "it gives back the font it started from (" + choice.family + ", " + std::to_string(choice.tenths) + ")");
    Check(access(gFontMark.c_str(), F_OK) == 0, "xdotool found the chooser by its title");
}

// A text window on a file is a window of the screen titled by the path;
// a key typed there goes into the text and marks it as changed, and the
// text is drawn.
// A tooltip is a visible pop-up window with the hint's text, and a closed
// one is gone.
void CheckToolTip()
{
    DrawHint(PNT{40, 40}, "Knoten K1\nDruck 3.2 bar", nullptr, 1);
    Settle();
    GtkWidget* tip = kit::detail::ShownGtkToolTip();
    Check(tip && gtk_window_get_window_type(GTK_WINDOW(tip)) == GTK_WINDOW_POPUP && gtk_widget_get_visible(tip),
          "a tooltip is a visible pop-up window");
    GtkWidget* label = tip ? gtk_bin_get_child(GTK_BIN(tip)) : nullptr;
    Check(label && GTK_IS_LABEL(label) && std::string(gtk_label_get_text(GTK_LABEL(label))) == "Knoten K1\nDruck 3.2 bar",
          "the tooltip shows the hint's text");
    CloseHintWindow();
    Check(kit::detail::ShownGtkToolTip() == nullptr, "a closed tooltip is destroyed");
}

void CheckTextWindow()
{
    char dir[] = "/tmp/zlx_text_XXXXXX";
    if (!mkdtemp(dir)) {
        Check(false, "a directory for the text file");
        return;
    }
    const std::string path = std::string(dir) + "/note.txt";
    if (std::FILE* f = std::fopen(path.c_str(), "w")) {
        std::fputs("abc\n", f);
        std::fclose(f);
    }
    Check(OpenTextFileWin("note.txt", dir, 0, 1, 1) == 0, "the text window opens on the file");
    auto* text = dynamic_cast<CTextWin*>(gSubWinMgr.GetSub(TEXTWIN));
    if (!text) {
        Check(false, "the text window is there");
        return;
    }
    Settle();
    int status = 0;
    const std::string ids = Run({"xdotool", "search", "--sync", "--name", "^" + path + "$"}, &status);
    const std::string id = ids.substr(0, ids.find('\n'));
    Check(status == 0 && !id.empty(), "the text window is a window of the screen titled by its path");
    Run({"xdotool", "windowfocus", "--sync", id, "key", "x"}, &status);
    for (int i = 0; i < 50 && !text->IsModified(); ++i) {
        Settle();
        usleep(20000);
    }
    char line[64] = {};
    text->GetLineText(0, 0, line, sizeof line);
    Check(std::string(line) == "xabc", std::string("the typed key went into the text (") + line + ")");
    const std::string name = Run({"xprop", "-id", id, "WM_NAME"});
    Check(name.find(path + "*") != std::string::npos, "the changed text is marked in the title: " + name);
    int dark = 0;
    const RCT view = xvt_tx_get_rect(text->Tx());
    for (int y = view.top; y < view.top + xvt_tx_get_line_height(text->Tx()); ++y)
        for (int x = view.left; x < view.left + 60; ++x)
            dark += (kit::GetPixel(text->mWin, x, y) & COLOR_RGB_MASK) < 0x808080 ? 1 : 0;
    Check(dark > 10, "the line is drawn (" + std::to_string(dark) + " dark pixels)");
    gSubWinMgr.CloseSubs(TEXTWIN, 1);
    std::remove(path.c_str());
    rmdir(dir);
}

long TaskHandler(WINDOW win, EVENT* ev)
{
    if (ev->type == E_CREATE) {
        gMap = OpenWin(MAPWIN, W_DOC, 3, "ZLX map", {40, 600, 300, 900});
        gChart = OpenWin(OPTICHARTWIN, W_DOC, 131, "ZLX chart", {100, 100, 400, 500});
        gLegend = OpenWin(LEGENDWIN, W_DOC, 11, "ZLX legend", {320, 600, 500, 900});
        xvt_timer_create(win, 1500);
    } else if (ev->type == E_TIMER) {
        CheckWindows();
        gSubWinMgr.DeleteAll();
        xvt_app_destroy();
    }
    return 0;
}

} // namespace

int main()
{
    for (const char* tool : {"xdotool", "xwininfo", "xprop"})
        if (!zlxtest::HaveProgram(tool)) {
            std::printf("%s is not installed\n", tool);
            return zlxtest::InCI() ? 1 : 77;
        }
    if (!kit::UseGtkBackend()) {
        std::printf("no X display (run under Xvfb)\n");
        return 77;
    }
    char mark[] = "/tmp/zlx_font_XXXXXX";
    const int fd = mkstemp(mark);
    if (fd >= 0)
        close(fd);
    std::remove(mark);
    gFontMark = mark;
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    if (!xvt_app_create(0, nullptr, 0, &TaskHandler, &config))
        return 1;
    std::remove(gFontMark.c_str());
    std::printf("%d failed checks\n", gFailures);
    return gFailures == 0 ? 0 : 1;
}
