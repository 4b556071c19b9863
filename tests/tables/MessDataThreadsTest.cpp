// Reading measured values on worker threads: the reader clones split the
// table, every clone reads through its own copy, the collector enters one
// item per record with a known point, and unknown points and duplicates are
// logged and counted; in single-thread mode everything runs in record order
// on the calling thread.
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/tables/MessDataThreads.h"
#include "tests/tables/ElementTablesFixture.h"

#include <cstdio>

namespace {

using zlxtest::FieldSpec;

class MessDataThreadsTest : public zlxtest::ElementTablesFixture {
protected:
    void SetUp() override
    {
        ElementTablesFixture::SetUp();
        InitLogTypes();
        for (int typ = 5; typ <= MEASUREDATAMNGR; ++typ)
            mTypes->Add(-1, std::make_unique<CElementDesc>(typ == MEASUREDATAMNGR ? "MESSWERT" : "", 0, 0, nullptr));
        mNetz->mMaxObj = MEASUREDATAMNGR;
        for (int i = 1; i <= 10; ++i)
            mNames[std::string("P").append(std::to_string(i))].ObjNo = i;
    }
    void TearDown() override
    {
        gSingleThreadMode = 0;
        FreeLogTypes();
        mNetz->mObjects[size_t(MEASUREDATAMNGR)] = nullptr;
        mValues.reset();
        mValuesMngr.reset();
        ElementTablesFixture::TearDown();
    }

    // A measured values table; `withPoint` false leaves out MESSPUNKT.
    void MakeValues(const std::vector<std::vector<std::string>>& recs, bool withPoint = true)
    {
        std::vector<FieldSpec> fields{{"TIME", 'C', 14, 0}};
        if (withPoint)
            fields.insert(fields.begin(), {"MESSPUNKT", 'C', 10, 0});
        const std::string path = MakeTable("MESSWERT.DBF", fields, recs);
        mValues = std::make_unique<CKyxDbObj>();
        mValuesMngr = std::make_unique<CKyxObjArr>();
        mValuesMngr->mDB = mValues.get();
        mNetz->mObjects[size_t(MEASUREDATAMNGR)] = mValuesMngr.get();
        SetupAndOpen(mValues.get(), path);
    }

    static std::string Stamp(int minutes)
    {
        char text[32];
        std::snprintf(text, sizeof text, "202401%02d%02d%02d", 1 + minutes / 1440, minutes % 1440 / 60, minutes % 60);
        return text;
    }

    // Runs the reader on `threads` threads and the collector on one.
    void Read(int threads)
    {
        CMultiThreader readers(threads);
        CMultiThreader collectors(1);
        CMessAppDataCollectThread collector(&mResult, &mQueue, nullptr);
        CMessDataReadThread reader(MEASUREDATAMNGR, &collector, &mNames);
        collectors.Execute(&collector, 0, nullptr);
        readers.Execute(&reader, MT_DIVIDE | MT_SILENT, nullptr);
        mTotal = readers.Total();
        EXPECT_EQ(readers.WaitAndReport(&reader, nullptr, ""), 0);
        EXPECT_EQ(collectors.WaitAndReport(&collector, nullptr, ""), 0);
        mReaderErrors = reader.mErrorCount;
        mCollectorErrors = collector.mErrorCount;
    }

    std::unique_ptr<CKyxDbObj> mValues;
    std::unique_ptr<CKyxObjArr> mValuesMngr;
    MessNameMap mNames;
    MessResultSet mResult;
    MessQueue mQueue{CRIT_SECT_MESSQUEUE};
    int mTotal = 0;
    int mReaderErrors = -1;
    int mCollectorErrors = -1;
};

TEST_F(MessDataThreadsTest, TwelveThousandRecordsOnFourThreads)
{
    std::vector<std::vector<std::string>> recs;
    int expected = 0;
    int unknown = 0;
    for (int i = 0; i < 12000; ++i) {
        const char* special = i % 100 == 0 ? " " : i % 100 == 1 ? "FREMD" : nullptr;
        if (i % 100 == 1)
            ++unknown;
        else if (!special)
            ++expected;
        const std::string name = special ? std::string(special) : std::string("P").append(std::to_string(1 + i % 10));
        recs.push_back({name, Stamp(i)});
    }
    MakeValues(recs);
    {
        CLogFile log(9, 10, 0);
        Read(4);
    }
    EXPECT_EQ(mTotal, 12000);
    EXPECT_EQ(int(mResult.size()), expected);
    EXPECT_EQ(mReaderErrors, unknown);
    EXPECT_EQ(mCollectorErrors, 0);
    const std::string log = zlxtest::ScratchDir::read(Temp("Import.log"));
    EXPECT_NE(log.find("Messpunkt \"FREMD\" unbekannt (Satz 11902)"), std::string::npos);
}

TEST_F(MessDataThreadsTest, SingleThreadModeProcessesInRecordOrderAndCountsDuplicates)
{
    MakeValues({{"P1", Stamp(5)}, {"P2", Stamp(5)}, {"P1", Stamp(5)}, {"NIEMAND", Stamp(6)}, {"P1", Stamp(7)}});
    gSingleThreadMode = 1;
    {
        CLogFile log(9, 10, 0);
        Read(4);
    }
    ASSERT_EQ(mResult.size(), 3u);
    std::vector<int> recNos;
    for (const MessItem& item : mResult)
        recNos.push_back(item.RecNo);
    EXPECT_EQ(recNos, (std::vector<int>{0, 4, 1}));
    EXPECT_EQ(mCollectorErrors, 1);
    EXPECT_EQ(mReaderErrors, 1);
    const std::string log = zlxtest::ScratchDir::read(Temp("Import.log"));
    EXPECT_NE(log.find("Messwert doppelt: Satz 3 wie Satz 1"), std::string::npos);
    EXPECT_NE(log.find("Messpunkt \"NIEMAND\" unbekannt (Satz 4)"), std::string::npos);
}

TEST_F(MessDataThreadsTest, TableWithoutPointFieldYieldsNothing)
{
    MakeValues({{Stamp(1)}, {Stamp(2)}}, false);
    Read(2);
    EXPECT_TRUE(mResult.empty());
    EXPECT_EQ(mReaderErrors, 0);
    CMessRecTimes times(7);
    EXPECT_EQ(times.mKey, 7);
    EXPECT_EQ(times.mIndex[2], -1);
    EXPECT_TRUE(times.mTime[0].IsZero());
}

} // namespace
