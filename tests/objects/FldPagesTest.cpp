// Dialog controls of the kit (list boxes, check boxes, focus) and the field
// pages of dialogs over a DBF record: filling, checking, writing back and
// toggling logical fields.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/FldPages.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/OneObjFld.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "tests/tables/TablesFixture.h"

#include <cctype>
#include <memory>
#include <string>

namespace zlxtest {
namespace {

class FldPagesTest : public TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, 300, 400};
        mDlg = xvt_win_create(W_DOC, &rct, "", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
        ASSERT_NE(mDlg, NULL_WIN);
    }
    void TearDown() override
    {
        if (mDb)
            mDb->Close();
        xvt_app_destroy();
        TablesFixture::TearDown();
    }

    WINDOW Ctl(WIN_TYPE kind, int id) { return xvt_ctl_create(kind, &kRect, "", mDlg, 0, id); }

    std::string Title(int id)
    {
        char buf[256] = {};
        xvt_vobj_get_title(xvt_win_get_ctl(mDlg, id), buf, sizeof buf);
        return buf;
    }

    static constexpr RCT kRect{0, 0, 20, 100};
    WINDOW mDlg = NULL_WIN;
    std::unique_ptr<CDbObj> mDb;
};

TEST_F(FldPagesTest, ListBoxesCheckBoxesAndFocus)
{
    const WINDOW lbox = Ctl(WC_LBOX, 1011);
    ASSERT_NE(lbox, NULL_WIN);
    EXPECT_EQ(xvt_win_get_ctl(mDlg, 1011), lbox);
    EXPECT_EQ(Ctl(WC_EDIT, 1011), NULL_WIN); // id in use
    EXPECT_EQ(Ctl(W_DOC, 7), NULL_WIN);      // not a control kind
    EXPECT_EQ(Ctl(WC_EDIT, 0), NULL_WIN);

    EXPECT_EQ(xvt_list_get_sel_index(lbox), -1);
    xvt_list_add(lbox, -1, "B");
    xvt_list_add(lbox, 99, "C");
    xvt_list_set_sel(lbox, 1, true);
    // Inserting before the selected line keeps the same line selected.
    xvt_list_add(lbox, 0, "A");
    EXPECT_EQ(xvt_list_count_all(lbox), 3);
    EXPECT_EQ(xvt_list_get_sel_index(lbox), 2);
    char buf[8];
    EXPECT_STREQ(xvt_list_get_elt(lbox, 0, buf, sizeof buf), "A");
    EXPECT_EQ(xvt_list_get_elt(lbox, 3, buf, sizeof buf), nullptr);
    xvt_list_set_sel(lbox, 5, true); // outside: nothing changes
    EXPECT_EQ(xvt_list_get_sel_index(lbox), 2);
    xvt_list_set_sel(lbox, 2, false);
    EXPECT_EQ(xvt_list_get_sel_index(lbox), -1);
    xvt_list_clear(lbox);
    EXPECT_EQ(xvt_list_count_all(lbox), 0);

    const WINDOW box = Ctl(WC_CHECKBOX, 4001);
    EXPECT_FALSE(xvt_list_add(box, -1, "x")); // not a list box
    xvt_ctl_set_checked(box, true);
    EXPECT_TRUE(xvt_ctl_is_checked(box));
    xvt_scr_set_focus_vobj(box);
    EXPECT_EQ(xvt_scr_get_focus_vobj(), box);
    xvt_vobj_destroy(mDlg);
    EXPECT_FALSE(xvt_ctl_is_checked(box));
    EXPECT_EQ(xvt_scr_get_focus_vobj(), NULL_WIN);
    EXPECT_EQ(xvt_list_count_all(lbox), 0);
}

TEST_F(FldPagesTest, FillCheckAndWriteAPage)
{
    const std::string path = MakeTable("P.DBF", {{"NAME", 'C', 8, 0}, {"LEN", 'N', 4, 0}, {"OK", 'L', 1, 0}},
                                       {{"a", "12", "F"}, {"b", "7", "T"}});
    mDb = std::make_unique<CDbObj>();
    ASSERT_EQ(mDb->Open(path.c_str(), 0), 0);
    CFldRef name("NAME"), len("LEN"), ok("OK"), missing("NOPE");
    CFldRef* fields[] = {&name, &missing, &len, &ok, nullptr};
    for (int i : {0, 1, 2})
        Ctl(WC_EDIT, 1001 + i);
    Ctl(WC_CHECKBOX, 4004);
    Ctl(WC_TEXT, 2001);
    Ctl(WC_TEXT, 3003);

    FillFieldCtls(mDlg, mDb.get(), 1, fields, 1001);
    EXPECT_EQ(Title(1001), "b");
    EXPECT_EQ(Title(1002), ""); // the table lacks the field
    EXPECT_EQ(Title(1003), "7");
    EXPECT_TRUE(xvt_ctl_is_checked(xvt_win_get_ctl(mDlg, 4004)));
    OneObjFld desc;
    mDb->FillFldDesc(1, &desc);
    EXPECT_EQ(Title(2001), desc.Text);
    mDb->FillFldDesc(2, &desc);
    EXPECT_EQ(Title(3003), desc.Unit);

    // A value too wide for its field is refused: focus and selection on
    // it; the text before it is stored, the check box is not.
    xvt_vobj_set_title(xvt_win_get_ctl(mDlg, 1001), "c");
    xvt_vobj_set_title(xvt_win_get_ctl(mDlg, 1003), "123456");
    EXPECT_EQ(StoreFieldCtls(mDlg, 2, mDb.get(), 1, fields, 1001), -1);
    EXPECT_EQ(xvt_scr_get_focus_vobj(), xvt_win_get_ctl(mDlg, 1003));
    int first = 0, last = 0;
    ASSERT_TRUE(kit::GetTextSel(xvt_win_get_ctl(mDlg, 1003), &first, &last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 6);
    EXPECT_GE(mDb->Flush(), 0);
    char buf[256];
    mDb->ReadRec(1);
    EXPECT_STREQ(TrimBlanks(mDb->GetText(1, buf)), "c");
    EXPECT_EQ(mDb->GetInt(2), 7);
    EXPECT_EQ(mDb->GetBoolFld(3), 1);

    // The check box toggles through its page event; then all is written.
    xvt_vobj_set_title(xvt_win_get_ctl(mDlg, 1003), "42");
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = 4004;
    EXPECT_EQ(ToggleFieldCheck(mDlg, &ev, mDb.get(), fields, 1001), 1);
    EXPECT_FALSE(xvt_ctl_is_checked(xvt_win_get_ctl(mDlg, 4004)));
    ev.v.ctl.id = 1001;
    EXPECT_EQ(ToggleFieldCheck(mDlg, &ev, mDb.get(), fields, 1001), 0);
    EXPECT_EQ(StoreFieldCtls(mDlg, 2, mDb.get(), 1, fields, 1001), 0);
    EXPECT_GE(mDb->Flush(), 0);
    mDb->ReadRec(1);
    EXPECT_STREQ(TrimBlanks(mDb->GetText(1, buf)), "c");
    EXPECT_EQ(mDb->GetInt(2), 42);
    EXPECT_EQ(mDb->GetBoolFld(3), 0);
    mDb->ReadRec(0);
    EXPECT_EQ(mDb->GetInt(2), 12); // the other record is untouched
}

// Three text fields and a logical one: a value the check refuses in the
// second keeps the first stored, leaves the third and the check box as
// they were and shows the refused text selected; a reference the table
// lacks is a disabled label line.
TEST_F(FldPagesTest, ARefusedSecondValueStoresTheFirstOnly)
{
    const std::string path =
        MakeTable("Q.DBF", {{"A", 'C', 8, 0}, {"B", 'N', 3, 0}, {"C", 'C', 8, 0}, {"OK", 'L', 1, 0}},
                  {{"a", "1", "c", "F"}});
    mDb = std::make_unique<CDbObj>();
    ASSERT_EQ(mDb->Open(path.c_str(), 0), 0);
    CFldRef a("A"), b("B"), c("C"), ok("OK"), label("HINWEIS");
    CFldRef* items[] = {&a, &b, &c, &ok, &label, nullptr};
    for (int i : {0, 1, 2, 4})
        Ctl(WC_EDIT, 1001 + i);
    for (int i : {0, 1, 2, 4})
        Ctl(WC_TEXT, 2001 + i);
    Ctl(WC_CHECKBOX, 4004);
    FillFieldCtls(mDlg, mDb.get(), 0, items, 1001);
    EXPECT_EQ(Title(2005), "HINWEIS");
    EXPECT_FALSE(xvt_vobj_is_enabled(xvt_win_get_ctl(mDlg, 1005)));
    EXPECT_TRUE(xvt_vobj_is_visible(xvt_win_get_ctl(mDlg, 1005)));

    xvt_vobj_set_title(xvt_win_get_ctl(mDlg, 1001), "neu");
    xvt_vobj_set_title(xvt_win_get_ctl(mDlg, 1002), "12345");
    xvt_vobj_set_title(xvt_win_get_ctl(mDlg, 1003), "anders");
    xvt_ctl_set_checked(xvt_win_get_ctl(mDlg, 4004), true);
    EXPECT_EQ(StoreFieldCtls(mDlg, 0, mDb.get(), 0, items, 1001), -1);
    EXPECT_EQ(xvt_scr_get_focus_vobj(), xvt_win_get_ctl(mDlg, 1002));
    int first = 0, last = 0;
    ASSERT_TRUE(kit::GetTextSel(xvt_win_get_ctl(mDlg, 1002), &first, &last));
    EXPECT_EQ(last - first, 5);
    EXPECT_GE(mDb->Flush(), 0);
    mDb->ReadRec(0);
    char buf[256];
    EXPECT_STREQ(TrimBlanks(mDb->GetText(1, buf)), "neu");
    EXPECT_EQ(mDb->GetInt(2), 1);
    EXPECT_STREQ(TrimBlanks(mDb->GetText(3, buf)), "c");
    EXPECT_EQ(mDb->GetBoolFld(4), 0);
}

// A field is edited by its check box when its unit is the logical-type
// text (case ignored) or when the dialog has no value control for it.
TEST_F(FldPagesTest, TheLogicalUnitOrAMissingValueControlMakesACheckBox)
{
    Ctl(WC_EDIT, 1001);
    const std::string unit = GetStr1(107);
    std::string lower = unit;
    for (char& ch : lower)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    struct Case {
        int ctl;
        std::string unit;
        int logical;
    };
    for (const Case& k : {Case{1001, unit, 1}, Case{1001, lower, 1}, Case{1001, "m", 0}, Case{1002, "m", 1}})
        EXPECT_EQ(IsLogicalFieldCtl(mDlg, k.ctl, k.unit.c_str()), k.logical) << k.ctl << " " << k.unit;
}

} // namespace
} // namespace zlxtest
