// Pumps and valves over real networks: the switched-on and open states from
// their records, the pump and valve symbols in the draw record (the flow
// mark towards the end node, the storm-water mark, filled or empty valve
// triangles, the upright valve at vertical gap ends), dialog 513 writing
// EIN and AUF (read back by dbfread), creation switched off with the
// dialog of new elements; and the parent relations: deleting children with
// a refusal, the related managers and the linked area while reading.
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/elements/ChildUpdate.h"
#include "SOURCE/elements/ParentRelations.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netfiles/PipeMigrate.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kPumpFields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0); EIN L";
constexpr const char* kValveFields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0); AUF L";
constexpr const char* kPipeFields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0)";

class PumpValveTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        mSavedPrefs = gNewObjPrefs;
        gNewObjPrefs.NewReqParams = 0;
        mSavedBatch = gBatchMode;
        mSavedUnattended = gUnattendedRun;
    }
    void TearDown() override
    {
        gNewObjPrefs = mSavedPrefs;
        gBulkUpdate = 0;
        gBulkRead = 0;
        gApplState.ReadingNetz = 0;
        gBatchMode = mSavedBatch;
        gUnattendedRun = mSavedUnattended;
        kit::ClearScriptedAnswers();
        ResetStrPartCache();
        DrawWindowFixture::TearDown();
    }

    // K1 (0, 100), K2 (200, 100), K3 (400, 100); pumps, valves and pipes
    // as given.
    void Open(char medium, const std::vector<std::string>& pumps, const std::vector<std::string>& valves,
              const std::vector<std::string>& pipes = {})
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        zlxtest::WriteDbfTables(mDir, {
                                          {"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
                                          {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {std::string("('") + medium + "', True)"}},
                                          {"KTEST.DBF", kNodeFields,
                                           {NodeRow("K1", 1000, 1000), NodeRow("K2", 1200, 1000), NodeRow("K3", 1400, 1000)}},
                                          {"STEST.DBF", kPipeFields, pipes},
                                          {"PTEST.DBF", kPumpFields, pumps},
                                          {"VTEST.DBF", kValveFields, valves},
                                      });
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        SetView();
        gSize.PixPerMm = 3.7f;
        gSize.SymScalX = 1.0f;
        const double at[3][2] = {{20, 100}, {220, 100}, {420, 100}};
        for (int i = 0; i < 3; ++i) {
            Place(i + 1, at[i][0], at[i][1]);
            Kno(i + 1)->SetDisplayClass(0);
            Kno(i + 1)->SetShown(1);
        }
        TakeDrawRecord();
    }

    CPumObj* Pump(int n) { return dynamic_cast<CPumObj*>(mNetz->Obj(3)->GetObj(n)); }
    CVenObj* Valve(int n) { return dynamic_cast<CVenObj*>(mNetz->Obj(4)->GetObj(n)); }
    CStrObj* Pipe(int n) { return dynamic_cast<CStrObj*>(mNetz->Obj(LEIMNGR)->GetObj(n)); }

    static std::vector<std::string> With(const std::vector<std::string>& rec, const std::string& prefix)
    {
        std::vector<std::string> out;
        for (const std::string& l : rec)
            if (l.rfind(prefix, 0) == 0)
                out.push_back(l);
        return out;
    }

    std::vector<std::string> Column(const std::string& file, const std::string& column)
    {
        const char* script = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1], encoding='cp1252'):
    print(repr(r[sys.argv[2]]).strip())
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (mDir / file).string(), column}, out))
            << out;
        std::vector<std::string> values;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            values.push_back(line);
        return values;
    }

    int Count(const std::string& text)
    {
        const std::string trace = TraceText();
        int n = 0;
        for (size_t at = trace.find(text); at != std::string::npos; at = trace.find(text, at + 1))
            ++n;
        return n;
    }

    WINDOW Dialog(CKyxDrawObj* obj)
    {
        return CreateResDlg(
            513, WD_MODELESS, EM_ALL,
            [](WINDOW w, EVENT* ev) -> long {
                return reinterpret_cast<CKyxDrawObj*>(xvt_vobj_get_data(w))->EditDlgDispatch(w, ev);
            },
            reinterpret_cast<long>(obj));
    }

    static long Send(WINDOW win, int id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        return xvt_win_dispatch_event(win, &ev);
    }

    NewObjPrefs mSavedPrefs;
    int mSavedBatch = 0;
    int mSavedUnattended = 0;
};

std::string P(int x, int y)
{
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

} // namespace

// EIN false: closed, a plain circle; EIN true: the circle holds the flow
// mark whose tip lies on the end node's side, whichever way the pump runs.
// The same records in a storm-water network draw the rectangle mark.
TEST_F(PumpValveTest, PumpSymbolFollowsEinAndEndNode)
{
    Open('W', {"('K1', 'K2', 1, 2, 0, True)", "('K2', 'K1', 2, 1, 0, True)", "('K2', 'K3', 2, 3, 0, False)"}, {});
    ASSERT_FALSE(HasFatalFailure());
    Window();
    EXPECT_EQ(0, Pump(1)->IsClosed());
    EXPECT_EQ(0, Pump(1)->IsShutOff());
    EXPECT_EQ(1, Pump(3)->IsClosed());
    struct Case {
        int pump;
        int tipSide; // +1 right of the middle, -1 left, 0 no mark
    };
    for (const Case c : {Case{1, 1}, Case{2, -1}, Case{3, 0}}) {
        SCOPED_TRACE(c.pump);
        ResetStrPartCache();
        Pump(c.pump)->DrawShape(0);
        const std::vector<std::string> drawn = TakeDrawRecord();
        StrPartGeom& rec = SharedStrPartGeom();
        ASSERT_EQ(rec.mCached, Pump(c.pump));
        const int s = rec.mSymHalf;
        ASSERT_GT(s, 0);
        EXPECT_EQ(1u, With(drawn, "HcDevDrawOval " + std::to_string(rec.mMidX - s) + " " +
                                      std::to_string(rec.mMidY - s))
                          .size());
        const std::vector<std::string> marks = With(drawn, "HcDevDrawPolyline 3 ");
        if (c.tipSide == 0) {
            EXPECT_TRUE(marks.empty());
            continue;
        }
        ASSERT_EQ(1u, marks.size());
        // The tip is the end of the symbol gap, on the end node's side.
        EXPECT_GT((rec.mGapX2 - rec.mMidX) * c.tipSide, 0);
        EXPECT_EQ(marks[0], "HcDevDrawPolyline 3 " + P(rec.mMidX, rec.mMidY + c.tipSide * s) + " " +
                                P(rec.mGapX2, rec.mGapY2) + " " + P(rec.mMidX, rec.mMidY - c.tipSide * s));
    }
    mNetz->CloseNetwork();

    Open('S', {"('K1', 'K2', 1, 2, 0, True)"}, {});
    ASSERT_FALSE(HasFatalFailure());
    Pump(1)->DrawShape(0);
    const std::vector<std::string> drawn = TakeDrawRecord();
    EXPECT_TRUE(With(drawn, "HcDevDrawOval").empty());
    bool rectangle = false;
    for (const std::string& l : drawn)
        rectangle = rectangle || l.find(" 5 ") != std::string::npos;
    EXPECT_TRUE(rectangle) << ::testing::PrintToString(drawn);
}

// Shut: the outline and both triangles filled; open: the outline and a line
// along the axis. Gap ends with the same x draw the symbol upright although
// the direction is skewed.
TEST_F(PumpValveTest, ValveSymbolShutOpenAndUpright)
{
    Open('W', {}, {"('K1', 'K2', 1, 2, 0, False)", "('K2', 'K3', 2, 3, 0, True)"});
    ASSERT_FALSE(HasFatalFailure());
    Window();
    EXPECT_EQ(1, Valve(1)->IsClosed());
    EXPECT_EQ(0, Valve(2)->IsClosed());
    StrPartGeom rec{};
    rec.mUx = 1;
    rec.mUy = 0;
    rec.mMidX = 10;
    rec.mSymHalf = 6;
    rec.mGapX1 = 4;
    rec.mGapX2 = 16;
    DrawValveSymbol(&rec, 0);
    std::vector<std::string> drawn = TakeDrawRecord();
    EXPECT_EQ(With(drawn, "HcDevDrawPolyline"),
              std::vector<std::string>{"HcDevDrawPolyline 5 (4,-3) (4,3) (16,-3) (16,3) (4,-3)"});
    EXPECT_EQ(With(drawn, "HcDevDrawPolygon"),
              (std::vector<std::string>{"HcDevDrawPolygon 3 (4,-3) (4,3) (10,0)",
                                        "HcDevDrawPolygon 3 (10,0) (16,3) (16,-3)"}));
    DrawValveSymbol(&rec, 1);
    drawn = TakeDrawRecord();
    EXPECT_TRUE(With(drawn, "HcDevDrawPolygon").empty());
    EXPECT_EQ(With(drawn, "HcDevDrawPolyline 2"), std::vector<std::string>{"HcDevDrawPolyline 2 (16,0) (4,0)"});

    StrPartGeom up{};
    up.mUx = 0.3f;
    up.mUy = 0.954f;
    up.mMidX = 50;
    up.mMidY = 20;
    up.mSymHalf = 6;
    up.mGapX1 = up.mGapX2 = 50;
    up.mGapY1 = 10;
    up.mGapY2 = 30;
    DrawValveSymbol(&up, 1);
    drawn = TakeDrawRecord();
    EXPECT_EQ(With(drawn, "HcDevDrawPolyline 5"),
              std::vector<std::string>{"HcDevDrawPolyline 5 (53,10) (47,10) (53,30) (47,30) (53,10)"});

    // The valves themselves: the shut one fills, the open one does not.
    Valve(1)->DrawShape(0);
    EXPECT_EQ(2u, With(TakeDrawRecord(), "HcDevDrawPolygon 3").size());
    ResetStrPartCache();
    Valve(2)->DrawShape(0);
    EXPECT_TRUE(With(TakeDrawRecord(), "HcDevDrawPolygon 3").empty());
}

// Dialog 513: the pump's box 1012 shows EIN and OK writes it; the valve's
// box is captioned by text 1554 and writes AUF; in a storm-water network
// the valve hides the box and shows 1011 and 2050.
TEST_F(PumpValveTest, Dialog513WritesEinAndAuf)
{
    Open('W', {"('K1', 'K2', 1, 2, 0, False)"}, {"('K2', 'K3', 2, 3, 0, True)"});
    ASSERT_FALSE(HasFatalFailure());
    Window();
    WINDOW win = Dialog(Pump(1));
    ASSERT_NE(NULL_WIN, win);
    WINDOW box = xvt_win_get_ctl(win, 1012);
    ASSERT_NE(NULL_WIN, box);
    EXPECT_TRUE(xvt_vobj_is_visible(box));
    EXPECT_FALSE(xvt_ctl_is_checked(box));
    Send(win, 1012);
    EXPECT_TRUE(xvt_ctl_is_checked(box));
    Send(win, DLG_OK);

    win = Dialog(Valve(1));
    ASSERT_NE(NULL_WIN, win);
    box = xvt_win_get_ctl(win, 1012);
    char text[256] = {};
    EXPECT_STREQ("Offen", xvt_vobj_get_title(box, text, sizeof text));
    EXPECT_TRUE(xvt_vobj_is_visible(box));
    EXPECT_TRUE(xvt_ctl_is_checked(box));
    EXPECT_FALSE(xvt_vobj_is_visible(xvt_win_get_ctl(win, 1011)));
    EXPECT_FALSE(xvt_vobj_is_visible(xvt_win_get_ctl(win, 2050)));
    Send(win, 1012);
    Send(win, DLG_OK);
    ASSERT_EQ(0, mNetz->Flush());
    EXPECT_EQ(Column("PTEST.DBF", "EIN"), std::vector<std::string>{"True"});
    EXPECT_EQ(Column("VTEST.DBF", "AUF"), std::vector<std::string>{"False"});
    mNetz->CloseNetwork();

    Open('S', {}, {"('K2', 'K3', 2, 3, 0, True)"});
    ASSERT_FALSE(HasFatalFailure());
    win = Dialog(Valve(1));
    ASSERT_NE(NULL_WIN, win);
    EXPECT_FALSE(xvt_vobj_is_visible(xvt_win_get_ctl(win, 1012)));
    EXPECT_TRUE(xvt_vobj_is_visible(xvt_win_get_ctl(win, 1011)));
    EXPECT_TRUE(xvt_vobj_is_visible(xvt_win_get_ctl(win, 2050)));
    Send(win, DLG_CANCEL);
}

// A new pump or valve starts switched off or shut; with new elements
// edited at once the pump opens its dialog also in bulk mode, the valve
// only outside it.
TEST_F(PumpValveTest, CreationSwitchedOffAndDialogInBulkMode)
{
    Open('W', {"('K2', 'K3', 2, 3, 0, True)"}, {"('K1', 'K3', 1, 3, 0, True)"});
    ASSERT_FALSE(HasFatalFailure());
    Window();
    gNewObjPrefs.NewReqParams = 1;
    gBulkUpdate = 1;
    // The element dialogs created, seen by their create events.
    int dialogs = 0;
    const int watcher = kit::AddEventWatcher([&](WINDOW win, const EVENT& ev) {
        if (ev.type == E_CREATE && win != gDrawWin)
            ++dialogs;
    });
    auto* pump = dynamic_cast<CPumObj*>(mNetz->Obj(3)->AddObjects(1));
    ASSERT_NE(nullptr, pump);
    pump->mElemState = 1;
    EXPECT_EQ(0, pump->Create(Kno(1), Kno(2), nullptr, nullptr, 0));
    EXPECT_EQ(1, pump->IsClosed());
    EXPECT_EQ(1, dialogs);
    auto* valve = dynamic_cast<CVenObj*>(mNetz->Obj(4)->AddObjects(1));
    ASSERT_NE(nullptr, valve);
    valve->mElemState = 1;
    EXPECT_EQ(0, valve->Create(Kno(2), Kno(3), nullptr, nullptr, 0));
    EXPECT_EQ(1, valve->IsClosed());
    EXPECT_EQ(1, dialogs);
    // Outside bulk mode the valve opens it too.
    gBulkUpdate = 0;
    auto* second = dynamic_cast<CVenObj*>(mNetz->Obj(4)->AddObjects(1));
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(0, second->Create(Kno(1), Kno(2), nullptr, nullptr, 0));
    EXPECT_EQ(2, dialogs);
    kit::RemoveEventWatcher(watcher);
}

// A node with three pipes: the first deletion is confirmed, the second
// refused; text 2694 names the node, the node stays, the first pipe stays
// deleted and the log tells the partial stop. Null objects are refused.
TEST_F(PumpValveTest, RefusedChildKeepsTheParentAndEarlierDeletions)
{
    Open('W', {}, {}, {"('K1', 'K2', 1, 2, 0)", "('K1', 'K3', 1, 3, 0)", "('K2', 'K1', 2, 1, 0)"});
    ASSERT_FALSE(HasFatalFailure());
    gBatchMode = 0;
    gUnattendedRun = 0;
    kit::ClearScriptedAnswers();
    kit::PushScriptedAnswer(0); // yes: the first pipe goes
    kit::PushScriptedAnswer(1); // no: the second stays
    EXPECT_EQ(-1, DeleteChildObjs(Kno(1)));
    EXPECT_EQ(1, Pipe(1)->IsDeleted());
    EXPECT_EQ(0, Pipe(2)->IsDeleted());
    EXPECT_EQ(0, Pipe(3)->IsDeleted());
    EXPECT_EQ(0, Kno(1)->IsDeleted());
    EXPECT_EQ(1, Count("kann nicht gel"));
    EXPECT_EQ(1, Count("kept after 1 of its dependants were deleted"));

    kit::PushScriptedAnswer(1);
    EXPECT_EQ(-1, Kno(1)->Delete());
    EXPECT_EQ(0, Kno(1)->IsDeleted());

    EXPECT_EQ(0, DeleteChildObjs(nullptr));
    EXPECT_EQ(-1, UpdateChildObjs(nullptr));
    EXPECT_EQ(-1, InvalidateLinkedArea(nullptr));
    EXPECT_EQ(-1, RefitChildLinks(nullptr, CWorldPoint(1.0, 1.0)));
    EXPECT_EQ(nullptr, FindChildAt(nullptr, CWorldPoint(1.0, 1.0)));
}

// From the bend manager 1002 leads to the pipes and 1011 to manager 11;
// the parent manager of a type code comes first; null gives the node
// manager.
TEST_F(PumpValveTest, RelatedManagers)
{
    Open('W', {}, {});
    ASSERT_FALSE(HasFatalFailure());
    CKyxObjArr* bends = mNetz->Obj(10);
    ASSERT_NE(nullptr, bends);
    EXPECT_EQ(mNetz->Obj(2), GetRelatedMngrArr(bends, 1002, 0));
    EXPECT_EQ(mNetz->Obj(11), GetRelatedMngrArr(bends, 1011, 0));
    EXPECT_EQ(mNetz->Obj(1), GetRelatedMngrArr(mNetz->Obj(2), 1001, 0));
    EXPECT_EQ(mNetz->Obj(1), GetRelatedMngrArr(nullptr, 0, 0));
}

// Nothing is invalidated while a network is opened or read in bulk: the
// picture cache stays; otherwise the linked area is marked and it goes.
TEST_F(PumpValveTest, LinkedAreaNotWhileReading)
{
    Open('W', {}, {}, {"('K1', 'K2', 1, 2, 0)"});
    ASSERT_FALSE(HasFatalFailure());
    Pipe(1)->SetShown(1);
    for (int mode : {1, 2}) {
        gApplState.ReadingNetz = mode == 1;
        gBulkRead = mode == 2;
        TakeDrawRecord();
        EXPECT_EQ(0, InvalidateLinkedArea(Kno(1)));
        EXPECT_TRUE(TakeDrawRecord().empty()) << mode;
    }
    gApplState.ReadingNetz = 0;
    gBulkRead = 0;
    EXPECT_EQ(0, InvalidateLinkedArea(Kno(1)));
    const std::vector<std::string> drawn = TakeDrawRecord();
    const std::vector<std::string> inval = With(drawn, "InvalidateGrafWinRect ");
    ASSERT_EQ(1u, inval.size()) << ::testing::PrintToString(drawn);
    EXPECT_EQ(1u, With(drawn, "FreePictCache").size());
    // The area reaches from node 1 over the pipe that hangs on it to node 2.
    std::istringstream in(inval[0].substr(std::string("InvalidateGrafWinRect ").size()));
    int r[4] = {};
    in >> r[0] >> r[1] >> r[2] >> r[3];
    EXPECT_LE(std::min(r[0], r[2]), 20);
    EXPECT_GE(std::max(r[0], r[2]), 220);
}
