// The table reader, overlay reader and writer jobs over real DBF tables: a
// reader waits for the type it depends on, a cancel ends waiting readers,
// a single-threaded pool never waits, a failed read aborts the pool, the
// overlay reader's choice of types, and the writer's precondition.
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/NetworkDBReader.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/objects/TableTypes.h"
#include "tests/tables/TablesFixture.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// 1 the parent type, 2 a type that waits for it (relation value 0), 3 a
// type whose relation (value 2) does not make it wait.
constexpr int16_t kParent = 1;
constexpr int16_t kWaiting = 2;
constexpr int16_t kNotWaiting = 3;
// 4 a type read on the calling thread after the pool.
constexpr int16_t kLate = 4;

class NetworkDBReaderTest : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        gTraceLevel = 1;
        OpenTraceFile();
        mTypes = std::make_unique<CElementMngr>();
        mTypes->Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        mTypes->Add(-1, zlxtest::TableType("PARENT", 1009, 'P', 0, 0, kParent));
        auto waiting = zlxtest::TableType("WAITING", 1009, 'W', 0, 0, kWaiting);
        waiting->AddParent(kParent, 0);
        mTypes->Add(-1, std::move(waiting));
        auto notWaiting = zlxtest::TableType("NOTWAITING", 1009, 'N', 0, 0, kNotWaiting);
        notWaiting->AddParent(kParent, 2);
        mTypes->Add(-1, std::move(notWaiting));
        mTypes->Add(-1, zlxtest::TableType("LATE", 1009, 'L', 0, 0x200, kLate));
        gElementMngr = mTypes.get();
        mNetz = std::make_unique<CNetzManager>();
        mNetz->mNetDir = mScratch.path() / "Netz";
        std::filesystem::create_directories(mNetz->mNetDir);
        std::snprintf(mNetz->mNetName, sizeof mNetz->mNetName, "TEST");
        mNetz->mIsOpen = 1;
        gNetzMngr = mNetz.get();
        gApplState.InitFinished = 1;
        ClearIDIndexes();
        gMultiThreader.Stop();
        gMultiThreader.Start(3);
    }

    void TearDown() override
    {
        gMultiThreader.Stop();
        gSingleThreadMode = 0;
        for (int16_t i = 1; i <= 4; ++i)
            if (Mngr(i).mDB && Mngr(i).mDB->HasFile())
                Mngr(i).mDB->Close();
        ClearIDIndexes();
        gNetzMngr = nullptr;
        mNetz.reset();
        gElementMngr = nullptr;
        mTypes.reset();
        gApplState.InitFinished = 0;
        TablesFixture::TearDown();
    }

    CKyxObjArr& Mngr(int16_t typ) { return *mNetz->Obj(uint16_t(typ)); }

    // The type's table with n records, opened and (unless told otherwise)
    // its objects allocated.
    void OpenType(int16_t typ, int n, bool allocate = true)
    {
        std::vector<std::vector<std::string>> recs;
        for (int i = 1; i <= n; ++i)
            recs.push_back({std::string("N").append(std::to_string(typ)) + std::string("_").append(std::to_string(i))});
        const std::string file = mTypes->Get(typ)->TableFileName("TEST");
        const std::filesystem::path target = mNetz->mNetDir / file;
        std::filesystem::rename(MakeTable(file, {{"KNAM", 'C', 10, 0}}, recs), target);
        ASSERT_EQ(0, Mngr(typ).OpenDBFile(target.c_str(), 0));
        if (allocate) {
            ASSERT_EQ(0, Mngr(typ).Allocate(1, 0));
        }
    }

    // Waits (up to 5 s) until the clone in slot i reaches state.
    static bool ReachesState(int i, int state)
    {
        for (int k = 0; k < 500; ++k) {
            if (gMultiThreader.GetThreadObj(i)->mState == state)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Queues the child's reader, sees it waiting, then queues the parent's:
    // both end in memory, and the trace written from traceFrom on shows the
    // child waiting and starting only after the parent was read.
    void ExpectChildWaitsForParent(size_t traceFrom)
    {
        CNetworkDBReader child(kWaiting);
        ASSERT_EQ(1, gMultiThreader.Execute(&child, 0, nullptr));
        ASSERT_TRUE(ReachesState(0, DBREADER_WAITING));
        EXPECT_EQ(0, Mngr(kWaiting).DataInMem());
        CNetworkDBReader parent(kParent);
        ASSERT_EQ(1, gMultiThreader.Execute(&parent, 0, nullptr));
        EXPECT_EQ(0, gMultiThreader.WaitForAll(0, nullptr, nullptr));
        EXPECT_EQ(1, Mngr(kParent).DataInMem());
        EXPECT_EQ(1, Mngr(kWaiting).DataInMem());
        std::fflush(gTraceFile);
        const std::string trace = TraceText().substr(traceFrom);
        EXPECT_NE(std::string::npos, trace.find("CNetworkDBReader: WAITING waiting for PARENT"));
        EXPECT_LT(trace.find("CNetworkDBReader Done reading PARENT"),
                  trace.find("CNetworkDBReader Start reading WAITING"));
    }

    std::unique_ptr<CElementMngr> mTypes;
    std::unique_ptr<CNetzManager> mNetz;
};

TEST_F(NetworkDBReaderTest, ReaderWaitsUntilItsParentIsInMemory)
{
    OpenType(kParent, 3);
    OpenType(kWaiting, 2);
    ExpectChildWaitsForParent(0);
}

// A type whose array gets its block only from its own read (it was hidden
// when the arrays were allocated and is shown now), and one hidden while it
// is read, wait for their parent as an allocated shown one does: the child
// is queued first and is seen waiting before the parent's reader exists.
TEST_F(NetworkDBReaderTest, ReaderWaitsWhateverItsBlockAndVisibility)
{
    struct Case {
        bool allocated;
        uint16_t viewFlags;
    };
    const Case cases[] = {{false, 0xFFFF}, {false, 0}, {true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "allocated " << c.allocated << " view " << c.viewFlags);
        for (int16_t typ : {kParent, kWaiting}) {
            if (Mngr(typ).mDB && Mngr(typ).mDB->HasFile())
                Mngr(typ).mDB->Close();
            Mngr(typ).Free();
        }
        ClearIDIndexes();
        std::fflush(gTraceFile);
        const size_t traceFrom = TraceText().size();
        OpenType(kParent, 3);
        OpenType(kWaiting, 2, c.allocated);
        *Mngr(kWaiting).Desc()->ViewFlagsRef() = c.viewFlags;
        ExpectChildWaitsForParent(traceFrom);
    }
}

TEST_F(NetworkDBReaderTest, OnlyRelationsWithoutTheNoWaitBitsAreWaitedFor)
{
    OpenType(kParent, 3);
    OpenType(kNotWaiting, 2);
    CNetworkDBReader reader(kNotWaiting);
    ASSERT_EQ(1, gMultiThreader.Execute(&reader, 0, nullptr));
    EXPECT_EQ(0, gMultiThreader.WaitForAll(0, nullptr, nullptr));
    // Read at once although its parent is not in memory.
    EXPECT_EQ(1, Mngr(kNotWaiting).DataInMem());
    EXPECT_EQ(0, Mngr(kParent).DataInMem());
    EXPECT_EQ(std::string::npos, TraceText().find("waiting for"));
}

TEST_F(NetworkDBReaderTest, CancelEndsWaitingReadersWithoutReading)
{
    OpenType(kParent, 3);
    OpenType(kWaiting, 2);
    CNetworkDBReader child(kWaiting);
    ASSERT_EQ(1, gMultiThreader.Execute(&child, 0, nullptr));
    ASSERT_TRUE(ReachesState(0, DBREADER_WAITING));
    gMultiThreader.SetAbort();
    // The waiting reader sees the abort on its next round and ends.
    ASSERT_TRUE(ReachesState(0, 3));
    EXPECT_EQ(-1, static_cast<CNetworkDBReader*>(gMultiThreader.GetThreadObj(0))->Result());
    EXPECT_EQ(-1, gMultiThreader.WaitForAll(0, nullptr, nullptr));
    EXPECT_EQ(0, Mngr(kWaiting).DataInMem());
    EXPECT_EQ(std::string::npos, TraceText().find("Start reading WAITING"));
}

TEST_F(NetworkDBReaderTest, SingleThreadedPoolNeverWaits)
{
    OpenType(kParent, 3);
    OpenType(kWaiting, 2);
    gSingleThreadMode = 1;
    CNetworkDBReader child(kWaiting);
    // Run on the calling thread at once although the parent is not read.
    EXPECT_EQ(0, gMultiThreader.Execute(&child, 0, nullptr));
    EXPECT_EQ(0, child.Result());
    EXPECT_EQ(1, Mngr(kWaiting).DataInMem());
    EXPECT_EQ(std::string::npos, TraceText().find("waiting for"));
}

TEST_F(NetworkDBReaderTest, FailedReadAbortsThePool)
{
    OpenType(kParent, 3);
    // More records than objects: the read fails.
    Mngr(kParent).mCount = 1;
    CNetworkDBReader reader(kParent);
    ASSERT_EQ(1, gMultiThreader.Execute(&reader, 0, nullptr));
    EXPECT_EQ(-1, gMultiThreader.WaitForAll(0, nullptr, nullptr));
    EXPECT_EQ(1, gMultiThreader.IsAborted());
    EXPECT_EQ(0, Mngr(kParent).DataInMem());
}

TEST_F(NetworkDBReaderTest, ReaderPreconditionsAndWorkCount)
{
    CNetworkDBReader closed(kParent);
    EXPECT_EQ(0, closed.CanRun()); // no open table
    EXPECT_EQ(0, closed.WorkCount());
    OpenType(kParent, 3);
    CNetworkDBReader open(kParent);
    EXPECT_EQ(1, open.CanRun());
    EXPECT_EQ(3, open.WorkCount());
    EXPECT_STREQ("PARENT", open.StatusText());
    // A type read after the pool is not run by it.
    OpenType(kLate, 2);
    EXPECT_EQ(0, CNetworkDBReader(kLate).CanRun());
}

TEST_F(NetworkDBReaderTest, OverlayReaderChoosesTypesNotInMemoryAndShownOrNeeded)
{
    OpenType(kParent, 3);
    CNetworkOverlayReader overlay(kWaiting);
    struct Case {
        uint16_t viewFlags;
        uint32_t arrFlags;
        bool inMem;
        int expected;
    };
    const Case cases[] = {
        {0xFFFF, 0, false, 1},
        {0, 0, false, 0},
        {0, OBJARR_NEEDED, false, 1},
        {0xFFFF, 0, true, 0},
    };
    for (const Case& c : cases) {
        *Mngr(kParent).Desc()->ViewFlagsRef() = c.viewFlags;
        Mngr(kParent).mFlags = c.arrFlags;
        Mngr(kParent).mInMem = c.inMem ? 1 : 0;
        EXPECT_EQ(c.expected, overlay.CanRead(kParent)) << c.viewFlags << " " << c.arrFlags << " " << c.inMem;
    }
}

TEST_F(NetworkDBReaderTest, OverlayReaderMarksItsArrayAndLoadsIt)
{
    OpenType(kParent, 3);
    Mngr(kParent).Free();
    CNetworkOverlayReader overlay(kParent);
    ASSERT_EQ(1, overlay.CanRun());
    ASSERT_EQ(1, gMultiThreader.Execute(&overlay, 0, nullptr));
    EXPECT_EQ(0, gMultiThreader.WaitForAll(0, nullptr, nullptr));
    EXPECT_EQ(1, Mngr(kParent).DataInMem());
    EXPECT_TRUE(Mngr(kParent).mFlags & OBJARR_OVERLAYREAD);
}

TEST_F(NetworkDBReaderTest, WriterRunsOnlyForTablesThatNeedWriting)
{
    OpenType(kParent, 3);
    CNetworkDBWriter writer(kParent);
    EXPECT_EQ(mNetz->NeedsDBWrite(kParent), writer.CanRun());
    EXPECT_EQ(0, CNetworkDBWriter(kWaiting).CanRun()); // no open table
}

} // namespace
