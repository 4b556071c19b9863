// Binary record primitives: exact record bytes (checked with Python's
// struct module), cut records, the check record, version numbers, string
// lists, file records and fonts, and the hardened reading of
// corrupt lengths and failed transfers.
#include "SOURCE/base/BinaryIO.h"
#include "tests/base/BaseFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using zlxtest::BaseFixture;

class BinaryIO : public BaseFixture {
protected:
    std::filesystem::path File() const { return mScratch / "rec.bin"; }
    std::string Bytes() const { return zlxtest::ScratchDir::read(File()); }
    bool OpenWrite() { return mFile.Open(File(), "wb"); }
    bool OpenRead() { return mFile.Open(File(), "rb"); }
    CBinFile mFile;
};

// Bytes that Python's struct module packs for `expr`.
std::string PythonBytes(const std::string& expr)
{
    std::string out;
    const std::string script = "import struct,sys; sys.stdout.buffer.write(" + expr + ")";
    EXPECT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out), 0);
    return out;
}

TEST_F(BinaryIO, StringRecordsMatchStruct)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    char buf[512] = "";
    ASSERT_TRUE(OpenWrite());
    ASSERT_EQ(ReadWriteStr(1, mFile, "empty", buf, 512, -1, 0, 0), 0);
    ASSERT_EQ(ReadWriteDdrTag(1, mFile, "tag"), 0);
    std::strcpy(buf, "abc");
    ASSERT_EQ(ReadWriteStr(1, mFile, "fixed", buf, 8, 0, 0, 0), 0);
    EXPECT_EQ(0, mFile.Close());
    EXPECT_EQ(Bytes(), PythonBytes("struct.pack('<cic', b'+', 1, b'\\0') + struct.pack('<ci4s', b'+', 4, b'DDR')"
                                   " + struct.pack('<ci8s', b'+', 8, b'abc')"));
    const std::string tag = Bytes().substr(6, 9);
    EXPECT_EQ(tag, std::string("\x2B\x04\x00\x00\x00\x44\x44\x52\x00", 9));

    ASSERT_TRUE(OpenWrite());
    std::memset(buf, 0, sizeof buf);
    ASSERT_EQ(ReadWriteStr(1, mFile, "fixed", buf, 512, 0, 0, 0), 0);
    EXPECT_EQ(0, mFile.Close());
    EXPECT_EQ(Bytes().size(), 517u);
}

TEST_F(BinaryIO, LongRecordsAreCutAndSkipped)
{
    std::string rec = std::string("+") + std::string("\x58\x02\x00\x00", 4) + std::string(600, 'x');
    mScratch.write("rec.bin", rec + std::string("\x2B\x04\x00\x00\x00" "DDR\0", 9));
    ASSERT_TRUE(OpenRead());
    char buf[512];
    ASSERT_EQ(ReadWriteStr(0, mFile, "long", buf, 512, 1, 0, 0), 0);
    EXPECT_EQ(buf[510], 'x');
    EXPECT_EQ(buf[511], '\0');
    EXPECT_EQ(mFile.Tell(), 605); // 512 read, 88 skipped
    EXPECT_EQ(ReadWriteDdrTag(0, mFile, "tag"), 0);
}

TEST_F(BinaryIO, PeekAndOtherTags)
{
    mScratch.write("rec.bin", std::string("X") + std::string("\x2B\x04\x00\x00\x00" "ABC\0", 9));
    ASSERT_TRUE(OpenRead());
    char buf[8];
    EXPECT_EQ(ReadWriteStrEx(0, mFile, "peek", buf, 8, 0, 0, 0, 1), -1);
    EXPECT_EQ(mFile.Tell(), 0);
    EXPECT_TRUE(mFile.IsOpen());
    mFile.Seek(1, SEEK_SET);
    EXPECT_EQ(ReadWriteDdrTag(0, mFile, "tag"), 1);
    EXPECT_EQ(mFile.Tell(), 10);
}

TEST_F(BinaryIO, CorruptLengthsFailWithoutEndingTheProgram)
{
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"negative", std::string("+") + std::string("\xF0\xFF\xFF\xFF", 4) + "abc"},
        {"beyond the end", std::string("+") + std::string("\x00\x00\x00\x40", 4) + "abc"},
    };
    for (const Case& c : cases) {
        mScratch.write("rec.bin", c.bytes);
        ASSERT_TRUE(OpenRead());
        char buf[16];
        EXPECT_EQ(ReadWriteStr(0, mFile, "corrupt", buf, 16, 0, 0, 0), -1) << c.name;
        EXPECT_TRUE(mFile.Failed()) << c.name;
        EXPECT_EQ(mFile.Close(), 0); // closed once already: harmless
        mScratch.write("rec.bin", c.bytes.substr(1));
        ASSERT_TRUE(OpenRead());
        std::string font;
        EXPECT_EQ(ReadWriteFont(0, font, mFile, "font", 0), -1) << c.name;
        EXPECT_EQ(0, mFile.Close());
    }
    mScratch.write("rec.bin", std::string("\x2B\x04\x00\x00\x00\xFF\xFF\xFF\x7F", 9));
    ASSERT_TRUE(OpenRead());
    std::vector<std::string> list{"kept?"};
    EXPECT_EQ(ReadWriteStrList(0, mFile, VersionStrToInt("B.1"), "list", 0, list), -1);
}

TEST_F(BinaryIO, NumberRecordsShorterThanTheirNumberAreDamage)
{
    // A number record of 0 to 3 bytes (a list count here) is reported as a
    // damaged record, not as a fault of the program.
    OpenTraceFile();
    for (int32_t length = 0; length < 4; ++length) {
        std::string rec = std::string("+") + char(length) + std::string(3, '\0') + std::string(size_t(length), '\x01');
        mScratch.write("rec.bin", rec + std::string(16, '\0'));
        ASSERT_TRUE(OpenRead());
        std::vector<std::string> list{"kept?"};
        EXPECT_EQ(ReadWriteStrList(0, mFile, VersionStrToInt("B.1"), "list", 0, list), -1) << length;
        EXPECT_TRUE(mFile.Failed()) << length;
        EXPECT_EQ(mFile.Close(), 0);
    }
    const std::string trace = TraceText();
    EXPECT_EQ(trace.find("Internal Error"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Ung\xFCltiger Datensatz in list"), std::string::npos) << trace;
}

TEST_F(BinaryIO, FailedTransferClosesOnceAndReports)
{
    mScratch.write("rec.bin", "ab");
    ASSERT_TRUE(OpenRead());
    char buf[4];
    EXPECT_EQ(ReadWriteData(0, buf, 1, 4, mFile, "short"), 0u);
    EXPECT_FALSE(mFile.IsOpen());
    EXPECT_EQ(ReadWriteData(0, buf, 1, 1, mFile, "after"), 0u);
    EXPECT_EQ(mFile.Close(), 0);
    EXPECT_EQ(CheckFileReadError(mFile, "x"), -1);
}

TEST_F(BinaryIO, VersionNumbers)
{
    EXPECT_EQ(VersionStrToInt("B.1"), 1801);
    EXPECT_EQ(VersionStrToInt("V4.6"), 406);
    EXPECT_EQ(VersionStrToInt("4.6"), 406);
    EXPECT_EQ(VersionStrToInt("1.8"), 108);
    EXPECT_EQ(VersionStrToInt("12"), 0);
    EXPECT_EQ(VersionAtLeast(1801, "B.1"), 1);
    EXPECT_EQ(VersionAtLeast(406, "B.1"), 0);
}

TEST_F(BinaryIO, StringListsByVersion)
{
    std::vector<std::string> list{"a", "bc", ""};
    for (const char* version : {"B.1", "4.6"}) {
        ASSERT_TRUE(OpenWrite());
        ASSERT_EQ(ReadWriteStrList(1, mFile, VersionStrToInt(version), "list", 0, list), 0);
        EXPECT_EQ(0, mFile.Close());
        const std::string bytes = Bytes();
        std::vector<int32_t> lengths;
        for (size_t at = 9; at + 5 <= bytes.size() - 9; ) {
            int32_t len;
            std::memcpy(&len, bytes.data() + at + 1, 4);
            lengths.push_back(len);
            at += 5 + static_cast<size_t>(len);
        }
        if (std::string(version) == "B.1")
            EXPECT_EQ(lengths, (std::vector<int32_t>{2, 3, 1}));
        else
            EXPECT_EQ(lengths, (std::vector<int32_t>{512, 512, 512}));
        ASSERT_TRUE(OpenRead());
        std::vector<std::string> back{"old"};
        EXPECT_EQ(ReadWriteStrList(0, mFile, VersionStrToInt(version), "list", 0, back), 0);
        EXPECT_EQ(back, list);
    }
    std::vector<std::string> none;
    ASSERT_TRUE(OpenWrite());
    EXPECT_EQ(0, ReadWriteStrList(1, mFile, 1801, "list", 0, none));
    EXPECT_EQ(0, mFile.Close());
    EXPECT_EQ(Bytes().size(), 9u + 9u);
}

TEST_F(BinaryIO, FileSpecsAndFonts)
{
    FileSpec spec;
    std::strcpy(spec.dirPath, "/net/data");
    std::strcpy(spec.type, "DBF");
    std::strcpy(spec.name, "STRECKE.DBF");
    ASSERT_TRUE(OpenWrite());
    ASSERT_EQ(ReadWriteFileSpecBin(1, mFile, "spec", spec, 0), 0);
    LogFontRec font;
    font.height = -13;
    font.weight = 700;
    font.italic = 1;
    std::strcpy(font.faceName, "Arial");
    ASSERT_EQ(ReadWriteFontRec(1, mFile, "font", font), 0);
    ASSERT_EQ(ReadWriteFileSpecBin(1, mFile, "spec", spec, 1), 0);
    FileSpec floppy = spec;
    std::strcpy(floppy.dirPath, "a:\\");
    ASSERT_EQ(ReadWriteFileSpecBin(1, mFile, "spec", floppy, 1), 0);
    EXPECT_EQ(0, mFile.Close());
    EXPECT_EQ(Bytes().size(), 138u + 50u + 2u * (5 * 5 + 4 + 257 + 256 + 6 + 512));

    ASSERT_TRUE(OpenRead());
    FileSpec back;
    ASSERT_EQ(ReadWriteFileSpecBin(0, mFile, "spec", back, 0), 0);
    EXPECT_STREQ(back.dirPath, "/net/data");
    EXPECT_STREQ(back.name, "STRECKE.DBF");
    EXPECT_STREQ(back.type, "DBF");
    LogFontRec fontBack;
    ASSERT_EQ(ReadWriteFontRec(0, mFile, "font", fontBack), 0);
    EXPECT_EQ(fontBack.height, -13);
    EXPECT_EQ(fontBack.weight, 700);
    EXPECT_EQ(fontBack.italic, 1);
    EXPECT_STREQ(fontBack.faceName, "Arial");
    ASSERT_EQ(ReadWriteFileSpecBin(0, mFile, "spec", back, 1), 0);
    EXPECT_STREQ(back.dirPath, "/net/data");
    ASSERT_EQ(ReadWriteFileSpecBin(0, mFile, "spec", back, 1), 0);
    EXPECT_STREQ(back.dirPath, "");
}

TEST_F(BinaryIO, PositionBackPatchAndSerialisedFonts)
{
    ASSERT_TRUE(OpenWrite());
    int32_t placeholder = 0;
    ASSERT_EQ(ReadWriteDataSwap(1, &placeholder, 4, 1, mFile, "slot", 1), 1u);
    std::string font = "helvetica,10,0";
    ASSERT_EQ(ReadWriteFont(1, font, mFile, "font", 0), 0);
    ASSERT_EQ(WriteCurFPosAtFPos(mFile, 0), 0);
    EXPECT_EQ(mFile.Tell(), 4 + 4 + 14);
    EXPECT_EQ(0, mFile.Close());
    int32_t end;
    std::memcpy(&end, Bytes().data(), 4);
    EXPECT_EQ(end, 22);
    ASSERT_TRUE(OpenRead());
    mFile.Seek(4, SEEK_SET);
    std::string back;
    ASSERT_EQ(ReadWriteFont(0, back, mFile, "font", 0), 0);
    EXPECT_EQ(back, font);
}

} // namespace

// The bytes left behind the position, on a stream being read, written and
// updated: asking never moves the stream nor loses what it holds, and bytes
// still waiting in a writer's buffer count as written.
TEST_F(BinaryIO, RemainingCountsWhatIsLeftWithoutMovingTheStream)
{
    struct Case {
        const char* Mode;
        long Start;
        const char* Written; // written before asking, nullptr for a read
        int64_t Left;
        int NextChar; // read after asking; EOF for none
    };
    const Case cases[] = {
        {"rb", 0, nullptr, 10, '0'},   {"rb", 4, nullptr, 6, '4'},  {"rb", 10, nullptr, 0, EOF},
        {"r+b", 2, "ab", 6, '4'},      {"r+b", 8, "abcd", 0, EOF},  {"wb", 0, "xyz", 0, EOF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Mode) + " at " + std::to_string(c.Start));
        std::ofstream(File(), std::ios::binary) << "0123456789";
        ASSERT_TRUE(mFile.Open(File(), c.Mode));
        ASSERT_EQ(mFile.Seek(c.Start, SEEK_SET), 0);
        if (!c.Written) {
            // A first read fills the stream's buffer; the position stays
            // where the reading left it.
            const int first = std::fgetc(mFile.Stream());
            if (c.Start < 10) {
                ASSERT_EQ(std::ungetc(first, mFile.Stream()), first);
            }
        } else {
            ASSERT_EQ(std::fwrite(c.Written, 1, std::strlen(c.Written), mFile.Stream()), std::strlen(c.Written));
        }
        const int64_t here = mFile.Tell();
        EXPECT_EQ(mFile.Remaining(), c.Left);
        EXPECT_EQ(mFile.Remaining(), c.Left) << "asked twice";
        EXPECT_EQ(mFile.Tell(), here);
        if (c.Mode[0] == 'r') {
            ASSERT_EQ(mFile.Seek(0, SEEK_CUR), 0);
            EXPECT_EQ(std::fgetc(mFile.Stream()), c.NextChar);
        }
        EXPECT_EQ(mFile.Close(), 0);
    }
    EXPECT_EQ(Bytes(), "xyz");
}
