// Damaged tables and failed writes: a table whose file holds fewer records
// than its header counts (a cut copy made by GDAL, a header claiming
// millions of records, a file cut while it is read ahead) serves the
// records it holds and is reported once; a record write that really fails
// (a file-size limit) is an error all the way up, with nothing refreshed.
#include "tests/support/FileSizeLimit.h"
#include "tests/support/GdalTables.h"
#include "tests/tables/CacheFixture.h"

#include "SOURCE/tables/CDbObj.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace zlxtest {
namespace {

constexpr const char* kReport = "of the records its header counts are missing from the file";

class DamagedTable : public CacheFixture {
protected:
    // 200 records of 100 bytes (deletion flag and a 99-character text),
    // written by GDAL; the record number is the text.
    std::string GdalTable()
    {
        std::vector<std::vector<std::string>> rows;
        for (int i = 0; i < 200; ++i)
            rows.push_back({std::string("R").append(std::to_string(i))});
        return MakeDbfWithGdal(mScratch.path(), "KNO", {"TEXT:C:99"}, rows).string();
    }

    static void Cut(const std::string& path, size_t bytes)
    {
        std::filesystem::resize_file(path, std::filesystem::file_size(path) - bytes);
    }

    // Reads every record through the object; gives the number that read as
    // the record they are.
    static int ReadAll(CDbObj& db)
    {
        int served = 0;
        char text[255];
        for (int32_t i = 0; i < db.RecCount(); ++i) {
            db.ReadRec(i);
            served += std::string(db.GetText(1, text)) == std::string("R").append(std::to_string(i)) ? 1 : 0;
        }
        return served;
    }

    static void SetCount(const std::string& path, uint32_t count)
    {
        std::string bytes = Bytes(path);
        for (int i = 0; i < 4; ++i)
            bytes[size_t(4 + i)] = char((count >> (8 * i)) & 0xFF);
        WriteBytes(path, bytes);
    }
};

TEST_F(DamagedTable, ACutCopyServesTheRecordsItHoldsAndIsReportedOnce)
{
    ZLX_REQUIRE_ORACLE(kPython);
    const std::string path = GdalTable();
    Cut(path, 51); // the end byte and half of the last record
    for (const int bigRead : {1, 0}) {
        CDbObj db;
        ASSERT_EQ(0, db.Open(path.c_str(), 1));
        EXPECT_EQ(199, db.RecCount());
        EXPECT_EQ(1u, db.MissingRecs());
        if (bigRead) {
            ASSERT_EQ(1, db.StartBigRead(0));
        }
        EXPECT_EQ(199, ReadAll(db)) << bigRead;
        db.EndBigRead();
        db.Close();
    }
    const std::string trace = Trace();
    EXPECT_EQ(2, Count(trace, "the file holds 199 whole records")) << trace;
    EXPECT_EQ(2 * 2, Count(trace, kReport)); // once per open: logged and shown
    EXPECT_EQ(0, Count(trace, "BigRead Error!"));
    EXPECT_EQ(0, Count(trace, "DBF error"));
    EXPECT_EQ(0, Count(trace, "Internal"));
}

TEST_F(DamagedTable, AHeaderClaimingFarMoreRecordsIsCutToTheFileQuickly)
{
    const std::string path = MakeTable("K.DBF", {{"KNAM", 'C', 10, 0}, {"WERT", 'N', 8, 2}},
                                       {{"A", "1.5"}, {"B", "2.5"}, {"C", "3.5"}});
    const struct {
        uint32_t claimed;
        int32_t count;
        uint32_t missing;
    } cases[] = {
        {3, 3, 0},                     // sound
        {2, 2, 0},                     // counts fewer than the file holds: not damaged
        {4, 3, 1},                     // one record too many
        {0x7E000003u, 3, 0x7E000000u}, // would ask for gigabytes of caches
        {0x7FFFFFF0u, 3, 0x7FFFFFEDu}, // near the 32-bit limit
        {0xFFFFFFFFu, 3, 0xFFFFFFFCu},
    };
    for (const auto& c : cases) {
        SetCount(path, c.claimed);
        CDbScenario t;
        t.SetCachingMode(CACHE_FULL, 0);
        ASSERT_EQ(0, t.Open(path.c_str(), 0)) << c.claimed;
        EXPECT_EQ(c.count, t.RecCount()) << c.claimed;
        EXPECT_EQ(c.missing, t.MissingRecs()) << c.claimed;
        EXPECT_EQ(c.count + 50, t.ArrRecCount()) << c.claimed;
        Fill(t);
        t.ReadRec(c.count - 1);
        char text[255];
        EXPECT_STREQ(c.count == 2 ? "B" : "C", t.GetText(1, text)) << c.claimed;
        t.Close();
        // Nothing changed, so nothing was written: the header still says
        // what it said.
        EXPECT_EQ(c.claimed, uint32_t(uint8_t(Bytes(path)[4])) | uint32_t(uint8_t(Bytes(path)[5])) << 8 |
                                 uint32_t(uint8_t(Bytes(path)[6])) << 16 | uint32_t(uint8_t(Bytes(path)[7])) << 24);
    }
    // Logged once per damaged open, and shown (the message is logged too).
    EXPECT_EQ(4, Count(Trace(), "*** The table \"" + path + "\" is damaged"));
    EXPECT_EQ(8, Count(Trace(), kReport));
}

TEST_F(DamagedTable, AFileCutWhileReadAheadServesTheWholeRecordsRead)
{
    ZLX_REQUIRE_ORACLE(kPython);
    const std::string path = GdalTable();
    CDbObj db;
    ASSERT_EQ(0, db.Open(path.c_str(), 1));
    ASSERT_EQ(0u, db.MissingRecs());
    ASSERT_EQ(1, db.StartBigRead(0));
    Cut(path, 1 + 250); // the end byte, two records and a half
    EXPECT_EQ(197, ReadAll(db));
    EXPECT_EQ(3u, db.MissingRecs());
    char text[255];
    db.ReadRec(199);
    EXPECT_STREQ("", db.GetText(1, text));
    db.EndBigRead();
    db.Close();
    const std::string trace = Trace();
    EXPECT_EQ(1, Count(trace, "the file holds 197 whole records")) << trace;
    EXPECT_EQ(0, Count(trace, "BigRead Error!"));
    EXPECT_EQ(0, Count(trace, "DBF error"));
}

// A numeric field whose decimals do not fit its width is a damaged header,
// logged once per open and no internal error: its values read as they
// stand, and a rewrite keeps the descriptor as the file had it.
TEST_F(DamagedTable, DecimalsThatDoNotFitTheWidthAreLoggedAndKept)
{
    for (const int dec : {5, 6, 9, 127, 128, 255}) {
        const std::string path = MakeTable("DEC.DBF", {{"KNAM", 'C', 4, 0}, {"WERT", 'N', 6, 2}},
                                           {{"A", "1.25"}, {"B", "-3.5"}});
        std::string bytes = Bytes(path);
        bytes[32 + 32 + 17] = char(dec); // the second descriptor's decimals
        WriteBytes(path, bytes);
        Trace();
        CDbObj db;
        ASSERT_EQ(0, db.Open(path.c_str(), 0)) << dec;
        ASSERT_EQ(0, db.ReadRec(1)) << dec;
        EXPECT_DOUBLE_EQ(-3.5, db.GetDouble(2)) << dec;
        db.PutText(1, "C");
        db.PutDouble(2, 0.0);
        db.Close();
        const std::string trace = Trace();
        EXPECT_EQ(0, Count(trace, "Internal")) << dec << trace;
        EXPECT_EQ(1, Count(trace, "field 2 \"WERT\" has " + std::to_string(dec) + " decimals in a width of 6"))
            << dec << trace;
        const std::string after = Bytes(path);
        EXPECT_EQ(char(dec), after[32 + 32 + 17]) << dec;
        EXPECT_EQ(6, int(uint8_t(after[32 + 32 + 16]))) << dec;
        EXPECT_EQ(bytes.size(), after.size()) << dec;
        CDbObj again;
        ASSERT_EQ(0, again.Open(path.c_str(), 1)) << dec;
        ASSERT_EQ(0, again.ReadRec(1)) << dec;
        char text[255];
        EXPECT_STREQ("C", again.GetText(1, text)) << dec;
        EXPECT_EQ(0.0, again.GetDouble(2)) << dec;
        ASSERT_EQ(0, again.ReadRec(0)) << dec;
        EXPECT_DOUBLE_EQ(1.25, again.GetDouble(2)) << dec;
        again.Close();
        EXPECT_EQ(0, Count(Trace(), "Internal")) << dec;
        std::filesystem::remove(path);
    }
}

// Decimals that do not fit the width of a field of another type (or of an
// unknown type byte) are the same damage: logged, no internal error, and
// the other fields read as before.
TEST_F(DamagedTable, DecimalsOnFieldsOfOtherTypesAreLoggedNotAnInternalError)
{
    for (const char type : {'C', 'D', 'L', '\0', 'X'}) {
        const std::string path = MakeTable("DECT.DBF", {{"KNAM", 'C', 4, 0}, {"WERT", 'N', 6, 2}},
                                           {{"A", "1.25"}, {"B", "-3.5"}});
        std::string bytes = Bytes(path);
        bytes[32 + 11] = type; // the first descriptor's type
        bytes[32 + 17] = 3;    // three decimals in a width of 4
        WriteBytes(path, bytes);
        const size_t mark = Trace().size();
        CDbObj db;
        if (db.Open(path.c_str(), 1) == 0) {
            ASSERT_EQ(0, db.ReadRec(1)) << type;
            EXPECT_DOUBLE_EQ(-3.5, db.GetDouble(2)) << type;
            db.Close();
        }
        const std::string trace = Trace().substr(mark);
        EXPECT_EQ(0, Count(trace, "Internal")) << int(type) << trace;
        EXPECT_EQ(1, Count(trace, "field 1 \"KNAM\" has 3 decimals in a width of 4")) << int(type) << trace;
        std::filesystem::remove(path);
    }
}

// The file name of a table is the part behind the last separator, or the
// whole path when it has none.
TEST_F(DamagedTable, FileNameIsThePartBehindTheLastSeparator)
{
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"NICHTDA.DBF", "NICHTDA.DBF"},
        {"/kein/Verzeichnis/K.DBF", "K.DBF"},
        {"C:\\NETZ\\S.DBF", "S.DBF"},
        {"a\\b/c\\D.DBF", "D.DBF"},
        {"/x/", ""},
    };
    for (const auto& c : cases) {
        CDbObj db;
        EXPECT_EQ(1, db.Open(c.path, 1)) << c.path;
        EXPECT_STREQ(c.name, db.FileName()) << c.path;
    }
}

// Appending, the out-of-date check and the temporary close write the
// changed current record first; when that write fails, so do they, and the
// file stays as it was (the temporary close keeps its handle).
TEST_F(DamagedTable, OperationsThatWriteThePendingRecordFirstFailWithIt)
{
    struct Case {
        const char* name;
        std::function<int(CDbObj&)> op;
    };
    const Case cases[] = {
        {"Append without writing", [](CDbObj& db) { return db.Append(0, 1); }},
        {"CheckOutOfDate", [](CDbObj& db) { return db.CheckOutOfDate(); }},
        {"TmpClose", [](CDbObj& db) { return db.TmpClose(); }},
    };
    for (const Case& c : cases) {
        const std::string path = MakeTable("P.DBF", {{"NAME", 'C', 10, 0}}, {{"a"}, {"b"}, {"c"}});
        const std::string before = Bytes(path);
        CDbObj db;
        ASSERT_EQ(0, db.Open(path.c_str(), 0)) << c.name;
        ASSERT_EQ(0, db.ReadRec(2)) << c.name;
        db.PutText(1, "neu");
        {
            // The limit stands at record 2: its rewrite cannot reach the file.
            FileSizeLimit limit(before.size() - 1 - 11);
            EXPECT_NE(0, c.op(db)) << c.name;
        }
        EXPECT_EQ(before, Bytes(path)) << c.name;
        EXPECT_TRUE(db.HasFile()) << c.name;
        db.Close();
    }
}

// Dropping the last record writes the new end mark and count; a drop whose
// end mark cannot reach the file fails.
TEST_F(DamagedTable, ADropWhoseEndMarkIsNotWrittenFails)
{
    const std::string path = MakeTable("D.DBF", {{"NAME", 'C', 10, 0}}, {{"a"}, {"b"}, {"c"}});
    const std::string before = Bytes(path);
    CDbObj db;
    ASSERT_EQ(0, db.Open(path.c_str(), 0));
    {
        // The new end mark goes where record 2 starts, at the limit.
        FileSizeLimit limit(before.size() - 1 - 11);
        EXPECT_NE(0, db.DropLastRec());
    }
    EXPECT_EQ(before, Bytes(path));
    db.Close();
}

TEST_F(DamagedTable, AFailedRewriteIsAnErrorWithNothingRefreshed)
{
    gTraceLevel = 2;
    const std::string path = MakeTable("R.DBF", {{"NAME", 'C', 10, 0}}, {{"a"}, {"b"}, {"c"}});
    const std::string before = Bytes(path);
    CDbObj db;
    ASSERT_EQ(0, db.Open(path.c_str(), 0));
    ASSERT_EQ(0, db.ReadRec(2));
    db.PutText(1, "neu");
    Trace();
    {
        // The limit stands at record 2: its rewrite cannot reach the file.
        FileSizeLimit limit(before.size() - 1 - 11);
        EXPECT_EQ(-1, db.Flush());
    }
    EXPECT_EQ(before, Bytes(path));
    EXPECT_EQ(0, Count(Trace(), "RecordUndoEvent 1, RecNo 2"));
    // The record copy is still the record as read: a rewrite now writes.
    ASSERT_EQ(0, db.ReadRec(1));
    ASSERT_EQ(0, db.ReadRec(2));
    char text[255];
    EXPECT_STREQ("c", db.GetText(1, text));
    db.PutText(1, "neu");
    EXPECT_EQ(1, db.Flush());
    EXPECT_EQ(1, Count(Trace(), "RecordUndoEvent 1, RecNo 2"));
    db.Close();
    EXPECT_NE(std::string::npos, Bytes(path).find("neu       "));
}

// After a failed rewrite the record in memory is the record in the file:
// it reads as stored, and putting the same value again is a change that a
// second flush writes, instead of a flush that reports nothing to write.
TEST_F(DamagedTable, AFailedRewriteLeavesTheRecordInMemoryAsInTheFile)
{
    const std::string path = MakeTable("M.DBF", {{"NAME", 'C', 10, 0}}, {{"a"}, {"b"}, {"c"}});
    const std::string before = Bytes(path);
    CDbObj db;
    ASSERT_EQ(0, db.Open(path.c_str(), 0));
    ASSERT_EQ(0, db.ReadRec(2));
    db.PutText(1, "neu");
    {
        FileSizeLimit limit(before.size() - 1 - 11);
        EXPECT_EQ(-1, db.Flush());
    }
    char text[255];
    EXPECT_STREQ("c", db.GetText(1, text));
    EXPECT_EQ(0, db.Flush());
    EXPECT_EQ(before, Bytes(path));
    db.PutText(1, "neu");
    EXPECT_EQ(1, db.Flush());
    db.Close();
    EXPECT_NE(std::string::npos, Bytes(path).find("neu       "));
}

TEST_F(DamagedTable, AFailedWriteBackKeepsTheCachesAndATryLaterSavesEverything)
{
    ZLX_REQUIRE_ORACLE(kPython);
    const std::string path = MakeTable("W.DBF", {{"NAME", 'C', 10, 0}, {"ANZ", 'N', 5, 0}},
                                       {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    const std::string before = Bytes(path);
    CDbScenario t;
    t.SetCachingMode(CACHE_FULL, 0);
    ASSERT_EQ(0, t.Open(path.c_str(), 0));
    Fill(t);
    ASSERT_EQ(0, t.UnLink());
    t.ReadRec(2);
    t.PutText(1, "geaendert");
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(0, t.Append(0, 1));
        t.PutText(1, std::string("neu").append(std::to_string(i)).c_str());
        t.PutDouble(2, 10 + i);
    }
    ASSERT_EQ(0, t.ReLink());
    ASSERT_EQ(-1, t.IsUnLinked());
    // Records of 16 bytes behind the end byte: the limit stands at record 2,
    // then at the first new record.
    for (const size_t limit : {before.size() - 1 - 16, before.size() - 1}) {
        {
            FileSizeLimit small(limit);
            EXPECT_EQ(-1, t.WriteBack()) << limit;
        }
        EXPECT_EQ(-1, t.IsUnLinked()) << limit;
        EXPECT_EQ(1, t.IsCacheUsed()) << limit;
        EXPECT_EQ(5, t.RecCount()) << limit;
    }
    ASSERT_EQ(0, t.WriteBack());
    EXPECT_EQ(0, t.IsUnLinked());
    t.Close();
    const std::string out = ReadDbfWithDbfread(path);
    EXPECT_NE(std::string::npos, out.find("R geaendert|3\nR neu0|10\nR neu1|11\n")) << out;
    EXPECT_NE(std::string::npos, out.find("R a|1\nR b|2\n")) << out;
}

} // namespace
} // namespace zlxtest
