// Node set values from the feed and element states: one table over the
// feed modes and states, one over the element states, the off-take nodes
// with their switch state, and the element that wins at a feed node.
#include "zlxmrx/MrxNodeSetValues.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr float kOld = -99.0f;   // a set value of an earlier call

// One feed node (1), one off-take node (2), one node after them (3), and
// element 1 from node 4 to node 5. Each value is distinct, so that the
// value written names its source.
class MrxNodeSetValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        d.NKNOT = 5;
        d.NKGRP[1] = 1;
        d.NKGRP[2] = 1;
        d.NELEM = 1;
    }
    void Call()
    {
        SKOVOR(d, {szu, ezu, szua, ezua, qknzf, pknzf, {spqn}, {spqgr}, {spp}, {sppmin},
                   {elqn}, {elqgr}, {elph}, {elpv}, {eldp}, elkn, knzfn, knprof, knsoll, elrich,
                   knscha});
    }
    MrxData d;
    std::vector<int32_t> szu{0, 1}, ezu{0, 1}, szua{0, 1}, ezua{0, 1};
    std::vector<float> qknzf{0, 11, 12, 13, 14, 15}, pknzf{0, 21, 22, 23, 24, 25};
    std::vector<float> spqn{0, 31}, spqgr{0, 32}, spp{0, 33}, sppmin{0, 34};
    std::vector<float> elqn{0, 41}, elqgr{0, 42}, elph{0, 43}, elpv{0, 44}, eldp{0, 45};
    std::vector<int32_t> elkn{0, 4, 5}, knzfn{0, 0, 0, 0, 0, 0}, knprof{0, 0, 0, 0, 0, 0};
    std::vector<float> knsoll = std::vector<float>(6, kOld);
    std::vector<int32_t> elrich{0, 0}, knscha{0, 1, 1, 1, 1, 1};
};

struct FeedCase {
    int32_t mode, state, profile, function;
    float value;
};

TEST_F(MrxNodeSetValues, FeedNodesByModeAndState)
{
    const std::vector<FeedCase> cases = {
        {1, 1, 0, 0, 31},  {1, 1, 0, -2, 11}, {1, 1, 0, 2, 31},  {1, 1, 3, 0, 11},
        {1, 2, 3, -2, 32}, {1, 3, 0, 2, 33},  {1, 4, 0, 0, 34},  {1, 7, 3, 0, 11},
        {0, 1, 0, -2, 11}, {5, 3, 0, 0, 33},  {2, 1, 0, 0, kOld}, {2, 2, 0, 0, 0},
        {2, 3, 0, 0, kOld}, {2, 4, 0, 0, kOld}, {2, 6, 0, 0, 0}, {3, 1, 3, 0, 31},
        {3, 2, 0, 0, 32},  {3, 3, 0, 2, 21},  {3, 3, 0, -2, 33}, {3, 4, 0, 2, 34},
        {3, 0, 0, 0, 31},  {4, 1, 0, 0, kOld}, {4, 3, 0, 2, kOld},
    };
    for (const FeedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " state " << c.state
                                        << " profile " << c.profile << " function " << c.function);
        szu[1] = c.mode;
        szua[1] = c.state;
        knprof[1] = c.profile;
        knzfn[1] = c.function;
        knsoll[1] = kOld;
        Call();
        EXPECT_EQ(knsoll[1], c.value);
    }
}

struct ElementCase {
    int32_t state, mode, direction;
    float inlet, outlet;
};

TEST_F(MrxNodeSetValues, ElementEndNodesByState)
{
    const std::vector<ElementCase> cases = {
        {1, 1, 0, 41, 41},     {0, 1, 0, 41, 41},     {-1, 1, 0, 41, 41},   {6, 1, 0, 41, 41},
        {10, 1, 0, 41, 41},    {2, 1, 0, 42, 42},     {2, 2, 0, 0, 0},      {2, 1, 1, 0, 0},
        {3, 1, 0, kOld, 43},   {4, 1, 0, 44, kOld},   {5, 1, 0, kOld, 45},  {5, 1, 2, kOld, 0},
        {11, 1, 0, kOld, kOld},
    };
    for (const ElementCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " mode " << c.mode
                                        << " direction " << c.direction);
        ezua[1] = c.state;
        ezu[1] = c.mode;
        elrich[1] = c.direction;
        knsoll[4] = knsoll[5] = kOld;
        Call();
        EXPECT_EQ(knsoll[4], c.inlet);
        EXPECT_EQ(knsoll[5], c.outlet);
    }
}

TEST_F(MrxNodeSetValues, SwitchedOffNodes)
{
    knscha = {0, 1, 2, 2, 1, 1};
    Call();
    EXPECT_EQ(knsoll[2], 0.0f);
    EXPECT_EQ(qknzf[2], 0.0f);
    EXPECT_EQ(qknzf[3], 0.0f);    // a node after the off-take nodes
    EXPECT_EQ(knsoll[3], kOld);   // keeps its set value
    EXPECT_EQ(qknzf[1], 11.0f);   // the feed node is not switched
}

TEST_F(MrxNodeSetValues, ElementWinsAtAFeedNode)
{
    elkn = {0, 1, 5};
    Call();
    EXPECT_EQ(knsoll[1], 41.0f);
    EXPECT_EQ(knsoll[2], 12.0f);
}

} // namespace
