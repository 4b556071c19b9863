// The project list of the open network over a project table that GDAL
// made: lines sorted by name ignoring case, the chosen project with the
// question for a hidden one, and an object's layer written into its record
// (read back with dbfread) with its layer state and visibility renewed.
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ProjectLists.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "tests/objects/GraficObjFixture.h"
#include "tests/support/GdalTables.h"

#include <gtest/gtest.h>

namespace zlxtest {
namespace {

class ProjectListsTest : public GraficObjFixture {
protected:
    void SetUp() override
    {
        GraficObjFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, 300, 200};
        mDlg = xvt_win_create(WD_MODELESS, &rct, "dlg", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
        const RCT c{10, 10, 200, 150};
        mList = xvt_ctl_create(WC_LBOX, &c, "", mDlg, 0, 10);
    }
    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        xvt_app_destroy();
        GraficObjFixture::TearDown();
    }
    // Projects 3 "west", 5 "Ost", 7 "Mitte", 9 "ost" from a table of GDAL.
    void ReadProjects()
    {
        ZLX_REQUIRE_ORACLE(kPython);
        const auto path = MakeDbfWithGdal(mScratch.path(), "PROJEKT", {"TITEL:C:20", "ID:N:6:0"},
                                          {{"west", "3"}, {"Ost", "5"}, {"Mitte", "7"}, {"ost", "9"}});
        ASSERT_EQ(mNetz->Data()->ProjectMap().ReadWrite(0, path.c_str()), 0);
        ASSERT_EQ(mNetz->Data()->ProjectMap().Count(), 4);
    }
    std::string Lines() const
    {
        std::string s;
        char text[256];
        for (int i = 0; i < xvt_list_count_all(mList); ++i)
            s += std::string(xvt_list_get_elt(mList, i, text, sizeof text)) + "|";
        return s;
    }
    WINDOW mDlg = NULL_WIN;
    WINDOW mList = NULL_WIN;
};

TEST_F(ProjectListsTest, ProjectsByNameAndTheHiddenOneAsked)
{
    ReadProjects();
    FillProjectList(mList, 7);
    const std::string lines = Lines();
    // Equal names ignoring case keep the list's order, whichever it is.
    EXPECT_TRUE(lines == "Mitte|Ost|ost|west|" || lines == "Mitte|ost|Ost|west|") << lines;
    EXPECT_EQ(xvt_list_get_sel_index(mList), 0);
    int id = 0;
    xvt_list_set_sel(mList, 3, true);
    EXPECT_EQ(GetListSelProject(mList, &id, 1), 1);
    EXPECT_EQ(id, 3);

    // A hidden project: question 3585, taken only with the second button.
    mNetz->FindProjectRec(3)->mFlags &= ~PRJ_VISIBLE;
    gBatchMode = 0;
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(GetListSelProject(mList, &id, 1), -1);
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(GetListSelProject(mList, &id, 1), 1);
    EXPECT_EQ(GetListSelProject(mList, &id, 0), 1) << "no question without confirm";
    EXPECT_NE(Trace().find("ausgeblendet"), std::string::npos);
    gBatchMode = 1;
    EXPECT_EQ(GetListSelProject(mList, &id, 1), -1) << "unattended: the first button refuses";

    xvt_list_set_sel(mList, 3, false);
    EXPECT_EQ(GetListSelProject(mList, &id, 1), 0);
}

TEST_F(ProjectListsTest, ObjectTakesTheChosenProject)
{
    ReadProjects();
    MakeTableType({{"K1", "A1", "5"}, {"K2", "A2", "3"}});
    CTestObj* obj = Obj(kWithTable, 1);
    FillProjectListForObj(mList, obj);
    char text[64];
    ASSERT_GE(xvt_list_get_sel_index(mList), 0);
    EXPECT_STREQ(xvt_list_get_elt(mList, xvt_list_get_sel_index(mList), text, sizeof text), "Ost");

    // "west" (3) is hidden; refusing leaves the record as it was.
    mNetz->FindProjectRec(3)->mFlags &= ~PRJ_VISIBLE;
    mNetz->FindProjectRec(3)->mEffFlags = 0;
    xvt_list_set_sel(mList, 3, true);
    EXPECT_EQ(SetObjProjectFromList(mList, obj, 1), -1);
    EXPECT_EQ(obj->mLayerKey, 5u);
    EXPECT_EQ(SetObjProjectFromList(mList, obj, 0), 0);
    EXPECT_EQ(obj->mLayerKey, 3u);
    EXPECT_EQ((obj->mLayerWord >> 4) & PRJ_VISIBLE, 0u) << "the layer's hidden state reached the object";

    const std::string rows = ReadDbfWithDbfread(mPath);
    EXPECT_NE(rows.find("R K1|A1|3|"), std::string::npos) << rows;
    EXPECT_NE(rows.find("R K2|A2|3|"), std::string::npos) << rows;
    // Nothing chosen: 0, and the project stays.
    xvt_list_set_sel(mList, 3, false);
    EXPECT_EQ(SetObjProjectFromList(mList, obj, 0), 0);
    EXPECT_EQ(obj->mLayerKey, 3u);
}

} // namespace
} // namespace zlxtest
