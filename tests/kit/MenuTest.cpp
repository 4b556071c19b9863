// The kit's menus headless: a tree installed as a copy and read back, item
// updates by tag, choosing items (only enabled, plain items through enabled
// popups), popups answered later by E_COMMAND, and the highlight callback.
#include "platform/kit/BmpPicture.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Menu.h"
#include "platform/kit/NativeHook.h"
#include "tests/kit/KitFixture.h"

#include <memory>

#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<int> gCommands;
std::vector<std::pair<WINDOW, int>> gHighlights;

long Recorder(WINDOW, EVENT* ep)
{
    if (ep->type == E_COMMAND)
        gCommands.push_back(ep->v.cmd.tag);
    return 0;
}

// A bar: popup 100 with an enabled item, a separator, a disabled and a
// checkable item and a cascading item; popup 200 disabled with one item.
MENU_ITEM* MakeBar()
{
    auto* items = static_cast<MENU_ITEM*>(xvt_mem_zalloc(3 * sizeof(MENU_ITEM)));
    auto* first = static_cast<MENU_ITEM*>(xvt_mem_zalloc(6 * sizeof(MENU_ITEM)));
    auto* cascade = static_cast<MENU_ITEM*>(xvt_mem_zalloc(2 * sizeof(MENU_ITEM)));
    auto* second = static_cast<MENU_ITEM*>(xvt_mem_zalloc(2 * sizeof(MENU_ITEM)));
    first[0] = {20206, xvt_mem_strdup("Vergr\xf6\xdf" "ern"), 'V', MENU_FLAG_ENABLED, nullptr};
    first[1] = {1501, xvt_mem_strdup(""), 0, MENU_FLAG_SEPARATOR | MENU_FLAG_ENABLED, nullptr};
    first[2] = {20207, xvt_mem_strdup("Verkleinern"), 'k', 0, nullptr};
    first[3] = {20237, xvt_mem_strdup("Raster"), 'R', MENU_FLAG_ENABLED | MENU_FLAG_CHECKABLE, nullptr};
    cascade[0] = {20801, xvt_mem_strdup("tief"), 0, MENU_FLAG_ENABLED, nullptr};
    first[4] = {20311, xvt_mem_strdup("Import"), 'I', MENU_FLAG_ENABLED, cascade};
    second[0] = {20100, xvt_mem_strdup("Editor"), 'E', MENU_FLAG_ENABLED, nullptr};
    items[0] = {100, xvt_mem_strdup("Ansicht"), 'A', MENU_FLAG_ENABLED, first};
    items[1] = {200, xvt_mem_strdup("Tabellen"), 'T', 0, second};
    return items;
}

class Menus : public kittest::KitApp {
protected:
    void SetUp() override
    {
        gCommands.clear();
        gHighlights.clear();
        KitApp::SetUp();
        const RCT rct{0, 0, 300, 400};
        mWin = xvt_win_create(W_DOC, &rct, "Netz", 0, NULL_WIN, 0, EM_ALL, &Recorder, 0);
        MENU_ITEM* bar = MakeBar();
        xvt_menu_set_tree(mWin, bar);
        xvt_res_free_menu_tree(bar);
        xvt_menu_set_highlight_handler([](WINDOW win, int tag) { gHighlights.emplace_back(win, tag); });
    }
    void TearDown() override
    {
        xvt_menu_set_highlight_handler(nullptr);
        kittest::KitApp::TearDown();
    }
    // The flags of the installed item, -1 when the tree lacks it.
    int Flags(int tag)
    {
        MENU_ITEM* tree = xvt_menu_get_tree(mWin);
        const MENU_ITEM* item = kit::FindMenuItemIn(tree, tag);
        const int flags = item ? item->flags : -1;
        xvt_res_free_menu_tree(tree);
        return flags;
    }
    std::string Title(int tag)
    {
        MENU_ITEM* tree = xvt_menu_get_tree(mWin);
        const MENU_ITEM* item = kit::FindMenuItemIn(tree, tag);
        std::string text = item && item->text ? item->text : "?";
        xvt_res_free_menu_tree(tree);
        return text;
    }
    WINDOW mWin = NULL_WIN;
};

TEST_F(Menus, TreeIsKeptAsACopyAndReadBackWhole)
{
    MENU_ITEM* tree = xvt_menu_get_tree(mWin);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree[0].tag, 100);
    EXPECT_STREQ(tree[0].text, "Ansicht");
    EXPECT_EQ(tree[0].mkey, 'A');
    EXPECT_EQ(tree[2].tag, 0) << "the array ends with tag 0";
    EXPECT_STREQ(tree[0].child[0].text, "Vergr\xf6\xdf" "ern") << "code page 1252 bytes unchanged";
    EXPECT_EQ(tree[0].child[1].flags & MENU_FLAG_SEPARATOR, MENU_FLAG_SEPARATOR);
    EXPECT_STREQ(tree[0].child[4].child[0].text, "tief");
    EXPECT_EQ(tree[0].child[5].tag, 0);
    xvt_res_free_menu_tree(tree);

    const RCT rct{0, 0, 10, 10};
    const WINDOW bare = xvt_win_create(W_DOC, &rct, "x", 0, NULL_WIN, 0, EM_ALL, &Recorder, 0);
    EXPECT_EQ(xvt_menu_get_tree(bare), nullptr) << "a window without a menu";
    xvt_menu_set_tree(mWin, nullptr);
    EXPECT_EQ(xvt_menu_get_tree(mWin), nullptr) << "a null tree removes the menu";
}

TEST_F(Menus, ItemsChangeByTag)
{
    xvt_menu_set_item_title(mWin, 20207, "Kleiner");
    xvt_menu_set_item_enabled(mWin, 20207, true);
    xvt_menu_set_item_checked(mWin, 20237, true);
    EXPECT_EQ(Title(20207), "Kleiner");
    EXPECT_EQ(Flags(20207), MENU_FLAG_ENABLED);
    EXPECT_EQ(Flags(20237), MENU_FLAG_ENABLED | MENU_FLAG_CHECKABLE | MENU_FLAG_CHECKED);
    xvt_menu_set_item_checked(mWin, 20237, false);
    xvt_menu_set_item_enabled(mWin, 20206, false);
    EXPECT_EQ(Flags(20237), MENU_FLAG_ENABLED | MENU_FLAG_CHECKABLE);
    EXPECT_EQ(Flags(20206), 0);
    xvt_menu_set_item_title(mWin, 29999, "nobody");  // no such tag: nothing changes
    EXPECT_EQ(Title(20206), "Vergr\xf6\xdf" "ern");
}

TEST_F(Menus, ChoosingQueuesTheCommandOfEnabledPlainItemsOnly)
{
    struct Case {
        int tag;
        bool chosen;
    };
    const Case cases[] = {
        {20206, true},   // enabled
        {20207, false},  // disabled
        {1501, false},   // separator
        {20311, false},  // carries a sub-menu
        {20801, true},   // inside a cascade
        {20100, false},  // in a disabled popup
        {100, false},    // a popup title
        {4711, false},   // not in the menu
    };
    for (const Case& c : cases)
        EXPECT_EQ(kit::ChooseMenuItem(mWin, c.tag), c.chosen) << c.tag;
    xvt_app_process_pending_events();
    EXPECT_EQ(gCommands, (std::vector<int>{20206, 20801}));
    ASSERT_EQ(gHighlights.size(), 4u) << "each choice highlights its item and then none";
    EXPECT_EQ(gHighlights[0], std::make_pair(mWin, 20206));
    EXPECT_EQ(gHighlights[1], std::make_pair(mWin, 0));
}

TEST_F(Menus, PopupIsAnsweredLaterByACommand)
{
    auto* items = static_cast<MENU_ITEM*>(xvt_mem_zalloc(3 * sizeof(MENU_ITEM)));
    items[0] = {20224, xvt_mem_strdup("Suchen"), 0, MENU_FLAG_ENABLED, nullptr};
    items[1] = {20225, xvt_mem_strdup("Stile"), 0, 0, nullptr};
    xvt_menu_popup(items, mWin, PNT{40, 50});
    xvt_res_free_menu_tree(items);  // the kit keeps its own copy

    WINDOW win = NULL_WIN;
    PNT where{};
    MENU_ITEM* pending = kit::PendingPopupMenu(&win, &where);
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(win, mWin);
    EXPECT_EQ(where, (PNT{40, 50}));
    EXPECT_STREQ(pending[0].text, "Suchen");
    xvt_res_free_menu_tree(pending);
    xvt_app_process_pending_events();
    EXPECT_TRUE(gCommands.empty()) << "nothing before the answer";

    EXPECT_FALSE(kit::AnswerPopupMenu(20225)) << "a disabled item is not chosen";
    EXPECT_EQ(kit::PendingPopupMenu(), nullptr) << "the popup is gone either way";
    items = static_cast<MENU_ITEM*>(xvt_mem_zalloc(2 * sizeof(MENU_ITEM)));
    items[0] = {20224, xvt_mem_strdup("Suchen"), 0, MENU_FLAG_ENABLED, nullptr};
    xvt_menu_popup(items, mWin, PNT{1, 2});
    xvt_res_free_menu_tree(items);
    EXPECT_TRUE(kit::AnswerPopupMenu(20224));
    xvt_app_process_pending_events();
    EXPECT_EQ(gCommands, (std::vector<int>{20224}));
    EXPECT_FALSE(kit::AnswerPopupMenu(20224)) << "answered once";
}

// Native menu handles: items by position, with the tag of plain items, 0
// for separators and -1 for cascading items; pictures set by position stay
// with that item until the tree is replaced.
TEST_F(Menus, PopupHandlesAddressItemsByPosition)
{
    EXPECT_EQ(kit::GetMenuPopup(mWin, 2), nullptr);
    EXPECT_EQ(kit::GetMenuItemCount(nullptr), -1);
    const HMENU view = kit::GetMenuPopup(mWin, 0);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(kit::GetMenuItemCount(view), 5);
    const int expected[] = {20206, 0, 20207, 20237, -1};
    for (int pos = 0; pos < 5; ++pos)
        EXPECT_EQ(kit::GetMenuItemId(view, pos), expected[pos]) << "position " << pos;
    EXPECT_EQ(kit::GetMenuItemId(view, 5), -1);

    auto unchecked = std::make_shared<kit::Picture>();
    auto checked = std::make_shared<kit::Picture>();
    EXPECT_TRUE(kit::SetMenuItemBitmaps(view, 3, unchecked, checked));
    EXPECT_FALSE(kit::SetMenuItemBitmaps(view, 9, unchecked, nullptr));
    EXPECT_EQ(kit::GetMenuItemBitmap(view, 3, false), unchecked);
    EXPECT_EQ(kit::GetMenuItemBitmap(view, 3, true), checked);
    EXPECT_EQ(kit::GetMenuItemBitmap(view, 0, false), nullptr);
    // A title change keeps the pictures; a new tree has none.
    xvt_menu_set_item_title(mWin, 20237, "Gitter");
    EXPECT_EQ(kit::GetMenuItemBitmap(kit::GetMenuPopup(mWin, 0), 3, true), checked);
    MENU_ITEM* bar = MakeBar();
    xvt_menu_set_tree(mWin, bar);
    xvt_res_free_menu_tree(bar);
    EXPECT_EQ(kit::GetMenuItemBitmap(kit::GetMenuPopup(mWin, 0), 3, true), nullptr);
}

// The hook hears of a context popup before it opens, with the popup's
// handle; what it sets there is the popup's own.
TEST_F(Menus, OpeningPopupHandsItsHandleToTheHook)
{
    static int sCount = -1;
    static int sFirst = 0;
    kit::NATIVE_HOOK hook = [](kit::RawMsg& msg, long*) {
        if (msg.kind == kit::RawKind::InitMenuPopup && msg.menu) {
            sCount = kit::GetMenuItemCount(msg.menu);
            sFirst = kit::GetMenuItemId(msg.menu, 0);
        }
        return 1;
    };
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, reinterpret_cast<long>(hook));
    MENU_ITEM items[3] = {{20206, const_cast<char*>("Zoom"), 0, MENU_FLAG_ENABLED, nullptr},
                          {20207, const_cast<char*>("Weg"), 0, MENU_FLAG_ENABLED, nullptr},
                          {}};
    xvt_menu_popup(items, mWin, PNT{10, 10});
    xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, 0);
    EXPECT_TRUE(kit::AnswerPopupMenu(0));
    EXPECT_EQ(sCount, 2);
    EXPECT_EQ(sFirst, 20206);
}

} // namespace
