// The key look-up of the table import and its question: keys equal
// whatever their case, surrounding blanks or umlaut code page, a blank key
// matched on the alternative fields, and the question opening with the
// choice of the previous import of the run.
#include "SOURCE/elemdlg/DuplicateRecords.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "tests/netfiles/NetFilesFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DuplicateRecordsTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        MakeTable(mDir, "TARGET.DBF", {"NAME:C:12", "NR:C:5"},
                  {{"Alpha", "1"}, {"xx", "2"}, {"beta", "3"}, {"", "44"}});
        MakeTable(mDir, "SOURCE.DBF", {"NAME:C:12", "NR:C:5"}, {{"", ""}});
        ASSERT_EQ(mTarget.Open((mDir / "TARGET.DBF").c_str(), 0), 0);
        ASSERT_EQ(mSource.Open((mDir / "SOURCE.DBF").c_str(), 0), 0);
        // Record 2 of the target holds "Mühle" in the Windows code page.
        ASSERT_GE(mTarget.ReadRec(1), 0);
        mTarget.PutText(1, "M\xfchle");
        ASSERT_EQ(mTarget.RewriteRec(), 0);
    }

    void TearDown() override
    {
        mTarget.Close();
        mSource.Close();
        xvt_app_destroy();
        gDbfImportMode = 0;
        NetFilesFixture::TearDown();
    }

    // The target record the source record (name, nr) matches.
    int Find(const char* name, const char* nr, int withAlt = 1, int count = 4)
    {
        EXPECT_GE(mSource.ReadRec(0), 0);
        mSource.PutText(1, name);
        mSource.PutText(2, nr);
        EXPECT_EQ(mSource.RewriteRec(), 0);
        return FindRecordByKey(&mTarget, 1, int16_t(withAlt ? 2 : 0), count, &mSource, 1, int16_t(withAlt ? 2 : 0));
    }

    CDbObj mTarget;
    CDbObj mSource;
};

TEST_F(DuplicateRecordsTest, KeysMatchWhateverTheirCaseBlanksOrUmlautCodePage)
{
    struct Case {
        const char* name;
        const char* nr;
        int found;
    };
    const Case cases[] = {
        {"Alpha", "9", 0},
        {"  ALPHA ", "9", 0},
        {"\tbeta", "1", 2},
        {"M\x81hle", "9", 1}, // the OEM code page's ü
        {"M\xfchle", "9", 1},
        {"Gamma", "1", -1},   // the alternative key is not looked at
        {"", "3", 2},         // a blank key: matched on the numbers
        {" . ", "44", 3},
        {"", "7", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(c.name, c.nr), c.found) << '"' << c.name << "\" / " << c.nr;
    // Without alternative fields a blank key matches a blank key.
    EXPECT_EQ(Find("", "3", 0), 3);
    // Only the first count records are searched.
    EXPECT_EQ(Find("beta", "", 1, 2), -1);
}

TEST_F(DuplicateRecordsTest, TheQuestionOpensWithThePreviousChoiceOfTheRun)
{
    const std::string text = "3 der 5 Datens\x84tze";
    WINDOW dlg = CreateResDlg(DUPLICATE_DLG_RES, WD_MODAL, EM_ALL, DuplicateDlogEvent,
                              reinterpret_cast<long>(text.c_str()));
    ASSERT_NE(dlg, NULL_WIN);
    char shown[64] = {};
    xvt_vobj_get_title(xvt_win_get_ctl(dlg, 10), shown, sizeof shown);
    EXPECT_STREQ(shown, "3 der 5 Datens\xe4tze");
    EXPECT_TRUE(xvt_ctl_is_checked(xvt_win_get_ctl(dlg, 101)));
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = 103;
    xvt_win_dispatch_event(dlg, &ev);
    EXPECT_TRUE(xvt_ctl_is_checked(xvt_win_get_ctl(dlg, 103)));
    EXPECT_FALSE(xvt_ctl_is_checked(xvt_win_get_ctl(dlg, 101)));
    ev.v.ctl.id = 1;
    xvt_win_dispatch_event(dlg, &ev);
    EXPECT_EQ(gDbfImportMode, 2);

    // The next question of the run opens with the third choice; a choice
    // changed and then cancelled is not remembered.
    dlg = CreateResDlg(DUPLICATE_DLG_RES, WD_MODAL, EM_ALL, DuplicateDlogEvent, 0);
    ASSERT_NE(dlg, NULL_WIN);
    EXPECT_TRUE(xvt_ctl_is_checked(xvt_win_get_ctl(dlg, 103)));
    ev.v.ctl.id = 102;
    xvt_win_dispatch_event(dlg, &ev);
    ev.v.ctl.id = 2;
    xvt_win_dispatch_event(dlg, &ev);
    EXPECT_EQ(gDbfImportMode, 2);
    // Unattended, the remembered choice is taken.
    EXPECT_EQ(RunDuplicateDlog("Frage"), 1);
    EXPECT_EQ(gDbfImportMode, 2);
}

} // namespace
