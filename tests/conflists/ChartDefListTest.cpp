// The chart definition lists: name from the language library, 500-byte
// records with nested line lists, the lines dialog, sorted, names checked
// only for the user's lists, and the window kind each serves.
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/conflists/ChartDefPrivate.h"
#include "SOURCE/conflists/ConfigLists.h"
#include "SOURCE/conflists/RecordFields.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/styles/ColorTable.h"
#include "tests/support/Oracle.h"
#include "SOURCE/conflists/UserList.h"
#include "platform/os/CodePage.h"
#include "tests/base/BaseFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class ChartDefListTest : public zlxtest::BaseFixture {};

TEST_F(ChartDefListTest, ListsOfBothWindowKinds)
{
    struct Case {
        int text;
        int kind;
        int user;
        const char* name;
    };
    const Case cases[] = {{3899, SPATIALCHARTWIN, 0, "Aktuelle Längenschnitt-Einstellungen"},
                          {2827, SPATIALCHARTWIN, 1, "Längenschnitte"},
                          {3891, TIMECHARTWIN, 0, "Aktuelle Zeitdiagramm-Einstellungen"},
                          {3892, TIMECHARTWIN, 1, "Zeitdiagramme"}};
    for (const Case& c : cases) {
        CChartDefList list(c.text, c.kind, c.user);
        // The library's texts are Windows-1252.
        EXPECT_STREQ(list.GetListName(), GetStr1(c.text)) << c.text;
        EXPECT_EQ(os::Utf8ToCp1252(c.name), list.GetListName()) << c.text;
        EXPECT_EQ(list.Size(), 500);
        EXPECT_EQ(list.mMaxNameLen, 30);
        EXPECT_EQ(list.mDataIsStructArr, 1);
        EXPECT_EQ(list.mArrEditDlogNo, 143);
        EXPECT_EQ(list.mSorted, 1);
        EXPECT_EQ(list.mUniqueNames, c.user);
        EXPECT_EQ(list.mOkCancel, 0);
        EXPECT_EQ(list.mCheckedListBox, 0);
        EXPECT_EQ(list.ChartKind(), c.kind);
        EXPECT_EQ(list.Count(), 0);
    }
}

// The other lists of the run: name text, record size, nested lists, edit
// dialog, sorted, unique names, editor; none uses a check list box.
TEST_F(ChartDefListTest, ConfigurationListsOfTheRun)
{
    struct Case {
        std::unique_ptr<CStructArrDlg> list;
        int text, size, nested, dialog, sorted, unique, editor;
    };
    Case cases[] = {
        {std::make_unique<CStndFilter>(), 2312, 1790, 0, 0, 1, 1, 0},
        {std::make_unique<CKyxView>(), 2313, 830, 0, 99, 1, 1, 0},
        {std::make_unique<CReportList>(), 2315, 46, 1, 149, 1, 1, 0},
        {std::make_unique<CObjectSelectionsList>(), 2829, 36, 1, 401, 1, 1, 0},
        {std::make_unique<CLogoImageList>(), 2824, 780, 0, 0, 0, 0, 1},
        {std::make_unique<CUserList>(), 3741, 66, 0, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        const CStructArrDlg& l = *c.list;
        EXPECT_STREQ(l.GetListName(), GetStr1(c.text)) << c.text;
        EXPECT_EQ(l.Size(), c.size) << c.text;
        EXPECT_EQ(l.mMaxNameLen, 30) << c.text;
        EXPECT_EQ(l.mDataIsStructArr, c.nested) << c.text;
        EXPECT_EQ(l.mArrEditDlogNo, c.dialog) << c.text;
        EXPECT_EQ(l.mSorted, c.sorted) << c.text;
        EXPECT_EQ(l.mUniqueNames, c.unique) << c.text;
        EXPECT_EQ(l.mOkCancel, c.editor) << c.text;
        EXPECT_EQ(l.mCheckedListBox, 0) << c.text;
    }
}

} // namespace

namespace {

using namespace chartdef;
namespace cl = chartline;

std::string WrittenList(CStructArrDlg& list, int32_t version, const std::filesystem::path& path)
{
    {
        CBinFile file;
        EXPECT_TRUE(file.Open(path, "wb"));
        EXPECT_EQ(list.ReadWrite(1, file, version), 0);
        EXPECT_EQ(file.Close(), 0);
    }
    return zlxtest::ScratchDir::read(path);
}

// Reads a stored definition list the way the format says, independently of
// our reader, and prints the fields the test set.
constexpr const char* kDefsOracle = R"PY(
import struct, sys
b = open(sys.argv[1], 'rb').read()
rs, nrs = struct.unpack_from('<hh', b, 0)
p = 4
assert b[p:p+9] == b'+\x04\x00\x00\x00DDR\x00'; p += 9
n, = struct.unpack_from('<h', b, p); p += 2
print('sizes', rs, nrs, n)
defs = []
for i in range(n):
    defs.append(b[p:p+rs]); p += rs
for d in defs:
    name = d[0:32].split(b'\0')[0].decode('cp1252')
    (lines_ptr,) = struct.unpack_from('<I', d, 32)
    r1, r2 = struct.unpack_from('<hh', d, 36)
    v40, v44 = struct.unpack_from('<ff', d, 40)
    title = d[60:316].split(b'\0')[0].decode('cp1252')
    s480, s484, auto = struct.unpack_from('<ffi', d, 480)
    lower1, = struct.unpack_from('<f', d, 336)
    print('def', name, lines_ptr, r1, r2, v40, v44, title, s480, s484, auto, lower1, d[498:500].hex())
    lrs, = struct.unpack_from('<h', b, p); p += 2
    assert b[p:p+9] == b'+\x04\x00\x00\x00DDR\x00'; p += 9
    ln, = struct.unpack_from('<h', b, p); p += 2
    for k in range(ln):
        l = b[p:p+lrs]; p += lrs
        mngr, = struct.unpack_from('<h', l, 0)
        tag = l[2:34].split(b'\0')[0].decode()
        fld = l[34:66].split(b'\0')[0].decode()
        active, factor, color, ltype, width = struct.unpack_from('<hfhhh', l, 68)
        print('line', lrs, mngr, tag, fld, active, round(factor, 6), color, ltype, width, l[266:268].hex(), l[316:324].hex())
print('end', p == len(b))
)PY";

class ChartRecordsTest : public zlxtest::BaseFixture {};

// Definitions and their lines are stored as 500- and 324-byte little-endian
// records with float32 fields; the list pointer is stored as zero, bytes no
// field uses are written as they were read.
TEST_F(ChartRecordsTest, DefinitionsAndLinesAsStoredRecords)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CChartDefList defs(3892, TIMECHARTWIN, 1);
    ASSERT_EQ(defs.NewEntry("Druck \xE4", 0), 0);
    auto* rec = static_cast<unsigned char*>(defs.Data(0));
    recfld::Set<float>(rec, InfoValue, 2.5f);
    recfld::Set<float>(rec, Lower1, -1.25e-3f);
    recfld::SetText(rec, Title, TitleSize, "Titel \xFC");
    recfld::Set<uint32_t>(rec, 32, 0xDEADBEEF);
    rec[498] = 0xAB;
    rec[499] = 0xCD;
    CChartLineList* lines = defs.Lines(0);
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->NewEntry("", 0), 0);
    ASSERT_EQ(lines->NewEntry("", 0), 0);
    auto* line = static_cast<unsigned char*>(lines->Data(1));
    recfld::Set<int16_t>(line, cl::Mngr, 2);
    recfld::SetText(line, cl::MngrTag, cl::TagSize, "PIPE");
    StoreFldRef(line, cl::Fld, CFldRef("DURCHFLUSS", 7));
    recfld::Set<float>(line, cl::Factor, 0.001f);
    line[266] = 0x11;
    line[320] = 0x22;

    const auto path = mScratch.path() / "charts.bin";
    const std::string bytes = WrittenList(defs, 760, path);
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", kDefsOracle, path.string()}, out), 0);
    EXPECT_EQ(out, "sizes 500 324 1\n"
                   "def Druck \xC3\xA4 0 1 1 0.0 2.5 Titel \xC3\xBC 50.0 5.0 1 -0.0012499999720603228 abcd\n"
                   "line 324 1 " + std::string(MngrIDTag(1)) + "  1 1.0 " +
                       std::to_string(TimeChartLineColor(0)) +
                       " 1 2 0000 0000000000000000\n"
                       "line 324 2 PIPE DURCHFLUSS 1 0.001 " +
                       std::to_string(TimeChartLineColor(1)) + " 1 2 1100 0000000022000000\nend True\n");

    // Read back: every byte of both records as written, the pointer slot
    // apart.
    CChartDefList back(3892, TIMECHARTWIN, 1);
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "rb"));
        ASSERT_EQ(back.ReadWrite(0, file, 760), 0);
    }
    ASSERT_EQ(back.Count(), 1);
    ASSERT_NE(back.Lines(0), nullptr);
    ASSERT_EQ(back.Lines(0)->Count(), 2);
    EXPECT_EQ(back.Lines(0)->ChartKind(), TIMECHARTWIN);
    EXPECT_EQ(0, std::memcmp(back.Data(0), rec, 32));
    EXPECT_EQ(0, std::memcmp(static_cast<char*>(back.Data(0)) + 36, rec + 36, CHARTDEF_REC_SIZE - 36));
    EXPECT_EQ(0, std::memcmp(back.Lines(0)->Data(1), line, CHARTLINE_REC_SIZE));
    EXPECT_EQ(WrittenList(back, 760, mScratch.path() / "again.bin"), bytes);
}

TEST_F(ChartRecordsTest, NewDefinitionsAndLinesGetTheirDefaults)
{
    // The size at 480 depends on the medium of the open network.
    for (const char medium : {'S', 'W', '\0'}) {
        CNetzManager netz;
        netz.mMedium = medium;
        gNetzMngr = medium ? &netz : nullptr;
        CChartDefList defs(2827, SPATIALCHARTWIN, 1);
        ASSERT_EQ(defs.NewEntry("L", 0), 0);
        EXPECT_EQ(recfld::Get<float>(defs.Data(0), Size120), medium == 'S' ? 10.0f : 50.0f) << medium;
        gNetzMngr = nullptr;
    }

    // Time charts: the first line has a factor, the next ones are scaled
    // automatically; colours 2, 3, 4 and 6 of the colour table.
    CChartDefList time(3891, TIMECHARTWIN, 0);
    ASSERT_EQ(time.NewEntry("Z", 0), 0);
    CChartLineList& lines = *time.Lines(0);
    const int colors[] = {2, 3, 4, 6};
    for (int n = 0; n < 4; ++n) {
        ASSERT_EQ(lines.NewEntry("", 0), 0);
        const void* line = lines.Data(n);
        EXPECT_EQ(recfld::Get<float>(line, cl::Factor), n == 0 ? 1.0f : 0.0f) << n;
        EXPECT_EQ(ColorOrderIndex(recfld::Get<int16_t>(line, cl::Color)), colors[n]) << n;
        EXPECT_EQ(recfld::Get<int16_t>(line, cl::Style), -1);
        EXPECT_EQ(recfld::Get<int16_t>(line, cl::UseStyle), 1);
    }
    // Spatial charts: factor 1, the colour counts the lines.
    CChartDefList spatial(3899, SPATIALCHARTWIN, 0);
    ASSERT_EQ(spatial.NewEntry("P", 0), 0);
    for (int n = 0; n < 2; ++n) {
        ASSERT_EQ(spatial.Lines(0)->NewEntry("", 0), 0);
        EXPECT_EQ(recfld::Get<float>(spatial.Lines(0)->Data(n), cl::Factor), 1.0f);
        EXPECT_EQ(recfld::Get<int16_t>(spatial.Lines(0)->Data(n), cl::Color), n + 1);
    }
}

TEST_F(ChartRecordsTest, FactorChoicesAndTypedFactors)
{
    const std::pair<const char*, float> typed[] = {{"0.5", 0.5f}, {"Auto", 0.0f},   {" auto ", 0.0f},
                                                   {"0.10", 0.1f}, {"1000.0", 1000.f}, {"1.0", 1.0f}};
    for (const auto& [text, value] : typed)
        EXPECT_EQ(ChartFactorOfText(text), value) << text;
    EXPECT_EQ(ChartFactorText(0.0f), "Auto");
    EXPECT_EQ(ChartFactorText(0.01f), "0.01");
    EXPECT_EQ(ChartFactorText(0.5f), "0.500000");
}

TEST_F(ChartRecordsTest, CopySourceMustBeAnotherList)
{
    OpenTraceFile();
    CChartDefList user(3892, TIMECHARTWIN, 1);
    CChartDefList current(3891, TIMECHARTWIN, 0);
    EXPECT_EQ(user.SetChartCopySource(&user, 0), -1);
    EXPECT_NE(TraceText().find("other != this"), std::string::npos);
    // A definition made while a copy source is set starts as its copy,
    // lines included.
    ASSERT_EQ(current.NewEntry("Jetzt", 0), 0);
    recfld::Set<float>(current.Data(0), Upper1, 42.0f);
    ASSERT_EQ(current.Lines(0)->NewEntry("", 0), 0);
    ASSERT_EQ(user.SetChartCopySource(&current, 0), 0);
    ASSERT_EQ(user.NewEntry("Kopie", 0), 0);
    ASSERT_EQ(user.SetChartCopySource(nullptr, -1), 0);
    EXPECT_STREQ(user.Name(0), "Kopie");
    EXPECT_EQ(recfld::Get<float>(user.Data(0), Upper1), 42.0f);
    EXPECT_EQ(user.Lines(0)->Count(), 1);
}

} // namespace
