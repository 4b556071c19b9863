// The configuration directories: CONFDIRS.TXT and the directory dialog
// (226) in the headless kit: the root listed first, Cancel writing the
// first line, a switch to an existing configuration, a copy to a new place
// only after its confirmation, and a directory held by another user, whose
// lock util-linux flock(1) holds from another process.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/ConfDirs.h"
#include "SOURCE/shell/ConfigUserLock.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "platform/os/LockFile.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// util-linux flock(1) holding `file` from another process until Release.
class OtherHolder {
public:
    explicit OtherHolder(const fs::path& file)
    {
        int toChild[2], fromChild[2];
        if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        const std::string path = file.string();
        // The command runs only once the lock is held: its line says so,
        // and it ends when we close its input.
        const char* argv[] = {"flock", "-x", path.c_str(), "sh", "-c", "echo locked; read x", nullptr};
        if (posix_spawnp(&mPid, "flock", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            mPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        mInput = toChild[1];
        char line[16] = {};
        mLocked = mPid > 0 && ::read(fromChild[0], line, sizeof line) > 0;
        ::close(fromChild[0]);
    }
    ~OtherHolder() { Release(); }
    bool Locked() const { return mLocked; }
    void Release()
    {
        if (mInput >= 0)
            ::close(mInput);
        mInput = -1;
        if (mPid > 0)
            ::waitpid(mPid, nullptr, 0);
        mPid = -1;
    }

private:
    pid_t mPid = -1;
    int mInput = -1;
    bool mLocked = false;
};

void Click(WINDOW win, int id)
{
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = short(id);
    xvt_win_dispatch_event(win, &ev);
}

std::vector<std::string> ListLines(WINDOW win)
{
    std::vector<std::string> lines;
    const WINDOW list = xvt_win_get_ctl(win, CONFDIR_CTL_LIST);
    char text[512];
    for (int i = 0; i < xvt_list_count_all(list); ++i)
        lines.emplace_back(xvt_list_get_elt(list, i, text, sizeof text));
    return lines;
}

class ConfDirsTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        gBatchMode = 0;
        kit::SetUnattended(false);
        kit::ClearScriptedAnswers();
        kit::TakeQuestionLog();
        mSaved = gApplSetup;
        mSavedInit = gApplState.InitFinished;
        gApplState.InitFinished = 0;
        gApplSetup.HOMECONFIGDir = gApplSetup.CONFIGDir = Dir("ud/Config");
        gApplSetup.MASTERDir = Dir("Prog/Master");
        gApplSetup.ZOLVEXDir = gApplSetup.APPLDir = Dir("Prog");
        mScratch.write("ud/Config/ZOLVEX.INI", "mine");
        mScratch.write("ud/Config/Styles/own.sty", "style");
        mScratch.write("ud/Config/Konfig1.KNF", "knf");
    }
    void TearDown() override
    {
        ReleaseConfigUserLock();
        // A switch re-initialised the program, which made its own input
        // modes and managers; the tests that follow start without them.
        DeleteOpModes();
        delete gNetzMngr;
        gNetzMngr = nullptr;
        delete gElementMngr;
        gElementMngr = nullptr;
        gApplState.InitFinished = mSavedInit;
        gApplSetup = mSaved;
        InitOptionVariables();
        kit::ClearScriptedAnswers();
        kit::SetUnattended(true);
        xvt_app_destroy();
        BaseFixture::TearDown();
    }

    fs::path Dir(const char* name)
    {
        const fs::path p = mScratch.path() / name;
        fs::create_directories(p);
        return p;
    }
    std::string ConfDirsText() { return zlxtest::ScratchDir::read(gApplSetup.HOMECONFIGDir / "CONFDIRS.TXT"); }
    std::string Questions()
    {
        std::string all;
        for (const std::string& line : kit::TakeQuestionLog())
            all += line + "\n";
        return all;
    }

    // Runs the dialog; `user` acts once it is open, with its window.
    int Run(std::function<void(WINDOW)> user)
    {
        kit::PostToGuiThread([user] {
            const WINDOW win = ConfDirDialogWin();
            ASSERT_NE(NULL_WIN, win);
            user(win);
        });
        return RunConfDirDialog();
    }
    // Types `dir` into the dialog and presses OK.
    int RunOk(const fs::path& dir)
    {
        return Run([dir](WINDOW win) {
            xvt_vobj_set_title(xvt_win_get_ctl(win, CONFDIR_CTL_LIST), dir.c_str());
            Click(win, 1);
        });
    }

    ApplSetup mSaved;
    int mSavedInit = 0;
};

TEST_F(ConfDirsTest, ListsOtherExistingDirectories)
{
    EXPECT_EQ(0, ConfDirsListOthers()) << "no list";
    const std::string root = gApplSetup.HOMECONFIGDir.string();
    const std::string other = Dir("Projekt/config").string();
    struct Case {
        std::string text;
        int expected;
    };
    for (const Case& c : {Case{root + "\n", 0}, Case{root + "/\r\n\n", 0}, Case{mScratch.path().string() + "/gone\n", 0},
                          Case{root + "\n" + other + "\r\n", 1}}) {
        SCOPED_TRACE(c.text);
        mScratch.write("ud/Config/CONFDIRS.TXT", c.text);
        EXPECT_EQ(c.expected, ConfDirsListOthers());
    }
}

// Without the root in CONFDIRS.TXT the dialog shows it first; the file's
// lines follow in order, blank lines and line ends dropped. Cancel writes
// the directory in the text field first, the other entries after it.
TEST_F(ConfDirsTest, RootListedFirstAndCancelWritesFirstLine)
{
    mScratch.write("ud/Config/CONFDIRS.TXT", "/netz/a/config\r\n\n/netz/b/config\n");
    std::vector<std::string> shown;
    bool editEnabled = true;
    std::string field;
    const int r = Run([&](WINDOW win) {
        shown = ListLines(win);
        editEnabled = xvt_vobj_is_enabled(xvt_win_get_ctl(win, CONFDIR_CTL_EDIT_FILE));
        char text[512] = {};
        field = xvt_vobj_get_title(xvt_win_get_ctl(win, CONFDIR_CTL_LIST), text, sizeof text);
        xvt_vobj_set_title(xvt_win_get_ctl(win, CONFDIR_CTL_LIST), "/netz/b/config");
        Click(win, 2);
    });
    EXPECT_EQ(2, r);
    const std::string root = gApplSetup.HOMECONFIGDir.string();
    EXPECT_EQ(shown, (std::vector<std::string>{root, "/netz/a/config", "/netz/b/config"}));
    EXPECT_EQ(field, gApplSetup.CONFIGDir.string());
    EXPECT_FALSE(editEnabled) << "the list file is edited only after the start";
    EXPECT_EQ(ConfDirsText(), "/netz/b/config\n" + root + "\n/netz/a/config\n");
}

// An existing configuration (or its "config" subdirectory) becomes the
// one in use before the start without a question, with its lock taken.
TEST_F(ConfDirsTest, OkOnExistingConfigurationSwitches)
{
    const fs::path other = Dir("Projekt/config");
    mScratch.write("Projekt/config/ZOLVEX.INI", "theirs");
    for (const fs::path& typed : {other, other.parent_path()}) {
        SCOPED_TRACE(typed);
        gApplSetup.CONFIGDir = gApplSetup.HOMECONFIGDir;
        EXPECT_EQ(1, RunOk(typed));
        EXPECT_EQ(gApplSetup.CONFIGDir, other);
        EXPECT_EQ(gConfigLockPath, other / "CONFIG_USER.TXT");
        EXPECT_EQ(ConfDirsText().substr(0, other.string().size() + 1), other.string() + "\n");
        EXPECT_EQ(Questions(), "");
    }
    // A place without a configuration is refused before the start.
    const fs::path empty = Dir("Leer");
    EXPECT_EQ(2, RunOk(empty)) << "the dialog stays open and is cancelled at last";
    EXPECT_EQ(gApplSetup.CONFIGDir, other);
    EXPECT_NE(Questions().find("gibt es keine Konfiguration"), std::string::npos);
}

// After the start, OK on a new place copies the whole configuration into
// its "config" subdirectory, but only once the user confirmed it.
TEST_F(ConfDirsTest, NewPlaceGetsACopyAfterConfirmation)
{
    gApplState.InitFinished = 1;
    const fs::path place = Dir("Projekt");
    const fs::path config = gApplSetup.CONFIGDir;
    kit::PushScriptedAnswer(1); // Cancel
    EXPECT_EQ(2, RunOk(place));
    EXPECT_FALSE(fs::exists(place / "config"));
    EXPECT_EQ(gApplSetup.CONFIGDir, config);
    const std::string asked = Questions();
    EXPECT_NE(asked.find("wird nach"), std::string::npos) << asked;
    EXPECT_NE(asked.find((place / "config").string()), std::string::npos) << asked;

    kit::PushScriptedAnswer(0); // OK
    EXPECT_EQ(1, RunOk(place));
    EXPECT_EQ(gApplSetup.CONFIGDir, place / "config");
    EXPECT_EQ(zlxtest::ScratchDir::read(place / "config" / "Konfig1.KNF"), "knf");
    EXPECT_EQ(zlxtest::ScratchDir::read(place / "config" / "Styles" / "own.sty"), "style");
    EXPECT_EQ(zlxtest::ScratchDir::read(config / "ZOLVEX.INI"), "mine") << "the old configuration stays";
    EXPECT_EQ(gConfigLockPath, place / "config" / "CONFIG_USER.TXT");
    EXPECT_EQ(ConfDirsText().substr(0, (place / "config").string().size() + 1), (place / "config").string() + "\n");
}

// The configuration dialog shows the directory in use and leads to the
// directory dialog, which here nobody answers: it closes as cancelled and
// writes the list with the directory in use first.
TEST_F(ConfDirsTest, KonfigDialogLeadsToTheDirectoryDialog)
{
    std::string shown;
    kit::PostToGuiThread([&shown] {
        const WINDOW win = KonfigDialogWin();
        ASSERT_NE(NULL_WIN, win);
        char text[512] = {};
        shown = xvt_vobj_get_title(xvt_win_get_ctl(win, KONFIG_CTL_DIR), text, sizeof text);
        Click(win, KONFIG_CTL_DIRS);
        Click(win, 1);
    });
    EXPECT_EQ(1, RunKonfigDialog());
    EXPECT_EQ(shown, gApplSetup.CONFIGDir.string());
    EXPECT_EQ(ConfDirsText(), gApplSetup.CONFIGDir.string() + "\n");
}

// A configuration that another user holds is refused with the holder's
// text; once the holder ended, its lock file is left over and the
// directory is free.
TEST_F(ConfDirsTest, DirectoryHeldByAnotherUser)
{
    ZLX_REQUIRE_ORACLE("flock");
    const fs::path other = Dir("Server/config");
    mScratch.write("Server/config/ZOLVEX.INI", "shared");
    mScratch.write("Server/config/CONFIG_USER.TXT", std::string("FREMDPC:anna") + '\0');
    OtherHolder holder(other / "CONFIG_USER.TXT");
    ASSERT_TRUE(holder.Locked());
    std::string owner;
    EXPECT_EQ(0, CheckConfigUserLock(other, &owner));
    EXPECT_EQ(owner, "FREMDPC:anna");
    EXPECT_EQ(2, RunOk(other));
    EXPECT_EQ(gApplSetup.CONFIGDir, gApplSetup.HOMECONFIGDir);
    const std::string asked = Questions();
    EXPECT_NE(asked.find("wird gerade von FREMDPC:anna benutzt"), std::string::npos) << asked;

    holder.Release();
    EXPECT_EQ(1, CheckConfigUserLock(other, &owner));
    EXPECT_FALSE(fs::exists(other / "CONFIG_USER.TXT"));
    EXPECT_EQ(1, RunOk(other));
    EXPECT_EQ(gApplSetup.CONFIGDir, other);
}

} // namespace
