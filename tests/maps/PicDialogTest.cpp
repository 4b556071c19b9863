// The picture dialog with a script standing for the user: the corners it
// shows, the sorted coordinates and the width that follows the height for
// a picture that keeps its ratio, an empty rectangle refused, the title of
// a missing file, a sheet taken from the sheet grid, and the corners
// written into the picture's record.
#include "tests/maps/PictureFixture.h"

#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/maps/PicObj.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

namespace {

using namespace zlxtest;

class PicDialogTest : public PictureFixture {
protected:
    void SetUp() override
    {
        PictureFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        kit::ClearScriptedAnswers();
        (void)kit::TakeQuestionLog();
        mSavedReadOnly = gOptn.PicReadOnly;
        mWatcher = kit::AddEventWatcher([this](WINDOW win, const EVENT& ev) {
            if (ev.type == E_CREATE && xvt_vobj_get_type(win) == WD_MODELESS)
                mDialog = win;
        });
    }
    void TearDown() override
    {
        kit::RemoveEventWatcher(mWatcher);
        if (mDialog != NULL_WIN && xvt_vobj_is_valid(mDialog))
            xvt_vobj_destroy(mDialog);
        gOptn.PicReadOnly = mSavedReadOnly;
        kit::ClearScriptedAnswers();
        xvt_app_destroy();
        PictureFixture::TearDown();
    }

    WINDOW Open(int n)
    {
        mDialog = NULL_WIN;
        EXPECT_EQ(0, Pic(n)->OpenEditDlg());
        xvt_app_process_pending_events();
        EXPECT_NE(NULL_WIN, mDialog);
        return mDialog;
    }
    static std::string Text(WINDOW dlg, int id)
    {
        char text[512] = {};
        return xvt_vobj_get_title(xvt_win_get_ctl(dlg, id), text, sizeof text);
    }
    static void Type(WINDOW dlg, int id, const char* text) { xvt_vobj_set_title(xvt_win_get_ctl(dlg, id), text); }
    static void Click(WINDOW dlg, int id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        xvt_win_dispatch_event(dlg, &ev);
    }
    static std::string Title(WINDOW dlg)
    {
        char text[600] = {};
        return xvt_vobj_get_title(dlg, text, sizeof text);
    }
    // The stored rectangle of record rec as python3-dbfread reads it.
    std::string StoredRect(int rec)
    {
        std::string out;
        EXPECT_EQ(0, RunCapture({kPython, "-c",
                                 "import sys, dbfread\n"
                                 "r = list(dbfread.DBF(sys.argv[1]))[int(sys.argv[2])]\n"
                                 "print('%g %g %g %g' % (r['X1'], r['Y1'], r['X2'], r['Y2']), end='')",
                                 (mDir / "XTEST.PIC").string(), std::to_string(rec)},
                                out));
        return out;
    }

    WINDOW mDialog = NULL_WIN;
    int mWatcher = 0;
    int32_t mSavedReadOnly = 0;
};

TEST_F(PicDialogTest, TheDialogShowsTheCornersAndOkSortsThemAndKeepsTheRatio)
{
    MakePicture(mPics / "plan.png", 40, 20);
    OpenWithPictures({PicRow((mPics / "plan.png").string())});
    const double corners[4][2] = {{10, 20}, {10, 70}, {110, 70}, {110, 20}};
    Pic(1)->SetCorners(corners);
    WINDOW dlg = Open(1);
    ASSERT_NE(NULL_WIN, dlg);
    EXPECT_EQ((mPics / "plan.png").string(), Title(dlg));
    EXPECT_EQ("70.000000", Text(dlg, 11));
    EXPECT_EQ("10.000000", Text(dlg, 12));
    EXPECT_EQ("20.000000", Text(dlg, 13));
    EXPECT_EQ("110.000000", Text(dlg, 14));
    // Upper and lower y the wrong way round; the width follows the height.
    Type(dlg, 11, "100");
    Type(dlg, 13, "200");
    Pic(1)->mAspRatio = 0.5f;
    Click(dlg, 17);
    EXPECT_EQ(1, Pic(1)->mKeepRatio);
    Click(dlg, 50);
    EXPECT_DOUBLE_EQ(10, Pic(1)->CornerX(0));
    EXPECT_DOUBLE_EQ(100, Pic(1)->CornerY(0));
    EXPECT_DOUBLE_EQ(200, Pic(1)->CornerY(1));
    EXPECT_DOUBLE_EQ(10 + 100 / 0.5, Pic(1)->CornerX(2));
    EXPECT_DOUBLE_EQ(200, Pic(1)->CornerY(2));
    EXPECT_DOUBLE_EQ(100, Pic(1)->CornerY(3));
    EXPECT_EQ("10 100 210 200", StoredRect(0)) << "the dialog's corners are written into the record";
    Click(dlg, 1);
    EXPECT_FALSE(xvt_vobj_is_valid(dlg)) << "OK closes the dialog";
}

TEST_F(PicDialogTest, TheRecordHoldsWorldCoordinatesInAnyView)
{
    MakePicture(mPics / "plan.png", 40, 20);
    OpenWithPictures({PicRow((mPics / "plan.png").string())});
    const CViewTransform kept = gWorldView;
    gWorldView.Scalx = gWorldView.Scaly = 0.25;
    gWorldView.AxisxOff = 30;
    gWorldView.AxisyOff = -70;
    const double corners[4][2] = {{1000, 2000}, {1000, 2100}, {1300, 2100}, {1300, 2000}};
    Pic(1)->SetCorners(corners);
    WINDOW dlg = Open(1);
    ASSERT_NE(NULL_WIN, dlg);
    EXPECT_EQ("1000.000000", Text(dlg, 12));
    Type(dlg, 14, "1400");
    Click(dlg, 1);
    gWorldView = kept;
    EXPECT_EQ("1000 2000 1400 2100", StoredRect(0)) << "world coordinates, not those of the view";
}

TEST_F(PicDialogTest, AnEmptyRectangleIsRefusedAndAMissingFileNamedInTheTitle)
{
    OpenWithPictures({PicRow((mPics / "weg.png").string())});
    const double before = Pic(1)->CornerX(2);
    gOptn.PicReadOnly = 1;
    WINDOW dlg = Open(1);
    ASSERT_NE(NULL_WIN, dlg);
    EXPECT_EQ("Not Found: (" + (mPics / "weg.png").string() + ")", Title(dlg));
    EXPECT_FALSE(xvt_vobj_is_enabled(xvt_win_get_ctl(dlg, 11))) << "read-only pictures keep their corners";
    Click(dlg, 2);
    gOptn.PicReadOnly = 0;
    dlg = Open(1);
    ASSERT_NE(NULL_WIN, dlg);
    EXPECT_TRUE(xvt_vobj_is_enabled(xvt_win_get_ctl(dlg, 11)));
    Type(dlg, 12, "300");
    Type(dlg, 14, "300");
    Click(dlg, 50);
    EXPECT_EQ(before, Pic(1)->CornerX(2));
    const std::string trace = Trace();
    const size_t shown = trace.rfind("MessageDlog: ");
    ASSERT_NE(std::string::npos, shown);
    EXPECT_NE(std::string::npos, trace.find("\"weg.png\"", shown)) << "message 1487 names the file";
}

TEST_F(PicDialogTest, TheSheetButtonFillsTheCornersOfTheSheet)
{
    OpenWithPictures({PicRow((mPics / "blatt.png").string())});
    GenFileParams& g = *mNetz->GenData();
    g.KATA_X0 = 1000;
    g.KATA_Y0 = 5000;
    g.KATA_DELTX = 200;
    g.KATA_DELTY = 100;
    g.BLAETTER_R = 10;
    g.KATA_Y1 = 0;
    WINDOW dlg = Open(1);
    ASSERT_NE(NULL_WIN, dlg);
    kit::PostToGuiThread([] {
        const WINDOW ask = StrDlogWin();
        ASSERT_NE(NULL_WIN, ask);
        xvt_vobj_set_title(xvt_win_get_ctl(ask, STRDLG_EDIT), "12");
        Click(ask, 1);
    });
    kit::PushScriptedAnswer(0); // take the corners of the sheet
    Click(dlg, 5);
    // Sheet 12 is the second of the second row.
    EXPECT_EQ(1200.0, std::stod(Text(dlg, 12)));
    EXPECT_EQ(1400.0, std::stod(Text(dlg, 14)));
    EXPECT_EQ(4900.0, std::stod(Text(dlg, 11)));
    EXPECT_EQ(4800.0, std::stod(Text(dlg, 13)));
    EXPECT_FALSE(xvt_ctl_is_checked(xvt_win_get_ctl(dlg, 17)));
}

} // namespace
