// The storm-water data check over real networks: the derived values it
// writes into the element tables (read back from disk with dbfread), the
// conditions that stop it, the findings of nodes, pipes, pumps and weirs
// in ZolvSwmm.Err, the node marks and the Manning coefficient.
#include "tests/extcalc/SwmmFixture.h"

#include "SOURCE/extcalc/SwmmCheck.h"
#include "SOURCE/extcalc/SwmmRun.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class SwmmCheckTest : public SwmmFixture {
protected:
    void SetUp() override
    {
        SwmmFixture::SetUp();
        MakeSwmmDir();
        mFindings = gApplSetup.TEMPDir / SWMM_FINDINGS_FILE;
    }

    // K1 a manhole, K2 the outfall; one egg-shaped pipe (class 4) from K1
    // to K2 without its full cross-section, with a relative start height
    // below 0 and an absolute end height.
    void OpenClean()
    {
        OpenSwmm({SwmmNode("K1", 101, 99), SwmmNode("K2", 100.5, 98.5, "?")},
                 {{"STEST.DBF", kSwmmPipeFields, {"('K1', 'K2', 50, 4, 800, 1200, 0, 1.5, 0, -0.2, 98.7, 0)"}}});
    }

    // The pipe table's columns as dbfread reads them from disk.
    std::string PipeColumnsOnDisk(const char* Columns)
    {
        const char* script = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1]):
    print(' '.join('%g' % r[c] for c in sys.argv[2].split()))
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (mDir / "STEST.DBF").string(), Columns}, out))
            << out;
        return out;
    }

    fs::path mFindings;
};

// A clean network passes, leaves no findings file, and its derived values
// are in the pipe table on disk: AFULL 0.8 m x 1.2 m, a negative relative
// start height 0 (no absolute one), the relative end height from ZPEND.
TEST_F(SwmmCheckTest, ACleanNetworkPassesAndStoresItsDerivedValues)
{
    OpenClean();
    ASSERT_FALSE(HasFatalFailure());
    std::ofstream(mFindings) << "old findings\n";
    EXPECT_EQ(1, CheckSWMMNetwork()) << TraceNow();
    EXPECT_FALSE(fs::exists(mFindings));
    mNetz->CloseNetwork();
    EXPECT_EQ("0.96 0 0.2\n", PipeColumnsOnDisk("AFULL HRELANF HRELEND"));
}

// Each hard condition stops the check at once with its message; the
// passing variants beside them show where the line lies.
TEST_F(SwmmCheckTest, HardConditionsStopTheCheckWithTheirMessage)
{
    OpenClean();
    ASSERT_FALSE(HasFatalFailure());
    GenFileParams& gen = *mNetz->GenData();
    struct Case {
        const char* what;
        void (*change)(GenFileParams&);
        int result;
        std::string message;
    };
    const Case cases[] = {
        {"flows not per second", [](GenFileParams& g) { g.USELPERSEC = 0; }, 0, GetStr1(1989)},
        {"report step 90 s", [](GenFileParams& g) { g.SWMSTPRPRT = 90; }, 0,
         "Ausgabezeitschritt (90.000000) nicht durch 60 teilbar."},
        {"report step 120 s", [](GenFileParams& g) { g.SWMSTPRPRT = 120; }, 1, ""},
        {"no default roughness, the pipe has its own", [](GenFileParams& g) { g.RAU = 0; }, 1, ""},
        {"no design rain, older model", [](GenFileParams& g) { g.EULERNAME[0] = 0; }, 0, GetStr1(1995)},
        {"no design rain, newer model without drain areas",
         [](GenFileParams& g) {
             g.EULERNAME[0] = 0;
             g.USESWMM5 = 1;
         },
         1, ""},
    };
    const GenFileParams clean = gen;
    for (const Case& c : cases) {
        gen = clean;
        c.change(gen);
        const size_t before = TraceNow().size();
        EXPECT_EQ(c.result, CheckSWMMNetwork()) << c.what;
        const std::string shown = TraceNow().substr(before);
        if (!c.message.empty()) {
            EXPECT_NE(shown.find(c.message), std::string::npos) << c.what << "\n" << shown;
        }
        EXPECT_EQ(c.result == 0, fs::exists(mFindings)) << c.what;
    }
    // The missing unit is also written into the findings, after the heading.
    gen = clean;
    gen.USELPERSEC = 0;
    EXPECT_EQ(0, CheckSWMMNetwork());
    EXPECT_EQ(Formatted(2861, mNetz->NetName()) + "\n" + GetStr1(1989) + "\n", WorkFile(SWMM_FINDINGS_FILE));
}

// Without a default roughness a pipe without its own stops the check.
TEST_F(SwmmCheckTest, APipeWithoutRoughnessNeedsTheDefault)
{
    OpenSwmm({SwmmNode("K1", 101, 99), SwmmNode("K2", 100.5, 98.5, "?")},
             {{"STEST.DBF", kSwmmPipeFields, {"('K1', 'K2', 50, 1, 300, 0, 0, 0, 0, 0, 0, 0)"}}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(1, CheckSWMMNetwork());
    mNetz->GenData()->RAU = 0;
    EXPECT_EQ(0, CheckSWMMNetwork());
    EXPECT_NE(TraceNow().find(GetStr1(2974)), std::string::npos);
}

// Every finding of the element passes in manager order: a node without
// ground level (its invert is not looked at then) and one whose ground is
// below its invert, no outfall, a pipe without length whose crown lies
// above the ground at its start, a pump without class, a weir whose crest
// lies below the end node's invert. The derived values are set all the
// same.
TEST_F(SwmmCheckTest, FindingsOfTheElementPassesStayInTheFindingsFile)
{
    OpenSwmm({SwmmNode("K1", 0, 0), SwmmNode("K2", 100, 99), SwmmNode("K3", 100, 100.5)},
             {{"STEST.DBF", kSwmmPipeFields, {"('K2', 'K3', 0, 1, 300, 0, 0, 1.5, 99.9, 0, 0, 0)"}},
              {"PTEST.DBF", kSwmmLinkFields + std::string("; NKLASS N(4,0)"), {"('K2', 'K3', 0)"}},
              {"WTEST.SWM", kSwmmLinkFields + std::string("; HEIGHT N(8,3); TOP N(8,3); HOPEN N(8,3)"),
               {"('K2', 'K3', 0.5, 1.5, 0)"}}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0, CheckSWMMNetwork());
    CGraficObjwDB* node = dynamic_cast<CGraficObjwDB*>(mNetz->Obj(KNOMNGR)->GetObj(1));
    CGraficObjwDB* pipe = dynamic_cast<CGraficObjwDB*>(mNetz->Obj(LEIMNGR)->GetObj(1));
    CGraficObjwDB* pump = dynamic_cast<CGraficObjwDB*>(mNetz->Obj(PUMMNGR)->GetObj(1));
    CGraficObjwDB* weir = dynamic_cast<CGraficObjwDB*>(mNetz->Obj(WEIRMNGR)->GetObj(1));
    ASSERT_TRUE(node && pipe && pump && weir);
    const std::string expected =
        Formatted(2861, mNetz->NetName()) + "\n" + std::string(node->TypeName()) + " 1: GEOH = 0.000000\n" +
        Formatted(2750, node->TypeName(), 1L) + "\n" + Formatted(2750, node->TypeName(), 3L) + "\n" +
        GetStr1(2751) + "\n" + pipe->TypeName() + " 1: RORL = 0.000000\n" +
        Formatted(3388, pipe->TypeName(), 1L, 99.0, "HRELANF", 99.9 - 99.0, 300.0, 100.0) + "\n" +
        pump->TypeName() + " 1: NKLASS = 0.000000\n" +
        Formatted(3442, weir->TypeName(), 1L, 99.0, 0.5, 99.5, 100.5) + "\n";
    EXPECT_EQ(expected, WorkFile(SWMM_FINDINGS_FILE));
    CFldRef hrel("HRELANF", pipe->DB());
    EXPECT_NEAR(pipe->dGetFld(hrel), 0.9, 1e-9);
    CFldRef hopen("HOPEN", weir->DB());
    EXPECT_NEAR(weir->dGetFld(hopen), 1.0, 1e-9);
}

// An outfall with two pipes is a finding; with the newer model so is a
// node with a positive inflow.
TEST_F(SwmmCheckTest, AnOutfallTakesOneLinkAndTheNewerModelNoPositiveInflow)
{
    OpenSwmm({SwmmNode("K1", 101, 99, "", 2.5), SwmmNode("K2", 101, 99), SwmmNode("K3", 100.5, 98.5, "?")},
             {{"STEST.DBF", kSwmmPipeFields,
               {"('K1', 'K3', 50, 1, 300, 0, 0, 1.5, 0, 0, 0, 0)", "('K2', 'K3', 50, 1, 300, 0, 0, 1.5, 0, 0, 0, 0)"}}});
    ASSERT_FALSE(HasFatalFailure());
    CGraficObjwDB* node = dynamic_cast<CGraficObjwDB*>(mNetz->Obj(KNOMNGR)->GetObj(3));
    ASSERT_NE(nullptr, node);
    const std::string heading = Formatted(2861, mNetz->NetName()) + "\n";
    const std::string outfall = Formatted(2947, node->TypeName(), 3L, "K3") + "\n";
    EXPECT_EQ(0, CheckSWMMNetwork());
    EXPECT_EQ(heading + outfall, WorkFile(SWMM_FINDINGS_FILE));
    mNetz->GenData()->USESWMM5 = 1;
    EXPECT_EQ(0, CheckSWMMNetwork());
    EXPECT_EQ(heading + outfall + GetStr1(8015) + "\n", WorkFile(SWMM_FINDINGS_FILE));
}

// A findings file that cannot be made fails the check with the file's
// error; so does a missing program directory.
TEST_F(SwmmCheckTest, TheCheckCannotRunWithoutItsFiles)
{
    OpenClean();
    ASSERT_FALSE(HasFatalFailure());
    fs::create_directories(mFindings);
    EXPECT_EQ(0, CheckSWMMNetwork());
    EXPECT_NE(TraceNow().find(mFindings.string()), std::string::npos);
    fs::remove(mFindings);
    fs::remove(gApplSetup.ZOLVEXDir / "SWMM");
    EXPECT_EQ(0, CheckSWMMNetwork());
    EXPECT_NE(TraceNow().find(Formatted(2755, (gApplSetup.ZOLVEXDir / "SWMM").c_str())), std::string::npos);
    EXPECT_FALSE(fs::exists(mFindings));
}

// The value 0 is always a finding, a negative one unless negatives are
// allowed.
TEST_F(SwmmCheckTest, NonPositiveFieldsAreReported)
{
    OpenClean();
    ASSERT_FALSE(HasFatalFailure());
    CGraficObjwDB* pipe = dynamic_cast<CGraficObjwDB*>(mNetz->Obj(LEIMNGR)->GetObj(1));
    ASSERT_NE(nullptr, pipe);
    struct Case {
        double value;
        int allowNegative;
        int reported;
    };
    const Case cases[] = {{0, 0, 1}, {0, 1, 1}, {-2, 0, 1}, {-2, 1, 0}, {3, 0, 0}};
    CFldRef ref("RORL", pipe->DB());
    for (const Case& c : cases) {
        pipe->SetDouble(ref, c.value);
        std::FILE* file = std::tmpfile();
        ASSERT_NE(nullptr, file);
        EXPECT_EQ(c.reported, ReportNonPositiveFld(file, *pipe, ref, c.allowNegative)) << c.value;
        EXPECT_EQ(c.reported ? 1 : 0, std::ftell(file) > 0 ? 1 : 0) << c.value;
        std::fclose(file);
    }
}

// Stale marks go; the inflow nodes of the drain areas (the second node of
// an area with the newer model) and the nodes of consumers are marked.
TEST_F(SwmmCheckTest, NodeMarksFollowDrainAreasAndConsumers)
{
    OpenSwmm({SwmmNode("K1", 101, 99), SwmmNode("K2", 101, 99), SwmmNode("K3", 100.5, 98.5, "?")},
             {{"ATEST.DBF", "KNAM C(20)", {"('K2',)"}},
              {"1TEST.DBF", "KNOTENNO N(8,0); KNOTEN2NO N(8,0)", {"(1, 0)", "(1, 3)"}}});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(nullptr, mNetz->Obj(FLAMNGR));
    ASSERT_EQ(2, mNetz->Obj(FLAMNGR)->Count());
    dynamic_cast<CKnoDependentObj*>(mNetz->Obj(ABNMNGR)->GetObj(1))->mKnoLink.mKnoNo = 2;
    mNetz->GenData()->USESWMM5 = 1;
    Kno(2)->mState |= SWMM_MARK_DRAINAREA;
    MarkSWMMNodes();
    EXPECT_EQ(SWMM_MARK_DRAINAREA, Kno(1)->mState & (SWMM_MARK_DRAINAREA | SWMM_MARK_CONSUMER));
    EXPECT_EQ(SWMM_MARK_CONSUMER, Kno(2)->mState & (SWMM_MARK_DRAINAREA | SWMM_MARK_CONSUMER));
    EXPECT_EQ(SWMM_MARK_DRAINAREA, Kno(3)->mState & (SWMM_MARK_DRAINAREA | SWMM_MARK_CONSUMER));
    EXPECT_EQ(2, KnosWithFla);
}

// Manning's n of 1.5 mm; 0 stays 0, and a negative height, which has no
// sixth root, gives 0 with an internal error instead of a number that is
// none.
TEST_F(SwmmCheckTest, RoughnessBecomesManningsN)
{
    EXPECT_NEAR(RoughnessToManning(1.5), 0.013165, 5e-7);
    EXPECT_NEAR(RoughnessToManning(1000), 1 / 25.7, 1e-12);
    EXPECT_EQ(0.0, RoughnessToManning(0));
    EXPECT_EQ(0.0, RoughnessToManning(-1));
    EXPECT_NE(TraceNow().find("d2"), std::string::npos);
}

} // namespace
