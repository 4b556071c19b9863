// The local-ID columns and public managers the element types are built
// with, checked on the sample network of the run command: nodes are found
// by name, pipe ends resolve to their nodes by name, duplicate names are
// reported and new node names are drawn from the next-name preference.
#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/netmodel/MediaList.h"
#include "SOURCE/netmodel/NetFileMngrs.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/netmodel/OpenNetworkFixture.h"
#include "tests/support/Oracle.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

class LocalIDTypesTest : public OpenNetworkFixture {
protected:
    void SetUp() override
    {
        gNewObjPrefs = NewObjPrefs{};
        OpenNetworkFixture::SetUp();
    }

    void TearDown() override
    {
        OpenNetworkFixture::TearDown();
        gNewObjPrefs = NewObjPrefs{};
    }

    void OpenSample()
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        mSample = mScratch.path() / "SAMPLE";
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SAMPLE_GENERATOR, mSample.string(), "SAMPLE"}, out))
            << out;
        ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", mSample, 0));
    }

    fs::path mSample;
};

TEST_F(LocalIDTypesTest, TypesCarryTheirLocalIDColumnAndNameBuffer)
{
    struct Case {
        int typ;
        const char* column;
        const char* buffer; // null: no buffer
    };
    const Case cases[] = {
        {1, "KNAM", gNewObjPrefs.KNam},      {2, "STRANGNR", gNewObjPrefs.StrangNo},
        {6, "BNAM", nullptr},                {7, "RNAM", nullptr},
        {11, "SCHIEBNO", nullptr},           {32, "SCHIEBNO", nullptr},
        {33, "BNAM", nullptr},               {37, "KNAM", nullptr},
    };
    for (const Case& c : cases) {
        const CElementDesc* desc = gElementMngr->Get(c.typ);
        ASSERT_NE(desc->LocalIDFld(), nullptr) << c.typ;
        EXPECT_STREQ(desc->LocalIDFld()->Name(), c.column) << c.typ;
        EXPECT_EQ(desc->LocalIDBuf(), c.buffer) << c.typ;
    }
    // Every column is the entry of the type's own table, so that resolving
    // one type's column never moves another's.
    EXPECT_NE(gElementMngr->Get(1)->LocalIDFld(), gElementMngr->Get(37)->LocalIDFld());
    EXPECT_NE(gElementMngr->Get(11)->LocalIDFld(), gElementMngr->Get(32)->LocalIDFld());
    for (int typ : {3, 4, 5, 8, 38})
        EXPECT_EQ(gElementMngr->Get(typ)->LocalIDFld(), nullptr) << typ;
    EXPECT_STREQ(gNewObjPrefs.KNam, "K1000");
}

TEST_F(LocalIDTypesTest, PublicManagersAreSetByTheNetworkManagerAndClearedWithIt)
{
    EXPECT_EQ(gScenesFileMngr, mNetz->Obj(30));
    EXPECT_EQ(gTextFileMngr, mNetz->Obj(66));
    EXPECT_EQ(gListFileMngr, mNetz->Obj(100));
    EXPECT_EQ(gElementMngr->Get(30)->PublicMngrIfAny(), &gScenesFileMngr);
    EXPECT_EQ(gElementMngr->Get(1)->PublicMngrIfAny(), nullptr);
    gNetzMngr = nullptr;
    mNetz.reset();
    EXPECT_EQ(gScenesFileMngr, nullptr);
    EXPECT_EQ(gTextFileMngr, nullptr);
    EXPECT_EQ(gListFileMngr, nullptr);
}

TEST_F(LocalIDTypesTest, SampleNodesAreFoundByNameAndPipeEndsResolveToThem)
{
    OpenSample();
    CKyxObjArr* nodes = mNetz->Obj(1);
    ASSERT_NE(nodes->LocalIDIndex(), nullptr);
    CGraficObjwDB* k3 = nodes->FindObjByName("K3");
    ASSERT_NE(k3, nullptr);
    EXPECT_EQ(k3->ArrNo(), 3);
    EXPECT_EQ(nodes->FindObjByName("K99"), nullptr);

    // Pipe 3 runs from K3 to K4; the sample's pipes carry node names only.
    CKyxObjArr* pipes = mNetz->Obj(2);
    ASSERT_NE(pipes->mDB, nullptr);
    ASSERT_EQ(0, pipes->mDB->ReadRec(2));
    EXPECT_EQ(1, ResolveLinkEndByID(2, pipes->mDB, pipes->FldMap(), 0));
    EXPECT_EQ(1, ResolveLinkEndByID(2, pipes->mDB, pipes->FldMap(), 1));
    const std::string trace = TraceText();
    EXPECT_EQ(trace.find("mLocalIDAVL"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("LocalIDFld"), std::string::npos) << trace;
}

TEST_F(LocalIDTypesTest, SampleReportsDuplicateNamesAndDrawsNewNodeNames)
{
    OpenSample();
    CKyxObjArr* nodes = mNetz->Obj(1);
    // A second object under an existing name keeps the first in the index
    // and is reported with the column, the name and both numbers.
    nodes->AddLocalID("K3", 5, 0);
    ASSERT_NE(nodes->FindLocalID("K3"), nullptr);
    EXPECT_EQ(nodes->FindLocalID("K3")->ArrNo(), 3);
    const std::string log = TraceText();
    EXPECT_NE(log.find("Die lokale ID im Feld KNAM der Tabelle"), std::string::npos) << log;
    EXPECT_NE(log.find("doppelt vergeben: \"K3\" geh\xf6rt Objekt 3 und Objekt 5."), std::string::npos) << log;

    // A node without a name draws the next free one from the preference,
    // which moves on.
    auto* k5 = dynamic_cast<CGraficObjwDB*>(nodes->GetObj(5));
    ASSERT_NE(k5, nullptr);
    std::snprintf(gNewObjPrefs.KNam, sizeof gNewObjPrefs.KNam, "K1");
    ASSERT_EQ(0, nodes->NewLocalID(k5, 0));
    char name[64] = {};
    k5->GetStr(*gElementMngr->Get(1)->LocalIDFld(), name);
    // K1 .. K7 are taken, so the first free name of the pattern is K8.
    EXPECT_STREQ(name, "K8");
    EXPECT_EQ(nodes->FindLocalID("K8"), k5);
    EXPECT_STRNE(gNewObjPrefs.KNam, "K1");
}

} // namespace
