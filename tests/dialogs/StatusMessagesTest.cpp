// Classified messages in the persistent status window, its overall result,
// Status.log written and read back, the progress steps and their fallback
// to the status bar.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/shell/StatusLog.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/views/StatusBar.h"
#include "tests/dialogs/ListDlgFixture.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace zlxtest {
namespace {

class StatusMessagesTest : public ListDlgFixture {
protected:
    void TearDown() override
    {
        CloseStatusWin(1);
        StatusResetMaxClass();
        ListDlgFixture::TearDown();
    }
    static std::string CtlTitle(int id) { return Title(xvt_win_get_ctl(gStatusWindow->mDlgWin, id)); }
    static bool CtlVisible(int id) { return xvt_vobj_is_visible(xvt_win_get_ctl(gStatusWindow->mDlgWin, id)); }
    // The class filter boxes 20 (information), 21 (warnings), 22 (errors).
    static void SetFilters(bool info, bool warnings, bool errors)
    {
        const bool on[] = {info, warnings, errors};
        for (int k = 0; k < 3; ++k)
            xvt_ctl_set_checked(xvt_win_get_ctl(gStatusWindow->mDlgWin, 20 + k), on[k]);
    }
    ScratchDir mDir;
};

TEST_F(StatusMessagesTest, ErrorAfterTwoWarningsShowsTheErrorResultAndCounts)
{
    ASSERT_EQ(StatusWinOpen(-1, 1, 2, 0, "Lauf"), 0);
    CStatusWindow* window = gStatusWindow;
    SetFilters(false, true, true);
    StatusLog2Msg(STATUS_INFO, 0, "Netz gelesen");
    StatusLog2Msg(STATUS_WARNING, 0, "  Rohr 1   zu kurz\n");
    StatusLog2Msg(STATUS_WARNING, 0, "Rohr 2 zu kurz");
    StatusLog2Msg(STATUS_ERROR, 0, "Knoten 3 ohne Druck");
    StatusLog2Msg(STATUS_ERROR, 0, "   \n");
    ASSERT_EQ(window->mExtStatusEntrys.size(), 4u) << "a blank text adds nothing";
    EXPECT_EQ(window->mExtStatusEntrys[1].Text, "Rohr 1 zu kurz") << "tidied";
    EXPECT_EQ(CtlTitle(20), "1 " + std::string(GetStr1(800))) << "counted, though its filter is off";
    EXPECT_EQ(CtlTitle(21), "2 " + std::string(GetStr1(801)));
    EXPECT_EQ(CtlTitle(22), "1 " + std::string(GetStr1(802)));
    EXPECT_EQ(Lines(xvt_win_get_ctl(window->mDlgWin, STATUS_CTL_MESSAGES)),
              "Rohr 1 zu kurz|Rohr 2 zu kurz|Knoten 3 ohne Druck|");

    FinishStatus(window, 0, 0);
    EXPECT_EQ(window->mShownClass, STATUS_ERROR);
    EXPECT_EQ(CtlTitle(51), GetStr1(1309));
    EXPECT_EQ(window->mResultColor, 0x1FF0000u);
    EXPECT_TRUE(CtlVisible(51));
    EXPECT_FALSE(CtlVisible(12)) << "the progress controls are hidden";
    EXPECT_TRUE(CtlVisible(STATUS_CTL_CANCEL));
    EXPECT_FALSE(CtlVisible(1));
    // The messages were kept in Status.log of the temporary directory.
    int maxClass = 0;
    std::vector<CExtStatusEntry> kept;
    ASSERT_EQ(ReadStatusLogFile(StatusLogPath(), maxClass, kept), 0);
    EXPECT_EQ(maxClass, STATUS_ERROR);
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[3].Text, "Knoten 3 ohne Druck");
    // With its own text number the error result is that number + 2.
    FinishStatus(window, STATUS_INFO, 1307);
    EXPECT_EQ(CtlTitle(51), GetStr1(1309));
}

// The finished run's window closes with its button or with Escape (and
// not while the run goes on); the button reads without the raw "&".
TEST_F(StatusMessagesTest, FinishedRunWindowClosesWithItsButtonAndEscape)
{
    struct Case {
        const char* what;
        EVENT_TYPE type;
        int id;
    };
    for (const Case& c : {Case{"the button", E_CONTROL, STATUS_CTL_CANCEL}, Case{"Escape", E_CHAR, 0}}) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(StatusWinOpen(-1, 1, 2, 0, "Lauf"), 0);
        CStatusWindow* window = gStatusWindow;
        EVENT ev = MakeEvent(c.type);
        ev.v.ctl.id = c.id;
        if (c.type == E_CHAR)
            ev.v.chr.ch = K_ESC;
        xvt_win_dispatch_event(window->mDlgWin, &ev);
        ASSERT_NE(window->mDlgWin, NULL_WIN) << "a running run's window stays";

        StatusLog2Msg(STATUS_ERROR, 0, "Knoten 3 ohne Druck");
        FinishStatus(window, 0, 0);
        EXPECT_EQ(CtlTitle(STATUS_CTL_CANCEL).find('&'), std::string::npos) << CtlTitle(STATUS_CTL_CANCEL);
        const WINDOW dlg = window->mDlgWin;
        xvt_win_dispatch_event(dlg, &ev);
        EXPECT_FALSE(xvt_vobj_is_valid(dlg)) << "closed";
        CloseStatusWin(1);
        StatusResetMaxClass();
    }
}

TEST_F(StatusMessagesTest, PersistentWindowSurvivesTemporaryCloseAndNestedTextsShareOne)
{
    ASSERT_EQ(StatusWinText(0, 10, "Lese"), 0);
    CStatusWindow* first = gStatusWindow;
    ASSERT_EQ(StatusWinText(0, 10, "Rechne"), 0);
    EXPECT_EQ(gStatusWindow, first);
    EXPECT_EQ(first->Text(), "Rechne");
    CloseStatusWinIfTemp();
    EXPECT_EQ(gStatusWindow, nullptr);
    ASSERT_EQ(StatusWinOpen(-1, 1, 2, 0, "Lauf"), 0);
    CloseStatusWinIfTemp();
    EXPECT_NE(gStatusWindow, nullptr);
}

TEST_F(StatusMessagesTest, StatusLogIsWrittenAndReadBackWhateverTheTextsHold)
{
    const std::vector<CExtStatusEntry> entries = {
        {STATUS_INFO, 0, 0, "Pipe 17 too short"},
        {STATUS_WARNING, 3, 1234, "costs 5$ per metre$"},
        {STATUS_ERROR, 4, 7, "two\nlines\r\nand a back\\slash \\d"},
        {STATUS_INFO, 0, 0, ""},
    };
    const std::filesystem::path path = mDir / "Status.log";
    ASSERT_EQ(WriteStatusLogFile(path, STATUS_ERROR, {entries[0]}), 0);
    EXPECT_EQ(ScratchDir::read(path), "OVERALL RESULT:\n524288\n131072$0$0$Pipe 17 too short$\n");

    ASSERT_EQ(WriteStatusLogFile(path, STATUS_ERROR, entries), 0);
    int maxClass = 0;
    std::vector<CExtStatusEntry> read;
    ASSERT_EQ(ReadStatusLogFile(path, maxClass, read), 0);
    EXPECT_EQ(maxClass, STATUS_ERROR);
    ASSERT_EQ(read.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(read[i].Class, entries[i].Class) << i;
        EXPECT_EQ(read[i].LogType, entries[i].LogType) << i;
        EXPECT_EQ(read[i].LogPos, entries[i].LogPos) << i;
        EXPECT_EQ(read[i].Text, entries[i].Text) << i;
    }
    EXPECT_FALSE(std::filesystem::exists(mDir / "Status.log.tmp"));
}

TEST_F(StatusMessagesTest, BadOrMissingStatusLogShowsNothing)
{
    int maxClass = 0;
    std::vector<CExtStatusEntry> read;
    EXPECT_EQ(ReadStatusLogFile(mDir / "none.log", maxClass, read), -1);
    EXPECT_EQ(ReadStatusLogFile(mDir.write("one.log", "OVERALL RESULT:\n"), maxClass, read), -1);

    ASSERT_EQ(StatusWinOpen(-1, 1, 2, 0, "Lauf"), 0);
    SetFilters(true, true, true);
    EXPECT_EQ(ReadStatusLog(gStatusWindow, mDir / "one.log"), -1);
    EXPECT_TRUE(gStatusWindow->mExtStatusEntrys.empty());
    // A good log fills the list and shows its result without writing it.
    const auto good = mDir.write("good.log", "OVERALL RESULT:\n262144\n262144$0$0$Rohr 5$\n");
    ASSERT_EQ(ReadStatusLog(gStatusWindow, good), 0);
    EXPECT_EQ(Lines(xvt_win_get_ctl(gStatusWindow->mDlgWin, STATUS_CTL_MESSAGES)), "Rohr 5|");
    EXPECT_EQ(CtlTitle(51), GetStr1(1346));
    EXPECT_EQ(CtlTitle(21), "1 " + std::string(GetStr1(801)));
}

TEST_F(StatusMessagesTest, FailedStatusLogWriteKeepsTheOldFile)
{
    // The target is a non-empty directory: the temporary file cannot
    // replace it, and the write reports it.
    const std::filesystem::path target = mDir / "Status.log";
    std::filesystem::create_directory(target);
    mDir.write("Status.log/keep", "x");
    EXPECT_EQ(WriteStatusLogFile(target, 0, {{STATUS_INFO, 0, 0, "a"}}), -1);
    EXPECT_EQ(ScratchDir::read(target / "keep"), "x");
    EXPECT_FALSE(std::filesystem::exists(mDir / "Status.log.tmp"));
    EXPECT_EQ(WriteStatusLogFile(mDir / "no" / "Status.log", 0, {}), -1);
}

TEST_F(StatusMessagesTest, ProgressStepsAndTheStatusBarFallback)
{
    StatusBarField& main = gStatusBarFields[0];
    std::snprintf(main.Text, sizeof main.Text, "vorher");
    // Without a window the status bar shows the step at level 3.
    EXPECT_EQ(StatusProgress(10, 1, 25, 100, "Lese"), 0);
    EXPECT_STREQ(main.Text, "vorher") << "step 25 of every 10 shows nothing";
    EXPECT_EQ(StatusProgress(10, 1, 30, 100, "Lese"), 0);
    EXPECT_STREQ(main.Text, "Lese (30/100)...");
    EXPECT_EQ(main.BackColor, 3);
    EXPECT_EQ(StatusProgress(10, 1, 1, 100, "Start"), 0);
    EXPECT_STREQ(main.Text, "Start...");

    ASSERT_EQ(StatusWinText(0, 100, "Lese"), 0);
    EXPECT_EQ(StatusProgress(10, 1, 30, 100, "Knoten"), 0);
    EXPECT_EQ(gStatusWindow->Text(), "Knoten (30/100)");
    gStatusWindow->PressCancel();
    EXPECT_NE(StatusProgress(0, 0, 31, 100, "Knoten"), 0) << "the cancel answer";
    int fromWorker = -1;
    std::thread([&] { fromWorker = StatusProgress(0, 1, 40, 100, "Knoten"); }).join();
    EXPECT_EQ(fromWorker, 0);
    EXPECT_EQ(gStatusWindow->Text(), "Knoten");
}

} // namespace
} // namespace zlxtest
