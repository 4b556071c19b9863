// The DBF and DBT byte formats: tables the engine creates, read back by
// GDAL, shapelib and python's dbfread; the header checks; wide text
// fields; memo texts from python's dbf module and hand-made memo blocks.
#include "SOURCE/base/ResStrings.h"
#include "tests/base/ScopedHooks.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Oracle.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace zlxtest {
namespace {

class DbfFormat : public TablesFixture {
protected:
    std::string MakeSample()
    {
        return MakeTable("SAMPLE.DBF",
                         {{"NAME", 'C', 12, 0}, {"LAENGE", 'N', 10, 2}, {"DATUM", 'D', 8, 0}, {"AKTIV", 'L', 1, 0}},
                         {{"Knoten 1", "12.50", "20240105", "T"}, {"Rohr", "-3.25", "19991231", "F"}});
    }

    // A table image: header of version `version` and one C field of
    // length byte `len` and decimal byte `dec`, one record of `recLen`
    // bytes (deletion flag included); the header's record size `hdrRec`.
    static std::string OneFieldTable(uint8_t version, uint8_t len, uint8_t dec, int recLen, int hdrRec,
                                     int extraHeader = 0)
    {
        const int hdrSize = 2 * 32 + 1 + extraHeader;
        std::string b(size_t(hdrSize), '\0');
        b[0] = char(version);
        b[4] = 1;
        b[8] = char(hdrSize & 0xFF);
        b[9] = char(hdrSize >> 8);
        b[10] = char(hdrRec & 0xFF);
        b[11] = char(hdrRec >> 8);
        std::memcpy(&b[32], "TEXT", 4);
        b[32 + 11] = 'C';
        b[32 + 16] = char(len);
        b[32 + 17] = char(dec);
        b[64] = 0x0D;
        b += std::string(size_t(recLen), 'x');
        b[size_t(hdrSize)] = ' ';
        b += '\x1A';
        return b;
    }
};

TEST_F(DbfFormat, CreatedTableHasTheProgramsHeader)
{
    const std::string bytes = Bytes(MakeSample());
    ASSERT_GT(bytes.size(), 200u);
    EXPECT_EQ(0x03, uint8_t(bytes[0]));
    const int hdrSize = uint8_t(bytes[8]) | uint8_t(bytes[9]) << 8;
    EXPECT_EQ((4 + 1) * 32 + 1, hdrSize);
    EXPECT_EQ(2, uint8_t(bytes[4]));
    EXPECT_EQ(1 + 12 + 10 + 8 + 1, uint8_t(bytes[10]));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(1, bytes[size_t(i * 32 + 20)]) << "descriptor " << i;
    EXPECT_EQ(0x0D, bytes[5 * 32]);
    EXPECT_EQ(0x1A, bytes.back());
    EXPECT_EQ(size_t(hdrSize + 2 * 32 + 1), bytes.size());
}

TEST_F(DbfFormat, GdalReadsTheCreatedTable)
{
    ZLX_REQUIRE_ORACLE("ogrinfo");
    std::string out;
    ASSERT_EQ(0, RunCapture({"ogrinfo", "-ro", "-al", MakeSample()}, out));
    EXPECT_NE(std::string::npos, out.find("NAME: String (12.0)"));
    EXPECT_NE(std::string::npos, out.find("LAENGE: Real (10.2)"));
    EXPECT_NE(std::string::npos, out.find("DATUM: Date (10.0)"));
    EXPECT_NE(std::string::npos, out.find("NAME (String) = Knoten 1"));
    EXPECT_NE(std::string::npos, out.find("LAENGE (Real) = -3.25"));
    EXPECT_NE(std::string::npos, out.find("DATUM (Date) = 1999/12/31"));
    EXPECT_NE(std::string::npos, out.find("Feature Count: 2"));
}

TEST_F(DbfFormat, ShapelibReadsTheCreatedTable)
{
    ZLX_REQUIRE_ORACLE("dbfdump");
    std::string out;
    ASSERT_EQ(0, RunCapture({"dbfdump", "-h", "-r", MakeSample()}, out));
    EXPECT_NE(std::string::npos, out.find("Knoten 1"));
    EXPECT_NE(std::string::npos, out.find("12.50"));
    EXPECT_NE(std::string::npos, out.find("20240105"));
}

TEST_F(DbfFormat, DbfreadReadsTheCreatedTable)
{
    ZLX_REQUIRE_ORACLE(kPython);
    const std::string script =
        "import sys, dbfread\n"
        "t = dbfread.DBF(sys.argv[1])\n"
        "print([(f.name, f.type, f.length, f.decimal_count) for f in t.fields])\n"
        "for r in t: print(list(r.values()))\n";
    std::string out;
    ASSERT_EQ(0, RunCapture({kPython, "-c", script, MakeSample()}, out)) << out;
    EXPECT_NE(std::string::npos,
              out.find("[('NAME', 'C', 12, 0), ('LAENGE', 'N', 10, 2), ('DATUM', 'D', 8, 0), ('AKTIV', 'L', 1, 0)]"));
    EXPECT_NE(std::string::npos, out.find("['Knoten 1', 12.5, datetime.date(2024, 1, 5), True]"));
    EXPECT_NE(std::string::npos, out.find("['Rohr', -3.25, datetime.date(1999, 12, 31), False]"));
}

TEST_F(DbfFormat, VersionBytes)
{
    struct Case {
        uint8_t version;
        int opens;
    };
    for (const Case c : {Case{0x03, 1}, Case{0x83, 1}, Case{0x8B, 1}, Case{0x30, 1}, Case{0x02, 0}, Case{0xF5, 0}}) {
        const std::string path = (mScratch.path() / "V.DBF").string();
        WriteBytes(path, OneFieldTable(c.version, 10, 0, 11, 11));
        dfile d;
        const bool opened = dbfopen(&d, path.c_str(), "") != nullptr;
        EXPECT_EQ(c.opens, opened) << int(c.version);
        if (opened) {
            EXPECT_EQ(0, dbfclose(&d));
        } else {
            EXPECT_EQ(DBFE_HDR_NOT_DBASE3, d.last_error) << int(c.version);
        }
        EXPECT_EQ(c.opens, IsDBFFile(path.c_str()));
    }
    EXPECT_NE(std::string::npos, Trace().find("DBFRHDR: Not dBase III format"));
    const std::string shortFile = (mScratch.path() / "SHORT.DBF").string();
    WriteBytes(shortFile, std::string(20, '\x03'));
    EXPECT_EQ(0, IsDBFFile(shortFile.c_str()));
}

// A table of another format is the user's file, not a program fault: one
// message names the file and says it is left as it is; no internal-error
// question follows, and no system error of an older call is shown.
TEST_F(DbfFormat, AForeignTableIsToldAsWhatItIs)
{
    const std::string path = (mScratch.path() / "OSAMPLE.DBF").string();
    WriteBytes(path, OneFieldTable(0xF5, 10, 0, 11, 11));
    const std::string before = Bytes(path);
    errno = ENOENT; // what an earlier look-up may have left
    const size_t mark = Trace().size();
    dfile d;
    EXPECT_EQ(nullptr, dbfopen(&d, path.c_str(), path.c_str()));
    const std::string trace = Trace().substr(mark);
    EXPECT_NE(std::string::npos, trace.find("ist keine dBASE-Tabelle, die das Programm lesen kann")) << trace;
    EXPECT_EQ(std::string::npos, trace.find(GetStr1(2214))) << "no internal-error question: " << trace;
    EXPECT_EQ(std::string::npos, trace.find("No such file")) << trace;
    EXPECT_EQ(0, errno);
    EXPECT_EQ(before, Bytes(path));
}

// A write the file system refuses (here a file-size limit, as a full disk)
// is told with the system's reason and what was kept, without the
// internal-error question.
std::vector<std::string>& Shown()
{
    static std::vector<std::string> texts;
    return texts;
}

TEST_F(DbfFormat, ARefusedWriteIsToldWithItsReason)
{
    const std::string path = MakeTable("W.DBF", {{"NAME", 'C', 10, 0}}, {{"a"}, {"b"}, {"c"}});
    const std::string before = Bytes(path);
    dfile d;
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), path.c_str()));
    ASSERT_EQ(0, dbfseek(&d, 2));
    std::memset(d.record.data(), ' ', d.rec_size);
    dbputfld(&d, 0, 1, "neu");
    // The trace file cannot grow under the limit: the texts shown are
    // collected instead.
    MessageHooks collect;
    collect.Message = [](const char* text) { Shown().emplace_back(text); };
    collect.Ask = [](const char*, const char*, const char*, const char*, const char* text) {
        Shown().emplace_back(text);
        return 0;
    };
    Shown().clear();
    {
        const ScopedMessageHooks hooks(collect);
        FileSizeLimit limit(before.size() - 1 - 11);
        EXPECT_NE(0, dbfwrec(&d));
    }
    ASSERT_EQ(1u, Shown().size()) << "one message, no internal-error question";
    EXPECT_NE(std::string::npos, Shown()[0].find("kann nicht geschrieben werden: " + std::string(std::strerror(EFBIG))))
        << Shown()[0];
    EXPECT_EQ(before, Bytes(path));
    (void)dbfclose(&d);
}

TEST_F(DbfFormat, RecordSizeMismatchIsReportedAndTheComputedSizeHolds)
{
    const std::string path = (mScratch.path() / "R.DBF").string();
    WriteBytes(path, OneFieldTable(0x03, 10, 0, 12, 12));
    dfile d;
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), ""));
    EXPECT_EQ(11u, d.rec_size);
    EXPECT_NE(std::string::npos, Trace().find("DBF error 19; DBFRHDR: record size check error"));
    EXPECT_EQ(0, dbfclose(&d));
}

TEST_F(DbfFormat, ExtraHeaderBytesAreSkipped)
{
    const std::string path = (mScratch.path() / "X.DBF").string();
    WriteBytes(path, OneFieldTable(0x03, 10, 0, 11, 11, 7));
    dfile d;
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), ""));
    EXPECT_EQ(1u, d.num_flds);
    ASSERT_EQ(0, dbfreadrec(&d, 0));
    char text[300];
    EXPECT_STREQ("xxxxxxxxxx", dbfgetstr(&d, 1, text));
    EXPECT_EQ(0, dbfclose(&d));
}

TEST_F(DbfFormat, WideTextFieldsAndTheirRewrite)
{
    const std::string path = (mScratch.path() / "W.DBF").string();
    WriteBytes(path, OneFieldTable(0x30, 44, 1, 301, 301));
    dfile d;
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), path.c_str()));
    EXPECT_EQ(300, d.fields[1].width);
    EXPECT_EQ(254, d.fields[1].fld_len);
    EXPECT_EQ(0, d.fields[1].dec_pos);
    EXPECT_EQ(301u, d.rec_size);
    // Appending makes the close rewrite the header: the width must survive.
    const std::string text(300, 'a');
    ASSERT_EQ(0, dbfseek(&d, 1));
    dbputfld(&d, 0, 0, "");
    dbputfld(&d, 0, 1, text.c_str());
    ASSERT_EQ(0, dbfwrec(&d));
    ASSERT_EQ(0, dbfclose(&d));
    const std::string bytes = Bytes(path);
    EXPECT_EQ(44, uint8_t(bytes[32 + 16]));
    EXPECT_EQ(1, uint8_t(bytes[32 + 17]));
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), ""));
    EXPECT_EQ(300, d.fields[1].width);
    ASSERT_EQ(0, dbfreadrec(&d, 1));
    char buf[300];
    EXPECT_EQ(254u, std::strlen(dbfgetstr(&d, 1, buf)));
    EXPECT_EQ(std::string(300, 'a'), std::string(d.record.data() + 1, 300));
    EXPECT_EQ(0, dbfclose(&d));

    WriteBytes(path, OneFieldTable(0x03, 44, 1, 45, 45));
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), ""));
    EXPECT_EQ(44, d.fields[1].width);
    EXPECT_EQ(0, d.fields[1].dec_pos);
    EXPECT_EQ(0, dbfclose(&d));
}

TEST_F(DbfFormat, MemoTextsFromPythonDbf)
{
    ZLX_REQUIRE_ORACLE(kPython);
    const std::string path = (mScratch.path() / "memo.dbf").string();
    const std::string script =
        "import sys, dbf\n"
        "t = dbf.Table(sys.argv[1], 'NAME C(10); NOTE M', dbf_type='db3')\n"
        "t.open(dbf.READ_WRITE)\n"
        "t.append(('eins', 'Hallo\\r\\nWelt'))\n"
        "t.append(('zwei', 'x' * 600))\n"
        "t.close()\n";
    std::string out;
    ASSERT_EQ(0, RunCapture({kPython, "-W", "ignore", "-c", script, path}, out)) << out;
    dfile d;
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), ""));
    EXPECT_EQ(0x83, d.version);
    ASSERT_EQ(0, dbfreadrec(&d, 0));
    uint32_t block = 0;
    ASSERT_EQ(0, dbgetfld(&d, 1, 2, &block));
    char buf[255];
    ASSERT_EQ(1, dbfreadmemo(&d, block, buf, sizeof buf));
    EXPECT_STREQ("Hallo Welt", buf);
    ASSERT_EQ(0, dbfreadrec(&d, 1));
    ASSERT_EQ(0, dbgetfld(&d, 1, 2, &block));
    std::string text;
    ASSERT_EQ(1, dbfreadmemo(&d, block, text));
    EXPECT_EQ(std::string(600, 'x'), text);
    ASSERT_EQ(1, dbfreadmemo(&d, block, buf, sizeof buf));
    EXPECT_EQ(254u, std::strlen(buf));
    EXPECT_EQ(0, dbfclose(&d));
}

TEST_F(DbfFormat, MemoBlocksWithLengthHeaders)
{
    const std::string path = MakeTable("M.DBF", {{"NOTE", 'M', 10, 0}}, {{"         1"}});
    std::string dbt(5 * 512, '\0');
    dbt[20] = 0x00;
    dbt[21] = 0x02; // block size 512
    auto block = [&](int n, int32_t length, const std::string& text) {
        const size_t at = size_t(n) * 512;
        for (int i = 0; i < 4; ++i)
            dbt[at + 4 + size_t(i)] = char((length >> (8 * i)) & 0xFF);
        dbt.replace(at + 8, text.size(), text);
    };
    block(1, 8, "");
    block(2, 0, "");
    block(3, 8 + 14, "Gr\x81n\r\nund\r\nrot");
    WriteBytes((mScratch.path() / "M.DBT").string(), dbt);
    dfile d;
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), ""));
    char buf[255] = "unchanged";
    ASSERT_EQ(1, dbfreadmemo(&d, 2, buf, sizeof buf));
    EXPECT_STREQ("unchanged", buf);
    ASSERT_EQ(1, dbfreadmemo(&d, 1, buf, sizeof buf));
    EXPECT_STREQ("", buf);
    ASSERT_EQ(1, dbfreadmemo(&d, 3, buf, sizeof buf));
    EXPECT_STREQ("Gr\xFCn und rot", buf);
    // A text of 1 MB or more is refused by the allocating form.
    dbt.resize(5 * 512 + 1024 * 1024, 'y');
    block(5, 8 + 1024 * 1024, "");
    WriteBytes((mScratch.path() / "M.DBT").string(), dbt);
    std::string text = "old";
    EXPECT_EQ(0, dbfreadmemo(&d, 5, text));
    EXPECT_NE(std::string::npos, Trace().find("MaxLen < 1024 * 1024"));
    EXPECT_EQ(0, dbfclose(&d));
    // Without a memo file nothing is read and the buffer stays.
    std::filesystem::remove(mScratch.path() / "M.DBT");
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), ""));
    std::strcpy(buf, "kept");
    EXPECT_EQ(0, dbfreadmemo(&d, 1, buf, sizeof buf));
    EXPECT_STREQ("kept", buf);
    EXPECT_EQ(0, dbfclose(&d));
}

} // namespace
} // namespace zlxtest
