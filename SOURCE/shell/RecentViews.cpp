// The graphic window's recent views: recording a view after each zoom,
// attaching the object shown in it, showing a stored view again and the
// view menu's sub-menu of back, forward and the stored views.
#include "SOURCE/shell/RecentViews.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/MenuTables.h"
#include "SOURCE/views/Zoom.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

CRecentDoList gRecentViews(0);
MenuItemDef gRecentViewMenuItems[RECENTVIEW_MENUSIZE] = {{.Id = MENU_ITEM_END_ID}};

const MenuItemDef gRecentViewPrefix[] = {
    {.IntHandler = SelectRecentView, .Arg = RECENTVIEW_BACK, .DisablePred = RecentViewDisabled, .Id = 20413},
    {.IntHandler = SelectRecentView, .Arg = RECENTVIEW_FORWARD, .DisablePred = RecentViewDisabled, .Id = 20414},
    {},
    {.Id = MENU_ITEM_END_ID},
};

namespace {

// Text of a view without a named object: "View %d".
constexpr int kTxtViewNo = 3318;

// The list that SaveRecentViews copies gRecentViews into.
CRecentDoList sSavedViews(RECENTLIST_APPEND);
// The holds alive now; views are recorded only while there is none.
int sHolds = 0;

bool SameRect(const CWRect& a, const CWRect& b)
{
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// Keeps the list as it is while a stored view is zoomed to.
class KeepRecentViews {
public:
    KeepRecentViews() { SaveRecentViews(); }
    ~KeepRecentViews() { RestoreRecentViews(); }
    KeepRecentViews(const KeepRecentViews&) = delete;
    KeepRecentViews& operator=(const KeepRecentViews&) = delete;
};

// The name of the view's object when it has one that still exists.
std::string ObjectName(const CRecentView& view)
{
    if (!view.mObjSet || !view.mObj.Valid())
        return {};
    auto* obj = dynamic_cast<CGraficObjwDB*>(view.mObj.GetObj(1));
    if (!obj)
        return {};
    char name[256] = {};
    std::string text = obj->GetName(name);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// "%d %s" of the number and the object's name, else of text 3318; cut to
// the title's size.
void SetTitle(CRecentView& view, int number)
{
    std::string text = ObjectName(view);
    if (text.empty()) {
        char viewNo[RECENTVIEW_TITLESIZE] = {};
        std::snprintf(viewNo, sizeof viewNo, GetStr1(kTxtViewNo), number);
        text = viewNo;
    }
    const std::string title = std::to_string(number) + ' ' + text;
    const size_t n = std::min(title.size(), sizeof view.mTitle - 1);
    std::memcpy(view.mTitle, title.data(), n);
    view.mTitle[n] = 0;
}

} // namespace

CRecentViewsHold::CRecentViewsHold() { ++sHolds; }

CRecentViewsHold::~CRecentViewsHold() { --sHolds; }

void AddRecentView(const CWRect& rect, CCoreGraficObj* movableObject)
{
    if (sHolds > 0)
        return;
    CWRect world = rect;
    if (world.GetType() != World && world.Convert(World, gApplWin.GSSyMax) != 0)
        return;
    CRecentDoList& list = gRecentViews;
    if (list.mCount > 0 && SameRect(list.mViews[size_t(list.mCount - 1)].mRect, world)) {
        list.mUsedNo = list.mCount - 1;
    } else {
        CRecentView& view = list.NewSlot();
        view.mRect = world;
        if (movableObject) {
            view.mObj.SetObj(movableObject);
            view.mObjSet = 1;
        } else if (gCurObjRef.Valid()) {
            view.mObj = gCurObjRef;
            view.mObjSet = gCurObjRef.GetObj(1) ? 1 : 0;
        }
    }
    ConstructMenuTree();
}

void SetRecentViewObject(CCoreGraficObj* movableObject)
{
    CRecentDoList& list = gRecentViews;
    if (list.mUsedNo <= 0 || !list.InRange(list.mUsedNo))
        return;
    CRecentView& view = list.mViews[size_t(list.mUsedNo)];
    view.mObj = CObjRef{};
    if (movableObject)
        view.mObj.SetObj(movableObject);
    view.mObjSet = movableObject ? 1 : 0;
    view.mEdiWin = GetCurEdiWin();
    ConstructMenuTree();
}

void SelectRecentView(int arg)
{
    CRecentDoList& list = gRecentViews;
    const int index = list.IndexOf(arg);
    if (!list.InRange(index))
        return;
    const bool steps = (list.mFlags & RECENTLIST_STEPS) != 0;
    list.mUsedNo = steps && arg == RECENTVIEW_BACK ? index - 1 : index;
    const CRecentView view = list.mViews[size_t(index)];
    CWRect r = view.mRect;
    if (r.Convert(GSS, gApplWin.GSSyMax) == 0) {
        const KeepRecentViews keep;
        (void)ZoomToWorldRect(r, 0); // an empty rectangle changes nothing
    }
    if (view.mObj.Valid())
        (void)OpenEdiWin(view.mObj.mTyp, view.mObj.mArrNo - 1, 0); // traces when no editor opens
    ConstructMenuTree();
}

void ClearRecentViews() { gRecentViews.Clear(); }

void SaveRecentViews() { sSavedViews.CopyFrom(gRecentViews); }

void RestoreRecentViews() { gRecentViews.CopyFrom(sSavedViews); }

void FillRecentViewMenu(MenuItemDef* table, const MenuItemDef* prefix)
{
    int n = 0;
    for (; MenuItemNotEnd(prefix) && n < RECENTVIEW_MENUSIZE - RECENTCOUNT - 1; ++prefix)
        table[n++] = *prefix;
    CRecentDoList& list = gRecentViews;
    for (int i = list.mCount - 1, number = 1; i >= 0; --i, ++number) {
        CRecentView& view = list.mViews[size_t(i)];
        SetTitle(view, number);
        table[n++] = {.Title = view.mTitle, .IntHandler = SelectRecentView, .Arg = i,
                      .CheckPred = RecentViewIsCurrent, .DisablePred = RecentViewDisabled};
    }
    MarkMenuItemsEnd(&table[n]);
}

int RecentViewDisabled(int arg)
{
    return MenuDisableIfNoNetwork(arg) || !gRecentViews.InRange(gRecentViews.IndexOf(arg)) ? 1 : 0;
}

int RecentViewIsCurrent(int arg) { return arg == gRecentViews.mUsedNo ? 1 : 0; }
