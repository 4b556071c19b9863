// The modeless status window of long work: a status line, the percentage
// and its bar, the elapsed and the remaining time, a busy animation, an
// optional Cancel button and, expanded, the messages collected so far.
// Dialog 601 holds the compact and expanded layouts, dialog 602 the
// persistent one of the watch-folder status. The window lives on the GUI
// thread only; while the work runs there it pumps the events at bounded
// intervals and tells the work whether the user cancelled.
#pragma once

#include "platform/kit/BmpPicture.h"
#include "platform/kit/KitTypes.h"
#include "SOURCE/dialogs/StatusWindowEntry.h"

#include <memory>
#include <string>
#include <vector>

inline constexpr int STATUS_DLG_RES = 601;
inline constexpr int STATUS_DLG_PERSISTENT_RES = 602;
// Controls of dialogs 601 and 602.
inline constexpr int STATUS_CTL_CANCEL = 2;
inline constexpr int STATUS_CTL_LINE = 10;
inline constexpr int STATUS_CTL_PERCENT = 11;
inline constexpr int STATUS_CTL_ELAPSED = 12;
inline constexpr int STATUS_CTL_BAR = 13;
inline constexpr int STATUS_CTL_REMAINING = 14;
inline constexpr int STATUS_CTL_MESSAGES = 50;
inline constexpr int STATUS_CTL_NATIVE_BAR = 210;
inline constexpr int STATUS_CTL_EXPAND = 501;
inline constexpr int STATUS_CTL_LAST_MSG = 510;
inline constexpr int STATUS_CTL_MSG_COUNT = 511;
inline constexpr int STATUS_CTL_ANIMATION = 9001;
// The event mask and cursor of the other windows while a cancellable
// window is open.
inline constexpr long STATUS_RESTRICTED_MASK = 0x2001D;
inline constexpr int STATUS_BUSY_CURSOR = 4;
// The pump interval without waiting input, the animation frame interval
// and the interval of the minimised task title (ms).
inline constexpr long long STATUS_PUMP_MS = 5000;
inline constexpr long long STATUS_FRAME_MS = 250;
inline constexpr long long STATUS_TITLE_MS = 500;
// Elapsed counting time after which the remaining time is forecast (ms).
inline constexpr long long STATUS_FORECAST_MS = 20000;

class CStatusWindow {
public:
    CStatusWindow() = default;
    ~CStatusWindow();
    CStatusWindow(const CStatusWindow&) = delete;
    CStatusWindow& operator=(const CStatusWindow&) = delete;

    // Opens dialog 601 (602 in the persistent layout) titled by the printf
    // format; 0, or -1 off the GUI thread ("isMainThread()") or when the
    // dialog cannot be made ("Unable to create Dialog!").
    int Open(int cancelMode, int maximum, int placement, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    // Open with the layout (0 compact, 1 expanded, 2 persistent) and the
    // shell's extra value.
    int OpenEx(int cancelMode, int maximum, int placement, int layout, int extra, const char* format, ...)
        __attribute__((format(printf, 7, 8)));
    // One progress step with an already formatted text: `every` > 0 shows
    // only every n-th step from 2 on, `showCount` appends " (%ld/%ld)".
    // Gives the cancel flag. Without a dialog the line is still kept, as
    // work that runs before (or without) its window reads it back.
    int ShowProgress(long every, int showCount, long current, long total, const char* text);
    // Closes the dialog (GUI thread only) and gives the other windows
    // their events back.
    int Close();
    // Paints the bar; `full` repaints the background as well.
    void DrawProgress(int full);
    // Refreshes the window and pumps the events when due or forced.
    void DoEvents(int force);
    static long EventHandler(WINDOW win, EVENT* ev);

    // The Cancel button, for callers that have no dialog.
    void PressCancel() { mCancel = 1; }

    WINDOW mDlgWin = NULL_WIN;
    std::string mTitle;
    std::string mStatusLine;
    int mMaximum = 0;
    int mBasePos = 0;
    int mPercent = -1;
    int mCancel = 0;
    int mCancelMode = 0;
    int mPlacement = 0;
    int mLayout = 0;
    long long mWinStart = 0;
    long long mCountStart = 0;
    double mRemaining = 0;
    RCT mCurRect{};
    RCT mInitRect{};
    int mNoAnimation = 0;
    // Esc presses Cancel (a window that can be cancelled and keeps the
    // keyboard, as the watch folders' one).
    int mEscCancels = 0;
    int mExtra = 0;
    std::vector<std::string> mMessages;
    int mMsgCount[3] = {};
    // The classified messages of the persistent layout: bit 0 of mListOnly
    // lists texts only (with "$REOR"), the answer of a fallback dialog, the
    // class whose result is shown (0 while running), the result's text
    // colour, and the entries. The owner given at opening is mCancelMode.
    int mListOnly = 0;
    int mAnswered = 0;
    int mShownClass = 0;
    unsigned mResultColor = 0;
    std::vector<CExtStatusEntry> mExtStatusEntrys;

    // The last status line, and the current and total of the last step.
    const std::string& Text() const { return mStatusLine; }
    long Position() const { return mPosition; }
    long Total() const { return mTotal; }

private:
    int OpenFormatted(int cancelMode, int maximum, int placement, std::string title);
    void SetStatusLine(const char* text, int showCount, long current, long total);
    void ForecastRemaining(long current);
    void ShowTaskTitle();
    void Animate();
    void Update(WINDOW win, bool full);
    void Create(WINDOW win);
    void MoveAside(WINDOW win);
    void ToggleExpanded();
    void ToggleWatchBox(WINDOW win, int id);
    void PaintBar(WINDOW bar, bool full);
    void CloseByUser();
    long ResizePersistent(WINDOW win);

    long mPosition = 0;
    long mTotal = 0;
};

// Closes the global status window at the end of a scope unless it is the
// persistent one, when armed.
class CStatusWinCloser {
public:
    explicit CStatusWinCloser(bool armed = true) : mArmed(armed) {}
    ~CStatusWinCloser();
    CStatusWinCloser(const CStatusWinCloser&) = delete;
    CStatusWinCloser& operator=(const CStatusWinCloser&) = delete;
    void Arm(bool armed) { mArmed = armed; }

private:
    bool mArmed;
};

// The busy animation's state shared by all status windows.
struct StatusAnimation {
    int Frame = 0;        // 1 .. 43 once started
    int Pause = 0;
    int Repeat = 0;
    long long LastFrame = -1000000;
    long long LastPump = 0;
    long long LastTitle = -1000000;
    bool TracePumps = false;  // trace the pumps that a timeout made
};
extern StatusAnimation gStatusAnimation;

// The next frame after `frame` with the pause and repeat counters: frames
// 1 to 26 twice with a pause after each pass, 30 to 38 six times, then 39
// to 43 (after 43 it starts at 1 again).
int NextStatusFrame(StatusAnimation& anim);

// The colour of the done part while the percentage is unknown, after
// `ms` since the window opened.
COLOR StatusTimeColor(long long ms);
// The colour of background band k (0 .. 19).
COLOR StatusBandColor(int k);
inline constexpr COLOR STATUS_DONE_COLOR = (15u << 16) | (42u << 8) | 115u;

// Icon `no` of the language bundle's icon folder (<stem>/icons/<no>.png),
// read once; null when missing. The busy animation shows 1001 .. 1043,
// the persistent layout 1800 .. 1803 beside its check boxes.
std::shared_ptr<const kit::Picture> StatusIcon(int no);
// Shows icon `no` in icon control `id` of the dialog.
void ShowStatusIcon(WINDOW dlg, int id, int no);
inline constexpr int STATUS_FIRST_FRAME_ICON = 1000;
inline constexpr int STATUS_WATCH_ICON_OFF = 1800;
// The icon controls left of the check boxes 20 .. 22 of the persistent
// layout (box id + 10).
inline constexpr int STATUS_CTL_WATCH_ICON_FIRST = 30;

// Runs the program's status-window tasks that need the shell, installed
// by the shell; unset members are skipped.
struct StatusWindowHooks {
    // Whether the calculation or a time-dependent simulation runs.
    bool (*CalcRunning)() = nullptr;
    // Whether a drawing export (DXF, PDF) is drawing.
    bool (*ExportDrawing)() = nullptr;
    // Sets the task window's title (null: the program's own title back).
    void (*TaskTitle)(const char* title) = nullptr;
    // The global status window was closed by its close box.
    void (*CloseGlobal)() = nullptr;
    // The three watch-folder display flags behind the check boxes 20 to 22
    // of the persistent layout (index 0 .. 2), and setting one, which
    // refreshes the message list.
    int (*WatchDisplayFlag)(int index) = nullptr;
    void (*SetWatchDisplayFlag)(int index, int on) = nullptr;
    // The shell's click handler of the persistent layout's message list
    // (control 50), given the dialog and its control event.
    void (*MessageListClick)(WINDOW dlg, EVENT* ev) = nullptr;
};
// Hands a click in the message list (control 50) of the global status
// window in the persistent layout to the shell's handler unless the
// application is busy; 1 when handed on, else 0.
int RouteStatusListClick(WINDOW win, EVENT* ev);
// The check boxes of the persistent layout.
inline constexpr int STATUS_CTL_WATCH_FIRST = 20;
inline constexpr int STATUS_CTL_WATCH_LAST = 22;
void SetStatusWindowHooks(const StatusWindowHooks& hooks);
const StatusWindowHooks& CurrentStatusWindowHooks();
