// Two-level structure-array lists: list blocks compared with blocks that
// python3's struct module builds, stored record sizes, the read modes of
// ReadWriteSince, and the entry operations (find, move, sort, copy).
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/UserList.h"
#include "SOURCE/dialogs/StructArrDlg.h"
#include "SOURCE/dialogs/StructArrKept.h"
#include "tests/support/Oracle.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// Lines: records of 6 bytes (int16 kind, int32 value), no names.
class CLines : public CStructArrDlg {
public:
    explicit CLines(const char* Name) : CStructArrDlg(Name, 32, 6, 0, 0, 0, 0, 1, 0) {}
    void Add(int16_t Kind, int32_t Value)
    {
        unsigned char r[6];
        std::memcpy(r, &Kind, 2);
        std::memcpy(r + 2, &Value, 4);
        ASSERT_EQ(AppendData(r, 1), 0);
    }
    int32_t Value(int No)
    {
        int32_t v;
        std::memcpy(&v, static_cast<unsigned char*>(Data(No)) + 2, 4);
        return v;
    }
};

// Reports: records of 40 bytes (name, nested list, int32 width at 36),
// each with its lines.
class CReports : public CStructArrDlg {
public:
    explicit CReports(int RecSize = 40) : CStructArrDlg("Reports", 32, RecSize, 1, 0, 0, 1, 1, 0) {}
    std::unique_ptr<CStructArrDlg> NewListEntry(const char* Name, int) override
    {
        return std::make_unique<CLines>(Name);
    }
    CLines& Add(const char* Name, int32_t Width)
    {
        EXPECT_EQ(NewEntry(Name, 0), 0);
        std::memcpy(static_cast<unsigned char*>(Data(Count() - 1)) + 36, &Width, 4);
        return Lines(Count() - 1);
    }
    int32_t Width(int No)
    {
        int32_t v;
        std::memcpy(&v, static_cast<unsigned char*>(Data(No)) + 36, 4);
        return v;
    }
    CLines& Lines(int No) { return static_cast<CLines&>(*StructArr(No)); }
};

// The oracle: the blocks of the lists the tests build, as python3's
// struct module lays them out for a file version.
constexpr const char* kOracle = R"(
import struct, sys
v = int(sys.argv[1])
def block(size, nested, nsize, recs, subs):
    b = b''
    if nested or v >= 500:
        b += struct.pack('<h', size)
    if nested:
        b += struct.pack('<h', nsize)
    if v >= 402:
        b += b'+' + struct.pack('<i', 4) + b'DDR\0'
    b += struct.pack('<h', len(recs)) + b''.join(recs)
    return b + b''.join(subs)
rep = lambda name, w: struct.pack('<32s4xi', name.encode('cp1252'), w)
line = lambda k, val: struct.pack('<hi', k, val)
which = sys.argv[2]
if which == 'reports':
    subs = [block(6, False, 0, [line(1, 100), line(-2, -2147483648)], []), block(6, False, 0, [], [])]
    out = block(40, True, 6, [rep('\u00dcbersicht; "A"', 7), rep('x' * 31, -1)], subs)
elif which == 'empty':
    out = block(40, True, 6, [], [])
else:
    out = block(6, False, 0, [line(3, 2147483647)], [])
print(out.hex())
)";

std::string Hex(const std::string& Bytes)
{
    static const char* const kDigits = "0123456789abcdef";
    std::string h;
    for (unsigned char c : Bytes) {
        h += kDigits[c >> 4];
        h += kDigits[c & 15];
    }
    return h;
}

std::string Unhex(const std::string& Hex)
{
    std::string b;
    for (size_t i = 0; i + 1 < Hex.size(); i += 2)
        b += char(std::stoi(Hex.substr(i, 2), nullptr, 16));
    return b;
}

class StructArrListTest : public zlxtest::TablesFixture {
protected:
    std::string Path() { return (mScratch.path() / "lists.bin").string(); }
    std::string Write(CStructArrDlg& List, int32_t Version)
    {
        CBinFile file;
        EXPECT_TRUE(file.Open(Path(), "wb"));
        EXPECT_EQ(List.ReadWrite(1, file, Version), 0);
        EXPECT_EQ(0, file.Close());
        return Bytes(Path());
    }
    int Read(CStructArrDlg& List, const std::string& Data, int32_t Version)
    {
        WriteBytes(Path(), Data);
        CBinFile file;
        EXPECT_TRUE(file.Open(Path(), "rb"));
        return List.ReadWrite(0, file, Version);
    }
    std::string Oracle(int32_t Version, const char* Which)
    {
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kOracle, std::to_string(Version), Which}, out));
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    }
    static void Fill(CReports& Reports)
    {
        CLines& first = Reports.Add("\xDC" "bersicht; \"A\"", 7);
        first.Add(1, 100);
        first.Add(-2, INT32_MIN);
        Reports.Add(std::string(31, 'x').c_str(), -1);
    }
};

TEST_F(StructArrListTest, ListBlocksMatchThoseOfPythonsStructModule)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    for (int32_t version : {401, 402, 500, 1801}) {
        CReports reports;
        Fill(reports);
        // Bytes 32-35 of a record in memory never reach the file.
        std::memset(static_cast<char*>(reports.Data(0)) + 32, 0x5A, 4);
        const std::string expected = Oracle(version, "reports");
        EXPECT_EQ(Hex(Write(reports, version)), expected) << version;

        CReports back;
        ASSERT_EQ(Read(back, Unhex(expected), version), 0) << version;
        ASSERT_EQ(back.Count(), 2);
        EXPECT_STREQ(back.Name(0), "\xDC" "bersicht; \"A\"");
        EXPECT_EQ(back.Name(1), std::string(31, 'x'));
        EXPECT_EQ(back.Width(1), -1);
        ASSERT_EQ(back.Lines(0).Count(), 2);
        EXPECT_EQ(back.Lines(0).Value(1), INT32_MIN);
        EXPECT_EQ(back.Lines(1).Count(), 0);
        EXPECT_EQ(back.Lines(1).Parent(), &back);
        EXPECT_EQ(back.Lines(1).ParentEntry(), 1);

        CReports empty;
        EXPECT_EQ(Hex(Write(empty, version)), Oracle(version, "empty")) << version;
        CLines plain("Plain");
        plain.Add(3, INT32_MAX);
        EXPECT_EQ(Hex(Write(plain, version)), Oracle(version, "plain")) << version;
    }
    EXPECT_EQ(Trace().find("Internal Error"), std::string::npos) << Trace();
}

TEST_F(StructArrListTest, StoredRecordSizesAreCheckedAndAdapted)
{
    CReports wide(44);
    wide.Add("A", 5).Add(1, 9);
    const std::string stored = Write(wide, 500);

    // A longer stored record of an older file is cut and its surplus
    // skipped; the nested lists that follow still read.
    CReports reports;
    ASSERT_EQ(Read(reports, stored, 500), 0);
    ASSERT_EQ(reports.Count(), 1);
    EXPECT_EQ(reports.Width(0), 5);
    EXPECT_EQ(reports.Lines(0).Value(0), 9);
    EXPECT_NE(Trace().find("stored entries of 44 bytes are cut to"), std::string::npos) << Trace();

    // In the current format the writer stores the list's own size: another
    // size is a damaged file, reported, and the list stays as it was.
    CReports current;
    current.Add("B", 7);
    EXPECT_NE(Read(current, Write(wide, 1801), 1801), 0);
    ASSERT_EQ(current.Count(), 1);
    EXPECT_EQ(current.Width(0), 7);
    EXPECT_NE(Trace().find("cannot be a stored list"), std::string::npos) << Trace();
    EXPECT_EQ(Trace().find("Internal Error"), std::string::npos) << Trace();
}

TEST_F(StructArrListTest, DamagedBlocksLeaveTheListAsItWas)
{
    const std::string ddr("+\x04\0\0\0DDR\0", 9);
    const struct {
        const char* What;
        std::string Data;
    } cases[] = {
        {"record size 0", std::string("\0\0\x06\0", 4) + ddr + std::string("\x01\0", 2) + std::string(40, 'a')},
        {"negative record size", std::string("\xF0\xFF\x06\0", 4) + ddr + std::string("\x01\0", 2)},
        {"negative count", std::string("\x28\0\x06\0", 4) + ddr + std::string("\xFF\xFF", 2)},
        {"count beyond the file", std::string("\x28\0\x06\0", 4) + ddr + std::string("\xFF\x7F", 2) +
                                      std::string(80, '\0')},
        {"nested size 0 with entries", std::string("\x28\0\0\0", 4) + ddr + std::string("\x01\0", 2) +
                                           std::string(40, '\0')},
    };
    for (const auto& c : cases) {
        CReports reports;
        reports.Add("kept", 3).Add(1, 2);
        EXPECT_EQ(Read(reports, c.Data, 500), -1) << c.What;
        ASSERT_EQ(reports.Count(), 1) << c.What;
        EXPECT_STREQ(reports.Name(0), "kept") << c.What;
        EXPECT_EQ(reports.Lines(0).Count(), 1) << c.What;
    }
    // The damage is reported to the user as a failed read (text 223).
    EXPECT_EQ(Count(Trace(), "CStructArrDlg::ReadWriteCount: Reports"), 5) << Trace();
}

TEST_F(StructArrListTest, ATruncatedNestedBlockKeepsTheWholeEntriesBeforeIt)
{
    CReports reports;
    Fill(reports);
    reports.Lines(1).Add(4, 4);
    std::string stored = Write(reports, 500);
    stored.resize(stored.size() - 3);
    CReports back;
    EXPECT_EQ(Read(back, stored, 500), -1);
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.Lines(0).Count(), 2);
}

class StructArrSinceTest : public StructArrListTest {
protected:
    // The stored block of reports "A" (1 line) and "Neu" (2 lines), then
    // an int16 marker 0x7777 that tells where the block ended.
    void SetUp() override
    {
        StructArrListTest::SetUp();
        CReports stored;
        stored.Add("A", 1).Add(1, 1);
        CLines& lines = stored.Add("Neu", 2);
        lines.Add(2, 20);
        lines.Add(3, 30);
        WriteBytes(Path(), Write(stored, 1801) + std::string("\x77\x77", 2));
    }
    int Since(CStructArrDlg& List, int32_t Version, const char* SinceText, int Mode, int16_t* After = nullptr)
    {
        CBinFile file;
        EXPECT_TRUE(file.Open(Path(), "rb"));
        const int result = List.ReadWriteSince(0, file, Version, SinceText, Mode);
        int16_t marker = 0;
        EXPECT_EQ(ReadWriteNum(0, marker, file, "after"), 0);
        if (After)
            *After = marker;
        return result;
    }
    static CReports& Existing(CReports& List)
    {
        List.Add("a", 9).Add(9, 99);
        return List;
    }
};

TEST_F(StructArrSinceTest, OlderFilesHoldNoBlock)
{
    CReports list;
    Existing(list);
    CBinFile file;
    ASSERT_TRUE(file.Open(Path(), "rb"));
    EXPECT_EQ(list.ReadWriteSince(0, file, 1800, "B.1", SA_MODE_REPLACE), 0);
    EXPECT_EQ(file.Tell(), 0);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(StructArrSinceTest, SkipReadsTheBlockAndKeepsTheList)
{
    CReports list;
    Existing(list);
    int16_t after = 0;
    EXPECT_EQ(Since(list, 1801, "5.0", SA_MODE_SKIP, &after), 0);
    EXPECT_EQ(after, 0x7777);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_STREQ(list.Name(0), "a");
    EXPECT_EQ(list.Lines(0).Value(0), 99);
    EXPECT_FALSE(list.HasSaveData());

    // A list whose dialog picks an entry skips whatever the mode.
    list.mSelectMode = 1;
    EXPECT_EQ(Since(list, 1801, "5.0", SA_MODE_REPLACE, &after), 0);
    EXPECT_EQ(after, 0x7777);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(StructArrSinceTest, AddTakesOnlyNewNamesAndSaysSoOnce)
{
    CReports list;
    Existing(list);
    int16_t after = 0;
    EXPECT_EQ(Since(list, 1801, "5.0", SA_MODE_ADD, &after), 0);
    EXPECT_EQ(after, 0x7777);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_STREQ(list.Name(0), "a");
    EXPECT_EQ(list.Width(0), 9) << "an existing entry stays as it was";
    EXPECT_EQ(list.Lines(0).Value(0), 99);
    EXPECT_STREQ(list.Name(1), "Neu");
    EXPECT_EQ(list.Width(1), 2);
    ASSERT_EQ(list.Lines(1).Count(), 2);
    EXPECT_EQ(list.Lines(1).Value(1), 30);
    EXPECT_EQ(list.Lines(1).Parent(), &list);
    EXPECT_EQ(Count(Trace(), "gleichen Namens"), 1) << Trace();

    // Everything there already: nothing added, the message once more.
    EXPECT_EQ(Since(list, 1801, "5.0", SA_MODE_ADD), 0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(Count(Trace(), "gleichen Namens"), 2);
}

TEST_F(StructArrSinceTest, ReplaceLogsTheBlockAndTheOtherModesDoNotWrite)
{
    CReports list;
    Fill(list);
    const int level = gTraceLevel;
    gTraceLevel = 1;
    CBinFile file;
    ASSERT_TRUE(file.Open(Path(), "wb"));
    int16_t lead = 5;
    ASSERT_EQ(ReadWriteNum(1, lead, file, "lead"), 0);
    EXPECT_EQ(list.ReadWriteSince(1, file, 1801, "5.0", SA_MODE_REPLACE), 0);
    EXPECT_EQ(list.ReadWriteSince(1, file, 1801, "5.0", SA_MODE_SKIP), -1);
    EXPECT_EQ(list.ReadWriteSince(1, file, 1801, "5.0", SA_MODE_ADD), -1);
    const int64_t size = file.Tell();
    gTraceLevel = level;
    ASSERT_EQ(file.Close(), 0);
    char line[160];
    std::snprintf(line, sizeof line, "ReadWrite %-36s, StartOff = %8ld, %10s Bytes\n", "Reports", 2L,
                  std::to_string(size - 2).c_str());
    EXPECT_NE(Trace().find(line), std::string::npos) << Trace();
    EXPECT_EQ(Count(Trace(), "*** Internal Error: \"! write\""), 2);
}

class StructArrEntryTest : public StructArrListTest {
protected:
    static std::string Names(CStructArrDlg& List)
    {
        std::string s;
        char text[256];
        for (int i = 0; i < List.Count(); ++i)
            s += std::string(List.LineText(text, i)) + ";";
        return s;
    }
};

TEST_F(StructArrEntryTest, FindNameIgnoresCaseAndCutsLongNames)
{
    CReports list;
    list.Add("PUMPE", 1);
    const std::string longName(31, 'L');
    list.Add(longName.c_str(), 2);
    EXPECT_EQ(list.FindName("Pumpe", -1), 0);
    EXPECT_EQ(list.FindName("Pumpe", 0), -1) << "the skipped entry is not found";
    EXPECT_EQ(list.FindName((longName + "zzz").c_str(), -1), 1);
    EXPECT_EQ(list.FindName("Pump", -1), -1);
    EXPECT_EQ(list.FindName(nullptr, -1), -1);
}

TEST_F(StructArrEntryTest, MoveAndSortKeepRecordsWithTheirNestedLists)
{
    CReports list;
    list.Add("b", 2).Add(2, 2);
    list.Add("C", 3).Add(3, 3);
    list.Add("a", 1).Add(1, 1);
    EXPECT_EQ(list.MoveEntry(0, -1), 1);
    EXPECT_EQ(list.MoveEntry(2, 1), 1);
    EXPECT_EQ(list.MoveEntry(1, 0), 1);
    EXPECT_EQ(Names(list), "b;C;a;");
    EXPECT_EQ(list.MoveEntry(3, 1), -1);
    EXPECT_NE(Trace().find("\"OldNo >= 0 && OldNo < Count()\""), std::string::npos);

    EXPECT_EQ(list.MoveEntry(0, 2), 0);
    EXPECT_EQ(Names(list), "C;a;b;");
    EXPECT_EQ(list.MoveEntry(2, -1), 0);
    EXPECT_EQ(Names(list), "C;b;a;");

    EXPECT_EQ(list.SortByName(), 0);
    EXPECT_EQ(Names(list), "a;b;C;");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list.Width(i), i + 1);
        EXPECT_EQ(list.Lines(i).Value(0), i + 1);
        EXPECT_EQ(list.Lines(i).ParentEntry(), i);
    }
    list.DeleteEntry(0);
    EXPECT_EQ(list.Lines(1).ParentEntry(), 1);
    EXPECT_EQ(list.Lines(1).Value(0), 3);
}

TEST_F(StructArrEntryTest, CopiesAreDeepAndNeedEqualRecordSizes)
{
    CReports source;
    Fill(source);
    CReports copy;
    copy.Add("old", 0);
    ASSERT_EQ(copy.CopyAll(source), 0);
    ASSERT_EQ(copy.Count(), 2);
    ASSERT_EQ(copy.Lines(0).Count(), 2);
    source.Lines(0).DeleteAll();
    EXPECT_EQ(copy.Lines(0).Value(0), 100) << "the copy owns its nested lists";

    CReports wider(44);
    EXPECT_EQ(wider.CopyAll(source), -1);
    EXPECT_NE(Trace().find("\"mSize == Source->mSize\""), std::string::npos);
    EXPECT_EQ(copy.CopyEntryFrom(0, wider, 0), -1);

    // One entry onto another: fields and lines, not the name.
    CReports other;
    other.Add("Z", 42).Add(5, 55);
    ASSERT_EQ(copy.CopyEntryFrom(1, other, 0), 0);
    EXPECT_EQ(copy.Name(1), std::string(31, 'x'));
    EXPECT_EQ(copy.Width(1), 42);
    EXPECT_EQ(copy.Lines(1).Value(0), 55);
    // An element of the same list, with its lines.
    EXPECT_EQ(copy.CopyElement(0, 1), 0);
    EXPECT_EQ(copy.Width(0), 42);
    ASSERT_EQ(copy.Lines(0).Count(), 1);
    EXPECT_EQ(copy.Lines(0).Value(0), 55);
    EXPECT_NE(&copy.Lines(0), &copy.Lines(1));

    // The saved copy brings the lines back too.
    ASSERT_EQ(copy.MakeSaveData(), 0);
    copy.Lines(0).Add(6, 66);
    copy.DeleteEntry(1);
    ASSERT_EQ(copy.RestoreData(), 0);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Lines(0).Count(), 1);
    EXPECT_EQ(copy.Lines(1).Value(0), 55);
}

// Lists whose nested lists are held as stored carry them along when
// entries are sorted, copied or added from a file.
TEST_F(StructArrEntryTest, KeptNestedListsTravelWithTheirEntries)
{
    CKeptNestedList list("Kept", 32, 40, 6, 0, 0, 1, 1, 0);
    ASSERT_EQ(list.NewEntry("b", 0), 0);
    ASSERT_EQ(list.NewEntry("a", 0), 0);
    list.Nested(0).Records.assign(6, 'B');
    list.Nested(1).Records.assign(12, 'A');
    EXPECT_EQ(list.SortByName(), 0);
    EXPECT_EQ(Names(list), "a;b;");
    EXPECT_EQ(list.Nested(0).Count(), 2);
    EXPECT_EQ(list.Nested(1).Count(), 1);

    CKeptNestedList copy("Copy", 32, 40, 6, 0, 0, 1, 1, 0);
    ASSERT_EQ(copy.CopyAll(list), 0);
    EXPECT_EQ(Names(copy), "a;b;");
    EXPECT_EQ(copy.Nested(0).Count(), 2);

    WriteBytes(Path(), Write(list, 1801));
    CKeptNestedList merged("Merged", 32, 40, 6, 0, 0, 1, 1, 0);
    ASSERT_EQ(merged.NewEntry("A", 0), 0);
    CBinFile file;
    ASSERT_TRUE(file.Open(Path(), "rb"));
    EXPECT_EQ(merged.ReadWriteSince(0, file, 1801, "5.0", SA_MODE_ADD), 0);
    EXPECT_EQ(Names(merged), "A;b;");
    EXPECT_EQ(merged.Nested(0).Count(), 0);
    EXPECT_EQ(merged.Nested(1).Count(), 1);
    EXPECT_EQ(merged.Nested(1).Records, std::vector<unsigned char>(6, 'B'));
}

TEST_F(StructArrEntryTest, TheListHoldsAtMost32767Entries)
{
    CLines lines("Many");
    for (int i = 0; i < INT16_MAX; ++i)
        ASSERT_EQ(lines.AppendData(nullptr, 1), 0);
    EXPECT_EQ(lines.SetupEntry(INT16_MAX, nullptr, 0), -1);
    EXPECT_EQ(lines.NewEntry("x", 1), -1);
    EXPECT_EQ(lines.Count(), INT16_MAX);
}

TEST_F(StructArrEntryTest, ListsAreProtectedUnlessTheUserHasLevelOne)
{
    CLines lines("L");
    const int before = gCurUserLevel;
    const struct {
        int level, protectedFlag;
    } cases[] = {{0, 1}, {1, 0}, {2, 1}};
    for (const auto& [level, protectedFlag] : cases) {
        gCurUserLevel = level;
        EXPECT_EQ(lines.IsProtected(), protectedFlag) << level;
    }
    gCurUserLevel = before;
}

} // namespace
