// The links that stand for one fitting, over a real network: the symbols
// of transformer, choke, non-return valve, outlet, weir and control flap
// in the draw record (symbol size 10 on a horizontal link), the
// non-return valve switched off by AKTIV, and the transformer dialog 519
// with its field pages and lists (tables read back by python3-dbfread).
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CFldRef.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kRockMngr = RUCKMNGR;
constexpr uint16_t kTrafoMngr = TRAFOMNGR;
constexpr uint16_t kOutletMngr = OUTLETMNGR;
constexpr uint16_t kWeirMngr = WEIRMNGR;
constexpr uint16_t kChokeMngr = DROSSMNGR;
constexpr uint16_t kFlapMngr = REGKLAPMNGR;
constexpr const char* kKnoFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3)";
constexpr const char* kLinkFields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0)";

std::string Link(const char* from, const char* to, int a, int b, const std::string& extra = "")
{
    return "('" + std::string(from) + "', '" + to + "', " + std::to_string(a) + ", " + std::to_string(b) + ", 0" +
           extra + ")";
}

std::string Pt(int x, int y)
{
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

class TrafoTest : public DrawWindowFixture {
protected:
    void TearDown() override
    {
        if (mDlg != NULL_WIN && xvt_vobj_is_valid(mDlg))
            xvt_vobj_destroy(mDlg);
        DrawWindowFixture::TearDown();
    }

    // K1 at (100, 150), K2 at (200, 150), K3 at (100, 250); one link of
    // every kind from K1 to K2, a second choke from K1 to K3, non-return
    // valves as given.
    void Open(std::vector<std::string> valves, const char* valveFields)
    {
        const std::string trafoFields = std::string(kLinkFields) +
                                        "; SWITCH1 L; SWITCH2 L; U1 N(8,2); U2 N(8,2); ID N(8,2); KT N(8,2); "
                                        "UK N(8,2); PVK N(8,2); SG C(5); KERN C(5)";
        OpenNet('W', {"('K1', 0, 0)", "('K2', 100, 0)", "('K3', 0, 100)"}, {},
                {{"RTEST.DBX", valveFields, valves},
                 {"TTEST.RFO", trafoFields, {Link("K1", "K2", 1, 2, ", True, False, 20, 0.4, 0, 0, 6, 0, 'Dy5', ''")}},
                 {"DTEST.SSL", kLinkFields, {Link("K1", "K2", 1, 2), Link("K1", "K3", 1, 3)}},
                 {"OTEST.SWM", kLinkFields, {Link("K1", "K2", 1, 2)}},
                 {"WTEST.SWM", kLinkFields, {Link("K1", "K2", 1, 2)}},
                 {"RTEST.KLP", kLinkFields, {Link("K1", "K2", 1, 2)}}},
                kKnoFields);
        if (HasFatalFailure())
            return;
        Window();
        SetView();
        // A symbol size of 10 device units.
        gUserSizes.Pum = 20;
        gSize.PixPerMm = 1;
        gSize.SymScalX = 1;
        Place(1, 100, 150);
        Place(2, 200, 150);
        Place(3, 100, 250);
    }

    template <class T> T* Obj(uint16_t mngr, int n = 1)
    {
        CKyxObjArr* arr = mNetz->Obj(mngr);
        return arr ? dynamic_cast<T*>(arr->GetObj(n)) : nullptr;
    }

    // The draw record of one DrawShape; mid gets the link's midpoint.
    std::vector<std::string> Draw(CStrObj* link, int* mx, int* my)
    {
        TakeDrawRecord();
        link->DrawShape(0);
        const StrPartGeom& rec = SharedStrPartGeom();
        *mx = rec.mMidX;
        *my = rec.mMidY;
        EXPECT_EQ(10, rec.mSymHalf);
        return TakeDrawRecord();
    }

    static bool Has(const std::vector<std::string>& rec, const std::string& line)
    {
        return std::find(rec.begin(), rec.end(), line) != rec.end();
    }
    static int CountStart(const std::vector<std::string>& rec, const std::string& start)
    {
        return int(std::count_if(rec.begin(), rec.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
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

    std::vector<std::string> ListItems(int id)
    {
        std::vector<std::string> items;
        const WINDOW list = xvt_win_get_ctl(mDlg, id);
        for (int i = 0; list && i < xvt_list_count_all(list); ++i) {
            char text[64] = {};
            xvt_list_get_elt(list, i, text, sizeof text);
            items.push_back(text);
        }
        return items;
    }
    std::string CtlText(int id)
    {
        char buf[256] = {};
        xvt_vobj_get_title(xvt_win_get_ctl(mDlg, id), buf, sizeof buf);
        return buf;
    }

    WINDOW mDlg = NULL_WIN;
};

constexpr const char* kValveFields =
    "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0); AKTIV C(1)";

// AKTIV "F" switches the valve off (the bare box, closed); empty or unset
// leaves it on (diagonal and dot of radius 3, open); a table without the
// column leaves every valve on.
TEST_F(TrafoTest, NonReturnValveSwitchedOffByAktiv)
{
    Open({Link("K1", "K2", 1, 2, ", 'F'"), Link("K1", "K2", 1, 2, ", ''"), Link("K1", "K2", 1, 2, ", '?'"),
          Link("K1", "K2", 1, 2, ", 'T'")},
         kValveFields);
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        int No;
        int Closed;
    } cases[] = {{1, 1}, {2, 0}, {3, 0}, {4, 0}};
    for (const auto& c : cases) {
        auto* valve = Obj<CRockBeatObj>(kRockMngr, c.No);
        ASSERT_NE(nullptr, valve) << c.No;
        EXPECT_EQ(c.Closed, valve->IsClosed()) << c.No;
        EXPECT_EQ(c.Closed, valve->IsShutOff()) << c.No;
        valve->mStrFlags &= ~STRFLAGS_PARALLEL;
        SharedStrPartGeom().mCached = nullptr;
        int mx = 0, my = 0;
        const auto rec = Draw(valve, &mx, &my);
        const std::string box = "HcDevDrawPolyline 5 " + Pt(mx - 10, my - 5) + " " + Pt(mx + 10, my - 5) + " " +
                                Pt(mx + 10, my + 5) + " " + Pt(mx - 10, my + 5) + " " + Pt(mx - 10, my - 5);
        EXPECT_TRUE(Has(rec, box)) << c.No << ::testing::PrintToString(rec);
        const std::string diagonal = "HcDevDrawPolyline 2 " + Pt(mx - 10, my + 5) + " " + Pt(mx + 10, my - 5);
        const std::string dot = "HcDevDrawOval " + std::to_string(mx - 13) + " " + std::to_string(my + 1) + " " +
                                std::to_string(mx - 7) + " " + std::to_string(my + 7);
        EXPECT_EQ(!c.Closed, Has(rec, diagonal)) << c.No;
        EXPECT_EQ(!c.Closed, Has(rec, dot)) << c.No;
        if (c.Closed)
            continue;
        // The dot is filled, and erasing leaves the background there.
        EXPECT_NE(0xFFFFFFu, Pixel(mx - 10, my + 4)) << c.No;
        SetAllDrawColors(1, gColors.PictBg);
        valve->DrawShape(1);
        EXPECT_EQ(uint32_t(ColorOfIndex(gColors.PictBg)) & 0xFFFFFF, Pixel(mx - 10, my + 4)) << c.No;
        SetAllDrawColors(1, gColors.PictFg);
    }
}

TEST_F(TrafoTest, NonReturnValveWithoutAktivColumnIsOpen)
{
    Open({Link("K1", "K2", 1, 2)}, kLinkFields);
    ASSERT_FALSE(HasFatalFailure());
    auto* valve = Obj<CRockBeatObj>(kRockMngr);
    ASSERT_NE(nullptr, valve);
    EXPECT_EQ(0, valve->IsClosed());
}

// Symbol size 10: the transformer's circles have radius 8 around M -/+ 3 u
// (centres 6 apart); the choke's hook and arc run from phi + 2700 to
// phi + 5400 for a horizontal and a vertical link; the outlet's arrow, the
// weir's cross line and the control flap's dot lie where they belong; the
// flap never counts as closed.
TEST_F(TrafoTest, SymbolsOfTheFamily)
{
    Open({}, kValveFields);
    ASSERT_FALSE(HasFatalFailure());
    int mx = 0, my = 0;
    auto oval = [&](int cx, int cy, int r) {
        return "HcDevDrawOval " + std::to_string(cx - r) + " " + std::to_string(cy - r) + " " +
               std::to_string(cx + r) + " " + std::to_string(cy + r);
    };

    auto* trafo = Obj<CTrafoObj>(kTrafoMngr);
    ASSERT_NE(nullptr, trafo);
    auto rec = Draw(trafo, &mx, &my);
    EXPECT_TRUE(Has(rec, oval(mx - 3, my, 8))) << ::testing::PrintToString(rec);
    EXPECT_TRUE(Has(rec, oval(mx + 3, my, 8)));
    EXPECT_EQ(2, CountStart(rec, "HcDevDrawOval"));

    auto* choke = Obj<CDrosselObj>(kChokeMngr, 1);
    ASSERT_NE(nullptr, choke);
    SharedStrPartGeom().mCached = nullptr;
    rec = Draw(choke, &mx, &my);
    EXPECT_TRUE(Has(rec, "HcDevDrawPolyline 3 " + Pt(mx + 10, my) + " " + Pt(mx, my) + " " + Pt(mx, my - 10)))
        << ::testing::PrintToString(rec);
    EXPECT_TRUE(Has(rec, "HcDevDrawArc " + std::to_string(mx) + " " + std::to_string(my) + " 10 2700 5400"));
    auto* upward = Obj<CDrosselObj>(kChokeMngr, 2);
    ASSERT_NE(nullptr, upward);
    SharedStrPartGeom().mCached = nullptr;
    rec = Draw(upward, &mx, &my);
    EXPECT_TRUE(Has(rec, "HcDevDrawArc " + std::to_string(mx) + " " + std::to_string(my) + " 10 3600 6300"))
        << ::testing::PrintToString(rec);

    auto* outlet = Obj<COutletObj>(kOutletMngr);
    ASSERT_NE(nullptr, outlet);
    SharedStrPartGeom().mCached = nullptr;
    rec = Draw(outlet, &mx, &my);
    EXPECT_TRUE(Has(rec, "HcDevDrawPolyline 2 " + Pt(mx - 10, my - 5) + " " + Pt(mx + 10, my + 5)))
        << ::testing::PrintToString(rec);
    EXPECT_TRUE(Has(rec, "HcDevDrawPolyline 2 " + Pt(mx, my + 5) + " " + Pt(mx, my + 15)));
    EXPECT_TRUE(Has(rec, "HcDevDrawPolyline 2 " + Pt(mx - 4, my + 11) + " " + Pt(mx, my + 15)));
    EXPECT_TRUE(Has(rec, "HcDevDrawPolyline 2 " + Pt(mx + 4, my + 11) + " " + Pt(mx, my + 15)));

    auto* weir = Obj<CWeirObj>(kWeirMngr);
    ASSERT_NE(nullptr, weir);
    SharedStrPartGeom().mCached = nullptr;
    rec = Draw(weir, &mx, &my);
    EXPECT_TRUE(Has(rec, "HcDevDrawPolyline 2 " + Pt(mx + 5, my + 5) + " " + Pt(mx + 5, my - 5)))
        << ::testing::PrintToString(rec);

    auto* flap = Obj<CReglerKlappeObj>(kFlapMngr);
    ASSERT_NE(nullptr, flap);
    SharedStrPartGeom().mCached = nullptr;
    rec = Draw(flap, &mx, &my);
    EXPECT_TRUE(Has(rec, oval(mx, my, 3))) << ::testing::PrintToString(rec);
    EXPECT_TRUE(Has(rec, "HcDevDrawPolyline 2 " + Pt(mx - 10, my + 5) + " " + Pt(mx + 10, my - 5)));
    EXPECT_EQ(0, flap->IsClosed());
}

// Dialog 519: the pages show SWITCH1 .. PVK and ERDUNGOBEN .. KERN; every
// creation appends the vector groups and core kinds to the lists; OK
// writes the pages back.
TEST_F(TrafoTest, TransformerDialogPagesAndLists)
{
    Open({}, kValveFields);
    ASSERT_FALSE(HasFatalFailure());
    auto* trafo = Obj<CTrafoObj>(kTrafoMngr);
    ASSERT_NE(nullptr, trafo);
    ASSERT_EQ(519, trafo->EditDlgNo(0));
    ASSERT_EQ(519, trafo->EditDlgNo(1));
    std::vector<std::string> names;
    for (CFldRef** f = trafo->DlgFldList1(); *f; ++f)
        names.push_back((*f)->Name());
    EXPECT_EQ((std::vector<std::string>{"SWITCH1", "SWITCH2", "U1", "U2", "ID", "KT", "UK", "PVK"}), names);
    names.clear();
    for (CFldRef** f = trafo->DlgFldList2(); *f; ++f)
        names.push_back((*f)->Name());
    EXPECT_EQ((std::vector<std::string>{"ERDUNGOBEN", "ERDUNGUNTE", "XMEOS", "RMEOS", "XMEUS", "RMEUS", "UOS", "UUS",
                                        "SR", "SG", "KERN"}),
              names);

    for (int round = 0; round < 2; ++round) {
        mDlg = CreateResDlg(
            519, WD_MODELESS, EM_ALL,
            [](WINDOW w, EVENT* ev) -> long {
                return reinterpret_cast<CKyxDrawObj*>(xvt_vobj_get_data(w))->EditDlgDispatch(w, ev);
            },
            reinterpret_cast<long>(trafo));
        ASSERT_NE(NULL_WIN, mDlg);
        EXPECT_EQ((std::vector<std::string>{"Yd5", "Yd0", "Dy5", "Yz5"}), ListItems(11010));
        EXPECT_EQ((std::vector<std::string>{"DSK", "FSK"}), ListItems(11011));
        EXPECT_TRUE(xvt_ctl_is_checked(xvt_win_get_ctl(mDlg, 4001)));
        EXPECT_FALSE(xvt_ctl_is_checked(xvt_win_get_ctl(mDlg, 4002)));
        EXPECT_EQ("20.00", CtlText(1003));
        if (round == 1)
            break;
        xvt_vobj_set_title(xvt_win_get_ctl(mDlg, 1003), "110");
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = 2;
        xvt_win_dispatch_event(mDlg, &ev);
        mDlg = NULL_WIN;
    }
    xvt_vobj_set_title(xvt_win_get_ctl(mDlg, 1004), "0.5");
    EVENT ok = MakeEvent(E_CONTROL);
    ok.v.ctl.id = 1;
    xvt_win_dispatch_event(mDlg, &ok);
    mDlg = NULL_WIN;
    EXPECT_EQ("True 20.0 0.5 'Dy5'\n", Table("TTEST.RFO", "SWITCH1 U1 U2 SG"));
}

} // namespace
