// Node codes from the feed and element states: one table over the feed
// states and the element states, later writes winning at shared nodes,
// and codes kept where an element's state writes none.
#include "zlxmrx/MrxNodeCodes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Two feed nodes (1, 2), two off-take nodes (3, 4), and element 1 from
// node 5 to node 6.
class MrxNodeCodes : public ::testing::Test {
protected:
    void SetUp() override
    {
        d.NKGRP[1] = 2;
        d.NKGRP[2] = 2;
        d.NELEM = 1;
        ends = {0, 5, 6};
    }
    MrxData d;
    std::vector<int32_t> codes = std::vector<int32_t>(8, 0);
    std::vector<int32_t> feeds = {0, 0, 0};
    std::vector<int32_t> elements = {0, 0};
    std::vector<int32_t> ends;
};

struct CodeCase {
    int32_t feedState, elementState;
    int32_t feedCode, inletCode, outletCode;
};

TEST_F(MrxNodeCodes, EveryFeedAndElementState)
{
    const std::vector<CodeCase> cases = {
        {-1, -1, 1, 2, 3}, {0, 0, 1, 2, 3},   {1, 1, 1, 2, 3},   {2, 2, 1, 2, 3},
        {3, 3, 10, 5, 11}, {4, 4, 10, 12, 4}, {5, 5, 10, 6, 13}, {3, 10, 10, 7, 14},
        {3, 11, 10, 7, 14}, {9, 25, 10, 7, 14},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.elementState);
        feeds = {0, c.feedState, 1};
        elements = {0, c.elementState};
        SUKOZU(d, codes, feeds, elements, ends);
        EXPECT_EQ(codes, (std::vector<int32_t>{0, c.feedCode, 1, 1, 1, c.inletCode, c.outletCode, 0}));
    }
}

TEST_F(MrxNodeCodes, StatesSixToNineKeepTheCodesBefore)
{
    elements = {0, 3};
    SUKOZU(d, codes, feeds, elements, ends);
    for (int32_t state : {6, 7, 8, 9}) {
        elements = {0, state};
        SUKOZU(d, codes, feeds, elements, ends);
        EXPECT_EQ(codes[5], 5);
        EXPECT_EQ(codes[6], 11);
    }
}

TEST_F(MrxNodeCodes, LaterWritesWin)
{
    // Element 1 (state 3) ends at node 5, element 2 (state 1) leaves it;
    // element 3 (state 4) starts at feed node 1.
    d.NELEM = 3;
    ends = {0, 6, 5, 5, 7, 1, 3};
    elements = {0, 3, 1, 4};
    SUKOZU(d, codes, feeds, elements, ends);
    EXPECT_EQ(codes[5], 2);
    EXPECT_EQ(codes[6], 5);
    EXPECT_EQ(codes[7], 3);
    EXPECT_EQ(codes[1], 12);
    EXPECT_EQ(codes[3], 4);
}

TEST_F(MrxNodeCodes, OfftakeNodesWithoutFeeds)
{
    d.NKGRP[1] = 0;
    d.NKGRP[2] = 3;
    d.NELEM = 0;
    SUKOZU(d, codes, feeds, elements, ends);
    EXPECT_EQ(codes, (std::vector<int32_t>{0, 1, 1, 1, 0, 0, 0, 0}));
}

} // namespace
