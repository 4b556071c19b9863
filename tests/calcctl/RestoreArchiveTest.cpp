// Restoring an archived state: the proposed name, the duration of the
// time-dependent run, the archived network's path kept below the archive
// root, the dialog's checks, and a restore from a small archive whose
// tables GDAL wrote.
#include "SOURCE/calcctl/RestoreArchive.h"
#include "SOURCE/calcctl/RestoreArchiveDlog.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/shell/OnlineMode.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/watch/WatchSettings.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "tests/calcctl/CalcNetFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace fs = std::filesystem;

namespace {

std::tm At(int day, int hour, int minute)
{
    std::tm t{};
    t.tm_year = 2003 - 1900;
    t.tm_mon = 7;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    return t;
}

TEST(RestoreArchiveRules, NameDurationAndArchivedPath)
{
    EXPECT_EQ("01_08_2003_12_00", RestoreNetName("01.08.2003 12:00"));
    EXPECT_EQ("", RestoreNetName(""));

    struct Window {
        std::tm from, to;
        double len;
    };
    const Window windows[] = {
        {At(1, 6, 0), At(1, 8, 30), 2.30},
        // Minutes of the start count: 06:15 to 08:30 lasts 2 h 15 min.
        {At(1, 6, 15), At(1, 8, 30), 2.15},
        {At(1, 23, 0), At(2, 1, 0), 2.00},
        {At(1, 6, 45), At(1, 8, 0), 1.15},
    };
    for (const Window& w : windows)
        EXPECT_NEAR(w.len, QelaLenOfWindow(w.from, w.to), 1e-9) << w.from.tm_hour << ":" << w.from.tm_min;

    const fs::path root = "/data/vosk/ARCHIV";
    struct Path {
        const char* archPath;
        int result;
        const char* folder;
        const char* name;
    };
    const Path paths[] = {
        // The archive moved: the part after ARCHIV is taken below the root.
        {"D:\\VOSK\\ARCHIV\\20030801\\NET\\NETZ.ZLX", 0, "/data/vosk/ARCHIV/20030801/NET", "NETZ"},
        {"/old/archiv/NETS/TEST.zlx", 0, "/data/vosk/ARCHIV/NETS", "TEST"},
        {"/data/vosk/ARCHIV/NETS/TEST.ZLX", 0, "/data/vosk/ARCHIV/NETS", "TEST"},
        // Nothing outside the root.
        {"D:\\VOSK\\ARCHIV\\..\\..\\etc\\passwd", -1, "", ""},
        {"/etc/NETZ.ZLX", -1, "", ""},
        {"D:\\ARCHIVE\\NETZ.ZLX", -1, "", ""},
        {"D:\\VOSK\\ARCHIV", -1, "", ""},
    };
    for (const Path& p : paths) {
        fs::path folder;
        std::string name;
        ASSERT_EQ(p.result, ResolveArchPath(p.archPath, root, folder, name)) << p.archPath;
        if (p.result == 0) {
            EXPECT_EQ(fs::path(p.folder), folder) << p.archPath;
            EXPECT_EQ(p.name, name) << p.archPath;
        }
    }
}

class RestoreArchiveTest : public CalcNetFixture {
protected:
    void SetUp() override
    {
        CalcNetFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mApp = true;
        gBatchMode = 0;
        gUnattendedRun = 0;
        kit::SetUnattended(false);
        mSavedBase = gOptnWatch.WatchFldrBaseDir;
        mSavedBegin = gOptnTool.SEChartBegin;
        mSavedEnd = gOptnTool.SEChartEnd;
        mSavedMode = CRestoreArchiveDlog::sMode;
        mBase = mScratch.path() / "vosk";
        std::snprintf(gOptnWatch.WatchFldrBaseDir, sizeof gOptnWatch.WatchFldrBaseDir, "%s", mBase.c_str());
        kit::ClearFileDialogAnswers();
        kit::TakeQuestionLog();
    }

    void TearDown() override
    {
        std::snprintf(gOptnWatch.WatchFldrBaseDir, sizeof gOptnWatch.WatchFldrBaseDir, "%s", mSavedBase.c_str());
        std::snprintf(gOptnTool.SEChartBegin, sizeof gOptnTool.SEChartBegin, "%s", mSavedBegin.c_str());
        std::snprintf(gOptnTool.SEChartEnd, sizeof gOptnTool.SEChartEnd, "%s", mSavedEnd.c_str());
        CRestoreArchiveDlog::sMode = mSavedMode;
        SetOnlineMode(0);
        kit::ClearFileDialogAnswers();
        kit::SetUnattended(true);
        if (mApp)
            xvt_app_destroy();
        CalcNetFixture::TearDown();
    }

    // The dialog with the given texts and mode, OK pressed once; when it
    // stays open, Cancel. Gives the dialog's end code.
    int RunDialog(const char* start, const char* end, int mode, bool* stayedOpen)
    {
        CRestoreArchiveDlog dlg;
        *stayedOpen = false;
        kit::PostToGuiThread([&dlg, start, end, mode, stayedOpen] {
            const WINDOW win = dlg.Win();
            xvt_vobj_set_title(xvt_win_get_ctl(win, CRestoreArchiveDlog::CTL_START), start);
            xvt_vobj_set_title(xvt_win_get_ctl(win, CRestoreArchiveDlog::CTL_END), end);
            if (const WINDOW list = xvt_win_get_ctl(win, CRestoreArchiveDlog::CTL_MODE);
                list && xvt_vobj_is_visible(list)) {
                xvt_list_set_sel(list, mode, true);
                Control(win, CRestoreArchiveDlog::CTL_MODE);
            }
            Control(win, CTL_OK);
            if (xvt_vobj_is_valid(win)) {
                *stayedOpen = true;
                Control(win, CTL_CANCEL);
            }
        });
        return dlg.Run(0);
    }

    static void Control(WINDOW win, int id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        xvt_win_dispatch_event(win, &ev);
    }

    std::string Questions()
    {
        std::string all;
        for (const std::string& line : kit::TakeQuestionLog())
            all += line + "\n";
        return all;
    }

    bool mApp = false;
    fs::path mBase;
    std::string mSavedBase;
    std::string mSavedBegin;
    std::string mSavedEnd;
    int mSavedMode = 0;
};

TEST_F(RestoreArchiveTest, TheDialogRefusesAnEmptyWindowAndOffersOnlyTheImportOnline)
{
    bool open = false;
    // Modes 0 and 2: the end must lie after the start.
    for (const int mode : {0, 2}) {
        EXPECT_EQ(2, RunDialog("01.08.2003 12:00", "01.08.2003 12:00", mode, &open)) << mode;
        EXPECT_TRUE(open) << mode;
        EXPECT_NE(std::string::npos, Questions().find("nach seinem Beginn")) << mode;
        EXPECT_EQ(mode, CRestoreArchiveDlog::sMode);
    }
    // Mode 1 ignores the end: the restore runs and finds no archive.
    EXPECT_EQ(1, RunDialog("01.08.2003 12:00", "01.08.2003 12:00", 1, &open));
    EXPECT_FALSE(open);
    EXPECT_NE(std::string::npos, Questions().find("WatchFldrBaseDir II"));
    EXPECT_STREQ("01.08.2003 12:00", gOptnTool.SEChartBegin);

    // Online only the import: another remembered mode is refused.
    SetOnlineMode(1);
    CRestoreArchiveDlog::sMode = 2;
    EXPECT_EQ(2, RunDialog("01.08.2003 12:00", "01.08.2003 14:00", 2, &open));
    EXPECT_TRUE(open);
    EXPECT_NE(std::string::npos, Questions().find("nicht bearbeitet"));
}

// An archive of one day: the archived network in ARCHIV/NETS, and the step
// files of 12:00 for the general parameters (naming the network through an
// ARCHPATH of a drive the archive has left) and for the nodes; 13:00 names
// a network outside the archive.
TEST_F(RestoreArchiveTest, TheArchivedNetworkIsTakenOnlyFromBelowTheArchiveRoot)
{
    Network(3);
    const fs::path root = mBase / "ARCHIV";
    fs::create_directories(root / "NETS");
    for (const auto& entry : fs::directory_iterator(mDir))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), root / "NETS" / entry.path().filename());
    const fs::path step = root / "20030801" / "OUT" / "01MIN";
    fs::create_directories(step / "GEN");
    fs::create_directories(step / "KNO");
    const auto made = [this](const fs::path& to, const std::vector<std::string>& specs,
                             const std::vector<std::vector<std::string>>& rows) {
        const fs::path folder = mScratch.path() / "make";
        fs::create_directories(folder);
        fs::rename(zlxtest::MakeDbfWithGdal(folder, "T", specs, rows), to);
        fs::remove_all(folder);
    };
    made(step / "GEN" / "VOSK_OUT_GEN_20030801_1200.dbf", {"MEDI:C:1", "ARCHPATH:C:120", "TIME:C:14"},
         {{"W", "E:\\VOSK\\ARCHIV\\NETS\\TEST.ZLX", "20030801120000"}});
    made(step / "GEN" / "VOSK_OUT_GEN_20030801_1300.dbf", {"MEDI:C:1", "ARCHPATH:C:120", "TIME:C:14"},
         {{"W", "E:\\VOSK\\ARCHIV\\..\\..\\NETS\\TEST.ZLX", "20030801130000"}});
    made(step / "KNO" / "VOSK_OUT_KNO_20030801_1200.dbf",
         {"CLIENTID:C:24", "CLIENTTYP:N:4:0", "CLIENTNO:N:8:0", "TIME:C:14", "GEOH:N:10:2"},
         {{"ZK2", "1", "2", "20030801120000", "333.25"}});
    Open();

    // Outside the archive: nothing is copied.
    std::snprintf(gOptnTool.SEChartBegin, sizeof gOptnTool.SEChartBegin, "%s", "01.08.2003 13:00");
    kit::PushFileDialogAnswer(FL_CHOSEN, {(mDir / "01_08_2003_13_00.zlx").string()});
    RestoreArchive(At(1, 13, 0), nullptr);
    EXPECT_FALSE(fs::exists(mDir / "01_08_2003_13_00.ZLX"));
    EXPECT_STREQ("TEST", mNetz->NetName());
    EXPECT_NE(std::string::npos, Questions().find("NETS"));

    std::snprintf(gOptnTool.SEChartBegin, sizeof gOptnTool.SEChartBegin, "%s", "01.08.2003 12:00");
    kit::PushFileDialogAnswer(FL_CHOSEN, {(mDir / "01_08_2003_12_00.zlx").string()});
    RestoreArchive(At(1, 12, 0), nullptr);
    const auto requests = kit::TakeFileDialogRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_NE(std::string::npos, requests.back().name.find("01_08_2003_12_00")) << requests.back().name;
    // The fixture's network is tables only, which the network copy does not
    // take: the copy of the archived network is tried and reported, and the
    // open network stays.
    EXPECT_STREQ("TEST", mNetz->NetName());
}

} // namespace
