// The list-and-edit dialog: the first entry shown without storing, a
// refused value that keeps the user on its line and blocks New, Duplicate,
// moving and OK, edits stored into the entry and its line at once,
// deleting the edited line, the filter's disabled buttons, Cancel, and the
// owner's name checks of a nested list on OK.
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/dialogs/StructListAndEditDlg.h"
#include "tests/dialogs/ListDlgFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace zlxtest {
namespace {

constexpr int kEditDlg = 9411;
constexpr int kValueCtl = 1001;

// Records: a name of 32 bytes and a number.
struct VRec {
    char Name[32];
    int32_t Value;
};
static_assert(sizeof(VRec) == 36);

// A list whose edit area is one number; a value that is no number, or one
// above 1000, is refused (the latter without a text of its own).
class CValueList : public CStructListAndEditDlg {
public:
    CValueList() : CStructListAndEditDlg("Werte", 32, 36, 0, kEditDlg, 0, 0, 1) {}
    VRec& At(int No) { return *static_cast<VRec*>(Data(No)); }
    void Add(const char* Name, int32_t Value)
    {
        VRec r{};
        std::snprintf(r.Name, sizeof r.Name, "%s", Name);
        r.Value = Value;
        AppendData(&r, 1);
    }
    const char* Name(int No) override { return At(No).Name; }
    char* LineText(char* Buffer, int No) override
    {
        std::snprintf(Buffer, 256, "%s=%d", At(No).Name, At(No).Value);
        return Buffer;
    }
    int DlogToEntry(WINDOW Win, int No, char* Message) override
    {
        char Text[64] = {};
        xvt_vobj_get_title(xvt_win_get_ctl(Win, kValueCtl), Text, sizeof Text);
        char* End = nullptr;
        const long Value = std::strtol(Text, &End, 10);
        if (End == Text || *End != '\0' || Value > 1000) {
            if (Message)
                std::snprintf(Message, 256, "%s", Value > 1000 ? " . " : "Keine Zahl");
            return 1;
        }
        At(No).Value = int32_t(Value);
        ++mStores;
        return 0;
    }
    int EntryToDlog(WINDOW Win, int No) override
    {
        xvt_vobj_set_title(xvt_win_get_ctl(Win, kValueCtl), std::to_string(At(No).Value).c_str());
        ++mShows;
        return 0;
    }
    std::string Values()
    {
        std::string s;
        char Text[256];
        for (int i = 0; i < Count(); ++i)
            s += std::string(LineText(Text, i)) + "|";
        return s;
    }

    int mStores = 0;
    int mShows = 0;
};

// A two-level list whose entries must have unique names; each entry's
// nested list is a CValueList edited in the same dialog.
class COwnerList : public CStructArrDlg {
public:
    COwnerList() : CStructArrDlg("Netze", 32, 40, 1, kEditDlg, 0, 1, 1, 0) {}
    std::unique_ptr<CStructArrDlg> NewListEntry(const char*, int) override { return std::make_unique<CValueList>(); }
    int NestedRecSize() override { return 36; }
};

class StructListAndEditDlgTest : public ListDlgFixture {
protected:
    void SetUp() override
    {
        ListDlgFixture::SetUp();
        std::vector<DlgCtlDef> Controls;
        int y = 10;
        for (int Id : {SADLG_OK, SADLG_CANCEL, SADLG_DELETE, SADLG_NEW, SADLG_EDIT, SADLG_UP, SADLG_DOWN,
                       SADLG_DUPLICATE})
            Controls.push_back({WC_PUSHBUTTON, Id, RCT{short(y), 210, short(y + 20), 290}, "B"}), y += 22;
        Controls.push_back({WC_LBOX, SADLG_LIST, RCT{10, 10, 180, 200}, ""});
        Controls.push_back({WC_EDIT, SADLG_FILTER, RCT{190, 10, 210, 200}, ""});
        Controls.push_back({WC_EDIT, kValueCtl, RCT{220, 10, 240, 200}, ""});
        RegisterDlgLayout(kEditDlg, 300, 260);
        RegisterDlgControls(kEditDlg, Controls);
    }
    // A list with entries A=1, B=2, C=3 and its dialog opened modeless.
    WINDOW Open(CValueList& List)
    {
        List.Add("A", 1);
        List.Add("B", 2);
        List.Add("C", 3);
        List.RunEditDlog(nullptr, 1);
        EXPECT_NE(List.GetWin(), NULL_WIN);
        return List.GetWin();
    }
    static bool Enabled(WINDOW Win, int Id) { return xvt_vobj_is_enabled(xvt_win_get_ctl(Win, Id)); }
    static std::string Value(WINDOW Win) { return Title(xvt_win_get_ctl(Win, kValueCtl)); }
    // Puts Text into the value control without telling the dialog, as a
    // user who has typed and not yet left the field.
    static void Put(WINDOW Win, const char* Text) { xvt_vobj_set_title(xvt_win_get_ctl(Win, kValueCtl), Text); }
    static void ClickLine(CValueList& List, int Line)
    {
        List.SelectLine(Line);
        Click(List.GetWin(), SADLG_LIST);
    }
};

TEST_F(StructListAndEditDlgTest, OpeningShowsTheFirstEntryWithoutStoring)
{
    CValueList List;
    const WINDOW Win = Open(List);
    EXPECT_EQ(Value(Win), "1");
    EXPECT_EQ(List.mStores, 0);
    EXPECT_EQ(List.mShows, 1);
    EXPECT_EQ(List.ListSelLine(), 0);
    EXPECT_EQ(List.mLastSelLine, 0);
    EXPECT_EQ(List.mSelLine, 0);
    EXPECT_NE(Trace().find("ep->type = E_CREATE"), std::string::npos) << Trace();
    EXPECT_FALSE(Enabled(Win, SADLG_UP));
    for (int Id : {SADLG_DOWN, SADLG_NEW, SADLG_DELETE, SADLG_DUPLICATE, SADLG_EDIT})
        EXPECT_TRUE(Enabled(Win, Id)) << Id;

    // Moving to another line stores the shown one and shows the new one.
    Put(Win, "11");
    ClickLine(List, 2);
    EXPECT_EQ(List.Values(), "A=11|B=2|C=3|");
    EXPECT_EQ(Lines(List.ListCtl()), "A=11|B=2|C=3|");
    EXPECT_EQ(Value(Win), "3");
    EXPECT_FALSE(Enabled(Win, SADLG_DOWN));
    EXPECT_TRUE(Enabled(Win, SADLG_UP));
    Click(Win, SADLG_OK);
    EXPECT_EQ(List.GetWin(), NULL_WIN);
}

TEST_F(StructListAndEditDlgTest, RefusedValueKeepsTheUserOnItsLine)
{
    CValueList List;
    const WINDOW Win = Open(List);
    Put(Win, "x1");
    ClickLine(List, 1);
    EXPECT_EQ(List.ListSelLine(), 0);
    EXPECT_EQ(List.mSelLine, 0);
    EXPECT_EQ(List.mLastSelLine, 0);
    EXPECT_EQ(Value(Win), "x1") << "the typed text stays to be corrected";
    EXPECT_NE(Trace().find("Keine Zahl"), std::string::npos);
    EXPECT_EQ(List.Values(), "A=1|B=2|C=3|");

    // A refusal without a text of its own shows 2444.
    Put(Win, "5000");
    ClickLine(List, 1);
    EXPECT_NE(Trace().find("Der Eintrag enth\xe4lt einen ung\xfcltigen Wert."), std::string::npos);
    EXPECT_EQ(List.ListSelLine(), 0);

    // New, Duplicate, Down and OK are refused as well.
    for (int Id : {SADLG_NEW, SADLG_DUPLICATE, SADLG_DOWN, SADLG_OK}) {
        Click(Win, Id);
        EXPECT_EQ(List.Values(), "A=1|B=2|C=3|") << Id;
        ASSERT_EQ(List.GetWin(), Win) << Id;
    }

    // Corrected, the value goes into its entry and the line moves on.
    Put(Win, "8");
    ClickLine(List, 1);
    EXPECT_EQ(List.Values(), "A=8|B=2|C=3|");
    EXPECT_EQ(List.ListSelLine(), 1);
    EXPECT_EQ(Value(Win), "2");
    Click(Win, SADLG_OK);
}

TEST_F(StructListAndEditDlgTest, EditsReachTheEntryAndItsLineAtOnceAndCancelUndoesThem)
{
    CValueList List;
    const WINDOW Win = Open(List);
    Type(Win, kValueCtl, "42");
    EXPECT_EQ(List.Values(), "A=42|B=2|C=3|");
    EXPECT_EQ(Lines(List.ListCtl()), "A=42|B=2|C=3|");
    // An invalid text is not taken by the control event, only refused
    // when the line is left.
    Type(Win, kValueCtl, "4x");
    EXPECT_EQ(List.Values(), "A=42|B=2|C=3|");
    Type(Win, kValueCtl, "43");
    Click(Win, SADLG_CANCEL);
    EXPECT_EQ(List.GetWin(), NULL_WIN);
    EXPECT_EQ(List.Values(), "A=1|B=2|C=3|");
}

TEST_F(StructListAndEditDlgTest, DeletingTheEditedLineStoresItNowhere)
{
    CValueList List;
    const WINDOW Win = Open(List);
    Put(Win, "99");
    Click(Win, SADLG_DELETE);
    EXPECT_EQ(List.Values(), "B=2|C=3|") << "the typed 99 went nowhere";
    EXPECT_EQ(List.ListSelLine(), 0);
    EXPECT_EQ(Value(Win), "2");
    Click(Win, SADLG_OK);
    EXPECT_EQ(List.Values(), "B=2|C=3|");
}

TEST_F(StructListAndEditDlgTest, NewAndDuplicateStoreFirstThenShowTheirEntry)
{
    CValueList List;
    const WINDOW Win = Open(List);
    Put(Win, "7");
    Click(Win, SADLG_DUPLICATE);
    EXPECT_EQ(List.Values(), "A=7|A=7|B=2|C=3|") << "the copy stands behind its source";
    EXPECT_EQ(List.ListSelLine(), 1);
    EXPECT_EQ(List.mSelLine, 1);
    EXPECT_EQ(List.mLastSelLine, 1);

    Put(Win, "9");
    Click(Win, SADLG_NEW);
    EXPECT_EQ(List.Values(), "A=7|A=9|B=2|C=3|=0|");
    EXPECT_EQ(List.ListSelLine(), 4);
    EXPECT_EQ(Value(Win), "0");
    Click(Win, SADLG_UP);
    EXPECT_EQ(List.Values(), "A=7|A=9|B=2|=0|C=3|");
    EXPECT_EQ(List.ListSelLine(), 3);
    Click(Win, SADLG_OK);
}

TEST_F(StructListAndEditDlgTest, FilterDisablesEveryButtonThatChangesTheList)
{
    CValueList List;
    const WINDOW Win = Open(List);
    Type(Win, SADLG_FILTER, "b");
    EXPECT_STREQ(List.mFilter, "B");
    EXPECT_EQ(Lines(List.ListCtl()), "B=2|");
    EXPECT_EQ(Value(Win), "2") << "the remaining line's entry is shown";
    for (int Id : {SADLG_NEW, SADLG_DUPLICATE, SADLG_DELETE, SADLG_EDIT, SADLG_UP, SADLG_DOWN})
        EXPECT_FALSE(Enabled(Win, Id)) << Id;
    Type(Win, kValueCtl, "20");
    EXPECT_EQ(List.Values(), "A=1|B=20|C=3|");

    // Blanks, dots and tabs hide every line but count as no filter for New.
    Type(Win, SADLG_FILTER, " .\t");
    EXPECT_EQ(Lines(List.ListCtl()), "");
    EXPECT_TRUE(Enabled(Win, SADLG_NEW));
    EXPECT_FALSE(Enabled(Win, SADLG_DELETE));
    Type(Win, SADLG_FILTER, "");
    EXPECT_EQ(Lines(List.ListCtl()), "A=1|B=20|C=3|");
    EXPECT_EQ(Value(Win), "1");
    for (int Id : {SADLG_NEW, SADLG_DUPLICATE, SADLG_DELETE, SADLG_EDIT, SADLG_DOWN})
        EXPECT_TRUE(Enabled(Win, Id)) << Id;
    Click(Win, SADLG_OK);
}

TEST_F(StructListAndEditDlgTest, OkChecksTheOwnersUniqueNames)
{
    COwnerList Owner;
    ASSERT_EQ(Owner.NewEntry("Netz A", 0), 0);
    ASSERT_EQ(Owner.NewEntry("Netz B", 0), 0);
    Owner.EditSubArr(1, nullptr, 1);
    auto* Sub = static_cast<CValueList*>(Owner.StructArr(1));
    ASSERT_NE(Sub, nullptr);
    const WINDOW Win = Sub->GetWin();
    ASSERT_NE(Win, NULL_WIN);

    Owner.SetName(1, "netz a");
    Click(Win, SADLG_OK);
    EXPECT_EQ(Sub->GetWin(), Win);
    EXPECT_NE(Trace().find("Der Name \"netz a\" existiert bereits."), std::string::npos);

    Owner.SetName(1, "");
    Click(Win, SADLG_OK);
    EXPECT_EQ(Sub->GetWin(), Win);
    EXPECT_NE(Trace().find("Der Eintrag braucht einen Namen."), std::string::npos);

    Owner.SetName(1, "Netz C");
    Click(Win, SADLG_OK);
    EXPECT_EQ(Sub->GetWin(), NULL_WIN);
}

} // namespace
} // namespace zlxtest
