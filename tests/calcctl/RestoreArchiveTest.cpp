// Restoring an archived state: the proposed name, the duration of the
// time-dependent run, the archived network's path kept below the archive
// root, the dialog's checks, and restores from an archive of one day
// whose network the sample generator and whose step files GDAL wrote;
// dbfread reads the restored network back.
#include "SOURCE/calcctl/RestoreArchive.h"
#include "SOURCE/calcctl/RestoreArchiveDlog.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/OnlineMode.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/watch/WatchSettings.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/Window.h"
#include "tests/calcctl/ArchiveAppFixture.h"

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

class RestoreArchiveTest : public ArchiveAppFixture {
protected:
    void SetUp() override
    {
        ArchiveAppFixture::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        mSavedBase = gOptnWatch.WatchFldrBaseDir;
        mSavedBegin = gOptnTool.SEChartBegin;
        mSavedEnd = gOptnTool.SEChartEnd;
        mSavedMode = CRestoreArchiveDlog::sMode;
        mSavedMaster = gApplSetup.MASTERDir;
        mSaved = true;
        mBase = mScratch.path() / "vosk";
        std::snprintf(gOptnWatch.WatchFldrBaseDir, sizeof gOptnWatch.WatchFldrBaseDir, "%s", mBase.c_str());
        kit::ClearFileDialogAnswers();
    }

    void TearDown() override
    {
        if (mSaved) {
            std::snprintf(gOptnWatch.WatchFldrBaseDir, sizeof gOptnWatch.WatchFldrBaseDir, "%s", mSavedBase.c_str());
            std::snprintf(gOptnTool.SEChartBegin, sizeof gOptnTool.SEChartBegin, "%s", mSavedBegin.c_str());
            std::snprintf(gOptnTool.SEChartEnd, sizeof gOptnTool.SEChartEnd, "%s", mSavedEnd.c_str());
            CRestoreArchiveDlog::sMode = mSavedMode;
            gApplSetup.MASTERDir = mSavedMaster;
            SetOnlineMode(0);
            kit::ClearFileDialogAnswers();
        }
        ArchiveAppFixture::TearDown();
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

    // The table at path written by GDAL.
    void Made(const fs::path& path, const std::vector<std::string>& specs,
              const std::vector<std::vector<std::string>>& rows)
    {
        const fs::path folder = mScratch.path() / "make";
        fs::create_directories(folder);
        fs::rename(zlxtest::MakeDbfWithGdal(folder, "T", specs, rows), path);
        fs::remove_all(folder);
    }

    // The step file of archive stem at hhmm of 1 August 2003.
    void Step(const char* stem, const char* hhmm, const std::vector<std::string>& specs,
              const std::vector<std::vector<std::string>>& rows)
    {
        const fs::path dir = mRoot / "20030801" / "OUT" / "01MIN" / stem;
        fs::create_directories(dir);
        Made(dir / ("VOSK_OUT_" + std::string(stem) + "_20030801_" + hhmm + ".dbf"), specs, rows);
    }

    // An archive of 1 August 2003 below the base directory. The archived
    // network NETS/SAMPLE is the sample generator's, its parameters with
    // the columns of a time-dependent run and one measuring point PA on
    // node ZK3, not active when archived. Step files: 06:00 for the
    // parameters (naming the network through an ARCHPATH of a drive the
    // archive has left), nodes and pipes; 13:00 for the parameters naming
    // a network outside the archive; the measurement data of PA (without
    // the point's name) at 06:00, 07:00, 08:30 and 09:00. The measurement
    // data's master lies in the water master folder.
    void MakeArchive()
    {
        mRoot = mBase / "ARCHIV";
        const fs::path nets = mRoot / "NETS";
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SAMPLE_GENERATOR, nets.string(), "SAMPLE"}, out)) << out;
        // The network's name leads the parameters: a copy writes its own
        // name into the first column.
        Made(nets / gElementMngr->Get(GENMNGR)->TableFileName("SAMPLE"),
             {"NETZNAME:C:40", "MEDI:C:1", "KTEX:C:40", "QELALEN:N:8:2", "QELASTEP:N:6:1", "USEMESSDAT:N:1:0",
              "SEDIRTY:N:1:0"},
             {{"SAMPLE", "W", "Sample water network", "24", "60", "0", "1"}});
        Made(nets / gElementMngr->Get(MEASUREPOINTSMNGR)->TableFileName("SAMPLE"),
             {"MESSPUNKT:C:20", "VALUETYP:C:2", "VALUE:N:12:4", "AKTIVSTAT:C:1", "AKTIV:C:1", "CLIENTTYP:I:4",
              "CLIENTNO:I:8", "CLIENTID:C:24", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24", "TIME:C:14"},
             {{"PA", "P", "0", "F", "T", "1", "3", "ZK3", "1300", "2000", "ME1", ""}});
        const std::vector<std::string> gen = {"MEDI:C:1", "KTEX:C:40", "ARCHPATH:C:120", "TIME:C:14"};
        Step("GEN", "0600", gen, {{"W", "Stand 06:00", "E:\\VOSK\\ARCHIV\\NETS\\SAMPLE.ZLX", "20030801060000"}});
        Step("GEN", "1300", gen, {{"W", "Stand 13:00", "E:\\VOSK\\ARCHIV\\..\\..\\NETS\\SAMPLE.ZLX", "20030801130000"}});
        const std::vector<std::string> ref = {"CLIENTID:C:24", "CLIENTTYP:N:4:0", "CLIENTNO:N:8:0", "TIME:C:14"};
        std::vector<std::string> nodes = ref;
        nodes.insert(nodes.end(), {"GEOH:N:10:2", "PRECH:N:12:5"});
        Step("KNO", "0600", nodes,
             {{"ZK2", "1", "2", "20030801060000", "333.25", "4.125"}, {"ZK7", "1", "7", "20030801060000", "97", "3.5"}});
        std::vector<std::string> pipes = ref;
        pipes.push_back("FLUSS:N:12:4");
        Step("LEI", "0600", pipes, {{"ZS3", "2", "3", "20030801060000", "12.5"}});
        std::vector<std::string> data = ref;
        data.push_back("VALUE:N:12:4");
        for (const auto& [hhmm, value] : {std::pair{"0600", "4.1"}, {"0700", "4.2"}, {"0830", "4.3"}, {"0900", "4.4"}})
            Step("MES", hhmm, data, {{"ME1", "69", "1", std::string("20030801") + hhmm + "00", value}});
        gApplSetup.MASTERDir = mScratch.path() / "Master";
        fs::create_directories(gApplSetup.MASTERDir);
        fs::path water;
        ASSERT_NE(nullptr, GetMediumDir(&gApplSetup.MASTERDir, water, 'W'));
        Made(water / gElementMngr->Get(MEASUREDATAMNGR)->Master(),
             {"MESSPUNKT:C:20", "VALUE:N:12:4", "TIME:C:14", "CLIENTID:C:24", "CLIENTTYP:N:4:0", "CLIENTNO:N:8:0"},
             {});
    }

    // The network TEST of the fixture open as the current network; the
    // restore is asked to name its copy name in TEST's folder.
    void OpenCurrent(const char* begin, const std::string& name)
    {
        Network(3);
        Open();
        std::snprintf(gOptnTool.SEChartBegin, sizeof gOptnTool.SEChartBegin, "%s", begin);
        kit::PushFileDialogAnswer(FL_CHOSEN, {(mDir / (name + ".zlx")).string()});
    }

    // The records of a table of network name in the fixture's folder as
    // dbfread reads them.
    std::string Read(const std::string& name, uint16_t typ) const
    {
        return zlxtest::ReadDbfWithDbfread(mDir / gElementMngr->Get(typ)->TableFileName(name.c_str()));
    }

    bool mSaved = false;
    fs::path mBase;
    fs::path mRoot;
    std::string mSavedBase;
    std::string mSavedBegin;
    std::string mSavedEnd;
    fs::path mSavedMaster;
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

// The menu opens dialog 201 by its number: the registered restore dialog
// answers to it with its template from the language bundle.
TEST_F(RestoreArchiveTest, TheMenusDialogNumberOpensTheRestoreDialog)
{
    ASSERT_EQ(0, gDlgData.VarDlogCount);
    ASSERT_EQ(0, RegisterVarDlog(new CRestoreArchiveDlog));
    struct Unregister {
        ~Unregister() { DeleteVarDlogs(); }
    } unregister;
    bool seen = false;
    kit::PostToGuiThread([&seen] {
        const WINDOW win = gDlgData.VarDlogs[0]->Win();
        if (win == NULL_WIN)
            return;
        seen = xvt_win_get_ctl(win, CRestoreArchiveDlog::CTL_MODE) != NULL_WIN &&
               xvt_win_get_ctl(win, CRestoreArchiveDlog::CTL_START) != NULL_WIN;
        Control(win, CTL_CANCEL);
    });
    RunDlog(201);
    EXPECT_TRUE(seen) << Questions();
    EXPECT_EQ(2, gDlgData.Result);
}

TEST_F(RestoreArchiveTest, TheArchivedNetworkIsTakenOnlyFromBelowTheArchiveRoot)
{
    ASSERT_NO_FATAL_FAILURE(MakeArchive());
    OpenCurrent("01.08.2003 13:00", "01_08_2003_13_00");
    RestoreArchive(At(1, 13, 0), nullptr);
    const auto requests = kit::TakeFileDialogRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_NE(std::string::npos, requests.back().name.find("01_08_2003_13_00")) << requests.back().name;
    // Outside the archive: nothing is copied, the open network stays.
    EXPECT_FALSE(fs::exists(mDir / "01_08_2003_13_00.ZLX"));
    EXPECT_STREQ("TEST", mNetz->NetName());
    EXPECT_NE(std::string::npos, Questions().find("NETS"));
}

// The state of 06:00: the archived network copied beside the current one
// and opened, its parameters, nodes and pipes loaded from the step files
// of 06:00, its measuring point active as archived and still on its node;
// neither the current network nor the archive changes.
TEST_F(RestoreArchiveTest, TheStateOfTheStartIsRestoredIntoACopyOfTheArchivedNetwork)
{
    ASSERT_NO_FATAL_FAILURE(MakeArchive());
    OpenCurrent("01.08.2003 06:00", "01_08_2003_06_00");
    const std::string currentNodes = Read("TEST", KNOMNGR);
    const std::string archivedNodes = zlxtest::ReadDbfWithDbfread(mRoot / "NETS" / "KSAMPLE.DBF");
    RestoreArchive(At(1, 6, 0), nullptr);
    ASSERT_STREQ("01_08_2003_06_00", mNetz->NetName()) << Questions();
    EXPECT_EQ(mDir, mNetz->NetDir());
    EXPECT_EQ(0, gCalcRunState.Qela);
    EXPECT_EQ(1, mNetz->GenData()->USEMESSDAT);
    EXPECT_EQ(0, mNetz->GenData()->SEDIRTY);
    // What the restore holds goes to the tables when the network closes.
    mNetz->CloseNetwork();

    const std::string nodes = Read("01_08_2003_06_00", KNOMNGR);
    EXPECT_NE(std::string::npos, nodes.find("R K2|1150.0|2000.0|333.25|ZK2|0.0|||0.0|4.125|")) << nodes;
    EXPECT_NE(std::string::npos, nodes.find("R K7|1450.0|2150.0|97.0|ZK7|-20.0|||0.0|3.5|")) << nodes;
    // A node without a row keeps its archived values.
    EXPECT_NE(std::string::npos, nodes.find("R K3|1300.0|2000.0|99.5|ZK3|-40.0|||0.0|0.0|")) << nodes;
    const std::string pipes = Read("01_08_2003_06_00", LEIMNGR);
    EXPECT_NE(std::string::npos, pipes.find("R K3|K4|3|4|ZS3|150.0|150.0|0.1|12.5|")) << pipes;
    EXPECT_NE(std::string::npos, pipes.find("R K2|K3|2|3|ZS2|155.0|150.0|0.1|0.0|")) << pipes;

    // Parameters: the step file's text, the measurement data in use and the
    // state estimation up to date; the run's length as archived.
    const std::string params = Read("01_08_2003_06_00", GENMNGR);
    EXPECT_NE(std::string::npos, params.find("R 01_08_2003_06_00|W|Stand 06:00|24.0|60.0|1|0")) << params;

    // The measuring point is active again and still measures ZK3.
    const std::string points = Read("01_08_2003_06_00", MEASUREPOINTSMNGR);
    EXPECT_NE(std::string::npos, points.find("R PA|P|4.1|T|T|1|3|ZK3|")) << points;

    EXPECT_EQ(currentNodes, Read("TEST", KNOMNGR));
    EXPECT_EQ(archivedNodes, zlxtest::ReadDbfWithDbfread(mRoot / "NETS" / "KSAMPLE.DBF"));
}

// Mode 2 over 06:00 to 08:30: the state of 06:00, and the measurement data
// of the window (the step files from 06:00 up to and with 08:30) in the
// measurement-data table, each row named by its measuring point; the run
// lasts 2 h 30 min in steps of 1.
TEST_F(RestoreArchiveTest, AWindowPreparesTheTimeDependentRunWithItsMeasurementData)
{
    ASSERT_NO_FATAL_FAILURE(MakeArchive());
    OpenCurrent("01.08.2003 06:00", "01_08_2003_06_00");
    const std::tm to = At(1, 8, 30);
    RestoreArchive(At(1, 6, 0), &to);
    ASSERT_STREQ("01_08_2003_06_00", mNetz->NetName()) << Questions();
    EXPECT_EQ(1, gCalcRunState.Qela);
    mNetz->CloseNetwork();

    const std::string params = Read("01_08_2003_06_00", GENMNGR);
    EXPECT_NE(std::string::npos, params.find("R 01_08_2003_06_00|W|Stand 06:00|2.3|1.0|1|0")) << params;

    const std::string data = Read("01_08_2003_06_00", MEASUREDATAMNGR);
    EXPECT_NE(std::string::npos, data.find("R PA|4.1|20030801060000|ME1|69|1")) << data;
    EXPECT_NE(std::string::npos, data.find("R PA|4.2|20030801070000|ME1|69|1")) << data;
    EXPECT_NE(std::string::npos, data.find("R PA|4.3|20030801083000|ME1|69|1")) << data;
    EXPECT_EQ(std::string::npos, data.find("20030801090000")) << data;
}

} // namespace
