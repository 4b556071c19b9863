// Text configurations of files before 5.0, whose fields name their element
// field by its column number: the file is built byte by byte by python3's
// struct from the stored layout, read while the element type's table is
// open (the fields get the columns' names and are written and read back
// with them) and while it is not (the list stays as read and is not
// written).
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexConfigBlocks.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/imex/ImexTextRecords.h"
#include "SOURCE/shell/KonfigFile.h"
#include "tests/support/Oracle.h"
#include "tests/tables/ElementTablesFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace imextext;

// The configuration list block of a 4.9 file: one text configuration
// "Alt" with one table of PIPE holding two fields, numbers 3 and 1. Each
// list: its record sizes (the field list of a file before 5.0 has none),
// the check record "DDR" as a string record ('+', length, bytes), the
// count and the records; then the nested lists.
constexpr const char* kWriter = R"(
import struct, sys
CONF, TABLE, FLD = 3674, 2934, 1220
def rec(size, parts):
    b = bytearray(size)
    for at, data in parts:
        b[at:at + len(data)] = data
    return bytes(b)
conf = rec(CONF, [(0, b'Alt'), (396, struct.pack('<h', 0)), (40, b';'), (104, struct.pack('<h', 1))])
table = rec(TABLE, [(0, b'Rohre'), (36, struct.pack('<hhi', 0, 1, -1)), (48, b'R'), (142, b'PIPE')])
flds = [rec(FLD, [(0, bytes([n])), (6, struct.pack('<hhh', s, 0, 0))]) for n, s in ((3, 2), (1, 0))]
ddr = b'+' + struct.pack('<i', 4) + b'DDR\0'
out = struct.pack('<hh', CONF, TABLE) + ddr + struct.pack('<h', 1) + conf
out += struct.pack('<hh', TABLE, FLD) + ddr + struct.pack('<h', 1) + table
out += ddr + struct.pack('<h', len(flds)) + b''.join(flds)
open(sys.argv[1], 'wb').write(out)
)";

class ImexOldTextTest : public zlxtest::ElementTablesFixture {
protected:
    void SetUp() override
    {
        ElementTablesFixture::SetUp();
        gIMEXConfList = &mList;
    }
    void TearDown() override
    {
        gIMEXConfList = nullptr;
        ElementTablesFixture::TearDown();
    }
    // Reads the block python wrote as a file of 4.9.
    int ReadOld()
    {
        const std::string path = (mScratch.path() / "old.bin").string();
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kWriter, path}, out)) << out;
        CBinFile file;
        EXPECT_TRUE(file.Open(path, "rb"));
        return ReadWriteImexConfList(0, file, VersionStrToInt("4.9"), 0);
    }
    int RoundTrip()
    {
        const auto path = mScratch.path() / "now.bin";
        {
            CBinFile file;
            EXPECT_TRUE(file.Open(path, "wb"));
            if (ReadWriteImexConfList(1, file, VersionStrToInt("B.1"), 0) != 0)
                return -1;
            EXPECT_EQ(0, file.Close());
        }
        CBinFile file;
        EXPECT_TRUE(file.Open(path, "rb"));
        return ReadWriteImexConfList(0, file, VersionStrToInt("B.1"), 0);
    }
    const unsigned char* Fld(int f)
    {
        auto* tables = dynamic_cast<CIMEXConfig*>(mList.StructArr(0));
        auto* fields = tables ? dynamic_cast<CIMEXTableDef*>(tables->StructArr(0)) : nullptr;
        return fields && f < fields->Count() ? static_cast<const unsigned char*>(fields->Data(f)) : nullptr;
    }
    static std::string RefName(const unsigned char* fld) { return GetText(fld, FLD_FLDREF_AT, 32); }

    CIMEXConfList mList;
};

TEST_F(ImexOldTextTest, FieldNumbersAreNamedFromTheOpenTable)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    MakeNodesAndPipes({});
    ASSERT_EQ(0, ReadOld()) << Trace();
    EXPECT_FALSE(mList.HoldsUnconverted()) << Trace();
    ASSERT_NE(nullptr, Fld(1));
    EXPECT_EQ("LAENGE", RefName(Fld(0)));
    EXPECT_EQ(3, GetI16(Fld(0), FLD_FLDREF_AT + 32));
    EXPECT_EQ(2, GetI16(Fld(0), FLD_START_AT));
    EXPECT_EQ("ANFNR", RefName(Fld(1)));
    // The factor of a file before 6.8 that set none multiplies by 1.
    EXPECT_FLOAT_EQ(1.0f, GetF32(Fld(0), FLD_OPTIONS_AT + FOPT_MULTIPLY_AT));
    // Written as the current version and read back, the names stay.
    ASSERT_EQ(0, RoundTrip()) << Trace();
    ASSERT_NE(nullptr, Fld(1));
    EXPECT_EQ("LAENGE", RefName(Fld(0)));
    EXPECT_EQ("ANFNR", RefName(Fld(1)));
    EXPECT_EQ(2, GetI16(Fld(0), FLD_START_AT));
}

TEST_F(ImexOldTextTest, WithoutTheTableTheListStaysAsRead)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    ASSERT_EQ(0, ReadOld()) << Trace();
    EXPECT_TRUE(mList.HoldsUnconverted());
    EXPECT_NE(std::string::npos, Trace().find("field 0 names column 3 of \"PIPE\"")) << Trace();
    ASSERT_NE(nullptr, Fld(0));
    EXPECT_EQ(3, Fld(0)[FLD_OLDNUMBER_AT]);
    EXPECT_EQ(-1, RoundTrip());
}

} // namespace
