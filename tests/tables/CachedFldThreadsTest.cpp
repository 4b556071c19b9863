// The style jobs over a manager's objects: values straight from the field
// caches with the field's decimals, 0 for objects that take no part, each
// object visited once when split over four workers; the variants by cache
// type; and a style's attributes applied to every object of the slices.
#include "SOURCE/tables/CachedFldThreads.h"

#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/styles/Style.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/tables/ElementTablesFixture.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using namespace zlxtest;

namespace {

constexpr int16_t kMngr = 2;

// An object that counts how often the jobs ask whether it takes part, and
// carries the attribute a style gave it.
class TestObj : public CCoreGraficObj {
public:
    explicit TestObj(CKyxObjArr* mngr) : CCoreGraficObj(mngr) {}
    int16_t Typ() override { return 1002; }
    int IsInactive() const override
    {
        ++mAsked;
        return CCoreGraficObj::IsInactive();
    }
    mutable std::atomic<int> mAsked{0};
    int mAttr = -1;
};

// A style kind that stores the attribute value in the object and excludes
// every hundredth object.
class TestStyle : public CStyle {
public:
    void ApplyValue(CCoreGraficObj* obj, int16_t attribValue) override
    {
        static_cast<TestObj*>(obj)->mAttr = attribValue;
    }
    int Typ() const override { return 1; }
    int ValueCount() const override { return 16; }
    int KindName() const override { return 0; }
    int IsExcluded(int32_t arrNo) override { return mExcludeHundreds && arrNo % 100 == 0 ? 7 : 0; }
    bool mExcludeHundreds = false;
};

class CachedFldThreads : public ElementTablesFixture {
protected:
    void SetUp() override
    {
        ElementTablesFixture::SetUp();
        gSingleThreadMode = 0;
        ASSERT_EQ(mPool.Start(4), 0);
    }
    void TearDown() override
    {
        mPool.Stop();
        if (mTable)
            mTable->Close();
        ElementTablesFixture::TearDown();
    }

    // A table of `count` records with WERT N8.2 (float), ANZ N5 (short),
    // ID N10 (long) and X N12.3 (double) cached, and as many objects.
    void MakeNetwork(int count)
    {
        std::vector<std::vector<std::string>> recs(size_t(count), {"0", "0", "0", "0"});
        mDefs = {CachedNumDef("WERT", 8, 2, TYPFLOAT), CachedNumDef("ANZ", 5, 0, TYPSHORT),
                 CachedNumDef("ID", 10, 0, TYPLONG), CachedNumDef("X", 12, 3, TYPDOUBLE), CDefaultFldDef{}};
        mTable = AddTable(kMngr, {{"WERT", 'N', 8, 2}, {"ANZ", 'N', 5, 0}, {"ID", 'N', 10, 0}, {"X", 'N', 12, 3}},
                          recs, nullptr, mDefs.data());
        SetupAndOpen(mTable, mPaths[kMngr]);
        // The caches are made once the element table knows its fields.
        mTable->SetCachingMode(CACHE_DEFINED, 0);
        ASSERT_EQ(mTable->InitCaches(), 0);
        CKyxObjArr& mngr = Mngr();
        ASSERT_EQ(mngr.Allocate(std::make_unique<TestObj>(&mngr)), 0);
        for (int i = 1; i <= count; ++i)
            ASSERT_NE(mngr.AddObj(std::make_unique<TestObj>(&mngr)), nullptr);
        mStyle.mMngrIndex = kMngr;
        ASSERT_EQ(mStyle.AllocValArr(), 0);
    }

    CKyxObjArr& Mngr() { return *mNetz->mObjects[size_t(kMngr)]; }
    TestObj& Obj(int n) { return *static_cast<TestObj*>(Mngr().GetObj(n)); }

    template <typename T>
    T* Arr(const char* name)
    {
        CFldRef ref(name, mTable);
        return static_cast<T*>(mTable->CacheArr(ref, mTable->SizeTyp(ref.FldNo()), 0));
    }

    std::vector<CDefaultFldDef> mDefs;
    CKyxDbObj* mTable = nullptr;
    TestStyle mStyle;
    CMultiThreader mPool;
};

} // namespace

TEST_F(CachedFldThreads, EveryObjectOfFourSlicesGetsItsOwnElementOnce)
{
    MakeNetwork(2500);
    float* wert = Arr<float>("WERT");
    ASSERT_NE(wert, nullptr);
    for (int n = 1; n <= 2500; ++n)
        wert[n - 1] = float(n) + 0.25f;
    wert[0] = 1.23456f;          // the field's two decimals hold
    Obj(7).SetDeleted(1); // deleted
    Obj(8).mState |= OBJSTATE_ZONEINACTIVE;
    Obj(9).mLayerWord &= ~LAYER_AKTIV;
    mStyle.SetVal(0, -5);       // slot 0, the dummy, is never touched

    CUpdateAllDBVirStylesThread<float> job(kMngr, CFldRef("WERT", mTable), &mStyle);
    EXPECT_EQ(mPool.Execute(&job, 67, nullptr), 1); // split over the workers

    const float* v = mStyle.ValArr();
    EXPECT_FLOAT_EQ(v[0], -5);
    EXPECT_FLOAT_EQ(v[1], 1.23f);
    EXPECT_EQ(v[7], 0);
    EXPECT_EQ(v[8], 0);
    EXPECT_EQ(v[9], 0);
    int wrong = 0;
    for (int n = 10; n <= 2500; ++n)
        wrong += v[n] != float(n) + 0.25f;
    EXPECT_EQ(wrong, 0);
    int asked = 0;
    for (int n = 1; n <= 2500; ++n)
        asked += Obj(n).mAsked == 1;
    EXPECT_EQ(asked, 2500);
    EXPECT_EQ(Obj(0).mAsked, 0);
    const std::string trace = Trace();
    EXPECT_EQ(trace.find("Internal Error"), std::string::npos) << trace; // workers report nothing
}

TEST_F(CachedFldThreads, EachCacheTypeHasItsVariant)
{
    MakeNetwork(20);
    Arr<int16_t>("ANZ")[4] = -12;
    Arr<int32_t>("ID")[4] = 4000000;
    Arr<double>("X")[4] = 2.71828;
    const struct {
        const char* name;
        float expected;
    } cases[] = {{"ANZ", -12}, {"ID", 4000000}, {"X", 2.718f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFldRef ref(c.name, mTable);
        auto job = NewUpdateAllDBVirStylesThread(mTable->SizeTyp(ref.FldNo()), kMngr, ref, &mStyle);
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(mPool.Execute(job.get(), 67, nullptr), 0); // 20 objects: on the calling thread
        EXPECT_FLOAT_EQ(mStyle.ValArr()[5], c.expected);
        EXPECT_EQ(mStyle.ValArr()[6], 0);
    }
    EXPECT_EQ(NewUpdateAllDBVirStylesThread(TYPTEXT, kMngr, CFldRef("WERT"), &mStyle), nullptr);
}

TEST_F(CachedFldThreads, AJobWhoseTypeDoesNotFitTheArrayReadsNothing)
{
    MakeNetwork(1200);
    Arr<float>("WERT")[0] = 3.5f;
    mStyle.SetVal(1, 99);
    CUpdateAllDBVirStylesThread<double> wide(kMngr, CFldRef("WERT", mTable), &mStyle);
    EXPECT_EQ(mPool.Execute(&wide, 67, nullptr), 0);
    EXPECT_EQ(mStyle.ValArr()[1], 99);
    EXPECT_NE(Trace().find("SizeTyp fits the job's element type"), std::string::npos);

    CUpdateAllDBVirStylesThread<float> missing(kMngr, CFldRef("NOSUCH"), &mStyle);
    EXPECT_EQ(mPool.Execute(&missing, 67, nullptr), 0);
    EXPECT_EQ(mStyle.ValArr()[1], 99);
}

TEST_F(CachedFldThreads, AttributesAreAppliedToEveryObjectNotExcluded)
{
    MakeNetwork(2500);
    for (int n = 1; n <= 2500; ++n)
        mStyle.SetVal(n, float(n));
    mStyle.mStepCount = 2;
    mStyle.mStepBounds = {3000, 1250, 0};
    mStyle.mStepAttribs = {14, 1};
    mStyle.mExcludeHundreds = true;

    CSetAllAttribsThread job(kMngr, &mStyle);
    EXPECT_EQ(mPool.Execute(&job, 67, nullptr), 1);
    int wrong = 0;
    for (int n = 1; n <= 2500; ++n) {
        const int expected = n % 100 == 0 ? -1 : n >= 1250 ? 14 : 1;
        wrong += Obj(n).mAttr != expected;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(Obj(0).mAttr, -1);
    EXPECT_EQ(mStyle.StepUsed(0), 1);
    EXPECT_EQ(mStyle.StepUsed(1), 1);
    EXPECT_EQ(mStyle.ApplyObj(&Obj(300), 300), 7); // the exclusion answer is given
}

TEST_F(CachedFldThreads, ZeroAndNegativeValuesFollowTheStyleRules)
{
    MakeNetwork(4);
    float* wert = Arr<float>("WERT");
    wert[0] = 0;
    wert[1] = -2.5f;
    wert[2] = 0.004f; // prints as 0.00
    mStyle.mZeroDefault = 9;
    mStyle.mZeroDefaultSet = 1;
    mStyle.mFlags |= STYLE_ABSVALUES;
    CUpdateAllDBVirStylesThread<float> job(kMngr, CFldRef("WERT", mTable), &mStyle);
    EXPECT_EQ(mPool.Execute(&job, 67, nullptr), 0);
    EXPECT_EQ(mStyle.ValArr()[1], 9);
    EXPECT_EQ(mStyle.ValArr()[2], 2.5f);
    EXPECT_EQ(mStyle.ValArr()[3], 9);
}
