// Worker jobs over object arrays: how the pool splits a job into slices
// and which arrays it never splits, the merge of position searches, the
// value proposals of an input field and the auto-scale layer walk.
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/editor/EditListProposals.h"
#include "SOURCE/objects/ObjArrJobs.h"
#include "SOURCE/tables/CFldMap.h"
#include "tests/objects/GraficObjFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using zlxtest::CTestObj;
using zlxtest::kNoTable;
using zlxtest::kWithTable;

using Slices = std::vector<std::pair<int, int>>;

// Records the slice of every clone that runs.
class CSliceRecorder : public CZOLVEXDividedGrafObjThread {
public:
    CSliceRecorder(int16_t mngr, std::mutex* lock, Slices* slices)
        : CZOLVEXDividedGrafObjThread(mngr), mLock(lock), mSlices(slices)
    {
    }
    CZOLVEXThread* Clone() const override { return new CSliceRecorder(*this); }
    void Run() override
    {
        std::lock_guard guard(*mLock);
        mSlices->emplace_back(mFirst, mLast);
    }

    std::mutex* mLock;
    Slices* mSlices;
};

class ObjArrJobs : public zlxtest::GraficObjFixture {
protected:
    // The slices a pool of `threads` workers makes of a job over `count`
    // objects, sorted.
    Slices SplitOver(int threads, int32_t count)
    {
        Mngr(kNoTable).mCount = count;
        std::mutex lock;
        Slices slices;
        CMultiThreader pool(threads);
        CSliceRecorder job(kNoTable, &lock, &slices);
        pool.Execute(&job, OBJARR_JOB_FLAGS, &job);
        pool.Stop();
        Mngr(kNoTable).mCount = 0;
        std::sort(slices.begin(), slices.end());
        return slices;
    }
};

TEST_F(ObjArrJobs, SlicesCoverTheArrayAndTheLastThreadTakesTheRest)
{
    EXPECT_EQ((Slices{{1, 250}, {251, 500}, {501, 750}, {751, 1000}}), SplitOver(4, 1000));
    EXPECT_EQ((Slices{{1, 250}, {251, 500}, {501, 750}, {751, 1003}}), SplitOver(4, 1003));
    // Below 1000 objects, and on a pool without workers, one clone runs
    // here over the whole array.
    EXPECT_EQ((Slices{{1, 999}}), SplitOver(4, 999));
    EXPECT_EQ((Slices{{1, 1000}}), SplitOver(0, 1000));
}

TEST_F(ObjArrJobs, TypesWithANegativeSearchLevelAreNeverSplit)
{
    // A third type like the first, searched in one order only.
    ElementDescArgs a;
    a.IDTag = "ORDNUNG";
    a.TypeCode = 1018;
    a.SearchLevel = -1;
    a.MngrIndex = 3;
    mTypes->Add(-1, std::make_unique<CElementDesc>(std::move(a)));
    gNetzMngr = nullptr; // arrays are made before the manager is published
    auto ordered = std::make_unique<CKyxObjArr>(mTypes->Get(3), uint16_t(3));
    gNetzMngr = mNetz.get();
    mNetz->mMaxObj = 3;
    mNetz->mObjects[3] = ordered.get();

    struct Case {
        int16_t mngr;
        int32_t count;
        int split;
    };
    for (const Case& c : {Case{kNoTable, 999, 0}, Case{kNoTable, 1000, 1}, Case{3, 1000, 0}, Case{3, 5000, 0}}) {
        mNetz->mObjects[size_t(c.mngr)]->mCount = c.count;
        CGetVisiblesThread job(c.mngr);
        EXPECT_EQ(c.split, job.RunThreaded()) << c.mngr << " " << c.count;
        mNetz->mObjects[size_t(c.mngr)]->mCount = 0;
    }
    mNetz->mObjects[3] = nullptr;
    mNetz->mMaxObj = 2;
}

TEST_F(ObjArrJobs, ConsumersLabelsEventsAndMeasuringPointsAreNeverSplit)
{
    // Large arrays at these manager indexes, like the first type.
    struct Case {
        int16_t mngr;
        int split;
    };
    const Case cases[] = {{4, 1}, {5, 0}, {6, 1}, {18, 0}, {47, 0}, {69, 0}, {70, 1}};
    std::vector<std::unique_ptr<CKyxObjArr>> arrays;
    gNetzMngr = nullptr; // arrays are made before the manager is published
    for (const Case& c : cases)
        arrays.push_back(std::make_unique<CKyxObjArr>(mTypes->Get(kNoTable), uint16_t(c.mngr)));
    gNetzMngr = mNetz.get();
    mNetz->mMaxObj = 70;
    for (size_t i = 0; i < arrays.size(); ++i) {
        const Case& c = cases[i];
        mNetz->mObjects[size_t(c.mngr)] = arrays[i].get();
        arrays[i]->mCount = 5000;
        CGetVisiblesThread job(c.mngr);
        EXPECT_EQ(c.split, job.RunThreaded()) << c.mngr;
        arrays[i]->mCount = 0;
        mNetz->mObjects[size_t(c.mngr)] = nullptr;
    }
    mNetz->mMaxObj = 2;
}

TEST_F(ObjArrJobs, PositionSearchesMergeToTheHighestNumber)
{
    const CWorldPoint at(5, 5);
    struct Case {
        int32_t master;
        std::vector<int32_t> clones;
        int32_t merged;
    };
    const Case cases[] = {
        {0, {12, 40}, 40}, {0, {40, 12}, 40}, {0, {0, 0}, 0}, {40, {0}, 40}, {12, {0, 7}, 12},
    };
    for (const Case& c : cases) {
        CSearchByPositionThread master(kNoTable, at, 0);
        master.mFound = c.master;
        for (int32_t found : c.clones) {
            CSearchByPositionThread clone(master);
            clone.mFound = found;
            clone.Merge(&master);
        }
        EXPECT_EQ(c.merged, master.mFound) << c.master;
    }
}

class ObjArrProposals : public ObjArrJobs {
protected:
    // The table of type 2 with these names, read into its field caches.
    void MakeNames(const std::vector<std::string>& names)
    {
        std::vector<std::vector<std::string>> recs;
        for (const auto& n : names)
            recs.push_back({n, "", "0", "0", "", "", ""});
        MakeTableType(recs);
        ASSERT_EQ(0, mTable->SetCachingMode(CACHE_FULL, kWithTable));
        ASSERT_EQ(0, mTable->InitCaches());
        for (int32_t i = 0; i < int32_t(names.size()); ++i) {
            mTable->ReadRec(i);
            mTable->RecToCaches(nullptr);
        }
    }

    // The stored text of a name: the column is 10 characters wide.
    static std::string Stored(std::string name)
    {
        name.resize(10, ' ');
        return name;
    }

    int Propose(const char* search)
    {
        CAddProposalFldsThread job(kWithTable, search, &mProposals, CFldRef("KNAM", mTable.get()));
        gMultiThreader.Execute(&job, OBJARR_JOB_FLAGS, &job);
        return job.mResult;
    }

    CEditListProposals mProposals;
};

TEST_F(ObjArrProposals, StopsOnceTheListHoldsMoreThanAHundredValues)
{
    std::vector<std::string> names;
    for (int i = 1; i <= 150; ++i)
        names.push_back("Wert" + std::to_string(i));
    MakeNames(names);
    EXPECT_EQ(0, Propose("wert"));
    EXPECT_EQ(101, mProposals.Count());
    ASSERT_NE(nullptr, mProposals.Find(Stored("Wert101")));
    EXPECT_EQ(101, mProposals.Find(Stored("Wert101"))->ObjNo);
    EXPECT_EQ(nullptr, mProposals.Find(Stored("Wert102")));
}

TEST_F(ObjArrProposals, MatchesInUpperCaseWithOemUmlautsAndKeepsTheStoredText)
{
    // "M\x84rz" holds the OEM code of a-umlaut; it is found by the
    // Windows-1252 upper-case text and proposed as stored.
    MakeNames({"M\x84rz", "Marz", "M\xE4rzen", "April"});
    EXPECT_EQ(0, Propose("m\xC4rz"));
    EXPECT_EQ(2, mProposals.Count());
    ASSERT_NE(nullptr, mProposals.Find(Stored("M\x84rz")));
    EXPECT_EQ(1, mProposals.Find(Stored("M\x84rz"))->ObjNo);
    ASSERT_NE(nullptr, mProposals.Find(Stored("M\xE4rzen")));
    EXPECT_EQ(kWithTable, mProposals.Find(Stored("M\xE4rzen"))->Mngr);
    // A text proposed again takes the object of the later find.
    mProposals.Add(Stored("April"), 1, 99);
    EXPECT_EQ(0, Propose("APR"));
    EXPECT_EQ(4, mProposals.Find(Stored("April"))->ObjNo);
}

TEST_F(ObjArrProposals, TableWithoutCachesIsAnInternalError)
{
    MakeTableType({{"A", "", "0", "0", "", "", ""}});
    mTable->Close(); // a closed table has no field caches
    EXPECT_EQ(-1, Propose("A"));
    EXPECT_NE(Trace().find("ptr != NULL"), std::string::npos);
    EXPECT_EQ(0, mProposals.Count());
}

TEST_F(ObjArrJobs, AuxBit1MatcherTestsStateBit8)
{
    AddObjs(kNoTable, 2);
    Obj(kNoTable, 2)->mState |= 0x100;
    CMatchesHasAuxBit1 matcher;
    EXPECT_EQ(0, matcher.Matches(Obj(kNoTable, 1)));
    EXPECT_EQ(1, matcher.Matches(Obj(kNoTable, 2)));
}

} // namespace
