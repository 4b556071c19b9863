// The catalogue options in the configuration files: one table's record
// byte by byte (read by python3 struct) in the forms of 5.x, 6.0 and 6.1,
// the rules for reading stored fields, and the block of all tables written
// and read back, short, too long, damaged, and as the kept form wrote it.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using zlxtest::ScratchDir;

// Prints a record's parts: tag, count, value (or "-"), then per field
// "name=mode", then the option bytes (or "-") and the bytes left.
constexpr const char* kRecordScript = R"(
import struct, sys
data = open(sys.argv[1], 'rb').read()
with_value, with_options = sys.argv[2] == '1', sys.argv[3] == '1'
pos = 0
def sfield():
    global pos
    assert data[pos:pos + 1] == b'+', pos
    (n,) = struct.unpack_from('<i', data, pos + 1)
    pos += 5 + n
    return data[pos - n:pos]
def i16():
    global pos
    (v,) = struct.unpack_from('<h', data, pos)
    pos += 2
    return v
tag = sfield()
out = [tag.rstrip(b'\0').decode(), str(len(tag))]
count = i16()
out.append(str(count))
if with_value:
    value = sfield()
    out += [str(value.rstrip(b'\0'))[2:-1], str(len(value))]
for _ in range(count):
    name = sfield().rstrip(b'\0').decode()
    out.append('%s=%d' % (name, i16()))
if with_options:
    out.append('%d,%d' % (data[pos], data[pos + 1]))
    pos += 2
out.append('left %d' % (len(data) - pos))
print(' '.join(out))
)";

class TypeTableOptionsTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        BuildTypeTableList();
    }
    void TearDown() override
    {
        DeleteTypeTableList();
        BaseFixture::TearDown();
    }
    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }
    std::filesystem::path File(const char* name) const { return mScratch.path() / name; }

    // Writes through Fn into the file; the transfers' result.
    template <class Fn>
    int Write(const char* name, Fn fn)
    {
        CBinFile f;
        EXPECT_TRUE(f.Open(File(name), "wb"));
        const int r = fn(f);
        EXPECT_EQ(0, f.Close());
        return r;
    }
    template <class Fn>
    int Read(const char* name, Fn fn)
    {
        CBinFile f;
        EXPECT_TRUE(f.Open(File(name), "rb"));
        return fn(f);
    }
    std::string Parse(const char* name, bool value, bool options)
    {
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kRecordScript, File(name).string(),
                                          value ? "1" : "0", options ? "1" : "0"},
                                         out))
            << out;
        return out;
    }
    static int32_t V(const char* text) { return VersionStrToInt(text); }
};

// The pipe types' record: tag field of 32, the count, the current value of
// 128, the fields by name with their modes, the two option bytes.
TEST_F(TypeTableOptionsTest, RecordBytesOfEachVersion)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    CTypeTableDef* pipes = gTypeTableList[2];
    std::snprintf(pipes->mCurValue, sizeof pipes->mCurValue, "PE \xE4 110");
    pipes->mDepFlds[1].mMode = 1;
    pipes->mAttribs = (pipes->mAttribs & ~TT_SORTED) | TT_NOSELLIST;
    const std::string fields = "DN=0 DN=1 PN=0 WANDDICKE=0 WDZAHL=0 DM=0 MATERIAL=0 MATERIAL=0 RAU=2 RAUNOMI=2 PN=0 "
                               "WANDDICKE=0";
    ASSERT_EQ(0, Write("61.bin", [&](CBinFile& f) { return pipes->ReadWrite(1, f, V("6.1"), 0); }));
    EXPECT_EQ("PIPETYPE 32 12 PE \\xe4 110 128 " + fields + " 0,1 left 0\n", Parse("61.bin", true, true));
    ASSERT_EQ(0, Write("60.bin", [&](CBinFile& f) { return pipes->ReadWrite(1, f, V("6.0"), 0); }));
    EXPECT_EQ("PIPETYPE 32 12 PE \\xe4 110 128 " + fields + " left 0\n", Parse("60.bin", true, false));
    ASSERT_EQ(0, Write("59.bin", [&](CBinFile& f) { return pipes->ReadWrite(1, f, V("5.9"), 0); }));
    EXPECT_EQ("PIPETYPE 32 12 " + fields + " left 0\n", Parse("59.bin", false, false));

    // Read back into fresh definitions: the 5.9 record brings no value and
    // no options, 6.1 both.
    BuildTypeTableList();
    pipes = gTypeTableList[2];
    ASSERT_EQ(0, Read("59.bin", [&](CBinFile& f) { return pipes->ReadWrite(0, f, V("5.9"), 0); }));
    EXPECT_STREQ("", pipes->mCurValue);
    EXPECT_EQ(1, pipes->mDepFlds[1].mMode);
    EXPECT_NE(0u, pipes->mAttribs & TT_SORTED);
    ASSERT_EQ(0, Read("61.bin", [&](CBinFile& f) { return pipes->ReadWrite(0, f, V("6.1"), 0); }));
    EXPECT_STREQ("PE \xE4 110", pipes->mCurValue);
    EXPECT_EQ(0u, pipes->mAttribs & TT_SORTED);
    EXPECT_NE(0u, pipes->mAttribs & TT_NOSELLIST);
    // Mode 1 reads without applying.
    BuildTypeTableList();
    pipes = gTypeTableList[2];
    ASSERT_EQ(0, Read("61.bin", [&](CBinFile& f) { return pipes->ReadWrite(0, f, V("6.1"), 1); }));
    EXPECT_STREQ("", pipes->mCurValue);
    EXPECT_EQ(0, pipes->mDepFlds[1].mMode);
    EXPECT_NE(0u, pipes->mAttribs & TT_SORTED);
}

namespace {

// A stored record written by hand: tag, value, fields with modes, options.
std::string Record(const std::string& tag, const std::string& value,
                   const std::vector<std::pair<std::string, int16_t>>& flds, int32_t tagLen = 32)
{
    const auto sfield = [](const std::string& bytes, int32_t len) {
        std::string s = "+";
        s.append(reinterpret_cast<const char*>(&len), 4);
        std::string b = bytes;
        b.resize(size_t(len), '\0');
        return s + b;
    };
    const auto i16 = [](int16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    std::string r = sfield(tag, tagLen) + i16(int16_t(flds.size())) + sfield(value, 128);
    for (const auto& [name, mode] : flds)
        r += sfield(name, int32_t(name.size() + 1)) + i16(mode);
    return r + std::string("\x01\x00", 2);
}

} // namespace

// More stored fields than registered are read and ignored; a stored field
// of another name keeps the registered mode; another table's record is
// read without being applied; a tag longer than its field is refused.
TEST_F(TypeTableOptionsTest, ReadingStoredFields)
{
    CTypeTableDef* tanks = gTypeTableList[10]; // HMAX, FLAECHE of tanks, then of two-point tanks
    mScratch.write("more.bin", Record("BEHPTYPE", "B1", {{"HMAX", 2}, {"XXX", 2}, {"HMAX", 1}, {"FLAECHE", 2},
                                                         {"EXTRA", 2}, {"EXTRA2", 1}}));
    ASSERT_EQ(0, Read("more.bin", [&](CBinFile& f) { return tanks->ReadWrite(0, f, V("6.1"), 0); }));
    EXPECT_STREQ("B1", tanks->mCurValue);
    EXPECT_EQ(2, tanks->mDepFlds[0].mMode);
    EXPECT_EQ(0, tanks->mDepFlds[1].mMode) << "stored under another name";
    EXPECT_EQ(1, tanks->mDepFlds[2].mMode);
    EXPECT_EQ(2, tanks->mDepFlds[3].mMode);

    CTypeTableDef* pumps = gTypeTableList[3];
    ASSERT_EQ(0, Read("more.bin", [&](CBinFile& f) { return pumps->ReadWrite(0, f, V("6.1"), 0); }));
    EXPECT_STREQ("", pumps->mCurValue) << "another table's record is not applied";
    EXPECT_EQ(0, pumps->mDepFlds[0].mMode);
    EXPECT_NE(std::string::npos, Trace().find("*** Internal Error: \"! strcmp(IDTag, mIDTag)\""));

    mScratch.write("long.bin", Record("PUMPTYPE", "P1", {}, 40));
    EXPECT_EQ(-1, Read("long.bin", [&](CBinFile& f) { return pumps->ReadWrite(0, f, V("6.1"), 0); }));
    std::string many = Record("PUMPTYPE", "P1", {});
    many[37] = 32; // the field count
    mScratch.write("many.bin", many);
    EXPECT_EQ(-1, Read("many.bin", [&](CBinFile& f) { return pumps->ReadWrite(0, f, V("6.1"), 0); }));
    EXPECT_STREQ("", pumps->mCurValue);
}

// The block: "DDR", 19, the records, "DDR"; read back the options are the
// same and a second write is byte for byte the first.
TEST_F(TypeTableOptionsTest, BlockRoundTripAndDamage)
{
    const int32_t v = V("8.4");
    gTypeTableList[2]->mDepFlds[8].mMode = 0;
    std::snprintf(gTypeTableList[5]->mCurValue, sizeof gTypeTableList[5]->mCurValue, "NAYY 4x150");
    gTypeTableList[18]->mAttribs |= TT_NOSELLIST;
    gTypeTableList[7]->mDepFlds[19].mMode = 2;
    ASSERT_EQ(0, Write("block.bin", [&](CBinFile& f) { return ReadWriteTypeTableList(1, f, v, 0); }));
    const std::string first = ScratchDir::read(File("block.bin"));
    EXPECT_EQ(std::string("+\x04\0\0\0DDR\0\x13\0", 11), first.substr(0, 11));
    EXPECT_EQ(std::string("+\x04\0\0\0DDR\0", 9), first.substr(first.size() - 9));

    BuildTypeTableList();
    ASSERT_EQ(0, Read("block.bin", [&](CBinFile& f) { return ReadWriteTypeTableList(0, f, v, 0); }));
    EXPECT_EQ(0, gTypeTableList[2]->mDepFlds[8].mMode);
    EXPECT_STREQ("NAYY 4x150", gTypeTableList[5]->mCurValue);
    EXPECT_NE(0u, gTypeTableList[18]->mAttribs & TT_NOSELLIST);
    EXPECT_EQ(2, gTypeTableList[7]->mDepFlds[19].mMode);
    ASSERT_EQ(0, Write("again.bin", [&](CBinFile& f) { return ReadWriteTypeTableList(1, f, v, 0); }));
    EXPECT_EQ(first, ScratchDir::read(File("again.bin")));

    // 18 records leave the last table as it was.
    const size_t lastRecord = first.rfind(std::string("+\x20\0\0\0SWMMDDROSSELN", 18));
    ASSERT_NE(std::string::npos, lastRecord);
    std::string short18 = first.substr(0, lastRecord) + first.substr(first.size() - 9);
    short18[9] = 18;
    mScratch.write("short.bin", short18);
    BuildTypeTableList();
    gTypeTableList[18]->mAttribs &= ~TT_NOSELLIST;
    EXPECT_EQ(0, Read("short.bin", [&](CBinFile& f) { return ReadWriteTypeTableList(0, f, v, 0); }));
    EXPECT_EQ(0u, gTypeTableList[18]->mAttribs & TT_NOSELLIST);
    EXPECT_STREQ("NAYY 4x150", gTypeTableList[5]->mCurValue);

    // A count of 20 or below 0 is refused as damage of the file, not as a
    // fault of the program; a damaged leading tag means no block.
    for (const char count : {char(20), char(-1)}) {
        std::string bad = first;
        bad[9] = count;
        bad[10] = count < 0 ? char(-1) : char(0);
        mScratch.write("twenty.bin", bad);
        BuildTypeTableList();
        const size_t traceBefore = Trace().size();
        EXPECT_EQ(-1, Read("twenty.bin", [&](CBinFile& f) { return ReadWriteTypeTableList(0, f, v, 0); }));
        const std::string trace = Trace().substr(traceBefore);
        EXPECT_EQ(std::string::npos, trace.find("Internal Error")) << trace;
        EXPECT_NE(std::string::npos, trace.find("Datensatz in TypeTableDefs")) << trace;
    }
    EXPECT_STREQ("", gTypeTableList[5]->mCurValue);
    std::string badTag = first;
    badTag[5] = 'X';
    mScratch.write("badtag.bin", badTag);
    EXPECT_EQ(-1, Read("badtag.bin", [&](CBinFile& f) { return ReadWriteTypeTableList(0, f, v, 0); }));
    EXPECT_STREQ("", gTypeTableList[5]->mCurValue);

    // A block cut inside table 7 stops there; tables 0 .. 6 are applied.
    const size_t generators = first.find("GENERATORTYPE");
    mScratch.write("cut.bin", first.substr(0, generators + 100));
    EXPECT_EQ(-1, Read("cut.bin", [&](CBinFile& f) { return ReadWriteTypeTableList(0, f, v, 0); }));
    EXPECT_STREQ("NAYY 4x150", gTypeTableList[5]->mCurValue);
    EXPECT_EQ(0, gTypeTableList[7]->mDepFlds[19].mMode);
}

// A block kept as read before the list existed is written back unchanged
// and then read into the definitions with its options.
TEST_F(TypeTableOptionsTest, KeptFormReadsBackIntoTheDefinitions)
{
    const int32_t v = V("8.4");
    const std::string block = std::string("+\x04\0\0\0DDR\0\x03\0", 11) + Record("PROJECT", "P", {}) +
                              Record("LAYER", "L", {}) + Record("PIPETYPE", "DN 100", {{"DN", 2}}) +
                              std::string("+\x04\0\0\0DDR\0", 9);
    mScratch.write("kept.bin", block);
    DeleteTypeTableList();
    ASSERT_EQ(0, Read("kept.bin", [&](CBinFile& f) { return ReadWriteTypeTableList(0, f, v, 0); }));
    ASSERT_EQ(0, Write("written.bin", [&](CBinFile& f) { return ReadWriteTypeTableList(1, f, v, 0); }));
    EXPECT_EQ(block, ScratchDir::read(File("written.bin")));

    BuildTypeTableList();
    ASSERT_EQ(0, Read("written.bin", [&](CBinFile& f) { return ReadWriteTypeTableList(0, f, v, 0); }));
    EXPECT_STREQ("DN 100", gTypeTableList[2]->mCurValue);
    EXPECT_EQ(2, gTypeTableList[2]->mDepFlds[0].mMode);
    EXPECT_EQ(0, gTypeTableList[2]->mDepFlds[1].mMode);
    // The project table is no catalogue file of its own: read, not applied.
    EXPECT_STREQ("", gTypeTableList[0]->mCurValue);
}

} // namespace
