// Node editing over a real network: the merge of two nodes read back with
// python3-dbfread and its link graph checked with python3-networkx, the
// refusals, the identifier indexes after a refused merge, the deletion
// with its attached objects and the calculation marks.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/loadprof/HouseKey.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/LocalIDIndex.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kFields =
    "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); FSTATUS C(2); DSTATUS C(2); PMESS N(10,3); "
    "ABNCOUNT N(6,0); KNICK L; SYMBOL N(4,0)";

std::string Row(const std::string& name, double x, double inflow, int abn, const char* fstatus = "",
                const char* dstatus = "", double pmess = 0)
{
    std::ostringstream s;
    s << "('" << name << "', " << x << ", 0, " << inflow << ", '" << fstatus << "', '" << dstatus << "', " << pmess
      << ", " << abn << ", False, 0)";
    return s.str();
}

std::string Pipe(const std::string& a, const std::string& b)
{
    return "('" + a + "', '" + b + "', '')";
}

class NodeEditTest : public ElementsFixture {
protected:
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
        kit::ClearScriptedAnswers();
        gBatchMode = mSavedBatch;
        gUnattendedRun = mSavedUnattended;
        gBulkUpdate = 0;
        gAssignOptions = AssignOptions{};
        ElementsFixture::TearDown();
    }

    // Nodes A, B, C, D and the given pipes; consumers on the given nodes.
    void Open(const std::vector<std::string>& pipes, const std::vector<int>& consumerNodes = {})
    {
        std::vector<std::string> consumers;
        for (int n : consumerNodes)
            consumers.push_back(std::string("('") + char('A' + n - 1) + "',)");
        std::vector<zlxtest::DbfSpec> extra;
        if (!consumers.empty())
            extra.push_back({"ATEST.DBF", "KNAM C(20)", consumers});
        OpenNet('W', {Row("A", 0, 1.5, 2), Row("B", 100, 7, 3), Row("C", 200, 0, 0), Row("D", 300, 0, 0)}, pipes,
                extra, kFields);
        if (HasFatalFailure())
            return;
        SetView();
        CKyxObjArr* abns = mNetz->Obj(ABNMNGR);
        for (size_t i = 0; abns && i < consumerNodes.size(); ++i)
            dynamic_cast<CKnoDependentObj*>(abns->GetObj(int32_t(i + 1)))->mKnoLink.mKnoNo = consumerNodes[i];
    }

    std::string Py(const char* script)
    {
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, mDir.string()}, out)) << out;
        return out;
    }

    int mSavedBatch = 0;
    int mSavedUnattended = 0;
};

// Merging B into A interactively: A takes B's name and keeps its values,
// B is named "(A)" and deleted, ABNCOUNT is summed; every pipe end and the
// consumer of B now name A, and no pipe joins A to itself.
TEST_F(NodeEditTest, MergeMovesEverythingOntoTheKeptNode)
{
    Open({Pipe("A", "C"), Pipe("B", "D"), Pipe("D", "C")}, {2});
    ASSERT_FALSE(HasFatalFailure());
    kit::PushScriptedAnswer(0); // deleting B is confirmed
    EXPECT_EQ(0, Kno(1)->Merge(Kno(2), 0));
    EXPECT_TRUE(Kno(2)->IsDeleted());
    auto* abn = dynamic_cast<CKnoDependentObj*>(mNetz->Obj(ABNMNGR)->GetObj(1));
    EXPECT_EQ(1, abn->mKnoLink.mKnoNo);
    // Both nodes are back in the identifier indexes under their new names.
    CLocalIDIndex* ids = mNetz->Obj(KNOMNGR)->LocalIDIndex();
    ASSERT_NE(nullptr, ids);
    EXPECT_EQ(1, ids->Find("B"));
    EXPECT_EQ(2, ids->Find("(A)"));
    EXPECT_EQ(0, ids->Find("A"));
    (void)mNetz->Obj(KNOMNGR)->DB()->Flush();
    (void)mNetz->Obj(LEIMNGR)->DB()->Flush();
    (void)mNetz->Obj(ABNMNGR)->DB()->Flush();

    const std::string nodes = Py(R"(
import sys, os
from dbfread import DBF
t = DBF(os.path.join(sys.argv[1], 'KTEST.DBF'), encoding='cp1252')
for r in t:
    print(r['KNAM'].strip(), int(r['ABNCOUNT']), r['ZUFLUSS'])
for r in t.deleted:
    print('deleted', r['KNAM'].strip(), int(r['ABNCOUNT']), r['ZUFLUSS'])
)");
    EXPECT_EQ("B 5 1.5\nC 0 0.0\nD 0 0.0\ndeleted (A) 2 1.5\n", nodes);

    const std::string graph = Py(R"(
import sys, os
import networkx as nx
from dbfread import DBF
d = sys.argv[1]
g = nx.MultiGraph()
for r in DBF(os.path.join(d, 'STEST.DBF'), encoding='cp1252'):
    g.add_edge(r['ANFNAM'].strip(), r['ENDNAM'].strip())
cons = [r['KNAM'].strip() for r in DBF(os.path.join(d, 'ATEST.DBF'), encoding='cp1252')]
print(sorted(g.nodes()), nx.number_of_selfloops(g), g.degree('B'), cons)
)");
    // The kept node carries B's name now: A's pipe to C and B's pipe to D
    // both end at it.
    EXPECT_EQ("['B', 'C', 'D'] 0 2 ['B']\n", graph);
}

// A merge over a table with identifiers, interactive and in bulk: each
// record keeps its own ZOLVEXID and the names go as the merge gives them,
// while every other field comes from the node whose values win (the kept
// node's interactively, the removed one's in bulk). Both records are
// rewritten in place: no internal error, and the only question is the
// deletion of the removed node, never the duplicate identifier.
TEST_F(NodeEditTest, MergeKeepsEachRecordsIdentifier)
{
    struct Case {
        int Bulk;
        const char* Expected;
    };
    const Case cases[] = {
        {0, "B ID-A 1.5 0.0 5\ndeleted (A) ID-B 1.5 0.0 2\n"},
        {1, "B ID-A 7.0 100.0 5\ndeleted (A) ID-B 7.0 100.0 3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bulk ? "bulk" : "interactive");
        if (mNetz->mIsOpen)
            mNetz->CloseNetwork();
        const std::string fields = std::string(kFields) + "; ZOLVEXID C(20)";
        auto row = [](const std::string& name, double x, double inflow, int abn, const char* id) {
            std::string r = Row(name, x, inflow, abn);
            return r.substr(0, r.size() - 1) + ", '" + id + "')";
        };
        OpenNet('W', {row("A", 0, 1.5, 2, "ID-A"), row("B", 100, 7, 3, "ID-B"), row("C", 200, 0, 0, "ID-C")},
                {Pipe("A", "C"), Pipe("B", "C")}, {}, fields.c_str());
        ASSERT_FALSE(HasFatalFailure());
        SetView();
        ASSERT_EQ(Kno(1), FindObjByZOLVEXID("ID-A"));
        gBulkUpdate = c.Bulk;
        gAssignOptions.SwitchWord = 1;
        kit::ClearScriptedAnswers();
        kit::PushScriptedAnswer(0); // deleting B is confirmed
        (void)kit::TakeQuestionLog();
        const std::string traceBefore = TraceText();
        EXPECT_EQ(0, Kno(1)->Merge(Kno(2), 0));
        gBulkUpdate = 0;
        EXPECT_TRUE(Kno(2)->IsDeleted());
        EXPECT_EQ(Kno(1), FindObjByZOLVEXID("ID-A"));
        const std::vector<std::string> asked = kit::TakeQuestionLog();
        const std::string duplicate = std::string(GetStr1(3006)).substr(0, 12);
        size_t questions = 0;
        for (const std::string& line : asked) {
            EXPECT_EQ(std::string::npos, line.find(duplicate)) << line;
            questions += line.find("Ask") != std::string::npos ? 1 : 0;
        }
        EXPECT_LE(questions, 1u);
        const std::string trace = TraceText().substr(traceBefore.size());
        EXPECT_EQ(std::string::npos, trace.find("Internal Error")) << trace;
        ASSERT_EQ(0, mNetz->Flush());
        EXPECT_EQ(c.Expected, Py(R"(
import sys, os
from dbfread import DBF
t = DBF(os.path.join(sys.argv[1], 'KTEST.DBF'), encoding='cp1252')
for r in list(t)[:1]:
    print(r['KNAM'].strip(), r['ZOLVEXID'].strip(), r['ZUFLUSS'], r['XRECHTS'], int(r['ABNCOUNT']))
for r in t.deleted:
    print('deleted', r['KNAM'].strip(), r['ZOLVEXID'].strip(), r['ZUFLUSS'], r['XRECHTS'], int(r['ABNCOUNT']))
)"));
    }
}

// A pipe between the nodes refuses the merge with text 1405 and leaves both
// nodes, their names and their identifier entries as they were.
TEST_F(NodeEditTest, MergeRefusalsKeepBothNodes)
{
    Open({Pipe("A", "B"), Pipe("A", "C"), Pipe("B", "C")});
    ASSERT_FALSE(HasFatalFailure());
    CKyxObjArr* knos = mNetz->Obj(KNOMNGR);
    const size_t indexed = knos->LocalIDIndex() ? knos->LocalIDIndex()->Count() : 0;
    EXPECT_EQ(-1, Kno(1)->Merge(Kno(2), 1));
    EXPECT_FALSE(Kno(2)->IsDeleted());
    if (CLocalIDIndex* ids = knos->LocalIDIndex()) {
        EXPECT_EQ(1, ids->Find("A"));
        EXPECT_EQ(2, ids->Find("B"));
    }
    char name[256] = {};
    EXPECT_STREQ("B", TrimBlanks(Kno(2)->GetName(name)));
    EXPECT_EQ(indexed, knos->LocalIDIndex() ? knos->LocalIDIndex()->Count() : 0);
}

// In bulk mode with the switch word 0, two links to one far node refuse
// with 2656; another switch word merges them.
TEST_F(NodeEditTest, BulkMergeRefusesTwoLinksToTheSameNode)
{
    Open({Pipe("A", "C"), Pipe("B", "C")});
    ASSERT_FALSE(HasFatalFailure());
    gBulkUpdate = 1;
    gAssignOptions.SwitchWord = 0;
    EXPECT_EQ(-1, Kno(1)->Merge(Kno(2), 1));
    EXPECT_FALSE(Kno(2)->IsDeleted());
    // Another switch word skips the thorough test.
    gAssignOptions.SwitchWord = 1;
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(0, Kno(1)->Merge(Kno(2), 1));
    EXPECT_TRUE(Kno(2)->IsDeleted());
}

// Deleting a node deletes its pipes and consumers, each confirmed; a kept
// one stops the deletion with -1 and what went before stays deleted.
TEST_F(NodeEditTest, DeleteTakesItsAttachedObjectsOrStops)
{
    Open({Pipe("A", "C"), Pipe("C", "D"), Pipe("A", "B")}, {3});
    ASSERT_FALSE(HasFatalFailure());
    CKyxObjArr* pipes = mNetz->Obj(LEIMNGR);
    EXPECT_EQ(3, Kno(3)->CountConnectedObjs(0, 1, 0, 0, 1, 1, 1, 0, 0, 0));
    kit::PushScriptedAnswer(0); // first pipe: delete
    kit::PushScriptedAnswer(1); // second pipe: keep
    EXPECT_EQ(-1, Kno(3)->Delete());
    EXPECT_TRUE(pipes->GetObj(1)->IsDeleted());
    EXPECT_FALSE(pipes->GetObj(2)->IsDeleted());
    EXPECT_FALSE(Kno(3)->IsDeleted());
    EXPECT_FALSE(mNetz->Obj(ABNMNGR)->GetObj(1)->IsDeleted());
    EXPECT_NE(std::string::npos, TraceText().find("kept after 1 of 3 attached objects were deleted"));

    kit::PushScriptedAnswer(0); // second pipe
    kit::PushScriptedAnswer(0); // consumer
    kit::PushScriptedAnswer(0); // the node itself, if asked
    EXPECT_EQ(0, Kno(3)->Delete());
    EXPECT_TRUE(pipes->GetObj(2)->IsDeleted());
    EXPECT_TRUE(mNetz->Obj(ABNMNGR)->GetObj(1)->IsDeleted());
    EXPECT_TRUE(Kno(3)->IsDeleted());
    EXPECT_FALSE(pipes->GetObj(3)->IsDeleted());
}

// Renaming writes the new name and every reference that carries it again:
// the pipe ends and the consumer name the node by its new name.
TEST_F(NodeEditTest, RenameRewritesTheReferences)
{
    Open({Pipe("A", "C")}, {1});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0, Kno(1)->Rename("Z"));
    (void)mNetz->Flush();
    const std::string out = Py(R"(
import sys, os
from dbfread import DBF
d = sys.argv[1]
print([r['KNAM'].strip() for r in DBF(os.path.join(d, 'KTEST.DBF'))],
      [(r['ANFNAM'].strip(), r['ENDNAM'].strip()) for r in DBF(os.path.join(d, 'STEST.DBF'))],
      [r['KNAM'].strip() for r in DBF(os.path.join(d, 'ATEST.DBF'))])
)");
    EXPECT_EQ("['Z', 'B', 'C', 'D'] [('Z', 'C')] ['Z']\n", out);
}

// The calculation marks are written into the record and the state word.
TEST_F(NodeEditTest, SetNodeModeWritesTheMarks)
{
    Open({});
    ASSERT_FALSE(HasFatalFailure());
    Kno(1)->SetNodeMode(1, 1, 1);
    Kno(2)->SetNodeMode(1, 1, 0);
    Kno(3)->ClearNodeMode(1);
    EXPECT_TRUE(Kno(1)->HasState(KNOSTATE_FLOWUNKNOWN));
    EXPECT_TRUE(Kno(1)->HasState(KNOSTATE_PRESSFIXED));
    EXPECT_FALSE(Kno(2)->HasState(KNOSTATE_PRESSFIXED));
    EXPECT_FALSE(Kno(1)->HasState(KNOSTATE_INFLOW));
    (void)mNetz->Obj(KNOMNGR)->DB()->Flush();
    const std::string out = Py(R"(
import sys, os
from dbfread import DBF
for r in DBF(os.path.join(sys.argv[1], 'KTEST.DBF'), encoding='cp1252'):
    print(repr(r['FSTATUS']), repr(r['DSTATUS']), r['ZUFLUSS'], r['PMESS'])
)");
    EXPECT_EQ("'?' '!' 0.0 0.0\n'?' '' 0.0 0.0\n'' '' 0.0 0.0\n'' '' 0.0 0.0\n", out);
}

// Dragging the flag box ten flag units to the right adds 10 to FLAGOFFX
// and leaves the node's position alone; a drag elsewhere moves the node.
TEST_F(NodeEditTest, FlagBoxDragMovesOnlyTheBox)
{
    const char* fields =
        "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); SYMBOL N(4,0); FLAGOFFX N(6,0); FLAGOFFY N(6,0)";
    OpenNet('W', {"('A', 100, 200, 11, 5, 3)", "('B', 400, 200, 0, 0, 0)"}, {}, {}, fields);
    ASSERT_FALSE(HasFatalFailure());
    SetView();
    Place(1, 1000, 1000);
    Place(2, 3000, 1000);
    ASSERT_EQ(5, Kno(1)->mFlagOffX);
    float r[4] = {};
    ASSERT_NE(nullptr, Kno(1)->FlagRect(r));
    const CWorldPoint grab((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
    const CWorldPoint node = *Kno(1)->Pos();
    Kno(1)->BeginMove(grab);
    EXPECT_EQ(1, gFlagDragKno);
    CWorldPoint shown;
    Kno(1)->DragMove(&shown, CWorldPoint(grab.x + 10, grab.y), 1);
    CWorldPoint moved;
    Kno(1)->EndMove(&moved);
    EXPECT_EQ(0, gFlagDragKno);
    EXPECT_EQ(15, Kno(1)->mFlagOffX);
    EXPECT_EQ(3, Kno(1)->mFlagOffY);
    EXPECT_EQ(node.x, Kno(1)->Pos()->x);

    // The node B: no flag box, the whole node moves.
    const CWorldPoint at = *Kno(2)->Pos();
    Kno(2)->BeginMove(at);
    EXPECT_EQ(0, gFlagDragKno);
    Kno(2)->DragMove(&shown, CWorldPoint(at.x + 50, at.y), 1);
    Kno(2)->EndMove(&moved);
    EXPECT_EQ(at.x + 50, Kno(2)->Pos()->x);
    (void)mNetz->Obj(KNOMNGR)->DB()->Flush();

    const std::string out = Py(R"(
import sys, os
from dbfread import DBF
for r in DBF(os.path.join(sys.argv[1], 'KTEST.DBF'), encoding='cp1252'):
    print(r['KNAM'].strip(), int(r['FLAGOFFX']), int(r['FLAGOFFY']), r['XRECHTS'], r['YHOCH'])
)");
    std::istringstream lines(out);
    std::string a;
    std::string b;
    std::getline(lines, a);
    std::getline(lines, b);
    EXPECT_EQ("A 15 3 100.0 200.0", a);
    EXPECT_EQ(0u, b.rfind("B 0 0 ", 0)) << b;
    EXPECT_EQ(std::string::npos, b.find(" 400.0 ")) << b; // B's XRECHTS moved
}

// While A's flag box is dragged the rubber outline is the box moved by the
// offset, not the node. A drag onto B's position whose question is
// cancelled leaves A and its flag box where they were; B dragged onto A
// and cancelled stays too; the records keep their values.
TEST_F(NodeEditTest, FlagBoxRubberAndCancelledTargetQuestion)
{
    const char* fields =
        "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); SYMBOL N(4,0); FLAGOFFX N(6,0); FLAGOFFY N(6,0)";
    OpenNet('W', {"('A', 100, 200, 11, 5, 3)", "('B', 300, 200, 0, 0, 0)"}, {}, {}, fields);
    ASSERT_FALSE(HasFatalFailure());
    SetView();
    Place(1, 1000, 1000);
    Place(2, 3000, 1000);
    float r[4] = {};
    ASSERT_NE(nullptr, Kno(1)->FlagRect(r));
    const CWorldPoint grab((r[0] + r[2]) / 2, (r[1] + r[3]) / 2);
    const CWorldPoint node = *Kno(1)->Pos();

    Kno(1)->BeginMove(grab);
    ASSERT_EQ(1, gFlagDragKno);
    (void)TakeDrawRecord();
    CWorldPoint shown;
    Kno(1)->DragMove(&shown, CWorldPoint(grab.x + 2000, grab.y), 0);
    const auto rec = TakeDrawRecord();
    char box[128] = {};
    std::snprintf(box, sizeof box, "DrawRubberRect %d %d %d %d 9 0", DevInt(r[0] + shown.x), DevInt(r[1] + shown.y),
                  DevInt(r[2] + shown.x), DevInt(r[3] + shown.y));
    int rubbers = 0;
    for (const std::string& line : rec)
        rubbers += line.rfind("DrawRubberRect", 0) == 0 ? 1 : 0;
    EXPECT_EQ(1, rubbers);
    EXPECT_NE(std::find(rec.begin(), rec.end(), std::string(box)), rec.end()) << box;

    kit::PushScriptedAnswer(0); // the position is taken by B: cancel
    CWorldPoint moved(1, 1);
    Kno(1)->EndMove(&moved);
    EXPECT_EQ(0, gFlagDragKno);
    EXPECT_EQ(0, moved.x);
    EXPECT_EQ(5, Kno(1)->mFlagOffX);
    EXPECT_EQ(3, Kno(1)->mFlagOffY);
    EXPECT_EQ(node.x, Kno(1)->Pos()->x);

    // B has no flag box: dragged onto A, the whole node would move.
    const CWorldPoint at = *Kno(2)->Pos();
    Kno(2)->BeginMove(at);
    ASSERT_EQ(0, gFlagDragKno);
    Kno(2)->DragMove(&shown, node, 1);
    kit::PushScriptedAnswer(0);
    Kno(2)->EndMove(&moved);
    EXPECT_EQ(0, moved.x);
    EXPECT_EQ(at.x, Kno(2)->Pos()->x);
    EXPECT_EQ(at.y, Kno(2)->Pos()->y);
    (void)mNetz->Obj(KNOMNGR)->DB()->Flush();

    const std::string out = Py(R"(
import sys, os
from dbfread import DBF
for r in DBF(os.path.join(sys.argv[1], 'KTEST.DBF'), encoding='cp1252'):
    print(r['KNAM'].strip(), int(r['FLAGOFFX']), int(r['FLAGOFFY']), r['XRECHTS'], r['YHOCH'])
)");
    EXPECT_EQ("A 5 3 100.0 200.0\nB 0 0 300.0 200.0\n", out);
}

// A merge also re-attaches the houses, meters, drain areas and labels of
// the removed node to the kept one (number and name); those of other
// nodes stay as they were.
TEST_F(NodeEditTest, MergeReattachesHousesMetersDrainAreasAndLabels)
{
    Open({Pipe("A", "C"), Pipe("B", "D")});
    ASSERT_FALSE(HasFatalFailure());
    mNetz->CloseNetwork();
    zlxtest::WriteDbfTables(mDir, {
                                      {"HTEST.DBF", "KNOTENNAME C(20); KNONUM N(8,0)", {"('B', 2)", "('C', 3)"}},
                                      {"MTEST.CON", "KNAM C(20); KNONUM N(8,0)", {"('B', 2)", "('D', 4)"}},
                                      {"1TEST.DBF", "KNOTEN C(20); KNOTENNO N(8,0)", {"('B', 2)", "('C', 3)"}},
                                  });
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    LinkPipes();
    SetView();
    ASSERT_NE(nullptr, mNetz->Obj(HAUMNGR));
    ASSERT_EQ(2, mNetz->Obj(HAUMNGR)->Count());
    ASSERT_NE(nullptr, mNetz->Obj(METERMNGR));
    ASSERT_EQ(2, mNetz->Obj(METERMNGR)->Count());
    ASSERT_NE(nullptr, mNetz->Obj(FLAMNGR));
    ASSERT_EQ(2, mNetz->Obj(FLAMNGR)->Count());
    // A label naming B and one naming C.
    CKyxObjArr* lbls = mNetz->Obj(LBLMNGR);
    ASSERT_NE(nullptr, lbls);
    CLblObj* labels[2] = {};
    for (int i = 0; i < 2; ++i) {
        labels[i] = dynamic_cast<CLblObj*>(lbls->AddObj(MakeElement(1018, lbls)));
        ASSERT_NE(nullptr, labels[i]);
        labels[i]->mLink.SetObj(Kno(2 + i));
    }
    kit::PushScriptedAnswer(0); // deleting B is confirmed
    ASSERT_EQ(0, Kno(1)->Merge(Kno(2), 0));
    EXPECT_EQ(Kno(1), labels[0]->mLink.Obj());
    EXPECT_EQ(Kno(3), labels[1]->mLink.Obj());
    ASSERT_EQ(0, mNetz->Flush());

    const std::string out = Py(R"(
import sys, os
from dbfread import DBF
d = sys.argv[1]
for f, name, no in (('HTEST.DBF', 'KNOTENNAME', 'KNONUM'), ('MTEST.CON', 'KNAM', 'KNONUM'),
                    ('1TEST.DBF', 'KNOTEN', 'KNOTENNO')):
    print(f, [(r[name].strip(), int(r[no])) for r in DBF(os.path.join(d, f), encoding='cp1252')])
)");
    EXPECT_EQ("HTEST.DBF [('B', 1), ('C', 3)]\n"
              "MTEST.CON [('B', 1), ('D', 4)]\n"
              "1TEST.DBF [('B', 1), ('C', 3)]\n",
              out);
}

} // namespace
