// Report definitions: the 46-byte report and the 1288-byte line records
// as python's struct reads them in the written configuration block, the
// range choices, a new line and the list text, and the lines dialog 149
// on the sample network answered as a user would.
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/conflists/ReportColumnLists.h"
#include "SOURCE/conflists/ReportLineRec.h"
#include "SOURCE/conflists/ReportList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarTable.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/FltConds.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Question.h"
#include "tests/editor/EditorFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The configuration block of the report list read by python's struct:
// per report its name, the two pointer slots, FldArrCount and the reserved
// bytes; per line the fields at their offsets; then the tag records of the
// column lists in order.
constexpr const char* kReader = R"(
import struct, sys
b = open(sys.argv[1], 'rb').read()
o = 0
def take(fmt):
    global o
    v = struct.unpack_from('<' + fmt, b, o)
    o += struct.calcsize('<' + fmt)
    return v
rs, ns = take('hh')
assert b[o:o + 9] == b'+\x04\x00\x00\x00DDR\x00', b[o:o + 9]
o += 9
n, = take('h')
reports = []
for i in range(n):
    r = b[o:o + rs]
    o += rs
    name = r[:32].split(b'\0')[0].decode('cp1252')
    lines_slot, count, arr_slot = struct.unpack_from('<ihi', r, 32)
    reports.append(count)
    print('report', name, lines_slot, count, arr_slot, r[42:46].hex())
for i in range(n):
    lrs, = take('h')
    assert b[o:o + 9] == b'+\x04\x00\x00\x00DDR\x00'
    o += 9
    m, = take('h')
    for j in range(m):
        r = b[o:o + lrs]
        o += lrs
        np, bl = struct.unpack_from('<hh', r, 0)
        head = r[4:132].split(b'\0')[0].decode('cp1252')
        sep, mi, uf = struct.unpack_from('<hhh', r, 132)
        cfld, = struct.unpack_from('<h', r, 138)
        grp, gd, tot, sv = struct.unpack_from('<hxxhhh', r, 1080)
        first, last, view = struct.unpack_from('<iih', r, 1092)
        gf = r[1102:1134].split(b'\0')[0].decode()
        vf = r[1136:1168].split(b'\0')[0].decode()
        tag = r[1170:1186].split(b'\0')[0].decode()
        c2 = r[1186 + 34:1186 + 66].split(b'\0')[0].decode()
        print('line', lrs, np, bl, head, sep, mi, uf, cfld, grp, gd, tot, sv, first, last, view, gf, vf, tag, c2)
tags = []
while True:
    at = b.find(b'+\x10\x00\x00\x00', o)
    if at < 0:
        break
    tags.append(b[at + 5:at + 21].split(b'\0')[0].decode() or '-')
    o = at + 21
print('tags', ' '.join(tags))
)";

class ReportLinesTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        gTraceLevel = 1;
        gBatchMode = 0;
        gUnattendedRun = 0;
        kit::SetUnattended(false);
    }
    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        kit::SetUnattended(true);
        gReportList = mSaved;
        EditorFixture::TearDown();
    }
    static void AddLine(CReportList& reports, int No, const ReportLineRec& line)
    {
        std::vector<unsigned char> rec(size_t(report::LineSize), 0);
        WriteReportLine(line, rec.data());
        RawStructArr& kept = reports.Nested(No);
        kept.RecSize = int16_t(report::LineSize);
        kept.Records.insert(kept.Records.end(), rec.begin(), rec.end());
    }
    static ReportLineRec KeptLine(CReportList& reports, int No, int i)
    {
        return ReadReportLine(reports.Nested(No).Records.data() + size_t(i) * report::LineSize);
    }
    // Runs script once dialog 149 opens.
    static int WhenOpens(std::function<void(WINDOW)> script)
    {
        return kit::AddEventWatcher([script](WINDOW win, const EVENT& ev) {
            if (ev.type == E_CREATE && xvt_win_get_ctl(win, 206) != NULL_WIN && xvt_win_get_ctl(win, 313) != NULL_WIN)
                kit::PostToGuiThread([win, script] { script(win); });
        });
    }
    static void Press(WINDOW win, int id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        xvt_win_dispatch_event(win, &ev);
    }
    static void SelectLine(WINDOW win, int line)
    {
        xvt_list_set_sel(xvt_win_get_ctl(win, 10), line, true);
        Press(win, 10);
    }
    static bool Checked(WINDOW win, int id) { return xvt_ctl_is_checked(xvt_win_get_ctl(win, id)); }
    static std::string Title(WINDOW win, int id)
    {
        char text[256] = {};
        xvt_vobj_get_title(xvt_win_get_ctl(win, id), text, sizeof text);
        return text;
    }
    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }

    CReportList* mSaved = gReportList;
};

} // namespace

// Typed numbers are stored less one and shown plus one; the choices'
// texts match without regard to case and blanks; other texts are refused.
TEST(ReportRange, ChoicesAndTypedNumbers)
{
    const struct {
        const char* text;
        int totals;
        bool ok;
        int32_t value;
    } cases[] = {
        {"5", 0, true, 4},  {" 1 ", 0, true, 0}, {"0", 0, true, -1}, {"abc", 0, false, 0},
        {"", 0, false, 0},   {"7x", 1, false, 0},
    };
    for (const auto& c : cases) {
        int32_t v = 99;
        EXPECT_EQ(c.ok, ReportRangeFromText(c.text, c.totals, &v)) << c.text;
        EXPECT_EQ(c.ok ? c.value : 99, v) << c.text;
    }
    for (int totals : {0, 1}) {
        int n = 0;
        const ReportRangeChoice* choices = ReportRangeChoices(totals, &n);
        EXPECT_EQ(totals ? 4 : 2, n);
        for (int i = 0; i < n; ++i) {
            int32_t v = 99;
            std::string text = std::string("  ") + GetStr1(choices[i].Text) + " ";
            for (char& ch : text)
                ch = char(std::toupper(static_cast<unsigned char>(ch)));
            EXPECT_TRUE(ReportRangeFromText(text.c_str(), totals, &v)) << text;
            EXPECT_EQ(choices[i].Value, v);
            EXPECT_EQ(GetStr1(choices[i].Text), ReportRangeText(choices[i].Value, totals));
        }
    }
    EXPECT_EQ("5", ReportRangeText(4, 0));
    EXPECT_EQ("-1", ReportRangeText(-2, 1));
}

// A line's fields land at their offsets; the bytes no field names (the
// field numbers of old files, the reserved bytes of the conditions) stay.
TEST(ReportLineRecord, FieldsAtTheirOffsetsAndOtherBytesKept)
{
    std::vector<unsigned char> rec(size_t(report::LineSize), 0xAB);
    ReportLineRec l;
    l.NewPage = 1;
    l.BlankLines = 3;
    l.Heading = "Überschrift";
    l.First = 4;
    l.Last = -1;
    l.Conds[1].Fld = 7;
    l.CondFlds[2] = CFldRef("DM", 5);
    l.MngrTag = "PIPE";
    WriteReportLine(l, rec.data());
    EXPECT_EQ(0xAB, rec[report::OldGroupFldAt]);
    EXPECT_EQ(0xAB, rec[report::OldValueFldAt + 1]);
    EXPECT_EQ(0xAB, rec[report::CondsAt + report::CondSize - 1]) << "reserved bytes of a condition";
    EXPECT_EQ(7, rec[report::CondsAt + report::CondSize]);
    EXPECT_EQ(4, rec[report::FirstAt]);
    EXPECT_EQ(0xFF, rec[report::LastAt + 3]);
    const ReportLineRec back = ReadReportLine(rec.data());
    EXPECT_EQ(l.Heading, back.Heading);
    EXPECT_EQ(3, back.BlankLines);
    EXPECT_EQ(7, back.Conds[1].Fld);
    EXPECT_STREQ("DM", back.CondFlds[2].Name());
    EXPECT_EQ(5, back.CondFlds[2].FldNo());
    EXPECT_EQ("PIPE", back.MngrTag);
}

// A stored field name longer than any field's (31 bytes without an end, as
// only a damaged file holds it) is no reference; the others stay.
TEST(ReportLineRecord, OverlongFieldNamesAreNoReferences)
{
    std::vector<unsigned char> rec(size_t(report::LineSize), 0);
    ReportLineRec l;
    l.ValueFld = CFldRef("DM", 5);
    WriteReportLine(l, rec.data());
    for (const size_t at : {report::GroupFldAt, report::ValueFldAt, report::CondFldsAt + 2 * report::FldRefSize}) {
        std::vector<unsigned char> damaged = rec;
        std::memset(damaged.data() + at, 'B', 31);
        const ReportLineRec back = ReadReportLine(damaged.data());
        EXPECT_STREQ(at == report::ValueFldAt ? "" : "DM", back.ValueFld.Name()) << at;
        EXPECT_STREQ("", back.GroupFld.Name()) << at;
    }
}

// The written block as python reads it: the pointer slots are zero, the
// reserved bytes as read, FldArrCount 0 stores no tag records and 3 stores
// exactly three (the empty entry 0 among them); the lines' fields at their
// offsets.
TEST_F(ReportLinesTest, TheWrittenBlockAsPythonReadsIt)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    auto reports = std::make_unique<CReportList>();
    gReportList = reports.get();
    ASSERT_EQ(0, reports->NewEntry("Ohne", 0));
    ASSERT_EQ(0, reports->NewEntry("Mit", 0));
    for (int i = 0; i < 2; ++i) {
        auto* rec = static_cast<unsigned char*>(reports->Data(i));
        for (size_t k = report::LinesSlotAt; k < report::NameAt + size_t(report::RecSize); ++k)
            if (k < report::FldArrCountAt || k >= report::FldArrsSlotAt)
                rec[k] = 0x5A;
    }
    ReportLineRec line;
    line.NewPage = 1;
    line.BlankLines = 2;
    line.Heading = "Leitungen";
    line.Separator = 1;
    line.MngrIndex = 2;
    line.UseFilter = 1;
    line.Conds[0].Fld = 3;
    line.Group = 1;
    line.GroupDesc = 1;
    line.SingleValue = 0;
    line.First = 4;
    line.Last = -1;
    line.ViewOption = 1;
    line.GroupFld = CFldRef("DM", 7);
    line.ValueFld = CFldRef("RORL", 6);
    line.MngrTag = "PIPE";
    line.CondFlds[1] = CFldRef("RAU", 8);
    const int mit = reports->FindName("Mit", -1);
    AddLine(*reports, mit, line);
    CDbObj table;
    std::vector<ReportColumnList> lists(3);
    lists[1].Tag = "NODE";
    lists[2].Tag = "PIPE";
    for (ReportColumnList& l : lists)
        l.Flds.SetParentDB(&table);
    ASSERT_EQ(0, lists[2].Flds.Insert(0, -1, "DM"));
    ASSERT_EQ(0, SetReportColumnLists(mit, lists));

    const std::string path = (mScratch.path() / "reports.bin").string();
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "wb"));
        ASSERT_EQ(0, reports->ReadWrite(1, file, KNF_VERSION_CURRENT));
        ASSERT_EQ(0, file.Close());
    }
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kReader, path}, out)) << out;
    const int ohne = reports->FindName("Ohne", -1);
    const std::string ohneLine = "report Ohne 0 0 0 5a5a5a5a\n";
    const std::string mitLine = "report Mit 0 3 0 5a5a5a5a\n";
    EXPECT_NE(std::string::npos, out.find(ohneLine)) << out;
    EXPECT_NE(std::string::npos, out.find(mitLine)) << out;
    EXPECT_LT(out.find(ohne < mit ? ohneLine : mitLine), out.find(ohne < mit ? mitLine : ohneLine));
    EXPECT_NE(std::string::npos, out.find("line 1288 1 2 Leitungen 1 2 1 3 1 1 0 0 4 -1 1 DM RORL PIPE RAU\n")) << out;
    EXPECT_NE(std::string::npos, out.find("tags - NODE PIPE\n")) << out;
}

// A new line reports on element type 1 over all records; its list text is
// the type's list name, a heading cut to 50 characters, "??" without type.
TEST_F(ReportLinesTest, NewLinesAndTheirListTexts)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CReportLines lines("Bericht");
    ASSERT_EQ(0, lines.NewEntry("", 0));
    const ReportLineRec fresh = ReadReportLine(lines.Data(0));
    EXPECT_EQ(MngrIDTag(1), fresh.MngrTag);
    EXPECT_EQ(0, fresh.First);
    EXPECT_EQ(-1, fresh.Last);
    char text[256];
    EXPECT_EQ(std::string(GetElementListName(1)) + " ", lines.LineText(text, 0));
    ReportLineRec l = fresh;
    l.MngrTag = "";
    WriteReportLine(l, lines.Data(0));
    EXPECT_STREQ("??", lines.LineText(text, 0));
    l.Heading = std::string(60, 'x');
    WriteReportLine(l, lines.Data(0));
    EXPECT_EQ(std::string(50, 'x'), lines.LineText(text, 0));
    l.Heading.clear();
    l.MngrTag = MngrIDTag(2);
    l.Group = 1;
    WriteReportLine(l, lines.Data(0));
    EXPECT_EQ(std::string(GetElementListName(2)) + " " + GetStr1(1301), lines.LineText(text, 0));
}

// In dialog 149: "5" typed into 215 stores First 4 and shows "5" again;
// 212 and 209 exclude each other; with 315 checked and 313 unchecked the
// range is 0 .. -1 whatever 215 and 216 show; unchecking 132 and OK drops
// the report's column lists.
TEST_F(ReportLinesTest, TheLinesDialogStoresWhatTheUserSets)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    auto reports = std::make_unique<CReportList>();
    gReportList = reports.get();
    ASSERT_EQ(0, reports->NewEntry("Netz", 0));
    ReportLineRec nodes;
    nodes.MngrTag = MngrIDTag(1);
    nodes.Heading = "Knoten";
    AddLine(*reports, 0, nodes);
    ReportLineRec pipes = nodes;
    pipes.MngrTag = MngrIDTag(2);
    pipes.Heading = "Leitungen";
    AddLine(*reports, 0, pipes);
    std::vector<ReportColumnList> lists(2);
    lists[1].Tag = MngrIDTag(1);
    ASSERT_EQ(0, SetReportColumnLists(0, lists));

    bool ownChecked = false, groupCleared = false, totalsCleared = false;
    std::string shownFirst;
    const int watch = WhenOpens([&](WINDOW win) {
        ownChecked = Checked(win, 132);
        SelectLine(win, 0);
        Press(win, 315); // off: the range lists count
        xvt_vobj_set_title(xvt_win_get_ctl(win, 215), "5");
        Press(win, 209);
        Press(win, 212);
        groupCleared = !Checked(win, 209);
        Press(win, 209);
        totalsCleared = !Checked(win, 212);
        SelectLine(win, 1);
        SelectLine(win, 0);
        shownFirst = Title(win, 215);
        SelectLine(win, 1);
        xvt_vobj_set_title(xvt_win_get_ctl(win, 215), "3");
        xvt_vobj_set_title(xvt_win_get_ctl(win, 216), "9");
        if (!Checked(win, 315))
            Press(win, 315);
        Press(win, 132); // off
        Press(win, 1);
    });
    const int result = reports->EditEntry(0);
    kit::RemoveEventWatcher(watch);
    EXPECT_EQ(1, result) << Trace();
    EXPECT_TRUE(ownChecked);
    EXPECT_TRUE(groupCleared);
    EXPECT_TRUE(totalsCleared);
    EXPECT_EQ("5", shownFirst);
    const ReportLineRec first = KeptLine(*reports, 0, 0);
    EXPECT_EQ(4, first.First);
    EXPECT_EQ(1, first.Group);
    EXPECT_EQ(0, first.Totals);
    const ReportLineRec second = KeptLine(*reports, 0, 1);
    EXPECT_EQ(0, second.First);
    EXPECT_EQ(-1, second.Last);
    EXPECT_EQ(0, ReportFldArrCount(reports->Data(0)));
    std::vector<ReportColumnList> back;
    ASSERT_EQ(0, GetReportColumnLists(0, back));
    EXPECT_TRUE(back.empty());
}

// Conditions that do not fit the table: text 1614, and the selection
// stays on the line.
TEST_F(ReportLinesTest, ConditionsThatDoNotFitKeepTheLineSelected)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    auto reports = std::make_unique<CReportList>();
    gReportList = reports.get();
    ASSERT_EQ(0, reports->NewEntry("Filter", 0));
    ReportLineRec bad;
    bad.MngrTag = MngrIDTag(2);
    bad.Heading = "Schlecht";
    bad.UseFilter = 1;
    bad.Conds[1].Fld = 999; // no such field
    std::snprintf(bad.Conds[1].Op, sizeof bad.Conds[1].Op, "=");
    AddLine(*reports, 0, bad);
    ReportLineRec good = bad;
    good.Heading = "Gut";
    good.UseFilter = 0;
    AddLine(*reports, 0, good);
    int selected = -1;
    const int watch = WhenOpens([&](WINDOW win) {
        SelectLine(win, 0);
        SelectLine(win, 1);
        selected = xvt_list_get_sel_index(xvt_win_get_ctl(win, 10));
        Press(win, 2);
    });
    (void)reports->EditEntry(0);
    kit::RemoveEventWatcher(watch);
    EXPECT_EQ(0, selected);
    EXPECT_NE(std::string::npos, Trace().find(GetStr1(1614))) << Trace();
}

// Button 309 on a line whose type's table is not loaded but whose file
// exists reads the table for the time of the dialog (no 2171) and closes
// it again with the dialog.
TEST_F(ReportLinesTest, ConditionsReadAnUnloadedTableForTheDialog)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    OpenSample();
    CKyxObjArr* pipes = gNetzMngr->Obj(2);
    ASSERT_NE(nullptr, pipes);
    pipes->CloseDB();
    ASSERT_FALSE(pipes->DB()->HasFile());
    auto reports = std::make_unique<CReportList>();
    gReportList = reports.get();
    ASSERT_EQ(0, reports->NewEntry("Filter", 0));
    ReportLineRec line;
    line.MngrTag = MngrIDTag(2);
    line.Heading = "Leitungen";
    line.UseFilter = 1;
    AddLine(*reports, 0, line);
    bool loadedInDialog = false;
    const int watch = WhenOpens([&](WINDOW win) {
        SelectLine(win, 0);
        Press(win, 309);
        loadedInDialog = pipes->DB()->HasFile();
        Press(win, 2);
    });
    (void)reports->EditEntry(0);
    kit::RemoveEventWatcher(watch);
    EXPECT_TRUE(loadedInDialog);
    char missing[256];
    std::snprintf(missing, sizeof missing, GetStr1(2171), GetElementListName(2));
    EXPECT_EQ(std::string::npos, Trace().find(missing)) << Trace();
    EXPECT_FALSE(pipes->DB()->HasFile()) << "closed again with the dialog";
}
