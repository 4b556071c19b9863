// The dialogs of a text configuration: the delimiter and format radios of
// dialog 134 from the record and back, the column a new field of dialog
// 135 takes, and the checks of an edited field (overlapping fixed columns,
// a line beyond the record, an end before the start), and the options of a
// field edited from dialog 135. The parent list's types; the origins of a
// chosen element field that are reported; the fields that identify the
// records of a table that searches existing ones, and question 3200 on OK
// of dialog 135 when none of its fields does.
#include "tests/conflists/ImexTextFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/imex/ImexFieldChecks.h"
#include "SOURCE/imex/ImexTextRecords.h"
#include "SOURCE/tables/OneObjFld.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace imextext;

class ImexTextDlgTest : public zlxtest::ImexTextFixture {
protected:
    void SetUp() override
    {
        ImexTextFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        gApplState.IMEXAutoShowDlog = 0;
        (void)kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        if (CIMEXTEXTConfig* conf = TextConf(); conf && conf->GetWin() != NULL_WIN)
            conf->CloseDlog(SADLG_CANCEL, 0);
        for (int t = 0; TextConf() && t < TextConf()->Count(); ++t)
            if (CStructArrDlg* f = TextConf()->StructArr(t); f && f->GetWin() != NULL_WIN)
                f->CloseDlog(SADLG_CANCEL, 0);
        gApplState.IMEXAutoShowDlog = 0;
        gApplState.IMEXTimerId = -1;
        xvt_app_destroy();
        ImexTextFixture::TearDown();
    }

    static void Press(WINDOW Win, int Id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(Id);
        xvt_win_dispatch_event(Win, &ev);
    }
    static bool IsChecked(WINDOW Win, int Id) { return xvt_ctl_is_checked(xvt_win_get_ctl(Win, Id)); }
    static std::string Title(WINDOW Win, int Id)
    {
        char buf[256] = {};
        return xvt_vobj_get_title(xvt_win_get_ctl(Win, Id), buf, sizeof buf);
    }
    static void SetTitle(WINDOW Win, int Id, const std::string& text)
    {
        xvt_vobj_set_title(xvt_win_get_ctl(Win, Id), text.c_str());
    }
    static std::string Questions()
    {
        std::string all;
        for (const std::string& line : kit::TakeQuestionLog())
            all += line + "\n";
        return all;
    }
    // Opens dialog 135 of table T modeless; its window.
    WINDOW OpenTable(int T)
    {
        CIMEXTEXTConfig* conf = TextConf();
        conf->SetParent(&mList, 0);
        (void)conf->EditSubArr(T, nullptr, 1);
        return Fields(T)->GetWin();
    }
};

// The delimiter shows as its radio (152 tab, 151 blank, 150 none, 153 own
// with the text in 110); OK stores what the radios say.
TEST_F(ImexTextDlgTest, TheDelimiterShowsAsItsRadio)
{
    struct Case {
        const char* delim;
        int radio;
        const char* own;
    };
    const Case cases[] = {{"\t", 152, ""}, {";", 153, ";"}, {"", 150, ""}, {" ", 151, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        ASSERT_EQ(0, Load(Block(Config("Text", c.delim, 3), {{Table("PIPE"), {}}}), kCurrent));
        ASSERT_NE(2, mList.EditSubArr(0, nullptr, 1));
        const WINDOW win = TextConf()->GetWin();
        ASSERT_NE(NULL_WIN, win) << Trace();
        EXPECT_TRUE(IsChecked(win, c.radio));
        EXPECT_EQ(c.own, Title(win, 110));
        EXPECT_TRUE(IsChecked(win, 157));
        EXPECT_EQ(GetStr1(5103), Title(win, 75));
        EXPECT_EQ("Text", Title(win, 101));
        Press(win, 153);
        SetTitle(win, 110, "|");
        Press(win, 155);
        Press(win, SADLG_OK);
        EXPECT_EQ(NULL_WIN, TextConf()->GetWin());
        EXPECT_EQ("|", Text(NetRec(), IMEXNET_ROWDELIM_AT));
        EXPECT_EQ(1, I16(NetRec(), IMEXNET_TEXTFORMAT_AT));
    }
}

// A new field of a delimited table takes the column after the field shown
// in the edit area; the first field of a tagged table column 1.
TEST_F(ImexTextDlgTest, ANewDelimitedFieldTakesTheNextColumn)
{
    ASSERT_EQ(0, Load(Block(Config("Text", ";", 1), {{Table("PIPE", "R"), {}}}), kCurrent));
    const WINDOW win = OpenTable(0);
    ASSERT_NE(NULL_WIN, win) << Trace();
    Press(win, SADLG_NEW);
    ASSERT_EQ(1, Fields(0)->Count()) << Trace();
    EXPECT_EQ(1, I16(FieldRec(0, 0), FLD_START_AT));
    EXPECT_EQ("2", Title(win, 205));
    SetTitle(win, 205, "4");
    Press(win, SADLG_NEW);
    ASSERT_EQ(2, Fields(0)->Count()) << Trace();
    EXPECT_EQ(3, I16(FieldRec(0, 0), FLD_START_AT));
    EXPECT_EQ(4, I16(FieldRec(0, 1), FLD_START_AT));
}

// Fixed columns: a field 5-9 beside a field 8-12 of the same line asks
// text 2567, on another line it does not; a line beyond the record's lines
// (2458) and an end before the start (2457) are refused.
TEST_F(ImexTextDlgTest, EditedFixedFieldsAreChecked)
{
    auto table = Table("PIPE");
    PutI16(table, TAB_LINES_AT, 2);
    auto other = Field("DN");
    PutI16(other, FLD_START_AT, 7);
    PutI16(other, FLD_END_AT, 12);
    ASSERT_EQ(0, Load(Block(Config("Fest", "", 0), {{table, {other, Field("LAENGE")}}}), kCurrent));
    const WINDOW win = OpenTable(0);
    ASSERT_NE(NULL_WIN, win) << Trace();
    CIMEXTEXTTableFlds* fields = Fields(0);
    const std::string overlap = GetStr1(2567);
    struct Case {
        const char* what;
        const char* start;
        const char* end;
        const char* line;
        bool asks;
        int refused;
    };
    const Case cases[] = {
        {"5-9 beside 8-12 on line 1", "5", "9", "1", true, 0},
        {"5-9 on line 2", "5", "9", "2", false, 0},
        {"a line beyond the record", "5", "9", "3", false, 1},
        {"the end before the start", "9", "5", "1", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetTitle(win, 205, c.start);
        SetTitle(win, 206, c.end);
        SetTitle(win, 207, c.line);
        SetTitle(win, 204, "2");
        char message[512] = {};
        const int asked = Count(Trace(), overlap);
        EXPECT_EQ(c.refused, fields->DlogToEntry(win, 1, message) != 0 ? 1 : 0);
        EXPECT_EQ(c.asks ? asked + 1 : asked, Count(Trace(), overlap));
        if (!c.refused) {
            EXPECT_EQ(4, I16(FieldRec(0, 1), FLD_START_AT));
            EXPECT_EQ(9, I16(FieldRec(0, 1), FLD_END_AT));
        }
    }
}

// The field options button (601) of dialog 135 opens the options of the
// selected field (dialog 200, marked by its control 252) and OK stores them
// in the field's record.
TEST_F(ImexTextDlgTest, TheFieldOptionsButtonEditsTheSelectedField)
{
    ASSERT_EQ(0, Load(Block(Config("Text", ";", 1), {{Table("PIPE", "R"), {}}}), kCurrent));
    const WINDOW win = OpenTable(0);
    ASSERT_NE(NULL_WIN, win) << Trace();
    Press(win, SADLG_NEW);
    ASSERT_EQ(1, Fields(0)->Count()) << Trace();
    EXPECT_TRUE(xvt_vobj_is_enabled(xvt_win_get_ctl(win, 601)));
    bool opened = false;
    const int watcher = kit::AddEventWatcher([&opened](WINDOW dlg, const EVENT& ev) {
        if (ev.type != E_CREATE || xvt_win_get_ctl(dlg, 252) == NULL_WIN)
            return;
        opened = true;
        kit::PostToGuiThread([dlg] {
            if (!xvt_vobj_is_valid(dlg))
                return;
            xvt_vobj_set_title(xvt_win_get_ctl(dlg, 103), "2.5");
            EVENT ok = MakeEvent(E_CONTROL);
            ok.v.ctl.id = 1;
            xvt_win_dispatch_event(dlg, &ok);
        });
    });
    Press(win, 601);
    kit::RemoveEventWatcher(watcher);
    EXPECT_TRUE(opened);
    float factor = 0;
    std::memcpy(&factor, Fields(0)->FldOptions(0) + 36, sizeof factor);
    EXPECT_EQ(2.5f, factor);
}

TEST(ImexFieldChecks, OriginsThatCannotTakeValuesAreNamed)
{
    const std::pair<uint8_t, int> cases[] = {
        {0, 0},
        {FLDORIGIN_DEFS | FLDORIGIN_DBF, 0},
        {FLDORIGIN_SCENE, 0},
        {FLDORIGIN_USER, 0},
        {FLDORIGIN_XREF, 2843},
        {FLDORIGIN_DBF | FLDORIGIN_XREF, 2843},
        {FLDORIGIN_CALCXREF, 2844},
        {FLDORIGIN_PSEUDO, 2844},
    };
    for (const auto& [origin, text] : cases)
        EXPECT_EQ(text, ImexFldOriginText(origin)) << int(origin);
}

// A user answers the questions from the test's script.
class ImexSearchKeyTest : public ImexTextDlgTest {
protected:
    void SetUp() override
    {
        ImexTextDlgTest::SetUp();
        mSavedBatch = gBatchMode.exchange(0);
        mSavedUnattended = gUnattendedRun.exchange(0);
        kit::ClearScriptedAnswers();
        kit::SetUnattended(false);
    }
    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        kit::SetUnattended(true);
        gBatchMode = mSavedBatch;
        gUnattendedRun = mSavedUnattended;
        ImexTextDlgTest::TearDown();
    }
    // A tagged table searching existing records by SearchFld, with fields
    // of these names.
    int LoadSearching(const std::vector<const char*>& names, const char* searchFld, bool search = true)
    {
        auto table = Table("PIPE", "R");
        PutI16(table, TAB_OPTIONS_AT + OPT_SEARCH_AT, search ? 1 : 0);
        PutText(table, TAB_OPTIONS_AT + 2, searchFld);
        std::vector<Bytes> fields;
        for (const char* n : names)
            fields.push_back(Field(n));
        return Load(Block(Config("Text", ";", 1), {{table, fields}}), kCurrent);
    }
    int mSavedBatch = 0;
    int mSavedUnattended = 0;

    static int Asked3200()
    {
        int n = 0;
        for (const std::string& line : kit::TakeQuestionLog())
            if (line.find("ZOLVEXID, STRANGNR") != std::string::npos)
                ++n;
        return n;
    }
};

// Names that identify the records, by the element type.
TEST_F(ImexSearchKeyTest, IdentifyingFieldsDependOnTheType)
{
    using Names = std::vector<std::string>;
    EXPECT_TRUE(HasSearchKeyFld({"DN", "zolvexid"}, "", 2));
    EXPECT_TRUE(HasSearchKeyFld({"STRANGNR"}, "", 2));
    EXPECT_TRUE(HasSearchKeyFld({"NUMMER"}, "NUMMER", 2));
    EXPECT_TRUE(HasSearchKeyFld(Names{}, "!RECNO", 2));
    EXPECT_FALSE(HasSearchKeyFld({"DN"}, "NUMMER", 2));
    EXPECT_FALSE(HasSearchKeyFld({"DN", ""}, "", 2));
    // KNAM identifies nodes only; ANFNAM with ENDNAM no type that is not a
    // link.
    EXPECT_TRUE(HasSearchKeyFld({"KNAM"}, "", KNOMNGR));
    EXPECT_FALSE(HasSearchKeyFld({"KNAM"}, "", 2));
    EXPECT_FALSE(HasSearchKeyFld({"ANFNAM", "ENDNAM"}, "", 2));
}

// Without an identifying field the user confirms 3200; Cancel refuses.
// A table that does not search, or has such a field, asks nothing.
TEST_F(ImexSearchKeyTest, TheSearchCheckAsksOnlyWithoutAKeyField)
{
    ASSERT_EQ(0, LoadSearching({"DN", "LAENGE"}, ""));
    kit::PushScriptedAnswer(1);
    EXPECT_FALSE(CheckSearchKeyFlds(*Fields(0), ""));
    EXPECT_EQ(1, Asked3200());
    kit::PushScriptedAnswer(0);
    EXPECT_TRUE(CheckSearchKeyFlds(*Fields(0), ""));
    EXPECT_EQ(1, Asked3200());
    // The field being edited counts.
    EXPECT_TRUE(CheckSearchKeyFlds(*Fields(0), "ZOLVEXID"));
    EXPECT_EQ(0, Asked3200());

    ASSERT_EQ(0, LoadSearching({"DN", "NUMMER"}, "NUMMER"));
    EXPECT_TRUE(CheckSearchKeyFlds(*Fields(0), ""));
    ASSERT_EQ(0, LoadSearching({"DN"}, "!RECNO"));
    EXPECT_TRUE(CheckSearchKeyFlds(*Fields(0), ""));
    ASSERT_EQ(0, LoadSearching({"DN"}, "", false));
    EXPECT_TRUE(CheckSearchKeyFlds(*Fields(0), ""));
    EXPECT_EQ(0, Asked3200());
}

// OK of dialog 135 asks 3200; Cancel keeps the dialog open, OK closes it.
TEST_F(ImexSearchKeyTest, OkOfTheTableDialogAsksTheSearchCheck)
{
    ASSERT_EQ(0, LoadSearching({"DN"}, ""));
    CIMEXTEXTConfig* conf = TextConf();
    conf->SetParent(&mList, 0);
    (void)conf->EditSubArr(0, nullptr, 1);
    const WINDOW win = Fields(0)->GetWin();
    ASSERT_NE(NULL_WIN, win) << Trace();
    EVENT ok = MakeEvent(E_CONTROL);
    ok.v.ctl.id = SADLG_OK;
    kit::PushScriptedAnswer(1);
    xvt_win_dispatch_event(win, &ok);
    EXPECT_EQ(1, Asked3200());
    EXPECT_EQ(win, Fields(0)->GetWin());
    // OK to 3200 and to the question on the field at column 1 of line 1.
    kit::PushScriptedAnswer(0);
    kit::PushScriptedAnswer(0);
    xvt_win_dispatch_event(win, &ok);
    EXPECT_EQ(1, Asked3200());
    EXPECT_EQ(NULL_WIN, Fields(0)->GetWin());
}

// The parent list of a table offers the element types of the
// configuration's other tables, never the table's own.
TEST_F(ImexTextDlgTest, TheParentListOffersTheOtherTablesTypes)
{
    ASSERT_EQ(0, Load(Block(Config("Text", ";", 1), {{Table("NODE", "K"), {}}, {Table("PIPE", "R"), {}},
                                                     {Table("UNKNOWN", "U"), {}}}),
                      kCurrent));
    ASSERT_EQ(0, TextConf()->ResolveTableTypes());
    const int node = TextConf()->TableTyp(0);
    const int pipe = TextConf()->TableTyp(1);
    ASSERT_GT(node, 0);
    ASSERT_GT(pipe, 0);
    EXPECT_EQ(std::vector<int>{node}, Fields(1)->OtherTableTypes());
    EXPECT_EQ(std::vector<int>{pipe}, Fields(0)->OtherTableTypes());
    EXPECT_EQ((std::vector<int>{node, pipe}), Fields(2)->OtherTableTypes());
}

} // namespace
