// The table object CDbObj: the current record and its write-back, undo
// events, appending, dropping, read-ahead, field references, checked
// values, yes/no fields, the temporary close and read-only copies.
#include "tests/tables/TablesFixture.h"

#include "SOURCE/tables/CDbObj.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace zlxtest {
namespace {

class CDbObjTest : public TablesFixture {
protected:
    std::string Five()
    {
        std::vector<std::vector<std::string>> recs;
        for (int i = 0; i < 5; ++i)
            recs.push_back({std::string("rec").append(std::to_string(i)), std::to_string(i), "n", "20240105"});
        return MakeTable("FIVE.DBF", {{"NAME", 'C', 10, 0}, {"WERT", 'N', 6, 2}, {"AKTIV", 'L', 1, 0},
                                      {"DATUM", 'D', 8, 0}},
                         recs);
    }
    static constexpr int kHdr = 5 * 32 + 1;
    static constexpr int kRec = 1 + 10 + 6 + 1 + 8;
};

TEST_F(CDbObjTest, ReadRecOfTheCurrentRecordDoesNotTouchTheFile)
{
    const std::string path = Five();
    CDbObj db;
    ASSERT_EQ(0, db.Open(path.c_str(), 1));
    ASSERT_EQ(0, db.ReadRec(1));
    std::string bytes = Bytes(path);
    bytes.replace(size_t(kHdr + kRec + 1), 4, "XXXX");
    WriteBytes(path, bytes);
    EXPECT_EQ(0, db.ReadRec(1));
    char text[255];
    EXPECT_STREQ("rec1", db.GetText(1, text));
    db.Close();
}

TEST_F(CDbObjTest, PutThenReadOtherRecordWritesOnceWithOneUndoEvent)
{
    gTraceLevel = 2;
    const std::string path = Five();
    CDbObj db;
    ASSERT_EQ(0, db.Open(path.c_str(), 0));
    ASSERT_EQ(0, db.ReadRec(2));
    db.PutText(1, "neu");
    db.PutDouble(2, 7.5);
    EXPECT_EQ(1, db.ReadRec(3));
    const std::string bytes = Bytes(path);
    EXPECT_EQ("neu       ", bytes.substr(size_t(kHdr + 2 * kRec + 1), 10));
    EXPECT_EQ("  7.50", bytes.substr(size_t(kHdr + 2 * kRec + 11), 6));
    const std::string trace = Trace();
    EXPECT_EQ(1, Count(trace, "RecordUndoEvent 1, RecNo 2"));
    EXPECT_EQ(0, Count(trace, "RecordUndoEvent 1, RecNo 3"));
    db.Close();
}

TEST_F(CDbObjTest, AppendWithoutWriteThenWriteNewRec)
{
    const std::string path = Five();
    CDbObj db;
    ASSERT_EQ(0, db.Open(path.c_str(), 0));
    ASSERT_EQ(0, db.Append(0, 1));
    EXPECT_EQ(6, db.RecCount());
    db.PutText(1, "sechs");
    db.PutDouble(2, 6.0);
    ASSERT_EQ(0, db.WriteNewRec());
    std::string bytes = Bytes(path);
    EXPECT_EQ(5, bytes[4]);
    EXPECT_EQ(size_t(kHdr + 6 * kRec), bytes.size());
    ASSERT_EQ(0, db.CheckOutOfDate());
    bytes = Bytes(path);
    EXPECT_EQ(6, bytes[4]);
    EXPECT_EQ(0x1A, bytes[size_t(kHdr + 6 * kRec)]);
    ASSERT_EQ(0, db.Append(1, 0));
    db.Close();
    bytes = Bytes(path);
    EXPECT_EQ(7, bytes[4]);
    EXPECT_EQ(bytes.substr(size_t(kHdr + 5 * kRec), kRec), bytes.substr(size_t(kHdr + 6 * kRec), kRec));
}

// Checking the header in after an append counts the new record; dropping
// an appended record writes the end mark over it, checked in or not.
TEST_F(CDbObjTest, HeaderWriteCountsAppendedRecordsAndTheirDrop)
{
    const std::string path = Five();
    CDbObj db;
    ASSERT_EQ(0, db.Open(path.c_str(), 0));
    ASSERT_EQ(0, db.Append(1, 0));
    ASSERT_EQ(0, db.WriteHeader());
    std::string bytes = Bytes(path);
    EXPECT_EQ(6, bytes[4]);
    EXPECT_EQ(0x1A, bytes[size_t(kHdr + 6 * kRec)]);
    ASSERT_EQ(0, db.DropLastRec());
    bytes = Bytes(path);
    EXPECT_EQ(5, bytes[4]);
    EXPECT_EQ(0x1A, bytes[size_t(kHdr + 5 * kRec)]);
    ASSERT_EQ(0, db.Append(1, 0));
    ASSERT_EQ(0, db.DropLastRec());
    bytes = Bytes(path);
    EXPECT_EQ(5, bytes[4]);
    EXPECT_EQ(0x1A, bytes[size_t(kHdr + 5 * kRec)]);
    db.Close();
    EXPECT_EQ(5, Bytes(path)[4]);
}

// Writing the header between two changes of the same record (as closing an
// undo step does) must not keep the second change from reaching the file.
TEST_F(CDbObjTest, HeaderWriteBetweenTwoChangesOfTheCurrentRecord)
{
    const std::string path = Five();
    CDbObj db;
    ASSERT_EQ(0, db.Open(path.c_str(), 0));
    for (const int32_t rec : {4, 0, 2}) {
        ASSERT_EQ(0, db.ReadRec(rec));
        db.PutText(1, "first");
        ASSERT_EQ(0, db.WriteHeader());
        EXPECT_EQ("first     ", Bytes(path).substr(size_t(kHdr + rec * kRec + 1), 10));
        ASSERT_EQ(0, db.ReadRec(rec));
        db.PutText(1, "second");
        EXPECT_EQ(1, db.Flush());
        EXPECT_EQ("second    ", Bytes(path).substr(size_t(kHdr + rec * kRec + 1), 10));
    }
    EXPECT_EQ(0, Count(Trace(), "FilePos"));
    db.Close();
    EXPECT_EQ(5, Bytes(path)[4]);
}

TEST_F(CDbObjTest, DropLastRec)
{
    const std::string path = Five();
    const size_t length = Bytes(path).size();
    CDbObj db;
    ASSERT_EQ(0, db.Open(path.c_str(), 0));
    ASSERT_EQ(0, db.DropLastRec());
    EXPECT_EQ(4, db.RecCount());
    db.Close();
    const std::string bytes = Bytes(path);
    EXPECT_EQ(4, bytes[4]);
    EXPECT_EQ(length, bytes.size());
    EXPECT_EQ(0x1A, bytes[size_t(kHdr + 4 * kRec)]);
    EXPECT_EQ("rec4", bytes.substr(size_t(kHdr + 4 * kRec + 1), 4));
}

TEST_F(CDbObjTest, ReadAheadWindow)
{
    std::vector<std::vector<std::string>> recs(200, {"x"});
    const std::string path = MakeTable("BIG.DBF", {{"TEXT", 'C', 99, 0}}, recs);
    CDbObj db;
    ASSERT_EQ(0, db.Open(path.c_str(), 0));
    ASSERT_EQ(1, db.StartBigRead(1));
    ASSERT_EQ(0, db.ReadRec(0));
    std::string bytes = Bytes(path);
    const int hdr = 2 * 32 + 1;
    bytes.at(size_t(hdr + 80 * 100 + 1)) = 'A';
    bytes.at(size_t(hdr + 81 * 100 + 1)) = 'B';
    WriteBytes(path, bytes);
    char text[255];
    db.ReadRec(80);
    EXPECT_STREQ("x", db.GetText(1, text)); // still from the window of 81 records
    db.ReadRec(81);
    EXPECT_STREQ("B", db.GetText(1, text));
    db.PutText(1, "C");
    EXPECT_EQ(-1, db.RewriteRec());
    EXPECT_NE(std::string::npos, Trace().find("! mBigRead"));
    db.EndBigRead();
    db.Close();
    EXPECT_EQ('B', Bytes(path)[size_t(hdr + 81 * 100 + 1)]);

    // 36 fields of 250 characters: a record of 9001 bytes gets no read-ahead.
    std::vector<std::string> names;
    std::vector<FieldSpec> fields;
    for (int i = 0; i < 36; ++i)
        names.push_back(std::string("F").append(std::to_string(i)));
    for (const std::string& name : names)
        fields.push_back({name.c_str(), 'C', 250, 0});
    const std::string wide = MakeTable("WIDE.DBF", fields, {{"a"}});
    CDbObj w;
    ASSERT_EQ(0, w.Open(wide.c_str(), 1));
    EXPECT_EQ(0, w.StartBigRead(0));
    ASSERT_EQ(0, w.ReadRec(0));
    w.Close();
}

TEST_F(CDbObjTest, CheckFldRefResolvesAndLogs)
{
    const std::string path = Five();
    CDbObj db;
    ASSERT_EQ(0, db.Open(path.c_str(), 0));
    CFldRef moved("WERT", 1);
    EXPECT_EQ(2, db.CheckFldRef(moved));
    CFldRef missing("FEHLT", 5);
    EXPECT_EQ(0, db.CheckFldRef(missing));
    CFldRef unresolved("AKTIV", int16_t(0));
    EXPECT_EQ(3, db.CheckFldRef(unresolved));
    gApplSetup.LowMem = 1;
    CFldRef stale("FEHLT", 3);
    EXPECT_EQ(0, db.CheckFldRef(stale));
    gApplSetup.LowMem = 0;
    const std::string trace = Trace();
    EXPECT_NE(std::string::npos,
              trace.find("Field \"WERT\" in File \"" + path + "\" did not match FldNo 1, but exists as FldNo 2 \n"));
    EXPECT_NE(std::string::npos,
              trace.find("Field \"FEHLT\" in File \"" + path + "\" did not match FldNo 5; Fld Does NOT exists \n"));
    db.Close();
}

TEST_F(CDbObjTest, CheckFldValue)
{
    const std::string path = Five();
    CDbObj db;
    ASSERT_EQ(0, db.Open(path.c_str(), 1));
    char text[255] = "3,14159";
    char msg[256] = "";
    EXPECT_EQ(1, db.CheckFldValue(2, text, 1, msg));
    EXPECT_STREQ("  3.14", text);
    std::strcpy(text, "12345,6");
    EXPECT_EQ(0, db.CheckFldValue(2, text, 1, msg));
    EXPECT_STREQ("12345.60", text);
    EXPECT_NE(nullptr, std::strstr(msg, "12345.60"));
    EXPECT_NE(nullptr, std::strstr(msg, "FIVE.DBF"));
    db.Close();
}

TEST_F(CDbObjTest, BoolFieldsAndTypedPuts)
{
    const std::string path = Five();
    CDbObj db;
    ASSERT_EQ(0, db.Open(path.c_str(), 0));
    ASSERT_EQ(0, db.ReadRec(0));
    EXPECT_EQ(0, db.GetBoolFld(3));
    db.SetBoolFld(3, 1);
    char text[255];
    // A logical field takes T, not the language's yes word.
    EXPECT_STREQ("T", db.GetText(3, text));
    EXPECT_EQ(1, db.GetBoolFld(3));
    EXPECT_GE(db.Flush(), 0);
    db.PutDouble(1, 5.0);
    EXPECT_STREQ("rec0", db.GetText(1, text));
    EXPECT_EQ(0, db.IsModified());
    EXPECT_NE(std::string::npos, Trace().find("(*mDbf->fields)[No]->fld_type == NUMFLD"));
    EXPECT_STREQ("05.01.2024", db.GetText(4, text));
    EXPECT_EQ(45296, db.GetLong(4));
    db.PutText(4, "29.02.2000");
    EXPECT_EQ(36585, db.GetLong(4));
    db.PutDouble(4, 25569.0);
    EXPECT_STREQ("01.01.1970", db.GetText(4, text));
    db.Close();
}

TEST_F(CDbObjTest, FailedReopenLeavesTheTableClosedAndInvalid)
{
    const std::string path = Five();
    CDbObj db;
    ASSERT_EQ(0, db.Open(path.c_str(), 0));
    ASSERT_EQ(0, db.TmpClose());
    std::filesystem::rename(path, path + ".away");
    EXPECT_EQ(-1, db.TmpReopen());
    EXPECT_EQ(1, db.IsInvalid());
    EXPECT_FALSE(db.HasFile());
    EXPECT_EQ(0, db.RecCount());
    EXPECT_EQ(-1, db.Append(0, 0));
    std::filesystem::rename(path + ".away", path);
    ASSERT_EQ(0, db.Open(path.c_str(), 0));
    EXPECT_EQ(5, db.RecCount());
    db.Close();
}

TEST_F(CDbObjTest, CopiesReadOnlyTheOwnersRecords)
{
    const std::string path = Five();
    CDbObj owner;
    ASSERT_EQ(0, owner.Open(path.c_str(), 0));
    ASSERT_EQ(0, owner.Append(0, 0));
    owner.PutText(1, "neu");
    EXPECT_GE(owner.Flush(), 0);
    CDbObj copy;
    ASSERT_EQ(0, copy.CopyDb(&owner, 0));
    EXPECT_EQ(1, copy.IsReadOnly());
    EXPECT_EQ(6, copy.RecCount());
    ASSERT_EQ(0, copy.ReadRec(5));
    char text[255];
    EXPECT_STREQ("neu", copy.GetText(1, text));
    EXPECT_EQ(-1, copy.Append(0, 0));
    copy.Close();
    owner.Close();
    EXPECT_EQ(6, Bytes(path)[4]);
}

TEST_F(CDbObjTest, ASharedWriterCopyWritesWhileTheOwnerKeepsTheFile)
{
    const std::string path = Five();
    CDbObj owner;
    ASSERT_EQ(0, owner.Open(path.c_str(), 0));
    CDbObj readOnly;
    EXPECT_EQ(-1, readOnly.ShareWriter(&owner)); // not a copy
    CDbObj copy;
    ASSERT_EQ(0, copy.CopyDb(&owner, 0));
    ASSERT_EQ(0, copy.ShareWriter(&owner));
    EXPECT_EQ(0, copy.IsReadOnly());
    // A third writer is still refused: owner and copy hold one lock.
    CDbObj other;
    EXPECT_NE(0, other.Open(path.c_str(), 0));
    ASSERT_EQ(0, copy.ReadRec(2));
    copy.PutText(1, "geteilt");
    ASSERT_EQ(0, copy.Append(0, 1));
    copy.PutText(1, "angefuegt");
    ASSERT_EQ(0, copy.WriteNewRec());
    copy.Close();
    owner.Close();
    CDbObj back;
    ASSERT_EQ(0, back.Open(path.c_str(), 1));
    EXPECT_EQ(6, back.RecCount());
    char text[255];
    ASSERT_EQ(0, back.ReadRec(2));
    EXPECT_STREQ("geteilt", back.GetText(1, text));
    ASSERT_EQ(0, back.ReadRec(5));
    EXPECT_STREQ("angefuegt", back.GetText(1, text));
    back.Close();
    // A read-only owner lends no writer.
    CDbObj reader;
    ASSERT_EQ(0, reader.Open(path.c_str(), 1));
    CDbObj copy2;
    ASSERT_EQ(0, copy2.CopyDb(&reader, 0));
    EXPECT_EQ(-1, copy2.ShareWriter(&reader));
    copy2.Close();
    reader.Close();
}

TEST_F(CDbObjTest, PackThroughTheObject)
{
    const std::string path = Five();
    CDbObj db;
    ASSERT_EQ(0, db.Open(path.c_str(), 0));
    ASSERT_EQ(0, db.ReadRec(1));
    db.SetDel();
    EXPECT_EQ(1, db.ReadRec(3)); // the deletion of record 1 was written first
    db.SetDel();
    ASSERT_EQ(0, db.Pack());
    EXPECT_EQ(3, db.RecCount());
    EXPECT_EQ(0, db.CurRec());
    ASSERT_EQ(0, db.ReadRec(2));
    char text[255];
    EXPECT_STREQ("rec4", db.GetText(1, text));
    db.Close();
    EXPECT_EQ(size_t(kHdr + 3 * kRec + 1), Bytes(path).size());
}

} // namespace
} // namespace zlxtest
