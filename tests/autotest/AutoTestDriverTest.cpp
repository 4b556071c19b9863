// The driver: the slots that run for the check-list ticks and the
// configured flags, the test directory made, marked and emptied (its KNF
// subdirectory, the marker and the targets of symbolic links kept), the
// refusals for a directory no run made, a symbolic link and a wrong slot
// list, and a cancelled warning that leaves everything as it was.
#include "SOURCE/autotest/AutoTestDriver.h"
#include "SOURCE/autotest/TestDir.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/dialogs/NameListDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/Question.h"
#include "res/Bundle.h"
#include "tests/autotest/AutoTestFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace zlxtest {
namespace {

namespace fs = std::filesystem;

class AutoTestDriverTest : public AutoTestFixture {
protected:
    void SetUp() override
    {
        AutoTestFixture::SetUp();
        std::copy(std::begin(Autotest), std::end(Autotest), mSavedFlags);
        gApplSetup.ZOLVEXDir = mScratch.path() / "zolvex";
        fs::create_directories(gApplSetup.ZOLVEXDir);
    }
    void TearDown() override
    {
        kit::SetQuestionPresenter(nullptr);
        std::copy(std::begin(mSavedFlags), std::end(mSavedFlags), Autotest);
        AutoTestFixture::TearDown();
    }
    static void Write(const fs::path& path, const std::string& text)
    {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The scenario names in the order the run's log shows them, by their
    // test titles.
    std::string SlotsRun()
    {
        static const std::pair<const char*, const char*> kBuiltTitles[] = {
            {"Create Electricity-Network", "TestCreateElectricity"},
            {"CopyPaste-Network", "TestPasteWater"},
            {"Print & Report", "TestPrintReport"},
        };
        std::istringstream log(ScratchDir::read(Temp(kAutoTestLogName)));
        std::string out;
        const auto add = [&out](const std::string& name) { out += (out.empty() ? "" : " ") + name; };
        for (std::string line; std::getline(log, line);) {
            for (const auto& [title, name] : kBuiltTitles)
                if (line == title)
                    add(name);
        }
        return out;
    }
    // The check list's next user presses OK.
    static void AnswerCheckListOk()
    {
        kit::PostToGuiThread([] {
            const WINDOW dlg = CheckListDlogWin();
            ASSERT_NE(dlg, NULL_WIN);
            EVENT ev = MakeEvent(E_CONTROL);
            ev.v.ctl.id = 1;
            xvt_win_dispatch_event(dlg, &ev);
        });
    }
    int32_t mSavedFlags[AUTOTESTFLAGCOUNT] = {};
};

TEST_F(AutoTestDriverTest, CheckListTicksAndConfiguredSlotsRunInSlotOrder)
{
    EXPECT_EQ(AutoTestCheckListTexts().size(), 10u);
    EXPECT_EQ(AutoTestCheckListTexts()[0], "Unit Tests (ONLY)");
    EXPECT_EQ(AutoTestCheckListTexts()[9], "Copy && Paste Network");
    std::fill(std::begin(Autotest), std::end(Autotest), 1);
    std::fill(Autotest, Autotest + 9, 0); // only slot 9 ticked; 10, 11 and 13 at their default
    // The import slot looks up configurations this run has none of: its
    // first lookup would hand every later dialog to the user.
    Autotest[12] = 0;
    AnswerCheckListOk();
    // The print slot opens the program's dialogs by number.
    RegisterVarDlogs();
    RunAutoTests();
    DeleteVarDlogs();
    // The export slot and the export and re-import slot find no network
    // open (the copy made none here) and run no test.
    EXPECT_EQ(SlotsRun(), "TestPasteWater TestPrintReport");
    // The copy's count and the internal error of
    // its last step (the second network of an empty recent list); the
    // print slot counts none.
    EXPECT_NE(Trace().find("Tests Finished: 2 Errors"), std::string::npos) << "every error counts";
    EXPECT_EQ(gAutoTest, nullptr);
    EXPECT_EQ(gAutoTestRunning, 0);
    EXPECT_TRUE(fs::exists(gApplSetup.ZOLVEXDir / "AUTO_TEST" / kTestDirMarker)) << "made and marked";
}

TEST_F(AutoTestDriverTest, NothingTickedStillEmptiesTheDirectoryAndReportsNoErrors)
{
    const fs::path dir = gApplSetup.ZOLVEXDir / "AUTO_TEST";
    Write(dir / "OLD.TXT", "old");
    Write(dir / "NONAME", "old");
    Write(dir / "KNF" / "AUTO_TEST.KNF", "not a configuration");
    Write(dir / "KNF" / "NOTES.TXT", "kept");
    std::fill(std::begin(Autotest), std::end(Autotest), 0);
    AnswerCheckListOk();
    RunAutoTests();
    EXPECT_FALSE(fs::exists(dir / "OLD.TXT"));
    EXPECT_FALSE(fs::exists(dir / "NONAME"));
    EXPECT_TRUE(fs::exists(dir / "KNF" / "NOTES.TXT")) << "subdirectories stay";
    EXPECT_TRUE(fs::exists(dir / "KNF" / "AUTO_TEST.KNF"));
    EXPECT_TRUE(fs::exists(dir / kTestDirMarker)) << "the confirmed directory is marked";
    EXPECT_EQ(SlotsRun(), "");
    EXPECT_NE(Trace().find("Tests Finished: 0 Errors"), std::string::npos);
    EXPECT_NE(Trace().find("Loading Konfig File"), std::string::npos) << "the test configuration was read";
    EXPECT_TRUE(fs::exists(Temp(kAutoTestLogName))) << "the empty log was written and shown";
}

TEST_F(AutoTestDriverTest, CancelledWarningLeavesTheDirectoryAndKeepsTheTicks)
{
    const fs::path dir = gApplSetup.ZOLVEXDir / "AUTO_TEST";
    Write(dir / "KEEP.TXT", "keep");
    std::fill(std::begin(Autotest), std::end(Autotest), 1);
    std::fill(Autotest, Autotest + 9, 0);
    gBatchMode = 0;
    kit::SetUnattended(false);
    std::vector<std::string> asked;
    kit::SetQuestionPresenter([&asked](std::string_view text, std::span<const std::string_view>) {
        asked.emplace_back(text);
        return 1; // Cancel
    });
    AnswerCheckListOk();
    RunAutoTests();
    kit::SetUnattended(true);
    gBatchMode = 1;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].find("ACHTUNG: Alle Dateien im Verzeichnis "), std::string::npos) << asked[0];
    EXPECT_TRUE(fs::exists(dir / "KEEP.TXT"));
    EXPECT_FALSE(fs::exists(dir / kTestDirMarker)) << "an unconfirmed directory is not marked";
    EXPECT_EQ(Autotest[9], 1);
    EXPECT_EQ(Autotest[0], 0);
    EXPECT_FALSE(fs::exists(Temp(kAutoTestLogName))) << "no run started";
}

TEST_F(AutoTestDriverTest, CommandLineRunMakesItsDirectoryAndRefusesOthers)
{
    const fs::path dir = mScratch.path() / "runs" / "autotest";
    EXPECT_EQ(RunAutoTestsIn(dir, "0"), 0);
    EXPECT_TRUE(fs::exists(dir / kTestDirMarker));
    EXPECT_EQ(SlotsRun(), "");

    // A marked directory is emptied; a link's target outside stays.
    const fs::path outside = mScratch.path() / "outside.txt";
    Write(outside, "precious");
    fs::create_symlink(outside, dir / "LINK.TXT");
    Write(dir / "RESULT.TXT", "old");
    Write(dir / "KNF" / "AUTO_TEST.KNF", "x");
    // The copy finds nothing to copy (its count) and no second recent network.
    EXPECT_EQ(RunAutoTestsIn(dir, "0,9"), 2);
    EXPECT_EQ(SlotsRun(), "TestPasteWater");
    EXPECT_FALSE(fs::is_symlink(dir / "LINK.TXT"));
    EXPECT_FALSE(fs::exists(dir / "RESULT.TXT"));
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(dir / "KNF" / "AUTO_TEST.KNF"));

    // A directory no run made, a link to a directory, a bad slot list.
    const fs::path foreign = mScratch.path() / "foreign";
    Write(foreign / "DATA.TXT", "keep");
    EXPECT_EQ(RunAutoTestsIn(foreign, "0"), -1);
    EXPECT_TRUE(fs::exists(foreign / "DATA.TXT"));
    const fs::path link = mScratch.path() / "linkdir";
    fs::create_directory_symlink(dir, link);
    EXPECT_EQ(RunAutoTestsIn(link, "0"), -1);
    EXPECT_TRUE(fs::exists(dir / kTestDirMarker));
    for (const char* bad : {"14", "-1", "0,", "x", "0;9"})
        EXPECT_EQ(RunAutoTestsIn(dir, bad), -1) << bad;
    EXPECT_EQ(gAutoTest, nullptr);
}

// The scenarios type German list entries and letters: under the English
// library they do not start, from the menu or the command line, and the
// directory stays untouched; the unit tests alone still run.
TEST_F(AutoTestDriverTest, TheScenariosRunOnlyWithTheGermanLibrary)
{
    res::Bundle english;
    std::string error;
    ASSERT_EQ(res::kLoadOk, english.Load(res::BundleRoot() / "ZLXRESUS", error)) << error;
    const res::Bundle* saved = gResourceLib;
    gResourceLib = &english;
    const fs::path dir = mScratch.path() / "runs" / "english";
    EXPECT_EQ(RunAutoTestsIn(dir, "0,9"), -1);
    EXPECT_FALSE(fs::exists(dir)) << "the refused run made no directory";
    EXPECT_NE(Trace().find("run only with the German language library ZLXRESDE (in use: ZLXRESUS)"),
              std::string::npos);

    const fs::path menuDir = gApplSetup.ZOLVEXDir / "AUTO_TEST";
    Write(menuDir / "KEEP.TXT", "keep");
    std::fill(std::begin(Autotest), std::end(Autotest), 0);
    Autotest[7] = 1;
    AnswerCheckListOk();
    RunAutoTests();
    EXPECT_TRUE(fs::exists(menuDir / "KEEP.TXT"));
    EXPECT_FALSE(fs::exists(Temp(kAutoTestLogName))) << "no run started";
    EXPECT_EQ(Autotest[7], 1) << "the ticks are kept";

    EXPECT_EQ(RunAutoTestsIn(dir, "0"), 0) << "the unit tests need no German texts";
    gResourceLib = saved;
}

TEST_F(AutoTestDriverTest, SlotLists)
{
    std::array<int32_t, 64> flags{};
    ASSERT_TRUE(ParseAutoTestSlots("0,9,13", flags));
    EXPECT_EQ(std::count(flags.begin(), flags.end(), 1), 3);
    EXPECT_EQ(flags[9], 1);
    EXPECT_FALSE(ParseAutoTestSlots("", flags));
    EXPECT_FALSE(ParseAutoTestSlots("9,,1", flags));
}

} // namespace
} // namespace zlxtest
