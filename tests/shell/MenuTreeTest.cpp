// The menu bar built from the menu tables: popups, hidden entries,
// separators, generated numbers and mnemonics; MenuItems.ini and the
// dispatcher's refusal of hidden commands; the update of enabled states,
// check marks and run-time titles; context menus.
#include "tests/base/BaseFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/conflists/UserList.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/MenuPredicates.h"
#include "SOURCE/shell/MenuTables.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/RecentFiles.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "platform/kit/App.h"
#include "platform/kit/Menu.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<int> gRan;

void Probe(MenuItemDef* item) { gRan.push_back(item->Id); }
int Hide(int) { return 1; }
int Yes(int) { return 1; }
int No(int) { return 0; }

class MenuTree : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mSaved = gMenuPopups;
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mTask = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
        gApplSetup.APPLDir = mScratch.path();
        gCurUserLevel = 0;
        gRan.clear();
        gTraceLevel = 1;
        OpenTraceFile();
        kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        gMenuPopups = mSaved;
        // Leave the hidden-command set empty for the next test.
        WriteIni("");
        (void)Read_MENU_ITEMS_TXT();
        kit::ClearScriptedAnswers();
        xvt_app_destroy();
        BaseFixture::TearDown();
    }
    std::string Trace()
    {
        CloseTraceFile();
        return TraceText();
    }
    void WriteIni(const std::string& text) { mScratch.write("MenuItems.ini", text); }
    // A copy of the installed bar (freed by the fixture's helper).
    struct Tree {
        MENU_ITEM* items;
        explicit Tree(WINDOW win) : items(xvt_menu_get_tree(win)) {}
        ~Tree() { xvt_res_free_menu_tree(items); }
        const MENU_ITEM* Find(int tag) const { return kit::FindMenuItemIn(items, tag); }
    };
    // Only popup 1 holds `table`; the others are empty.
    void OnlyPopup(MenuItemDef* table)
    {
        static MenuItemDef sEmpty[] = {{.Id = MENU_ITEM_END_ID}};
        for (int i = 0; i < MENU_POPUP_COUNT; ++i)
            gMenuPopups[i].Items = sEmpty;
        gMenuPopups[0].Items = table;
    }
    std::vector<int> Tags(const MENU_ITEM* items)
    {
        std::vector<int> tags;
        for (const MENU_ITEM* it = items; it && it->tag; ++it)
            tags.push_back(it->tag);
        return tags;
    }

    std::array<MenuPopup, MENU_POPUP_COUNT + 1> mSaved;
    WINDOW mTask = NULL_WIN;
};

TEST_F(MenuTree, ThirteenPopupsWithTheirTagsAndTitles)
{
    ConstructMenuTree();
    Tree tree(mTask);
    ASSERT_NE(tree.items, nullptr);
    const std::vector<std::string> titles = {"Datei", "Bearbeiten", "Kataloge", "Werkzeuge", "Ansicht",
                                             "Eingabe", "Tabellen", "Tabellenmen\xfc" "s", "Stile", "Protokolle",
                                             "Diagramme", "Fenster", "Hilfe"};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(tree.items[i].tag, 100 * (i + 1));
        EXPECT_EQ(std::string(tree.items[i].text), titles[size_t(i)]) << "text 2400" << i + 1 << " without '~'";
    }
    EXPECT_EQ(tree.items[13].tag, 0);
    EXPECT_EQ(gApplSetup.MenuItemCount, 13);
    // The chart popup holds its first command; zoom in is in the view popup.
    EXPECT_NE(kit::FindMenuItemIn(tree.items[10].child, 20259), nullptr);
    EXPECT_NE(kit::FindMenuItemIn(tree.items[4].child, 20206), nullptr);
    // Always-hidden commands never appear.
    for (const int id : {20430, 20457, 20462, 20469, 20500, 20502, 20503})
        EXPECT_EQ(tree.Find(id), nullptr) << id;
    const std::string t = Trace();
    EXPECT_NE(t.find("Constructing Menu Tree...\n"), std::string::npos);
}

TEST_F(MenuTree, RecentFileEntriesShowTheirPaths)
{
    // The path keeps its Windows code page letters and its '~'-free text.
    std::strcpy(RecentFilePaths[0], "/netze/Stra\xdf" "e/WASSER.KYX");
    std::strcpy(RecentFilePaths[1], "/netze/GAS.KYX");
    ConstructMenuTree();
    {
        Tree tree(mTask);
        ASSERT_NE(tree.Find(20801), nullptr);
        EXPECT_STREQ(tree.Find(20801)->text, "1 /netze/Stra\xdf" "e/WASSER.KYX");
        ASSERT_NE(tree.Find(20802), nullptr);
        EXPECT_STREQ(tree.Find(20802)->text, "2 /netze/GAS.KYX");
        // An empty slot's entry is hidden and named as empty.
        EXPECT_EQ(tree.Find(20803), nullptr);
        EXPECT_STREQ(RecentFileTitles[2], "3 Recent File");
    }
    // The titles follow the slots at the next build.
    RecentFilePaths[1][0] = 0;
    ConstructMenuTree();
    Tree tree(mTask);
    EXPECT_EQ(tree.Find(20802), nullptr);
    EXPECT_STREQ(RecentFileTitles[1], "2 Recent File");
    RecentFilePaths[0][0] = 0;
}

TEST_F(MenuTree, HiddenSubMenusSeparatorsAndGeneratedNumbers)
{
    static MenuItemDef allHidden[] = {
        {.Title = "a", .ItemHandler = Probe, .HidePred = Hide, .Id = 20901},
        {.Title = "b", .ItemHandler = Probe, .HidePred = Hide, .Id = 20902},
        {.Id = MENU_ITEM_END_ID},
    };
    static MenuItemDef shown[] = {
        {.Title = "x", .ItemHandler = Probe, .Id = 0},
        {.Id = MENU_ITEM_END_ID},
    };
    static MenuItemDef table[] = {
        {},                                                   // leading separator: dropped
        {.Title = "Eins", .ItemHandler = Probe, .Id = 20910},
        {},                                                   // kept
        {.Title = "", .Id = 0},                               // doubled: dropped
        {.Title = "Leer", .Id = 20911, .SubMenu = allHidden}, // nothing left: disappears
        {.Title = "Zwei", .ItemHandler = Probe, .Id = 20912},
        {.Title = "Sub", .Id = 20913, .SubMenu = shown},
        {.Title = "Ohne Nummer", .ItemHandler = Probe, .Id = 0},
        {},                                                   // trailing: kept
        {.Id = MENU_ITEM_END_ID},
    };
    OnlyPopup(table);
    ConstructMenuTree();
    Tree tree(mTask);
    ASSERT_NE(tree.items, nullptr);
    const MENU_ITEM* items = tree.items[0].child;
    ASSERT_NE(items, nullptr);
    // Popup 1 builds with index 14; the hidden sub-menu raises it to 15,
    // the shown one to 16 and its build to 17, so its entry is 1601 and
    // the entry after it gets 17 x 100 + 1 + position 7.
    const std::vector<int> tags = Tags(items);
    ASSERT_EQ(tags.size(), 6u);
    EXPECT_EQ(tags[0], 20910);
    EXPECT_EQ(tags[1], 14 * 100 + 1 + 2) << "separator at position 2 numbered in its sub-menu";
    EXPECT_EQ(tags[2], 20912);
    EXPECT_EQ(tags[3], 20913);
    EXPECT_EQ(tags[4], 17 * 100 + 1 + 7);
    EXPECT_TRUE(items[1].flags & MENU_FLAG_SEPARATOR);
    EXPECT_TRUE(items[5].flags & MENU_FLAG_SEPARATOR) << "a trailing separator stays";
    EXPECT_EQ(items[3].child[0].tag, 16 * 100 + 1);
    EXPECT_EQ(table[4].Hidden, 1);
    EXPECT_EQ(tree.Find(20911), nullptr);
}

TEST_F(MenuTree, MnemonicsOfOnePopup)
{
    static MenuItemDef table[] = {
        {.Title = "Drucken", .ItemHandler = Probe, .Id = 20920},
        {.Title = "~Datei", .ItemHandler = Probe, .Id = 20921},
        {.Title = "~ Leer", .ItemHandler = Probe, .Id = 20922},
        {.Title = "D1\tStrg+D", .ItemHandler = Probe, .Id = 20923},
        {.Id = MENU_ITEM_END_ID},
    };
    OnlyPopup(table);
    ConstructMenuTree();
    EXPECT_EQ(table[0].Mnemonic, 'r') << "D is taken by '~D', so the next unused letter";
    EXPECT_EQ(table[1].Mnemonic, 'D');
    EXPECT_EQ(table[2].Mnemonic, 0) << "'~' before a blank gives none";
    EXPECT_EQ(table[3].Mnemonic, '1') << "a digit serves too";
    Tree tree(mTask);
    const MENU_ITEM* datei = tree.Find(20921);
    ASSERT_NE(datei, nullptr);
    EXPECT_STREQ(datei->text, "Datei");
    EXPECT_EQ(datei->mkey, 'D');
    EXPECT_STREQ(tree.Find(20922)->text, " Leer") << "no '~' reaches the kit";
    EXPECT_EQ(tree.items[0].mkey, 'D') << "the bar's own letters: '~D' of Datei";
    EXPECT_EQ(tree.items[1].mkey, 'B');
    EXPECT_EQ(tree.items[4].mkey, 'A');

    std::string used;
    EXPECT_EQ(ChooseMnemonic("~Datei", 0, used), 'D');
    EXPECT_EQ(ChooseMnemonic("~Drucken", 0, used), 'r') << "menu bar: a taken '~' letter is searched anew";
    EXPECT_EQ(used, "DR");
}

TEST_F(MenuTree, AFourteenthPopupIsReported)
{
    static MenuItemDef table[] = {{.Title = "x", .ItemHandler = Probe, .Id = 20930}, {.Id = MENU_ITEM_END_ID}};
    OnlyPopup(table);
    gMenuPopups[13].Items = table;
    ConstructMenuTree();
    gMenuPopups[13].Items = nullptr;
    EXPECT_EQ(gApplSetup.MenuItemCount, 14);
    EXPECT_NE(Trace().find("gApplSetup.MenuItemCount < StartPopupBase"), std::string::npos);
    Tree tree(mTask);
    ASSERT_NE(tree.items, nullptr);
    EXPECT_EQ(Tags(tree.items).size(), 13u) << "the bar keeps 13 popups";
}

TEST_F(MenuTree, SubMenuIdLimits)
{
    EXPECT_EQ(SubMenuId(14, 0), 1401);
    EXPECT_EQ(SubMenuId(199, 98), 19999);
    EXPECT_EQ(SubMenuId(14, 99), -1);
    EXPECT_EQ(SubMenuId(200, 0), -1);
    const std::string t = Trace();
    EXPECT_NE(t.find("SubMenu + 1 < MENUIDBASE"), std::string::npos);
    EXPECT_NE(t.find("No < 20000"), std::string::npos);
}

TEST_F(MenuTree, MenuItemsIniHidesForOrdinaryUsers)
{
    WriteIni("20212 // Parameter\n"
             "// 20213\n"
             "   20214\n"
             "\n"
             "99999999999999999999\n"
             "21016\n28500\n29000\n29300\n"
             "20215//\r\n");
    ASSERT_EQ(Read_MENU_ITEMS_TXT(), 0);
    struct Case {
        int id;
        bool hidden;
    };
    const Case cases[] = {
        {20212, true}, {20213, false}, {20214, true}, {20215, true},
        {21016, false}, {28500, false}, {29000, false}, {29300, false}, {0, false}, {19999, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsMenuItemHidden(c.id), c.hidden) << c.id;
    EXPECT_NE(Trace().find("Read_MENU_ITEMS_TXT: Done 8 Ids in List"), std::string::npos)
        << "the overflowing number counts as 0";

    ConstructMenuTree();
    EXPECT_EQ(Tree(mTask).Find(20212), nullptr);
    gCurUserLevel = 1;
    EXPECT_FALSE(IsMenuItemHiddenForUser(20212));
    ConstructMenuTree();
    EXPECT_NE(Tree(mTask).Find(20212), nullptr) << "level 1 sees everything";

    std::filesystem::remove(mScratch / "MenuItems.ini");
    EXPECT_EQ(Read_MENU_ITEMS_TXT(), -1);
    EXPECT_TRUE(IsMenuItemHidden(20212)) << "a missing file keeps the set";
}

TEST_F(MenuTree, ALineLongerThanTheLimitIsOneLine)
{
    WriteIni(std::string(5000, ' ') + "20301\n20302\n");
    ASSERT_EQ(Read_MENU_ITEMS_TXT(), 0);
    EXPECT_FALSE(IsMenuItemHidden(20301)) << "the rest of a long line is not a line of its own";
    EXPECT_TRUE(IsMenuItemHidden(20302));
}

TEST_F(MenuTree, DispatchRefusesHiddenCommandsWhateverTheSource)
{
    static MenuItemDef table[] = {
        {.Title = "Versteckt", .ItemHandler = Probe, .Id = 20212},
        {.Title = "Immer versteckt", .ItemHandler = Probe, .HidePred = MenuAlwaysHidden, .Id = 20430},
        {.Id = MENU_ITEM_END_ID},
    };
    OnlyPopup(table);
    WriteIni("20212\n");
    ASSERT_EQ(Read_MENU_ITEMS_TXT(), 0);
    DoMenuCommand(20212);
    EVENT ev = MakeEvent(E_COMMAND);
    ev.v.cmd.tag = 20212;
    TaskWinEventHandler(mTask, &ev);
    DoMenuCommand(20430);
    EXPECT_EQ(gRan, (std::vector<int>{20430})) << "the always-hidden command stays callable";
    const std::string t = Trace();
    EXPECT_NE(t.find("DoMenuCommand 20212: hidden by MenuItems.ini for this user, not run"), std::string::npos);

    gCurUserLevel = 1;
    DoMenuCommand(20212);
    EXPECT_EQ(gRan, (std::vector<int>{20430, 20212}));
}

// A command whose work is not built yet tells the user so in one note that
// names it by its title as the menu shows it.
TEST_F(MenuTree, ACommandNotBuiltYetTellsTheUser)
{
    static MenuItemDef table[] = {
        {.Title = "~Probe\tStrg+P", .ItemHandler = MenuNotAvailable, .Id = 20212},
        {.Id = MENU_ITEM_END_ID},
    };
    OnlyPopup(table);
    gBatchMode = 0;
    kit::PushScriptedAnswer(0);
    DoMenuCommand(20212);
    const auto log = kit::TakeQuestionLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Der Befehl \\\"Probe\\\" (20212) ist"), std::string::npos) << log[0];
    EXPECT_EQ(log[0].find('~'), std::string::npos) << log[0];
    EXPECT_NE(Trace().find("Menu command 20212: not available yet"), std::string::npos);
}

TEST_F(MenuTree, UpdateFollowsThePredicates)
{
    ConstructMenuTree();
    gApplState.NetBusy = 1;
    gOptnGraf.Grid = 1;
    UpdateMenu();
    gApplState.NetBusy = 0;
    gOptnGraf.Grid = 0;
    {
        Tree tree(mTask);
        EXPECT_FALSE(tree.Find(32016)->flags & MENU_FLAG_ENABLED) << "busy";
        EXPECT_FALSE(tree.Find(20412)->flags & MENU_FLAG_ENABLED) << "no network";
        EXPECT_TRUE(tree.Find(20237)->flags & MENU_FLAG_CHECKED) << "grid on";
        EXPECT_TRUE(tree.Find(20437)->flags & MENU_FLAG_ENABLED) << "no predicate";
        EXPECT_STREQ(tree.Find(20201)->text, "Elementdialog");
        EXPECT_FALSE(tree.Find(20201)->flags & MENU_FLAG_ENABLED);
        EXPECT_STREQ(tree.Find(20209)->text, "Werkzeug am Objekt");
        EXPECT_FALSE(tree.Find(20209)->flags & MENU_FLAG_ENABLED);
    }
    UpdateMenu();
    Tree tree(mTask);
    EXPECT_TRUE(tree.Find(32016)->flags & MENU_FLAG_ENABLED) << "no longer busy";
    EXPECT_FALSE(tree.Find(20237)->flags & MENU_FLAG_CHECKED);
    EXPECT_NE(Trace().find("Update CheckMarks ("), std::string::npos);
}

TEST_F(MenuTree, APredicateEntryWithoutNumberEndsItsTable)
{
    static MenuItemDef table[] = {
        {.Title = "A", .ItemHandler = Probe, .DisablePred = Yes, .Id = 20940},
        {.Title = "Kaputt", .CheckPred = Yes, .Id = 0, .Flags = 0},
        {.Title = "B", .ItemHandler = Probe, .DisablePred = Yes, .Id = 20941},
        {.Id = MENU_ITEM_END_ID},
    };
    OnlyPopup(table);
    MENU_ITEM bar[3] = {};
    MENU_ITEM items[4] = {};
    items[0] = {20940, xvt_mem_strdup("A"), 0, MENU_FLAG_ENABLED, nullptr};
    items[1] = {20941, xvt_mem_strdup("B"), 0, MENU_FLAG_ENABLED, nullptr};
    bar[0] = {100, xvt_mem_strdup("P"), 0, MENU_FLAG_ENABLED, items};
    xvt_menu_set_tree(mTask, bar);
    xvt_mem_free(bar[0].text);
    xvt_mem_free(items[0].text);
    xvt_mem_free(items[1].text);
    UpdateMenu();
    Tree tree(mTask);
    EXPECT_FALSE(tree.Find(20940)->flags & MENU_FLAG_ENABLED);
    EXPECT_TRUE(tree.Find(20941)->flags & MENU_FLAG_ENABLED) << "the walk of the table ended";
    const std::string t = Trace();
    EXPECT_NE(t.find("Menu[x].Id"), std::string::npos);
    EXPECT_NE(t.find("Kaputt"), std::string::npos);
}

TEST_F(MenuTree, ContextMenus)
{
    static MenuItemDef table[] = {
        {.Title = "Suchen\tF3", .ItemHandler = Probe, .CheckPred = Yes, .DisablePred = No, .Id = 20950},
        {},
        {.Title = "Versteckt", .ItemHandler = Probe, .Id = 20951},
        {.Id = MENU_ITEM_END_ID},
    };
    OnlyPopup(table);
    WriteIni("20951\n");
    ASSERT_EQ(Read_MENU_ITEMS_TXT(), 0);
    ConstructMenuTree();
    MENU_ITEM* items = nullptr;
    EXPECT_EQ(PopupMenuAddCommand(items, 20950), 0) << "from the task window's menu";
    EXPECT_EQ(PopupMenuAddItem(items, nullptr), 0);
    EXPECT_EQ(PopupMenuAddItem(items, &table[2]), -1) << "hidden by MenuItems.ini";
    EXPECT_EQ(PopupMenuAddCommand(items, 31999), -1);
    EXPECT_NE(Trace().find("Menuitem not found"), std::string::npos);
    ASSERT_EQ(Tags(items), (std::vector<int>{20950, MENU_TAG_SEPARATOR}));
    EXPECT_TRUE(items[0].flags & MENU_FLAG_CHECKED);
    EXPECT_TRUE(items[1].flags & MENU_FLAG_SEPARATOR);

    auto* children = static_cast<MENU_ITEM*>(xvt_mem_zalloc(2 * sizeof(MENU_ITEM)));
    children[0] = {20952, xvt_mem_strdup("Kind\tStrg+K"), 0, MENU_FLAG_ENABLED, nullptr};
    EXPECT_EQ(PopupMenuAddSubMenu(items, 20953, "Mehr", children), 0);
    EXPECT_STREQ(items[2].child[0].text, "Kind");
    EXPECT_EQ(PopupMenuSetText(items, 20952, "Neu"), 1);
    EXPECT_EQ(PopupMenuSetText(items, 4711, "x"), 0);
    EXPECT_STREQ(items[2].child[0].text, "Neu");

    // Shown at the mouse: the texts are cut at their tab and the choice
    // comes back as a command of the window.
    EVENT mouse = MakeEvent(E_MOUSE_DOWN);
    mouse.v.mouse.where = {100, 20};
    PopupMenuAtMouse(mTask, &mouse, items);
    MENU_ITEM* shown = kit::PendingPopupMenu();
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown[0].text, "Suchen");
    xvt_res_free_menu_tree(shown);
    EXPECT_TRUE(kit::AnswerPopupMenu(20950));
}

TEST_F(MenuTree, SortKeepsSeparatorsInPlace)
{
    MenuItemDef table[] = {
        {.Title = "beta", .Id = 20961}, {.Title = "Alpha", .Id = 20962}, {},
        {.Title = "zeta", .Id = 20963}, {.Title = "Eta", .Id = 20964}, {.Title = "eta2", .Id = 20965},
        {.Id = MENU_ITEM_END_ID},
    };
    SortMenuItems(table);
    std::vector<int> ids;
    for (const MenuItemDef& e : table)
        ids.push_back(e.Id);
    EXPECT_EQ(ids, (std::vector<int>{20962, 20961, 0, 20964, 20965, 20963, MENU_ITEM_END_ID}));
}

} // namespace
