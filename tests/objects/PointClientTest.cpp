// Point clients and their runs of point servers: new clients and their
// points, removing clients and groups with their points, the run check
// after reading, the points in the graphic file, in table columns and in
// pasted snapshots, the tests over the points' device positions and the
// point server's dialog.
#include "tests/objects/HandMadeArrays.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/ApplWin.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr uint16_t kPoints = 19;
constexpr uint16_t kPolys = 20;
constexpr uint16_t kRectPoints = 23;
constexpr uint16_t kRects = 24;
constexpr uint16_t kDxfPoints = 28;
constexpr uint16_t kDxfPolys = 29;
constexpr uint16_t kGis = 55;
// Types kept in the graphic file, and children of DXF pictures.
constexpr uint32_t kGraphicFileType = 0x20;
constexpr uint32_t kDxfChild = 0x8;
constexpr const char* kWarning = "Die Grafikdatei des Netzes ist besch";

// A point that remembers the dialog it drives.
class CDlgPoint : public CPntObj {
public:
    using CPntObj::CPntObj;
    long EditDlgDispatch(WINDOW win, EVENT* ev) override
    {
        mWin = win;
        return CPntObj::EditDlgDispatch(win, ev);
    }
    WINDOW mWin = NULL_WIN;
};

// A figure of four points with the point client's own behaviour (real
// rectangles keep their corners axis-parallel and store two of them).
class CPlainFigure : public CPointClientObj {
public:
    using CPointClientObj::CPointClientObj;
    int16_t Typ() override { return 1024; }
    int32_t Count() override { return 4; }
};

// A client with the point client's own graphic-file record and a count of
// its own (a polygon keeps a record of its own).
class CCountedFigure : public CPointClientObj {
public:
    using CPointClientObj::CPointClientObj;
    int16_t Typ() override { return 1020; }
    int32_t Count() override { return mCount; }
    int32_t mCount = 4;
};

class PointClientTest : public zlxtest::TablesFixture, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        OpenNet();
        gWorldView = CViewTransform{1, 1, 0, 0, 1, 0};
        Make(kPoints, "POINT", 1019);
        Make(kPolys, "POLYGON", 1020, kGraphicFileType);
        Make(kRectPoints, "RECTPOINT", 1023);
        Make(kRects, "RECT", 1024, kGraphicFileType);
        Make(kDxfPoints, "DXFPOINT", 1019);
        Make(kDxfPolys, "DXFPOLYGON", 1020, kDxfChild);
        Make(kGis, "GIS", 1101);
        Link(kPolys, kPoints);
        Link(kRects, kRectPoints);
        Link(kDxfPolys, kDxfPoints);
    }

    void TearDown() override
    {
        gApplState.ReadingNetz = 0;
        gPasting = 0;
        ClearPasteArrNos();
        ReleaseArrays();
        if (mTable)
            mTable->Close();
        mTable.reset();
        TablesFixture::TearDown();
    }

    template <class T>
    T* Get(uint16_t typ, int32_t n)
    {
        return dynamic_cast<T*>(Arr(typ).GetObj(n));
    }

    // A new client of manager typ with its points (polygons: count of
    // them), placed at (10 i, 20 i) for point number i.
    CPointClientObj* NewClient(uint16_t typ, int32_t count = 4)
    {
        auto* c = dynamic_cast<CPointClientObj*>(
            Arr(typ).AddObj(MakeElement(uint16_t(mDescs[typ]->TypeCode()), &Arr(typ))));
        EXPECT_EQ(c->Activate(), 0);
        if (auto* pol = dynamic_cast<CPolObj*>(c))
            pol->mPntCount = count;
        EXPECT_EQ(c->AppendPoints(), 0);
        for (int32_t i = c->Start(); i < c->Start() + c->Count(); ++i)
            c->PntSrvr(i)->mPos.SetDev(10.0 * i, 20.0 * i);
        return c;
    }

    // A client of kind typ with the point client's own record and `count`
    // points of its own.
    CCountedFigure* NewCountedClient(uint16_t typ, int32_t count)
    {
        auto* c = dynamic_cast<CCountedFigure*>(Arr(typ).AddObj(std::make_unique<CCountedFigure>(&Arr(typ))));
        c->mCount = count;
        EXPECT_EQ(c->AppendPoints(), 0);
        return c;
    }

    std::vector<int32_t> ClientNos(uint16_t points)
    {
        std::vector<int32_t> nos;
        for (int32_t i = 1; i <= Arr(points).Count(); ++i)
            nos.push_back(Get<CPointSrvrObj>(points, i)->mClientNo);
        return nos;
    }

    std::unique_ptr<CKyxDbObj> mTable;
};

TEST_F(PointClientTest, ARectangleOwnsFourPointsAndTheNextStartsBehindThem)
{
    CPointClientObj* first = NewClient(kRects);
    EXPECT_EQ(first->Start(), 1);
    EXPECT_EQ(Arr(kRectPoints).Count(), 4);
    CPointClientObj* second = NewClient(kRects);
    EXPECT_EQ(second->Start(), 5);
    EXPECT_EQ(Arr(kRectPoints).Count(), 8);
    EXPECT_EQ(ClientNos(kRectPoints), (std::vector<int32_t>{1, 1, 1, 1, 2, 2, 2, 2}));
    EXPECT_EQ(first->CheckPointRun(0), 0);
    EXPECT_EQ(second->CheckPointRun(0), 0);

    // A client whose points are missing gets them when its record changes.
    auto* third = dynamic_cast<CPointClientObj*>(Arr(kRects).AddObj(MakeElement(1024, &Arr(kRects))));
    EXPECT_EQ(third->Activate(), 0);
    EXPECT_EQ(Arr(kRectPoints).Count(), 8);
    third->RecordChanged(0);
    EXPECT_EQ(third->Start(), 9);
    EXPECT_EQ(Arr(kRectPoints).Count(), 12);
    EXPECT_EQ(Get<CPointSrvrObj>(kRectPoints, 12)->GetClient(), third);
    EXPECT_EQ(Count(Trace(), "Fehler Grafikdatei"), 0);
}

TEST_F(PointClientTest, RemovingTheFirstOfThreePolygonsMovesTheOthersDown)
{
    NewClient(kPolys, 3);
    NewClient(kPolys, 4);
    NewClient(kPolys, 5);
    EXPECT_EQ(Get<CPolObj>(kPolys, 3)->Start(), 8);
    Get<CPntObj>(kPoints, 2)->MarkSelected();

    EXPECT_EQ(Get<CPolObj>(kPolys, 1)->Remove(), 0);
    ASSERT_EQ(Arr(kPolys).Count(), 2);
    EXPECT_EQ(Get<CPolObj>(kPolys, 1)->Start(), 1);
    EXPECT_EQ(Get<CPolObj>(kPolys, 2)->Start(), 5);
    EXPECT_EQ(ClientNos(kPoints), (std::vector<int32_t>{1, 1, 1, 1, 2, 2, 2, 2, 2}));
    // The points kept their positions: the second polygon's first point
    // was number 4.
    EXPECT_DOUBLE_EQ(Get<CPolObj>(kPolys, 1)->PntPos(1)->x, 40.0);
    EXPECT_DOUBLE_EQ(Get<CPolObj>(kPolys, 2)->PntPos(9)->x, 120.0);
    EXPECT_EQ(Arr(kPoints).SelectCount(), 0);
    for (int32_t k = 1; k <= 2; ++k)
        EXPECT_EQ(Get<CPolObj>(kPolys, k)->CheckPointRun(0), 0) << k;

    // The last client's points go when it is cleaned up from the end.
    Arr(kPolys).RemoveLast();
    EXPECT_EQ(Arr(kPoints).Count(), 4);

    // A client with a table is refused.
    mTable = std::make_unique<CKyxDbObj>();
    const std::string path = MakeTable("POLY.DBF", {{"X1", 'N', 10, 2}}, {{""}});
    ASSERT_EQ(mTable->Open(path.c_str(), 0), 0);
    Arr(kPolys).mDB = mTable.get();
    EXPECT_EQ(Get<CPolObj>(kPolys, 1)->Remove(), -1);
    EXPECT_NE(Trace().find("! HasDB()"), std::string::npos);
}

TEST_F(PointClientTest, RemovingAGroupTakesItsClientsAndTheirPoints)
{
    Arr(kGis).AddObj(MakeElement(1101, &Arr(kGis)));
    // Rectangles: in the group, in the group, alone, in the group.
    const bool member[] = {true, true, false, true};
    for (bool m : member) {
        CPointClientObj* c = NewClient(kRects);
        if (m)
            c->SetGroup(kGis, 1);
    }
    Get<CRctObj>(kRects, 3)->PntSrvr(10)->mPos.SetDev(1.0, 2.0);
    EXPECT_EQ(Get<CRctObj>(kRects, 1)->RemoveGroup(), 0);
    ASSERT_EQ(Arr(kRects).Count(), 1);
    auto* rest = Get<CRctObj>(kRects, 1);
    EXPECT_EQ(rest->Start(), 1);
    EXPECT_EQ(ClientNos(kRectPoints), (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_DOUBLE_EQ(rest->PntPos(2)->x, 1.0);
    EXPECT_EQ(rest->CheckPointRun(0), 0);

    // A client in no group refuses.
    EXPECT_EQ(rest->RemoveGroup(), -1);
    EXPECT_NE(Trace().find("myGroupTyp"), std::string::npos);
}

TEST_F(PointClientTest, ABrokenRunIsTracedAndWarnedAboutOncePerNetwork)
{
    CPointClientObj* first = NewClient(kPolys, 3);
    CPointClientObj* second = NewClient(kPolys, 4);
    first->SetStart(2);
    EXPECT_EQ(first->CheckPointRun(0), -1);
    second->SetStart(9);
    EXPECT_EQ(second->CheckPointRun(1), -1);
    const std::string trace = Trace();
    EXPECT_NE(trace.find("Fehler Grafikdatei: " + std::string(first->TypeName()) + " No = 1 Start() = 2\n"),
              std::string::npos);
    EXPECT_NE(trace.find("         Start() = 9\nlastObj->Start() = 2\nlastObj->Count() = 3\n"), std::string::npos);
    EXPECT_EQ(Count(trace, kWarning), 1);

    // Checked loudly, the last run must end at the last point.
    second->SetStart(6);
    EXPECT_EQ(second->CheckPointRun(0), -1);
    EXPECT_NE(Trace().find("PointSrvr()->Count() = 7\nLastObj->Start()     = 6\n"), std::string::npos);
    // A run beyond the points.
    EXPECT_NE(Trace().find("           Count() = 4\nPointSrvr->Count() = 7\n"), std::string::npos);
    EXPECT_EQ(Count(Trace(), kWarning), 1);

    // Deleted clients are not checked.
    second->SetDeleted(1);
    EXPECT_EQ(second->CheckPointRun(0), 0);
}

TEST_F(PointClientTest, TheStartInTheGraphicFile)
{
    NewCountedClient(kPolys, 3);
    CPointClientObj* second = NewCountedClient(kPolys, 4);
    const std::string path = (mScratch.path() / "G.BIN").string();
    // Below version 4.0 four further bytes follow the start; before 2.1
    // the paint attributes add nothing.
    const int32_t version = VersionStrToInt("2.0");
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "wb"));
        EXPECT_EQ(second->ReadWrite(1, file, version), 0);
        second->SetStart(99);
        EXPECT_EQ(second->ReadWrite(1, file, version), 0);
    }
    // The bad start was reported when it was written.
    const int reported = Count(Trace(), "Fehler Grafikdatei");
    EXPECT_EQ(reported, 3);
    const std::string bytes = Bytes(path);
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x04\0\0\0", 4));
    EXPECT_EQ(bytes.substr(8, 4), std::string("\x63\0\0\0", 4));

    // A DXF child recomputes its start from its neighbour and claims its
    // points; others keep what was stored, and a bad start is reported.
    NewCountedClient(kDxfPolys, 3);
    CPointClientObj* child = NewCountedClient(kDxfPolys, 4);
    for (int32_t i = 4; i <= 7; ++i)
        Get<CPointSrvrObj>(kDxfPoints, i)->mClientNo = 0;
    CBinFile file;
    ASSERT_TRUE(file.Open(path, "rb"));
    EXPECT_EQ(second->ReadWrite(0, file, version), 0);
    EXPECT_EQ(second->Start(), 4);
    EXPECT_EQ(child->ReadWrite(0, file, version), 0);
    EXPECT_EQ(child->Start(), 4);
    EXPECT_EQ(ClientNos(kDxfPoints), (std::vector<int32_t>{1, 1, 1, 2, 2, 2, 2}));
    EXPECT_EQ(Count(Trace(), "Fehler Grafikdatei"), reported);
    EXPECT_EQ(second->ReadWrite(0, file, version), -1);
}

TEST_F(PointClientTest, DamagedStartsAndCountsAreReportedWithoutOverflow)
{
    // Old-format runs whose start and count reach the ends of their range:
    // the run's end is formed without overflow, no point is claimed past
    // the ones there are, and the run is reported as broken.
    struct Case {
        const char* name;
        int32_t start;
        int32_t count;
    } cases[] = {
        {"largest start", INT32_MAX, 4},
        {"largest count", 4, INT32_MAX},
        {"both largest", INT32_MAX - 1, INT32_MAX},
        {"smallest start", INT32_MIN, 4},
        {"smallest count", 4, INT32_MIN},
    };
    NewCountedClient(kPolys, 3);
    CCountedFigure* second = NewCountedClient(kPolys, 4);
    const std::string path = (mScratch.path() / "G.BIN").string();
    const int32_t version = VersionStrToInt("2.0");
    for (const Case& c : cases) {
        const auto u = uint32_t(c.start);
        const char bytes[8] = {char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF), char(u >> 24)};
        mScratch.write("G.BIN", std::string(bytes, sizeof bytes));
        second->mCount = c.count;
        const int warned = Count(Trace(), "Fehler Grafikdatei");
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "rb"));
        EXPECT_EQ(second->ReadWrite(0, file, version), 0) << c.name;
        EXPECT_EQ(second->Start(), c.start) << c.name;
        EXPECT_GT(Count(Trace(), "Fehler Grafikdatei"), warned) << c.name;
        EXPECT_EQ(Arr(kPoints).Count(), 7) << c.name;
        EXPECT_EQ(ClientNos(kPoints), (std::vector<int32_t>{1, 1, 1, 2, 2, 2, 2})) << c.name;
    }
}

TEST_F(PointClientTest, PointsAreReadFromAndWrittenToTheirColumns)
{
    std::vector<zlxtest::FieldSpec> fields;
    for (const char* f : {"X1", "Y1", "X2", "Y2", "X3", "Y3", "X4", "Y4"})
        fields.push_back({f, 'N', 10, 2});
    const std::string path =
        MakeTable("RECT.DBF", fields, {{"1", "2", "3", "4", "5", "6", "7", "8"}, {"11", "12", "13", "14", "15", "16", "17", "18"}});
    mTable = std::make_unique<CKyxDbObj>();
    ASSERT_EQ(mTable->Open(path.c_str(), 0), 0);
    Arr(kRects).mDB = mTable.get();

    // While a network is read each client appends its points and reads them.
    gApplState.ReadingNetz = 1;
    for (int k = 0; k < 2; ++k) {
        auto* c = dynamic_cast<CPointClientObj*>(Arr(kRects).AddObj(std::make_unique<CPlainFigure>(&Arr(kRects))));
        ASSERT_EQ(c->GoToRec(), 0);
        EXPECT_EQ(0, c->ReadWriteRec(0, c->DB()));
    }
    gApplState.ReadingNetz = 0;
    auto* second = Get<CPointClientObj>(kRects, 2);
    EXPECT_EQ(second->Start(), 5);
    EXPECT_DOUBLE_EQ(second->PntPos(5)->x, 11.0);
    EXPECT_DOUBLE_EQ(second->PntPos(8)->y, 18.0);
    EXPECT_DOUBLE_EQ(Get<CPointClientObj>(kRects, 1)->PntPos(3)->y, 6.0);
    EXPECT_EQ(ClientNos(kRectPoints), (std::vector<int32_t>{1, 1, 1, 1, 2, 2, 2, 2}));

    // Written back after a move.
    second->PntSrvr(7)->mPos.SetDev(42.0, 43.0);
    ASSERT_EQ(second->GoToRec(), 0);
    EXPECT_EQ(0, second->ReadWriteRec(1, second->DB()));
    EXPECT_EQ(0, second->FlushRec());
    char text[32] = {};
    mTable->ReadRec(1);
    mTable->GetText(mTable->FldNo("X3"), text);
    EXPECT_DOUBLE_EQ(std::atof(text), 42.0);

    // A damaged start at the end of the range writes no point and leaves
    // the record as it was.
    second->SetStart(INT32_MAX);
    ASSERT_EQ(second->GoToRec(), 0);
    EXPECT_EQ(0, second->ReadWriteRec(1, second->DB()));
    EXPECT_EQ(0, second->FlushRec());
    second->SetStart(5);
    mTable->ReadRec(1);
    mTable->GetText(mTable->FldNo("X3"), text);
    EXPECT_DOUBLE_EQ(std::atof(text), 42.0);
    mTable->GetText(mTable->FldNo("Y4"), text);
    EXPECT_DOUBLE_EQ(std::atof(text), 18.0);

    // A polygon read with no points is marked deleted.
    auto* empty = dynamic_cast<CPolObj*>(Arr(kPolys).AddObj(MakeElement(1020, &Arr(kPolys))));
    EXPECT_EQ(0, empty->ReadWriteRec(0, nullptr));
    EXPECT_EQ(empty->IsDeleted(), 1);
}

TEST_F(PointClientTest, APastedClientTakesThePointsPastedForIt)
{
    NewClient(kPolys, 3);
    CPointClientObj* source = NewClient(kPolys, 4);
    std::vector<char> buf(256);
    ASSERT_EQ(source->SaveToBuffer(buf.data(), unsigned(buf.size())), 0);

    // The paste made points 8 .. 11 from the clipboard's points 4 .. 7.
    Arr(kPoints).AddObjects(4);
    NotePasteArrNo(&Arr(kPoints), 4, 8);
    auto* pasted = dynamic_cast<CPolObj*>(Arr(kPolys).AddObj(MakeElement(1020, &Arr(kPolys))));
    pasted->mPntCount = 4;
    gPasting = 1;
    EXPECT_EQ(pasted->LoadFromBuffer(buf.data(), unsigned(buf.size())), 0);
    gPasting = 0;
    EXPECT_EQ(pasted->Start(), 8);
    EXPECT_EQ(ClientNos(kPoints), (std::vector<int32_t>{1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
    EXPECT_EQ(pasted->CheckPointRun(0), 0);
}

TEST_F(PointClientTest, TestsOverThePointPositions)
{
    CPointClientObj* c = NewClient(kRects); // points at (10, 20) .. (40, 80)
    EXPECT_EQ(c->CrossesBand(30, 10, 5, 15), 1);
    EXPECT_EQ(c->CrossesBand(20, 10, 5, 15), 0); // y = 20 is on the edge
    EXPECT_EQ(c->CrossesBand(100, 0, 41, 50), 0);

    // A column x = 20 crossed below and above point (20, 40).
    const int X[] = {0, 20, 20, 30};
    const int Y[] = {0, 10, 90, 10};
    EXPECT_EQ(c->CornerInPolygon(1, 3, X, Y), 1);
    const int Yabove[] = {0, 50, 90, 10};
    EXPECT_EQ(c->CornerInPolygon(1, 3, X, Yabove), 0);
    // By rows the keys are the points' y values.
    const int Xr[] = {0, 40};
    const int Yr[] = {0, 5};
    EXPECT_EQ(c->CornerInPolygon(0, 1, Xr, Yr), 0);

    // Hit from inside only when the figure fits the window one way, or
    // when the mode's last mouse-down had the modifier.
    const CWRect saved = gApplWin.WinRect;
    const CWorldPoint inside(25.0, 50.0);
    gApplWin.WinRect.Set(0, 0, 1000, 30);
    EXPECT_EQ(c->IsPointInRect(&inside), 1);
    gApplWin.WinRect.Set(20, 30, 30, 40);
    EXPECT_EQ(c->IsPointInRect(&inside), 0);
    gModes.OpModes[d_None] = std::make_unique<COpMode>(0, 0, 0, 0, 0, 0, 0, 0);
    gModes.OpModes[d_None]->mDownModifier = 1;
    EXPECT_EQ(c->IsPointInRect(&inside), 1);
    gModes.OpModes[d_None].reset();
    gApplWin.WinRect = saved;
    const CWorldPoint outside(45.0, 50.0);
    EXPECT_EQ(c->IsPointInRect(&outside), 0);

    c->SetShown(0);
    EXPECT_EQ(c->PntSrvr(3)->IsShown(), 0);
    c->SetShown(1);
    EXPECT_EQ(c->PntSrvr(3)->IsShown(), 1);

    EXPECT_EQ(c->IsAtZeroPos(), 0);
    for (int32_t i = 1; i <= 4; ++i)
        c->PntSrvr(i)->mPos.SetDev(0.0, 0.0);
    EXPECT_EQ(c->IsAtZeroPos(), 1);

    // Marking selects the client and its points; unmarking deselects them.
    c->PntSrvr(2)->MarkSelected();
    c->MarkSelected();
    EXPECT_EQ(Arr(kRectPoints).SelectCount(), 4);
    EXPECT_EQ(c->Selected(), 1);
    c->UnmarkSelected(1);
    EXPECT_EQ(Arr(kRectPoints).SelectCount(), 0);
    EXPECT_EQ(c->Selected(), 0);
    c->UnmarkSelected(1);
    EXPECT_EQ(Trace().find("Selected()"), std::string::npos);
}

TEST_F(PointClientTest, ThePointDialogMovesThePointToTheTypedPosition)
{
    XVT_CONFIG config;
    config.taskwin_title = "ZOLVEX";
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    auto* point = dynamic_cast<CDlgPoint*>(Arr(kPoints).AddObj(std::make_unique<CDlgPoint>(&Arr(kPoints))));
    auto* pol = dynamic_cast<CPolObj*>(Arr(kPolys).AddObj(MakeElement(1020, &Arr(kPolys))));
    pol->mPntCount = 1;
    pol->SetStart(1);
    point->mPos.SetDev(10.0, 20.0);

    ASSERT_EQ(point->OpenEditDlg(), 0);
    ASSERT_NE(point->mWin, NULL_WIN);
    char text[64] = {};
    char expected[64];
    std::snprintf(expected, sizeof expected, "%s 1", point->TypeName());
    EXPECT_STREQ(xvt_vobj_get_title(point->mWin, text, sizeof text), expected);
    EXPECT_STREQ(xvt_vobj_get_title(xvt_win_get_ctl(point->mWin, 11), text, sizeof text), "10.000000");
    EXPECT_STREQ(xvt_vobj_get_title(xvt_win_get_ctl(point->mWin, 12), text, sizeof text), "20.000000");

    xvt_vobj_set_title(xvt_win_get_ctl(point->mWin, 11), "0.1");
    xvt_vobj_set_title(xvt_win_get_ctl(point->mWin, 12), "-3.25");
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = DLG_OK;
    xvt_win_dispatch_event(point->mWin, &ev);
    // The typed values are taken as 32-bit floats.
    EXPECT_NEAR(point->mPos.WorldX(), double(0.1f), 1e-12);
    EXPECT_GT(point->mPos.WorldX() - 0.1, 1e-10);
    EXPECT_DOUBLE_EQ(point->mPos.WorldY(), -3.25);
    xvt_app_destroy();
}

} // namespace
