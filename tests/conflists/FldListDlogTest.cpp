// The field-list dialog (140) and the calculated-column dialog (141),
// headless, answered through the kit's GUI queue: the name that follows
// the title, the format checks, the date type, the protection of standard
// columns, calculated columns behind the data columns, quality columns,
// the formula's constants; and the operator choice list on its own.
#include "SOURCE/conflists/OperatorList.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/editor/EdiReplaceSettings.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/NativeHook.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "res/Bundle.h"
#include "tests/conflists/FldListFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class FldListDlog : public zlxtest::FldListOwnerFixture {
protected:
    void SetUp() override
    {
        FldListOwnerFixture::SetUp();
        Flds().SetMedia("G"); // the kinds are known: no master file is read
    }

    // Adds a column with the given state bits.
    void Add(const char* Name, char Type, int Len, int Dec, uint8_t State)
    {
        const int i = Flds().AddFld(Name, Name, Type, Len, Dec);
        ASSERT_GE(i, 0);
        ObjFldDef e = *Flds().Fld(i);
        e.Def.Desc.Origin = State;
        ASSERT_EQ(0, Flds().SetFld(i, e));
    }

    // Runs the dialog; Body sees it open, the entry of line 0 shown.
    void Run(const std::function<void(WINDOW)>& Body)
    {
        bool ran = false;
        kit::PostToGuiThread([&] {
            const WINDOW win = Flds().GetWin();
            ASSERT_NE(NULL_WIN, win);
            ran = true;
            Body(win);
        });
        (void)Flds().EditDlog();
        EXPECT_TRUE(ran);
    }

    static WINDOW C(WINDOW Win, int Id) { return xvt_win_get_ctl(Win, Id); }
    static std::string Text(WINDOW Win, int Id)
    {
        char t[256] = {};
        xvt_vobj_get_title(C(Win, Id), t, sizeof t);
        return t;
    }
    static void Set(WINDOW Win, int Id, const char* Value) { xvt_vobj_set_title(C(Win, Id), Value); }
    static void Control(WINDOW Win, int Id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(Id);
        xvt_win_dispatch_event(Win, &ev);
    }
    static bool Enabled(WINDOW Win, int Id) { return xvt_vobj_is_enabled(C(Win, Id)); }
};

TEST_F(FldListDlog, TheNameFollowsTheTitleUntilTheUserChangesIt)
{
    Add("", 'C', 10, 0, 0);
    Run([](WINDOW win) {
        Set(win, 201, "Pump power kW");
        Control(win, 201);
        EXPECT_EQ("PUMPPOWERK", Text(win, 301));
        Set(win, 201, "Pump power kW extra");
        Control(win, 201);
        EXPECT_EQ("PUMPPOWERK", Text(win, 301)) << "cut to ten characters";
        Set(win, 301, "");
        Set(win, 201, "Gr\xF6\xDF" "e");
        Control(win, 201);
        EXPECT_EQ("GROSE", Text(win, 301));
        Set(win, 301, "EIGEN");
        Set(win, 201, "Anders");
        Control(win, 201);
        EXPECT_EQ("EIGEN", Text(win, 301));
        Set(win, 301, "a b");
        Control(win, 301);
        EXPECT_EQ("AB", Text(win, 301)) << "upper case without blanks while typed";
    });
}

TEST_F(FldListDlog, LengthsAndDecimalsAreChecked)
{
    Add("A", 'N', 10, 2, 0);
    Run([this](WINDOW win) {
        xvt_list_set_sel(C(win, 302), 1, true); // N
        struct Case {
            const char* Len;
            const char* Dec;
            int Result;
        } cases[] = {{"19", "0", -1}, {"18", "16", 0}, {"18", "17", -1}, {"255", "0", -1}, {"0", "0", -1}};
        for (const Case& c : cases) {
            Set(win, 1303, c.Len);
            Set(win, 1304, c.Dec);
            EXPECT_EQ(c.Result, Flds().StoreEntry(win, 0)) << c.Len << "." << c.Dec;
        }
        EXPECT_GE(Count(Trace(), "1 bis 254"), 3);
        Set(win, 1303, "10");
        Set(win, 1304, "0");
        Set(win, 201, "");
        EXPECT_EQ(-1, Flds().StoreEntry(win, 0));
        EXPECT_EQ(1, Count(Trace(), "braucht einen Titel"));
    });
}

TEST_F(FldListDlog, ChoosingTheDateTypeSetsItsFormat)
{
    Add("DATUM", 'C', 3, 0, 0);
    Run([](WINDOW win) {
        xvt_list_set_sel(C(win, 302), 2, true);
        Control(win, 302);
        EXPECT_EQ("8", Text(win, 1303));
        EXPECT_EQ("0", Text(win, 1304));
        EXPECT_FALSE(Enabled(win, 1304)) << "a date has no decimals";
    });
}

TEST_F(FldListDlog, AStandardColumnKeepsItsNameAndItsPlace)
{
    Add("ZOLVEXID", 'C', 24, 0, FLDSTATE_STANDARD);
    Add("EIGEN", 'C', 5, 0, 0);
    Run([](WINDOW win) {
        EXPECT_FALSE(Enabled(win, 301));
        EXPECT_FALSE(Enabled(win, 3));
        EXPECT_FALSE(Enabled(win, 201));
        EXPECT_TRUE(Enabled(win, 299));
        EXPECT_FALSE(Enabled(win, 7)) << "the object ID stays first";
        Control(win, 299);
        EXPECT_TRUE(Enabled(win, 201));
        EXPECT_TRUE(Enabled(win, 207));
        EXPECT_FALSE(Enabled(win, 301));
        EXPECT_FALSE(Enabled(win, 3));
    });
}

TEST_F(FldListDlog, CalculatedColumnsMoveBehindTheDataColumnsInTheirOrder)
{
    Add("A", 'N', 5, 0, 0);
    Add("C1", 'N', 5, 0, FLDSTATE_CALC);
    Add("B", 'N', 5, 0, 0);
    Add("C2", 'N', 5, 0, FLDSTATE_CALC);
    Run([](WINDOW) {});
    std::vector<std::string> names;
    for (int i = 0; i < Flds().Count(); ++i)
        names.push_back(Flds().Fld(i)->Name());
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C1", "C2"}), names);
}

TEST_F(FldListDlog, QualityColumnsTakeTheNextFreeNumber)
{
    Add("QUALI2", 'N', 12, 4, 0);
    Add("QUALI3", 'N', 12, 4, 0);
    EXPECT_EQ(1, Flds().AddIndexedFld("QUALI%d", 3222, 8));
    const ObjFldDef q = *Flds().Fld(2);
    EXPECT_STREQ("QUALI4", q.Name());
    EXPECT_EQ('N', q.Def.Desc.DbTyp);
    EXPECT_EQ(12, q.Def.Desc.Len);
    EXPECT_EQ(4, q.Def.Desc.Dec);
    EXPECT_EQ(2, q.Def.Desc.CalcMode) << "calculation output";
    EXPECT_EQ(FLDSTATE_FREEFORMAT, q.Def.Desc.Origin);
    EXPECT_STREQ("Qualit\xE4t 4", q.Def.Desc.Text);
}

TEST_F(FldListDlog, TheConstantOfAnOperandFollowsItsOperator)
{
    Add("DM", 'N', 10, 2, 0);
    Add("DM2", 'N', 10, 2, FLDSTATE_CALC);
    ObjFldDef calc = *Flds().Fld(1);
    calc.Def.Op[0].FldRef.Set("DM", 0);
    std::snprintf(calc.Def.Op[0].OpText, sizeof calc.Def.Op[0].OpText, "*");
    std::snprintf(calc.Def.Op[0].FixText, sizeof calc.Def.Op[0].FixText, "2");
    ASSERT_EQ(0, Flds().SetFld(1, calc));
    bool constOn = false, constOff = true, secondOff = false;
    int result = 0;
    Run([&](WINDOW win) {
        kit::PostToGuiThread([&] {
            const WINDOW calcWin = CalcFldDlgWin();
            ASSERT_NE(NULL_WIN, calcWin);
            constOn = Enabled(calcWin, 1108);
            secondOff = !Enabled(calcWin, 1121) && !Enabled(calcWin, 1119);
            xvt_list_set_sel(C(calcWin, 1120), 9, true); // "V", behind the none line
            Control(calcWin, 1120);
            constOff = Enabled(calcWin, 1108);
            Control(calcWin, 1);
        });
        result = Flds().EditCalcFld(win, 1);
        Control(win, 1); // the field list is kept with OK
    });
    EXPECT_TRUE(constOn);
    EXPECT_FALSE(constOff);
    EXPECT_TRUE(secondOff);
    EXPECT_EQ(1, result);
    EXPECT_STREQ("V", Flds().Fld(1)->Def.Op[0].OpText);
    EXPECT_STREQ("2", Flds().Fld(1)->Def.Op[0].FixText);
    EXPECT_STREQ("+", Flds().Fld(1)->Def.CombOp);

    CObjectFldListDef plain("Ohne Typ");
    ASSERT_GE(plain.AddFld("X", "X", 'N', 5, 0), 0);
    EXPECT_EQ(-1, plain.EditCalcFld(NULL_WIN, 0));
    EXPECT_EQ(1, Count(Trace(), "keine Vorlagetabelle"));
}

// Typed at the keyboard: each key goes to the control that has the focus,
// as the dialog manager hands it on.
void TypeKeys(const std::string& Keys)
{
    for (const char ch : Keys) {
        kit::InjectChar(xvt_scr_get_focus_vobj(), ch == '\t' ? short(K_TAB) : short(static_cast<unsigned char>(ch)));
        xvt_app_process_pending_events();
    }
}

int FocusId()
{
    return kit::ControlIdOf(xvt_scr_get_focus_vobj());
}

// A run's keys for a new calculated column: New puts the cursor into the
// new entry's title, where the typed text names it; the formula dialog
// opens on the second operand, three Tabs reach the first one, whose
// column its first letters choose, and two more the second one, where the
// run types the first letters of its column.
TEST_F(FldListDlog, NewFocusesTheTitleAndTheFormulaTakesTheKeysOfARun)
{
    Add("07031405D", 'N', 12, 4, 0);
    int focusAfterNew = 0;
    int calcOpenedOn = 0;
    std::vector<int> tabsReach;
    Run([&](WINDOW win) {
        Control(win, 4);
        focusAfterNew = FocusId();
        TypeKeys("07031405R");
        xvt_ctl_set_checked(C(win, 601), true);
        Control(win, 601);
        kit::PostToGuiThread([&] {
            const WINDOW calcWin = CalcFldDlgWin();
            ASSERT_NE(NULL_WIN, calcWin);
            calcOpenedOn = FocusId();
            for (const char* keys : {"\t", "\t", "\t", "07031405D", "\t", "\t", "Ber."}) {
                TypeKeys(keys);
                if (keys[0] == '\t')
                    tabsReach.push_back(FocusId());
            }
            Control(calcWin, 1);
        });
        Control(win, 401);
        Control(win, 1);
    });
    EXPECT_EQ(201, focusAfterNew);
    const ObjFldDef r = Entry("07031405R");
    EXPECT_STREQ("07031405R", r.Def.Desc.Text) << "the name follows the typed title";
    EXPECT_EQ(1348, calcOpenedOn);
    EXPECT_EQ((std::vector<int>{1, 2, 1347, 1120, 1348}), tabsReach);
    EXPECT_STREQ("07031405D", r.Def.Op[0].FldRef.Name());
    EXPECT_STREQ("+", r.Def.CombOp);
}

long NoEvents(WINDOW, EVENT*)
{
    return 0;
}

class OperatorList : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mWin = CreateResDlg(141, WD_MODELESS, EM_ALL, NoEvents, 0);
        ASSERT_NE(NULL_WIN, mWin);
    }
    void TearDown() override
    {
        xvt_vobj_destroy(mWin);
        xvt_app_destroy();
        TablesFixture::TearDown();
    }
    int Lines() { return xvt_list_count_all(xvt_win_get_ctl(mWin, 1120)); }
    int Sel() { return xvt_list_get_sel_index(xvt_win_get_ctl(mWin, 1120)); }
    WINDOW mWin = NULL_WIN;
};

TEST_F(OperatorList, LinesAndSelectionByFieldKindAndCode)
{
    FillOperatorList(mWin, 1120, 0, "", 0);
    EXPECT_EQ(2, Lines()) << "a text column: none and +";
    EXPECT_EQ(0, Sel());
    FillOperatorList(mWin, 1120, 0, "+", 1);
    EXPECT_EQ(1, Lines());
    FillOperatorList(mWin, 1120, 1, "^", 0);
    EXPECT_EQ(16, Lines());
    EXPECT_EQ(7, Sel());
    EXPECT_EQ(1, IsBinaryOperatorSel(mWin, 1120));
    char code[2];
    EXPECT_STREQ("^", GetSelOperator(mWin, 1120, code));
    FillOperatorList(mWin, 1120, 1, "V", 0);
    EXPECT_EQ(0, IsBinaryOperatorSel(mWin, 1120));
    FillOperatorList(mWin, 1120, 1, "", 0);
    EXPECT_EQ(9, Sel()) << "without a code the previous selection stays";
    xvt_list_set_sel(xvt_win_get_ctl(mWin, 1120), 0, true);
    EXPECT_EQ(0, IsBinaryOperatorSel(mWin, 1120)) << "none is no binary operator";
    EXPECT_STREQ("", GetSelOperator(mWin, 1120, code));
    FillOperatorList(mWin, 1120, 1, "*", 1);
    EXPECT_EQ(7, Lines());
    EXPECT_EQ(3, Sel());
    EXPECT_EQ(1, IsBinaryOperatorSel(mWin, 1120));
}

// The replace dialog's list follows the replace settings; a text column is
// offered "+" alone.
TEST_F(OperatorList, TheReplaceSettingsChooseTheLine)
{
    const std::string path = MakeTable("R.DBF", {{"NAME", 'C', 8, 0}, {"DM", 'N', 8, 2}}, {});
    CDbObj table;
    ASSERT_EQ(0, table.Open(path.c_str(), 1));
    EdiReplaceSettings settings;
    settings.FldNo = 2;
    settings.Op[0] = '/';
    FillOperatorListForReplace(mWin, 1120, &table, settings, 1);
    EXPECT_EQ(7, Lines());
    EXPECT_EQ(2, Sel());
    settings.FldNo = 1;
    FillOperatorListForReplace(mWin, 1120, &table, settings, 1);
    EXPECT_EQ(1, Lines());
    table.Close();
}

TEST_F(OperatorList, WithoutNoneAndWithoutAMatchNothingIsSelected)
{
    FillOperatorList(mWin, 1119, 1, "", 1);
    EXPECT_EQ(-1, xvt_list_get_sel_index(xvt_win_get_ctl(mWin, 1119)));
    FillOperatorList(mWin, 1119, 1, "q", 1);
    EXPECT_EQ(-1, xvt_list_get_sel_index(xvt_win_get_ctl(mWin, 1119)));
}

// The lists show a label per code and give back the code of the chosen
// line: in both language bundles each label begins with its code, in the
// list's order, so that the user's choice is the code the dialogs store.
TEST(OperatorLabels, EveryBundleLabelsTheCodesInListOrder)
{
    for (const char* stem : {"ZLXRESDE", "ZLXRESUS"}) {
        res::Bundle bundle;
        std::string error;
        ASSERT_EQ(res::kLoadOk, bundle.Load(res::BundleRoot() / stem, error)) << error;
        for (int i = 0; i < OPERATOR_COUNT; ++i) {
            const std::string* label = bundle.Text(6500 + i);
            ASSERT_NE(nullptr, label) << stem << " " << 6500 + i;
            EXPECT_EQ(std::string(1, OperatorCodes[i]) + " ", label->substr(0, 2)) << stem << " " << *label;
        }
        EXPECT_EQ(nullptr, bundle.Text(6500 + OPERATOR_COUNT)) << stem;
    }
}

} // namespace
