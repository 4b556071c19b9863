// The import test procedures' answers, in the order the import dialogs
// take them, and the commands and workers they run: recorded instead of
// run, with the queue as each command finds it.
#include "SOURCE/autotest/ImportTests.h"

#include "tests/autotest/AutoTestFixture.h"

namespace zlxtest {
namespace {

namespace fs = std::filesystem;

std::string Describe(const CDlgEvent& e)
{
    switch (e.Typ) {
    case TYPE_DOWN: return "down";
    case TYPE_OK: return "ok";
    case TYPE_RETURN: return "ret";
    case TYPE_PAUSE: return "pause";
    case TYPE_ALT_CHAR: return std::string("alt ") + char(e.Value);
    case TYPE_CHARS_AND_RETURN: return "type " + e.Text;
    default: return "event " + std::to_string(e.Typ);
    }
}

class ImportTests : public AutoTestFixture {
protected:
    void SetUp() override
    {
        AutoTestFixture::SetUp();
        StartStatus();
        mActions.Command = [this](int command, int keep) {
            CDlgEventList queued = *gAutoTest->EventList;
            std::string line = "command " + std::to_string(command) + (keep ? " kept:" : ":");
            while (!queued.IsEmpty())
                line += " [" + Describe(queued.TakeFirst()) + "]";
            mDone.push_back(line);
            if (!keep)
                gAutoTest->EventList->Clear();
        };
        mActions.StartOdbc = [this](const std::string& path) {
            mDone.push_back("odbc " + path);
            return ImexKeyWorkerPtr();
        };
        mActions.StartTextDef = [this] {
            mDone.push_back("textdef wait " + std::to_string(sgTextDefThreadWait));
            return ImexKeyWorkerPtr();
        };
        mActions.WaitTextDefClosed = [this] { mDone.push_back("textdef closed wait " + std::to_string(sgTextDefThreadWait)); };
    }
    CImexTestCase Record(int confLine, int flags, std::vector<std::string> files)
    {
        CImexTestCase test("Conf A", "W", 3, IMEXTEST_NO_CONF, "nowhere", nullptr);
        test.mConfLine = confLine;
        test.mFlags = flags;
        test.mDir = "/d";
        test.mFiles = std::move(files);
        return test;
    }
    ImportTestActions mActions;
    std::vector<std::string> mDone;
    const fs::path mDir = "/t";
};

const std::string kTarget = " [type /t/IMPORT_Conf_A] [type W] [ok]";
const std::string kClose = " [alt A] [alt I] [ret] [alt A] [alt I] [ret] [alt A] [alt I] [ret] [alt A] [alt I] [ret]"
                           " [alt I] [ret] [alt I] [ret] [alt A]";

// A new network: the open one written and closed with the answers kept,
// then the network's path, its medium and the dialog after it. Into the
// open network: only the question's answer.
TEST_F(ImportTests, TheTargetIsANewNetworkOrTheOpenOne)
{
    EXPECT_EQ(QueueImportTarget(mDir, Record(0, 0, {"a.txt"}), mActions), 0);
    EXPECT_EQ(mDone, (std::vector<std::string>{"command 32019 kept:", "command 32018 kept:"}));
    mActions.Command(0, 0);
    EXPECT_EQ(mDone.back(), "command 0:" + kTarget);

    mDone.clear();
    EXPECT_EQ(QueueImportTarget(mDir, Record(0, IMEXTEST_OPEN_NET, {"a.txt"}), mActions), 0);
    mActions.Command(0, 0);
    EXPECT_EQ(mDone, (std::vector<std::string>{"command 0: [alt J] [ok]"}));
}

TEST_F(ImportTests, TheZundariImportTakesItsFileFirst)
{
    gAutoTest->EventList->Add(CDlgEvent(TYPE_OK, 0));
    EXPECT_EQ(ZundariImportTest(mDir, Record(-1, IMEXTEST_NO_CONF, {"G-ROHR.ASC"}), mActions), 0);
    EXPECT_EQ(mDone, (std::vector<std::string>{"command 32019 kept: [type /d/G-ROHR.ASC]",
                                               "command 32018 kept: [type /d/G-ROHR.ASC]",
                                               "command 20407: [type /d/G-ROHR.ASC]" + kTarget +
                                                   " [ok] [alt K] [ok] [ok]"}))
        << "the leftover answer is dropped first";
    EXPECT_EQ(gAutoTest->TestsDone, 1);
}

// The rows of the option table: the path before the target, the files
// one by one after it, the editing walk, and the ODBC path through the
// worker alone.
TEST_F(ImportTests, TheOptionBitsChooseTheAnswers)
{
    const struct {
        int ConfLine;
        int Flags;
        std::vector<std::string> Files;
        std::vector<std::string> Done;
    } cases[] = {
        {0, 0, {"a.txt"}, {"command 32019 kept: [alt I] [type /d/a.txt]", "command 32018 kept: [alt I] [type /d/a.txt]",
                           "command 20214: [alt I] [type /d/a.txt]" + kTarget + kClose}},
        {2, IMEXTEST_OPEN_NET, {"a.txt"}, {"command 20214: [down] [down] [alt I] [type /d/a.txt] [alt J] [ok]" + kClose}},
        {1, IMEXTEST_MULTIFILE | IMEXTEST_OPEN_NET, {"a.txt"},
         {"command 20214: [down] [alt I] [alt J] [ok] [alt A] [type /d/a.txt]" + kClose}},
        {0, IMEXTEST_MULTIFILE | IMEXTEST_OPEN_NET, {"a.txt", "b.txt"},
         {"command 20214: [alt I] [alt J] [ok] [alt A] [type /d/a.txt] [alt A] [type /d/b.txt]" + kClose}},
        {1, IMEXTEST_ODBC | IMEXTEST_EDIT_CONF | IMEXTEST_OPEN_NET, {"x.db"},
         {"odbc /d/x.db", "command 20214: [down] [pause] [alt B] [pause] [alt L] [alt B] [alt T] [ret] [alt F] [ok]"
                          " [ok] [alt A] [ok] [ok] [alt I] [alt J] [ok]" + kClose}},
        {0, IMEXTEST_ODBC | IMEXTEST_MULTIFILE | IMEXTEST_OPEN_NET, {"x.db", "y.db"},
         {"odbc /d/x.db", "command 20214: [alt I] [alt J] [ok]" + kClose}},
        {0, IMEXTEST_EDIT_CONF | IMEXTEST_OPEN_NET, {"a.txt"},
         {"command 20214: [pause] [alt B] [pause] [alt B] [alt T] [ret] [alt F] [ok] [ok] [alt A] [ok] [ok] [alt I]"
          " [type /d/a.txt] [alt J] [ok]" + kClose}},
    };
    for (const auto& c : cases) {
        mDone.clear();
        EXPECT_EQ(ConfigImportTest(mDir, Record(c.ConfLine, c.Flags, c.Files), mActions), 0);
        EXPECT_EQ(mDone, c.Done) << "flags " << c.Flags;
    }
    EXPECT_EQ(gAutoTest->TestsDone, int(std::size(cases)));
}

// The field definitions first: their own run of the list dialog with the
// worker held until the command returned, then the lines again for the
// import; the editing walk is left out.
TEST_F(ImportTests, TheFieldDefinitionsRunFirstAndReplaceTheEditingWalk)
{
    EXPECT_EQ(ConfigImportTest(mDir, Record(2, IMEXTEST_SHOW_TEXTDEF | IMEXTEST_EDIT_CONF | IMEXTEST_OPEN_NET,
                                            {"a.txt"}),
                               mActions),
              0);
    EXPECT_EQ(mDone, (std::vector<std::string>{
                         "textdef wait 1",
                         "command 20214: [down] [down] [pause] [alt B] [alt A] [ok] [pause] [alt B]",
                         "textdef closed wait 0",
                         "command 20214: [down] [down] [alt I] [type /d/a.txt] [alt J] [ok]" + kClose}));
}

// Without a data file no import runs: one error, the test done.
TEST_F(ImportTests, ATestWithoutDataFileRunsNoImport)
{
    const int errors = gAutoTest->Errors;
    EXPECT_EQ(ConfigImportTest(mDir, Record(0, 0, {}), mActions), 0);
    EXPECT_EQ(ZundariImportTest(mDir, Record(-1, IMEXTEST_NO_CONF, {}), mActions), 0);
    EXPECT_TRUE(mDone.empty());
    EXPECT_EQ(gAutoTest->Errors, errors + 2);
    EXPECT_EQ(gAutoTest->TestsDone, 2);
}

} // namespace
} // namespace zlxtest
