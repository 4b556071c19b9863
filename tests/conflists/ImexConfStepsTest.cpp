// The import/export configurations of older configuration files: the
// version steps of their records on the way from the file as read to the
// file as written, the refusal where their tables would need conversions
// this program does not hold, and the name list the watch folders and
// batch runs search, filled from what was read.
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/KeptBlock.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/StructArrRaw.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexConfSteps.h"
#include "SOURCE/imex/ImexConfigBlocks.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "tests/support/ScratchDir.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kCurrent = 1801; // B.1

class ImexConfStepsTest : public zlxtest::TablesFixture {
protected:
    void TearDown() override
    {
        KeptImexConfList().Clear();
        ImexConfNamesFromKept();
        zlxtest::TablesFixture::TearDown();
    }

    // A configuration record: the name, the exchange kind and the texts
    // put at their places.
    static std::vector<unsigned char> Record(const char* name, int kind,
                                             std::initializer_list<std::pair<int, const char*>> texts = {})
    {
        std::vector<unsigned char> rec(IMEXCONF_REC_SIZE, 0);
        std::memcpy(rec.data(), name, std::strlen(name));
        rec[IMEXCONF_KIND_AT] = uint8_t(kind);
        for (const auto& [at, text] : texts)
            std::memcpy(rec.data() + at, text, std::strlen(text));
        return rec;
    }

    // A list of these records, each with a table list of TableCount tables.
    static RawStructArr List(const std::vector<std::vector<unsigned char>>& recs, int tableCount = 0)
    {
        RawStructArr list = EmptyRawStructArr(IMEXCONF_REC_SIZE, IMEXTABLE_REC_SIZE);
        for (const auto& rec : recs) {
            list.Records.insert(list.Records.end(), rec.begin(), rec.end());
            RawStructArr tables = EmptyRawStructArr(IMEXTABLE_REC_SIZE, IMEXTEXTFLD_REC_SIZE);
            for (int t = 0; t < tableCount; ++t) {
                std::vector<unsigned char> table(IMEXTABLE_REC_SIZE, 0);
                std::memcpy(table.data(), "Rohre", 5);
                table[32] = 0x5A; // an address the writer stored
                tables.Records.insert(tables.Records.end(), table.begin(), table.end());
                tables.Nested.push_back(EmptyRawStructArr(IMEXTEXTFLD_REC_SIZE, 0));
            }
            list.Nested.push_back(tables);
        }
        return list;
    }

    // The list block as stored by a file of Version.
    std::string Stored(RawStructArr list, int32_t version)
    {
        const auto path = mScratch.path() / "stored.bin";
        CBinFile file;
        EXPECT_TRUE(file.Open(path, "wb"));
        EXPECT_EQ(0, ReadWriteRawStructArr(1, file, version, 2, IMEXCONF_REC_SIZE, list, "test"));
        EXPECT_EQ(0, file.Close());
        return zlxtest::ScratchDir::read(path);
    }

    // Reads the block as the configuration file of Version gives it;
    // 0 or -1.
    int ReadBlock(const std::string& bytes, int32_t version)
    {
        const auto path = mScratch.write("in.bin", bytes);
        CBinFile file;
        EXPECT_TRUE(file.Open(path, "rb"));
        return ReadWriteImexConfList(0, file, version, 0);
    }

    // Writes the kept configurations into a file of the current version and
    // reads the block back in the list form; the write's result.
    int WriteBlock(RawStructArr& back)
    {
        const auto path = mScratch.path() / "out.bin";
        {
            CBinFile file;
            EXPECT_TRUE(file.Open(path, "wb"));
            if (ReadWriteImexConfList(1, file, kCurrent, 0) != 0)
                return -1;
            EXPECT_EQ(0, file.Close());
        }
        CBinFile file;
        EXPECT_TRUE(file.Open(path, "rb"));
        return ReadWriteRawStructArr(0, file, kCurrent, 2, IMEXCONF_REC_SIZE, back, "test");
    }

    static std::string Text(const RawStructArr& list, int i, int at)
    {
        return reinterpret_cast<const char*>(list.Records.data()) + size_t(i) * IMEXCONF_REC_SIZE + at;
    }
    static int32_t I32(const RawStructArr& list, int i, int at)
    {
        int32_t v = 0;
        std::memcpy(&v, list.Records.data() + size_t(i) * IMEXCONF_REC_SIZE + at, 4);
        return v;
    }
    static int16_t I16(const RawStructArr& list, int i, int at)
    {
        int16_t v = 0;
        std::memcpy(&v, list.Records.data() + size_t(i) * IMEXCONF_REC_SIZE + at, 2);
        return v;
    }
};

TEST_F(ImexConfStepsTest, VersionsCompareAsHundredTimesMajorPlusMinor)
{
    EXPECT_EQ(1700, VersionStrToInt("A.0"));
    EXPECT_EQ(1801, VersionStrToInt("B.1"));
    EXPECT_LT(VersionStrToInt("9.9"), VersionStrToInt("A.0"));
}

// A 9.7 file held the description, the creator and the dates from 644 on;
// they come to their places and the old places are cleared.
TEST_F(ImexConfStepsTest, A97FileTakesDescriptionCreatorAndDatesFrom644)
{
    auto rec = Record("Alt", IMEXKIND_ODBC,
                      {{644, "Leitungen aus GIS"}, {772, "Meier"}, {804, "01.02.2003"}, {836, "Huber"},
                       {868, "04.05.2006"}, {436, "Vorlage"}});
    rec[1550] = 0x11; // comes to 3598
    rec[432] = 0x22;  // cleared
    ASSERT_EQ(0, ReadBlock(Stored(List({rec}), VersionStrToInt("9.7")), VersionStrToInt("9.7"))) << Trace();
    RawStructArr back;
    ASSERT_EQ(0, WriteBlock(back)) << Trace();
    ASSERT_EQ(1, back.Count());
    EXPECT_EQ("Leitungen aus GIS", Text(back, 0, 2692));
    EXPECT_EQ("Meier", Text(back, 0, 2820));
    EXPECT_EQ("01.02.2003", Text(back, 0, 2852));
    EXPECT_EQ("Huber", Text(back, 0, 2884));
    EXPECT_EQ("04.05.2006", Text(back, 0, 2916));
    EXPECT_EQ(0x11, back.Records[3598]);
    for (int at = 644; at < 2692; ++at)
        ASSERT_EQ(0, back.Records[size_t(at)]) << at;
    for (int at = 432; at < 460; ++at)
        ASSERT_EQ(0, back.Records[size_t(at)]) << at;
    // The A.3 step takes the text at 436, which 9.8 cleared.
    EXPECT_EQ("", Text(back, 0, 2652));
    EXPECT_EQ(1, I16(back, 0, IMEXCONF_KIND_AT));
}

// Before A.4 the file name sat at 106: text configurations copy it to 2992,
// the dBASE family to 2958, ODBC leaves it; 106 keeps its bytes.
TEST_F(ImexConfStepsTest, AnA3FileCopiesTheFileNameByKind)
{
    const char* name = "C:\\Daten\\knoten.txt";
    RawStructArr list = List({Record("Text", IMEXKIND_TEXT, {{106, name}}), Record("Dbf", IMEXKIND_DBF, {{106, name}}),
                              Record("Odbc", IMEXKIND_ODBC, {{106, name}})});
    const int32_t a3 = VersionStrToInt("A.3");
    ASSERT_EQ(0, ReadBlock(Stored(list, a3), a3)) << Trace();
    RawStructArr back;
    ASSERT_EQ(0, WriteBlock(back)) << Trace();
    ASSERT_EQ(3, back.Count());
    EXPECT_EQ(name, Text(back, 0, 2992));
    EXPECT_EQ("", Text(back, 0, 2958));
    EXPECT_EQ(name, Text(back, 1, 2958));
    EXPECT_EQ("", Text(back, 2, 2958));
    EXPECT_EQ("", Text(back, 2, 2992));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(name, Text(back, i, 106)) << i;
}

// Before A.3 the options of sub-dialog 236 sat elsewhere.
TEST_F(ImexConfStepsTest, AnA2FileMovesTheOptionsOfSubDialog236)
{
    auto rec = Record("Alt", IMEXKIND_TEXT, {{436, "Vorlage"}});
    const int16_t a = 7, b = -3, small = -2;
    const int32_t big = 123456;
    std::memcpy(rec.data() + 2272, &a, 2);
    std::memcpy(rec.data() + 2274, &b, 2);
    std::memcpy(rec.data() + 606, &big, 4);
    std::memcpy(rec.data() + 604, &small, 2);
    std::memset(rec.data() + 2652, 'x', 32);
    const int32_t a2 = VersionStrToInt("A.2");
    ASSERT_EQ(0, ReadBlock(Stored(List({rec}), a2), a2)) << Trace();
    RawStructArr back;
    ASSERT_EQ(0, WriteBlock(back)) << Trace();
    EXPECT_EQ(7, I16(back, 0, 2636));
    EXPECT_EQ(-3, I16(back, 0, 2638));
    EXPECT_EQ(123456, I32(back, 0, 2644));
    EXPECT_EQ(-2, I32(back, 0, 2648)); // sign-extended
    EXPECT_EQ("Vorlage", std::string(Text(back, 0, 2652)));
    for (int at = 2652 + 7; at < 2684; ++at)
        ASSERT_EQ(0, back.Records[size_t(at)]) << at;
}

// Files before 8.0 get the option defaults of a new configuration; before
// 7.3 the description and the stamps are cleared first.
TEST_F(ImexConfStepsTest, FilesBefore80GetTheOptionDefaults)
{
    auto rec = Record("Alt", IMEXKIND_TEXT, {{644, "Beschreibung"}});
    rec[602] = 9;
    const int32_t v = VersionStrToInt("7.2");
    ASSERT_EQ(0, ReadBlock(Stored(List({rec}), v), v)) << Trace();
    RawStructArr back;
    ASSERT_EQ(0, WriteBlock(back)) << Trace();
    EXPECT_EQ(0, I16(back, 0, 594));
    EXPECT_EQ(1, I16(back, 0, 602));
    float f[2];
    std::memcpy(f, back.Records.data() + 612, 8);
    EXPECT_EQ(1.0f, f[0]);
    EXPECT_EQ(1.0f, f[1]);
    const int32_t rest[] = {-1, 1, 1, 1, 0, 0};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(rest[k], I32(back, 0, 620 + 4 * k)) << k;
    // The 9.8 step still brings the bytes of 644 to the description.
    EXPECT_EQ("Beschreibung", Text(back, 0, 2692));
}

// Tables of files before B.1 need their filter conditions converted, which
// is not available: the file is not written rather than written wrong.
TEST_F(ImexConfStepsTest, TablesOfOlderFilesAreNotWrittenUnconverted)
{
    const int32_t a5 = VersionStrToInt("A.5");
    ASSERT_EQ(0, ReadBlock(Stored(List({Record("Mit", IMEXKIND_TEXT)}, 1), a5), a5)) << Trace();
    RawStructArr back;
    EXPECT_EQ(-1, WriteBlock(back));
    EXPECT_NE(std::string::npos, Trace().find("filter conditions")) << Trace();
}

// The block of the current version comes back byte for byte, the table's
// stored address with it.
TEST_F(ImexConfStepsTest, ACurrentBlockIsWrittenAsRead)
{
    const std::string bytes = Stored(List({Record("Neu", IMEXKIND_TEXT, {{32, "\x01\x02"}})}, 2), kCurrent);
    ASSERT_EQ(0, ReadBlock(bytes, kCurrent)) << Trace();
    const auto path = mScratch.path() / "same.bin";
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "wb"));
        ASSERT_EQ(0, ReadWriteImexConfList(1, file, kCurrent, 0));
        ASSERT_EQ(0, file.Close());
    }
    EXPECT_EQ(bytes, zlxtest::ScratchDir::read(path));
}

// Converted records and tables carry no stored address.
TEST_F(ImexConfStepsTest, ConvertedRecordsZeroTheirAddressSlots)
{
    RawStructArr list = List({Record("Alt", IMEXKIND_SDF, {{32, "\x01\x02\x03\x04"}})}, 1);
    ASSERT_EQ(0, ConvertImexConfRecords(list, kCurrent));
    for (int at = 32; at < 36; ++at) {
        EXPECT_EQ(0, list.Records[size_t(at)]);
        EXPECT_EQ(0, list.Nested[0].Records[size_t(at)]);
    }
}

// The watch folders and batch runs find what was read by name.
TEST_F(ImexConfStepsTest, ReadConfigurationsAreFoundByName)
{
    RawStructArr list = List({Record("Import Knoten", IMEXKIND_DBF), Record("Export", IMEXKIND_ODBC)});
    ASSERT_EQ(0, ReadBlock(Stored(list, kCurrent), kCurrent)) << Trace();
    EXPECT_EQ(2, ImexConfCount());
    EXPECT_EQ(2, gIMEXConfList.Count());
    const int x = gIMEXConfList.Find("Export", -1);
    ASSERT_EQ(1, x);
    EXPECT_EQ(IMEXKIND_ODBC, gIMEXConfList.Kind(x));
    EXPECT_EQ(IMEXKIND_DBF, gIMEXConfList.Kind(gIMEXConfList.Find("Import Knoten", -1)));
    EXPECT_EQ(-1, gIMEXConfList.Find("export", -1));
    // Reading another file replaces them.
    ASSERT_EQ(0, ReadBlock(Stored(List({Record("Andere", IMEXKIND_TEXT)}), kCurrent), kCurrent));
    EXPECT_EQ(-1, gIMEXConfList.Find("Export", -1));
    EXPECT_EQ(0, gIMEXConfList.Find("Andere", -1));
    KeptImexConfList().Clear();
    ImexConfNamesFromKept();
    EXPECT_EQ(0, gIMEXConfList.Count());
}

TEST_F(ImexConfStepsTest, MoveAndClearMovesUpAndClearsBehind)
{
    unsigned char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    MoveAndClear(bytes + 3, bytes + 1, 3);
    const unsigned char moved[8] = {1, 0, 0, 2, 3, 4, 7, 8};
    EXPECT_EQ(0, std::memcmp(bytes, moved, 8));
    MoveAndClear(bytes, bytes + 2, 2); // downwards: refused
    EXPECT_EQ(0, std::memcmp(bytes, moved, 8));
    EXPECT_NE(std::string::npos, Trace().find("pDest > pSrc")) << Trace();
}

} // namespace
