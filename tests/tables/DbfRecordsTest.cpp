// The record level of the engine: positioning, short reads, the error
// texts, what closing writes, packing, and the writer lock.
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <thread>

namespace zlxtest {
namespace {

class DbfRecords : public TablesFixture {
protected:
    std::string ThreeRecords()
    {
        return MakeTable("T.DBF", {{"NAME", 'C', 8, 0}, {"WERT", 'N', 6, 1}},
                         {{"eins", "1.0"}, {"zwei", "2.0"}, {"drei", "3.0"}});
    }
};

TEST_F(DbfRecords, SeekLimits)
{
    const std::string path = ThreeRecords();
    dfile d;
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), path.c_str()));
    EXPECT_EQ(0, dbfseek(&d, 3));
    EXPECT_EQ(DBFE_APPEND_FAR, dbfseek(&d, 4));
    EXPECT_EQ(0, dbfclose(&d));
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), ""));
    EXPECT_EQ(DBFE_SEEK_PAST_EOF, dbfseek(&d, 3));
    EXPECT_EQ(0, dbfclose(&d));
    const std::string trace = Trace();
    EXPECT_NE(std::string::npos, trace.find("*** Attempt to Read Record 4; num_recs = 3,\n*** hdr_size(97) + "
                                            "(rec_num(4) * rec_size(15)) > f_maxpos(142))"));
    EXPECT_NE(std::string::npos, trace.find("*** Attempt to Read Record 3; num_recs = 3\n***"));
}

TEST_F(DbfRecords, TruncatedLastRecordReadsAsZeroBytes)
{
    // Cut while open: at the open the header's count is checked against the
    // file, so only a file cut later has a short last record.
    const std::string path = ThreeRecords();
    dfile d;
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), ""));
    std::string bytes = Bytes(path);
    bytes.resize(bytes.size() - 6);
    WriteBytes(path, bytes);
    EXPECT_EQ(DBFE_NEXT_READ, dbfreadrec(&d, 2));
    EXPECT_EQ(std::string(d.rec_size, '\0'), std::string(d.record.data(), d.rec_size));
    EXPECT_EQ(0, dbfclose(&d));
}

TEST_F(DbfRecords, ErrorTexts)
{
    EXPECT_STREQ("dbfer: invalid error value", dbfermsg(0));
    EXPECT_STREQ("dbfer: invalid error value", dbfermsg(DBFE_COUNT));
    EXPECT_STREQ("DBFALLOC: allocation error dbf_file", dbfermsg(DBFE_ALLOC_FILE));
    EXPECT_STREQ("DBFCLOSE: Error Closing File", dbfermsg(DBFE_CLOSE_FILE));
}

TEST_F(DbfRecords, CloseAfterAppendsWritesCountDateAndEndByte)
{
    const std::string path = ThreeRecords();
    std::string before = Bytes(path);
    before[1] = before[2] = before[3] = 0; // an old date
    WriteBytes(path, before);
    dfile d;
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), path.c_str()));
    for (uint32_t n = 3; n < 5; ++n) {
        ASSERT_EQ(0, dbfseek(&d, n));
        std::memset(d.record.data(), ' ', d.rec_size);
        dbputfld(&d, 0, 1, "neu");
        ASSERT_EQ(0, dbfwrec(&d));
    }
    ASSERT_EQ(0, dbfclose(&d));
    const std::string after = Bytes(path);
    EXPECT_EQ(5, uint8_t(after[4]));
    EXPECT_EQ(size_t(97 + 5 * 15 + 1), after.size());
    EXPECT_EQ(0x1A, after[97 + 5 * 15]);
    const std::time_t now = std::time(nullptr);
    const std::tm* t = std::localtime(&now);
    EXPECT_EQ(t->tm_year, uint8_t(after[1]));
    EXPECT_EQ(t->tm_mon + 1, uint8_t(after[2]));
    EXPECT_EQ(t->tm_mday, uint8_t(after[3]));
}

TEST_F(DbfRecords, CloseAfterRewritesKeepsTheHeader)
{
    const std::string path = ThreeRecords();
    std::string before = Bytes(path);
    before[1] = 80;
    before[2] = 2;
    before[3] = 3;
    WriteBytes(path, before);
    dfile d;
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), path.c_str()));
    ASSERT_EQ(0, dbfreadrec(&d, 1));
    dbputfld(&d, 0, 1, "ZWEI");
    ASSERT_EQ(0, dbfrewrite(&d));
    ASSERT_EQ(0, dbfclose(&d));
    const std::string after = Bytes(path);
    EXPECT_EQ(before.substr(0, 97), after.substr(0, 97));
    EXPECT_EQ("ZWEI    ", after.substr(97 + 15 + 1, 8));
}

TEST_F(DbfRecords, PackRemovesDeletedRecordsThroughANewFile)
{
    const std::string path = ThreeRecords();
    {
        std::string bytes = Bytes(path);
        bytes[97 + 15] = '*';
        WriteBytes(path, bytes);
    }
    dfile d;
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), path.c_str()));
    ASSERT_EQ(0, PackDbf(&d));
    EXPECT_EQ(2u, d.num_recs);
    ASSERT_EQ(0, dbfreadrec(&d, 1));
    char text[16];
    EXPECT_STREQ("drei", dbfgetstr(&d, 1, text));
    ASSERT_EQ(0, dbfclose(&d));
    const std::string bytes = Bytes(path);
    EXPECT_EQ(size_t(97 + 2 * 15 + 1), bytes.size());
    EXPECT_EQ(2, bytes[4]);
    EXPECT_EQ(0x1A, bytes.back());
    EXPECT_EQ("drei", bytes.substr(97 + 15 + 1, 4));
    EXPECT_FALSE(std::filesystem::exists(path + ".PACKTMP"));
    EXPECT_NE(std::string::npos, Trace().find("PackDbf: oldCount = 3, newCount = 2"));
}

TEST_F(DbfRecords, FailedPackLeavesTheTableAsItWas)
{
    const std::string path = ThreeRecords();
    std::string bytes = Bytes(path);
    bytes[97 + 15] = '*';
    WriteBytes(path, bytes);
    dfile d;
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), path.c_str()));
    // The new file cannot be made: a directory stands in its place.
    std::filesystem::create_directory(path + ".PACKTMP");
    EXPECT_EQ(-1, PackDbf(&d));
    EXPECT_EQ(3u, d.num_recs);
    ASSERT_EQ(0, dbfreadrec(&d, 2));
    char text[16];
    EXPECT_STREQ("drei", dbfgetstr(&d, 1, text));
    ASSERT_EQ(0, dbfclose(&d));
    EXPECT_EQ(bytes, Bytes(path));
}

TEST_F(DbfRecords, FieldLimitOfAlloc)
{
    dfile d;
    EXPECT_EQ(-1, dbfalloc(&d, 4096, 10));
    EXPECT_NE(std::string::npos, Trace().find("4096"));
    dfile e;
    EXPECT_EQ(0, dbfalloc(&e, 4095, 10));
    EXPECT_EQ(4096u * 32 + 1, e.hdr_size);
}

TEST_F(DbfRecords, SecondWriterIsRefused)
{
    const std::string path = ThreeRecords();
    dfile a, b, c;
    ASSERT_NE(nullptr, dbfopen(&a, path.c_str(), path.c_str()));
    EXPECT_EQ(nullptr, dbfopen(&b, path.c_str(), path.c_str()));
    EXPECT_EQ(DBFE_OPEN_FILE, b.last_error);
    EXPECT_NE(nullptr, dbfopen(&c, path.c_str(), ""));
    EXPECT_EQ(0, dbfclose(&c));
    EXPECT_EQ(0, dbfclose(&a));
    ASSERT_NE(nullptr, dbfopen(&b, path.c_str(), path.c_str()));
    EXPECT_EQ(0, dbfclose(&b));
}

TEST_F(DbfRecords, ErrorsOnAWorkerThreadAreReportedWithoutAQuestion)
{
    const std::string path = ThreeRecords();
    dfile d;
    ASSERT_NE(nullptr, dbfopen(&d, path.c_str(), ""));
    int rc = 0;
    std::thread worker([&] { rc = dbfseek(&d, 7); });
    worker.join();
    EXPECT_EQ(DBFE_SEEK_PAST_EOF, rc);
    EXPECT_EQ(0, dbfclose(&d));
    const std::string trace = Trace();
    EXPECT_NE(std::string::npos, trace.find("*** DBF error 31 on a worker thread: reported, the job goes on"));
    EXPECT_NE(std::string::npos, trace.find("DBFSEOF: Seek past EOF on Input file"));
}

TEST_F(DbfRecords, FileNamesAreFoundWhateverTheirCase)
{
    const std::string path = ThreeRecords();
    const std::string lower = (mScratch.path() / "t.dbf").string();
    dfile d;
    ASSERT_NE(nullptr, dbfopen(&d, lower.c_str(), ""));
    EXPECT_EQ(3u, d.num_recs);
    EXPECT_EQ(0, dbfclose(&d));
}

} // namespace
} // namespace zlxtest
