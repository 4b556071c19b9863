// Objects that hang on a node over a real network: placing tanks and
// consumers with their refusals, the offsets in both column pairs, the
// Shift drag, the tank symbol and gas holder in the drawing record, the
// tank volumes and the node reset on deletion, the consumer's layout,
// visibility, value text and flow arrow, its node count and its dialog 514
// (tables read back by python3-dbfread).
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/elements/AbnColumns.h"
#include "SOURCE/elements/KnoDepGeom.h"
#include "SOURCE/elements/TankSymbol.h"
#include "SOURCE/netmodel/FittingConsumerColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/edit/MouseEv.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kKnoFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); FSTATUS C(2); "
                                   "DSTATUS C(2); PMESS N(10,3); ABNCOUNT N(4,0); SUPPLY L";
constexpr const char* kDepFields = "KNAM C(20); KNONUM N(8,0); DELTAX N(10,0); DELTAY N(10,0); "
                                   "DXSCHEMA N(10,0); DYSCHEMA N(10,0)";
constexpr const char* kAbnExtra = "; VERBRAUCH N(12,3); JAHRMENGE N(12,1); TAU N(10,3); PROFIL C(20); "
                                  "AUSRICHTNG N(2,0)";
constexpr const char* kBehExtra = "; HMAX N(8,2); HMIN N(8,2); HIST N(8,2); FLAECHE N(8,2); HSTART N(8,2); "
                                  "BEHTYP C(20); VOLUMAX N(12,3); VOLUMIST N(12,3)";

std::string KnoRow(const std::string& name, double x, const char* fstatus = "", int count = 0)
{
    std::ostringstream s;
    s << "('" << name << "', " << x << ", 0, 5, '" << fstatus << "', '', 2.5, " << count << ", False)";
    return s.str();
}

// A mode whose mouse state says Shift is held.
class ShiftMode : public COpMode {
public:
    ShiftMode() : COpMode(0, 0, 0, 0, 0, 0, 0, 0) { mShift = 1; }
};

class KnoDepTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        mSavedPrefs = gNewObjPrefs;
        gNewObjPrefs.NewReqParams = 0;
        gSize.SymScalX = 5; // an offset unit at a class-3 node is 1 pixel
        gSize.LineHeight = 13;
        gSize.CharWidth = 7;
    }
    void TearDown() override
    {
        if (mDlg != NULL_WIN)
            xvt_vobj_destroy(mDlg);
        gNewObjPrefs = mSavedPrefs;
        DrawWindowFixture::TearDown();
    }

    // Nodes K1 (free), K2 (with a consumer), K3 (FSTATUS set), K4 (with a
    // tank); consumers and tanks as given.
    void Open(char medium, std::vector<std::string> abns = {"('K2', 2, 3000, 0, 3000, 0, 0, 0, 0, '', 0)"},
              std::vector<std::string> behs = {"('K4', 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0)"})
    {
        OpenNet(medium, {KnoRow("K1", 0), KnoRow("K2", 1000, "", 1), KnoRow("K3", 2000, "?"), KnoRow("K4", 3000)}, {},
                {{"ATEST.DBF", std::string(kDepFields) + kAbnExtra, abns},
                 {"BTEST.DBF", std::string(kDepFields) + kBehExtra, behs}},
                kKnoFields);
        if (HasFatalFailure())
            return;
        SetView();
        for (int n = 1; n <= 4; ++n)
            Place(n, 100.0 * n, 150);
    }

    CAbnObj* Abn(int n) { return dynamic_cast<CAbnObj*>(mNetz->Obj(ABNMNGR)->GetObj(n)); }
    CBehObj* Beh(int n) { return dynamic_cast<CBehObj*>(mNetz->Obj(BEHMNGR)->GetObj(n)); }
    template <class T> T* New(uint16_t mngr) { return dynamic_cast<T*>(mNetz->Obj(mngr)->AddObjects(1)); }
    // Places a new object of manager mngr at node n as the input mode
    // does: a refused object is discarded. The result of LinkToKno.
    int PlaceAt(uint16_t mngr, int n, CKnoDependentObj** out = nullptr)
    {
        auto* obj = dynamic_cast<CKnoDependentObj*>(mNetz->Obj(mngr)->AddObjects(1));
        EXPECT_NE(nullptr, obj);
        const int r = obj ? obj->LinkToKno(Kno(n), nullptr) : -2;
        if (r != 0 && obj)
            (void)obj->Remove();
        if (out)
            *out = r == 0 ? obj : nullptr;
        return r;
    }

    std::string Py(const std::string& script)
    {
        (void)mNetz->Flush();
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, mDir.string()}, out)) << out;
        return out;
    }
    std::string Table(const char* file, const char* columns)
    {
        return Py(std::string("import sys, os\nfrom dbfread import DBF\n"
                              "for r in DBF(os.path.join(sys.argv[1], '") +
                  file + "'), encoding='cp1252'):\n    print(*[r[c] for c in '" + columns + "'.split()])\n");
    }
    int Messages(const std::string& text)
    {
        const std::string trace = TraceText();
        int n = 0;
        for (size_t at = trace.find(text); at != std::string::npos; at = trace.find(text, at + 1))
            ++n;
        return n;
    }
    static bool Has(const std::vector<std::string>& rec, const std::string& start)
    {
        return std::any_of(rec.begin(), rec.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }

    NewObjPrefs mSavedPrefs;
    WINDOW mDlg = NULL_WIN;
};

// Placing: a tank is refused at a node with a consumer (1221) and at a node
// with a fixed state (1350); on a free node it starts at (60, 0) raised to
// clear the node, both column pairs get the offsets. Further consumers at
// one node stack one text line lower each; the node counts them.
TEST_F(KnoDepTest, PlacingRefusesOccupiedAndFixedNodesAndStacksConsumers)
{
    Open('W');
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(-1, PlaceAt(BEHMNGR, 2));
    EXPECT_EQ(1, Messages("K2\" ist schon ein Beh"));
    EXPECT_EQ(-1, PlaceAt(BEHMNGR, 3));
    EXPECT_EQ(1, Messages("K3\" hat einen festen Zustand"));
    // A consumer where a tank stands is refused with 1201.
    EXPECT_EQ(-1, PlaceAt(ABNMNGR, 4));
    EXPECT_EQ(1, Messages("K4\" endet ein Regler oder steht ein Beh"));

    CKnoDependentObj* tank = nullptr;
    ASSERT_EQ(0, PlaceAt(BEHMNGR, 1, &tank));
    EXPECT_EQ(0, tank->mOffY);
    int r[4];
    Kno(1)->DevRect(r);
    EXPECT_GE(tank->mOffX, std::max(60, (r[2] - r[0]) / 2));

    CKnoDependentObj* second = nullptr;
    CKnoDependentObj* third = nullptr;
    ASSERT_EQ(0, PlaceAt(ABNMNGR, 2, &second));
    ASSERT_EQ(0, PlaceAt(ABNMNGR, 2, &third));
    EXPECT_EQ(13, second->mOffY);
    EXPECT_EQ(26, third->mOffY);

    const std::string tanks = Table("BTEST.DBF", "KNONUM DELTAX DELTAY DXSCHEMA DYSCHEMA");
    EXPECT_NE(std::string::npos, tanks.find("1 " + std::to_string(tank->mOffX * 50) + " 0 " +
                                            std::to_string(tank->mOffX * 50) + " 0\n"))
        << tanks;
    const std::string nodes = Table("KTEST.DBF", "KNAM ABNCOUNT SUPPLY");
    EXPECT_NE(std::string::npos, nodes.find("K2 3 True\n")) << nodes;
    const std::string abns = Table("ATEST.DBF", "KNONUM DYSCHEMA AUSRICHTNG");
    EXPECT_NE(std::string::npos, abns.find("2 650 1\n2 1300 1\n")) << abns;
}

// Offsets: stored values are read / 50 (6150 gives 123, a hand-edited 149
// gives 2), the schematic view reads its own pair; moving stores the
// current pair; a Shift drag ends on the node's horizontal or vertical line.
TEST_F(KnoDepTest, OffsetsReadBackAndShiftDragLandsOnTheNodeLines)
{
    Open('W', {"('K2', 2, 6150, 149, 100, -100, 0, 0, 0, '', 0)"});
    ASSERT_FALSE(HasFatalFailure());
    CAbnObj* abn = Abn(1);
    EXPECT_EQ(123, abn->mOffX);
    EXPECT_EQ(2, abn->mOffY);
    gOptnGraf.Scheme = 1;
    abn->ReadOwnRec();
    EXPECT_EQ(2, abn->mOffX);
    EXPECT_EQ(-2, abn->mOffY);
    gOptnGraf.Scheme = 0;
    abn->ReadOwnRec();

    gModes.OpModes[1] = std::make_unique<ShiftMode>();
    gModes.CurOpMode = 1;
    const float u = abn->OffsetUnit();
    struct Case {
        double dx, dy;
        bool onX; // lands on the horizontal line (y offset 0)
    } cases[] = {{10 * u, -1 * u, true}, {-123 * u, 40 * u, false}};
    for (const Case& c : cases) {
        abn->ReadOwnRec();
        const CWorldPoint start(200.0, 150.0);
        CWorldPoint off;
        abn->BeginMove(start);
        abn->DragMove(&off, CWorldPoint(200.0 + c.dx, 150.0 + c.dy), 1);
        abn->EndMove(&off);
        abn->MoveBy(off);
        if (c.onX)
            EXPECT_EQ(0, abn->mOffY) << c.dx;
        else
            EXPECT_EQ(0, abn->mOffX) << c.dx;
    }
    gModes.OpModes[1].reset();
    gModes.CurOpMode = d_None;
    const std::string abns = Table("ATEST.DBF", "DELTAX DELTAY DXSCHEMA DYSCHEMA");
    EXPECT_NE(std::string::npos, abns.find(std::to_string(abn->mOffX * 50) + " " + std::to_string(abn->mOffY * 50) +
                                           " 100 -100\n"))
        << abns;
}

// Tanks: HMAX 0 draws an empty vessel with the mark strokes on its bottom;
// a class-2 node gives the small symbol; the gas holder keeps its chords
// inside the circle for a level above the top; volumes from the area;
// deleting resets the node.
TEST_F(KnoDepTest, TankSymbolVolumesAndNodeReset)
{
    Open('W', {}, {"('K4', 4, 3000, 0, 0, 0, 0, 1, 0, 2.5, 0, '', 0, 0)"});
    ASSERT_FALSE(HasFatalFailure());
    Window();
    CBehObj* tank = Beh(1);
    Kno(4)->SetDisplayClass(3);
    ASSERT_EQ(0, tank->CalcSymbolGeom());
    const KnoDepGeom& g = SharedKnoDepGeom();
    const int big = int(g.mSymW);
    EXPECT_EQ(int(LargeTankSize()), big);
    TakeDrawRecord();
    tank->DrawShape(0);
    const auto rec = TakeDrawRecord();
    const int bottom = g.mCY - int(g.mSymH) / 2;
    // The contents rectangle is empty: its top is the bottom.
    std::ostringstream rect;
    const int p = big / 8;
    rect << "HcDevDrawRect " << g.mCX - big / 2 + p << " " << bottom - 1 << " " << g.mCX + big / 2 - p + 1 << " "
         << bottom;
    EXPECT_TRUE(Has(rec, rect.str())) << rect.str() << "\n" << ::testing::PrintToString(rec);
    std::ostringstream mark;
    mark << "HcDevDrawPolyline 2 (" << g.mCX - big / 2 + p << "," << bottom << ")";
    EXPECT_TRUE(Has(rec, mark.str())) << mark.str();

    Kno(4)->SetDisplayClass(2);
    ASSERT_EQ(0, tank->CalcSymbolGeom());
    EXPECT_DOUBLE_EQ(SmallTankSize() / 2, g.mSymW);
    EXPECT_DOUBLE_EQ(SmallTankSize(), g.mSymH);

    // Gas holder on paper with level 3 and mark -1: chords of half width
    // at most the radius, at the circle's top and bottom.
    gModes.OutDev = 0;
    TakeDrawRecord();
    int radius = 0;
    DrawGasHolderSymbol(0, 100, 100, 40, 3.0f, -1.0f, &radius);
    gModes.OutDev = 1;
    EXPECT_EQ(30, radius);
    const auto gas = TakeDrawRecord();
    EXPECT_TRUE(Has(gas, "HcDevDrawPolyline 2 (100,130) (100,130)")) << ::testing::PrintToString(gas);
    EXPECT_TRUE(Has(gas, "HcDevDrawPolyline 2 (100,70) (100,70)"));

    // Volumes from FLAECHE x HIST and HMAX.
    tank->GoToRec();
    tank->SetDouble(BEHFLDHIST, 2);
    tank->SetDouble(BEHFLDHMAX, 4);
    ASSERT_EQ(0, tank->FlushRec());
    tank->RecordChanged(2);
    EXPECT_EQ("5.0 10.0\n", Table("BTEST.DBF", "VOLUMIST VOLUMAX"));

    ASSERT_EQ(0, tank->Delete());
    EXPECT_NE(std::string::npos, Table("KTEST.DBF", "KNAM ZUFLUSS PMESS FSTATUS DSTATUS").find("K4 0.0 0.0  \n"));
}

// A tank with a type takes its volumes from the tank-type catalogue (a
// cylinder of area 3 there), not from its own area.
TEST_F(KnoDepTest, TankTypeGivesTheVolumes)
{
    OpenNet('W', {KnoRow("K1", 0)}, {},
            {{"BTEST.DBF", std::string(kDepFields) + kBehExtra,
              {"('K1', 1, 3000, 0, 0, 0, 4, 0, 2, 2.5, 0, 'ZYL', 0, 0)"}},
             {"BTEST.TBL", "NAME C(20); HMAX N(8,2); FORM C(1); FLAECHE N(8,2)", {"('ZYL', 10, 'Z', 3)"}}},
            kKnoFields);
    ASSERT_FALSE(HasFatalFailure());
    Beh(1)->RecordChanged(2);
    EXPECT_EQ("6.0 12.0\n", Table("BTEST.DBF", "VOLUMIST VOLUMAX"));
}

// Consumers: AUSRICHTNG gives layout and side (0 by the x offset);
// hidden at a mini node unless consumers are shown there; the value text
// with two decimals and the flow arrow only for a negative consumption.
TEST_F(KnoDepTest, ConsumerLayoutVisibilityAndValueText)
{
    std::vector<std::string> rows;
    struct Layout {
        int code, offX, vertical, side;
    } layouts[] = {{1, 60, 0, 0}, {2, 60, 0, 1}, {3, 60, 0, 4}, {4, 60, 1, 0},
                   {5, 60, 1, 1}, {6, 60, 1, 4}, {0, 0, 1, 0}, {0, 7, 0, 0}};
    for (const Layout& l : layouts)
        rows.push_back("('K2', 2, " + std::to_string(l.offX * 50) + ", 0, 0, 0, -5.25, 0, 0, '', " +
                       std::to_string(l.code) + ")");
    Open('W', rows);
    ASSERT_FALSE(HasFatalFailure());
    for (size_t i = 0; i < std::size(layouts); ++i) {
        EXPECT_EQ(layouts[i].vertical, Abn(int(i + 1))->IsVertical()) << i;
        EXPECT_EQ(layouts[i].side, Abn(int(i + 1))->SymbolDir()) << i;
    }

    Kno(2)->SetShown(1);
    Kno(2)->SetDisplayClass(2);
    EXPECT_EQ(0, Abn(1)->IsInView());
    gOptnGraf.AbnOnMiniNodes = 1;
    EXPECT_EQ(1, Abn(1)->IsInView());
    Kno(2)->SetDisplayClass(0);
    EXPECT_EQ(0, Abn(1)->IsInView());

    Window();
    Kno(2)->SetDisplayClass(3);
    gOptnGraf.FachData = 0;
    gOptnGraf.FachGroes = 0;
    TakeDrawRecord();
    Abn(1)->DrawShape(0);
    auto rec = TakeDrawRecord();
    EXPECT_TRUE(Has(rec, "PlotTextDraw -5.25")) << ::testing::PrintToString(rec);
    const size_t withArrow = rec.size();
    Abn(1)->GoToRec();
    Abn(1)->SetDouble(ABNFLDVERBRAUCH, 0);
    ASSERT_EQ(0, Abn(1)->FlushRec());
    Abn(1)->DrawShape(0);
    rec = TakeDrawRecord();
    EXPECT_TRUE(Has(rec, "PlotTextDraw 0.00"));
    EXPECT_LT(rec.size(), withArrow); // no arrowhead
}

// In an electric network a consumer placed on a horizontal bar is laid
// out vertically: AUSRICHTNG 5, its x offset moved into y.
TEST_F(KnoDepTest, ConsumerOnAHorizontalBarHangsVertically)
{
    OpenNet('E',
            {"('B1', 1000, 1000, 1100, 1000, 0, False)", "('B2', 1200, 1000, 0, 0, 0, False)"}, {},
            {{"ATEST.DBF", std::string(kDepFields) + "; PLOAD N(10,3); QLOAD N(10,3); AUSRICHTNG N(2,0)",
              {"('B2', 2, 0, 3000, 0, 3000, 0, 0, 4)"}}},
            "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); XRECHTS2 N(12,3); YHOCH2 N(12,3); ABNCOUNT N(4,0); "
            "SUPPLY L");
    ASSERT_FALSE(HasFatalFailure());
    SetView();
    auto* bar = dynamic_cast<CPwrBusObj*>(Kno(1));
    ASSERT_NE(nullptr, bar);
    bar->mPos.SetDev(50.0, 50.0);
    bar->mSecondPos.SetDev(150.0, 52.0);
    ASSERT_EQ(1, bar->IsBar());
    CKnoDependentObj* abn = nullptr;
    ASSERT_EQ(0, PlaceAt(ABNMNGR, 1, &abn));
    EXPECT_EQ(0, abn->mOffX);
    EXPECT_GE(abn->mOffY, 60);
    EXPECT_EQ(1, abn->IsVertical());
    EXPECT_EQ(1, abn->SymbolDir());
    EXPECT_EQ("4 0 3000\n5 0 " + std::to_string(abn->mOffY * 50) + "\n",
              Table("ATEST.DBF", "AUSRICHTNG DELTAX DELTAY"));
}

// Deleting and restoring a consumer leaves ABNCOUNT as it was.
TEST_F(KnoDepTest, DeleteAndRestoreKeepTheNodeCount)
{
    Open('W');
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(0, Abn(1)->Delete());
    EXPECT_NE(std::string::npos, Table("KTEST.DBF", "KNAM ABNCOUNT").find("K2 0\n"));
    ASSERT_EQ(0, Abn(1)->Restore());
    EXPECT_NE(std::string::npos, Table("KTEST.DBF", "KNAM ABNCOUNT").find("K2 1\n"));
}

// Dialog 514 in a gas network: the annual quantity chosen and 1200 typed
// gives JAHRMENGE 1200 and VERBRAUCH 0; each dialog owns its profile view,
// which is gone after OK and after Cancel.
TEST_F(KnoDepTest, ConsumerDialogStoresTheAnnualQuantity)
{
    Open('G', {"('K2', 2, 3000, 0, 3000, 0, 7.5, 0, 0, '', 1)"});
    ASSERT_FALSE(HasFatalFailure());
    Window();
    CAbnObj* abn = Abn(1);
    ASSERT_EQ(514, abn->EditDlgNo(0));
    const auto open = [&] {
        mDlg = CreateResDlg(
            514, WD_MODELESS, EM_ALL,
            [](WINDOW w, EVENT* ev) -> long {
                return reinterpret_cast<CKyxDrawObj*>(xvt_vobj_get_data(w))->EditDlgDispatch(w, ev);
            },
            reinterpret_cast<long>(abn));
        ASSERT_NE(NULL_WIN, mDlg);
    };
    const auto send = [&](int id) {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        xvt_win_dispatch_event(mDlg, &ev);
    };
    open();
    EXPECT_EQ(1, OpenProfileViews());
    EXPECT_TRUE(xvt_ctl_is_checked(xvt_win_get_ctl(mDlg, 15)));
    send(2);
    mDlg = NULL_WIN;
    EXPECT_EQ(0, OpenProfileViews());

    open();
    send(16);
    xvt_vobj_set_title(xvt_win_get_ctl(mDlg, 21), "1200");
    send(1);
    mDlg = NULL_WIN;
    EXPECT_EQ(0, OpenProfileViews());
    EXPECT_EQ("1200.0 0.0 1\n", Table("ATEST.DBF", "JAHRMENGE VERBRAUCH AUSRICHTNG"));
}

} // namespace
