// The recent views of the graphic window: every view the zoom shows is
// recorded (the same rectangle twice only once), the user steps back and
// forward through them or picks one from the view menu's sub-menu, and an
// object shown in a view is remembered with it. The list is stored in the
// network's graphic file and emptied when a network is opened or closed.
#pragma once

#include "SOURCE/base/MenuItemDef.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/edit/Undo.h"
#include "SOURCE/netmodel/ObjRef.h"

#include <array>
#include <cstdint>

class CBinFile;
class CCoreGraficObj;
class CEdiWin;

// The list holds RECENTCOUNT views, as many as the undo buffer holds steps.
inline constexpr int RECENTVIEW_TITLESIZE = 256;
// Arguments of SelectRecentView besides a view's index.
inline constexpr int RECENTVIEW_BACK = 100;
inline constexpr int RECENTVIEW_FORWARD = 101;
// List flags: bit 0 always appends at the end; bit 1 makes back and
// forward step semantics (back shows the current view and makes the one
// before it current).
inline constexpr int32_t RECENTLIST_APPEND = 1;
inline constexpr int32_t RECENTLIST_STEPS = 2;

// One recorded view.
struct CRecentView {
    // The view rectangle in world coordinates; empty.
    CWRect mRect{World};
    // The object the view was made for, and whether it named an existing,
    // movable object when it was set.
    CObjRef mObj;
    int32_t mObjSet = 0;
    // The table editor that was active when the object was set; only
    // remembered, never used to reach the window.
    CEdiWin* mEdiWin = nullptr;
    // The entry's menu title.
    char mTitle[RECENTVIEW_TITLESIZE] = {};
};

class CRecentDoList {
public:
    explicit CRecentDoList(int32_t flags) : mFlags(flags) {}

    // Empties the list.
    void Clear();
    // The slot for a new view (see the list flags), cleared and current.
    CRecentView& NewSlot();
    // The index an argument of SelectRecentView stands for.
    int IndexOf(int arg) const;
    bool InRange(int index) const { return index >= 0 && index < mCount; }
    // Takes the views, the count and the current index of `other`; the
    // flags stay.
    void CopyFrom(const CRecentDoList& other);
    // The list's record in the network's graphic file: int16 count, then
    // per view four doubles (x1, y1, x2, y2 in world coordinates), the
    // object reference and the object flag as int16. A count outside 0 ..
    // RECENTCOUNT is damage and refused; a read that fails leaves the
    // list as it was. After a read the newest view is current. 0 or -1.
    [[nodiscard]] int ReadWrite(int write, CBinFile& file);

    std::array<CRecentView, RECENTCOUNT> mViews{};
    int32_t mCount = 0;  // stored views
    int32_t mUsedNo = 0; // index of the current view
    int32_t mFlags = 0;
};

// The graphic window's list (no list flags).
extern CRecentDoList gRecentViews;

// Records the view the graphic window now shows (rect in view or world
// coordinates) with a movable object to show again; without one, the
// current object when its reference is valid. The same rectangle as the
// newest view only makes that view current.
void AddRecentView(const CWRect& rect, CCoreGraficObj* movableObject);
// Attaches an object (null: none) and the active table editor to the
// current view; the first view keeps none.
void SetRecentViewObject(CCoreGraficObj* movableObject);
// Shows a view: RECENTVIEW_BACK, RECENTVIEW_FORWARD or a view's index;
// an index outside the list does nothing. The zoom records no new view;
// a valid object of the view is shown in the table editor.
void SelectRecentView(int arg);
// Empties gRecentViews.
void ClearRecentViews();
// Copy gRecentViews aside and back, so that a zoom in between records
// nothing.
void SaveRecentViews();
void RestoreRecentViews();
// While one lives, AddRecentView records nothing: a zoom that is only a
// step towards the view the user gets leaves no view of its own.
class CRecentViewsHold {
public:
    CRecentViewsHold();
    ~CRecentViewsHold();
    CRecentViewsHold(const CRecentViewsHold&) = delete;
    CRecentViewsHold& operator=(const CRecentViewsHold&) = delete;
};

// The view menu's sub-menu: back, forward and a separator (the prefix),
// then one entry per view, the newest first.
inline constexpr int RECENTVIEW_MENUSIZE = 3 + RECENTCOUNT + 1;
extern const MenuItemDef gRecentViewPrefix[];
extern MenuItemDef gRecentViewMenuItems[RECENTVIEW_MENUSIZE];
// Writes the prefix and the entries of gRecentViews into table.
void FillRecentViewMenu(MenuItemDef* table, const MenuItemDef* prefix);
// Predicates of the sub-menu: disabled without a usable network or when
// the argument's index lies outside the list; checked for the current view.
int RecentViewDisabled(int arg);
int RecentViewIsCurrent(int arg);
