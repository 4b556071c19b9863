// The network manager over small registries: the element managers it
// creates and links, the read, draw and link-manager orders, the index
// checks, the links and node-dependent objects counted over managers, the
// search through stacked objects, and the tables in the network directory.
#include "tests/netmodel/NetzManagerFixture.h"

#include "SOURCE/edit/PasteState.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/TypedArrays.h"
#include "SOURCE/shell/OptionVars.h"
#include "tests/objects/ObjectsFixture.h"

#include <algorithm>

#include <typeinfo>

using namespace zlxtest;

namespace {

constexpr uint16_t kNode = 1001;
constexpr uint16_t kPipe = 1002;
constexpr uint16_t kValve = 1011; // in-line on pipes
constexpr uint16_t kConsumer = 1005;
constexpr uint16_t kPointSrvr = 1019;
constexpr uint16_t kPointClient = 1020;

// Every failed check shows its expression in the trace twice: in the
// message and in the error block.
constexpr int kLinesPerReport = 2;

std::vector<uint16_t> Listed(const uint16_t* first, size_t n)
{
    std::vector<uint16_t> out;
    for (size_t i = 0; i < n && first[i]; ++i)
        out.push_back(first[i]);
    return out;
}

class NetzManagerTest : public NetzManagerFixture {};

TEST_F(NetzManagerTest, TypedArraysByManagerNumber)
{
    CNetzManager& netz = Build(40, {{1, kNode}, {2, kPipe, 0, 0, false, {1, 1}}, {37, kNode},
                                    {38, kPipe, 0, 0, false, {37, 37}}});
    ASSERT_EQ(netz.mMaxObj, 40);
    struct Case {
        int Typ;
        const std::type_info& Class;
    };
    const Case cases[] = {{1, typeid(CKnoArr)},    {37, typeid(CKnoArr)},   {8, typeid(CHauArr)},
                          {11, typeid(CHysArr)},   {22, typeid(CPicArr)},   {36, typeid(CMeterArr)},
                          {2, typeid(CKyxObjArr)}, {3, typeid(CKyxObjArr)}, {40, typeid(CKyxObjArr)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typ);
        CKyxObjArr* mngr = netz.Obj(uint16_t(c.Typ));
        EXPECT_TRUE(typeid(*mngr) == c.Class);
        EXPECT_EQ(mngr->MngrIndex(), c.Typ);
        EXPECT_EQ(mngr->Desc(), mTypes->Get(c.Typ));
    }
    EXPECT_EQ(static_cast<CKnoArr*>(netz.Obj(1))->StrMngr(), 2);
    EXPECT_EQ(static_cast<CKnoArr*>(netz.Obj(37))->StrMngr(), 38);
    EXPECT_EQ(netz.mObjects[0], nullptr);
    EXPECT_EQ(netz.mHysOwnTable, 1);
    EXPECT_EQ(netz.mDBModified, 0);
    EXPECT_EQ(netz.mScenesModified, 0);
    EXPECT_STREQ(netz.NetName(), "");
    EXPECT_EQ(netz.HasNetDir(), 1);
}

TEST_F(NetzManagerTest, PointClientsAndParentsAreLinkedBothWays)
{
    CNetzManager& netz = Build(6, {{1, kNode},
                                   {2, kPipe, 0, 0, false, {1, 1}},
                                   {3, kValve, 0, 0, false, {2}},
                                   {4, kConsumer, 0, 0, false, {1}},
                                   {5, kPointSrvr},
                                   {6, kPointClient}});
    EXPECT_EQ(netz.Obj(6)->mSrvrArr, netz.Obj(5));
    EXPECT_EQ(netz.Obj(5)->mClientArr, netz.Obj(6));
    EXPECT_EQ(netz.Obj(2)->mParentArr1, netz.Obj(1));
    EXPECT_EQ(netz.Obj(2)->mParentArr2, netz.Obj(1));
    EXPECT_EQ(netz.Obj(3)->mParentArr1, netz.Obj(2));
    EXPECT_EQ(netz.Obj(3)->mParentArr2, nullptr);
    // The first type naming a parent becomes its child manager.
    EXPECT_EQ(netz.Obj(1)->mChildArr, netz.Obj(2));
    EXPECT_EQ(netz.Obj(2)->mChildArr, netz.Obj(3));
    EXPECT_EQ(Trace().find("Assert"), std::string::npos);
}

TEST_F(NetzManagerTest, InconsistentTypesAreReportedAndLeftUnlinked)
{
    // A point client without its server before it, and a parent number
    // that is not a type below the last one.
    CNetzManager& netz = Build(4, {{1, kNode}, {2, kPointClient}, {3, kPipe, 0, 0, false, {4}}});
    const std::string trace = Trace();
    EXPECT_NE(trace.find("gElementMngr->Get(i - 1)->IsPointSrvr()"), std::string::npos);
    EXPECT_NE(trace.find("No > 0 && No < gElementMngr->Count()"), std::string::npos);
    EXPECT_EQ(netz.Obj(2)->mSrvrArr, nullptr);
    EXPECT_EQ(netz.Obj(3)->mParentArr1, nullptr);
    EXPECT_EQ(netz.mMaxObj, 4);
}

TEST_F(NetzManagerTest, ReadOrderPutsInLineTypesAfterTheOthersAndLabelsLast)
{
    std::vector<TypeSpec> specs = {{1, kNode, 0, 0, true},        {2, kPipe, 0, 0, true, {1, 1}},
                                   {3, kValve, 0, 0, true, {2}},  {4, kConsumer, 0, 0, false},
                                   {18, 1017, 0, 0, true},        {20, kValve, 0, 0, true, {2}},
                                   {35, kValve, 0, 0, true, {2}}, {36, kConsumer, 0, 0, true}};
    CNetzManager& netz = Build(36, specs);
    EXPECT_EQ(Listed(netz.mDBOrder.data(), netz.mDBOrder.size()), (std::vector<uint16_t>{1, 2, 35, 36, 3, 20, 18}));
    EXPECT_EQ(netz.DBOrderMngr(2), 35);
    EXPECT_EQ(netz.DBOrderMngr(7), 0);
    for (int bad : {-1, MAXMNGROBJCTS}) {
        EXPECT_EQ(netz.DBOrderMngr(bad), 0);
    }
    EXPECT_EQ(Count(Trace(), "ndx >= 0 && ndx < MAXMNGROBJCTS"), 2 * kLinesPerReport);
}

TEST_F(NetzManagerTest, DrawOrderRunsUpTheLevelsAndDownTheIndices)
{
    CNetzManager& netz = Build(5, {{1, kNode, 2}, {2, kPipe, 1}, {3, kConsumer, 2}, {4, kConsumer, 0}, {5, kNode, -1}});
    // Levels from low to high, indices from high to low; a negative level
    // is never drawn.
    EXPECT_EQ(Listed(netz.mDrawOrder.data(), netz.mDrawOrder.size()), (std::vector<uint16_t>{4, 2, 3, 1}));
}

TEST_F(NetzManagerTest, LinkManagersOfTheNodeTypes)
{
    std::vector<TypeSpec> specs = {{1, kNode}, {37, kNode}, {2, kPipe, 0, 0, false, {1, 1}},
                                   {5, kPipe, 0, 0, false, {1}}, {38, kPipe, 0, 0, false, {37, 37}},
                                   // Not links: a fitting on nodes, a pipe-dependent type.
                                   {6, kConsumer, 0, 0, false, {1}}, {7, kValve, 0, 0, false, {2}}};
    CNetzManager& netz = Build(38, specs);
    EXPECT_EQ(Listed(netz.mStrMngrs[0].data(), MAX_STR_MNGRS), (std::vector<uint16_t>{2, 5}));
    EXPECT_EQ(Listed(netz.mStrMngrs[1].data(), MAX_STR_MNGRS), (std::vector<uint16_t>{38}));
}

TEST_F(NetzManagerTest, SixteenLinkManagersFillTheListAndASeventeenthIsRefused)
{
    std::vector<TypeSpec> specs = {{1, kNode}};
    for (int t = 2; t <= 18; ++t)
        specs.push_back({t, kPipe, 0, 0, false, {1}});
    CNetzManager& netz = Build(18, specs);
    for (int i = 0; i < MAX_STR_MNGRS; ++i)
        EXPECT_EQ(netz.mStrMngrs[0][size_t(i)], i + 2);
    EXPECT_EQ(netz.mStrMngrs[1][0], 0);
    EXPECT_EQ(Count(Trace(), "ndx < MAX_STR_MNGRS"), kLinesPerReport);
}

TEST_F(NetzManagerTest, IndexChecksYieldHarmlessManagers)
{
    CNetzManager& netz = Build(3, {{1, kNode}, {2, kPipe, 0, 0, false, {1, 1}}});
    EXPECT_EQ(netz.Obj(0), netz.Obj(1));
    EXPECT_EQ(netz.Obj(4), netz.Obj(1));
    EXPECT_EQ(Count(Trace(), "Typ > 0 && Typ <= mMaxObj"), 2 * kLinesPerReport);
    EXPECT_EQ(netz.IndexOf(netz.Obj(3)), 3);
    EXPECT_EQ(netz.IndexOf(nullptr), 0);
    CKyxObjArr stranger;
    EXPECT_EQ(netz.IndexOf(&stranger), 1);
    EXPECT_NE(Trace().find("i <= mMaxObj"), std::string::npos);
}

TEST_F(NetzManagerTest, FindMngrByNameIsExactAndQuietOnRequest)
{
    CNetzManager& netz = Build(3, {{1, kNode}});
    EXPECT_EQ(netz.FindMngrByName("T2", 0), netz.Obj(2));
    EXPECT_EQ(netz.FindMngrByName("", 0), nullptr);
    EXPECT_EQ(netz.FindMngrByName(nullptr, 0), nullptr);
    EXPECT_EQ(netz.FindMngrByName("t2", 1), nullptr);
    EXPECT_EQ(Trace().find("\"t2\""), std::string::npos);
    EXPECT_EQ(netz.FindMngrByName("t2", 0), nullptr);
    EXPECT_NE(Trace().find("\"t2\""), std::string::npos);
}

TEST_F(NetzManagerTest, LinksOfANodeTypeAreCountedOverItsLinkManagers)
{
    CNetzManager& netz = Build(38, {{1, kNode}, {37, kNode}, {2, kPipe, 0, 0, false, {1, 1}},
                                    {5, kPipe, 0, 0, false, {1}}, {38, kPipe, 0, 0, false, {37}}});
    Fill(2, {{1, 1}, {2, 2}});
    Fill(5, {{3, 3}, {4, 4}, {5, 5}});
    Fill(38, {{6, 6}});
    EXPECT_EQ(netz.StrCount(netz.Obj(1)), 5);
    EXPECT_EQ(netz.StrCount(netz.Obj(37)), 1);
    EXPECT_EQ(netz.GetStr(netz.Obj(1), 2), netz.Obj(2)->GetObj(2));
    EXPECT_EQ(netz.GetStr(netz.Obj(1), 3), netz.Obj(5)->GetObj(1));
    EXPECT_EQ(netz.GetStr(netz.Obj(37), 1), netz.Obj(38)->GetObj(1));

    // Beyond the last link, without a parent, or on another manager: the
    // dummy pipe.
    CCoreGraficObj* dummy = netz.Obj(2)->GetObj(0);
    EXPECT_EQ(netz.GetStr(netz.Obj(1), 6), dummy);
    EXPECT_NE(Trace().find("Illegeal StrNum"), std::string::npos);
    EXPECT_EQ(netz.GetStr(nullptr, 1), dummy);
    EXPECT_EQ(netz.GetStr(netz.Obj(2), 1), dummy);
    EXPECT_EQ(netz.StrCount(nullptr), -1);
    EXPECT_NE(Trace().find("ParentArr"), std::string::npos);
    EXPECT_EQ(netz.StrCount(netz.Obj(2)), 0);
}

TEST_F(NetzManagerTest, NodeDependentObjectsInManagerOrder)
{
    CNetzManager& netz = Build(6, {{1, kNode}, {3, kConsumer}, {5, kConsumer}, {6, kPipe}});
    Fill(3, {{1, 1}});
    Fill(5, {{2, 2}, {3, 3}});
    Fill(6, {{4, 4}});
    EXPECT_EQ(netz.KnoDepCount(), 3);
    EXPECT_EQ(netz.GetKnoDep(1), netz.Obj(3)->GetObj(1));
    EXPECT_EQ(netz.GetKnoDep(3), netz.Obj(5)->GetObj(2));
    EXPECT_EQ(netz.GetKnoDep(4), netz.Obj(5)->GetObj(0));
    EXPECT_NE(Trace().find("Illegeal KnoDepNum"), std::string::npos);
}

// Level 2: type 6 with objects 1 and 3 at the point; level 1: types 3
// and 5 (5 a secondary type), and 4, which takes no part in searches.
class StackedObjects : public NetzManagerTest {
protected:
    void SetUp() override
    {
        NetzManagerTest::SetUp();
        Build(6, {{3, kConsumer, 1}, {4, kConsumer, 1, 0x10}, {5, kConsumer, 1, 0x80}, {6, kConsumer, 2}});
        Fill(3, {{50, 50}});
        Fill(4, {{50, 50}});
        Fill(5, {{90, 90}, {50, 50}});
        Fill(6, {{50, 50}, {80, 80}, {50, 50}});
    }

    std::vector<CCoreGraficObj*> Walk(const CWorldPoint& p, int skipFlag7)
    {
        std::vector<CCoreGraficObj*> found;
        while (CCoreGraficObj* obj = mNetz->FindNextObj(p, 0, skipFlag7)) {
            found.push_back(obj);
            if (found.size() > 10)
                break;
        }
        return found;
    }

    CCoreGraficObj* At(int typ, int n) { return mNetz->Obj(uint16_t(typ))->GetObj(n); }
};

TEST_F(StackedObjects, RepeatedCallsStepDownThroughTheStackThenStartAgain)
{
    const CWorldPoint p(50, 50);
    const std::vector<CCoreGraficObj*> expected = {At(6, 3), At(6, 1), At(5, 2), At(3, 1)};
    EXPECT_EQ(Walk(p, 0), expected);
    EXPECT_EQ(mNetz->FindNextObj(p, 0, 0), At(6, 3));
    // A point within 10 units continues the search.
    EXPECT_EQ(mNetz->FindNextObj(CWorldPoint(55, 45), 0, 0), nullptr);
}

TEST_F(StackedObjects, SecondaryTypesAreSkippedOnRequest)
{
    const std::vector<CCoreGraficObj*> expected = {At(6, 3), At(6, 1), At(3, 1)};
    EXPECT_EQ(Walk(CWorldPoint(50, 50), 1), expected);
}

TEST_F(StackedObjects, ANewPointOrModeOneRestartsFromTheTop)
{
    EXPECT_EQ(mNetz->FindNextObj(CWorldPoint(50, 50), 0, 0), At(6, 3));
    EXPECT_EQ(mNetz->FindNextObj(CWorldPoint(80, 80), 0, 0), At(6, 2));
    EXPECT_EQ(mNetz->FindNextObj(CWorldPoint(50, 50), 0, 0), At(6, 3));
    // Mode 1 finds selected objects only, from the top.
    static_cast<CDrawGraficObj*>(At(5, 2))->mSelected |= 1;
    EXPECT_EQ(mNetz->FindNextObj(CWorldPoint(50, 50), 1, 0), At(5, 2));
    EXPECT_EQ(mNetz->FindNextObj(CWorldPoint(50, 50), 1, 0), At(5, 2));
}

TEST_F(StackedObjects, PushAndPopKeepTheSearchAcrossAnotherOne)
{
    const CWorldPoint p(50, 50);
    EXPECT_EQ(mNetz->FindNextObj(p, 0, 0), At(6, 3));
    mNetz->PushObjSearch();
    EXPECT_EQ(mNetz->FindNextObj(CWorldPoint(90, 90), 0, 0), At(5, 1));
    mNetz->PopObjSearch();
    EXPECT_EQ(mNetz->FindNextObj(p, 0, 0), At(6, 1));
    mNetz->ResetObjSearch();
    EXPECT_EQ(mNetz->FindNextObj(p, 0, 0), At(6, 3));
}

TEST_F(StackedObjects, HiddenObjectsAreNotFound)
{
    At(6, 3)->mState &= ~OBJSTATE_SHOWN;
    EXPECT_EQ(mNetz->FindNextObj(CWorldPoint(50, 50), 0, 0), At(6, 1));
}

// The pick distance is widened to 100 while the pictures of manager 22
// are asked for a snap point, and restored afterwards. Raster pictures and
// CAD pictures whose drawing is not loaded offer none, so the point stays.
// (A loaded drawing's snap point: tests/maps/DxfPicObjTest.cpp.)
TEST_F(NetzManagerTest, SnapToPictureAsksEveryPictureAndRestoresThePickDistance)
{
    CNetzManager& netz = Build(22, {{22, 1022}});
    CKyxObjArr* pictures = netz.Obj(22);
    ASSERT_EQ(0, pictures->Allocate(std::make_unique<CPicCoreObj>(pictures)));
    for (int16_t code : {1022, 1030, 1030}) {
        auto picture = std::make_unique<CPicCoreObj>(pictures);
        ASSERT_EQ(0, picture->CreateChild(code == 1022 ? 1 : 0));
        ASSERT_EQ(code, picture->mTypeCode);
        ASSERT_NE(nullptr, pictures->AddObj(std::move(picture)));
    }
    const int tolX = gPickTolX;
    const int tolY = gPickTolY;
    CWorldPoint point(50, 60);
    EXPECT_EQ(netz.SnapToPicture(point), 0);
    EXPECT_EQ(point.IntX(), 50);
    EXPECT_EQ(point.IntY(), 60);
    EXPECT_EQ(gPickTolX, tolX);
    EXPECT_EQ(gPickTolY, tolY);

    gOptnDigi.Active = 1;
    EXPECT_EQ(netz.SnapToPicture(point), 0);
    gOptnDigi.Active = 0;
    EXPECT_EQ(gPickTolX, tolX);
}

TEST_F(NetzManagerTest, CalcDirtyAlsoMarksTheStateEstimation)
{
    CNetzManager& netz = Build(1, {});
    netz.SetCalcDirty(0);
    EXPECT_EQ(netz.CalcDirty(), 0);
    EXPECT_EQ(netz.GenData()->SEDIRTY, 0);
    netz.SetCalcDirty(1);
    EXPECT_EQ(netz.CalcDirty(), 1);
    EXPECT_EQ(netz.GenData()->SEDIRTY, 1);
    netz.SetCalcDirty(0);
    EXPECT_EQ(netz.CalcDirty(), 0);
    EXPECT_EQ(netz.GenData()->SEDIRTY, 1);
}

TEST_F(NetzManagerTest, DataRecordPerOpenStateAndOldTypeTables)
{
    CNetzManager& netz = Build(1, {});
    CNetMngrData& data = *netz.Data();
    data.mDupIDsToLog = 1;
    data.mBadLinksToLog = 1;
    data.mMaxIDLen = 12;
    data.ClearOpenState();
    EXPECT_EQ(data.mDupIDsToLog + data.mBadLinksToLog + data.mMaxIDLen, 0);
    EXPECT_EQ(data.OldAbnTyp(10), &data.mOldAbnTyps[10]);
    EXPECT_EQ(data.OldLeiTyp(0), &data.mOldLeiTyps[0]);
    EXPECT_EQ(data.OldAbnTyp(11), nullptr);
    EXPECT_EQ(data.OldLeiTyp(-1), nullptr);
    netz.Data()->ProjectMap().Add(7, "Sued");
    EXPECT_STREQ(netz.FindProjectRec(7)->mTitle, "Sued");
    netz.ClearProjectMap();
    EXPECT_EQ(netz.FindProjectRec(7), nullptr);
}

// Reading a project table that is not there empties the list and is no
// failure; saving without the medium's master template fails and leaves the
// network's table as it was; a read-only network saves nothing.
TEST_F(NetzManagerTest, ProjectListWithoutTableOrTemplate)
{
    CNetzManager& netz = Build(14, {{13, kNode, 0, 0, true}});
    std::snprintf(netz.mNetName, sizeof netz.mNetName, "NETZ1");
    netz.mNetDir = mScratch.path();
    const std::filesystem::path table = mScratch.path() / "NNETZ1.DBF";
    netz.Data()->ProjectMap().Add(7, "Sued")->mFlags |= PRJ_HINT;
    EXPECT_EQ(netz.ReadProjectList(), 0);
    EXPECT_EQ(netz.FindProjectRec(7), nullptr);
    netz.Data()->ProjectMap().Add(7, "Sued");
    mScratch.write("NNETZ1.DBF", "kept");
    EXPECT_EQ(netz.SaveProjectList(), -1);
    EXPECT_EQ(zlxtest::ScratchDir::read(table), "kept");
    EXPECT_FALSE(std::filesystem::exists(mScratch.path() / "$LAYUPD$.dbf"));
    netz.mReadOnly = 1;
    EXPECT_EQ(netz.SaveProjectList(), 0);
    EXPECT_EQ(zlxtest::ScratchDir::read(table), "kept");
}

TEST_F(NetzManagerTest, NetFilePathFindsTheFileWhateverItsCase)
{
    CNetzManager& netz = Build(2, {{1, kNode, 0, 0, true}});
    std::snprintf(netz.mNetName, sizeof netz.mNetName, "NETZ1");
    netz.mNetDir = mScratch.path();
    EXPECT_EQ(netz.NetFilePath(1), mScratch.path() / "BNETZ1.DBF");
    mScratch.write("bnetz1.dbf", "");
    EXPECT_EQ(netz.NetFilePath(1), mScratch.path() / "bnetz1.dbf");
    // Type 2 has no file of its own.
    EXPECT_TRUE(netz.NetFilePath(2).empty());
    EXPECT_TRUE(netz.NetFilePath(3).empty());
}

TEST_F(NetzManagerTest, TablesOpenInTheNetworkDirectoryAndAFailureIsReported)
{
    CNetzManager& netz = Build(1, {{1, kNode, 0, 0, true}});
    std::snprintf(netz.mNetName, sizeof netz.mNetName, "N");
    netz.mNetDir = mScratch.path();
    CKyxDbObj table;
    EXPECT_EQ(netz.OpenMngrDB(&table, 1), -1);
    EXPECT_NE(Trace().find("Die Tabelle des Netzes kann nicht ge"), std::string::npos);
    MakeTable("BN.DBF", {{"KNAM", 'C', 8, 0}}, {{"K1"}, {"K2"}});
    ASSERT_EQ(netz.OpenMngrDB(&table, 1), 0);
    EXPECT_EQ(table.RecCount(), 2);
    EXPECT_EQ(table.IsReadOnly(), 0);
    table.Close();
    netz.mReadOnly = 1;
    ASSERT_EQ(netz.OpenMngrDB(&table, 1), 0);
    EXPECT_EQ(table.IsReadOnly(), 1);
    table.Close();
}

TEST_F(NetzManagerTest, RecordCountsOverTheOpenTables)
{
    CNetzManager& netz = Build(10, {{1, kNode, 0, 0, true}, {2, kPipe, 0, 0, true}, {9, kConsumer, 0, 0, true}});
    std::snprintf(netz.mNetName, sizeof netz.mNetName, "N");
    netz.mNetDir = mScratch.path();
    MakeTable("BN.DBF", {{"KNAM", 'C', 8, 0}}, {{"K1"}, {"K2"}});
    MakeTable("CN.DBF", {{"KNAM", 'C', 8, 0}}, {{"S1"}, {"S2"}, {"S3"}});
    MakeTable("JN.DBF", {{"KNAM", 'C', 8, 0}}, {{"H1"}});
    for (uint16_t typ : {1, 2, 9})
        ASSERT_EQ(netz.OpenMngrDB(netz.Obj(typ)->mDB, typ), 0);
    EXPECT_EQ(netz.TotalRecCount(0), 6);
    EXPECT_EQ(netz.TotalRecCount(2), 5); // manager 9 is left out
    // Only the node objects are in memory.
    Fill(1, {{1, 1}});
    netz.Obj(1)->mInMem = 1;
    netz.Obj(1)->mAlloced = 1;
    EXPECT_EQ(netz.TotalRecCount(1), 2);
    for (uint16_t typ : {1, 2, 9})
        netz.Obj(typ)->mDB->Close();
}

} // namespace

namespace {

// Over every built-in element type.
class BuiltInTypes : public ObjectsFixture {
protected:
    void TearDown() override
    {
        gNetzMngr = nullptr;
        mNetz.reset();
        ObjectsFixture::TearDown();
    }

    std::unique_ptr<CNetzManager> mNetz;
};

TEST_F(BuiltInTypes, EveryTypeGetsItsManagerWithoutInconsistencies)
{
    CElementMngr& types = Build();
    gNetzMngr = nullptr;
    mNetz = std::make_unique<CNetzManager>();
    CNetzManager& netz = *mNetz;
    std::fflush(gTraceFile);
    const std::string trace = TraceText();
    for (const char* report : {"IsPointSrvr()", "No > 0 && No < gElementMngr->Count()", "mObjects[No]",
                               "ndx < MAX_STR_MNGRS", "MAXMNGROBJCTS"})
        EXPECT_EQ(trace.find(report), std::string::npos) << report;
    ASSERT_EQ(netz.mMaxObj, types.Count());

    EXPECT_TRUE(dynamic_cast<CKnoArr*>(netz.Obj(1)));
    EXPECT_TRUE(dynamic_cast<CKnoArr*>(netz.Obj(37)));
    EXPECT_TRUE(dynamic_cast<CHysArr*>(netz.Obj(11)));
    EXPECT_TRUE(dynamic_cast<CPicArr*>(netz.Obj(22)));
    // Pipes lead the links of nodes, house pipes those of house nodes.
    EXPECT_EQ(netz.mStrMngrs[0][0], 2);
    EXPECT_EQ(netz.mStrMngrs[1][0], 38);
    for (int i = 1; i <= netz.mMaxObj; ++i) {
        CElementDesc* desc = types.Get(i);
        if (desc->IsPointClient()) {
            EXPECT_EQ(netz.Obj(uint16_t(i))->mSrvrArr, netz.Obj(uint16_t(i - 1))) << i;
            EXPECT_EQ(netz.Obj(uint16_t(i - 1))->mClientArr, netz.Obj(uint16_t(i))) << i;
        }
        if (desc->ParentCount() > 0) {
            EXPECT_EQ(netz.Obj(uint16_t(i))->mParentArr1, netz.Obj(uint16_t(desc->Parent(0)))) << i;
        }
    }

    // Every manager with a table is read exactly once, labels last.
    std::vector<uint16_t> order = Listed(netz.mDBOrder.data(), netz.mDBOrder.size());
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.back(), 18);
    for (int i = 1; i <= netz.mMaxObj; ++i)
        EXPECT_EQ(std::count(order.begin(), order.end(), uint16_t(i)), types.Get(i)->DBIfAny() ? 1 : 0) << i;
}

} // namespace
