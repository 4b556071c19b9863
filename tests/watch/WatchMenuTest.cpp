// The watch folders' menu commands: the list of watched folders and the
// start, which the menu offers in online mode only.
#include "tests/watch/WatchFixture.h"

#include "SOURCE/shell/MenuItems.h"
#include "SOURCE/shell/MenuTables.h"
#include "SOURCE/shell/OnlineMode.h"
#include "SOURCE/shell/TaskWinEvents.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/WinState.h"
#include "platform/kit/Window.h"

#include <functional>
#include <string>

namespace watchtest {
namespace {

std::string Title(WINDOW Win)
{
    char text[256] = {};
    return xvt_vobj_get_title(Win, text, sizeof text);
}

// Runs Act on the dialog holding control Marker (23: the list, 150: the
// entry's dialog) once it is created; the watcher's id.
int WhenOpens(int Marker, std::function<void(WINDOW)> Act)
{
    return kit::AddEventWatcher([Marker, Act](WINDOW Win, const EVENT& Ev) {
        if (Ev.type == E_CREATE && xvt_win_get_ctl(Win, Marker) != NULL_WIN)
            kit::PostToGuiThread([Win, Act] {
                if (xvt_vobj_is_valid(Win))
                    Act(Win);
            });
    });
}

// Command 20323 stops a running processing with its message and opens the
// list of watched folders modally, whose edit button opens the entry's
// dialog 196.
TEST_F(WatchTest, ListCommandStopsTheProcessingAndOpensTheList)
{
    AddEntry("imp", WATCHJOB_IMPORT).Export = 0;
    ASSERT_EQ(mList.Start(), 0);
    Shown();
    static std::string sEditTitle;
    static bool sListOpen = false;
    static bool sStopped = false;
    sEditTitle.clear();
    sListOpen = sStopped = false;
    const int edit = WhenOpens(150, [](WINDOW dlg) {
        sEditTitle = Title(dlg);
        Click(dlg, 2);
    });
    int watcher = WhenOpens(23, [this](WINDOW list) {
        sStopped = gWatchState.WatchFoldersRunning == 0 && WatchStatusWin() == nullptr;
        sListOpen = true;
        mList.SelectLine(mList.LineOfEntry(0));
        Click(list, SADLG_EDIT);
        mList.CloseDlog(2, 0);
    });
    DoMenuCommand(20323);
    kit::RemoveEventWatcher(watcher);
    kit::RemoveEventWatcher(edit);
    EXPECT_TRUE(sStopped);
    EXPECT_TRUE(Has(Shown(), "Die Bearbeitung der überwachten Ordner wurde angehalten."));
    EXPECT_TRUE(sListOpen);
    EXPECT_EQ(sEditTitle, Cp("Überwachter Ordner"));
    EXPECT_EQ(mList.GetWin(), NULL_WIN) << "the command returns once the list is closed";

    // With nothing running the list opens without the message.
    sListOpen = false;
    watcher = WhenOpens(23, [this](WINDOW) {
        sListOpen = true;
        mList.CloseDlog(2, 0);
    });
    DoMenuCommand(20323);
    kit::RemoveEventWatcher(watcher);
    EXPECT_FALSE(Has(Shown(), "angehalten"));
    EXPECT_TRUE(sListOpen);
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
