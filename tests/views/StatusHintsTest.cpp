// Status hints of the program: the text chosen for the window under the
// mouse (by window kind, status-bar field and tool button) and for a
// highlighted menu command, and when the hint window is requested.
#include "tests/base/BaseFixture.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHints.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/views/HintWindow.h"
#include "SOURCE/views/StatusBar.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/ToolWin.h"
#include "platform/kit/App.h"
#include "platform/kit/VobjPoints.h"
#include "platform/kit/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class CTestWin : public CKyxChildWin {
public:
    explicit CTestWin(int type) : mType(type) {}
    int WinType() const override { return mType; }

private:
    int mType;
};

class StatusHints : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, &TaskHandler, &config));
        mSavedFields = gStatusBarFields;
        mSavedPopups = gMenuPopups;
        gStatusBarTextId = 0;
        CloseHintWindow();
    }

    void TearDown() override
    {
        gSubWinMgr.DeleteAll();
        for (auto& mode : gModes.OpModes)
            mode.reset();
        gMenuPopups = mSavedPopups;
        gEdiContextMenuItems = nullptr;
        gStatusBarFields = mSavedFields;
        gNetzMngr = nullptr;
        xvt_app_destroy();
        BaseFixture::TearDown();
    }

    static long TaskHandler(WINDOW, EVENT*) { return 0; }

    // A kit window registered as a sub window of `type`.
    template <class Win = CTestWin, class... Args>
    Win* AddWin(Args&&... args)
    {
        auto sub = std::make_unique<Win>(std::forward<Args>(args)...);
        RCT rct{0, 0, 30, 1400};
        sub->mWin = xvt_win_create(W_PLAIN, &rct, "", 0, NULL_WIN, 0, -1, &TaskHandler, 0);
        Win* raw = sub.get();
        gSubWinMgr.AddSub(std::move(sub));
        return raw;
    }

    static void Move(WINDOW win, int h, int v = 10, EVENT_TYPE type = E_MOUSE_MOVE)
    {
        EVENT ev = MakeEvent(type);
        ev.v.mouse.where = PNT{v, h};
        ShowWindowHint(win, &ev);
    }

    static std::string MainText() { return gStatusBarFields[0].Text; }
    static std::string Text(int id) { return GetStr1(id); }

    void OpenNetwork()
    {
        mNet.mIsOpen = 1;
        gNetzMngr = &mNet;
    }

    std::array<StatusBarField, STATUS_BAR_FIELDS> mSavedFields{};
    std::array<MenuPopup, MENU_POPUP_COUNT + 1> mSavedPopups{};
    CNetzManager mNet;
};

TEST_F(StatusHints, WindowKindsChooseTheirTexts)
{
    struct Case {
        int type, textId;
    } cases[] = {{MAPWIN, 1831}, {LEGENDWIN, 1832}, {EDIWIN, 1751}, {RESULTTEXTWIN, 3082},
                 {GRAFSUBWIN, 0}, {RESULTTEXTWIN2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        WINDOW win = c.type == EDIWIN ? AddWin<CEdiWin>()->mWin : AddWin(c.type)->mWin;
        gStatusBarTextId = -1;
        Move(win, 5);
        EXPECT_EQ(gStatusBarTextId, c.textId);
        EXPECT_EQ(MainText(), Text(c.textId == 0 ? 190 : c.textId));
    }
}

TEST_F(StatusHints, OnlyMouseMovesOverSubWindowsCount)
{
    WINDOW map = AddWin(MAPWIN)->mWin;
    Move(map, 5, 10, E_MOUSE_DOWN);
    EXPECT_EQ(gStatusBarTextId, 0);

    // Nothing at all for the task window, not even the default text.
    std::snprintf(gStatusBarFields[0].Text, sizeof gStatusBarFields[0].Text, "x");
    gStatusBarTextId = 1831;
    Move(reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW)), 5);
    EXPECT_EQ(gStatusBarTextId, 1831);
    EXPECT_EQ(MainText(), "x");
}

TEST_F(StatusHints, SameWindowTwiceSetsTheTextOnce)
{
    OpenNetwork();
    WINDOW map = AddWin(MAPWIN)->mWin;
    Move(map, 5);
    EXPECT_EQ(MainText(), Text(1831));
    EXPECT_EQ(gHintInfo.PendingTextId, 1831);

    std::snprintf(gStatusBarFields[0].Text, sizeof gStatusBarFields[0].Text, "changed meanwhile");
    CloseHintWindow();
    Move(map, 50);
    EXPECT_EQ(MainText(), "changed meanwhile");
    EXPECT_EQ(gHintInfo.PendingTextId, 0); // no second request either
}

TEST_F(StatusHints, HintWindowOnlyWithNetworkForTheHintingKinds)
{
    WINDOW map = AddWin(MAPWIN)->mWin;
    CEdiWin* edi = AddWin<CEdiWin>();
    Move(map, 5); // no network: the hint window stays closed
    EXPECT_EQ(gHintInfo.PendingTextId, 0);

    OpenNetwork();
    Move(edi->mWin, 5);
    EXPECT_EQ(gStatusBarTextId, 1751);
    EXPECT_EQ(gHintInfo.PendingTextId, 0);
    Move(map, 5);
    EXPECT_EQ(gHintInfo.PendingTextId, 1831);
    PNT onScreen{10, 5}; // the request keeps the screen position
    xvt_vobj_translate_points(map, reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW)),
                              &onScreen, 1);
    EXPECT_EQ(gHintInfo.Pos, onScreen);
    Move(edi->mWin, 5); // closes the hint window of the map
    EXPECT_EQ(gHintInfo.PendingTextId, 0);
}

TEST_F(StatusHints, BusyEditorWindowIsLeftAlone)
{
    OpenNetwork();
    CEdiWin* edi = AddWin<CEdiWin>();
    WINDOW map = AddWin(MAPWIN)->mWin;
    Move(map, 5);
    edi->mBusy = 1;
    Move(edi->mWin, 5);
    EXPECT_EQ(gStatusBarTextId, 1831);
    EXPECT_EQ(gHintInfo.PendingTextId, 1831); // the hint window was not closed
    edi->mBusy = 0;
    Move(edi->mWin, 5);
    EXPECT_EQ(gStatusBarTextId, 1751);
}

TEST_F(StatusHints, StatusBarFieldsAreSearchedFromTheLast)
{
    OpenNetwork();
    WINDOW bar = AddWin(MESSWIN)->mWin;
    // Field 11 (configuration, hint 2006) shown from 100; field 12 (hint
    // 2011) hidden from 150; field 14 (user, no hint) shown from 300; the
    // default fields start at 0.
    gStatusBarFields[11].Visible = 1;
    gStatusBarFields[11].Left = 100;
    gStatusBarFields[12].Left = 150;
    gStatusBarFields[14].Visible = 1;
    gStatusBarFields[14].Left = 300;
    struct Case {
        int h, textId;
    } cases[] = {{120, 2006}, {200, 2006}, {100, 0}, {350, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        gStatusBarTextId = -1;
        Move(bar, c.h);
        EXPECT_EQ(gStatusBarTextId, c.textId);
        EXPECT_EQ(gHintInfo.PendingTextId, c.textId);
    }
    gStatusBarFields[12].Visible = 1;
    Move(bar, 200);
    EXPECT_EQ(gStatusBarTextId, 2011);
}

TEST_F(StatusHints, ToolButtonsGiveTheirModesHints)
{
    gModes.OpModes[0] = std::make_unique<COpMode>(0, 0, 0, 100, 0, 1724, 0, 0);
    CToolWin* tool = AddWin<CToolWin>();
    // Position 6 is mode 0 at x 141..171; position 5 a separator; the
    // filter field begins at position 27, x 699.
    struct Case {
        int h, v, textId;
    } cases[] = {{150, 10, 1724}, {137, 10, 0}, {700, 10, 1966}, {150, 0, 0}, {150, 29, 0}, {1390, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        EXPECT_EQ(tool->ToolHint(PNT{c.v, c.h}), c.textId);
    }
    Move(tool->mWin, 150);
    EXPECT_EQ(gStatusBarTextId, 1724);
    // A mode button without a mode object has no hint.
    EXPECT_EQ(tool->ToolHint(PNT{10, 40}), 0); // mode 153
}

// Menu tables shared by the menu-hint tests.
class MenuHints : public StatusHints {
protected:
    void SetUp() override
    {
        StatusHints::SetUp();
        gModes.OpModes[0] = std::make_unique<COpMode>(0, 0, 0, 100, 0, 1724, 0, 0);
        mStyle = gStyleMngr.Count();
        gStyleMngr.NewEntry("Druck", 0);
        gStyleMngr.NewEntry("Durchfluss", 0);

        mSub.resize(2);
        mSub[0].Id = 20306;
        mSub[0].StatusTextId = 1832;
        MarkMenuItemsEnd(&mSub[1]);

        auto add = [this](MenuItemDef item) { mFirst.push_back(item); };
        add({.Title = "", .Id = 0});
        add({.IntHandler = &SetOpMode, .Arg = 0, .Id = 20205});
        add({.Title = "Leitung", .IntHandler = &OpenEdiForInputMenu, .Arg = 2, .Id = 21016});
        add({.Title = "MinMax", .IntHandler = &OpenEdiForInputMenu, .Arg = 17, .Id = 21030});
        add({.IntHandler = &ToggleStyle, .Arg = mStyle + 1, .Id = 28501});
        add({.Title = "Feld", .IntHandler = &EdiAddClmnCmd, .Arg = 3, .Id = 29301});
        add({.Title = "Liste", .Id = 20213, .StatusTextId = 1831});
        add({.Title = "~Berichte", .Id = 20214});
        add({.Title = "Import", .Id = 20311, .SubMenu = mSub.data()});
        add({});
        MarkMenuItemsEnd(&mFirst.back());

        mSecond.resize(2);
        mSecond[0].Id = 20213;
        mSecond[0].StatusTextId = 1751;
        MarkMenuItemsEnd(&mSecond[1]);

        mContext.resize(2);
        mContext[0].Title = "Spalte";
        mContext[0].Id = 20502;
        MarkMenuItemsEnd(&mContext[1]);

        // Only these two popups: the program's own tables end the list.
        gMenuPopups[0].Items = mFirst.data();
        gMenuPopups[1].Items = mSecond.data();
        gMenuPopups[2].Items = nullptr;
        gEdiContextMenuItems = mContext.data();
    }

    std::vector<MenuItemDef> mFirst, mSecond, mSub, mContext;
    int mStyle = 0;
};

TEST_F(MenuHints, EachKindOfEntryShowsItsHint)
{
    struct Case {
        int command;
        std::string text;
        int textId; // the current status text number afterwards
    } cases[] = {
        {20205, Text(1724), 1724},                                  // mode switch: the mode's hint
        {21016, "Tabelleneditor f\xFCr Leitung \xF6" "ffnen", -1}, // editor for a type below 17
        {21030, "MinMax", -1},                                      // type 17: its caption
        {28501, "Durchfluss", -1},                                  // style menu: the style's name
        {29301, Text(190), -1},                                     // editor field without editor
        {20213, Text(1831), 1831},                                  // first table wins
        {20214, "Berichte", -1},                                    // caption without '~'
        {20306, Text(1832), 1832},                                  // inside a sub-menu
        {20502, "Spalte", -1},                                      // context-menu table
        {31999, Text(190), -1},                                     // nowhere: the default text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        gStatusBarTextId = -1;
        ShowMenuHint(c.command);
        EXPECT_EQ(MainText(), c.text);
        EXPECT_EQ(gStatusBarTextId, c.textId);
    }
}

TEST_F(MenuHints, CommandZeroShowsTheDefaultWithoutSearching)
{
    // The separator at the top of the first table has number 0 and an
    // empty caption: a search would find it and show nothing.
    std::snprintf(gStatusBarFields[0].Text, sizeof gStatusBarFields[0].Text, "x");
    ShowMenuHint(0);
    EXPECT_EQ(MainText(), Text(190));
}

TEST_F(MenuHints, TraceFileIsBackAfterTheSearch)
{
    OpenTraceFile();
    std::FILE* file = gTraceFile;
    ShowMenuHint(20213);
    ShowMenuHint(31999);
    EXPECT_EQ(gTraceFile, file);
}

} // namespace
