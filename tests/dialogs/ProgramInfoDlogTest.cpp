// The program-information dialog over a real network: what it shows, the
// trace level it offers and sets, and the support report started from it:
// nothing after No; after Yes the network closed, the configuration
// written and the tool started in its directory by a script that records
// where and with what it ran; a missing tool reported with text 3098.
#include "SOURCE/dialogs/ProgramInfoDlog.h"
#include "tests/dialogs/ParamDlgFixture.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/OptionVars.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

class ProgramInfoDlog : public ParamDlgFixture {
protected:
    void SetUp() override
    {
        ParamDlgFixture::SetUp();
        gApplSetup.ZOLVEXDir = mScratch.path();
        gApplSetup.APPLDir = mScratch.path() / "Bin";
        gApplSetup.CONFIGDir = mScratch.path() / "Config";
        std::filesystem::create_directories(gApplSetup.APPLDir);
        std::filesystem::create_directories(gApplSetup.CONFIGDir);
        Network('W', {}, {});
        Open();
    }
    void TearDown() override
    {
        gApplSetup.ZOLVEXDir = mKeptSetup[0];
        gApplSetup.APPLDir = mKeptSetup[1];
        gApplSetup.CONFIGDir = mKeptSetup[2];
        gTraceLevel = mKeptLevel;
        gOptn.ShowLogEntryDlog = mKeptLogEntry;
        ParamDlgFixture::TearDown();
    }
    // The support tool: a script that records its working directory and
    // its argument count.
    std::filesystem::path Tool()
    {
        const std::filesystem::path Tool = mScratch.write(
            "Bin/Trebux5.exe", "#!/bin/sh\n{ pwd; echo $#; } > \"" + Ran().string() + ".tmp\"\nmv \"" +
                                   Ran().string() + ".tmp\" \"" + Ran().string() + "\"\n");
        std::filesystem::permissions(Tool, std::filesystem::perms::owner_all);
        return Tool;
    }
    std::filesystem::path Ran() const { return mScratch.path() / "ran.txt"; }
    bool WaitForRun() const
    {
        for (int i = 0; i < 500 && !std::filesystem::exists(Ran()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return std::filesystem::exists(Ran());
    }

    const std::filesystem::path mKeptSetup[3] = {gApplSetup.ZOLVEXDir, gApplSetup.APPLDir, gApplSetup.CONFIGDir};
    int mKeptLevel = gTraceLevel;
    int32_t mKeptLogEntry = gOptn.ShowLogEntryDlog;
};

TEST_F(ProgramInfoDlog, ShowsVersionsDirectoriesNetworkAndSetsTheTraceLevel)
{
    gTraceLevel = 5;
    std::map<int, std::string> Seen;
    std::vector<std::string> Levels;
    int Selected = -1;
    int LevelAtCreate = -1;
    OnOpen([&](WINDOW Dlg) {
        for (const int Id : {10, 11, 12, 15, 17, 18, 19})
            Seen[Id] = Text(Dlg, Id);
        Levels = Lines(Dlg, 14);
        Selected = xvt_list_get_sel_index(Ctl(Dlg, 14));
        LevelAtCreate = gTraceLevel;
        Select(Dlg, 14, 1);
        Click(Dlg, 1);
    });
    const size_t Mark = TraceText().size();
    ShowProgramInfo();
    EXPECT_EQ(Seen[10], gVersionText);
    EXPECT_EQ(Seen[11], gBuildDateText);
    EXPECT_NE(Seen[12].find("\nHintergrundbilder: 0 Bytes geladen, 0 Bytes insgesamt"), std::string::npos)
        << Seen[12];
    EXPECT_NE(Seen[12].find("MB RAM"), std::string::npos) << Seen[12];
    EXPECT_EQ(Seen[15], mScratch.path().string());
    EXPECT_EQ(Seen[17], (mScratch.path() / "Config").string());
    EXPECT_EQ(Seen[18], gApplSetup.TEMPDir.string());
    EXPECT_EQ(Seen[19], (mDir / "TEST.ZLX").string());
    EXPECT_EQ(Levels, (std::vector<std::string>{"0 - Meldungen und Fehler", "1 - Ablauf der Befehle",
                                                "2 - Einzelheiten"}));
    EXPECT_EQ(Selected, 2) << "a level above 2 shows line 2";
    EXPECT_EQ(LevelAtCreate, 2);
    EXPECT_EQ(gTraceLevel, 1) << "OK takes the chosen level";
    EXPECT_NE(TraceText().substr(Mark).find("Constructing Menu Tree"), std::string::npos);

    // Cancel keeps the level; without a network the path stays empty.
    mNetz->CloseNetwork();
    OnOpen([&](WINDOW Dlg) {
        Seen[19] = Text(Dlg, 19);
        Select(Dlg, 14, 0);
        Click(Dlg, 2);
    });
    ShowProgramInfo();
    EXPECT_EQ(Seen[19], "");
    EXPECT_EQ(gTraceLevel, 1);
}

TEST_F(ProgramInfoDlog, SupportReportAfterYesOnly)
{
    Tool();
    // No: nothing happens.
    kit::PushScriptedAnswer(1);
    OnOpen([](WINDOW Dlg) {
        Click(Dlg, 16);
        Click(Dlg, 2);
    });
    ShowProgramInfo();
    EXPECT_NE(Questions().find("Supportbericht jetzt erstellen?"), std::string::npos);
    EXPECT_TRUE(mNetz->mIsOpen);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(Ran()));
    EXPECT_FALSE(std::filesystem::exists(ZolvexIniPath()));

    // Yes: the network closes, the configuration is written, the tool runs
    // in the program directory without arguments, the option comes back.
    gOptn.ShowLogEntryDlog = 7;
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(0, StartSupportReport());
    EXPECT_FALSE(mNetz->mIsOpen);
    EXPECT_TRUE(std::filesystem::exists(ZolvexIniPath())) << ZolvexIniPath();
    EXPECT_EQ(7, gOptn.ShowLogEntryDlog);
    ASSERT_TRUE(WaitForRun());
    EXPECT_EQ(zlxtest::ScratchDir::read(Ran()), gApplSetup.APPLDir.string() + "\n0\n");
}

// An installation directory whose name holds a blank and a double quote:
// the tool still starts, its path one argument, with nothing after it.
TEST_F(ProgramInfoDlog, SupportToolPathWithBlankAndQuoteIsOneArgument)
{
    gApplSetup.APPLDir = mScratch.path() / "Pro gram \"8\"" / "Bin";
    std::filesystem::create_directories(gApplSetup.APPLDir);
    const std::string Record = Ran().string();
    const std::filesystem::path Tool =
        mScratch.write("Pro gram \"8\"/Bin/Trebux5.exe", "#!/bin/sh\n{ printf '%s\\n' \"$0\"; echo $#; } > \"" +
                                                             Record + ".tmp\"\nmv \"" + Record + ".tmp\" \"" + Record +
                                                             "\"\n");
    std::filesystem::permissions(Tool, std::filesystem::perms::owner_all);
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(0, StartSupportReport());
    ASSERT_TRUE(WaitForRun());
    EXPECT_EQ(zlxtest::ScratchDir::read(Ran()), Tool.string() + "\n0\n");
}

TEST_F(ProgramInfoDlog, MissingToolIsReportedNotPretended)
{
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(-1, StartSupportReport());
    const std::string Shown = Questions();
    EXPECT_NE(Shown.find("Das Programm kann nicht gestartet werden:"), std::string::npos) << Shown;
    EXPECT_NE(Shown.find((gApplSetup.APPLDir / "Trebux5.exe").string()), std::string::npos) << Shown;
}

} // namespace
