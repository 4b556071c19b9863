// Dropping objects onto other objects over a real network: a meter on a
// pipe goes to a free end node, a tank on a pump names itself, a node on a
// node with Ctrl keeps the dropped node, a hydrant on its own pipe is no
// drop, and labels dropped together on a valve are asked about once; the
// changed records are read back by python3-dbfread.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/elements/KyxDrop.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kDepFields = "KNAM C(20); KNONUM N(8,0); DELTAX N(10,0); DELTAY N(10,0); BNAM C(20)";
constexpr const char* kPumpFields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); BEHNAM C(20); BEHNR N(8,0)";
constexpr const char* kValveFields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); ZOLVEXID C(20)";
constexpr const char* kMeterFields = "KNAM C(20); KNONUM N(8,0); XRECHTS N(12,3); YHOCH N(12,3); HAUSINDEX N(8,0); "
                                     "PIPENO N(8,0); CLIENTTYP N(4,0); CLIENTID C(40); HAUSNUM C(10); HAUSNOZUS C(4); "
                                     "STRANUM C(10); HAUSID C(40)";
constexpr const char* kHauFields = "KNOTENNAME C(20); KNONUM N(8,0); XRECHTS N(12,3); YHOCH N(12,3); "
                                   "HAUSNUM C(10); HAUSNOZUS C(4); STRANUM C(10); HAUSID C(40)";
constexpr const char* kAreaFields = "X1 N(12,3); Y1 N(12,3); X2 N(12,3); Y2 N(12,3); KNOTEN C(20); KNOTENNO N(8,0); "
                                    "KNOTEN2 C(20); KNOTEN2NO N(8,0)";
constexpr const char* kMessFields = "XRECHTS N(12,3); YHOCH N(12,3); CLIENTID C(40); CLIENTTYP N(4,0); CLIENTNO N(8,0)";
constexpr const char* kKksFields = "XRECHTS N(12,3); YHOCH N(12,3); ZOLVEXID C(20)";
constexpr const char* kHydrantFields =
    "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0); DRAWDIR C(1); SCHIEBNO C(20); XRECHTS N(12,3); YHOCH N(12,3)";
constexpr const char* kLabelFields = "TEXT C(40); XRECHTS N(12,3); YHOCH N(12,3); CLIENT2ID C(40); "
                                     "CLIENT2TYP N(4,0); CLIENT2NO N(8,0)";

class DropTest : public ElementsFixture {
protected:
    // The questions are answered from the script, as a user would.
    void SetUp() override
    {
        ElementsFixture::SetUp();
        kit::ClearScriptedAnswers();
        mSavedBatch = gBatchMode;
        mSavedUnattended = gUnattendedRun;
        gBatchMode = 0;
        gUnattendedRun = 0;
    }
    void TearDown() override
    {
        gBatchMode = mSavedBatch;
        gUnattendedRun = mSavedUnattended;
        kit::ClearScriptedAnswers();
        (void)kit::TakeQuestionLog();
        gModes.OpModes[d_None].reset();
        gModes.CurOpMode = d_None;
        ElementsFixture::TearDown();
    }

    // K1 (0, 0) - K2 (1000, 0) - K3 (2000, 0), a tank at K2, an unnamed
    // tank at K3, K4 and K5 unconnected, a pump K3-K4, a valve K2-K3, a
    // meter, a hydrant on the first pipe and three labels.
    void Open()
    {
        OpenNet('W',
                {NodeRow("K1", 0, 0), NodeRow("K2", 1000, 0), NodeRow("K3", 2000, 0), NodeRow("K4", 3000, 0),
                 NodeRow("K5", 4000, 0)},
                {PipeRow("K1", "K2"), PipeRow("K2", "K3")},
                {{"BTEST.DBF", kDepFields, {"('K2', 2, 0, 0, 'T1')", "('K3', 3, 0, 0, '')"}},
                 {"PTEST.DBF", kPumpFields, {"('K3', 'K4', 3, 4, '', 0)"}},
                 {"VTEST.DBF", kValveFields, {"('K2', 'K3', 2, 3, 'V-ONE')"}},
                 {"MTEST.CON", kMeterFields, {"('', 0, 500.0, 50.0, 0, 0, 0, '', '', '', '', '')"}},
                 {"DTEST.HYD", kHydrantFields, {"(2, 1, 1, '', 'H', 500.0, 0.0)"}},
                 {"XTEST.LBL", kLabelFields,
                  {"('A', 10.0, 10.0, '', 0, 0)", "('B', 20.0, 10.0, '', 0, 0)", "('C', 30.0, 10.0, '', 0, 0)"}},
                 {"HTEST.DBF", kHauFields, {"('K2', 2, 1000.0, 50.0, '12', 'a', 'S1', 'H-1')"}},
                 {"1TEST.DBF", kAreaFields, {"(0.0, 0.0, 10.0, 10.0, '', 0, '', 0)"}},
                 {"MTEST.TYP", kMessFields, {"(700.0, 20.0, '', 0, 0)"}},
                 {"STEST.KKS", kKksFields, {"(800.0, 20.0, 'KKS-7')"}}});
        if (HasFatalFailure())
            return;
        SetView();
        for (int n = 1; n <= 5; ++n)
            Place(n, 100.0 * n, 100);
        gModes.OpModes[d_None] = std::make_unique<COpMode>(0, 0, 0, 0, 0, 0, 0, 0);
        gModes.CurOpMode = d_None;
    }

    CKyxDrawObj* Obj(uint16_t mngr, int n) { return dynamic_cast<CKyxDrawObj*>(mNetz->Obj(mngr)->GetObj(n)); }

    // The columns of every record of a table, as dbfread reads them.
    std::string Table(const char* file, const char* columns)
    {
        (void)mNetz->Flush();
        const char* script = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1], encoding='cp1252'):
    print(' '.join(str(r[c]).strip() for c in sys.argv[2].split()))
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (mDir / file).string(), columns}, out))
            << out;
        return out;
    }

    int mSavedBatch = 0;
    int mSavedUnattended = 0;
};

TEST_F(DropTest, MeterOnPipeTakesTheFreeNodeNearestToThePoint)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    auto* pipe = dynamic_cast<CStrObj*>(Obj(LEIMNGR, 1));
    ASSERT_NE(nullptr, pipe);
    const CWorldPoint a = *pipe->StartPos();
    const CWorldPoint b = *pipe->EndPos();
    const CWorldPoint at(a.x + 0.7 * (b.x - a.x), a.y + 0.7 * (b.y - a.y));
    CKyxDrawObj* meter = Obj(METERMNGR, 1);
    int quiet = 0;
    ASSERT_EQ(1, DropOnto(meter, pipe, at, 1, &quiet));
    EXPECT_EQ(0, quiet);
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(pipe, DropObject(meter, pipe, at, 0));
    // The end node K2 carries a tank: the meter goes to the start node K1.
    EXPECT_EQ("K1 1 1 2\n", Table("MTEST.CON", "KNAM KNONUM PIPENO CLIENTTYP"));
}

TEST_F(DropTest, TankOnPumpIsNamedAndCancelChangesNothing)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    CKyxDrawObj* tank = Obj(BEHMNGR, 2);
    CKyxDrawObj* pump = Obj(PUMMNGR, 1);
    const CWorldPoint at(0, 0);
    kit::PushScriptedAnswer(1); // Cancel of the tank's own question
    (void)DropObject(tank, pump, at, 0);
    EXPECT_EQ("K2 T1\nK3 \n", Table("BTEST.DBF", "KNAM BNAM"));
    EXPECT_EQ(" 0\n", Table("PTEST.DBF", "BEHNAM BEHNR"));

    kit::PushScriptedAnswer(0);
    EXPECT_EQ(pump, DropObject(tank, pump, at, 0));
    EXPECT_EQ("K2 T1\nK3 BEH_2\n", Table("BTEST.DBF", "KNAM BNAM"));
    EXPECT_EQ("BEH_2 2\n", Table("PTEST.DBF", "BEHNAM BEHNR"));
    const auto asked = kit::TakeQuestionLog();
    EXPECT_EQ(2, std::count_if(asked.begin(), asked.end(),
                               [](const std::string& l) { return l.find("zugeordnet") != std::string::npos; }));
}

TEST_F(DropTest, AssignmentsReadBackRight)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    const CWorldPoint at(0, 0);
    CKyxDrawObj* valve = Obj(VENMNGR, 1);

    kit::PushScriptedAnswer(0); // the meter's own question
    EXPECT_EQ(Obj(HAUMNGR, 1), DropObject(Obj(METERMNGR, 1), Obj(HAUMNGR, 1), at, 0));
    // The house key is rebuilt from the copied street, number and suffix.
    EXPECT_EQ("K2 2 1 S1 12 a S1|12A\n", Table("MTEST.CON", "KNAM KNONUM HAUSINDEX STRANUM HAUSNUM HAUSNOZUS HAUSID"));

    // With Shift the area takes the node as its second one.
    gModes.OpModes[d_None]->mDragShift = 1;
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(Obj(KNOMNGR, 3), DropObject(Obj(FLAMNGR, 1), Obj(KNOMNGR, 3), at, 0));
    EXPECT_EQ(" 0 K3 3\n", Table("1TEST.DBF", "KNOTEN KNOTENNO KNOTEN2 KNOTEN2NO"));

    kit::PushScriptedAnswer(0);
    EXPECT_EQ(valve, DropObject(Obj(MEASUREPOINTSMNGR, 1), valve, at, 0));
    EXPECT_EQ("V-ONE 4 1\n", Table("MTEST.TYP", "CLIENTID CLIENTTYP CLIENTNO"));

    // A pipe table without the KKS columns names each missing one.
    (void)kit::TakeQuestionLog();
    int quiet = 0;
    EXPECT_EQ(1, DropOnto(Obj(KKSENGINEMNGR, 1), Obj(LEIMNGR, 1), at, 1, &quiet));
    const auto noted = kit::TakeQuestionLog();
    for (const char* column : {"KKSNAME", "KKSNO "}) {
        EXPECT_EQ(1, std::count_if(noted.begin(), noted.end(), [&](const std::string& l) {
                      return l.find(std::string("Das Feld ") + column) != std::string::npos;
                  })) << column;
    }
}

TEST_F(DropTest, NodeOnNodeWithCtrlKeepsTheDroppedNode)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    const CWorldPoint at(0, 0);
    gModes.OpModes[d_None]->mDragCtrl = 1;
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(Obj(KNOMNGR, 5), DropObject(Obj(KNOMNGR, 4), Obj(KNOMNGR, 5), at, 0));
    EXPECT_FALSE(Obj(KNOMNGR, 4)->IsDeleted());
    EXPECT_TRUE(Obj(KNOMNGR, 5)->IsDeleted());
}

TEST_F(DropTest, TestModeAnswersByThePair)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    CKyxDrawObj* hydrant = Obj(HYDMNGR, 1);
    auto* dep = dynamic_cast<CVirtStrDepObj*>(hydrant);
    ASSERT_NE(nullptr, dep);
    ASSERT_EQ(Obj(LEIMNGR, 1), dep->Lei());
    (void)kit::TakeQuestionLog(); // the notes of opening the network
    const CWorldPoint at(0, 0);
    struct Case {
        CKyxDrawObj *object, *target;
        int test;
    };
    for (const Case& c : {Case{hydrant, Obj(LEIMNGR, 1), 0}, Case{hydrant, Obj(LEIMNGR, 2), 1},
                          Case{Obj(METERMNGR, 1), Obj(KNOMNGR, 2), 0}, Case{Obj(METERMNGR, 1), Obj(KNOMNGR, 1), 1},
                          Case{Obj(BEHMNGR, 1), Obj(VENMNGR, 1), 0}, Case{Obj(LBLMNGR, 1), Obj(VENMNGR, 1), 1},
                          Case{Obj(LBLMNGR, 1), Obj(LBLMNGR, 1), 0}}) {
        SCOPED_TRACE(std::string(c.object->TypeName()) + " onto " + c.target->TypeName());
        int quiet = 0;
        EXPECT_EQ(c.test, DropOnto(c.object, c.target, at, 1, &quiet));
    }
    for (const std::string& line : kit::TakeQuestionLog())
        ADD_FAILURE() << line;
}

TEST_F(DropTest, LabelsDroppedTogetherAreAskedOnceAndAllAssigned)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    for (int n = 1; n <= 3; ++n)
        Obj(LBLMNGR, n)->Select();
    SetIsSelect(100);
    CKyxDrawObj* valve = Obj(VENMNGR, 1);
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(valve, DropSelection(CWorldPoint(0, 0), valve, 0));
    const auto asked = kit::TakeQuestionLog();
    const auto once = std::count_if(asked.begin(), asked.end(), [](const std::string& l) {
        return l.find("3 markierte Objekte") != std::string::npos;
    });
    EXPECT_EQ(1, once);
    // One question for the three: no question per label.
    EXPECT_EQ(1, std::count_if(asked.begin(), asked.end(),
                               [](const std::string& l) { return l.find("ablegen") != std::string::npos; }));
    EXPECT_EQ("V-ONE 4 1\nV-ONE 4 1\nV-ONE 4 1\n", Table("XTEST.LBL", "CLIENT2ID CLIENT2TYP CLIENT2NO"));
}

TEST_F(DropTest, MultipleDropStopsAtTheFirstMismatchKeepingEarlierDrops)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    Obj(LBLMNGR, 1)->Select();
    Obj(LBLMNGR, 2)->Select();
    Obj(METERMNGR, 1)->Select();
    SetIsSelect(100);
    CKyxDrawObj* valve = Obj(VENMNGR, 1);
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(nullptr, DropSelection(CWorldPoint(0, 0), valve, 0));
    EXPECT_EQ("V-ONE 4 1\nV-ONE 4 1\n 0 0\n", Table("XTEST.LBL", "CLIENT2ID CLIENT2TYP CLIENT2NO"));
    EXPECT_EQ(" 0 0\n", Table("MTEST.CON", "KNAM KNONUM PIPENO"));
}

} // namespace
