// The import and export tests' shared helpers: the file names made from
// test and configuration names, the configuration lookup in the sorted
// list with its message when a name is missing, the import test record
// with its data directory, and the workers' keys, which reach the
// program's own dialog only on the GUI thread.
#include "SOURCE/autotest/ImexTestHelpers.h"

#include "SOURCE/autotest/KeyInput.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexNetDesc.h"
#include "tests/autotest/AutoTestFixture.h"

#include <cstring>

namespace zlxtest {
namespace {

namespace fs = std::filesystem;
using autotest::VK_CONTROL;
using autotest::VK_DOWN;
using autotest::VK_RETURN;
using autotest::VK_TAB;

TEST(MakeTestFileName, CutsAtThirtyAndReplacesTheSeparators)
{
    const struct {
        const char* Given;
        const char* Made;
    } cases[] = {
        {"PRESET_a b,c;d", "PRESET_a_b_c_d"},
        {"IMPORT_dbf-Messdaten*60", "IMPORT_dbf-Messdaten_60"},
        {"EXPORT_ImEx2 unsort. Obj. m. K.", "EXPORT_ImEx2_unsort._Obj._m._K"},
        {"IMPORT_ImEx4 Tab. m. Trennzeile", "IMPORT_ImEx4_Tab._m._Trennzeil"},
        {"a\\b/c", "a_b_c"},
        {"0123456789012345678901234567890123456789", "012345678901234567890123456789"},
        {"abcdefghij abcdefghij abcdefghij", "abcdefghij_abcdefghij_abcdefgh"},
        {"abcdefghijabcdefghijabcdefghij", "abcdefghijabcdefghijabcdefghij"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string name = c.Given;
        EXPECT_EQ(&MakeTestFileName(name), &name);
        EXPECT_EQ(name, c.Made) << c.Given;
    }
}

class ImexTestHelpers : public AutoTestFixture {
protected:
    void SetUp() override
    {
        AutoTestFixture::SetUp();
        gIMEXConfList = &mList;
        mSavedDir = gApplSetup.ZOLVEXDir;
        gApplSetup.ZOLVEXDir = mScratch.path();
    }
    void TearDown() override
    {
        gApplSetup.ZOLVEXDir = mSavedDir;
        gIMEXConfList = nullptr;
        gBatchMode = 1;
        AutoTestFixture::TearDown();
    }
    void AddConf(const char* name)
    {
        std::vector<unsigned char> rec(IMEXCONF_REC_SIZE, 0);
        std::memcpy(rec.data(), name, std::strlen(name));
        ASSERT_EQ(mList.AppendData(rec.data(), 1), 0);
    }
    CIMEXConfList mList;
    fs::path mSavedDir;
};

// The lines are those of the sorted display, whatever the order of the
// entries; of two names that differ only in case the later line counts.
TEST_F(ImexTestHelpers, ConfigurationsAreFoundByTheirSortedLine)
{
    for (const char* name : {"zeta", "Alpha", "beta", "ALPHA"})
        AddConf(name);
    gAutoTestRunning = 1;
    EXPECT_EQ(FindImexConfLine("beta"), 2);
    EXPECT_EQ(FindImexConfLine("ZETA"), 3);
    EXPECT_EQ(FindImexConfLine("alpha"), 1);
    EXPECT_EQ(gAutoTestRunning, 1);
}

// A missing name ends the automatic answers and is shown; the test record
// keeps no data directory and no files. Without a configuration there is
// no lookup and no message.
TEST_F(ImexTestHelpers, AMissingConfigurationStopsTheAutomaticAnswers)
{
    AddConf("present");
    gAutoTestRunning = 1;
    const CImexTestCase test("absent", "W", 5, 0, "DATA", "a.txt");
    EXPECT_EQ(test.mConfLine, -1);
    EXPECT_TRUE(test.mFiles.empty());
    EXPECT_TRUE(test.mDir.empty());
    EXPECT_EQ(gAutoTestRunning, 0);
    EXPECT_EQ(gBatchMode, 0);
    EXPECT_NE(Trace().find("\"absent\""), std::string::npos) << Trace();

    gAutoTestRunning = 1;
    gBatchMode = 1;
    const std::string before = Trace();
    fs::create_directories(mScratch.path() / "AUTO_TEST" / "IMEX_DATA" / "DATA");
    const CImexTestCase plain("absent", "W", 5, IMEXTEST_NO_CONF, "DATA", "a.txt");
    EXPECT_EQ(plain.mFiles, std::vector<std::string>{"a.txt"});
    EXPECT_EQ(Trace(), before) << "no message";
    EXPECT_EQ(gAutoTestRunning, 1);
}

TEST_F(ImexTestHelpers, ATestRecordTakesItsDataDirectoryAndFiles)
{
    AddConf("conf");
    const fs::path data = mScratch.path() / "AUTO_TEST" / "IMEX_DATA" / "DATA";
    fs::create_directories(data);
    const CImexTestCase two("conf", "G", 7, IMEXTEST_OPEN_NET, "DATA", "a.txt", "b.txt");
    EXPECT_EQ(two.mConfLine, 0);
    EXPECT_EQ(two.mDir, data);
    EXPECT_EQ(two.mFiles, (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(two.mFlags, IMEXTEST_OPEN_NET | IMEXTEST_MULTIFILE);
    EXPECT_EQ(two.mMedium, "G");
    EXPECT_EQ(two.mExpected, 7);
    const CImexTestCase one("conf", "G", 7, IMEXTEST_OPEN_NET, "DATA", "a.txt", nullptr, "c.txt");
    EXPECT_EQ(one.mFlags, IMEXTEST_OPEN_NET | IMEXTEST_MULTIFILE);
    EXPECT_EQ(one.mFiles, (std::vector<std::string>{"a.txt", "c.txt"}));
    const CImexTestCase single("conf", "G", 7, IMEXTEST_OPEN_NET, "DATA", "a.txt");
    EXPECT_EQ(single.mFlags, IMEXTEST_OPEN_NET);

    const CImexTestCase missing("conf", "G", 7, 0, "ELSEWHERE", "a.txt");
    EXPECT_TRUE(missing.mDir.empty());
    EXPECT_TRUE(missing.mFiles.empty());
}

// The keys and delays of both workers: every press is one job for the GUI
// thread at its time after the worker's start.
TEST_F(ImexTestHelpers, TheWorkersPressTheirKeysAtTheirDelays)
{
    const auto times = [](const std::vector<ImexTimedJob>& jobs) {
        std::vector<long> at;
        for (const ImexTimedJob& job : jobs)
            at.push_back(job.At);
        return at;
    };
    const std::vector<ImexTimedJob> textDef = ScheduleImexKeySteps(TextDefOptionsSteps());
    EXPECT_EQ(times(textDef), (std::vector<long>{4000, 4000, 5000, 6000, 10000, 18000}));
    EXPECT_EQ(Keys(), "") << "nothing is pressed by the schedule itself";
    for (const ImexTimedJob& job : textDef)
        job.Job();
    EXPECT_EQ(Keys(), "down 18 down 84 up 84 up 18 down 13 up 13 down 18 down 70 up 70 up 18 down 13 up 13 down 13 up 13");
    EXPECT_EQ(sHeard.front().Win, mDlg) << "the program's dialog with the focus";
    EXPECT_NE(Trace().find("###### ShowImexTextDefOptionsThread Start\n"), std::string::npos);

    const std::vector<ImexKeyStep> odbc = OdbcTypistSteps("C:x");
    EXPECT_EQ(odbc[1], (ImexKeyStep{0, ImexKeyStep::Kind::Key, VK_TAB, VK_CONTROL, {}}));
    EXPECT_EQ(odbc[2].Key, VK_DOWN);
    EXPECT_EQ(odbc[3], (ImexKeyStep{80, ImexKeyStep::Kind::Key, 'M', 0, {}}));
    const std::vector<ImexTimedJob> typed = ScheduleImexKeySteps(odbc);
    EXPECT_EQ(times(typed), (std::vector<long>{8000, 8000, 8000, 8080, 9080, 11080, 11080, 11160, 11240, 12320, 12320}));
    // The path is typed as it is written: its capital comes with Shift.
    sHeard.clear();
    for (size_t i = 5; i < typed.size(); ++i)
        typed[i].Job();
    EXPECT_EQ(Keys(), "down 16 down 67 up 67 up 16 down 16 down 190 up 190 up 16 down 88 up 88 down 13 up 13");
    const std::string trace = Trace();
    EXPECT_NE(trace.find("###### ODBCTypist Type String C:x\n"), std::string::npos);
    EXPECT_NE(trace.find("###### ODBCTypist Thread Terminate\n"), std::string::npos);
}

// The workers go by the program's clock: nothing before their delay, the
// field-definition worker nothing while it is held, and a worker dropped
// before its keys presses none of them.
TEST_F(ImexTestHelpers, TheWorkersWaitOnTheProgramsClock)
{
    ImexKeyWorkerPtr odbc = StartODBCTypist("C:x");
    kit::AdvanceClock(7990);
    EXPECT_EQ(Keys(), "");
    kit::AdvanceClock(20);
    EXPECT_EQ(Keys(), "down 17 down 9 up 9 up 17 down 40 up 40");
    odbc.reset();
    kit::AdvanceClock(20000);
    EXPECT_EQ(Keys(), "down 17 down 9 up 9 up 17 down 40 up 40") << "the dropped worker pressed nothing more";

    sHeard.clear();
    sgTextDefThreadWait = 1;
    ImexKeyWorkerPtr textDef = StartTextDefOptionsThread();
    kit::AdvanceClock(10000);
    EXPECT_EQ(Keys(), "") << "held";
    sgTextDefThreadWait = 0;
    kit::AdvanceClock(3950);
    EXPECT_EQ(Keys(), "");
    kit::AdvanceClock(150 + 18000);
    EXPECT_EQ(Keys(), "down 18 down 84 up 84 up 18 down 13 up 13 down 18 down 70 up 70 up 18 down 13 up 13 down 13 up 13");
    EXPECT_TRUE(ImexKeyWorkerDone(*textDef));
}

} // namespace
} // namespace zlxtest
