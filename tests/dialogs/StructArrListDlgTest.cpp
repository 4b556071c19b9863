// The list dialog of structure-array lists as editor, chooser and picker:
// the names of new and duplicated entries, the questions of Delete, New
// and a chooser's Cancel, Up and Down with their enabling, the filter,
// double clicks, the check list, nested lists with their edit dialog, the
// configuration written after nested lists were lost, and the request to
// select an entry and open its edit dialog.
#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/dialogs/StructArrDlg.h"
#include "SOURCE/views/ChildWin.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Question.h"
#include "tests/dialogs/ListDlgFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

namespace zlxtest {
namespace {

// Records: a name of 32 bytes (the four bytes behind it stand for the
// nested list), then a number.
struct NRec {
    char Name[32];
    int32_t Slot;
    int32_t Value;
};
static_assert(sizeof(NRec) == 40);

constexpr int kEditDlg = 9401;

// A plain list of named records (the usual name limit of 30).
class CNameList : public CStructArrDlg {
public:
    explicit CNameList(int OkCancel = 1, int Sorted = 0, int Nested = 0, int Checked = 0)
        : CStructArrDlg("Namen", 32, 40, Nested, Nested ? kEditDlg : 0, Sorted, 0, OkCancel, Checked)
    {
    }
    NRec& At(int No) { return *static_cast<NRec*>(Data(No)); }
    void Add(const char* Name, int32_t Value = 0)
    {
        NRec r{};
        std::snprintf(r.Name, sizeof r.Name, "%s", Name);
        r.Value = Value;
        AppendData(&r, 1);
        if (mDataIsStructArr)
            InitEntry(Count() - 1, Name);
    }
    const char* Name(int No) override { return At(No).Name; }
    void SetName(int No, const char* Name) override
    {
        if (mDataIsStructArr)
            return CStructArrDlg::SetName(No, Name);
        std::snprintf(At(No).Name, sizeof At(No).Name, "%s", Name);
    }
    int InitEntry(int No, const char* Name) override
    {
        if (mDataIsStructArr)
            return CStructArrDlg::InitEntry(No, Name);
        if (Name)
            SetName(No, Name);
        return 0;
    }
    const char* NormalizeName(const char* Name) override { return mFixedName ? mFixedName : Name; }
    std::unique_ptr<CStructArrDlg> NewListEntry(const char* Name, int) override
    {
        auto Sub = std::make_unique<CStructArrDlg>(Name, 8, 8, 0, 0, 0, 0, 1, 0);
        return Sub;
    }
    int NestedRecSize() override { return 8; }
    int IsChecked(int No) override { return At(No).Value & 1; }
    void SetChecked(int No, int State) override { At(No).Value = (At(No).Value & ~1) | (State ? 1 : 0); }
    std::string Lines()
    {
        std::string s;
        char text[256];
        for (int i = 0; i < Count(); ++i)
            s += std::string(LineText(text, i)) + "|";
        return s;
    }

    const char* mFixedName = nullptr;
};

class StructArrListDlgTest : public ListDlgFixture {
protected:
    void SetUp() override
    {
        ListDlgFixture::SetUp();
        // The element edit dialog of nested lists: OK and Cancel only.
        RegisterDlgLayout(kEditDlg, 200, 100);
        RegisterDlgControls(kEditDlg, {{WC_PUSHBUTTON, 1, RCT{10, 10, 30, 90}, "OK"},
                                       {WC_PUSHBUTTON, 2, RCT{10, 100, 30, 190}, "Abbrechen"}});
        gApplSetup.CONFIGDir = mScratch.path() / "Config";
        std::filesystem::create_directories(gApplSetup.CONFIGDir);
    }
    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        gApplState.IMEXAutoShowDlog = 0;
        gAutoTestRunning = 0;
        gApplSetup.CONFIGDir.clear();
        ListDlgFixture::TearDown();
    }
    // Opens the list modeless; its dialog.
    static WINDOW Open(CStructArrDlg& List)
    {
        List.OpenDlog(nullptr, 1);
        EXPECT_NE(List.GetWin(), NULL_WIN);
        return List.GetWin();
    }
    static bool Enabled(WINDOW Win, int Id) { return xvt_vobj_is_enabled(xvt_win_get_ctl(Win, Id)); }
    // Questions get these answers (button indices) from a user.
    void Answers(std::initializer_list<int> Buttons)
    {
        gBatchMode = 0;
        for (int b : Buttons)
            kit::PushScriptedAnswer(b);
    }
};

TEST_F(StructArrListDlgTest, NewEntriesAreNumberedFromTheStem)
{
    CNameList List;
    const WINDOW Win = Open(List);
    Click(Win, SADLG_NEW);
    EXPECT_EQ(List.Lines(), "Neu 1|");
    List.SelectLine(0);
    Click(Win, SADLG_NEW);
    EXPECT_EQ(List.Lines(), "Neu 1|Neu 2|");
    EXPECT_EQ(List.SelEntry(), 1) << "the new entry is selected";
    // Names 1 and 2 exist, even with 1 deleted and re-made as 3.
    List.SelectLine(0);
    Click(Win, SADLG_DELETE);
    Click(Win, SADLG_NEW);
    Click(Win, SADLG_NEW);
    EXPECT_EQ(List.Lines(), "Neu 2|Neu 1|Neu 3|");
    EXPECT_NE(Trace().find("\"Neu 1\" l\xf6schen?"), std::string::npos) << "Delete asks 2170";
    EXPECT_EQ(List.mChanged, 1);
    Click(Win, SADLG_OK);
    EXPECT_EQ(List.GetWin(), NULL_WIN);
}

TEST_F(StructArrListDlgTest, NewWithAnExistingNameSetsItUpAgain)
{
    CNameList List;
    List.Add("Fest", 7);
    List.Add("B", 8);
    List.mFixedName = "FEST";
    const WINDOW Win = Open(List);
    Answers({1}); // Cancel
    Click(Win, SADLG_NEW);
    EXPECT_EQ(List.At(0).Value, 7);
    EXPECT_EQ(List.Count(), 2);
    Answers({0}); // OK
    Click(Win, SADLG_NEW);
    EXPECT_EQ(List.Count(), 2);
    EXPECT_EQ(List.At(0).Value, 0) << "the existing entry is set up again";
    EXPECT_STREQ(List.At(0).Name, "FEST");
    EXPECT_NE(Trace().find("\"Fest\" existiert bereits"), std::string::npos);
}

TEST_F(StructArrListDlgTest, DuplicateNamesStayWithinTheLimit)
{
    CNameList List;
    const std::string Long29(29, 'x');
    List.Add(Long29.c_str(), 5);
    List.Add("Kurz", 6);
    List.Add(std::string(28, 'y').c_str(), 7);
    const WINDOW Win = Open(List);

    List.SelectLine(0);
    Click(Win, SADLG_DUPLICATE);
    ASSERT_EQ(List.Count(), 4);
    EXPECT_EQ(std::string(List.At(3).Name), Long29 + "_1") << "positions 29 and 30";
    EXPECT_EQ(List.At(3).Value, 5) << "a copy of the entry";
    EXPECT_EQ(List.SelEntry(), 3);
    Click(Win, SADLG_DUPLICATE);
    EXPECT_EQ(std::string(List.At(4).Name), Long29 + "_2");

    // Names of at most 28 characters get the suffix, cut to the limit.
    List.SelectLine(1);
    Click(Win, SADLG_DUPLICATE);
    EXPECT_STREQ(List.At(5).Name, "Kurz Kopie");
    List.SelectLine(2);
    Click(Win, SADLG_DUPLICATE);
    EXPECT_EQ(std::string(List.At(6).Name), std::string(28, 'y') + " K");

    // A duplicate whose name exists already is refused with 2443.
    List.SelectLine(1);
    Click(Win, SADLG_DUPLICATE);
    EXPECT_EQ(List.Count(), 7);
    EXPECT_NE(Trace().find("Der Name \"Kurz Kopie\" existiert bereits."), std::string::npos);
    Click(Win, SADLG_OK);
}

TEST_F(StructArrListDlgTest, UpAndDownFollowTheLineAndTheFilter)
{
    CNameList List;
    for (const char* n : {"Anna", "Bert", "Carl"})
        List.Add(n);
    const WINDOW Win = Open(List);
    EXPECT_EQ(List.ListSelLine(), 0);
    EXPECT_FALSE(Enabled(Win, SADLG_UP));
    EXPECT_TRUE(Enabled(Win, SADLG_DOWN));
    Click(Win, SADLG_DOWN);
    EXPECT_EQ(List.Lines(), "Bert|Anna|Carl|");
    EXPECT_EQ(List.ListSelLine(), 1);
    Click(Win, SADLG_DOWN);
    EXPECT_EQ(List.Lines(), "Bert|Carl|Anna|");
    EXPECT_FALSE(Enabled(Win, SADLG_DOWN));
    EXPECT_TRUE(Enabled(Win, SADLG_UP));
    Click(Win, SADLG_UP);
    EXPECT_EQ(List.Lines(), "Bert|Anna|Carl|");

    // A filter hides lines; moving is then disabled.
    Type(Win, SADLG_FILTER, "ar");
    EXPECT_EQ(Lines(List.ListCtl()), "Carl|");
    EXPECT_STREQ(List.mFilter, "AR");
    EXPECT_FALSE(Enabled(Win, SADLG_UP));
    EXPECT_FALSE(Enabled(Win, SADLG_DOWN));
    Type(Win, SADLG_FILTER, "");
    EXPECT_EQ(Lines(List.ListCtl()), "Bert|Anna|Carl|");
    EXPECT_TRUE(Enabled(Win, SADLG_UP) || Enabled(Win, SADLG_DOWN));
    Click(Win, SADLG_OK);

    // In a sorted list both are enabled and change nothing.
    CNameList Sorted(1, 1);
    for (const char* n : {"c", "a", "b"})
        Sorted.Add(n);
    const WINDOW SWin = Open(Sorted);
    Sorted.SelectLine(1);
    Click(SWin, SADLG_LIST);
    EXPECT_TRUE(Enabled(SWin, SADLG_UP));
    EXPECT_TRUE(Enabled(SWin, SADLG_DOWN));
    Click(SWin, SADLG_UP);
    Click(SWin, SADLG_DOWN);
    EXPECT_EQ(Sorted.Lines(), "c|a|b|");
    EXPECT_EQ(Lines(Sorted.ListCtl()), "a|b|c|");
    Click(SWin, SADLG_OK);
}

TEST_F(StructArrListDlgTest, EditorCancelRestoresWithoutAQuestion)
{
    CNameList List;
    List.Add("A");
    List.Add("B");
    const WINDOW Win = Open(List);
    Click(Win, SADLG_DELETE);
    Click(Win, SADLG_DELETE);
    EXPECT_EQ(List.Count(), 0);
    EXPECT_FALSE(Enabled(Win, SADLG_DELETE));
    Answers({});
    Click(Win, SADLG_CANCEL);
    EXPECT_EQ(List.Lines(), "A|B|");
    EXPECT_EQ(gDlgData.Result, 2);
    EXPECT_EQ(Count(Trace(), "\xc4nderungen \xfc" "bernehmen"), 0);
}

// A chooser asks 2450 on Cancel after a change: keep (2447) closes with the
// changes, Cancel stays open, discard (2797) restores.
TEST_F(StructArrListDlgTest, ChooserCancelAsksAfterAChange)
{
    struct Case {
        int Answer;
        bool StaysOpen;
        const char* Lines;
    } cases[] = {{0, false, "B|"}, {1, true, "B|"}, {2, false, "A|B|"}};
    for (const Case& c : cases) {
        CNameList List(0);
        List.Add("A");
        List.Add("B");
        const WINDOW Win = Open(List);
        Click(Win, SADLG_CANCEL);
        EXPECT_EQ(List.GetWin(), NULL_WIN) << "no change, no question";
        Open(List);
        Click(List.GetWin(), SADLG_DELETE);
        EXPECT_EQ(Title(xvt_win_get_ctl(List.GetWin(), SADLG_CANCEL)), "Schlie\xdf" "en");
        Answers({c.Answer});
        Click(List.GetWin(), SADLG_CANCEL);
        EXPECT_EQ(List.GetWin() != NULL_WIN, c.StaysOpen) << c.Answer;
        EXPECT_EQ(List.Lines(), c.Lines) << c.Answer;
        if (List.GetWin() != NULL_WIN)
            List.CloseDlog(SADLG_OK, 0);
        EXPECT_NE(Trace().find("Die Liste wurde ge\xe4ndert"), std::string::npos);
    }
}

TEST_F(StructArrListDlgTest, ChooserTakesTheLineOnOkOrDoubleClick)
{
    CNameList List(0);
    List.Add("A");
    List.Add("B");
    const WINDOW Win = Open(List);
    const WINDOW Ctl = List.ListCtl();
    // A double click below the last line does nothing.
    kit::SetListClickPoint(Ctl, PNT{200, 5});
    Click(Win, SADLG_LIST, true);
    EXPECT_EQ(List.GetWin(), Win);
    // Without a selection OK is disabled and does nothing.
    xvt_list_set_sel(Ctl, 0, false);
    Click(Win, SADLG_LIST);
    EXPECT_FALSE(Enabled(Win, SADLG_OK));
    Click(Win, SADLG_OK);
    EXPECT_EQ(List.GetWin(), Win);
    kit::SetListClickPoint(Ctl, PNT{17, 5});
    xvt_list_set_sel(Ctl, 1, true);
    Click(Win, SADLG_LIST, true);
    EXPECT_EQ(List.GetWin(), NULL_WIN);
    EXPECT_EQ(gDlgData.Result, 1);
}

TEST_F(StructArrListDlgTest, PickerHandsBackTheChosenName)
{
    CNameList List(0);
    for (const char* n : {"Anna", "Bert", "Carl"})
        List.Add(n);
    char Buffer[32] = "Bert";
    std::string Seen;
    kit::PostToGuiThread([&] {
        const WINDOW Win = List.GetWin();
        Seen = std::to_string(List.ListSelLine());
        Seen += xvt_vobj_is_visible(xvt_win_get_ctl(Win, SADLG_NEW)) ? " new shown" : " new hidden";
        List.SelectLine(2);
        Click(Win, SADLG_OK);
    });
    EXPECT_EQ(List.SelectDlog(Buffer, sizeof Buffer, nullptr), 1);
    EXPECT_STREQ(Buffer, "Carl");
    EXPECT_EQ(Seen, "1 new hidden");
    EXPECT_EQ(List.mSelectMode, 0);

    // A buffer that names no entry selects line 0; without a user the
    // picker closes as cancelled and the buffer stays.
    std::snprintf(Buffer, sizeof Buffer, "%s", "Dora");
    kit::PostToGuiThread([&] { Seen = std::to_string(List.ListSelLine()); });
    EXPECT_EQ(List.SelectDlog(Buffer, sizeof Buffer, nullptr), 2);
    EXPECT_EQ(Seen, "0");
    EXPECT_STREQ(Buffer, "Dora");
}

TEST_F(StructArrListDlgTest, CheckListRowsFollowTheirEntries)
{
    CNameList List(1, 0, 0, 1);
    List.Add("A", 0);
    List.Add("B", 1);
    const WINDOW Win = Open(List);
    const WINDOW Ctl = List.ListCtl();
    EXPECT_EQ(Ctl, xvt_win_get_ctl(Win, SADLG_CHECKLIST));
    EXPECT_FALSE(xvt_vobj_is_visible(xvt_win_get_ctl(Win, SADLG_LIST)));
    EXPECT_EQ(kit::ListRowCheck(Ctl, 1), 1);
    ClickRowAt(Win, SADLG_CHECKLIST, PNT{3, 4});
    EXPECT_EQ(List.IsChecked(0), 1);
    EXPECT_EQ(kit::ListRowCheck(Ctl, 0), 1);
    ClickRowAt(Win, SADLG_CHECKLIST, PNT{18, 60}); // beside the box
    EXPECT_EQ(List.IsChecked(1), 1);
    // The space key on the focused check list flips the selected row.
    xvt_scr_set_focus_vobj(Ctl);
    Click(Win, SADLG_CHECKLIST);
    EXPECT_EQ(CStructArrDlg::ToggleCheckByKey(' '), 1);
    EXPECT_EQ(List.IsChecked(1), 0);
    EXPECT_EQ(CStructArrDlg::ToggleCheckByKey('x'), 0);
    // A typed space reaches it through the program's keyboard hook.
    kit::InjectChar(Win, ' ');
    xvt_app_process_pending_events();
    EXPECT_EQ(List.IsChecked(1), 1);
    Click(Win, SADLG_OK);
    EXPECT_EQ(CStructArrDlg::ToggleCheckByKey(' '), 0) << "the dialog is gone";
}

class NestedListDlgTest : public StructArrListDlgTest {
protected:
    // The next element edit dialog is answered with Button.
    static void AnswerEditDialog(CNameList& List, int Button)
    {
        kit::PostToGuiThread([&List, Button] {
            for (int i = 0; i < List.Count(); ++i)
                if (CStructArrDlg* Sub = List.StructArr(i); Sub && Sub->GetWin() != NULL_WIN)
                    return Click(Sub->GetWin(), Button);
            ADD_FAILURE() << "no element edit dialog open";
        });
    }
};

TEST_F(NestedListDlgTest, NewEntriesStayOnlyWhenTheirEditDialogConfirms)
{
    CNameList List(1, 0, 1);
    List.Add("A");
    const WINDOW Win = Open(List);
    EXPECT_TRUE(xvt_vobj_is_visible(xvt_win_get_ctl(Win, SADLG_EDIT)));
    AnswerEditDialog(List, 2);
    Click(Win, SADLG_NEW);
    EXPECT_EQ(List.Lines(), "A|");
    AnswerEditDialog(List, 1);
    Click(Win, SADLG_NEW);
    EXPECT_EQ(List.Lines(), "A|Neu 1|");
    EXPECT_STREQ(List.StructArr(1)->mName, "Neu 1");
    EXPECT_EQ(List.StructArr(1)->Parent(), nullptr) << "the owner link ends with the dialog";

    // Duplicates name their nested list too.
    List.SelectLine(0);
    AnswerEditDialog(List, 1);
    Click(Win, SADLG_DUPLICATE);
    EXPECT_EQ(List.Lines(), "A|Neu 1|A Kopie|");
    EXPECT_STREQ(List.StructArr(2)->mName, "A Kopie");
    Click(Win, SADLG_OK);
}

// An import/export definition window: it works through the owner link of
// the nested list it shows.
class CImexDefWin : public CKyxChildWin {
public:
    CImexDefWin() : CKyxChildWin(0, W_DOC, 0, 0) {}
    int WinType() const override { return IMEXDEFWIN; }
};

TEST_F(NestedListDlgTest, AnOpenImexDefinitionWindowKeepsTheOwnerLink)
{
    CNameList List(1, 0, 1);
    List.Add("A");
    gSubWinMgr.AddSub(std::make_unique<CImexDefWin>())->Open();
    ASSERT_NE(gSubWinMgr.GetSub(IMEXDEFWIN), nullptr);
    const WINDOW Win = Open(List);
    AnswerEditDialog(List, 1);
    Click(Win, SADLG_NEW);
    EXPECT_EQ(List.Lines(), "A|Neu 1|");
    EXPECT_EQ(List.StructArr(1)->Parent(), &List) << "the definition window still needs the owner";
    Click(Win, SADLG_OK);
    gSubWinMgr.DeleteAll();
}

// Deleting an entry of a list with nested lists and closing with OK
// reports the lost entries and writes the configuration at once; a write
// that fails is reported and leaves the old file.
TEST_F(NestedListDlgTest, LostNestedListsWriteTheConfiguration)
{
    CNameList List(1, 0, 1);
    List.Add("A");
    List.Add("B");
    const auto Ini = gApplSetup.CONFIGDir / "ZOLVEX.INI";
    WINDOW Win = Open(List);
    Click(Win, SADLG_DELETE);
    Click(Win, SADLG_OK);
    EXPECT_NE(Trace().find("Aus der Liste \"Namen\" wurden Eintr\xe4ge gel\xf6scht"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(Ini));
    EXPECT_EQ(Trace().find("could not be written"), std::string::npos);

    // A directory in the place of the file makes the write fail.
    std::filesystem::remove(Ini);
    std::filesystem::create_directories(Ini / "sub");
    Win = Open(List);
    Click(Win, SADLG_DELETE);
    Click(Win, SADLG_OK);
    EXPECT_NE(Trace().find("Namen: the configuration could not be written"), std::string::npos);
    EXPECT_NE(Trace().find("Fehler beim Lesen oder Schreiben von " + Ini.string() + ": Namen"), std::string::npos)
        << "the failure is shown";
    EXPECT_TRUE(std::filesystem::is_directory(Ini / "sub"));

    // Cancel restores; nothing is lost, nothing written.
    std::filesystem::remove_all(Ini);
    Win = Open(List);
    ASSERT_EQ(List.Count(), 0);
    List.Add("C");
    List.CloseDlog(SADLG_OK, 0);
    Win = Open(List);
    Click(Win, SADLG_DELETE);
    Click(Win, SADLG_CANCEL);
    EXPECT_EQ(List.Lines(), "C|");
    EXPECT_FALSE(std::filesystem::exists(Ini));
}

TEST_F(NestedListDlgTest, RequestSelectsTheEntryAndOpensItsEditDialogLater)
{
    CNameList List(1, 0, 1);
    for (const char* n : {"A", "B", "C"})
        List.Add(n);
    gApplState.IMEXAutoShowDlog = 1;
    std::snprintf(gApplState.IMEXAutoDlogSelName, sizeof gApplState.IMEXAutoDlogSelName, "%s", "B");
    WINDOW Win = Open(List);
    EXPECT_EQ(gApplState.IMEXAutoShowDlog, 0);
    EXPECT_EQ(List.SelEntry(), 1);
    // The edit dialog opens after 100 ms, once; no user answers it here.
    const std::string Opened = "no user answers the element edit dialog";
    kit::AdvanceClock(99);
    EXPECT_EQ(Count(Trace(), Opened), 0);
    kit::AdvanceClock(1);
    EXPECT_EQ(Count(Trace(), Opened), 1);
    EXPECT_EQ(List.mChanged, 1);
    kit::AdvanceClock(500);
    EXPECT_EQ(Count(Trace(), Opened), 1) << "the timer ran once";
    Click(Win, SADLG_OK);

    // Under the automatic tests the request is only reset.
    gAutoTestRunning = 1;
    gApplState.IMEXAutoShowDlog = 1;
    Win = Open(List);
    EXPECT_EQ(gApplState.IMEXAutoShowDlog, 0);
    EXPECT_EQ(List.SelEntry(), 0);
    kit::AdvanceClock(200);
    EXPECT_EQ(List.mChanged, 0);
    EXPECT_EQ(Count(Trace(), Opened), 1);
    Click(Win, SADLG_OK);
}

} // namespace
} // namespace zlxtest
