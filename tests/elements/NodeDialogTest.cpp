// Dialog 503 of a node from the bundle's template: the symbol list with the
// flag-box direction, the node mode with its value fields, the attached
// objects that lock them, and what OK writes (read back by python3-dbfread).
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kFields =
    "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); FSTATUS C(2); DSTATUS C(2); PMESS N(10,3); "
    "KNICK L; SYMBOL N(4,0)";

std::string Row(const std::string& name, int symbol, const char* fstatus = "", const char* dstatus = "",
                double pmess = 0, double inflow = 0)
{
    std::ostringstream s;
    s << "('" << name << "', 0, 0, " << inflow << ", '" << fstatus << "', '" << dstatus << "', " << pmess
      << ", False, " << symbol << ")";
    return s.str();
}

class NodeDialogTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        kit::ClearScriptedAnswers();
        mSavedBatch = gBatchMode;
        mSavedUnattended = gUnattendedRun;
        // Questions are answered by the test's script.
        gBatchMode = 0;
        gUnattendedRun = 0;
    }
    void TearDown() override
    {
        if (mWin != NULL_WIN)
            xvt_vobj_destroy(mWin);
        kit::ClearScriptedAnswers();
        gBatchMode = mSavedBatch;
        gUnattendedRun = mSavedUnattended;
        DrawWindowFixture::TearDown();
    }

    void Open(const std::vector<std::string>& nodes, std::vector<zlxtest::DbfSpec> extra = {})
    {
        OpenNet('W', nodes, {}, std::move(extra), kFields);
        if (HasFatalFailure())
            return;
        Window();
    }

    WINDOW Dialog(int n)
    {
        if (mWin != NULL_WIN)
            xvt_vobj_destroy(mWin);
        EXPECT_EQ(503, Kno(n)->EditDlgNo(0));
        mWin = CreateResDlg(
            503, WD_MODELESS, EM_ALL,
            [](WINDOW w, EVENT* ev) -> long {
                return reinterpret_cast<CKyxDrawObj*>(xvt_vobj_get_data(w))->EditDlgDispatch(w, ev);
            },
            reinterpret_cast<long>(Kno(n)));
        return mWin;
    }

    void Send(int id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        xvt_win_dispatch_event(mWin, &ev);
    }

    bool Checked(int id) { return xvt_ctl_is_checked(xvt_win_get_ctl(mWin, id)); }
    bool Enabled(int id) { return xvt_vobj_is_enabled(xvt_win_get_ctl(mWin, id)); }
    int Sel() { return xvt_list_get_sel_index(xvt_win_get_ctl(mWin, 18)); }
    std::string Text(int id)
    {
        char text[256] = {};
        xvt_vobj_get_title(xvt_win_get_ctl(mWin, id), text, sizeof text);
        return text;
    }

    std::string Rows()
    {
        (void)mNetz->Flush();
        const char* script = R"(
import sys, os
from dbfread import DBF
for r in DBF(os.path.join(sys.argv[1], 'KTEST.DBF'), encoding='cp1252'):
    print(r['KNAM'].strip(), int(r['SYMBOL']), repr(r['FSTATUS']), repr(r['DSTATUS']), r['PMESS'], r['ZUFLUSS'])
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, mDir.string()}, out)) << out;
        return out;
    }

    WINDOW mWin = NULL_WIN;
    int mSavedBatch = 0;
    int mSavedUnattended = 0;
};

// Symbol 23 opens with the entry of code 20 and radio 43 and is stored
// unchanged; SYMBOL 105 checks box 16 and selects code 5; a bend mark
// (code 8) leaves the direction radios disabled.
TEST_F(NodeDialogTest, SymbolListAndFlagDirection)
{
    Open({Row("A", 23), Row("B", 105), Row("C", 8)});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(NULL_WIN, Dialog(1));
    EXPECT_EQ(4, Sel());
    EXPECT_TRUE(Checked(43));
    EXPECT_TRUE(Enabled(41));
    Send(1);

    ASSERT_NE(NULL_WIN, Dialog(2));
    EXPECT_TRUE(Checked(16));
    EXPECT_EQ(7, Sel());
    EXPECT_FALSE(Enabled(41));

    ASSERT_NE(NULL_WIN, Dialog(3));
    EXPECT_EQ(2, Sel());
    EXPECT_TRUE(Checked(41));
    EXPECT_FALSE(Enabled(45));
    Send(46); // a disabled radio still answers a click by the program
    Send(1);

    const std::string rows = Rows();
    EXPECT_NE(std::string::npos, rows.find("A 23 ")) << rows;
    EXPECT_NE(std::string::npos, rows.find("B 105 ")) << rows;
    EXPECT_NE(std::string::npos, rows.find("C 8 ")) << rows;
}

// A node with one mark only (m = -1) shows radio 12 checked but hidden and
// both value fields disabled; OK leaves its values alone. Pressure given:
// OK writes PMESS, the inflow negated back, "?" and "!".
TEST_F(NodeDialogTest, NodeModeAndValues)
{
    Open({Row("A", 0, "?", "", 2.5, 3), Row("B", 0, "?", "!", 1.5, -4)});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(NULL_WIN, Dialog(1));
    EXPECT_TRUE(Checked(12));
    EXPECT_FALSE(xvt_vobj_is_visible(xvt_win_get_ctl(mWin, 12)));
    EXPECT_FALSE(Enabled(20));
    EXPECT_FALSE(Enabled(21));
    EXPECT_EQ("-3.000", Text(21));
    Send(1);

    ASSERT_NE(NULL_WIN, Dialog(2));
    EXPECT_TRUE(Checked(10));
    EXPECT_TRUE(Enabled(20));
    EXPECT_FALSE(Enabled(21));
    xvt_vobj_set_title(xvt_win_get_ctl(mWin, 20), "7.25");
    Send(1);
    const std::string rows = Rows();
    EXPECT_NE(std::string::npos, rows.find("A 0 '?' '' 2.5 3.0")) << rows;
    EXPECT_NE(std::string::npos, rows.find("B 0 '?' '!' 7.25 -4.0")) << rows;
}

// An attached consumer locks the mode and the values (text 2629).
TEST_F(NodeDialogTest, AttachedConsumerLocksTheValues)
{
    Open({Row("A", 0), Row("B", 0)}, {{"ATEST.DBF", "KNAM C(20)", {"('A',)"}}});
    ASSERT_FALSE(HasFatalFailure());
    dynamic_cast<CKnoDependentObj*>(mNetz->Obj(ABNMNGR)->GetObj(1))->mKnoLink.mKnoNo = 1;
    ASSERT_NE(NULL_WIN, Dialog(1));
    EXPECT_NE(std::string::npos, TraceText().find(GetStr1(2629)));
    for (int id : {10, 11, 20, 21})
        EXPECT_FALSE(Enabled(id)) << id;
}

// In a thermal network, switching a pressure node to inflow given asks
// with text 2628 before the heat quantity is cleared: Cancel keeps it, OK
// clears it.
TEST_F(NodeDialogTest, InflowGivenAsksBeforeClearingTheHeatQuantity)
{
    const char* fields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); FSTATUS C(2); "
                         "DSTATUS C(2); PMESS N(10,3); KNICK L; SYMBOL N(4,0); WAERMEMENG N(10,2)";
    OpenNet('F', {"('A', 0, 0, 0, '?', '!', 2, False, 0, 12.5)", "('B', 0, 0, 0, '?', '!', 2, False, 0, 8)"}, {},
            {}, fields);
    ASSERT_FALSE(HasFatalFailure());
    Window();
    for (int n : {1, 2}) {
        ASSERT_NE(NULL_WIN, Dialog(n));
        Send(11);
        EXPECT_TRUE(Checked(11));
        EXPECT_TRUE(Enabled(21));
        kit::PushScriptedAnswer(n == 1 ? 1 : 0); // A: Cancel, B: OK
        Send(1);
    }
    (void)mNetz->Flush();
    const char* script = R"(
import sys, os
from dbfread import DBF
for r in DBF(os.path.join(sys.argv[1], 'KTEST.DBF'), encoding='cp1252'):
    print(r['KNAM'].strip(), repr(r['FSTATUS']), repr(r['DSTATUS']), r['WAERMEMENG'])
)";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, mDir.string()}, out)) << out;
    EXPECT_EQ("A '' '' 12.5\nB '' '' 0.0\n", out);
    EXPECT_NE(std::string::npos, TraceText().find("12.5"));
}

// Electric buses: picking code 0 for the bar B1 puts its second point onto
// its position (it becomes a plain bus); picking the bar entry for B2 gives
// it a second point to the right of its position, so it becomes a bar.
TEST_F(NodeDialogTest, ElectricBarCodeMovesTheSecondPoint)
{
    const char* fields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); XRECHTS2 N(12,3); YHOCH2 N(12,3); "
                         "X_SCHEMA2 N(12,3); Y_SCHEMA2 N(12,3); KNICK L; SYMBOL N(4,0)";
    OpenNet('E', {"('B1', 1000, 1000, 1100, 1000, 0, 0, False, 0)", "('B2', 1200, 1000, 0, 0, 0, 0, False, 0)"},
            {}, {}, fields);
    ASSERT_FALSE(HasFatalFailure());
    Window();
    ASSERT_TRUE(Kno(1)->IsBar());
    ASSERT_FALSE(Kno(2)->IsBar());

    ASSERT_NE(NULL_WIN, Dialog(1));
    EXPECT_EQ(8, Sel()); // the bar entry
    xvt_list_set_sel(xvt_win_get_ctl(mWin, 18), 0, true);
    Send(18);
    Send(1);
    EXPECT_FALSE(Kno(1)->IsBar());

    ASSERT_NE(NULL_WIN, Dialog(2));
    EXPECT_EQ(0, Sel());
    xvt_list_set_sel(xvt_win_get_ctl(mWin, 18), 8, true);
    Send(18);
    Send(1);
    EXPECT_TRUE(Kno(2)->IsBar());

    (void)mNetz->Flush();
    const char* script = R"(
import sys, os
from dbfread import DBF
for r in DBF(os.path.join(sys.argv[1], 'KTEST.DBF'), encoding='cp1252'):
    print(r['KNAM'].strip(), r['XRECHTS2'], r['YHOCH2'])
)";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, mDir.string()}, out)) << out;
    std::istringstream in(out);
    std::string name;
    double x2 = 0, y2 = 0;
    ASSERT_TRUE(in >> name >> x2 >> y2) << out;
    EXPECT_EQ("B1", name);
    EXPECT_DOUBLE_EQ(1000, x2);
    EXPECT_DOUBLE_EQ(1000, y2);
    ASSERT_TRUE(in >> name >> x2 >> y2) << out;
    EXPECT_EQ("B2", name);
    EXPECT_GT(x2, 1200);
    EXPECT_DOUBLE_EQ(1000, y2);
}

// A value that is not a number of PMESS N(10,3) is asked for again; a
// cancelled question stores nothing and keeps the dialog open, a corrected
// answer is stored.
TEST_F(NodeDialogTest, InvalidValueIsAskedForAndNothingStoredWhenCancelled)
{
    Open({Row("A", 0, "?", "!", 1.5, -4)});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(NULL_WIN, Dialog(1));
    const auto answer = [](const char* text) {
        kit::PostToGuiThread([text] {
            const WINDOW win = StrDlogWin();
            if (win == NULL_WIN)
                return;
            if (text)
                xvt_vobj_set_title(xvt_win_get_ctl(win, STRDLG_EDIT), text);
            EVENT ev = MakeEvent(E_CONTROL);
            ev.v.ctl.id = short(text ? 1 : 2);
            xvt_win_dispatch_event(win, &ev);
        });
    };
    xvt_vobj_set_title(xvt_win_get_ctl(mWin, 20), "7,2x");
    xvt_vobj_set_title(xvt_win_get_ctl(mWin, 21), "9");
    answer(nullptr);
    Send(1);
    ASSERT_TRUE(xvt_vobj_is_valid(mWin));
    EXPECT_EQ("7,2x", Text(20));
    std::string rows = Rows();
    EXPECT_NE(std::string::npos, rows.find("A 0 '?' '!' 1.5 -4.0")) << rows;

    answer("6.5");
    Send(1);
    rows = Rows();
    EXPECT_NE(std::string::npos, rows.find("A 0 '?' '!' 6.5 -9.0")) << rows;
}

} // namespace
