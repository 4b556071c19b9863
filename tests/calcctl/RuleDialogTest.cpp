// The rule dialog from the bundle's template over a small network: what it
// shows and stores (read back by python3-dbfread), the checks of OK, the
// field list that follows the caret and the field it inserts, the colours
// and live values of the expressions, the pick mode and the rings on the
// small map.
#include "SOURCE/calcctl/RuleDialog.h"

#include "SOURCE/calcctl/Rules.h"
#include "SOURCE/calcctl/RuleVariables.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/styles/ColorTable.h"
#include "tests/objects/ClientIDFixture.h"
#include "tests/support/Oracle.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

using zlxtest::ClientIDFixture;

const std::vector<zlxtest::FieldSpec> kNodeFields = {
    {"ZOLVEXID", 'C', 20, 0}, {"NAME", 'C', 20, 0}, {"A", 'N', 10, 2}, {"B", 'N', 10, 2}, {"PRECH", 'N', 10, 3},
};

const std::vector<zlxtest::FieldSpec> kRuleFields = {
    {"CLIENTID", 'C', 60, 0}, {"CLIENTTYP", 'N', 4, 0},  {"CLIENTNO", 'N', 8, 0},  {"FIELD", 'C', 30, 0},
    {"VALUE", 'C', 40, 0},    {"COND2", 'C', 200, 0},    {"ISDIFF", 'L', 1, 0},    {"DIFFEXP", 'C', 200, 0},
    {"TOL", 'N', 8, 2},       {"CONDITION", 'C', 200, 0}, {"DIFFSRCEXP", 'C', 200, 0}, {"FAKTOR", 'N', 8, 2},
};

// One rule record: target node, field, value, condition, ISDIFF, DIFFEXP.
struct RuleRow {
    std::string target;
    std::string field;
    std::string value;
    std::string cond;
    std::string isDiff = "F";
    std::string diffExp = "";
};

class RuleDialogTest : public ClientIDFixture {
protected:
    void SetUp() override
    {
        ClientIDFixture::SetUp();
        ObjectNameCache.clear();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        gNoMessageDlog = 1;
        Make(kRuleMngr, "RULE", 1084);
        mNetz->mObjects[kRuleMngr] = &Arr(kRuleMngr);
        Table(KNOMNGR, kNodeFields,
              {{"K1", "K1", "2", "1", "0"}, {"K2", "K2", "0", "100", "0"}, {"K3", "K3", "3", "0", "0"}},
              {{CFldMap::kZolvexID, "ZOLVEXID"}, {CFldMap::kKnoName, "NAME"}});
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(AddObjZOLVEXID(Node(i)), 0);
    }
    void TearDown() override
    {
        if (gRuleEditState.Dlg != NULL_WIN)
            xvt_vobj_destroy(gRuleEditState.Dlg);
        gNoMessageDlog = 0;
        gTraceLevel = 0;
        xvt_app_destroy();
        ObjectNameCache.clear();
        ClientIDFixture::TearDown();
    }

    void Rules(const std::vector<RuleRow>& rows)
    {
        std::vector<std::vector<std::string>> records;
        for (const RuleRow& r : rows)
            records.push_back({r.target, "1", r.target.substr(1), r.field, r.value, r.cond, r.isDiff, r.diffExp,
                               "2.5", "", "", "0"});
        Table(kRuleMngr, kRuleFields, records,
              {{CFldMap::kClientID, "CLIENTID"},
               {CFldMap::kClientTyp, "CLIENTTYP"},
               {CFldMap::kClientNo, "CLIENTNO"},
               {CFldMap::kField, "FIELD"}});
        for (size_t i = 1; i <= rows.size(); ++i)
            EXPECT_EQ(Rule(int32_t(i))->ReadOwnRec(), 0);
    }
    CControlRuleObj* Rule(int32_t n) { return dynamic_cast<CControlRuleObj*>(Arr(kRuleMngr).GetObj(n)); }

    WINDOW Open(int32_t n)
    {
        EXPECT_EQ(Rule(n)->EditDlgNo(0), RULEDLG_RES);
        EXPECT_EQ(Rule(n)->OpenEditDlg(), 0);
        mWin = gRuleEditState.Dlg;
        EXPECT_NE(mWin, NULL_WIN);
        return mWin;
    }
    WINDOW Ctl(int id) { return xvt_win_get_ctl(mWin, id); }
    long Send(int id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        ev.v.ctl.ci.win = Ctl(id);
        return xvt_win_dispatch_event(mWin, &ev);
    }
    std::string Text(int id)
    {
        char text[512] = {};
        xvt_vobj_get_title(Ctl(id), text, sizeof text);
        return text;
    }
    // The user types text into an expression edit with the caret at caret.
    void Type(int id, const std::string& text, int caret)
    {
        xvt_scr_set_focus_vobj(Ctl(id));
        xvt_vobj_set_title(Ctl(id), text.c_str());
        xvt_ctl_set_text_sel(Ctl(id), caret, caret);
        Send(id);
    }
    // The user chooses the line of field name in a field list.
    void Choose(int listId, const std::string& name)
    {
        const WINDOW list = Ctl(listId);
        EXPECT_NE(SelectedField(listId), name);
        const std::vector<FldListEntry>* entries = FldListData(list);
        ASSERT_NE(entries, nullptr);
        for (size_t i = 0; i < entries->size(); ++i)
            if ((*entries)[i].Name && name == (*entries)[i].Name)
                xvt_list_set_sel(list, int(i), true);
        Send(listId);
    }
    std::string SelectedField(int listId)
    {
        CFldRef ref;
        GetFldListSel(Ctl(listId), &ref);
        return ref.Name();
    }
    std::string Rec(int32_t n, const char* column)
    {
        CKyxDbObj* db = mTables[kRuleMngr].get();
        EXPECT_EQ(db->ReadRec(n - 1), 0);
        char text[256] = {};
        db->GetText(db->FldNo(column), text);
        return text;
    }

    WINDOW mWin = NULL_WIN;
};

TEST_F(RuleDialogTest, OpensWithTheRecordAndStoresWhatOkChecked)
{
    Rules({{"K2", "B", "5", "ELSE"}, {"K3", "A", "7", "K1.A > 1", "T", "K1.B * 2"}});
    Open(1);
    EXPECT_EQ(Text(RULEDLG_COND), "ELSE");
    EXPECT_EQ(Text(RULEDLG_VALUE), "5");
    EXPECT_EQ(Text(RULEDLG_TOL), "2.5");
    EXPECT_TRUE(xvt_ctl_is_checked(Ctl(RULEDLG_WITHCOND)));
    EXPECT_TRUE(xvt_ctl_is_checked(Ctl(RULEDLG_FIXED)));
    EXPECT_TRUE(xvt_vobj_is_enabled(Ctl(RULEDLG_VALUE)));
    EXPECT_TRUE(xvt_vobj_is_enabled(Ctl(RULEDLG_COND)));
    EXPECT_FALSE(xvt_vobj_is_enabled(Ctl(RULEDLG_DIFF)));
    EXPECT_FALSE(xvt_vobj_is_enabled(Ctl(RULEDLG_VARFLDS)));
    EXPECT_FALSE(xvt_vobj_is_visible(Ctl(RULEDLG_PICKMARK)));
    // ELSE has no live value; the target field is chosen in 103.
    EXPECT_EQ(Text(RULEDLG_CONDVAL), "");
    EXPECT_EQ(SelectedField(RULEDLG_FIELD), "B");
    EXPECT_NE(Text(RULEDLG_TARGET).find("K2"), std::string::npos) << Text(RULEDLG_TARGET);

    // ELSE is stored as it is; another field becomes the target field.
    Choose(RULEDLG_FIELD, "PRECH");
    xvt_vobj_set_title(Ctl(RULEDLG_VALUE), "1.5");
    Send(CTL_OK);
    EXPECT_FALSE(xvt_vobj_is_valid(mWin));
    EXPECT_EQ(gRuleEditState.Dlg, NULL_WIN);
    EXPECT_TRUE(RuleVarColourMap.empty());
    EXPECT_EQ(Rec(1, "COND2"), "ELSE");
    EXPECT_EQ(Rec(1, "FIELD"), "PRECH");
    EXPECT_STREQ(Rule(1)->mClientIDEx.mFld.Name(), "PRECH");

    // Rule 2: "no condition" stores an empty COND2 whatever 105 holds; the
    // difference expression and the fixed value switch with 6001/6002.
    Open(2);
    EXPECT_TRUE(xvt_ctl_is_checked(Ctl(RULEDLG_ISDIFF)));
    EXPECT_FALSE(xvt_vobj_is_enabled(Ctl(RULEDLG_VALUE)));
    EXPECT_TRUE(xvt_vobj_is_enabled(Ctl(RULEDLG_DIFF)));
    xvt_ctl_set_checked(Ctl(RULEDLG_NOCOND), true);
    Send(RULEDLG_NOCOND);
    EXPECT_FALSE(xvt_ctl_is_checked(Ctl(RULEDLG_WITHCOND)));
    EXPECT_FALSE(xvt_vobj_is_enabled(Ctl(RULEDLG_COND)));
    xvt_vobj_set_title(Ctl(RULEDLG_DIFF), "K1.B + K3.A");
    Send(CTL_OK);
    EXPECT_FALSE(xvt_vobj_is_valid(mWin));
    EXPECT_EQ(Rec(2, "COND2"), "");
    EXPECT_EQ(Rec(2, "DIFFEXP"), "K1.B + K3.A");
    ASSERT_NE(Rule(2)->mDiffExpr, nullptr); // the rule was read again

    // What the dialog wrote, as another reader sees it.
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const char* script = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1], encoding='cp1252'):
    print(r['CLIENTID'].strip(), r['FIELD'].strip(), repr(r['VALUE'].strip()), repr(r['COND2'].strip()),
          r['ISDIFF'], r['DIFFEXP'].strip(), r['TOL'])
)";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, mPaths[kRuleMngr]}, out)) << out;
    EXPECT_EQ(out, "K2 PRECH '1.5' 'ELSE' False  2.5\n"
                   "K3 A '7' '' True K1.B + K3.A 2.5\n");
}

TEST_F(RuleDialogTest, OkKeepsTheDialogOpenOnTheFailingExpression)
{
    Rules({{"K2", "B", "5", "K1.A > 1"}});
    struct Case {
        const char* cond;
        int isDiff;
        const char* diff;
        int failing; // 0: stored
        const char* stored = nullptr; // the condition stored when not as typed
    };
    const Case cases[] = {
        {"K1.A >", 0, "", RULEDLG_COND},
        {"K9.A > 1", 0, "", RULEDLG_COND},
        {"K1.A > 1", 1, "K1.B +", RULEDLG_DIFF},
        {" ELSE", 0, "", RULEDLG_COND}, // the rules pass would not take it as ELSE
        // The older form with quoted names is taken in the current syntax,
        // as long as its objects and fields are found.
        {"K1.\"A\" > 1", 0, "", 0, "K1.A > 1"},
        {"\"K1\".\"B\" < 2 AND K1.A > 0", 0, "", 0, "K1.B < 2 AND K1.A > 0"},
        {"K1.\"Z\" > 1", 0, "", RULEDLG_COND},
        {"K1.A > 1", 1, "K1.\"B\" * 2", 0},
        {"K1.A > 1", 1, "K1.\"Z\" * 2", RULEDLG_DIFF},
        {"else", 1, "K1.B + 1", 0},
        {"", 0, "", 0},
    };
    std::string stored = "K1.A > 1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cond);
        Open(1);
        xvt_vobj_set_title(Ctl(RULEDLG_COND), c.cond);
        xvt_ctl_set_checked(Ctl(c.isDiff ? RULEDLG_ISDIFF : RULEDLG_FIXED), true);
        Send(c.isDiff ? RULEDLG_ISDIFF : RULEDLG_FIXED);
        xvt_vobj_set_title(Ctl(RULEDLG_DIFF), c.diff);
        const size_t messages = size_t(Count(Trace(), "MessageDlog"));
        Send(CTL_OK);
        if (c.failing) {
            EXPECT_TRUE(xvt_vobj_is_valid(mWin));
            EXPECT_EQ(xvt_scr_get_focus_vobj(), Ctl(c.failing));
            EXPECT_EQ(size_t(Count(Trace(), "MessageDlog")), messages + 1);
            EXPECT_EQ(Rec(1, "COND2"), stored);
            Send(CTL_CANCEL);
        }
        EXPECT_FALSE(xvt_vobj_is_valid(mWin));
        if (!c.failing) {
            stored = c.stored ? c.stored : c.cond;
            EXPECT_EQ(Rec(1, "COND2"), stored);
            if (c.isDiff) {
                EXPECT_EQ(Rec(1, "DIFFEXP").find('"'), std::string::npos) << Rec(1, "DIFFEXP");
            }
        }
    }
}

TEST_F(RuleDialogTest, FieldListFollowsTheCaretAndInsertsTheChosenField)
{
    Rules({{"K2", "B", "5", "K1.A > 1"}});
    Open(1);
    struct Case {
        const char* text;
        int caret;
        const char* expected;
        int expectedCaret;
    };
    const Case cases[] = {
        {"K1.PRE", 6, "K1.PRECH", 6},
        {"K1", 2, "K1.PRECH", 2},
        {"k3.a > K1", 1, "k3.PRECH > K1", 1},
        {"2 * K1.A + 1", 6, "2 * K1.PRECH + 1", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Type(RULEDLG_COND, c.text, c.caret);
        EXPECT_EQ(gRuleEditState.ActiveEdit, Ctl(RULEDLG_COND));
        ASSERT_TRUE(xvt_vobj_is_enabled(Ctl(RULEDLG_VARFLDS)));
        EXPECT_TRUE(xvt_vobj_is_enabled(Ctl(RULEDLG_VARFLDS2)));
        EXPECT_EQ(xvt_list_count_all(Ctl(RULEDLG_VARFLDS)), 5);
        Choose(RULEDLG_VARFLDS, "PRECH");
        EXPECT_EQ(Text(RULEDLG_COND), c.expected);
        int first = -1, last = -1;
        ASSERT_TRUE(kit::GetTextSel(Ctl(RULEDLG_COND), &first, &last));
        EXPECT_EQ(first, c.expectedCaret);
        EXPECT_EQ(last, c.expectedCaret);
    }
    // The field part under the caret is selected in the list.
    Type(RULEDLG_COND, "K1.A > 1", 2);
    EXPECT_EQ(SelectedField(RULEDLG_VARFLDS), "A");

    // An object that is not found, or the focus outside the expressions,
    // disables the list.
    Type(RULEDLG_COND, "K9.A > 1", 1);
    EXPECT_FALSE(xvt_vobj_is_enabled(Ctl(RULEDLG_VARFLDS)));
    xvt_scr_set_focus_vobj(Ctl(RULEDLG_VALUE));
    EVENT up = MakeEvent(E_MOUSE_UP);
    xvt_win_dispatch_event(Ctl(RULEDLG_COND), &up);
    EXPECT_EQ(gRuleEditState.ActiveEdit, NULL_WIN);
    EXPECT_FALSE(xvt_vobj_is_enabled(Ctl(RULEDLG_VARFLDS2)));
}

TEST_F(RuleDialogTest, ColoursAndLiveValues)
{
    Rules({{"K2", "B", "5", "K1.A > 1"}});
    Open(1);
    // The target first with colour 10, then each new object the next
    // index; an object used twice keeps its colour.
    Type(RULEDLG_COND, "K1.A * 2 + k3.a - K1.B + 2.5", 0);
    ASSERT_EQ(RuleVarColourMap.size(), 3u);
    EXPECT_EQ(RuleVarColourMap.at("K2").ColourIndex, RULE_FIRST_COLOUR);
    EXPECT_EQ(RuleVarColourMap.at("K1").ColourIndex, RULE_FIRST_COLOUR + 1);
    EXPECT_EQ(RuleVarColourMap.at("K3").ColourIndex, RULE_FIRST_COLOUR + 2);
    // K1.A = 2, K3.A = 3, K1.B = 1: 4 + 3 - 1 + 2.5.
    EXPECT_EQ(Text(RULEDLG_CONDVAL), "Wert: 8.500000");

    // The frame of K1 in the edit is in its colour, lightened.
    const COLOR light = RuleMarkColour(RULE_FIRST_COLOUR + 1, 1);
    const COLOR base = COLOR(ColorOfIndex(RULE_FIRST_COLOUR + 1));
    EXPECT_EQ(XVT_COLOR_RED(light), XVT_COLOR_RED(base) / 2 + 128);
    bool framed = false;
    for (int x = 1; x <= 3; ++x)
        framed = framed || XVT_COLOR_EQUAL(kit::GetPixel(Ctl(RULEDLG_COND), x, 5), light);
    EXPECT_TRUE(framed);

    // A variable whose object is not found: the compiler's message, no ring.
    Type(RULEDLG_COND, "K9.A > 1", 0);
    EXPECT_NE(Text(RULEDLG_CONDVAL).find("K9.A"), std::string::npos) << Text(RULEDLG_CONDVAL);
    ASSERT_EQ(RuleVarColourMap.count("K9"), 1u);
    EXPECT_FALSE(RuleVarColourMap.at("K9").Ref.ObjExists());
    // A run-time error shows its text; a blank text nothing.
    Type(RULEDLG_COND, "K1.A / 0", 0);
    EXPECT_FALSE(Text(RULEDLG_CONDVAL).empty());
    EXPECT_EQ(Text(RULEDLG_CONDVAL).find("Wert"), std::string::npos);
    Type(RULEDLG_COND, "  ", 0);
    EXPECT_EQ(Text(RULEDLG_CONDVAL), "");
}

TEST_F(RuleDialogTest, PickModeInsertsClickedObjects)
{
    Rules({{"K2", "B", "5", ""}});
    Open(1);
    // No condition: 105 is disabled and the pick mode refuses.
    const std::string caption = Text(RULEDLG_PICK);
    Send(RULEDLG_PICK);
    EXPECT_EQ(gRuleEditState.PickMode, 0);
    EXPECT_NE(Trace().find(GetStr1(1870)), std::string::npos);

    xvt_ctl_set_checked(Ctl(RULEDLG_WITHCOND), true);
    Send(RULEDLG_WITHCOND);
    Type(RULEDLG_COND, "K1.A > 1", 1);
    Send(RULEDLG_PICK);
    EXPECT_EQ(gRuleEditState.PickMode, 1);
    EXPECT_EQ(Text(RULEDLG_PICK), GetStr1(1869));
    EXPECT_TRUE(xvt_vobj_is_visible(Ctl(RULEDLG_PICKMARK)));
    // A click on K3 replaces the object part; with a field the whole word.
    EXPECT_EQ(RulePickObject(Node(3), nullptr), 0);
    EXPECT_EQ(Text(RULEDLG_COND), "K3.A > 1");
    EXPECT_EQ(RulePickObject(Node(1), "PRECH"), 0);
    EXPECT_EQ(Text(RULEDLG_COND), "K1.PRECH > 1");
    EXPECT_EQ(RulePickObject(Node(1), "NOPE"), -1);

    // A click into the small map ends it.
    EVENT down = MakeEvent(E_MOUSE_DOWN);
    xvt_win_dispatch_event(Ctl(RULEDLG_MAP), &down);
    EXPECT_EQ(gRuleEditState.PickMode, 0);
    EXPECT_EQ(Text(RULEDLG_PICK), caption);
    EXPECT_FALSE(xvt_vobj_is_visible(Ctl(RULEDLG_PICKMARK)));
    EXPECT_EQ(RulePickObject(Node(3), nullptr), -1);
}

TEST_F(RuleDialogTest, RingsAreDrawnOverTheSmallMapAndGoWithARepaint)
{
    Rules({{"K2", "B", "5", "K1.A > 1"}});
    Open(1);
    const WINDOW map = Ctl(RULEDLG_MAP);
    EVENT update = MakeEvent(E_UPDATE);
    xvt_win_dispatch_event(map, &update);
    const RuleVarColour mark = RuleVarColourMap.at("K2");
    // The first ring: 5 pixels around the mark, colour + 10 per channel.
    const COLOR c = RuleMarkColour(mark.ColourIndex, 0);
    const COLOR ring1 = XVT_MAKE_COLOR(std::min(255u, XVT_COLOR_RED(c) + 10), std::min(255u, XVT_COLOR_GREEN(c) + 10),
                                       std::min(255u, XVT_COLOR_BLUE(c) + 10));
    const int cy = (mark.MapRect.top + mark.MapRect.bottom) / 2;
    auto found = [&](COLOR want) {
        for (int x = mark.MapRect.right; x <= mark.MapRect.right + 8; ++x)
            if (XVT_COLOR_EQUAL(kit::GetPixel(map, x, cy), want))
                return true;
        return false;
    };
    EXPECT_TRUE(found(ring1));
    // Closing forgets the marks; painting the map again leaves no ring.
    RuleVarColourMap.clear();
    xvt_win_dispatch_event(map, &update);
    EXPECT_FALSE(found(ring1));
}

// A view of no size (none set yet) scales by a huge factor: the nodes lie
// far outside the map and none of them is drawn into it.
TEST_F(RuleDialogTest, NodesFarOutsideTheSmallMapsViewAreNotDrawn)
{
    Rules({{"K2", "B", "5", "K1.A > 1"}});
    Open(1);
    const WINDOW map = Ctl(RULEDLG_MAP);
    RuleVarColourMap.clear();
    std::fill(std::begin(gRuleEditState.MapView), std::end(gRuleEditState.MapView), 1000.0f);
    EVENT update = MakeEvent(E_UPDATE);
    xvt_win_dispatch_event(map, &update);
    RCT client{};
    xvt_vobj_get_client_rect(map, &client);
    int dots = 0;
    for (int y = client.top; y < client.bottom; ++y)
        for (int x = client.left; x < client.right; ++x)
            dots += XVT_COLOR_EQUAL(kit::GetPixel(map, x, y), COLOR_LTGRAY) ? 1 : 0;
    EXPECT_EQ(dots, 0);
}

TEST_F(RuleDialogTest, AValueTheTargetFieldRefusesKeepsTheDialogOpen)
{
    Rules({{"K2", "B", "5", ""}});
    Open(1);
    // B is a number of 10 places: the question for a correction is
    // cancelled (no one answers it here), the focus goes to the value.
    xvt_vobj_set_title(Ctl(RULEDLG_VALUE), "abc");
    Send(CTL_OK);
    EXPECT_TRUE(xvt_vobj_is_valid(mWin));
    EXPECT_EQ(xvt_scr_get_focus_vobj(), Ctl(RULEDLG_VALUE));
    EXPECT_EQ(Rec(1, "VALUE"), "5");
    xvt_vobj_set_title(Ctl(RULEDLG_VALUE), "12.25");
    Send(CTL_OK);
    EXPECT_FALSE(xvt_vobj_is_valid(mWin));
    EXPECT_EQ(Rec(1, "VALUE"), "12.25");
}

TEST_F(RuleDialogTest, DoubleClickShowsTheObjectOfTheWord)
{
    gTraceLevel = 2;
    Rules({{"K2", "B", "5", "K1.A > K3.B"}});
    Open(1);
    Type(RULEDLG_COND, "K1.A > K3.B", 8);
    EVENT dbl = MakeEvent(E_MOUSE_DBL);
    xvt_win_dispatch_event(Ctl(RULEDLG_COND), &dbl);
    // The object part of the word is selected and K3 is shown.
    int first = -1, last = -1;
    ASSERT_TRUE(kit::GetTextSel(Ctl(RULEDLG_COND), &first, &last));
    EXPECT_EQ(first, 7);
    EXPECT_EQ(last, 9);
    EXPECT_NE(Trace().find("ShowObjectInGrafWin(1, 3)"), std::string::npos);
    // On the target text: the target.
    xvt_win_dispatch_event(Ctl(RULEDLG_TARGET), &dbl);
    EXPECT_NE(Trace().find("ShowObjectInGrafWin(1, 2)"), std::string::npos);
}

} // namespace
