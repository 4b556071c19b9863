// The dialogs that close themselves in an unattended run take the answers
// a test run queued for them first: the network-parameter dialog of the
// sample network types the queued title and stores it; with nothing queued
// it closes at once and keeps the stored title. A node's element dialog,
// which is modeless, takes its queued answers as a modal dialog does.
#include "SOURCE/dialogs/NetParamDlg.h"
#include "SOURCE/dialogs/ParamDlg.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "platform/kit/Question.h"
#include "res/Bundle.h"
#include "tests/autotest/AutoTestFixture.h"

#include <filesystem>
#include <string>

namespace zlxtest {
namespace {

namespace fs = std::filesystem;

int QueuedAnswersHook(kit::RawMsg& msg, long* result)
{
    if (msg.kind == kit::RawKind::EnterIdle)
        *result = EventTypistIdle(msg.win);
    return 1;
}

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
        xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, reinterpret_cast<long>(&QueuedAnswersHook));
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

TEST_F(QueuedAnswersTest, AnUnattendedParameterDialogTakesTheQueuedAnswers)
{
    CTestStatus& status = StartStatus();
    EXPECT_EQ(1, ParamDlgUnattended()) << "nothing queued: the dialog closes itself";
    const std::string before = StoredTitle();
    ASSERT_NE(before, "AutoTest Water");

    EXPECT_EQ(0, RunNetParamDlog());
    EXPECT_EQ(StoredTitle(), before) << "closed at once, nothing typed";

    status.EventList->Add(CDlgEvent(TYPE_CHARS_AND_RETURN, "AutoTest Water"));
    EXPECT_EQ(0, ParamDlgUnattended()) << "an answer waits for it";
    EXPECT_EQ(0, RunNetParamDlog());
    EXPECT_TRUE(status.EventList->IsEmpty());
    EXPECT_EQ(StoredTitle(), "AutoTest Water");

    gAutoTestRunning = 0;
    status.EventList->Add(CDlgEvent(TYPE_OK, 0));
    EXPECT_EQ(1, ParamDlgUnattended()) << "outside a test run the queue does not count";
}

TEST_F(QueuedAnswersTest, AModelessElementDialogTakesTheQueuedAnswers)
{
    CTestStatus& status = StartStatus();
    auto* node = dynamic_cast<CKyxDrawObj*>(mNetz->Obj(1)->GetObj(1));
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->HasEditDlg());
    status.EventList->Add(CDlgEvent(TYPE_OK, 0));
    status.EventList->Add(CDlgEvent(TYPE_OK, 0));
    EXPECT_EQ(0, node->OpenEditDlg());
    EXPECT_EQ(status.EventList->Count(), 1u) << "the dialog took one OK and closed";
    EXPECT_EQ(0, node->OpenEditDlg());
    EXPECT_TRUE(status.EventList->IsEmpty());
}

} // namespace
} // namespace zlxtest
