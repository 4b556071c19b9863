// Generators, motors and inflows over a real network: the symbols and the
// SWITCH1 mark in the draw record, the inflow's name label, and the
// inflow's small field dialog (answered through the kit's GUI queue, the
// table read back by python3-dbfread).
#include "tests/elements/DrawWindowFixture.h"
#include "tests/support/FileSizeLimit.h"

#include "SOURCE/conflists/SmallFieldDlg.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/elements/KnoDepGeom.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kGenMngr = DYNAMOMNGR;
constexpr uint16_t kInflowMngr = INFLOWMNGR;
constexpr uint16_t kMotorMngr = ASYNCMMNGR;
constexpr const char* kKnoFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3)";
constexpr const char* kDepFields = "KNAM C(20); KNONUM N(8,0); DELTAX N(10,0); DELTAY N(10,0); "
                                   "DXSCHEMA N(10,0); DYSCHEMA N(10,0)";

class GeneratorTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        mSavedPrefs = gNewObjPrefs;
        gNewObjPrefs.NewReqParams = 0;
        gSize.LineHeight = 13;
        // The table's refusal of a value is logged only.
        gNoMessageDlog = 1;
    }
    void TearDown() override
    {
        gNoMessageDlog = 0;
        gNewObjPrefs = mSavedPrefs;
        DrawWindowFixture::TearDown();
    }

    // Generators at K1 (SWITCH1 "T") and K2 ("t"), a motor at K3 whose
    // table has no SWITCH1, an inflow at K1.
    void Open()
    {
        const std::string dep = kDepFields;
        OpenNet('E', {"('K1', 0, 0)", "('K2', 100, 0)", "('K3', 200, 0)"}, {},
                {{"DTEST.YNM", dep + "; SWITCH1 C(1)",
                  {"('K1', 1, 3000, 0, 3000, 0, 'T')", "('K2', 2, 3000, 0, 3000, 0, 't')"}},
                 {"ATEST.YNM", dep, {"('K3', 3, 3000, 0, 3000, 0)"}},
                 {"ITEST.FLW", dep + "; NAME C(20); SWITCH1 L; UN N(8,2); SK N(8,2); R1 N(8,2); SPE N(8,2); "
                                     "X0 N(8,2); R0 N(8,2)",
                  {"('K1', 1, 0, 3000, 0, 3000, 'GRID 1', True, 1, 3, 4, 5, 6, 7)"}}},
                kKnoFields);
        if (HasFatalFailure())
            return;
        Window();
        SetView();
        for (int n = 1; n <= 3; ++n)
            Place(n, 100.0 * n, 150);
    }

    template <class T> T* Obj(uint16_t mngr, int n = 1)
    {
        CKyxObjArr* arr = mNetz->Obj(mngr);
        return arr ? dynamic_cast<T*>(arr->GetObj(n)) : nullptr;
    }
    static int CountStart(const std::vector<std::string>& rec, const std::string& start)
    {
        return int(std::count_if(rec.begin(), rec.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
    }
    static bool Has(const std::vector<std::string>& rec, const std::string& line)
    {
        return std::find(rec.begin(), rec.end(), line) != rec.end();
    }
    std::vector<std::string> Draw(CKyxDrawObj* obj, int* result = nullptr)
    {
        TakeDrawRecord();
        const int r = obj->DrawShape(0);
        if (result)
            *result = r;
        return TakeDrawRecord();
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

    NewObjPrefs mSavedPrefs;
};

std::string Oval(int cx, int cy, int r)
{
    return "HcDevDrawOval " + std::to_string(cx - r) + " " + std::to_string(cy - r) + " " + std::to_string(cx + r) +
           " " + std::to_string(cy + r);
}

// Two circles (radius Z / 4 and 3 less) with the letter; the switch mark
// only for an upper-case SWITCH1 of a table that has the column.
TEST_F(GeneratorTest, MachinesAndTheirSwitchMark)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    gOptnGraf.FachData = 0;
    const struct {
        uint16_t Mngr;
        int No;
        const char* Letter;
        int Marks;
    } cases[] = {{kGenMngr, 1, "G", 1}, {kGenMngr, 2, "G", 0}, {kMotorMngr, 1, "AS", 0}};
    for (const auto& c : cases) {
        auto* obj = Obj<CKnoDependentObj>(c.Mngr, c.No);
        ASSERT_NE(nullptr, obj) << c.Letter << c.No;
        ASSERT_EQ(0, obj->CalcSymbolGeom());
        const KnoDepGeom g = SharedKnoDepGeom();
        const int r = int(g.mSymH) / 4;
        ASSERT_GT(r, 3);
        const auto rec = Draw(obj);
        EXPECT_TRUE(Has(rec, Oval(g.mCX, g.mCY, r))) << c.Letter << ::testing::PrintToString(rec);
        EXPECT_TRUE(Has(rec, Oval(g.mCX, g.mCY, r - 3))) << c.Letter;
        EXPECT_TRUE(Has(rec, std::string("PlotTextDraw ") + c.Letter)) << c.Letter;
        EXPECT_EQ(c.Marks, CountStart(rec, "HcDevDrawPolygon")) << c.Letter << c.No;
    }
    // Placing a generator sets its node first.
    auto* gen = dynamic_cast<CDynamoObj*>(mNetz->Obj(kGenMngr)->AddObjects(1));
    ASSERT_NE(nullptr, gen);
    EXPECT_EQ(0, gen->LinkToKno(Kno(3), nullptr));
    EXPECT_EQ(Kno(3), gen->KnoObj());
}

// The filled square; the value texts when shown and the inflow is active,
// else its NAME just above the square.
TEST_F(GeneratorTest, InflowShowsItsNameUnlessItsValueTextsAreShown)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    auto* inflow = Obj<CInflowObj>(kInflowMngr);
    ASSERT_NE(nullptr, inflow);
    ASSERT_EQ(0, inflow->CalcSymbolGeom());
    const KnoDepGeom g = SharedKnoDepGeom();
    const int b = int(g.mSymH) / 4;
    gOptnGraf.FachData = 1;
    inflow->mLayerWord |= LAYER_VISIBLE;
    auto rec = Draw(inflow);
    EXPECT_TRUE(Has(rec, "HcDevDrawRect " + std::to_string(g.mCX - b) + " " + std::to_string(g.mCY - b) + " " +
                             std::to_string(g.mCX + b) + " " + std::to_string(g.mCY + b)))
        << ::testing::PrintToString(rec);
    EXPECT_EQ(1, CountStart(rec, "HcDevDrawPolygon")); // SWITCH1 true
    EXPECT_EQ(0, CountStart(rec, "PlotTextDraw GRID 1"));
    EXPECT_EQ(1, CountStart(rec, "PlotTextPlace"));

    inflow->mLayerWord &= ~LAYER_VISIBLE;
    rec = Draw(inflow);
    EXPECT_TRUE(Has(rec, "PlotTextDraw GRID 1")) << ::testing::PrintToString(rec);
    EXPECT_EQ(0, CountStart(rec, "PlotTextPlace"));
    gOptnGraf.FachData = 0;
    inflow->mLayerWord |= LAYER_VISIBLE;
    rec = Draw(inflow);
    EXPECT_TRUE(Has(rec, "PlotTextDraw GRID 1"));
}

// The inflow's dialog is the small field dialog with UN, SWITCH1, SK, R1,
// SPE, X0 and R0 in this order; a rejected value keeps it open with
// nothing written, OK writes the values, and nothing answered closes it as
// cancelled.
TEST_F(GeneratorTest, InflowSmallFieldDialog)
{
    Open();
    ASSERT_FALSE(HasFatalFailure());
    auto* inflow = Obj<CInflowObj>(kInflowMngr);
    ASSERT_NE(nullptr, inflow);
    std::vector<std::string> shown;
    bool checkVisible = false, editHidden = false, keptOpen = false, unusedHidden = false;
    kit::PostToGuiThread([&] {
        const WINDOW dlg = SmallFieldDlgWin();
        ASSERT_NE(NULL_WIN, dlg);
        for (int id : {1001, 1003, 1004, 1005, 1006, 1007}) {
            char text[64] = {};
            xvt_vobj_get_title(xvt_win_get_ctl(dlg, id), text, sizeof text);
            shown.push_back(text);
        }
        checkVisible = xvt_vobj_is_visible(xvt_win_get_ctl(dlg, 4002)) && xvt_ctl_is_checked(xvt_win_get_ctl(dlg, 4002));
        editHidden = !xvt_vobj_is_visible(xvt_win_get_ctl(dlg, 1002));
        unusedHidden = !xvt_vobj_is_visible(xvt_win_get_ctl(dlg, 1008));
        xvt_vobj_set_title(xvt_win_get_ctl(dlg, 1001), "1234567");
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = 1;
        xvt_win_dispatch_event(dlg, &ev);
        keptOpen = SmallFieldDlgWin() == dlg;
        xvt_vobj_set_title(xvt_win_get_ctl(dlg, 1001), "20");
        xvt_vobj_set_title(xvt_win_get_ctl(dlg, 1007), "8.5");
        ev.v.ctl.id = 4002;
        xvt_win_dispatch_event(dlg, &ev);
        ev.v.ctl.id = 1;
        xvt_win_dispatch_event(dlg, &ev);
    });
    EXPECT_EQ(0, inflow->OpenEditDlg());
    EXPECT_EQ((std::vector<std::string>{"1.00", "3.00", "4.00", "5.00", "6.00", "7.00"}), shown);
    EXPECT_TRUE(checkVisible);
    EXPECT_TRUE(editHidden);
    EXPECT_TRUE(unusedHidden);
    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(NULL_WIN, SmallFieldDlgWin());
    EXPECT_EQ("20.0 False 8.5\n", Table("ITEST.FLW", "UN SWITCH1 R0"));

    // Nobody answers: closed as cancelled, the record as it was.
    EXPECT_EQ(0, inflow->OpenEditDlg());
    EXPECT_EQ(NULL_WIN, SmallFieldDlgWin());
    EXPECT_EQ("20.0 False 8.5\n", Table("ITEST.FLW", "UN SWITCH1 R0"));

    // A record that cannot be written keeps the dialog open, the file as
    // it was.
    bool openAfterFailure = false;
    kit::PostToGuiThread([&] {
        const WINDOW dlg = SmallFieldDlgWin();
        ASSERT_NE(NULL_WIN, dlg);
        xvt_vobj_set_title(xvt_win_get_ctl(dlg, 1001), "30");
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = 1;
        {
            zlxtest::FileSizeLimit limit(1);
            xvt_win_dispatch_event(dlg, &ev);
        }
        openAfterFailure = SmallFieldDlgWin() == dlg;
        ev.v.ctl.id = 2;
        xvt_win_dispatch_event(dlg, &ev);
    });
    EXPECT_EQ(0, inflow->OpenEditDlg());
    EXPECT_TRUE(openAfterFailure);
    EXPECT_EQ(NULL_WIN, SmallFieldDlgWin());
    EXPECT_EQ("20.0 False 8.5\n", Table("ITEST.FLW", "UN SWITCH1 R0"));
}

} // namespace
