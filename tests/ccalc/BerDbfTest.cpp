// The solver's table reader over a MINMAX-style table that python3-dbf
// writes (ogrinfo confirms its header): numbers right and left aligned,
// blank and invalid fields, texts, the deletion flag, records across
// blocks and a record behind the window; the block size of the file
// size, the field count of the header and a header with too many fields.
#include "calc/CCALC/BerDbf.h"
#include "calc/CCALC/F77Units.h"
#include "calc/CCALC/SolverCommon.h"
#include "SOURCE/base/ResStrings.h"
#include "tests/ccalc/SolverFixture.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

std::string TextOf(int text)
{
    const std::string f = GetStr1(text);
    const size_t a = f.find('\'');
    const size_t b = f.find('\'', a + 1);
    return f.substr(a + 1, b - a - 1);
}

// The table: 62 records of PMIN N(8,2), PMAX N(5,0), NAME C(10) and
// CODE C(5); record 2 deleted; record 2's PMIN rewritten left aligned as
// " -12.50 ", record 3's blank.
constexpr const char* kMakeTable = R"(
import sys, dbf
path = sys.argv[1]
t = dbf.Table(path, 'PMIN N(8,2); PMAX N(5,0); NAME C(10); CODE C(5)', dbf_type='db3')
t.open(dbf.READ_WRITE)
t.append((123.45, 42, 'Netz Nord', '12a45'))
t.append((-12.5, 7, 'Sued', '00001'))
for i in range(60):
    t.append((i * 1.5, i, 'R%d' % i, '%05d' % i))
dbf.delete(t[1])
t.close()
with open(path, 'r+b') as f:
    head = f.read(12)
    hl = head[8] | head[9] << 8
    rl = head[10] | head[11] << 8
    f.seek(hl + rl + 1)
    f.write(b' -12.50 ')
    f.seek(hl + 2 * rl + 1)
    f.write(b'        ')
)";

class SolverTable : public zlxtest::LoggingSolverFixture {
protected:
    void TearDown() override
    {
        f_close(8, "");
        LoggingSolverFixture::TearDown();
    }

    // Opens unit 8 for the data as the callers do.
    void OpenData(const std::string& path)
    {
        gSolverTable.blockNumber = 0;
        ASSERT_EQ(f_open(8, path.c_str(), "OLD", "UNFORMATTED", "DIRECT", gSolverTable.blockSize), 1);
        gSolverTable.tableUnit = 8;
    }

    std::string Header(int32_t records, int32_t headerLength, int32_t recordLength, const char* name)
    {
        std::string h(32, '\0');
        h[0] = 3;
        for (int b = 0; b < 4; ++b)
            h[4 + b] = static_cast<char>((records >> (8 * b)) & 0xff);
        h[8] = static_cast<char>(headerLength & 0xff);
        h[9] = static_cast<char>(headerLength >> 8);
        h[10] = static_cast<char>(recordLength & 0xff);
        h[11] = static_cast<char>(recordLength >> 8);
        const std::string path = File(name);
        std::ofstream(path, std::ios::binary) << h << std::string(static_cast<size_t>(headerLength) - 32, '\0');
        return path;
    }
};

TEST_F(SolverTable, ReadsTheFieldsOfATableWrittenByPythonDbf)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    ZLX_REQUIRE_ORACLE("ogrinfo");
    const std::string path = File("MINMAX.DBF");
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", kMakeTable, path}, out), 0) << out;
    ASSERT_EQ(zlxtest::RunCapture({"ogrinfo", "-so", "-al", path}, out), 0) << out;
    EXPECT_NE(out.find("PMIN: Real (8.2)"), std::string::npos) << out;
    EXPECT_NE(out.find("NAME: String (10.0)"), std::string::npos) << out;

    int32_t records = 0, headerLength = 0, error = -1;
    ReadDbfHeader(path.c_str(), static_cast<int32_t>(path.size()), records, headerLength, error);
    ASSERT_EQ(error, 0);
    EXPECT_EQ(records, 62);
    const SolverTableState& s = gSolverTable;
    EXPECT_EQ(s.fieldCount, 4);
    EXPECT_EQ(s.recordLength, 29);
    EXPECT_EQ(s.fieldOffset[3], 13);
    EXPECT_EQ(s.fieldLength[1], 8);
    EXPECT_EQ(s.fieldDecimals[1], 2);
    EXPECT_EQ(s.fieldLength[5], 0);
    EXPECT_EQ(s.blockSize, (29 * 62 + headerLength + 1) / 2);
    EXPECT_EQ(f_isopen(8), 0);
    ASSERT_NO_FATAL_FAILURE(OpenData(path));

    // Record 1.
    EXPECT_DOUBLE_EQ(ReadDbfNumber(1, error), 123.45);
    EXPECT_EQ(error, 0);
    EXPECT_DOUBLE_EQ(ReadDbfNumber(2, error), 42.0);
    EXPECT_STREQ(ReadDbfText(3, error), "Netz Nord ");
    EXPECT_STREQ(ReadDbfText(0, error), " ");
    EXPECT_DOUBLE_EQ(ReadDbfNumber(4, error), 42.0); // the last number stays
    EXPECT_EQ(error, 5);
    EXPECT_EQ(gBerCom.abortFlag, 1);
    gBerCom.abortFlag = 0;
    // Record 2: deleted, left-aligned negative number, no field 5.
    gSolverTable.windowBase += s.recordLength;
    EXPECT_STREQ(ReadDbfText(0, error), "*");
    EXPECT_DOUBLE_EQ(ReadDbfNumber(1, error), -12.5);
    EXPECT_EQ(error, 0);
    ReadDbfNumber(5, error);
    EXPECT_EQ(error, 8);
    // Record 3: a blank field reads 0.
    gSolverTable.windowBase += s.recordLength;
    EXPECT_DOUBLE_EQ(ReadDbfNumber(1, error), 0.0);
    EXPECT_EQ(error, 0);
    // Record 40 lies in the second block; record 1 is behind it then.
    gSolverTable.windowBase += 37 * s.recordLength;
    EXPECT_DOUBLE_EQ(ReadDbfNumber(1, error), 37 * 1.5);
    EXPECT_DOUBLE_EQ(ReadDbfNumber(2, error), 37.0);
    EXPECT_STREQ(ReadDbfText(4, error), "00037");
    EXPECT_EQ(gSolverTable.blockNumber, 2);
    gSolverTable.windowBase -= 39 * s.recordLength;
    ReadDbfNumber(1, error);
    EXPECT_EQ(error, 4);
    ReadDbfText(3, error);
    EXPECT_EQ(error, 4);

    const std::string log = Log();
    EXPECT_NE(log.find(TextOf(15062)), std::string::npos) << log;
    EXPECT_NE(log.find(TextOf(15058)), std::string::npos) << log;
    EXPECT_NE(log.find(TextOf(15013)), std::string::npos) << log;
}

// The block size halves the file size (rounded up) until it fits 1024
// bytes; the field count follows from the header length; a header with
// more fields than the table holds is refused.
TEST_F(SolverTable, HeaderStructure)
{
    struct Case {
        int32_t records, headerLength, recordLength, blockSize, fieldCount;
    };
    for (const Case& c : {Case{1, 129, 1571, 850, 3}, Case{1, 129, 4871, 625, 3}, Case{10, 97, 50, 597, 2},
                          Case{0, 33, 0, 33, 0}}) {
        SCOPED_TRACE(c.recordLength);
        const std::string path = Header(c.records, c.headerLength, c.recordLength, "T.DBF");
        int32_t records = 0, headerLength = 0, error = -1;
        ReadDbfHeader(path.c_str(), 0, records, headerLength, error);
        EXPECT_EQ(error, 0);
        EXPECT_EQ(gSolverTable.blockSize, c.blockSize);
        EXPECT_EQ(gSolverTable.fieldCount, c.fieldCount);
        ReadDbfNumber(c.fieldCount + 1, error);
        EXPECT_EQ(error, 8);
    }
    const std::string wide = Header(1, 32 * 130 + 1, 10, "WIDE.DBF");
    int32_t records = 0, headerLength = 0, error = -1;
    ReadDbfHeader(wide.c_str(), 0, records, headerLength, error);
    EXPECT_EQ(error, 6);
    EXPECT_EQ(gSolverTable.fieldCount, 0);
    EXPECT_EQ(f_isopen(8), 0);
    ReadDbfHeader(File("NONE.DBF").c_str(), 0, records, headerLength, error);
    EXPECT_NE(error, 0);
    EXPECT_EQ(gBerCom.abortFlag, 1);
    EXPECT_NE(Log().find(TextOf(15087)), std::string::npos);
}

} // namespace
