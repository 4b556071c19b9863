// Measuring points, probes, rain gauges and profile points over a real
// network: probes placed beside their node by a click without drag (one of
// a kind per node), a point named by the consumer's ZANR, a point on a pipe
// moved off it, both coordinate pairs of a rain gauge, and profile points
// on a node (its height, not movable, one per node), on a pipe and dropped
// onto a node (tables read back by python3-dbfread).
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kKnoFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); GEOH N(8,2)";
constexpr const char* kPointFields = "MESSPUNKT C(40); XRECHTS N(12,3); YHOCH N(12,3); X_SCHEMA N(12,3); "
                                     "Y_SCHEMA N(12,3); CLIENTID C(40); CLIENTTYP N(4,0); CLIENTNO N(8,0); "
                                     "AKTIV L; AKTIVSTAT L";
constexpr const char* kAbnFields = "KNAM C(20); KNONUM N(8,0); ZANR C(10); ZOLVEXID C(20)";
constexpr const char* kProfileFields = "CLIENTID C(40); CLIENTTYP N(4,0); CLIENTNO N(8,0); SNUM N(8,0); "
                                       "XRECHTS N(12,3); YHOCH N(12,3); OFFSET N(8,3); GEOH N(8,2)";
constexpr const char* kGaugeFields = "XRECHTS N(12,3); YHOCH N(12,3); X_SCHEMA N(12,3); Y_SCHEMA N(12,3)";

class MessProfileTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        gNoMessageDlog = 1;
    }
    void TearDown() override
    {
        gNoMessageDlog = 0;
        DrawWindowFixture::TearDown();
    }

    // Nodes K1 .. K3 (heights 11.5, 12.5, 13.5) and pipes K1-K2, K2-K3 at
    // view positions 100, 200 and 300 on the line y = 150.
    void Open()
    {
        // Tables without records are dropped when a network is read: each
        // starts with a point that belongs to nothing.
        const std::vector<std::string> one = {"('X', 0, 0, 0, 0, '', 0, 0, False, False)"};
        OpenNet('W', {"('K1', 0, 0, 11.5)", "('K2', 100, 0, 12.5)", "('K3', 200, 0, 13.5)"}, {},
                {{"STEST.DBF", "ANFNAM C(20); ENDNAM C(20); TYP C(10); ZOLVEXID C(20)",
                  {"('K1', 'K2', '', 'L1')", "('K2', 'K3', '', 'L2')"}},
                 {"ATEST.DBF", kAbnFields, {"('K1', 1, '4711', 'A1')", "('K2', 2, '   ', 'A2')"}},
                 {"MTEST.TYP", kPointFields, one},
                 {"WTEST.EPA", kPointFields, one},
                 {"CTEST.EPA", kPointFields, one},
                 {"ZTEST.EPA", kPointFields, one},
                 {"RTEST.SWM", kGaugeFields, {"(0, 0, 0, 0)"}},
                 {"STEST.KKS", kGaugeFields, {"(0, 0, 0, 0)"}},
                 {"DTEST.STL", kProfileFields, {"('', 0, 0, 0, 0, 0, 0, 0)"}}},
                kKnoFields);
        if (HasFatalFailure())
            return;
        SetView();
        for (int n = 1; n <= 3; ++n) {
            Place(n, 100.0 * n, 150);
            Kno(n)->IsInView();
        }
        for (int n = 1; n <= 2; ++n)
            dynamic_cast<CKyxDrawObj*>(mNetz->Obj(LEIMNGR)->GetObj(n))->IsInView();
    }
    template <class T> T* New(uint16_t mngr) { return dynamic_cast<T*>(mNetz->Obj(mngr)->AddObjects(1)); }
    // Enters obj by a click at p without dragging: mouse down, the drag
    // start, placing at the same point. The result of the first step that
    // refuses, else 0.
    template <class T> int Click(T* obj, const CWorldPoint& p)
    {
        if (int r = obj->NewMouseDown(&p); r != 0)
            return r;
        obj->BeginMove(p);
        return obj->NewMouseMove(&p);
    }
    std::string Table(const char* file, const char* columns)
    {
        (void)mNetz->Flush();
        const std::string script = std::string("import sys, os\nfrom dbfread import DBF\n"
                                               "for r in DBF(os.path.join(sys.argv[1], '") +
                                   file + "'), encoding='cp1252'):\n    print(*[repr(r[c]) for c in '" + columns +
                                   "'.split()])\n";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, mDir.string()}, out)) << out;
        return out;
    }
    int Messages(const std::string& text)
    {
        const std::string trace = TraceText();
        int n = 0;
        for (size_t at = trace.find(text); at != std::string::npos; at = trace.find(text, at + 1))
            ++n;
        return n;
    }
};

// A click on a node without dragging puts a probe 50 m to the right of it
// and, by its kind, 50 m above (water), below (chlorine) or level (calcite),
// with both coordinate pairs; a second water probe on the node is refused
// with text 2980, a plain measuring point is not.
TEST_F(MessProfileTest, ProbesLandBesideTheirNodeOnePerNode)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(1, mNetz->mLengthInMetres);
    const CWorldPoint at = Kno(1)->mPos;
    struct Case {
        uint16_t mngr;
        double dy;
        const char* label;
    } cases[] = {{WPROBEMNGR, 50, "W"}, {WCHLORMNGR, -50, "Cl"}, {WCALZITMNGR, 0, "Ca"}};
    for (const Case& c : cases) {
        auto* probe = New<CMessStellenObj>(c.mngr);
        ASSERT_NE(nullptr, probe);
        ASSERT_EQ(0, Click(probe, at)) << c.label;
        EXPECT_NEAR(50.0, probe->mPos.WorldX() - Kno(1)->mPos.WorldX(), 1e-6) << c.label;
        EXPECT_NEAR(c.dy, probe->mPos.WorldY() - Kno(1)->mPos.WorldY(), 1e-6) << c.label;
        EXPECT_EQ(std::string(c.label), probe->Label());
        EXPECT_EQ(1, probe->DependsOn(Kno(1), 0));
    }
    EXPECT_EQ("0 0 False False\n1 1 True True\n", Table("WTEST.EPA", "CLIENTTYP CLIENTNO AKTIV AKTIVSTAT"));
    double x = 0, xs = 0;
    const std::string pair = Table("WTEST.EPA", "XRECHTS X_SCHEMA");
    ASSERT_EQ(2, std::sscanf(pair.c_str() + pair.find('\n') + 1, "%lf %lf", &x, &xs)) << pair;
    EXPECT_NEAR(Kno(1)->mPos.WorldX() + 50, x, 1e-3);
    EXPECT_DOUBLE_EQ(x, xs);

    auto* second = New<CMessStellenObj>(WPROBEMNGR);
    EXPECT_EQ(-1, second->NewMouseDown(&at));
    EXPECT_EQ(1, Messages("darf nicht an"));
    auto* plain = New<CMessStellenObj>(MEASUREPOINTSMNGR);
    ASSERT_EQ(0, Click(plain, at));
    auto* plain2 = New<CMessStellenObj>(MEASUREPOINTSMNGR);
    EXPECT_EQ(0, Click(plain2, at));
}

// A point on a consumer is named by its ZANR, on one with a blank ZANR by
// the consumer's identifier; a point clicked onto a pipe without dragging
// moves 100 view units right and up.
TEST_F(MessProfileTest, PointNamesAndThePipeOffset)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    CKyxObjArr* abns = mNetz->Obj(ABNMNGR);
    for (int n = 1; n <= 2; ++n) {
        auto* pnt = New<CMessStellenObj>(MEASUREPOINTSMNGR);
        ASSERT_EQ(0, pnt->AttachToObj(dynamic_cast<CKyxDrawObj*>(abns->GetObj(n)), nullptr, CWorldPoint(5, 5)));
        char name[256] = {};
        pnt->ExtraText(name);
        if (n == 1)
            EXPECT_STREQ("4711", name);
        else
            EXPECT_EQ(std::string(pnt->mClient.Name()), std::string(name));
        EXPECT_NE('\0', name[0]);
    }
    const CWorldPoint mid(150.0, 150.0);
    auto* onPipe = New<CMessStellenObj>(MEASUREPOINTSMNGR);
    ASSERT_EQ(0, Click(onPipe, mid));
    EXPECT_EQ(LEIMNGR, onPipe->mClient.mTyp);
    EXPECT_NEAR(250.0, onPipe->mPos.x, 1e-6);
    EXPECT_NEAR(250.0, onPipe->mPos.y, 1e-6);
}

// A rain gauge or KKS object entered in the schematic view gets the same
// position in the geographic columns too.
TEST_F(MessProfileTest, RainGaugeWritesBothCoordinatePairs)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    gOptnGraf.Scheme = 1;
    auto* gauge = New<CRainGageObj>(SWMM_RAINGAGE_MNGR);
    ASSERT_NE(nullptr, gauge);
    auto* kks = New<CKKSObj>(KKSENGINEMNGR);
    ASSERT_NE(nullptr, kks);
    const CWorldPoint p(120.0, 130.0);
    ASSERT_EQ(0, gauge->NewMouseMove(&p));
    ASSERT_EQ(0, kks->NewMouseMove(&p));
    gOptnGraf.Scheme = 0;
    for (const char* file : {"RTEST.SWM", "STEST.KKS"}) {
        const std::string rows = Table(file, "XRECHTS YHOCH X_SCHEMA Y_SCHEMA");
        double x = 0, y = 0, xs = 0, ys = 0;
        ASSERT_EQ(4, std::sscanf(rows.c_str() + rows.find('\n') + 1, "%lf %lf %lf %lf", &x, &y, &xs, &ys))
            << file << "\n" << rows;
        EXPECT_NE(0.0, xs) << file;
        EXPECT_DOUBLE_EQ(x, xs) << file;
        EXPECT_DOUBLE_EQ(y, ys) << file;
    }
    TakeDrawRecord();
    gauge->DrawShape(0);
    const auto rec = TakeDrawRecord();
    bool bitmap = false;
    for (const std::string& l : rec)
        bitmap = bitmap || (l.rfind("HcDevDrawBitmap", 0) == 0 && l.find(" 751") != std::string::npos);
    EXPECT_TRUE(bitmap);
}

// A profile point entered on a node sits on it, takes its GEOH and is not
// moved; a second one on that node is refused with text 2736. On a pipe it
// lies in the pipe and moves; dropped onto a node it leaves the pipe (SNUM
// cleared) and sits on the node.
TEST_F(MessProfileTest, ProfilePointsOnNodesAndPipes)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    // Nodes are hit by a click whatever their drawn box, so the test does
    // not depend on the node display options other tests leave behind.
    struct RestoreClick {
        int32_t was = gOptn.CanClickNodeWOutGraf;
        ~RestoreClick() { gOptn.CanClickNodeWOutGraf = was; }
    } restoreClick;
    gOptn.CanClickNodeWOutGraf = 1;
    auto* onNode = New<CZlxlsPntObj>(SUPPORTMNGR);
    ASSERT_NE(nullptr, onNode);
    ASSERT_EQ(0, onNode->NewMouseDown(&Kno(2)->mPos));
    const CWorldPoint beside(205.0, 158.0);
    ASSERT_EQ(0, onNode->NewMouseMove(&beside));
    EXPECT_EQ(1, onNode->IsOnOther());
    EXPECT_EQ(0, onNode->MayMove());
    EXPECT_DOUBLE_EQ(200.0, onNode->mPos.x);
    EXPECT_DOUBLE_EQ(150.0, onNode->mPos.y);
    EXPECT_EQ(0, onNode->MoveBy(CWorldPoint(30.0, 30.0)));
    EXPECT_DOUBLE_EQ(200.0, onNode->mPos.x);
    // It has no pipe to take its line width from: it draws as a free point.
    const size_t traced = TraceText().size();
    onNode->Draw(0, 0);
    EXPECT_EQ(std::string::npos, TraceText().substr(traced).find("Internal Error")) << TraceText().substr(traced);

    auto* second = New<CZlxlsPntObj>(SUPPORTMNGR);
    EXPECT_EQ(-1, second->NewMouseDown(&Kno(2)->mPos));
    EXPECT_EQ(1, Messages("(\"K2\") hat schon einen"));
    (void)second->Remove();

    auto* onPipe = New<CZlxlsPntObj>(SUPPORTMNGR);
    const CWorldPoint mid(250.0, 150.0);
    ASSERT_EQ(0, onPipe->NewMouseDown(&mid));
    ASSERT_EQ(0, onPipe->NewMouseMove(&mid));
    EXPECT_EQ(0, onPipe->IsOnOther());
    EXPECT_EQ(1, onPipe->MayMove());
    EXPECT_EQ(2, onPipe->mLeiNo);
    EXPECT_NEAR(50.0, onPipe->mOffset, 1.0);

    // On the pipe it has a pipe key; on the node none (None).
    const std::string keys = Table("DTEST.STL", "SNUM");
    ASSERT_EQ("0\nNone\n", keys.substr(0, 7)) << keys;
    EXPECT_NE("None\n", keys.substr(7)) << keys;
    // Dropped onto a node its pipe key becomes blank again (None).
    onPipe->DropOn(Kno(3));
    EXPECT_EQ(1, onPipe->IsOnOther());
    EXPECT_DOUBLE_EQ(300.0, onPipe->mPos.x);
    EXPECT_EQ("0 0 0 0.0\n1 2 None 12.5\n1 3 None None\n", Table("DTEST.STL", "CLIENTTYP CLIENTNO SNUM GEOH"));
}

} // namespace
