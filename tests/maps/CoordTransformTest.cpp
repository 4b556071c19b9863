// The network coordinate transformation over a real network: the Helmert
// fit over identical points moving the nodes, the entered parameters, the
// objects that stay (at the origin, hidden, deleted, pictures), the count
// question, the network log, and dialog 211 with a script for the user.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/maps/CoordTransform.h"
#include "SOURCE/objects/PointTransform.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using zlxtest::DbfSpec;

class CoordTransformTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        kit::ClearScriptedAnswers();
        gTransformSettings = TransformSettings{};
        mSavedLevel = gTraceLevel;
        gTraceLevel = 1;
    }
    void TearDown() override
    {
        gTraceLevel = mSavedLevel;
        gTransformSettings = TransformSettings{};
        kit::ClearScriptedAnswers();
        ElementsFixture::TearDown();
        xvt_app_destroy();
    }

    // The network with nodes, the identical points given as
    // (x1, y1, x2, y2) and an empty log table.
    void Open(const std::vector<std::string>& nodes, const std::vector<std::vector<double>>& pairs)
    {
        std::vector<std::string> rows;
        for (const auto& p : pairs)
            rows.push_back("(2, " + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " +
                           std::to_string(p[2]) + ", " + std::to_string(p[3]) + ")");
        OpenNet('W', nodes, {},
                {DbfSpec{"PTEST.TFM", "PNTCOUNT N(6,0); X1 N(12,3); Y1 N(12,3); X2 N(12,3); Y2 N(12,3)", rows},
                 DbfSpec{"LTEST.DBF", "TEXT C(120); LEER C(10); NETZ C(20); DATUM D; ZEIT C(8); BENUTZER C(20); "
                                      "NAME C(20)",
                         {}}});
    }
    double X(int n) { return Kno(n)->mPos.WorldX(); }
    double Y(int n) { return Kno(n)->mPos.WorldY(); }
    // The questions and messages go to the trace file.
    std::string Questions() { return TraceText(); }
    // The log table's records: text and name, one line each.
    std::string LogRecords()
    {
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c",
                                          "import sys, dbfread\n"
                                          "for r in dbfread.DBF(sys.argv[1], encoding='cp1252'):\n"
                                          "    print(r['TEXT'].strip() + '|' + r['NAME'].strip())",
                                          (mDir / "LTEST.DBF").string()},
                                         out));
        return out;
    }
    int mSavedLevel = 0;
};

TEST_F(CoordTransformTest, TheFitMovesTheNodesAndLeavesTheOriginHiddenAndDeleted)
{
    Open({NodeRow("K1", 1, 0), NodeRow("K2", 0, 1), NodeRow("K3", 0, 0), NodeRow("K4", 2, 2), NodeRow("K5", 3, 1)},
         {{0, 0, 10, 10}, {1, 0, 10, 9}, {0, 1, 11, 10}});
    ASSERT_EQ(3, mNetz->Obj(83)->Count());
    Kno(4)->mState |= OBJSTATE_STATEHIDDEN;
    Kno(5)->SetDeleted(1);
    DoCoordTransform();
    // x' = y + 10, y' = -x + 10.
    EXPECT_NEAR(X(1), 10, 1e-6);
    EXPECT_NEAR(Y(1), 9, 1e-6);
    EXPECT_NEAR(X(2), 11, 1e-6);
    EXPECT_NEAR(Y(2), 10, 1e-6);
    EXPECT_NEAR(X(3), 0, 1e-9) << "a node at the origin has no real place and stays";
    EXPECT_NEAR(Y(3), 0, 1e-9);
    EXPECT_NEAR(X(4), 2, 1e-9) << "hidden";
    EXPECT_NEAR(X(5), 3, 1e-9) << "deleted";

    const std::string questions = Questions();
    long expected = mNetz->Obj(HLEIMNGR) ? mNetz->Obj(HLEIMNGR)->Count() : 0;
    for (int i = 1; i <= mNetz->mMaxObj; ++i)
        if (i != HLEIMNGR && IsTransformableMngr(int16_t(i)) && mNetz->Obj(uint16_t(i)))
            expected += mNetz->Obj(uint16_t(i))->Count();
    char ask[512];
    std::snprintf(ask, sizeof ask, GetStr2(3364), expected, "");
    const std::string head(ask);
    EXPECT_NE(questions.find(head), std::string::npos) << questions;
    char pairs[256];
    std::snprintf(pairs, sizeof pairs, GetStr2(3450), 3);
    EXPECT_NE(questions.find(std::string(pairs).substr(1)), std::string::npos) << questions;
    EXPECT_NE(TraceText().find("   - Schwerpunkt:"), std::string::npos) << "the report is in the trace file";
    EXPECT_EQ(std::string(GetStr2(3368)) + "|TRANSFORM\n", LogRecords());
}

TEST_F(CoordTransformTest, EnteredParametersTurnAQuarter)
{
    Open({NodeRow("K1", 1, 0), NodeRow("K2", 100, 50)}, {});
    gTransformSettings.useEntered = 1;
    gTransformSettings.angle = 90;
    DoCoordTransform();
    EXPECT_NEAR(X(1), 0, 1e-6);
    EXPECT_NEAR(Y(1), 1, 1e-6);
    EXPECT_NEAR(X(2), -50, 1e-4);
    EXPECT_NEAR(Y(2), 100, 1e-4);
}

TEST_F(CoordTransformTest, SelectedOnlyNeedsMoreThanOneSelectedObject)
{
    Open({NodeRow("K1", 1, 0), NodeRow("K2", 2, 0), NodeRow("K3", 3, 0)}, {});
    gTransformSettings.useEntered = 1;
    gTransformSettings.selectedOnly = 1;
    gTransformSettings.xOff = 10;
    auto select = [this](int n) {
        Kno(n)->mSelected |= OBJSEL_SELECTED;
        Knos()->IncSelectCount();
    };
    // One selected object: the whole network moves.
    select(1);
    DoCoordTransform();
    EXPECT_NEAR(X(1), 11, 1e-6);
    EXPECT_NEAR(X(2), 12, 1e-6);
    EXPECT_NEAR(X(3), 13, 1e-6);
    // Two selected: only they move.
    select(2);
    DoCoordTransform();
    EXPECT_NEAR(X(1), 21, 1e-6);
    EXPECT_NEAR(X(2), 22, 1e-6);
    EXPECT_NEAR(X(3), 13, 1e-6);
}

TEST_F(CoordTransformTest, TooFewIdenticalPointsOrNoAnswerMoveNothing)
{
    Open({NodeRow("K1", 1, 0)}, {{0, 0, 10, 10}});
    DoCoordTransform();
    EXPECT_NEAR(X(1), 1, 1e-9);
    EXPECT_NE(Questions().find(GetStr2(3448)), std::string::npos);
    EXPECT_EQ("", LogRecords());

    // The count question answered with Cancel.
    gTransformSettings.useEntered = 1;
    gTransformSettings.xOff = 5;
    const int savedBatch = gBatchMode;
    const int savedUnattended = gUnattendedRun;
    gBatchMode = 0;
    gUnattendedRun = 0;
    kit::SetUnattended(false);
    kit::PushScriptedAnswer(1);
    DoCoordTransform();
    kit::SetUnattended(true);
    gBatchMode = savedBatch;
    gUnattendedRun = savedUnattended;
    EXPECT_NEAR(X(1), 1, 1e-9);
    // A dialog cancelled before: nothing is asked.
    gTransformSettings.result = 2;
    DoCoordTransform();
    EXPECT_NEAR(X(1), 1, 1e-9);
    EXPECT_EQ(Questions().find(GetStr2(3364)), std::string::npos);
}

TEST_F(CoordTransformTest, PicturesAndPointServersStayByDefault)
{
    Open({NodeRow("K1", 1, 0)}, {});
    EXPECT_EQ(1, IsTransformableMngr(KNOMNGR));
    EXPECT_EQ(0, IsTransformableMngr(LEIMNGR)) << "pipes follow their nodes";
    EXPECT_EQ(0, IsTransformableMngr(82));
    EXPECT_EQ(0, IsTransformableMngr(PICMNGR));
    EXPECT_EQ(0, IsTransformableMngr(PICTPOINTMNGR));
    gTransformSettings.keepPictures = 0;
    EXPECT_EQ(1, IsTransformableMngr(PICMNGR));
}

class TransformDialogTest : public CoordTransformTest {
protected:
    WINDOW Create()
    {
        const WINDOW dlg = xvt_dlg_create_res(WD_MODAL, TRANSFORM_DLG_RES, EM_ALL, TransformDlgEvent, 0);
        EXPECT_NE(NULL_WIN, dlg);
        return dlg;
    }
    static std::string Text(WINDOW dlg, int id)
    {
        char text[256] = {};
        return xvt_vobj_get_title(xvt_win_get_ctl(dlg, id), text, sizeof text);
    }
    static void Type(WINDOW dlg, int id, const char* text) { xvt_vobj_set_title(xvt_win_get_ctl(dlg, id), text); }
    static void Click(WINDOW dlg, int id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        xvt_win_dispatch_event(dlg, &ev);
    }
    static bool Checked(WINDOW dlg, int id) { return xvt_ctl_is_checked(xvt_win_get_ctl(dlg, id)); }
    static bool Enabled(WINDOW dlg, int id) { return xvt_vobj_is_enabled(xvt_win_get_ctl(dlg, id)); }
};

TEST_F(TransformDialogTest, ShowsTheSettingsAndTakesThemWithOk)
{
    Open({NodeRow("K1", 1, 0)}, {{0, 0, 10, 10}});
    WINDOW dlg = Create();
    EXPECT_EQ("1", Text(dlg, TRANSFORM_CTL_SCALE));
    EXPECT_EQ("0", Text(dlg, TRANSFORM_CTL_XOFF));
    EXPECT_EQ("m", Text(dlg, TRANSFORM_CTL_XUNIT));
    EXPECT_TRUE(Checked(dlg, TRANSFORM_CTL_IDENTICAL)) << "identical points exist";
    EXPECT_FALSE(Enabled(dlg, TRANSFORM_CTL_SCALE));
    EXPECT_TRUE(Checked(dlg, TRANSFORM_CTL_KEEPPICS));
    EXPECT_FALSE(Enabled(dlg, TRANSFORM_CTL_SELECTED)) << "nothing selected";

    Click(dlg, TRANSFORM_CTL_ENTERED);
    EXPECT_TRUE(Enabled(dlg, TRANSFORM_CTL_SCALE));
    Type(dlg, TRANSFORM_CTL_SCALE, "0");
    Click(dlg, CTL_OK);
    ASSERT_TRUE(xvt_vobj_is_valid(dlg)) << "a scale of 0 keeps the dialog open";
    EXPECT_NE(Questions().find(GetStr2(3515)), std::string::npos);
    Type(dlg, TRANSFORM_CTL_SCALE, "2.5");
    Type(dlg, TRANSFORM_CTL_ANGLE, "30");
    Type(dlg, TRANSFORM_CTL_XOFF, "-4");
    Click(dlg, TRANSFORM_CTL_KEEPPICS);
    Click(dlg, TRANSFORM_CTL_KEEPDRAW);
    Click(dlg, CTL_OK);
    EXPECT_FALSE(xvt_vobj_is_valid(dlg));
    const TransformSettings& s = gTransformSettings;
    EXPECT_EQ(1, s.result);
    EXPECT_EQ(1, s.useEntered);
    EXPECT_DOUBLE_EQ(2.5, s.scale);
    EXPECT_DOUBLE_EQ(30, s.angle);
    EXPECT_DOUBLE_EQ(-4, s.xOff);
    EXPECT_EQ(0, s.keepPictures);
    EXPECT_EQ(1, s.keepDrawings);

    // Shown again: the entered parameters stay chosen; Cancel gives 2.
    dlg = Create();
    EXPECT_TRUE(Checked(dlg, TRANSFORM_CTL_ENTERED));
    EXPECT_EQ("2.5", Text(dlg, TRANSFORM_CTL_SCALE));
    Click(dlg, CTL_CANCEL);
    EXPECT_FALSE(xvt_vobj_is_valid(dlg));
    EXPECT_EQ(2, gTransformSettings.result);
}

TEST_F(TransformDialogTest, WithoutIdenticalPointsTheEnteredParametersAreChosen)
{
    Open({NodeRow("K1", 1, 0)}, {});
    const WINDOW dlg = Create();
    EXPECT_TRUE(Checked(dlg, TRANSFORM_CTL_ENTERED));
    EXPECT_TRUE(Enabled(dlg, TRANSFORM_CTL_ANGLE));
    Click(dlg, CTL_CANCEL);
}

} // namespace
