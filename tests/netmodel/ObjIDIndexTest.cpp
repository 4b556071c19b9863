// The indexes of object identifiers over a small network of real DBF
// tables: look-up without regard to case, duplicates asked about and then
// logged, removal only by the owning object, read-only networks, the
// collector threads (questions put on the interface thread, options "#"
// and "O", LowMem), the single-thread mode, types without ZOLVEXID column,
// statistics, unresolved links, link ends resolved by identifier and
// local-ID proposals.
#include "SOURCE/netmodel/ObjIDIndex.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/editor/EditListProposals.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/objects/LocalIDIndex.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/CmdLine.h"
#include "SOURCE/tables/CFldMap.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/Question.h"
#include "tests/objects/GraficObjFixture.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zlxtest {
namespace {

using namespace std::chrono_literals;

// The log type of the protocol the reports go to.
constexpr int kImportLog = 9;

// A job that waits until a flag is set (two seconds at most), so that the
// interface thread waits for a pool and meanwhile serves the workers'
// requests.
class CWaitForFlag : public CZOLVEXThread {
public:
    explicit CWaitForFlag(std::atomic<bool>* flag) : mFlag(flag) {}
    CZOLVEXThread* Clone() const override { return new CWaitForFlag(*this); }
    void Run() override
    {
        for (int i = 0; i < 200 && !*mFlag; ++i)
            std::this_thread::sleep_for(10ms);
    }
    std::atomic<bool>* mFlag;
};

// The identifiers of object objNo of type 2 that has only a local ID.
IdCollectItem LocalIDRecord(const char* localID, int32_t objNo)
{
    IdCollectItem record;
    record.localID = localID;
    record.typ = uint16_t(kWithTable);
    record.objNo = objNo;
    return record;
}

class ObjIDIndexTest : public GraficObjFixture {
protected:
    void SetUp() override
    {
        GraficObjFixture::SetUp();
        mTypes->Get(kWithTable)->SetLocalIDFld(&mLocalFld, mPattern);
        Mngr(kWithTable).Allocate(std::make_unique<CTestObj>(&Mngr(kWithTable)));
        gSingleThreadMode = 0;
        gApplSetup.LowMem = 0;
    }
    void TearDown() override
    {
        FinishIDCollection(1, nullptr);
        kit::SetQuestionPresenter(nullptr);
        kit::SetUnattended(true);
        kit::ClearScriptedAnswers();
        gSingleThreadMode = 0;
        gApplSetup.LowMem = 0;
        gUnattendedRun = 0;
        mTypes->Get(kWithTable)->SetLocalIDFld(nullptr, nullptr);
        GraficObjFixture::TearDown();
    }

    // Records of type 2: name, ZOLVEX ID and local ID (ZONE).
    static std::vector<std::vector<std::string>> Recs(const std::vector<std::array<std::string, 3>>& rows)
    {
        std::vector<std::vector<std::string>> recs;
        for (const auto& r : rows)
            recs.push_back({r[0], r[1], "", "", r[2], "", ""});
        return recs;
    }

    // Reads the records as a network read does, with the collectors
    // running beside it.
    void ReadCollected(const std::vector<std::vector<std::string>>& recs)
    {
        StartIDCollection();
        ASSERT_EQ(gIDCollectState.load(), 1);
        MakeTableType(recs);
        EXPECT_EQ(FinishIDCollection(0, nullptr), 0);
        EXPECT_EQ(gIDCollectState.load(), 0);
        EXPECT_EQ(gIDCollectPool.mThreadCount, 0);
    }

    // Questions and messages are answered by a user at the screen, who
    // picks `answer` and notes on which thread each one came.
    void UserAnswers(int answer)
    {
        gBatchMode = 0;
        gUnattendedRun = 0;
        kit::SetUnattended(false);
        kit::SetQuestionPresenter([this, answer](std::string_view text, std::span<const std::string_view>) {
            std::lock_guard lock(mAskedMutex);
            mAsked.push_back({std::string(text), IsApplThread() != 0});
            return answer;
        });
    }
    struct Asked {
        std::string text;
        bool onInterfaceThread;
    };
    size_t AskedContaining(const std::string& part)
    {
        std::lock_guard lock(mAskedMutex);
        size_t n = 0;
        for (const Asked& a : mAsked) {
            EXPECT_TRUE(a.onInterfaceThread) << a.text;
            n += a.text.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    CFldRef mLocalFld{"ZONE"};
    char mPattern[32] = {};
    std::mutex mAskedMutex;
    std::vector<Asked> mAsked;
};

TEST_F(ObjIDIndexTest, FindsIgnoringCaseAndKeepsTheFirstOfADuplicate)
{
    MakeTableType(Recs({{"K1", "A1", ""}, {"K2", "a2", ""}, {"K3", "", ""}, {"K4", " . ", ""}}));
    EXPECT_EQ(FindObjByZOLVEXID("a1"), Obj(kWithTable, 1));
    EXPECT_EQ(FindObjByZOLVEXID("A2"), Obj(kWithTable, 2));
    for (const char* blank : {"", " ", " . ", "\t\r\n"})
        EXPECT_EQ(FindObjByZOLVEXID(blank), nullptr);
    EXPECT_EQ(ZOLVEXIDCount(), 2u);
    EXPECT_EQ(mNetz->Data()->mMaxIDLen, 3);

    // The same object again changes nothing and asks nothing.
    EXPECT_EQ(AddObjZOLVEXID(Obj(kWithTable, 1)), 0);
    EXPECT_EQ(Count(Trace(), "ZOLVEX-ID"), 0);

    // An identifier that differs only in case is a duplicate: asked about
    // (batch: the first button, so the next one is asked again), and the
    // first object keeps it.
    char id[] = "A2";
    Obj(kWithTable, 3)->SetStr((*Mngr(kWithTable).mFldMap)[CFldMap::kZolvexID], id);
    EXPECT_EQ(AddObjZOLVEXID(Obj(kWithTable, 3)), -1);
    EXPECT_EQ(AddObjZOLVEXID(Obj(kWithTable, 3)), -1);
    const std::string text = "Die ZOLVEX-ID \"A2\" von Knoten 3 ist bereits vergeben an Knoten 2.";
    EXPECT_EQ(Count(Trace(), text), 2) << Trace();
    EXPECT_EQ(Count(Trace(), "Ask4 Dlog"), 2);
    EXPECT_EQ(FindObjByZOLVEXID("a2"), Obj(kWithTable, 2));
}

TEST_F(ObjIDIndexTest, NotWarningAgainSendsDuplicatesToTheLog)
{
    MakeTableType(Recs({{"K1", "A1", ""}, {"K2", "B2", ""}, {"K3", "C3", ""}}));
    gTraceLevel = 1;
    UserAnswers(2);
    InitLogTypes();
    CLogFile log(kImportLog, 0, 0);
    CFldRef& idRef = (*Mngr(kWithTable).mFldMap)[CFldMap::kZolvexID];
    Obj(kWithTable, 2)->SetStr(idRef, "A1");
    Obj(kWithTable, 3)->SetStr(idRef, "a1");
    EXPECT_EQ(AddObjZOLVEXID(Obj(kWithTable, 2)), -1);
    EXPECT_EQ(mNetz->Data()->mDupIDsToLog, 1);
    EXPECT_EQ(AddObjZOLVEXID(Obj(kWithTable, 3)), -1);
    EXPECT_EQ(AskedContaining("ZOLVEX-ID"), 1u);
    EXPECT_EQ(Count(Trace(), "Die ZOLVEX-ID \"a1\" von Knoten 3"), 1);
    // In the current protocol the report is an error line, quoted; the
    // question and its answer are error lines there as well.
    EXPECT_EQ(log.ErrorCount(), 3);
    log.Close();
    const std::string logText = ScratchDir::read(log.MainPath());
    EXPECT_NE(logText.find("\n\"Die ZOLVEX-ID \"a1\" von Knoten 3 ist bereits vergeben an Knoten 1. "),
              std::string::npos)
        << logText;
    FreeLogTypes();

    // A new network (cleared indexes) asks again.
    ClearIDIndexes();
    EXPECT_EQ(mNetz->Data()->mDupIDsToLog, 0);
}

TEST_F(ObjIDIndexTest, OnlyTheOwningObjectRemovesItsEntry)
{
    MakeTableType(Recs({{"K1", "A1", ""}, {"K2", "B2", ""}}));
    // Object 2 now carries object 1's identifier in its record: removing
    // object 2's identifier must not drop object 1's entry.
    Obj(kWithTable, 2)->SetStr((*Mngr(kWithTable).mFldMap)[CFldMap::kZolvexID], "a1");
    EXPECT_EQ(RemoveObjZOLVEXID(Obj(kWithTable, 2)), 0);
    EXPECT_EQ(FindObjByZOLVEXID("A1"), Obj(kWithTable, 1));
    EXPECT_EQ(RemoveObjZOLVEXID(Obj(kWithTable, 1)), 1);
    EXPECT_EQ(FindObjByZOLVEXID("A1"), nullptr);
    EXPECT_EQ(RemoveObjZOLVEXID(Obj(kWithTable, 1)), 0);
}

TEST_F(ObjIDIndexTest, ReadOnlyNetworksIndexNothing)
{
    mNetz->mReadOnly = 1;
    ReadCollected(Recs({{"K1", "A1", "Z1"}}));
    EXPECT_EQ(FindObjByZOLVEXID("A1"), nullptr);
    EXPECT_EQ(Mngr(kWithTable).FindLocalID("Z1"), nullptr);
    mNetz->mReadOnly = 0;
}

TEST_F(ObjIDIndexTest, CollectorsIndexEverythingByTheEndOfTheRead)
{
    std::vector<std::array<std::string, 3>> rows;
    for (int i = 1; i <= 300; ++i)
        rows.push_back({std::string("K").append(std::to_string(i)), std::string("I").append(std::to_string(i)),
                        i % 3 ? std::string("L").append(std::to_string(i)) : ""});
    gTraceLevel = 1;
    ReadCollected(Recs(rows));
    EXPECT_EQ(ZOLVEXIDCount(), 300u);
    EXPECT_EQ(FindObjByZOLVEXID("i123"), Obj(kWithTable, 123));
    EXPECT_EQ(Mngr(kWithTable).FindLocalID("L299"), Obj(kWithTable, 299));
    EXPECT_EQ(Mngr(kWithTable).LocalIDIndex()->Count(), 200u);
    EXPECT_NE(Trace().find("### CCollectorQueue Created localQueue at"), std::string::npos);

    // Outside a collection nothing is queued any more, and finishing again
    // does nothing.
    EXPECT_EQ(FinishIDCollection(0, nullptr), 0);
    EXPECT_EQ(gLocalIDQueue.Size(), 0u);
}

TEST_F(ObjIDIndexTest, StoppingAPoolThatFedTheCollectionEndsIt)
{
    StartIDCollection();
    ASSERT_EQ(gIDCollectState.load(), 1);
    std::atomic<bool> done{true};
    CWaitForFlag job(&done);
    {
        // A pool without the flag leaves the collection running.
        CMultiThreader other(1);
        other.Execute(&job, MT_WAIT, nullptr);
        other.Stop();
        EXPECT_EQ(gIDCollectState.load(), 1);
    }
    CMultiThreader readers(1);
    readers.Execute(&job, MT_WAIT | MT_IDCOLLECT, nullptr);
    readers.Stop();
    EXPECT_EQ(gIDCollectState.load(), -1);
}

TEST_F(ObjIDIndexTest, QuestionsOfCollectorsAreAskedOnTheInterfaceThread)
{
    UserAnswers(0);
    ReadCollected(Recs({{"K1", "A1", "Z1"}, {"K2", "A1", "Z1"}, {"K3", "B3", "Z3"}}));
    // One question for the duplicate identifier, one message box for the
    // duplicate local ID; both on the interface thread.
    EXPECT_EQ(AskedContaining("Die ZOLVEX-ID \"A1\" von Knoten 2"), 1u);
    EXPECT_EQ(AskedContaining("Die lokale ID im Feld ZONE"), 1u);
    EXPECT_EQ(FindObjByZOLVEXID("A1"), Obj(kWithTable, 1));
    EXPECT_EQ(Mngr(kWithTable).FindLocalID("Z1"), Obj(kWithTable, 1));
}

TEST_F(ObjIDIndexTest, ALocalIDBoxAwaitingTheInterfaceThreadLeavesTheQueueOpen)
{
    MakeTableType(Recs({{"K1", "", ""}, {"K2", "", ""}, {"K3", "", ""}}));
    UserAnswers(0);
    StartIDCollection();
    ASSERT_EQ(gIDCollectState.load(), 1);
    // Two objects with one local ID: the box about the second waits for the
    // interface thread, which is busy elsewhere (as while it reads the types
    // that follow the pool).
    EnqueueCollectorRecord(LocalIDRecord("Z1", 1));
    EnqueueCollectorRecord(LocalIDRecord("Z1", 2));
    for (int i = 0; i < 200 && gLocalIDQueue.Size() > 0; ++i)
        std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(50ms);

    // Readers queue further local IDs meanwhile.
    std::atomic<bool> queued{false};
    std::thread reader([&queued] {
        EnqueueCollectorRecord(LocalIDRecord("Z2", 2));
        EnqueueCollectorRecord(LocalIDRecord("Z3", 3));
        queued = true;
    });
    for (int i = 0; i < 200 && !queued; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(queued.load()) << "the reader is stuck behind the box";
    if (!queued) {
        // Serve the box, so that the reader and the collector can end.
        CMultiThreader helper(1);
        CWaitForFlag job(&queued);
        helper.Execute(&job, 0, nullptr);
        helper.WaitForAll(0, nullptr, nullptr);
    }
    reader.join();

    // The finishing wait counts what is still queued: the two IDs behind
    // the box.
    EXPECT_EQ(FinishIDCollection(0, nullptr), 0);
    EXPECT_EQ(gIDCollectPool.Total(), 2);
    EXPECT_EQ(AskedContaining("Die lokale ID im Feld ZONE"), 1u);
    EXPECT_EQ(Mngr(kWithTable).FindLocalID("Z1"), Obj(kWithTable, 1));
    EXPECT_EQ(Mngr(kWithTable).FindLocalID("Z3"), Obj(kWithTable, 3));
}

TEST_F(ObjIDIndexTest, AReaderHandsItsRecordsOverInBatchesAndFilesItsOwnLocalIDs)
{
    MakeTableType(Recs({{"K1", "", ""}, {"K2", "", ""}, {"K3", "", ""}}));
    StartIDCollection();
    ASSERT_EQ(gIDCollectState.load(), 1);
    {
        // A thread that reads the type's whole table files its local IDs
        // at once, in record order: the first object keeps a shared one.
        CCollectorBatchScope batch(&Mngr(kWithTable));
        EnqueueCollectorRecord(LocalIDRecord("Z1", 1));
        EnqueueCollectorRecord(LocalIDRecord("Z2", 2));
        EnqueueCollectorRecord(LocalIDRecord("Z1", 3));
        IdCollectItem withID = LocalIDRecord("Z3", 3);
        withID.hasIDFld = 1;
        withID.id = "A3";
        EnqueueCollectorRecord(withID);
        EXPECT_EQ(Mngr(kWithTable).FindLocalID("Z1"), Obj(kWithTable, 1));
        EXPECT_EQ(Mngr(kWithTable).FindLocalID("Z2"), Obj(kWithTable, 2));
        EXPECT_EQ(Mngr(kWithTable).FindLocalID("Z3"), Obj(kWithTable, 3));
        EXPECT_EQ(gLocalIDQueue.Size(), 0u);
        // The identifiers wait in the batch until the read ends.
        EXPECT_EQ(gIDCollectQueues.Waiting(), 0u);
        EXPECT_EQ(FindObjByZOLVEXID("A3"), nullptr);
    }
    {
        // A thread that reads a slice of a table hands the local IDs over too.
        CCollectorBatchScope slice(nullptr);
        EnqueueCollectorRecord(LocalIDRecord("Z4", 2));
        EXPECT_EQ(gLocalIDQueue.Size(), 0u);
        EXPECT_EQ(Mngr(kWithTable).FindLocalID("Z4"), nullptr);
    }
    EXPECT_EQ(FinishIDCollection(0, nullptr), 0);
    EXPECT_EQ(FindObjByZOLVEXID("a3"), Obj(kWithTable, 3));
    EXPECT_EQ(Mngr(kWithTable).FindLocalID("Z4"), Obj(kWithTable, 2));
    EXPECT_EQ(Mngr(kWithTable).LocalIDIndex()->Count(), 4u);
    EXPECT_EQ(CCollectorBatchScope::Current(), nullptr);
}

TEST_F(ObjIDIndexTest, QueuePerTypeAndBlankIdentifiersNeverQueued)
{
    gCmndLine = std::make_unique<CCmdLineInfo>();
    const char* argv[] = {"zolvex32", "/ThreadExOptions=#o"};
    gCmndLine->ParseArgs(2, argv);
    StartIDCollection();
    IdCollectItem blank;
    blank.hasIDFld = 1;
    blank.id = " . ";
    blank.typ = 2;
    blank.objNo = 1;
    EnqueueCollectorRecord(blank);
    EXPECT_EQ(gIDCollectQueues.Get(2), nullptr);
    EXPECT_EQ(gLocalIDQueue.Size(), 0u);

    MakeTableType(Recs({{"K1", "A1", ""}, {"K2", "B2", ""}}));
    // With "#" the records of type 2 have a queue of their own.
    EXPECT_NE(gIDCollectQueues.Get(2), nullptr);
    EXPECT_EQ(gIDCollectQueues.Get(0), nullptr);
    EXPECT_EQ(FinishIDCollection(0, nullptr), 0);
    EXPECT_EQ(gIDCollectQueues.Get(2), nullptr);
    EXPECT_EQ(FindObjByZOLVEXID("b2"), Obj(kWithTable, 2));
}

TEST_F(ObjIDIndexTest, LowMemIndexesLocalIDsOnly)
{
    gApplSetup.LowMem = 1;
    ReadCollected(Recs({{"K1", "A1", "Z1"}}));
    EXPECT_EQ(FindObjByZOLVEXID("A1"), nullptr);
    EXPECT_EQ(Mngr(kWithTable).FindLocalID("Z1"), Obj(kWithTable, 1));

    // The same when identifiers are indexed at once.
    ClearIDIndexes();
    Mngr(kWithTable).Free();
    Mngr(kWithTable).Allocate(std::make_unique<CTestObj>(&Mngr(kWithTable)));
    mTable->Close();
    gSingleThreadMode = 1;
    MakeTableType(Recs({{"K1", "A1", "Z1"}}));
    EXPECT_EQ(FindObjByZOLVEXID("A1"), nullptr);
    EXPECT_EQ(Mngr(kWithTable).FindLocalID("Z1"), Obj(kWithTable, 1));
}

TEST_F(ObjIDIndexTest, SingleThreadModeIndexesAtOnce)
{
    gSingleThreadMode = 1;
    StartIDCollection();
    EXPECT_EQ(gIDCollectState.load(), 0);
    EXPECT_EQ(gIDCollectPool.mThreadCount, 0);
    MakeTableType(Recs({{"K1", "A1", "Z1"}}));
    EXPECT_EQ(FindObjByZOLVEXID("A1"), Obj(kWithTable, 1));
    EXPECT_EQ(FinishIDCollection(0, nullptr), 0);
    EXPECT_EQ(Mngr(kWithTable).FindLocalID("Z1"), Obj(kWithTable, 1));
}

TEST_F(ObjIDIndexTest, TypesWithoutZolvexIDColumnAreFoundByIDName)
{
    const std::string path = MakeTable("N.DBF", {{"KNAM", 'C', 10, 0}, {"ZONE", 'C', 8, 0}},
                                       {{"K1", "Z1"}, {"k1", "Z2"}, {"K3", ""}});
    mTable = std::make_unique<CKyxDbObj>();
    ASSERT_EQ(mTable->Open(path.c_str(), 0), 0);
    Mngr(kWithTable).mDB = mTable.get();
    // The node table's unique name is its name column.
    (*Mngr(kWithTable).mFldMap)[30] = CFldRef("KNAM", mTable.get());
    AddObjs(kWithTable, 3);

    for (const int threads : {1, 0}) {
        SCOPED_TRACE(threads ? "indexed at once" : "collectors");
        ClearIDIndexes();
        Mngr(kWithTable).LocalIDIndex()->Erase("Z1", 1);
        Mngr(kWithTable).LocalIDIndex()->Erase("Z2", 2);
        gSingleThreadMode = threads;
        StartIDCollection();
        for (int n = 1; n <= 3; ++n)
            Obj(kWithTable, n)->ReadOwnRec();
        FinishIDCollection(0, nullptr);
        // The second "K1" is dropped without a message.
        EXPECT_EQ(FindObjByZOLVEXID("knoten K1"), Obj(kWithTable, 1));
        EXPECT_EQ(NoFldIDCount(), 2u);
        EXPECT_EQ(ZOLVEXIDCount(), 0u);
        // Local IDs reach the index on both paths.
        EXPECT_EQ(Mngr(kWithTable).FindLocalID("Z2"), Obj(kWithTable, 2));
    }
    EXPECT_EQ(Count(Trace(), "ZOLVEX-ID"), 0);
}

TEST_F(ObjIDIndexTest, LongIDNamesCrossTheQueuesWhole)
{
    // The type tag, a blank and a 250-character name: longer than a fixed
    // 255-byte record could carry.
    const std::string name(250, 'N');
    const std::string path = MakeTable("N.DBF", {{"KNAM", 'C', 250, 0}}, {{name}});
    mTable = std::make_unique<CKyxDbObj>();
    ASSERT_EQ(mTable->Open(path.c_str(), 0), 0);
    Mngr(kWithTable).mDB = mTable.get();
    (*Mngr(kWithTable).mFldMap)[30] = CFldRef("KNAM", mTable.get());
    AddObjs(kWithTable, 1);
    for (const int threads : {1, 0}) {
        SCOPED_TRACE(threads ? "indexed at once" : "collectors");
        ClearIDIndexes();
        gSingleThreadMode = threads;
        StartIDCollection();
        Obj(kWithTable, 1)->ReadOwnRec();
        FinishIDCollection(0, nullptr);
        EXPECT_EQ(FindObjByZOLVEXID(("knoten " + name).c_str()), Obj(kWithTable, 1));
        EXPECT_EQ(FindObjByZOLVEXID(("KNOTEN " + name.substr(0, 248)).c_str()), nullptr);
    }
}

TEST_F(ObjIDIndexTest, NewObjectsGetAnIndexedIdentifier)
{
    MakeTableType(Recs({{"K1", "A1", ""}}));
    CTestObj* obj = AddObjs(kWithTable, 1);
    ASSERT_EQ(obj->InitNewRec(), 0);
    const std::string id = Text(2, "ZOLVEXID");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(FindObjByZOLVEXID(id.c_str()), obj);
}

TEST_F(ObjIDIndexTest, StatisticsCountThirtyTwoBytesAnEntry)
{
    MakeTableType(Recs({{"K1", "A1", ""}, {"K2", "A2", ""}, {"K3", "A3", ""}}));
    char buf[256];
    int bytes = -1;
    int bytesNoFld = -1;
    EXPECT_STREQ(GetIDIndexStatistics(buf, sizeof buf, &bytes, &bytesNoFld),
                 "       3 ZOLVEX Ids                 :           96 Bytes\n"
                 "       0 ZOLVEX Ids without FldIndex:            0 Bytes\n");
    EXPECT_EQ(bytes, 96);
    EXPECT_EQ(bytesNoFld, 0);
}

TEST_F(ObjIDIndexTest, UnresolvedLinksAreAskedShortThenLogged)
{
    MakeTableType(Recs({{"K1", "A1", ""}}));
    // Batch runs only log.
    EXPECT_EQ(ReportUnresolvedLink(kWithTable, 1, "X", 2, 5, 0), -1);
    EXPECT_NE(Trace().find("Knoten 1: Das Ziel \"X\" der Verbindung (Typ 2, Nr. 5) ist nicht vorhanden."),
              std::string::npos);

    UserAnswers(2);
    const std::string longID(180, 'q');
    EXPECT_EQ(ReportUnresolvedLink(kWithTable, 1, longID.c_str(), 2, 5, 1), -1);
    {
        std::lock_guard lock(mAskedMutex);
        ASSERT_EQ(mAsked.size(), 1u);
        EXPECT_EQ(mAsked[0].text.size(), 199u);
        EXPECT_EQ(mAsked[0].text.rfind("Knoten 1: Die Verbindung \"qqq", 0), 0u);
    }
    EXPECT_EQ(mNetz->Data()->mBadLinksToLog, 1);
    EXPECT_EQ(ReportUnresolvedLink(kWithTable, 1, "Y", 2, 5, 0), -1);
    EXPECT_EQ(mAsked.size(), 1u);

    // An owner that does not exist is not reported.
    EXPECT_EQ(ReportUnresolvedLink(kWithTable, 9, "Z", 2, 5, 0), -1);
    EXPECT_EQ(Count(Trace(), "\"Z\""), 0);
    EXPECT_EQ(ReportUnresolvedClientID(kWithTable, 1, nullptr), -1);
    EXPECT_NE(Trace().find("\"ID\""), std::string::npos);
}

TEST_F(ObjIDIndexTest, LinkEndsResolveByIdentifier)
{
    MakeTableType(Recs({{"K1", "A1", ""}, {"K2", "A2", ""}}));
    const std::string path = MakeTable("L.DBF",
                                       {{"CLIENTID", 'C', 20, 0}, {"CLIENTTYP", 'N', 4, 0},
                                        {"CLIENTNO", 'N', 6, 0}, {"CLIENT2ID", 'C', 20, 0},
                                        {"CLIENT2TYP", 'N', 4, 0}, {"CLIENT2NO", 'N', 6, 0}},
                                       {{"a2", "", "", "nix", "9", "9"}});
    CKyxDbObj links;
    ASSERT_EQ(links.Open(path.c_str(), 0), 0);
    CFldMap map(0);
    ASSERT_EQ(links.ReadRec(0), 0);
    EXPECT_EQ(ResolveLinkEndByID(3, &links, &map, 0), 1);
    EXPECT_EQ(ResolveLinkEndByID(3, &links, &map, 1), 0);
    EXPECT_GE(links.Flush(), 0);
    char buf[256];
    const auto field = [&](const char* name) { return std::string(links.GetText(links.FldNo(name), buf)); };
    EXPECT_EQ(std::stoi(field("CLIENTTYP")), 2);
    EXPECT_EQ(std::stoi(field("CLIENTNO")), 2);
    EXPECT_EQ(std::stoi(field("CLIENT2TYP")), 0);
    EXPECT_EQ(std::stoi(field("CLIENT2NO")), 0);
    links.Close();

    EXPECT_EQ(ResolveLinkEndByID(3, nullptr, &map, 0), 0);
    EXPECT_EQ(ResolveLinkEndByID(3, &links, nullptr, 0), 0);
    EXPECT_NE(Trace().find("\"theDB\""), std::string::npos);
    EXPECT_NE(Trace().find("\"Map\""), std::string::npos);
}

TEST_F(ObjIDIndexTest, LocalIDProposals)
{
    std::vector<std::array<std::string, 3>> rows = {{"K1", "", "ab1"}, {"K2", "", "xAB2"}, {"K3", "", "c3"}};
    MakeTableType(Recs(rows));
    CEditListProposals proposals;
    EXPECT_EQ(ProposeLocalIDs("AB", proposals), 2);
    ASSERT_NE(proposals.Find("xAB2"), nullptr);
    EXPECT_EQ(proposals.Find("xAB2")->ObjNo, 2);
    EXPECT_EQ(proposals.Find("ab1")->Mngr, kWithTable);

    // One array's scan stops once more than 100 are proposed.
    rows.clear();
    for (int i = 0; i < 150; ++i)
        rows.push_back({"K", "", "AB" + std::to_string(i)});
    Mngr(kWithTable).Free();
    Mngr(kWithTable).Allocate(std::make_unique<CTestObj>(&Mngr(kWithTable)));
    mTable->Close();
    MakeTableType(Recs(rows));
    proposals.Clear();
    EXPECT_EQ(ProposeLocalIDs("AB", proposals), 101);
}

} // namespace
} // namespace zlxtest
