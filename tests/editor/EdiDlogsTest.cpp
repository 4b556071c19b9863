// The table editor's filter, grouping and value-distribution dialogs on the
// sample network: the condition editor that refuses too few records and
// hides what it does not edit, cancelling that leaves the caller's records
// alone, the filter from the context menu's value, the combination radios
// that need two fields, field references that come back as extra entries,
// and the grouping the dialog starts.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/editor/DbView.h"
#include "SOURCE/editor/EdiFilterDlog.h"
#include "SOURCE/editor/EdiGroupDlogs.h"
#include "SOURCE/editor/EdiEntryLists.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/elemdlg/EditListCurObj.h"
#include "SOURCE/elemdlg/RecentSearchStrings.h"
#include "SOURCE/tables/CFldRef.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"
#include "tests/editor/EdiDlogDriver.h"
#include "tests/editor/EditorFixture.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using edidlg::Enabled;
using edidlg::Visible;
using edidlg::WhileOpen;

class EdiDlogsTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        RegisterVarDlogs();
        gApplState.CurMenuCommand = 0;
        gEdiContext = EdiContext{};
    }
    void TearDown() override
    {
        DeleteVarDlogs();
        gApplState.CurMenuCommand = 0;
        gEdiContext = EdiContext{};
        gExtraFldList.Clear();
        EditorFixture::TearDown();
    }

    CEdiWin* OpenPipes()
    {
        RegisterEdiWin();
        OpenEdiForInputMenu(LEIMNGR);
        CEdiWin* win = FindEdiObjWin(LEIMNGR);
        if (win)
            SetCurEdiWin(win);
        return win;
    }
    int16_t Fld(const char* name) { return Table(LEIMNGR)->FldNo(name); }
    // RORL > 17 and DM = 100 in records 1 and 2.
    void TwoConditions(EdiFlt* conds)
    {
        conds[1].Fld = Fld("RORL");
        std::strcpy(conds[1].Op, ">");
        std::strcpy(conds[1].String, "17");
        conds[2].Fld = Fld("DM");
        std::strcpy(conds[2].Op, "=");
        std::strcpy(conds[2].String, "100");
    }
};

TEST_F(EdiDlogsTest, ConditionEditorRefusesTooFewRecordsForTheFullDialog)
{
    OpenSample();
    EdiFlt conds[2] = {};
    conds[1].Fld = Fld("RORL");
    std::strcpy(conds[1].String, "17");
    EXPECT_FALSE(EditFilterConds(conds, 2, LEIMNGR, 0));
    EXPECT_EQ(Fld("RORL"), conds[1].Fld);
    EXPECT_STREQ("17", conds[1].String);
    EXPECT_EQ(EDIFLTCOUNT, sgEditFilterCount);
    EXPECT_EQ(0, sgDontUseFilterSort);
}

TEST_F(EdiDlogsTest, ConditionEditorHidesWhatItDoesNotEditAndCancelKeepsTheRecords)
{
    OpenSample();
    EdiFlt conds[2] = {};
    conds[1].Fld = Fld("RORL");
    std::strcpy(conds[1].Op, ">");
    std::strcpy(conds[1].String, "17");
    bool looked = false;
    WhileOpen(
        EDIFILTER_DLG_RES,
        [&](WINDOW dlg) {
            looked = true;
            for (int id : {1109, 1110, 1111, 1271, 1295, 1605, 1606, 1523, 1526, 1528, 4})
                EXPECT_FALSE(Visible(dlg, id)) << id;
            EXPECT_TRUE(Visible(dlg, 1105));
            EXPECT_TRUE(Enabled(dlg, 1112)) << "the value of the condition with a field";
            EXPECT_FALSE(Enabled(dlg, 1113)) << "no value without a field";
            EXPECT_FALSE(Enabled(dlg, 1125)) << "one condition: nothing to combine";
            // The caller's records are edited here, then the user cancels.
            gEdiFlt[1].Fld = Fld("DM");
            EVENT cancel = MakeEvent(E_CONTROL);
            cancel.v.ctl.id = 2;
            xvt_win_dispatch_event(dlg, &cancel);
        },
        [&] { EXPECT_FALSE(EditFilterConds(conds, 2, LEIMNGR, 1)); });
    EXPECT_TRUE(looked);
    EXPECT_EQ(Fld("RORL"), conds[1].Fld);
    EXPECT_STREQ(">", conds[1].Op);
    EXPECT_EQ(EDIFLTCOUNT, sgEditFilterCount);
}

TEST_F(EdiDlogsTest, CombinationNeedsTwoFieldsAndOkTakesTheConditions)
{
    OpenSample();
    EdiFlt conds[5] = {};
    TwoConditions(conds);
    bool looked = false;
    WhileOpen(
        EDIFILTER_DLG_RES,
        [&](WINDOW dlg) {
            looked = true;
            EXPECT_TRUE(Enabled(dlg, 1124));
            EXPECT_TRUE(Enabled(dlg, 1125));
            EXPECT_TRUE(Visible(dlg, 1526)) << "five records: all four rows";
            EXPECT_FALSE(Visible(dlg, 4)) << "an outside caller cannot switch a filter off";
        },
        [&] { (void)EditFilterConds(conds, 5, LEIMNGR, 0); });
    EXPECT_TRUE(looked);
    // With the batch answer OK the records come back prepared.
    EXPECT_TRUE(EditFilterConds(conds, 5, LEIMNGR, 0));
    EXPECT_EQ(Fld("DM"), conds[2].Fld);
    EXPECT_NE(0, std::strlen(conds[1].Desc));
}

// The value text of each condition proposes the values of its field; OK
// remembers the entered values among the recent search strings.
TEST_F(EdiDlogsTest, ConditionValuesProposeTheirFieldsValuesAndOkRemembersThem)
{
    OpenSample();
    const std::vector<std::string> savedRecent = RecentSearchStrings();
    RecentSearchStrings().clear();
    EdiFlt conds[5] = {};
    TwoConditions(conds);
    bool looked = false;
    WhileOpen(
        EDIFILTER_DLG_RES,
        [&](WINDOW dlg) {
            looked = true;
            const struct {
                int ctl;
                int16_t fld;
            } rows[] = {{1112, Fld("RORL")}, {1113, Fld("DM")}, {1525, 0}, {1528, 0}};
            for (const auto& row : rows) {
                const CEditListCurObjProposalsLRU* list = EdiEntryList(row.ctl);
                ASSERT_NE(nullptr, list) << row.ctl;
                EXPECT_EQ(LEIMNGR, list->Type()) << row.ctl;
                EXPECT_EQ(row.fld, list->Fld()) << row.ctl;
            }
            EVENT ok{};
            ok.type = E_CONTROL;
            ok.v.ctl.id = 1;
            xvt_win_dispatch_event(dlg, &ok);
        },
        [&] { (void)EditFilterConds(conds, 5, LEIMNGR, 0); });
    const std::vector<std::string> recent = RecentSearchStrings();
    RecentSearchStrings() = savedRecent;
    EXPECT_TRUE(looked);
    EXPECT_NE(std::find(recent.begin(), recent.end(), "17"), recent.end());
    EXPECT_NE(std::find(recent.begin(), recent.end(), "100"), recent.end());
}

TEST_F(EdiDlogsTest, ContextFilterTakesTheCellsFieldAndValue)
{
    OpenSample();
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    gEdiContext.Fld = 7;
    gEdiContext.Value = "ABC";
    gApplState.CurMenuCommand = 20500;
    WhileOpen(EDIFILTER_DLG_RES, [](WINDOW) {}, [] { RunDlogByNo(EDIFILTER_DLG_RES, 0); });
    EXPECT_EQ(7, gEdiFlt[1].Fld);
    EXPECT_STREQ("=", gEdiFlt[1].Op);
    EXPECT_STREQ("ABC", gEdiFlt[1].String);
    EXPECT_EQ(LEIMNGR, gEdiDlgObjTyp);

    // Another command of the context menu sorts by the field instead.
    gApplState.CurMenuCommand = 20104;
    WhileOpen(EDIFILTER_DLG_RES, [](WINDOW) {}, [] { RunDlogByNo(EDIFILTER_DLG_RES, 0); });
    EXPECT_EQ(7, gEdiFlt[0].Fld);
    EXPECT_EQ(0, gEdiFlt[1].Fld);
}

TEST_F(EdiDlogsTest, WithoutAnEditorTheFilterWorksOnTypeOne)
{
    OpenSample();
    WhileOpen(EDIFILTER_DLG_RES, [](WINDOW) {}, [] { RunDlogByNo(EDIFILTER_DLG_RES, 0); });
    EXPECT_EQ(1, gEdiDlgObjTyp);
}

TEST_F(EdiDlogsTest, ExtraFieldReferencesComeBackAsCopiesOfTheirEntry)
{
    OpenSample();
    gExtraFldList.Clear();
    ASSERT_EQ(1, gExtraFldList.Add(CFldRef("NOFIELD", 0), "Extra"));
    ASSERT_EQ(2, gExtraFldList.Add(CFldRef("OTHERFLD", 0), nullptr));
    EdiFlt conds[3] = {};
    CFldRef refs[3];
    (void)refs[0].Set("NOSUCH", 0);
    (void)refs[1].Set("OTHERFLD", 0);
    (void)refs[2].Set("RORL", 0);
    std::strcpy(conds[2].String, "1");
    std::strcpy(conds[2].Op, ">");
    ASSERT_TRUE(EditFldRefConds(conds, refs, 3, LEIMNGR, 1));
    EXPECT_EQ(10001, conds[1].Fld);
    EXPECT_STREQ("OTHERFLD", refs[1].Name());
    EXPECT_EQ(Fld("RORL"), refs[2].FldNo());
    EXPECT_STREQ("", refs[0].Name()) << "no field: the reference is cleared";
}

TEST_F(EdiDlogsTest, GroupingDialogGroupsTheEditorByTheChosenField)
{
    OpenSample();
    CEdiWin* win = OpenPipes();
    ASSERT_NE(nullptr, win);
    gEdiContext.Fld = Fld("DM");
    RunDlogByNo(EDIGROUP_DLG_RES, 0);
    EXPECT_EQ(Fld("DM"), gOptnEdi.GroupField);
    EXPECT_EQ(Fld("DM"), win->mView->GroupFld());
    EXPECT_GT(win->mView->GroupCount(), 0);
}

} // namespace
