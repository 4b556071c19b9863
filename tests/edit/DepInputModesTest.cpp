// The bus, node-dependent and defect input modes over open networks: a bus
// drawn with Shift is straight, a consumer is attached only where a node
// is, and the defect mode refuses presses without an editor record.
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/FixedModes.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/Undo.h"
#include "SOURCE/edit/UndoCmd.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/support/GdalTables.h"
#include "platform/kit/Inject.h"
#include "platform/kit/WinState.h"

#include <string>

namespace {

constexpr const char* kSecondPoint = "; XRECHTS2 N(12,3); YHOCH2 N(12,3); X_SCHEMA2 N(12,3); Y_SCHEMA2 N(12,3)";
constexpr const char* kKnoFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); FSTATUS C(2); "
                                   "DSTATUS C(2); PMESS N(10,3); ABNCOUNT N(4,0); SUPPLY L";
constexpr const char* kAbnFields = "KNAM C(20); KNONUM N(8,0); DELTAX N(10,0); DELTAY N(10,0); "
                                   "DXSCHEMA N(10,0); DYSCHEMA N(10,0); VERBRAUCH N(12,3); JAHRMENGE N(12,1)";

class DepInputModesTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        mPrefs = gNewObjPrefs;
        gNewObjPrefs.NewReqParams = 0;
        gNewObjPrefs.AutoKNam = 1;
        std::snprintf(gNewObjPrefs.KNam, sizeof gNewObjPrefs.KNam, "B1");
        ClearUndo();
    }
    void TearDown() override
    {
        kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, false);
        ClearUndo();
        DeleteOpModes();
        gNewObjPrefs = mPrefs;
        DrawWindowFixture::TearDown();
    }
    void Modes()
    {
        SetView();
        ASSERT_EQ(0, CreateOpModes());
    }
    // One mouse event at view position (x, y) straight into the current
    // mode, with Shift as given.
    static void Send(EVENT_TYPE type, int x, int y, bool shift = false)
    {
        EVENT ev = MakeEvent(type);
        ev.v.mouse.where = PNT{int32_t(gApplWin.GSSyMax - y), int32_t(x)};
        ev.v.mouse.shift = shift;
        kit::SetMouseButtonDown(MOUSE_BUTTON_PRIMARY, type != E_MOUSE_UP);
        gModes.CurMode->MouseHandler(NULL_WIN, &ev);
    }
    static void Click(int x, int y, bool shift = false)
    {
        Send(E_MOUSE_DOWN, x, y, shift);
        Send(E_MOUSE_UP, x, y, shift);
    }

    NewObjPrefs mPrefs;
};

// Two clicks make a bus from the first to the second end; with Shift the
// second end is pulled onto the horizontal, the vertical or the diagonal
// through the first, and the record keeps both ends.
TEST_F(DepInputModesTest, ABusDrawnWithShiftIsStraight)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    struct Case {
        int x, y;         // the second click, from the first at (100, 100)
        int endX, endY;   // the bus's second end
    } cases[] = {
        {300, 120, 300, 100}, // mostly across: horizontal
        {110, 290, 100, 290}, // mostly up: vertical
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        OpenNet('E', {"('B0', 500, 500, 0, '', '', False, 0, False, 0, 0, 0, 0)"}, {}, {},
                (std::string(kNodeFields) + kSecondPoint).c_str());
        ASSERT_FALSE(HasFatalFailure());
        Modes();
        SetOpMode(159);
        ASSERT_EQ(159, gModes.CurOpMode);
        auto& mode = dynamic_cast<CBusInputMode&>(*gModes.CurMode);
        Click(100, 100);
        EXPECT_EQ(1, mode.mFirstSet);
        EXPECT_EQ(1, mNetz->Obj(KNOMNGR)->Count()) << "the first click makes nothing yet";
        Send(E_MOUSE_MOVE, c.x, c.y, true);
        Click(c.x, c.y, true);
        EXPECT_EQ(0, mode.mFirstSet);
        ASSERT_EQ(2, mNetz->Obj(KNOMNGR)->Count()) << TraceText();
        auto* bus = dynamic_cast<CPwrBusObj*>(Kno(2));
        ASSERT_NE(nullptr, bus);
        EXPECT_EQ(100, bus->mPos.IntX());
        EXPECT_EQ(100, bus->mPos.IntY());
        EXPECT_EQ(c.endX, bus->mSecondPos.IntX());
        EXPECT_EQ(c.endY, bus->mSecondPos.IntY());
        SetOpMode(d_None);
        DeleteOpModes();
        mNetz->CloseNetwork();
        // The table holds the straight bus: one coordinate of both ends is
        // equal.
        const std::string same = c.endY == 100 ? "YHOCH" : "XRECHTS";
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c",
                                          "import sys\nfrom dbfread import DBF\nr=list(DBF(sys.argv[1]))[-1]\n"
                                          "print(r[sys.argv[2]]==r[sys.argv[2]+'2'], r['XRECHTS']==r['XRECHTS2'] and "
                                          "r['YHOCH']==r['YHOCH2'])",
                                          (mDir / "KTEST.DBF").string(), same},
                                         out))
            << out;
        EXPECT_EQ("True False\n", out);
    }
}

// A consumer is attached to the nearest node under the release; released
// on empty ground it makes nothing, and the table keeps its records.
TEST_F(DepInputModesTest, AConsumerIsAttachedOnlyToANodeUnderTheRelease)
{
    OpenNet('W',
            {"('K1', 0, 0, 5, '', '', 2.5, 0, False)", "('K2', 0, 0, 5, '', '', 2.5, 0, False)"}, {},
            {{"ATEST.DBF", kAbnFields, {"('K1', 1, 3000, 0, 3000, 0, 0, 0)"}}}, kKnoFields);
    ASSERT_FALSE(HasFatalFailure());
    Modes();
    Place(1, 100, 150);
    Place(2, 300, 150);
    for (int n = 1; n <= 2; ++n)
        Kno(n)->SetShown(1);
    CKyxObjArr* abns = mNetz->Obj(ABNMNGR);
    ASSERT_NE(nullptr, abns);
    ASSERT_NE(nullptr, dynamic_cast<CKDepInputMode*>(gModes.OpModes[ABNMNGR].get()));
    SetOpMode(ABNMNGR);
    ASSERT_EQ(ABNMNGR, gModes.CurOpMode) << TraceText();
    ASSERT_EQ(1, abns->Count());
    Click(200, 50);
    EXPECT_EQ(1, abns->Count()) << "empty ground";
    EXPECT_EQ(1, abns->DB()->RecCount());
    Click(302, 151);
    ASSERT_EQ(2, abns->Count());
    auto* abn = dynamic_cast<CKnoDependentObj*>(abns->GetObj(2));
    ASSERT_NE(nullptr, abn);
    EXPECT_EQ(2, abn->mKnoLink.mKnoNo);
    EXPECT_EQ(2, abns->DB()->RecCount());
}

// The defect mode moves the editor's current defect: without a table
// editor there is none, and every press is refused.
TEST_F(DepInputModesTest, TheDefectModeWithoutAnEditorRefusesEveryPress)
{
    OpenNet('W', {NodeRow("K1", 100, 100), NodeRow("K2", 300, 100)}, {PipeRow("K1", "K2")});
    ASSERT_FALSE(HasFatalFailure());
    Modes();
    COpMode& mode = *gModes.OpModes[160];
    for (const CWorldPoint& at : {CWorldPoint(200, 100), CWorldPoint(10, 10)}) {
        EXPECT_EQ(-1, mode.MouseDown(at, nullptr));
        EXPECT_EQ(nullptr, mode.mFoundObj);
        EXPECT_EQ(0, mode.MouseUp(at, nullptr));
    }
}

} // namespace
