// The per-user directories, the take-over of an older installation's
// program data (user fields, catalogue files, WinKyxo.Ref as ZOLVEX.INI,
// *.knf) and the import of a configuration directory, which never touches
// the configuration before the new one is completely copied.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/netfiles/ConfigImport.h"
#include "SOURCE/netfiles/ProgramData.h"
#include "SOURCE/shell/ConfigUserLock.h"
#include "platform/kit/FileDialogs.h"
#include "tests/elements/ElementsFixture.h"
#include "tests/netfiles/NetFilesFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <map>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

class ProgramDataTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        mSavedCmd = std::move(gCmndLine);
        mSavedTemp = gApplSetup.TEMPDir;
        mSavedConfig = gApplSetup.CONFIGDir;
        mSavedUserMaster = gApplSetup.USERMASTERDir;
        gApplSetup.CONFIGDir = mScratch.path() / "ud" / "Config";
        gApplSetup.USERMASTERDir = gApplSetup.CONFIGDir;
        fs::create_directories(gApplSetup.CONFIGDir);
        gApplState.InitFinished = 0;
        kit::ClearFileDialogAnswers();
        kit::TakeFileDialogRequests();
        Interactive();
    }

    void TearDown() override
    {
        kit::ClearFileDialogAnswers();
        gCmndLine = std::move(mSavedCmd);
        gApplSetup.TEMPDir = mSavedTemp;
        gApplSetup.CONFIGDir = mSavedConfig;
        gApplSetup.USERMASTERDir = mSavedUserMaster;
        ReleaseConfigUserLock();
        NetFilesFixture::TearDown();
    }

    static void Write(const fs::path& p, const std::string& text)
    {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    // All question-log lines since the last call, one text.
    static std::string Asked()
    {
        std::string all;
        for (const std::string& l : kit::TakeQuestionLog())
            all += l + "\n";
        return all;
    }

    // Every file below dir with its content, relative names sorted.
    static std::map<std::string, std::string> Tree(const fs::path& dir)
    {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file())
                files[fs::relative(e.path(), dir).string()] = Read(e.path());
        return files;
    }

    const fs::path& Config() const { return gApplSetup.CONFIGDir; }

    std::unique_ptr<CCmdLineInfo> mSavedCmd;
    fs::path mSavedTemp;
    fs::path mSavedConfig;
    fs::path mSavedUserMaster;
};

// Without option 6To7 the start makes the three directories and asks
// nothing; an instance's own temporary directory is kept.
TEST_F(ProgramDataTest, FirstStartWithoutOptionOnlyMakesDirectories)
{
    const fs::path user = mScratch.path() / "user";
    gAppDataDir = user.string();
    EXPECT_EQ(MigrateProgramData(), 0);
    EXPECT_TRUE(fs::is_directory(user / "Config"));
    EXPECT_TRUE(fs::is_directory(user / "Config" / "DEFAULT"));
    EXPECT_TRUE(fs::is_directory(user / "Temp"));
    EXPECT_EQ(gApplSetup.CONFIGDir, user / "Config");
    EXPECT_EQ(gApplSetup.USERMASTERDir, gApplSetup.CONFIGDir);
    EXPECT_EQ(gApplSetup.TEMPDir, mSavedTemp);
    EXPECT_EQ(Asked(), "");
    EXPECT_EQ(Tree(user).size(), 0u);
}

// With the option, declining the first question takes nothing over.
TEST_F(ProgramDataTest, DeclinedTakeOverCopiesNothing)
{
    gAppDataDir = (mScratch.path() / "user").string();
    gCmndLine = std::make_unique<CCmdLineInfo>();
    gCmndLine->ParseLine("/6To7=1");
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(MigrateProgramData(), 0);
    EXPECT_NE(Asked().find("Programmdaten"), std::string::npos);
    EXPECT_TRUE(kit::TakeFileDialogRequests().empty());
    EXPECT_EQ(Tree(gApplSetup.CONFIGDir).size(), 0u);
}

// The chosen old directory's settings file becomes ZOLVEX.INI, its *.knf
// files and the catalogue files SFil.DBF marks are copied; a missing one
// is skipped with a trace line. An existing ZOLVEX.INI is kept and the
// copied WinKyxo.Ref stays under its own name.
TEST_F(ProgramDataTest, TakeOverCopiesSettingsCatalogueAndConfigurations)
{
    const fs::path old = mScratch.path() / "Alt" / "Master";
    Write(old / "ZOLVEX.DBF", "x");
    Write(old / "WinKyxo.Ref", "old settings");
    Write(old / "NETZ1.knf", "knf one");
    Write(old / "ROHRE.dbf", "pipes catalogue");
    Write(old / "PUMPEN.dbf", "not marked");
    fs::create_directories(gApplSetup.MASTERDir);
    zlxtest::WriteDbfTables(gApplSetup.MASTERDir, {{"SFil.DBF", "NAME C(12); TAKE L",
                                                    {"('ROHRE', True)", "('PUMPEN', False)", "('FEHLT', True)"}}});
    struct Case {
        bool ownIni;
        std::map<std::string, std::string> expected;
    };
    const Case cases[] = {
        {false, {{"ZOLVEX.INI", "old settings"}, {"NETZ1.knf", "knf one"}, {"ROHRE.dbf", "pipes catalogue"}}},
        {true,
         {{"ZOLVEX.INI", "own"},
          {"WinKyxo.Ref", "old settings"},
          {"NETZ1.knf", "knf one"},
          {"ROHRE.dbf", "pipes catalogue"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownIni);
        fs::remove_all(Config());
        fs::create_directories(Config());
        if (c.ownIni)
            Write(Config() / "ZOLVEX.INI", "own");
        const size_t from = TraceText().size();
        ASSERT_EQ(TakeOverProgramData(old), 0);
        EXPECT_EQ(Tree(Config()), c.expected);
        EXPECT_NE(TraceText().substr(from).find("SrceFile Not Found \"" + (old / "FEHLT.dbf").string()),
                  std::string::npos);
    }
}

// The whole start with the option: the older installation is chosen in the
// file dialog after the first question.
TEST_F(ProgramDataTest, StartWithOptionTakesOverChosenInstallation)
{
    gAppDataDir = (mScratch.path() / "user").string();
    gCmndLine = std::make_unique<CCmdLineInfo>();
    gCmndLine->ParseLine("/6To7=1");
    const fs::path old = mScratch.path() / "Alt" / "Master";
    Write(old / "ZOLVEX.DBF", "x");
    Write(old / "WinKyxo.Ref", "old settings");
    kit::PushScriptedAnswer(0);
    kit::PushFileDialogAnswer(FL_CHOSEN, {(old / "ZOLVEX.DBF").string()});
    EXPECT_EQ(MigrateProgramData(), 0);
    EXPECT_EQ(Read(gApplSetup.CONFIGDir / "ZOLVEX.INI"), "old settings");
}

// A user-defined column of an old master table is added to the user's
// master table once; a second take-over adds nothing.
TEST_F(ProgramDataTest, UserFieldAddedToUserMasterOnce)
{
    fs::create_directories(gApplSetup.MASTERDir / "DEFAULT");
    std::string master = gElementMngr->Get(1)->Master();
    for (char& ch : master)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    MakeTable(gApplSetup.MASTERDir / "DEFAULT", master, {"KNAM:C:20", "XRECHTS:N:12:3"}, {});
    const fs::path old = mScratch.path() / "Alt";
    fs::create_directories(old);
    MakeTable(old, master, {"KNAM:C:20", "XRECHTS:N:12:3", "MEINFELD:C:17"}, {});
    const fs::path user = Config() / "DEFAULT" / master;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(TakeOverProgramData(old), 0);
        ASSERT_TRUE(fs::exists(user)) << master;
        const std::string fields = zlxtest::ReadDbfWithDbfread(user);
        EXPECT_NE(fields.find("MEINFELD"), std::string::npos) << fields;
        EXPECT_EQ(fields.find("MEINFELD"), fields.rfind("MEINFELD")) << fields;
        EXPECT_NE(fields.find("KNAM"), std::string::npos) << fields;
    }
}

// A missing source file is no failure; a missing directory is.
TEST_F(ProgramDataTest, UpdCopyFileSkipsMissingSource)
{
    const fs::path src = mScratch.path() / "src";
    fs::create_directories(src);
    EXPECT_EQ(UpdCopyFile("nix.dbf", &src, &Config()), 0);
    EXPECT_FALSE(fs::exists(Config() / "nix.dbf"));
    Write(src / "da.dbf", "da");
    EXPECT_EQ(UpdCopyFileCb("da.dbf", src, Config()), 0);
    EXPECT_EQ(Read(Config() / "da.dbf"), "da");
}

// Sources that would copy the configuration onto itself.
TEST_F(ProgramDataTest, ConfigDirOverlap)
{
    const fs::path c = mScratch.path() / "a" / "Config";
    fs::create_directories(c / "sub");
    fs::create_directories(mScratch.path() / "a" / "Other");
    EXPECT_TRUE(IsConfigDirOverlap(c, c));
    EXPECT_TRUE(IsConfigDirOverlap(c / "sub", c));
    EXPECT_TRUE(IsConfigDirOverlap(c / "sub" / ".." / "sub", c));
    EXPECT_TRUE(IsConfigDirOverlap(mScratch.path() / "a", c));
    EXPECT_FALSE(IsConfigDirOverlap(mScratch.path() / "a" / "Other", c));
    EXPECT_FALSE(IsConfigDirOverlap(mScratch.path() / "a" / "Config2", c));
}

// Refused choices leave the configuration as it was: no readable
// ZOLVEX.INI (3362), the configuration itself or a directory inside it
// (3359), and the declined question 3363 of a running program.
TEST_F(ProgramDataTest, RefusedImportDeletesNothing)
{
    Write(Config() / "ZOLVEX.INI", "mine");
    Write(Config() / "sub" / "a.knf", "a");
    const auto before = Tree(Config());
    const fs::path noIni = mScratch.path() / "NoIni";
    Write(noIni / "other.txt", "x");
    const fs::path good = mScratch.path() / "Good";
    Write(good / "ZOLVEX.INI", "theirs");
    struct Case {
        fs::path chosen;
        int initFinished;
        std::string text;
    };
    const Case cases[] = {
        {noIni, 0, "keine lesbare ZOLVEX.INI"},
        {Config(), 0, "ist das Konfigurationsverzeichnis"},
        {Config() / "sub", 0, "ist das Konfigurationsverzeichnis"},
        {good, 1, "wird durch die aus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.string());
        gApplState.InitFinished = c.initFinished;
        Asked();
        kit::PushFileDialogAnswer(FL_CHOSEN, {c.chosen.string()});
        kit::PushScriptedAnswer(1); // Cancel of 3363
        EXPECT_NE(ImportConfigDir(0), 0);
        EXPECT_NE(Asked().find(c.text), std::string::npos);
        EXPECT_EQ(Tree(Config()), before);
        kit::ClearScriptedAnswers();
    }
    gApplState.InitFinished = 0;
}

// At start without an older installation nothing is shown or changed.
TEST_F(ProgramDataTest, ImportAtStartWithoutOlderConfigShowsNothing)
{
    Write(Config() / "ZOLVEX.INI", "mine");
    EXPECT_NE(ImportConfigDir(1), 0);
    EXPECT_EQ(Asked(), "");
    EXPECT_TRUE(kit::TakeFileDialogRequests().empty());
    EXPECT_EQ(Read(Config() / "ZOLVEX.INI"), "mine");
}

// The CONFIG directory beside the program is offered; taken with OK it
// replaces the configuration: its files and those of its subdirectories,
// the old files gone, no staging directory left, no question 3363.
TEST_F(ProgramDataTest, FoundOlderConfigReplacesConfiguration)
{
    Write(Config() / "ZOLVEX.INI", "mine");
    Write(Config() / "old.knf", "old");
    const fs::path found = gApplSetup.ZOLVEXDir / "CONFIG";
    Write(found / "ZOLVEX.INI", "theirs");
    Write(found / "N1.knf", "n1");
    Write(found / "W" / "ROHRE.DBF", "w");
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(ImportConfigDir(1), 0);
    const std::string asked = Asked();
    EXPECT_NE(asked.find("ltere Konfiguration"), std::string::npos) << asked;
    EXPECT_EQ(asked.find("wird durch die aus"), std::string::npos) << asked;
    // The new content holds this instance's lock file.
    const std::map<std::string, std::string> expected = {{"ZOLVEX.INI", "theirs"},
                                                         {"N1.knf", "n1"},
                                                         {"W/ROHRE.DBF", "w"},
                                                         {"CONFIG_USER.TXT", ConfigLockOwnerText() + '\0'}};
    EXPECT_EQ(Tree(Config()), expected);
    for (const auto& e : fs::directory_iterator(Config().parent_path()))
        EXPECT_EQ(e.path().filename().string().rfind(".Config", 0), std::string::npos) << e.path();
    // No answered "no": 1 and nothing changed.
    kit::PushScriptedAnswer(1);
    Write(Config() / "mine.knf", "m");
    EXPECT_EQ(ImportConfigDir(0), 1);
    EXPECT_TRUE(fs::exists(Config() / "mine.knf"));
}

// The configuration's lock file goes with the old content: the imported
// directory's own CONFIG_USER.TXT (of an ended instance of another user)
// is replaced by this instance's, and the lock is held again.
TEST_F(ProgramDataTest, ImportTakesTheLockOfTheNewContent)
{
    Write(Config() / "ZOLVEX.INI", "mine");
    ASSERT_EQ(TakeConfigUserLock(Config()), 1);
    const fs::path src = mScratch.path() / "Neu";
    Write(src / "ZOLVEX.INI", "theirs");
    Write(src / "CONFIG_USER.TXT", std::string("FREMDPC:anna") + '\0');
    kit::PushFileDialogAnswer(FL_CHOSEN, {src.string()});
    ASSERT_EQ(ImportConfigDir(0), 0);
    EXPECT_EQ(Read(Config() / "ZOLVEX.INI"), "theirs");
    EXPECT_TRUE(gConfigLockFile.IsHeld());
    EXPECT_EQ(gConfigLockPath, Config() / "CONFIG_USER.TXT");
    EXPECT_EQ(Read(Config() / "CONFIG_USER.TXT"), ConfigLockOwnerText() + '\0');
    ReleaseConfigUserLock();
    EXPECT_FALSE(fs::exists(Config() / "CONFIG_USER.TXT"));
}

// A copy that fails on the way (a file-size limit) leaves the
// configuration complete and removes the staging directory.
TEST_F(ProgramDataTest, FailedCopyKeepsConfiguration)
{
    Write(Config() / "ZOLVEX.INI", "mine");
    const auto before = Tree(Config());
    const fs::path src = mScratch.path() / "Big";
    Write(src / "ZOLVEX.INI", "theirs");
    Write(src / "big.dbf", std::string(64 * 1024, 'x'));
    kit::PushFileDialogAnswer(FL_CHOSEN, {src.string()});
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 16 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const int r = ImportConfigDir(0);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_NE(r, 0);
    EXPECT_EQ(Tree(Config()), before);
    for (const auto& e : fs::directory_iterator(Config().parent_path()))
        EXPECT_EQ(e.path().filename().string().rfind(".Config", 0), std::string::npos) << e.path();
}

} // namespace
