// Services kept with the network model for other subsystems: the float
// view of field caches, the globe-viewer connection (not available here),
// the house-assignment candidate test, the page count of a parameter
// group, the editor's print defaults and the design-rain dialog.
#include "tests/objects/GraficObjFixture.h"
#include "tests/tables/CacheFixture.h"

#include "SOURCE/catalogs/EulerListDlog.h"
#include "SOURCE/editor/EdiState.h"
#include "SOURCE/elemdlg/NParmGroup.h"
#include "SOURCE/loadprof/HouseAssignCand.h"
#include "SOURCE/maps/GEarthConnect.h"
#include "SOURCE/maps/OnlineMap.h"
#include "SOURCE/objects/KnoLink.h"
#include "SOURCE/tables/CVirtualDb.h"

#include <string>
#include <vector>

namespace zlxtest {
namespace {

// --- fCacheArr -------------------------------------------------------------

class FloatCacheTest : public CacheFixture {
protected:
    std::string Sample()
    {
        return MakeTable("KNO.DBF", {{"KNAM", 'C', 10, 0}, {"DRUCK", 'N', 12, 3}, {"ANZ", 'N', 5, 0}, {"H", 'N', 8, 2}},
                         {{"A", "1.250", "3", "10.5"}, {"B", "-2.500", "4", "11"}});
    }
};

TEST_F(FloatCacheTest, FloatColumnGivesItsValuesAndEveryRefusalGivesNull)
{
    const std::string path = Sample();
    CDefaultFldDefList defs = Defs({Def("KNAM", 'C', 10, 0, 1), Def("DRUCK", 'N', 12, 3, TYPFLOAT),
                                    Def("ANZ", 'N', 5, 0, TYPLONG), Def("H", 'N', 8, 2, 0)});
    CDbScenario t(defs.data());
    t.SetCachingMode(CACHE_DEFINED, 0);
    ASSERT_EQ(0, t.Open(path.c_str(), 1));
    Fill(t);

    CFldRef druck("DRUCK", &t);
    float* arr = t.fCacheArr(druck, 0);
    ASSERT_NE(arr, nullptr);
    EXPECT_FLOAT_EQ(arr[0], 1.25f);
    EXPECT_FLOAT_EQ(arr[1], -2.5f);

    EXPECT_EQ(t.fCacheArr(druck, 1), nullptr); // first index other than 0
    CFldRef anz("ANZ", &t);
    EXPECT_EQ(t.fCacheArr(anz, 0), nullptr); // cached as another type
    CFldRef h("H", &t);
    EXPECT_EQ(t.fCacheArr(h, 0), nullptr); // not cached
    CFldRef stale;
    stale.Set("DRUCK", int16_t(t.FldNo("ANZ"))); // stored number names another field
    EXPECT_EQ(t.fCacheArr(stale, 0), nullptr);
    t.Close();

    CDbScenario plain(defs.data()); // a table without field caches
    ASSERT_EQ(0, plain.Open(path.c_str(), 1));
    CFldRef druck2("DRUCK", &plain);
    EXPECT_EQ(plain.fCacheArr(druck2, 0), nullptr);
}

// --- the other services ----------------------------------------------------

class NetServicesTest : public GraficObjFixture {};

TEST_F(NetServicesTest, PageCountRoundsUpToPagesOfEightAndIsAtLeastOne)
{
    const std::pair<int32_t, int> cases[] = {{0, 1},   {1, 1},      {8, 1},    {9, 2},         {16, 2},
                                             {17, 3},  {4096, 512}, {-1, 1},   {-9, 1},        {INT32_MIN, 1},
                                             {INT32_MAX, 268435456}};
    CNParmGroup group;
    for (auto [count, pages] : cases) {
        group.mCount = count;
        EXPECT_EQ(group.PageCount(), pages) << count;
    }
}

TEST_F(NetServicesTest, EdiStateDefaults)
{
    const EdiState s;
    EXPECT_EQ(s.PickRecNo, -1);
    EXPECT_EQ(s.HeadBlockLines, 6);
    EXPECT_EQ(s.FootLineAlign, 1);
    EXPECT_EQ(s.HeadLineAlign, 1);
    EXPECT_EQ(s.HeadLineLines, 2);
    EXPECT_EQ(s.FootLineLines, 2);
    EXPECT_EQ(s.PickCol, 0);
    EXPECT_EQ(s.PickFldNo, 0);
    EXPECT_STREQ(s.PickText, "");
    EXPECT_STREQ(s.HeadLineText, "");
    EXPECT_STREQ(s.FootLineText, "");
    EXPECT_EQ(gEdiState.PickRecNo, -1);
    EXPECT_EQ(gEdiState.HeadBlockLines, 6);
}

TEST_F(NetServicesTest, GlobeViewerConnectionFailsWithItsMessage)
{
    gWebOptions.useWebMaps = 1;
    {
        CGEarthConnect connect;
        EXPECT_EQ(connect.mApp, nullptr);
    }
    EXPECT_EQ(gWebOptions.useWebMaps, 1); // unchanged when the object cannot be created
    EXPECT_NE(Trace().find("Google Earth kann nicht gestartet werden."), std::string::npos);
    gWebOptions.useWebMaps = 0;
}

TEST_F(NetServicesTest, DesignRainDialogIsTheCatalogueDialogOfTable8WithChart)
{
    CEulerListDlog dlg;
    EXPECT_EQ(dlg.mTypeTableIndex, 8);
    EXPECT_EQ(dlg.mAttribs & DBFDLG_CHART, DBFDLG_CHART);
}

// --- house assignment ------------------------------------------------------

class HouseCandTest : public GraficObjFixture {
protected:
    void SetUp() override
    {
        GraficObjFixture::SetUp();
        AddObjs(kWithTable, 4);
        Obj(kWithTable, kPipeCon)->mCode = HASGN_TYP_PIPECON;
        Obj(kWithTable, kHouse)->mCode = HASGN_TYP_HOUSE;
        Obj(kWithTable, kNode)->mCode = 1001;
        Obj(kWithTable, kCandHouse)->mCode = HASGN_TYP_HOUSE;
    }
    void TearDown() override
    {
        gOptnAssign2 = OptnAssign2{};
        GraficObjFixture::TearDown();
    }
    // An end hanging on object n of the test manager (0: not linked).
    CKnoLink End(int n)
    {
        CKnoLink link;
        link.mKnoMngr = &Mngr(kWithTable);
        link.mKnoNo = n;
        return link;
    }
    static constexpr int kPipeCon = 1;
    static constexpr int kHouse = 2;
    static constexpr int kNode = 3;
    static constexpr int kCandHouse = 4;
};

TEST_F(HouseCandTest, IsLinkedToTypLooksAtTheTargetsType)
{
    const CKnoLink free = End(0);
    const CKnoLink onHouse = End(kHouse);
    EXPECT_EQ(IsLinkedToTyp(&free, 0), 0);
    EXPECT_EQ(IsLinkedToTyp(&onHouse, HASGN_TYP_HOUSE), 1);
    EXPECT_EQ(IsLinkedToTyp(&onHouse, HASGN_TYP_PIPECON), 0);
}

TEST_F(HouseCandTest, AcceptanceByTypeEndAndOptions)
{
    struct Case {
        const char* What;
        int32_t Found;
        uint16_t Typ;
        int EndOn;    // object the end hangs on, 0 none
        bool Marked;  // the candidate house carries the assignment mark
        int32_t HouseToHouse;
        int16_t Multiple;
        int Expected;
    };
    const Case cases[] = {
        {"nothing found, house type", 0, HASGN_TYP_HOUSE, 0, false, 1, 1, 0},
        {"nothing found, pipe type", 0, HASGN_TYP_PIPE, 0, false, 0, 0, 0},
        {"pipe, free end", 1, HASGN_TYP_PIPE, 0, false, 0, 0, 1},
        {"pipe, end on a node", 1, HASGN_TYP_PIPE, kNode, false, 0, 0, 1},
        {"pipe, end on a pipe connection", 1, HASGN_TYP_PIPE, kPipeCon, false, 1, 1, 0},
        {"pipe connection, end on one", 1, HASGN_TYP_PIPECON, kPipeCon, false, 1, 1, 0},
        {"pipe connection, end on a house", 1, HASGN_TYP_PIPECON, kHouse, false, 0, 0, 1},
        {"house, end on a house", 1, HASGN_TYP_HOUSE, kHouse, false, 0, 1, 0},
        {"house, end on a house, house to house", 1, HASGN_TYP_HOUSE, kHouse, false, 1, 0, 1},
        {"marked house, free end", 1, HASGN_TYP_HOUSE, 0, true, 0, 0, 1},
        {"marked house, linked end", 1, HASGN_TYP_HOUSE, kNode, true, 0, 0, 0},
        {"marked house, linked end, multiple", 1, HASGN_TYP_HOUSE, kNode, true, 0, 1, 1},
        {"unmarked house, linked end", 1, HASGN_TYP_HOUSE, kNode, false, 0, 0, 1},
        {"other type", 1, 5, kPipeCon, true, 0, 0, 1},
    };
    for (const Case& c : cases) {
        gOptnAssign2.ConnectHouseToHouse = c.HouseToHouse;
        gOptnAssign2.MultipleHAConnect = c.Multiple;
        CTestObj* house = Obj(kWithTable, kCandHouse);
        house->mState = c.Marked ? (house->mState | OBJSTATE_HOUSEASSIGNED) : (house->mState & ~OBJSTATE_HOUSEASSIGNED);
        CHAsgnCand cand;
        cand.mFound = c.Found;
        cand.mTyp = c.Typ;
        cand.mObj = house;
        const CKnoLink end = End(c.EndOn);
        EXPECT_EQ(cand.IsAcceptable(&end), c.Expected) << c.What;
    }
}

} // namespace
} // namespace zlxtest
