// The event element: its record, the input-menu entries of the
// field-linked types, new events from the menu and for the highlighted
// object, the modal dialog 204 answered by a script, and the time stamp of
// online mode. The records written are read back with python's dbfread.
#include "tests/calcctl/EventsFixture.h"

#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/calcctl/EventInput.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/edit/InputMenus.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/editor/EdiKeys.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/shell/MenuTables.h"
#include "SOURCE/shell/OnlineMode.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Core.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <sstream>

namespace {

using zlxtest::EventSpec;
using zlxtest::EventsFixture;

// Answers every modal dialog through the test's script while it runs.
class ScriptedModal : public kit::detail::Backend {
public:
    void RunModal(kit::detail::WinObj& w) override
    {
        ++mRuns;
        if (mAnswer)
            mAnswer(w.handle);
    }
    std::function<void(WINDOW)> mAnswer;
    int mRuns = 0;
};

class EventElementTest : public EventsFixture {
protected:
    void SetUp() override
    {
        EventsFixture::SetUp();
        auto backend = std::make_unique<ScriptedModal>();
        mModal = backend.get();
        kit::detail::InstallBackend(std::move(backend));
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        gGraphxState.HiLiteObj.Mngr = 0;
        gGraphxState.HiLiteObj.ObjNo = 0;
    }
    void TearDown() override
    {
        SetOnlineMode(0);
        xvt_app_destroy();
        kit::detail::InstallBackend(std::make_unique<kit::detail::Backend>());
        gGraphxState.HiLiteObj.Mngr = 0;
        EventsFixture::TearDown();
    }

    static void Send(WINDOW win, int ctlId)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(ctlId);
        xvt_win_dispatch_event(win, &ev);
    }
    static std::string CtlTitle(WINDOW win, int id)
    {
        char text[256] = {};
        xvt_vobj_get_title(xvt_win_get_ctl(win, id), text, sizeof text);
        return text;
    }
    static void SetCtl(WINDOW win, int id, const char* text) { xvt_vobj_set_title(xvt_win_get_ctl(win, id), text); }
    // Selects the line of field name (of a node, or of type typ) in the
    // field list 103.
    void ChooseField(WINDOW win, const char* name, uint16_t typ = KNOMNGR)
    {
        const WINDOW list = xvt_win_get_ctl(win, 103);
        const int no = mTables[typ]->FldNo(name);
        for (int i = 0; i < xvt_list_count_all(list); ++i)
            if (GetFldListFldNo(list, i) == no)
                xvt_list_set_sel(list, i, true);
        Send(win, 103);
    }

    // The records of the EVENT table as python's dbfread reads them: one
    // line per record, the columns separated by "|".
    std::vector<std::string> DbfRecords()
    {
        std::string out;
        const std::string script = "import sys\nfrom dbfread import DBF\n"
                                   "for r in DBF(sys.argv[1], char_decode_errors='replace'):\n"
                                   "    print('|'.join(str(r[k]) for k in ('CLIENTID', 'CLIENTTYP', 'CLIENTNO', "
                                   "'FIELD', 'VALUE', 'TIME', 'INTERPOL')))\n";
        EXPECT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script, mPaths[EVENTMNGR]}, out), 0) << out;
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    ScriptedModal* mModal = nullptr;
};

TEST_F(EventElementTest, RecordGivesTimeAndInterpolation)
{
    Events({{"K1", "A", "06.30", "1", true}, {"K1", "A", "202606140400", "2"}, {"K1", "A", "", "3"}});
    EXPECT_EQ(Event(1)->mEventTime.mHour, 6);
    EXPECT_EQ(Event(1)->mEventTime.mMinute, 30);
    EXPECT_EQ(Event(1)->mInterpol, 1);
    EXPECT_TRUE(Event(2)->mEventTime.IsAbsolute());
    EXPECT_EQ(Event(2)->mEventTime.mHour, 4);
    EXPECT_EQ(Event(2)->mInterpol, 0);
    EXPECT_TRUE(Event(3)->mEventTime.IsZero());
    EXPECT_EQ(Event(1)->Typ(), 1047);
    EXPECT_EQ(Event(1)->EditDlgNo(0), 204);
    EXPECT_EQ(Event(1)->HitTest(nullptr), 0);
}

TEST_F(EventElementTest, InputMenuEntriesOfTheFieldLinkedTypes)
{
    std::array<MenuItemDef, MAXINPUTMENUS> table{};
    int index = 0;
    // The open network has no medium: result points (state-estimation
    // media only) are not offered, events and rules are.
    const struct {
        int type, text, hidden;
    } cases[] = {{EVENTMNGR, 20426, 0}, {RESFLDMNGR, 20465, 1}, {kRuleMngr, 20444, 0}};
    for (const auto& c : cases) {
        AddFieldLinkedInputMenu(table.data(), &index, c.type);
        const MenuItemDef& e = table[size_t(index - 1)];
        EXPECT_EQ(e.Id, c.text);
        EXPECT_EQ(e.IntHandler, &CreateFieldLinkedObj);
        EXPECT_EQ(e.Arg, c.type);
        EXPECT_EQ(e.DisablePred, &MenuDisableIfNoNetwork);
        ASSERT_NE(e.HidePred, nullptr);
        EXPECT_EQ(e.HidePred(c.type), c.hidden);
        EXPECT_EQ(table[size_t(index)].Id, MENU_ITEM_END_ID);
    }
    EXPECT_EQ(index, 3);

    // Another type, and a full table: reported, nothing added.
    AddFieldLinkedInputMenu(table.data(), &index, KNOMNGR);
    EXPECT_EQ(index, 3);
    EXPECT_NE(Trace().find("Typ == EVENTMNGR || Typ == RESFLDMNGR || Typ == RULEMNGR"), std::string::npos);
    index = 127;
    table[127].Id = 4711;
    AddFieldLinkedInputMenu(table.data(), &index, EVENTMNGR);
    EXPECT_EQ(index, 127);
    EXPECT_EQ(table[127].Id, 4711);
    EXPECT_NE(Trace().find("Index < MAXINPUTMENUS - 1"), std::string::npos);
    index = 126;
    AddFieldLinkedInputMenu(table.data(), &index, EVENTMNGR);
    EXPECT_EQ(index, 127);
    EXPECT_EQ(table[127].Id, MENU_ITEM_END_ID);
}

TEST_F(EventElementTest, NewEventFromTheMenuPointsAtTheNetworkParameters)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    Events({});
    std::string target;
    mModal->mAnswer = [&](WINDOW win) {
        target = CtlTitle(win, 101);
        Send(win, DLG_CANCEL);
    };
    CreateFieldLinkedObj(EVENTMNGR);
    EXPECT_EQ(mModal->mRuns, 1);
    EXPECT_NE(target, "");
    ASSERT_EQ(Arr(EVENTMNGR).Count(), 1);
    EXPECT_STREQ(Event(1)->mClientIDEx.Name(), "NETWORK_PARAMS");
    const std::vector<std::string> records = DbfRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].substr(0, records[0].find('|', 15)), "NETWORK_PARAMS|12");
}

// The highlighted node gets a new event; the scripted dialog answers.
TEST_F(EventElementTest, CancelledDialogLeavesNoRecordAndOkWritesTheEvent)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    Events({{"K1", "A", "06.00", "1"}});
    gGraphxState.HiLiteObj.Mngr = KNOMNGR;
    gGraphxState.HiLiteObj.ObjNo = 2;

    std::string shownTime = "?";
    mModal->mAnswer = [&](WINDOW win) {
        shownTime = CtlTitle(win, 102);
        Send(win, DLG_CANCEL);
    };
    NewEventForHighlightedObj();
    EXPECT_EQ(mModal->mRuns, 1);
    EXPECT_EQ(shownTime, ""); // outside online mode a new event has no time
    EXPECT_EQ(gEventDlgResult, DLG_CANCEL);
    EXPECT_EQ(Arr(EVENTMNGR).Count(), 1);
    EXPECT_EQ(mTables[EVENTMNGR]->RecCount(), 1);
    EXPECT_EQ(DbfRecords().size(), 1u);

    // The event editor that opened on the new event highlighted it; the
    // user highlights the node again.
    gGraphxState.HiLiteObj.Mngr = KNOMNGR;
    gGraphxState.HiLiteObj.ObjNo = 2;
    mModal->mAnswer = [&](WINDOW win) {
        EXPECT_NE(CtlTitle(win, 101).find("K2"), std::string::npos);
        ChooseField(win, "B");
        EXPECT_EQ(CtlTitle(win, 1103), "B");
        SetCtl(win, 102, "7:15");
        SetCtl(win, 104, " 12.5 ");
        Send(win, 105);
        // An invalid time keeps the dialog open.
        SetCtl(win, 102, "31:99");
        Send(win, DLG_OK);
        ASSERT_TRUE(xvt_vobj_is_valid(win));
        EXPECT_EQ(gEventDlgResult, 0);
        SetCtl(win, 102, "7:15");
        Send(win, DLG_OK);
        EXPECT_FALSE(xvt_vobj_is_valid(win));
    };
    NewEventForHighlightedObj();
    EXPECT_EQ(gEventDlgResult, DLG_OK);
    ASSERT_EQ(Arr(EVENTMNGR).Count(), 2);
    const std::vector<std::string> records = DbfRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1], "K2|1|2|B|12.5|07.15|True");
    EXPECT_EQ(Event(2)->mEventTime.mHour, 7);
    EXPECT_EQ(Event(2)->mInterpol, 1);
}

// A new event opens the event editor on its record; when the event table
// goes, its editor window goes with it.
TEST_F(EventElementTest, TheEditorOfANewEventGoesWithItsTable)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    Events({{"K1", "A", "06.00", "1"}});
    gGraphxState.HiLiteObj.Mngr = KNOMNGR;
    gGraphxState.HiLiteObj.ObjNo = 2;
    mModal->mAnswer = [&](WINDOW win) {
        ChooseField(win, "B");
        SetCtl(win, 102, "7:15");
        SetCtl(win, 104, "3");
        Send(win, DLG_OK);
    };
    NewEventForHighlightedObj();
    ASSERT_EQ(gEventDlgResult, DLG_OK);
    CEdiWin* editor = FindEdiObjWin(EVENTMNGR);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->mView->LineToRecNo(editor->mView->mCurLine), 1);

    Arr(EVENTMNGR).mDB = nullptr;
    mTables.erase(EVENTMNGR);
    EXPECT_EQ(gSubWinMgr.GetSub(EDIWIN, 1, 1), nullptr);
    EXPECT_EQ(GetCurEdiWin(), nullptr);
    RefreshEdiWinsForType(EVENTMNGR, 0);
}

TEST_F(EventElementTest, OnlineModeStampsANewEventWithTheTimeOfNow)
{
    Events({});
    SetOnlineMode(1);
    gGraphxState.HiLiteObj.Mngr = KNOMNGR;
    gGraphxState.HiLiteObj.ObjNo = 1;
    std::string stored;
    mModal->mAnswer = [&](WINDOW win) {
        CFldRef time("TIME");
        char text[256] = {};
        Event(1)->GetStr(time, text);
        stored = text;
        Send(win, DLG_CANCEL);
    };
    char before[16];
    GetNowTimeStamp(before, 0, 0);
    NewEventForHighlightedObj();
    char after[16];
    GetNowTimeStamp(after, 0, 0);
    stored.erase(stored.find_last_not_of(' ') + 1);
    ASSERT_EQ(stored.size(), 14u) << stored;
    EXPECT_LE(std::string(before), stored);
    EXPECT_GE(std::string(after), stored);
    EXPECT_EQ(mTables[EVENTMNGR]->RecCount(), 0);
    EXPECT_EQ(Arr(EVENTMNGR).Count(), 0);
}

TEST_F(EventElementTest, NoHighlightedObjectIsAnInternalError)
{
    Events({});
    NewEventForHighlightedObj();
    EXPECT_NE(Trace().find("gGraphxState.HiLiteObj.Valid()"), std::string::npos);
    EXPECT_EQ(mModal->mRuns, 0);
    EXPECT_EQ(mTables[EVENTMNGR]->RecCount(), 0);
}

// In online mode the type of a pipe valve is chosen from two texts; the
// chosen entry's value goes into the value field.
TEST_F(EventElementTest, OnlineValveTypeIsChosenFromItsTwoTexts)
{
    Table(HYSMNGR, {{"ZOLVEXID", 'C', 20, 0}, {"TYP", 'N', 2, 0}}, {{"V1", "2"}},
          {{CFldMap::kZolvexID, "ZOLVEXID"}});
    ASSERT_EQ(AddObjZOLVEXID(dynamic_cast<CGraficObjwDB*>(Arr(HYSMNGR).GetObj(1))), 0);
    EventSpec valve{"V1", "TYP", "06.00", "2"};
    valve.typ = "11";
    Events({valve});
    SetOnlineMode(1);
    mModal->mAnswer = [&](WINDOW win) {
        ChooseField(win, "TYP", HYSMNGR);
        const WINDOW list = xvt_win_get_ctl(win, 204);
        EXPECT_FALSE(xvt_vobj_is_visible(xvt_win_get_ctl(win, 104)));
        EXPECT_TRUE(xvt_vobj_is_visible(list));
        ASSERT_EQ(xvt_list_count_all(list), 2);
        char line[64] = {};
        xvt_list_get_elt(list, 1, line, sizeof line);
        EXPECT_STREQ(line, "geschlossen");
        EXPECT_EQ(xvt_list_get_sel_index(list), 1); // value 2
        xvt_list_set_sel(list, 0, true);
        Send(win, 204);
        EXPECT_EQ(CtlTitle(win, 104), "1");
        Send(win, DLG_OK);
    };
    EXPECT_EQ(Event(1)->OpenEditDlg(), DLG_OK);
    CFldRef value("VALUE");
    char text[64] = {};
    Event(1)->GetStr(value, text);
    EXPECT_STREQ(TrimBlanks(text), "1");
}

TEST_F(EventElementTest, OnlyAnEventWithAResolvedTargetIsDrawn)
{
    Events({{"K1", "A", "06.00", "1"}, {"K9", "A", "06.00", "1"}});
    gTraceLevel = 3;
    Node(1)->SetShown(1);
    EXPECT_EQ(Event(2)->DrawShape(0), -1);
    EXPECT_EQ(Trace().find("symbol 321"), std::string::npos);
    (void)Event(1)->DrawShape(0);
    EXPECT_NE(Trace().find("symbol 321"), std::string::npos);
    gTraceLevel = 0;
}

} // namespace
