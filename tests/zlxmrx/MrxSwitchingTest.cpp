// The switching check of the time loop: one table per state machine (flow
// feeds, pressure feeds in both directions, regulators and other elements
// under flow and under pressure control, elements that may carry reverse
// flow), each row run in detect-only and in apply mode; the frame of the
// call over several feeds and elements; and the node codes and set values
// that follow a change.
#include "zlxmrx/MrxNodeCodes.h"
#include "zlxmrx/MrxNodeSetValues.h"
#include "zlxmrx/MrxSwitching.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr float kBar = 1e5f;
constexpr float kNoLimit = 1e10f;   // the flow that stands for no limit

// Three feed nodes (1..3), an off-take node (4), a regulator (element 1,
// node 5 to 6), a compressor (element 2, 7 to 8) and a valve (element 3,
// 9 to 10). Every feed and element starts closed (mode 2), which the check
// never changes; a test opens the ones it looks at. Pressure limits 40 and
// 20 bar, flow limits 10 and 2 kg/s, an element drop of 2 bar.
class MrxSwitching : public ::testing::Test {
protected:
    void SetUp() override
    {
        d.NKNOT = 10;
        d.NKGRP[1] = 3;
        d.NKGRP[2] = 1;
        d.NELEM = 3;
        d.NELGRP = {0, 1, 1, 1};
    }
    SaenzuArgs Args()
    {
        return {szu,    ezu,   szua,   ezua,   spqn,   spqgr,  spp,   sppmin, elqn,
                elqgr,  elph,  elpv,   eldp,   pkn,    qkn,    qel,   qknalt, qelalt,
                elkn,   qknzf, pknzf,  knprof, knzfn,  spaend, elaend, elrich};
    }
    int32_t Check(int32_t iaend)
    {
        SAENZU(d, iaend, Args());
        return iaend;
    }
    MrxData d;
    std::vector<int32_t> szu{0, 2, 2, 2}, szua{0, 1, 1, 1}, spaend{0, 0, 0, 0};
    std::vector<float> spqn{0, 10, 10, 10}, spqgr{0, 2, 2, 2};
    std::vector<float> spp{0, 40 * kBar, 40 * kBar, 40 * kBar};
    std::vector<float> sppmin{0, 20 * kBar, 20 * kBar, 20 * kBar};
    std::vector<int32_t> ezu{0, 2, 2, 2}, ezua{0, 1, 1, 1}, elaend{0, 0, 0, 0},
        elrich{0, 0, 0, 0};
    std::vector<float> elqn{0, 10, 10, 10}, elqgr{0, 0, 0, 0};
    std::vector<float> elph{0, 40 * kBar, 40 * kBar, 40 * kBar};
    std::vector<float> elpv{0, 20 * kBar, 20 * kBar, 20 * kBar};
    std::vector<float> eldp{0, 2 * kBar, 2 * kBar, 2 * kBar};
    std::vector<int32_t> elkn{0, 5, 6, 7, 8, 9, 10};
    std::vector<float> pkn = std::vector<float>(11, 30 * kBar);
    std::vector<float> qkn = std::vector<float>(11, 5.0f);
    std::vector<float> qknalt = std::vector<float>(11, 5.0f);
    std::vector<float> qel{0, 5, 5, 5}, qelalt{0, 5, 5, 5};
    std::vector<float> qknzf = std::vector<float>(11, 7.0f);
    std::vector<float> pknzf = std::vector<float>(11, 30 * kBar);
    std::vector<int32_t> knprof = std::vector<int32_t>(11, 0);
    std::vector<int32_t> knzfn = std::vector<int32_t>(11, 0);
};

// One feed node (node 1): its mode and state, its pressure (bar) and flows
// now and at the previous level, and the state expected after the check.
struct FeedCase {
    const char* what;
    int32_t mode, state;
    float p, q, qalt = 5;
    float spqn = 10, spqgr = 2;
    int32_t profile = 0, function = 0, changed = 0;
    int32_t next;
};

void PrintTo(const FeedCase& c, std::ostream* os) { *os << c.what; }

class MrxSwitchingFeeds : public MrxSwitching, public ::testing::WithParamInterface<FeedCase> {
protected:
    void Load(const FeedCase& c)
    {
        szu[1] = c.mode;
        szua[1] = c.state;
        pkn[1] = c.p * kBar;
        qkn[1] = c.q;
        qknalt[1] = c.qalt;
        spqn[1] = c.spqn;
        spqgr[1] = c.spqgr;
        knprof[1] = c.profile;
        knzfn[1] = c.function;
        spaend[1] = c.changed;
    }
};

TEST_P(MrxSwitchingFeeds, DetectOnlyReportsAndApplyStores)
{
    const FeedCase& c = GetParam();
    const int32_t switches = c.next != c.state ? 1 : 0;
    Load(c);
    EXPECT_EQ(Check(-1), switches);
    EXPECT_EQ(szua[1], c.state);
    EXPECT_EQ(spaend[1], c.changed);
    EXPECT_EQ(Check(0), switches);
    EXPECT_EQ(szua[1], c.next);
    EXPECT_EQ(spaend[1], switches ? 1 : c.changed);
}

// Flow feed (mode 1): upper pressure limit 40 bar, lower 20 bar, set flow
// 10 kg/s, profile and flow-function value 7 kg/s.
INSTANTIATE_TEST_SUITE_P(FlowFeed, MrxSwitchingFeeds, ::testing::Values(
    FeedCase{.what = "above the upper limit", .mode = 1, .state = 1, .p = 41, .q = 5, .next = 3},
    FeedCase{.what = "at the upper limit", .mode = 1, .state = 1, .p = 40, .q = 5, .next = 1},
    FeedCase{.what = "below the lower limit", .mode = 1, .state = 1, .p = 19, .q = 5, .next = 4},
    FeedCase{.what = "at the lower limit", .mode = 1, .state = 1, .p = 20, .q = 5, .next = 1},
    FeedCase{.what = "state 0 read as 1", .mode = 1, .state = 0, .p = 41, .q = 5, .next = 3},
    FeedCase{.what = "state 0 kept", .mode = 1, .state = 0, .p = 30, .q = 5, .next = 0},
    FeedCase{.what = "state 7 read as 1", .mode = 1, .state = 7, .p = 19, .q = 5, .next = 4},
    FeedCase{.what = "state 2 stays", .mode = 1, .state = 2, .p = 50, .q = 50, .next = 2},
    FeedCase{.what = "upper: mean flow above the set flow", .mode = 1, .state = 3, .p = 40,
             .q = 11, .qalt = 11, .next = 1},
    FeedCase{.what = "upper: flow above, mean not", .mode = 1, .state = 3, .p = 40, .q = 12,
             .qalt = 6, .next = 3},
    FeedCase{.what = "upper: mean equals the set flow", .mode = 1, .state = 3, .p = 40,
             .q = 10, .qalt = 10, .next = 3},
    FeedCase{.what = "upper: profile flow below the mean", .mode = 1, .state = 3, .p = 40,
             .q = 8, .qalt = 8, .profile = 1, .next = 1},
    FeedCase{.what = "upper: flow function below the mean", .mode = 1, .state = 3, .p = 40,
             .q = 8, .qalt = 8, .function = -1, .next = 1},
    FeedCase{.what = "upper: pressure function keeps the set flow", .mode = 1, .state = 3,
             .p = 40, .q = 8, .qalt = 8, .function = 1, .next = 3},
    FeedCase{.what = "lower: set flow above the flow now", .mode = 1, .state = 4, .p = 20,
             .q = 9, .qalt = 20, .next = 1},
    FeedCase{.what = "lower: flow equals the set flow", .mode = 1, .state = 4, .p = 20,
             .q = 10, .qalt = 0, .next = 4},
    FeedCase{.what = "lower: profile flow not above", .mode = 1, .state = 4, .p = 20, .q = 8,
             .profile = 1, .next = 4},
    FeedCase{.what = "lower: profile flow above", .mode = 1, .state = 4, .p = 20, .q = 6,
             .profile = 1, .next = 1},
    FeedCase{.what = "changed in this step: not looked at", .mode = 1, .state = 1, .p = 50,
             .q = 1, .changed = 1, .next = 1}));

// Pressure feed (mode 3): set pressure 40 bar, pressure-function value
// 30 bar; supply with flow limits 10 and 2 kg/s, withdrawal with -10 and -2.
INSTANTIATE_TEST_SUITE_P(PressureFeed, MrxSwitchingFeeds, ::testing::Values(
    FeedCase{.what = "upper flow: pressure above", .mode = 3, .state = 1, .p = 41, .q = 10,
             .next = 3},
    FeedCase{.what = "upper flow: pressure at the set", .mode = 3, .state = 1, .p = 40,
             .q = 10, .next = 1},
    FeedCase{.what = "upper flow: above the pressure function", .mode = 3, .state = 1,
             .p = 35, .q = 10, .function = 2, .next = 3},
    FeedCase{.what = "upper flow: flow function keeps the set", .mode = 3, .state = 1,
             .p = 35, .q = 10, .function = -2, .next = 1},
    FeedCase{.what = "lower flow: pressure below", .mode = 3, .state = 2, .p = 39, .q = 2,
             .next = 3},
    FeedCase{.what = "lower flow: pressure at the set", .mode = 3, .state = 2, .p = 40,
             .q = 2, .next = 2},
    FeedCase{.what = "held: mean flow above the upper", .mode = 3, .state = 3, .p = 40,
             .q = 11, .qalt = 11, .next = 1},
    FeedCase{.what = "held: mean flow at the upper", .mode = 3, .state = 3, .p = 40, .q = 10,
             .qalt = 10, .next = 3},
    FeedCase{.what = "held: flow below the lower", .mode = 3, .state = 3, .p = 40, .q = 1,
             .next = 2},
    FeedCase{.what = "held: flow at the lower", .mode = 3, .state = 3, .p = 40, .q = 2,
             .next = 3},
    FeedCase{.what = "held: upper tested first", .mode = 3, .state = 3, .p = 40, .q = 1,
             .qalt = 21, .next = 1},
    FeedCase{.what = "state 4 stays", .mode = 3, .state = 4, .p = 50, .q = 50, .next = 4},
    FeedCase{.what = "state 0 read as 1", .mode = 3, .state = 0, .p = 41, .q = 5, .next = 3},
    FeedCase{.what = "changed, fell below the lower", .mode = 3, .state = 3, .p = 40, .q = 1,
             .changed = 1, .next = 2},
    FeedCase{.what = "changed, above the upper: not looked at", .mode = 3, .state = 3,
             .p = 40, .q = 11, .qalt = 11, .changed = 1, .next = 3},
    FeedCase{.what = "changed, at the lower: not looked at", .mode = 3, .state = 1, .p = 50,
             .q = 2, .changed = 1, .next = 1},
    FeedCase{.what = "withdrawal: pressure below", .mode = 3, .state = 1, .p = 39, .q = -10,
             .spqn = -10, .spqgr = -2, .next = 3},
    FeedCase{.what = "withdrawal: pressure above", .mode = 3, .state = 1, .p = 41, .q = -10,
             .spqn = -10, .spqgr = -2, .next = 1},
    FeedCase{.what = "withdrawal, lower: pressure above", .mode = 3, .state = 2, .p = 41,
             .q = -2, .spqn = -10, .spqgr = -2, .next = 3},
    FeedCase{.what = "withdrawal, lower: pressure below", .mode = 3, .state = 2, .p = 39,
             .q = -2, .spqn = -10, .spqgr = -2, .next = 2},
    FeedCase{.what = "withdrawal held: mean beyond the upper", .mode = 3, .state = 3,
             .p = 40, .q = -11, .qalt = -11, .spqn = -10, .spqgr = -2, .next = 1},
    FeedCase{.what = "withdrawal held: flow short of the lower", .mode = 3, .state = 3,
             .p = 40, .q = -1, .qalt = -1, .spqn = -10, .spqgr = -2, .next = 2},
    FeedCase{.what = "withdrawal held: within the limits", .mode = 3, .state = 3, .p = 40,
             .q = -5, .qalt = -5, .spqn = -10, .spqgr = -2, .next = 3},
    FeedCase{.what = "withdrawal changed: not looked at", .mode = 3, .state = 3, .p = 40,
             .q = -1, .qalt = -1, .spqn = -10, .spqgr = -2, .changed = 1, .next = 3},
    FeedCase{.what = "closed feed", .mode = 2, .state = 1, .p = 50, .q = 50, .next = 1},
    FeedCase{.what = "fixed feed (mode 4)", .mode = 4, .state = 1, .p = 50, .q = 1, .next = 1},
    FeedCase{.what = "fixed feed (mode 0)", .mode = 0, .state = 3, .p = 10, .q = 50,
             .next = 3}));

constexpr int32_t kRegulator = 1, kCompressor = 2, kValve = 3;

// One element with its end pressures (Pa), its flows now and at the
// previous level, its lower flow limit, drop and direction mark, and the
// state and mark expected after the check.
struct ElementCase {
    const char* what;
    int32_t element, mode, state;
    float p1, p2;
    float q = 5, qalt = 5, qu = 0, dps = 2 * kBar;
    int32_t dirIn = 0, changed = 0;
    int32_t next, dirOut = 0;
};

void PrintTo(const ElementCase& c, std::ostream* os) { *os << c.what; }

class MrxSwitchingElements : public MrxSwitching,
                             public ::testing::WithParamInterface<ElementCase> {
protected:
    void Load(const ElementCase& c)
    {
        const int32_t k = c.element;
        ezu[k] = c.mode;
        ezua[k] = c.state;
        pkn[elkn[2 * k - 1]] = c.p1;
        pkn[elkn[2 * k]] = c.p2;
        qel[k] = c.q;
        qelalt[k] = c.qalt;
        elqgr[k] = c.qu;
        eldp[k] = c.dps;
        elrich[k] = c.dirIn;
        elaend[k] = c.changed;
    }
};

// Detect-only stores neither the state nor its flag, nor a direction mark
// that comes with the change; a mark set without a change is made in both
// ways of working.
TEST_P(MrxSwitchingElements, DetectOnlyReportsAndApplyStores)
{
    const ElementCase& c = GetParam();
    const int32_t k = c.element;
    const int32_t switches = c.next != c.state ? 1 : 0;
    Load(c);
    EXPECT_EQ(Check(-1), switches);
    EXPECT_EQ(ezua[k], c.state);
    EXPECT_EQ(elaend[k], c.changed);
    EXPECT_EQ(elrich[k], switches ? c.dirIn : c.dirOut);
    Load(c);
    EXPECT_EQ(Check(0), switches);
    EXPECT_EQ(ezua[k], c.next);
    EXPECT_EQ(elaend[k], switches ? 1 : c.changed);
    EXPECT_EQ(elrich[k], c.dirOut);
}

constexpr float B(float bar) { return bar * kBar; }

// Flow control (mode 1): outlet limit 40 bar, inlet limit 20 bar, drop
// 2 bar, set flow 10 kg/s, lower flow limit 0.
INSTANTIATE_TEST_SUITE_P(FlowRegulator, MrxSwitchingElements, ::testing::Values(
    ElementCase{.what = "outlet above, drop enough", .element = kRegulator, .mode = 1,
                .state = 1, .p1 = B(45), .p2 = B(41), .next = 3},
    ElementCase{.what = "outlet above, inlet above limit and drop", .element = kRegulator,
                .mode = 1, .state = 1, .p1 = B(42.5), .p2 = B(41), .next = 3},
    ElementCase{.what = "outlet above, inlet at limit and drop", .element = kRegulator,
                .mode = 1, .state = 1, .p1 = B(42), .p2 = B(41), .next = 5},
    ElementCase{.what = "outlet at limit, drop short", .element = kRegulator, .mode = 1,
                .state = 1, .p1 = B(41), .p2 = B(40), .next = 5},
    ElementCase{.what = "drop equal", .element = kRegulator, .mode = 1, .state = 1,
                .p1 = B(42), .p2 = B(40), .next = 1},
    ElementCase{.what = "state 0 read as 1", .element = kRegulator, .mode = 1, .state = 0,
                .p1 = B(41), .p2 = B(40), .next = 5},
    ElementCase{.what = "state 6 read as 1", .element = kRegulator, .mode = 1, .state = 6,
                .p1 = B(45), .p2 = B(41), .next = 3},
    ElementCase{.what = "lower: outlet above", .element = kRegulator, .mode = 1, .state = 2,
                .p1 = B(50), .p2 = B(41), .next = 2},
    ElementCase{.what = "lower: drop short", .element = kRegulator, .mode = 1, .state = 2,
                .p1 = B(39), .p2 = B(38), .next = 2},
    ElementCase{.what = "lower: inlet above limit and drop", .element = kRegulator,
                .mode = 1, .state = 2, .p1 = B(45), .p2 = B(39), .next = 3},
    ElementCase{.what = "lower: otherwise open", .element = kRegulator, .mode = 1,
                .state = 2, .p1 = B(42), .p2 = B(39), .next = 5},
    ElementCase{.what = "outlet held: flow below lower", .element = kRegulator, .mode = 1,
                .state = 3, .p1 = B(39), .p2 = B(38), .qu = 6, .next = 2},
    ElementCase{.what = "outlet held: drop short", .element = kRegulator, .mode = 1,
                .state = 3, .p1 = B(39), .p2 = B(38), .next = 5},
    ElementCase{.what = "outlet held: mean flow above set", .element = kRegulator,
                .mode = 1, .state = 3, .p1 = B(45), .p2 = B(38), .q = 11, .qalt = 11,
                .next = 1},
    ElementCase{.what = "outlet held: flow above, mean not", .element = kRegulator,
                .mode = 1, .state = 3, .p1 = B(45), .p2 = B(38), .q = 12, .qalt = 6,
                .next = 3},
    ElementCase{.what = "inlet held stays", .element = kRegulator, .mode = 1, .state = 4,
                .p1 = B(50), .p2 = B(45), .qu = 6, .next = 4},
    ElementCase{.what = "open: flow below lower", .element = kRegulator, .mode = 1,
                .state = 5, .p1 = B(45), .p2 = B(41), .qu = 6, .next = 2},
    ElementCase{.what = "open: outlet above", .element = kRegulator, .mode = 1, .state = 5,
                .p1 = B(45), .p2 = B(41), .q = 11, .qalt = 11, .next = 3},
    ElementCase{.what = "open: mean flow above set", .element = kRegulator, .mode = 1,
                .state = 5, .p1 = B(39), .p2 = B(38), .q = 11, .qalt = 11, .next = 1},
    ElementCase{.what = "open stays", .element = kRegulator, .mode = 1, .state = 5,
                .p1 = B(39), .p2 = B(38), .next = 5},
    ElementCase{.what = "changed, flow not below lower", .element = kRegulator, .mode = 1,
                .state = 1, .p1 = B(45), .p2 = B(41), .q = 0, .changed = 1, .next = 1},
    ElementCase{.what = "changed, flow below lower", .element = kRegulator, .mode = 1,
                .state = 3, .p1 = B(45), .p2 = B(41), .qu = 6, .changed = 1, .next = 2}));

INSTANTIATE_TEST_SUITE_P(FlowCompressorValve, MrxSwitchingElements, ::testing::Values(
    ElementCase{.what = "drop above", .element = kCompressor, .mode = 1, .state = 1,
                .p1 = B(30), .p2 = B(27), .next = 5},
    ElementCase{.what = "inlet and outlet below inlet limit", .element = kCompressor,
                .mode = 1, .state = 1, .p1 = B(19), .p2 = B(17), .next = 5},
    ElementCase{.what = "inlet below inlet limit", .element = kCompressor, .mode = 1,
                .state = 1, .p1 = B(19), .p2 = B(25), .next = 4},
    ElementCase{.what = "inlet below, outlet at inlet limit", .element = kValve, .mode = 1,
                .state = 1, .p1 = B(19.5), .p2 = B(20), .next = 4},
    ElementCase{.what = "outlet below outlet limit", .element = kCompressor, .mode = 1,
                .state = 1, .p1 = B(30), .p2 = B(29), .next = 1},
    ElementCase{.what = "both above outlet limit", .element = kCompressor, .mode = 1,
                .state = 1, .p1 = B(41), .p2 = B(40), .next = 5},
    ElementCase{.what = "both at outlet limit", .element = kValve, .mode = 1, .state = 1,
                .p1 = B(40), .p2 = B(40), .next = 3},
    ElementCase{.what = "lower: drop equal", .element = kCompressor, .mode = 1, .state = 2,
                .p1 = B(32), .p2 = B(30), .next = 5},
    ElementCase{.what = "lower: drop short", .element = kCompressor, .mode = 1, .state = 2,
                .p1 = B(31), .p2 = B(30), .next = 2},
    ElementCase{.what = "outlet held: flow below lower", .element = kCompressor, .mode = 1,
                .state = 3, .p1 = B(19), .p2 = B(18), .qu = 6, .next = 2},
    ElementCase{.what = "outlet held: inlet below limit", .element = kCompressor, .mode = 1,
                .state = 3, .p1 = B(19), .p2 = B(18), .next = 4},
    ElementCase{.what = "outlet held: drop above", .element = kCompressor, .mode = 1,
                .state = 3, .p1 = B(35), .p2 = B(30), .next = 5},
    ElementCase{.what = "outlet held: mean flow above set", .element = kCompressor,
                .mode = 1, .state = 3, .p1 = B(30), .p2 = B(29), .q = 11, .qalt = 11,
                .next = 1},
    ElementCase{.what = "outlet held stays", .element = kCompressor, .mode = 1, .state = 3,
                .p1 = B(30), .p2 = B(29), .next = 3},
    ElementCase{.what = "inlet held: outlet above", .element = kCompressor, .mode = 1,
                .state = 4, .p1 = B(45), .p2 = B(41), .next = 3},
    ElementCase{.what = "inlet held: drop above", .element = kValve, .mode = 1, .state = 4,
                .p1 = B(35), .p2 = B(30), .next = 5},
    ElementCase{.what = "inlet held: mean flow above set", .element = kCompressor,
                .mode = 1, .state = 4, .p1 = B(30), .p2 = B(29), .q = 11, .qalt = 11,
                .next = 1},
    ElementCase{.what = "inlet held: flow below lower", .element = kCompressor, .mode = 1,
                .state = 4, .p1 = B(45), .p2 = B(41), .qu = 6, .next = 2},
    ElementCase{.what = "open: flow below lower", .element = kCompressor, .mode = 1,
                .state = 5, .p1 = B(30), .p2 = B(29), .qu = 6, .next = 2},
    ElementCase{.what = "open: mean flow above set", .element = kCompressor, .mode = 1,
                .state = 5, .p1 = B(30), .p2 = B(29), .q = 11, .qalt = 11, .next = 5},
    ElementCase{.what = "open: outlet above", .element = kCompressor, .mode = 1, .state = 5,
                .p1 = B(45), .p2 = B(41), .next = 5},
    ElementCase{.what = "open: inlet at inlet limit", .element = kCompressor, .mode = 1,
                .state = 5, .p1 = B(20), .p2 = B(19), .next = 1},
    ElementCase{.what = "open: inlet below inlet limit", .element = kCompressor, .mode = 1,
                .state = 5, .p1 = B(19), .p2 = B(18), .next = 5}));

// Pressure control (mode 3) with a lower flow limit of 0 or more.
INSTANTIATE_TEST_SUITE_P(PressureRegulator, MrxSwitchingElements, ::testing::Values(
    ElementCase{.what = "drop short", .element = kRegulator, .mode = 3, .state = 1,
                .p1 = B(31), .p2 = B(30), .next = 5},
    ElementCase{.what = "outlet above", .element = kRegulator, .mode = 3, .state = 1,
                .p1 = B(45), .p2 = B(41), .next = 3},
    ElementCase{.what = "flow held stays", .element = kRegulator, .mode = 3, .state = 1,
                .p1 = B(35), .p2 = B(30), .next = 1},
    ElementCase{.what = "lower: outlet above", .element = kRegulator, .mode = 3, .state = 2,
                .p1 = B(50), .p2 = B(41), .next = 2},
    ElementCase{.what = "lower: inlet above limit and drop", .element = kRegulator,
                .mode = 3, .state = 2, .p1 = B(42.5), .p2 = B(39), .next = 3},
    ElementCase{.what = "lower: inlet at limit and drop, drop above", .element = kRegulator,
                .mode = 3, .state = 2, .p1 = B(42), .p2 = B(39), .next = 5},
    ElementCase{.what = "lower: drop equal", .element = kRegulator, .mode = 3, .state = 2,
                .p1 = B(42), .p2 = B(40), .next = 2},
    ElementCase{.what = "held: flow below lower first", .element = kRegulator, .mode = 3,
                .state = 3, .p1 = B(45), .p2 = B(40), .q = 5, .qalt = 20, .qu = 6,
                .next = 2},
    ElementCase{.what = "held: mean flow above the upper", .element = kRegulator, .mode = 3,
                .state = 3, .p1 = B(45), .p2 = B(40), .q = 5, .qalt = 20, .next = 1},
    ElementCase{.what = "held: drop short", .element = kRegulator, .mode = 3, .state = 3,
                .p1 = B(41), .p2 = B(40), .next = 5},
    ElementCase{.what = "inlet held: drop above before outlet", .element = kRegulator,
                .mode = 3, .state = 4, .p1 = B(45), .p2 = B(41), .next = 5},
    ElementCase{.what = "inlet held: mean flow above", .element = kRegulator, .mode = 3,
                .state = 4, .p1 = B(31), .p2 = B(30), .q = 11, .qalt = 11, .next = 1},
    ElementCase{.what = "inlet held: outlet above", .element = kRegulator, .mode = 3,
                .state = 4, .p1 = B(41.5), .p2 = B(41), .next = 3},
    ElementCase{.what = "inlet held: flow below lower", .element = kRegulator, .mode = 3,
                .state = 4, .p1 = B(45), .p2 = B(41), .qu = 6, .next = 2},
    ElementCase{.what = "open: mean flow before outlet", .element = kRegulator, .mode = 3,
                .state = 5, .p1 = B(45), .p2 = B(41), .q = 11, .qalt = 11, .next = 1},
    ElementCase{.what = "open: outlet above", .element = kRegulator, .mode = 3, .state = 5,
                .p1 = B(45), .p2 = B(41), .next = 3},
    ElementCase{.what = "open: flow below lower", .element = kRegulator, .mode = 3,
                .state = 5, .p1 = B(45), .p2 = B(41), .qu = 6, .next = 2},
    ElementCase{.what = "open stays", .element = kRegulator, .mode = 3, .state = 5,
                .p1 = B(35), .p2 = B(30), .next = 5}));

// Compressors and valves under pressure control. 2^24 Pa and its
// neighbours show the middle of the pressure limits formed unrounded: in
// single precision it would round up onto the outlet pressure.
INSTANTIATE_TEST_SUITE_P(PressureCompressorValve, MrxSwitchingElements, ::testing::Values(
    ElementCase{.what = "inlet below limit", .element = kCompressor, .mode = 3, .state = 1,
                .p1 = B(19), .p2 = B(30), .next = 4},
    ElementCase{.what = "drop above", .element = kCompressor, .mode = 3, .state = 1,
                .p1 = B(35), .p2 = B(30), .next = 5},
    ElementCase{.what = "outlet above", .element = kValve, .mode = 3, .state = 1,
                .p1 = B(42), .p2 = B(41), .next = 3},
    ElementCase{.what = "flow held stays", .element = kCompressor, .mode = 3, .state = 1,
                .p1 = B(30), .p2 = B(29), .next = 1},
    ElementCase{.what = "lower: drop above", .element = kCompressor, .mode = 3, .state = 2,
                .p1 = B(35), .p2 = B(30), .next = 5},
    ElementCase{.what = "lower: outlet above", .element = kCompressor, .mode = 3,
                .state = 2, .p1 = B(41.5), .p2 = B(41), .next = 2},
    ElementCase{.what = "lower: inlet below", .element = kCompressor, .mode = 3, .state = 2,
                .p1 = B(19), .p2 = B(18), .next = 2},
    ElementCase{.what = "lower: inlet margin smaller", .element = kCompressor, .mode = 3,
                .state = 2, .p1 = B(30), .p2 = B(29), .next = 4},
    ElementCase{.what = "lower: equal margins", .element = kCompressor, .mode = 3,
                .state = 2, .p1 = B(30), .p2 = B(30), .next = 3},
    ElementCase{.what = "lower: outlet margin smaller", .element = kValve, .mode = 3,
                .state = 2, .p1 = B(31), .p2 = B(30), .next = 3},
    ElementCase{.what = "held: inlet below limit", .element = kCompressor, .mode = 3,
                .state = 3, .p1 = B(19), .p2 = B(18), .next = 4},
    ElementCase{.what = "held: mean flow above", .element = kCompressor, .mode = 3,
                .state = 3, .p1 = B(30), .p2 = B(29), .q = 11, .qalt = 11, .next = 1},
    ElementCase{.what = "inlet held: drop above before outlet", .element = kCompressor,
                .mode = 3, .state = 4, .p1 = B(45), .p2 = B(41), .next = 5},
    ElementCase{.what = "inlet held: outlet above", .element = kValve, .mode = 3,
                .state = 4, .p1 = B(41.5), .p2 = B(41), .next = 3},
    ElementCase{.what = "open: flow below lower", .element = kCompressor, .mode = 3,
                .state = 5, .p1 = B(30), .p2 = B(29), .qu = 6, .next = 2},
    ElementCase{.what = "open: outlet above", .element = kCompressor, .mode = 3, .state = 5,
                .p1 = B(41.5), .p2 = B(41), .next = 5},
    ElementCase{.what = "open: inlet below", .element = kCompressor, .mode = 3, .state = 5,
                .p1 = B(19), .p2 = B(18), .next = 5},
    ElementCase{.what = "open: mean flow above", .element = kCompressor, .mode = 3,
                .state = 5, .p1 = B(32), .p2 = B(31), .q = 11, .qalt = 11, .next = 5},
    ElementCase{.what = "open: outlet above the middle", .element = kCompressor, .mode = 3,
                .state = 5, .p1 = B(32), .p2 = B(31), .next = 3},
    ElementCase{.what = "open: outlet at the middle", .element = kCompressor, .mode = 3,
                .state = 5, .p1 = B(31), .p2 = B(30), .next = 4},
    ElementCase{.what = "open: outlet below the middle", .element = kValve, .mode = 3,
                .state = 5, .p1 = B(26), .p2 = B(25), .next = 4}));

// Mode 3 with a negative lower flow limit (a regulator of letter X): may
// carry reverse flow; the direction mark says which way it lies open.
INSTANTIATE_TEST_SUITE_P(ReverseFlow, MrxSwitchingElements, ::testing::Values(
    ElementCase{.what = "drop short", .element = kRegulator, .mode = 3, .state = 1,
                .p1 = B(31), .p2 = B(30), .qu = -kNoLimit, .dirIn = 1, .next = 5,
                .dirOut = 1},
    ElementCase{.what = "outlet above", .element = kRegulator, .mode = 3, .state = 1,
                .p1 = B(45), .p2 = B(41), .qu = -kNoLimit, .dirIn = 1, .next = 3,
                .dirOut = 1},
    ElementCase{.what = "closed: outlet equals inlet opens reverse", .element = kRegulator,
                .mode = 3, .state = 2, .p1 = B(30), .p2 = B(30), .qu = -kNoLimit,
                .dirIn = 1, .next = 5, .dirOut = 2},
    ElementCase{.what = "closed: inlet above, outlet below limit", .element = kRegulator,
                .mode = 3, .state = 2, .p1 = B(43), .p2 = B(39), .qu = -kNoLimit,
                .dirIn = 1, .next = 3, .dirOut = 1},
    ElementCase{.what = "closed: inlet above, outlet at limit", .element = kRegulator,
                .mode = 3, .state = 2, .p1 = B(43), .p2 = B(40), .qu = -kNoLimit,
                .dirIn = 1, .next = 2, .dirOut = 1},
    ElementCase{.what = "closed: inlet at limit, drop above", .element = kRegulator,
                .mode = 3, .state = 2, .p1 = B(42), .p2 = B(39), .qu = -kNoLimit,
                .dirIn = 1, .next = 5, .dirOut = 1},
    ElementCase{.what = "closed: drop equal", .element = kRegulator, .mode = 3, .state = 2,
                .p1 = B(41), .p2 = B(39), .qu = -kNoLimit, .dirIn = 1, .next = 2,
                .dirOut = 1},
    ElementCase{.what = "held: reverse flow closes", .element = kRegulator, .mode = 3,
                .state = 3, .p1 = B(45), .p2 = B(40), .q = -1, .qalt = -1, .qu = -kNoLimit,
                .dirIn = 1, .next = 2, .dirOut = 1},
    ElementCase{.what = "held: zero flow, drop short", .element = kRegulator, .mode = 3,
                .state = 3, .p1 = B(41), .p2 = B(40), .q = 0, .qu = -kNoLimit, .dirIn = 1,
                .next = 5, .dirOut = 1},
    ElementCase{.what = "held: mean flow above", .element = kRegulator, .mode = 3,
                .state = 3, .p1 = B(45), .p2 = B(40), .q = 11, .qalt = 11, .qu = -kNoLimit,
                .dirIn = 1, .next = 1, .dirOut = 1},
    ElementCase{.what = "inlet held stays", .element = kRegulator, .mode = 3, .state = 4,
                .p1 = B(45), .p2 = B(41), .q = -1, .qu = -kNoLimit, .dirIn = 1, .next = 4,
                .dirOut = 1},
    ElementCase{.what = "open reverse: still reverse", .element = kRegulator, .mode = 3,
                .state = 5, .p1 = B(30), .p2 = B(31), .q = -1, .qu = -kNoLimit, .dirIn = 2,
                .next = 5, .dirOut = 2},
    ElementCase{.what = "open reverse: forward, drop needed", .element = kRegulator,
                .mode = 3, .state = 5, .p1 = B(30), .p2 = B(29), .q = 0, .qu = -kNoLimit,
                .dirIn = 2, .next = 2, .dirOut = 1},
    ElementCase{.what = "open reverse: forward, inlet above limit", .element = kRegulator,
                .mode = 3, .state = 5, .p1 = B(41), .p2 = B(40), .qu = -kNoLimit,
                .dps = 0, .dirIn = 2, .next = 2, .dirOut = 1},
    ElementCase{.what = "open reverse: forward, stays open", .element = kRegulator,
                .mode = 3, .state = 5, .p1 = B(40), .p2 = B(39), .qu = -kNoLimit,
                .dps = 0, .dirIn = 2, .next = 5, .dirOut = 1},
    ElementCase{.what = "open: reverse flow, drop needed", .element = kRegulator,
                .mode = 3, .state = 5, .p1 = B(30), .p2 = B(31), .q = -1, .qu = -kNoLimit,
                .dirIn = 1, .next = 2, .dirOut = 1},
    ElementCase{.what = "open: reverse flow, no drop needed", .element = kRegulator,
                .mode = 3, .state = 5, .p1 = B(30), .p2 = B(31), .q = -1, .qu = -kNoLimit,
                .dps = 0, .dirIn = 1, .next = 5, .dirOut = 2},
    ElementCase{.what = "open: mean flow above", .element = kRegulator, .mode = 3,
                .state = 5, .p1 = B(45), .p2 = B(41), .q = 11, .qalt = 11, .qu = -kNoLimit,
                .dirIn = 1, .next = 1, .dirOut = 1},
    ElementCase{.what = "open: outlet above", .element = kRegulator, .mode = 3, .state = 5,
                .p1 = B(45), .p2 = B(41), .qu = -kNoLimit, .dirIn = 1, .next = 3,
                .dirOut = 1},
    ElementCase{.what = "open stays", .element = kRegulator, .mode = 3, .state = 5,
                .p1 = B(35), .p2 = B(30), .qu = -kNoLimit, .dirIn = 1, .next = 5,
                .dirOut = 1},
    ElementCase{.what = "compressor: closed opens reverse", .element = kCompressor,
                .mode = 3, .state = 2, .p1 = B(30), .p2 = B(31), .qu = -1, .next = 5,
                .dirOut = 2}));

INSTANTIATE_TEST_SUITE_P(NeverSwitched, MrxSwitchingElements, ::testing::Values(
    ElementCase{.what = "closed valve", .element = kValve, .mode = 2, .state = 1,
                .p1 = B(50), .p2 = B(10), .qu = 6, .next = 1},
    ElementCase{.what = "switched off", .element = kCompressor, .mode = 5, .state = 5,
                .p1 = B(50), .p2 = B(10), .qu = 6, .next = 5},
    ElementCase{.what = "compressor of mode 11", .element = kCompressor, .mode = 11,
                .state = 11, .p1 = B(50), .p2 = B(10), .qu = 6, .next = 11}));

TEST_F(MrxSwitching, TheMiddleOfThePressureLimitsIsNotRounded)
{
    // (2^24 + 2^24 + 6) / 2 = 2^24 + 3, which single precision rounds to
    // 2^24 + 4, the outlet pressure.
    ezu[kCompressor] = 3;
    ezua[kCompressor] = 5;
    elpv[kCompressor] = 16777216.0f;
    elph[kCompressor] = 16777222.0f;
    pkn[7] = 16777222.0f;
    pkn[8] = 16777220.0f;
    EXPECT_EQ(Check(0), 1);
    EXPECT_EQ(ezua[kCompressor], 3);
}

// Feeds 1 and 3 above their upper pressure limit, feed 2 within, the
// regulator's flow below its lower limit, the compressor within.
class MrxSwitchingFrame : public MrxSwitching {
protected:
    void SetUp() override
    {
        MrxSwitching::SetUp();
        szu = {0, 1, 1, 1};
        pkn[1] = pkn[3] = 41 * kBar;
        ezu = {0, 3, 3, 2};
        ezua = {0, 3, 1, 1};
        elqgr[1] = 6;
        pkn[5] = 35 * kBar;
        pkn[6] = 30 * kBar;
        pkn[7] = 30 * kBar;
        pkn[8] = 29 * kBar;
    }
};

TEST_F(MrxSwitchingFrame, DetectOnlyStopsAtTheFirstCrossing)
{
    // A reverse-flow valve whose mark alone would change shows that no
    // element is looked at.
    ezu[kValve] = 3;
    ezua[kValve] = 5;
    elqgr[kValve] = -kNoLimit;
    eldp[kValve] = 0;
    qel[kValve] = -1;
    elrich[kValve] = 1;
    EXPECT_EQ(Check(-1), 1);
    EXPECT_EQ(szua, (std::vector<int32_t>{0, 1, 1, 1}));
    EXPECT_EQ(spaend, (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(ezua, (std::vector<int32_t>{0, 3, 1, 5}));
    EXPECT_EQ(elaend, (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(elrich[kValve], 1);
}

TEST_F(MrxSwitchingFrame, ApplySwitchesEveryCrossing)
{
    for (int32_t entry : {0, 1}) {
        SCOPED_TRACE(entry);
        szua = {0, 1, 1, 1};
        spaend = {0, 0, 0, 0};
        ezua = {0, 3, 1, 1};
        elaend = {0, 0, 0, 0};
        EXPECT_EQ(Check(entry), 1);
        EXPECT_EQ(szua, (std::vector<int32_t>{0, 3, 1, 3}));
        EXPECT_EQ(spaend, (std::vector<int32_t>{0, 1, 0, 1}));
        EXPECT_EQ(ezua, (std::vector<int32_t>{0, 2, 1, 1}));
        EXPECT_EQ(elaend, (std::vector<int32_t>{0, 1, 0, 0}));
    }
    // The same solution again: the changed feeds are not looked at, but the
    // regulator, still below its lower flow limit, is, and with its drop
    // above the smallest it opens.
    EXPECT_EQ(Check(0), 1);
    EXPECT_EQ(szua, (std::vector<int32_t>{0, 3, 1, 3}));
    EXPECT_EQ(ezua, (std::vector<int32_t>{0, 5, 1, 1}));
}

TEST_F(MrxSwitchingFrame, NoCrossingReportsNoChange)
{
    pkn[1] = pkn[3] = 30 * kBar;
    elqgr[1] = 0;
    for (int32_t entry : {-1, 0, 1}) {
        EXPECT_EQ(Check(entry), 0);
        EXPECT_EQ(szua, (std::vector<int32_t>{0, 1, 1, 1}));
        EXPECT_EQ(ezua, (std::vector<int32_t>{0, 3, 1, 1}));
        EXPECT_EQ(spaend, (std::vector<int32_t>{0, 0, 0, 0}));
        EXPECT_EQ(elaend, (std::vector<int32_t>{0, 0, 0, 0}));
    }
}

TEST_F(MrxSwitchingFrame, WithoutFeedNodesOnlyElementsAreExamined)
{
    d.NKGRP[1] = 0;
    EXPECT_EQ(Check(0), 1);
    EXPECT_EQ(szua, (std::vector<int32_t>{0, 1, 1, 1}));
    EXPECT_EQ(ezua[1], 2);
    // Detect-only finds the regulator first now.
    ezua[1] = 3;
    elaend[1] = 0;
    EXPECT_EQ(Check(-1), 1);
    EXPECT_EQ(ezua[1], 3);
}

TEST_F(MrxSwitchingFrame, WithoutElementsOnlyFeedsAreExamined)
{
    d.NELEM = 0;
    EXPECT_EQ(Check(0), 1);
    EXPECT_EQ(szua, (std::vector<int32_t>{0, 3, 1, 3}));
    EXPECT_EQ(ezua, (std::vector<int32_t>{0, 3, 1, 1}));
    pkn[1] = pkn[3] = 30 * kBar;
    szua = {0, 1, 1, 1};
    spaend = {0, 0, 0, 0};
    EXPECT_EQ(Check(0), 0);
}

// After a change the node codes and set values of the next solution follow
// the new states: the flow feed now holds its upper pressure limit, the
// pressure regulator its lower flow limit at both end nodes.
TEST_F(MrxSwitchingFrame, NodeCodesAndSetValuesFollowTheChange)
{
    d.NKGRP[1] = 1;
    d.NELEM = 1;
    d.NELGRP = {0, 1, 0, 0};
    std::vector<int32_t> codes(11, 0);
    std::vector<float> knsoll(11, -99.0f);
    const std::vector<int32_t> knscha(11, 1);
    const auto prepare = [&] {
        SUKOZU(d, codes, szua, ezua, elkn);
        SKOVOR(d, {szu, ezu, szua, ezua, qknzf, pknzf, {spqn}, {spqgr}, {spp}, {sppmin},
                   {elqn}, {elqgr}, {elph}, {elpv}, {eldp}, elkn, knzfn, knprof, knsoll,
                   elrich, knscha});
    };
    prepare();
    EXPECT_EQ(codes[1], 1);
    EXPECT_EQ(knsoll[1], 10.0f);
    EXPECT_EQ(codes[5], 5);
    EXPECT_EQ(codes[6], 11);
    EXPECT_EQ(knsoll[6], 40 * kBar);

    EXPECT_EQ(Check(0), 1);
    prepare();
    EXPECT_EQ(codes[1], 10);
    EXPECT_EQ(knsoll[1], 40 * kBar);
    EXPECT_EQ(codes[5], 2);
    EXPECT_EQ(codes[6], 3);
    EXPECT_EQ(knsoll[5], 6.0f);
    EXPECT_EQ(knsoll[6], 6.0f);
}

} // namespace
