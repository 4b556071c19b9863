// Field lists over a table that GDAL made: the grouped order with its
// separators and captions, default definitions by display group, the
// combo box with typed text, header lines and the extra list's entries.
#include "SOURCE/dialogs/KyxDGlst.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Menu.h"
#include "platform/kit/Window.h"
#include "tests/support/GdalTables.h"
#include "tests/tables/ElementTablesFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace zlxtest {
namespace {

class FldListTest : public ElementTablesFixture {
protected:
    void SetUp() override
    {
        ElementTablesFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, 300, 200};
        mDlg = xvt_win_create(WD_MODELESS, &rct, "dlg", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
        const RCT c{10, 10, 200, 150};
        mList = xvt_ctl_create(WC_LBOX, &c, "", mDlg, 0, 10);
        mCombo = xvt_ctl_create(WC_LISTEDIT, &c, "", mDlg, 0, 11);
        mEdit = xvt_ctl_create(WC_EDIT, &c, "", mDlg, 0, 12);
    }
    void TearDown() override
    {
        for (WINDOW w : {mList, mCombo})
            FreeListBoxData(w);
        gFldListGrouped = gFldListWithDefaults = gFldListShowNames = gFldListMarkedOnly = 0;
        gExtraFldList.Clear();
        xvt_app_destroy();
        ElementTablesFixture::TearDown();
    }
    // Nodes over a table GDAL made: KNAM "Name", GEOH "Hoehe", ZUFLUSS
    // "Zufluss" without group and DRUCK "Druck" in group 3 "Hydraulik".
    void MakeNodes()
    {
        ZLX_REQUIRE_ORACLE(kPython);
        const auto path = MakeDbfWithGdal(mScratch.path(), "KNOTEN",
                                          {"KNAM:C:10", "GEOH:N:8:2", "ZUFLUSS:N:10:3", "DRUCK:N:8:2"},
                                          {{"K1", "10.5", "1", "2"}});
        auto table = std::make_unique<CKyxDbObj>();
        auto mngr = std::make_unique<CKyxObjArr>();
        mngr->mDB = table.get();
        mNetz->mObjects[kNode] = mngr.get();
        mNodes = table.get();
        mTables.push_back(std::move(table));
        mMngrs.push_back(std::move(mngr));
        SetupAndOpen(mNodes, path.string());
        const struct {
            const char* Name;
            const char* Text;
            int Group;
        } fields[] = {{"KNAM", "Name", 0}, {"GEOH", "Hoehe", 0}, {"ZUFLUSS", "Zufluss", 0}, {"DRUCK", "Druck", 3}};
        for (const auto& f : fields) {
            OneObjFld* d = mNodes->FldDesc(mNodes->FldNo(f.Name));
            ASSERT_NE(d, nullptr) << f.Name;
            std::snprintf(d->Text, sizeof d->Text, "%s", f.Text);
            d->DispGroup = uint8_t(f.Group);
        }
        mTypes->Get(kNode)->SetGroupName(3, "Hydraulik");
    }
    static std::string Lines(WINDOW Ctl)
    {
        std::string s;
        char text[256];
        for (int i = 0; i < xvt_list_count_all(Ctl); ++i)
            s += std::string(xvt_list_get_elt(Ctl, i, text, sizeof text)) + "|";
        return s;
    }
    static std::string Title(WINDOW Ctl)
    {
        char text[256];
        return xvt_vobj_get_title(Ctl, text, sizeof text);
    }
    // The lines of the table's own columns (no calculated fields).
    std::string OwnLines(WINDOW Ctl)
    {
        std::string s;
        char text[256];
        const std::vector<FldListEntry>* list = FldListData(Ctl);
        for (int i = 0; list && i < xvt_list_count_all(Ctl); ++i)
            if ((*list)[size_t(i)].FldNo <= 4)
                s += std::string(xvt_list_get_elt(Ctl, i, text, sizeof text)) + "|";
        return s;
    }

    WINDOW mDlg = NULL_WIN;
    WINDOW mList = NULL_WIN;
    WINDOW mCombo = NULL_WIN;
    WINDOW mEdit = NULL_WIN;
};

TEST_F(FldListTest, GroupedListsPutHigherKeysFirstAndCaptionsBeforeTheirFields)
{
    MakeNodes();
    gFldListGrouped = 1;
    FillFldListFromDB(mList, mNodes, mNodes->FldNo("DRUCK"), 0, 0, nullptr);
    EXPECT_EQ(OwnLines(mList), "|Hoehe|Name|Weitere Felder|Zufluss||" " [ Hydraulik ]|Druck|") << Lines(mList);
    EXPECT_EQ(GetFldListSelFldNo(mList), mNodes->FldNo("DRUCK"));
    const std::vector<FldListEntry>& list = *FldListData(mList);
    EXPECT_EQ(list[0].SortKey, 9998);
    EXPECT_EQ(list[0].IsHeader, 1);
    // Ungrouped: only the fields, alphabetically, no header lines; and the
    // none entry first.
    gFldListGrouped = 0;
    FillFldListFromDB(mList, mNodes, 0, 1, 0, nullptr);
    EXPECT_EQ(OwnLines(mList), "<kein Feld>|Druck|Hoehe|Name|Zufluss|") << Lines(mList);
    EXPECT_EQ(GetFldListSelFldNo(mList), 0);
}

TEST_F(FldListTest, ADefaultDefinitionOfGroupTwoComesBeforeGroupOne)
{
    MakeNodes();
    mNodes->FldDesc(mNodes->FldNo("DRUCK"))->DispGroup = 1;
    CDefaultFldDefList defs(2);
    defs[0].Ref.Set("ZONE", 0);
    std::snprintf(defs[0].Text, sizeof defs[0].Text, "%s", "Zone");
    defs[0].DispGroup = 2;
    mTypes->Get(0)->SetDefaultFldDefs(defs);
    gFldListGrouped = 1;
    gFldListWithDefaults = 1;
    std::vector<FldListEntry> list;
    const int n = BuildFldList(mNodes, list, 0, 0, nullptr);
    int zone = -1;
    int sep1 = -1;
    for (int i = 0; i < n; ++i) {
        if (list[size_t(i)].Name && std::string(list[size_t(i)].Name) == "ZONE")
            zone = i;
        if (list[size_t(i)].IsHeader && list[size_t(i)].SortKey == 8)
            sep1 = i;
    }
    ASSERT_GE(zone, 0);
    EXPECT_EQ(list[size_t(zone)].SortKey, 2);
    EXPECT_EQ(list[size_t(zone)].FldNo, 0);
    EXPECT_EQ(sep1, zone + 1);
    EXPECT_EQ(list[size_t(n)].Text, nullptr) << "a zero entry follows the last line";
}

TEST_F(FldListTest, TypedTextInAComboBox)
{
    MakeNodes();
    CFldRef ref("GEOH");
    // The exact text of a field: the whole list, that line current.
    FillFldListFromDB(mCombo, mNodes, 0, 0, 0, "hoehe");
    EXPECT_EQ(OwnLines(mCombo), "Druck|Hoehe|Name|Zufluss|");
    EXPECT_EQ(Title(mCombo), "Hoehe");
    // Part of a text: only the matching fields.
    FillFldListFromDB(mCombo, mNodes, 0, 0, 0, "u");
    EXPECT_EQ(OwnLines(mCombo), "Druck|Zufluss|");

    const struct {
        const char* Typed;
        const char* Name;
        int No;
    } cases[] = {{"Zufluss", "ZUFLUSS", 3}, {"abc def", "ABCDEF", 0}, {"abcdefghijklmn", "ABCDEFGHIJ", 0}, {"  ", "", 0}};
    for (const auto& c : cases) {
        xvt_vobj_set_title(mCombo, c.Typed);
        GetFldListSel(mCombo, &ref);
        EXPECT_STREQ(ref.Name(), c.Name) << c.Typed;
        EXPECT_EQ(ref.FldNo(), c.No) << c.Typed;
    }

    // Filling for a reference with typed text keeps the text and opens the
    // drop-down while the combo box has the focus.
    CFldRef druck("DRUCK");
    xvt_scr_set_focus_vobj(mCombo);
    FillFldListSelRef(mCombo, kNode, &druck, 0, 0, "Dr");
    EXPECT_EQ(Title(mCombo), "Dr");
    EXPECT_TRUE(kit::IsDropDownShown(mCombo));
    FillFldListSelRef(mCombo, kNode, &druck, 0, 0, nullptr);
    EXPECT_EQ(Title(mCombo), "Druck");
}

TEST_F(FldListTest, HeaderLinesAndExtraEntries)
{
    MakeNodes();
    gFldListGrouped = 1;
    gExtraFldList.Add(CFldRef("SUMME"), "Summe");
    gExtraFldList.Add(CFldRef("MITTEL"), nullptr);
    FillFldListFromDB(mList, mNodes, 10001, 0, 0, nullptr);
    const int lines = xvt_list_count_all(mList);
    char text[256];
    EXPECT_STREQ(xvt_list_get_elt(mList, lines - 2, text, sizeof text), "Summe");
    EXPECT_STREQ(xvt_list_get_elt(mList, lines - 1, text, sizeof text), "MITTEL");
    EXPECT_EQ(xvt_list_get_sel_index(mList), lines - 1);

    CFldRef ref("KNAM", 1);
    GetFldListSel(mList, &ref);
    EXPECT_STREQ(ref.Name(), "MITTEL");
    EXPECT_EQ(ref.FldNo(), 10001);
    // A separator or caption chosen leaves the reference alone.
    xvt_list_set_sel(mList, 0, true);
    GetFldListSel(mList, &ref);
    EXPECT_STREQ(ref.Name(), "MITTEL");
    EXPECT_EQ(GetFldListFldNo(mList, 0), -1);
    EXPECT_EQ(GetFldListFldNo(mList, -3), -3);
    // Without a selection the reference stays too.
    xvt_list_set_sel(mList, 0, false);
    GetFldListSel(mList, &ref);
    EXPECT_EQ(ref.FldNo(), 10001);
    // A full extra list lies behind all fields and header lines.
    gExtraFldList.Clear();
    for (int i = 0; i < CExtraFldList::MAX_COUNT; ++i)
        gExtraFldList.Add(CFldRef("X"), nullptr);
    FillFldListFromDB(mList, mNodes, 10063, 1, 0, nullptr);
    EXPECT_EQ(xvt_list_count_all(mList), lines - 2 + 1 + CExtraFldList::MAX_COUNT);
    EXPECT_EQ(GetFldListSelFldNo(mList), 10063);
}

TEST_F(FldListTest, TopEntryPopupMenuAndControlChecks)
{
    MakeNodes();
    FillFldListByName(mList, mNodes, "ZUFLUSS", 0);
    EXPECT_EQ(GetFldListSelFldNo(mList), mNodes->FldNo("ZUFLUSS"));
    FillFldListByName(mList, mNodes, "NIRGENDS", 0);
    EXPECT_EQ(xvt_list_get_sel_index(mList), -1);

    EXPECT_EQ(InsertFldListTopEntry(mList, 0, "(alle)", "ALLE", ""), 0);
    char text[256];
    EXPECT_STREQ(xvt_list_get_elt(mList, 0, text, sizeof text), "(alle)");
    EXPECT_EQ(xvt_list_get_sel_index(mList), 0);
    EXPECT_EQ(GetFldListFldNo(mList, 0), 0);
    EXPECT_EQ(InsertFldListTopEntry(mList, 1, "x", "X", ""), -1);

    gExtraFldList.Add(CFldRef("SUMME"), "Summe");
    MENU_ITEM* menu = NewFldPopupMenu(mNodes, "GEOH > [FLD:GEOH] + 1", 0);
    ASSERT_NE(menu, nullptr);
    const MENU_ITEM* geoh = kit::FindMenuItemIn(menu, 500 + mNodes->FldNo("GEOH"));
    ASSERT_NE(geoh, nullptr);
    EXPECT_STREQ(geoh->text, "Hoehe (GEOH)");
    EXPECT_TRUE(geoh->flags & MENU_FLAG_CHECKED);
    const MENU_ITEM* summe = kit::FindMenuItemIn(menu, 10500);
    ASSERT_NE(summe, nullptr);
    EXPECT_STREQ(summe->text, "Summe (SUMME)");
    xvt_res_free_menu_tree(menu);
    EXPECT_EQ(gFldListShowNames, 0);

    // Controls that are no lists are refused.
    FillFldListFromDB(mEdit, mNodes, 0, 0, 0, nullptr);
    FillFldListFromDB(NULL_WIN, mNodes, 0, 0, 0, nullptr);
    EXPECT_NE(Trace().find("\"Control is not a Listbox\""), std::string::npos);
    EXPECT_NE(Trace().find("\"Listbox does not exist\""), std::string::npos);
}

} // namespace
} // namespace zlxtest
