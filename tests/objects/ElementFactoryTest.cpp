// The element factory and the class tree: class codes to classes, object
// sizes, construction into slots, and the answers the classes fix.
#include "tests/base/BaseFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementFactory.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <set>
#include <typeinfo>

namespace {

class ElementFactory : public zlxtest::BaseFixture {
protected:
    void TearDown() override
    {
        gUseKnoObjClass = 0;
        BaseFixture::TearDown();
    }
    // An array of `slots` slots, slot 0 the dummy, for class code `code`.
    std::unique_ptr<CKyxObjArr> Array(uint16_t mngr, uint16_t code, int32_t slots)
    {
        auto arr = std::make_unique<CKyxObjArr>(nullptr, mngr);
        EXPECT_EQ(arr->Allocate(MakeElement(code, arr.get())), 0);
        arr->ReserveSlots(slots);
        return arr;
    }
};

bool IsValidCode(uint16_t c)
{
    static const std::set<uint16_t> invalid = {1012, 1013, 1014, 1015, 1016, 1017, 1025, 1027, 1029, 1037, 1038,
                                               1039, 1040, 1044, 1051, 1054, 1055, 1059, 1061, 1062, 1063, 1064,
                                               1066, 1067, 1068, 1071, 1072, 1073, 1074, 1075, 1076, 1077, 1078,
                                               1082, 1085, 1086, 1087, 1088, 1089, 1092, 1094, 1095, 1097, 1098,
                                               1099};
    return c >= 1001 && c <= 1101 && !invalid.count(c);
}

TEST_F(ElementFactory, EveryValidCodeConstructsItsClassAndInvalidOnesReport)
{
    OpenTraceFile();
    for (uint16_t c = 995; c <= 1105; ++c) {
        CKyxObjArr arr(nullptr, 5);
        auto obj = MakeElement(c, &arr);
        if (!IsValidCode(c)) {
            EXPECT_EQ(obj, nullptr) << c;
            EXPECT_EQ(ElementObjSize(c), 0) << c;
            continue;
        }
        ASSERT_NE(obj, nullptr) << c;
        EXPECT_EQ(obj->Typ(), int16_t(c)) << c;
        EXPECT_EQ(obj->Manager(), &arr);
        EXPECT_GT(ElementObjSize(c), 0) << c;
    }
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("\"Case Invalid\" (1012)"), std::string::npos);
    EXPECT_NE(trace.find("\"Case Invalid\" (1000)"), std::string::npos);
}

TEST_F(ElementFactory, NodeClassFollowsTheMedium)
{
    CKyxObjArr arr(nullptr, 1);
    SetNodeClassForMedium(1, 'E');
    auto bus = MakeElement(1001, &arr);
    EXPECT_NE(dynamic_cast<CPwrBusObj*>(bus.get()), nullptr);
    EXPECT_EQ(bus->Typ(), 1001);
    EXPECT_EQ(ElementObjSize(1001), int32_t(sizeof(CPwrBusObj)));
    SetNodeClassForMedium(1, 'G');
    auto node = MakeElement(1001, &arr);
    const CKyxDrawObj& made = *node;
    EXPECT_EQ(typeid(made), typeid(CKnoObj));
    EXPECT_EQ(ElementObjSize(1001), int32_t(sizeof(CKnoObj)));
    SetNodeClassForMedium(0, 'G');
    EXPECT_EQ(gUseKnoObjClass, 0);
}

TEST_F(ElementFactory, ConstructsIntoSpareSlotsWithRawPicturePositions)
{
    auto arr = Array(PICTPOINTMNGR, 1021, 4);
    EXPECT_EQ(ConstructElements(1021, arr.get(), 1), 0);
    for (int32_t i = 1; i < 4; ++i) {
        arr->mCount = i; // make the slot reachable
        auto* p = dynamic_cast<CPptObj*>(arr->GetObj(i));
        ASSERT_NE(p, nullptr) << i;
        EXPECT_TRUE(p->mPos.IsRaw());
        EXPECT_EQ(p->ArrNo(), i);
    }
    arr->mCount = 0;
    // Nothing to construct when the first slot is the slot count.
    EXPECT_EQ(ConstructElements(1021, arr.get(), arr->ArrCount()), 0);

    auto pts = Array(19, 1019, 2);
    ConstructElements(1019, pts.get(), 1);
    pts->mCount = 1;
    EXPECT_FALSE(dynamic_cast<CPntObj*>(pts->GetObj(1))->mPos.IsRaw());
    pts->mCount = 0;
}

TEST_F(ElementFactory, FixedAnswersOfTheClasses)
{
    CKyxObjArr arr(nullptr, 7);
    EXPECT_EQ(CRainGageObj(&arr).SymWidth(), 20);
    EXPECT_EQ(CRainGageObj(&arr).SymHeight(), 20);
    EXPECT_EQ(CKKSObj(&arr).IsPntObj(), 1);
    EXPECT_EQ(CDrumaxDefektObj(&arr).EditDlgNo(0), 0);
    EXPECT_EQ(CDrumaxDefektObj(&arr).HasEditDlg(), 0);
    EXPECT_EQ(CDrumaxDefektObj(&arr).HysTyp(), 2);
    EXPECT_EQ(CGisObj(&arr).EditDlgNo(0), 0);
    EXPECT_EQ(CInflowObj(&arr).HasEditDlg(), 1);
    EXPECT_EQ(CInflowObj(&arr).HasEditDlg2(), 1);
    EXPECT_EQ(CPntObj(&arr).AskDelete(), 0);
    EXPECT_EQ(CPntObj(&arr).EditDlgNo(0), 521);
    EXPECT_EQ(CStationObj(&arr).EditDlgNo(0), 525);
    EXPECT_EQ(CRctObj(&arr).EditDlgNo(0), 511);
    EXPECT_EQ(CArcObj(&arr).Count(), 6);
    EXPECT_EQ(CHelmertPointObj(&arr).FixedCount(), 2);
    EXPECT_EQ(CHConObj(&arr).IsCircle(), 1);
    EXPECT_EQ(std::string(WChlorObj(&arr).Label()), "Cl");
    EXPECT_EQ(WProbeObj(&arr).AcceptsClientMngr(2), 0);
    EXPECT_EQ(WProbeObj(&arr).SeveralPerClient(), 0);
    EXPECT_EQ(CMessStellenObj(&arr).SeveralPerClient(), 1);

    struct Rot {
        uint8_t v;
        int one, six, other;
    };
    for (const Rot& r : {Rot{0, 0, 0, 0}, Rot{1, 1, 0, 0}, Rot{6, 0, 1, 0}, Rot{7, 0, 0, 1}}) {
        CLeiObj pipe(&arr);
        pipe.SetTxRotate(r.v);
        EXPECT_EQ(pipe.IsTxRotate1(), r.one) << int(r.v);
        EXPECT_EQ(pipe.IsTxRotate6(), r.six) << int(r.v);
        EXPECT_EQ(pipe.IsTxRotateOther(), r.other) << int(r.v);
        EXPECT_EQ(pipe.IsHeatExchanging(), 0);
    }
    CPumObj pump(&arr);
    EXPECT_EQ(pump.IsShutOff(), 1);
    pump.mElemState = 1;
    EXPECT_EQ(pump.IsShutOff(), 0);
}

TEST_F(ElementFactory, GeneratorSymbolShrinksByAQuarterOfItsWidth)
{
    struct Case {
        float width;
        float shrink;
    };
    for (const Case& c : {Case{40, 10}, Case{38, 9}}) {
        float r[4] = {100, 200, 100 + c.width, 200 + c.width};
        CBigEltKnoDepObj::ShrinkSymbolRect(r);
        EXPECT_FLOAT_EQ(r[0], 100 + c.shrink) << c.width;
        EXPECT_FLOAT_EQ(r[2], 100 + c.width - c.shrink);
        EXPECT_FLOAT_EQ(r[1], 200 + c.shrink);
        EXPECT_FLOAT_EQ(r[3], 200 + c.width - c.shrink);
    }
}

TEST_F(ElementFactory, DependentsFollowTheirNodeAndPipeNumbersStayCurrent)
{
    auto nodes = Array(1, 1001, 1);
    auto* node = nodes->AddObj(MakeElement(1001, nodes.get()));
    auto* nodeDraw = dynamic_cast<CKyxDrawObj*>(node);
    CKyxObjArr consumers(nullptr, 5);
    CAbnObj consumer(&consumers);
    consumer.mKnoLink.mKnoMngr = nodes.get();
    consumer.mKnoLink.mKnoNo = 1;
    EXPECT_EQ(consumer.Selected(), 0);
    dynamic_cast<CDrawGraficObj*>(node)->mSelected |= 1;
    EXPECT_EQ(consumer.Selected(), 1);
    EXPECT_EQ(consumer.DependsOn(nodeDraw, 0), 1);
    EXPECT_EQ(consumer.IsChildOf(nodeDraw), 1);
    dynamic_cast<CDrawGraficObj*>(node)->mSelected &= ~1;

    // The own number of a pipe-dependent object follows removals.
    auto bends = Array(10, 1010, 1);
    bends->AddObj(MakeElement(1010, bends.get()));
    auto* second = dynamic_cast<CKniObj*>(bends->AddObj(MakeElement(1010, bends.get())));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->OwnNo(), 2);
    EXPECT_EQ(bends->RemoveObj(1), 0);
    EXPECT_EQ(second->OwnNo(), 1);
    // Without a pipe manager there is no pipe.
    OpenTraceFile();
    EXPECT_EQ(second->Lei(), nullptr);
    EXPECT_NE(TraceText().find("theMngr"), std::string::npos);
}

} // namespace
