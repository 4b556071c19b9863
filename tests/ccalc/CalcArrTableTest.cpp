// The table of the solver's named work arrays, its checked access, the
// allocation of work blocks and the kernel's sizing and allocation of them.
#include "calc/CCALC/Bercom.h"
#include "calc/CCALC/BerkerSetup.h"
#include "calc/CCALC/SolverCommon.h"
#include "tests/ccalc/SolverFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using CalcArrTable = zlxtest::SolverFixture;

std::vector<std::string> EntryNames()
{
    std::vector<std::string> names;
    gCalcArrTable.ForEach([&](auto& e) { names.push_back(e.mName); });
    return names;
}

// Every entry that holds a block or a count, as "name:count".
std::vector<std::string> Allocated()
{
    std::vector<std::string> out;
    gCalcArrTable.ForEach([&](auto& e) {
        if (e.mData || e.mCount)
            out.push_back(std::string(e.mName) + ":" + std::to_string(e.mCount));
    });
    return out;
}

int32_t CountOf(const std::vector<CalcArrRequest>& plan, const char* name)
{
    for (const CalcArrRequest& r : plan)
        if (std::strcmp(r.name, name) == 0)
            return r.count;
    return -1;
}

TEST_F(CalcArrTable, HoldsTheFiftyTwoEntriesInTheirFixedOrder)
{
    const std::vector<std::string> expected{
        "pl",     "c",      "tim",    "tem",    "iuf",      "iqu",    "lqu",    "lastq",  "typend",
        "nbat",   "qu",     "ktomessq", "tolqua", "nbatq",  "sb",     "wb",     "sbb",    "wbb",
        "sfb",    "wfb",    "val2",   "ihash2", "jhash2",   "y",      "ic",     "jc",     "mq",
        "mp",     "linelink", "ktomes", "rhok", "ltomes",   "klink2", "rkoff",  "roughlink", "roughord",
        "val",    "ihash",  "jhash",  "b",      "t",        "ipt",    "ufpt",   "lfpt",   "roword",
        "colord", "jpt",    "num",    "colfpt", "link",     "ta",     "tc"};
    EXPECT_EQ(EntryNames(), expected);
    EXPECT_EQ(expected.size(), size_t(kCalcArrCount));
    EXPECT_TRUE(Allocated().empty());
    // Positions are part of the layout: the element type of a few entries.
    static_assert(std::is_same_v<decltype(gCalcArrTable.tim), CCalcArr<double>>);
    static_assert(std::is_same_v<decltype(gCalcArrTable.tolqua), CCalcArr<float>>);
    static_assert(std::is_same_v<decltype(gCalcArrTable.roughord), CCalcArr<int32_t>>);
}

// A bad index gives the scratch cell, a report naming the array on the
// header's own lines, and the kernel's failure flag, so that the run does
// not end as a success on scratch values.
TEST_F(CalcArrTable, BadIndexReportsTheArrayAndSetsTheFailureFlag)
{
    CCalcArr<float>& pl = gCalcArrTable.pl;
    ASSERT_EQ(AllocCalcArr(pl, 5, 450), 0);
    for (int i = 0; i < 5; ++i)
        *pl.At(i) = float(i + 1);
    EXPECT_EQ(pl.At(4), pl.mData + 4);
    EXPECT_EQ(*pl.At(4), 5.0f);
    EXPECT_EQ(gBerCom.errorFlag, 0);

    float* high = pl.At(5);
    EXPECT_NE(high, pl.mData + 5);
    *high = 99.0f; // scratch: nothing of the array changes
    float* low = pl.At(-1);
    EXPECT_EQ(low, high);
    EXPECT_EQ(*pl.At(0), 1.0f);
    EXPECT_EQ(gBerCom.errorFlag, 1);

    const std::string trace = TraceText();
    EXPECT_NE(trace.find("*** Internal Error: \"i < mCount\" (5 pl)\n*** File \"bercom\" Line 124"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("*** Internal Error: \"i >= 0\" (-1 pl)\n*** File \"bercom\" Line 123"),
              std::string::npos);

    // An entry whose allocation failed keeps no count to index into.
    CCalcArr<double>& rhok = gCalcArrTable.rhok;
    rhok.mCount = 3;
    EXPECT_EQ(rhok.At(1), rhok.At(7));
    rhok.mCount = 0;
    EXPECT_NE(TraceText().find("\"i < mCount\" (1 rhok)"), std::string::npos);
    EXPECT_EQ(Count("*** Internal Error:"), 4u);

    // The views on the work record's arrays mark the run the same way.
    for (int bad : {-1, 2}) {
        gBerCom.errorFlag = 0;
        double cond[2] = {1.0, 2.0};
        CArrAcc<double> linkCond{"linkCondArr", cond, 2};
        EXPECT_EQ(*linkCond.At(1), 2.0);
        EXPECT_EQ(gBerCom.errorFlag, 0);
        *linkCond.At(bad) = 5.0;
        EXPECT_EQ(gBerCom.errorFlag, 1) << bad;
        char names[16] = {};
        CArrAccRec rec{"knam", names, 2, 8};
        gBerCom.errorFlag = 0;
        rec.At(bad);
        EXPECT_EQ(gBerCom.errorFlag, 1) << bad;
    }
}

TEST_F(CalcArrTable, AllocationKeepsASpareElementAndReportsItsLineOnFailure)
{
    void* block = nullptr;
    ASSERT_EQ(bermalloc(&block, 0, 8, 2127), 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(*static_cast<double*>(block), 0.0); // one zeroed element
    berfree(block);
    berfree(nullptr);

    block = &block;
    EXPECT_EQ(bermalloc(&block, -5, 4, 777), -1);
    EXPECT_EQ(block, nullptr);
    EXPECT_NE(Shown().find("Zu wenig Speicherplatz Zeile 777"), std::string::npos);

    CCalcArr<int32_t>& ltomes = gCalcArrTable.ltomes;
    EXPECT_EQ(AllocCalcArr(ltomes, -2, 683), -1);
    EXPECT_EQ(ltomes.mData, nullptr);
    EXPECT_EQ(ltomes.mCount, 0);
}

// FreeQualityArrays releases the quality block whatever switches are set
// now, and on a table that holds no block only resets the counts.
TEST_F(CalcArrTable, FreeQualityArraysReleasesEveryBlockAndResetsCounts)
{
    gCalcArrTable.pl.mCount = 7;
    gCalcArrTable.wfb.mCount = 3;
    gCalcArrTable.typend.mCount = 2;
    FreeQualityArrays();
    EXPECT_TRUE(Allocated().empty());

    // Time fields of mode 2 and temperature tracking; the switches are off
    // again when the series ends.
    gBerCom.qualTracking = 1;
    gBerCom.timeField2 = 1;
    gBerCom.tempTracking[0] = 1;
    gBerCom.qualTimeStep = 3600;
    ASSERT_EQ(KernelSetup({3, 4, 4}, nullptr), 0);
    EXPECT_EQ(gCalcArrTable.tim.mCount, 3 * 400);
    EXPECT_EQ(gCalcArrTable.tem.mCount, 400);
    gBerCom.timeField2 = 0;
    gBerCom.tempTracking[0] = 0;
    FreeKernelArrays();
    FreeQualityArrays();
    EXPECT_TRUE(Allocated().empty()); // and LeakSanitizer finds nothing
}

// The quality time base from the quality time step and the link count.
TEST_F(CalcArrTable, QualityTimeBaseFollowsTheTimeStep)
{
    struct Case {
        const char* what;
        int16_t tempTracking, substance, gasQual1;
        char medium;
        int32_t step, links;
        int32_t tq, q;
    };
    const Case cases[] = {
        {"temperature, 3600 s", 1, 0, 0, 'W', 3600, 40, 4000, 0},
        {"temperature, 60 s", 1, 0, 0, 'W', 60, 40, 240000, 0},
        {"temperature, long step", 1, 0, 0, 'W', 86400, 40, 4000, 0},
        {"substance, 3600 s", 0, 1, 0, 'W', 3600, 40, 400, 1},
        {"substance, gas quality 1", 0, 1, 1, 'G', 3600, 40, 400, 4},
        {"substance, gas quality in water", 0, 1, 1, 'W', 3600, 40, 400, 1},
        {"both", 1, 1, 0, 'W', 60, 40, 240000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gBerCom = SolverCommon{};
        gBerCom.qualTracking = 1;
        gBerCom.tempTracking[0] = c.tempTracking;
        gBerCom.substanceTracking = c.substance;
        gBerCom.gasQual[0] = c.gasQual1;
        gBerCom.medium = c.medium;
        gBerCom.qualTimeStep = c.step;
        SizeQualityBlock(c.links);
        EXPECT_EQ(gBerCom.qualTimeQ, c.tq);
        EXPECT_EQ(gBerCom.qualTimeA, c.tq);
        EXPECT_EQ(gBerCom.qualTimeB, c.tq);
        EXPECT_EQ(gBerCom.substanceComps, c.q);
        EXPECT_EQ(gBerCom.qualComps, c.q + c.tempTracking);
        EXPECT_EQ(gBerCom.tempTracking[1], c.tempTracking);
        EXPECT_EQ(gBerCom.substanceActive, c.substance);
        const std::vector<CalcArrRequest> plan = KernelArrayPlan({10, c.links, 40});
        EXPECT_EQ(CountOf(plan, "c"), c.q * c.tq);
        EXPECT_EQ(CountOf(plan, "tolqua"), c.q);
        EXPECT_EQ(CountOf(plan, "tem"), c.tempTracking ? c.tq : -1);
        EXPECT_EQ(gBerCom.errorFlag, 0);
    }
}

TEST_F(CalcArrTable, ContradictoryQualityOptionsAreReported)
{
    gBerCom.qualTracking = 1;
    gBerCom.timeField1 = 1;
    gBerCom.timeField2 = 1;
    gBerCom.qualTimeStep = 3600;
    SizeQualityBlock(40);
    EXPECT_EQ(gBerCom.errorFlag, 0); // the run goes on
    EXPECT_EQ(gBerCom.timeFieldComps, 4);
    std::string trace = TraceText();
    EXPECT_NE(trace.find("\"Too many time fields defined\" (4)\n*** File \"berker\" Line 332"),
              std::string::npos)
        << trace;

    gBerCom = SolverCommon{};
    gBerCom.gasQual[0] = gBerCom.gasQual[1] = 1;
    gBerCom.tempTracking[0] = 1;
    gBerCom.qualTimeStep = 0;
    SizeQualityBlock(40);
    EXPECT_EQ(gBerCom.errorFlag, 1);
    EXPECT_EQ(gBerCom.qualTimeQ, 4000); // 100 x L
    trace = TraceText();
    EXPECT_NE(trace.find("\"Too many gas qualities defined\" (0)\n*** File \"berker\" Line 338"),
              std::string::npos);
    EXPECT_NE(trace.find("\"Quality time step zero\" (0)\n*** File \"berker\" Line 350"),
              std::string::npos);

    gBerCom = SolverCommon{};
    gBerCom.substanceTracking = 1;
    SizeQualityBlock(40);
    EXPECT_EQ(gBerCom.errorFlag, 1);
    EXPECT_NE(TraceText().find("\"Quality time step zero\" (0)\n*** File \"berker\" Line 371"),
              std::string::npos);
}

// Every allocation of a run with all options on, with the source line that
// its failure reports, in the kernel's order.
TEST_F(CalcArrTable, PlanListsEveryAllocationWithItsSourceLine)
{
    gBerCom.qualTracking = 1;
    gBerCom.tempTracking[0] = 1;
    gBerCom.timeField1 = 1;
    gBerCom.substanceTracking = 1;
    gBerCom.qualTimeStep = 3600;
    gBerCom.calibration = 1;
    gBerCom.roughOrderMax = 6;
    gBerCom.stateEstimation = 1;
    gBerCom.seNodeNumbering = 1;
    SizeQualityBlock(4);
    const std::vector<CalcArrRequest> plan = KernelArrayPlan({3, 4, 12});
    std::vector<std::string> got;
    for (const CalcArrRequest& r : plan)
        got.push_back(std::string(r.name) + " " + std::to_string(r.count) + "x" + std::to_string(r.elemSize) + " " +
                      std::to_string(r.line));
    const std::vector<std::string> expected{
        "rhok 3x8 300",     "pl 400x4 450",     "iqu 400x4 451",    "c 400x4 456",     "tem 400x4 459",
        "tim 400x8 461",    "lqu 4x4 465",      "lastq 4x4 466",    "iuf 1x4 469",     "nbat 4x4 470",
        "nbatq 1x4 471",    "ktomessq 3x4 474", "tolqua 1x4 475",   "sb 3x4 482",      "wb 3x4 483",
        "sbb 400x4 486",    "wbb 400x4 487",    "sfb 400x4 488",    "wfb 400x4 489",   "roughord 6x4 536",
        "val2 1050x8 580",  "ihash2 1050x4 583", "jhash2 1050x4 584", "y 28x8 586",     "ic 28x4 587",
        "jc 28x4 588",      "mq 3x4 589",       "mp 4x4 591",       "linelink 4x4 593", "rkoff 4x4 601",
        "klink2 3x4 617",   "val 1050x8 621",   "ihash 1050x4 622", "jhash 1050x4 623", "ipt 1050x4 624",
        "jpt 1050x4 625",   "b 70x8 627",       "t 35x8 628",       "ufpt 35x4 629",   "lfpt 35x4 630",
        "roword 35x4 631",  "colord 35x4 633",  "num 35x4 634",     "colfpt 35x4 635", "link 35x4 636",
        "ta 35x4 637",      "tc 35x4 639",      "ktomes 3x4 682",   "ltomes 4x4 683"};
    EXPECT_EQ(got, expected);
    // Every planned element size is the entry's own.
    for (const CalcArrRequest& r : plan)
        gCalcArrTable.ForEach([&](auto& e) {
            if (std::strcmp(e.mName, r.name) == 0) {
                EXPECT_EQ(size_t(r.elemSize), sizeof(*e.mData)) << r.name;
            }
        });
}

TEST_F(CalcArrTable, SparseSizesOfGasAndEstimationRuns)
{
    gBerCom.timeDepGas = 1;
    std::vector<CalcArrRequest> plan = KernelArrayPlan({10, 12, 36});
    EXPECT_EQ(CountOf(plan, "t"), 11);       // NB = N + 1
    EXPECT_EQ(CountOf(plan, "val"), 10 + 72 + 11); // NV = N + 2 LS + 11
    EXPECT_EQ(CountOf(plan, "val2"), -1);
    EXPECT_EQ(CountOf(plan, "ktomes"), -1);

    gBerCom.stateEstimation = 1; // wins over the gas sizes
    plan = KernelArrayPlan({10, 12, 36});
    EXPECT_EQ(CountOf(plan, "t"), 5 * 22);
    EXPECT_EQ(CountOf(plan, "b"), 2 * 5 * 22);
    EXPECT_EQ(CountOf(plan, "val"), 150 * 22);
    EXPECT_EQ(CountOf(plan, "val2"), 150 * 22);
    EXPECT_EQ(CountOf(plan, "y"), 4 * 22);
    EXPECT_EQ(CountOf(plan, "klink2"), -1);
    EXPECT_EQ(CountOf(plan, "ktomes"), 10);
}

// A plain steady run allocates rhok only; the release leaves the table
// empty again.
TEST_F(CalcArrTable, PlainRunAllocatesRhokOnly)
{
    double orders[3] = {2.0, 7.9, 5.0};
    CArrAcc<double> view{"roughOrder", orders, 3};
    ASSERT_EQ(KernelSetup({5, 3, 9}, &view), 0);
    EXPECT_EQ(Allocated(), std::vector<std::string>{"rhok:5"});
    FreeKernelArrays();
    EXPECT_TRUE(Allocated().empty());

    gBerCom.calibration = 1;
    gBerCom.roughOrderMax = 3;
    ASSERT_EQ(KernelSetup({5, 3, 9}, &view), 0);
    EXPECT_EQ(gBerCom.roughOrderMax, 7);
    EXPECT_EQ(Allocated(), (std::vector<std::string>{"rhok:5", "roughord:7"}));
}

// A failed allocation stops the set-up with -1, the note naming the line
// and the kernel's failure flag.
TEST_F(CalcArrTable, FailedAllocationStopsTheSetUp)
{
    gBerCom.qualTracking = 1;
    gBerCom.substanceTracking = 1;
    gBerCom.qualTimeStep = 3600;
    EXPECT_EQ(KernelSetup({-3, 4, 4}, nullptr), -1);
    EXPECT_EQ(gBerCom.errorFlag, 1);
    EXPECT_NE(Shown().find("Zu wenig Speicherplatz Zeile 300"), std::string::npos);
    EXPECT_TRUE(Allocated().empty());
}

} // namespace
