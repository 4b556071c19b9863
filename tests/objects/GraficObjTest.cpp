// The core graphic object and its rectangle: state bits, activation,
// removal with renumbering, description, the obsolete persistence slot,
// snapshots, device rectangles, hit, band, polygon and view tests.
#include "tests/objects/GraficObjFixture.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/shell/ApplWin.h"
#include "SOURCE/shell/OptionVars.h"

#include <filesystem>

namespace zlxtest {
namespace {

class GraficObjTest : public GraficObjFixture {
protected:
    void TearDown() override
    {
        gOptnGraf.ShowHiddenObjectsGrey = 0;
        gOptnDigi.Active = 0;
        gExport = 0;
        GraficObjFixture::TearDown();
    }
};

TEST_F(GraficObjTest, NewObjectStateAndActivate)
{
    CTestObj* obj = AddObjs(kNoTable, 1);
    EXPECT_EQ(obj->IsActive(), 1);
    EXPECT_EQ(obj->IsInactive(), 0);
    EXPECT_EQ(obj->IsShown(), 0);
    EXPECT_EQ(obj->IsDeleted(), 0);
    EXPECT_EQ(obj->mLayerWord, LAYER_VISIBLE | LAYER_AKTIV);

    // Deleted and zone-inactive, marked and status-hidden: activation
    // clears the first two, sets shown and leaves the marks.
    obj->mState = OBJSTATE_DELETED | OBJSTATE_ZONEINACTIVE | OBJSTATE_MARKED | OBJSTATE_STATEHIDDEN;
    EXPECT_EQ(obj->IsInactive(), 1);
    EXPECT_EQ(obj->Activate(), 0);
    EXPECT_EQ(obj->mState, OBJSTATE_SHOWN | OBJSTATE_MARKED | OBJSTATE_STATEHIDDEN);
    EXPECT_EQ(obj->IsActive(), 0);
    EXPECT_EQ(obj->IsInactive(), 0);
}

TEST_F(GraficObjTest, HiddenLayerObjectsAreVisibleOnlyWithTheGreyOption)
{
    CTestObj* obj = AddObjs(kNoTable, 1);
    obj->mLayerWord &= ~LAYER_VISIBLE;
    EXPECT_EQ(obj->IsActive(), 0);
    EXPECT_EQ(obj->IsVisible(), 0);
    gOptnGraf.ShowHiddenObjectsGrey = 1;
    EXPECT_EQ(obj->IsVisible(), 1);
    EXPECT_EQ(obj->IsInactive(), 0);
    obj->mLayerWord &= ~LAYER_AKTIV;
    EXPECT_EQ(obj->IsInactive(), 1);
}

TEST_F(GraficObjTest, RemoveMovesTheLaterObjectsDown)
{
    AddObjs(kNoTable, 5);
    for (int n = 1; n <= 5; ++n)
        Obj(kNoTable, n)->mLayerKey = uint32_t(100 + n);
    Obj(kNoTable, 4)->Select();
    EXPECT_EQ(Obj(kNoTable, 3)->Remove(), 0);
    ASSERT_EQ(Mngr(kNoTable).mCount, 4);
    const uint32_t keys[] = {101, 102, 104, 105};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(Obj(kNoTable, n)->mLayerKey, keys[n - 1]);
        EXPECT_EQ(Obj(kNoTable, n)->ArrNo(), n);
    }
    EXPECT_EQ(Obj(kNoTable, 3)->Selected(), 1);
    EXPECT_EQ(Mngr(kNoTable).SelectCount(), 1);
    // The last object: nothing moves; a selected one leaves the count.
    Obj(kNoTable, 4)->Select();
    EXPECT_EQ(Obj(kNoTable, 4)->Remove(), 0);
    EXPECT_EQ(Mngr(kNoTable).mCount, 3);
    EXPECT_EQ(Obj(kNoTable, 3)->mLayerKey, 104u);
    EXPECT_EQ(Mngr(kNoTable).SelectCount(), 1);
    EXPECT_EQ(mNetz->mGrafModified, 1);
}

TEST_F(GraficObjTest, DescribeGivesTypeNameAndNumber)
{
    AddObjs(kNoTable, 12);
    char buf[256];
    EXPECT_STREQ(Obj(kNoTable, 12)->Describe(buf), "Rohr 12");
}

TEST_F(GraficObjTest, ObsoleteReadWriteSlot)
{
    CTestObj* obj = AddObjs(kNoTable, 1);
    const auto path = mScratch.path() / "obj.bin";
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "wb"));
        EXPECT_EQ(obj->ReadWrite(1, file, VersionStrToInt("2.9")), 0);
    }
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    EXPECT_EQ(Trace().find("ReadWrite obsolet"), std::string::npos);
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "wb"));
        EXPECT_EQ(obj->ReadWrite(1, file, VersionStrToInt("3.0")), 0);
    }
    EXPECT_EQ(Bytes(path.string()), std::string(2, '\0'));
    EXPECT_NE(Trace().find("CCoreGraficObj::ReadWrite obsolet ?!?!"), std::string::npos);
    EXPECT_NE(Trace().find("ERROR!! CCoreGraficObj::ReadWrite obsolet ?!?!: Rohr 1; FileVers300"), std::string::npos);
}

TEST_F(GraficObjTest, SnapshotRestoresFieldsButNotTheSelection)
{
    CTestObj* obj = AddObjs(kNoTable, 2);
    obj->mLayerKey = 7;
    obj->mState = OBJSTATE_SHOWN | OBJSTATE_MARKED;
    obj->Select();
    char buf[64];
    ASSERT_EQ(obj->SaveToBuffer(buf, sizeof buf), 0);
    CTestObj* other = Obj(kNoTable, 2);
    ASSERT_EQ(other->LoadFromBuffer(buf, sizeof buf), 0);
    EXPECT_EQ(other->mLayerKey, 7u);
    EXPECT_EQ(other->mState, obj->mState);
    EXPECT_EQ(other->Selected(), 0);
    EXPECT_EQ(other->Manager(), &Mngr(kNoTable));
    // Too small a buffer (the manager's object size is 64) copies nothing.
    other->mLayerKey = 9;
    EXPECT_EQ(obj->SaveToBuffer(buf, 10), -1);
    EXPECT_EQ(other->LoadFromBuffer(buf, 10), -1);
    EXPECT_EQ(other->mLayerKey, 9u);
    EXPECT_NE(Trace().find("Manager()->Size() <= MaxSize"), std::string::npos);
    EXPECT_NE(Trace().find("Manager()->Size() <= Size"), std::string::npos);
}

TEST_F(GraficObjTest, RectanglesAndDeviceCoordinates)
{
    CTestObj* obj = AddObjs(kNoTable, 1);
    obj->mRect[2] = 5;
    obj->mRect[3] = 5;
    int c[2];
    obj->Center(c);
    EXPECT_EQ(c[0], 2);
    EXPECT_EQ(c[1], 2);
    int pos[2] = {100, 50};
    float r[4];
    obj->RectAt(r, pos);
    EXPECT_FLOAT_EQ(r[0], 97.5f);
    EXPECT_FLOAT_EQ(r[3], 52.5f);

    obj->mRect[2] = 40000.5f;
    int d[4];
    obj->DevRect(d);
    EXPECT_EQ(d[2], 32767);
    gExport = 1;
    obj->DevRect(d);
    EXPECT_EQ(d[2], 40000);
}

TEST_F(GraficObjTest, PointBandAndHitTests)
{
    CTestObj* obj = AddObjs(kNoTable, 1);
    struct Case {
        double x, y;
        int in;
    };
    for (const Case& k : {Case{0, 0, 1}, Case{10, 10, 1}, Case{5, 10, 1}, Case{10.5, 5, 0}, Case{-0.1, 5, 0}}) {
        const CWorldPoint p(k.x, k.y);
        EXPECT_EQ(obj->IsPointInRect(&p), k.in) << k.x << "," << k.y;
    }
    // The band excludes the edges.
    EXPECT_EQ(obj->CrossesBand(20, -5, -5, 5), 1);
    EXPECT_EQ(obj->CrossesBand(20, -5, 0, 5), 0);
    EXPECT_EQ(obj->CrossesBand(10, -5, -5, 5), 1);
    EXPECT_EQ(obj->CrossesBand(10, 0, -5, 5), 0);

    const CWorldPoint p(5, 5);
    EXPECT_EQ(obj->HitTest(&p), 0); // not shown
    gOptnDigi.Active = 1;
    EXPECT_EQ(obj->HitTest(&p), 1);
    gOptnDigi.Active = 0;
    obj->SetShown(1);
    EXPECT_EQ(obj->HitTest(&p), 1);
    EXPECT_EQ(obj->HitCode(&p), 219);
    obj->mLayerWord |= LAYER_SELLOCKED;
    EXPECT_EQ(obj->HitTest(&p), 0);
    gOptnDigi.Active = 1;
    EXPECT_EQ(obj->HitTest(&p), 0);
}

TEST_F(GraficObjTest, CornerInPolygon)
{
    CTestObj* obj = AddObjs(kNoTable, 1);
    // Column x = 0 crosses the outline at y = -5 and y = 20: the corners
    // (0, 0) and (0, 10) lie between them, inside.
    const int X[] = {0, 0, 0, 30};
    const int Y[] = {0, -5, 20, 7};
    EXPECT_EQ(obj->CornerInPolygon(1, 3, X, Y), 1);
    // Both crossings above the rectangle: outside.
    const int Y2[] = {0, 15, 20, 7};
    EXPECT_EQ(obj->CornerInPolygon(1, 3, X, Y2), 0);
}

TEST_F(GraficObjTest, ViewTestTreatsTouchingAsOutside)
{
    CTestObj* obj = AddObjs(kNoTable, 1);
    gApplWin.WinRect.Set(10, 0, 200, 100);
    obj->mRect[0] = obj->mRect[2] = 10;
    EXPECT_EQ(obj->IsInView(), 0);
    EXPECT_EQ(obj->IsShown(), 0);
    obj->mRect[2] = 11;
    EXPECT_EQ(obj->IsInView(), 1);
    EXPECT_EQ(obj->IsShown(), 1);
    // Invisible objects are never in view.
    obj->mLayerWord &= ~LAYER_VISIBLE;
    EXPECT_EQ(obj->IsInView(), 0);
    gApplWin.WinRect.Set(0, 0, 0, 0);
}

} // namespace
} // namespace zlxtest
