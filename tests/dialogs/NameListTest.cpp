// Name lists and the selection and check-list dialogs: lists from text
// runs, the type-ahead filter and the tags behind filtered lines, the
// selection dialog answered by a scripted user, and the check list with
// its all-on and all-off buttons and check boxes in 15-pixel rows.
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NameList.h"
#include "SOURCE/dialogs/NameListDlog.h"
#include "platform/kit/DlgNavigate.h"
#include "platform/kit/Inject.h"
#include "tests/dialogs/ListDlgFixture.h"

#include <gtest/gtest.h>

namespace zlxtest {
namespace {

class NameListTest : public ListDlgFixture {
protected:
    void TearDown() override
    {
        SetListFilter("");
        ListDlgFixture::TearDown();
    }
    // The next selection dialog gets this done to it by its user.
    static void OnSelectDlog(std::function<void(WINDOW)> Act)
    {
        kit::PostToGuiThread([Act] { Act(SelectDlogWin()); });
    }
    static void OnCheckListDlog(std::function<void(WINDOW)> Act)
    {
        kit::PostToGuiThread([Act] { Act(CheckListDlogWin()); });
    }
};

TEST_F(NameListTest, ListsFromTextRuns)
{
    // Texts 102 .. 105 exist, 101 and 106 do not.
    std::unique_ptr<NameList> Names = NewNameListFromTexts(102, -1);
    ASSERT_TRUE(Names);
    EXPECT_EQ(*Names, (NameList{"Ja", "Nein", "jJtTyY1", "<keines>"}));
    EXPECT_EQ(NewNameListFromTexts(102, 103)->size(), 2u);
    EXPECT_EQ(NewNameListFromTexts(101, -1), nullptr);
    EXPECT_NE(Trace().find("\"Count > 0\""), std::string::npos) << Trace();
    FreeNameList(nullptr);
    EXPECT_NE(Trace().find("\"NameList\""), std::string::npos);

    const TagList Tags{'J', 'N', 'X'};
    std::string Out = "unchanged";
    TextOfTag(102, &Tags, 'N', Out);
    EXPECT_EQ(Out, "Nein");
    TextOfTag(102, nullptr, 3, Out);
    EXPECT_EQ(Out, "jJtTyY1");
    TextOfTag(102, &Tags, 'Q', Out);
    EXPECT_EQ(Out, "jJtTyY1") << "no tag matches: left as it was";
    EXPECT_EQ(FindTagIndex(&Tags, 'X'), 2);
    EXPECT_EQ(FindTagIndex(nullptr, 99), 98);
    EXPECT_EQ(FindTagIndex(nullptr, 100), -1);

    FillListFromTextsSelTag(mList, 102, -1, &Tags, 'N');
    EXPECT_EQ(Lines(mList), "Ja|Nein|jJtTyY1|<keines>|");
    EXPECT_EQ(GetListSelTag(mList, &Tags), 'N');
    FillListFromTextsSelTagDef(mList, 102, 104, 3);
    EXPECT_EQ(GetListSelTagDef(mList), 3);
}

// The filter RO over Pipe, Rohr and Pumpe shows Rohr alone, as line 0,
// and line 0 answers Rohr's tag; the filter's lines map back to the names.
TEST_F(NameListTest, FilteredLinesKeepTheirTags)
{
    NameList Names{"Pipe", "Rohr", "Pumpe"};
    const TagList Tags{10, 20, 30};
    SetListFilter("ro");
    EXPECT_EQ(ListFilter(), "RO");
    FillListSelTag(mList, Names, &Tags, 20);
    EXPECT_EQ(Lines(mList), "Rohr|");
    EXPECT_EQ(xvt_list_get_sel_index(mList), 0);
    EXPECT_EQ(GetListSelTag(mList, &Tags), 20);
    EXPECT_EQ(LastFilteredItems(), std::vector<int>{1});

    // A selection text that the filter hides selects nothing, and nothing
    // selected answers 0.
    FillListFiltered(mList, Names, "Pipe", 0);
    EXPECT_EQ(xvt_list_get_sel_index(mList), -1);
    EXPECT_EQ(GetListSelTag(mList, &Tags), 0);

    // Without filter: a tag not in the list selects the first entry, and a
    // line beyond the tags is the assertion.
    SetListFilter("  ");
    FillListSelTag(mList, Names, &Tags, 77);
    EXPECT_EQ(Lines(mList), "Pipe|Rohr|Pumpe|");
    EXPECT_EQ(xvt_list_get_sel_index(mList), 0);
    EXPECT_TRUE(LastFilteredItems().empty());
    const TagList Short{10};
    xvt_list_set_sel(mList, 2, true);
    EXPECT_EQ(GetListSelTag(mList, &Short), 0);
    EXPECT_NE(Trace().find("\"x < i\""), std::string::npos);

    // A control that is no list: reported, and nothing filled.
    FillListSelStr(mEdit, Names, "Pipe");
    EXPECT_NE(Trace().find("Control is not a Listbox"), std::string::npos);
}

TEST_F(NameListTest, SelectionDialogChoosesThroughItsFilter)
{
    NameList Names{"Pipe\tLeitung", "Rohr\tRohrleitung", "Pumpe\tAggregat"};
    TagList Tags{10, 20, 30};
    std::snprintf(gSelDlgTitle, sizeof gSelDlgTitle, "%s", "Typ");
    std::string Seen;
    OnSelectDlog([&Seen](WINDOW Win) {
        ASSERT_NE(Win, NULL_WIN);
        const WINDOW List = xvt_win_get_ctl(Win, NLDLG_LIST);
        Seen = Title(Win) + ";" + Title(xvt_win_get_ctl(Win, NLDLG_DESCRIPTION)) + ";";
        Type(Win, NLDLG_FILTER, "ro");
        Seen += Lines(List) + ";" + std::to_string(xvt_list_get_sel_index(List));
        xvt_list_set_sel(List, 0, true);
        Click(Win, NLDLG_LIST);
        Seen += ";" + Title(xvt_win_get_ctl(Win, NLDLG_DESCRIPTION));
        Click(Win, 1);
    });
    EXPECT_EQ(SelectFromNameList(Names, &Tags, 30), 20);
    EXPECT_EQ(Seen, "Typ;Aggregat;Rohr\tRohrleitung|;-1;Rohrleitung");
    EXPECT_EQ(gDlgData.Result, 1);
    EXPECT_EQ(ListFilter(), "") << "the filter is cleared when the dialog closes";
    EXPECT_EQ(SelectDlogWin(), NULL_WIN);

    // Cancel answers the initial tag with end code 2; a double click takes
    // the line like OK.
    OnSelectDlog([](WINDOW Win) {
        xvt_list_set_sel(xvt_win_get_ctl(Win, NLDLG_LIST), 0, true);
        Click(Win, 2);
    });
    EXPECT_EQ(SelectFromNameList(Names, &Tags, 30), 30);
    EXPECT_EQ(gDlgData.Result, 2);
    OnSelectDlog([](WINDOW Win) {
        xvt_list_set_sel(xvt_win_get_ctl(Win, NLDLG_LIST), 0, true);
        Click(Win, NLDLG_LIST, true);
    });
    EXPECT_EQ(SelectFromNameListDef(Names, 3), 1);

    // Without a user the dialog closes as cancelled.
    EXPECT_EQ(SelectFromNameList(Names, &Tags, 10), 10);
    EXPECT_NE(Trace().find("Dialog 506: no user answers it"), std::string::npos);
}

TEST_F(NameListTest, SortingReordersNamesAndTagsTogether)
{
    NameList Names{"beta", "Alpha", "BETA", "alpha"};
    TagList Tags{1, 2, 3, 4};
    OnSelectDlog([](WINDOW Win) {
        EXPECT_EQ(kit::ListTabStop(xvt_win_get_ctl(Win, NLDLG_LIST)), 120);
        Click(Win, 1);
    });
    EXPECT_EQ(SelectFromNameListEx(Names, &Tags, 3, 1, 120), 3);
    EXPECT_EQ(Names, (NameList{"Alpha", "alpha", "beta", "BETA"}));
    EXPECT_EQ(Tags, (TagList{2, 4, 1, 3}));
    EXPECT_EQ(ListTabStopPos(), 50) << "the tab stop holds for that dialog only";

    // With the default tags nothing can be sorted: 0, and no dialog.
    NameList Kept{"b", "a"};
    const int Dialogs = Count(Trace(), "no user answers it");
    EXPECT_EQ(SelectFromNameListEx(Kept, nullptr, 2, 1, 0), 0);
    EXPECT_EQ(Kept, (NameList{"b", "a"}));
    EXPECT_NE(Trace().find("TagList != defaultTagList"), std::string::npos);
    EXPECT_EQ(Count(Trace(), "no user answers it"), Dialogs);

    EXPECT_EQ(SelectFromTexts(101, nullptr, 5), -1);
    EXPECT_NE(Trace().find("\"pp\""), std::string::npos);
}

TEST_F(NameListTest, CheckListDialogSwitchesMarks)
{
    const NameList Names{"Knoten", "Leitung", "Pumpe"};
    std::vector<int32_t> States{1, 0, 1};
    struct Case {
        const char* What;
        std::function<void(WINDOW)> Act;
        bool Ok;
        std::vector<int32_t> Expected;
    } cases[] = {
        {"all on, OK", [](WINDOW w) { Click(w, NLDLG_ALL_ON), Click(w, 1); }, true, {1, 1, 1}},
        {"all off, Cancel", [](WINDOW w) { Click(w, NLDLG_ALL_OFF), Click(w, 2); }, false, {1, 1, 1}},
        {"all off, double click", [](WINDOW w) { Click(w, NLDLG_ALL_OFF), Click(w, NLDLG_LIST, true); }, true,
         {0, 0, 0}},
        // Row 1 spans pixels 15 .. 29; its check box the first 15 pixels.
        {"box of row 1 clicked",
         [](WINDOW w) {
             ClickRowAt(w, NLDLG_LIST, PNT{17, 5});
             ClickRowAt(w, NLDLG_LIST, PNT{40, 60}); // beside the box of row 2
             Click(w, 1);
         },
         true, {0, 1, 0}},
        {"below the last row", [](WINDOW w) { ClickRowAt(w, NLDLG_LIST, PNT{50, 5}), Click(w, 1); }, true, {0, 1, 0}},
        // The keyboard: Down selects the first line, '+' sets its mark,
        // Down and '-' clear the second's, Space switches the third's.
        {"keys",
         [](WINDOW w) {
             const WINDOW List = xvt_win_get_ctl(w, NLDLG_LIST);
             kit::FocusDlgControl(List);
             for (short key : {short(K_DOWN), short('+'), short('+'), short(K_DOWN), short('-'), short(K_DOWN),
                               short(' ')}) {
                 kit::InjectChar(List, key);
                 xvt_app_process_pending_events();
             }
             Click(w, 1);
         },
         true, {1, 0, 1}},
    };
    States = {1, 0, 1};
    for (const Case& c : cases) {
        OnCheckListDlog(c.Act);
        EXPECT_EQ(CheckListDlog(Names, States, "Auswahl"), c.Ok) << c.What;
        EXPECT_EQ(States, c.Expected) << c.What;
    }
    // The rows show the states they were given.
    OnCheckListDlog([](WINDOW w) {
        const WINDOW List = xvt_win_get_ctl(w, NLDLG_LIST);
        EXPECT_EQ(Title(w), "Auswahl");
        EXPECT_EQ(Lines(List), "Knoten|Leitung|Pumpe|");
        EXPECT_TRUE(kit::ListRowChecked(List, 0));
        EXPECT_FALSE(kit::ListRowChecked(List, 1));
        Click(w, 2);
    });
    EXPECT_FALSE(CheckListDlog(Names, States, "Auswahl"));
}

} // namespace
} // namespace zlxtest
