// Classified messages: counted and listed by the persistent status window,
// shown as its overall result and kept in Status.log; without that window
// written to the current log or asked.
#include "SOURCE/shell/StatusMessages.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/ApplStart.h"
#include "SOURCE/shell/MessageRows.h"
#include "SOURCE/shell/StatusLog.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

std::atomic<int> gMaxMsgClass{0};

namespace {

constexpr int kMessageSize = 512;
constexpr int kCtlOk = 1;
constexpr int kCtlResult = 51;
constexpr int kCtlFilterFirst = 20;
constexpr int kCtlHiddenAtEnd = 210;
constexpr int kProgressCtls[] = {10, 11, 12, 14};
constexpr int kCounterTexts[] = {800, 801, 802};
constexpr int kLogTypeAlone = 4;
constexpr const char* kListOnlySuffix = "$REOR";

// Set while Status.log is read back, so that showing it does not write it.
bool sgReadingLog = false;

std::string Text(int id)
{
    char buf[kMessageSize];
    return LoadResString(id, buf, sizeof buf);
}

// Formats into 512 characters, skips leading blanks and line ends, drops
// trailing line ends and compresses the blanks.
std::string TidyMessage(const char* format, va_list args)
{
    char buf[kMessageSize];
    std::vsnprintf(buf, sizeof buf, format ? format : "", args);
    const char* start = buf + std::strspn(buf, " \t\r\n");
    std::string text(start);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    std::vector<char> work(text.begin(), text.end());
    work.push_back('\0');
    CompressBlanks(work.data(), 1);
    return work.data();
}

bool IsBlank(const std::string& text)
{
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

void RaiseMaxClass(int cls)
{
    int seen = gMaxMsgClass.load();
    while (cls > seen && !gMaxMsgClass.compare_exchange_weak(seen, cls)) {
    }
}

int ClassIndex(int cls)
{
    switch (cls) {
    case STATUS_INFO: return 0;
    case STATUS_WARNING: return 1;
    case STATUS_ERROR: return 2;
    default: return -1;
    }
}

WINDOW Ctl(const CStatusWindow* window, int id)
{
    return window && window->mDlgWin != NULL_WIN ? xvt_win_get_ctl(window->mDlgWin, id) : NULL_WIN;
}

void ShowCtl(const CStatusWindow* window, int id, bool visible)
{
    if (const WINDOW ctl = Ctl(window, id); ctl != NULL_WIN)
        xvt_vobj_set_visible(ctl, visible);
}

void SetCtlTitle(const CStatusWindow* window, int id, const std::string& text)
{
    if (const WINDOW ctl = Ctl(window, id); ctl != NULL_WIN)
        xvt_vobj_set_title(ctl, text.c_str());
}

void SetCounterLabel(CStatusWindow* window, int k)
{
    char label[kMessageSize];
    std::snprintf(label, sizeof label, "%d %s", window->mMsgCount[k], Text(kCounterTexts[k]).c_str());
    SetCtlTitle(window, kCtlFilterFirst + k, label);
}

// Whether the class's filter box is on; a window without the box lists all.
bool FilterOn(const CStatusWindow* window, int k)
{
    const WINDOW box = Ctl(window, kCtlFilterFirst + k);
    return box == NULL_WIN || xvt_ctl_is_checked(box);
}

// Counts a message of cls; gives whether its filter is on.
bool CountClass(CStatusWindow* window, int cls)
{
    const int k = ClassIndex(cls);
    if (k < 0) {
        InternalError("Invalid Log2MsgClass case", cls, __FILE__, __LINE__);
        return false;
    }
    ++window->mMsgCount[k];
    SetCounterLabel(window, k);
    if (const WINDOW box = Ctl(window, kCtlFilterFirst + k); box != NULL_WIN && window->mMsgCount[k] == 1)
        xvt_vobj_set_enabled(box, true);
    return FilterOn(window, k);
}

// The message's row: owner-drawn, carrying the message's index.
void AddRow(CStatusWindow* window, const std::string& text, size_t index)
{
    if (const WINDOW list = Ctl(window, STATUS_CTL_MESSAGES); list != NULL_WIN)
        (void)AddMessageRow(list, text.c_str(), int(index));
}

// One line of the current log; when none is current and no calculation
// log is open, log type 4 takes the line alone.
void WriteToLog(int cls, const std::string& text)
{
    if (gCurLog || gCalcLog) {
        CurLogPrintf(cls, "%s\n", text.c_str());
        return;
    }
    CLogFile alone(kLogTypeAlone, 0, LOGF_APPEND | LOGF_EMPTYHEADER | LOGF_NOFOOTER);
    alone.Printf(cls, "%s\n", text.c_str());
}

// The message without a persistent window: information only into the log;
// a warning or error is asked when no network is open, else logged. 1 when
// the question was answered with other than its first button.
int Fallback(int cls, int logType, const std::string& text)
{
    TraceMsg(0, "StatusLog2Msg(0x%x, %d): %s\n", unsigned(cls), logType, text.c_str());
    if (cls == STATUS_INFO) {
        CurLogPrintf(cls, "%s\n", text.c_str());
        return 0;
    }
    if (IsBlank(text))
        return 0;
    if (IsNetworkOpen()) {
        WriteToLog(cls, text);
        return 0;
    }
    const std::string showLog = logType != 0 ? Text(2888) : std::string();
    const int answer = Ask4Dlog(gButtonTexts.Ok, gButtonTexts.Cancel, logType != 0 ? showLog.c_str() : nullptr,
                                nullptr, "%s", text.c_str());
    if (answer == 2) {
        FlushCurLogs();
        ShowLogType(logType);
    }
    return answer != 0 ? 1 : 0;
}

int AddEntry(CStatusWindow* window, int cls, int logType, std::string text)
{
    if (window->mLayout != 2) {
        window->mAnswered |= Fallback(cls, logType, text);
        return window->mAnswered;
    }
    if (IsBlank(text))
        return window->mAnswered;
    if (cls == STATUS_WARNING || cls == STATUS_ERROR)
        CurLogPrintf(cls, "\n%s\n\n", text.c_str());
    if (window->mListOnly & 1)
        text += kListOnlySuffix;
    const long pos = logType != 0 ? LogFilePos(logType) : 0;
    window->mExtStatusEntrys.push_back({cls, logType, pos, text});
    RaiseMaxClass(cls);
    if (CountClass(window, cls))
        AddRow(window, text, window->mExtStatusEntrys.size() - 1);
    return window->mAnswered;
}

void ShowProgressCtls(const CStatusWindow* window, bool visible)
{
    for (const int id : kProgressCtls)
        ShowCtl(window, id, visible);
}

struct ResultLook {
    int TextId;
    unsigned Color;
    int Icon;
};

ResultLook LookOf(int cls, int textId)
{
    if (cls == STATUS_WARNING)
        return {textId ? textId + 1 : 1346, 0x7000000u, 1802};
    if (cls == STATUS_ERROR)
        return {textId ? textId + 2 : 1309, 0x1FF0000u, 1803};
    return {textId ? textId : 3813, 0x7000000u, 1801};
}

} // namespace

int StatusLog2Msg(int cls, int logType, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = TidyMessage(format, args);
    va_end(args);
    RaiseMaxClass(cls);
    CStatusWindow* window = IsApplThread() ? gStatusWindow : nullptr;
    if (!window) {
        if (Fallback(cls, logType, text) == 0)
            return 0;
        if (IsApplThread() && gStatusWindow)
            gStatusWindow->mAnswered = 1;
        return 1;
    }
    if (IsBlank(text))
        return window->mAnswered;
    return AddEntry(window, cls, logType, std::move(text));
}

int ExtStatusAdd(CStatusWindow* window, int cls, int logType, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = TidyMessage(format, args);
    va_end(args);
    if (!window)
        return Fallback(cls, logType, text);
    return AddEntry(window, cls, logType, std::move(text));
}

void ExtStatusReset(CStatusWindow* window)
{
    if (!window || window->mLayout != 2)
        return;
    if (const WINDOW list = Ctl(window, STATUS_CTL_MESSAGES); list != NULL_WIN)
        xvt_list_clear(list);
    window->mExtStatusEntrys.clear();
    SetCtlTitle(window, kCtlOk, Text(227));
    SetCtlTitle(window, STATUS_CTL_CANCEL, Text(214));
    ShowCtl(window, kCtlResult, false);
    ShowCtl(window, kCtlOk, false);
    ShowProgressCtls(window, true);
    ShowCtl(window, STATUS_CTL_CANCEL, true);
    gMaxMsgClass = 0;
    window->mShownClass = 0;
    window->mAnswered = 0;
    for (int k = 0; k < 3; ++k) {
        window->mMsgCount[k] = 0;
        SetCounterLabel(window, k);
        if (const WINDOW box = Ctl(window, kCtlFilterFirst + k); box != NULL_WIN)
            xvt_vobj_set_enabled(box, false);
    }
    if (window->mDlgWin != NULL_WIN)
        ShowStatusIcon(window->mDlgWin, STATUS_CTL_ANIMATION, 10);
}

int ExtStatusRefill(CStatusWindow* window, int resetCounters)
{
    if (!window)
        return -1;
    const WINDOW list = Ctl(window, STATUS_CTL_MESSAGES);
    if (list != NULL_WIN) {
        xvt_list_suspend(list);
        xvt_list_clear(list);
    }
    if (resetCounters)
        std::fill(std::begin(window->mMsgCount), std::end(window->mMsgCount), 0);
    int result = 0;
    for (size_t index = 0; index < window->mExtStatusEntrys.size(); ++index) {
        const CExtStatusEntry& entry = window->mExtStatusEntrys[index];
        const int k = ClassIndex(entry.Class);
        if (k < 0) {
            InternalError("Invalid Log2MsgClass case", entry.Class, __FILE__, __LINE__);
            result = -1;
            break;
        }
        const bool on = resetCounters ? CountClass(window, entry.Class) : FilterOn(window, k);
        if (on)
            AddRow(window, entry.Text, index);
    }
    if (list != NULL_WIN)
        xvt_list_resume(list);
    return result;
}

const CExtStatusEntry* ExtStatusEntry(const CStatusWindow* window, int index)
{
    if (!window || index < 0 || size_t(index) >= window->mExtStatusEntrys.size())
        return nullptr;
    return &window->mExtStatusEntrys[size_t(index)];
}

void FinishStatus(CStatusWindow* window, int cls, int textId)
{
    if (!window || window->mLayout != 2)
        return;
    const int shown = std::max(cls, gMaxMsgClass.load());
    if (window->mDlgWin == NULL_WIN)
        return;
    if (Ctl(window, kCtlResult) == NULL_WIN) {
        CloseStatusWin(1);
        return;
    }
    ShowCtl(window, kCtlResult, true);
    ShowProgressCtls(window, false);
    const ResultLook look = LookOf(shown, textId);
    std::string text = Text(look.TextId);
    if (text.size() > 255)
        text.resize(255);
    SetCtlTitle(window, kCtlResult, text);
    window->mResultColor = look.Color;
    window->mShownClass = shown ? shown : 1;
    ShowCtl(window, kCtlOk, look.Icon == 1801);
    ShowCtl(window, STATUS_CTL_CANCEL, look.Icon != 1801);
    // The text marks its mnemonic with "&", the kit with "~".
    std::string close = Text(216);
    std::replace(close.begin(), close.end(), '&', '~');
    SetCtlTitle(window, kCtlOk, close);
    SetCtlTitle(window, STATUS_CTL_CANCEL, close);
    // The run is over: the window stops its animation, and its button and
    // Escape close it.
    window->mNoAnimation = 1;
    ShowStatusIcon(window->mDlgWin, STATUS_CTL_ANIMATION, look.Icon);
    if (const WINDOW list = Ctl(window, STATUS_CTL_MESSAGES); list != NULL_WIN) {
        const int count = xvt_list_count_all(list);
        if (count > 0)
            xvt_list_set_sel(list, count - 1, false);
    }
    ShowCtl(window, kCtlHiddenAtEnd, false);
    if (!sgReadingLog)
        (void)WriteStatusLog(window, StatusLogPath());
}

std::filesystem::path StatusLogPath()
{
    return GetTempDir() / "Status.log";
}

int WriteStatusLog(CStatusWindow* window, const std::filesystem::path& path)
{
    if (!window)
        return -1;
    return WriteStatusLogFile(path, gMaxMsgClass.load(), window->mExtStatusEntrys);
}

int ReadStatusLog(CStatusWindow* window, const std::filesystem::path& path)
{
    if (!window || window->mLayout != 2)
        return -1;
    int maxClass = 0;
    std::vector<CExtStatusEntry> entries;
    if (ReadStatusLogFile(path, maxClass, entries) != 0)
        return -1;
    gMaxMsgClass = maxClass;
    window->mExtStatusEntrys = std::move(entries);
    sgReadingLog = true;
    const int refilled = ExtStatusRefill(window, 1);
    FinishStatus(window, maxClass, 0);
    sgReadingLog = false;
    return refilled;
}

int ShowStatusLog()
{
    if (gStatusWindow && gStatusWindow->mLayout == 2)
        return 1;
    const char* name = gNetzMngr ? gNetzMngr->NetName() : "";
    if (StatusWinOpen(-1, 1, 2, 0, GetStr1(2117), name) != 0 || !gStatusWindow)
        return 0;
    if (ReadStatusLog(gStatusWindow, StatusLogPath()) != 0) {
        CloseStatusWin(1);
        return 0;
    }
    return 1;
}

int StatusMaxClass()
{
    return gMaxMsgClass.load();
}

void StatusResetMaxClass()
{
    gMaxMsgClass = 0;
}
