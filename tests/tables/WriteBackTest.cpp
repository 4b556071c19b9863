// Detached tables and write-back: records changed, appended and dropped in
// memory reach the file (checked with dbfread and ogrinfo), failures keep
// the table unsaved, progress, copies sharing the caches and whole-column
// copies.
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/tables/CVirtualDb.h"
#include "tests/support/Oracle.h"
#include "tests/tables/CacheFixture.h"

#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace zlxtest;

namespace {

class WriteBack : public CacheFixture {
protected:
    // KNAM C10, XRECHTS N12.2, ANZ N5, DATUM D8, OK L1.
    std::string Sample(int records, const char* name = "KNO.DBF")
    {
        std::vector<std::vector<std::string>> recs;
        for (int i = 0; i < records; ++i)
            recs.push_back({std::string("K").append(std::to_string(i)), std::to_string(3500000 + i) + ".12",
                            std::to_string(i), "20240105", i % 2 ? "T" : "F"});
        return MakeTable(name, {{"KNAM", 'C', 10, 0}, {"XRECHTS", 'N', 12, 2}, {"ANZ", 'N', 5, 0}, {"DATUM", 'D', 8, 0},
                                {"OK", 'L', 1, 0}},
                         recs);
    }

    std::unique_ptr<CDbScenario> OpenFull(const std::string& path, int readOnly = 0)
    {
        auto t = std::make_unique<CDbScenario>();
        t->SetCachingMode(CACHE_FULL, 0);
        EXPECT_EQ(0, t->Open(path.c_str(), readOnly));
        Fill(*t);
        return t;
    }

    static std::string Dbfread(const std::string& path)
    {
        const std::string script = "import sys, dbfread\n"
                                   "t = dbfread.DBF(sys.argv[1])\n"
                                   "print(len(t.records))\n"
                                   "for r in t: print(list(r.values()))\n";
        std::string out;
        EXPECT_EQ(0, RunCapture({kPython, "-c", script, path}, out)) << out;
        return out;
    }
};

} // namespace

TEST_F(WriteBack, DetachedChangesReachTheFile)
{
    ZLX_REQUIRE_ORACLE(kPython);
    const std::string path = Sample(10);
    auto t = OpenFull(path);
    gTraceLevel = 0;
    ASSERT_EQ(0, t->UnLink());
    EXPECT_EQ(1, t->IsUnLinked());
    t->ReadRec(3);
    t->PutText(1, "GEAENDERT");
    t->PutDouble(2, 3600000.25);
    t->PutText(5, "T");
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(0, t->Append(0, 1));
        t->PutText(1, std::string("NEU").append(std::to_string(i)).c_str());
        t->PutDouble(2, 12345.67 + i); // a single float holds it
        t->PutDouble(3, 10 + i);
        t->PutText(4, "24.12.2025");
        t->PutText(5, "T");
    }
    ASSERT_EQ(0, t->DropLastRec());
    EXPECT_EQ(12, t->RecCount());
    EXPECT_EQ(10u, t->Dbf()->num_recs);
    EXPECT_EQ(std::string::npos, Dbfread(path).find("NEU"));

    ASSERT_EQ(0, t->ReLink());
    EXPECT_EQ(-1, t->IsUnLinked());
    char text[256];
    t->ReadRec(11);
    EXPECT_STREQ("NEU1", t->GetText(1, text));
    ASSERT_EQ(0, t->WriteBack());
    EXPECT_EQ(0, t->IsUnLinked());
    EXPECT_EQ(0, t->IsCacheUsed());
    const std::string trace = Trace();
    EXPECT_NE(std::string::npos, trace.find("WriteBack started for " + path));
    EXPECT_NE(std::string::npos, trace.find("WriteBack done    for " + path));
    t->Close();

    const std::string out = Dbfread(path);
    EXPECT_EQ(0u, out.find("12\n")) << out;
    EXPECT_NE(std::string::npos, out.find("['K0', 3500000.12, 0, datetime.date(2024, 1, 5), False]")) << out;
    EXPECT_NE(std::string::npos, out.find("['GEAENDERT', 3600000.25, 3, datetime.date(2024, 1, 5), True]")) << out;
    EXPECT_NE(std::string::npos, out.find("['K9', 3500009.12, 9, datetime.date(2024, 1, 5), True]")) << out;
    EXPECT_NE(std::string::npos, out.find("['NEU0', 12345.67, 10, datetime.date(2025, 12, 24), True]")) << out;
    EXPECT_NE(std::string::npos, out.find("['NEU1', 12346.67, 11, datetime.date(2025, 12, 24), True]")) << out;
    EXPECT_EQ(std::string::npos, out.find("NEU2")) << out;
}

// A number put blank while the table is detached reads 0 and shows empty,
// and reaches the file as blanks (dbfread: None); blanking an already
// blank field and putting a number again both keep what they should.
TEST_F(WriteBack, ANumberPutBlankWhileDetachedIsWrittenBlank)
{
    ZLX_REQUIRE_ORACLE(kPython);
    const std::string path = Sample(3);
    auto t = OpenFull(path);
    ASSERT_EQ(0, t->UnLink());
    char text[256];
    t->ReadRec(0);
    t->PutText(2, "");
    EXPECT_DOUBLE_EQ(0.0, t->GetDouble(2));
    EXPECT_STREQ("", t->GetText(2, text));
    t->ReadRec(1);
    t->PutText(2, "   ");
    t->PutText(2, "7.5");
    t->ReadRec(2);
    t->PutText(2, "");
    t->PutText(2, "");
    ASSERT_EQ(0, t->ReLink());
    ASSERT_EQ(0, t->WriteBack());
    t->Close();
    const std::string out = Dbfread(path);
    EXPECT_NE(std::string::npos, out.find("['K0', None, 0,")) << out;
    EXPECT_NE(std::string::npos, out.find("['K1', 7.5, 1,")) << out;
    EXPECT_NE(std::string::npos, out.find("['K2', None, 2,")) << out;
}

TEST_F(WriteBack, OgrinfoReadsTheWrittenTable)
{
    ZLX_REQUIRE_ORACLE("ogrinfo");
    const std::string path = Sample(4);
    auto t = OpenFull(path);
    ASSERT_EQ(0, t->UnLink());
    ASSERT_EQ(0, t->Append(1, 1));
    t->PutText(1, "KOPIE");
    ASSERT_EQ(0, t->ReLink());
    ASSERT_EQ(0, t->WriteBack());
    t->Close();
    std::string out;
    ASSERT_EQ(0, RunCapture({"ogrinfo", "-ro", "-al", "-q", path}, out)) << out;
    EXPECT_NE(std::string::npos, out.find("OGRFeature(KNO):4")) << out;
    EXPECT_NE(std::string::npos, out.find("KNAM (String) = KOPIE")) << out;
    EXPECT_EQ(5, Count(out, "XRECHTS (Real) = 35000")) << out;
}

TEST_F(WriteBack, RecordsDroppedInMemoryLeaveTheFile)
{
    ZLX_REQUIRE_ORACLE(kPython);
    const std::string path = Sample(10);
    auto t = OpenFull(path);
    ASSERT_EQ(0, t->UnLink());
    ASSERT_EQ(0, t->DropLastRec());
    ASSERT_EQ(0, t->DropLastRec());
    ASSERT_EQ(0, t->ReLink());
    ASSERT_EQ(0, t->WriteBack());
    EXPECT_EQ(8u, t->Dbf()->num_recs);
    t->Close();
    const std::string out = Dbfread(path);
    EXPECT_EQ(0u, out.find("8\n")) << out;
    EXPECT_EQ(std::string::npos, out.find("'K8'")) << out;
    // Opened again, the table has the records it had in memory.
    auto again = OpenFull(path);
    EXPECT_EQ(8, again->RecCount());
}

TEST_F(WriteBack, AFailedWriteBackKeepsTheTableUnsaved)
{
    const std::string path = Sample(3);
    auto t = OpenFull(path, 1);
    ASSERT_EQ(0, t->UnLink());
    ASSERT_EQ(0, t->Append(0, 1));
    t->PutText(1, "VERLOREN?");
    ASSERT_EQ(0, t->ReLink());
    EXPECT_EQ(-1, t->WriteBack());
    EXPECT_EQ(-1, t->IsUnLinked());
    EXPECT_EQ(1, t->IsCacheUsed());
    const std::string trace = Trace();
    EXPECT_NE(std::string::npos, trace.find("WriteBack failed for " + path));
    EXPECT_EQ(std::string::npos, trace.find("WriteBack done"));
    char text[256];
    t->ReadRec(3);
    EXPECT_STREQ("VERLOREN?", t->GetText(1, text));
}

TEST_F(WriteBack, ReLinkWithoutAChangedCountIsLinkedAtOnce)
{
    const std::string path = Sample(5);
    auto t = OpenFull(path);
    ASSERT_EQ(0, t->UnLink());
    t->ReadRec(2);
    t->PutDouble(3, 77);
    ASSERT_EQ(0, t->ReLink());
    EXPECT_EQ(0, t->IsUnLinked());
    ASSERT_EQ(0, t->WriteBack());
    t->Close();
    auto again = OpenFull(path);
    again->ReadRec(2);
    EXPECT_EQ(77, again->GetLong(3));
}

// A table written back in pieces of records: every record of every piece,
// the first, those on the piece borders and the last, and the records
// appended in memory behind them reach the file with their own values.
TEST_F(WriteBack, EveryRecordOfALargeTableReachesTheFile)
{
    ZLX_REQUIRE_ORACLE(kPython);
    const int records = 1234;
    const std::string path = Sample(records);
    auto t = OpenFull(path);
    ASSERT_EQ(0, t->UnLink());
    auto* anz = static_cast<int32_t*>(t->Arr(3));
    ASSERT_NE(nullptr, anz);
    for (int i = 0; i < records; ++i)
        anz[i] = 2 * i + 1;
    for (const int i : {0, 1, 499, 500, 501, 999, 1000, records - 1}) {
        t->ReadRec(i);
        t->PutText(1, ("P" + std::to_string(i)).c_str());
    }
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(0, t->Append(0, 1));
        t->PutText(1, ("NEU" + std::to_string(i)).c_str());
        t->PutDouble(3, 90000 + i);
    }
    ASSERT_EQ(0, t->ReLink());
    ASSERT_EQ(0, t->WriteBack());
    t->Close();

    const std::string out = Dbfread(path);
    std::istringstream lines(out);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(std::to_string(records + 2), line);
    const std::set<int> renamed = {0, 1, 499, 500, 501, 999, 1000, records - 1};
    for (int i = 0; i < records; ++i) {
        ASSERT_TRUE(std::getline(lines, line)) << i;
        const std::string name = renamed.count(i) ? "P" + std::to_string(i) : "K" + std::to_string(i);
        const std::string expected = "['" + name + "', " + std::to_string(3500000 + i) + ".12, "
                                     + std::to_string(2 * i + 1) + ", datetime.date(2024, 1, 5), "
                                     + (i % 2 ? "True" : "False") + "]";
        ASSERT_EQ(expected, line) << i;
    }
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(0u, line.find("['NEU0', None, 90000,")) << line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(0u, line.find("['NEU1', None, 90001,")) << line;
}

TEST_F(WriteBack, ProgressAtTheFirstRecordsAndEvery500)
{
    const std::string path = Sample(1200);
    auto t = OpenFull(path);
    gTraceLevel = 3;
    ASSERT_EQ(0, t->WriteBack());
    const std::string trace = Trace();
    EXPECT_EQ(4, Count(trace, "Tabelle " + path + " wird zur"));
    EXPECT_EQ(1, Count(trace, "(500/1200)"));
    EXPECT_EQ(1, Count(trace, "(1000/1200)"));
}

TEST_F(WriteBack, OnAWorkerThreadProgressGoesToThePool)
{
    const std::string path = Sample(1200);
    auto t = OpenFull(path);
    gTraceLevel = 3;
    const int before = gMultiThreader.Position();
    int result = -2;
    std::thread worker([&] { result = t->WriteBack(); });
    worker.join();
    EXPECT_EQ(0, result);
    EXPECT_EQ(1200, gMultiThreader.Position() - before);
    EXPECT_EQ(0, Count(Trace(), " wird zur"));
}

TEST_F(WriteBack, AppendGrowsTheArraysBy50Records)
{
    const std::string path = Sample(10);
    auto t = OpenFull(path);
    EXPECT_EQ(60, t->ArrRecCount());
    ASSERT_EQ(0, t->UnLink());
    for (int i = 0; i < 49; ++i)
        ASSERT_EQ(0, t->Append(0, 1));
    EXPECT_EQ(60, t->ArrRecCount());
    ASSERT_EQ(0, t->Append(1, 1));
    EXPECT_EQ(110, t->ArrRecCount());
    // A copy of the last record keeps its values; earlier records are intact.
    char text[256];
    t->ReadRec(59);
    EXPECT_STREQ("", t->GetText(1, text));
    t->ReadRec(5);
    EXPECT_STREQ("K5", t->GetText(1, text));
    ASSERT_EQ(0, t->ReLink());
}

TEST_F(WriteBack, CopiesShareTheCachesAndRefuseWhenAsked)
{
    const std::string path = Sample(5);
    auto t = OpenFull(path);
    CDbScenario reader;
    ASSERT_EQ(0, reader.CopyDb(t.get(), 0));
    reader.ReadRec(4);
    EXPECT_EQ(4, reader.GetLong(3));
    EXPECT_EQ(t->Arr(3), reader.Arr(3));
    EXPECT_EQ(-1, reader.Append(0, 1));
    // Closing a copy leaves the owner's caches alone.
    ASSERT_EQ(0, t->UnLink());
    reader.Close();
    EXPECT_EQ(nullptr, reader.Arr(3));
    ASSERT_NE(nullptr, t->Arr(3));
    t->ReadRec(4);
    EXPECT_EQ(4, t->GetLong(3));
    ASSERT_EQ(0, t->ReLink());

    CDbScenario refused;
    EXPECT_EQ(-1, refused.CopyDb(t.get(), 1));
    const std::string trace = Trace();
    // The deletion mark and the five columns, listed by the refused append
    // of the reader and by the refused copy.
    EXPECT_EQ(12, Count(trace, path + ": Fld "));
    for (const char* line : {": Fld 1 (KNAM)", ": Fld 2 (XRECHTS)", ": Fld 5 (OK)"})
        EXPECT_NE(std::string::npos, trace.find(path + line)) << line;
}

TEST_F(WriteBack, WholeColumnsNeedTheSameCacheType)
{
    const std::string a = MakeTable("A.DBF", {{"WERT", 'N', 8, 2}, {"NAME", 'C', 6, 0}}, {{"1.5", "a"}, {"2.5", "b"}});
    const std::string b = MakeTable("B.DBF", {{"WERT", 'N', 8, 2}, {"NAME", 'C', 6, 0}}, {{"7.25", "x"}});
    CDefaultFldDefList doubles = Defs({Def("WERT", 'N', 8, 2, TYPDOUBLE)});
    CDbScenario target(doubles.data());
    target.SetCachingMode(CACHE_FULL, 0);
    ASSERT_EQ(0, target.Open(a.c_str(), 0));
    Fill(target);
    auto source = OpenFull(b);
    gTraceLevel = 1;
    std::vector<FldMatch> list(3);
    list[1].SrcNo = 1;
    list[2].SrcNo = 2;
    EXPECT_EQ(2, target.CopyFldValues(source.get(), list.data(), 0, 0, 1));
    EXPECT_NE(std::string::npos, Trace().find("CVirtualDb::CopyFldValues Fld Cachetyp Mismatch WERT 8/4"));
    EXPECT_EQ(1, list[1].SrcNo); // left for a record-by-record copy
    EXPECT_EQ(-1, list[2].SrcNo);
    const char* names = static_cast<const char*>(target.Arr(2));
    EXPECT_EQ(std::string("x"), std::string(names + 12, 1));
    EXPECT_EQ(-1, target.CopyFldValues(nullptr, list.data(), 0, 0, 1));
}
