// The import/export configurations of older configuration files: the
// version steps of their records on the way from the file as read to the
// file as written, the refusal where their tables would need conversions
// this program does not hold, and the name list the watch folders and
// batch runs search, filled from what was read.
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/StructArrRaw.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexConfSteps.h"
#include "SOURCE/imex/ImexConfigBlocks.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "tests/support/ScratchDir.h"
#include "tests/conflists/ImexListFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kCurrent = 1801; // B.1

class ImexConfStepsTest : public zlxtest::ImexListFixture {
protected:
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

    // A list of these records, each with a table list of TableCount tables
    // (text tables with one field, as Table and Field give them).
    static RawStructArr List(const std::vector<std::vector<unsigned char>>& recs, int tableCount = 0,
                             const std::vector<unsigned char>& table = Table(),
                             const std::vector<unsigned char>& field = Field())
    {
        RawStructArr list = EmptyRawStructArr(IMEXCONF_REC_SIZE, IMEXTABLE_REC_SIZE);
        for (const auto& rec : recs) {
            list.Records.insert(list.Records.end(), rec.begin(), rec.end());
            RawStructArr tables = EmptyRawStructArr(IMEXTABLE_REC_SIZE, IMEXTEXTFLD_REC_SIZE);
            for (int t = 0; t < tableCount; ++t) {
                tables.Records.insert(tables.Records.end(), table.begin(), table.end());
                RawStructArr fields = EmptyRawStructArr(IMEXTEXTFLD_REC_SIZE, 0);
                fields.Records = field;
                tables.Nested.push_back(fields);
            }
            list.Nested.push_back(tables);
        }
        return list;
    }
    static std::vector<unsigned char> Table()
    {
        std::vector<unsigned char> table(IMEXTABLE_REC_SIZE, 0);
        std::memcpy(table.data(), "Rohre", 5);
        table[32] = 0x5A; // an address the writer stored
        return table;
    }
    static std::vector<unsigned char> Field()
    {
        std::vector<unsigned char> field(IMEXTEXTFLD_REC_SIZE, 0);
        std::memcpy(field.data(), "DN", 2);
        return field;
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
    auto rec = Record("Alt", IMEXKIND_TEXT, {{644, "Beschreibung"}, {772, "Meier"}, {804, "01.02.2003"},
                                             {836, "Huber"}, {868, "04.05.2006"}});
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
    // The texts are empty, though the 9.8 step moves the old tail up.
    for (int at : {2692, 2820, 2852, 2884, 2916})
        EXPECT_EQ("", Text(back, 0, at)) << at;
}

// From 7.3 on the description and the stamps come along: a 7.3 file keeps
// them at 644 and the 9.8 step brings them to their places.
TEST_F(ImexConfStepsTest, FilesFrom73KeepDescriptionAndStamps)
{
    auto rec = Record("Alt", IMEXKIND_TEXT, {{644, "Beschreibung"}, {772, "Meier"}, {868, "04.05.2006"}});
    const int32_t v = VersionStrToInt("7.3");
    ASSERT_EQ(0, ReadBlock(Stored(List({rec}), v), v)) << Trace();
    RawStructArr back;
    ASSERT_EQ(0, WriteBlock(back)) << Trace();
    EXPECT_EQ("Beschreibung", Text(back, 0, 2692));
    EXPECT_EQ("Meier", Text(back, 0, 2820));
    EXPECT_EQ("04.05.2006", Text(back, 0, 2916));
}

// A 9.7 file: its text table kept its options at 338 in the layout before
// 9.8 (three 88-byte filter conditions, their fields at 304, the append
// switches at 406), its field options the replacements at 108 and the date
// block at 156. They all reach their places of the current layout, and
// nothing of the file's content is lost on the way.
TEST_F(ImexConfStepsTest, A97TableAndFieldReachTheCurrentLayout)
{
    auto table = Table();
    const size_t old = 338;
    table[old] = 1;                                    // do not create new records
    std::memcpy(table.data() + old + 40, "ABCD", 4);   // condition 1, head
    std::memcpy(table.data() + old + 40 + 60, "OP", 2); // condition 1, operator part
    std::memcpy(table.data() + old + 304, "KEYFLD", 6); // field of condition 1
    table[old + 406] = 7;                               // append
    auto field = Field();
    const size_t fo = 92; // a text field's options
    std::memcpy(field.data() + fo + 60, "such1", 5);
    std::memcpy(field.data() + fo + 76, "such2", 5);
    std::memcpy(field.data() + fo + 108, "ers1", 4);
    std::memcpy(field.data() + fo + 124, "ers2", 4);
    std::memcpy(field.data() + fo + 156, "TT.MM.JJJJ", 10);
    const int32_t v = VersionStrToInt("9.7");
    ASSERT_EQ(0, ReadBlock(Stored(List({Record("Alt", IMEXKIND_TEXT)}, 1, table, field), v), v)) << Trace();
    ASSERT_FALSE(mList.HoldsUnconverted());
    auto* tables = dynamic_cast<CIMEXConfig*>(mList.StructArr(0));
    ASSERT_NE(nullptr, tables);
    ASSERT_EQ(1, tables->Count());
    const auto* rec = static_cast<const unsigned char*>(tables->Data(0));
    const unsigned char* opts = tables->TableOptions(0);
    ASSERT_EQ(rec + 466, opts);
    EXPECT_EQ(1, opts[0]);
    EXPECT_EQ("ABCD", std::string(reinterpret_cast<const char*>(opts) + 40, 4));
    EXPECT_EQ("OP", std::string(reinterpret_cast<const char*>(opts) + 40 + 273 + 8, 2));
    EXPECT_EQ("KEYFLD", std::string(reinterpret_cast<const char*>(opts) + 1610));
    EXPECT_EQ(7, opts[1780]);
    for (int at = 32; at < 36; ++at)
        EXPECT_EQ(0, rec[at]) << at;
    for (int at = 338; at < 466; ++at)
        ASSERT_EQ(0, rec[at]) << at;
    auto* fields = dynamic_cast<CIMEXTableDef*>(tables->StructArr(0));
    ASSERT_NE(nullptr, fields);
    const unsigned char* fopts = fields->FldOptions(0);
    const auto text = [fopts](int at) { return std::string(reinterpret_cast<const char*>(fopts) + at); };
    EXPECT_EQ("such1", text(60));
    EXPECT_EQ("such2", text(60 + 64));
    EXPECT_EQ("ers1", text(572));
    EXPECT_EQ("ers2", text(572 + 64));
    EXPECT_EQ("TT.MM.JJJJ", text(1084));
    EXPECT_EQ("", text(188));
    EXPECT_EQ("", text(316));
    // Written in the current form, the list reads back unchanged.
    RawStructArr back;
    ASSERT_EQ(0, WriteBlock(back)) << Trace();
    ASSERT_EQ(1, back.Nested[0].Count());
    EXPECT_EQ(0, std::memcmp(back.Nested[0].Records.data(), rec, IMEXTABLE_REC_SIZE));
    EXPECT_EQ(0, std::memcmp(back.Nested[0].Nested[0].Records.data() + fo, fopts, 1128));
}

// An A.5 file: 92-byte filter conditions with their fields behind, field
// options with 16-byte texts and the date block at 316.
TEST_F(ImexConfStepsTest, AnA5TableWidensItsConditionsAndFieldTexts)
{
    auto table = Table();
    const size_t opts = 466;
    std::memcpy(table.data() + opts + 40 + 92, "ZWEI", 4);      // condition 2, head
    std::memcpy(table.data() + opts + 40 + 92 + 52, "<=", 2);   // condition 2, operator part
    std::memcpy(table.data() + opts + 40 + 460, "KEYFLD", 6);    // the tail: fields of the conditions
    table[opts + 40 + 460 + 170] = 1;                            // append, at 1780 now
    auto field = Field();
    const size_t fo = 92;
    std::memcpy(field.data() + fo + 60 + 16 * 7, "such8", 5);
    std::memcpy(field.data() + fo + 188 + 16 * 7, "ers8", 4);
    std::memcpy(field.data() + fo + 316, "UTC", 3);
    const int32_t v = VersionStrToInt("A.5");
    ASSERT_EQ(0, ReadBlock(Stored(List({Record("Mit", IMEXKIND_TEXT)}, 1, table, field), v), v)) << Trace();
    auto* tables = dynamic_cast<CIMEXConfig*>(mList.StructArr(0));
    ASSERT_NE(nullptr, tables);
    const unsigned char* o = tables->TableOptions(0);
    EXPECT_EQ("ZWEI", std::string(reinterpret_cast<const char*>(o) + 40 + 314, 4));
    EXPECT_EQ("<=", std::string(reinterpret_cast<const char*>(o) + 40 + 314 + 273, 2));
    EXPECT_EQ("KEYFLD", std::string(reinterpret_cast<const char*>(o) + 1610));
    EXPECT_EQ(1, o[1780]);
    const unsigned char* f = dynamic_cast<CIMEXTableDef*>(tables->StructArr(0))->FldOptions(0);
    EXPECT_EQ("such8", std::string(reinterpret_cast<const char*>(f) + 60 + 64 * 7));
    EXPECT_EQ("ers8", std::string(reinterpret_cast<const char*>(f) + 572 + 64 * 7));
    EXPECT_EQ("UTC", std::string(reinterpret_cast<const char*>(f) + 1084));
    RawStructArr back;
    EXPECT_EQ(0, WriteBlock(back)) << Trace();
}

// Text tables before 5.0 name their fields by number; without the type's
// open table no number can be named: they stay as read, and the list is
// not written rather than written wrong.
TEST_F(ImexConfStepsTest, TablesNeedingTheirKindsConversionsAreNotWritten)
{
    const int32_t v = VersionStrToInt("4.9");
    ASSERT_EQ(0, ReadBlock(Stored(List({Record("Mit", IMEXKIND_TEXT)}, 1), v), v)) << Trace();
    EXPECT_TRUE(mList.HoldsUnconverted());
    EXPECT_EQ(0, mList.Find("Mit", -1));
    RawStructArr back;
    EXPECT_EQ(-1, WriteBlock(back));
    EXPECT_NE(std::string::npos, Trace().find("need conversions of their kind")) << Trace();
    EXPECT_NE(std::string::npos, Trace().find("is not written")) << Trace();
    // Passing over another file's block leaves that as it is; reading a
    // current one replaces the list and lets it be written again.
    ASSERT_EQ(0, ReadBlock(Stored(List({Record("Neu", IMEXKIND_TEXT)}), kCurrent), kCurrent));
    EXPECT_FALSE(mList.HoldsUnconverted());
    EXPECT_EQ(0, WriteBlock(back));
}

// The block of the current version comes back byte for byte but for the
// address slots of configurations and tables, which are written as zeros.
TEST_F(ImexConfStepsTest, ACurrentBlockIsWrittenAsReadWithoutAddresses)
{
    auto rec = Record("Neu", IMEXKIND_TEXT, {{32, "\x01\x02"}, {3000, "Rest"}});
    const std::string bytes = Stored(List({rec}, 2), kCurrent);
    ASSERT_EQ(0, ReadBlock(bytes, kCurrent)) << Trace();
    const auto path = mScratch.path() / "same.bin";
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "wb"));
        ASSERT_EQ(0, ReadWriteImexConfList(1, file, kCurrent, 0));
        ASSERT_EQ(0, file.Close());
    }
    rec[32] = rec[33] = 0;
    auto table = Table();
    table[32] = 0;
    EXPECT_EQ(Stored(List({rec}, 2, table), kCurrent), zlxtest::ScratchDir::read(path));
}

// The watch folders and batch runs find what was read by name, in any
// case, as the list dialog compares names.
TEST_F(ImexConfStepsTest, ReadConfigurationsAreFoundByName)
{
    RawStructArr list = List({Record("Import Knoten", IMEXKIND_DBF), Record("Export", IMEXKIND_ODBC)});
    ASSERT_EQ(0, ReadBlock(Stored(list, kCurrent), kCurrent)) << Trace();
    EXPECT_EQ(2, ImexConfCount());
    const int x = mList.Find("Export", -1);
    ASSERT_EQ(1, x);
    EXPECT_EQ(IMEXKIND_ODBC, mList.Kind(x));
    EXPECT_EQ(IMEXKIND_DBF, mList.Kind(mList.Find("Import Knoten", -1)));
    EXPECT_EQ(1, mList.Find("export", -1));
    EXPECT_EQ(-1, mList.Find("Export", 1));
    EXPECT_EQ(-1, mList.Kind(2));
    // Reading another file replaces them.
    ASSERT_EQ(0, ReadBlock(Stored(List({Record("Andere", IMEXKIND_TEXT)}), kCurrent), kCurrent));
    EXPECT_EQ(-1, mList.Find("Export", -1));
    EXPECT_EQ(0, mList.Find("Andere", -1));
}

// The configuration record Rec with one table whose one field record of
// FldSize bytes is Field.
static RawStructArr KindList(int fldSize, const std::vector<unsigned char>& field,
                             const std::vector<unsigned char>& rec)
{
    RawStructArr list = EmptyRawStructArr(IMEXCONF_REC_SIZE, IMEXTABLE_REC_SIZE);
    list.Records = rec;
    RawStructArr tables = EmptyRawStructArr(IMEXTABLE_REC_SIZE, fldSize);
    std::vector<unsigned char> table(IMEXTABLE_REC_SIZE, 0);
    std::memcpy(table.data(), "Rohre", 5);
    tables.Records = table;
    RawStructArr fields = EmptyRawStructArr(fldSize, 0);
    fields.Records = field;
    tables.Nested.push_back(fields);
    list.Nested.push_back(tables);
    return list;
}

static float F32(const void* rec, int at)
{
    float v = 0;
    std::memcpy(&v, static_cast<const char*>(rec) + at, 4);
    return v;
}

// Fields of dBASE-family and ODBC tables of files before 6.8 take their
// factor from the float at 68 into their options; from 6.8 on the options
// keep their own. Such lists are written again.
TEST_F(ImexConfStepsTest, OldFactorsMoveIntoTheFieldOptions)
{
    struct Case {
        int Kind;
        int FldSize;
        int MultiplyAt;
    };
    for (const Case& c : {Case{IMEXKIND_DBF, IMEXDBFFLD_REC_SIZE, 72 + 36}, Case{IMEXKIND_SHAPE, IMEXDBFFLD_REC_SIZE, 108},
                          Case{IMEXKIND_ODBC, IMEXODBCFLD_REC_SIZE, 952 + 36}}) {
        for (const char* version : {"6.5", "6.8"}) {
            std::vector<unsigned char> field(size_t(c.FldSize), 0);
            const float old = 2.5f, own = 1.0f;
            std::memcpy(field.data() + 68, &old, 4);
            std::memcpy(field.data() + c.MultiplyAt, &own, 4);
            const int32_t v = VersionStrToInt(version);
            ASSERT_EQ(0, ReadBlock(Stored(KindList(c.FldSize, field, Record("Alt", c.Kind)), v), v)) << Trace();
            EXPECT_FALSE(mList.HoldsUnconverted()) << c.Kind;
            const void* fld = mList.StructArr(0)->StructArr(0)->Data(0);
            EXPECT_EQ(std::string(version) == "6.5" ? old : own, F32(fld, c.MultiplyAt)) << c.Kind << " " << version;
            RawStructArr back;
            EXPECT_EQ(0, WriteBlock(back)) << Trace();
        }
    }
}

// An SDF configuration's run options and element type tags come back as
// written.
TEST_F(ImexConfStepsTest, SdfRunOptionsSurviveWritingAndReading)
{
    auto rec = Record("SDF", IMEXKIND_SDF, {{3042, "NODE"}, {3074, "PIPE"}});
    for (int k = 0; k < 84; ++k)
        rec[size_t(2958 + k)] = uint8_t(0x40 + k);
    RawStructArr list = EmptyRawStructArr(IMEXCONF_REC_SIZE, IMEXTABLE_REC_SIZE);
    list.Records = rec;
    list.Nested.push_back(EmptyRawStructArr(IMEXTABLE_REC_SIZE, IMEXDBFFLD_REC_SIZE));
    ASSERT_EQ(0, ReadBlock(Stored(list, kCurrent), kCurrent)) << Trace();
    RawStructArr back;
    ASSERT_EQ(0, WriteBlock(back)) << Trace();
    ASSERT_EQ(1, back.Count());
    EXPECT_TRUE(std::equal(rec.begin() + 2958, rec.begin() + 3106, back.Records.begin() + 2958));
    EXPECT_EQ("NODE", Text(back, 0, 3042));
    EXPECT_EQ("PIPE", Text(back, 0, 3074));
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
