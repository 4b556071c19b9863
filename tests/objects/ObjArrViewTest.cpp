// Visibility, drawing and search over an object array: the view-option
// tests and scale hiding of the real element types, the visibility pass
// and the position search split over the worker pool, and the drawing
// passes grouped by attribute key.
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/draw/PipeDrawing.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjArrJobs.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/ApplWin.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "tests/objects/GraficObjFixture.h"
#include "tests/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

using zlxtest::CTestObj;
using zlxtest::kNoTable;

// ---- View options and scale of the real element types ----

class ObjArrScale : public ObjectsFixture {
protected:
    void SetUp() override
    {
        ObjectsFixture::SetUp();
        Build();
        mScalx = gWorldView.Scalx;
        mThreshold = gOptn.DisableHAAboveScale;
    }
    void TearDown() override
    {
        gWorldView.Scalx = mScalx;
        gOptn.DisableHAAboveScale = mThreshold;
        ObjectsFixture::TearDown();
    }
    // A view whose map scale number is `scale` (network in kilometres).
    static void SetScale(double scale) { gWorldView.Scalx = gDeviceFactor * 1000000.0 / scale; }

    double mScalx = 1;
    float mThreshold = 0;
};

TEST_F(ObjArrScale, ScaleDependentTypes)
{
    for (int m : {8, 35, 36, 37, 38, 39, 40, 9, 69, 79, 80, 81})
        EXPECT_EQ(1, IsScaleDependentMngr(m)) << m;
    // Manager 41 is an in-line pipe-dependent type, and still never
    // scale-dependent; every other in-line type is.
    ASSERT_EQ(1, gElementMngr->Get(41)->IsInLineStrDep());
    EXPECT_EQ(0, IsScaleDependentMngr(41));
    for (int m = 1; m <= gElementMngr->Count(); ++m)
        if (m != 41 && gElementMngr->HasDesc(m) && gElementMngr->Get(m)->IsInLineStrDep()) {
            EXPECT_EQ(1, IsScaleDependentMngr(m)) << m;
        }
    EXPECT_EQ(0, IsScaleDependentMngr(1));
    EXPECT_EQ(0, IsScaleDependentMngr(2));
}

TEST_F(ObjArrScale, HiddenAboveTheThresholdUnlessSwitchedOff)
{
    SetScale(20000);
    EXPECT_NEAR(20000, MapScaleNumber(), 0.01);
    struct Case {
        int mngr;
        float threshold;
        int hidden;
    };
    const Case cases[] = {{8, 10000, 1}, {8, 30000, 0}, {8, 0, 0}, {41, 10000, 0}, {1, 10000, 0}, {81, 19999, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.hidden, IsMngrScaleHiddenAt(c.mngr, c.threshold)) << c.mngr << " " << c.threshold;

    gOptn.DisableHAAboveScale = 10000;
    EXPECT_EQ(1, IsMngrScaleHidden(8));
    EXPECT_EQ(1, IsScaleAboveThreshold());
    // 0 never hides any manager, however far the map is zoomed out.
    gOptn.DisableHAAboveScale = 0;
    SetScale(1e9);
    EXPECT_EQ(0, IsScaleAboveThreshold());
    for (int m = 1; m <= gElementMngr->Count(); ++m)
        EXPECT_EQ(0, IsMngrScaleHidden(m)) << m;
}

TEST_F(ObjArrScale, ScaleHiddenManagersAreCountedAndHidden)
{
    CNetzManager netz;
    gNetzMngr = &netz;
    ASSERT_EQ(0, netz.AllocAllArrays());
    CKyxObjArr* houses = netz.Obj(8);
    CKyxObjArr* nodes = netz.Obj(1);
    houses->AddObjects(3);
    nodes->AddObjects(2);
    for (CKyxObjArr* arr : {houses, nodes})
        for (int i = 1; i <= arr->mCount; ++i)
            arr->GetObj(i)->SetShown(1);
    gOptn.DisableHAAboveScale = 10000;
    SetScale(20000);
    EXPECT_EQ(3, CountScaleHiddenObjects());
    EXPECT_EQ(0, HideScaleHiddenObjects(nodes));
    EXPECT_EQ(1, nodes->GetObj(2)->IsShown());
    EXPECT_EQ(1, HideScaleHiddenObjects(houses));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(0, houses->GetObj(i)->IsShown()) << i;
    // The visibility pass of a scale-hidden manager shows nothing.
    houses->GetObj(2)->SetShown(1);
    houses->SetVisibles(0, 0);
    EXPECT_EQ(0, houses->GetObj(2)->IsShown());
    EXPECT_EQ(0, houses->VisibleCount());
    // Zoomed in below the threshold nothing is hidden.
    SetScale(5000);
    EXPECT_EQ(0, CountScaleHiddenObjects());
    EXPECT_EQ(0, HideScaleHiddenObjects(houses));
    gNetzMngr = nullptr;
}

TEST_F(ObjArrScale, ViewFlagsOverTheTypesLayers)
{
    const CElementDesc* node = gElementMngr->Get(1);
    const CElementDesc* oneLayer = gElementMngr->Get(37);
    ASSERT_EQ(3, node->LayerCount());
    ASSERT_EQ(1, oneLayer->LayerCount());
    // A type other than nodes with three layers.
    ElementDescArgs a;
    a.IDTag = "DREI";
    a.MngrNo = 5;
    a.TypeCode = 1018;
    a.LayerCount = 3;
    const auto other = std::make_unique<CElementDesc>(std::move(a));
    const CElementDesc* threeLayers = other.get();

    struct Case {
        const CElementDesc* desc;
        uint16_t bits;
        int none;
        int all;
    };
    const Case cases[] = {
        {oneLayer, 0, 1, 0},   {oneLayer, 2, 0, 2},   {oneLayer, 6, 0, 6},
        {node, 0, 1, 0},       {node, 0x8, 1, 0},     {node, 0x1, 0, 0},
        {node, 0x3, 0, 1},     {node, 0x7, 0, 1},     {node, 0x5, 0, 0},
        {threeLayers, 0x3, 0, 0}, {threeLayers, 0x7, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.none, NoViewFlags(c.desc, c.bits)) << c.desc->IDTag() << " " << c.bits;
        EXPECT_EQ(c.all, AllViewFlags(c.desc, c.bits)) << c.desc->IDTag() << " " << c.bits;
    }
}

// ---- Visibility pass, search and drawing over a small network ----

// Records its drawing calls into a shared list.
class CPassObj : public CTestObj {
public:
    CPassObj(CKyxObjArr* mngr, std::vector<std::string>* log) : CTestObj(mngr), mLog(log) {}
    int DrawShape(int /*erase*/) override
    {
        mLog->push_back(std::string("D").append(std::to_string(ArrNo())));
        return 0;
    }
    void SetupDrawTools() override { mLog->push_back(std::string("S").append(std::to_string(ArrNo()))); }

    std::vector<std::string>* mLog;
};

class ObjArrView : public zlxtest::GraficObjFixture {
protected:
    void SetUp() override
    {
        GraficObjFixture::SetUp();
        gMultiThreader.Stop();
        gMultiThreader.Start(4);
        mWinRect = gApplWin.WinRect;
    }
    void TearDown() override
    {
        gApplWin.WinRect = mWinRect;
        gMultiThreader.Stop();
        GraficObjFixture::TearDown();
    }

    // n objects far from the origin, shown; objects in `near` cover
    // (0, 0) .. (10, 10).
    void AddFarObjects(int n, std::initializer_list<int> near)
    {
        AddObjs(kNoTable, n);
        for (int i = 1; i <= n; ++i) {
            CTestObj* o = Obj(kNoTable, i);
            const float base = std::find(near.begin(), near.end(), i) != near.end() ? 0.0f : 100.0f;
            o->mRect[0] = base;
            o->mRect[1] = base;
            o->mRect[2] = base + 10;
            o->mRect[3] = base + 10;
            o->SetShown(1);
        }
    }

    CWRect mWinRect;
};

TEST_F(ObjArrView, SearchFindsTheTopmostOfOverlappingObjects)
{
    AddFarObjects(1200, {12, 1100});
    CKyxObjArr& m = Mngr(kNoTable);
    const CWorldPoint at(5, 5);
    // The whole array, split over the pool.
    EXPECT_EQ(m.GetObj(1100), m.SearchByPosition(&at, -1, 0, 0));
    EXPECT_EQ(m.GetObj(1100), m.SearchByPosition(&at, m.mCount, 0, 0));
    // From -1 to -1: sequentially from the top down to object 1.
    EXPECT_EQ(m.GetObj(1100), m.SearchByPosition(&at, -1, 0, -1));
    EXPECT_EQ(m.GetObj(12), m.SearchByPosition(&at, 1099, 0, -1));
    EXPECT_EQ(nullptr, m.SearchByPosition(&at, 1099, 0, -13));
    // Only selected objects, and hidden objects are not found.
    Obj(kNoTable, 12)->Select();
    EXPECT_EQ(m.GetObj(12), m.SearchByPosition(&at, -1, 1, 0));
    Obj(kNoTable, 12)->SetShown(0);
    EXPECT_EQ(nullptr, m.SearchByPosition(&at, -1, 1, 0));
    gTraceLevel = 2;
    const CWorldPoint away(50, 50);
    EXPECT_EQ(nullptr, m.SearchByPosition(&away, -1, 0, -1));
    EXPECT_NE(Trace().find("Kein Objekt gefunden (Suche ab Nr. 1200)"), std::string::npos);
}

TEST_F(ObjArrView, VisibilityPassCountsWhatLiesInTheWindow)
{
    AddFarObjects(1200, {3, 700, 1199});
    gApplWin.WinRect.Set(0, 0, 50, 50, GSS);
    CKyxObjArr& m = Mngr(kNoTable);
    m.SetVisibles(0, 0);
    EXPECT_EQ(3, m.VisibleCount());
    int shown = 0;
    for (int i = 1; i <= m.mCount; ++i)
        shown += m.GetObj(i)->IsShown();
    EXPECT_EQ(3, shown);
    // A slice counts on top of what is counted.
    m.GetObj(3)->SetShown(0);
    m.SetVisibles(1, 10);
    EXPECT_EQ(4, m.VisibleCount());
    EXPECT_EQ(1, m.GetObj(3)->IsShown());
}

TEST_F(ObjArrView, DrawingGroupsEightKeysAndDrawsTheRestLast)
{
    std::vector<std::string> log;
    // Attribute keys (colour rows) by object number 1 .. 12: nine keys.
    const int keys[] = {1, 2, 1, 3, 4, 5, 6, 7, 8, 9, 2, 9};
    CKyxObjArr& m = Mngr(kNoTable);
    for (int key : keys) {
        auto* o = static_cast<CPassObj*>(m.AddObj(std::make_unique<CPassObj>(&m, &log)));
        o->mAttribs.SetColorRow(key);
        o->SetShown(1);
    }
    m.DrawAll(0);
    const std::vector<std::string> expected = {
        "S1", "D1", "D3", "S2", "D2", "D11", "S4", "D4", "S5", "D5", "S6", "D6", "S7",
        "D7", "S8", "D8", "S9", "D9", "S10", "D10", "S12", "D12"};
    EXPECT_EQ(expected, log);
}

TEST_F(ObjArrView, InactiveAndLastPassLayerObjectsWaitForTheLastPass)
{
    std::vector<std::string> log;
    CKyxObjArr& m = Mngr(kNoTable);
    for (int i = 0; i < 5; ++i) {
        auto* o = static_cast<CPassObj*>(m.AddObj(std::make_unique<CPassObj>(&m, &log)));
        o->mAttribs.SetColorRow(1);
        o->SetShown(1);
    }
    m.GetObj(1)->mLayerWord &= ~LAYER_VISIBLE; // not active
    m.GetObj(2)->mLayerWord |= LAYER_FIXEDCOLOR; // layer flag bit 11
    m.GetObj(4)->SetShown(0);
    m.DrawAll(0);
    const std::vector<std::string> expected = {"S3", "D3", "D5", "S1", "D1", "S2", "D2"};
    EXPECT_EQ(expected, log);
}

TEST_F(ObjArrView, PipeDrawingSettingDrawsEveryPipeWithItsOwnTools)
{
    std::vector<std::string> log;
    CKyxObjArr& m = Mngr(zlxtest::kWithTable); // type code 1002: pipes
    for (int key : {1, 2, 1}) {
        auto* o = static_cast<CPassObj*>(m.AddObj(std::make_unique<CPassObj>(&m, &log)));
        o->mAttribs.SetColorRow(key);
        o->SetShown(1);
    }
    gTraceLevel = 2;
    gShortCircuitLeis = 7;
    m.DrawAll(0);
    EXPECT_EQ((std::vector<std::string>{"S1", "D1", "D3", "S2", "D2"}), log);
    // The counter starts again with every drawing of the manager.
    EXPECT_NE(Trace().find("       0          shortCircuitLeis\n"), std::string::npos);
    log.clear();
    gPipeDrawMode = 1;
    m.DrawAll(0);
    gPipeDrawMode = 0;
    EXPECT_EQ((std::vector<std::string>{"S1", "D1", "S2", "D2", "S3", "D3"}), log);
}

} // namespace
