// Inside the kit: the window objects, the application state and the backend
// interface through which the GTK backend follows what the core does.
// Only the kit's own sources (and its GTK backend) include this header.
#pragma once

#include "platform/kit/FontMap.h"
#include "platform/kit/KitTypes.h"

#include <cairo.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kit {
struct Picture;
}

namespace kit::detail {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct DrawState {
    CPEN pen;
    CBRUSH brush;
    COLOR fore = COLOR_BLACK;
    COLOR back = COLOR_WHITE;
    DRAW_MODE mode = M_COPY;
    std::optional<RCT> clip;
    std::string family = "helvetica";
    long size = 10;
    XVT_FONT_STYLE_MASK style = XVT_FS_NONE;
    int dpi = 0;  // text resolution of print windows; 0: the screen's
};

// Date-picker controls: the chosen date (year, month 1..12, day) or none,
// and the display format ("ddd dd.MM.yyyy" style).
struct DatePickerState {
    int year = 0;
    int month = 0;
    int day = 0;
    bool valid = false;
    std::string format;
    // Receives the control's notifications (the dialog and the control's
    // id); none: the notifications go nowhere.
    long (*notify)(WINDOW dialog, int ctlId) = nullptr;
};

// One item of a window's menu tree as the kit keeps it (Menu.h has the
// program's form, MENU_ITEM).
struct MenuNode {
    int tag = 0;
    std::string text;          // Windows-1252, without '~'
    int mnemonic = 0;          // 0: none
    unsigned flags = 0;        // MENU_ITEM flags
    std::vector<MenuNode> children;
    // The pictures shown beside the item when it is not checked and when
    // it is (SetMenuItemBitmaps); none: the usual check mark.
    std::shared_ptr<const Picture> bitmapUnchecked;
    std::shared_ptr<const Picture> bitmapChecked;
};

struct WinObj {
    WINDOW handle = NULL_WIN;
    WIN_TYPE kind = W_DOC;
    WINDOW parent = NULL_WIN;
    bool topLevel = false;
    RCT client{};  // client rectangle in the parent's coordinates
    RCT outer{};   // outer rectangle in the parent's coordinates
    std::string title;
    bool visible = true;
    bool enabled = true;
    long data = 0;
    long flags = 0;
    long mask = EM_ALL;
    int ctlId = 0;                // controls: the id the program knows them by; 0 = none
    int resNo = 0;                // dialogs made from a template: its number; 0 = none
    long textLimit = 0;           // edit controls: most characters typed in, 0 = none
    bool rightAligned = false;    // static texts and edit fields: text at the right edge
    int tabStop = 0;              // static texts: the stops of tabs in layout pixels, 0 = the default
    bool masked = false;          // edit fields: what is typed shows as dots (a password)
    bool listKeys = false;        // edit fields and list boxes of a proposal list: Up, Down, Enter, Escape go to the dialog
    double opacity = 1.0;         // top-level windows: 0 transparent .. 1 opaque
    bool placed = false;          // moved by the program: a modeless dialog keeps that place
    std::optional<DatePickerState> datePicker; // date-picker controls: made on first use
    std::map<int, COLOR> colors;  // controls: colours by component (CtlColors.h)
    std::optional<KitFont> font;  // controls: their own font (CtlFont.h)
    int cursor = CURSOR_ARROW;
    EVENT_HANDLER handler = nullptr;
    DrawState draw;
    std::vector<MenuNode> menu;   // the menu bar's popups; empty: no menu
    SurfacePtr surface;           // the window's image, made on first use
    SurfacePtr recording;         // the picture being recorded, or none
    RCT recordRect{};             // the rectangle it is recorded over
    std::optional<RCT> dirty;     // area waiting for E_UPDATE
    bool destroying = false;
    // Place among its siblings: the higher one lies on top (a window made
    // or raised later covers the ones before it).
    uint64_t stackOrder = 0;

    int32_t Width() const { return client.right - client.left; }
    int32_t Height() const { return client.bottom - client.top; }
};

// What a backend adds to the headless core. The defaults are the headless
// behaviour: nothing to show, the fake clock, the in-memory clipboard.
class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* Name() const { return "headless"; }
    // Screen size for the screen window.
    virtual RCT ScreenRect() const { return {0, 0, 1024, 1280}; }
    // Runs the loop until Quit (GTK); headless returns at once.
    virtual void RunLoop() {}
    virtual void Quit() {}
    // Work was posted to the queue (maybe from another thread).
    virtual void Wake() {}
    virtual void WindowCreated(WinObj&) {}
    virtual void WindowDestroyed(WinObj&) {}
    virtual void WindowChanged(WinObj&) {}  // title, rectangle or visibility
    // An area needs E_UPDATE; returns true when the backend will paint it
    // itself (GTK draw handler), false to queue the update headless.
    virtual bool Invalidate(WinObj&) { return false; }
    // The window's image changed in `area`; a visible backend shows it.
    virtual void ImageChanged(WinObj&, const RCT& /*area*/) {}
    // Real timers; false means the core's fake clock drives them.
    virtual bool StartTimer(long /*id*/, long /*ms*/) { return false; }
    virtual void StopTimer(long /*id*/) {}
    virtual long long Now() const { return -1; }  // -1: use the fake clock
    virtual void Beep() {}
    // Runs the native events that are waiting (GTK input, redraws).
    virtual void PumpNative() {}
    // Whether native key or mouse-button input waits; and running the
    // waiting native events with the input of window `only` (and its
    // controls) passed on and all other input dropped.
    virtual bool NativeInputPending() { return false; }
    virtual void PumpNativeOnly(WinObj& /*only*/) {}
    // Desktop clipboard; without one the in-memory clipboard serves.
    virtual bool HasDesktopClipboard() const { return false; }
    virtual void ClipboardPut(const std::map<std::string, std::string>& /*formats*/) {}
    virtual std::optional<std::string> ClipboardGet(std::string_view /*format*/) { return std::nullopt; }
    virtual bool ClipboardHas(std::string_view /*format*/) { return false; }
    // Dialog controls: the program changed a control's check state, lines
    // or selection (title, place, visibility and enabling come through
    // WindowChanged); the program gave a control the keyboard focus.
    virtual void ControlChanged(WinObj&) {}
    virtual void ControlFocused(WinObj&) {}
    // A modal dialog is set up: a GUI backend runs it until it is
    // destroyed. Headless it returns at once and the caller (a test script,
    // the unattended rule) answers the dialog.
    virtual void RunModal(WinObj&) {}
    // Whether the backend tells the program itself that a modal dialog
    // waits for input, once its window is shown (AnnounceModalIdle); else
    // the wait is announced before RunModal.
    virtual bool AnnouncesModalIdle() const { return false; }
    // Menus: the window's tree was replaced, or one item's title, enabled
    // or checked state changed. A popup at `where` (client pixels) whose
    // choice comes back as E_COMMAND; false leaves it pending for the
    // headless answer (kit::AnswerPopupMenu).
    virtual void MenuChanged(WinObj&) {}
    virtual void MenuItemChanged(WinObj&, const MenuNode&) {}
    virtual bool PopupMenu(WinObj&, const std::vector<MenuNode>& /*items*/, PNT /*where*/) { return false; }
};

// Selects the backend for the next xvt_app_create (not while one runs).
void InstallBackend(std::unique_ptr<Backend> backend);
Backend& TheBackend();

// Window registry (GUI thread only).
WinObj& Register(std::unique_ptr<WinObj> w);
void Unregister(WINDOW win);
WinObj* Find(WINDOW win);
WINDOW ScreenWindow();
WINDOW TaskWindow();
// The fixed metrics of the headless backend (attributes 200-507), 0 for others.
long DefaultMetric(ATTR_NUM attr);
std::vector<WINDOW> Children(WINDOW win);
// Every registered window, in the order the windows were made.
std::vector<WINDOW> AllWindows();
// Puts the window on top of its siblings.
void BringToTop(WinObj& w);

// Delivers an event now, honouring the mask; 0 when gone or masked.
long Dispatch(WINDOW win, EVENT& event);
// Queues an event or a job for the GUI thread (any thread).
void PostEvent(WINDOW win, const EVENT& event);
void PostJob(std::function<void()> job);
// Queues a paint of the window's dirty area.
void PostPaint(WINDOW win);
// Runs the queued items until the queue is empty.
void RunQueue();

// Resizes a window's client area (keeping its origin), sends E_SIZE and
// invalidates it. Used by xvt_vobj_move, size injection and the GTK backend.
void ResizeClient(WinObj& w, int32_t width, int32_t height);
// The user moved a window's client area to (left, top) in its parent's
// coordinates: the kit takes the place (keeping the size) and, when it
// changed, tells the native hook with a Moved message.
void MovedByUser(WinObj& w, int32_t left, int32_t top);
// Sends E_UPDATE for the pending dirty area now (nothing when none).
void PaintNow(WinObj& w);
// The window's image (white at first; resized with the window).
cairo_surface_t* Surface(WinObj& w);

// Drawing target: the live window, or null.
WinObj* DrawTarget(WINDOW win);
// Draws one layer (a fill, a stroke or text) with `draw`, which builds and
// paints on the context it gets: in copy mode with `pattern` (or `color`
// when null) as source on the window's image (or into the picture it
// records), in XOR mode onto a mask whose
// covered pixels are then XORed with `color`. Honours the clip.
void DrawLayer(WinObj& w, COLOR color, cairo_pattern_t* pattern, const std::function<void(cairo_t*)>& draw);

// Timers: stop those of a window; fire one tick (GTK timers call this).
void StopWindowTimers(WINDOW win);
void FireTimer(long id);
void StopAllTimers();

// Clipboard state reset when the application ends.
void ResetClipboard();

} // namespace kit::detail
