// The dialogs that close themselves in an unattended run wait for the
// answers a test run plays into them while the automatic tests run: the
// network-parameter dialog of the sample network types the queued title
// and stores it; outside a test run it closes at once and keeps the stored
// title.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/dialogs/NetParamDlg.h"
#include "SOURCE/dialogs/ParamDlg.h"
#include "platform/kit/Question.h"
#include "res/Bundle.h"
#include "tests/autotest/AutoTestFixture.h"

#include <filesystem>
#include <string>

namespace zlxtest {
namespace {

namespace fs = std::filesystem;

class QueuedAnswersTest : public AutoTestFixture {
protected:
    void SetUp() override
    {
        AutoTestFixture::SetUp();
        std::string error;
        ASSERT_EQ(res::kLoadOk, mBundle.Load(res::BundleRoot() / "ZLXRESDE", error)) << error;
        gResourceLib = &mBundle;
        mSample = mScratch.path() / "SAMPLE";
        std::string out;
        ASSERT_EQ(0, RunCapture({kPython, SAMPLE_GENERATOR, mSample.string(), "SAMPLE"}, out)) << out;
        ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", mSample, 0));
        xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, reinterpret_cast<long>(&TypistIdleHook));
        kit::SetUnattended(true);
    }
    void TearDown() override
    {
        gResourceLib = nullptr;
        AutoTestFixture::TearDown();
    }

    // The title of the general parameters as dbfread reads it.
    std::string StoredTitle()
    {
        std::string out;
        const std::string table = (mSample / "GSAMPLE.DBF").string();
        EXPECT_EQ(0, RunCapture({kPython, "-c",
                                 "import sys; from dbfread import DBF; "
                                 "sys.stdout.write(list(DBF(sys.argv[1]))[0]['KTEX'])",
                                 table},
                                out))
            << out;
        return out;
    }

    res::Bundle mBundle;
    fs::path mSample;
};

TEST_F(QueuedAnswersTest, AnUnattendedParameterDialogWaitsForTheQueuedAnswersOfATestRun)
{
    CTestStatus& status = StartStatus();
    const int batch = gBatchMode.exchange(0);
    gAutoTestRunning = 0;
    EXPECT_EQ(1, ParamDlgUnattended()) << "outside a test run nobody answers: the dialog closes itself";
    const std::string before = StoredTitle();
    ASSERT_NE(before, "AutoTest Water");
    EXPECT_EQ(0, RunNetParamDlog());
    EXPECT_EQ(StoredTitle(), before) << "closed at once, nothing typed";

    gAutoTestRunning = 1;
    EXPECT_EQ(0, ParamDlgUnattended()) << "a test run plays its answers into it";
    status.EventList->Add(CDlgEvent(TYPE_CHARS_AND_RETURN, "AutoTest Water"));
    EXPECT_EQ(0, RunNetParamDlog());
    EXPECT_TRUE(status.EventList->IsEmpty());
    EXPECT_EQ(StoredTitle(), "AutoTest Water");
    gBatchMode = batch;
}

} // namespace
} // namespace zlxtest
