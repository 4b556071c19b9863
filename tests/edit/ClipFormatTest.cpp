// The network clipboard block: the header and structure layout read back
// by python3's struct module, and the checked reader refusing damaged
// blocks (each case with the text or assertion it gives).
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/edit/ClipFormat.h"
#include "SOURCE/edit/ClipRead.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

namespace {

// A structure of two fields: KNAM C(10), ZUFLUSS N(8,2).
std::unique_ptr<dfile> TwoFieldStruct()
{
    auto d = std::make_unique<dfile>();
    EXPECT_EQ(0, dbfalloc(d.get(), 2, 32));
    EXPECT_EQ(0, dbfldset(d.get(), 1, "KNAM", CHARFLD, 10, 0));
    EXPECT_EQ(0, dbfldset(d.get(), 2, "ZUFLUSS", NUMFLD, 8, 2));
    return d;
}

// A block of a network with 20 managers: manager 13 with one project
// record of 5 bytes, manager 1 (table KNAM, ZUFLUSS) with two objects,
// manager 5 (no table) with one object of 16 bytes. CopiedTypes 1, 5, 13.
struct BlockBuilder {
    CBDataHeader h;
    std::string bytes;

    BlockBuilder()
    {
        std::strcpy(h.FormatText, kClipFormatText);
        h.FormatNo = kClipFormatNo;
        h.MngrCount = 20;
        h.SelectCount[1] = 2;
        h.ObjSize[1] = 19;
        h.SelectCount[5] = 1;
        h.ObjSize[5] = 16;
        h.SelectCount[PROJECTMNGR] = 1;
        h.ObjSize[PROJECTMNGR] = 5;
        h.CopiedTypes = {1, 5, PROJECTMNGR, 0};
        std::strcpy(h.SrcPath, "/nets/A");
        h.Medium = 'W';
    }

    std::string Build()
    {
        bytes.assign(size_t(kCBHeaderSize), '\0');
        PutCopyHeader(h, bytes.data());
        AppendStruct(TwoFieldStruct());
        AppendObj(1, 7, std::string(19, 'a'));
        AppendObj(1, 9, std::string(19, 'b'));
        AppendObj(5, 3, std::string(16, 'c'));
        auto prj = std::make_unique<dfile>();
        EXPECT_EQ(0, dbfalloc(prj.get(), 1, 8));
        EXPECT_EQ(0, dbfldset(prj.get(), 1, "TITEL", CHARFLD, 4, 0));
        AppendStruct(std::move(prj));
        bytes += "PRJ01";
        return bytes;
    }

    void AppendStruct(std::unique_ptr<dfile> d)
    {
        std::string part(size_t(DbfStructBlockSize(int32_t(d->num_flds))), '\0');
        int32_t total = int32_t(part.size());
        EXPECT_NE(nullptr, ReadWriteDbfHeader(CB_PUT, d, part.data(), &total));
        EXPECT_EQ(0, total);
        bytes += part;
    }

    void AppendObj(uint16_t mngr, int32_t arrNo, const std::string& data)
    {
        char rec[kCurCBRecSize];
        PutCurCBRec({mngr, arrNo}, rec);
        bytes.append(rec, sizeof rec);
        bytes += data;
    }
};

ClipMngrInfo Info(uint16_t x)
{
    if (x == 1)
        return {1, 400, 0};
    return {0, x == 5 ? 16 : 64, 0};
}

// Assertions are counted, not asked about.
class ClipFormatTest : public ::testing::Test {
protected:
    int Read(const std::string& bytes, ClipBlock& blk, ClipReadError& err)
    {
        return ReadClipBlock(bytes, 20, Info, blk, err);
    }
};

void Set32(std::string& s, size_t at, int32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
}

void Set16(std::string& s, size_t at, uint16_t v)
{
    s[at] = char(v & 0xFF);
    s[at + 1] = char(v >> 8);
}

} // namespace

TEST_F(ClipFormatTest, SoundBlockReadsBackWhole)
{
    BlockBuilder b;
    const std::string bytes = b.Build();
    ASSERT_EQ(size_t(kCBHeaderSize + 2 * (406 + 56 * 2) - 56 + 2 * 29 + 26 + 5), bytes.size());
    ClipBlock blk;
    ClipReadError err;
    ASSERT_EQ(0, Read(bytes, blk, err)) << err.Assertion;
    ASSERT_EQ(3u, blk.Parts.size());
    EXPECT_EQ(1, blk.Parts[0].Mngr);
    ASSERT_EQ(2u, blk.Parts[0].Objs.size());
    EXPECT_EQ(9, blk.Parts[0].Objs[1].ArrNo);
    EXPECT_EQ(std::string(19, 'b'), blk.Parts[0].Objs[1].Data);
    EXPECT_EQ(std::string(16, 'c'), blk.Parts[1].Objs[0].Data);
    ASSERT_EQ(1u, blk.Parts[2].Records.size());
    EXPECT_EQ("PRJ01", blk.Parts[2].Records[0]);
    const dfile* s = blk.Header.DBSetup[1].get();
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(2u, s->num_flds);
    EXPECT_STREQ("ZUFLUSS", s->fields[2].name);
    EXPECT_EQ(11, s->fields[2].rec_pos);
    EXPECT_STREQ("%8.2lf", s->fields[2].val_fmt);
    EXPECT_STREQ("/nets/A", blk.Header.SrcPath);
    EXPECT_EQ('W', blk.Header.Medium);
}

// Each damage is refused with its text (2132, 2135) or an assertion, and
// nothing of the block is handed out.
TEST_F(ClipFormatTest, DamagedBlocksAreRefused)
{
    const size_t s1 = kCBHeaderSize;                          // structure of manager 1
    const size_t img1 = s1 + 2;                               // its image
    const size_t des1 = img1 + kDbfImageSize + kFldDesSize;   // its field 1
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        int text;
    };
    const Case cases[] = {
        {"format number", [](std::string& s) { Set32(s, kHdrFormatNo, 3); }, 2132},
        {"format text", [](std::string& s) { s[7] = 'Y'; }, 2132},
        {"manager count", [](std::string& s) { Set16(s, kHdrMngrCount, 21); }, 2132},
        {"CopiedTypes entry 0", [](std::string& s) { Set16(s, kHdrCopiedTypes + 2, 0); }, 2132},
        {"CopiedTypes above count", [](std::string& s) { Set16(s, kHdrCopiedTypes + 2, 21); }, 2132},
        {"CopiedTypes repeated", [](std::string& s) { Set16(s, kHdrCopiedTypes + 2, 1); }, 2132},
        {"CopiedTypes unended",
         [](std::string& s) {
             for (int i = 3; i < kClipMaxMngrs; ++i)
                 Set16(s, kHdrCopiedTypes + 2 * size_t(i), uint16_t(i + 100));
         },
         2132},
        {"negative SelectCount", [](std::string& s) { Set32(s, kHdrSelectCount + 4 * 5, -1); }, 2132},
        {"SelectCount beyond the block", [](std::string& s) { Set32(s, kHdrSelectCount + 4 * 5, 100000); }, 2132},
        {"huge ObjSize", [](std::string& s) { Set32(s, kHdrObjSize + 4 * 5, 0x7FFFFFF0); }, 2132},
        {"table-less ObjSize differs",
         [](std::string& s) {
             Set32(s, kHdrObjSize + 4 * 5, 15);
             s.pop_back(); // keeps the length consistent; the size check comes first
         },
         2135},
        {"num_flds above 4095", [](std::string& s) { Set32(s, img1 + kImgNumFlds, 4096); }, 0},
        {"rec_size differs from ObjSize", [](std::string& s) { Set32(s, kHdrObjSize + 4, 18); }, 0},
        {"image rec_size differs from fields", [](std::string& s) { Set32(s, img1 + kImgRecSize, 20); }, 0},
        {"unterminated field name", [=](std::string& s) { std::memset(s.data() + des1, 'N', 12); }, 0},
        {"unknown field type", [=](std::string& s) { s[des1 + kFdType] = 'X'; }, 0},
        {"field width 0", [=](std::string& s) { Set32(s, des1 + kFdWidth, 0); }, 0},
        {"structure tag 0", [=](std::string& s) { Set16(s, s1, 0); }, 0},
        {"object of another manager", [=](std::string& s) { Set16(s, des1 + 2 * kFldDesSize, 2); }, 0},
        {"cut after its header", [](std::string& s) { s.resize(kCBHeaderSize); }, 2132},
        {"cut inside a structure", [](std::string& s) { s.resize(kCBHeaderSize + 100); }, 0},
        {"cut inside the last record", [](std::string& s) { s.pop_back(); }, 0},
    };
    for (const Case& c : cases) {
        BlockBuilder b;
        std::string bytes = b.Build();
        c.damage(bytes);
        ClipBlock blk;
        ClipReadError err;
        EXPECT_EQ(-1, Read(bytes, blk, err)) << c.what;
        EXPECT_EQ(c.text, err.Text) << c.what;
        if (c.text == 0) {
            EXPECT_FALSE(err.Assertion.empty()) << c.what;
        }
        EXPECT_TRUE(blk.Parts.empty()) << c.what;
        if (c.text == 2135) {
            EXPECT_EQ(5, err.Mngr);
            EXPECT_EQ(15, err.BlockSize);
            EXPECT_EQ(16, err.PresentSize);
        }
    }
}

TEST_F(ClipFormatTest, CursorRefusesToRunPastTheBlock)
{
    char block[8] = {};
    char data[8] = "abcdefg";
    int32_t total = 8;
    char* cur = cl_PutGet(CB_PUT, data, block, 6, &total);
    ASSERT_EQ(block + 6, cur);
    EXPECT_EQ(2, total);
    EXPECT_EQ(nullptr, cl_PutGet(CB_PUT, data, cur, 3, &total));
    EXPECT_EQ(2, total);
    EXPECT_EQ(0, std::memcmp(block, "abcdef\0", 8));
}

// The layout as python3's struct module reads it: header fields at their
// offsets, a structure image holding only rec_size and num_flds, and the
// 56-byte descriptors.
TEST_F(ClipFormatTest, LayoutReadByPythonStruct)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    BlockBuilder b;
    b.h.AWorldX = 1.5f;
    b.h.AWorldY = -2.25f;
    b.h.BWorldX = 3.0f;
    b.h.BWorldY = 4.0f;
    b.h.BoxX1 = 1200;
    b.h.BoxY1 = -7;
    b.h.BoxX2 = 30000;
    b.h.BoxY2 = 12;
    const std::string bytes = b.Build();
    zlxtest::ScratchDir dir;
    const auto path = dir.path() / "block.bin";
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    static const char* const kScript = R"(
import struct, sys
b = open(sys.argv[1], 'rb').read()
h = lambda fmt, off: struct.unpack_from('<' + fmt, b, off)
out = []
out.append(b[0:128].rstrip(b'\0').decode())
out += h('i', 128) + h('H', 132)
out += h('3i', 134 + 4)[0:1] + h('i', 134 + 4 * 5) + h('i', 134 + 4 * 13)
out += h('4H', 646)
out += h('i', 902 + 4) + h('i', 902 + 20) + h('i', 902 + 52)
out += [sum(b[1414:1926])]
out += h('4f', 1926) + h('4h', 1942)
out.append(b[1950:2462].rstrip(b'\0').decode())
out.append(chr(b[2462]))
s = 2464
out += h('h', s)
img = b[s + 2:s + 350]
out += struct.unpack_from('<ii', img, 32)
out.append(sum(img[:32]) + sum(img[40:]))
for i in range(3):
    d = b[s + 350 + 56 * i:s + 350 + 56 * (i + 1)]
    out.append(d[0:12].rstrip(b'\0').decode() + ':' + chr(d[12]) + ':%d:%d:%d:%d' % (
        (d[17],) + struct.unpack_from('<iii', d, 32)) + ':' + d[44:56].rstrip(b'\0').decode())
print('|'.join(str(v) for v in out))
)";
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, path.string()}, out)) << out;
    EXPECT_EQ("ZOLVEX(R)ClipBoard Format Version 1.2|4|20|19|16|5|1|5|13|0|2|1|1|0|-2.25|1.5|4.0|3.0|12|1200|-7|30000|"
              "/nets/A|W|1|19|2|0|deleted?:*:0:1:1:0:%1s|KNAM:C:0:10:10:1:%10s|ZUFLUSS:N:2:8:8:11:%8.2lf\n",
              out);
}
