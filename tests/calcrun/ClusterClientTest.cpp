// The one-table cluster client on a real network: the first-job call runs
// once and a second one changes nothing; a job switches the series mode
// on; the last-job call and a client that goes without it both leave the
// series mode, the batch-run flag, the callback and NEUSTART as they were
// before the run. The series scope of the tools does the same on every
// way out, an exception included.
#include "tests/calcctl/CalcNetFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/calcctl/CalcBind.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/ClusterClient.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

void Callback(CCalcData*, int) {}

class Client : public COneTableObjectsClusterClient {
public:
    Client() : COneTableObjectsClusterClient(2) {}
    int RunJobs() override { return 0; }
};

class ClusterClientTest : public CalcNetFixture {
protected:
    void SetUp() override
    {
        CalcNetFixture::SetUp();
        if (HasFatalFailure())
            return;
        Network(3, {"NEUSTART:C:1"}, {"T"});
        Open();
        mBatch = gApplState.BatchJobRunning;
        mBatchMode = gBatchMode;
    }
    void TearDown() override
    {
        gApplState.BatchJobRunning = mBatch;
        gBatchMode = mBatchMode;
        CalcNetFixture::TearDown();
    }

    char Neustart() const { return mNetz->GenData()->NEUSTART; }
    // The logical NEUSTART of the parameter table's record.
    int TableNeustart()
    {
        CKyxDbObj* table = mNetz->Obj(GENMNGR)->mDB;
        (void)table->ReadRec(0);
        return table->GetBoolFld(table->FldNo("NEUSTART"));
    }

    int mBatch = 0;
    int mBatchMode = 0;
};

// The run as the job runner drives it, and the same run left without the
// last-job call: each ends with the state from before, for either value of
// NEUSTART.
TEST_F(ClusterClientTest, RunEndsWithTheStateFromBefore)
{
    for (const char before : {'J', 'N'})
        for (const bool callLast : {true, false}) {
            SCOPED_TRACE(std::string(1, before) + (callLast ? " last-job call" : " destroyed"));
            mNetz->GenData()->NEUSTART = before;
            gCalcRunState.SeriesRun = 2;
            gApplState.BatchJobRunning = 0;
            gBatchMode = 0;
            {
                Client client;
                ASSERT_EQ(0, client.BeforFirstJob());
                EXPECT_EQ(0, gCalcRunState.SeriesRun);
                EXPECT_EQ(1, gApplState.BatchJobRunning);
                // Messages and questions of the job calculations are only
                // logged.
                EXPECT_EQ(1, gBatchMode);
                EXPECT_EQ('N', Neustart());
                EXPECT_EQ(0, TableNeustart());
                EXPECT_EQ(before, client.SavedNeustart());
                (void)SetCalcCallback(&Callback);
                EXPECT_EQ(0, client.BeforeJob());
                EXPECT_EQ(1, gCalcRunState.SeriesRun);
                if (callLast) {
                    EXPECT_EQ(0, client.AfterLastJob());
                }
            }
            EXPECT_EQ(0, gCalcRunState.SeriesRun);
            EXPECT_EQ(0, gApplState.BatchJobRunning);
            EXPECT_EQ(0, gBatchMode);
            EXPECT_EQ(nullptr, SetCalcCallback(nullptr));
            EXPECT_EQ(before, Neustart());
            EXPECT_EQ(before == 'J' ? 1 : 0, TableNeustart());
        }
}

// The report at the end of a run reaches the user: the message flag gives
// back the message mode of the run's start, and nothing else of the run;
// without a run it changes nothing.
TEST_F(ClusterClientTest, ClearedMessageFlagShowsTheReportOfTheRun)
{
    mNetz->GenData()->NEUSTART = 'J';
    gBatchMode = 0;
    Client idle;
    idle.ClearMessageFlag();
    EXPECT_EQ(0, gBatchMode);
    gBatchMode = 2;
    idle.ClearMessageFlag();
    EXPECT_EQ(2, gBatchMode);
    gBatchMode = 0;
    Client client;
    ASSERT_EQ(0, client.BeforFirstJob());
    EXPECT_EQ(0, client.BeforeJob());
    EXPECT_EQ(1, gBatchMode);
    client.ClearMessageFlag();
    EXPECT_EQ(0, gBatchMode);
    EXPECT_EQ(1, gCalcRunState.SeriesRun);
    EXPECT_EQ(1, gApplState.BatchJobRunning);
    EXPECT_EQ('N', Neustart());
    EXPECT_EQ(0, client.AfterLastJob());
    EXPECT_EQ(0, gBatchMode);
    EXPECT_EQ('J', Neustart());
}

// A second first-job call is an internal error that changes nothing; a
// last-job call without a run keeps NEUSTART.
TEST_F(ClusterClientTest, SecondFirstJobCallChangesNothing)
{
    mNetz->GenData()->NEUSTART = 'J';
    Client client;
    ASSERT_EQ(0, client.BeforFirstJob());
    EXPECT_EQ(0, client.BeforeJob());
    const size_t before = TraceText().size();
    EXPECT_EQ(-1, client.BeforFirstJob());
    EXPECT_NE(std::string::npos, TraceText().substr(before).find("! mBeforFirstJobCalled"));
    EXPECT_EQ(1, gCalcRunState.SeriesRun);
    EXPECT_EQ('N', Neustart());
    EXPECT_EQ('J', client.SavedNeustart());
    EXPECT_EQ(0, client.AfterLastJob());
    EXPECT_EQ('J', Neustart());

    Client unused;
    mNetz->GenData()->NEUSTART = 'J';
    EXPECT_EQ(0, unused.AfterLastJob());
    EXPECT_EQ('J', Neustart());
}

// NEUSTART that cannot be written starts no series: the first-job call
// fails and leaves the message mode and NEUSTART as they were.
TEST_F(ClusterClientTest, UnwritableNeustartStartsNoSeries)
{
    mNetz->GenData()->NEUSTART = 'J';
    gBatchMode = 0;
    Client client;
    {
        const zlxtest::FileSizeLimit limit(1);
        EXPECT_EQ(-1, client.BeforFirstJob());
    }
    EXPECT_EQ(0, gBatchMode);
    EXPECT_EQ(0, gCalcRunState.SeriesRun);
    EXPECT_EQ('J', Neustart());
    EXPECT_EQ(1, TableNeustart());
}

// A parameter table without NEUSTART: nothing is remembered or written.
TEST_F(ClusterClientTest, TableWithoutNeustartKeepsIt)
{
    mNetz->CloseNetwork();
    Network(3);
    Open();
    mNetz->GenData()->NEUSTART = 'J';
    Client client;
    ASSERT_EQ(0, client.BeforFirstJob());
    EXPECT_EQ(0, client.SavedNeustart());
    EXPECT_EQ('J', Neustart());
    EXPECT_EQ(0, client.AfterLastJob());
    EXPECT_EQ('J', Neustart());
}

// A tool's series scope puts back the values it found, also when the
// series ends by an exception.
TEST_F(ClusterClientTest, SeriesScopeRestoresOnEveryWayOut)
{
    mNetz->GenData()->NEUSTART = 'J';
    gCalcRunState.SeriesRun = 2;
    gApplState.BatchJobRunning = 0;
    // An unattended run's mode stays what it was.
    gBatchMode = 2;
    try {
        CSeriesRunScope scope;
        EXPECT_EQ(0, gCalcRunState.SeriesRun);
        EXPECT_EQ(1, gApplState.BatchJobRunning);
        EXPECT_EQ(2, gBatchMode);
        EXPECT_EQ('N', Neustart());
        (void)SetCalcCallback(&Callback);
        gCalcRunState.SeriesRun = 1;
        throw std::runtime_error("a pipe stayed closed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(2, gCalcRunState.SeriesRun);
    EXPECT_EQ(0, gApplState.BatchJobRunning);
    EXPECT_EQ(2, gBatchMode);
    EXPECT_EQ(nullptr, SetCalcCallback(nullptr));
    EXPECT_EQ('J', Neustart());
}

} // namespace
