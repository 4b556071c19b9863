// The child windows of the task window and the sub-window manager, the
// registry that keeps them in front-to-back order and finds them by their
// kit window. So far a child window is its kit window and its type.
#pragma once

#include "SOURCE/base/WindowHooks.h"
#include "platform/kit/KitTypes.h"

#include <memory>
#include <vector>

// Window types of the child windows.
inline constexpr int MESSWIN = 1;        // status bar
inline constexpr int MAPWIN = 2;         // overview map
inline constexpr int LEGENDWIN = 3;      // legend
inline constexpr int TOOLWIN = 4;        // tool bar
inline constexpr int EDIWIN = 5;         // table editor
// RESULTTEXTWIN (8) and RESULTTEXTWIN2 (13), the result text windows, are
// in WindowHooks.h, where the base services open them.
inline constexpr int GRAFSUBWIN = 15;    // main graphic window

class CKyxChildWin {
public:
    virtual ~CKyxChildWin() = default;
    // The window's type (the constants above).
    virtual int WinType() const = 0;
    // Brings the window's contents up to date with the network and the
    // view. 0, or -1 for a window that has no update of its own yet.
    virtual int UpdateWin() { return -1; }
    // The window's own event handling; the common handling passes create,
    // command and key events on to the task window's AllWinEvents.
    virtual long EventHandler(EVENT* ev, WINDOW win);

    WINDOW mWin = NULL_WIN; // the kit window; null while not open
};

class CSubWinMgr {
public:
    // Registers the window in front (index 0); the manager owns it.
    void AddSub(std::unique_ptr<CKyxChildWin> win);
    // The registered window whose kit window is `win`, or null; `index`
    // (when given) gets its position, the window count when there is none.
    CKyxChildWin* FindWin(WINDOW win, int* index = nullptr) const;
    // Deletes every registered window (the end of the program).
    void DeleteAll();
    int WinCount() const { return static_cast<int>(SubWins.size()); }
    // Iteration over the open windows of one type, front to back (interface
    // thread): GetSub starts it and gives the first, GetNextSub the next;
    // null at the end.
    CKyxChildWin* GetSub(int kind, int start = 1, int unused = 0);
    CKyxChildWin* GetNextSub(int kind, int unused1 = 0, int unused2 = 0, int unused3 = 0);
    // Updates every open window of that type (UpdateWin).
    void UpdateSubs(int type);
    // Closes every open window of that type, front to back: each is taken
    // out of the registry and deleted. Gives their number.
    int CloseSubs(int kind);
    // 1 when the program may end: the initialisation has finished and no
    // command, drawing or calculation is running. Text windows that could
    // hold unsaved text are not built yet, so none is asked.
    int CanCloseAll() const;
    // The frontmost open window; with focusOnly, null as long as no window
    // that is not a bar has gained the focus.
    CKyxChildWin* GetTopSub(int focusOnly) const;
    // Lays the windows out again after the task window changed its size.
    void ArrangeAll();

private:
    std::vector<std::unique_ptr<CKyxChildWin>> SubWins; // index 0 in front
    int mIterPos = 0;
};

extern CSubWinMgr gSubWinMgr;
