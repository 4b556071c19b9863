// The sub-window manager: the registry of the child windows in
// front-to-back order. It creates windows by type, finds them by type, by
// place or by kit window, closes, hides and deletes them, and stores the
// list of windows with their layout records in the configuration file.
#pragma once

#include "SOURCE/base/MenuItemDef.h"
#include "SOURCE/views/ChildWin.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CBinFile;

// Makes the window object of a type (the classes above this library
// register theirs); null for a type without a class.
using SubWinFactory = std::function<std::unique_ptr<CKyxChildWin>(int type)>;
void SetSubWinFactory(int type, SubWinFactory factory);
bool HasSubWinFactory(int type);

class CSubWinMgr {
public:
    static constexpr int kMaxWins = 62;

    // Iteration over the usable windows of one type (0: any), front to
    // back; the flags widen it to hidden and to closed windows.
    CKyxChildWin* GetSub(int type, int withHidden = 0, int withClosed = 0);
    CKyxChildWin* GetNextSub(int type, int withHidden = 0, CKyxChildWin* after = nullptr, int withClosed = 0);
    // The n-th usable window of the type; -1 the last.
    CKyxChildWin* GetNthSub(int type, int n);
    int CountOfType(int type, CKyxChildWin* stop = nullptr);
    CKyxChildWin* FindWin(WINDOW win, int* index = nullptr) const;
    CKyxChildWin* GetTopSub(int focusOnly) const;
    int HasSubOfType(int type) { return GetSub(type) != nullptr; }
    int IsLayoutFlag(uint32_t bit) const { return (mLayoutFlags & bit) ? 1 : 0; }
    int WinCount() const { return int(SubWins.size()); }
    CKyxChildWin* At(int i) const { return i >= 0 && i < WinCount() ? SubWins[size_t(i)].get() : nullptr; }

    // A hidden open window of the type is shown and returned; otherwise a
    // new one is made, registered and (unless noOpen) opened. Null when
    // it could not be made, registered or opened; nothing is left behind.
    CKyxChildWin* CreateSub(int type, int noOpen = 0, int dataId = 0);
    // Registers the window at the back (62 at most: text 1560, and the
    // window is closed and deleted). The registered window or null.
    CKyxChildWin* AddSub(std::unique_ptr<CKyxChildWin> win, int noPlacement = 0);
    void BringToFront(CKyxChildWin* win, int noMenuUpdate);
    void NewSubAfterEvents(int type);
    void OpenStdWins();
    // After a layout was read: the bars the options ask for and the panel
    // windows that were open; without a layout the tool bar and the panels
    // the options ask for. Types whose classes are not part of the program
    // yet are left out (the trace file says so).
    void OpenStdWinsFromLayout();
    // The main graphic window at its default place, its size kept.
    void ArrangeGrafWin();
    // After a font change: every window's font, the layout anew.
    void RefontAll();
    // After a change of the window preferences: every window but the bars
    // made anew.
    void RecreateAll();
    // The usable windows of the window's type in front of it.
    int IndexInType(const CKyxChildWin* win) const;

    void CloseSub(int index, int deleteIt);
    void CloseSubByWin(CKyxChildWin* win, int deleteIt);
    // Type -1 all, 0 all but the main graphic window; gives the number.
    int CloseSubs(int type, int deleteIt = 1, int markHad = 0);
    // Closes and deletes every window; no layout is held afterwards.
    void DeleteAll();

    void ToggleSubWin(int type);
    void HideWins(int mess, int tool, int map, int legend, int editors, int layer);
    void ShowHiddenWins(int mess, int tool, int map, int legend, int editors, int layer);
    // Repaints the usable windows of a type (0: all) and brings them up to date.
    void UpdateSubs(int type);
    void NotifyMouseUp();
    void SetEventMaskAll(long mask, int cursor);
    void SaveAllWinRects();
    void StoreWinOptions();
    // Asks every open text window whether it may close (a changed text:
    // save, discard or keep); 0 when one refuses, also while the start has
    // not finished or a command, a drawing or a calculation runs; else 1.
    int CanCloseAll() const;
    // The docked layout anew: with a changed window the docked windows fit
    // around it; else the windows take their default rectangles (keeping
    // their sizes with keepSize): every window with all, else the bars and,
    // with panels, the panel column. Not re-entered, and nothing while
    // arrangement is suppressed.
    void ArrangeAll(int all = 0, int panels = 0, CKyxChildWin* changed = nullptr, int keepSize = 0);
    // The open editors and legends in the list by their screen position:
    // editors first (the lowest first with editorsForward, else the
    // topmost), then the legends from the top.
    void SortByPosition(int editorsForward);
    void SetFocusFlag() { mFocusFlag = 1; }
    // The menu bars of the open windows that have one: the task window's
    // copied onto them, their check marks of two predicates, their full
    // update.
    void CopyMenuToSubs() const;
    void ForEachMenuWin(MenuPredicate checkPred, MenuPredicate disablePred) const;
    void UpdateSubMenus() const;
    // After a network was opened, a layout read or an archive walked: the
    // table editors that were open come back when their tables hold
    // records; without a layout one editor is made when none is open (it
    // takes the place of a closed one).
    void ReopenEditors();
    int LayoutRead() const { return mLayoutRead; }
    void ToggleLayoutFlag(uint32_t bit);
    uint32_t mLayoutFlags = 0;

    // The window list (Write 0 reads); CheckOnly reads it apart and takes
    // nothing. 0 or -1.
    int ReadWrite(int Write, CBinFile& File, int32_t Version, int CheckOnly);

private:
    void ForEachWinWithMenu(const std::function<void(WINDOW)>& action) const;
    // After a window of the type was closed and kept: the docked windows
    // are arranged anew and, for a docked type, the graphic window redrawn.
    void AfterDockedClose(CKyxChildWin& win);
    bool Matches(const CKyxChildWin* w, int type, int withHidden, int withClosed) const;
    void TakeOverClosed(CKyxChildWin& win);
    void Cascade(CKyxChildWin& win);
    // The table editors among their list places, the lowest on the screen
    // first.
    void SortEditorsBottomUp();
    int ReadWindows(CBinFile& File, int32_t Version, int CheckOnly);

    std::vector<std::unique_ptr<CKyxChildWin>> SubWins; // index 0 in front
    int mIterPos = 0;
    int mFocusFlag = 0;
    int mLayoutRead = 0;
    RCT mSavedGrafRect{};
};

extern CSubWinMgr gSubWinMgr;
