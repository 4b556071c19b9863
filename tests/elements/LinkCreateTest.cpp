// Creating links between nodes over a real network: the refusals with one
// message each, the parallel number and the new record read back by
// python3-dbfread, the own end position at a bar node, and the renumbering
// of parallel links when one is deleted.
#include "tests/elements/ElementsFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/elements/RewriteFailure.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/edit/StrInputValues.h"
#include "SOURCE/netmodel/KnoConList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjNoList.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kNodeFieldsH = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); KNICK L; SYMBOL N(4,0); "
                                     "GEOH N(10,2)";
constexpr const char* kLinkFields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0)";
constexpr const char* kPipeFields =
    "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0); RORL N(12,3); RAISE N(10,3)";

std::string Node(const std::string& name, double x, double y, double geoh)
{
    std::ostringstream s;
    s << "('" << name << "', " << x << ", " << y << ", False, 0, " << geoh << ")";
    return s.str();
}

class LinkCreateTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedPrefs = gNewObjPrefs;
        gNewObjPrefs.NewReqParams = 0;
    }
    void TearDown() override
    {
        gNewObjPrefs = mSavedPrefs;
        gKnoConList.ClearConList();
        gStrInputValues = StrInputValues{};
        gBulkUpdate = 0;
        ElementsFixture::TearDown();
    }

    // K1 (0, 0, height 10), K2 (300, 400, height 15), K3 (600, 0), K4; no
    // pipes yet; a valve and a regulator elsewhere (K3 to K4).
    void OpenEmpty()
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        zlxtest::WriteDbfTables(mDir, {
                                          {"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
                                          {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {"('W', True)"}},
                                          {"KTEST.DBF", kNodeFieldsH,
                                           {Node("K1", 0, 0, 10), Node("K2", 300, 400, 15), Node("K3", 600, 0, 0),
                                            Node("K4", 900, 0, 0)}},
                                          {"STEST.DBF", kPipeFields, {}},
                                          {"VTEST.DBF", kLinkFields, {"('K3', 'K4', 3, 4, 0)"}},
                                          {"RTEST.DBF", kLinkFields, {"('K3', 'K4', 3, 4, 0)"}},
                                      });
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        mNetz->mLengthInMetres = 1;
        SetView();
    }

    CStrObj* NewLink(uint16_t mngr) { return dynamic_cast<CStrObj*>(mNetz->Obj(mngr)->AddObjects(1)); }

    // Creates a link of manager mngr from node a to node b; its result.
    int Create(uint16_t mngr, int a, int b, CStrObj** out = nullptr)
    {
        CStrObj* link = NewLink(mngr);
        EXPECT_NE(link, nullptr);
        if (out)
            *out = link;
        return link ? link->Create(a ? Kno(a) : nullptr, b ? Kno(b) : nullptr, nullptr, nullptr, 0) : -2;
    }

    int Messages(const std::string& text)
    {
        const std::string trace = TraceText();
        int n = 0;
        for (size_t at = trace.find(text); at != std::string::npos; at = trace.find(text, at + 1))
            ++n;
        return n;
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

    // Creates K1-K2 and then K2-K1 with the (skip + 1)-th rewrite of the
    // new record failing, and checks what is left.
    void CreateWithFailedRewrite(int skip);
    NewObjPrefs mSavedPrefs;
};

} // namespace

// Each refusal shows exactly its one message, gives -1 and leaves nothing
// connected; in bulk mode the parallel refusal goes to the log.
TEST_F(LinkCreateTest, RefusalsShowOneMessageEach)
{
    OpenEmpty();
    CStrObj* link = nullptr;
    EXPECT_EQ(Create(LEIMNGR, 1, 1, &link), -1);
    EXPECT_EQ(Messages("zwei verschiedene Knoten"), 1);
    EXPECT_EQ(link->mStart.mKnoNo, 0);
    EXPECT_EQ(Create(LEIMNGR, 1, 0), -1); // a missing node outside bulk mode
    EXPECT_EQ(Messages("zwei verschiedene Knoten"), 2);

    // Two house connections.
    CKyxObjArr* cons = mNetz->Obj(35);
    ASSERT_NE(cons, nullptr);
    auto* c1 = dynamic_cast<CMoveableObj*>(cons->AddObjects(1));
    auto* c2 = dynamic_cast<CMoveableObj*>(cons->AddObjects(1));
    ASSERT_TRUE(c1 && c2);
    EXPECT_EQ(NewLink(LEIMNGR)->Create(c1, c2, nullptr, nullptr, 0), -1);
    EXPECT_EQ(Messages("Zwei Hausanschl"), 1);

    // The valve type checks valves for parallels: a second valve is refused.
    CLinkRules* rules = GetElementDesc(VENMNGR)->LinkRules();
    ASSERT_NE(rules, nullptr);
    const COBJNOList saved = rules->mParallel;
    rules->mParallel.Add(VENMNGR, 0);
    EXPECT_EQ(Create(VENMNGR, 1, 2), 0);
    EXPECT_EQ(Create(VENMNGR, 2, 1, &link), -1);
    EXPECT_EQ(Messages("kein weiteres Element dieser Art"), 1);
    EXPECT_EQ(link->mStart.mKnoNo, 0); // left unconnected
    EXPECT_EQ(link->mEnd.mKnoNo, 0);
    EXPECT_NE(TraceText().find("Zwischen Knoten 2 (\"K2\") und Knoten 1 (\"K1\")"), std::string::npos) << TraceText();
    gBulkUpdate = 1;
    EXPECT_EQ(Create(VENMNGR, 1, 2), -1);
    gBulkUpdate = 0;
    EXPECT_EQ(Messages("kein weiteres Element dieser Art"), 1); // logged, not shown
    rules->mParallel = saved;

    // A rule refusal: regulators may not end where a tank is.
    CKyxObjArr* tanks = mNetz->Obj(6);
    ASSERT_NE(tanks, nullptr);
    auto* tank = dynamic_cast<CKnoDependentObj*>(tanks->AddObjects(1));
    ASSERT_NE(tank, nullptr);
    tank->mKnoLink.mKnoNo = 3;
    EXPECT_EQ(Create(REGMNGR, 1, 3), -1);
    EXPECT_EQ(Messages("angeschlossen werden"), 1);
    EXPECT_EQ(Messages("zwei verschiedene Knoten"), 2);
}

// A second pipe between the same nodes gets parallel number 1; the record
// holds both node links, RORL the length and RAISE the slope in per mille.
TEST_F(LinkCreateTest, NewPipesKeepTheirNodesLengthAndParallelNumber)
{
    OpenEmpty();
    CStrObj* a = nullptr;
    CStrObj* b = nullptr;
    ASSERT_EQ(Create(LEIMNGR, 1, 2, &a), 0);
    ASSERT_EQ(Create(LEIMNGR, 2, 1, &b), 0);
    EXPECT_EQ(a->ParallelNo(), 0);
    EXPECT_EQ(b->ParallelNo(), 1);
    EXPECT_EQ(a->IsActive(), 1);
    const double length = a->Length(1, 0);
    ASSERT_EQ(mNetz->Flush(), 0);
    mNetz->CloseNetwork();
    EXPECT_EQ(Column("STEST.DBF", "ANFNAM"), (std::vector<std::string>{"'K1'", "'K2'"}));
    EXPECT_EQ(Column("STEST.DBF", "ENDNAM"), (std::vector<std::string>{"'K2'", "'K1'"}));
    EXPECT_EQ(Column("STEST.DBF", "ANFNR"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column("STEST.DBF", "ENDNR"), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(Column("STEST.DBF", "PARALLEL"), (std::vector<std::string>{"0", "1"}));
    const std::vector<std::string> rorl = Column("STEST.DBF", "RORL");
    const std::vector<std::string> raise = Column("STEST.DBF", "RAISE");
    ASSERT_EQ(rorl.size(), 2u);
    ASSERT_EQ(raise.size(), 2u);
    EXPECT_NEAR(std::stod(rorl[0]), length, 1e-3);
    EXPECT_NEAR(std::stod(raise[0]), 5.0 / length * 1000, 1e-3);
    EXPECT_NEAR(std::stod(raise[1]), -5.0 / length * 1000, 1e-3);
}

// Deleting the middle of three parallel pipes numbers the remaining pipes
// consecutively. Pipes and regulators refuse each other between the same
// nodes.
TEST_F(LinkCreateTest, DeletingRenumbersTheRemainingParallels)
{
    OpenEmpty();
    CStrObj* p[3] = {};
    for (CStrObj*& link : p)
        ASSERT_EQ(Create(LEIMNGR, 1, 3, &link), 0);
    EXPECT_EQ(p[0]->ParallelNo(), 0);
    EXPECT_EQ(p[2]->ParallelNo(), 2);
    // A regulator-type link is refused: pipes lie between the nodes.
    EXPECT_EQ(Create(REGMNGR, 1, 3), -1);
    ASSERT_EQ(p[1]->Delete(), 0);
    EXPECT_TRUE(p[1]->IsDeleted());
    EXPECT_EQ(p[0]->ParallelNo(), 0);
    EXPECT_EQ(p[2]->ParallelNo(), 1);
}

// A link started at a bar keeps the clicked point, snapped to the grid,
// as its end position; at a node drawn as a box the node's position holds.
TEST_F(LinkCreateTest, BarNodeKeepsTheClickedPointOnTheGrid)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    zlxtest::WriteDbfTables(mDir, {
                                      {"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
                                      {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {"('E', True)"}},
                                      {"KTEST.DBF", kNodeFieldsH, {Node("K1", 0, 0, 0), Node("K2", 300, 100, 0)}},
                                      {"STEST.DBF", kLinkFields, {}},
                                  });
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    mNetz->mLengthInMetres = 1;
    SetView();
    const CViewTransform savedView = gWorldView;
    const CViewArea savedArea = gCurViewArea;
    const float savedGrid = gGridWidth;
    gWorldView = CViewTransform{};
    gWorldView.Cos = 1;
    gCurViewArea = CViewArea{0, 0, 1000, 1000};
    gGridWidth = 10;
    gOptnGraf.Grid = 1;
    auto* bar = dynamic_cast<CPwrBusObj*>(Kno(1));
    ASSERT_NE(bar, nullptr);
    bar->mPos.SetDev(50.0, 50.0);
    bar->mSecondPos.SetDev(50.0, 250.0);
    Place(2, 300, 100);
    ASSERT_EQ(bar->IsBar(), 1);
    CStrObj* link = NewLink(LEIMNGR);
    const CWorldPoint clicked(53.0, 147.0);
    const CWorldPoint atEnd(305.0, 101.0);
    EXPECT_EQ(link->Create(Kno(1), Kno(2), &clicked, &atEnd, 0), 0);
    const CWorldPoint* start = link->StartPos(0);
    const CWorldPoint* end = link->EndPos(0);
    ASSERT_TRUE(start && end);
    EXPECT_DOUBLE_EQ(start->x, 50);
    EXPECT_DOUBLE_EQ(start->y, 150);
    EXPECT_DOUBLE_EQ(end->x, 300);
    EXPECT_DOUBLE_EQ(end->y, 100);
    gOptnGraf.Grid = 0;
    CStrObj* free = NewLink(LEIMNGR);
    EXPECT_EQ(free->Create(Kno(1), Kno(2), &clicked, nullptr, 0), 0);
    // Without the grid the clicked point, moved onto the bar.
    EXPECT_DOUBLE_EQ(free->StartPos(0)->x, 50);
    EXPECT_DOUBLE_EQ(free->StartPos(0)->y, 147);
    gWorldView = savedView;
    gCurViewArea = savedArea;
    gGridWidth = savedGrid;
}

// A new record that cannot be written is no success: the link is refused
// and left unconnected or deleted.
TEST_F(LinkCreateTest, RecordThatCannotBeWrittenRefusesTheLink)
{
    OpenEmpty();
    CStrObj* link = nullptr;
    {
        zlxtest::FileSizeLimit limit(1);
        EXPECT_EQ(Create(LEIMNGR, 1, 2, &link), -1);
    }
    const bool deleted = link->IsDeleted();
    EXPECT_TRUE(deleted || (link->mStart.mKnoNo == 0 && link->mEnd.mKnoNo == 0));
    // As the input mode does: an object without a record is discarded. The
    // next pipe between the nodes does not count the refused one.
    if (!deleted)
        mNetz->Obj(LEIMNGR)->RemoveLast();
    CStrObj* next = nullptr;
    ASSERT_EQ(Create(LEIMNGR, 1, 2, &next), 0);
    EXPECT_EQ(next->ParallelNo(), 0);
}

// The new record is appended, but one of its rewrites fails: of its node
// links, of its length and rise, or of the pipe's own defaults (the first,
// second and third rewrite of the record). The pipe is deleted again, so
// that the table holds no new live record and the manager no unconnected
// pipe.
TEST_F(LinkCreateTest, RecordWhoseDefaultsCannotBeWrittenIsDeletedAgain)
{
    for (int skip : {0, 1, 2}) {
        SCOPED_TRACE(skip);
        CreateWithFailedRewrite(skip);
    }
}

void LinkCreateTest::CreateWithFailedRewrite(int skip)
{
    OpenEmpty();
    ASSERT_EQ(Create(LEIMNGR, 1, 2), 0);
    CStrObj* link = nullptr;
    zlxtest::FailRewriteOf("STEST.DBF", mNetz->Obj(LEIMNGR)->DB()->RecSize(), skip);
    EXPECT_EQ(Create(LEIMNGR, 2, 1, &link), -1);
    zlxtest::StopFailingRewrites();
    EXPECT_TRUE(zlxtest::RewriteFailed()) << "the rewrite after the append failed";
    ASSERT_NE(nullptr, link);
    EXPECT_TRUE(link->IsDeleted());
    CKyxObjArr* pipes = mNetz->Obj(LEIMNGR);
    for (int i = 1; i <= pipes->Count(); ++i) {
        auto* pipe = dynamic_cast<CStrObj*>(pipes->GetObj(i));
        if (pipe && !pipe->IsDeleted()) {
            EXPECT_TRUE(pipe->mStart.mKnoNo != 0 && pipe->mEnd.mKnoNo != 0) << "pipe " << i << " is unconnected";
        }
    }
    ASSERT_EQ(mNetz->Flush(), 0);
    mNetz->CloseNetwork();
    EXPECT_EQ(Column("STEST.DBF", "ANFNAM"), (std::vector<std::string>{"'K1'"})) << "one live record";
}

// The new record is appended, but the header that counts it cannot be
// written: the record is taken back, so that the close, which writes the
// count, does not make a record live whose pipe was refused.
TEST_F(LinkCreateTest, RecordWhoseHeaderCannotBeWrittenIsTakenBack)
{
    OpenEmpty();
    ASSERT_EQ(Create(LEIMNGR, 1, 2), 0);
    std::FILE* f = std::fopen((mDir / "STEST.DBF").c_str(), "rb");
    ASSERT_NE(nullptr, f);
    unsigned char head[12] = {};
    ASSERT_EQ(std::fread(head, 1, sizeof head, f), sizeof head);
    std::fclose(f);
    const size_t headerSize = size_t(head[8]) | size_t(head[9]) << 8;
    zlxtest::FailRewriteOf("STEST.DBF", headerSize, 0);
    CStrObj* link = nullptr;
    EXPECT_EQ(Create(LEIMNGR, 2, 1, &link), -1);
    zlxtest::StopFailingRewrites();
    EXPECT_TRUE(zlxtest::RewriteFailed()) << "the header write after the append failed";
    EXPECT_EQ(mNetz->Obj(LEIMNGR)->DB()->RecCount(), 1);
    if (link && !link->IsDeleted())
        mNetz->Obj(LEIMNGR)->RemoveLast();
    ASSERT_EQ(mNetz->Flush(), 0);
    mNetz->CloseNetwork();
    EXPECT_EQ(Column("STEST.DBF", "ANFNAM"), (std::vector<std::string>{"'K1'"})) << "one live record";
}

// The sample network counts its coordinates in metres: a pipe entered
// between K2 (1150, 2000, ground 101 m) and K5 (1150, 2150, ground 99 m)
// is 150 m long, 150.01 m with the difference in height.
TEST_F(LinkCreateTest, PipeInTheSampleNetworkGetsItsLengthInMetres)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const auto sample = mScratch.path() / "SAMPLE";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SAMPLE_GENERATOR, sample.string(), "SAMPLE"}, out)) << out;
    ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", sample, 0));
    SetView();
    mDir = sample;
    ASSERT_EQ(Create(LEIMNGR, KnoNoByName("K2"), KnoNoByName("K5")), 0);
    ASSERT_GE(mNetz->Obj(LEIMNGR)->DB()->Flush(), 0);
    const std::vector<std::string> lengths = Column("SSAMPLE.DBF", "RORL");
    ASSERT_EQ(lengths.size(), 8u);
    EXPECT_NEAR(std::stod(lengths.back()), std::hypot(150.0, 2.0), 0.005);
}
