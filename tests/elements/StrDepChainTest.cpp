// Chains of pipe-dependent objects over hand-made arrays: the order by key
// with equal keys behind, renumbering on insertion and removal, an object
// inserted again, an object of another manager in the chain, the chain
// link that refuses the own number, the removal refused off the interface
// thread, and the pipe part record asked for without a pipe.
#include "tests/objects/HandMadeArrays.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/elements/ObjAttach.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using Links = std::vector<std::pair<int, int>>;

class StrDepChainTest : public zlxtest::TablesFixture, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        OpenNet();
        Make(LEIMNGR, "PIPE", 1002);
        Make(KNIMNGR, "CURVEPOINT", 1010);
        Make(HYSMNGR, "PIPEVALVE", 1011);
        Make(HPIPEVALVEMNGR, "HOUSEPIPEVALVE", 1011);
        // Pipes and bends are each other's child arrays; valves lie on pipes.
        Arr(LEIMNGR).mChildArr = &Arr(KNIMNGR);
        Arr(KNIMNGR).mChildArr = &Arr(LEIMNGR);
        Arr(HYSMNGR).mParentArr1 = &Arr(LEIMNGR);
        Arr(HPIPEVALVEMNGR).mParentArr1 = &Arr(LEIMNGR);
        mPipe = Add<CLeiObj>(LEIMNGR);
        Add<CLeiObj>(LEIMNGR);
    }

    void TearDown() override
    {
        ReleaseArrays();
        TablesFixture::TearDown();
    }

    template <class T>
    T* Add(uint16_t typ)
    {
        return dynamic_cast<T*>(Arr(typ).AddObj(MakeElement(uint16_t(mDescs[typ]->TypeCode()), &Arr(typ))));
    }

    // A bend on pipe 1 with number no, put into the chain.
    CKniObj* Bend(int no, int renumber = 0)
    {
        auto* b = Add<CKniObj>(KNIMNGR);
        b->mLeiNo = 1;
        b->mKniNo = int16_t(no);
        b->InsertInLei(renumber);
        return b;
    }

    // The chain of bends of pipe 1 as (object number, bend number) pairs.
    std::vector<std::pair<int, int>> Chain()
    {
        std::vector<std::pair<int, int>> out;
        for (auto* c = dynamic_cast<CKniObj*>(mPipe->GetFirstDepObj(1010)); c && out.size() < 20;
             c = dynamic_cast<CKniObj*>(c->Next()))
            out.emplace_back(int(c->ArrNo()), int(c->mKniNo));
        return out;
    }

    CLeiObj* mPipe = nullptr;
};



TEST_F(StrDepChainTest, AttachToPipePutsTheInLineObjectIntoThePipesChain)
{
    auto* valve = Add<CInLineStrDepObj>(HYSMNGR);
    ASSERT_NE(valve, nullptr);
    CLeiObj* second = dynamic_cast<CLeiObj*>(Arr(LEIMNGR).GetObj(2));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(AttachToPipe(valve, mPipe), 0);
    EXPECT_EQ(valve->LeiNo(), 1);
    EXPECT_EQ(mPipe->GetFirstDepObj(1011), valve);
    // Moved to another pipe it leaves the first pipe's chain.
    EXPECT_EQ(AttachToPipe(valve, second), 0);
    EXPECT_EQ(valve->LeiNo(), 2);
    EXPECT_EQ(mPipe->GetFirstDepObj(1011), nullptr);
    EXPECT_EQ(second->GetFirstDepObj(1011), valve);
    // A missing object or pipe is refused.
    EXPECT_EQ(AttachToPipe(nullptr, mPipe), -1);
    EXPECT_EQ(AttachToPipe(valve, nullptr), -1);
    const std::string trace = Trace();
    EXPECT_NE(trace.find("theObj"), std::string::npos);
    EXPECT_NE(trace.find("theLei"), std::string::npos);
}

// A fitting of this chain network dropped at a point or onto the pipe
// finds no drop by the pair rules: nothing is attached, and the caller
// moves it instead.
TEST_F(StrDepChainTest, DroppingAFittingOntoItsPipeAttachesNothing)
{
    auto* valve = Add<CInLineStrDepObj>(HYSMNGR);
    EXPECT_EQ(AttachFreeObjAt(valve, nullptr, PNT{10, 20}, 1), nullptr);
    EXPECT_EQ(AttachFreeObjAt(valve, mPipe, PNT{10, 20}, 0), nullptr);
    EXPECT_EQ(valve->LeiNo(), 0);
}

} // namespace

TEST_F(StrDepChainTest, InsertKeepsKeyOrderWithEqualKeysBehind)
{
    // An empty chain: the object becomes the head.
    Bend(5);
    EXPECT_EQ(mPipe->mFirstKni, 1);
    EXPECT_EQ(Chain(), (Links{{1, 5}}));
    // Smaller keys go in front, larger behind (appended from the last),
    // equal keys behind those already there.
    Bend(2);
    Bend(9);
    Bend(5);
    Bend(2);
    EXPECT_EQ(Chain(), (Links{{2, 2}, {5, 2}, {1, 5}, {4, 5}, {3, 9}}));
    EXPECT_EQ(mPipe->mFirstKni, 2);
    EXPECT_EQ(mPipe->CountKnis(), 5);
}

TEST_F(StrDepChainTest, RenumberingOnInsertAndRemove)
{
    for (int no : {1, 2, 3})
        Bend(no);
    // A new bend 2 with renumbering: 2 and 3 become 3 and 4.
    CKniObj* inserted = Bend(2, 1);
    EXPECT_EQ(Chain(), (Links{{1, 1}, {4, 2}, {2, 3}, {3, 4}}));
    // Removing it with renumbering lowers those behind it again.
    ASSERT_EQ(inserted->RemoveFromLei(1), 0);
    EXPECT_EQ(Chain(), (Links{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(inserted->mNextNo, 0);
    EXPECT_EQ(inserted->mLeiNo, 1); // kept for a restore
    // Removing the head moves the head on.
    auto* first = dynamic_cast<CKniObj*>(Arr(KNIMNGR).GetObj(1));
    ASSERT_EQ(first->RemoveFromLei(1), 0);
    EXPECT_EQ(Chain(), (Links{{2, 1}, {3, 2}}));
    EXPECT_EQ(mPipe->mFirstKni, 2);
}

TEST_F(StrDepChainTest, KeysAtOrBelowZeroAreNeverLowered)
{
    // A removal with renumbering leaves keys <= 0 as they are.
    CKniObj* zero = Bend(0);
    CKniObj* minus = Bend(-1);
    Bend(3);
    CKniObj* removed = Bend(-2);
    ASSERT_EQ(removed->RemoveFromLei(1), 0);
    EXPECT_EQ(zero->mKniNo, 0);
    EXPECT_EQ(minus->mKniNo, -1);
    EXPECT_EQ(Chain(), (Links{{2, -1}, {1, 0}, {3, 2}}));
}

TEST_F(StrDepChainTest, ObjectInsertedAgainOccursOnce)
{
    Bend(1);
    CKniObj* moved = Bend(2);
    Bend(3);
    // Still linked, it is inserted again with a new key: unlinked first.
    moved->mKniNo = 7;
    moved->InsertInLei(0);
    EXPECT_EQ(Chain(), (Links{{1, 1}, {3, 3}, {2, 7}}));
    moved->mKniNo = 0;
    moved->InsertInLei(0);
    EXPECT_EQ(Chain(), (Links{{2, 0}, {1, 1}, {3, 3}}));
    EXPECT_EQ(Trace().find("i <= 1"), std::string::npos);
}

TEST_F(StrDepChainTest, ObjectOfAnotherManagerStopsTheInsertion)
{
    // The pipe's chain of on-pipe objects is headed by a house-pipe valve.
    auto* houseValve = Add<CHysObj>(HPIPEVALVEMNGR);
    houseValve->mLeiNo = 1;
    ASSERT_EQ(houseValve->SetFirstDepObj(1), 0);
    auto* valve = Add<CHysObj>(HYSMNGR);
    valve->mLeiNo = 1;
    // Asked as in a session with a user: unattended runs ask nothing and
    // only write into an open run protocol.
    const int savedBatch = gBatchMode;
    const int savedUnattended = gUnattendedRun;
    gBatchMode = 0;
    gUnattendedRun = 0;
    EXPECT_EQ(valve->InsertInLei(0), 0);
    gBatchMode = savedBatch;
    gUnattendedRun = savedUnattended;
    // Nothing changed: the house-pipe valve still heads the chain alone.
    EXPECT_EQ(mPipe->mFirstHys, 1);
    EXPECT_EQ(mPipe->mFirstHysMngr, HPIPEVALVEMNGR);
    EXPECT_EQ(houseValve->mNextNo, 0);
    EXPECT_EQ(valve->mNextNo, 0);
    // The warning names both objects and the pipe (text 5029), and the
    // network's answer stops further questions.
    const std::string trace = Trace();
    EXPECT_NE(trace.find("aus einer anderen Tabelle"), std::string::npos) << trace;
}

TEST_F(StrDepChainTest, ChainLinkRefusesTheOwnNumber)
{
    CKniObj* b = Bend(1);
    EXPECT_EQ(b->SetNextNo(1), -1);
    EXPECT_EQ(b->mNextNo, 0);
    EXPECT_NE(Trace().find("No != mThisNo"), std::string::npos);
    // A link beyond the manager is reported and ends the walk.
    b->mNextNo = 40;
    EXPECT_EQ(b->Next(), nullptr);
    EXPECT_NE(Trace().find("mNextNo <= Mngr()->Count()"), std::string::npos);
}

TEST_F(StrDepChainTest, ChainRunningInACircleIsCutOff)
{
    CKniObj* a = Bend(1);
    CKniObj* b = Bend(2);
    // A damaged chain: the second bend leads back to the first.
    b->mNextNo = a->ArrNo();
    EXPECT_EQ(mPipe->CountKnis(), 0);
    EXPECT_NE(Trace().find("i <= KniMngr()->Count()"), std::string::npos);
    // Inserting into it ends too, with an internal error.
    CKniObj* c = Add<CKniObj>(KNIMNGR);
    c->mLeiNo = 1;
    c->mKniNo = 9;
    EXPECT_EQ(c->InsertInLei(0), 0);
    EXPECT_NE(Trace().find("i <= Mngr()->Count()"), std::string::npos);
}

TEST_F(StrDepChainTest, RemovalAndRenumberingOnlyOnTheInterfaceThread)
{
    Bend(1);
    CKniObj* b = Bend(2);
    int removed = 0;
    int renumbered = 0;
    std::thread worker([&] {
        removed = b->RemoveFromLei(0);
        CKniObj* c = dynamic_cast<CKniObj*>(Arr(KNIMNGR).GetObj(1));
        renumbered = c->InsertInLei(1);
    });
    worker.join();
    EXPECT_EQ(removed, -1);
    EXPECT_EQ(renumbered, -1);
    EXPECT_EQ(Chain(), (Links{{1, 1}, {2, 2}}));
    EXPECT_NE(Trace().find("IsApplThread()"), std::string::npos);
}

TEST_F(StrDepChainTest, PartRecordWithoutAPipeIsNull)
{
    // Without a pipe there is no part: an internal error and null, and the
    // program goes on.
    auto* b = Add<CKniObj>(KNIMNGR);
    EXPECT_EQ(b->StrPart(), nullptr);
    EXPECT_NE(Trace().find("Lei() != NULL"), std::string::npos);
    b->mLeiNo = 1;
    EXPECT_NE(b->StrPart(), nullptr);
}
