// The watch folders' dialogs, headless: the edit dialog's enabling and its
// OK, the list dialog's active check box, and the settings check.
#include "tests/watch/WatchFixture.h"

#include "SOURCE/watch/WatchDialogs.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <map>
#include <string>

namespace watchtest {
namespace {

bool Enabled(WINDOW Win, int Id)
{
    return xvt_vobj_is_enabled(xvt_win_get_ctl(Win, Id));
}

TEST(WatchEditEnabling, RulesOfTheEditDialog)
{
    const struct {
        WatchEditSwitches s;
        std::map<int, bool> expected;
    } cases[] = {
        {{false, false, false, false, 0},
         {{14, false}, {15, false}, {17, false}, {306, false}, {21, false}, {24, false}, {20, false},
          {11, true}, {111, true}, {1011, true}, {26, true}, {28, false}}},
        {{true, true, true, false, 1},
         {{14, true}, {15, true}, {17, true}, {21, true}, {121, true}, {221, true}, {18, true}, {118, true},
          {218, true}, {19, true}, {24, true}, {20, false}, {11, false}, {111, false}, {1011, false}, {26, false},
          {28, true}}},
        {{false, false, true, true, 2}, {{20, true}, {28, false}, {11, false}}},
        {{false, false, false, true, 0}, {{20, false}, {19, false}}},
    };
    for (const auto& c : cases) {
        std::map<int, bool> got;
        for (const auto& [id, on] : WatchEditEnabling(c.s))
            got[id] = on;
        for (const auto& [id, on] : c.expected)
            EXPECT_EQ(got.at(id), on) << "control " << id << " job kind " << c.s.JobKind;
    }
}

TEST_F(WatchTest, EditDialogEnablesByJobKindAndExportAndStoresOnOK)
{
    WatchFolder& f = AddEntry("E", WATCHJOB_IMPORT);
    f.Export = 0;
    const WINDOW win = CreateWatchEditDlg(&f, 1);
    ASSERT_NE(win, NULL_WIN);
    EXPECT_TRUE(Enabled(win, 11));
    EXPECT_FALSE(Enabled(win, 28));
    EXPECT_FALSE(Enabled(win, 21));

    Click(win, 151); // network job
    EXPECT_TRUE(Enabled(win, 28));
    for (int id : {11, 111, 1011, 26})
        EXPECT_FALSE(Enabled(win, id)) << id;
    Click(win, 22); // export on
    for (int id : {21, 121, 221, 18, 118, 218, 19, 24})
        EXPECT_TRUE(Enabled(win, id)) << id;
    EXPECT_FALSE(Enabled(win, 20));
    Click(win, 19);
    EXPECT_TRUE(Enabled(win, 20));

    xvt_vobj_set_title(xvt_win_get_ctl(win, 10), "Neuer Name");
    Click(win, 1);
    EXPECT_FALSE(xvt_vobj_is_valid(win));
    EXPECT_EQ(WatchEditResult(), 1);
    EXPECT_STREQ(f.Name, "Neuer Name");
    EXPECT_EQ(f.JobKind, WATCHJOB_NETWORK);
    EXPECT_EQ(f.Export, 1);
    EXPECT_EQ(f.UseExportFileName, 1);
}

// The entry holds the calculation kind itself (1 = first line), the number
// the job hands to the calculation: a kind read from a stored entry shows
// its own text and OK keeps it; 0 of a new entry shows the first line.
TEST_F(WatchTest, EditDialogShowsAndKeepsTheStoredCalcKind)
{
    const struct {
        int16_t stored;
        int line;
        const char* text;
        int16_t afterOk;
    } cases[] = {
        {4, 3, "Transient Gas", 4},
        {7, 6, "Wasserqualit\xe4t", 7},
        {10, 9, "Zeitabh\xe4ngige Kalibrierung der Rauheiten", 10},
        {0, 0, "Station\xe4r", 1},
        {11, 0, "Station\xe4r", 1},
    };
    for (const auto& c : cases) {
        WatchFolder& f = AddEntry(("K" + std::to_string(c.stored)).c_str(), WATCHJOB_IMPORT);
        f.Export = 0;
        f.Calculate = 1;
        unsigned char bytes[WATCHFOLDER_SIZE];
        StoreWatchFolder(f, bytes);
        bytes[1220] = uint8_t(c.stored & 0xff); // CalcKind, little-endian
        bytes[1221] = uint8_t(c.stored >> 8);
        LoadWatchFolder(f, bytes);
        const WINDOW win = CreateWatchEditDlg(&f, 1);
        ASSERT_NE(win, NULL_WIN);
        const WINDOW list = xvt_win_get_ctl(win, 17);
        EXPECT_EQ(xvt_list_count_all(list), 10);
        EXPECT_EQ(xvt_list_get_sel_index(list), c.line) << c.stored;
        char text[128] = {};
        EXPECT_STREQ(xvt_list_get_elt(list, c.line, text, sizeof text), c.text) << c.stored;
        Click(win, 1);
        EXPECT_FALSE(xvt_vobj_is_valid(win));
        EXPECT_EQ(f.CalcKind, c.afterOk) << c.stored;
    }
    // Choosing the water-quality line stores kind 7.
    WatchFolder& f = AddEntry("F", WATCHJOB_IMPORT);
    f.Export = 0;
    f.Calculate = 1;
    const WINDOW win = CreateWatchEditDlg(&f, 1);
    ASSERT_NE(win, NULL_WIN);
    xvt_list_set_sel(xvt_win_get_ctl(win, 17), 6, true);
    Click(win, 1);
    EXPECT_EQ(f.CalcKind, 7);
}

TEST_F(WatchTest, EditDialogAsksAboutAMissingDirectory)
{
    WatchFolder& f = AddEntry("E", WATCHJOB_IMPORT);
    f.Export = 0;
    const WINDOW win = CreateWatchEditDlg(&f, 1);
    ASSERT_NE(win, NULL_WIN);
    xvt_vobj_set_title(xvt_win_get_ctl(win, 12), "/no/such/watch");
    kit::PushScriptedAnswer(0); // keep the dialog open
    Click(win, 1);
    EXPECT_TRUE(xvt_vobj_is_valid(win));
    EXPECT_STREQ(f.Dir, "/no/such/watch"); // what was typed stays
    EXPECT_TRUE(Has(Shown(), "Das Verzeichnis \"/no/such/watch\" ist nicht vorhanden."));
    kit::PushScriptedAnswer(2);
    Click(win, 1);
    EXPECT_FALSE(xvt_vobj_is_valid(win));
}

TEST_F(WatchTest, ListDialogActiveBoxShowsTheModeAndSetsActive)
{
    WatchFolder& online = AddEntry("online", WATCHJOB_IMPORT);
    online.OnlineFolder = 1;
    AddEntry("normal", WATCHJOB_IMPORT).Active = 0;
    ASSERT_EQ(mList.OpenDlog(nullptr, 1), 0);
    const WINDOW win = mList.GetWin();
    mList.SelectLine(mList.LineOfEntry(0));
    Click(win, 10);
    const WINDOW box = xvt_win_get_ctl(win, 22);
    EXPECT_FALSE(xvt_ctl_is_checked(box)); // set, but meant for online mode
    EXPECT_EQ(mList.Folder(0)->Active, 1);

    mList.SelectLine(mList.LineOfEntry(1));
    Click(win, 10);
    Click(win, 22);
    EXPECT_EQ(mList.Folder(1)->Active, 1);
    char line[256];
    EXPECT_STREQ(mList.ListText(line, 1), "normal");

    // The list's own buttons carry their texts.
    char text[64];
    EXPECT_STREQ(xvt_vobj_get_title(xvt_win_get_ctl(win, 20), text, sizeof text), Cp("~Einstellungen ...").c_str());
    EXPECT_STREQ(xvt_vobj_get_title(xvt_win_get_ctl(win, 21), text, sizeof text), "~Starten");
    EXPECT_STREQ(xvt_vobj_get_title(box, text, sizeof text), "Aktiv");
    // Start: outside online mode the result-archive tables are prepared
    // first; nobody answers the start dialog, so nothing starts.
    Click(win, 21);
    EXPECT_EQ(World().archivePrepared, 1);
    EXPECT_EQ(gWatchState.WatchFoldersRunning, 0);
    EXPECT_TRUE(xvt_vobj_is_valid(win));
    mList.CloseDlog(2, 0);
}

TEST_F(WatchTest, SettingsCheck)
{
    EXPECT_EQ(ValidateWatchFolderSettings(NULL_WIN), 1); // outside online mode the base alone
    std::snprintf(gOptnWatch.WatchFldrBaseDir, sizeof gOptnWatch.WatchFldrBaseDir, "/no/base");
    EXPECT_EQ(ValidateWatchFolderSettings(NULL_WIN), 0);
    EXPECT_TRUE(Has(Shown(), "Die Einstellung WatchFldrBaseDir ist ungültig: \"/no/base\""));

    std::snprintf(gOptnWatch.WatchFldrBaseDir, sizeof gOptnWatch.WatchFldrBaseDir, "%s", BaseDir().c_str());
    World().online = 1;
    std::snprintf(gOptnWatch.SEViewerNetworkPath, sizeof gOptnWatch.SEViewerNetworkPath, "/no/dir/NET");
    EXPECT_EQ(ValidateWatchFolderSettings(NULL_WIN), 0);
    EXPECT_TRUE(Has(Shown(), "Die Einstellung SEViewerNetworkPath ist ungültig: \"/no/dir\""));

    const std::string net = (World().netDir / "NETZ").string();
    std::snprintf(gOptnWatch.SEViewerNetworkPath, sizeof gOptnWatch.SEViewerNetworkPath, "%s", net.c_str());
    std::snprintf(gOptnWatch.SEOfflineNetworkPath, sizeof gOptnWatch.SEOfflineNetworkPath, "%s", net.c_str());
    std::snprintf(gOptnWatch.SEViewerExportEvtName, sizeof gOptnWatch.SEViewerExportEvtName, "NONE");
    EXPECT_EQ(ValidateWatchFolderSettings(NULL_WIN), 0);
    EXPECT_TRUE(Has(Shown(), "Der Batch-Job \"NONE\" ist nicht vorhanden."));
    std::snprintf(gOptnWatch.SEViewerExportEvtName, sizeof gOptnWatch.SEViewerExportEvtName, "EVENTS");
    EXPECT_EQ(ValidateWatchFolderSettings(NULL_WIN), 1);
}

TEST_F(WatchTest, SettingsDialogRefusesOKOnABadPathAndStoresOnAGoodOne)
{
    CWFSettingsDialog dlg;
    const WINDOW win = dlg.Run(1);
    ASSERT_NE(win, NULL_WIN);
    EXPECT_FALSE(Enabled(win, 1516));
    Click(win, 1517);
    EXPECT_TRUE(Enabled(win, 1516));
    // The dialog checks the network paths also outside online mode.
    xvt_vobj_set_title(xvt_win_get_ctl(win, 1513), "/no/dir/NET");
    Click(win, 1);
    EXPECT_TRUE(xvt_vobj_is_valid(win));
    EXPECT_EQ(gOptnWatch.WatchFldrDoAutoStart, 0);
    const std::string net = (World().netDir / "NETZ").string();
    xvt_vobj_set_title(xvt_win_get_ctl(win, 1513), net.c_str());
    xvt_vobj_set_title(xvt_win_get_ctl(win, 1514), net.c_str());
    xvt_vobj_set_title(xvt_win_get_ctl(win, 1515), "EVENTS");
    xvt_vobj_set_title(xvt_win_get_ctl(win, 1516), "  120");
    Click(win, 1);
    EXPECT_FALSE(xvt_vobj_is_valid(win));
    EXPECT_EQ(gOptnWatch.WatchFldrDoAutoStart, 1);
    EXPECT_EQ(gOptnWatch.WatchFldrAutoStartSecs, 120);
    EXPECT_STREQ(gOptnWatch.SEViewerExportEvtName, "EVENTS");
}

} // namespace
} // namespace watchtest
