// Version-6 networks opened with the option 6To7: chains of pipes joined at
// bend nodes become one pipe with curve points, their pipe valves move onto
// it, parallel pipes get their two curve points; hand-made old networks
// (python3-dbf), results read back by python3-dbfread after closing.
#include "tests/netfiles/MigrateFixture.h"

#include "SOURCE/netfiles/Bends6To7.h"
#include "SOURCE/netmodel/KnoConList.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr const char* kPipeFields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); TYP C(10); "
                                    "DM N(8,1); RAU N(8,3); ZETA N(8,3); MATERIAL C(10); ROHRTYP C(10); "
                                    "RORL N(10,2); PARALLEL N(2,0)";
constexpr const char* kValveFields = "ANFNAM C(20); ENDNAM C(20); PARALLEL N(2,0); SNUM N(8,0); OFFSET N(8,2); "
                                     "TYP N(4,0); SCHIEBNO C(20); XRECHTS N(12,3); YHOCH N(12,3)";
constexpr const char* kKniFields = "ANFNAM C(20); ENDNAM C(20); PARALLEL N(2,0); SNUM N(8,0); KNICKNO N(4,0); "
                                   "XRECHTS N(12,3); YHOCH N(12,3)";
constexpr const char* kKniFile = "YTEST.DBF";
constexpr const char* kValveFile = "DTEST.DBF";

using Rows_t = std::vector<std::string>;

class Bends6To7Test : public MigrateFixture {
protected:
    struct Node {
        std::string name;
        double x, y;
        bool bend;
    };
    struct Pipe {
        int from, to;
        std::string rohrtyp;
        double rorl;
        int parallel = 0;
    };

    // Writes and opens a version-6 network: the nodes (numbered from 1 in
    // their order), the pipes between them and the pipe valves (their own
    // table, rows in kValveFields' order).
    void OpenOld(const std::vector<Node>& nodes, const std::vector<Pipe>& pipes, const Rows_t& valves,
                 int answer = 0)
    {
        MakeMasters('W', {{KNIMNGR, kKniFields}, {HYSMNGR, kValveFields}});
        Rows_t nodeRows;
        for (const Node& n : nodes)
            nodeRows.push_back(NodeRow(n.name, n.x, n.y, 0, "", "", n.bend, 0));
        Rows_t pipeRows;
        for (const Pipe& p : pipes)
            pipeRows.push_back("('" + nodes[size_t(p.from - 1)].name + "', '" + nodes[size_t(p.to - 1)].name + "', " +
                               std::to_string(p.from) + ", " + std::to_string(p.to) + ", '', 150.0, 0.1, 0.0, 'ST', '" +
                               p.rohrtyp + "', " + std::to_string(p.rorl) + ", " + std::to_string(p.parallel) + ")");
        SixTo7();
        kit::PushScriptedAnswer(answer);
        OpenNet('W', nodeRows, {}, {{"STEST.DBF", kPipeFields, pipeRows}, {kValveFile, kValveFields, valves}});
    }

};

// A chain N1 - B1 - B2 - N2 whose middle bend B2 comes first: the walk
// goes from B2 to N1 and then to N2, the three pipes and both bend nodes
// are deleted, one pipe N1 - N2 with the summed length and the chain's
// pipe data carries the curve points B1 (1) and B2 (2), and each pipe
// valve sits where it stood along the route: OFFSET = length before its
// pipe / total * 100 + its pipe's length / total * its old offset, taken
// from the other end where its pipe ran against the new one.
TEST_F(Bends6To7Test, ChainBecomesOnePipeWithItsValves)
{
    OpenOld({{"B2", 200, 0, true}, {"N1", 0, 0, false}, {"B1", 100, 0, true}, {"N2", 300, 0, false}},
            {{3, 1, "R1", 100}, {2, 3, "R1", 100}, {1, 4, "R1", 100}},
            {"('B1', 'B2', 0, 1, 50.0, 3, 'S1', 0.0, 0.0)", "('N1', 'B1', 0, 2, 20.0, 3, 'S2', 0.0, 0.0)",
             "('B2', 'N2', 0, 3, 10.0, 3, 'S3', 0.0, 0.0)"});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_NE(std::string::npos, Trace().find("Migration step Migrate6To7Bends: 1"));
    CKyxObjArr* pipes = mNetz->Obj(LEIMNGR);
    ASSERT_EQ(4, pipes->Count());
    auto* merged = dynamic_cast<CLeiObj*>(pipes->GetObj(4));
    ASSERT_NE(nullptr, merged);
    EXPECT_EQ(2, merged->CountKnis());
    mNetz->CloseNetwork();
    EXPECT_EQ(Rows("STEST.DBF", "deleted"), (Rows_t{"1", "1", "1", "0"}));
    // dbfread gives the live records only.
    EXPECT_EQ(Rows("STEST.DBF", "ANFNAM,ENDNAM,RORL,DM,ROHRTYP,MATERIAL"), (Rows_t{"N1 N2 300.0 150.0 R1 ST"}));
    EXPECT_EQ(Rows("KTEST.DBF", "deleted"), (Rows_t{"1", "0", "1", "0"}));
    EXPECT_EQ(Rows(kKniFile, "ANFNAM,ENDNAM,SNUM,KNICKNO,XRECHTS,YHOCH"),
              (Rows_t{"N1 N2 4 1 100.0 0.0", "N1 N2 4 2 200.0 0.0"}));
    // The old valve records went with their pipes.
    EXPECT_EQ(Rows(kValveFile, "deleted"), (Rows_t{"1", "1", "1", "0", "0", "0"}));
    EXPECT_EQ(Rows(kValveFile, "ANFNAM,ENDNAM,SNUM,OFFSET,TYP,SCHIEBNO"),
              (Rows_t{"N1 N2 4 50.0 3 S1", "N1 N2 4 6.67 3 S2", "N1 N2 4 70.0 3 S3"}));
}

// A bend node whose pipes differ in ROHRTYP stops both chains that reach
// it: it stays a node with KNICK false and symbol 8, each side becomes its
// own pipe, and message 2332 says so. A ring back to the chain's end stops
// at that end: its last bend stays a node, the pipe from it remains; no
// pipe is lost.
TEST_F(Bends6To7Test, ChainsStopAtBendsThatCannotBeConverted)
{
    struct Case {
        const char* name;
        std::vector<Node> nodes;
        std::vector<Pipe> pipes;
        Rows_t pipeRows;   // ANFNAM ENDNAM of the live pipes
        Rows_t nodeRows;   // KNAM KNICK SYMBOL of the live nodes
        Rows_t kniRows;    // KNAM ENDNAM KNICKNO
    };
    const std::vector<Case> cases = {
        {"ROHRTYP",
         {{"N1", 0, 0, false}, {"B1", 100, 0, true}, {"B2", 200, 0, true}, {"B3", 300, 0, true}, {"N2", 400, 0, false}},
         {{1, 2, "A", 100}, {2, 3, "A", 100}, {3, 4, "X", 100}, {4, 5, "X", 100}},
         {"N1 B2", "B2 N2"},
         {"N1 False 0", "B2 False 8", "N2 False 0"},
         {"N1 B2 1", "B2 N2 1"}},
        {"ring",
         {{"N", 0, 0, false}, {"A", 100, 0, true}, {"B", 100, 100, true}},
         {{1, 2, "A", 100}, {2, 3, "A", 100}, {3, 1, "A", 141}},
         {"B N", "N B"},
         {"N False 0", "B False 8"},
         {"N B 1"}},
        // A ring of bend nodes only: its first bend stays a node, so that
        // the chain from the next one has an end.
        {"bend ring",
         {{"A", 0, 0, true}, {"B", 100, 0, true}, {"C", 50, 100, true}},
         {{1, 2, "A", 100}, {2, 3, "A", 112}, {3, 1, "A", 112}},
         {"C A", "A C"},
         {"A False 8", "C False 8"},
         {"A C 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(mDir);
        fs::create_directories(mDir);
        kit::TakeQuestionLog();
        const size_t from = Trace().size();
        OpenOld(c.nodes, c.pipes, {});
        ASSERT_FALSE(HasFatalFailure());
        const std::string questions = [] {
            std::string all;
            for (const std::string& l : kit::TakeQuestionLog())
                all += l + "\n";
            return all;
        }();
        mNetz->CloseNetwork();
        const std::string trace = Trace().substr(from);
        EXPECT_NE(std::string::npos, trace.find("Migration step Migrate6To7Bends: 1"));
        EXPECT_NE(std::string::npos, (trace + questions).find("Einige Knickknoten")) << questions;
        // dbfread gives the live records only.
        EXPECT_EQ(Rows("STEST.DBF", "ANFNAM,ENDNAM"), c.pipeRows);
        EXPECT_EQ(Rows("KTEST.DBF", "KNAM,KNICK,SYMBOL"), c.nodeRows);
        EXPECT_EQ(Rows(kKniFile, "ANFNAM,ENDNAM,KNICKNO"), c.kniRows);
        // No pipe valves on the chains: the valve table stays empty.
        EXPECT_TRUE(Rows(kValveFile, "deleted").empty());
    }
}

// A parallel pipe without curve points gets two, moved in from its ends
// and to the side by the parallel distance (10 m); the pipe beside it
// keeps its straight line. Declining the question changes nothing.
TEST_F(Bends6To7Test, ParallelPipeGetsTwoCurvePoints)
{
    for (const int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        fs::remove_all(mDir);
        fs::create_directories(mDir);
        OpenOld({{"N1", 0, 0, false}, {"N2", 1000, 0, false}}, {{1, 2, "A", 1000}, {1, 2, "A", 1000, 1}}, {}, answer);
        ASSERT_FALSE(HasFatalFailure());
        mNetz->CloseNetwork();
        if (answer == 0) {
            EXPECT_EQ(Rows(kKniFile, "ANFNAM,ENDNAM,PARALLEL,SNUM,KNICKNO,XRECHTS,YHOCH"),
                      (Rows_t{"N1 N2 1 2 1 10.0 10.0", "N1 N2 1 2 2 990.0 10.0"}));
        } else {
            EXPECT_FALSE(fs::exists(mDir / kKniFile));
        }
        EXPECT_EQ(Rows("STEST.DBF", "deleted"), (Rows_t{"0", "0"}));
    }
}

// A curve point that cannot be made (objects and records of the type out
// of step) ends the conversion with -1; what was done before is written:
// the chain's pipes and bend node are deleted, the curve-point record is
// whole.
TEST_F(Bends6To7Test, FailedCurvePointEndsTheConversionAfterWriting)
{
    MakeMasters('W', {{KNIMNGR, kKniFields}, {HYSMNGR, kValveFields}});
    OpenNet('W',
            {NodeRow("N1", 0, 0), NodeRow("B1", 100, 0, 0, "", "", true, 0), NodeRow("N2", 200, 0)}, {},
            {{"STEST.DBF", kPipeFields,
              {"('N1', 'B1', 1, 2, '', 150.0, 0.1, 0.0, 'ST', 'A', 100.0, 0)",
               "('B1', 'N2', 2, 3, '', 150.0, 0.1, 0.0, 'ST', 'A', 100.0, 0)"}},
             {kValveFile, kValveFields, {}}});
    ASSERT_FALSE(HasFatalFailure());
    CKyxObjArr* knis = mNetz->Obj(KNIMNGR);
    ASSERT_EQ(0, knis->OpenDB());
    // A record without its object: the next curve point cannot be made.
    ASSERT_EQ(0, knis->DB()->Append(0, 0));
    ASSERT_GE(knis->DB()->Flush(), 0);
    mNetz->mHysOwnTable = 1;
    ASSERT_EQ(0, BuildGlobalConList(KNOMNGR, LEIMNGR));
    EXPECT_EQ(-1, ConvertBendKnos());
    ClearGlobalConList();
    mNetz->CloseNetwork();
    EXPECT_NE(std::string::npos, Trace().find("curve point 2 could not be made"));
    EXPECT_EQ(Rows("STEST.DBF", "deleted"), (Rows_t{"1", "1", "0"}));
    EXPECT_EQ(Rows("STEST.DBF", "ANFNAM,ENDNAM,RORL"), (Rows_t{"N1 N2 200.0"}));
    EXPECT_EQ(Rows("KTEST.DBF", "deleted"), (Rows_t{"0", "1", "0"}));
    const Rows_t kniRows = Rows(kKniFile, "ANFNAM,ENDNAM,SNUM,KNICKNO,XRECHTS");
    ASSERT_EQ(2u, kniRows.size());
    EXPECT_EQ(kniRows[1], "N1 N2 3 1 100.0");
}

} // namespace
