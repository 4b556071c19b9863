// The edit menu's cut, paste and delete commands over an open network:
// delete of several objects asks once and deletes them in bulk, one
// object decides its own delete, Cancel changes nothing; cut without a
// selection asks nothing; a picture on the clipboard enables paste but not
// paste with replacement and is pasted before network objects; the edit
// lock refuses a paste; a sub window in front answers the enable rules and
// makes the titles name text; text goes to the clipboard as given.
#include "tests/edit/ClipPasteFixture.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/ClipCopy.h"
#include "SOURCE/edit/ClipPaste.h"
#include "SOURCE/edit/ClipText.h"
#include "SOURCE/edit/EditCmds.h"
#include "SOURCE/edit/EditMenuState.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/PasteReplaceDlg.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "SOURCE/views/ChildWin.h"
#include "SOURCE/views/SubWinMgr.h"
#include "platform/kit/App.h"
#include "platform/kit/Menu.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class EditCmdsTest : public ClipPasteFixture {
protected:
    void TearDown() override
    {
        gEditLock = 0;
        ClipPasteFixture::TearDown();
    }
    // Selects the nodes given by number.
    void SelectNodes(std::initializer_list<int> nodes)
    {
        for (int n : nodes)
            Kno(n)->SetSelected(1);
        mNetz->UpdateSelection();
    }
    int DeletedNodes()
    {
        int deleted = 0;
        for (int n = 1; n <= Count(KNOMNGR); ++n)
            deleted += Kno(n)->IsDeleted() ? 1 : 0;
        return deleted;
    }
    static bool Asked(const std::vector<std::string>& shown, int textNo)
    {
        for (const std::string& s : shown)
            if (s.find(GetStr1(textNo)) != std::string::npos)
                return true;
        return false;
    }
};

// Three selected nodes: Cancel keeps them and traces 2246; OK deletes all
// three after the one question 2245. Cut with nothing selected asks
// nothing.
TEST_F(EditCmdsTest, DeleteOfSeveralObjectsAsksOnceAndCutWithoutSelectionAsksNothing)
{
    OpenRow(4, {});
    if (HasFatalFailure())
        return;
    kit::TakeQuestionLog();
    DoMenuCommand(32042);
    DoMenuCommand(32045);
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
    EXPECT_FALSE(xvt_cb_has_format(kClipFormatName));

    SelectNodes({1, 2, 3});
    kit::PushScriptedAnswer(1);
    DoMenuCommand(32045);
    EXPECT_EQ(DeletedNodes(), 0);
    EXPECT_NE(TraceText().find(GetStr1(2246)), std::string::npos);
    std::vector<std::string> shown = kit::TakeQuestionLog();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(Asked(shown, 2245));

    kit::PushScriptedAnswer(0);
    DoMenuCommand(32045);
    EXPECT_EQ(DeletedNodes(), 3);
    EXPECT_FALSE(Kno(4)->IsDeleted());
    shown = kit::TakeQuestionLog();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(Asked(shown, 2245));
    EXPECT_EQ(GetIsSelect(), 0);
}

// One selected node is deleted by its own delete; question 2245 is not
// asked.
TEST_F(EditCmdsTest, DeleteOfOneObjectLeavesTheQuestionToTheObject)
{
    OpenRow(2, {});
    if (HasFatalFailure())
        return;
    SelectNodes({2});
    SetLastFoundObj(Kno(2));
    ASSERT_TRUE(IsSingleSelect());
    kit::TakeQuestionLog();
    kit::PushScriptedAnswer(0);
    DoMenuCommand(32045);
    EXPECT_FALSE(Asked(kit::TakeQuestionLog(), 2245));
    EXPECT_EQ(GetLastFoundObj(), nullptr);
}

// Cut asks 2365: Cancel leaves clipboard and network alone, OK copies
// and deletes.
TEST_F(EditCmdsTest, CutCopiesOnlyAfterOk)
{
    OpenRow(3, {{1, 2}});
    if (HasFatalFailure())
        return;
    Pipe(1)->SetSelected(1);
    mNetz->UpdateSelection();
    kit::TakeQuestionLog();
    kit::PushScriptedAnswer(1);
    DoMenuCommand(32042);
    EXPECT_FALSE(xvt_cb_has_format(kClipFormatName));
    EXPECT_TRUE(Asked(kit::TakeQuestionLog(), 2365));
    kit::PushScriptedAnswer(0);
    DoMenuCommand(32042);
    EXPECT_TRUE(xvt_cb_has_format(kClipFormatName));
    EXPECT_TRUE(Pipe(1)->IsDeleted());
}

// A picture enables paste but not paste with replacement; with network
// objects beside it the picture is what is pasted (no question 3869, no
// objects). The edit lock refuses with 3598 before anything else.
TEST_F(EditCmdsTest, APictureOnTheClipboardIsPastedBeforeNetworkObjects)
{
    OpenRow(3, {{1, 2}});
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(xvt_cb_open(true));
    ASSERT_TRUE(xvt_cb_put_data(kClipDibFormat, "BM"));
    xvt_cb_close();
    EXPECT_EQ(PasteDisabled(0), 0);
    EXPECT_EQ(PasteExtDisabled(0), 1);

    Pipe(1)->SetSelected(1);
    mNetz->UpdateSelection();
    ASSERT_EQ(CopyToClipboard(0, 0), 0);
    EXPECT_EQ(PasteExtDisabled(0), 0);
    ASSERT_TRUE(xvt_cb_open(false));
    const std::optional<std::string> block = xvt_cb_get_data(kClipFormatName);
    xvt_cb_close();
    ASSERT_TRUE(block.has_value());
    ASSERT_TRUE(xvt_cb_open(true));
    ASSERT_TRUE(xvt_cb_put_data(kClipBitmapFormat, "BM"));
    ASSERT_TRUE(xvt_cb_put_data(kClipFormatName, *block));
    xvt_cb_close();
    ASSERT_TRUE(ClipboardHoldsPicture());
    kit::TakeQuestionLog();
    kit::PushScriptedAnswer(0);
    DoMenuCommand(32044);
    EXPECT_EQ(Count(LEIMNGR), 1);
    EXPECT_FALSE(Asked(kit::TakeQuestionLog(), kTextPasteAsk));
    EXPECT_NE(TraceText().find("PasteClipboardPicture"), std::string::npos);

    gEditLock = 1;
    kit::PushScriptedAnswer(0);
    DoMenuCommand(32044);
    EXPECT_TRUE(Asked(kit::TakeQuestionLog(), 3598));
}

// A sub window with answers of its own, as the table editor has.
class AnsweringWin : public CKyxChildWin {
public:
    int WinType() const override { return 5; }
    int CopyDisabled(int) override { return mAnswer; }
    int mAnswer = 0;
};

std::string MenuTitle(WINDOW win, int tag)
{
    MENU_ITEM* tree = xvt_menu_get_tree(win);
    std::string title;
    for (MENU_ITEM* item = tree ? tree[0].child : nullptr; item && item->tag; ++item)
        if (item->tag == tag)
            title = item->text;
    xvt_res_free_menu_tree(tree);
    return title;
}

std::string Expected(int format, int word)
{
    const std::string f = GetStr1(format);
    const std::string w = GetStr1(word);
    char out[256];
    std::snprintf(out, sizeof out, f.c_str(), w.c_str());
    // A title set while the program runs shows no mnemonic mark.
    std::string title = out;
    std::erase(title, '~');
    return title;
}

// Without a sub window in front the titles name objects; with the table
// editor in front they name text (2364) and cut and delete follow its
// answers, whatever the selection says.
TEST_F(EditCmdsTest, ASubWindowInFrontAnswersTheRulesAndTheTitlesNameText)
{
    OpenRow(2, {});
    if (HasFatalFailure())
        return;
    const TaskApp app(false);
    ASSERT_TRUE(app.Ok());
    const RCT rct{0, 0, 100, 100};
    const WINDOW menuWin =
        xvt_win_create(W_DOC, &rct, "m", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
    char t[] = "x", top[] = "Edit";
    MENU_ITEM items[] = {{32042, t, 0, MENU_FLAG_ENABLED, nullptr}, {32043, t, 0, MENU_FLAG_ENABLED, nullptr},
                         {32044, t, 0, MENU_FLAG_ENABLED, nullptr}, {32045, t, 0, MENU_FLAG_ENABLED, nullptr},
                         {20220, t, 0, MENU_FLAG_ENABLED, nullptr}, {0, nullptr, 0, 0, nullptr}};
    MENU_ITEM bar[] = {{1, top, 0, MENU_FLAG_ENABLED, items}, {0, nullptr, 0, 0, nullptr}};
    xvt_menu_set_tree(menuWin, bar);

    EXPECT_EQ(CutDisabled(0), 1);
    EXPECT_EQ(DeleteDisabled(0), 1);
    SetEditMenuTitles(menuWin);
    EXPECT_EQ(MenuTitle(menuWin, 32043), Expected(2359, 2363));
    EXPECT_EQ(MenuTitle(menuWin, 32042), Expected(2362, 2363));
    EXPECT_EQ(MenuTitle(menuWin, 32045), Expected(2361, 2363));
    EXPECT_EQ(MenuTitle(menuWin, 32044), Expected(2360, 2363));
    EXPECT_EQ(MenuTitle(menuWin, 20220), Expected(3920, 2363));

    auto owned = std::make_unique<AnsweringWin>();
    owned->mWin = xvt_win_create(W_DOC, &rct, "w", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
    auto* editor = static_cast<AnsweringWin*>(gSubWinMgr.AddSub(std::move(owned), 1));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(CutDisabled(0), 0);
    EXPECT_EQ(DeleteDisabled(0), 0);
    editor->mAnswer = 1;
    SelectNodes({1, 2});
    EXPECT_EQ(CutDisabled(0), 1);
    EXPECT_EQ(DeleteDisabled(0), 1);
    ASSERT_EQ(PutTextOnClipboard("cell", 4), 0);
    SetEditMenuTitles(menuWin);
    EXPECT_EQ(MenuTitle(menuWin, 32043), Expected(2359, 2364));
    EXPECT_EQ(MenuTitle(menuWin, 32044), Expected(2360, 2364));
}

// Only the given length goes to the clipboard, and text without umlauts
// comes back unchanged.
TEST_F(EditCmdsTest, TextGoesToTheClipboardWithItsLength)
{
    ASSERT_EQ(PutTextOnClipboard("a;b\tc\"d and more", 9), 0);
    ASSERT_TRUE(xvt_cb_open(false));
    const std::optional<std::string> text = xvt_cb_get_data(CB_TEXT);
    xvt_cb_close();
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "a;b\tc\"d a");
}

// Dialog 194 with 7 objects: the count in its title; the overwrite
// details follow 1481, the deletion details 1486, and OK needs one of
// 1481, 1484 and 1486. Cancel keeps the options.
TEST_F(EditCmdsTest, ReplacementDialogEnablesOkOnlyWithSomethingToDo)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    RegisterVarDlogs();
    const ClipOptn saved = gClipOptn;
    const bool unattended = kit::IsUnattended();
    kit::SetUnattended(false);
    struct Restore {
        ClipOptn options;
        bool unattended;
        ~Restore()
        {
            gClipOptn = options;
            kit::SetUnattended(unattended);
            DeleteVarDlogs();
            xvt_app_destroy();
        }
    } restore{saved, unattended};
    gClipOptn.ReplDoReplace = 1;
    gClipOptn.ReplDoPaste = 1;
    gClipOptn.ReplDelMissingElements = 0;
    struct Seen {
        std::string title;
        std::vector<int> states;
    };
    static Seen seen;
    seen = {};
    kit::PostToGuiThread([] {
        WINDOW win = NULL_WIN;
        for (int i = 0; i < gDlgData.VarDlogCount; ++i)
            if (gDlgData.VarDlogs[i]->ResId() == 194)
                win = gDlgData.VarDlogs[i]->Win();
        ASSERT_NE(win, NULL_WIN);
        char title[256] = {};
        xvt_vobj_get_title(win, title, sizeof title);
        seen.title = title;
        const auto enabled = [win](int id) { return xvt_vobj_is_enabled(xvt_win_get_ctl(win, id)) ? 1 : 0; };
        const auto click = [win](int id) {
            EVENT ev = MakeEvent(E_CONTROL);
            ev.v.ctl.id = short(id);
            xvt_win_dispatch_event(win, &ev);
        };
        // Defaults: overwriting and inserting on, deleting off.
        for (int id : {1, 1482, 1532, 1487})
            seen.states.push_back(enabled(id));
        click(1481);
        for (int id : {1, 1482, 1532})
            seen.states.push_back(enabled(id));
        click(1484);
        seen.states.push_back(enabled(1));
        click(1486);
        for (int id : {1, 1487, 1689})
            seen.states.push_back(enabled(id));
        click(2);
    });
    RunDlogByNo(194, 7);
    EXPECT_EQ(gDlgData.Result, 2);
    const std::string objects = GetStr1(2363);
    EXPECT_NE(seen.title.find(" 7 " + objects), std::string::npos) << seen.title;
    EXPECT_EQ(seen.states, (std::vector<int>{1, 1, 1, 0, 1, 0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(gClipOptn.ReplDoReplace, 1);
    EXPECT_EQ(gClipOptn.ReplDelMissingElements, 0);
}

} // namespace
