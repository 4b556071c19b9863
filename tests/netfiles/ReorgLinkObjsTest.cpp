// Objects on links and client references during a reorganisation, on
// tables written by python3-dbf and read back by dbfread: hydrants find
// their pipe in either direction, curve points are numbered per pipe and
// the pipe remembers its first and last one where the packed table holds
// them, orphans are kept or deleted by the answers of one pass, and client
// references take kind and number from the id index.
#include "tests/netfiles/ReorgFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcrun/MsgCollector.h"
#include "SOURCE/netfiles/ReorgClientRefs.h"
#include "SOURCE/netfiles/ReorgLinkObjs.h"
#include "SOURCE/shell/StatusMessages.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr const char* kPipeCols =
    "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(2,0); ZOLVEXID C(24)";
constexpr const char* kOnPipeCols = "ANFNAM C(20); ENDNAM C(20); SNUM N(8,0); CLIENTID C(24); ZOLVEXID C(24)";
constexpr const char* kCurveCols =
    "ANFNAM C(20); ENDNAM C(20); SNUM N(8,0); KNICKNO N(4,0); XRECHTS N(12,3); YHOCH N(12,3); ZOLVEXID C(24)";
constexpr const char* kLogCols = "TEXT C(120); LEER C(10); NETZ C(20); DATUM D; ZEIT C(8); BENUTZER C(20); "
                                 "NAME C(20); VERSION C(10); RECHNER C(64)";

class ReorgLinkObjsTest : public ReorgFixture {
protected:
    // Three pipes K1-K2, K2-K3 and K3-K1 as the link pass leaves them.
    Table Pipes() const
    {
        return {LEIMNGR, kPipeCols,
                "('K1', 'K2', 1, 2, 0, 'Z-P1'), ('K2', 'K3', 2, 3, 0, 'Z-P2'), ('K3', 'K1', 3, 1, 0, 'Z-P3')"};
    }

    // The records of the network log table; each must name the deletion.
    int32_t LogRecords() const
    {
        CDbObj log;
        if (log.Open(PathOf(15).c_str(), 1) != 0)
            return -1;
        for (int32_t r = 0; r < log.RecCount(); ++r) {
            char text[256] = {};
            log.ReadRec(r);
            EXPECT_EQ(0, std::strncmp(log.GetText(1, text), "Verwaiste Objekte gel\xF6scht: ", 28)) << text;
        }
        return log.RecCount();
    }

    // The messages of the status window.
    static std::string StatusTexts()
    {
        std::string all;
        for (int i = 0; const CExtStatusEntry* e = ExtStatusEntry(gStatusWindow, i); ++i)
            all += e->Text + "\n";
        return all;
    }
};

// A hydrant given in the direction opposite to its pipe finds it; curve
// points with KNICKNO 0 get 1, 2, 3 per pipe, and the pipe keeps its first
// and last curve point by their places after packing (a deleted record
// before them is packed away). An object whose CLIENTID is filled is no
// orphan; an orphan in batch mode is kept with its pipe number cleared.
TEST_F(ReorgLinkObjsTest, ObjectsFindTheirPipes)
{
    MakeTables({Pipes(),
                {HYDMNGR, kOnPipeCols,
                 "('K2', 'K1', 0, '', 'Z-H1'), ('K7', 'K8', 5, '', 'Z-H2'), ('K7', 'K9', 6, 'Z-P2', 'Z-H3')"},
                {KNIMNGR, kCurveCols,
                 "('K9', 'K9', 0, 0, 1.0, 1.0, 'Z-Y0'), ('K2', 'K3', 0, 0, 20.0, 1.0, 'Z-Y1'), "
                 "('K3', 'K2', 0, 0, 21.0, 2.0, 'Z-Y2'), ('K2', 'K3', 0, 0, 22.0, 3.0, 'Z-Y3'), "
                 "('K1', 'K2', 0, 7, 5.0, 5.0, 'Z-Y4')",
                 {0}}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(1, ReorgIsDepOnStr(HYDMNGR, LEIMNGR));
    EXPECT_EQ(1, ReorgIsDepOnStr(KNIMNGR, LEIMNGR));
    EXPECT_EQ(0, ReorgIsDepOnStr(HKNIMNGR, LEIMNGR));
    EXPECT_EQ(0, ReorgIsDepOnStr(ABNMNGR, LEIMNGR));

    ASSERT_EQ(0, ReorgStrDepObjects("TEST", mDir, LEIMNGR));

    EXPECT_EQ("R K2|K1|1||Z-H1\nR K7|K8|||Z-H2\nR K7|K9|6|Z-P2|Z-H3\n", Records(HYDMNGR));
    EXPECT_EQ("R K2|K3|2|1|20.0|1.0|Z-Y1\nR K3|K2|2|2|21.0|2.0|Z-Y2\nR K2|K3|2|3|22.0|3.0|Z-Y3\n"
              "R K1|K2|1|7|5.0|5.0|Z-Y4\n",
              Records(KNIMNGR));
    EXPECT_EQ(1, gReorData.packedAway);
    EXPECT_EQ(0, gReorData.orphansDeleted);

    const CReorEntry* p2 = gReorData.nameIndex.Find("k3 k2 0");
    ASSERT_NE(nullptr, p2);
    EXPECT_EQ(2, p2->number);
    EXPECT_EQ(3, p2->curvePointCount);
    EXPECT_EQ(0, p2->firstCurveRec);
    EXPECT_EQ(2, p2->lastCurveRec);
    EXPECT_EQ(20.0, p2->point1.x);
    EXPECT_EQ(3.0, p2->point2.y);
    // The curve point with KNICKNO 7 is the first (and only) one of K1-K2.
    const CReorEntry* p1 = gReorData.nameIndex.Find("K2 K1 0");
    ASSERT_NE(nullptr, p1);
    EXPECT_EQ(7, p1->firstCurveOrder);
    EXPECT_EQ(3, p1->firstCurveRec);
    EXPECT_EQ(0, p1->lastCurveOrder);

    // Registered ids carry whether the pipe was found.
    ASSERT_NE(nullptr, gReorData.idIndex.Find("Z-H1"));
    EXPECT_EQ(1, gReorData.idIndex.Find("Z-H1")->linkCount);
    EXPECT_EQ(0, gReorData.idIndex.Find("Z-H2")->linkCount);
    EXPECT_EQ(3, gReorData.idIndex.Find("Z-Y3")->number);
}

// Without a pipe table no object on pipes is placed: the pass leaves them
// as they are instead of treating every one as an orphan.
TEST_F(ReorgLinkObjsTest, NoPipeTableLeavesObjectsAlone)
{
    MakeTables({{HYDMNGR, kOnPipeCols, "('K2', 'K1', 5, '', 'Z-H1'), ('K7', 'K8', 6, '', 'Z-H2')"}});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(std::filesystem::exists(PathOf(LEIMNGR)));

    EXPECT_EQ(0, ReorgStrDepObjects("TEST", mDir, LEIMNGR));

    EXPECT_EQ("R K2|K1|5||Z-H1\nR K7|K8|6||Z-H2\n", Records(HYDMNGR));
    EXPECT_EQ(0, gReorData.orphansDeleted);
    EXPECT_TRUE(Questions().empty());
}

// The answers to the orphan question hold for one pass: two deletions
// write one network log event, "keep all" keeps the rest without a
// question and clears their numbers; the next pass asks again.
TEST_F(ReorgLinkObjsTest, OrphanAnswersHoldForOnePass)
{
    MakeTables({Pipes(),
                {HYDMNGR, kOnPipeCols,
                 "('A1', 'B1', 4, '', 'Z-H1'), ('A2', 'B2', 4, '', 'Z-H2'), ('A3', 'B3', 4, '', 'Z-H3'), "
                 "('A4', 'B4', 4, '', 'Z-H4'), ('K1', 'K2', 0, '', 'Z-H5')"},
                {15, kLogCols, ""}});
    ASSERT_FALSE(HasFatalFailure());
    OpenStatus();
    Interactive();
    for (const int answer : {2, 2, 3})
        kit::PushScriptedAnswer(answer);
    ASSERT_EQ(0, ReorgStrDepObjects("TEST", mDir, LEIMNGR));
    EXPECT_EQ(3u, Questions().size());
    EXPECT_EQ(2, gReorData.orphansDeleted);
    EXPECT_EQ("R A3|B3|||Z-H3\nR A4|B4|||Z-H4\nR K1|K2|1||Z-H5\n", Records(HYDMNGR));
    EXPECT_EQ(1, LogRecords());

    // A new pass asks again; "delete all" answers it for both orphans.
    gReorData.nameIndex.Clear();
    kit::PushScriptedAnswer(1);
    ASSERT_EQ(0, ReorgStrDepObjects("TEST", mDir, LEIMNGR));
    EXPECT_EQ(1u, Questions().size());
    EXPECT_EQ(4, gReorData.orphansDeleted);
    EXPECT_EQ("R K1|K2|1||Z-H5\n", Records(HYDMNGR));
    EXPECT_EQ(2, LogRecords());
}

// A key made of user data with a percent sign reaches the question and the
// status list as it is.
TEST_F(ReorgLinkObjsTest, PercentSignsInNamesStayText)
{
    MakeTables({Pipes(), {HYDMNGR, kOnPipeCols, "('50%s', '%n%d', 4, '', 'Z-H1')"}});
    ASSERT_FALSE(HasFatalFailure());
    OpenStatus();
    Interactive();
    kit::PushScriptedAnswer(0);
    ASSERT_EQ(0, ReorgStrDepObjects("TEST", mDir, LEIMNGR));
    const auto asked = Questions();
    ASSERT_EQ(1u, asked.size());
    // The key last tried is the one with the names swapped.
    EXPECT_NE(std::string::npos, asked[0].find("%n%d 50%s 0")) << asked[0];
    EXPECT_NE(std::string::npos, StatusTexts().find("%n%d 50%s 0")) << StatusTexts();
}

// Client references take kind and number from the id index (ids compared
// without regard to case); a consumer on a node gets its number and, when
// blank, its name; a dangling reference is counted and cleared; a pipe
// valve naming a node has an unsuitable kind: counted, asked once and
// kept for the rest with the fourth answer.
TEST_F(ReorgLinkObjsTest, ClientReferencesFromTheIdIndex)
{
    constexpr const char* kRefCols = "KNAM C(20); KNONUM N(8,0); CLIENTID C(24); CLIENTTYP N(4,0); "
                                     "CLIENTNO N(8,0); ZOLVEXID C(24)";
    constexpr const char* kValveCols = "ANFNAM C(20); ENDNAM C(20); SNUM N(8,0); CLIENTID C(24); "
                                       "CLIENTTYP N(4,0); CLIENTNO N(8,0); ZOLVEXID C(24)";
    MakeTables({{ABNMNGR, kRefCols,
                 "('', 0, 'z-k2', 0, 0, 'Z-A1'), ('K1', 5, 'Z-K2', 9, 9, 'Z-A2'), ('K1', 1, 'GONE', 3, 3, 'Z-A3')"},
                {HYSMNGR, kValveCols,
                 "('K1', 'K2', 0, 'Z-K1', 0, 0, 'Z-V1'), ('K1', 'K2', 0, 'Z-K1', 0, 0, 'Z-V2'), "
                 "('K1', 'K2', 0, 'Z-P1', 0, 0, 'Z-V3')"}});
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& [id, no, name] : {std::tuple{"Z-K1", 1, "K1"}, std::tuple{"Z-K2", 2, "K2"}}) {
        CReorEntry& e = gReorData.idIndex.Add(CReorEntry(id, no, KNOMNGR));
        e.SetKnoName(name);
    }
    gReorData.idIndex.Add(CReorEntry("Z-P1", 4, LEIMNGR));
    // The link pass registered the third consumer with its node resolved.
    gReorData.idIndex.Add(CReorEntry("Z-A3", 3, ABNMNGR)).linkCount = 1;
    MapType(ABNMNGR);
    MapType(HYSMNGR);
    OpenStatus();
    Interactive();
    kit::PushScriptedAnswer(0);
    kit::PushScriptedAnswer(3);
    ASSERT_EQ(0, ReorgClientRefs("TEST", mDir));

    // The kept orphan has its reference's kind and number emptied and keeps
    // the node number its registration confirmed.
    EXPECT_EQ("R K2|2|z-k2|1|2|Z-A1\nR K1|5|Z-K2|1|2|Z-A2\nR K1|1|GONE|||Z-A3\n", Records(ABNMNGR));
    EXPECT_EQ("R K1|K2|0|Z-K1|1|1|Z-V1\nR K1|K2|0|Z-K1|1|1|Z-V2\nR K1|K2|4|Z-P1|2|4|Z-V3\n", Records(HYSMNGR));
    EXPECT_EQ(1, gReorData.danglingClientIds);
    EXPECT_EQ(2, gReorData.badClientTypes);
    EXPECT_EQ(0, gReorData.badClientTypeAnswer);
    // The dangling reference of the consumer is an orphan, kept by the
    // first answer; then one question on the unsuitable kind.
    const auto asked = Questions();
    ASSERT_EQ(2u, asked.size());
    EXPECT_NE(std::string::npos, asked[0].find("GONE")) << asked[0];
}

// The second answer to the unsuitable-kind question deletes this and every
// further such record without asking; the first answer leaves the one
// reference and asks again at the next; a record deleted before is left
// out.
TEST_F(ReorgLinkObjsTest, UnsuitableKindsDeletedOnAnswer)
{
    constexpr const char* kValveCols = "ANFNAM C(20); ENDNAM C(20); SNUM N(8,0); CLIENTID C(24); "
                                       "CLIENTTYP N(4,0); CLIENTNO N(8,0)";
    MakeTables({{HYSMNGR, kValveCols,
                 "('K0', 'K2', 0, 'Z-K1', 0, 0), ('K1', 'K2', 0, 'Z-K1', 0, 0), ('K1', 'K2', 0, 'Z-K1', 0, 0), "
                 "('K1', 'K2', 0, 'Z-K1', 0, 0)",
                 {0}}});
    ASSERT_FALSE(HasFatalFailure());
    gReorData.idIndex.Add(CReorEntry("Z-K1", 1, KNOMNGR));
    MapType(HYSMNGR);
    OpenStatus();
    Interactive();
    kit::PushScriptedAnswer(0);
    kit::PushScriptedAnswer(1);
    ASSERT_EQ(0, ReorgClientRefs("TEST", mDir));
    // The record deleted before is not asked about.
    EXPECT_EQ(2u, Questions().size());
    EXPECT_EQ(1, gReorData.badClientTypeAnswer);
    EXPECT_EQ(3, gReorData.badClientTypes);
    const std::string recs = Records(HYSMNGR);
    EXPECT_EQ("R K1|K2|0|Z-K1|1|1\nD K0|K2|0|Z-K1|1|1\nD K1|K2|0|Z-K1|1|1\nD K1|K2|0|Z-K1|1|1\n", recs);
}

} // namespace
