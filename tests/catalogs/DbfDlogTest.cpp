// The catalogue dialog, headless, over tables written by python3-dbf: the
// table is byte for byte as at opening after Cancel, marked records are
// packed away on OK (read back by python3-dbfread), selection mode answers
// the key and removes nothing, copies carry " copy" and the next free ID,
// the record dialog stores a decimal comma as a point and stamps the
// change, the filter waits 300 ms after the last keystroke on the test
// clock, the buttons follow the selection, a table without backup is only
// shown, the chart draws the selected record, and the definitions find
// keys and propose entries through their kept dialog.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/DbfDlog.h"
#include "SOURCE/catalogs/PipeTypeCount.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/charts/CoreChart.h"
#include "SOURCE/conflists/UserList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EditListProposals.h"
#include "SOURCE/tables/Dbf.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "platform/os/InstanceChannel.h"
#include "platform/os/Process.h"
#include "tests/base/BaseFixture.h"
#include "tests/elements/ElementsFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Transformer types (record order, record dialog 178 with fields 1, 3, 4,
// 5, 6, 9, 12, 13, 14): key, a text, the rating SR and the stamp columns.
constexpr const char* kTrafoFields = "NAME C(12); NOTE C(10); SR N(8,2); UOS N(6,1); UUS N(6,1); UK N(5,2); "
                                     "X7 C(1); X8 C(1); PVK N(6,1); X10 C(1); X11 C(1); KERN C(4); SG C(4); "
                                     "X14 C(2); LASTMODI N(8,0); USERNAME C(20)";

std::string Trafo(const std::string& name, double sr)
{
    return "('" + name + "', 'n', " + std::to_string(sr) + ", 10, 0.4, 4, '', '', 1, '', '', 'Dy', 'x', '', 0, '')";
}

std::string FileBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Press(WINDOW win, int id, bool dbl = false)
{
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = short(id);
    ev.v.ctl.ci.v.lbox.dbl_click = dbl ? 1 : 0;
    xvt_win_dispatch_event(win, &ev);
}

WINDOW Ctl(WINDOW win, int id)
{
    return xvt_win_get_ctl(win, id);
}

std::string Title(WINDOW win, int id)
{
    char text[800] = {};
    return xvt_vobj_get_title(Ctl(win, id), text, sizeof text);
}

class DbfDlogTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mSavedMaster = gApplSetup.MASTERDir;
        mSavedTemp = gApplSetup.TEMPDir;
        gApplSetup.MASTERDir = mScratch.path() / "Master";
        gApplSetup.TEMPDir = mScratch.path() / "tmp";
        fs::create_directories(gApplSetup.MASTERDir);
        fs::create_directories(gApplSetup.TEMPDir);
        BuildTypeTableList();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        gDlgData.StrBuff = nullptr;
        std::snprintf(gCurUserName, sizeof gCurUserName, "%s", "Pr\xfc" "fer");
    }
    void TearDown() override
    {
        gDlgData.StrBuff = nullptr;
        kit::ClearScriptedAnswers();
        xvt_app_destroy();
        DeleteTypeTableList();
        gCurUserName[0] = '\0';
        gApplSetup.MASTERDir = mSavedMaster;
        gApplSetup.TEMPDir = mSavedTemp;
        BaseFixture::TearDown();
    }
    fs::path Master(const char* name) const { return gApplSetup.MASTERDir / name; }
    void Write(const char* name, const std::string& fields, const std::vector<std::string>& rows)
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        zlxtest::WriteDbfTables(gApplSetup.MASTERDir, {{name, fields, rows}});
    }
    // The dialog of catalogue Index runs; Script acts in the open list
    // dialog (then it ends as by Cancel unless the script closed it).
    int Run(CDbfDlog& dlg, std::function<void(WINDOW)> script)
    {
        kit::PostToGuiThread([script] {
            const WINDOW win = CurDbfListDlg();
            ASSERT_NE(NULL_WIN, win);
            script(win);
        });
        return dlg.Run();
    }
    std::vector<std::string> Column(const char* name, const char* column)
    {
        const char* script = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1], encoding='cp1252'):
    print(repr(r[sys.argv[2]]))
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, Master(name).string(), column}, out))
            << out;
        std::vector<std::string> values;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            values.push_back(line);
        return values;
    }
    // Records in the file and among them those marked deleted.
    std::string RecordCounts(const char* name)
    {
        const char* script = R"(
import sys
from dbfread import DBF
t = DBF(sys.argv[1], load=True)
print(len(t.records) + len(t.deleted), len(t.deleted))
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, Master(name).string()}, out)) << out;
        return out;
    }
    static std::vector<std::string> Lines(WINDOW dlg, int id = 10)
    {
        std::vector<std::string> lines;
        char text[256];
        for (int i = 0; i < xvt_list_count_all(Ctl(dlg, id)); ++i)
            lines.emplace_back(xvt_list_get_elt(Ctl(dlg, id), i, text, sizeof text));
        return lines;
    }

    fs::path mSavedMaster;
    fs::path mSavedTemp;
};

// The count of entries follows a copy and a delete.
TEST_F(DbfDlogTest, TheCountOfEntriesFollowsCopyAndDelete)
{
    Write("Trafos.DBF", kTrafoFields, {Trafo("T1", 100), Trafo("T2", 250), Trafo("T3", 400)});
    ASSERT_FALSE(HasFatalFailure());
    CDbfDlog dlg(6, 0);
    std::vector<std::string> counts;
    EXPECT_EQ(0, Run(dlg, [&](WINDOW win) {
                  counts.push_back(Title(win, 97));
                  xvt_list_set_sel(Ctl(win, 10), 0, true);
                  Press(win, 8); // Copy
                  counts.push_back(Title(win, 97));
                  xvt_list_set_sel(Ctl(win, 10), 0, true);
                  Press(win, 13); // Delete
                  counts.push_back(Title(win, 97));
                  Press(win, 2);
              }));
    char text[300];
    std::vector<std::string> expected;
    for (const int n : {3, 4, 4}) {
        std::snprintf(text, sizeof text, GetStr1(1645), n);
        expected.emplace_back(text);
    }
    EXPECT_EQ(expected, counts) << "a deleted entry stays listed, marked";
}

TEST_F(DbfDlogTest, CancelPutsTheTableBackByteForByte)
{
    Write("Trafos.DBF", kTrafoFields, {Trafo("T1", 100), Trafo("T2", 250), Trafo("T3", 400)});
    ASSERT_FALSE(HasFatalFailure());
    const std::string before = FileBytes(Master("Trafos.DBF"));
    CDbfDlog dlg(6, 0);
    std::vector<std::string> lines;
    EXPECT_EQ(0, Run(dlg, [&](WINDOW win) {
                  const WINDOW list = Ctl(win, 10);
                  Press(win, 11); // New: its record dialog ends unanswered
                  xvt_list_set_sel(list, 0, true);
                  Press(win, 8);  // Copy
                  xvt_list_set_sel(list, 1, true);
                  Press(win, 7);  // Down
                  Press(win, 6);  // Up
                  xvt_list_set_sel(list, 0, true);
                  Press(win, 13); // Delete
                  lines = Lines(win);
                  Press(win, 2);
              }));
    ASSERT_EQ(5u, lines.size());
    EXPECT_EQ("*T1", lines[0]);
    EXPECT_EQ("T1 copy", lines[4]);
    EXPECT_EQ(2, gDlgData.Result);
    EXPECT_EQ(before, FileBytes(Master("Trafos.DBF")));
    EXPECT_FALSE(fs::exists(gApplSetup.TEMPDir / DBFDLG_BACKUP));
}

TEST_F(DbfDlogTest, OkPacksTheMarkedRecordsAndKeepsTheBackup)
{
    Write("Trafos.DBF", kTrafoFields, {Trafo("T1", 100), Trafo("T2", 250), Trafo("T3", 400)});
    ASSERT_FALSE(HasFatalFailure());
    const std::string before = FileBytes(Master("Trafos.DBF"));
    CDbfDlog dlg(6, 0);
    EXPECT_EQ(0, Run(dlg, [&](WINDOW win) {
                  xvt_list_set_sel(Ctl(win, 10), 1, true);
                  Press(win, 13);
                  EXPECT_EQ("*T2", Lines(win)[1]);
                  EXPECT_EQ(GetStr1(767), Title(win, 13).replace(Title(win, 13).find('~'), 1, "&"));
                  Press(win, 1);
              }));
    EXPECT_EQ(1, gDlgData.Result);
    EXPECT_EQ((std::vector<std::string>{"'T1'", "'T3'"}), Column("Trafos.DBF", "NAME"));
    EXPECT_EQ(before, FileBytes(gApplSetup.TEMPDir / DBFDLG_BACKUP)) << "the backup stays after OK";
}

TEST_F(DbfDlogTest, SelectionModeAnswersTheKeyAndRemovesNothing)
{
    Write("Trafos.DBF", kTrafoFields, {Trafo("T1", 100), Trafo("T2", 250)});
    ASSERT_FALSE(HasFatalFailure());
    char buffer[256] = "t2";
    gDlgData.StrBuff = buffer;
    CDbfDlog dlg(6, DBFDLG_EMPTYLINE);
    EXPECT_EQ(0, Run(dlg, [&](WINDOW win) {
                  EXPECT_EQ(2, xvt_list_get_sel_index(Ctl(win, 10))) << "the key preselected after the empty line";
                  Press(win, 13);
                  Press(win, 1);
              }));
    EXPECT_STREQ("T2", buffer);
    EXPECT_EQ(1, gDlgData.SelRec);
    EXPECT_EQ("2 1\n", RecordCounts("Trafos.DBF")) << "nothing packed, the mark stays";

    CDbfDlog again(6, DBFDLG_EMPTYLINE);
    EXPECT_EQ(0, Run(again, [&](WINDOW win) {
                  xvt_list_set_sel(Ctl(win, 10), 0, true);
                  Press(win, 10, true); // a double-click is OK in selection mode
              }));
    EXPECT_STREQ("", buffer) << "the empty-choice line answers an empty key";
    EXPECT_EQ(1, gDlgData.Result);
}

// Streets have a key field (1, the ID) besides their name (3): the copy
// gets the larger of the record count and the highest ID + 1.
TEST_F(DbfDlogTest, CopiesGetTheNameWithCopyAndTheNextFreeID)
{
    struct Case {
        int Records;
        const char* NewID;
    };
    for (const Case c : {Case{6, "10"}, Case{13, "13"}}) {
        std::vector<std::string> rows = {"('3', '', 'Ahornweg')", "('9', '', 'Birkenweg')"};
        while (int(rows.size()) < c.Records - 1)
            rows.push_back("('x', '', 'Gasse " + std::to_string(rows.size()) + "')");
        Write("STRASSEN.DBF", "ID C(8); X2 C(2); NAME C(30)", rows);
        ASSERT_FALSE(HasFatalFailure());
        CDbfDlog dlg(9, 0);
        EXPECT_EQ(0, Run(dlg, [&](WINDOW win) {
                      xvt_list_set_sel(Ctl(win, 10), 0, true); // Ahornweg, sorted first
                      Press(win, 8);
                      Press(win, 1);
                  }));
        const std::vector<std::string> names = Column("STRASSEN.DBF", "NAME");
        const std::vector<std::string> ids = Column("STRASSEN.DBF", "ID");
        ASSERT_EQ(size_t(c.Records), names.size());
        EXPECT_EQ("'Ahornweg copy'", names.back());
        EXPECT_EQ(std::string("'") + c.NewID + "'", ids.back()) << c.Records;
    }
}

// A decimal comma is stored as a point, the change is stamped; the close
// box leaves the record as it was.
TEST_F(DbfDlogTest, RecordDialogStoresCommaAsPointAndStampsTheChange)
{
    Write("Trafos.DBF", kTrafoFields, {Trafo("T1", 100), Trafo("T2", 250)});
    ASSERT_FALSE(HasFatalFailure());
    CDbfDlog dlg(6, 0);
    EXPECT_EQ(0, Run(dlg, [&](WINDOW win) {
                  kit::PostToGuiThread([] {
                      const WINDOW rec = CurDbfEditDlg();
                      ASSERT_NE(NULL_WIN, rec);
                      EXPECT_EQ("250.00", Title(rec, 103));
                      xvt_vobj_set_title(Ctl(rec, 103), "630,5");
                      Press(rec, 1);
                  });
                  xvt_list_set_sel(Ctl(win, 10), 1, true);
                  Press(win, 15);
                  kit::PostToGuiThread([] {
                      const WINDOW rec = CurDbfEditDlg();
                      ASSERT_NE(NULL_WIN, rec);
                      xvt_vobj_set_title(Ctl(rec, 103), "999");
                      xvt_win_dispatch_event(rec, [] { static EVENT e = MakeEvent(E_CLOSE); return &e; }());
                  });
                  xvt_list_set_sel(Ctl(win, 10), 0, true);
                  Press(win, 15);
                  Press(win, 1);
              }));
    EXPECT_EQ((std::vector<std::string>{"100.0", "630.5"}), Column("Trafos.DBF", "SR"));
    EXPECT_EQ((std::vector<std::string>{"0", std::to_string(dbftoday())}), Column("Trafos.DBF", "LASTMODI"));
    EXPECT_EQ((std::vector<std::string>{"''", "'Pr\xc3\xbc" "fer'"}), Column("Trafos.DBF", "USERNAME"))
        << "the user's name as python3-dbfread decodes it (UTF-8 here)";
}

// A new street in the sorted street catalogue: its line is in the list and
// selected while its record dialog is open, and OK finds it there.
TEST_F(DbfDlogTest, ANewEntryOfASortedCatalogueHasItsLine)
{
    Write("STRASSEN.DBF", "STRANUM C(10); KURZNAME C(20); STRASSE C(30)",
          {"('200', 'Birk', 'Birkenweg')", "('300', 'Ulm', 'Ulmenweg')"});
    ASSERT_FALSE(HasFatalFailure());
    OpenTraceFile();
    CDbfDlog dlg(9, 0);
    int selected = -2;
    EXPECT_EQ(0, Run(dlg, [&](WINDOW win) {
                  kit::PostToGuiThread([&selected, win] {
                      const WINDOW rec = CurDbfEditDlg();
                      ASSERT_NE(NULL_WIN, rec);
                      selected = xvt_list_get_sel_index(Ctl(win, 10));
                      xvt_vobj_set_title(Ctl(rec, 101), "100");
                      xvt_vobj_set_title(Ctl(rec, 103), "Amselweg");
                      Press(rec, 1);
                  });
                  Press(win, 11);
                  Press(win, 1);
              }));
    EXPECT_GE(selected, 0) << "the new record's line is selected";
    EXPECT_EQ(std::string::npos, TraceText().find("Internal Error")) << TraceText();
    EXPECT_EQ((std::vector<std::string>{"'Birkenweg'", "'Ulmenweg'", "'Amselweg'"}), Column("STRASSEN.DBF", "STRASSE"));
}

// The filter fills the list 300 ms after its last change; the count shows
// text 1645 without a filter and 3621 with one.
TEST_F(DbfDlogTest, FilterWaitsForTheLastKeystroke)
{
    Write("CABLES.DBF", "NAME C(20)", {"('NAYY 4x150',)", "('NA2XS 1x240',)", "('NYY 3x16',)"});
    ASSERT_FALSE(HasFatalFailure());
    CDbfDlog dlg(5, 0);
    EXPECT_EQ(0, Run(dlg, [&](WINDOW win) {
                  char count[64];
                  std::snprintf(count, sizeof count, GetStr1(1645), 3);
                  EXPECT_EQ(count, Title(win, 97));
                  xvt_vobj_set_title(Ctl(win, 99), "NA");
                  Press(win, 99);
                  kit::AdvanceClock(200);
                  xvt_vobj_set_title(Ctl(win, 99), "nay");
                  Press(win, 99);
                  kit::AdvanceClock(200);
                  EXPECT_EQ(3u, Lines(win).size()) << "the timer started again with the second change";
                  kit::AdvanceClock(100);
                  EXPECT_EQ((std::vector<std::string>{"NAYY 4x150"}), Lines(win));
                  std::snprintf(count, sizeof count, GetStr1(3621), 1, 3);
                  EXPECT_EQ(count, Title(win, 97));
                  EXPECT_FALSE(xvt_vobj_is_visible(Ctl(win, 6))) << "no Up and Down in a sorted list";
              }));
}

TEST_F(DbfDlogTest, ButtonsFollowTheSelection)
{
    Write("Trafos.DBF", kTrafoFields, {Trafo("T1", 100), Trafo("T2", 250)});
    ASSERT_FALSE(HasFatalFailure());
    CDbfDlog dlg(6, 0);
    EXPECT_EQ(0, Run(dlg, [&](WINDOW win) {
                  xvt_list_set_sel(Ctl(win, 10), 0, true);
                  Press(win, 10);
                  EXPECT_FALSE(xvt_vobj_is_enabled(Ctl(win, 6)));
                  EXPECT_TRUE(xvt_vobj_is_enabled(Ctl(win, 7)));
                  xvt_list_set_sel(Ctl(win, 10), 1, true);
                  Press(win, 10);
                  EXPECT_TRUE(xvt_vobj_is_enabled(Ctl(win, 6)));
                  EXPECT_FALSE(xvt_vobj_is_enabled(Ctl(win, 7)));
                  char status[800];
                  std::snprintf(status, sizeof status, GetStr1(1965), Master("Trafos.DBF").c_str(), 2);
                  EXPECT_EQ(status, Title(win, 20));
              }));
}

// Without a backup Cancel could not undo: the table is only shown.
TEST_F(DbfDlogTest, ATableWithoutBackupIsOnlyShown)
{
    Write("Trafos.DBF", kTrafoFields, {Trafo("T1", 100)});
    ASSERT_FALSE(HasFatalFailure());
    fs::create_directories(gApplSetup.TEMPDir / DBFDLG_BACKUP / "full");
    const std::string before = FileBytes(Master("Trafos.DBF"));
    CDbfDlog dlg(6, 0);
    EXPECT_EQ(0, Run(dlg, [&](WINDOW win) {
                  EXPECT_FALSE(xvt_vobj_is_visible(Ctl(win, 11)));
                  Press(win, 11);
                  Press(win, 13);
                  Press(win, 1);
              }));
    EXPECT_EQ(before, FileBytes(Master("Trafos.DBF")));
}

class ChartedDlog : public CDbfDlog {
public:
    ChartedDlog() : CDbfDlog(6, DBFDLG_CHART) {}
    void DrawRecChart(CCoreChart* chart) override
    {
        drawn.push_back(mCurRec);
        CChartLine* line = chart->Line(0);
        line->Clear();
        mDB->ReadRec(mCurRec);
        line->AddPoint(0, 0, 0, 0);
        line->AddPoint(1, float(mDB->GetDouble(3)), 0, 0);
    }
    std::vector<int32_t> drawn;
};

TEST_F(DbfDlogTest, TheChartDrawsTheSelectedRecord)
{
    Write("Trafos.DBF", kTrafoFields, {Trafo("T1", 100), Trafo("T2", 250)});
    ASSERT_FALSE(HasFatalFailure());
    ChartedDlog dlg;
    float y = 0;
    EXPECT_EQ(0, Run(dlg, [&](WINDOW win) {
                  ASSERT_NE(nullptr, dlg.mChart);
                  EXPECT_EQ(1, dlg.mChart->mChartCount);
                  xvt_list_set_sel(Ctl(win, 10), 1, true);
                  Press(win, 10);
                  y = dlg.mChart->Line(0)->GetY(1, 1);
              }));
    EXPECT_EQ(250.0f, y);
    ASSERT_FALSE(dlg.drawn.empty());
    EXPECT_EQ(1, dlg.drawn.back());
    EXPECT_EQ(0, dlg.mCurRec) << "the record being edited is put back";
    EXPECT_EQ(nullptr, dlg.mChart) << "the chart goes with the dialog";
}

// A kept dialog answers key lookups from its sorted view; without one the
// definition proposes entries through a view of its own.
TEST_F(DbfDlogTest, DefinitionsLookUpAndProposeThroughTheSortedView)
{
    Write("CABLES.DBF", "NAME C(20)", {"('NAYY 4x150',)", "('NYY 3x16',)", "('nayy 4x150',)"});
    ASSERT_FALSE(HasFatalFailure());
    CTypeTableDef* cables = gTypeTableList[5];
    CEditListProposals proposals;
    cables->AddProposals("NAYY", proposals);
    EXPECT_EQ(1, proposals.Count()) << "the same text in two cases is proposed once";
    EXPECT_EQ(nullptr, cables->mDlogObj) << "the view made for the proposals is not kept";

    cables->mDlogObj = std::make_unique<CDbfDlog>(5, 0);
    ASSERT_EQ(0, cables->mDlogObj->OpenSorted());
    fs::remove(Master("CABLES.DBF"));
    EXPECT_EQ(1, cables->FindRecByKey("nyy 3x16")) << "answered from the view, not the file";
    cables->CloseDlog();
    EXPECT_EQ(-1, cables->FindRecByKey("nyy 3x16"));
}

// The design-rain list chooses a series by name.
TEST_F(DbfDlogTest, DesignRainListChoosesASeries)
{
    Write("Euler.DBF", "NAME C(20); FREQ N(4,0)", {"('Euler II',  1)", "('Euler III', 2)"});
    ASSERT_FALSE(HasFatalFailure());
    char name[256] = "euler iii";
    kit::PostToGuiThread([] {
        const WINDOW win = CurDbfListDlg();
        ASSERT_NE(NULL_WIN, win);
        EXPECT_EQ(1, xvt_list_get_sel_index(Ctl(win, 10)));
        xvt_list_set_sel(Ctl(win, 10), 0, true);
        Press(win, 1);
    });
    EXPECT_EQ(0, RunEulerListDlog(name));
    EXPECT_STREQ("Euler II", name);
    kit::PostToGuiThread([] { Press(CurDbfListDlg(), 2); });
    EXPECT_EQ(-1, RunEulerListDlog(name)) << "cancelled";
    EXPECT_STREQ("Euler II", name);
}

} // namespace

namespace {

class CountingDlog : public CDbfDlog {
public:
    CountingDlog() : CDbfDlog(6, 0) {}
    long EditEventHandler(WINDOW win, EVENT* ev) override
    {
        if (ev->type == E_CREATE)
            ++opened;
        return CDbfDlog::EditEventHandler(win, ev);
    }
    int opened = 0;
};

// An edited name that another entry has already asks 2838: Cancel shows
// the record dialog again, OK takes it.
TEST_F(DbfDlogTest, ANameThatIsNotUniqueIsAsked)
{
    Write("Trafos.DBF", kTrafoFields, {Trafo("T1", 100), Trafo("T2", 250)});
    ASSERT_FALSE(HasFatalFailure());
    const int savedBatch = gBatchMode;
    gBatchMode = 0;
    for (const int answer : {1, 0}) {
        kit::PushScriptedAnswer(answer); // 0 OK, 1 Cancel
        CountingDlog dlg;
        EXPECT_EQ(0, Run(dlg, [&](WINDOW win) {
                      kit::PostToGuiThread([] {
                          xvt_vobj_set_title(Ctl(CurDbfEditDlg(), 101), "t1");
                          Press(CurDbfEditDlg(), 1);
                      });
                      xvt_list_set_sel(Ctl(win, 10), 1, true);
                      Press(win, 15);
                      Press(win, 1);
                  }));
        EXPECT_EQ(answer == 1 ? 2 : 1, dlg.opened) << answer;
        kit::ClearScriptedAnswers();
    }
    gBatchMode = savedBatch;
    EXPECT_EQ((std::vector<std::string>{"'T1'", "'t1'"}), Column("Trafos.DBF", "NAME"));
}

// A blank toggles the check mark of the selected line while the checked
// list has the focus; OK writes the marks into the table.
TEST_F(DbfDlogTest, BlankTogglesTheCheckMarkOfTheSelectedLine)
{
    Write("ROHRTYP.DBF", "DN C(6); MAT C(4); PN N(4,0); X4 C(1); X5 C(1); DI N(6,1); X7 C(1); NAME C(10); "
                         "RAU N(6,3); AKTIV L",
          {"('100', 'ST', 16, '', '', 0, '', 'ST100', 0, True)", "('110', 'PE', 10, '', '', 0, '', 'PE110', 0, True)"});
    ASSERT_FALSE(HasFatalFailure());
    CDbfDlog dlg(2, 0);
    EXPECT_EQ(0, Run(dlg, [&](WINDOW win) {
                  EXPECT_TRUE(xvt_vobj_is_visible(Ctl(win, 17)));
                  EXPECT_FALSE(xvt_vobj_is_visible(Ctl(win, 10)));
                  xvt_scr_set_focus_vobj(Ctl(win, 17));
                  xvt_list_set_sel(Ctl(win, 17), 1, true); // ST100: sorted after PE110
                  Press(win, 17);
                  EXPECT_EQ(1, DbfDlogKeyHook(' '));
                  EXPECT_EQ(0, DbfDlogKeyHook('x'));
                  Press(win, 1);
              }));
    EXPECT_EQ(0, DbfDlogKeyHook(' ')) << "no list dialog open";
    EXPECT_EQ((std::vector<std::string>{"False", "True"}), Column("ROHRTYP.DBF", "AKTIV"));
}

} // namespace

namespace {

// A stored file name with backslashes is a path once they are slashes; a
// bare name lies in the master directory.
TEST_F(DbfDlogTest, StoredFileNamesAreFoundAsPathsOrInTheMasterDirectory)
{
    Write("Trafos.DBF", kTrafoFields, {Trafo("T1", 100)});
    ASSERT_FALSE(HasFatalFailure());
    std::string windows = Master("Trafos.DBF").string();
    for (char& c : windows)
        if (c == '/')
            c = '\\';
    for (const std::string& name : {windows, std::string("Trafos.DBF")}) {
        CDbfDlog dlg(int16_t(0), 2982, 1, 178, 0);
        std::snprintf(dlg.mFileName, sizeof dlg.mFileName, "%s", name.c_str());
        char path[512] = {};
        EXPECT_EQ(0, dlg.OpenDB(path)) << name;
        EXPECT_EQ(Master("Trafos.DBF").string(), path);
        EXPECT_EQ(1, dlg.mBackupOk);
        dlg.CloseDB();
    }
}

} // namespace

// A restore that cannot be written back (the table's place is taken by a
// directory while the dialog runs) keeps the backup, names both paths and
// leaves no half-written file behind.
TEST_F(DbfDlogTest, AFailedRestoreKeepsTheBackupAndSaysWhere)
{
    Write("Trafos.DBF", kTrafoFields, {Trafo("T1", 100), Trafo("T2", 250)});
    ASSERT_FALSE(HasFatalFailure());
    const std::string before = FileBytes(Master("Trafos.DBF"));
    const int savedBatch = gBatchMode;
    gBatchMode = 0;
    kit::TakeQuestionLog();
    CDbfDlog dlg(6, 0);
    EXPECT_EQ(0, Run(dlg, [&](WINDOW win) {
                  xvt_list_set_sel(Ctl(win, 10), 0, true);
                  Press(win, 13); // Delete
                  fs::remove(Master("Trafos.DBF"));
                  fs::create_directories(Master("Trafos.DBF") / "taken");
                  Press(win, 2);
              }));
    const fs::path backup = gApplSetup.TEMPDir / DBFDLG_BACKUP;
    ASSERT_TRUE(fs::exists(backup));
    EXPECT_EQ(before, FileBytes(backup));
    EXPECT_FALSE(fs::exists(Master("Trafos.DBF.restore")));
    char expected[1200];
    std::snprintf(expected, sizeof expected, GetStr1(3624), backup.c_str(), Master("Trafos.DBF").c_str());
    // The log quotes the message and escapes its quotes.
    std::string quoted;
    for (const char* c = expected; *c; ++c)
        quoted += *c == '"' ? std::string("\\\"") : std::string(1, *c);
    std::string log;
    for (const std::string& line : kit::TakeQuestionLog())
        log += line + "\n";
    gBatchMode = savedBatch;
    EXPECT_NE(std::string::npos, log.find("Note: \"" + quoted + "\"")) << log;
}

// After the dialog the other running instances are told that the master
// data changed: a second instance takes 1101 with the master directory.
TEST_F(DbfDlogTest, OtherInstancesHearThatTheMasterDataChanged)
{
    Write("Trafos.DBF", kTrafoFields, {Trafo("T1", 100)});
    ASSERT_FALSE(HasFatalFailure());
    const fs::path runtime = mScratch.path() / "run";
    fs::create_directories(runtime);
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = old ? old : "";
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const fs::path ready = mScratch.path() / "peer";
    const fs::path dir = os::InstanceChannelDir(GetUserDataDir() / "Temp");
    const int pid = os::StartProcess({INSTANCE_PEER, dir.string(), "-", "1", ready.string()}, mScratch.path());
    ASSERT_GT(pid, 0);
    for (int i = 0; i < 300 && !fs::exists(ready); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const bool started = fs::exists(ready);
    if (started) {
        CDbfDlog dlg(6, 0);
        EXPECT_EQ(0, Run(dlg, [](WINDOW win) { Press(win, 1); }));
    }
    std::ofstream(ready.string() + ".stop") << "stop";
    for (int i = 0; i < 250 && os::ProcessAlive(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (old)
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
    ASSERT_TRUE(started) << "the second instance did not start";
    EXPECT_EQ("1101 " + gApplSetup.MASTERDir.string() + "\n", FileBytes(ready.string() + ".log"));
}
