// The batch jobs as the user works with them: the step dialog that
// enables its controls by the direction, shows texts in the Windows code
// page and keeps them in the OEM one, takes the job's name and stays open
// while a step's directory is missing; the configuration chooser; the
// job chooser; and the run command of the job list.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/imex/ImexBatchList.h"
#include "SOURCE/imex/ImexBatchRun.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTableTypes.h"
#include "platform/kit/Question.h"
#include "tests/dialogs/DlogTestKit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using dlgtest::Checked;
using dlgtest::CtlTitle;
using dlgtest::Enabled;
using dlgtest::Press;
using dlgtest::SetCtlTitle;

// Controls that tell the two dialogs apart.
constexpr int kStepDlgMarker = 1113;
constexpr int kListDlgMarker = SADLG_FILTERLABEL;

class BatchDialogTest : public dlgtest::DlogFixture {
protected:
    void SetUp() override
    {
        dlgtest::DlogFixture::SetUp();
        (void)kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        for (int id : mWatchers)
            kit::RemoveEventWatcher(id);
        gIMEXConfList = nullptr;
        dlgtest::DlogFixture::TearDown();
    }
    // Script runs each time a dialog holding control Marker opens.
    void WhenOpens(int Marker, std::function<void(WINDOW)> Script)
    {
        mWatchers.push_back(dlgtest::WhenCreated(Marker, std::move(Script)));
    }
    // A job of this name with steps (direction, configuration, path).
    int AddJob(const char* Name, const std::vector<std::tuple<int, std::string, std::string>>& Steps)
    {
        std::vector<unsigned char> job(IMEXBATCH_REC_SIZE, 0);
        std::snprintf(reinterpret_cast<char*>(job.data()), STRUCTARR_NAME_SIZE, "%s", Name);
        EXPECT_EQ(0, mJobs.AppendData(job.data(), 1));
        const int at = mJobs.Count() - 1;
        EXPECT_EQ(0, mJobs.CStructArrDlg::InitEntry(at, nullptr));
        for (const auto& [direction, conf, path] : Steps) {
            std::vector<unsigned char> step(IMEXBATCHSTEP_REC_SIZE, 0);
            imexrec::PutI16(step.data(), IMEXBATCH_DIRECTION_AT, direction);
            imexrec::PutText(step.data(), IMEXBATCH_CONF_AT, IMEXBATCH_CONF_SIZE, conf.c_str());
            imexrec::PutText(step.data(), IMEXBATCH_FILE_AT, IMEXBATCH_FILE_SIZE, path.c_str());
            EXPECT_EQ(0, mJobs.StructArr(at)->AppendData(step.data(), 1));
        }
        return at;
    }
    const unsigned char* Step(int Job, int No)
    {
        return static_cast<const unsigned char*>(mJobs.StructArr(Job)->Data(No));
    }
    static std::string Questions()
    {
        std::string log;
        for (const std::string& line : kit::TakeQuestionLog())
            log += line + "\n";
        return log;
    }
    static void SelectLine(WINDOW Win, int Line)
    {
        xvt_list_set_sel(xvt_win_get_ctl(Win, SADLG_LIST), Line, true);
        Press(Win, SADLG_LIST);
    }

    CImExBatchList mJobs;
    std::vector<int> mWatchers;
};

// The configuration controls belong to imports and exports, the deletion
// switch to exports only; a step's texts are shown in the Windows code
// page and stored back in the OEM one; a missing directory keeps the
// dialog open (2609) until the path is mended; OK takes the job's name.
TEST_F(BatchDialogTest, TheStepDialogEnablesByDirectionAndChecksDirectories)
{
    const std::string oemConf = "Gr\x81n";  // OEM u-umlaut
    const std::string ansiConf = "Gr\xfcn"; // the same in Windows-1252
    const std::string dir = mScratch.path().string();
    const int job = AddJob("Nacht", {{IMEXBATCH_IMPORT, oemConf, dir + "/in.dbf"},
                                     {IMEXBATCH_EXPORT, "Out", dir + "/out.dbf"}});
    struct Seen {
        std::string name, conf;
        bool confOn, chooseOn, deleteOn;
    };
    std::vector<Seen> seen;
    bool stayedOpen = false;
    WhenOpens(kStepDlgMarker, [&](WINDOW win) {
        auto look = [&] {
            seen.push_back({CtlTitle(win, 101), CtlTitle(win, 1111), Enabled(win, 1111), Enabled(win, 111),
                            Enabled(win, 160)});
        };
        look(); // the import step
        SelectLine(win, 1);
        look(); // the export step
        Press(win, 152);
        look(); // made a network copy
        Press(win, 151);
        Press(win, 160);
        SetCtlTitle(win, 12, "/no/such/dir/out.dbf");
        SetCtlTitle(win, 101, "Tag");
        Press(win, SADLG_OK);
        stayedOpen = xvt_vobj_is_valid(win);
        SetCtlTitle(win, 12, (dir + "/\xe4.dbf").c_str());
        Press(win, SADLG_OK);
    });
    EXPECT_EQ(1, mJobs.EditSubArr(job, nullptr, 0)) << Questions();
    ASSERT_EQ(3u, seen.size());
    EXPECT_EQ("Nacht", seen[0].name);
    EXPECT_EQ(ansiConf, seen[0].conf);
    EXPECT_TRUE(seen[0].confOn && seen[0].chooseOn);
    EXPECT_FALSE(seen[0].deleteOn);
    EXPECT_EQ("Out", seen[1].conf);
    EXPECT_TRUE(seen[1].confOn && seen[1].deleteOn);
    EXPECT_FALSE(seen[2].confOn || seen[2].chooseOn || seen[2].deleteOn);
    EXPECT_TRUE(stayedOpen);
    // The question log quotes the message, so its directory is looked for.
    const std::string asked = Questions();
    EXPECT_NE(std::string::npos, asked.find("/no/such/dir")) << asked;

    EXPECT_STREQ("Tag", mJobs.Name(job));
    EXPECT_EQ(oemConf, imexrec::GetText(Step(job, 0), IMEXBATCH_CONF_AT, IMEXBATCH_CONF_SIZE));
    EXPECT_EQ(IMEXBATCH_EXPORT, imexrec::GetI16(Step(job, 1), IMEXBATCH_DIRECTION_AT));
    EXPECT_EQ(1, imexrec::GetI16(Step(job, 1), IMEXBATCH_DELETE_AT));
    EXPECT_EQ(dir + "/\x84.dbf", imexrec::GetText(Step(job, 1), IMEXBATCH_FILE_AT, IMEXBATCH_FILE_SIZE));
    char line[256];
    EXPECT_STREQ(("<- Out " + dir + "/\x84.dbf").c_str(), mJobs.StructArr(job)->LineText(line, 1));
}

// Button 111 takes the configuration chosen in the configuration list;
// a cancelled choice keeps the shown one.
TEST_F(BatchDialogTest, TheConfigurationIsChosenFromTheConfigurationList)
{
    CIMEXConfList confs;
    std::vector<unsigned char> rec(IMEXCONF_REC_SIZE, 0);
    for (const char* name : {"Alpha", "Beta"}) {
        std::snprintf(reinterpret_cast<char*>(rec.data()), STRUCTARR_NAME_SIZE, "%s", name);
        rec[IMEXCONF_KIND_AT] = IMEXKIND_DBF;
        ASSERT_EQ(0, confs.AppendData(rec.data(), 1));
        ASSERT_EQ(0, confs.CStructArrDlg::InitEntry(confs.Count() - 1, nullptr));
    }
    gIMEXConfList = &confs;
    const int job = AddJob("Nacht", {{IMEXBATCH_EXPORT, "Alpha", mScratch.path().string() + "/x.dbf"}});
    int picks = 0;
    WhenOpens(kListDlgMarker, [&](WINDOW win) {
        if (++picks == 1) {
            SelectLine(win, 1);
            Press(win, SADLG_OK);
        } else {
            Press(win, SADLG_CANCEL);
        }
    });
    std::vector<std::string> shown;
    WhenOpens(kStepDlgMarker, [&](WINDOW win) {
        Press(win, 111);
        shown.push_back(CtlTitle(win, 1111));
        Press(win, 111);
        shown.push_back(CtlTitle(win, 1111));
        Press(win, SADLG_OK);
    });
    EXPECT_EQ(1, mJobs.EditSubArr(job, nullptr, 0)) << Questions();
    EXPECT_EQ((std::vector<std::string>{"Beta", "Beta"}), shown);
    EXPECT_EQ("Beta", imexrec::GetText(Step(job, 0), IMEXBATCH_CONF_AT, IMEXBATCH_CONF_SIZE));
}

// The job chooser preselects the current job and answers the chosen one;
// cancelled, -1. In choose mode the run command is hidden.
TEST_F(BatchDialogTest, TheJobChooserAnswersTheChosenJob)
{
    AddJob("Abend", {});
    AddJob("Nacht", {});
    bool runShown = true;
    int opened = 0;
    WhenOpens(kListDlgMarker, [&](WINDOW win) {
        runShown = xvt_vobj_is_visible(xvt_win_get_ctl(win, SADLG_EXTRA1));
        Press(win, ++opened == 1 ? SADLG_OK : SADLG_CANCEL);
    });
    EXPECT_EQ(mJobs.Find("Nacht", -1), mJobs.Choose("Nacht"));
    EXPECT_FALSE(runShown);
    EXPECT_EQ(-1, mJobs.Choose("Abend"));
}

// The run command closes the list and runs the selected job with its
// messages; the run needs a selected job.
TEST_F(BatchDialogTest, TheRunCommandClosesTheListAndRunsTheJob)
{
    AddJob("Leer", {});
    bool runShown = false, runOn = false, closed = false;
    WhenOpens(kListDlgMarker, [&](WINDOW win) {
        runShown = xvt_vobj_is_visible(xvt_win_get_ctl(win, SADLG_EXTRA1));
        SelectLine(win, 0);
        runOn = Enabled(win, SADLG_EXTRA1);
        Press(win, SADLG_EXTRA1);
        closed = !xvt_vobj_is_valid(win);
    });
    (void)mJobs.OpenDlog(nullptr, 0);
    EXPECT_TRUE(runShown);
    EXPECT_TRUE(runOn);
    EXPECT_TRUE(closed);
    char done[256];
    std::snprintf(done, sizeof done, GetStr1(3257), 0);
    EXPECT_NE(std::string::npos, Questions().find(done));
}

// Only the first table of an element type in a configuration counts as
// its first; a later table of another type does too.
TEST(ImexTableOrder, OnlyTheFirstTableOfATypeIsFirst)
{
    CIMEXConfList confs;
    std::vector<unsigned char> rec(IMEXCONF_REC_SIZE, 0);
    std::snprintf(reinterpret_cast<char*>(rec.data()), STRUCTARR_NAME_SIZE, "%s", "Def");
    rec[IMEXCONF_KIND_AT] = IMEXKIND_DBF;
    ASSERT_EQ(0, confs.AppendData(rec.data(), 1));
    ASSERT_EQ(0, confs.CStructArrDlg::InitEntry(0, nullptr));
    CStructArrDlg& tables = *confs.StructArr(0);
    for (const int typ : {3, 5, 3}) {
        std::vector<unsigned char> table(size_t(tables.Size()), 0);
        imexrec::PutI16(table.data(), IMEXTABLE_TYP_AT, typ);
        ASSERT_EQ(0, tables.AppendData(table.data(), 1));
    }
    EXPECT_TRUE(IsFirstTableOfType(tables, 0));
    EXPECT_TRUE(IsFirstTableOfType(tables, 1));
    EXPECT_FALSE(IsFirstTableOfType(tables, 2));
}

} // namespace
