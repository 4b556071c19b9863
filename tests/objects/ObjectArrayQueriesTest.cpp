// The object array's questions: tables of drawing objects, which arrays
// drawing objects may hang under, records in memory, record counts and
// sizes, the selection count check, the construction rules and the
// picture cache after adding objects.
#include "tests/objects/GraficObjFixture.h"

#include "SOURCE/edit/OpMode.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/shell/ApplGlobals.h"

#include <thread>

namespace zlxtest {
namespace {

class ObjectArrayQueries : public GraficObjFixture {
protected:
    // A descriptor of class code Code with type flags Flags.
    CElementDesc& Desc(uint16_t Code, uint32_t Flags = 0)
    {
        mDescs.push_back(std::make_unique<CElementDesc>("T", Flags, Code, nullptr));
        return *mDescs.back();
    }
    // An array as the network manager makes them: before it is published.
    std::unique_ptr<CKyxObjArr> MakeArr(CElementDesc& D, uint16_t MngrIndex)
    {
        gNetzMngr = nullptr;
        auto arr = std::make_unique<CKyxObjArr>(&D, MngrIndex);
        gNetzMngr = mNetz.get();
        return arr;
    }

    std::vector<std::unique_ptr<CElementDesc>> mDescs;
};

TEST_F(ObjectArrayQueries, DrawingObjectsKeepTablesWithTheNetworkManager)
{
    CKyxDbObj table;
    for (uint16_t code : {1018, 1020, 1024, 1026, 1028, 1003}) {
        auto arr = MakeArr(Desc(code), 3);
        EXPECT_EQ(arr->HasDB(), 0) << code;
        arr->mDB = &table;
        EXPECT_EQ(arr->HasDB(), 1) << code;
        gNetzMngr = nullptr;
        EXPECT_EQ(arr->HasDB(), code == 1003 ? 1 : 0) << code;
        gNetzMngr = mNetz.get();
    }
}

TEST_F(ObjectArrayQueries, DrawingObjectsHangUnderPicturesOnlyAsDxfChildren)
{
    auto pictPoints = MakeArr(Desc(1021), 21);
    auto pictures = MakeArr(Desc(1022), 22);
    auto consumers = MakeArr(Desc(1005), 5);
    auto polygons = MakeArr(Desc(1020), 20);
    auto dxfPolygons = MakeArr(Desc(1020, 0x8), 23);
    auto pumps = MakeArr(Desc(1003), 3);
    struct Case {
        CKyxObjArr* child;
        CKyxObjArr* parent;
        int result;
    };
    const Case cases[] = {
        {polygons.get(), consumers.get(), 1},    {polygons.get(), pictures.get(), 0},
        {polygons.get(), pictPoints.get(), 0},   {polygons.get(), polygons.get(), 0},
        {dxfPolygons.get(), pictures.get(), 1},  {dxfPolygons.get(), pictPoints.get(), 1},
        {dxfPolygons.get(), consumers.get(), 0}, {pumps.get(), consumers.get(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.child->CanBeChildOf(c.parent), c.result) << c.child->MngrIndex() << " " << c.parent->MngrIndex();
    EXPECT_EQ(polygons->CanBeChildOf(nullptr), 0);
    EXPECT_NE(Trace().find("\"Other\" (20)"), std::string::npos);
}

TEST_F(ObjectArrayQueries, RecordsCountsAndSizes)
{
    // Without table: the objects are in memory; a label's record is the
    // smallest power of two that holds the object.
    CKyxObjArr& labels = Mngr(kNoTable);
    labels.mObjSize = 100;
    EXPECT_EQ(labels.DataInMem(), 1);
    EXPECT_EQ(labels.RecCount(), 0);
    EXPECT_EQ(labels.RecSize(), 100);
    AddObjs(kNoTable, 1);
    EXPECT_EQ(labels.RecSize(), 128);

    CKyxObjArr& nodes = Mngr(kWithTable);
    MakeTableType({{"K1", "", "", "", "", "", ""}, {"K2", "", "", "", "", "", ""}, {"K3", "", "", "", "", "", ""}});
    EXPECT_EQ(nodes.DataInMem(), 0); // records not all read yet
    nodes.mInMem = 1;
    EXPECT_EQ(nodes.DataInMem(), 1);
    EXPECT_EQ(nodes.RecCount(), 3);
    EXPECT_EQ(nodes.RecSize(), int32_t(mTable->RecSize()));
    EXPECT_GT(nodes.RecSize(), 0);
    nodes.Free();
    EXPECT_EQ(nodes.mInMem, 0);
    EXPECT_EQ(nodes.DataInMem(), 0);

    mTable->Close();
    EXPECT_EQ(nodes.RecCount(), 0);
    EXPECT_EQ(nodes.RecSize(), 0);
    EXPECT_NE(Trace().find("\"mDB->HasFile()\" (2)"), std::string::npos);
    mTable.reset();
}

TEST_F(ObjectArrayQueries, SelectionCountStaysWithinTheObjects)
{
    CKyxObjArr& arr = Mngr(kNoTable);
    AddObjs(kNoTable, 1);
    arr.IncSelectCount();
    EXPECT_EQ(arr.SelectCount(), 1);
    arr.IncSelectCount();
    EXPECT_NE(Trace().find("\"mSelectCount >= 0 && mSelectCount <= mCount\" (2)"), std::string::npos);
    arr.DecSelectCount();
    arr.DecSelectCount();
    arr.DecSelectCount();
    EXPECT_NE(Trace().find("\"mSelectCount >= 0 && mSelectCount <= mCount\" (-1)"), std::string::npos);
}

TEST_F(ObjectArrayQueries, ConstructionTakesTheDescriptorsTableAndPublicManager)
{
    CKyxObjArr* pub = nullptr;
    ElementDescArgs args;
    args.IDTag = "PUMPE";
    args.TypeCode = 1003;
    args.PublicMngr = &pub;
    CElementDesc full(std::move(args));
    auto arr = MakeArr(full, 3);
    EXPECT_EQ(pub, arr.get());
    EXPECT_EQ(arr->mDB, full.DBIfAny());
    EXPECT_EQ(arr->Typ(), 1003);
    EXPECT_EQ(Trace().find("\"! gNetzMngr\""), std::string::npos);

    // Arrays are made by the network manager only, before it exists.
    CKyxObjArr late(&Desc(1003), 4);
    EXPECT_NE(Trace().find("\"! gNetzMngr\" (4)"), std::string::npos);
}

// A type without a default layer asks the network's layer list for one:
// the list makes the type's default project, which the type keeps. This
// network has no project table, so saving the grown list fails and is
// traced. A type that has its layer asks nothing.
TEST_F(ObjectArrayQueries, DefaultLayerIsAskedOfTheLayerListWhileUnset)
{
    gTraceLevel = 1;
    CKyxObjArr& arr = Mngr(kWithTable);
    CProjectMap& layers = mNetz->Data()->ProjectMap();
    EXPECT_EQ(arr.GetNewObjLayer(), 1);
    EXPECT_EQ(arr.mDefaultLayer, 1);
    ASSERT_EQ(layers.Count(), 1);
    EXPECT_STREQ(layers.FindID(1)->mKey, "$KNOTEN_0");
    EXPECT_STREQ(layers.FindID(1)->mTitle, "Knoten");
    const std::string trace = Trace();
    EXPECT_NE(trace.find("new default layer 1 was not saved"), std::string::npos) << trace;

    arr.mDefaultLayer = 5;
    EXPECT_EQ(arr.GetDefaultLayer(), 5);
    EXPECT_EQ(arr.GetNewObjLayer(), 5);
    EXPECT_EQ(layers.Count(), 1);
}

// The default layer belongs to the network's layer list: once the network
// lets its objects and layers go, the type's next network makes its own.
TEST_F(ObjectArrayQueries, TheDefaultLayerGoesWithTheNetworksLayers)
{
    CKyxObjArr& arr = Mngr(kWithTable);
    CProjectMap& layers = mNetz->Data()->ProjectMap();
    ASSERT_EQ(arr.GetDefaultLayer(), 1);
    mNetz->FreeAllObjects();
    EXPECT_EQ(arr.mDefaultLayer, 0);
    EXPECT_EQ(layers.Count(), 0);
    EXPECT_EQ(arr.GetDefaultLayer(), 1);
    EXPECT_EQ(layers.Count(), 1) << "the new network's list holds the layer its objects get";
    ASSERT_NE(layers.FindID(1), nullptr);
    EXPECT_STREQ(layers.FindID(1)->mKey, "$KNOTEN_0");
}

TEST_F(ObjectArrayQueries, AddingOnTheInterfaceThreadDropsThePictureCache)
{
    auto pumps = MakeArr(Desc(1003), 3);
    pumps->mObjSize = ElementObjSize(1003);
    gTraceLevel = 1;
    TakeDrawRecord();
    ASSERT_NE(pumps->AddObjects(2), nullptr);
    EXPECT_TRUE(Recorded(TakeDrawRecord(), "FreePictCache"));
    EXPECT_EQ(pumps->VisibleCount(), 2);
    std::thread worker([&] { pumps->AddObjects(1); });
    worker.join();
    EXPECT_FALSE(Recorded(TakeDrawRecord(), "FreePictCache"));
    EXPECT_EQ(pumps->Count(), 3);
    EXPECT_NE(Trace().find("Objektfeld wird auf 52 Pl"), std::string::npos);
}

} // namespace
} // namespace zlxtest
