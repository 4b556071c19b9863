// The slot operations of the class tree: point runs of point clients and
// point servers, group servers and their groups, the first dependent
// objects of a pipe, dragging with snapping and move rectangles, and the
// clean-up of labels, rules and events.
#include "tests/objects/HandMadeArrays.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/StatusBar.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace {

// Manager indexes of the small network the tests build.
constexpr uint16_t kPoints = 19;
constexpr uint16_t kRects = 24;
constexpr uint16_t kDxfLabels = 26;
constexpr uint16_t kGis = 55;

// A rectangle with a known area.
class CAreaRect : public CRctObj {
public:
    using CRctObj::CRctObj;
    double Area() override { return 25000.0; }
};

// A figure of four points with the point client's own behaviour (real
// rectangles keep their corners axis-parallel).
class CPlainFigure : public CPointClientObj {
public:
    using CPointClientObj::CPointClientObj;
    int16_t Typ() override { return 1024; }
    int32_t Count() override { return 4; }
};

class ObjectTree : public zlxtest::TablesFixture, protected zlxtest::HandMadeArrays {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        TakeDrawRecord();
        OpenNet();
        mNetz->mLengthInMetres = 1;
        gWorldView = CViewTransform{1, 1, 0, 0, 1, 0};
        gCurViewArea = CViewArea{0, 0, 10000, 10000};
        Make(LEIMNGR, "PIPE", 1002);
        Make(KNIMNGR, "CURVEPOINT", 1010);
        Make(HYSMNGR, "PIPEVALVE", 1011);
        // Labels without a table are kept in the graphic file (flag bit 5).
        Make(LBLMNGR, "LABEL", 1018, 0x20);
        Make(kPoints, "POINT", 1019);
        Make(PICMNGR, "PICTURE", 1022);
        Make(kRects, "RECT", 1024);
        Make(kDxfLabels, "DXFLABEL", 1018, 0x8);
        Make(kGis, "GIS", 1101);
        // Pipes and bends are each other's child arrays.
        Arr(LEIMNGR).mChildArr = &Arr(KNIMNGR);
        Arr(KNIMNGR).mChildArr = &Arr(LEIMNGR);
        Arr(HYSMNGR).mParentArr1 = &Arr(LEIMNGR);
        Arr(kRects).mSrvrArr = &Arr(kPoints);
        Arr(kPoints).mClientArr = &Arr(kRects);
    }

    void TearDown() override
    {
        gGridSnap = 0;
        gPictSnap = 0;
        gGridWidth = 100.0f;
        gCurViewArea = CViewArea{};
        ReleaseArrays();
        if (mTable)
            mTable->Close();
        mTable.reset();
        TablesFixture::TearDown();
    }

    template <class T = CCoreGraficObj>
    T* Add(uint16_t typ, std::unique_ptr<CCoreGraficObj> obj = nullptr)
    {
        if (!obj)
            obj = MakeElement(uint16_t(mDescs[typ]->TypeCode()), &Arr(typ));
        return dynamic_cast<T*>(Arr(typ).AddObj(std::move(obj)));
    }

    template <class T>
    T* Get(uint16_t typ, int32_t n)
    {
        return dynamic_cast<T*>(Arr(typ).GetObj(n));
    }

    // Rectangle clients starting at the given points, and points 1 .. n at
    // (10 i, 20 i).
    void Figures(std::initializer_list<int32_t> starts, int32_t points)
    {
        for (int32_t start : starts)
            Add<CPointClientObj>(kRects, std::make_unique<CPlainFigure>(&Arr(kRects)))->SetStart(start);
        for (int32_t i = 1; i <= points; ++i)
            Add<CPntObj>(kPoints)->mPos.SetDev(10.0 * i, 20.0 * i);
    }

    // The table of the rectangles over a new DBF with one record per
    // figure: the corners and an area column.
    void RectTable(int records)
    {
        std::vector<zlxtest::FieldSpec> fields;
        for (const char* f : {"X1", "Y1", "X2", "Y2", "X3", "Y3", "X4", "Y4"})
            fields.push_back({f, 'N', 10, 2});
        fields.push_back({"AREA", 'N', 12, 4});
        const std::string path = MakeTable("RECT.DBF", fields, std::vector<std::vector<std::string>>(records));
        mTable = std::make_unique<CKyxDbObj>();
        ASSERT_EQ(mTable->Open(path.c_str(), 0), 0);
        Arr(kRects).mDB = mTable.get();
    }

    double Field(int recNo, const char* name)
    {
        char buf[64] = {};
        mTable->ReadRec(recNo);
        mTable->GetText(mTable->FldNo(name), buf);
        return std::atof(buf);
    }

    std::unique_ptr<CKyxDbObj> mTable;
};

TEST_F(ObjectTree, ClientsReachTheirPointsAndPointsFindTheirClient)
{
    Figures({1, 5}, 8);
    auto* second = Get<CPointClientObj>(kRects, 2);
    double r[4];
    second->ViewRect(r);
    EXPECT_DOUBLE_EQ(r[0], 50);
    EXPECT_DOUBLE_EQ(r[1], 100);
    EXPECT_DOUBLE_EQ(r[2], 80);
    EXPECT_DOUBLE_EQ(r[3], 160);
    float f[4];
    second->CalcRect(f);
    EXPECT_FLOAT_EQ(f[2], 80);
    EXPECT_EQ(second->PointSrvrTyp(), kPoints);
    EXPECT_DOUBLE_EQ(second->PntPos(3)->x, 30);
    EXPECT_EQ(second->PntSrvr(9), nullptr);

    // A point that does not know its client finds it by the runs and
    // keeps its number.
    auto* p6 = Get<CPntObj>(kPoints, 6);
    EXPECT_EQ(p6->ClientTyp(), kRects);
    EXPECT_EQ(p6->GetClient(), second);
    EXPECT_EQ(p6->mClientNo, 2);
    EXPECT_EQ(Get<CPntObj>(kPoints, 4)->GetClient(), Get<CPointClientObj>(kRects, 1));

    // A point behind every run belongs to the last client.
    auto* extra = Add<CPntObj>(kPoints);
    extra->mPos.SetDev(90.0, 180.0);
    EXPECT_EQ(extra->GetClient(), second);
    EXPECT_EQ(extra->mClientNo, 2);

    // A figure whose points are not all there has no rectangle.
    auto* third = Add<CPointClientObj>(kRects, std::make_unique<CPlainFigure>(&Arr(kRects)));
    third->SetStart(9);
    third->CalcRect(f);
    EXPECT_FLOAT_EQ(f[0], 0);
    EXPECT_FLOAT_EQ(f[2], 0);
    third->ViewRect(r);
    EXPECT_DOUBLE_EQ(r[0], 90);
}

TEST_F(ObjectTree, MovingACornerOrTheWholeFigure)
{
    Figures({1, 5}, 8);
    auto* second = Get<CPointClientObj>(kRects, 2);
    const CWorldPoint off(5.0, -5.0);
    EXPECT_EQ(Get<CPntObj>(kPoints, 6)->MoveBy(off), 0);
    EXPECT_DOUBLE_EQ(second->PntPos(6)->x, 65);
    EXPECT_DOUBLE_EQ(second->PntPos(6)->y, 115);
    EXPECT_DOUBLE_EQ(second->PntPos(5)->x, 50);
    EXPECT_DOUBLE_EQ(second->PntPos(2)->x, 20);

    EXPECT_EQ(second->Move(off), 0);
    for (int32_t i = 5; i <= 8; ++i)
        EXPECT_DOUBLE_EQ(second->PntPos(i)->y, (i == 6 ? 110.0 : 20.0 * i - 5.0)) << i;
    EXPECT_DOUBLE_EQ(second->PntPos(1)->y, 20);
    EXPECT_EQ(second->MovePoint(42, off), -1);
}

TEST_F(ObjectTree, AMovedCornerIsWrittenIntoItsColumns)
{
    RectTable(2);
    Figures({1, 5}, 8);
    auto* second = Get<CPointClientObj>(kRects, 2);
    EXPECT_EQ(second->MovePoint(6, CWorldPoint(1.5, 2.5)), 0);
    // Point 6 is the second corner of the second figure.
    EXPECT_DOUBLE_EQ(Field(1, "X2"), 61.5);
    EXPECT_DOUBLE_EQ(Field(1, "Y2"), 122.5);
    EXPECT_DOUBLE_EQ(Field(1, "X1"), 0);
    EXPECT_DOUBLE_EQ(Field(0, "X2"), 0);
}

TEST_F(ObjectTree, AreaIsWrittenInHectares)
{
    RectTable(1);
    auto* rect = Add<CAreaRect>(kRects, std::make_unique<CAreaRect>(&Arr(kRects)));
    EXPECT_EQ(rect->WriteArea(), 0);
    EXPECT_DOUBLE_EQ(Field(0, "AREA"), 2.5);
    mNetz->mLengthInMetres = 0;
    EXPECT_EQ(rect->WriteArea(), 0);
    EXPECT_DOUBLE_EQ(Field(0, "AREA"), 2500000.0);
    // The base has no area.
    EXPECT_DOUBLE_EQ(Add<CPlainFigure>(kRects, std::make_unique<CPlainFigure>(&Arr(kRects)))->Area(), -1.0);
    EXPECT_NE(Trace().find("KYXDBLES"), std::string::npos);
}

TEST_F(ObjectTree, GroupsByIdentifierOrByDxfPicture)
{
    Add(LEIMNGR);
    auto* gis = Add<CGisObj>(kGis);
    auto* label = Add<CLblObj>(LBLMNGR);
    EXPECT_EQ(label->GroupTyp(), 0);
    EXPECT_EQ(label->IsGrpSrvr(), 0);

    // A label that names a pipe has no group object; one that names a
    // GIS object belongs to it.
    EXPECT_EQ(label->SetGroup(LEIMNGR, 1), 0);
    EXPECT_EQ(label->GroupObj(), nullptr);
    EXPECT_EQ(label->SetGroup(kGis, 1), 0);
    EXPECT_EQ(label->GroupObj(), gis);
    EXPECT_EQ(label->IsGroupMemberOf(gis), 1);
    EXPECT_EQ(label->GroupTyp(), kGis);
    EXPECT_EQ(label->GroupNo(), 1);
    EXPECT_EQ(label->SetGroup(0, 0), 0);
    EXPECT_EQ(label->mClientID, nullptr);
    EXPECT_EQ(label->IsGroupMemberOf(gis), 0);

    // A DXF child belongs to its picture by number.
    for (int i = 0; i < 5; ++i)
        Add(PICMNGR);
    auto* child = Add<CLblObj>(kDxfLabels);
    EXPECT_EQ(child->SetGroup(kGis, 1), -1);
    EXPECT_EQ(child->SetGroup(PICMNGR, 5), 0);
    EXPECT_EQ(child->GroupTyp(), PICMNGR);
    EXPECT_EQ(child->GroupNo(), 5);
    EXPECT_EQ(child->GroupObj(), Arr(PICMNGR).GetObj(5));
    EXPECT_EQ(child->IsInGroup(PICMNGR, 5), 1);
    EXPECT_EQ(child->IsInGroup(PICMNGR, 4), 0);

    // GIS objects join no group.
    EXPECT_EQ(gis->SetGroup(kGis, 1), -1);
    const std::string trace = Trace();
    EXPECT_NE(trace.find("IsDxfPictManager(x)"), std::string::npos);
    EXPECT_NE(trace.find("Typ() != GISOBJ"), std::string::npos);
}

TEST_F(ObjectTree, RemovingAGroupTakesItsMembersOnly)
{
    Add<CGisObj>(kGis);
    Add<CGisObj>(kGis);
    // Labels: in group, in group, of the other group, in group, alone.
    const int groups[] = {1, 1, 2, 1, 0};
    for (int g : groups) {
        auto* label = Add<CLblObj>(LBLMNGR);
        if (g)
            label->SetGroup(kGis, g);
    }
    EXPECT_EQ(Get<CLblObj>(LBLMNGR, 1)->RemoveGroup(), 0);
    ASSERT_EQ(Arr(LBLMNGR).Count(), 2);
    EXPECT_EQ(Get<CLblObj>(LBLMNGR, 1)->GroupNo(), 2);
    EXPECT_EQ(Get<CLblObj>(LBLMNGR, 2)->mClientID, nullptr);
    // An object in no group refuses.
    EXPECT_EQ(Get<CLblObj>(LBLMNGR, 2)->RemoveGroup(), -1);
    EXPECT_NE(Trace().find("IsGrpSrvr()"), std::string::npos);
}

TEST_F(ObjectTree, FirstDependentObjectsOfAPipe)
{
    auto* pipe = Add<CLeiObj>(LEIMNGR);
    // Slots larger than a byte keep their whole size, unreported.
    Arr(KNIMNGR).mObjSize = 300;
    EXPECT_EQ(Add<CKniObj>(KNIMNGR)->mObjSize, 300);
    EXPECT_EQ(Trace().find("UCHAR_MAX"), std::string::npos);
    auto* bend2 = Add<CKniObj>(KNIMNGR);
    auto* valve = Add<CHysObj>(HYSMNGR);
    bend2->mLeiNo = 1;
    valve->mLeiNo = 1;
    EXPECT_EQ(bend2->FirstDepObj(), nullptr); // the pipe keeps none yet
    EXPECT_EQ(bend2->SetFirstDepObj(2), 0);
    EXPECT_EQ(pipe->mFirstKni, 2);
    EXPECT_EQ(bend2->FirstDepObj(), bend2);
    EXPECT_EQ(valve->SetFirstDepObj(1), 0);
    EXPECT_EQ(pipe->mFirstHysMngr, HYSMNGR);
    EXPECT_EQ(valve->FirstDepObj(), valve);
    EXPECT_EQ(pipe->GetFirstDepObj(1010), bend2);

    // Numbers beyond the manager, bad managers and other classes.
    pipe->mFirstKni = 7;
    EXPECT_EQ(pipe->GetFirstDepObj(1010), nullptr);
    EXPECT_EQ(pipe->GetFirstDepObj(1018), nullptr);
    EXPECT_EQ(pipe->SetFirstDepObj(0, 1), -1);
    EXPECT_EQ(pipe->SetFirstDepObj(300, 1), -1);
    EXPECT_EQ(pipe->SetFirstDepObj(LBLMNGR, 1), -1);
    const std::string trace = Trace();
    EXPECT_NE(trace.find("arrNo > 0 && arrNo <= gNetzMngr->Obj(mngrIndex)->Count()"), std::string::npos);
    EXPECT_NE(trace.find("Mngr > 0"), std::string::npos);
    EXPECT_NE(trace.find("Mngr <= UCHAR_MAX"), std::string::npos);
    EXPECT_NE(trace.find("\"Case Invalid\" (1018)"), std::string::npos);
}

TEST_F(ObjectTree, DraggingSnapsTheOffsetAndShowsTheRubberBand)
{
    auto* point = Add<CPntObj>(kPoints);
    point->mPos.SetDev(10.0, 20.0);
    // The point's own position moved by the offset, (130, 190), lands on
    // the nearest grid point (100, 200).
    CWorldPoint out;
    point->SnapOffsetToGrid(&out, CWorldPoint(120.0, 170.0));
    EXPECT_DOUBLE_EQ(out.x, 90.0);
    EXPECT_DOUBLE_EQ(out.y, 180.0);
    // No picture offers a snap point: the offset stays.
    point->SnapOffsetToPicture(&out, CWorldPoint(140.0, 180.0));
    EXPECT_DOUBLE_EQ(out.x, 140.0);

    // A grid of no size switches snapping off with its message.
    gGridSnap = 1;
    gGridWidth = 0;
    auto* label = Add<CLblObj>(LBLMNGR);
    label->BeginMove(CWorldPoint(100.0, 100.0));
    EXPECT_EQ(gGridSnap, 0);
    EXPECT_EQ(gStatusBarTextId, 1720);

    const CWorldPoint anchor(0.0, 0.0);
    label->SetMoveAnchors(&anchor, nullptr);
    TakeDrawRecord();
    label->DragMove(&out, CWorldPoint(130.0, 90.0), 0);
    EXPECT_DOUBLE_EQ(out.x, 30.0);
    EXPECT_DOUBLE_EQ(out.y, -10.0);
    label->DragMove(&out, CWorldPoint(140.0, 95.0), 0);
    auto rec = TakeDrawRecord();
    // The anchor line is drawn, erased and drawn again; the rubber band
    // follows the mouse.
    EXPECT_EQ(std::count_if(rec.begin(), rec.end(), [](const std::string& l) { return l.rfind("HcDevDrawPolyline", 0) == 0; }), 3);
    EXPECT_NE(std::find(rec.begin(), rec.end(), "DrawRubberRect 40 -5 40 -5 9 0"), rec.end());
    EXPECT_STREQ(gStatusBarFields[0].Text, "x:40.0000  y:-5.0000");
    label->EndMove(&out);
    EXPECT_DOUBLE_EQ(out.x, 40.0);
    EXPECT_DOUBLE_EQ(out.y, -5.0);
    EXPECT_DOUBLE_EQ((CWorldPoint(1.0, 2.0) - out).y, 7.0);

    // A figure without width still gets a rectangle 2 pixels wide, in the
    // move colour (colour 9 while highlighting); point servers draw none.
    const DrawState savedState = gDrawState;
    gDrawState.ColorIndex = 0;
    gGraphxState.HiLiteOn = 0;
    TakeDrawRecord();
    label->DrawMoveRects(1, CWorldPoint(10, 10), CWorldPoint(0, 0));
    point->DrawMoveRect(CWorldPoint(10, 10));
    gGraphxState.HiLiteOn = 1;
    label->DrawMoveRect(CWorldPoint(0, 0));
    gGraphxState.HiLiteOn = 0;
    gDrawState = savedState;
    rec = TakeDrawRecord();
    EXPECT_NE(std::find(rec.begin(), rec.end(), "DrawRubberRect -2 0 0 2 12 0"), rec.end());
    EXPECT_NE(std::find(rec.begin(), rec.end(), "DrawRubberRect 8 10 10 12 12 0"), rec.end());
    EXPECT_NE(std::find(rec.begin(), rec.end(), "DrawRubberRect -2 0 0 2 9 0"), rec.end());
    EXPECT_EQ(std::count_if(rec.begin(), rec.end(), [](const std::string& l) { return l.rfind("DrawRubberRect", 0) == 0; }), 3);
}

TEST_F(ObjectTree, LabelsRulesAndEventsReleaseWhatTheyOwn)
{
    auto* label = Add<CLblObj>(LBLMNGR);
    label->mTextBuff = std::make_unique<char[]>(255);
    label->mpLogFont = std::make_unique<LogFontRec>();
    label->SetGroup(kGis, 1);
    label->CleanUp();
    EXPECT_EQ(label->mTextBuff, nullptr);
    EXPECT_EQ(label->mpLogFont, nullptr);
    EXPECT_EQ(label->mClientID, nullptr);

    CKyxObjArr rules(nullptr, 84);
    CControlRuleObj rule(&rules);
    rule.mVarList["K1.DRUCK"] = 1.5;
    rule.mVarResolveList.resize(1);
    rule.mClientIDEx.SetName(std::string(40, 'K').c_str());
    rule.CleanUp();
    EXPECT_TRUE(rule.mVarList.empty());
    EXPECT_TRUE(rule.mVarResolveList.empty());
    EXPECT_STREQ(rule.mClientIDEx.Name(), "");

    CEventDummyObj event(&rules);
    EXPECT_EQ(event.mEventTime.IsZero(), 1);
    EXPECT_EQ(event.EditDlgNo(0), 204);

    CRctObj rect(&rules);
    const char none[12] = {};
    rect.SetLineType(none);
    EXPECT_EQ(rect.UseLineType(), 0);
    const char dashes[12] = {4, 2, 1, 2};
    rect.SetLineType(dashes);
    EXPECT_EQ(rect.UseLineType(), 1);
    EXPECT_EQ(rect.LineType()[3], 2);
}

} // namespace
