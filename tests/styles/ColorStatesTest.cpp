// The colour-state table FARBEN.DBF: refused tables, the on states written
// back, and a table left byte for byte as it was once a configuration file
// carried the style list.
#include "tests/base/BaseFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/styles/Style.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/styles/StyleMngrFile.h"
#include "tests/support/Oracle.h"
#include "SOURCE/tables/CDbObj.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A dBASE III table written byte by byte: fields F1..Fn, every one a
// one-character text column but the logical on flag F26, and the rows'
// texts.
std::string DbfBytes(int fields, const std::vector<std::string>& rows)
{
    const uint16_t headerSize = uint16_t(32 + 32 * fields + 1);
    const uint16_t recSize = uint16_t(1 + fields);
    std::string out(32, '\0');
    out[0] = 0x03;
    out[1] = 126;
    out[2] = 12;
    out[3] = 15;
    const uint32_t count = uint32_t(rows.size());
    std::memcpy(&out[4], &count, 4);
    std::memcpy(&out[8], &headerSize, 2);
    std::memcpy(&out[10], &recSize, 2);
    for (int f = 1; f <= fields; ++f) {
        std::string desc(32, '\0');
        const std::string name = "F" + std::to_string(f);
        std::memcpy(&desc[0], name.data(), name.size());
        desc[11] = f == 26 ? 'L' : 'C';
        desc[16] = 1;
        out += desc;
    }
    out += '\x0D';
    for (const std::string& row : rows)
        out += ' ' + row;
    out += '\x1A';
    return out;
}

class ColorStatesTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mSavedConfig = gApplSetup.CONFIGDir;
        mSavedProgram = gApplSetup.ZOLVEXDir;
        gApplSetup.CONFIGDir = mScratch.path();
        gApplSetup.ZOLVEXDir = mScratch.path() / "none";
        OpenTraceFile();
    }
    void TearDown() override
    {
        mMngr.DeleteAll();
        gApplSetup.CONFIGDir = mSavedConfig;
        gApplSetup.ZOLVEXDir = mSavedProgram;
        BaseFixture::TearDown();
    }

    void WriteTable(const std::string& bytes)
    {
        std::ofstream out(mScratch.path() / "farben.dbf", std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string TableBytes() const { return zlxtest::ScratchDir::read(mScratch.path() / "farben.dbf"); }

    // Appends a style numbered no with its on flag.
    void AddStyle(int no, int on)
    {
        auto style = CStyleMngr::NewStyle(1);
        style->mStyleNo = no;
        style->SetOn(on);
        mMngr.AppendStyle(std::move(style));
    }

    CStyleMngr mMngr;
    std::filesystem::path mSavedConfig;
    std::filesystem::path mSavedProgram;
};

TEST_F(ColorStatesTest, TablesWithoutEnoughFieldsOrRecordsAreRefused)
{
    WriteTable(DbfBytes(26, {std::string(26, 'x')}));
    EXPECT_EQ(mMngr.ReadColorStates(), -1);
    EXPECT_EQ(mMngr.WriteColorStates(), -1);
    WriteTable(DbfBytes(27, {}));
    EXPECT_EQ(mMngr.ReadColorStates(), -1);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find(GetStr1(2286)), std::string::npos) << trace;
    EXPECT_NE(trace.find(GetStr1(1524)), std::string::npos) << trace;
    EXPECT_EQ(mMngr.Count(), 0);
}

TEST_F(ColorStatesTest, MissingTableIsAFailure)
{
    EXPECT_EQ(mMngr.ReadColorStates(), -1);
    AddStyle(0, 1);
    EXPECT_EQ(mMngr.WriteColorStates(), -1);
}

TEST_F(ColorStatesTest, OnStatesGoBackToTheStylesRecords)
{
    const std::string row(27, 'F');
    WriteTable(DbfBytes(27, {row, row, row}));
    AddStyle(0, 1);
    AddStyle(2, 0);
    // Made in the list dialog: no record of its own.
    AddStyle(-1, 1);
    ASSERT_EQ(mMngr.WriteColorStates(), 0);

    CDbObj db;
    ASSERT_EQ(db.Open((mScratch.path() / "farben.dbf").c_str(), 1), 0);
    ASSERT_EQ(db.RecCount(), 3);
    const int expected[] = {1, 0, 0};
    for (int rec = 0; rec < 3; ++rec) {
        ASSERT_GE(db.ReadRec(rec), 0);
        EXPECT_EQ(db.GetBoolFld(26), expected[rec]) << rec;
        EXPECT_EQ(db.GetBoolFld(25), 0) << rec;
    }
    db.Close();

    // dbfread sees the on flags as logical values.
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::string script = "import dbfread\nfor r in dbfread.DBF(r'" + (mScratch.path() / "farben.dbf").string() +
                               "'):\n    print(r['F26'])\n";
    std::string out;
    ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out), 0) << out;
    EXPECT_EQ(out, "True\nFalse\nFalse\n");
}

TEST_F(ColorStatesTest, ListReadFromAConfigurationLeavesTheTableAlone)
{
    const std::string row(27, 'F');
    WriteTable(DbfBytes(27, {row, row}));
    const std::string before = TableBytes();
    // The list of a configuration file, as the configuration reader hands it.
    AddStyle(0, 1);
    AddStyle(1, 0);
    const auto list = mScratch.path() / "styles.bin";
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(list, "wb"));
        ASSERT_EQ(mMngr.ReadWrite(1, file, 1801), 0);
        ASSERT_EQ(file.Close(), 0);
    }
    CBinFile file;
    ASSERT_TRUE(file.Open(list, "rb"));
    ASSERT_EQ(ReadWriteStyleList(0, file, 1801, 0), 0);
    ASSERT_EQ(gStyleMngr.Count(), 2);
    gStyleMngr.Style(1)->SetOn(1);
    EXPECT_EQ(gStyleMngr.WriteColorStates(), 1);
    EXPECT_EQ(TableBytes(), before);
    gStyleMngr.DeleteAll();
    gStyleMngr.mStatesFromFile = 0;
}

TEST_F(ColorStatesTest, ListFromAConfigurationLeavesTheTableAlone)
{
    const std::string row(27, 'F');
    WriteTable(DbfBytes(27, {row}));
    const std::string before = TableBytes();
    AddStyle(0, 1);
    mMngr.mStatesFromFile = 1;
    EXPECT_EQ(mMngr.WriteColorStates(), 1);
    EXPECT_EQ(TableBytes(), before);
}

} // namespace
