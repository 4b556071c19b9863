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
        // Pipe connections and houses in managers of their own element
        // types; each object's class code is another type's number, so a
        // test that read class codes would answer wrongly.
        mPipeCons = TypedMngr(HASGN_TYP_PIPECON);
        mHouses = TypedMngr(HASGN_TYP_HOUSE);
        AddTo(*mPipeCons, 2)->mCode = HASGN_TYP_HOUSE;
        Obj(*mPipeCons, kOtherPipeCon)->mCode = HASGN_TYP_PIPECON;
        AddTo(*mHouses, 2)->mCode = HASGN_TYP_PIPECON;
        AddObjs(kWithTable, 1)->mCode = HASGN_TYP_HOUSE;
    }
    void TearDown() override
    {
        gOptnAssign2 = OptnAssign2{};
        mPipeCons.reset();
        mHouses.reset();
        GraficObjFixture::TearDown();
    }
    std::unique_ptr<CKyxObjArr> TypedMngr(uint16_t typ)
    {
        auto arr = std::make_unique<CKyxObjArr>(mTypes->Get(kWithTable), typ);
        arr->mObjSize = 64;
        arr->Allocate(std::make_unique<CTestObj>(arr.get()));
        return arr;
    }
    static CTestObj* AddTo(CKyxObjArr& arr, int n)
    {
        CTestObj* first = nullptr;
        for (int i = 0; i < n; ++i) {
            auto* obj = static_cast<CTestObj*>(arr.AddObj(std::make_unique<CTestObj>(&arr)));
            first = first ? first : obj;
        }
        return first;
    }
    static CTestObj* Obj(CKyxObjArr& arr, int n) { return static_cast<CTestObj*>(arr.GetObj(n)); }
    // An end hanging on object n of arr (0: not linked).
    static CKnoLink End(CKyxObjArr& arr, int n)
    {
        CKnoLink link;
        link.mKnoMngr = &arr;
        link.mKnoNo = n;
        return link;
    }
    // Where an end of the cases hangs.
    enum class On { Nothing, PipeCon, House, Node };
    CKnoLink EndOn(On on)
    {
        switch (on) {
        case On::PipeCon:
            return End(*mPipeCons, 1);
        case On::House:
            return End(*mHouses, 1);
        case On::Node:
            return End(Mngr(kWithTable), 1);
        default:
            return End(Mngr(kWithTable), 0);
        }
    }
    static constexpr int kOtherPipeCon = 2;
    static constexpr int kCandHouse = 2;
    std::unique_ptr<CKyxObjArr> mPipeCons;
    std::unique_ptr<CKyxObjArr> mHouses;
};

TEST_F(HouseCandTest, IsLinkedToTypeLooksAtTheTargetsElementType)
{
    const CKnoLink free = EndOn(On::Nothing);
    const CKnoLink onHouse = EndOn(On::House);
    const CKnoLink onPipeCon = EndOn(On::PipeCon);
    const CKnoLink onNode = EndOn(On::Node);
    EXPECT_EQ(IsLinkedToType(nullptr, HASGN_TYP_HOUSE), 0);
    EXPECT_EQ(IsLinkedToType(&free, 0), 0);
    EXPECT_EQ(IsLinkedToType(&free, kWithTable), 0);
    EXPECT_EQ(IsLinkedToType(&onHouse, HASGN_TYP_HOUSE), 1);
    EXPECT_EQ(IsLinkedToType(&onHouse, HASGN_TYP_PIPECON), 0) << "its class code is not its type";
    EXPECT_EQ(IsLinkedToType(&onPipeCon, HASGN_TYP_PIPECON), 1);
    EXPECT_EQ(IsLinkedToType(&onPipeCon, HASGN_TYP_HOUSE), 0) << "its class code is not its type";
    EXPECT_EQ(IsLinkedToType(&onNode, HASGN_TYP_HOUSE), 0) << "its class code is not its type";
    EXPECT_EQ(IsLinkedToType(&onNode, kWithTable), 1);
}

TEST_F(HouseCandTest, AcceptanceByTypeEndAndOptions)
{
    struct Case {
        const char* What;
        int32_t Found;
        uint16_t Typ;
        On EndOn;     // what the end hangs on
        bool Marked;  // the candidate house carries the assignment mark
        int32_t HouseToHouse;
        int16_t Multiple;
        int Expected;
    };
    const Case cases[] = {
        {"nothing found, house type", 0, HASGN_TYP_HOUSE, On::Nothing, false, 1, 1, 0},
        {"nothing found, pipe type", 0, HASGN_TYP_PIPE, On::Nothing, false, 0, 0, 0},
        {"pipe, free end", 1, HASGN_TYP_PIPE, On::Nothing, false, 0, 0, 1},
        {"pipe, end on a node", 1, HASGN_TYP_PIPE, On::Node, false, 0, 0, 1},
        {"pipe, end on a pipe connection", 1, HASGN_TYP_PIPE, On::PipeCon, false, 1, 1, 0},
        {"pipe connection, end on one", 1, HASGN_TYP_PIPECON, On::PipeCon, false, 1, 1, 0},
        {"pipe connection, end on a house", 1, HASGN_TYP_PIPECON, On::House, false, 0, 0, 1},
        {"house, end on a house", 1, HASGN_TYP_HOUSE, On::House, false, 0, 1, 0},
        {"house, end on a house, house to house", 1, HASGN_TYP_HOUSE, On::House, false, 1, 0, 1},
        {"marked house, free end", 1, HASGN_TYP_HOUSE, On::Nothing, true, 0, 0, 1},
        {"marked house, linked end", 1, HASGN_TYP_HOUSE, On::Node, true, 0, 0, 0},
        {"marked house, linked end, multiple", 1, HASGN_TYP_HOUSE, On::Node, true, 0, 1, 1},
        {"unmarked house, linked end", 1, HASGN_TYP_HOUSE, On::Node, false, 0, 0, 1},
        {"other type", 1, 5, On::PipeCon, true, 0, 0, 1},
    };
    for (const Case& c : cases) {
        gOptnAssign2.ConnectHouseToHouse = c.HouseToHouse;
        gOptnAssign2.MultipleHAConnect = c.Multiple;
        CTestObj* house = Obj(*mHouses, kCandHouse);
        house->mState = c.Marked ? (house->mState | OBJSTATE_HOUSEASSIGNED) : (house->mState & ~OBJSTATE_HOUSEASSIGNED);
        CHAsgnCand cand;
        cand.mFound = c.Found;
        cand.mTyp = c.Typ;
        cand.mObj = house;
        const CKnoLink end = EndOn(c.EndOn);
        EXPECT_EQ(cand.IsAcceptable(&end), c.Expected) << c.What;
    }
}

// Which object an end goes to: the nearer end of a house pipe takes the
// main pipe, ties between a house and a house node decide nothing, an
// object nearer to the free other end is left for it, and a house that was
// assigned in this run takes no second pipe without MultipleHAConnect.
TEST_F(HouseCandTest, AnEndGoesToTheNearestAcceptableObject)
{
    // Distances: 0 not found.
    struct Case {
        const char* What;
        double P, P2, H, H2, N, N2;
        On Other;
        int OtherAtN;
        bool HouseMarked;
        int16_t Multiple;
        EndTarget Expected;
    };
    const Case cases[] = {
        {"pipe nearer to the other, free end", 5, 2, 0, 0, 0, 0, On::Nothing, 0, false, 0, EndTarget::Leave},
        {"pipe nearer to this end", 2, 5, 0, 0, 0, 0, On::Nothing, 0, false, 0, EndTarget::MainPipe},
        {"pipe nearer to the other, which is tied", 5, 2, 0, 0, 0, 0, On::Node, 0, false, 0, EndTarget::MainPipe},
        {"other end on a pipe connection", 2, 5, 0, 0, 0, 0, On::PipeCon, 0, false, 0, EndTarget::Further},
        {"equal distance to the pipe", 3, 3, 0, 0, 0, 0, On::Nothing, 0, false, 0, EndTarget::MainPipe},
        {"house as near as the pipe", 3, 0, 3, 0, 0, 0, On::Node, 0, false, 0, EndTarget::House},
        {"house node nearer than the house", 0, 0, 4, 0, 3, 0, On::Node, 0, false, 0, EndTarget::HouseNode},
        {"house node and house equally far", 0, 0, 3, 0, 3, 0, On::Node, 0, false, 0, EndTarget::Further},
        {"house nearer than the house node", 0, 0, 3, 0, 4, 0, On::Node, 0, false, 0, EndTarget::House},
        {"house node nearer to the free other end", 0, 0, 0, 0, 3, 1, On::Nothing, 0, false, 0, EndTarget::Leave},
        {"house node the other end is at", 0, 0, 4, 0, 3, 0, On::Node, 1, false, 0, EndTarget::Further},
        {"house without a house node", 0, 0, 4, 0, 0, 0, On::Node, 1, false, 0, EndTarget::House},
        {"house nearer to the free other end", 0, 0, 3, 1, 0, 0, On::Nothing, 0, false, 0, EndTarget::Leave},
        {"pipe nearer to the free other end", 6, 1, 3, 0, 0, 0, On::Nothing, 0, false, 0, EndTarget::Leave},
        {"assigned house, tied other end", 0, 0, 3, 0, 0, 0, On::Node, 0, true, 0, EndTarget::Further},
        {"assigned house, multiple allowed", 0, 0, 3, 0, 0, 0, On::Node, 0, true, 1, EndTarget::House},
        {"assigned house, free other end", 0, 0, 3, 0, 0, 0, On::Nothing, 0, true, 0, EndTarget::House},
        {"nothing found", 0, 0, 0, 0, 0, 0, On::Nothing, 0, false, 0, EndTarget::Further},
    };
    for (const Case& c : cases) {
        gOptnAssign2.MultipleHAConnect = c.Multiple;
        CTestObj* house = Obj(*mHouses, kCandHouse);
        house->mState = c.HouseMarked ? (house->mState | OBJSTATE_HOUSEASSIGNED)
                                      : (house->mState & ~OBJSTATE_HOUSEASSIGNED);
        const auto cand = [house](double dist, uint16_t typ) {
            CHAsgnCand k;
            k.mFound = dist > 0 ? 1 : 0;
            k.mDist = dist;
            k.mTyp = typ;
            k.mObj = typ == HASGN_TYP_HOUSE ? house : nullptr;
            return k;
        };
        EndCands cands;
        cands.P = cand(c.P, HASGN_TYP_PIPE);
        cands.P2 = cand(c.P2, HASGN_TYP_PIPE);
        cands.H = cand(c.H, HASGN_TYP_HOUSE);
        cands.H2 = cand(c.H2, HASGN_TYP_HOUSE);
        cands.N = cand(c.N, 37);
        cands.N2 = cand(c.N2, 37);
        const CKnoLink other = EndOn(c.Other);
        EXPECT_EQ(int(c.Expected), int(ChooseEndTarget(cands, &other, c.OtherAtN))) << c.What;
    }
}

} // namespace
} // namespace zlxtest
