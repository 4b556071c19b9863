// The record view over the sample network's pipe table: the group lines of
// the full and the compact display, the statistics of positive, negative
// and zero values against python's arithmetic on what dbfread reads, text
// cells that hold numbers, groups by a text field that differ in case, the
// question beyond 100 groups, and lines and records under a filter whose
// record list no longer fits the table.
#include "SOURCE/editor/DbView.h"
#include "platform/kit/Question.h"
#include "tests/editor/EditorFixture.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace {

class DbViewTest : public EditorFixture {
protected:
    CKyxDbObj* Pipes() { return Table(LEIMNGR); }

    // Field `name`'s value of every pipe record.
    void SetNumbers(const char* name, std::initializer_list<double> values)
    {
        CKyxDbObj* db = Pipes();
        const int16_t fld = db->FldNo(name);
        ASSERT_GT(fld, 0) << name;
        int32_t rec = 0;
        for (double v : values) {
            db->ReadRec(rec++);
            db->PutDouble(fld, v);
            ASSERT_EQ(0, db->WriteRec(db->CurRec()));
        }
    }
    void SetTexts(const char* name, std::initializer_list<const char*> values)
    {
        CKyxDbObj* db = Pipes();
        const int16_t fld = db->FldNo(name);
        ASSERT_GT(fld, 0) << name;
        int32_t rec = 0;
        for (const char* v : values) {
            db->ReadRec(rec++);
            db->PutText(fld, v);
            ASSERT_EQ(0, db->WriteRec(db->CurRec()));
        }
    }
    // Only the first `n` pipes count: the others are marked deleted.
    void KeepFirst(int32_t n)
    {
        CKyxDbObj* db = Pipes();
        for (int32_t rec = n; rec < db->RecCount(); ++rec) {
            db->ReadRec(rec);
            db->SetDel();
            ASSERT_EQ(0, db->WriteRec(rec));
        }
    }
    // The field becomes a column of the editor when it is none yet.
    void EnsureClmn(const char* name)
    {
        CKyxDbObj* db = Pipes();
        if (!db->EdiFlds().Find(Fld(name)))
            db->EdiFlds().Insert(Fld(name), db->EdiFlds().Count(), name);
        ASSERT_NE(0, db->EdiFlds().Find(Fld(name))) << name;
    }
    // The view of the pipe table with its column list.
    void Bind(CDbView& view) { ASSERT_EQ(0, view.SetObjTyp(LEIMNGR)); }

    int16_t Fld(const char* name) { return Pipes()->FldNo(name); }
};

} // namespace

TEST_F(DbViewTest, AnEmptyTableGivesTheTotalOnlyWithDashesInEveryCell)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    KeepFirst(0);
    for (int negative : {0, 1}) {
        gOptnEdi.GroupNegative = negative;
        CDbView view;
        Bind(view);
        ASSERT_EQ(0, view.BuildGroups(1, Fld("DM"), 0));
        EXPECT_EQ(1, view.GroupCount());
        EXPECT_EQ(negative ? 9 : 5, view.GroupLineCount());
        EXPECT_EQ("", view.LineStatText(-1, Fld("RORL")));
        for (int32_t g = 0; g < view.GroupLineCount() - 1; ++g)
            EXPECT_EQ("-", view.LineStatText(g, Fld("RORL"))) << g;
    }
}

TEST_F(DbViewTest, GroupLinesOfTheCompactAndTheFullDisplay)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CDbView view;
    Bind(view);
    // DM: 200, 150, 150, 150, 150, 200, 100: three named groups, by value.
    ASSERT_EQ(0, view.BuildGroups(1, Fld("DM"), 0));
    ASSERT_EQ(4, view.GroupCount());
    EXPECT_EQ(5, view.GroupLineCount());
    const int32_t counts[] = {7, 1, 4, 2};
    for (int32_t g = 0; g < 4; ++g)
        EXPECT_EQ(counts[g], view.GroupRecCount(g)) << g;
    int32_t group = -1, kind = -2;
    view.GroupLineToStat(-1, &group, &kind);
    EXPECT_EQ(0, group);
    EXPECT_EQ(-1, kind);
    view.GroupLineToStat(2, &group, &kind);
    EXPECT_EQ(2, group);
    EXPECT_EQ(0, kind);

    ASSERT_EQ(0, view.BuildGroups(1, Fld("DM"), 1));
    EXPECT_EQ(20, view.GroupLineCount());
    for (int32_t g = -1; g <= 8; ++g) {
        view.GroupLineToStat(g, &group, &kind);
        EXPECT_EQ(g <= 3 ? 0 : 1, group) << g;
        EXPECT_EQ(g <= 3 ? g : g - 5, kind) << g;
    }
    EXPECT_EQ(view.GroupName(0), GetStr1(1272));
}

TEST_F(DbViewTest, StatisticsKeepNegativeValuesApartOnlyWhenAsked)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    SetNumbers("FLUSS", {-2, 0, 3});
    KeepFirst(3);
    EnsureClmn("FLUSS");
    const int16_t fluss = Fld("FLUSS");
    struct Case {
        int negative, absolute;
        double posSum, posMin, posMax, posMean, negSum;
        int32_t zeros;
    } cases[] = {{1, 0, 3, 3, 3, 3, -2, 1}, {0, 0, 1, -2, 3, 1.0 / 3, 0, 0}, {0, 1, 5, 0, 3, 5.0 / 3, 0, 0}};
    for (const Case& c : cases) {
        gOptnEdi.GroupNegative = c.negative;
        gOptnEdi.GroupAbs = c.absolute;
        CDbView view;
        Bind(view);
        ASSERT_EQ(0, view.BuildGroups(0, 0, 1));
        EXPECT_DOUBLE_EQ(c.posSum, view.GroupStat(0, 0, fluss));
        EXPECT_DOUBLE_EQ(c.posMean, view.GroupStat(0, 1, fluss));
        EXPECT_DOUBLE_EQ(c.posMin, view.GroupStat(0, 2, fluss));
        EXPECT_DOUBLE_EQ(c.posMax, view.GroupStat(0, 3, fluss));
        EXPECT_DOUBLE_EQ(c.negSum, view.GroupStat(0, 4, fluss));
        EXPECT_EQ(c.zeros, view.mGroups[0].Stats[size_t(fluss)].ZeroCount);
        // Without negative values kept apart the negative cells show none.
        if (!c.negative) {
            EXPECT_EQ("-", view.StatText(0, 4, fluss));
        }
    }
}

TEST_F(DbViewTest, SumsAndMeansByGroupMatchPythonOverDbfread)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    EnsureClmn("RORL");
    CDbView view;
    Bind(view);
    ASSERT_EQ(0, view.BuildGroups(1, Fld("DM"), 1));
    const char* script = "import sys\n"
                         "from dbfread import DBF\n"
                         "g = {}\n"
                         "for r in DBF(sys.argv[1]):\n"
                         "    g.setdefault(r['DM'], []).append(r['RORL'])\n"
                         "for k in sorted(g):\n"
                         "    v = g[k]\n"
                         "    print(k, sum(v), sum(v) / len(v), min(v), max(v))\n";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, Pipes()->Path()}, out)) << out;
    std::istringstream lines(out);
    const int16_t rorl = Fld("RORL");
    for (int32_t group = 1; group < view.GroupCount(); ++group) {
        double dm = 0, sum = 0, mean = 0, min = 0, max = 0;
        ASSERT_TRUE(lines >> dm >> sum >> mean >> min >> max) << out;
        EXPECT_DOUBLE_EQ(dm, view.mGroups[size_t(group)].Value);
        EXPECT_NEAR(sum, view.GroupStat(group, 0, rorl), 1e-9);
        EXPECT_NEAR(mean, view.GroupStat(group, 1, rorl), 1e-9);
        EXPECT_NEAR(min, view.GroupStat(group, 2, rorl), 1e-9);
        EXPECT_NEAR(max, view.GroupStat(group, 3, rorl), 1e-9);
    }
}

TEST_F(DbViewTest, TextCellsAddTheirNumbersAndGroupsIgnoreCase)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample("TXT C(8); NAME C(8)");
    SetTexts("TXT", {"1,5", "abc", "2"});
    SetTexts("NAME", {"Abc", "ABC", "x"});
    KeepFirst(3);
    EnsureClmn("TXT");
    EnsureClmn("NAME");
    CDbView view;
    Bind(view);
    ASSERT_EQ(0, view.BuildGroups(1, Fld("NAME"), 1));
    ASSERT_EQ(3, view.GroupCount());
    EXPECT_DOUBLE_EQ(3.5, view.GroupStat(0, 0, Fld("TXT")));
    EXPECT_EQ(2, view.GroupRecCount(1));
    EXPECT_EQ("Abc", view.GroupName(1));
    EXPECT_DOUBLE_EQ(1.5, view.GroupStat(1, 0, Fld("TXT")));
    EXPECT_EQ("x", view.GroupName(2));
}

TEST_F(DbViewTest, TheHundredAndFirstGroupAsksOnceAndDecliningLeavesNone)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CKyxDbObj* db = Pipes();
    const int16_t dm = Fld("DM");
    for (int i = 0; i < 110; ++i) {
        ASSERT_EQ(0, db->Append(0, 1));
        db->PutDouble(dm, 1000 + i);
        ASSERT_EQ(0, db->WriteNewRec());
    }
    const int batch = gBatchMode;
    gBatchMode = 0;
    for (int answer : {0, 1}) {
        kit::ClearScriptedAnswers();
        kit::PushScriptedAnswer(answer);
        (void)kit::TakeQuestionLog();
        CDbView view;
        Bind(view);
        const int result = view.BuildGroups(1, dm, 0);
        const auto log = kit::TakeQuestionLog();
        const auto asked = std::count_if(log.begin(), log.end(),
                                         [](const std::string& l) { return l.find("100") != std::string::npos; });
        EXPECT_EQ(1, asked) << answer;
        if (answer == 0) {
            EXPECT_EQ(0, result);
            EXPECT_EQ(1 + 3 + 110, view.GroupCount());
        } else {
            EXPECT_EQ(-1, result);
            EXPECT_EQ(0, view.GroupCount());
        }
    }
    kit::ClearScriptedAnswers();
    gBatchMode = batch;
}

TEST_F(DbViewTest, LinesOutsideTheFilterAndRecordsBeyondTheTableAreReported)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CDbView view;
    Bind(view);
    view.mRecArr = {3, 1, 42};
    view.mFilterOn = 1;
    EXPECT_EQ(-1, view.LineToRecNo(-1));
    EXPECT_EQ(3, view.LineToRecNo(3));
    EXPECT_EQ(1, view.LineToRecNo(1));
    EXPECT_EQ(1, view.mFilterOn);
    // The internal errors stand in the trace file.
    std::string log = TraceText();
    EXPECT_NE(std::string::npos, log.find("LineNo >= 0")) << log;
    EXPECT_NE(std::string::npos, log.find("LineNo < RecLineCount()")) << log;
    EXPECT_EQ(std::string::npos, log.find("Satznummer aus Filter zu Hoch")) << log;
    EXPECT_EQ(2, view.LineToRecNo(2));
    EXPECT_EQ(0, view.mFilterOn);
    EXPECT_EQ(7, view.RecLineCount());
    log = TraceText();
    EXPECT_NE(std::string::npos, log.find("Satznummer aus Filter zu Hoch")) << log;
}
