// The watch folders' menu commands: the list of watched folders and the
// start, which the menu offers in online mode only.
#include "tests/watch/WatchFixture.h"

#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/MenuTables.h"
#include "SOURCE/shell/OnlineMode.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "platform/kit/App.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <string>

namespace watchtest {
namespace {

std::string Title(WINDOW Win)
{
    char text[256] = {};
    return xvt_vobj_get_title(Win, text, sizeof text);
}

// Command 20323 stops a running processing with its message and opens the
// list of watched folders, whose edit button opens the entry's dialog 196.
TEST_F(WatchTest, ListCommandStopsTheProcessingAndOpensTheList)
{
    AddEntry("imp", WATCHJOB_IMPORT).Export = 0;
    ASSERT_EQ(mList.Start(), 0);
    Shown();
    DoMenuCommand(20323);
    EXPECT_EQ(gWatchState.WatchFoldersRunning, 0);
    EXPECT_EQ(WatchStatusWin(), nullptr);
    EXPECT_TRUE(Has(Shown(), "Die Bearbeitung der überwachten Ordner wurde angehalten."));
    const WINDOW list = mList.GetWin();
    ASSERT_NE(list, NULL_WIN);

    static std::string sEditTitle;
    sEditTitle.clear();
    kit::PostToGuiThread([] {
        const WINDOW edit = kit::ShownModalDialog();
        sEditTitle = Title(edit);
        Click(edit, 2);
    });
    mList.SelectLine(mList.LineOfEntry(0));
    Click(list, SADLG_EDIT);
    EXPECT_EQ(sEditTitle, Cp("Überwachter Ordner"));
    mList.CloseDlog(2, 0);

    // With nothing running the list opens without the message.
    DoMenuCommand(20323);
    EXPECT_FALSE(Has(Shown(), "angehalten"));
    EXPECT_NE(mList.GetWin(), NULL_WIN);
    mList.CloseDlog(2, 0);
}

// Command 20330 starts the processing; the menu shows it in online mode
// only.
TEST_F(WatchTest, StartCommandStartsAndIsOfferedOnlineOnly)
{
    AddEntry("imp", WATCHJOB_IMPORT).Export = 0;
    MenuItemDef* start = FindMenuItem(20330);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(start->HidePred, nullptr);
    SetOnlineMode(0);
    EXPECT_EQ(start->HidePred(start->Arg), 1);
    SetOnlineMode(1);
    EXPECT_EQ(start->HidePred(start->Arg), 0);
    SetOnlineMode(0);

    DoMenuCommand(20330);
    EXPECT_EQ(gWatchState.WatchFoldersRunning, 1);
    EXPECT_NE(WatchStatusWin(), nullptr);
    EXPECT_EQ(gBatchMode, 0);
}

} // namespace
} // namespace watchtest
