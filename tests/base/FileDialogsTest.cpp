// File dialogs over the kit's scripted dialogs: batch mode takes the
// command line's file without a window, the import/export data file is
// asked once and then reused, a new network name is asked again until it
// is valid, a failed dialog is reported and a name saved without
// extension gets the dialog's default one.
#include "SOURCE/base/FileDialogs.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/Question.h"
#include "tests/base/BaseFixture.h"
#include "tests/base/ScopedHooks.h"

#include <cctype>
#include <cstring>

namespace {

// A network-name rule: letters, digits and underscores, at least one.
int LettersDigitsUnderscores(char* name)
{
    if (!name || !*name)
        return 0;
    for (const char* p = name; *p; ++p)
        if (!std::isalnum(static_cast<unsigned char>(*p)) && *p != '_')
            return 0;
    return 1;
}

class FileDialogsTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        kit::ClearFileDialogAnswers();
        kit::TakeFileDialogRequests();
        kit::TakeQuestionLog();
        gImExDataFile[0] = 0;
        gImExFileSelected = 0;
        gImExFileSelectMode = 0;
    }
    std::string Dir() const { return mScratch.path().string(); }
};

TEST_F(FileDialogsTest, BatchSaveTakesOptionEWithoutAWindow)
{
    gCmndLine = std::make_unique<CCmdLineInfo>();
    const std::string arg = "-E:" + Dir() + "/out.csv";
    const char* argv[] = {"zolvex32", arg.c_str()};
    gCmndLine->ParseArgs(2, argv);
    char path[512] = "/somewhere/else.csv";
    EXPECT_EQ(AskFileSaveForPath(path, "csv", "Export"), 0);
    EXPECT_EQ(std::string(path), Dir() + "/out.csv");
    EXPECT_TRUE(kit::TakeFileDialogRequests().empty());
}

// A path chosen without extension gets the dialog's plain type; a name with
// one, a pattern type and no type keep the name as chosen.
TEST_F(FileDialogsTest, SaveDialogAddsItsDefaultExtension)
{
    gBatchMode = 0;
    const struct {
        const char* Chosen;
        const char* Type;
        const char* Path;
    } cases[] = {
        {"PRESET_Epanet", "INP", "PRESET_Epanet.INP"},
        {"plan", "DXF", "plan.DXF"},
        {"plan.dxf", "DXF", "plan.dxf"},
        {"a.b._K", "txt", "a.b._K"},
        {"any", "*", "any"},
        {"any", "*.txt", "any"},
        {"any", "", "any"},
    };
    for (const auto& c : cases) {
        kit::PushFileDialogAnswer(FL_CHOSEN, {Dir() + "/" + c.Chosen});
        char path[512] = "proposal";
        EXPECT_EQ(AskFileSaveForPath(path, c.Type, "Export"), 0);
        EXPECT_EQ(std::string(path), Dir() + "/" + c.Path) << c.Chosen << " " << c.Type;
    }
}

TEST_F(FileDialogsTest, DataFileIsAskedOnceInModeOneThenReused)
{
    gBatchMode = 0;
    OpenTraceFile();
    const std::string file = Dir() + "/data.csv";
    mScratch.write("data.csv", "1;2\n");
    gImExFileSelectMode = 1;
    kit::PushFileDialogAnswer(FL_CHOSEN, {file});
    char chosen[512] = "";
    EXPECT_EQ(SelectImExDataFile("/cfg/data.csv", chosen, "csv", 0, 0), 0);
    EXPECT_EQ(std::string(chosen), file);
    EXPECT_EQ(gImExFileSelectMode, 2);
    EXPECT_EQ(kit::TakeFileDialogRequests().size(), 1u);

    char again[512] = "";
    EXPECT_EQ(SelectImExDataFile("/cfg/data.csv", again, "csv", 0, 0), 0);
    EXPECT_EQ(std::string(again), file);
    EXPECT_TRUE(kit::TakeFileDialogRequests().empty());
    std::fflush(gTraceFile);
    EXPECT_NE(TraceText().find(">>>>> Textim/export-Datafile AUTO-selected: \"" + file + "\""), std::string::npos);
}

// A pattern list is one C string: the native dialog of a data file gets
// it as a pair of description and patterns and reads nothing beyond it
// (the sanitizer sees a read past the literal); "|"-separated pairs become
// zero-separated ones.
TEST_F(FileDialogsTest, APatternListBecomesAFilterOfItsOwn)
{
    gBatchMode = 0;
    OpenTraceFile();
    const std::string mif = mScratch.write("pipes.mif", "Version 300\n").string();
    kit::PushFileDialogAnswer(FL_CHOSEN, {mif});
    char chosen[512] = "";
    EXPECT_EQ(SelectImExDataFile("/cfg/pipes.mif", chosen, "*.MIF", 1, 0), 0);
    EXPECT_EQ(std::string(chosen), mif);
    EXPECT_EQ(kit::TakeFileDialogRequests().at(0).filter, std::string("*.MIF\0*.MIF\0\0", 13));

    const struct {
        const char* Text;
        std::string Filter;
    } cases[] = {{"*.KNF;*.ini", std::string("*.KNF;*.ini\0*.KNF;*.ini\0\0", 25)},
                 {"Netze (*.zlx)|*.zlx", std::string("Netze (*.zlx)\0*.zlx\0\0", 21)},
                 {"Alle|*.*|Netze", std::string("Alle\0*.*\0Netze\0Netze\0\0", 22)},
                 {"", std::string()},
                 {nullptr, std::string()}};
    for (const auto& c : cases)
        EXPECT_EQ(FilterPairs(c.Text), c.Filter) << (c.Text ? c.Text : "null");
}

TEST_F(FileDialogsTest, NewNameIsAskedAgainUntilValidAndFailureIsReported)
{
    gBatchMode = 1;
    zlxtest::ScopedNetNameCheck rule(LettersDigitsUnderscores);
    std::filesystem::path dir = mScratch.path();
    char name[257] = "NETZ";
    kit::PushFileDialogAnswer(FL_CHOSEN, {Dir() + "/bad name?.net"});
    kit::PushFileDialogAnswer(FL_CHOSEN, {Dir() + "/GOOD_1.net"});
    EXPECT_EQ(AskNewFileName(name, dir, "net", "Neu"), 0);
    EXPECT_STREQ(name, "GOOD_1");
    const auto requests = kit::TakeFileDialogRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].name, "NETZ"); // the caller's default again

    kit::TakeQuestionLog();
    kit::PushFileDialogAnswer(FL_FAILED);
    char keep[257] = "keep";
    EXPECT_EQ(AskFileOpenName(keep, dir, "dbf", "Open"), -1);
    EXPECT_STREQ(keep, "keep");
    bool reported = false;
    for (const auto& line : kit::TakeQuestionLog())
        reported |= line.find("Can't get Filename") != std::string::npos;
    EXPECT_TRUE(reported);

    // A directory that no longer exists starts the dialog in the program
    // directory.
    gApplSetup.ZOLVEXDir = mScratch.path();
    std::filesystem::path gone = mScratch.path() / "gone";
    kit::PushFileDialogAnswer(FL_CANCELLED);
    EXPECT_EQ(AskDirectory(gone, "Dir"), -1);
    EXPECT_EQ(kit::TakeFileDialogRequests().at(0).dir, Dir());
}

TEST_F(FileDialogsTest, MultiSelectionIsSortedByNameWithoutCase)
{
    kit::PushFileDialogAnswer(FL_CHOSEN, {"/d/c.dbf", "/d/A.dbf", "/d/b.dbf"});
    std::vector<FileSpec> specs;
    int count = -1;
    EXPECT_EQ(AskFileOpenMulti(specs, count, "Tabellen\0*.dbf\0\0", "Open"), 0);
    ASSERT_EQ(count, 3);
    EXPECT_STREQ(specs[0].name, "A.dbf");
    EXPECT_STREQ(specs[1].name, "b.dbf");
    EXPECT_STREQ(specs[2].name, "c.dbf");
    EXPECT_EQ(kit::TakeFileDialogRequests().at(0).filter, std::string("Tabellen\0*.dbf\0\0", 16));
    EXPECT_EQ(AskFileOpenMulti(specs, count, "", "Open"), -1); // unattended: cancelled
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(specs.empty());
}

} // namespace
