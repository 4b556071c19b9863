// List-box helpers: the control check, filling from texts, string lists
// and number lists, the combo box over a name-value table, replacing and
// deleting lines, texts joined into one control and codes shown as texts.
#include "SOURCE/dialogs/ListHelpers.h"
#include "tests/dialogs/ListDlgFixture.h"

#include <gtest/gtest.h>

namespace zlxtest {
namespace {

class ListHelpersTest : public ListDlgFixture {
protected:
    void Fill(WINDOW C, std::initializer_list<const char*> Texts)
    {
        xvt_list_clear(C);
        for (const char* t : Texts)
            xvt_list_add(C, -1, t);
    }
};

TEST_F(ListHelpersTest, OnlyListControlsAreTaken)
{
    EXPECT_EQ(IsListCtl(mList, "T", 1, 0), 1);
    EXPECT_EQ(IsListCtl(mCombo, "T", 1, 0), 1);
    EXPECT_EQ(IsListCtl(mEdit, "T", 1, 1), 0);
    EXPECT_EQ(Trace().find("Internal Error"), std::string::npos) << "quiet";
    EXPECT_EQ(IsListCtl(mEdit, "T", 7, 0), 0);
    EXPECT_NE(Trace().find("Control is not a Listbox"), std::string::npos);
    EXPECT_FALSE(CheckListCtl(NULL_WIN, "T", 8));
    EXPECT_NE(Trace().find("Listbox does not exist"), std::string::npos);
    EXPECT_EQ(DeleteSelListItem(mEdit), -1);
    EXPECT_EQ(ReplaceListItem(mEdit, 0, "x"), -1);
}

TEST_F(ListHelpersTest, DeletingTheSelectedLineSelectsItsFollower)
{
    struct Case {
        int Sel;
        int Removed;
        const char* Left;
        int NewSel;
    } cases[] = {{2, 2, "A|B|", 1}, {0, 0, "B|C|", 0}, {1, 1, "A|C|", 1}, {-1, -1, "A|B|C|", -1}};
    for (const Case& c : cases) {
        Fill(mList, {"A", "B", "C"});
        xvt_list_set_sel(mList, c.Sel, true);
        xvt_scr_set_focus_vobj(mEdit);
        EXPECT_EQ(DeleteSelListItem(mList), c.Removed) << c.Sel;
        EXPECT_EQ(Lines(mList), c.Left) << c.Sel;
        EXPECT_EQ(xvt_list_get_sel_index(mList), c.NewSel) << c.Sel;
        if (c.Removed >= 0) {
            EXPECT_EQ(xvt_scr_get_focus_vobj(), mList) << c.Sel;
        }
    }
    // The last line of one goes; nothing is left to select.
    Fill(mList, {"A"});
    xvt_list_set_sel(mList, 0, true);
    EXPECT_EQ(DeleteSelListItem(mList), 0);
    EXPECT_EQ(xvt_list_count_all(mList), 0);

    // Replacing keeps the line's place and the selection.
    Fill(mList, {"A", "B", "C"});
    xvt_list_set_sel(mList, 2, true);
    EXPECT_EQ(ReplaceListItem(mList, 0, "Z"), 2);
    EXPECT_EQ(Lines(mList), "Z|B|C|");
    EXPECT_EQ(xvt_list_get_sel_index(mList), 2);
}

TEST_F(ListHelpersTest, FillingFromTextsAndLists)
{
    // Texts 102 .. 105: "Ja", "Nein", "jJtTyY1", "<keines>".
    FillListFromTextsSelNo(mList, 102, 1);
    EXPECT_EQ(Lines(mList), "Ja|Nein|jJtTyY1|<keines>|");
    EXPECT_EQ(xvt_list_get_sel_index(mList), 1);
    xvt_list_clear(mList);
    FillListFromTextsSelNo(mList, 102, 4);
    EXPECT_EQ(xvt_list_get_sel_index(mList), -1) << "beyond the lines nothing is selected";

    xvt_list_clear(mList);
    FillListFromTextsSelStr(mList, 102, "NEIN", 2);
    EXPECT_EQ(Lines(mList), "Ja|Nein|");
    EXPECT_EQ(xvt_list_get_sel_index(mList), 1);

    SLIST L = xvt_slist_create();
    for (const char* t : {"eins", "zwei"})
        xvt_slist_add_at_elt(L, -1, t, 0);
    xvt_list_clear(mList);
    FillListFromSList(mList, L, "ZWEI");
    EXPECT_EQ(xvt_list_get_sel_index(mList), 1);
    xvt_list_clear(mList);
    FillListFromSList(mList, L, "drei");
    EXPECT_EQ(xvt_list_get_sel_index(mList), 0) << "none equal: line 0";
    xvt_slist_destroy(L);

    const char* Numbers[] = {"0.5", "1", "1.50", "2", nullptr};
    xvt_list_clear(mList);
    FillListSelFloat(mList, Numbers, 1.5f);
    EXPECT_EQ(xvt_list_get_sel_index(mList), 2);
    char Buffer[32];
    EXPECT_DOUBLE_EQ(GetListSelFloat(mList, Buffer, sizeof Buffer), 1.5);
    EXPECT_STREQ(Buffer, "1.50");
    xvt_list_clear(mList);
    FillListSelInt(mList, Numbers, 2);
    EXPECT_EQ(GetListSelInt(mList, Buffer, sizeof Buffer), 2);
}

TEST_F(ListHelpersTest, ComboOverNameValueTable)
{
    const NameFloat Table[] = {{"klein", 0.25f}, {"gross", 2.0f}, {nullptr, 0}};
    FillListEditFloatTable(mCombo, Table, 0.5f);
    EXPECT_EQ(Title(mCombo), "0.500000");
    EXPECT_EQ(Lines(mCombo), "klein|gross|");
    FillListEditFloatTable(mCombo, Table, 2.0f);
    EXPECT_EQ(Title(mCombo), "gross");

    xvt_vobj_set_title(mCombo, "  KLEIN\t");
    EXPECT_FLOAT_EQ(GetListEditFloatByName(mCombo, Table), 0.25f);
    xvt_vobj_set_title(mCombo, " 3.75 ");
    EXPECT_FLOAT_EQ(GetListEditFloatByName(mCombo, Table), 3.75f);
}

TEST_F(ListHelpersTest, CodesShownAsTextsAndBack)
{
    // Texts 102 .. 105 stand for the codes %Y, %N, %X and %E.
    const char* Codes[] = {"%Y", "%N", "%X", "%E"};
    FillListEditPatterns(mCombo, 102, Codes, "A%NB%N");
    EXPECT_EQ(Title(mCombo), "ANeinBNein");
    EXPECT_EQ(Lines(mCombo), "Ja|Nein|jJtTyY1|<keines>|");
    char Out[64];
    GetListEditPatternText(mCombo, 102, Codes, Out, sizeof Out);
    EXPECT_STREQ(Out, "A%NB%N");
    FillListEditPatterns(mCombo, 102, Codes, "plain");
    GetListEditPatternText(mCombo, 102, Codes, Out, 4);
    EXPECT_STREQ(Out, "pla");

    FillListEditPatterns(mList, 102, Codes, "x");
    EXPECT_NE(Trace().find("xvt_vobj_get_type(win) == WC_LISTEDIT"), std::string::npos);
}

TEST_F(ListHelpersTest, TextsJoinedWithLineBreaks)
{
    SetCtlTextFromTexts(mDlg, kEditId, 102);
    EXPECT_EQ(Title(mEdit), "Ja\r\nNein\r\njJtTyY1\r\n<keines>\r\n");
    SetCtlTextFromTexts(mDlg, 99, 102);
    EXPECT_NE(Trace().find("CTL_WIN(id)"), std::string::npos);
}

} // namespace
} // namespace zlxtest
