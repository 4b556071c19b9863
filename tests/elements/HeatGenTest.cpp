// Heat generators and superheaters over a real network: creation stored
// from the return into the supply line, the symbol with its marks, the
// filled triangle after the dialog was opened, dialog 517 with its
// enabling rules, and deletion clearing both node modes (tables read back
// by python3-dbfread).
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/styles/ColorTable.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/DlgNavigate.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kHeatGenMngr = HEATGENERATORMNGR;
constexpr uint16_t kSuperHeaterMngr = SUPERHEATERMNGR;
constexpr const char* kKnoFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); FSTATUS C(2); "
                                   "DSTATUS C(2); PMESS N(10,3); SUPPLY L";
constexpr const char* kGenFields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0); "
                                   "NAME C(20); PMAINTEN L; PSETSUPPLY N(8,2); PSETRETURN N(8,2); "
                                   "PSETMIDDLE N(8,2); SUPPLYPORT N(8,2); TEMPSUPPLY N(8,2); TEMPRETURN N(8,2); "
                                   "HUMIDITY N(8,2); DPMIN N(8,2); UNKNOWHEAT L; PMAINDIFF L; SETFLOW L; "
                                   "WAERMEMENG N(10,2); FLUSS N(10,2)";

std::string Gen(const char* from, const char* to, int a, int b, const char* name, bool keeps, bool unknown)
{
    return "('" + std::string(from) + "', '" + to + "', " + std::to_string(a) + ", " + std::to_string(b) +
           ", 0, '" + name + "', " + (keeps ? "True" : "False") + ", 2.5, 1, 0, 0, 90, 60, 0, 0, " +
           (unknown ? "True" : "False") + ", False, False, 100, 0)";
}

class HeatGenTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        mSavedPrefs = gNewObjPrefs;
        gNewObjPrefs.NewReqParams = 0;
    }
    void TearDown() override
    {
        if (mDlg != NULL_WIN && xvt_vobj_is_valid(mDlg))
            xvt_vobj_destroy(mDlg);
        gNewObjPrefs = mSavedPrefs;
        DrawWindowFixture::TearDown();
    }

    // K1 supply, K2 and K3 return (K1 and K2 held: FSTATUS "?", DSTATUS
    // "!"); generators as given; a superheater from K2 to K3.
    void Open(char medium, std::vector<std::string> gens)
    {
        OpenNet(medium,
                {"('K1', 0, 0, 0, '?', '!', 0, True)", "('K2', 100, 0, 0, '?', '!', 0, False)",
                 "('K3', 200, 0, 0, '', '', 0, False)"},
                {},
                {{"WTEST.GEN", kGenFields, gens},
                 {"WTEST.SUP", "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0)",
                  {"('K2', 'K3', 2, 3, 0)"}}},
                kKnoFields);
        if (HasFatalFailure())
            return;
        Window();
        SetView();
        gUserSizes.Pum = 20;
        gSize.PixPerMm = 1;
        gSize.SymScalX = 1;
        for (int n = 1; n <= 3; ++n)
            Place(n, 100.0 * n, 150);
    }

    CHeatGenObj* HeatGen(int n)
    {
        CKyxObjArr* arr = mNetz->Obj(kHeatGenMngr);
        return arr ? dynamic_cast<CHeatGenObj*>(arr->GetObj(n)) : nullptr;
    }
    int CreateGen(int a, int b)
    {
        auto* gen = dynamic_cast<CHeatGenObj*>(mNetz->Obj(kHeatGenMngr)->AddObjects(1));
        EXPECT_NE(nullptr, gen);
        const int r = gen ? gen->Create(Kno(a), Kno(b), nullptr, nullptr, 0) : -2;
        if (r != 0 && gen)
            (void)gen->Remove();
        return r;
    }
    std::vector<std::string> Draw(CStrObj* link)
    {
        SharedStrPartGeom().mCached = nullptr;
        TakeDrawRecord();
        link->DrawShape(0);
        return TakeDrawRecord();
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
    void OpenDialog(CHeatGenObj* gen)
    {
        mDlg = CreateResDlg(
            517, WD_MODELESS, EM_ALL,
            [](WINDOW w, EVENT* ev) -> long {
                return reinterpret_cast<CKyxDrawObj*>(xvt_vobj_get_data(w))->EditDlgDispatch(w, ev);
            },
            reinterpret_cast<long>(gen));
        ASSERT_NE(NULL_WIN, mDlg);
    }
    void Send(int id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        xvt_win_dispatch_event(mDlg, &ev);
    }
    bool Enabled(int id) { return xvt_vobj_is_enabled(xvt_win_get_ctl(mDlg, id)); }
    bool Checked(int id) { return xvt_ctl_is_checked(xvt_win_get_ctl(mDlg, id)); }

    NewObjPrefs mSavedPrefs;
    WINDOW mDlg = NULL_WIN;
};

// Drawn from the supply node K1 to K2 it is stored from K2 to K1; drawn
// from the return node K3 to K1 it keeps its order.
TEST_F(HeatGenTest, StoredFromReturnIntoSupply)
{
    Open('F', {Gen("K3", "K2", 3, 2, "WE 1", false, false)});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(0, CreateGen(1, 2));
    ASSERT_EQ(0, CreateGen(3, 1));
    EXPECT_EQ("'K3' 'K2'\n'K2' 'K1'\n'K3' 'K1'\n", Table("WTEST.GEN", "ANFNAM ENDNAM"));
    EXPECT_EQ(Kno(2), HeatGen(2)->StartKno());
}

// "!?" with two nested squares for a generator that keeps the pressure
// without given heat, "!" and "?" alone, nothing and one square otherwise;
// the filled triangle in colour 3 only after the dialog was opened and
// while there is no flow state. The superheater draws its zigzag.
TEST_F(HeatGenTest, SymbolMarksAndTriangle)
{
    Open('F', {Gen("K2", "K1", 2, 1, "WE 1", true, true), Gen("K2", "K1", 2, 1, "WE 2", true, false),
               Gen("K2", "K1", 2, 1, "WE 3", false, true), Gen("K2", "K1", 2, 1, "WE 4", false, false)});
    ASSERT_FALSE(HasFatalFailure());
    const struct {
        int No;
        const char* Mark;
        int Squares;
    } cases[] = {{1, "!?", 2}, {2, "!", 2}, {3, "?", 2}, {4, nullptr, 1}};
    for (const auto& c : cases) {
        CHeatGenObj* gen = HeatGen(c.No);
        ASSERT_NE(nullptr, gen);
        gen->mStrFlags &= ~STRFLAGS_PARALLEL;
        const auto rec = Draw(gen);
        EXPECT_EQ(c.Squares, CountStart(rec, "HcDevDrawPolyline 5 ")) << c.No << ::testing::PrintToString(rec);
        EXPECT_EQ(c.Mark ? 1 : 0, CountStart(rec, "PlotTextDraw")) << c.No;
        if (c.Mark) {
            EXPECT_EQ(1, std::count(rec.begin(), rec.end(), std::string("PlotTextDraw ") + c.Mark)) << c.No;
        }
        EXPECT_EQ(1, CountStart(rec, "HcDevDrawArc")) << c.No;
        EXPECT_EQ(0, CountStart(rec, "HcDevDrawPolygon")) << c.No;
    }
    EXPECT_EQ("WE 1", std::string(HeatGen(1)->ExtraText(std::vector<char>(256).data())));

    CHeatGenObj* gen = HeatGen(4);
    ASSERT_EQ(0, gen->OpenEditDlg());
    EXPECT_EQ(1u, gen->mElemState & 1);
    xvt_dwin_clear(gDrawWin, 0xFFFFFF);
    auto rec = Draw(gen);
    EXPECT_EQ(1, CountStart(rec, "HcDevDrawPolygon 3 ")) << ::testing::PrintToString(rec);
    // Filled in colour 3 of the colour table.
    const StrPartGeom& mid = SharedStrPartGeom();
    EXPECT_EQ(uint32_t(ColorOfIndex(3)) & 0xFFFFFF, Pixel(mid.mMidX, mid.mMidY));
    // Erasing covers it in the picture background.
    SetAllDrawColors(1, gColors.PictBg);
    gen->DrawShape(1);
    EXPECT_EQ(uint32_t(ColorOfIndex(gColors.PictBg)) & 0xFFFFFF, Pixel(mid.mMidX, mid.mMidY));
    gen->SetFlowState(1e9);
    if (gen->FlowState()) {
        rec = Draw(gen);
        EXPECT_EQ(0, CountStart(rec, "HcDevDrawPolygon 3 "));
    }

    CKyxObjArr* heaters = mNetz->Obj(kSuperHeaterMngr);
    ASSERT_NE(nullptr, heaters);
    auto* heater = dynamic_cast<CSuperHeaterObj*>(heaters->GetObj(1));
    ASSERT_NE(nullptr, heater);
    rec = Draw(heater);
    const StrPartGeom& part = SharedStrPartGeom();
    const std::string zigzag = "HcDevDrawPolyline 4 (" + std::to_string(part.mGapX1) + "," +
                               std::to_string(part.mGapY1) + ") (" + std::to_string(part.mMidX) + "," +
                               std::to_string(part.mMidY - 5) + ") (" + std::to_string(part.mMidX) + "," +
                               std::to_string(part.mMidY + 5) + ")";
    EXPECT_EQ(1, CountStart(rec, zigzag)) << zigzag << ::testing::PrintToString(rec);
}

// Dialog 517: the enabling rules hold right after creation; 103 and the
// radio pairs change them; humidity only in steam networks; OK stores name
// (trimmed), a comma decimal and the switches.
TEST_F(HeatGenTest, DialogEnablingAndStoring)
{
    Open('F', {Gen("K2", "K1", 2, 1, "WE 1", true, true)});
    ASSERT_FALSE(HasFatalFailure());
    CHeatGenObj* gen = HeatGen(1);
    ASSERT_NE(nullptr, gen);
    ASSERT_EQ(517, gen->EditDlgNo(0));
    ASSERT_EQ(517, gen->EditDlgNo(1));
    OpenDialog(gen);
    ASSERT_FALSE(HasFatalFailure());
    char name[64] = {};
    xvt_vobj_get_title(xvt_win_get_ctl(mDlg, 101), name, sizeof name);
    EXPECT_STREQ("WE 1", name);
    EXPECT_TRUE(Checked(102));
    EXPECT_FALSE(Checked(103));
    EXPECT_TRUE(Checked(114));
    EXPECT_TRUE(Checked(217));
    // Right after creation: set pressures chosen, heat not given.
    const struct {
        int Id;
        bool On;
    } afterCreate[] = {{117, true}, {217, true}, {104, true}, {204, true}, {106, false}, {111, false},
                       {114, false}, {214, false}, {115, false}, {116, false}, {110, false}, {210, false}};
    for (const auto& c : afterCreate)
        EXPECT_EQ(c.On, Enabled(c.Id)) << c.Id;

    Send(103);
    Send(117);
    const struct {
        int Id;
        bool On;
    } afterClicks[] = {{104, false}, {305, false}, {106, true}, {311, true}, {114, true}, {115, true},
                       {312, true},  {116, false}, {110, false}};
    for (const auto& c : afterClicks)
        EXPECT_EQ(c.On, Enabled(c.Id)) << c.Id;
    Send(102);
    EXPECT_FALSE(Enabled(117));
    EXPECT_FALSE(Enabled(106));
    Send(102);

    xvt_vobj_set_title(xvt_win_get_ctl(mDlg, 101), "WE 9");
    xvt_vobj_set_title(xvt_win_get_ctl(mDlg, 104), "1,5");
    Send(214);
    Send(1);
    mDlg = NULL_WIN;
    EXPECT_EQ("'WE 9' 1.5 True False True True\n",
              Table("WTEST.GEN", "NAME PSETSUPPLY PMAINTEN UNKNOWHEAT PMAINDIFF SETFLOW"));
}

// Dialog 517 of a new generator (heat not given, no pressure kept) typed
// into key by key: the Tab key leads from the name to the supply
// temperature, to "keeps the pressure" and "heat given", then to the
// choice of set pressures and their values, passing over what the
// enabling rules switch off; Return is OK. A generator that keeps the
// pressure at 5 and 3 bar, and one whose further keys find nothing
// enabled to change, so that it keeps its heat not given.
TEST_F(HeatGenTest, DialogTakesTypedKeysInItsTabOrder)
{
    constexpr short kSpace = ' ';
    constexpr short kOk = -1;
    const struct {
        std::vector<std::pair<short, std::string>> Keys; // a key, or 0 and a text
        const char* Stored;
    } cases[] = {
        {{{0, "EINSP 1"}, {K_TAB, ""}, {0, "160"}, {K_TAB, ""}, {kSpace, ""}, {K_TAB, ""}, {kSpace, ""},
          {K_TAB, ""}, {K_TAB, ""}, {0, "5"}, {K_TAB, ""}, {0, "3"}, {kOk, ""}},
         "'EINSP 1' 160.0 True False False False 5.0 3.0\n"},
        {{{0, "EINSP 2"}, {K_TAB, ""}, {0, "140"}, {K_TAB, ""}, {K_TAB, ""}, {K_DOWN, ""}, {K_TAB, ""},
          {0, "65"}, {kOk, ""}},
         "'EINSP 2' 140.0 False True False False 2.5 1.0\n"},
    };
    Open('F', {Gen("K2", "K1", 2, 1, "", false, true), Gen("K3", "K1", 3, 1, "", false, true)});
    ASSERT_FALSE(HasFatalFailure());
    std::string stored;
    for (int n = 1; n <= 2; ++n) {
        const auto& c = cases[n - 1];
        OpenDialog(HeatGen(n));
        ASSERT_FALSE(HasFatalFailure());
        kit::FocusDlgControl(kit::FirstDlgFocus(mDlg));
        for (const auto& [key, text] : c.Keys) {
            ASSERT_TRUE(xvt_vobj_is_valid(mDlg)) << "the dialog closed before its last key";
            if (key == kOk)
                Send(DLG_OK);
            else if (key != 0)
                kit::InjectChar(xvt_scr_get_focus_vobj(), key);
            for (const char ch : text)
                kit::InjectChar(xvt_scr_get_focus_vobj(), short(static_cast<unsigned char>(ch)));
            xvt_app_process_pending_events();
        }
        EXPECT_FALSE(xvt_vobj_is_valid(mDlg)) << "OK closes the dialog";
        mDlg = NULL_WIN;
        stored += c.Stored;
    }
    EXPECT_EQ(stored, Table("WTEST.GEN", "NAME TEMPSUPPLY PMAINTEN UNKNOWHEAT PMAINDIFF SETFLOW PSETSUPPLY PSETRETURN"));
}

// An element dialog still open when its network closes is closed with it
// (as cancelled) before the objects go: nothing is left that works on a
// freed object when the windows are destroyed at the end (the sanitizer
// build stops on such a use), and nothing typed was applied.
TEST_F(HeatGenTest, ClosingTheNetworkClosesItsOpenElementDialog)
{
    Open('F', {Gen("K2", "K1", 2, 1, "WE 1", true, true)});
    ASSERT_FALSE(HasFatalFailure());
    CHeatGenObj* gen = HeatGen(1);
    ASSERT_NE(nullptr, gen);
    ASSERT_EQ(0, gen->OpenEditDlg());
    EXPECT_EQ(1u, gen->mElemState & 1) << "the dialog is open";
    mNetz->CloseNetwork();
    xvt_app_process_pending_events();
    EXPECT_EQ("'WE 1'\n", Table("WTEST.GEN", "NAME")) << "nothing was applied";
}

TEST_F(HeatGenTest, HumidityOnlyInSteamNetworks)
{
    Open('D', {Gen("K2", "K1", 2, 1, "WE 1", false, false)});
    ASSERT_FALSE(HasFatalFailure());
    OpenDialog(HeatGen(1));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Enabled(110));
    EXPECT_TRUE(Enabled(210));
}

// Deleting releases both nodes.
TEST_F(HeatGenTest, DeleteClearsBothNodeModes)
{
    Open('F', {Gen("K2", "K1", 2, 1, "WE 1", true, true)});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(0, HeatGen(1)->Delete());
    EXPECT_EQ("'K1' '' ''\n'K2' '' ''\n'K3' '' ''\n", Table("KTEST.DBF", "KNAM FSTATUS DSTATUS"));
}

} // namespace
