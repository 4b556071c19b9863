// Applying the object definitions while a network is open: once the
// rebuild is confirmed, the network's unsaved parameters and graphic file
// are written and the network closed (its object references
// dropped) before the managers are replaced; a refused rebuild, or tables
// that cannot be written, leave the network open. The tables are made by
// GDAL and read back by dbfread.
#include "tests/objects/ObjectsFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/GdalTables.h"

#include "SOURCE/conflists/ObjectRefList.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjectDefs.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace zlxtest {
namespace {

class ObjectDefApplyTest : public ObjectsFixture {
protected:
    void SetUp() override
    {
        ObjectsFixture::SetUp();
        ZLX_REQUIRE_ORACLE(kPython);
        gApplSetup.CONFIGDir = mScratch.path() / "Config";
        fs::create_directories(gApplSetup.CONFIGDir);
        mMedia = std::make_unique<CMediaList>(nullptr, nullptr);
        gMediaList = mMedia.get();
        gApplState.InitFinished = 1;
        mDir = mScratch.path() / "Netz";
        fs::create_directories(mDir);
        // The rebuild deletes and makes both managers itself.
        gElementMngr = new CElementMngr(AllElementTypes{});
        gNetzMngr = new CNetzManager();
    }

    void TearDown() override
    {
        kit::ClearScriptedAnswers();
        gCurrentZlxlsObjList.Clear();
        if (gNetzMngr && gNetzMngr->mIsOpen)
            gNetzMngr->CloseNetwork();
        delete gNetzMngr;
        gNetzMngr = nullptr;
        delete gElementMngr;
        gElementMngr = nullptr;
        gApplState.InitFinished = 0;
        gMediaList = nullptr;
        mMedia.reset();
        ObjectsFixture::TearDown();
    }

    // The network TEST: main file, parameters with the medium W and the
    // column LASTERRNO, 3 nodes, 2 pipes and a consumer.
    void MakeNetwork()
    {
        auto table = [this](const char* Name, const std::vector<std::string>& Specs,
                            const std::vector<std::vector<std::string>>& Rows, const char* Final) {
            const fs::path made = MakeDbfWithGdal(mDir, Name, Specs, Rows);
            fs::rename(made, mDir / Final);
        };
        table("main", {"NETZNAME:C:20"}, {{"Fixture"}}, "TEST.ZLX");
        table("params", {"MEDI:C:1", "LASTERRNO:N:5"}, {{"W", "0"}}, "GTEST.DBF");
        table("nodes", {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24"},
              {{"K1", "100", "50", "ZK1"}, {"K2", "200", "50", "ZK2"}, {"K3", "300", "50", "ZK3"}}, "KTEST.DBF");
        table("pipes", {"ANFNAM:C:20", "ENDNAM:C:20", "ZOLVEXID:C:24"}, {{"K1", "K2", "ZS1"}, {"K2", "K3", "ZS2"}},
              "STEST.DBF");
        table("consumers", {"KNAM:C:20", "ZOLVEXID:C:24"}, {{"K3", "ZA1"}}, "ATEST.DBF");
    }

    // Gives the node table a calculation column held only in its caches:
    // the table counts as changed and every record is written back.
    static void AddCalculatedNodeColumn()
    {
        CKyxDbObj* db = gNetzMngr->Obj(1)->mDB;
        CFldRef calc("XCALC", 0);
        float* values = db->fCacheArr(calc, 0);
        ASSERT_NE(nullptr, values);
        values[0] = 1.5f;
        ASSERT_EQ(1, db->IsCacheUsed());
        gNetzMngr->mDBModified = 1;
    }

    static CObjectDef SignDef()
    {
        CObjectDef d;
        std::snprintf(d.mName, sizeof d.mName, "Schilder");
        std::snprintf(d.mIDTag, sizeof d.mIDTag, "SCHILD");
        return d;
    }

    std::unique_ptr<CMediaList> mMedia;
    fs::path mDir;
};

TEST_F(ObjectDefApplyTest, ConfirmedRebuildWritesAndClosesTheNetworkFirst)
{
    MakeNetwork();
    ASSERT_EQ(0, gNetzMngr->OpenNetwork("TEST", mDir, 0));
    std::string trace;
    ASSERT_FALSE(fs::exists(mDir / "XTEST.BIN"));
    // Unsaved: a parameter a calculation changed, and two object references.
    gNetzMngr->GenData()->LASTERRNO = 7;
    CKyxObjArr* nodes = gNetzMngr->Obj(1);
    auto* first = dynamic_cast<CGraficObjwDB*>(nodes->GetObj(1));
    auto* third = dynamic_cast<CGraficObjwDB*>(nodes->GetObj(3));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, third);
    ASSERT_EQ(0, gCurrentZlxlsObjList.AddObject(first, -1));
    ASSERT_EQ(0, gCurrentZlxlsObjList.AddObject(third, 0));
    EXPECT_STREQ(gCurrentZlxlsObjList.Entry(0)->Name(), CClientID(third).Name());
    EXPECT_STREQ(gCurrentZlxlsObjList.Entry(1)->Name(), CClientID(first).Name());
    gObjectDefList = {SignDef()};

    EXPECT_EQ(0, gObjectDefList.ExportData(1));

    EXPECT_EQ(0, IsNetworkOpen());
    EXPECT_GT(GetMngrIndex("SCHILD"), 0);
    EXPECT_EQ(0, gCurrentZlxlsObjList.Count());
    const std::string params = ReadDbfWithDbfread(mDir / "GTEST.DBF");
    EXPECT_NE(std::string::npos, params.find("R W|7")) << params;
    EXPECT_TRUE(fs::exists(mDir / "XTEST.BIN"));
    trace = TraceText();
    const size_t closing = trace.find("Closing Network \"" + (mDir / "TEST.ZLX").string() + "\"");
    const size_t rebuilding = trace.find("Rebuilding Element and Netz Mngr with User Vars...");
    ASSERT_NE(std::string::npos, closing) << trace;
    ASSERT_NE(std::string::npos, rebuilding) << trace;
    EXPECT_LT(closing, rebuilding);
    // The type menus follow the new types through a step that says it
    // cannot do so yet; the configuration is read again.
    for (const char* line : {"RebuildTypeMenus: the type-dependent lists and menus are not rebuilt",
                             "ZOLVEX.INI"})
        EXPECT_NE(std::string::npos, trace.find(line, rebuilding)) << line;
}

TEST_F(ObjectDefApplyTest, RefusedRebuildLeavesTheNetworkOpen)
{
    MakeNetwork();
    ASSERT_EQ(0, gNetzMngr->OpenNetwork("TEST", mDir, 0));
    CNetzManager* netz = gNetzMngr;
    gObjectDefList = {SignDef()};
    gBatchMode = 0;
    kit::PushScriptedAnswer(1); // no

    EXPECT_EQ(0, gObjectDefList.ExportData(1));

    EXPECT_EQ(netz, gNetzMngr);
    EXPECT_EQ(1, IsNetworkOpen());
    EXPECT_EQ(3, gNetzMngr->Obj(1)->Count());
    EXPECT_EQ(0, GetMngrIndex("SCHILD"));
    EXPECT_EQ(std::string::npos, TraceText().find("Rebuilding Element and Netz Mngr"));
}

// A node table that cannot be written back (a file-size limit below its
// records) keeps the network open with its tables and the managers as they
// were, the table still marked as changed, and the apply fails.
TEST_F(ObjectDefApplyTest, TablesThatCannotBeWrittenKeepTheNetworkOpen)
{
    MakeNetwork();
    ASSERT_EQ(0, gNetzMngr->OpenNetwork("TEST", mDir, 0));
    CNetzManager* netz = gNetzMngr;
    AddCalculatedNodeColumn();
    gObjectDefList = {SignDef()};
    {
        FileSizeLimit limit(200);
        EXPECT_EQ(-1, gObjectDefList.ExportData(1));
    }
    EXPECT_EQ(netz, gNetzMngr);
    EXPECT_EQ(1, IsNetworkOpen());
    EXPECT_EQ(0, GetMngrIndex("SCHILD"));
    EXPECT_EQ(1, gNetzMngr->mDBModified);
    EXPECT_EQ(1, gNetzMngr->IsTableOpen(1));
    EXPECT_EQ(3, gNetzMngr->Obj(1)->Count());
}

// Definitions that cannot be saved stay loaded; once saved, the list is
// cleared.
TEST_F(ObjectDefApplyTest, DefinitionsThatWereNotSavedStayLoaded)
{
    MakeNetwork();
    ASSERT_EQ(0, gNetzMngr->OpenNetwork("TEST", mDir, 0));
    gObjectDefList = {SignDef()};
    {
        FileSizeLimit limit(200);
        SaveObjectDefsIfLoaded();
    }
    EXPECT_EQ(1, gObjectDefList.Count());
    SaveObjectDefsIfLoaded();
    EXPECT_EQ(0, gObjectDefList.Count());
}

} // namespace
} // namespace zlxtest
