// Reading a field-bound style's values: the same values on one thread and
// divided over the worker threads for every cache type, values rounded to
// what the field shows, objects that take no part read as 0 (or the
// field's default), absolute values, and the internal error of a style
// without table.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/styles/StyleKinds.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/tables/ElementTablesFixture.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace zlxtest;

namespace {

constexpr int16_t kMngr = 2;
constexpr int kCount = 1500;

class PlainObj : public CCoreGraficObj {
public:
    explicit PlainObj(CKyxObjArr* mngr) : CCoreGraficObj(mngr) {}
    int16_t Typ() override { return 1002; }
};

class DbFldStyleRead : public ElementTablesFixture {
protected:
    void SetUp() override
    {
        ElementTablesFixture::SetUp();
        gSingleThreadMode = 0;
        if (gMultiThreader.mThreadCount == 0) {
            ASSERT_EQ(gMultiThreader.Start(4), 0);
        }
        MakeNetwork();
    }
    void TearDown() override
    {
        gMultiThreader.Stop();
        gApplBusyCount = 0;
        if (mTable)
            mTable->Close();
        ElementTablesFixture::TearDown();
    }

    // The values of record n (from 0) of the five columns; the first two
    // X values have more decimals than the field shows.
    static double Value(int n)
    {
        if (n == 0)
            return 2.718281828;
        if (n == 1)
            return -4.0006;
        return (n % 7 - 3) * 1234.56789 + n;
    }
    static std::string Text(const char* format, double v)
    {
        char text[32];
        std::snprintf(text, sizeof text, format, v);
        return text;
    }

    // One cached column per cache type 2 .. 6, and as many objects as
    // records; the values vary in sign and in their decimals. The records
    // and the caches hold the same values, so that a record read and a
    // cache read see the same.
    void MakeNetwork()
    {
        std::vector<std::vector<std::string>> recs;
        for (int n = 0; n < kCount; ++n) {
            const double v = Value(n);
            recs.push_back({std::to_string(n % 300 - 150), std::to_string(n * 1000 - 700000),
                            Text("%.2f", double(float(v / 10))), Text("%.3f", v), Text("%.4f", v / 3)});
        }
        mDefs = {CachedNumDef("ANZ", 5, 0, TYPSHORT),  CachedNumDef("ID", 10, 0, TYPLONG),
                 CachedNumDef("WERT", 8, 2, TYPFLOAT), CachedNumDef("X", 12, 3, TYPDOUBLE),
                 CachedNumDef("L", 14, 4, TYPLDOUBLE), CDefaultFldDef{}};
        mTable = AddTable(kMngr,
                          {{"ANZ", 'N', 5, 0}, {"ID", 'N', 10, 0}, {"WERT", 'N', 8, 2}, {"X", 'N', 12, 3},
                           {"L", 'N', 14, 4}},
                          recs, nullptr, mDefs.data());
        SetupAndOpen(mTable, mPaths[kMngr]);
        mTable->SetCachingMode(CACHE_DEFINED, 0);
        ASSERT_EQ(mTable->InitCaches(), 0);
        CKyxObjArr& mngr = *mNetz->mObjects[size_t(kMngr)];
        ASSERT_EQ(mngr.Allocate(std::make_unique<PlainObj>(&mngr)), 0);
        for (int i = 1; i <= kCount; ++i)
            ASSERT_NE(mngr.AddObj(std::make_unique<PlainObj>(&mngr)), nullptr);
        for (int n = 0; n < kCount; ++n) {
            const double v = Value(n);
            Arr<int16_t>("ANZ")[n] = int16_t(n % 300 - 150);
            Arr<int32_t>("ID")[n] = n * 1000 - 700000;
            Arr<float>("WERT")[n] = float(v / 10);
            Arr<double>("X")[n] = v;
            Arr<double>("L")[n] = v / 3;
        }
        mngr.GetObj(11)->SetDeleted(1);
        mngr.GetObj(12)->mLayerWord &= ~LAYER_AKTIV;
    }

    template <typename T>
    T* Arr(const char* name)
    {
        CFldRef ref(name, mTable);
        return static_cast<T*>(mTable->CacheArr(ref, mTable->SizeTyp(ref.FldNo()), 0));
    }

    std::vector<float> Read(const char* field, int busy, int flags = 0)
    {
        CColorStyle style;
        style.mMngrIndex = kMngr;
        style.mValueFld = CFldRef(field, mTable);
        style.mFlags = flags;
        style.mStepCount = 2;
        if (style.AllocValArr() != 0)
            return {};
        gApplBusyCount = busy;
        const int rc = style.ReadAllValues(0);
        gApplBusyCount = 0;
        if (rc != 0)
            return {};
        return std::vector<float>(style.ValArr() + 1, style.ValArr() + 1 + kCount);
    }

    std::vector<CDefaultFldDef> mDefs;
    CKyxDbObj* mTable = nullptr;
};

} // namespace

TEST_F(DbFldStyleRead, ParallelReadGivesTheValuesOfTheSingleThreadReadForEveryCacheType)
{
    for (const char* field : {"ANZ", "ID", "WERT", "X", "L"}) {
        SCOPED_TRACE(field);
        const std::vector<float> here = Read(field, 1);
        const std::vector<float> parallel = Read(field, 0);
        ASSERT_EQ(here.size(), size_t(kCount));
        ASSERT_EQ(parallel.size(), size_t(kCount));
        int differ = 0;
        for (int n = 0; n < kCount; ++n)
            differ += here[size_t(n)] != parallel[size_t(n)];
        EXPECT_EQ(differ, 0);
        // The deleted object and the one on an inactive layer read 0.
        EXPECT_EQ(parallel[10], 0);
        EXPECT_EQ(parallel[11], 0);
    }
    EXPECT_EQ(Trace().find("Internal Error"), std::string::npos) << Trace();
}

TEST_F(DbFldStyleRead, CachedValuesAreRoundedToWhatTheFieldShows)
{
    for (int busy : {0, 1}) {
        SCOPED_TRACE(busy);
        const std::vector<float> v = Read("X", busy);
        ASSERT_EQ(v.size(), size_t(kCount));
        EXPECT_FLOAT_EQ(v[0], 2.718f);
        EXPECT_FLOAT_EQ(v[1], -4.001f);
        // With absolute values a negative value is stored positive.
        EXPECT_FLOAT_EQ(Read("X", busy, STYLE_ABSVALUES)[1], 4.001f);
    }
}

TEST_F(DbFldStyleRead, AStyleWithoutTableIsAnInternalErrorAndReadsNothing)
{
    CColorStyle style;
    style.mMngrIndex = 3; // a manager without table
    style.mValueFld = CFldRef("X");
    EXPECT_EQ(style.ReadAllValues(0), -1);
    EXPECT_NE(Trace().find("Db"), std::string::npos);
}
