// Opening, loading and closing an element manager's table over real DBF
// tables made through the engine, preparing managers for use, deleting a
// type's files, and the paths of a network's files by type.
#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/ZOLVEXThread.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/edit/OpMode.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/CmdLine.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/objects/TableTypes.h"
#include "tests/tables/TablesFixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using zlxtest::TableType;

using zlxtest::FieldSpec;

// Managers 1 and 2 are placeholders (1 is the node array); 3 is a fitting
// type whose file belongs to every network and which keeps an index file,
// 4 an optional fitting type, 5 a node-dependent consumer type.
constexpr uint16_t kFittings = 3;
constexpr uint16_t kOptional = 4;

// A job that never runs: executing it only resets the pool's abort flag.
class CResetJob : public CZOLVEXThread {
public:
    CZOLVEXThread* Clone() const override { return new CResetJob(*this); }
    void Run() override {}
    int CanRun() override { return 0; }
};

class ObjArrTable : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        // No stop request left on the program's pool by an earlier test.
        CResetJob reset;
        gMultiThreader.Execute(&reset, 0, nullptr);
        gTraceLevel = 1;
        mTypes = std::make_unique<CElementMngr>();
        mTypes->Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
        mTypes->Add(-1, std::make_unique<CElementDesc>("P1", 0, 0, nullptr));
        mTypes->Add(-1, std::make_unique<CElementDesc>("P2", 0, 0, nullptr));
        mTypes->Add(-1, TableType("ARMATUR", 1009, 'A', FILE_REQUIRED, 0x2, kFittings));
        mTypes->Add(-1, TableType("ZUSATZ", 1009, 'Z', 0, 0, kOptional));
        mTypes->Add(-1, TableType("ABNEHMER", 1005, 'B', FILE_REQUIRED, 0, ABNMNGR));
        gElementMngr = mTypes.get();
        mNetz = std::make_unique<CNetzManager>();
        mNetz->mNetDir = mScratch.path() / "Netz";
        std::filesystem::create_directories(mNetz->mNetDir);
        std::snprintf(mNetz->mNetName, sizeof mNetz->mNetName, "TEST");
        mNetz->mIsOpen = 1;
        mNetz->mMedium = 'W';
        gNetzMngr = mNetz.get();
        gApplState.InitFinished = 1;
        ClearIDIndexes();
    }

    void TearDown() override
    {
        for (int i = 3; i <= 5; ++i)
            if (Mngr(uint16_t(i)).mDB && Mngr(uint16_t(i)).mDB->HasFile())
                Mngr(uint16_t(i)).mDB->Close();
        gApplState.ReadingNetz = 0;
        ClearIDIndexes();
        gNetzMngr = nullptr;
        mNetz.reset();
        gElementMngr = nullptr;
        mTypes.reset();
        gApplState.InitFinished = 0;
        TablesFixture::TearDown();
    }

    CKyxObjArr& Mngr(uint16_t typ) { return *mNetz->Obj(typ); }

    // The type's file in the network with n records, ZOLVEXID "ID<i>".
    std::filesystem::path MakeTypeTable(uint16_t typ, int n)
    {
        std::vector<std::vector<std::string>> recs;
        for (int i = 1; i <= n; ++i)
            recs.push_back({"Name" + std::to_string(i), "ID" + std::to_string(i)});
        const std::string file = mTypes->Get(typ)->TableFileName("TEST");
        const std::string made =
            MakeTable(file, {{"KNAM", 'C', 10, 0}, {"ZOLVEXID", 'C', 8, 0}}, recs);
        const std::filesystem::path target = mNetz->mNetDir / file;
        std::filesystem::rename(made, target);
        return target;
    }

    // Opens the type's file without reading it.
    void OpenType(uint16_t typ, int n)
    {
        const auto path = MakeTypeTable(typ, n);
        ASSERT_EQ(0, Mngr(typ).OpenDBFile(path.c_str(), 0));
    }

    static void Touch(const std::filesystem::path& p) { std::ofstream(p) << "x"; }

    std::unique_ptr<CElementMngr> mTypes;
    std::unique_ptr<CNetzManager> mNetz;
};

TEST_F(ObjArrTable, LoadModesRespectHiddenAndLoadedTypes)
{
    OpenType(kFittings, 3);
    CKyxObjArr& m = Mngr(kFittings);
    EXPECT_EQ(3, m.Count()); // the count is known from the open on
    *m.Desc()->ViewFlagsRef() = 0;
    EXPECT_EQ(0, m.LoadObjects(0)); // hidden: nothing to do
    EXPECT_EQ(0, m.mAlloced);
    EXPECT_EQ(1, m.LoadObjects(1));
    EXPECT_EQ(3, m.Count());
    EXPECT_EQ(1, m.DataInMem());
    // Each object was filled from its own record.
    EXPECT_EQ(m.GetObj(2), FindObjByZOLVEXID("ID2"));
    EXPECT_EQ(m.GetObj(3), FindObjByZOLVEXID("ID3"));
    EXPECT_EQ(0, gLoadingObjects);

    *m.Desc()->ViewFlagsRef() = 1;
    EXPECT_EQ(0, m.LoadObjects(0)); // already loaded
    EXPECT_EQ(0, m.LoadObjects(1));
    ClearIDIndexes();
    EXPECT_EQ(1, m.LoadObjects(2)); // re-read
    EXPECT_EQ(3, m.Count());
    EXPECT_EQ(m.GetObj(1), FindObjByZOLVEXID("ID1"));
}

TEST_F(ObjArrTable, EmptyTableGivesAnAllocatedEmptyArrayInMemory)
{
    OpenType(kFittings, 0);
    CKyxObjArr& m = Mngr(kFittings);
    EXPECT_EQ(1, m.LoadObjects(1));
    EXPECT_EQ(1, m.mAlloced);
    EXPECT_EQ(0, m.Count());
    EXPECT_EQ(1, m.mInMem);
}

TEST_F(ObjArrTable, StoppedLoadHidesAndEmptiesTheType)
{
    OpenType(kFittings, 5);
    CKyxObjArr& m = Mngr(kFittings);
    gMultiThreader.SetAbort();
    int result = 0;
    // On a worker the pool's stop request ends the read.
    std::thread worker([&] { result = m.LoadObjects(1); });
    worker.join();
    CResetJob reset;
    gMultiThreader.Execute(&reset, 0, nullptr);
    EXPECT_EQ(-1, result);
    EXPECT_EQ(0, m.Count());
    EXPECT_EQ(0, m.mAlloced);
    EXPECT_EQ(0, m.mInMem);
    EXPECT_EQ(1, m.ViewFlagsOff());
    EXPECT_EQ(0, gLoadingObjects);
}

TEST_F(ObjArrTable, ParallelReadDecision)
{
    struct Case {
        uint16_t typ;
        int32_t count;
        int threads;
        int migration;
        int expected;
    };
    const Case cases[] = {
        {kFittings, 100000, 4, 0, 0},  {kFittings, 100001, 4, 0, 1}, {kFittings, 100001, 0, 0, 0},
        {kFittings, 100001, 4, 1, 0},  {ABNMNGR, 100001, 4, 0, 0},
    };
    for (const Case& c : cases) {
        Mngr(c.typ).mCount = c.count;
        EXPECT_EQ(c.expected, Mngr(c.typ).ReadsInParallel(c.threads, c.migration))
            << c.typ << " " << c.count << " " << c.threads << " " << c.migration;
        Mngr(c.typ).mCount = 0;
    }
}

// A large table is read in slices on a pool of its own, every slice
// through its own copy of the table into its own objects.
TEST_F(ObjArrTable, LargeTableIsReadInSlicesOnItsOwnPool)
{
    const char* argv[] = {"zolvex32", "/ThreadsPerFile=4"};
    gCmndLine = std::make_unique<CCmdLineInfo>();
    gCmndLine->ParseArgs(2, argv);
    OpenType(kFittings, 3001);
    CKyxObjArr& m = Mngr(kFittings);
    ASSERT_EQ(0, m.Allocate(1, 100001));
    m.mCount = 100001; // as many objects as a large table, 3001 of them in the file
    EXPECT_EQ(0, m.ReadFromDB(nullptr, nullptr, 0, 0));
    EXPECT_EQ(1, m.mInMem);
    for (int i : {1, 750, 751, 1500, 1501, 2250, 2251, 3001})
        EXPECT_EQ(m.GetObj(i), FindObjByZOLVEXID(("ID" + std::to_string(i)).c_str())) << i;
    EXPECT_NE(Trace().find("Thread 3 Start with CMultipleNetworkDBReader"), std::string::npos);
    gCmndLine.reset();
}

// A stopped slice fails the whole read, whatever the other slices did.
TEST_F(ObjArrTable, StoppedSliceFailsTheParallelRead)
{
    const char* argv[] = {"zolvex32", "/ThreadsPerFile=2"};
    gCmndLine = std::make_unique<CCmdLineInfo>();
    gCmndLine->ParseArgs(2, argv);
    OpenType(kFittings, 2000);
    CKyxObjArr& m = Mngr(kFittings);
    ASSERT_EQ(0, m.Allocate(1, 100001));
    m.mCount = 100001;
    gMultiThreader.SetAbort(); // the network reading around it was stopped
    EXPECT_NE(0, m.ReadFromDB(nullptr, nullptr, 0, 0));
    EXPECT_EQ(0, m.mInMem);
    CResetJob reset;
    gMultiThreader.Execute(&reset, 0, nullptr);
    gCmndLine.reset();
}

TEST_F(ObjArrTable, ReadingMoreRecordsThanObjectsIsAnInternalError)
{
    OpenType(kFittings, 3);
    CKyxObjArr& m = Mngr(kFittings);
    ASSERT_EQ(0, m.Allocate(1, 0));
    m.mCount = 2;
    EXPECT_EQ(-1, m.ReadFromDB(nullptr, nullptr, 0, 0));
    EXPECT_NE(Trace().find("mDB->RecCount() <= mCount"), std::string::npos);
    EXPECT_EQ(0, m.mInMem);
}

TEST_F(ObjArrTable, OpenDBReadsOnlyIntoAnAllocatedBlock)
{
    MakeTypeTable(kFittings, 4);
    CKyxObjArr& m = Mngr(kFittings);
    EXPECT_EQ(0, m.OpenDB());
    EXPECT_EQ(4, m.Count());
    EXPECT_EQ(0, m.DataInMem());
    m.CloseDB();

    m.mCount = 0;
    ASSERT_EQ(0, m.Allocate(1, 0));
    EXPECT_EQ(0, m.OpenDB());
    EXPECT_EQ(1, m.DataInMem());
    EXPECT_EQ(m.GetObj(4), FindObjByZOLVEXID("ID4"));
}

TEST_F(ObjArrTable, OpenDBWithoutFileOrMasterFails)
{
    CKyxObjArr& m = Mngr(kFittings);
    EXPECT_EQ(-1, m.OpenDB());
    EXPECT_FALSE(m.mDB->HasFile());
    EXPECT_FALSE(std::filesystem::exists(mNetz->mNetDir / "ATEST.DBF"));
    // The preparation reports the table that does not open.
    EXPECT_EQ(-1, PrepareMngrEx(kFittings, 1, 0, 0, 1, nullptr));
    EXPECT_NE(Trace().find("Die Tabelle \"ARMATUR\" kann nicht"), std::string::npos);
}

TEST_F(ObjArrTable, EmptyOptionalTableIsDroppedWhileTheNetworkOpens)
{
    const auto path = MakeTypeTable(kOptional, 0);
    gApplState.ReadingNetz = 1;
    EXPECT_EQ(-1, Mngr(kOptional).OpenDBFile(path.c_str(), 0));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(Mngr(kOptional).mDB->HasFile());
    gApplState.ReadingNetz = 0;
    // A required type keeps its empty table.
    const auto required = MakeTypeTable(kFittings, 0);
    gApplState.ReadingNetz = 1;
    EXPECT_EQ(0, Mngr(kFittings).OpenDBFile(required.c_str(), 0));
    EXPECT_TRUE(std::filesystem::exists(required));
}

TEST_F(ObjArrTable, ClosingDeletesTheIndexFileOnlyAfterObjectsWereHeld)
{
    const auto ndx = mNetz->mNetDir / "ATEST.NDX";
    OpenType(kFittings, 2);
    CKyxObjArr& m = Mngr(kFittings);
    ASSERT_EQ(1, m.LoadObjects(1));
    Touch(ndx);
    m.CloseDB();
    EXPECT_FALSE(std::filesystem::exists(ndx));
    EXPECT_FALSE(m.mDB->HasFile());
    EXPECT_EQ(0, m.Count());
    EXPECT_EQ(0, m.SelectCount());

    // Opened but emptied: the index file stays.
    ASSERT_EQ(0, m.OpenDBFile((mNetz->mNetDir / "ATEST.DBF").c_str(), 0));
    m.mCount = 0;
    Touch(ndx);
    m.CloseDB();
    EXPECT_TRUE(std::filesystem::exists(ndx));
}

TEST_F(ObjArrTable, PrepareOpensLoadsAndShowsTheType)
{
    MakeTypeTable(kFittings, 3);
    CKyxObjArr& m = Mngr(kFittings);
    *m.Desc()->ViewFlagsRef() = 0;
    int loaded = 0;
    EXPECT_EQ(0, PrepareMngrLoad(kFittings, 1, 0, &loaded));
    EXPECT_EQ(1, loaded);
    EXPECT_EQ(0, m.ViewFlagsOff());
    EXPECT_EQ(1, m.DataInMem());
    EXPECT_EQ(3, m.Count());
    // Already in memory: nothing more to do.
    loaded = 0;
    EXPECT_EQ(0, PrepareMngrLoad(kFittings, 1, 0, &loaded));
    EXPECT_EQ(0, loaded);
    EXPECT_EQ(-1, PrepareMngr(99, 1, 0, 0, nullptr));
}

// Loading a hidden type recomputes the network's visibility unless the
// caller asks it not to; a type already in memory leaves it alone.
TEST_F(ObjArrTable, PrepareRecomputesVisibilityOnlyWhenAsked)
{
    const std::string pass = "CNetzManager::SetVisibles()";
    for (const int setVisibles : {0, 1}) {
        const uint16_t typ = setVisibles ? kOptional : kFittings;
        MakeTypeTable(typ, 2);
        *Mngr(typ).Desc()->ViewFlagsRef() = 0;
        const size_t before = Trace().size();
        int loaded = 0;
        ASSERT_EQ(0, PrepareMngrEx(typ, 1, 0, 1, setVisibles, &loaded));
        EXPECT_EQ(1, loaded);
        EXPECT_EQ(2, Mngr(typ).Count());
        EXPECT_EQ(setVisibles ? 1 : 0, Trace().substr(before).find(pass) != std::string::npos ? 1 : 0)
            << setVisibles;
        const size_t again = Trace().size();
        ASSERT_EQ(0, PrepareMngrEx(typ, 1, 0, 1, 1, nullptr));
        EXPECT_EQ(std::string::npos, Trace().substr(again).find(pass));
    }
}

TEST_F(ObjArrTable, RequiredObjectsNameTheFirstTypeWithout)
{
    OpenType(kFittings, 2);
    OpenType(kOptional, 0);
    EXPECT_EQ(1, RequireMngrObjects({kFittings, 0, kOptional}));
    EXPECT_EQ(1, Mngr(kFittings).DataInMem());
    EXPECT_EQ(0, RequireMngrObjects({kFittings, kOptional, 0}));
    EXPECT_NE(Trace().find("Es sind keine ZUSATZ vorhanden."), std::string::npos);
}

TEST_F(ObjArrTable, DeleteMngrFilesRemovesTableAndMemo)
{
    const auto path = MakeTypeTable(kFittings, 2);
    const auto memo = mNetz->mNetDir / "atest.dbt";
    Touch(memo);
    ASSERT_EQ(0, Mngr(kFittings).OpenDBFile(path.c_str(), 0));
    EXPECT_EQ(0, DeleteMngrFiles(kFittings));
    EXPECT_FALSE(Mngr(kFittings).mDB->HasFile());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(memo));
}

TEST_F(ObjArrTable, NetFileNamesAndCopyFromMissingMaster)
{
    Touch(mNetz->mNetDir / "atest.dbf");
    EXPECT_EQ(mNetz->mNetDir / "atest.dbf", NetFileName(kFittings, "TEST", mNetz->mNetDir));
    EXPECT_EQ(mNetz->mNetDir / "ZNETZ2.DBF", NetFileName(kOptional, "NETZ2", mNetz->mNetDir));
    EXPECT_TRUE(NetFileName(99, "TEST", mNetz->mNetDir).empty());
    EXPECT_NE(Trace().find("Typ >= 0 && Typ <= gElementMngr->Count()"), std::string::npos);
    // No master for the medium: nothing to copy, no failure.
    int all = 0;
    EXPECT_EQ(0, NetFileOp(NETOP_FROMMASTER, kOptional, 'W', &all, nullptr, {}, "NEU", mNetz->mNetDir));
    EXPECT_FALSE(std::filesystem::exists(mNetz->mNetDir / "ZNEU.DBF"));
}

TEST_F(ObjArrTable, NetFileCopyAndMove)
{
    const auto src = MakeTypeTable(kFittings, 1);
    int all = 0;
    EXPECT_EQ(0, NetFileOp(NETOP_COPY, kFittings, 0, &all, "TEST", mNetz->mNetDir, "KOPIE", mNetz->mNetDir));
    EXPECT_TRUE(std::filesystem::exists(src));
    EXPECT_EQ(std::filesystem::file_size(src), std::filesystem::file_size(mNetz->mNetDir / "AKOPIE.DBF"));
    EXPECT_EQ(0, NetFileOp(NETOP_MOVE, kFittings, 0, &all, "KOPIE", mNetz->mNetDir, "ALT", mNetz->mNetDir));
    EXPECT_FALSE(std::filesystem::exists(mNetz->mNetDir / "AKOPIE.DBF"));
    EXPECT_TRUE(std::filesystem::exists(mNetz->mNetDir / "AALT.DBF"));
    // A missing file of a required type is reported, and is no failure.
    EXPECT_EQ(0, NetFileOp(NETOP_COPY, kFittings, 0, &all, "FEHLT", mNetz->mNetDir, "X", mNetz->mNetDir));
    EXPECT_NE(Trace().find("AFEHLT.DBF\" fehlt"), std::string::npos);
}

// A consumer manager whose block in the scenario file is one 32-bit value.
class CSceneValueArr : public CKyxObjArr {
public:
    CSceneValueArr(CKyxObjArr& like, int32_t value) : mValue(value)
    {
        mDesc = like.Desc();
        mMngrIndex = like.MngrIndex();
        mDB = like.mDB;
    }
    int ReadWriteDB(int write, CBinFile& file, int32_t, int) override
    {
        return ReadWriteDataSwap(write, &mValue, sizeof mValue, 1, file, "CSceneValueArr", 1) == 1 ? 0 : -1;
    }
    int32_t mValue;
};

// A type loaded after the network was opened reads its block of the
// scenario file with its objects, so that the next save writes its stored
// values back instead of empty ones.
TEST_F(ObjArrTable, ATypeLoadedLaterKeepsItsScenarioValuesThroughTheNextSave)
{
    ElementDescArgs scn;
    scn.IDTag = "SZENEN";
    scn.FileDesc = std::make_unique<CFileDesc>('X', "SCN", "", 0);
    mTypes->Add(-1, std::make_unique<CElementDesc>(std::move(scn)));
    CSceneList scenes;
    scenes.Insert(-1, "Sommer", 1, 1);
    gSceneList = &scenes;
    CKyxObjArr* original = mNetz->mObjects[ABNMNGR];
    const auto path = MakeTypeTable(ABNMNGR, 2);
    const auto use = [&](CSceneValueArr& arr) {
        mNetz->mObjects[ABNMNGR] = &arr;
        ASSERT_EQ(0, arr.OpenDBFile(path.c_str(), 0));
        ASSERT_EQ(1, arr.LoadObjects(1));
    };
    {
        CSceneValueArr stored(*original, 4711);
        use(stored);
        stored.mValue = 4711;
        mNetz->mScenesModified = 1;
        EXPECT_EQ(0, mNetz->ReadWriteScenes(1, nullptr, 0));
        stored.CloseDB();
    }
    {
        CSceneValueArr later(*original, 0);
        use(later);
        EXPECT_EQ(4711, later.mValue);
        mNetz->mScenesModified = 1;
        EXPECT_EQ(0, mNetz->ReadWriteScenes(1, nullptr, 0));
        later.mValue = 0;
        EXPECT_EQ(0, mNetz->ReadWriteScenes(0, "ABNEHMER", 0));
        EXPECT_EQ(4711, later.mValue);
        later.CloseDB();
    }
    mNetz->mObjects[ABNMNGR] = original;
    gSceneList = nullptr;
}

} // namespace
