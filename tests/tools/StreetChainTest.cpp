// The pipes of one street chained into runs over a real network: two pipes
// drawn towards each other make the second one inverted, a ring of pipes
// stays open where the join would close it, and a street of thousands of
// pipes in a row is chained and filled without running out of stack.
#include "tests/tools/ToolsNetFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/tools/StreetChain.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

struct Numbers {
    const char *rb, *lb, *re, *le; // RBEGNO, LBEGNO, RENDNO, LENDNO
};

class StreetChainTest : public ToolsNetFixture {
protected:
    void SetUp() override
    {
        ToolsNetFixture::SetUp();
        mSaved = gOptnVer;
        gOptnVer.GuessHauNums = 1;
        gOptnVer.HauNums1OppositeLast = 0;
    }
    void TearDown() override
    {
        gOptnVer = mSaved;
        ToolsNetFixture::TearDown();
    }

    // One link per pipe of the network, with the numbers given (the rest
    // have none).
    std::vector<CLeiChainLink> Links(const std::vector<Numbers>& numbers)
    {
        std::vector<CLeiChainLink> links;
        CKyxObjArr* pipes = Arr(LEIMNGR);
        for (int n = 1; n <= pipes->Count(); ++n) {
            const Numbers no = size_t(n - 1) < numbers.size() ? numbers[size_t(n - 1)] : Numbers{"", "", "", ""};
            mRecs.push_back(LeiHausNosFromTexts(n, no.rb, no.lb, no.re, no.le));
            CLeiChainLink link;
            link.Rec = &mRecs.back();
            link.Pipe = dynamic_cast<CStrObj*>(pipes->GetObj(n));
            link.Length = 100;
            links.push_back(link);
        }
        return links;
    }

    std::deque<CLeiHausNoRec> mRecs;
    OptnVer mSaved;
};

TEST_F(StreetChainTest, APipeDrawnTowardsItsNeighbourIsInverted)
{
    Open({NodeRow("A", 0, 0), NodeRow("B", 100, 0), NodeRow("C", 200, 0)},
         {PipeRow("A", "B", 100, "P1"), PipeRow("C", "B", 100, "P2")});
    ASSERT_FALSE(HasFatalFailure());
    std::vector<CLeiChainLink> links = Links({{"2", "1", "10", "9"}, {"20", "19", "12", "11"}});
    int range[2] = {1, 20};
    const size_t traced = TraceText().size();
    EXPECT_EQ(0, ChainStreetPipes(links, range)) << "both pipes have all their numbers";
    EXPECT_EQ(0, links[0].Rec->Inverted);
    EXPECT_EQ(1, links[1].Rec->Inverted);
    EXPECT_EQ(1, links[0].Next()) << "P2 follows P1 in the run";
    EXPECT_EQ(0, links[1].Prev());
    // Inverted, P2's LENDNO and LBEGNO are its right start and end.
    EXPECT_EQ(11, links[1].Rec->RightStart().Number);
    EXPECT_EQ(19, links[1].Rec->RightEnd().Number);
    const std::string trace = TraceText().substr(traced);
    EXPECT_NE(std::string::npos, trace.find("INV")) << trace;
}

TEST_F(StreetChainTest, TheJoinThatWouldCloseARingIsRefused)
{
    Open({NodeRow("A", 0, 0), NodeRow("B", 100, 0), NodeRow("C", 100, 100)},
         {PipeRow("A", "B", 100, "P1"), PipeRow("B", "C", 100, "P2"), PipeRow("C", "A", 100, "P3")});
    ASSERT_FALSE(HasFatalFailure());
    std::vector<CLeiChainLink> links = Links({{"2", "1", "10", "9"}, {"12", "11", "20", "19"}});
    int range[2] = {1, 9};
    const size_t traced = TraceText().size();
    EXPECT_GT(ChainStreetPipes(links, range), 0) << "the third pipe is filled";
    EXPECT_EQ(0, range[0]) << "meters 1 to 9 work on 0 to 10";
    EXPECT_EQ(10, range[1]);
    const std::string trace = TraceText().substr(traced);
    EXPECT_NE(std::string::npos, trace.find("Wegen kreisbildung ausgenommen\n")) << trace;
    int openEnds = 0;
    for (const CLeiChainLink& l : links)
        openEnds += (l.mPrev < 0) + (l.mNext < 0);
    EXPECT_EQ(2, openEnds) << "the run stays open at one node";
}

// A street of 3,000 pipes in a row, numbered only on its first pipe: the
// reachability test of every join and the walks for known numbers go the
// whole length of the street.
TEST_F(StreetChainTest, AStreetOfThousandsOfPipesIsChained)
{
    constexpr int kPipes = 3000;
    std::vector<std::string> nodes, pipes;
    for (int i = 0; i <= kPipes; ++i)
        nodes.push_back(NodeRow("N" + std::to_string(i), 10.0 * i, 0));
    for (int i = 0; i < kPipes; ++i)
        pipes.push_back(PipeRow("N" + std::to_string(i), "N" + std::to_string(i + 1), 10, "P" + std::to_string(i)));
    Open(nodes, pipes);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<CLeiChainLink> links = Links({{"2", "1", "4", "3"}});
    int range[2] = {1, 2 * kPipes + 10};
    EXPECT_EQ(2 * (kPipes - 1), ChainStreetPipes(links, range)) << "both sides of every other pipe";
    for (int i = 0; i + 1 < kPipes; ++i)
        ASSERT_EQ(i + 1, links[size_t(i)].Next()) << i;
    EXPECT_EQ(0, links.back().Rec->Inverted);
}

} // namespace
