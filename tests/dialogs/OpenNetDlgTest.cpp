// The open-network dialog answered by scripts as a user would: selecting
// networks fills the preview and enables the actions, a selection with a
// missing main file disables them, OK is refused while an action runs, a
// zip backup named without an extension gets ".ZIP" and passes unzip -t,
// the plain dialog takes one file without a preview, and a change of the
// network type keeps the old general parameters on every failure.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/NetPreview.h"
#include "SOURCE/dialogs/OpenNetDlg.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/netfiles/NetZip.h"
#include "SOURCE/netfiles/NetInfo.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "tests/netfiles/NetFilesFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace fs = std::filesystem;

namespace {

class OpenNetDlgTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mSaved = gApplSetup;
        gApplSetup.TEMPDir = mScratch.path() / "Temp";
        gApplSetup.MASTERDir = mScratch.path() / "Master";
        gApplSetup.CONFIGDir = mScratch.path() / "Config";
        for (const fs::path& d : {gApplSetup.TEMPDir, gApplSetup.MASTERDir, gApplSetup.CONFIGDir})
            fs::create_directories(d);
        kit::ClearFileDialogAnswers();
        (void)kit::TakeFileDialogRequests();
        Interactive();
        MakeNetwork(mDir);
    }

    void TearDown() override
    {
        kit::ClearFileDialogAnswers();
        (void)kit::TakeFileDialogRequests();
        gApplSetup = mSaved;
        xvt_app_destroy();
        NetFilesFixture::TearDown();
    }

    std::string Main(const std::string& name) const { return (mDir / (name + ".ZLX")).string(); }

    // Presses a control of the dialog's panel as a click would.
    static void Press(int id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        xvt_win_dispatch_event(NetDlgPanel(), &ev);
    }

    static bool Enabled(int id) { return xvt_vobj_is_enabled(xvt_win_get_ctl(NetDlgPanel(), id)); }

    static std::string Preview()
    {
        char text[2048] = "";
        xvt_vobj_get_title(xvt_win_get_ctl(NetDlgPanel(), NETDLG_PREVIEW), text, sizeof text);
        return text;
    }

    int Open(int plain, char* name, fs::path& dir, int* readOnly = nullptr)
    {
        return OpenNetworkDlg(name, dir, nullptr, nullptr, plain, readOnly, nullptr);
    }

    ApplSetup mSaved;
};

TEST_F(OpenNetDlgTest, SelectionFillsThePreviewAndAMissingMainFileDisablesAllActions)
{
    MakeNetwork(mDir, "ZWEI");
    const std::vector<int> actions = {5, 6, 7, 9, 10, 11, 12, 13};
    kit::PushFileDialogScript([&](const kit::FileDialogRequest& request) {
        EXPECT_EQ(kit::FileDialogKind::OpenMulti, request.kind);
        for (int id : actions)
            EXPECT_FALSE(Enabled(id)) << "button " << id << " before a selection";
        kit::FileDialogSelect(request, {Main("TEST"), Main("ZWEI")});
        for (int id : actions)
            EXPECT_TRUE(Enabled(id)) << "button " << id;
        EXPECT_EQ(0u, Preview().rfind("TEST (", 0)) << Preview();
        EXPECT_EQ(100, kit::CtlTabStop(xvt_win_get_ctl(NetDlgPanel(), NETDLG_PREVIEW)));
        kit::FileDialogSelect(request, {Main("TEST"), Main("FEHLT")});
        for (int id : actions)
            EXPECT_FALSE(Enabled(id)) << "button " << id << " with a missing main file";
        EXPECT_EQ("", Preview());
        // Fetching needs no selection.
        EXPECT_TRUE(Enabled(NETDLG_FETCH));
        return kit::FileDialogAnswer{FL_CHOSEN, {Main("TEST"), Main("FEHLT")}};
    });
    char name[257] = "TEST";
    fs::path dir = mDir;
    EXPECT_EQ(-1, Open(0, name, dir));
    EXPECT_EQ(0, IsNetDlgOpen());
    EXPECT_EQ(NULL_WIN, NetDlgPanel());
    // The filter offers the main files in any case; the name starts preset.
    const auto requests = kit::TakeFileDialogRequests();
    ASSERT_EQ(1u, requests.size());
    const auto filters = kit::ParseFileFilter(requests[0].filter);
    ASSERT_EQ(1u, filters.size());
    EXPECT_EQ(std::vector<std::string>{"*.zlx"}, filters[0].patterns);
    EXPECT_EQ(0, strcasecmp("TEST.ZLX", requests[0].name.c_str())) << requests[0].name;
}

TEST_F(OpenNetDlgTest, OkIsRefusedWhileACopyRunsAndTheChoiceComesBack)
{
    const kit::FileDialogRequest* outer = nullptr;
    kit::PushFileDialogScript([&](const kit::FileDialogRequest& request) {
        outer = &request;
        kit::FileDialogSelect(request, {Main("TEST")});
        Press(NETDLG_COPY);
        EXPECT_FALSE(IsNetDlgBusy());
        EXPECT_TRUE(kit::FileDialogTryOk(request, {Main("TEST")}));
        return kit::FileDialogAnswer{FL_CHOSEN, {Main("TEST")}};
    });
    // The copy's name dialog: OK of the open dialog and a second button are
    // refused meanwhile, then the new name.
    kit::PushFileDialogScript([&](const kit::FileDialogRequest&) {
        EXPECT_TRUE(IsNetDlgBusy());
        EXPECT_FALSE(kit::FileDialogTryOk(*outer, {Main("TEST")}));
        Press(NETDLG_MOVEOLD);
        return kit::FileDialogAnswer{FL_CHOSEN, {Main("KOPIE")}};
    });
    kit::PushScriptedAnswer(0); // yes, copy
    char name[257] = "";
    fs::path dir = mDir;
    int readOnly = -1;
    EXPECT_EQ(0, Open(0, name, dir, &readOnly));
    EXPECT_STREQ("TEST", name);
    EXPECT_EQ(mDir, dir);
    EXPECT_EQ(0, readOnly);
    EXPECT_TRUE(SameBytes(mDir / "KTEST.DBF", mDir / "KKOPIE.DBF"));
    // The refused button moved nothing aside.
    EXPECT_TRUE(fs::exists(mDir / "TEST.ZLX"));
    EXPECT_FALSE(fs::exists(mDir / "Z-OLD-.ZLX"));
}

TEST_F(OpenNetDlgTest, ZipBackupNamedWithoutExtensionGetsZipAndPassesUnzip)
{
    ZLX_REQUIRE_ORACLE("unzip");
    for (const auto& [typed, stored] : std::vector<std::pair<std::string, std::string>>{
             {"SICHER", "SICHER.ZIP"}, {"netz.zip", "netz.zip"}, {"netz.7", "netz.7"}, {"", ".ZIP"}})
        EXPECT_EQ(stored, ZipBackupName(typed)) << typed;

    BuildTypeTableList();
    ZipLib().SetWriter(nullptr);
    ZipNetOptions() = {0, 0};
    const fs::path target = mScratch.path() / "Ziel";
    fs::create_directories(target);
    kit::PushFileDialogScript([&](const kit::FileDialogRequest& request) {
        kit::FileDialogSelect(request, {Main("TEST")});
        Press(NETDLG_ZIP);
        return kit::FileDialogAnswer{};
    });
    kit::PushScriptedAnswer(0); // yes, back up
    kit::PushFileDialogAnswer(FL_CHOSEN, {(target / "SICHER").string()});
    char name[257] = "";
    fs::path dir = mDir;
    EXPECT_EQ(1, Open(0, name, dir));
    const fs::path archive = target / "SICHER.ZIP";
    ASSERT_TRUE(fs::exists(archive));
    std::string out;
    EXPECT_EQ(0, zlxtest::RunCapture({"unzip", "-t", archive.string()}, out)) << out;
    EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c",
                                      "import sys, zipfile\n"
                                      "z = zipfile.ZipFile(sys.argv[1])\n"
                                      "assert z.testzip() is None\n"
                                      "print(' '.join(sorted(z.namelist())))",
                                      archive.string()},
                                     out));
    EXPECT_EQ("GTEST.DBF KTEST.DBF STEST.DBF TEST.ZLX\n", out);
}

TEST_F(OpenNetDlgTest, PlainDialogTakesOneFileWithoutPreviewAndKeepsTheReadOnlyBox)
{
    kit::PushFileDialogScript([&](const kit::FileDialogRequest& request) {
        EXPECT_EQ(kit::FileDialogKind::Open, request.kind);
        EXPECT_NE(NULL_WIN, NetDlgPanel());
        EXPECT_EQ(NULL_WIN, xvt_win_get_ctl(NetDlgPanel(), NETDLG_PREVIEW));
        EXPECT_EQ(NULL_WIN, xvt_win_get_ctl(NetDlgPanel(), NETDLG_COPY));
        Press(NETDLG_READONLY);
        return kit::FileDialogAnswer{FL_CHOSEN, {Main("TEST")}};
    });
    char name[257] = "";
    fs::path dir = mScratch.path();
    int readOnly = 0;
    EXPECT_EQ(0, Open(1, name, dir, &readOnly));
    EXPECT_STREQ("TEST", name);
    EXPECT_EQ(mDir, dir);
    EXPECT_EQ(1, readOnly);
    // Without an open network the remembered choice does not count.
    kit::PushFileDialogAnswer(FL_CHOSEN, {Main("TEST")});
    EXPECT_EQ(0, Open(1, name, dir, &readOnly));
    EXPECT_EQ(0, readOnly);
}

TEST_F(OpenNetDlgTest, CancelInvalidStartAndTheOpenCommandShowTheFullDialog)
{
    // An invalid start directory is traced and the working directory used.
    kit::PushFileDialogAnswer(FL_CANCELLED);
    char name[257] = "";
    fs::path dir = mScratch.path() / "gibt-es-nicht";
    EXPECT_EQ(1, Open(0, name, dir));
    auto requests = kit::TakeFileDialogRequests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(fs::current_path().string(), requests[0].dir);
    EXPECT_NE(std::string::npos, TraceText().find("Invalid Directory! ")) << TraceText();

    // The open command shows the full dialog with its actions.
    bool full = false;
    kit::PushFileDialogScript([&](const kit::FileDialogRequest&) {
        full = NetDlgPanel() != NULL_WIN && xvt_win_get_ctl(NetDlgPanel(), NETDLG_NETTYPE) != NULL_WIN
               && xvt_win_get_ctl(NetDlgPanel(), NETDLG_PREVIEW) != NULL_WIN;
        return kit::FileDialogAnswer{};
    });
    EXPECT_EQ(1, OpenNetDialog(0));
    EXPECT_TRUE(full);
}

// The comparison compares the open network with the chosen one: without
// an open network the user is told so and no report is written.
TEST_F(OpenNetDlgTest, CompareClosesTheDialogAndNeedsAnOpenNetwork)
{
    MakeNetwork(mDir, "ANDERS");
    kit::PushFileDialogScript([&](const kit::FileDialogRequest& request) {
        kit::FileDialogSelect(request, {Main("TEST")});
        Press(NETDLG_COMPARE);
        // The user would now see the dialog gone; the script's OK is late.
        return kit::FileDialogAnswer{FL_CHOSEN, {Main("TEST")}};
    });
    kit::PushFileDialogAnswer(FL_CHOSEN, {Main("ANDERS")});
    (void)kit::TakeQuestionLog();
    char name[257] = "";
    fs::path dir = mDir;
    EXPECT_EQ(1, Open(0, name, dir));
    bool told = false;
    for (const std::string& line : kit::TakeQuestionLog())
        told = told || line.find("kein Netz ge") != std::string::npos;
    EXPECT_TRUE(told);
    EXPECT_FALSE(fs::exists(gApplSetup.TEMPDir / "Compare.txt"));
}

TEST_F(OpenNetDlgTest, FetchCopiesAnotherDirectorysNetworkHereAndPreviewsIt)
{
    const fs::path other = mScratch.path() / "Anderswo";
    fs::create_directories(other);
    MakeNetwork(other, "FERN");
    std::string preview;
    kit::PushFileDialogScript([&](const kit::FileDialogRequest& request) {
        kit::FileDialogSelect(request, {Main("TEST")});
        Press(NETDLG_FETCH);
        preview = Preview();
        return kit::FileDialogAnswer{};
    });
    kit::PushFileDialogAnswer(FL_CHOSEN, {(other / "FERN.ZLX").string()});
    kit::PushScriptedAnswer(0); // yes, copy here
    char name[257] = "";
    fs::path dir = mDir;
    EXPECT_EQ(1, Open(0, name, dir));
    EXPECT_TRUE(SameBytes(other / "KFERN.DBF", mDir / "KFERN.DBF"));
    EXPECT_EQ(0u, preview.rfind("FERN (", 0)) << preview;
}

class NetTypeChangeTest : public OpenNetDlgTest {
protected:
    // The general-parameter master of medium letter with the given rows.
    void MakeParamsMaster(char letter, const std::string& rows)
    {
        fs::path dir;
        ASSERT_NE(nullptr, GetMediumDir(&gApplSetup.MASTERDir, dir, letter));
        fs::create_directories(dir);
        MakeDbf(dir / "NETZPARA.DBF", "NETZNAME C(20); MEDI C(1); KTEX C(40); DRUCK N(8,2)", rows);
    }
};

TEST_F(NetTypeChangeTest, NewParametersKeepTheNetworksValuesAndFailuresKeepTheOldFile)
{
    const fs::path params = mDir / "GTEST.DBF";
    const std::string before = Read(params);
    struct Case {
        const char* what;
        char medium;
        std::string rows; // master rows; empty: no master
    };
    for (const Case& c : {Case{"no master of the medium", 'F', ""}, Case{"a master without a record", 'G', "[]"}}) {
        if (!c.rows.empty())
            MakeParamsMaster(c.medium, c.rows);
        EXPECT_EQ(-1, ChangeNetParamsMedium("TEST", mDir, c.medium)) << c.what;
        EXPECT_EQ(before, Read(params)) << c.what;
        for (const auto& entry : fs::directory_iterator(mDir))
            EXPECT_EQ(std::string::npos, entry.path().filename().string().find('~')) << c.what;
    }
    MakeParamsMaster('D', "[('MASTER', 'D', 'Vorlage', 16.0)]");
    ASSERT_EQ(0, ChangeNetParamsMedium("TEST", mDir, 'D'));
    const std::string now = zlxtest::ReadDbfWithDbfread(params);
    EXPECT_NE(std::string::npos, now.find("F DRUCK N 8 2")) << now;
    EXPECT_NE(std::string::npos, now.find("R MASTER|D|Titel|16.0")) << now;
}

TEST_F(NetTypeChangeTest, TheButtonAsksTheMediumConfirmsAndLeavesAnOpenNetworkAlone)
{
    MakeParamsMaster('D', "[('MASTER', 'D', 'Vorlage', 16.0)]");
    const fs::path params = mDir / "GTEST.DBF";
    const std::string before = Read(params);
    const auto chooseDistrictHeating = [] {
        kit::PostToGuiThread([] {
            xvt_list_set_sel(gMediaList->ListCtl(), 3, true); // D
            EVENT ev = MakeEvent(E_CONTROL);
            ev.v.ctl.id = SADLG_OK;
            xvt_win_dispatch_event(gMediaList->GetWin(), &ev);
        });
    };
    // No medium chosen, or the confirmation refused: nothing changes.
    EXPECT_EQ(1, ChangeNetTypeDlg("TEST", mDir));
    chooseDistrictHeating();
    kit::PushScriptedAnswer(1); // no
    EXPECT_EQ(1, ChangeNetTypeDlg("TEST", mDir));
    EXPECT_EQ(before, Read(params));
    // The open network stays open when the user keeps it: refused.
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    chooseDistrictHeating();
    kit::PushScriptedAnswer(0); // yes, change
    kit::PushScriptedAnswer(1); // no, keep it open
    EXPECT_EQ(-1, ChangeNetTypeDlg("TEST", mDir));
    EXPECT_TRUE(mNetz->mIsOpen);
    mNetz->CloseNetwork();
    EXPECT_EQ(before, Read(params));
    // Confirmed: the network is of the new medium.
    chooseDistrictHeating();
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(0, ChangeNetTypeDlg("TEST", mDir));
    char medium = 0;
    EXPECT_EQ(0, GetNetMedium("TEST", mDir, &medium));
    EXPECT_EQ('D', medium);
}

} // namespace
